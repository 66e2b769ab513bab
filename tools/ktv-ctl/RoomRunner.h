#pragma once

#include "RoomJob.h"

#include <functional>
#include <memory>
#include <QStringList>
#include <QVector>

namespace ktv::ctl {

// One job a port, all in this process and a number of them at once: each on its own
// link, their lines printed as they come. A job is let go as soon as it has ended: a
// run over a venue's thousands of ports holds no more links than run at once.
class RoomRunner {
public:
    using MakeJob = std::function<std::unique_ptr<RoomJob>(const QString& port)>;

    explicit RoomRunner(int parallel);

    // Runs a job for every port; returns each port's outcome in the order of `ports`.
    QVector<PortOutcome> run(const QStringList& ports, const MakeJob& makeJob);

    // The most jobs held at once during the last run.
    int mostHeld() const { return m_mostHeld; }

private:
    int m_parallel;
    int m_mostHeld = 0;
};

} // namespace ktv::ctl
