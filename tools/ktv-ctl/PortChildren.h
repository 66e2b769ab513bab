#pragma once

#include "ManyPorts.h"

#include <functional>
#include <QString>
#include <QStringList>
#include <QVector>

namespace ktv::ctl {

// One child process per port, a few at a time: each child's lines are printed as they
// come, prefixed with its port (a progress bar once each quarter), and what it did is
// kept. A child is let go as soon as it has ended: a run over a venue's thousands of
// ports holds no more processes than run at once.
class PortChildren {
public:
    using Arguments = std::function<QStringList(const QString& port)>;

    PortChildren(QString program, Arguments arguments, int parallel = MaxParallelPorts);

    // Runs a child for every port; returns each port's outcome in the order of `ports`.
    QVector<PortOutcome> run(const QStringList& ports);

    // The most children alive at once during the last run (running, or ended and not
    // yet let go).
    int mostHeld() const { return m_mostHeld; }

private:
    QString m_program;
    Arguments m_arguments;
    int m_parallel;
    int m_mostHeld = 0;
};

} // namespace ktv::ctl
