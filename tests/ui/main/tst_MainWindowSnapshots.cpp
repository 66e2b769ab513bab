// The window's automatic snapshots (after a read and an upload, before an import and
// a Reset) and its comparison with a preset file.

#include "core/presets/PresetComparison.h"
#include "tests/ui/main/MainWindowFixture.h"
#include "ui/controls/C_Button.h"
#include "ui/controls/C_OptionEx.h"
#include "ui/controls/C_ScrollBar.h"
#include "ui/main/CompareDialog.h"
#include "ui/main/ComparisonModel.h"
#include "ui/main/TransferButtons.h"

#include <QClipboard>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>

using namespace ktv;

namespace {

// A fresh panel's preset with three settings changed: the 1KHz fader of MUSIC3, the
// exciter and the effect's power-on mode.
QString threeChanges(const QString& path) {
    PanelState state;
    state.setBankValue(Bank::Music, 2, 3, 13);
    state.setExciter(true);
    state.setPowerOnSpin(powerOnModeField(2), 5);
    return SavePresetFile(state, path).ok() ? path : QString();
}

// The settings a snapshot file gives the panel.
QStringList fileSettings(const QString& path) {
    PanelState state;
    if (!ImportPresetFile(state, path).ok())
        return {"not importable"};
    QStringList values;
    for (const PresetKey& key : presetKeys())
        values << presetValueText(state, key);
    return values;
}

QStringList settingsOf(const PanelState& state) {
    QStringList values;
    for (const PresetKey& key : presetKeys())
        values << presetValueText(state, key);
    return values;
}

} // namespace

class MainWindowSnapshotsTest : public MainWindowFixture {
    Q_OBJECT
public:
    using MainWindowFixture::MainWindowFixture;

private slots:
    void snapshotsAfterReadAndUploadBeforeImportAndReset();
    void uploadIsReadBack_data();
    void uploadIsReadBack();
    void notTakenMessageStaysShort_data();
    void notTakenMessageStaysShort();
    void failedOperationsLeaveNoSnapshot();
    void connectingOverATunedRoomKeepsItsValues();
    void writeFailureIsShownOnceInTheStatusTip();
    void compareShowsTheDifferences();
    void compareRefusesWhatTheImportRefuses();
    void openSnapshotFolderMakesAndShowsIt_data();
    void openSnapshotFolderMakesAndShowsIt();

private:
    // Waits for the snapshot just taken; returns its path.
    QString nextSnapshot(QSignalSpy& written) {
        if (written.isEmpty() && !written.wait(5000))
            return {};
        return written.takeFirst().at(0).toString();
    }
};

void MainWindowSnapshotsTest::snapshotsAfterReadAndUploadBeforeImportAndReset() {
    QTemporaryDir dir;
    const QString processorFile = threeChanges(dir.filePath("processor.txt"));
    startConnected({"--load", processorFile});
    MainWindow& w = *window;
    QSignalSpy written(&w.snapshots(), &SnapshotStore::written);

    click(w.C_Button1[0]); // read: what the processor held
    const QString read = nextSnapshot(written);
    QCOMPARE(fileSettings(read), fileSettings(processorFile));

    w.state().setBankValue(Bank::Mic, 4, 2, 17);
    click(w.C_Button1[1]); // upload: what the processor now holds
    const QString upload = nextSnapshot(written);
    QCOMPARE(fileSettings(upload), settingsOf(w.state()));

    const QStringList beforeReset = settingsOf(w.state());
    click(w.C_OptionEx3[2]); // Reset: what the panel held before
    const QString reset = nextSnapshot(written);
    QCOMPARE(fileSettings(reset), beforeReset);
    QVERIFY(settingsOf(w.state()) != beforeReset);

    const QStringList beforeImport = settingsOf(w.state());
    dialogs->openPath = upload; // a snapshot imports like any preset
    click(w.C_Button1[2]);
    const QString import = nextSnapshot(written);
    QCOMPARE(fileSettings(import), beforeImport);
    QCOMPARE(settingsOf(w.state()), fileSettings(upload));

    const std::vector<SnapshotEntry> entries = SnapshotStore::list(snapshotDir->path());
    QStringList causes;
    for (const SnapshotEntry& entry : entries)
        causes << snapshotCauseWord(entry.cause);
    QCOMPARE(causes, (QStringList{"read", "upload", "reset", "import"}));
    QCOMPARE(dialogs->texts(), QStringList{ResetDoneMessage.translated()});
}

