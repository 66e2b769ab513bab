#include "PortChildren.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QRegularExpression>
#include <unordered_map>

namespace ktv::ctl {
namespace {

// The progress bar a child redraws in place: "[####    ] 40%".
const QRegularExpression ProgressBar("^\\[[# ]*\\] (\\d+)%$");

// One child ktv-ctl and what it has said so far.
struct Child {
    // Counts the children alive in `live`, the most at once in `most`.
    Child(int& live, int& most) : m_live(live) { most = std::max(most, ++m_live); }
    ~Child() {
        --m_live;
        delete process; // only when not let go before: it has ended
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    int& m_live;
    int index = 0; // of its port
    PortOutcome outcome;
    QProcess* process = nullptr; // goes by deleteLater(): it ends inside its own signal
    QElapsedTimer clock;
    QByteArray pending[2]; // standard output, standard error: the unfinished line
    int lastQuarter = -1;  // of the progress bar, printed once each quarter
};

// Prints each finished line of `channel`, prefixed with the port; a progress bar only
// when it reaches the next quarter, so each port gives a few progress lines.
void forwardLines(Child& child, int channel, const QByteArray& bytes, bool flushAll) {
    QByteArray& pending = child.pending[channel];
    pending += bytes;
    QTextStream& stream = channel == 0 ? out() : err();
    for (;;) {
        qsizetype end = -1;
        for (qsizetype i = 0; i < pending.size(); ++i)
            if (pending[i] == '\n' || pending[i] == '\r') {
                end = i;
                break;
            }
        if (end < 0 && !(flushAll && !pending.isEmpty()))
            break;
        const QString line = QString::fromUtf8(pending.left(end < 0 ? pending.size() : end));
        pending.remove(0, end < 0 ? pending.size() : end + 1);
        if (line.isEmpty())
            continue;
        const QRegularExpressionMatch bar = ProgressBar.match(line);
        if (bar.hasMatch()) {
            const int quarter = bar.captured(1).toInt() / 25;
            if (quarter <= child.lastQuarter)
                continue;
            child.lastQuarter = quarter;
        }
        const int differences = differencesInLine(line);
        if (differences >= 0)
            child.outcome.differences = differences;
        stream << child.outcome.port << ": " << line << "\n";
    }
    stream << Qt::flush;
}

} // namespace

PortChildren::PortChildren(QString program, Arguments arguments, int parallel)
    : m_program(std::move(program)), m_arguments(std::move(arguments)), m_parallel(std::max(parallel, 1)) {}

QVector<PortOutcome> PortChildren::run(const QStringList& ports) {
    QVector<PortOutcome> outcomes(ports.size());
    std::unordered_map<Child*, std::unique_ptr<Child>> held;
    int next = 0;
    QEventLoop loop;
    int live = 0;
    m_mostHeld = 0;

    // Ends `child` (finished, or errorOccurred for a child that never started): its
    // outcome is kept, the child let go, the next port started.
    std::function<void()> startNext;
    const auto end = [&](Child* child) {
        const auto found = held.find(child);
        if (found == held.end())
            return; // ended already
        std::unique_ptr<Child> c = std::move(found->second);
        held.erase(found);
        QProcess& process = *c->process;
        forwardLines(*c, 0, process.readAllStandardOutput(), true);
        forwardLines(*c, 1, process.readAllStandardError(), true);
        c->outcome.ms = c->clock.elapsed();
        const bool started = process.error() != QProcess::FailedToStart;
        const bool normal = started && process.exitStatus() == QProcess::NormalExit;
        c->outcome.exitCode = normal ? process.exitCode() : -1;
        if (!normal)
            err() << c->outcome.port << ": ktv-ctl: its ktv-ctl "
                  << (started ? "crashed: " : "did not start: ") << process.errorString() << "\n"
                  << Qt::flush;
        outcomes[c->index] = c->outcome;
        process.disconnect();
        process.deleteLater();
        c->process = nullptr;
        c.reset(); // before the next one starts
        startNext();
        if (held.empty())
            loop.quit();
    };
    // A child that cannot start may end inside start(): the loop below goes on then,
    // instead of one call deeper for each such port.
    bool starting = false;
    startNext = [&] {
        if (starting)
            return;
        starting = true;
        while (int(held.size()) < m_parallel && next < ports.size()) {
            auto owned = std::make_unique<Child>(live, m_mostHeld);
            Child* child = owned.get();
            child->index = next;
            child->outcome.port = ports[next++];
            child->process = new QProcess;
            held.emplace(child, std::move(owned));
            QProcess* process = child->process;
            QObject::connect(process, &QProcess::readyReadStandardOutput, [child, process] {
                forwardLines(*child, 0, process->readAllStandardOutput(), false);
            });
            QObject::connect(process, &QProcess::readyReadStandardError, [child, process] {
                forwardLines(*child, 1, process->readAllStandardError(), false);
            });
            QObject::connect(process, &QProcess::finished, [&end, child] { end(child); });
            QObject::connect(process, &QProcess::errorOccurred, [&end, child](QProcess::ProcessError e) {
                if (e == QProcess::FailedToStart)
                    end(child);
            });
            child->clock.start();
            process->start(m_program, m_arguments(child->outcome.port));
        }
        starting = false;
    };
    startNext();
    if (!held.empty())
        loop.exec();
    // The last children's processes, let go as the loop ended.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return outcomes;
}

} // namespace ktv::ctl
