#pragma once

#include "ToolCommand.h"

namespace ktv::ctl {

// `ktv-ctl snapshots`: the panel's automatic snapshots.
ToolCommand snapshotsCommand();

} // namespace ktv::ctl
