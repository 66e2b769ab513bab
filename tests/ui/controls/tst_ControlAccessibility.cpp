/*
 * Qt Test suite that installs the controls' accessibility once in initTestCase and then asks each
 * skinned control what a screen reader would find. It checks the control's role and name, its
 * value and value text, its checked or pressed state, its text interface and its actions. Every
 * test builds its controls under a host QWidget on the stack, so the children go when the test
 * returns. ControlMaker factories let one data-driven test cover every control kind. Changes made
 * through the accessible interfaces are checked against the control's own Value, against signals
 * counted with QSignalSpy, and against the host's enabled state.
 */
#include "core/params/ValueScales.h"
#include "core/texts/Texts.h"
#include "ui/controls/C_Button.h"
#include "ui/controls/C_ComboBox.h"
#include "ui/controls/C_FlagBar.h"
#include "ui/controls/C_Option.h"
#include "ui/controls/C_OptionEx.h"
#include "ui/controls/C_ProgressBar.h"
#include "ui/controls/C_ScrollBar.h"
#include "ui/controls/ControlAccessibility.h"

#include <functional>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleTextInterface>
#include <QAccessibleValueInterface>
#include <QSignalSpy>
#include <QTest>

using namespace ktv;

namespace {

// The control tests run on the offscreen platform, which has no accessibility bridge:
// what the controls report as they change is checked on the real bus (tst_PanelAtSpi).
using ControlMaker = std::function<QWidget*(QWidget* parent)>;

// Qt caches the interface it creates for a widget and returns the same one on later queries, so
// the tests can compare these pointers directly.
QAccessibleInterface* accessibleOf(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w);
}

// The tests bear out the fader's scale: 13 reads "+3dB" and 17 reads "+7dB", so 10 is the centre
// at 0dB. A fresh fader sits at 10, as faderSetFromOutsideIgnoredWithoutInput expects after its
// ignored sets.
C_ScrollBar* centredDecibelFader(QWidget* parent) {
    auto* fader = new C_ScrollBar(parent);
    C_ScrollBar::StoredProperties p;
    p.MaxValue = 20;
    p.Title = QStringLiteral("57Hz");
    p.ValueTipType = TipCentredDecibel;
    fader->ReadProperties(p);
    return fader;
}

// The face is picked only by button index, and in rolesAndNames the face, not the class, decides
// whether the role is radio button, check box or button.
C_OptionEx* face(QWidget* parent, int buttonIndex) {
    auto* option = new C_OptionEx(parent);
    option->SetButtonIndex(buttonIndex);
    return option;
}

} // namespace

// Registers the factory type so QTest::addColumn and QFETCH can carry it as a data column.
Q_DECLARE_METATYPE(ControlMaker)

class TestControlAccessibility : public QObject {
    Q_OBJECT
private slots:
    // Must run before the first interface is queried, since Qt keeps an interface once it has made
    // one for a widget.
    void initTestCase() { installControlAccessibility(); }
    void rolesAndNames_data();
    void rolesAndNames();
    void hostNameComesFirst();
    void faderValue();
    void faderSetFromOutsideMovesLikeTheUser();
    void faderSetFromOutsideIgnoredWithoutInput();
    void switchStates();
    void comboAndProgressValues();
    void faderTextIsItsValueText();
    void actionsActLikeAClick();
    void containerListsWhatItShows();
};

// Each row pairs a factory with the expected role and Name; an empty expected name means a control
// given no caption reports none.
void TestControlAccessibility::rolesAndNames_data() {
    QTest::addColumn<ControlMaker>("make");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("fader: slider named by its title")
        << ControlMaker([](QWidget* p) { return centredDecibelFader(p); }) << int(QAccessible::Slider)
        << "57Hz";
    QTest::newRow("push button named by its caption") << ControlMaker([](QWidget* p) {
        auto* button = new C_Button(p);
        button->SetCaption(ButtonCaptions[0].translated());
        return button;
    }) << int(QAccessible::Button) << ButtonCaptions[0].translated();
    QTest::newRow("drop-down") << ControlMaker([](QWidget* p) { return new C_ComboBox(p); })
                               << int(QAccessible::ComboBox) << QString();
    QTest::newRow("slide switch: check box") << ControlMaker([](QWidget* p) { return new C_FlagBar(p); })
                                             << int(QAccessible::CheckBox) << QString();
    QTest::newRow("option: radio button named by its caption") << ControlMaker([](QWidget* p) {
        auto* option = new C_Option(p);
        option->SetCaption(MusicPageCaptions[1].translated());
        return option;
    }) << int(QAccessible::RadioButton) << MusicPageCaptions[1].translated();
    // An offset from KeyFace still reports a radio button, the same as the input face below.
    QTest::newRow("key face: radio button")
        << ControlMaker([](QWidget* p) { return face(p, C_OptionEx::KeyFace + 3); })
        << int(QAccessible::RadioButton) << QString();
    QTest::newRow("input face: radio button")
        << ControlMaker([](QWidget* p) { return face(p, C_OptionEx::BgmFace); })
        << int(QAccessible::RadioButton) << QString();
    QTest::newRow("Mute face: check box")
        << ControlMaker([](QWidget* p) { return face(p, C_OptionEx::MuteFace); })
        << int(QAccessible::CheckBox) << QString();
    QTest::newRow("Lock face: check box")
        << ControlMaker([](QWidget* p) { return face(p, C_OptionEx::LockFace); })
        << int(QAccessible::CheckBox) << QString();
    QTest::newRow("Reset face: push button")
        << ControlMaker([](QWidget* p) { return face(p, C_OptionEx::ResetFace); }) << int(QAccessible::Button)
        << QString();
    QTest::newRow("progress bar") << ControlMaker([](QWidget* p) { return new C_ProgressBar(p); })
                                  << int(QAccessible::ProgressBar) << QString();
}

