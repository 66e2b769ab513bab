// Import and save through the window's dialogs, and a save on a full disk.

#include "core/presets/PresetFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/ui/main/MainWindowFixture.h"
#include "ui/controls/C_Button.h"
#include "ui/controls/C_ScrollBar.h"
#include "ui/main/CompareDialog.h"
#include "ui/main/ComparisonModel.h"

#include <QPushButton>
#include <QTemporaryDir>

using namespace ktv;

class MainWindowPresetsTest : public MainWindowFixture {
    Q_OBJECT
public:
    using MainWindowFixture::MainWindowFixture;

private slots:
    void importAndSaveThroughDialogs();
    void saveOnFullDiskKeepsOldFile();
    void valueBeyondItsRangeTakenAtTheEnd_data();
    void valueBeyondItsRangeTakenAtTheEnd();
};

void MainWindowPresetsTest::importAndSaveThroughDialogs() {
    startWithoutPorts();
    MainWindow& w = *window;
    QTemporaryDir dir;
    // Save: the ".txt" is added to a name without it.
    w.state().setBankValue(Bank::Music, 0, 0, 3);
    dialogs->savePath = dir.filePath("preset");
    click(w.C_Button1[3]);
    QVERIFY(QFile::exists(dir.filePath("preset.txt")));
    QVERIFY(dialogs->shown.empty());
    QVERIFY(dialogs->replaceQuestions.isEmpty());

    // "preset" again: the dialog saw no such file, but preset.txt exists. No keeps it.
    w.state().setBankValue(Bank::Music, 0, 0, 4);
    click(w.C_Button1[3]);
    QCOMPARE(dialogs->replaceQuestions, QStringList{dir.filePath("preset.txt")});
    {
        QFile saved(dir.filePath("preset.txt"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().contains("Music0.0=3"));
    }
    // Yes replaces it; a name typed with ".txt" was asked about by the dialog itself.
    dialogs->replaceAnswer = true;
    click(w.C_Button1[3]);
    {
        QFile saved(dir.filePath("preset.txt"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().contains("Music0.0=4"));
    }
    dialogs->savePath = dir.filePath("preset.txt");
    w.state().setBankValue(Bank::Music, 0, 0, 3);
    click(w.C_Button1[3]);
    QCOMPARE(dialogs->replaceQuestions.size(), 2);

    // Reset, then import the saved file: the fader shows the file's value again.
    w.state().FactoryReset();
    QCOMPARE(w.C_ScrollBar7[0]->Value(), 10);
    dialogs->openPath = dir.filePath("preset.txt");
    click(w.C_Button1[2]);
    QVERIFY(dialogs->shown.empty());
    QCOMPARE(w.C_ScrollBar7[0]->Value(), 3);

    // A file of another model changes nothing and says so with the error icon.
    QFile other(dir.filePath("other.txt"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("[Main]\r\nType=QMX-999\r\nMusic0.0=5\r\n");
    other.close();
    dialogs->openPath = other.fileName();
    click(w.C_Button1[2]);
    QCOMPARE(dialogs->texts(), QStringList{wrongModelMessage()});
    QCOMPARE(dialogs->shown[0].icon, PanelDialogs::Icon::Error);
    QCOMPARE(w.C_ScrollBar7[0]->Value(), 3);

    // A cancelled dialog and a name that does not exist do nothing at all.
    dialogs->shown.clear();
    dialogs->openPath = dir.filePath("missing.txt");
    click(w.C_Button1[2]);
    dialogs->openPath.clear();
    click(w.C_Button1[2]);
    dialogs->savePath.clear();
    click(w.C_Button1[3]);
    QVERIFY(dialogs->shown.empty());
}

// 保存 on a disk that fills up: one error message naming the file, the old file kept.
void MainWindowPresetsTest::saveOnFullDiskKeepsOldFile() {
    startWithoutPorts();
    MainWindow& w = *window;
    QTemporaryDir dir;
    dialogs->savePath = dir.filePath("preset.txt");
    click(w.C_Button1[3]);
    QFile saved(dialogs->savePath);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray old = saved.readAll();
    saved.close();

    w.state().setBankValue(Bank::Music, 0, 0, 3);
    FileSizeLimit limit;
    QVERIFY(limit.set(old.size() / 2));
    click(w.C_Button1[3]);
    QVERIFY(limit.lift());
    QCOMPARE(dialogs->shown.size(), std::size_t(1));
    QCOMPARE(dialogs->shown[0].icon, PanelDialogs::Icon::Error);
    QVERIFY2(dialogs->shown[0].text.contains("preset.txt"), qPrintable(dialogs->shown[0].text));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"preset.txt"});
}

void MainWindowPresetsTest::valueBeyondItsRangeTakenAtTheEnd_data() {
    QTest::addColumn<bool>("read"); // read from the processor, else imported
    QTest::newRow("read") << true;
    QTest::newRow("imported") << false;
}

// A processor (or a file) holding 25 where MUSIC2's 57Hz fader ends at 20, and 9 in its
// SUB Invert switch: the panel takes each at its control's end, as the window shows it,
// saves that, and counts both as only in the panel until an upload mends the processor.
void MainWindowPresetsTest::valueBeyondItsRangeTakenAtTheEnd() {
    QFETCH(bool, read);
    QTemporaryDir dir;
    PanelState beyond;
    beyond.setBankValue(Bank::Music, 1, 0, 25);
    beyond.setBankValue(Bank::Music, 1, 17, 9);
    const QString beyondPath = dir.filePath("beyond.txt");
    QVERIFY(SavePresetFile(beyond, beyondPath).ok());
    // The synchronisation writes MUSIC1 only: MUSIC2 stays as the processor holds it.
    startConnected(read ? QStringList{"--load", beyondPath} : QStringList{});
    MainWindow& w = *window;
    click(w.C_Button1[0]);
    if (!read) {
        dialogs->openPath = beyondPath;
        click(w.C_Button1[2]);
    }
    QCOMPARE(int(w.state().bankValue(Bank::Music, 1, 0)), 20);
    QCOMPARE(int(w.state().bankValue(Bank::Music, 1, 17)), 1);
    QTRY_COMPARE(w.stepSign->text(), StepOnlyInPanel.translated().arg(2));
    dialogs->savePath = dir.filePath("saved.txt");
    click(w.C_Button1[3]);
    QFile saved(dialogs->savePath);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    QVERIFY(text.contains("\nMusic1.0=20\r") && text.contains("\nMusic1.17=1\r"));

    w.perform(PanelAction::CompareWithProcessor);
    settleWindow(&w); // it reads the processor
    const ComparisonModel& model = w.processorComparison()->model();
    QCOMPARE(model.rowCount(), 2);
    const int held = read ? 25 : 10;
    QCOMPARE(model.data(model.index(0, ComparisonModel::FileColumn)).toString(),
             *FormatValueTip(slotInfoOf(Bank::Music, 0).tipType, held));
    w.processorComparison()->close();
    click(w.C_Button1[1]);
    QTRY_COMPARE(w.stepSign->text(), inStep());
    QCOMPARE(int(w.state().bankValue(Bank::Music, 1, 0)), 20);
}

int main(int argc, char** argv) {
    return runInBothLayouts<MainWindowPresetsTest>(argc, argv);
}

#include "tst_MainWindowPresets.moc"
