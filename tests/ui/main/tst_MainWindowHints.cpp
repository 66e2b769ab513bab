// Every control of the window, in both layouts, has its tooltip and tells assistive
// technology what it is.

#include "tests/ui/main/MainWindowFixture.h"
#include "ui/controls/C_Button.h"
#include "ui/controls/C_ComboBox.h"
#include "ui/controls/C_FlagBar.h"
#include "ui/controls/C_Option.h"
#include "ui/controls/C_OptionEx.h"
#include "ui/controls/C_ProgressBar.h"
#include "ui/controls/C_ScrollBar.h"
#include "ui/controls/ControlAccessibility.h"
#include "ui/main/ControlHints.h"
#include "ui/main/PowerOnFields.h"

#include <functional>
#include <QAccessible>
#include <QLineEdit>
#include <QScrollBar>
#include <QSet>

using namespace ktv;

namespace {
bool isControl(QWidget* w) {
    return qobject_cast<C_ScrollBar*>(w) || qobject_cast<C_Button*>(w) || qobject_cast<C_ComboBox*>(w) ||
           qobject_cast<C_FlagBar*>(w) || qobject_cast<C_Option*>(w) || qobject_cast<C_OptionEx*>(w) ||
           qobject_cast<C_ProgressBar*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QScrollBar*>(w);
}

// Every interface below `iface`, as a screen reader walks the tree.
void walk(QAccessibleInterface* iface, QList<QAccessibleInterface*>& met) {
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (!child)
            continue;
        met << child;
        walk(child, met);
    }
}

QString describe(QWidget* w) {
    return QStringLiteral("%1 at %2,%3: \"%4\"")
        .arg(QLatin1String(w->metaObject()->className()))
        .arg(w->x())
        .arg(w->y())
        .arg(w->accessibleName());
}
} // namespace

class MainWindowHintsTest : public MainWindowFixture {
    Q_OBJECT
public:
    using MainWindowFixture::MainWindowFixture;

private slots:
    // As the panel does before its window.
    void initTestCase() { installControlAccessibility(); }
    void everyControlHasATooltipAndAName();
    void eachFaderIsNamedAfterItsSlot();
    void switchTooltipsSayWhatAClickDoes();
    void screenReaderMeetsWhatIsShown_data();
    void screenReaderMeetsWhatIsShown();
};

// Walks the window's children as they are, so a control added later without its hint
// is caught too. The third music page option is never shown and has no purpose.
void MainWindowHintsTest::everyControlHasATooltipAndAName() {
    startWithoutPorts();
    QSet<QString> names;
    int controls = 0;
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    for (QWidget* w : children) {
        if (!isControl(w) || w == window->C_Option1[2])
            continue;
        ++controls;
        QVERIFY2(!w->toolTip().isEmpty(), qPrintable(describe(w)));
        QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(describe(w)));
        QVERIFY2(w->toolTip().startsWith(w->accessibleName()), qPrintable(describe(w)));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        QVERIFY2(iface, qPrintable(describe(w)));
        QCOMPARE(iface->text(QAccessible::Name), w->accessibleName());
        // A spin shares the name of the field it sets; every other name is its own.
        if (!qobject_cast<QScrollBar*>(w)) {
            QVERIFY2(!names.contains(w->accessibleName()), qPrintable(describe(w)));
            names.insert(w->accessibleName());
        }
    }
    // The walk met every control the window made: the bank rows and the master volumes,
    // EXCITER, the drop-downs, two page options, the 17 option buttons, the push
    // buttons, the progress bar and the power-on fields with their spins.
    int expected = int(window->C_ScrollBar4.size()) + 1 + int(window->ModeCombo.size()) + 2 +
                   int(window->C_OptionEx1.size() + window->C_OptionEx2.size() + window->C_OptionEx3.size()) +
                   int(window->C_Button1.size()) + 1 + 2 * PowerOnFieldCount;
    for (Bank bank : AllBanks)
        expected += slotCount(bank);
    QCOMPARE(controls, expected);
}

void MainWindowHintsTest::eachFaderIsNamedAfterItsSlot() {
    startWithoutPorts();
    for (Bank bank : AllBanks) {
        for (int slot = 0; slot < slotCount(bank); ++slot) {
            QWidget* control = slotInfoOf(bank, slot).isSwitch()
                                   ? static_cast<QWidget*>(window->MusicSwitch[controlIndex(bank, slot)])
                                   : window->bankFader(bank, slot);
            const ControlHint hint = bankSlotHint(bank, slot);
            QCOMPARE(control->accessibleName(), hint.name);
            QCOMPARE(control->toolTip(), hint.toolTip);
        }
    }
    for (int g = 0; g < VolumeGroupCount; ++g)
        QCOMPARE(window->C_ScrollBar4[g]->toolTip(), masterVolumeHint(g).toolTip);
    for (int k = 0; k < PowerOnFieldCount; ++k) {
        QCOMPARE(window->powerOn->text(k)->toolTip(), powerOnFieldHint(k, false).toolTip);
        QCOMPARE(window->powerOn->spin(k)->toolTip(), powerOnFieldHint(k, true).toolTip);
    }
}

