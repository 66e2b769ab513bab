// A few hundred edits in random order, as a venue makes them (faders, master volumes,
// power-on limits, switches, modes, Reset, read, upload, undo and redo, a link that
// drops and comes back), against the simulated processor. After every step taken
// while connected, the processor holds each live setting the window shows, and the
// window shows what the panel holds.

#include "core/link/CommandFrame.h"
#include "core/params/ModeNames.h"
#include "tests/ui/main/MainWindowFixture.h"
#include "tools/ktv-sim/SimProcessor.h"
#include "ui/controls/C_Button.h"
#include "ui/controls/C_ComboBox.h"
#include "ui/controls/C_FlagBar.h"
#include "ui/controls/C_OptionEx.h"
#include "ui/main/PowerOnFields.h"

#include <QFile>
#include <QLineEdit>
#include <QRandomGenerator>

using namespace ktv;

namespace {

// The simulated processor's memory, followed from its trace of every frame received.
class TracedProcessor {
public:
    explicit TracedProcessor(QString tracePath) : m_tracePath(std::move(tracePath)) {}
    const SimProcessor& catchUp() {
        QFile trace(m_tracePath);
        if (trace.open(QIODevice::ReadOnly) && trace.seek(m_offset)) {
            const QByteArray text = trace.readAll();
            const qsizetype complete = text.lastIndexOf('\n') + 1; // whole lines only
            m_offset += complete;
            for (const QByteArray& line : text.left(complete).split('\n')) {
                const QList<QByteArray> bytes = line.trimmed().split(' ');
                if (bytes.size() != 6)
                    continue; // a keep-alive
                std::array<std::uint8_t, 6> frame{};
                for (int i = 0; i < 6; ++i)
                    frame[i] = std::uint8_t(bytes[i].toUInt(nullptr, 16));
                m_processor.handleFrame(frame, SimOptions{});
            }
        }
        return m_processor;
    }

private:
    QString m_tracePath;
    qint64 m_offset = 0;
    SimProcessor m_processor;
};

} // namespace

class MainWindowRandomEditsTest : public MainWindowFixture {
    Q_OBJECT
public:
    using MainWindowFixture::MainWindowFixture;

private slots:
    void randomEdits_data();
    void randomEdits();

private:
    void step();
    void settle();
    void check();
    int pick(int n) { return int(m_random.bounded(n)); }

    void moveBankFader();
    void dragMasterVolume();
    void typeLimit();
    void clickSwitch();
    void chooseMode();
    void pressHistoryKey();
    void dropAndRestoreLink();

    QRandomGenerator m_random;
    std::unique_ptr<TracedProcessor> m_processor;
    // The panel holds bank or switch values the processor has not been sent (Reset, an
    // undone read): only the master volumes are compared until a read, an upload or
    // the synchronisation puts them in step again.
    bool m_banksAhead = false;
    int m_checks = 0;
    QStringList m_log;
    void note(const QString& what) { m_log << what; }
};

void MainWindowRandomEditsTest::randomEdits_data() {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("steps");
    QTest::newRow("seed 1") << 1u << 200;
    QTest::newRow("seed 2") << 2u << 200;
}

void MainWindowRandomEditsTest::randomEdits() {
    QFETCH(quint32, seed);
    QFETCH(int, steps);
    m_random.seed(seed + quint32(layout) * 1000);
    QVERIFY(sim->start());
    SessionOptions options = testOptions({sim->device});
    options.timings.firstScan = 10;
    options.timings.scanInterval = 100;
    window = std::make_unique<MainWindow>(layout, *dialogs, options);
    useTestSnapshotFolder();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    m_processor = std::make_unique<TracedProcessor>(sim->tracePath);
    m_banksAhead = false;
    m_checks = 0;
    m_log.clear();
    QTRY_VERIFY_WITH_TIMEOUT(window->link().connected() && window->isEnabled(), 5000);
    for (int i = 0; i < steps && !QTest::currentTestFailed(); ++i) {
        step();
        settle();
        check();
    }
    if (QTest::currentTestFailed()) { // the steps that led there
        qWarning("%s", qPrintable(m_log.mid(m_log.size() - 12).join('\n')));
        return;
    }
    QVERIFY(m_checks > steps / 2);
}

