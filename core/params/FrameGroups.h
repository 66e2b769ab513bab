#pragma once

#include <cstdint>

namespace ktv {

// Group byte of a command frame: which table of the processor a frame reads or writes.
// Group 9 is never used. What the global settings' groups carry: GlobalTable.h.
enum Group : std::uint8_t {
    GroupMusic = 0,
    GroupMic = 1,
    GroupEcho = 2, // KTV presets as mode 0, 1; EFF presets as mode 20, 21
    GroupPowerOnMode = 3,
    GroupPowerOnLower = 4,
    GroupPowerOnUpper = 5,
    GroupMasterVolume = 6,
    GroupMute = 7,
    GroupLock = 8,
    GroupExciter = 10,
    GroupKey = 11,
    GroupInputSelect = 12,
};

} // namespace ktv
