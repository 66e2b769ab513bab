#include "ui/controls/AccessibleComboBox.h"

#include "ui/controls/AccessibleComboItem.h"
#include "ui/controls/C_ComboBox.h"

namespace ktv {

AccessibleComboBox::AccessibleComboBox(C_ComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

AccessibleComboBox::~AccessibleComboBox() {
    for (QAccessible::Id id : m_items)
        QAccessible::deleteAccessibleInterface(id);
}

C_ComboBox* AccessibleComboBox::combo() const {
    return static_cast<C_ComboBox*>(widget());
}

QString AccessibleComboBox::text(QAccessible::Text t) const {
    if (t == QAccessible::Value)
        return combo()->displayedText();
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleComboBox::state() const {
    QAccessible::State s = withOwnSensitivity(widget(), QAccessibleWidget::state());
    s.expandable = true;
    const bool dropped = combo()->dropped();
    s.expanded = dropped;
    s.collapsed = !dropped;
    return s;
}

int AccessibleComboBox::childCount() const {
    return int(combo()->Items().size());
}

QAccessibleInterface* AccessibleComboBox::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    while (int(m_items.size()) <= index)
        m_items.push_back(
            QAccessible::registerAccessibleInterface(new AccessibleComboItem(combo(), int(m_items.size()))));
    return QAccessible::accessibleInterface(m_items[index]);
}

int AccessibleComboBox::indexOfChild(const QAccessibleInterface* child) const {
    for (int i = 0; i < int(m_items.size()); ++i)
        if (QAccessible::accessibleInterface(m_items[i]) == child)
            return i;
    return -1;
}

} // namespace ktv
