/*
 * Gives a C_ComboBox its accessible side: the value text, the expanded or collapsed state and the
 * child list all follow whether the list is dropped. Item interfaces are made lazily in child()
 * and registered with Qt under ids kept in m_items, and the destructor removes them. The show-menu
 * action goes through toggleList, just as a press on the field does.
 */
#include "ui/controls/AccessibleComboBox.h"

#include "ui/controls/AccessibleComboItem.h"
#include "ui/controls/C_ComboBox.h"

#include <algorithm>

namespace ktv {

AccessibleComboBox::AccessibleComboBox(C_ComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

AccessibleComboBox::~AccessibleComboBox() {
    // Each item was registered by child(), so only ids made there are deleted, however many the
    // list holds.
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
    // The base state goes through withOwnSensitivity first, and the expansion flags are then set
    // over it.
    QAccessible::State s = withOwnSensitivity(widget(), QAccessibleWidget::state());
    s.expandable = true;
    const bool dropped = combo()->dropped();
    s.expanded = dropped;
    s.collapsed = !dropped;
    return s;
}

int AccessibleComboBox::childCount() const {
    // Closed, the drop-down reports no children, so no stale items can be reached.
    return combo()->dropped() ? int(combo()->Items().size()) : 0;
}

QAccessibleInterface* AccessibleComboBox::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    // Fills m_items up to the asked index, each with the index it gets. For example, child(2) with
    // none made creates items 0, 1 and 2.
    while (int(m_items.size()) <= index)
        m_items.push_back(
            QAccessible::registerAccessibleInterface(new AccessibleComboItem(combo(), int(m_items.size()))));
    return QAccessible::accessibleInterface(m_items[index]);
}

int AccessibleComboBox::indexOfChild(const QAccessibleInterface* child) const {
    // Searches only the items already made that are still within the current count, so an item
    // past a shrunk or closed list gives -1.
    for (int i = 0; i < std::min(int(m_items.size()), childCount()); ++i)
        if (QAccessible::accessibleInterface(m_items[i]) == child)
            return i;
    return -1;
}

QStringList AccessibleComboBox::actionNames() const {
    return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
}

void AccessibleComboBox::doAction(const QString& actionName) {
    // Any other action name is passed to the base.
    if (actionName != showMenuAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // As a press on the field: nothing while the window is busy.
    if (combo()->isEnabled())
        combo()->toggleList();
}

} // namespace ktv
