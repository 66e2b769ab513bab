#pragma once

#include "ui/controls/WindowSensitivity.h"

#include <QAccessibleWidget>
#include <vector>

namespace ktv {

class C_ComboBox;

// A drop-down as assistive technology sees it: named by the host's accessible name,
// its value text the item it shows, expanded while its list is open. While the list is
// open, its children are the items, the highlighted one selected and focused (the list
// shows nothing else; closed, the drop-down shows only its value). Its action opens or
// closes the list.
class AccessibleComboBox : public QAccessibleWidget, public WindowSensitivity {
public:
    explicit AccessibleComboBox(C_ComboBox* combo);
    ~AccessibleComboBox() override;

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    C_ComboBox* combo() const;

    // The items' interfaces by index, made when first asked for; Qt's cache owns them
    // until this interface goes.
    mutable std::vector<QAccessible::Id> m_items;
};

} // namespace ktv
