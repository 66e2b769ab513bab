#pragma once

#include "CommLog.h"
#include "LinkTimings.h"
#include "PortScanResult.h"
#include "SerialPort.h"

#include <memory>
#include <QObject>
#include <QTimer>

namespace ktv {

// One port of a scan: opened, set to 9600 8N1, greeted with the identify command and
// given the probe time-out for its one-byte answer. A processor of the expected model
// leaves the port open for the link to take over.
class PortProbe : public QObject {
    Q_OBJECT
public:
    PortProbe(std::unique_ptr<SerialPort> port, const QString& path, const LinkTimings& timings,
              QObject* parent = nullptr);
    ~PortProbe() override;

    // Starts; finished() follows, never from inside this call.
    void start();
    bool done() const { return m_done; }
    // What the port did (valid once done).
    const PortScanResult& result() const { return m_result; }
    bool connected() const { return m_result.cause == PortScanCause::Connected; }
    // The open port of a processor of the expected model, for the link.
    std::unique_ptr<SerialPort> takePort();
    // Ends the probe without a result: its port is closed, nothing more is told.
    void abandon();
    // The port's traffic while it is greeted (logged when enabled before start()).
    CommLog& log() { return m_log; }

signals:
    void finished();

private:
    void onOpened(bool ok);
    void onReadyRead();
    void finish(PortScanCause cause, const QString& detail = {});

    std::unique_ptr<SerialPort> m_port;
    const LinkTimings m_timings;
    QTimer m_timeOut;
    PortScanResult m_result;
    CommLog m_log;
    bool m_waiting = false; // the identify command is out, its answer not in
    bool m_done = false;
};

} // namespace ktv
