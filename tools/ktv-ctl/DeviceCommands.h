#pragma once

#include "ToolCommand.h"

#include <optional>
#include <vector>

namespace ktv::ctl {

// ports, read, upload, monitor.
std::vector<ToolCommand> deviceCommands();

// The range of `monitor --for`: the run time in whole milliseconds must fit the
// timer's int.
constexpr double MonitorSecondsMin = 0.001;
constexpr double MonitorSecondsMax = 2147483;

// `monitor --for SECONDS` in milliseconds; nothing when SECONDS is not a number in
// range (also inf, nan, 0, negative).
std::optional<int> monitorDurationMs(const QString& seconds);

} // namespace ktv::ctl
