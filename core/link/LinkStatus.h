#pragma once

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

} // namespace ktv
