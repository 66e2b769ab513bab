#pragma once

#include "PortScanResult.h"

#include <optional>
#include <QString>

namespace ktv {

// What the link says about itself on the window's status label.
enum class LinkStatus {
    NotConnected, // "未连接"
    Connected,    // "连接成功"
    WrongModel,   // "型号不匹配": held a while after a processor of another model answered
};

// The status label's text for `status`, in the language of the run.
QString linkStatusText(LinkStatus status);

// Why a link was given up.
enum class LinkLoss {
    NoAnswer,       // a command or the keep-alive went unanswered
    PortGone,       // the port went away (an adapter unplugged, the terminal hung up)
    ServerClosed,   // a network port's server closed or reset the connection
    ConnectionLost, // a network port's connection given up by the network or the system
};

// Why a link whose port went away was given up, by what the port tells of it.
LinkLoss linkLossOf(std::optional<PortScanCause> portLoss);

// What to add to the loss's message: the cause, in the language of the run.
QString linkLossText(LinkLoss loss);

} // namespace ktv
