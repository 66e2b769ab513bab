#pragma once

#include <QAccessible>

class QWidget;

namespace ktv {

// A busy window is disabled once, as one: assistive technology hears the window turn
// insensitive and back, not each of its controls. So the interfaces of the skinned
// controls and the containers (each derives from this class) tell their own sensitivity,
// apart from their window's: disabled only when the control itself, or a container between
// it and its window, is.
class WindowSensitivity {
public:
    virtual ~WindowSensitivity() = default;

    // `state` with the control's own sensitivity.
    static QAccessible::State withOwnSensitivity(const QWidget* control, QAccessible::State state);
    // Enables or disables `window` with all it holds, as one: assistive technology hears
    // the window's change, not that of each widget it holds, which only followed it. (Asked,
    // a skinned control or a frame tells its own sensitivity, unchanged; Qt's own widgets
    // tell their window's.)
    static void setWindowEnabled(QWidget* window, bool enabled);
    // Whether `event` is one setWindowEnabled keeps from assistive technology: the change
    // of sensitivity of a widget `window` holds (its child windows too, such as a menu).
    static bool followsWindow(QAccessibleEvent* event, const QWidget* window);
};

} // namespace ktv
