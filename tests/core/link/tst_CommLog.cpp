// The traffic log's entries and its length limit.

#include "core/link/CommLog.h"
#include "core/texts/Texts.h"
#include "tests/support/LinkTestSupport.h"

#include <QTest>

using namespace ktv;

class CommLogTest : public QObject {
    Q_OBJECT
private slots:
    void init() { resetCommLog(); }

    void commLogEntries() {
        CommLog& log = CommLog::instance();
        QCOMPARE(log.text(), LogHint.translated());
        log.AppendFrame(CommandFrame(OpIdentify, 0, 0, 0, 0x6E));
        QCOMPARE(log.text(), CommLog::Hint()); // nothing while the window is not loaded
        log.setEnabled(true);
        log.AppendFrame(CommandFrame(OpIdentify, 0, 0, 0, 0x6E));
        log.AppendReceived(0x33);
        log.AppendReceived(0x0A);
        log.AppendSync();
        log.AppendReceived(0xFC);
        const auto sent = [](const char* hex) { return "\r\n" + LogSentEntry.translated().arg(hex); };
        const auto received = [](const char* hex) { return "\r\n" + LogReceivedEntry.translated().arg(hex); };
        QCOMPARE(log.text(), CommLog::Hint() + sent("CD,E2,00,00,00,6E") + received("33") + received("0A") +
                                 "\r\n" + LogSyncEntry.translated() + received("FC"));
        QCOMPARE(CommLog::FrameEntry(CommandFrame(OpRead, 0, 2, 5, 0)).size(), 23);
        QCOMPARE(CommLog::ReceivedEntry(0).size(), 8);
        log.Clear();
        QCOMPARE(log.text(), QString());
        log.AppendReceived(0x33);
        QVERIFY(log.text().startsWith("\r\n"));
    }

    void commLogDropsPastLimit() {
        CommLog& log = CommLog::instance();
        log.setEnabled(true);
        log.Clear();
        while (log.text().size() <= CommLog::MaxLength - 8)
            log.AppendReceived(0x55);
        QVERIFY(!log.DropIfTooLong()); // 60000 exactly stays
        while (log.text().size() <= CommLog::MaxLength)
            log.AppendReceived(0x55);
        QVERIFY(log.DropIfTooLong());
        QCOMPARE(log.text(), QString()); // the whole text goes, not its oldest part
    }
};

QTEST_GUILESS_MAIN(CommLogTest)
#include "tst_CommLog.moc"
