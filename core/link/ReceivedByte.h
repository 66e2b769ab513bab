#pragma once

#include "CommandFrame.h"

#include <cstdint>

namespace ktv {

// What a byte from the processor is, for the link and for a port being probed alike.
enum class ReceivedByte {
    KeyReset,    // 0xFE: the processor put the key back to natural by itself
    SyncEcho,    // 0xFC: the keep-alive's echo
    Data,        // a byte of the answer awaited
    Acknowledge, // AckByte where no data is awaited: a write carried out
    Other,       // noise, or an answer out of step with its command
};

// The order matters: 0xFE and 0xFC are never answer data (not even while data is
// awaited), AckByte is data when data is awaited.
constexpr ReceivedByte classifyReceived(std::uint8_t byte, bool dataAwaited) {
    if (byte == KeyResetByte)
        return ReceivedByte::KeyReset;
    if (byte == SyncByte)
        return ReceivedByte::SyncEcho;
    if (dataAwaited)
        return ReceivedByte::Data;
    return byte == AckByte ? ReceivedByte::Acknowledge : ReceivedByte::Other;
}

} // namespace ktv
