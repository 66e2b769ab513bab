#include "core/link/CommandFrame.h"
#include "tests/ui/main/MainWindowFixture.h"
#include "ui/controls/C_FlagBar.h"
#include "ui/controls/C_OptionEx.h"
#include "ui/main/ControlTable.h"

using namespace ktv;

namespace {

// A row of the control table by its place in the table.
const ControlBinding& rowAt(int index) {
    return ControlTable[index];
}

// What a control shows: a fader its value, a switch or an option 1 when on or selected.
int shown(QWidget* control) {
    if (auto* fader = qobject_cast<C_ScrollBar*>(control))
        return fader->Value();
    if (auto* flagBar = qobject_cast<C_FlagBar*>(control))
        return flagBar->Value() ? 1 : 0;
    return static_cast<C_OptionEx*>(control)->Value() ? 1 : 0;
}

// What the control of `row` shows while its setting holds `value`.
int shownFor(const ControlBinding& row, int value) {
    switch (row.use) {
    case ControlUse::Setting:
        return globalInfo(row.setting).kind == GlobalKind::Switch ? (value != 0 ? 1 : 0) : value;
    case ControlUse::Choice:
        return value == row.value ? 1 : 0;
    default:
        return value != 0 ? 1 : 0;
    }
}

// The frame a live write of `value` to value g of `setting` sends.
QString writeFrame(GlobalSetting setting, int g, int value) {
    return QStringLiteral("CD %1 %2 00 %3 %4")
        .arg(OpSet, 2, 16, QChar('0'))
        .arg(globalInfo(setting).group, 2, 16, QChar('0'))
        .arg(globalAddress(setting, g), 2, 16, QChar('0'))
        .arg(value, 2, 16, QChar('0'))
        .toUpper();
}

} // namespace

// Every control of the control table, bound by its row: it shows what the panel holds of
// its setting, and what the user does to it changes that setting and writes it as the
// global table says. A new row is tested here without a line of its own.
class ControlBindingsTest : public MainWindowFixture {
    Q_OBJECT
public:
    using MainWindowFixture::MainWindowFixture;

private slots:
    void controlFollowsItsRow_data();
    void controlFollowsItsRow();
};

void ControlBindingsTest::controlFollowsItsRow_data() {
    QTest::addColumn<int>("row");
    const char* arrays[] = {"C_ScrollBar4", "C_FlagBar1",  "C_OptionEx1",
                            "C_OptionEx2",  "C_OptionEx3", "C_Button1"};
    for (int i = 0; i < int(std::size(ControlTable)); ++i) {
        // The push buttons and Reset ask the window for an action: their own tests.
        if (rowAt(i).use == ControlUse::Action)
            continue;
        QTest::addRow("%s[%d]", arrays[int(rowAt(i).array)], rowAt(i).index) << i;
    }
}

void ControlBindingsTest::controlFollowsItsRow() {
    QFETCH(int, row);
    const ControlBinding& binding = rowAt(row);
    startConnected();
    MainWindow& w = *window;
    PanelState& state = w.state();
    QWidget* control = w.control(binding.array, binding.index);

    if (binding.use == ControlUse::Key) {
        const int before = sim->frames().size();
        click(control);
        QCOMPARE(state.keyPosition(), binding.value);
        QCOMPARE(shown(control), 1);
        QCOMPARE(framesSince(before).size(), 1);
        state.setKeyPosition(binding.value == NaturalKey ? 0 : NaturalKey);
        QCOMPARE(shown(control), 0);
        return;
    }

    // Shows what the panel holds, whoever changed it.
    const GlobalSetting setting = binding.setting;
    const int g = binding.g;
    for (int value : {globalMax(setting, g), 0, binding.value}) {
        QVERIFY(state.setGlobal(setting, g, value));
        QCOMPARE(shown(control), shownFor(binding, value));
    }

    // The user's change, from another value: a fader moved, a switch or a toggle
    // flipped, an option chosen.
    auto* fader = qobject_cast<C_ScrollBar*>(control);
    const int from = fader                                                     ? globalMax(setting, g) / 4
                     : binding.use == ControlUse::Choice && binding.value == 0 ? 1
                                                                               : 0;
    QVERIFY(state.setGlobal(setting, g, from));
    settleWindow(control); // the panel follows a master volume to the processor by itself
    const int before = sim->frames().size();
    int expected = binding.use == ControlUse::Choice ? binding.value : 1;
    if (fader) {
        fader->moveTo(globalMax(setting, g) / 2); // as the user or assistive technology moves it
        settleWindow(fader);
        expected = globalMax(setting, g) / 2;
    } else if (auto* flagBar = qobject_cast<C_FlagBar*>(control)) {
        // A press on its right half switches it on.
        QTest::mousePress(flagBar, Qt::LeftButton, {}, QPoint(45, 10));
        settleWindow(flagBar);
    } else {
        click(control);
    }
    QCOMPARE(state.global(setting, g), expected);
    QCOMPARE(shown(control), shownFor(binding, expected));
    const QStringList frames = framesSince(before);
    if (globalInfo(setting).live == LiveWrite::Never) {
        QVERIFY2(frames.isEmpty(), qPrintable(frames.join(", ")));
    } else {
        QVERIFY(!frames.isEmpty());
        QCOMPARE(frames.last(), writeFrame(setting, g, expected));
    }
}

int main(int argc, char** argv) {
    return runInBothLayouts<ControlBindingsTest>(argc, argv);
}

#include "tst_ControlBindings.moc"
