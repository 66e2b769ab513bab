/*
 * Supplies Qt's accessibility with interfaces for the skinned controls and plain containers. A
 * factory picks the interface from the object's type, and installControlAccessibility registers
 * that factory once per process.
 */
#include "ui/controls/ControlAccessibility.h"

#include "ui/controls/AccessibleAnnouncer.h"
#include "ui/controls/AccessibleButton.h"
#include "ui/controls/AccessibleComboBox.h"
#include "ui/controls/AccessibleContainer.h"
#include "ui/controls/AccessibleFader.h"
#include "ui/controls/AccessibleProgressBar.h"
#include "ui/controls/AccessibleSwitch.h"
#include "ui/controls/Announcer.h"
#include "ui/controls/C_Button.h"
#include "ui/controls/C_ComboBox.h"
#include "ui/controls/C_FlagBar.h"
#include "ui/controls/C_Option.h"
#include "ui/controls/C_OptionEx.h"
#include "ui/controls/C_ProgressBar.h"
#include "ui/controls/C_ScrollBar.h"

#include <QAccessible>

namespace ktv {
namespace {

// The casts test the object, not `className`, so a control gets its interface on whichever class
// name Qt asks first. The first cast that matches wins.
QAccessibleInterface* controlInterface(const QString& className, QObject* object) {
    if (auto* fader = qobject_cast<C_ScrollBar*>(object))
        return new AccessibleFader(fader);
    if (auto* button = qobject_cast<C_Button*>(object))
        return new AccessibleButton(button);
    if (auto* combo = qobject_cast<C_ComboBox*>(object))
        return new AccessibleComboBox(combo);
    if (auto* bar = qobject_cast<C_ProgressBar*>(object))
        return new AccessibleProgressBar(bar);
    if (auto* announcer = qobject_cast<Announcer*>(object))
        return new AccessibleAnnouncer(announcer);
    // The flag bar and both option kinds are all on/off switches, so they share one interface.
    if (qobject_cast<C_FlagBar*>(object) || qobject_cast<C_Option*>(object) ||
        qobject_cast<C_OptionEx*>(object))
        return new AccessibleSwitch(static_cast<QWidget*>(object));
    // Asked class by class from the object's own up: a widget reaches QWidget when no
    // class of it has an interface of its own, a plain container (the main window, a frame).
    if (className == QLatin1String("QWidget") && object->isWidgetType())
        return new AccessibleContainer(static_cast<QWidget*>(object));
    // A null return leaves the object to Qt's next factory or its own interfaces.
    return nullptr;
}

} // namespace

void installControlAccessibility() {
    // The function-local static runs the lambda on the first call only, so repeated calls never
    // install the factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(controlInterface);
        return true;
    }();
    // The flag exists only to run the lambda once; nothing reads it.
    Q_UNUSED(installed);
}

} // namespace ktv
