#pragma once

#include "core/link/PanelSession.h"
#include "RoomOutput.h"

#include <functional>
#include <QString>
#include <QStringList>

namespace ktv::ctl {

// One connection to the processor for the length of a command: the panel's session
// on the port map, or on PATH alone, that never writes the modes on connecting.
// What goes wrong is said on its RoomOutput; results are exit codes. The steps end
// on the event loop, so that many sessions run side by side in one process.
class DeviceSession {
public:
    // Called with an exit code when a step has ended.
    using Done = std::function<void(int exitCode)>;

    explicit DeviceSession(const QString& port, RoomOutput output = RoomOutput());

    // Scans; ExitOk when connected (the keep-alive started and the transfers'
    // progress shown from then on), else says why and gives the exit code.
    void connectForTransfers(Done done);
    // Reads every setting of the processor into the session's state.
    void readAll(Done done);
    // Runs a transfer (a member of BulkTransfers); `done` gets the exit code of its
    // result, told as transferOutcome() tells it.
    void transfer(void (BulkTransfers::*start)(TransferDone), int total, Done done);

    // Prints why the run ends without a link, with what each port did in the last
    // scan when no processor was found; returns the exit code.
    int reportNotConnected(bool lostDuringRun);
    // Prints the outcome of a transfer of `total` frames; returns the exit code.
    int transferOutcome(TransferResult result, int total);
    // One scan of the ports, waited for; true when it connected.
    bool scan();
    // Why the link was lost last: what the port knows (a server closed the connection),
    // else `message`, the link's own.
    QString lossReason(const QString& message);

    RoomOutput& output() { return m_output; }
    // The summary's word for how the session failed where its exit code says less (a
    // busy port, a read error, a port unplugged); empty otherwise.
    const QString& result() const { return m_result; }

    PanelSession panel;

private:
    static SessionOptions options(const QString& port);
    void scanned(ConnectOutcome outcome, const Done& done);

    RoomOutput m_output;
    QStringList m_lossMessages;
    QString m_result;
};

} // namespace ktv::ctl
