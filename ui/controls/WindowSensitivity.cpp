#include "ui/controls/WindowSensitivity.h"

#include <QSet>
#include <QWidget>

namespace ktv {
namespace {

bool ownlyDisabled(const QWidget* control) {
    return !control->isWindow() && !control->isEnabledTo(control->window());
}

// The controls last told disabled; every other one was told enabled (or nothing, which
// reads the same).
QSet<const QObject*>& toldDisabled() {
    static QSet<const QObject*> told;
    return told;
}

} // namespace

QAccessible::State WindowSensitivity::withOwnSensitivity(const QWidget* control, QAccessible::State state) {
    state.disabled = control->isWindow() ? !control->isEnabled() : ownlyDisabled(control);
    return state;
}

bool WindowSensitivity::isSilent(QAccessibleEvent* event) {
    if (event->type() != QAccessible::StateChanged)
        return false;
    QAccessible::State sensitivity;
    sensitivity.disabled = true;
    if (!(static_cast<QAccessibleStateChangeEvent*>(event)->changedStates() == sensitivity))
        return false;
    auto* control = qobject_cast<QWidget*>(event->object());
    if (!control || control->isWindow() || !dynamic_cast<WindowSensitivity*>(event->accessibleInterface()))
        return false;
    const bool disabled = ownlyDisabled(control);
    if (disabled == toldDisabled().contains(control))
        return true;
    if (disabled)
        toldDisabled().insert(control);
    else
        toldDisabled().remove(control);
    return false;
}

} // namespace ktv
