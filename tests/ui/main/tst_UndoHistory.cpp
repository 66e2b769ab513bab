// The panel's history on Qt's undo stack: runs of one fader, the bound, and what
// comes in while an undo waits for the processor.

#include "core/link/LiveEdits.h"
#include "tests/support/LinkTestSupport.h"
#include "tests/support/SimHelper.h"
#include "ui/main/UndoHistory.h"

#include <QTest>
#include <QTimer>

using namespace ktv;

namespace {

QString musicFrame(int slot, int value) {
    return QString::asprintf("CD 02 00 00 %02X %02X", slotInfoOf(Bank::Music, slot).address, value);
}

// A panel whose live edits go into a history, as in the window.
struct HistoryPanel : Panel {
    UndoHistory history{edits};
    explicit HistoryPanel(QStringList ports = {}) : Panel(std::move(ports)) {
        QObject::connect(&edits, &LiveEdits::edited, &history, &UndoHistory::record);
    }
    int music(int slot) const { return state.bankValue(Bank::Music, 0, slot); }
};

} // namespace

class UndoHistoryTest : public QObject {
    Q_OBJECT
private slots:

    void oneRunIsOneStep();
    void historyBoundHolds();
    void whatComesInDuringAnUndoWaitsItsTurn();
};

void UndoHistoryTest::oneRunIsOneStep() {
    HistoryPanel panel;
    for (int value : {11, 12, 13})
        panel.edits.FaderWrite(Bank::Music, 0, value);
    QCOMPARE(panel.history.count(), 1);
    QCOMPARE(panel.history.undoName(), HintMusic.translated() + " 57Hz");

    // The run has ended: the same fader again is a step of its own.
    panel.history.endRun();
    panel.edits.FaderWrite(Bank::Music, 0, 14);
    QCOMPARE(panel.history.count(), 2);

    // Another control ends a run as well.
    panel.edits.FaderWrite(Bank::Music, 1, 3);
    panel.edits.FaderWrite(Bank::Music, 0, 15);
    QCOMPARE(panel.history.count(), 4);

    // A run that ends where it began leaves nothing to undo.
    panel.history.endRun();
    panel.edits.masterVolumeWrite(0, 50);
    panel.edits.masterVolumeWrite(0, 20);
    QCOMPARE(panel.history.count(), 4);

    for (int undone = 0; undone < 4; ++undone)
        panel.history.undo();
    QCOMPARE(panel.music(0), 10);
    QCOMPARE(panel.music(1), 10);
    QVERIFY(!panel.history.canUndo());
    panel.history.redo();
    QCOMPARE(panel.music(0), 13); // the whole first run again
    QCOMPARE(panel.history.redoName(), HintMusic.translated() + " 57Hz");
}

// The oldest steps go once the history is full; the rest undo in order.
void UndoHistoryTest::historyBoundHolds() {
    HistoryPanel panel;
    const int steps = UndoHistory::StepLimit + 200;
    for (int i = 0; i < steps; ++i) {
        panel.history.endRun();
        panel.edits.FaderWrite(Bank::Music, 0, i % 20);
    }
    QCOMPARE(panel.history.count(), UndoHistory::StepLimit);
    for (int i = 0; i < UndoHistory::StepLimit; ++i)
        panel.history.undo();
    QVERIFY(!panel.history.canUndo());
    QCOMPARE(panel.music(0), (steps - UndoHistory::StepLimit - 1) % 20); // after the oldest kept
    panel.history.undo();
    QCOMPARE(panel.music(0), (steps - UndoHistory::StepLimit - 1) % 20);
}

// While an undo waits for its answer the user moves another fader and presses Ctrl+Z
// again: the edit goes out after the undo's frame, then the second undo takes that
// edit back. Nothing is lost, nothing overtakes.
void UndoHistoryTest::whatComesInDuringAnUndoWaitsItsTurn() {
    SimProcess sim;
    QVERIFY(sim.start({"--delay", "150"}));
    HistoryPanel panel({sim.device});
    QVERIFY(connectNow(panel.connection));
    panel.edits.FaderWrite(Bank::Music, 0, 15);
    panel.history.endRun();
    panel.edits.FaderWrite(Bank::Music, 1, 5);
    QVERIFY(settled(panel.link));
    const int sent = sim.frames().size();

    bool cameIn = false;
    QTimer::singleShot(50, [&] {
        QVERIFY(panel.link.waiting()); // the undo's frame is out, its answer not yet in
        panel.history.endRun();
        panel.edits.FaderWrite(Bank::Music, 2, 3);
        panel.history.undo();
        cameIn = true;
    });
    panel.history.undo();
    QTRY_VERIFY(cameIn);
    QTRY_COMPARE(sim.frames().size(), sent + 3);
    QCOMPARE(sim.frames().mid(sent), (QStringList{musicFrame(1, 10), musicFrame(2, 3), musicFrame(2, 10)}));
    QCOMPARE(panel.music(0), 15);
    QCOMPARE(panel.music(1), 10);
    QCOMPARE(panel.music(2), 10);
    QCOMPARE(panel.history.count(), 2); // the first fader, and the one moved meanwhile (undone)
    QCOMPARE(panel.history.undoName(), HintMusic.translated() + " 57Hz");
    QCOMPARE(panel.history.redoName(), HintMusic.translated() + " 400Hz");
    QVERIFY(panel.link.connected());
}

QTEST_GUILESS_MAIN(UndoHistoryTest)
#include "tst_UndoHistory.moc"
