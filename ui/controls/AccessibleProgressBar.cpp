/*
 * Gives a C_ProgressBar its accessible side. The value is read from the bar and rendered as
 * percentage text, and the value interface is exposed through interface_cast.
 */
#include "ui/controls/AccessibleProgressBar.h"

#include "core/params/ValueScales.h"
#include "ui/controls/C_ProgressBar.h"

namespace ktv {

AccessibleProgressBar::AccessibleProgressBar(C_ProgressBar* bar)
    : QAccessibleWidget(bar, QAccessible::ProgressBar) {}

C_ProgressBar* AccessibleProgressBar::bar() const {
    return static_cast<C_ProgressBar*>(widget());
}

QString AccessibleProgressBar::text(QAccessible::Text t) const {
    // The value text comes from percentText on the bar's Value.
    if (t == QAccessible::Value)
        return percentText(bar()->Value());
    return QAccessibleWidget::text(t);
}

void* AccessibleProgressBar::interface_cast(QAccessible::InterfaceType t) {
    // Without this cast, the value interface would stay hidden.
    if (t == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QVariant AccessibleProgressBar::currentValue() const {
    return bar()->Value();
}

QAccessible::State AccessibleProgressBar::state() const {
    return withOwnSensitivity(widget(), QAccessibleWidget::state());
}

} // namespace ktv
