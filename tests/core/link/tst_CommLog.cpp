// The traffic log's entries and its length limit.

#include "core/link/CommLog.h"
#include "core/texts/Texts.h"

#include <QSignalSpy>
#include <QTest>

using namespace ktv;

// Each slot builds its own CommLog, so no log state carries from one test to the next.
class CommLogTest : public QObject {
    Q_OBJECT
private slots:
    // Entries are recorded only after setEnabled(true), each starting with "\r\n"; clear() also
    // removes the hint, so the next entry begins the text.
    void commLogEntries() {
        CommLog log;
        log.reset();
        QCOMPARE(log.text(), LogHint.translated());
        log.appendFrame(CommandFrame(OpIdentify, 0, 0, 0, 0x6E));
        QCOMPARE(log.text(), CommLog::hint()); // nothing while the window is not loaded
        log.setEnabled(true);
        log.appendFrame(CommandFrame(OpIdentify, 0, 0, 0, 0x6E));
        log.appendReceived(0x33);
        log.appendReceived(0x0A);
        log.appendSync();
        log.appendReceived(0xFC);
        const auto sent = [](const char* hex) { return "\r\n" + LogSentEntry.translated().arg(hex); };
        const auto received = [](const char* hex) { return "\r\n" + LogReceivedEntry.translated().arg(hex); };
        // A sent frame shows its six bytes as comma-separated two-digit hex, in frame order.
        QCOMPARE(log.text(), CommLog::hint() + sent("CD,E2,00,00,00,6E") + received("33") + received("0A") +
                                 "\r\n" + LogSyncEntry.translated() + received("FC"));
        QCOMPARE(CommLog::frameEntry(CommandFrame(OpRead, 0, 2, 5, 0)).size(), 23);
        QCOMPARE(CommLog::receivedEntry(0).size(), 8);
        log.clear();
        QCOMPARE(log.text(), QString());
        log.appendReceived(0x33);
        QVERIFY(log.text().startsWith("\r\n"));
    }

    void commLogDropsPastLimit() {
        CommLog log;
        log.setEnabled(true);
        log.clear();
        // Each received entry is 8 characters, so the text grows 0, 8, …; the loop runs while the
        // size is at most 59992 and stops at exactly 60000.
        while (log.text().size() <= CommLog::MaxLength - 8)
            log.appendReceived(0x55);
        QVERIFY(!log.dropIfTooLong()); // 60000 exactly stays
        // One more entry takes the text to 60008, past the limit.
        while (log.text().size() <= CommLog::MaxLength)
            log.appendReceived(0x55);
        QVERIFY(log.dropIfTooLong());
        QCOMPARE(log.text(), QString()); // the whole text goes, not its oldest part
    }

    // A port the link's scan greeted joins the link's log whole, each entry naming the
    // port it crossed; nothing joins while the link's log records nothing.
    void streamsJoinNamingTheirPorts() {
        // The link's log starts disabled, so the first appendStream below adds nothing.
        CommLog link("/dev/ttyUSB0");
        CommLog probe("tcp://127.0.0.1:4001");
        probe.setEnabled(true);
        probe.appendFrame(CommandFrame(OpIdentify, 0, 0, 0, ModelByte));
        probe.appendReceived(ModelByte);
        link.appendStream(probe);
        QCOMPARE(link.text(), QString());
        link.setEnabled(true);
        link.appendSync();
        // The spy is attached after appendSync, so only the three later entries are counted. Each
        // signal carries the port that entry crossed, so the probe's two entries keep the probe's
        // port.
        QSignalSpy appended(&link, &CommLog::appended);
        link.appendStream(probe);
        link.appendReceived(SyncByte);
        QCOMPARE(link.text(), CommLog::syncEntry() + probe.text() + CommLog::receivedEntry(SyncByte));
        QCOMPARE(appended.size(), 3);
        QCOMPARE(
            appended[0],
            QVariantList({probe.port(), CommLog::frameEntry(CommandFrame(OpIdentify, 0, 0, 0, ModelByte))}));
        QCOMPARE(appended[1], QVariantList({probe.port(), CommLog::receivedEntry(ModelByte)}));
        QCOMPARE(appended[2], QVariantList({link.port(), CommLog::receivedEntry(SyncByte)}));
    }
};

QTEST_GUILESS_MAIN(CommLogTest)
#include "tst_CommLog.moc"