// Every setting is read back after an upload. A processor that acknowledges a write and
// keeps its old value: the panel does not say it checked, names the setting, and the
// snapshot and the sign hold what the processor holds.
void MainWindowSnapshotsTest::uploadIsReadBack_data() {
    QTest::addColumn<int>("ignoredWrite"); // 0: none
    QTest::addColumn<QStringList>("notTaken");
    QTest::newRow("every setting taken") << 0 << QStringList{};
    // Music2.3 is the 40th setting an upload writes (MUSIC1, MUSIC2: 36; then slots 0..3).
    QTest::newRow("one write lost") << 40 << QStringList{HintMusic.translated() + " MUSIC3 1KHz"};
}

void MainWindowSnapshotsTest::uploadIsReadBack() {
    QFETCH(int, ignoredWrite);
    QFETCH(QStringList, notTaken);
    // Connecting writes the current modes first.
    const int connectWrites = currentModeSlots(PanelState().echoSelector());
    startConnected(ignoredWrite ? QStringList{"--ignore-write", QString::number(connectWrites + ignoredWrite)}
                                : QStringList{});
    MainWindow& w = *window;
    QSignalSpy written(&w.snapshots(), &SnapshotStore::written);
    w.state().setBankValue(Bank::Music, 2, 3, 13); // the processor holds 10
    const QStringList uploaded = settingsOf(w.state());
    const int before = sim->frames().size();
    click(w.C_Button1[1]);
    QCOMPARE(framesSince(before).size(), VerifiedUploadFrames);
    QCOMPARE(w.C_ProgressBar1->Value(), 100);
    QCOMPARE(settingsOf(w.state()), uploaded); // the panel keeps what it uploaded
    PanelState held;
    held.assign(w.state());
    if (notTaken.isEmpty()) {
        QCOMPARE(w.noticeText, NoticeUploadVerified.translated().arg(ReadAllFrames));
        QVERIFY(dialogs->shown.empty());
        QTRY_COMPARE(w.stepSign->text(), inStep());
    } else {
        held.setBankValue(Bank::Music, 2, 3, 10);
        QCOMPARE(w.noticeText, NoticeNotTaken.translated().arg(notTaken.size()));
        QCOMPARE(dialogs->texts(), QStringList{NotTakenMessage.translated().arg(1).arg(notTaken.join('\n'))});
        QCOMPARE(dialogs->shown[0].icon, PanelDialogs::Icon::Exclamation);
        // The read-back found the processor holding another value than was written.
        QTRY_COMPARE(w.stepSign->text(), StepProcessorDiffers.translated().arg(1));
    }
    QCOMPARE(fileSettings(nextSnapshot(written)), settingsOf(held));
}

// A processor that took nothing gets a message of ten names, not of 211.
void MainWindowSnapshotsTest::notTakenMessageStaysShort_data() {
    QTest::addColumn<int>("count");
    QTest::newRow("one") << 1;
    QTest::newRow("ten") << 10;
    QTest::newRow("eleven") << 11;
    QTest::newRow("every setting") << ReadAllFrames;
}

void MainWindowSnapshotsTest::notTakenMessageStaysShort() {
    QFETCH(int, count);
    std::vector<SettingDifference> notTaken;
    QStringList lines;
    for (const PresetKey& key : presetKeys()) {
        if (key.kind == PresetKey::Type || int(notTaken.size()) == count)
            continue;
        notTaken.push_back(settingDifference(key, 1, 2));
        const SettingName name = settingName(key);
        if (lines.size() < 10)
            lines << QStringList{name.group, name.mode, name.setting}.join(' ').replace("  ", " ");
    }
    QCOMPARE(int(notTaken.size()), count);
    if (count > 10)
        lines << QString::fromUtf8("…");
    QCOMPARE(notTakenMessage(notTaken), NotTakenMessage.translated().arg(count).arg(lines.join('\n')));
}

