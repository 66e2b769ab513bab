#pragma once

#include <QAccessibleInterface>
#include <QPointer>

namespace ktv {

class C_ComboBox;

// One item of a drop-down's open list as assistive technology sees it: a list item
// named by its text, selected and focused while it is highlighted. The drop-down's
// interface makes and keeps its items.
class AccessibleComboItem : public QAccessibleInterface {
public:
    AccessibleComboItem(C_ComboBox* combo, int index);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;

private:
    QPointer<C_ComboBox> m_combo;
    int m_index;
};

} // namespace ktv
