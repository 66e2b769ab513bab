#include "ui/controls/AccessibleFader.h"

#include "ui/controls/C_ScrollBar.h"

namespace ktv {

AccessibleFader::AccessibleFader(C_ScrollBar* fader) : QAccessibleWidget(fader, QAccessible::Slider) {}

C_ScrollBar* AccessibleFader::fader() const {
    return static_cast<C_ScrollBar*>(widget());
}

QString AccessibleFader::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return fader()->Title();
    if (t == QAccessible::Value)
        return fader()->ValueTip();
    return QAccessibleWidget::text(t);
}

void* AccessibleFader::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QVariant AccessibleFader::currentValue() const {
    return fader()->Value();
}

void AccessibleFader::setCurrentValue(const QVariant& value) {
    fader()->moveTo(qRound(value.toDouble()));
}

QVariant AccessibleFader::maximumValue() const {
    return fader()->MaxValue();
}

QVariant AccessibleFader::minimumValue() const {
    return 0;
}

QVariant AccessibleFader::minimumStepSize() const {
    return 1;
}

} // namespace ktv
