#include "core/link/CommLog.h"
#include "core/texts/Texts.h"
#include "ui/main/CommIndicator.h"
#include "ui/main/PanelDialogs.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QtTest>

using namespace ktv;

namespace {
// A received byte as the log window shows it: the line break without its CR.
QString shownReceived(const char* hex) {
    return "\n" + LogReceivedEntry.translated().arg(hex);
}
} // namespace

class TestCommIndicator : public QObject {
    Q_OBJECT
private slots:
    void init() {
        traffic.reset();
        traffic.setEnabled(false);
    }

    void logsOnlyWhileOpen() {
        traffic.appendReceived(0x33); // nobody watches: not logged
        QCOMPARE(traffic.text(), CommLog::hint());
        {
            CommIndicator window(traffic);
            window.show();
            QVERIFY(traffic.enabled());
            traffic.appendReceived(0x0A);
            window.refresh();
            QCOMPARE(window.textBox()->toPlainText(), CommLog::hint() + shownReceived("0A"));
            window.close();
            QVERIFY(!traffic.enabled());
            traffic.appendReceived(0x33);
        }
        QCOMPARE(traffic.text(), CommLog::hint() + CommLog::receivedEntry(0x0A));
    }

    void refreshedByItsTimer() {
        CommIndicator window(traffic);
        window.show();
        window.refresh();
        traffic.appendReceived(0x33);
        QCOMPARE(window.textBox()->toPlainText(), CommLog::hint());
        QTRY_COMPARE_WITH_TIMEOUT(window.textBox()->toPlainText(), CommLog::hint() + shownReceived("33"),
                                  1000);
    }

    void doubleClickClears() {
        CommIndicator window(traffic);
        window.show();
        window.refresh();
        QTest::mouseDClick(window.textBox()->viewport(), Qt::LeftButton);
        QCOMPARE(traffic.text(), QString());
        window.refresh();
        QCOMPARE(window.textBox()->toPlainText(), QString());
        traffic.appendReceived(0xFC);
        window.refresh();
        QCOMPARE(window.textBox()->toPlainText(), shownReceived("FC"));
    }

    void dropsEverythingPast60000() {
        CommIndicator window(traffic);
        window.show();
        while (traffic.text().size() <= CommLog::MaxLength)
            traffic.appendReceived(0x33);
        window.refresh();
        QCOMPARE(traffic.text(), QString());
        QCOMPARE(window.textBox()->toPlainText(), QString());
        traffic.appendReceived(0x33);
        window.refresh();
        QCOMPARE(window.textBox()->toPlainText(), shownReceived("33"));
    }

    // The last scan's report sits above the log, under its heading; before any scan
    // there is none and the section takes no room.
    void lastScanAboveTheLog() {
        CommIndicator window(traffic);
        window.show();
        QLabel* report = window.scanReportLabel();
        QVERIFY(!report->isVisible());
        const QStringList firstScan{"/dev/ttyUSB0: no such device", "/dev/ttyS0: busy"};
        window.setScanReport(firstScan);
        QVERIFY(report->isVisible());
        QCOMPARE(report->text(), LogLastScanHeading.translated() + "\n" + firstScan.join('\n'));
        QVERIFY(report->geometry().bottom() < window.textBox()->geometry().top());
        // Read-only; a port path is never taken for markup.
        QCOMPARE(report->textFormat(), Qt::PlainText);
        QVERIFY(!(report->textInteractionFlags() & Qt::TextEditable));

        // The next scan replaces the report; the log itself is left alone.
        window.refresh();
        const QString log = window.textBox()->toPlainText();
        window.setScanReport({"/dev/ttyUSB0: connected"});
        QCOMPARE(report->text(), LogLastScanHeading.translated() + "\n/dev/ttyUSB0: connected");
        QCOMPARE(window.textBox()->toPlainText(), log);
        window.setScanReport({});
        QVERIFY(!report->isVisible());
    }

    // The window opens wide enough for its whole title and for the last scan's lines
    // unwrapped; Esc closes it, which ends the logging.
    void opensWideEnoughAndClosesWithEsc() {
        CommIndicator window(traffic);
        window.setScanReport(
            {"/dev/ttyS0: no answer", "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0: no such device"});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.width() >= titleBarWidth(window.windowTitle(), titleBarFont()));
        QLabel* report = window.scanReportLabel();
        QCOMPARE(report->heightForWidth(report->width()), report->heightForWidth(2 * report->width()));
        window.textBox()->setFocus();
        QTest::keyClick(window.textBox(), Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        QVERIFY(!traffic.enabled());
    }

    // A long device name cannot wrap; the window keeps the size it was given, and the
    // label's tooltip shows the line whole.
    void longPortNameKeepsTheWindowSize() {
        CommIndicator window(traffic);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QSize size = window.size();
        const QString line = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0: no such device";
        window.setScanReport({line});
        QApplication::processEvents();
        QCOMPARE(window.size(), size);
        QCOMPARE(window.scanReportLabel()->toolTip(), line);
    }

private:
    CommLog traffic; // the panel link's log
};

QTEST_MAIN(TestCommIndicator)
#include "tst_CommIndicator.moc"
