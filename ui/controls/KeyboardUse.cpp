/*
 * Turns keys into a fader's new value or a list's new row and tells press keys apart. It also
 * decides whether a focus change counts as keyboard focus and paints the focus frame. All but
 * drawKeyboardFocus are pure.
 */
#include "ui/controls/KeyboardUse.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace ktv {

std::optional<int> faderValueAfterKey(int key, int value, int maxValue) {
    // A page is a tenth of the scale, rounded up, and at least 1: max 20 gives 2, max 5 gives 1,
    // max 0 gives 1.
    const int page = std::max(1, (maxValue + 9) / 10);
    int target = value;
    switch (key) {
    case Qt::Key_Up:
        target = value + 1;
        break;
    case Qt::Key_Down:
        target = value - 1;
        break;
    case Qt::Key_PageUp:
        target = value + page;
        break;
    case Qt::Key_PageDown:
        target = value - page;
        break;
    case Qt::Key_Home:
        target = maxValue;
        break;
    case Qt::Key_End:
        target = 0;
        break;
    default:
        return std::nullopt;
    }
    // The value is held to the scale after the step: at 19 of 20, Page Up gives 21, held to 20.
    target = std::clamp(target, 0, maxValue);
    // An unchanged value returns none, so the caller has nothing to apply.
    if (target == value)
        return std::nullopt;
    return target;
}

std::optional<int> listRowAfterKey(int key, int row, int rowCount) {
    // An empty list has no row. Unlike the fader, an unchanged row (Up at row 0) is still
    // returned.
    if (rowCount <= 0)
        return std::nullopt;
    switch (key) {
    case Qt::Key_Up:
        return std::max(0, row - 1);
    case Qt::Key_Down:
        return std::min(rowCount - 1, row + 1);
    case Qt::Key_Home:
        return 0;
    case Qt::Key_End:
        return rowCount - 1;
    default:
        return std::nullopt;
    }
}

bool isPressKey(const QKeyEvent& e) {
    // Shift does not stop a press; Ctrl or Alt do.
    if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    return e.key() == Qt::Key_Space || e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter;
}

bool keyboardFocusAfter(Qt::FocusReason reason, bool before) {
    // Mouse focus is never keyboard focus; every other reason, such as Tab or a shortcut, is.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return before;
    return reason != Qt::MouseFocusReason;
}

void drawKeyboardFocus(QPainter& p, const QRect& controlRect) {
    // Cyan is on no face of the panel, so the frame shows on grey, black and orange alike.
    QPen pen(QColor(0, 255, 255));
    pen.setStyle(Qt::DotLine);
    // The caller's pen and brush come back after the frame.
    p.save();
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // drawRect with a one-pixel pen covers width + 1 columns, so shrinking the rect by one keeps
    // the frame's right and bottom lines inside the control.
    p.drawRect(controlRect.adjusted(0, 0, -1, -1));
    p.restore();
}

} // namespace ktv
