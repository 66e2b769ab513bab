#pragma once

#include <QAccessibleObject>

namespace ktv {

class Announcer;

// An announcer as assistive technology sees it: a notification of its window, named by
// the last text told. It is no child its window lists (it shows nothing); a screen reader
// meets it through its events.
class AccessibleAnnouncer : public QAccessibleObject {
public:
    explicit AccessibleAnnouncer(Announcer* announcer);

    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override;
};

} // namespace ktv