// A panel of factory settings connected to a tuned room: the tuned values of the current
// modes are kept in a snapshot, told, and one undo writes them back.
void MainWindowSnapshotsTest::connectingOverATunedRoomKeepsItsValues() {
    QTemporaryDir dir;
    PanelState room;
    room.setBankValue(Bank::Music, 0, 2, 3);
    room.setBankValue(Bank::Mic, 0, 8, 1);
    QVERIFY(SavePresetFile(room, dir.filePath("room.txt")).ok());
    startConnected({"--load", dir.filePath("room.txt")});
    MainWindow& w = *window;
    QCOMPARE(w.noticeText, NoticeConnectOverwrote.translated().arg(2));
    w.snapshots().writePending();
    const std::vector<SnapshotEntry> entries = SnapshotStore::list(snapshotDir->path());
    QCOMPARE(entries.size(), size_t(1));
    QCOMPARE(entries[0].cause, SnapshotCause::Connect);
    QVERIFY(entries[0].path.contains(QString::fromUtf8("_连接前.txt")));
    QCOMPARE(fileSettings(entries[0].path), settingsOf(room));

    QVERIFY(settingsOf(w.state()) != settingsOf(room));
    QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
    settleWindow(&w);
    QCOMPARE(w.noticeText, NoticeUndone.translated().arg(ConnectWrittenName.translated()));
    QCOMPARE(settingsOf(w.state()), settingsOf(room));
    click(w.C_Button1[0]); // read: the processor has its own values again
    QCOMPARE(settingsOf(w.state()), settingsOf(room));
}

