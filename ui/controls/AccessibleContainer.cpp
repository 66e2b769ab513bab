#include "ui/controls/AccessibleContainer.h"

#include <QFocusFrame>

namespace ktv {

AccessibleContainer::AccessibleContainer(QWidget* container) : QAccessibleWidget(container) {}

QWidgetList AccessibleContainer::shownChildren() const {
    QWidgetList shown;
    for (QObject* object : widget()->children()) {
        auto* w = qobject_cast<QWidget*>(object);
        // Windows of their own (menus, dialogs) and the focus frame are no children for
        // assistive technology, as in Qt's own list. A child hidden on its own is left
        // out; one that is hidden only because the window is not shown yet stays.
        if (w && !w->isWindow() && !qobject_cast<QFocusFrame*>(w) && !w->isHidden())
            shown << w;
    }
    return shown;
}

int AccessibleContainer::childCount() const {
    return int(shownChildren().size());
}

QAccessibleInterface* AccessibleContainer::child(int index) const {
    const QWidgetList shown = shownChildren();
    if (index < 0 || index >= shown.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(shown.at(index));
}

int AccessibleContainer::indexOfChild(const QAccessibleInterface* child) const {
    if (!child)
        return -1;
    return int(shownChildren().indexOf(qobject_cast<QWidget*>(child->object())));
}

QAccessible::State AccessibleContainer::state() const {
    return withOwnSensitivity(widget(), QAccessibleWidget::state());
}

} // namespace ktv
