/*
 * Finds an action's key by walking PanelActions and returning the first entry for it that has a
 * real key.
 */
#include "PanelActions.h"

namespace ktv {

QKeySequence keyOf(PanelAction action) {
    for (const PanelActionEntry& entry : PanelActions)
        if (entry.action == action && entry.key.key() != Qt::Key_unknown)
            return QKeySequence(entry.key);
    return {};
}

} // namespace ktv