void MainWindowRandomEditsTest::step() {
    MainWindow& w = *window;
    switch (pick(13)) {
    case 0:
    case 1:
    case 2:
        moveBankFader();
        break;
    case 3:
    case 4:
        dragMasterVolume();
        break;
    case 5:
        typeLimit();
        break;
    case 6:
        clickSwitch();
        break;
    case 7:
        chooseMode();
        break;
    case 8:
    case 9:
        pressHistoryKey();
        break;
    case 10:
        switch (pick(3)) {
        case 0:
            note("Reset");
            click(w.C_OptionEx3[2]);
            m_banksAhead = true;
            break;
        case 1:
            note("read");
            click(w.C_Button1[0]);
            m_banksAhead = m_banksAhead && !w.link().connected();
            break;
        default:
            note("upload");
            click(w.C_Button1[1]);
            m_banksAhead = m_banksAhead && !w.link().connected();
            break;
        }
        break;
    case 11:
        dropAndRestoreLink();
        break;
    default:
        note("music page");
        w.ShowMusicPage(pick(2));
        break;
    }
}

void MainWindowRandomEditsTest::moveBankFader() {
    MainWindow& w = *window;
    const Bank bank = AllBanks[pick(int(std::size(AllBanks)))];
    if (bank != Bank::Music && bank != Bank::Mic && bank != echoBank(w.state().echoSelector()))
        return;
    const int slot = pick(slotCount(bank));
    if (slotInfoOf(bank, slot).isSwitch()) {
        note(QString("switch %1").arg(slotInfoOf(bank, slot).caption));
        click(w.MusicSwitch[controlIndex(bank, slot)]);
        return;
    }
    C_ScrollBar* fader = w.bankFader(bank, slot);
    const int value = pick(fader->MaxValue() + 1);
    note(QString("fader %1 to %2").arg(slotInfoOf(bank, slot).caption).arg(value));
    if (fader->isVisible())
        dragFader(fader, value);
    else
        fader->moveTo(value); // as assistive technology moves it
}

void MainWindowRandomEditsTest::dragMasterVolume() {
    // Past the top now and then: the value is held under the group's upper limit.
    const int g = pick(3);
    C_ScrollBar* fader = window->C_ScrollBar4[g];
    const int value = pick(4) == 0 ? fader->MaxValue() : pick(fader->MaxValue() + 1);
    note(QString("master %1 to %2").arg(g).arg(value));
    dragFader(fader, value);
}

void MainWindowRandomEditsTest::typeLimit() {
    MainWindow& w = *window;
    const int g = pick(3);
    const int k = pick(2) == 0 ? lowerLimitField(g) : upperLimitField(g);
    QLineEdit* field = w.powerOn->text(k);
    const QString number = QString::number(pick(81));
    const bool confirmed = pick(4) != 0; // now and then left unconfirmed (red)
    note(QString("field %1 %2%3").arg(k).arg(number, confirmed ? " + Enter" : ""));
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, number);
    if (confirmed)
        QTest::keyClick(field, Qt::Key_Return);
    w.setFocus();
}

void MainWindowRandomEditsTest::clickSwitch() {
    MainWindow& w = *window;
    const int which = pick(5);
    note(QString("switch %1").arg(which));
    if (which < 3)
        click(w.C_OptionEx2[which]); // AUTO, BGM, AUX
    else if (which == 3)
        click(w.C_FlagBar1); // EXCITER
    else
        click(w.C_OptionEx3[0]); // Mute (a message without a connection)
}

