// The event stream's ring: the ids it gives, where a client resumes, what it has let go
// (an id beyond the ring, of another run, not an id at all), and a waiting sender woken
// by an event or by the stop.

#include "tools/ktv-venue/EventHub.h"

#include <QTest>
#include <thread>

using namespace ktv::venue;
using namespace std::chrono_literals;

namespace {

// A hub of `capacity` with `count` events published, numbered 1..count.
void fill(EventHub& hub, int count) {
    // Each event's data is its own number in decimal, so a test can check both the number and the
    // data of what it gets back.
    for (int i = 1; i <= count; ++i)
        hub.publish("room", QByteArray::number(i));
}

} // namespace

class tst_EventHub : public QObject {
    Q_OBJECT
private slots:
    void idsCarryTheEpoch();
    void resume_data();
    void resume();
    void waitGivesTheEventsAfter();
    void waitForEventsGoneSaysSo();
    void waitTimesOut();
    void publishWakesWaitingSender();
    void stopWakesEveryWaitingSender();
};

void tst_EventHub::idsCarryTheEpoch() {
    EventHub hub(10, "e1");
    // Before any publish the last number is 0, and each publish returns the next number, starting
    // at 1.
    QCOMPARE(hub.lastNumber(), 0u);
    QCOMPARE(hub.publish("room", "{}"), 1u);
    QCOMPARE(hub.publish("room", "{}"), 2u);
    // The id is the epoch, a hyphen and the number: epoch "e1" with number 2 gives "e1-2".
    QCOMPARE(hub.idOf(2), QByteArray("e1-2"));
    // Two runs draw different epochs.
    QVERIFY(EventHub().epoch() != EventHub().epoch());
}

void tst_EventHub::resume_data() {
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("published");
    QTest::addColumn<QByteArray>("lastEventId");
    QTest::addColumn<int>("after"); // -1: the full state instead
    QTest::newRow("the last event") << 10 << 5 << QByteArray("e1-5") << 5;
    QTest::newRow("some missed") << 10 << 5 << QByteArray("e1-2") << 2;
    QTest::newRow("from the start") << 10 << 5 << QByteArray("e1-0") << 0;
    // With capacity 10 and 25 published, the ring keeps 16..25. "e1-15" asks for 16 onwards, which
    // is the oldest kept, so the resume succeeds.
    QTest::newRow("a full ring: the one before the oldest kept") << 10 << 25 << QByteArray("e1-15") << 15;
    // "e1-14" would need event 15, which has left the ring, so the client gets the full state
    // instead.
    QTest::newRow("overflowed: the next one is gone") << 10 << 25 << QByteArray("e1-14") << -1;
    QTest::newRow("overflowed: from the start") << 10 << 25 << QByteArray("e1-0") << -1;
    QTest::newRow("nothing published yet") << 10 << 0 << QByteArray("e1-0") << 0;
    QTest::newRow("beyond the last") << 10 << 5 << QByteArray("e1-6") << -1;
    QTest::newRow("an earlier run's") << 10 << 5 << QByteArray("e0-2") << -1;
    QTest::newRow("no epoch") << 10 << 5 << QByteArray("2") << -1;
    QTest::newRow("no number") << 10 << 5 << QByteArray("e1-") << -1;
    QTest::newRow("not a number") << 10 << 5 << QByteArray("e1-x2") << -1;
    QTest::newRow("none") << 10 << 5 << QByteArray() << -1;
}

void tst_EventHub::resume() {
    QFETCH(int, capacity);
    QFETCH(int, published);
    QFETCH(QByteArray, lastEventId);
    QFETCH(int, after);
    // The epoch is fixed to "e1" so the ids in the rows match this hub.
    EventHub hub(std::size_t(capacity), "e1");
    fill(hub, published);
    const std::optional<quint64> resumed = hub.resumeAfter(lastEventId);
    QCOMPARE(resumed.has_value(), after >= 0);
    if (!resumed)
        return;
    QCOMPARE(*resumed, quint64(after));
    // And the sender gets exactly the events after it.
    std::vector<StreamEvent> events;
    // A client already at the last event has nothing left to receive, so there is nothing to wait
    // for.
    if (after == published)
        return;
    // With a zero timeout, events already in the ring are still returned.
    QCOMPARE(hub.waitAfter(*resumed, 0ms, events), EventHub::Wait::Events);
    QCOMPARE(int(events.size()), published - after);
    for (std::size_t i = 0; i < events.size(); ++i) {
        // The events come back consecutive and oldest first. For example, after 2 with 5 published
        // the numbers are 3, 4 and 5, and the data is "3", "4" and "5".
        QCOMPARE(events[i].number, quint64(after) + 1 + i);
        QCOMPARE(events[i].data, QByteArray::number(after + 1 + int(i)));
    }
}