// A fresh host per row means each control is destroyed with its host when the row ends, so no
// cached interface carries over between rows.
void TestControlAccessibility::rolesAndNames() {
    QFETCH(ControlMaker, make);
    QFETCH(int, role);
    QFETCH(QString, name);
    QWidget host;
    QWidget* control = make(&host);
    QAccessibleInterface* iface = accessibleOf(control);
    QVERIFY(iface);
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
}

// The window names a control by its purpose; that name wins over the caption.
void TestControlAccessibility::hostNameComesFirst() {
    QWidget host;
    C_ScrollBar* fader = centredDecibelFader(&host);
    // Without this call the fader would be named by its title "57Hz", as in the first data row.
    fader->setAccessibleName(QStringLiteral("音乐 57Hz"));
    auto* button = new C_Button(&host);
    button->setAccessibleName(QStringLiteral("读取：从功放读取全部设置"));
    auto* option = new C_Option(&host);
    option->setAccessibleName(QStringLiteral("音乐页面：均衡"));
    QCOMPARE(accessibleOf(fader)->text(QAccessible::Name), QStringLiteral("音乐 57Hz"));
    QCOMPARE(accessibleOf(button)->text(QAccessible::Name), QStringLiteral("读取：从功放读取全部设置"));
    QCOMPARE(accessibleOf(option)->text(QAccessible::Name), QStringLiteral("音乐页面：均衡"));
}

void TestControlAccessibility::faderValue() {
    QWidget host;
    C_ScrollBar* fader = centredDecibelFader(&host);
    // On the 0 to 20 scale centred at 10, the value 13 is 3 above the centre, giving "+3dB".
    fader->SetValue(13);
    QAccessibleInterface* iface = accessibleOf(fader);
    QAccessibleValueInterface* value = iface->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), 13);
    QCOMPARE(value->minimumValue().toInt(), 0);
    QCOMPARE(value->maximumValue().toInt(), 20);
    QCOMPARE(value->minimumStepSize().toInt(), 1);
    // The value in units is the tip the fader shows.
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("+3dB"));
    // Comparing with ValueTip keeps the accessible value text tied to the tip shown on screen,
    // whatever the scale.
    QCOMPARE(iface->text(QAccessible::Value), fader->ValueTip());
}

// Assistive technology sets a value the way the user drags: held to the range, one
// Scroll per change, so the window writes it to the processor.
void TestControlAccessibility::faderSetFromOutsideMovesLikeTheUser() {
    QWidget host;
    C_ScrollBar* fader = centredDecibelFader(&host);
    QSignalSpy scroll(fader, &C_ScrollBar::Scroll);
    QAccessibleValueInterface* value = accessibleOf(fader)->valueInterface();

    // 17 is in range, so it is stored as is, its tip is 7 above the centre, and exactly one Scroll
    // is emitted.
    value->setCurrentValue(17);
    QCOMPARE(fader->Value(), 17);
    QCOMPARE(fader->ValueTip(), QStringLiteral("+7dB"));
    QCOMPARE(scroll.size(), 1);
    value->setCurrentValue(17); // no change, no write
    QCOMPARE(scroll.size(), 1);
    // 99 is held to the maximum 20 and -5 to the minimum 0; each is still a change, so each adds
    // one Scroll.
    value->setCurrentValue(99);
    QCOMPARE(fader->Value(), 20);
    QCOMPARE(scroll.size(), 2);
    value->setCurrentValue(-5);
    QCOMPARE(fader->Value(), 0);
    QCOMPARE(scroll.size(), 3);
}

