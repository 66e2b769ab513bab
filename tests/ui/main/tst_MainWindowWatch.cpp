// The window with the watch on: another program changes the processor through its second
// line, or another processor answers behind it; the sign and the comparison tell it, and
// the comparison's 读取 takes the processor's values as one step.

#include "tests/support/LinkTestSupport.h"
#include "tests/ui/main/MainWindowFixture.h"
#include "ui/main/CompareDialog.h"
#include "ui/main/ComparisonModel.h"
#include "ui/main/UndoHistory.h"

#include <QPushButton>

using namespace ktv;

class MainWindowWatchTest : public MainWindowFixture {
    Q_OBJECT
public:
    using MainWindowFixture::MainWindowFixture;

private slots:
    void changesBehindThePanelTurnTheSign_data();
    void changesBehindThePanelTurnTheSign();
};

void MainWindowWatchTest::changesBehindThePanelTurnTheSign_data() {
    QTest::addColumn<bool>("swapped");
    QTest::newRow("two settings changed by another program") << false;
    QTest::newRow("another processor") << true;
}

void MainWindowWatchTest::changesBehindThePanelTurnTheSign() {
    QFETCH(bool, swapped);
    startConnected({"--second-line"}, true);
    MainWindow& w = *window;
    // A round of the watch after connecting: every setting known, in step, and since when.
    QTRY_VERIFY_WITH_TIMEOUT(w.session().mirror().checkedAt().isValid(), 30000);
    QTRY_COMPARE(w.stepSign->text(), inStep());
    QVERIFY(w.stepSign->text() != StepInStep.translated());

    Panel other({sim->secondDevices.value(0)});
    QVERIFY(connectNow(other.connection));
    if (swapped) {
        for (Bank bank : AllBanks)
            for (int mode = 0; mode < modeCount(bank); ++mode)
                for (int slot = 0; slot < slotCount(bank); ++slot)
                    other.state.setBankValue(bank, mode, slot,
                                             w.state().bankValue(bank, mode, slot) == 0 ? 1 : 0);
        QCOMPARE(uploadAll(other.bulk), TransferResult::Completed);
    } else {
        other.edits.FaderWrite(Bank::Music, 2, 3);
        other.edits.FaderWrite(Bank::Mic, 8, 1);
        QVERIFY(settled(other.link));
    }
    PanelState processor;
    processor.assign(other.state);

    if (swapped) {
        QTRY_COMPARE_WITH_TIMEOUT(w.noticeText, NoticeAnotherProcessor.translated(), 30000);
        QVERIFY(w.stepSign->text().startsWith(StepProcessorDiffers.translated().section("%1", 0, 0)));
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(w.stepSign->text(), StepProcessorDiffers.translated().arg(2), 30000);
    }

    // Ctrl+D lists what differs with both values, and 读取 takes the processor's as one step.
    QTest::keyClick(&w, Qt::Key_D, Qt::ControlModifier);
    settleWindow(&w);
    CompareDialog* comparison = w.processorComparison();
    QVERIFY(comparison && comparison->isVisible());
    if (!swapped)
        QCOMPARE(comparison->model().rowCount(), 2);
    QPushButton* read = nullptr;
    for (QPushButton* button : comparison->findChildren<QPushButton*>())
        if (button->text() == ButtonCaptions[0].translated())
            read = button;
    QVERIFY(read);
    const int steps = w.history().count();
    read->click();
    settleWindow(&w);
    QVERIFY(w.state().banks() == processor.banks());
    QCOMPARE(w.history().count(), steps + 1);
    QTRY_COMPARE(w.stepSign->text(), inStep());
    QCOMPARE(comparison->model().rowCount(), 0);
}

int main(int argc, char** argv) {
    return runInBothLayouts<MainWindowWatchTest>(argc, argv);
}

#include "tst_MainWindowWatch.moc"