// Each slide switch's tooltip tells which half switches it on; a click on that half does,
// as the panel holds it, also where the switch's picture is inverted (EFF In C). Assistive
// technology hears what the panel holds (and the processor gets), not the picture.
void MainWindowHintsTest::switchTooltipsSayWhatAClickDoes() {
    startWithoutPorts();
    click(window->C_Option1[1]); // the page of the music switches
    struct Switch {
        C_FlagBar* control;
        std::function<bool()> panelValue;
    };
    PanelState& state = window->state();
    std::vector<Switch> switches{{window->C_FlagBar1, [&state] { return state.exciter(); }}};
    for (int slot = 0; slot < slotCount(Bank::Music); ++slot)
        if (slotInfoOf(Bank::Music, slot).isSwitch())
            switches.push_back({window->MusicSwitch[controlIndex(Bank::Music, slot)], [&state, slot] {
                                    return state.bankValue(Bank::Music, state.musicMode(), slot) != 0;
                                }});
    for (const Switch& s : switches) {
        QVERIFY(s.control->isVisible());
        QTest::mouseClick(s.control, Qt::LeftButton, {},
                          QPoint(s.control->width() - 4, s.control->height() / 2));
        const bool rightHalfSwitchesOn = s.panelValue();
        QCOMPARE(QAccessible::queryAccessibleInterface(s.control)->state().checked, s.panelValue());
        QTest::mouseClick(s.control, Qt::LeftButton, {}, QPoint(4, s.control->height() / 2));
        QCOMPARE(s.panelValue(), !rightHalfSwitchesOn);
        QCOMPARE(QAccessible::queryAccessibleInterface(s.control)->state().checked, s.panelValue());
        const QString use = s.control->toolTip().section('\n', -1);
        QCOMPARE(use, (rightHalfSwitchesOn ? HintSwitchUse : HintInvertedSwitchUse).translated());
    }
}

void MainWindowHintsTest::screenReaderMeetsWhatIsShown_data() {
    QTest::addColumn<int>("musicPage");
    QTest::addColumn<int>("echoPreset"); // KTV1, KTV2, EFF1, EFF2
    QTest::newRow("equaliser, KTV row") << 0 << 0;
    QTest::newRow("auxiliary page, EFF row") << 1 << 2;
    QTest::newRow("back to the KTV row, its second preset") << 0 << 1;
}

// The KTV and EFF rows share their place and the music pages theirs: what is hidden is
// not in the accessibility tree (only the row in use is refreshed, so a hidden row's
// faders hold stale values), and every fader met holds the panel's value.
void MainWindowHintsTest::screenReaderMeetsWhatIsShown() {
    QFETCH(int, musicPage);
    QFETCH(int, echoPreset);
    startWithoutPorts();
    PanelState& state = window->state();
    // Values no fader starts with, in every mode of every row.
    for (Bank bank : AllBanks)
        for (int mode = 0; mode < modeCount(bank); ++mode)
            for (int slot = 0; slot < slotCount(bank); ++slot)
                if (!slotInfoOf(bank, slot).isSwitch())
                    state.setBankValue(bank, mode, slot, std::uint8_t((slot + mode + 1) % 2));
    window->session().edits().SelectEchoPreset(2); // the EFF row once, then the one wanted
    window->session().edits().SelectEchoPreset(echoPreset);
    click(window->C_Option1[musicPage]);

    QList<QAccessibleInterface*> met;
    walk(QAccessible::queryAccessibleInterface(window.get()), met);
    int faders = 0;
    for (QAccessibleInterface* iface : met) {
        auto* w = qobject_cast<QWidget*>(iface->object());
        QVERIFY(w);
        QVERIFY2(w->isVisible(), qPrintable(describe(w)));
        if (auto* fader = qobject_cast<C_ScrollBar*>(w)) {
            ++faders;
            int panelValue = -1;
            for (Bank bank : AllBanks)
                for (int slot = 0; slot < slotCount(bank); ++slot)
                    if (!slotInfoOf(bank, slot).isSwitch() && window->bankFader(bank, slot) == fader)
                        panelValue = state.bankValue(bank, state.currentMode(bank), slot);
            for (int g = 0; g < VolumeGroupCount; ++g)
                if (window->C_ScrollBar4[g] == fader)
                    panelValue = state.masterVolume(g);
            QCOMPARE(iface->valueInterface()->currentValue().toInt(), panelValue);
        }
    }
    // Every shown fader is met.
    int shown = 0;
    const QList<C_ScrollBar*> all = window->findChildren<C_ScrollBar*>();
    for (C_ScrollBar* fader : all)
        shown += fader->isVisible();
    QCOMPARE(faders, shown);
    QVERIFY(shown > 0);
}

int main(int argc, char** argv) {
    return runInBothLayouts<MainWindowHintsTest>(argc, argv);
}

#include "tst_MainWindowHints.moc"
