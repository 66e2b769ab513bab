#pragma once

#include "ui/controls/WindowSensitivity.h"

#include <QAccessibleWidget>
#include <QWidgetList>

namespace ktv {

// A plain widget that holds others (the panel's window and its frames) as assistive
// technology sees it: with the children it shows, and no others. Qt lists hidden
// children too, only marked invisible; the panel hides a music page and the KTV or EFF
// row that is not in use, and the hidden row's faders are not refreshed, so a screen
// reader would meet faders nobody sees, with values the panel does not hold.
class AccessibleContainer : public QAccessibleWidget, public WindowSensitivity {
public:
    explicit AccessibleContainer(QWidget* container);

    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    QWidgetList shownChildren() const;
};

} // namespace ktv
