/*
 * Gives one row of a C_ComboBox's open list its accessible interface, found only by its index.
 * Each query reads the combo afresh, through a QPointer that goes null once the combo is
 * destroyed. Rect, selection and visibility all follow whether the list is dropped and which row
 * is highlighted.
 */
#include "ui/controls/AccessibleComboItem.h"

#include "ui/controls/C_ComboBox.h"
#include "ui/controls/Twips.h"

#include <QWidget>

namespace ktv {

AccessibleComboItem::AccessibleComboItem(C_ComboBox* combo, int index) : m_combo(combo), m_index(index) {}

bool AccessibleComboItem::isValid() const {
    // The index may outlast the items, so each read checks it against the current count.
    return m_combo && m_index < m_combo->Items().size();
}

QWindow* AccessibleComboItem::window() const {
    return m_combo ? m_combo->window()->windowHandle() : nullptr;
}

QAccessibleInterface* AccessibleComboItem::parent() const {
    return m_combo ? QAccessible::queryAccessibleInterface(m_combo) : nullptr;
}

QString AccessibleComboItem::text(QAccessible::Text t) const {
    // Only the name has text; every other kind is empty.
    if (t != QAccessible::Name || !isValid())
        return {};
    return m_combo->Items().at(m_index);
}

QRect AccessibleComboItem::rect() const {
    // Its row of the open list.
    QWidget* list = m_combo ? m_combo->listWindow() : nullptr;
    // Gives an empty rect while the list is closed or hidden.
    if (!isValid() || !list || !list->isVisible())
        return {};
    // Rows are the list font's point size x 20 twips high.
    const int rowHeight = twipsToPixelsRounded(C_ComboBox::ListFontPointSize * 20);
    return QRect(list->mapToGlobal(QPoint(0, m_index * rowHeight)), QSize(list->width(), rowHeight));
}

QAccessible::State AccessibleComboItem::state() const {
    QAccessible::State s;
    s.selectable = true;
    s.focusable = true;
    const bool open = m_combo && m_combo->dropped();
    // Compares the index with the combo's TopIndex.
    s.selected = open && isValid() && m_combo->TopIndex() == m_index;
    s.focused = s.selected;
    // Rows of a closed list are reported invisible.
    s.invisible = !open;
    return s;
}

} // namespace ktv
