#include "ui/controls/WindowSensitivity.h"

#include <QWidget>

namespace ktv {
namespace {

// While setWindowEnabled runs: the window and the handler that was installed before.
const QWidget* changingWindow = nullptr;
QAccessible::UpdateHandler outerHandler = nullptr;

void tellAllButFollowers(QAccessibleEvent* event) {
    if (WindowSensitivity::followsWindow(event, changingWindow))
        return;
    if (outerHandler) {
        outerHandler(event);
        return;
    }
    // Told as Qt tells it without a handler. Only widgets' sensitivity and focus change
    // meanwhile: no table model, whose change updateAccessibility would apply twice.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(tellAllButFollowers);
}

} // namespace

QAccessible::State WindowSensitivity::withOwnSensitivity(const QWidget* control, QAccessible::State state) {
    state.disabled = control->isWindow() ? !control->isEnabled() : !control->isEnabledTo(control->window());
    return state;
}

bool WindowSensitivity::followsWindow(QAccessibleEvent* event, const QWidget* window) {
    if (event->type() != QAccessible::StateChanged)
        return false;
    QAccessible::State sensitivity;
    sensitivity.disabled = true;
    if (!(static_cast<QAccessibleStateChangeEvent*>(event)->changedStates() == sensitivity))
        return false;
    auto* widget = qobject_cast<QWidget*>(event->object());
    for (QWidget* holder = widget ? widget->parentWidget() : nullptr; holder; holder = holder->parentWidget())
        if (holder == window)
            return true;
    return false;
}

void WindowSensitivity::setWindowEnabled(QWidget* window, bool enabled) {
    changingWindow = window;
    outerHandler = QAccessible::installUpdateHandler(tellAllButFollowers);
    window->setEnabled(enabled);
    QAccessible::installUpdateHandler(outerHandler);
    outerHandler = nullptr;
    changingWindow = nullptr;
}

} // namespace ktv
