#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace ktv {

// What one port did in a connection scan.
enum class PortScanCause {
    NoSuchDevice,     // the path names no device
    PermissionDenied, // the user may not open it; detail: the device's owning group
    Busy,             // another program holds it
    OpenFailed,       // it would not open or take the line settings; detail: the system's reason
    BadAddress,       // a network port that is not tcp://HOST:PORT
    NoSuchHost,       // a network port whose host name does not resolve; detail: the host
    Refused,          // a network port's host refused the connection (no server on that port)
    ConnectTimedOut,  // a network port's server did not accept the connection in time
    ServerClosed,     // a network port's server closed or reset the connection (at once, or later)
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

} // namespace ktv
