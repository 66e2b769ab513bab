#pragma once

#include <QProcess>
#include <QString>

namespace ktv {

// The simulated processor the panel's --demo runs against: ktv-sim from the panel's own
// folder, serving one processor on a free loopback TCP port for as long as this object
// lives, and never longer than the panel's process (ProcessTie). It paces its answers like a 9600 baud line,
// so the demo feels like the device.
class DemoProcessor {
public:
    DemoProcessor() = default;
    DemoProcessor(const DemoProcessor&) = delete;
    DemoProcessor& operator=(const DemoProcessor&) = delete;
    ~DemoProcessor();

    // Starts `program` and returns the port it serves (tcp://127.0.0.1:PORT), once it
    // has said so; empty when it could not be started, with why in error().
    QString start(const QString& program);
    QString error() const { return m_error; }

    // The ktv-sim beside the panel in `panelFolder`, else the one on the PATH, else (to
    // name in the message) the one that should be beside it.
    static QString programFor(const QString& panelFolder);

private:
    QProcess m_process;
    QString m_error;
};

} // namespace ktv
