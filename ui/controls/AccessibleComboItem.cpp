#include "ui/controls/AccessibleComboItem.h"

#include "ui/controls/C_ComboBox.h"

#include <QWidget>

namespace ktv {

AccessibleComboItem::AccessibleComboItem(C_ComboBox* combo, int index) : m_combo(combo), m_index(index) {}

bool AccessibleComboItem::isValid() const {
    return m_combo && m_index < m_combo->Items().size();
}

QWindow* AccessibleComboItem::window() const {
    return m_combo ? m_combo->window()->windowHandle() : nullptr;
}

QAccessibleInterface* AccessibleComboItem::parent() const {
    return m_combo ? QAccessible::queryAccessibleInterface(m_combo) : nullptr;
}

QString AccessibleComboItem::text(QAccessible::Text t) const {
    if (t != QAccessible::Name || !isValid())
        return {};
    return m_combo->Items().at(m_index);
}

QRect AccessibleComboItem::rect() const {
    // Where the drop-down shows it: in its field while it is the item shown.
    if (!isValid() || m_combo->TopIndex() != m_index)
        return {};
    return QRect(m_combo->mapToGlobal(QPoint(0, 0)), m_combo->size());
}

QAccessible::State AccessibleComboItem::state() const {
    QAccessible::State s;
    s.selectable = true;
    s.selected = isValid() && m_combo->TopIndex() == m_index;
    s.invisible = !s.selected && !(m_combo && m_combo->dropped());
    return s;
}

} // namespace ktv
