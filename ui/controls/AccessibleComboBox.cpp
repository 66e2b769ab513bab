#include "ui/controls/AccessibleComboBox.h"

#include "ui/controls/C_ComboBox.h"

namespace ktv {

AccessibleComboBox::AccessibleComboBox(C_ComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

QString AccessibleComboBox::text(QAccessible::Text t) const {
    if (t == QAccessible::Value)
        return static_cast<C_ComboBox*>(widget())->displayedText();
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleComboBox::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    const bool dropped = static_cast<C_ComboBox*>(widget())->dropped();
    s.expanded = dropped;
    s.collapsed = !dropped;
    return s;
}

} // namespace ktv
