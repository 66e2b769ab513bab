#include "ui/controls/Announcer.h"

#include <QAccessible>

namespace ktv {

Announcer::Announcer(QObject* parent) : QObject(parent) {}

void Announcer::announce(const QString& text) {
    if (text.isEmpty())
        return;
    m_text = text;
    // Qt before 6.8 has no announcement event: a notification that appears is what a
    // screen reader speaks of itself (AT-SPI "showing"), with its new name.
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace ktv
