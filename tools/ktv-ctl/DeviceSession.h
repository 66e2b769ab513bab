#pragma once

#include "core/link/PanelSession.h"

#include <QString>
#include <QStringList>

namespace ktv::ctl {

// One connection to the processor for the length of a command: the panel's session
// on the port map, or on PATH alone, that never writes the modes on connecting.
// What goes wrong is printed on standard error; the methods return exit codes.
class DeviceSession {
public:
    explicit DeviceSession(const QString& port);

    // ExitOk when connected, else prints why and returns the exit code.
    int connect();
    // connect(), then the bulk transfers' progress on the terminal.
    int connectForTransfers();
    // Prints why the run ends without a link, with what each port did in the last
    // scan when no processor was found; returns the exit code.
    int reportNotConnected(bool lostDuringRun);

    // Prints the outcome of a transfer of `total` frames; returns the exit code.
    int transferOutcome(TransferResult result, int total);
    // Reads every setting of the processor into the session's state; returns the exit code.
    int readAll();
    // One scan of the ports, waited for; true when it connected.
    bool scan();
    // Runs a transfer (a member of BulkTransfers) and waits for its result.
    TransferResult transfer(void (BulkTransfers::*start)(TransferDone));
    // Why the link was lost last: what the port knows (a server closed the connection),
    // else `message`, the link's own.
    QString lossReason(const QString& message);

    PanelSession panel;

private:
    static SessionOptions options(const QString& port);

    QStringList m_lossMessages;
};

} // namespace ktv::ctl
