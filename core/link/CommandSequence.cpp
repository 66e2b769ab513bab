#include "CommandSequence.h"

#include "DeviceLink.h"

#include <memory>

namespace ktv {

void runSequence(DeviceLink& link, std::vector<SequenceStep> steps, std::function<void(SequenceEnd)> finished,
                 QObject* context) {
    // The whole sequence is queued at once, so that what is asked for after it goes out
    // after it; `run` bounds its handlers' lives and names its commands in the queue.
    auto* run = new QObject(context);
    struct State {
        std::vector<SequenceStep> steps;
        std::function<void(SequenceEnd)> finished;
        bool over = false;
    };
    auto state = std::make_shared<State>(State{std::move(steps), std::move(finished)});
    const auto end = [&link, run, state](SequenceEnd how) {
        state->over = true;
        link.discardQueued(run); // a sequence stops at its first failure
        run->deleteLater();
        state->finished(how);
    };
    if (state->steps.empty()) {
        QMetaObject::invokeMethod(
            run, [end] { end(SequenceEnd{}); }, Qt::QueuedConnection);
        return;
    }
    const int count = int(state->steps.size());
    for (int i = 0; i < count; ++i)
        link.send(
            state->steps[std::size_t(i)].command,
            [state, end, i, count](const Reply& reply) {
                if (state->over)
                    return;
                const SequenceStep& step = state->steps[std::size_t(i)];
                if (!reply.answered())
                    end(SequenceEnd{reply.end, false, i});
                else if (step.take && !step.take(reply))
                    end(SequenceEnd{CommandEnd::Answered, true, i});
                else if (i + 1 == count)
                    end(SequenceEnd{CommandEnd::Answered, false, count});
            },
            run);
}

} // namespace ktv