void MainWindowRandomEditsTest::chooseMode() {
    MainWindow& w = *window;
    const int row = pick(3);
    const int index = pick(row == 2 ? int(echoPresetNames().size()) : MusicModeCount);
    note(QString("mode row %1 to %2").arg(row).arg(index));
    emit w.ModeCombo[row]->Click(index);
}

void MainWindowRandomEditsTest::pressHistoryKey() {
    MainWindow& w = *window;
    const bool undo = pick(3) != 0;
    const QString name = undo ? w.history().undoName() : w.history().redoName();
    // Taking back or making again a whole-panel step writes nothing of it.
    if (name == HintMuteLockReset[2].translated() || name == ButtonCaptions[0].translated() ||
        name == ButtonCaptions[2].translated())
        m_banksAhead = true;
    note(QString("%1 %2").arg(undo ? "undo" : "redo", name));
    QTest::keyClick(&w, Qt::Key_Z, undo ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
}

void MainWindowRandomEditsTest::dropAndRestoreLink() {
    MainWindow& w = *window;
    if (!w.link().connected())
        return;
    note("link dropped");
    w.link().dropLink(); // as a missing keep-alive echo does
    // Edits made meanwhile stay in the panel; the processor is found again after them.
    w.connection().stop();
    for (int i = pick(4); i > 0; --i) {
        const int what = pick(4);
        if (what == 0)
            moveBankFader();
        else if (what == 1)
            dragMasterVolume();
        else if (what == 2)
            typeLimit();
        else
            pressHistoryKey();
        settle();
        check();
    }
    w.connection().start();
    QVERIFY(QTest::qWaitFor([&] { return w.link().connected(); }, 5000));
    note("link back");
    // The synchronisation writes the current modes and reads the switches.
    m_banksAhead = false;
}

void MainWindowRandomEditsTest::settle() {
    MainWindow& w = *window;
    const auto idle = [&] { return w.isEnabled() && w.link().lineFree(); };
    // A master volume the panel changed by itself goes out once the line is free.
    for (int round = 0; round < 2; ++round) {
        QVERIFY(waitUntil(idle, 10000));
        QTest::qWait(5);
    }
}

void MainWindowRandomEditsTest::check() {
    MainWindow& w = *window;
    for (int g = 0; g < VolumeGroupCount; ++g)
        QCOMPARE(w.C_ScrollBar4[g]->Value(), w.state().masterVolume(g));
    if (!w.link().connected())
        return;
    ++m_checks;
    const SimProcessor& processor = m_processor->catchUp();
    for (int g = 0; g < VolumeGroupCount; ++g)
        QCOMPARE(w.C_ScrollBar4[g]->Value(), int(processor.read(GroupMasterVolume, 0, g)));
    if (m_banksAhead)
        return;
    for (Bank bank : {Bank::Music, Bank::Mic, echoBank(w.state().echoSelector())}) {
        for (int slot = 0; slot < slotCount(bank); ++slot) {
            const int held =
                processor.read(groupOf(bank), w.state().modeByte(bank), slotInfoOf(bank, slot).address);
            const int shown = slotInfoOf(bank, slot).isSwitch()
                                  ? int(w.MusicSwitch[controlIndex(bank, slot)]->Value())
                                  : w.bankFader(bank, slot)->Value();
            QVERIFY2(shown == held, qPrintable(QString("%1: shown %2, processor %3")
                                                   .arg(QString::fromLatin1(slotInfoOf(bank, slot).caption))
                                                   .arg(shown)
                                                   .arg(held)));
        }
    }
    QCOMPARE(int(processor.read(GroupInputSelect, 0, 0)), w.state().inputSelect());
    QCOMPARE(processor.read(GroupExciter, 0, 0) != 0, w.C_FlagBar1->Value());
    QCOMPARE(processor.read(GroupMute, 0, 0) != 0, w.C_OptionEx3[0]->Value());
}

int main(int argc, char** argv) {
    return runInBothLayouts<MainWindowRandomEditsTest>(argc, argv);
}

#include "tst_MainWindowRandomEdits.moc"
