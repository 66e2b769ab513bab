#include "DemoProcessor.h"

#include "core/link/PortScheme.h"
#include "ProcessTie.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace ktv {

namespace {
// Long enough for a cold start on a slow machine; it prints its port at once.
constexpr int StartTimeoutMs = 5000;
} // namespace

DemoProcessor::~DemoProcessor() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(StartTimeoutMs);
}

QString DemoProcessor::start(const QString& program) {
    // Its diagnostics are of no use to the panel's user; its port line is read below.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.setStandardErrorFile(QProcess::nullDevice());
    // It ends with the panel however the panel ends, not only through this object.
    ProcessTie::prepare(m_process);
    m_process.start(program,
                    QStringList{QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--paced")}
                        << ProcessTie::arguments());
    // A wait at start-up, before the window exists: the panel scans once it knows the port.
    if (!m_process.waitForStarted(StartTimeoutMs)) {
        m_error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(program), m_process.errorString());
        return {};
    }
    ProcessTie::complete(m_process);
    while (!m_process.canReadLine() && m_process.waitForReadyRead(StartTimeoutMs)) {
    }
    const QString line = QString::fromLocal8Bit(m_process.readLine()).trimmed();
    if (!PortScheme::of(line).onNetwork) {
        m_error = QStringLiteral("%1 did not name its port").arg(QDir::toNativeSeparators(program));
        m_process.kill();
        m_process.waitForFinished(StartTimeoutMs);
        return {};
    }
    return line;
}

QString DemoProcessor::programFor(const QString& panelFolder) {
    // Windows finds ktv-sim.exe by the name without suffix too.
    const QString name = QStringLiteral("ktv-sim");
    const QString beside = QDir(panelFolder).filePath(name);
    if (QFileInfo(beside).isExecutable() || QFileInfo(beside + QStringLiteral(".exe")).isFile())
        return beside;
    const QString onPath = QStandardPaths::findExecutable(name);
    return onPath.isEmpty() ? beside : onPath;
}

} // namespace ktv
