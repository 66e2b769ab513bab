/*
 * Shows an Announcer to assistive technology as a read-only notification with no children, named
 * by the announcer's text, whose parent is the interface of the announcer's QObject parent.
 */
#include "ui/controls/AccessibleAnnouncer.h"

#include "ui/controls/Announcer.h"

namespace ktv {

AccessibleAnnouncer::AccessibleAnnouncer(Announcer* announcer) : QAccessibleObject(announcer) {}

// Null when the object is gone or has no parent.
QAccessibleInterface* AccessibleAnnouncer::parent() const {
    QObject* owner = object() ? object()->parent() : nullptr;
    return owner ? QAccessible::queryAccessibleInterface(owner) : nullptr;
}

QString AccessibleAnnouncer::text(QAccessible::Text t) const {
    if (t == QAccessible::Name)
        return static_cast<Announcer*>(object())->text();
    return {};
}

QAccessible::State AccessibleAnnouncer::state() const {
    QAccessible::State s;
    s.readOnly = true;
    return s;
}

} // namespace ktv
