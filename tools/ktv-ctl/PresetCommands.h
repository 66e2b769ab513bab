#pragma once

#include "ToolCommand.h"

namespace ktv::ctl {

// `ktv-ctl preset defaults|check|show|diff ...`: preset files without a panel.
ToolCommand presetCommand();

} // namespace ktv::ctl
