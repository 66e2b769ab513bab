#pragma once

#include "Command.h"

#include <functional>
#include <QObject>
#include <vector>

namespace ktv {

class DeviceLink;

// One command of a sequence and what its answer means.
struct SequenceStep {
    Command command;
    // Takes the answer; false ends the sequence there (a value that cannot be taken).
    // None: any answer will do.
    std::function<bool(const Reply&)> take;
};

// How a sequence ended.
struct SequenceEnd {
    // How the step that ended it ended (Answered when every step was answered, or when
    // take() refused an answer).
    CommandEnd end = CommandEnd::Answered;
    bool refused = false; // take() refused an answer
    int steps = 0;        // steps answered and taken
    bool completed() const { return end == CommandEnd::Answered && !refused; }
};

// Queues `steps` on the link at once: they go out one after another, each once the one
// before has been answered and taken, and whatever is asked for meanwhile goes after
// them. The sequence stops at its first failure (what is left of it is taken out of the
// queue) and never repeats a command. `finished` is called once at the end, never from
// inside this call; not at all when `context` is destroyed first.
void runSequence(DeviceLink& link, std::vector<SequenceStep> steps, std::function<void(SequenceEnd)> finished,
                 QObject* context);

} // namespace ktv
