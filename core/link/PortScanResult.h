#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace ktv {

// What one port did in a connection scan.
enum class PortScanCause {
    NoSuchDevice,     // the path names no device
    PermissionDenied, // the user may not open it; detail: the device's owning group
    Busy,             // another program holds it; detail (Windows): the system's words for it
    OpenFailed,       // it would not open or take the line settings; detail: the system's reason
    BadAddress,       // a network port that is not tcp://HOST:PORT
    NoSuchHost,       // a network port whose host name does not resolve; detail: the host
    Refused,          // a network port's host refused the connection (no server on that port)
    ConnectTimedOut,  // a network port's server did not accept the connection in time
    ServerClosed,     // a network port's server closed or reset the connection (at once, or later)
    ConnectionLost,   // a network port's connection given up by the network or the system's keep-alive
    PortGone,         // a local device went away while open (an adapter unplugged, a terminal hung up)
    NoAnswer,         // opened, but nothing answered the identify command in time
    OtherModel,       // a processor of another model answered; detail: its model byte, e.g. 0x10
    Connected,        // a processor of the expected model answered
};

struct PortScanResult {
    QString path;
    PortScanCause cause = PortScanCause::NoSuchDevice;
    QString detail;

    bool operator==(const PortScanResult& other) const {
        return path == other.path && cause == other.cause && detail == other.detail;
    }
};

using PortScanResults = QList<PortScanResult>;

// Why the port did what it did, in the installed language, with the fix where there
// is one (e.g. joining the device's group).
QString scanReason(const PortScanResult& result);
// One line per port: "<path>: <reason>".
QStringList scanReport(const PortScanResults& results);
// What to tell about the system's own COM ports when a scan found no processor:
// `present` the ports the system has (COM1, COM15), `unscanned` those of them the scan
// did not look at. A port numbered beyond COM12 gets its two ways in (--port, or a new
// number in Device Manager): USB-serial adapters are often numbered there.
QStringList systemPortNotes(const QStringList& present, const QStringList& unscanned);
// The scan report, followed by the notes on the system's COM ports when no processor
// answered and the system lists them (Windows).
QStringList scanDiagnosis(const PortScanResults& results);

} // namespace ktv
