#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <QByteArray>
#include <QtGlobal>
#include <vector>

namespace ktv::venue {

// One event of the stream: its number (from 1, one more for each event of this run), its
// type ("room", "settings", ...) and its data (compact JSON, one line).
struct StreamEvent {
    quint64 number = 0;
    QByteArray type;
    QByteArray data;
};

// The events of the stream, the last `capacity` of them kept in a ring: published in the
// rooms' thread, read by the stream's senders in the server's workers, which wait for the
// next one on a condition variable.
//
// An event's id is "EPOCH-NUMBER": the epoch is drawn anew each run, so that the id a
// client kept from an earlier run is known as gone rather than taken for one of this run.
class EventHub {
public:
    static constexpr std::size_t DefaultCapacity = 10000;

    // `epoch`: a random one when empty.
    explicit EventHub(std::size_t capacity = DefaultCapacity, QByteArray epoch = {});
    EventHub(const EventHub&) = delete;
    EventHub& operator=(const EventHub&) = delete;

    const QByteArray& epoch() const { return m_epoch; }
    QByteArray idOf(quint64 number) const;

    // Keeps the event and wakes every waiting sender; its number.
    quint64 publish(const QByteArray& type, const QByteArray& data);
    // The number of the last event published (0 before the first).
    quint64 lastNumber() const;

    // The number a client that last saw `lastEventId` resumes after, when every event
    // after it is still kept; none when it is not an id of this run or its followers are
    // gone (the client needs the full state instead).
    std::optional<quint64> resumeAfter(const QByteArray& lastEventId) const;

    enum class Wait {
        Events,   // `events` holds the events after `after`, oldest first
        TimedOut, // none came in time
        Gone,     // some after `after` are no longer kept
        Stopped,  // the hub stops: no more events
    };
    // Waits at most `timeout` for events after the number `after`.
    Wait waitAfter(quint64 after, std::chrono::milliseconds timeout, std::vector<StreamEvent>& events);

    // Wakes every waiting sender, for good: the service stops.
    void stop();
    bool stopped() const;

private:
    // With the mutex held.
    bool keeps(quint64 after) const;

    const std::size_t m_capacity;
    const QByteArray m_epoch;
    mutable std::mutex m_mutex;
    std::condition_variable m_published;
    std::deque<StreamEvent> m_ring;
    quint64 m_last = 0;
    bool m_stopped = false;
};

} // namespace ktv::venue
