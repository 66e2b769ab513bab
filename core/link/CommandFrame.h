#pragma once

#include "core/params/AddressTable.h"
#include "core/params/FrameGroups.h"
#include "core/params/ModeNames.h"

#include <array>
#include <cstdint>
#include <QByteArray>

namespace ktv {

// Operation byte of a command frame.
enum Op : std::uint8_t {
    OpStore = 0x00,     // write a value; bulk upload only; answered by AckByte
    OpRead = 0x01,      // read one value; answered by the value byte
    OpSet = 0x02,       // write a value at once; answered by AckByte (the key group by one byte)
    OpIdentify = 0xE2,  // model query, value byte 0x6E; answered by ModelByte
    OpEndUpload = 0xEF, // ends a bulk upload; answered by AckByte
};

// Group byte of a bank's parameter table (KTV and EFF share one).
constexpr std::uint8_t groupOf(Bank bank) {
    return bank == Bank::Music ? GroupMusic : bank == Bank::Mic ? GroupMic : GroupEcho;
}
// Mode byte of mode (preset) `mode` of a bank: the EFF presets are 20 and 21 on the wire.
constexpr std::uint8_t modeByteOf(Bank bank, int mode) {
    return std::uint8_t(bank == Bank::Eff ? EffModeOffset + mode : mode);
}

// Single bytes outside frames.
constexpr std::uint8_t FrameStart = 0xCD;
constexpr std::uint8_t AckByte = 0x33;      // processor: command carried out / key accepted
constexpr std::uint8_t ModelByte = 0x6E;    // processor: identify answer of the expected model
constexpr std::uint8_t SyncByte = 0xFC;     // keep-alive, echoed by the processor
constexpr std::uint8_t KeyResetByte = 0xFE; // processor, unsolicited: key back to natural

// One six-byte command as it goes on the wire: no length, checksum or terminator.
struct CommandFrame {
    std::array<std::uint8_t, 6> bytes{};

    CommandFrame() = default;
    CommandFrame(std::uint8_t op, std::uint8_t group, std::uint8_t mode, std::uint8_t address,
                 std::uint8_t value)
        : bytes{FrameStart, op, group, mode, address, value} {}

    std::uint8_t op() const { return bytes[1]; }
    std::uint8_t group() const { return bytes[2]; }
    std::uint8_t mode() const { return bytes[3]; }
    std::uint8_t address() const { return bytes[4]; }
    std::uint8_t value() const { return bytes[5]; }

    QByteArray toByteArray() const { return QByteArray(reinterpret_cast<const char*>(bytes.data()), 6); }
    bool operator==(const CommandFrame& o) const { return bytes == o.bytes; }
};

} // namespace ktv
