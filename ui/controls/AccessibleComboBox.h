#pragma once

#include <QAccessibleWidget>

namespace ktv {

class C_ComboBox;

// A drop-down as assistive technology sees it: named by the host's accessible name,
// its value text the item it shows, expanded while its list is open.
class AccessibleComboBox : public QAccessibleWidget {
public:
    explicit AccessibleComboBox(C_ComboBox* combo);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
};

} // namespace ktv
