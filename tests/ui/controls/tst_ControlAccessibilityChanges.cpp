#include "ui/controls/Announcer.h"
#include "ui/controls/C_ComboBox.h"
#include "ui/controls/C_FlagBar.h"
#include "ui/controls/C_ScrollBar.h"
#include "ui/controls/ControlAccessibility.h"
#include "ui/controls/WindowSensitivity.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QTest>

using namespace ktv;

namespace {

// The offscreen platform has no accessibility bridge, and Qt hands a change to none while
// no assistive technology listens: what reaches the bus is checked there (tst_PanelAtSpi).
// Here: what a screen reader finds when it asks, and which changes are kept from it.

QAccessibleInterface* accessibleOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// Whether setWindowEnabled on `window` keeps the change of `control`'s sensitivity untold.
bool keptUntold(QWidget* window, QWidget* control) {
    QAccessible::State sensitivity;
    sensitivity.disabled = true;
    QAccessibleStateChangeEvent event(control, sensitivity);
    return WindowSensitivity::followsWindow(&event, window);
}

} // namespace

class TestControlAccessibilityChanges : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installControlAccessibility(); }
    void busyWindowIsToldOnce();
    void comboListsItsItems();
    void announcerIsANotification();
};

// A busy window is disabled once: the change of each widget it holds, which only followed
// the window's, is kept untold. Its skinned controls and frames keep their own
// sensitivity, so a screen reader that asks finds them as it was told; one disabled on
// its own stays so through the window's change.
void TestControlAccessibilityChanges::busyWindowIsToldOnce() {
    QWidget window;
    auto* fader = new C_ScrollBar(&window);
    auto* frame = new QWidget(&window);
    auto* inFrame = new C_FlagBar(frame);
    auto* label = new QLabel(QStringLiteral("COM3"), &window);
    auto* menu = new QWidget(&window, Qt::Popup);
    QWidget otherWindow;
    auto* otherFader = new C_ScrollBar(&otherWindow);

    WindowSensitivity::setWindowEnabled(&window, false);
    QVERIFY(!window.isEnabled() && !fader->isEnabled() && !inFrame->isEnabled() && !menu->isEnabled());
    QVERIFY(accessibleOf(&window)->state().disabled);
    QVERIFY(accessibleOf(label)->state().disabled);
    for (QWidget* own : {static_cast<QWidget*>(fader), frame, static_cast<QWidget*>(inFrame)})
        QVERIFY(!accessibleOf(own)->state().disabled);
    for (QWidget* held : {static_cast<QWidget*>(fader), frame, static_cast<QWidget*>(inFrame),
                          static_cast<QWidget*>(label), menu})
        QVERIFY(keptUntold(&window, held));
    QVERIFY(!keptUntold(&window, &window));
    QVERIFY(!keptUntold(&window, otherFader));
    QAccessible::State focus;
    focus.focused = true;
    QAccessibleStateChangeEvent focusChange(fader, focus);
    QVERIFY(!WindowSensitivity::followsWindow(&focusChange, &window));
    WindowSensitivity::setWindowEnabled(&window, true);
    QVERIFY(window.isEnabled() && fader->isEnabled());
    QVERIFY(!accessibleOf(&window)->state().disabled && !accessibleOf(label)->state().disabled);

    frame->setEnabled(false);
    QVERIFY(accessibleOf(frame)->state().disabled && accessibleOf(inFrame)->state().disabled);
    WindowSensitivity::setWindowEnabled(&window, false);
    WindowSensitivity::setWindowEnabled(&window, true);
    QVERIFY(!inFrame->isEnabled());
    QVERIFY(accessibleOf(inFrame)->state().disabled);
    frame->setEnabled(true);
    QVERIFY(!accessibleOf(inFrame)->state().disabled);
}

// A screen reader meets the items while the list is open (its action opens it), as the
// drop-down's children: the highlighted one selected and focused. The action does
// nothing while the window is busy.
void TestControlAccessibilityChanges::comboListsItsItems() {
    QWidget host;
    auto* combo = new C_ComboBox(&host);
    const QStringList items{QStringLiteral("MUSIC1"), QStringLiteral("MUSIC2"), QStringLiteral("MUSIC3")};
    for (const QString& item : items)
        combo->AddItem(item);
    combo->SetTopIndex(1);
    QAccessibleInterface* iface = accessibleOf(combo);
    QCOMPARE(iface->childCount(), 0);
    QAccessibleActionInterface* actions = iface->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames().first(), QAccessibleActionInterface::showMenuAction());

    actions->doAction(QAccessibleActionInterface::showMenuAction());
    QVERIFY(combo->dropped() && iface->state().expanded);
    QCOMPARE(iface->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        QAccessibleInterface* item = iface->child(i);
        QVERIFY(item);
        QCOMPARE(item->role(), QAccessible::ListItem);
        QCOMPARE(item->text(QAccessible::Name), items[i]);
        QCOMPARE(item->parent(), iface);
        QCOMPARE(iface->indexOfChild(item), i);
        QCOMPARE(item->state().selected, i == 1);
        QCOMPARE(item->state().focused, i == 1);
        QVERIFY(!item->state().invisible);
    }
    QCOMPARE(iface->child(3), nullptr);
    QTest::keyClick(combo, Qt::Key_Down);
    QVERIFY(!iface->child(1)->state().selected);
    QVERIFY(iface->child(2)->state().selected);

    // Closed without a choice: the value stays, the items go.
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    QVERIFY(!combo->dropped() && iface->state().collapsed);
    QCOMPARE(iface->childCount(), 0);
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("MUSIC2"));

    host.setEnabled(false);
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    QVERIFY(!combo->dropped());
}

// What a window announces is a notification of the window (no child it lists), named by
// the last text told; an empty text tells nothing.
void TestControlAccessibilityChanges::announcerIsANotification() {
    QWidget window;
    auto* announcer = new Announcer(&window);
    QAccessibleInterface* iface = accessibleOf(announcer);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Notification);
    QCOMPARE(iface->parent(), accessibleOf(&window));
    QCOMPARE(accessibleOf(&window)->indexOfChild(iface), -1);
    announcer->announce(QStringLiteral("读取了 211 项设置"));
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("读取了 211 项设置"));
    announcer->announce(QString());
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("读取了 211 项设置"));
}

QTEST_MAIN(TestControlAccessibilityChanges)
#include "tst_ControlAccessibilityChanges.moc"