// Both guards leave the fader at its starting value 10, and neither set emits Scroll.
void TestControlAccessibility::faderSetFromOutsideIgnoredWithoutInput() {
    QWidget host;
    C_ScrollBar* fader = centredDecibelFader(&host);
    QSignalSpy scroll(fader, &C_ScrollBar::Scroll);
    QAccessibleValueInterface* value = accessibleOf(fader)->valueInterface();

    // While its own write waits.
    fader->setAcceptsInput(false);
    // 3 would be a change from 10, so an unchanged value here shows the set was refused, not
    // skipped as equal.
    value->setCurrentValue(3);
    QCOMPARE(fader->Value(), 10);
    fader->setAcceptsInput(true);

    // While the window is busy (a transfer, a mode selection).
    host.setEnabled(false);
    // The fader itself stays enabled; only its host is disabled, which is enough to refuse the
    // set.
    value->setCurrentValue(3);
    QCOMPARE(fader->Value(), 10);
    QCOMPARE(scroll.size(), 0);
}

// The flag bar, the option and the Mute face are all checkable switches that start off, and their
// Value text is the translated off or on hint.
void TestControlAccessibility::switchStates() {
    QWidget host;
    auto* flagBar = new C_FlagBar(&host);
    auto* option = new C_Option(&host);
    C_OptionEx* mute = face(&host, C_OptionEx::MuteFace);
    C_OptionEx* reset = face(&host, C_OptionEx::ResetFace);
    for (QWidget* control :
         {static_cast<QWidget*>(flagBar), static_cast<QWidget*>(option), static_cast<QWidget*>(mute)}) {
        QAccessibleInterface* iface = accessibleOf(control);
        QVERIFY(iface->state().checkable);
        QVERIFY(!iface->state().checked);
        QCOMPARE(iface->text(QAccessible::Value), HintOff.translated());
    }
    flagBar->SetValue(true);
    option->SetValue(true);
    mute->SetValue(true);
    for (QWidget* control :
         {static_cast<QWidget*>(flagBar), static_cast<QWidget*>(option), static_cast<QWidget*>(mute)}) {
        QVERIFY(accessibleOf(control)->state().checked);
        QCOMPARE(accessibleOf(control)->text(QAccessible::Value), HintOn.translated());
    }

    // An inverted switch tells what the processor gets, not the picture it shows.
    flagBar->SetValueInvert(true);
    // With invert set, the value false is drawn as on, but the checked state and value text follow
    // the value false.
    flagBar->SetValue(false);
    QVERIFY(flagBar->shownOn());
    QVERIFY(!accessibleOf(flagBar)->state().checked);
    QCOMPARE(accessibleOf(flagBar)->text(QAccessible::Value), HintOff.translated());
    flagBar->SetValue(true);
    QVERIFY(!flagBar->shownOn());
    QVERIFY(accessibleOf(flagBar)->state().checked);
    QCOMPARE(accessibleOf(flagBar)->text(QAccessible::Value), HintOn.translated());

    // Reset is a button, pressed only while it runs.
    QVERIFY(!accessibleOf(reset)->state().checkable);
    // Setting a Reset face to true marks it as running, which reads as pressed rather than
    // checked.
    reset->SetValue(true);
    QVERIFY(accessibleOf(reset)->state().pressed);
}

void TestControlAccessibility::comboAndProgressValues() {
    QWidget host;
    auto* combo = new C_ComboBox(&host);
    for (const char* item : {"MUSIC1", "MUSIC2", "MUSIC3"})
        combo->AddItem(QString::fromLatin1(item));
    auto* bar = new C_ProgressBar(&host);

    // Top index 2 selects the third item; the list is not open, so the drop-down reports
    // collapsed.
    combo->SetTopIndex(2);
    QCOMPARE(accessibleOf(combo)->text(QAccessible::Value), QStringLiteral("MUSIC3"));
    QVERIFY(accessibleOf(combo)->state().collapsed);

    // The bar reports its maximum as 100 and a percent value text, so 42 gives "42%".
    bar->SetValue(42);
    QAccessibleInterface* iface = accessibleOf(bar);
    QCOMPARE(iface->valueInterface()->currentValue().toInt(), 42);
    QCOMPARE(iface->valueInterface()->maximumValue().toInt(), 100);
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("42%"));
    // Only the transfer moves it.
    iface->valueInterface()->setCurrentValue(7);
    QCOMPARE(bar->Value(), 42);
}

// AT-SPI carries no value text: the fader's text is where a screen reader finds "+3dB".
void TestControlAccessibility::faderTextIsItsValueText() {
    QWidget host;
    C_ScrollBar* fader = centredDecibelFader(&host);
    fader->SetValue(13);
    QAccessibleTextInterface* text = accessibleOf(fader)->textInterface();
    QVERIFY(text);
    // text(0, -1) returns the whole text, "+3dB" is four characters, and offsets 1 to 2 hold the
    // digit.
    QCOMPARE(text->text(0, -1), QStringLiteral("+3dB"));
    QCOMPARE(text->characterCount(), 4);
    QCOMPARE(text->text(1, 2), QStringLiteral("3"));
    // At 0 the tip changes; reading up to characterCount shows the text interface follows the
    // current tip, not the one first read.
    fader->SetValue(0);
    QCOMPARE(text->text(0, text->characterCount()), fader->ValueTip());
}

