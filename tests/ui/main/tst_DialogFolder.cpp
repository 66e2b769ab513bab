// The folder the preset file dialogs open in, and its memory between runs.

#include "ui/main/DialogFolderMemory.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace ktv;

class TestDialogFolder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The documents folder of a test user, never the real one.
        QStandardPaths::setTestModeEnabled(true);
    }

    void choice_data() {
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<bool>("rememberedExists");
        QTest::addColumn<bool>("programWritable");
        QTest::addColumn<QString>("folder");
        QTest::newRow("remembered, program writable")
            << "/home/u/presets" << true << true << "/home/u/presets";
        QTest::newRow("remembered, program read-only")
            << "/home/u/presets" << true << false << "/home/u/presets";
        QTest::newRow("remembered folder gone, program writable")
            << "/home/u/gone" << false << true << "/opt/ktv";
        QTest::newRow("remembered folder gone, program read-only")
            << "/home/u/gone" << false << false << "/home/u/Documents";
        QTest::newRow("first run, program writable") << "" << false << true << "/opt/ktv";
        QTest::newRow("first run, installed") << "" << false << false << "/home/u/Documents";
        // A stray flag without a folder behind it never gives an empty start folder.
        QTest::newRow("empty remembered said to exist") << "" << true << false << "/home/u/Documents";
    }
    void choice() {
        QFETCH(QString, remembered);
        QFETCH(bool, rememberedExists);
        QFETCH(bool, programWritable);
        QFETCH(QString, folder);
        const DialogFolderFacts facts{remembered, rememberedExists, "/opt/ktv", programWritable,
                                      "/home/u/Documents"};
        QCOMPARE(chooseDialogFolder(facts), folder);
    }

    // The folder of the file chosen is what the next run's dialogs open in.
    void rememberedBetweenRuns() {
        QTemporaryDir dir;
        const QString settingsPath = dir.filePath("settings.ini");
        const QString presets = dir.filePath("presets");
        QVERIFY(QDir().mkpath(presets));
        {
            QSettings settings(settingsPath, QSettings::IniFormat);
            DialogFolderMemory memory(settings);
            QVERIFY(memory.facts().remembered.isEmpty());
            memory.remember(presets + "/hall.txt");
        }
        QSettings settings(settingsPath, QSettings::IniFormat);
        DialogFolderMemory memory(settings);
        QCOMPARE(memory.facts().remembered, presets);
        QVERIFY(memory.facts().rememberedExists);
        QCOMPARE(memory.startFolder(), presets);

        // A cancelled dialog returns no path and changes nothing.
        memory.remember(QString());
        QCOMPARE(memory.startFolder(), presets);
    }

    // A remembered folder removed since is passed over.
    void removedFolderIsPassedOver() {
        QTemporaryDir dir;
        QSettings settings(dir.filePath("settings.ini"), QSettings::IniFormat);
        DialogFolderMemory memory(settings);
        const QString presets = dir.filePath("presets");
        QVERIFY(QDir().mkpath(presets));
        memory.remember(presets + "/hall.txt");
        QVERIFY(QDir(presets).removeRecursively());
        QCOMPARE(memory.facts().remembered, presets);
        QVERIFY(!memory.facts().rememberedExists);
        QVERIFY(memory.startFolder() != presets);
    }
};

QTEST_GUILESS_MAIN(TestDialogFolder)
#include "tst_DialogFolder.moc"
