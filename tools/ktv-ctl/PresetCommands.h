#pragma once

#include "core/params/PanelState.h"
#include "ToolCommand.h"

#include <functional>

namespace ktv::ctl {

// `ktv-ctl preset defaults|check|show|diff ...`: preset files without a panel.
ToolCommand presetCommand();

// Where a table's lines go, one call a line.
using LinePrinter = std::function<void(const QString& line)>;

// Prints the settings whose values differ between `a` and `b` as `preset diff` does,
// the two value columns headed `nameA` and `nameB`; nothing when none differ.
// Returns how many differ.
int printDifferences(const PanelState& a, const PanelState& b, const QString& nameA, const QString& nameB,
                     const LinePrinter& printLine);

} // namespace ktv::ctl
