/*
 * Drives one processor connection for a ktv-ctl command, on a PanelSession built with no watching
 * and no mode sync on connecting. connectForTransfers starts a scan and finishes in scanned() on
 * the first scanFinished. On success it names the port, starts the keep-alive and sends transfer
 * progress to the RoomOutput; otherwise reportNotConnected turns the last scan into messages and
 * an exit code. transfer() starts a BulkTransfers member and passes its result through
 * transferOutcome, which ends the progress, sets the summary word in m_result and picks the exit
 * code. Link-loss messages are kept from construction on, so a timeout can quote the first one.
 */
#include "DeviceSession.h"

#include "CtlTexts.h"
#include "ExitCodes.h"
#include "ManyPorts.h"
#include "ToolCommand.h"

#include <optional>
#include <QEventLoop>

namespace ktv::ctl {

DeviceSession::DeviceSession(const QString& port, RoomOutput output)
    : panel(options(port)), m_output(std::move(output)) {
    // Every linkLost message is kept for the session's whole life. transferOutcome quotes the
    // first one when a lost link gives no port cause.
    QObject::connect(&panel.link(), &DeviceLink::linkLost, [this](const QString& m) { m_lossMessages << m; });
}

SessionOptions DeviceSession::options(const QString& port) {
    SessionOptions o;
    o.watch = false; // each command asks what it needs (monitor --watch turns it on)
    if (!port.isEmpty())
        o.ports = [port] { return QStringList{port}; };
    o.syncAfterConnect = false; // a tool must not overwrite the processor's modes just by connecting
    return o;
}

void DeviceSession::connectForTransfers(Done done) {
    ConnectionManager& connection = panel.connection();
    // Connected before ConnectDevice is called, in case scanFinished is emitted inside that call.
    // SingleShotConnection drops the handler after the first scanFinished, so a later scan never
    // calls done again.
    QObject::connect(
        &connection, &ConnectionManager::scanFinished, &connection,
        [this, done = std::move(done)](ConnectOutcome outcome) { scanned(outcome, done); },
        Qt::SingleShotConnection);
    connection.ConnectDevice();
}

void DeviceSession::scanned(ConnectOutcome outcome, const Done& done) {
    if (outcome != ConnectOutcome::Connected) {
        done(reportNotConnected(false));
        return;
    }
    ConnectionManager& connection = panel.connection();
    // Position from 1 of the connected port among the scanned paths, e.g. the second path gives 2;
    // a path not in the list gives 0.
    const int number = connection.portPaths().indexOf(panel.link().portPath()) + 1;
    m_output.error(ProgramPrefix + ConnectedOn.translated().arg(number).arg(panel.link().portPath()));
    connection.startKeepAlive();
    // Progress is forwarded only once connected, so a failed scan prints none.
    QObject::connect(&panel.link(), &DeviceLink::progressChanged, &panel.link(),
                     [this](int percent) { m_output.progress(percent); });
    done(ExitOk);
}

void DeviceSession::readAll(Done done) {
    transfer(&BulkTransfers::ReadAllFromDevice, ReadAllFrames, std::move(done));
}

// `start` is called on the session's BulkTransfers. The callback captures this, so the session
// must outlive the transfer.
void DeviceSession::transfer(void (BulkTransfers::*start)(TransferDone), int total, Done done) {
    (panel.transfers().*start)([this, total, done = std::move(done)](TransferResult result) {
        done(transferOutcome(result, total));
    });
}

int DeviceSession::reportNotConnected(bool lostDuringRun) {
    // connectedAtEnd is false, so the code is ExitLinkLost when lostDuringRun, else ExitWrongModel
    // or ExitNoProcessor by the last scan's outcome.
    const int code = linkExitCode(false, lostDuringRun, panel.connection().lastOutcome());
    const auto printScan = [this] {
        for (const QString& line : scanDiagnosis(panel.connection().lastScan()))
            m_output.error(ProgramPrefix + QString("  ") + line);
    };
    if (code == ExitLinkLost) {
        m_output.error(ProgramPrefix + LinkLostNotFound.translated());
    } else if (code == ExitWrongModel) {
        m_output.error(ProgramPrefix + AnotherModelAnswered.translated().arg(StatusWrongModel.translated()));
        printScan();
    } else {
        // On one port, what that port did: missing, busy, silent, ...
        const PortScanResults& scanned = panel.connection().lastScan();
        // Only a one-port scan gives a cause that fits that port alone; with several ports
        // m_result is left as it was.
        if (scanned.size() == 1)
            m_result = resultText(scanned.first().cause);
        const QStringList ports = panel.connection().portPaths();
        // Names the ports tried, or the any-port text when the session has no port list.
        m_output.error(ProgramPrefix + NoProcessorOn.translated().arg(ports.isEmpty() ? AnyPort.translated()
                                                                                      : ports.join(", ")));
        printScan();
    }
    return code;
}

int DeviceSession::transferOutcome(TransferResult result, int total) {
    // Progress is ended for every result, Completed included, before anything is printed.
    m_output.endProgress();
    switch (result) {
    case TransferResult::Completed:
        return ExitOk;
    case TransferResult::NotConnected:
        m_output.error(ProgramPrefix + transferMessage(result));
        return ExitLinkLost;
    case TransferResult::ReadError:
        m_result = ResultReadError.translated();
        m_output.error(ProgramPrefix + ReadErrorAtFrame.translated()
                                           .arg(transferMessage(result))
                                           .arg(panel.link().bulkSent())
                                           .arg(total));
        return ExitLinkLost;
    case TransferResult::Cancelled: // the session closed its own link: nothing to tell
        return ExitLinkLost;
    case TransferResult::LinkLost:
        // The port tells why it went (unplugged, the server closed the connection);
        // else nothing answered in time.
        if (const std::optional<PortScanCause> cause = panel.link().port().lossCause()) {
            m_result = resultText(*cause);
            m_output.error(ProgramPrefix + LinkLostAtFrame.translated()
                                               .arg(panel.transfers().failedFrame())
                                               .arg(total)
                                               .arg(lossReason(QString())));
        } else {
            m_result = ResultTimeOut.translated();
            m_output.error(ProgramPrefix +
                           TimeOutAtFrame.translated()
                               .arg(panel.transfers().failedFrame())
                               .arg(total)
                               .arg(m_lossMessages.value(0, LinkTimeoutMessage.translated())));
        }
        return ExitLinkLost;
    }
    // Reached only for a TransferResult value not handled above.
    return ExitError;
}

QString DeviceSession::lossReason(const QString& message) {
    const std::optional<PortScanCause> cause = panel.link().port().lossCause();
    return cause ? scanReason({panel.link().portPath(), *cause, {}}) : message;
}

// `ports --probe` does one thing: it waits for the scan, the event loop running meanwhile.
bool DeviceSession::scan() {
    // Checked right after ConnectDevice: if the scan already finished inside that call, exec() is
    // skipped, because a quit() made before exec() does not stop the loop.
    std::optional<ConnectOutcome> outcome;
    QEventLoop loop;
    // The loop is the receiver, so the handler is dropped when the loop is destroyed on return.
    QObject::connect(&panel.connection(), &ConnectionManager::scanFinished, &loop, [&](ConnectOutcome o) {
        outcome = o;
        loop.quit();
    });
    panel.connection().ConnectDevice();
    if (!outcome)
        loop.exec();
    // An empty optional compares unequal, so no outcome gives false.
    return outcome == ConnectOutcome::Connected;
}

} // namespace ktv::ctl
