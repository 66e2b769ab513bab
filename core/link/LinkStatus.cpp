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

} // namespace ktv
