#pragma once

#include "LinkTimings.h"
#include "PortScanResult.h"

#include <functional>
#include <memory>
#include <optional>
#include <QByteArray>
#include <QObject>
#include <QString>

namespace ktv {

// The serial line as the link sees it: a local device, or a serial-device server on
// the network. Nothing here ever blocks: opening reports its end by a signal, reads
// return what is queued, writes are queued in order and never waited for.
class SerialPort : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~SerialPort() override = default;

    // Starts opening the device at `path` for exclusive read/write; openFinished()
    // tells how it went, never from inside this call. It fails when the device does not
    // exist, the user may not open it or another program holds it (a network port: its
    // server cannot be reached in connectTimeout()); openFailure() says which.
    virtual void open(const QString& path) = 0;
    // Applies the line settings (no parity, one stop bit) and discards every byte
    // queued in either direction before. False when the settings cannot be applied.
    virtual bool ConfigurePort(int baudRate, int byteSize) = 0;
    // Harmless on a port that is closed or never opened.
    virtual void ClosePort() = 0;
    virtual bool isOpen() const = 0;
    // Number of received bytes waiting, at most MaxPollBytes.
    virtual int PollRxCount() = 0;
    // Takes up to `maxBytes` of the waiting bytes; returns at once.
    virtual QByteArray read(int maxBytes) = 0;
    // Queues bytes for sending; no effect on a closed port.
    virtual void write(const QByteArray& bytes) = 0;

    static constexpr int MaxPollBytes = 100;

    // How long open() may wait for a network port's server to accept; a local device
    // opens at once and ignores it.
    void setConnectTimeout(int ms) { m_connectTimeout = ms; }
    int connectTimeout() const { return m_connectTimeout; }

    // Why the last open() or ConfigurePort() failed: NoSuchDevice, PermissionDenied
    // (detail: the device's owning group), Busy or OpenFailed (detail: the system's
    // reason); for a network port also BadAddress, NoSuchHost (detail: the host), Refused,
    // ConnectTimedOut or ServerClosed. Meaningless after a success.
    PortScanCause openFailure() const { return m_openFailure; }
    QString openFailureDetail() const { return m_openFailureDetail; }

    // Why the port was lost (portLost): a network port's server closed or reset the
    // connection (ServerClosed) or the network or the system gave it up (ConnectionLost),
    // a local device went away (PortGone). Nothing when the port cannot tell; cleared by
    // open().
    std::optional<PortScanCause> lossCause() const { return m_lossCause; }

protected:
    void setOpenFailure(PortScanCause cause, const QString& detail = {}) {
        m_openFailure = cause;
        m_openFailureDetail = detail;
    }
    void setLossCause(std::optional<PortScanCause> cause) { m_lossCause = cause; }
    // For a port that opens at once: tells `ok` as open() must, after the call.
    void finishOpenLater(bool ok) {
        QMetaObject::invokeMethod(
            this, [this, ok] { emit openFinished(ok); }, Qt::QueuedConnection);
    }

signals:
    void openFinished(bool ok);
    void readyRead();
    // The device went away (peer hung up, adapter pulled). Emitted once per open.
    void portLost();

private:
    PortScanCause m_openFailure = PortScanCause::NoSuchDevice;
    QString m_openFailureDetail;
    std::optional<PortScanCause> m_lossCause;
    int m_connectTimeout = LinkTimings{}.connectTimeout;
};

// Makes the port for a path of the port map.
using PortFactory = std::function<std::unique_ptr<SerialPort>(const QString& path)>;

} // namespace ktv