void tst_EventHub::waitGivesTheEventsAfter() {
    EventHub hub(EventHub::DefaultCapacity, "e1");
    fill(hub, 10001);
    std::vector<StreamEvent> events;
    // Asking after 9998 gives 9999, 10000 and 10001.
    QCOMPARE(hub.waitAfter(9998, 0ms, events), EventHub::Wait::Events);
    QCOMPARE(events.size(), std::size_t(3));
    QCOMPARE(events.front().number, 9999u);
    QCOMPARE(events.back().number, 10001u);
    QCOMPARE(events.back().type, QByteArray("room"));
    // The oldest of the last 10,000 is still there.
    QCOMPARE(hub.waitAfter(1, 0ms, events), EventHub::Wait::Events);
    QCOMPARE(events.size(), std::size_t(10000));
}

void tst_EventHub::waitForEventsGoneSaysSo() {
    // A ring of 3 with 5 published keeps 3..5. After 1 needs event 2, which is gone; after 2 gets
    // all three.
    EventHub hub(3, "e1");
    fill(hub, 5);
    std::vector<StreamEvent> events;
    QCOMPARE(hub.waitAfter(1, 0ms, events), EventHub::Wait::Gone);
    QVERIFY(events.empty());
    QCOMPARE(hub.waitAfter(2, 0ms, events), EventHub::Wait::Events);
    QCOMPARE(events.size(), std::size_t(3));
}

void tst_EventHub::waitTimesOut() {
    EventHub hub(3, "e1");
    fill(hub, 2);
    std::vector<StreamEvent> events;
    // Nothing past 2 arrives within 1 ms.
    QCOMPARE(hub.waitAfter(2, 1ms, events), EventHub::Wait::TimedOut);
    QVERIFY(events.empty());
}

void tst_EventHub::publishWakesWaitingSender() {
    EventHub hub(3, "e1");
    std::vector<StreamEvent> events;
    // It starts as something other than Events, so the comparison below fails unless the sender
    // itself set it.
    EventHub::Wait waited = EventHub::Wait::TimedOut;
    // An hour's wait: only the event ends it.
    std::thread sender([&] { waited = hub.waitAfter(0, 1h, events); });
    hub.publish("room", "{\"a\":1}");
    sender.join();
    QCOMPARE(waited, EventHub::Wait::Events);
    QCOMPARE(events.size(), std::size_t(1));
    QCOMPARE(events[0].data, QByteArray("{\"a\":1}"));
}

void tst_EventHub::stopWakesEveryWaitingSender() {
    EventHub hub(3, "e1");
    std::vector<std::thread> senders;
    // Each slot starts as something other than Stopped, so each Stopped must come from its own
    // sender.
    std::vector<EventHub::Wait> waited(4, EventHub::Wait::Events);
    for (std::size_t i = 0; i < waited.size(); ++i)
        senders.emplace_back([&, i] {
            std::vector<StreamEvent> events;
            waited[i] = hub.waitAfter(0, 1h, events);
        });
    // Some senders may not be waiting yet when the stop comes. The check at the end shows they
    // return Stopped anyway.
    hub.stop();
    for (std::thread& sender : senders)
        sender.join();
    for (EventHub::Wait w : waited)
        QCOMPARE(w, EventHub::Wait::Stopped);
    // A sender that comes after the stop does not wait either.
    std::vector<StreamEvent> events;
    QCOMPARE(hub.waitAfter(0, 1h, events), EventHub::Wait::Stopped);
    QVERIFY(hub.stopped());
}

QTEST_GUILESS_MAIN(tst_EventHub)
#include "tst_EventHub.moc"
