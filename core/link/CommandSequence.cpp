#include "CommandSequence.h"

#include "DeviceLink.h"

#include <memory>

namespace ktv {
namespace {

struct Run {
    DeviceLink& link;
    std::vector<SequenceStep> steps;
    std::function<void(SequenceEnd)> finished;
    QObject* context;
    int next = 0;
};

void sendNext(const std::shared_ptr<Run>& run) {
    const SequenceStep& step = run->steps[std::size_t(run->next)];
    run->link.send(
        step.command,
        [run](const Reply& reply) {
            const SequenceStep& answered = run->steps[std::size_t(run->next)];
            SequenceEnd end;
            end.steps = run->next;
            if (!reply.answered) {
                end.outcome = SequenceEnd::Outcome::NotAnswered;
            } else if (answered.take && !answered.take(reply)) {
                end.outcome = SequenceEnd::Outcome::Refused;
            } else if (++run->next < int(run->steps.size())) {
                sendNext(run);
                return;
            } else {
                end.steps = run->next;
            }
            run->finished(end);
        },
        run->context);
}

} // namespace

void runSequence(DeviceLink& link, std::vector<SequenceStep> steps, std::function<void(SequenceEnd)> finished,
                 QObject* context) {
    auto run = std::make_shared<Run>(Run{link, std::move(steps), std::move(finished), context});
    if (run->steps.empty()) {
        QMetaObject::invokeMethod(
            context, [run] { run->finished(SequenceEnd{}); }, Qt::QueuedConnection);
        return;
    }
    sendNext(run);
}

} // namespace ktv