// Nothing changed, so nothing to go back to: a read or upload without a processor,
// an import of a refused file.
void MainWindowSnapshotsTest::failedOperationsLeaveNoSnapshot() {
    startWithoutPorts();
    MainWindow& w = *window;
    QTemporaryDir dir;
    QFile other(dir.filePath("other.txt"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("[Main]\r\nType=QMX-999\r\n");
    other.close();
    dialogs->openPath = other.fileName();
    for (int button : {0, 1, 2})
        click(w.C_Button1[button]);
    QCOMPARE(dialogs->shown.size(), std::size_t(3));
    w.snapshots().writePending();
    QVERIFY(SnapshotStore::list(snapshotDir->path()).empty());
}

void MainWindowSnapshotsTest::writeFailureIsShownOnceInTheStatusTip() {
    startWithoutPorts();
    MainWindow& w = *window;
    QTemporaryDir dir;
    QFile blocker(dir.filePath("a file"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    w.snapshots().setFolder(blocker.fileName() + "/snapshots");
    QSignalSpy failed(&w.snapshots(), &SnapshotStore::writeFailed);

    const QString told = SnapshotFailedMessage.translated().arg(QString());
    for (int i = 0; i < 3; ++i) {
        click(w.C_OptionEx3[2]);
        w.snapshots().writePending();
    }
    QCOMPARE(failed.size(), 1);
    QCOMPARE(w.Label4->toolTip().count(told), 1);
    // Reset's own message each time, and no message box for the snapshots.
    QCOMPARE(dialogs->texts(), QStringList(3, ResetDoneMessage.translated()));

    // Written again: the status tip is clear, and the next failure is told again.
    w.snapshots().setFolder(dir.filePath("snapshots"));
    click(w.C_OptionEx3[2]);
    w.snapshots().writePending();
    QVERIFY(!w.Label4->toolTip().contains(told));
    w.snapshots().setFolder(blocker.fileName() + "/snapshots");
    click(w.C_OptionEx3[2]);
    w.snapshots().writePending();
    QCOMPARE(failed.size(), 2);
    QCOMPARE(w.Label4->toolTip().count(told), 1);
}

void MainWindowSnapshotsTest::compareShowsTheDifferences() {
    startWithoutPorts();
    MainWindow& w = *window;
    QTemporaryDir dir;
    dialogs->openPath = threeChanges(dir.filePath("three.txt"));
    w.compareWithFile();
    CompareDialog* dialog = w.compareDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(dialogs->shown.empty());
    QVERIFY(dialog->windowTitle().contains("three.txt"));

    const ComparisonModel& model = dialog->model();
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(dialog->countText(), CompareCount.translated().arg(3));
    const QString global = GlobalSettingsGroup.translated(), powerOn = PowerOnHeading.translated();
    const QString header = QStringList{CompareColumns[0].translated(), CompareColumns[1].translated(),
                                       CompareColumns[2].translated(), CompareColumns[3].translated(),
                                       CompareColumns[4].translated()}
                               .join('\t');
    const QString music = HintMusic.translated() + "\tMUSIC3\t1KHz\t0dB\t+3dB";
    const QString exciter = global + "\t\tEXCITER\t" + HintOff.translated() + '\t' + HintOn.translated();
    const QString mode = powerOn + '\t' + HintEffect.translated() + '\t' +
                         PowerOnFieldCaptions[2].translated() + "\tKTV1\tEFF2";
    QCOMPARE(ComparisonModel::asText(model), QStringList({header, music, exciter, mode, ""}).join('\n'));

    // Sorted by the file's value, highest first: the raw values 13, 5, 1.
    dialog->view()->sortByColumn(ComparisonModel::FileColumn, Qt::DescendingOrder);
    const QString sorted = QStringList({header, music, mode, exciter, ""}).join('\n');
    QCOMPARE(dialog->shownText(), sorted);
    dialog->copyToClipboard();
    QCOMPARE(QGuiApplication::clipboard()->text(), sorted);

    // The same file against the same settings: no differences at all.
    dialogs->openPath = dir.filePath("same.txt");
    QVERIFY(SavePresetFile(w.state(), dialogs->openPath).ok());
    w.compareWithFile();
    QCOMPARE(w.compareDialog()->model().rowCount(), 0);
    QCOMPARE(w.compareDialog()->countText(), CompareCount.translated().arg(0));
}

void MainWindowSnapshotsTest::compareRefusesWhatTheImportRefuses() {
    startWithoutPorts();
    MainWindow& w = *window;
    QTemporaryDir dir;
    QFile bad(dir.filePath("bad.txt"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("[Main]\r\nType=QMX-510ZT\r\nEff1.3=-1\r\n");
    bad.close();
    dialogs->openPath = bad.fileName();
    w.compareWithFile();
    QVERIFY(!w.compareDialog());
    // The specified message, then the key, its value and what it takes.
    const QString refusal =
        DataErrorMessage.translated() + '\n' +
        ImportBadKey.translated().arg("Eff1.3", "-1", ExpectedNumber.translated().arg(0).arg(255));
    QCOMPARE(dialogs->texts(), QStringList{refusal});
    QCOMPARE(dialogs->shown[0].icon, PanelDialogs::Icon::Error);

    // The import says the same.
    dialogs->shown.clear();
    click(w.C_Button1[2]);
    QCOMPARE(dialogs->texts(), QStringList{refusal});

    // A cancelled dialog does nothing.
    dialogs->shown.clear();
    dialogs->openPath.clear();
    w.compareWithFile();
    QVERIFY(dialogs->shown.empty());
    QVERIFY(!w.compareDialog());
}

void MainWindowSnapshotsTest::openSnapshotFolderMakesAndShowsIt_data() {
    QTest::addColumn<bool>("fileManager");
    QTest::newRow("in the file manager") << true;
    // A venue PC without one: nothing would happen at all.
    QTest::newRow("no file manager: its path") << false;
}

void MainWindowSnapshotsTest::openSnapshotFolderMakesAndShowsIt() {
    QFETCH(bool, fileManager);
    startWithoutPorts();
    const QString folder = snapshotDir->filePath("not yet/snapshots");
    window->snapshots().setFolder(folder);
    dialogs->folderOpens = fileManager;
    window->openSnapshotFolder();
    QCOMPARE(dialogs->openedFolders, QStringList{folder});
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(dialogs->shownFolderPaths, fileManager ? QStringList{} : QStringList{folder});
}

int main(int argc, char** argv) {
    return runInBothLayouts<MainWindowSnapshotsTest>(argc, argv);
}
#include "tst_MainWindowSnapshots.moc"
