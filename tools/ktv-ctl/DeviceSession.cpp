#include "DeviceSession.h"

#include "DeviceCommands.h"
#include "ToolCommand.h"

#include <optional>
#include <QEventLoop>

namespace ktv::ctl {
namespace {

void showProgress(int percent) {
    const int width = 40;
    const int filled = percent * width / 100;
    err() << "\r[" << QString(filled, '#') << QString(width - filled, ' ') << "] " << QString::number(percent)
          << "%" << Qt::flush;
}

} // namespace

DeviceSession::DeviceSession(const QString& port) : panel(options(port)) {
    QObject::connect(&panel.link(), &DeviceLink::linkLost, [this](const QString& m) { m_lossMessages << m; });
}

SessionOptions DeviceSession::options(const QString& port) {
    SessionOptions o;
    if (!port.isEmpty())
        o.ports = [port] { return QStringList{port}; };
    o.syncAfterConnect = false; // a tool must not overwrite the processor's modes just by connecting
    return o;
}

int DeviceSession::connect() {
    ConnectionManager& connection = panel.connection();
    const QStringList ports = connection.portPaths();
    if (scan()) {
        err() << "ktv-ctl: connected on COM" << ports.indexOf(panel.link().portPath()) + 1 << " ("
              << panel.link().portPath() << ")\n"
              << Qt::flush;
        connection.startKeepAlive();
        return ExitOk;
    }
    return reportNotConnected(false);
}

int DeviceSession::connectForTransfers() {
    const int code = connect();
    if (code == ExitOk)
        QObject::connect(&panel.link(), &DeviceLink::progressChanged, &showProgress);
    return code;
}

int DeviceSession::reportNotConnected(bool lostDuringRun) {
    const int code = linkExitCode(false, lostDuringRun, panel.connection().lastOutcome());
    const auto printScan = [this] {
        for (const QString& line : scanReport(panel.connection().lastScan()))
            err() << "ktv-ctl:   " << line << "\n";
        err() << Qt::flush;
    };
    if (code == ExitLinkLost) {
        err() << "ktv-ctl: the link was lost and not found again\n" << Qt::flush;
    } else if (code == ExitWrongModel) {
        err() << "ktv-ctl: the processor that answered is of another model (" << StatusWrongModel.translated()
              << ")\n"
              << Qt::flush;
        printScan();
    } else {
        const QStringList ports = panel.connection().portPaths();
        err() << "ktv-ctl: no processor found on "
              << (ports.isEmpty() ? QString("any port") : ports.join(", ")) << "\n"
              << Qt::flush;
        printScan();
    }
    return code;
}

int DeviceSession::transferOutcome(TransferResult result, int total) {
    err() << "\n" << Qt::flush;
    switch (result) {
    case TransferResult::Completed:
        return ExitOk;
    case TransferResult::NotConnected:
        err() << "ktv-ctl: " << transferMessage(result) << "\n" << Qt::flush;
        return ExitLinkLost;
    case TransferResult::ReadError:
        err() << "ktv-ctl: " << transferMessage(result)
              << " (a value the panel cannot take or a byte beyond the answers, frame "
              << panel.link().bulkSent() << " of " << total << ")\n"
              << Qt::flush;
        return ExitLinkLost;
    case TransferResult::LinkLost:
        if (panel.link().port().lossCause())
            err() << "ktv-ctl: link lost at frame " << panel.transfers().failedFrame() << " of " << total
                  << ": " << lossReason(QString()) << "\n";
        else
            err() << "ktv-ctl: time-out at frame " << panel.transfers().failedFrame() << " of " << total
                  << ": " << m_lossMessages.value(0, LinkTimeoutMessage.translated()) << "\n";
        err() << Qt::flush;
        return ExitLinkLost;
    }
    return ExitError;
}

QString DeviceSession::lossReason(const QString& message) {
    const std::optional<PortScanCause> cause = panel.link().port().lossCause();
    return cause ? scanReason({panel.link().portPath(), *cause, {}}) : message;
}

int DeviceSession::readAll() {
    return transferOutcome(transfer(&BulkTransfers::ReadAllFromDevice), ReadAllFrames);
}

// ktv-ctl does one thing after the other: it waits for each step of the link, with the
// event loop running meanwhile.
bool DeviceSession::scan() {
    std::optional<ConnectOutcome> outcome;
    QEventLoop loop;
    QObject::connect(&panel.connection(), &ConnectionManager::scanFinished, &loop, [&](ConnectOutcome o) {
        outcome = o;
        loop.quit();
    });
    panel.connection().ConnectDevice();
    if (!outcome)
        loop.exec();
    return outcome == ConnectOutcome::Connected;
}

TransferResult DeviceSession::transfer(void (BulkTransfers::*start)(TransferDone)) {
    std::optional<TransferResult> result;
    QEventLoop loop;
    (panel.transfers().*start)([&](TransferResult r) {
        result = r;
        loop.quit();
    });
    if (!result)
        loop.exec();
    return result.value_or(TransferResult::LinkLost);
}

} // namespace ktv::ctl
