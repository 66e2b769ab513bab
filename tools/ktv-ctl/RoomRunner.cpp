/*
 * Runs the jobs that makeJob builds for a list of ports, at most m_parallel at once, in a local
 * event loop. Each job's finished callback stores its outcome at its port's index, frees the job
 * and starts the next one. The loop quits when no jobs remain.
 */
#include "RoomRunner.h"

#include <algorithm>
#include <QEventLoop>
#include <unordered_map>

namespace ktv::ctl {

RoomRunner::RoomRunner(int parallel) : m_parallel(std::max(parallel, 1)) {}

QVector<PortOutcome> RoomRunner::run(const QStringList& ports, const MakeJob& makeJob) {
    QVector<PortOutcome> outcomes(ports.size());
    std::unordered_map<int, std::unique_ptr<RoomJob>> running; // by the index of its port
    int next = 0;
    m_mostHeld = 0;
    QEventLoop loop;
    std::function<void()> startMore = [&] {
        while (int(running.size()) < m_parallel && next < ports.size()) {
            const int index = next++;
            RoomJob& job = *(running[index] = makeJob(ports[index]));
            m_mostHeld = std::max(m_mostHeld, int(running.size()));
            job.start([&, index](const PortOutcome& outcome) {
                outcomes[index] = outcome;
                running.erase(index);
                startMore();
                if (running.empty())
                    loop.quit();
            });
        }
    };
    startMore();
    // With no ports nothing starts and the loop is skipped.
    if (!running.empty())
        loop.exec();
    return outcomes;
}

} // namespace ktv::ctl
