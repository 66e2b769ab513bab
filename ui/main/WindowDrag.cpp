/*
 * Turns pointer positions into window steps: press records a start, and each moveTo returns the
 * offset since the previous position.
 */
#include "WindowDrag.h"

namespace ktv {

void WindowDrag::press(QPoint globalPos) {
    m_last = globalPos;
    m_dragging = true;
}

QPoint WindowDrag::moveTo(QPoint globalPos) {
    if (!m_dragging)
        return {};
    const QPoint step = globalPos - m_last;
    // Steps are incremental: press at (10,10), then moveTo (13,12) gives (3,2), and the next move
    // measures from (13,12).
    m_last = globalPos;
    return step;
}

} // namespace ktv