// Without a keyboard of their own, the buttons, switches and options are used through
// their actions, each exactly one click of the user; none while the window is busy.
void TestControlAccessibility::actionsActLikeAClick() {
    QWidget host;
    auto* button = new C_Button(&host);
    auto* flagBar = new C_FlagBar(&host);
    auto* option = new C_Option(&host);
    C_OptionEx* key = face(&host, C_OptionEx::KeyFace + 2);
    QSignalSpy buttonClick(button, &C_Button::Click);
    QSignalSpy flagBarClick(flagBar, &C_FlagBar::Click);
    QSignalSpy optionClick(option, &C_Option::Click);
    QSignalSpy keyClick(key, &C_OptionEx::Click);

    // QVERIFY and QCOMPARE inside the lambda return only from the lambda, but they still record
    // the failure for the test.
    const auto act = [](QWidget* control, const QString& action) {
        QAccessibleActionInterface* actions = accessibleOf(control)->actionInterface();
        QVERIFY(actions);
        QCOMPARE(actions->actionNames().first(), action);
        actions->doAction(action);
    };
    act(button, QAccessibleActionInterface::pressAction());
    QCOMPARE(buttonClick.size(), 1);
    // Each toggle flips the shown state and counts one Click, so two toggles bring the flag bar
    // back off with two Clicks.
    act(flagBar, QAccessibleActionInterface::toggleAction());
    QVERIFY(flagBar->shownOn());
    QCOMPARE(flagBarClick.size(), 1);
    act(flagBar, QAccessibleActionInterface::toggleAction());
    QVERIFY(!flagBar->shownOn());
    QCOMPARE(flagBarClick.size(), 2);
    // An option never selects itself: the window decides on its Click.
    act(option, QAccessibleActionInterface::pressAction());
    QCOMPARE(optionClick.size(), 1);
    QVERIFY(!option->Value());
    // A key face behaves like the option: it emits Click but its Value stays false.
    act(key, QAccessibleActionInterface::pressAction());
    QCOMPARE(keyClick.size(), 1);
    QVERIFY(!key->Value());

    // With the host disabled, none of the three actions emits Click, and the flag bar keeps the
    // off state it had.
    host.setEnabled(false);
    act(button, QAccessibleActionInterface::pressAction());
    act(flagBar, QAccessibleActionInterface::toggleAction());
    act(key, QAccessibleActionInterface::pressAction());
    QCOMPARE(buttonClick.size(), 1);
    QCOMPARE(flagBarClick.size(), 2);
    QVERIFY(!flagBar->shownOn());
    QCOMPARE(keyClick.size(), 1);
}

// A plain container (the window, a frame) lists the children it shows: a hidden row is not
// met at all, and comes back when it is shown.
void TestControlAccessibility::containerListsWhatItShows() {
    QWidget host;
    C_ScrollBar* first = centredDecibelFader(&host);
    C_ScrollBar* hidden = centredDecibelFader(&host);
    C_ScrollBar* last = centredDecibelFader(&host);
    // This child has its own window (Qt::Tool) and is not listed by the host, which is why four
    // children give a count of 2.
    auto* ownWindow = new QWidget(&host, Qt::Tool);
    Q_UNUSED(ownWindow);
    hidden->hide();
    QAccessibleInterface* container = accessibleOf(&host);
    QVERIFY(container);
    // Not yet shown with its window: only what is hidden on its own is left out.
    QCOMPARE(container->childCount(), 2);
    QCOMPARE(container->child(0), accessibleOf(first));
    QCOMPARE(container->child(1), accessibleOf(last));
    // An index past the end returns null rather than an interface.
    QCOMPARE(container->child(2), nullptr);
    QCOMPARE(container->indexOfChild(accessibleOf(last)), 1);
    // A child that is left out of the list also has no index.
    QCOMPARE(container->indexOfChild(accessibleOf(hidden)), -1);

    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // Once the host is shown and exposed, the count is unchanged; showing the hidden fader puts it
    // back between first and last, at index 1.
    QCOMPARE(container->childCount(), 2);
    hidden->show();
    QCOMPARE(container->childCount(), 3);
    QCOMPARE(container->indexOfChild(accessibleOf(hidden)), 1);
}

// Generates main, which creates the application and runs the private slots in declaration order,
// initTestCase first.
QTEST_MAIN(TestControlAccessibility)
#include "tst_ControlAccessibility.moc"
