/*
 * Gives the three on/off control kinds one accessible interface. roleOf fixes the role once at
 * construction from the control's type and face. isOn, text, state and doAction then pick the
 * concrete class by qobject_cast in the same order: C_FlagBar, then C_Option, and otherwise
 * C_OptionEx.
 */
#include "ui/controls/AccessibleSwitch.h"

#include "core/texts/Texts.h"
#include "ui/controls/C_FlagBar.h"
#include "ui/controls/C_Option.h"
#include "ui/controls/C_OptionEx.h"

namespace ktv {

AccessibleSwitch::AccessibleSwitch(QWidget* control) : QAccessibleWidget(control, roleOf(control)) {}

QAccessible::Role AccessibleSwitch::roleOf(QWidget* control) {
    // C_OptionEx is checked first, so its face decides its role.
    if (auto* face = qobject_cast<C_OptionEx*>(control)) {
        switch (face->ButtonIndex()) {
        case C_OptionEx::MuteFace:
        case C_OptionEx::LockFace:
            return QAccessible::CheckBox;
        case C_OptionEx::ResetFace:
            return QAccessible::Button;
        default:
            // Any other face is reported as a radio button.
            return QAccessible::RadioButton;
        }
    }
    if (qobject_cast<C_Option*>(control))
        return QAccessible::RadioButton;
    // Anything else, such as a C_FlagBar, is a check box.
    return QAccessible::CheckBox;
}

bool AccessibleSwitch::isOn() const {
    // What the processor gets: a switch whose picture is inverted (ValueInvert) is on
    // while it shows off.
    if (auto* flagBar = qobject_cast<C_FlagBar*>(widget()))
        return flagBar->Value();
    if (auto* option = qobject_cast<C_Option*>(widget()))
        return option->Value();
    // Whatever is neither a flag bar nor an option is taken as a C_OptionEx.
    return static_cast<C_OptionEx*>(widget())->Value();
}

QString AccessibleSwitch::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        // Only C_Option falls back to its caption for a name, and other kinds keep the base name.
        if (auto* option = qobject_cast<C_Option*>(widget()))
            return option->Caption();
    }
    if (t == QAccessible::Value)
        return (isOn() ? HintOn : HintOff).translated();
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleSwitch::state() const {
    QAccessible::State s = withOwnSensitivity(widget(), QAccessibleWidget::state());
    // A button role reports pressed instead of checked.
    if (role() == QAccessible::Button) {
        s.pressed = isOn();
        return s;
    }
    s.checkable = true;
    s.checked = isOn();
    return s;
}

QStringList AccessibleSwitch::actionNames() const {
    // The control's own action comes first in the list.
    const QString own = qobject_cast<C_FlagBar*>(widget()) ? toggleAction() : pressAction();
    return QStringList{own} + QAccessibleWidget::actionNames();
}

void AccessibleSwitch::doAction(const QString& actionName) {
    // Any name other than the control's own action goes to the base.
    if (actionName != actionNames().first()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // Each kind is driven through its own user-click path.
    if (auto* flagBar = qobject_cast<C_FlagBar*>(widget()))
        flagBar->toggle();
    else if (auto* option = qobject_cast<C_Option*>(widget()))
        option->activate();
    else
        static_cast<C_OptionEx*>(widget())->activate();
}

} // namespace ktv
