/*
 * Shows a C_Button to assistive technology as a button whose name falls back to its caption, whose
 * pressed state follows its State and whose press action calls activate.
 */
#include "ui/controls/AccessibleButton.h"

#include "ui/controls/C_Button.h"

namespace ktv {

AccessibleButton::AccessibleButton(C_Button* button) : QAccessibleWidget(button, QAccessible::Button) {}

QString AccessibleButton::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return static_cast<C_Button*>(widget())->Caption();
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleButton::state() const {
    QAccessible::State s = withOwnSensitivity(widget(), QAccessibleWidget::state());
    // A State of 2 counts as pressed.
    s.pressed = static_cast<C_Button*>(widget())->State() == 2;
    return s;
}

QStringList AccessibleButton::actionNames() const {
    // Press comes first, ahead of the widget's own actions.
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void AccessibleButton::doAction(const QString& actionName) {
    if (actionName == pressAction())
        static_cast<C_Button*>(widget())->activate();
    else
        QAccessibleWidget::doAction(actionName);
}

} // namespace ktv
