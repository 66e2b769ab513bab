#include "PortScanResult.h"

#include "core/texts/Texts.h"

namespace ktv {

QString scanReason(const PortScanResult& result) {
    switch (result.cause) {
    case PortScanCause::NoSuchDevice:
        return ScanNoSuchDevice.translated();
    case PortScanCause::PermissionDenied:
        // Without a known group there is no one-line fix to offer.
        return result.detail.isEmpty() ? ScanPermissionDenied.translated()
                                       : ScanPermissionDeniedGroup.translated().arg(result.detail);
    case PortScanCause::Busy:
        return ScanBusy.translated();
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

} // namespace ktv
