#pragma once

#include "CommandFrame.h"

#include <cstdint>
#include <functional>
#include <QByteArray>

namespace ktv {

// One command of the link: the frame it writes and the answer it waits for.
struct Command {
    CommandFrame frame;
    // Bytes of data awaited; 0 for a plain acknowledge (AckByte).
    int answerLength = 0;
    // MUTE off: with a value of 0 the processor needs a pause before it acknowledges.
    bool pauseWhenZero = false;

    // A write (OpSet or OpStore) acknowledged by AckByte.
    static Command write(int op, int group, int mode, int address, int value, bool pauseWhenZero = false) {
        return {CommandFrame(std::uint8_t(op), std::uint8_t(group), std::uint8_t(mode), std::uint8_t(address),
                             std::uint8_t(value)),
                0, pauseWhenZero};
    }
    // A command answered by one byte of data (a read, the key change, the identify).
    static Command ask(int op, int group, int mode, int address, int value = 0) {
        return {CommandFrame(std::uint8_t(op), std::uint8_t(group), std::uint8_t(mode), std::uint8_t(address),
                             std::uint8_t(value)),
                1, false};
    }
};

// How a command ended: answered in time (with its answer bytes), or not at all (timed
// out, or its link was given up or closed first).
struct Reply {
    bool answered = false;
    QByteArray answer;
    std::uint8_t byte(int index = 0) const { return index < answer.size() ? std::uint8_t(answer[index]) : 0; }
};

using ReplyHandler = std::function<void(const Reply&)>;

} // namespace ktv
