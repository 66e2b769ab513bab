// The count of failed authentications per address: when an address is held back, for how
// long, and that loopback never is.

#include "tools/ktv-venue/FailureLimiter.h"

#include <QTest>

using namespace ktv::venue;
using Clock = FailureLimiter::Clock;

namespace {

// `failures` failed tries from `address` at second `at`.
struct Step {
    std::string address;
    int at;
    int failures;
};

} // namespace

// This lets a QTest data column hold a vector of Step.
Q_DECLARE_METATYPE(std::vector<Step>)

class tst_FailureLimiter : public QObject {
    Q_OBJECT
private slots:
    void waits_data();
    void waits();
};

void tst_FailureLimiter::waits_data() {
    QTest::addColumn<std::vector<Step>>("steps");
    QTest::addColumn<bool>("exemptLoopback");
    QTest::addColumn<QString>("asker");
    QTest::addColumn<int>("askAt");
    QTest::addColumn<int>("wait");
    // These are two different addresses, neither of them loopback.
    const std::string a = "192.0.2.1", b = "192.0.2.2";
    QTest::newRow("nine failures") << std::vector<Step>{{a, 0, 9}} << true << QString::fromStdString(a) << 1
                                   << 0;
    // Ten failures at second 0 hold the address until they leave the minute at 60. Asked at second
    // 1, that is a 59 s wait.
    QTest::newRow("ten failures") << std::vector<Step>{{a, 0, 10}} << true << QString::fromStdString(a) << 1
                                  << 59;
    QTest::newRow("ten, the wait rounded up")
        << std::vector<Step>{{a, 0, 10}} << true << QString::fromStdString(a) << 0 << 60;
    // There are ten failures inside the minute at 55. The first five leave at 60, so the wait is 5
    // s.
    QTest::newRow("ten spread over the minute")
        << std::vector<Step>{{a, 0, 5}, {a, 50, 5}} << true << QString::fromStdString(a) << 55 << 5;
    QTest::newRow("the oldest has left the minute")
        << std::vector<Step>{{a, 0, 5}, {a, 50, 5}} << true << QString::fromStdString(a) << 60 << 0;
    // At 60 the one failure from second 0 has gone, but the ten from second 10 still hold the
    // address until 70.
    QTest::newRow("the next oldest holds it again")
        << std::vector<Step>{{a, 0, 1}, {a, 10, 10}} << true << QString::fromStdString(a) << 60 << 10;
    QTest::newRow("another address") << std::vector<Step>{{a, 0, 10}, {b, 0, 9}} << true
                                     << QString::fromStdString(b) << 1 << 0;
    QTest::newRow("both addresses") << std::vector<Step>{{a, 0, 10}, {b, 30, 10}} << true
                                    << QString::fromStdString(b) << 31 << 59;
    // However many failures there are, the wait ends when they leave the minute: asked at 59, the
    // wait is 1 s.
    QTest::newRow("many failures, one minute")
        << std::vector<Step>{{a, 0, 500}} << true << QString::fromStdString(a) << 59 << 1;
    QTest::newRow("IPv4 loopback") << std::vector<Step>{{"127.0.0.1", 0, 50}} << true << "127.0.0.1" << 1
                                   << 0;
    QTest::newRow("another IPv4 loopback")
        << std::vector<Step>{{"127.3.2.1", 0, 50}} << true << "127.3.2.1" << 1 << 0;
    QTest::newRow("IPv6 loopback") << std::vector<Step>{{"::1", 0, 50}} << true << "::1" << 1 << 0;
    QTest::newRow("IPv6 address") << std::vector<Step>{{"2001:db8::1", 0, 10}} << true << "2001:db8::1" << 30
                                  << 30;
    // With the exemption off, loopback is counted like any other address.
    QTest::newRow("loopback for tests")
        << std::vector<Step>{{"127.0.0.1", 0, 10}} << false << "127.0.0.1" << 1 << 59;
}

void tst_FailureLimiter::waits() {
    QFETCH(std::vector<Step>, steps);
    QFETCH(bool, exemptLoopback);
    QFETCH(QString, asker);
    QFETCH(int, askAt);
    QFETCH(int, wait);
    FailureLimiter limiter(exemptLoopback);
    // All times are offsets from one instant, so each expected wait is an exact number of seconds.
    const Clock::time_point start = Clock::now();
    for (const Step& step : steps)
        for (int i = 0; i < step.failures; ++i)
            limiter.fail(step.address, start + std::chrono::seconds(step.at));
    // retryAfter gives seconds to wait, or 0 when the address is not held back.
    QCOMPARE(limiter.retryAfter(asker.toStdString(), start + std::chrono::seconds(askAt)), wait);
}

QTEST_GUILESS_MAIN(tst_FailureLimiter)
#include "tst_FailureLimiter.moc"
