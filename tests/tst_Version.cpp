// `--version` on each program: its name and the version CMake's project() gives, exit 0.

#include "KtvVersion.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

class VersionTest : public QObject {
    Q_OBJECT
private slots:
    void printsNameAndVersion_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("name");
        QTest::newRow("ktv-panel") << KTV_PANEL_PATH << QStringList{"--version"} << "ktv-panel";
        QTest::newRow("ktv-panel after a port")
            << KTV_PANEL_PATH << QStringList{"--port", "/dev/null", "--version"} << "ktv-panel";
        QTest::newRow("ktv-ctl") << KTV_CTL_PATH << QStringList{"--version"} << "ktv-ctl";
        QTest::newRow("ktv-sim") << KTV_SIM_PATH << QStringList{"--version"} << "ktv-sim";
        QTest::newRow("ktv-sim after an option")
            << KTV_SIM_PATH << QStringList{"--silent", "--version"} << "ktv-sim";
    }
    void printsNameAndVersion() {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QFETCH(QString, name);
        QProcess process;
        // No platform plugin of that name exists: a program that opened a window (or
        // ktv-sim a terminal) before answering would fail or hang instead of printing.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "no-such-platform");
        process.setProcessEnvironment(env);
        process.start(program, args);
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), name + ' ' + ktv::Version + '\n');
        QCOMPARE(process.readAllStandardError(), QByteArray());
    }

    // A version a package and `--version` can both carry: three numbers.
    void versionHasThreeNumbers() {
        const QStringList parts = QString::fromLatin1(ktv::Version).split('.');
        QCOMPARE(parts.size(), 3);
        for (const QString& part : parts) {
            bool number = false;
            part.toInt(&number);
            QVERIFY2(number, ktv::Version);
        }
    }
};

QTEST_GUILESS_MAIN(VersionTest)
#include "tst_Version.moc"
