#pragma once

#include <optional>
#include <QKeyEvent>

class QPainter;
class QRect;

namespace ktv {

// What the keyboard does on the skinned controls, for a control that has the keyboard
// focus by Tab (or through assistive technology), as the mouse would.

// A fader's value after `key` (a Qt::Key): Up and Down one step, Page Up and Page Down a
// tenth of the scale (at least one step), Home to the top, End to the bottom. None when
// the key is not one of these or leaves the value where it is.
std::optional<int> faderValueAfterKey(int key, int value, int maxValue);

// The row of an open list after `key`: Up and Down one row, Home and End the first and
// the last, held to the list. None for any other key.
std::optional<int> listRowAfterKey(int key, int row, int rowCount);

// Space, Enter or Return without Ctrl or Alt: presses a button, toggles a switch, chooses.
bool isPressKey(const QKeyEvent& e);
// Takes `e` when it is a press key and runs `press`; false, leaving `e` alone, for any
// other key.
template <class Press> bool takePressKey(QKeyEvent& e, Press press);

// Whether a control that gains the focus for `reason` has it by the keyboard (then its
// keys act without the pointer and it shows the focus frame). The window coming back, or
// the panel giving the focus back after a write, keeps what it was (`before`).
bool keyboardFocusAfter(Qt::FocusReason reason, bool before);

// The frame a control draws around itself while it has the keyboard focus: a dotted
// line in a colour that stands out on every face of the panel.
void drawKeyboardFocus(QPainter& p, const QRect& controlRect);

template <class Press> bool takePressKey(QKeyEvent& e, Press press) {
    if (!isPressKey(e))
        return false;
    e.accept();
    press();
    return true;
}

} // namespace ktv
