#pragma once

#include "CommandFrame.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <QByteArray>

namespace ktv {

// One command of the link: the frame it writes and the answer it waits for.
struct Command {
    CommandFrame frame;
    // Bytes of data awaited; 0 for a plain acknowledge (AckByte).
    int answerLength = 0;
    // MUTE off: with a value of 0 the processor needs a pause before it acknowledges.
    bool pauseWhenZero = false;
    // The one answer that means "carried out", where a command knows it (the key change:
    // AckByte; any other byte is a refusal); none: any answer will do.
    std::optional<std::uint8_t> awaited;

    // A write (OpSet or OpStore) acknowledged by AckByte.
    static Command write(int op, int group, int mode, int address, int value, bool pauseWhenZero = false) {
        return {CommandFrame(std::uint8_t(op), std::uint8_t(group), std::uint8_t(mode), std::uint8_t(address),
                             std::uint8_t(value)),
                0, pauseWhenZero, std::nullopt};
    }
    // A command answered by one byte of data (a read, the key change, the identify).
    static Command ask(int op, int group, int mode, int address, int value = 0) {
        return {CommandFrame(std::uint8_t(op), std::uint8_t(group), std::uint8_t(mode), std::uint8_t(address),
                             std::uint8_t(value)),
                1, false, std::nullopt};
    }
    // Key position 0..10: answered by one byte, AckByte when the processor takes it.
    static Command keyChange(int position) {
        Command command = ask(OpSet, GroupKey, 0, 0, position);
        command.awaited = AckByte;
        return command;
    }
};

// How a command ended.
enum class CommandEnd {
    Answered,    // answered in time
    WrongAnswer, // answered in time, but not with the answer it awaits (a refusal)
    TimedOut,    // no answer within the answer time-out (the link has been given up)
    LineLost,    // never answered: the port went away, or the link was given up or never up
    Cancelled,   // taken off the queue, or the link closed by the program
};

// A command's end, with its answer bytes when it was answered (right or wrong).
struct Reply {
    CommandEnd end = CommandEnd::Cancelled;
    QByteArray answer;
    bool answered() const { return end == CommandEnd::Answered; }
    std::uint8_t byte(int index = 0) const { return index < answer.size() ? std::uint8_t(answer[index]) : 0; }
};

using ReplyHandler = std::function<void(const Reply&)>;

} // namespace ktv
