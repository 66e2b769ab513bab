#pragma once

#include <QAccessible>

class QWidget;

namespace ktv {

// A busy window is disabled once, as one: assistive technology hears the window turn
// insensitive and back, not each of its controls. So the interfaces of the skinned
// controls and the containers tell their own sensitivity, apart from their window's:
// disabled only when the control itself, or a container between it and its window, is.
class WindowSensitivity {
public:
    virtual ~WindowSensitivity() = default;

    // `state` with the control's own sensitivity.
    static QAccessible::State withOwnSensitivity(const QWidget* control, QAccessible::State state);
    // Whether `event` is a change of sensitivity that assistive technology has no need to
    // hear: a control that tells its own, whose own did not change (its window's did).
    static bool isSilent(QAccessibleEvent* event);
};

} // namespace ktv
