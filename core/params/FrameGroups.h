#pragma once

#include <cstdint>

namespace ktv {

// Group byte of a command frame: which table of the processor a frame reads or writes.
// Group 9 is never used.
enum Group : std::uint8_t {
    GroupMusic = 0,
    GroupMic = 1,
    GroupEcho = 2,         // KTV presets as mode 0, 1; EFF presets as mode 20, 21
    GroupPowerOnMode = 3,  // address = volume group
    GroupPowerOnLower = 4, // address = volume group
    GroupPowerOnUpper = 5, // address = volume group
    GroupMasterVolume = 6, // address = volume group
    GroupMute = 7,
    GroupLock = 8,
    GroupExciter = 10,
    GroupKey = 11,
    GroupInputSelect = 12,
};

} // namespace ktv
