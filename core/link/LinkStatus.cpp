/*
 * Turns the link's status and the cause of a lost link into translated text for display. Each
 * switch leaves one case to fall through, so that case and any other value get the final text.
 */
#include "LinkStatus.h"

#include "core/texts/Texts.h"

namespace ktv {

QString linkStatusText(LinkStatus status) {
    switch (status) {
    case LinkStatus::Connected:
        return StatusConnected.translated();
    case LinkStatus::WrongModel:
        return StatusWrongModel.translated();
    case LinkStatus::NotConnected:
        break;
    }
    return StatusDisconnected.translated();
}

// An empty optional, or a cause other than the two checked, counts as the port being gone.
LinkLoss linkLossOf(std::optional<PortScanCause> portLoss) {
    if (portLoss == PortScanCause::ServerClosed)
        return LinkLoss::ServerClosed;
    if (portLoss == PortScanCause::ConnectionLost)
        return LinkLoss::ConnectionLost;
    return LinkLoss::PortGone;
}

QString linkLossText(LinkLoss loss) {
    switch (loss) {
    case LinkLoss::NoAnswer:
        return LossNoAnswer.translated();
    case LinkLoss::PortGone:
        return LossPortGone.translated();
    case LinkLoss::ConnectionLost:
        return LossConnectionLost.translated();
    case LinkLoss::ServerClosed:
        break;
    }
    return LossServerClosed.translated();
}

} // namespace ktv
