// Import and save through the window's dialogs, and a save on a full disk.

#include "core/presets/PresetFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/ui/main/MainWindowFixture.h"
#include "ui/controls/C_Button.h"
#include "ui/controls/C_ScrollBar.h"

#include <QTemporaryDir>

using namespace ktv;

class MainWindowPresetsTest : public MainWindowFixture {
    Q_OBJECT
public:
    using MainWindowFixture::MainWindowFixture;

private slots:
    void importAndSaveThroughDialogs();
    void saveOnFullDiskKeepsOldFile();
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

int main(int argc, char** argv) {
    return runInBothLayouts<MainWindowPresetsTest>(argc, argv);
}

#include "tst_MainWindowPresets.moc"
