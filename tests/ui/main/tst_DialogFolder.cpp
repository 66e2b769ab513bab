// The folder the preset file dialogs open in, and its memory between runs.

#include "ui/main/DialogFolderMemory.h"
#include "ui/main/UserFolder.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace ktv;

namespace {
// A folder in Program Files, as the installer makes one (Windows only).
QString installedFolder() {
    return QDir::fromNativeSeparators(qEnvironmentVariable("ProgramFiles")) + "/ktv-panel test " +
           QString::number(QCoreApplication::applicationPid());
}
} // namespace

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
        QTest::addColumn<bool>("programIsUsers");
        QTest::addColumn<QString>("folder");
        QTest::newRow("remembered, program folder the user's")
            << "/home/u/presets" << true << true << "/home/u/presets";
        QTest::newRow("remembered, program installed")
            << "/home/u/presets" << true << false << "/home/u/presets";
        QTest::newRow("remembered folder gone, program folder the user's")
            << "/home/u/gone" << false << true << "/opt/ktv";
        QTest::newRow("remembered folder gone, program installed")
            << "/home/u/gone" << false << false << "/home/u/Documents";
        QTest::newRow("first run, program folder the user's") << "" << false << true << "/opt/ktv";
        QTest::newRow("first run, installed") << "" << false << false << "/home/u/Documents";
        // A stray flag without a folder behind it never gives an empty start folder.
        QTest::newRow("empty remembered said to exist") << "" << true << false << "/home/u/Documents";
    }
    void choice() {
        QFETCH(QString, remembered);
        QFETCH(bool, rememberedExists);
        QFETCH(bool, programIsUsers);
        QFETCH(QString, folder);
        const DialogFolderFacts facts{remembered, rememberedExists, "/opt/ktv", programIsUsers,
                                      "/home/u/Documents"};
        QCOMPARE(chooseDialogFolder(facts), folder);
    }

    // Whose the program's folder is. On Windows an installed program's folder is never the
    // user's, though Qt takes it as writable; a folder the user made is.
    void usersFolder_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("users");
        static QTemporaryDir made;
        QTest::newRow("a folder the user made") << made.path() << true;
        QTest::newRow("a folder that is not there") << made.filePath("gone") << false;
        if (QSysInfo::kernelType() != "winnt")
            return;
        QTest::newRow("Program Files")
            << QDir::fromNativeSeparators(qEnvironmentVariable("ProgramFiles")) << false;
        QDir().mkpath(installedFolder());
        QTest::newRow("an installed program's folder") << installedFolder() << false;
    }
    void usersFolder() {
        QFETCH(QString, folder);
        QFETCH(bool, users);
        QCOMPARE(isUsersFolder(folder), users);
    }
    void cleanupTestCase() {
        if (QSysInfo::kernelType() == "winnt")
            QDir(installedFolder()).removeRecursively();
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
