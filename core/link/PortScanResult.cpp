/*
 * Turns scan results into lines for the user. scanReason maps each cause to a translated message,
 * filling in the detail where the message takes one; scanReport puts the path in front of each.
 * scanDiagnosis adds systemPortNotes only when no port connected and LocalPorts::presentPorts
 * gives a list, so the notes describe the system's COM ports the scan did not reach.
 */
#include "PortScanResult.h"

#include "core/texts/Texts.h"
#include "LocalPorts.h"
#include "PortMap.h"

#include <algorithm>
#include <QRegularExpression>

namespace ktv {

// Every cause has its case; the empty return after the switch is reached only for a value outside
// the enumeration.
QString scanReason(const PortScanResult& result) {
    switch (result.cause) {
    case PortScanCause::NoSuchDevice:
        return ScanNoSuchDevice.translated();
    case PortScanCause::PermissionDenied:
        // Without a known group there is no one-line fix to offer.
        return result.detail.isEmpty() ? ScanPermissionDenied.translated()
                                       : ScanPermissionDeniedGroup.translated().arg(result.detail);
    case PortScanCause::Busy:
        // Without the system's words the generic busy text is used.
        return result.detail.isEmpty() ? ScanBusy.translated()
                                       : ScanBusySystem.translated().arg(result.detail);
    case PortScanCause::OpenFailed:
        return ScanOpenFailed.translated().arg(result.detail);
    case PortScanCause::BadAddress:
        return ScanBadAddress.translated();
    case PortScanCause::NoSuchHost:
        return ScanNoSuchHost.translated().arg(result.detail);
    case PortScanCause::Refused:
        return ScanRefused.translated();
    case PortScanCause::ConnectTimedOut:
        return ScanConnectTimedOut.translated();
    case PortScanCause::ServerClosed:
        return ScanServerClosed.translated();
    case PortScanCause::PortGone:
        // The panel's own words for the loss.
        return LossPortGone.translated();
    case PortScanCause::ConnectionLost:
        return LossConnectionLost.translated();
    case PortScanCause::NoAnswer:
        return ScanNoAnswer.translated();
    case PortScanCause::OtherModel:
        return ScanOtherModel.translated().arg(result.detail);
    case PortScanCause::Connected:
        return ScanConnected.translated();
    }
    return {};
}

QStringList scanReport(const PortScanResults& results) {
    QStringList lines;
    for (const PortScanResult& result : results)
        lines << result.path + QStringLiteral(": ") + scanReason(result);
    return lines;
}

QStringList systemPortNotes(const QStringList& present, const QStringList& unscanned) {
    // No COM ports on the system gives that single note and nothing about numbers.
    if (present.isEmpty())
        return {SystemNoComPorts.translated()};
    QStringList notes{SystemComPorts.translated().arg(present.join(QStringLiteral(", ")))};
    // Only a whole name "COMn", in any case, matches; a path such as \\.\COM15 does not.
    static const QRegularExpression comNumber(QStringLiteral("^COM(\\d+)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    for (const QString& name : unscanned) {
        const QRegularExpressionMatch match = comNumber.match(name);
        // Example: unscanned COM15 gets the note, unscanned COM7 none, since only numbers above
        // twelve are beyond the scan.
        if (match.hasMatch() && match.captured(1).toInt() > PortMap::MaxPorts)
            notes << ComPortBeyondScan.translated().arg(name);
    }
    return notes;
}

QStringList scanDiagnosis(const PortScanResults& results) {
    QStringList lines = scanReport(results);
    const std::optional<QStringList> present = LocalPorts::presentPorts();
    const bool connected = std::any_of(results.begin(), results.end(), [](const PortScanResult& result) {
        return result.cause == PortScanCause::Connected;
    });
    // Once any port connected, or the system gives no list, the plain report is all.
    if (connected || !present)
        return lines;
    QStringList scanned;
    for (const PortScanResult& result : results)
        scanned << LocalPorts::devicePath(result.path);
    QStringList unscanned;
    for (const QString& name : *present)
        if (!scanned.contains(LocalPorts::devicePath(name)))
            unscanned << name;
    return lines + systemPortNotes(*present, unscanned);
}

} // namespace ktv
