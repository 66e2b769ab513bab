/*
 * Keeps the latest events in a bounded ring under one mutex. publish() numbers and appends each
 * event, drops the oldest past capacity, and wakes every waiter. waitAfter() blocks a reader until
 * a newer number, stop() or its timeout, then copies what the reader lacks. resumeAfter() turns a
 * Last-Event-ID back into a number only when its epoch is this run's and the ring still holds
 * every event after it.
 */
#include "EventHub.h"

#include <QRandomGenerator>

namespace ktv::venue {

namespace {

QByteArray randomEpoch() {
    // A random 32-bit value written in hex.
    return QByteArray::number(QRandomGenerator::system()->generate(), 16);
}

} // namespace

EventHub::EventHub(std::size_t capacity, QByteArray epoch)
    : m_capacity(capacity < 1 ? 1 : capacity), m_epoch(epoch.isEmpty() ? randomEpoch() : std::move(epoch)) {}

QByteArray EventHub::idOf(quint64 number) const {
    return m_epoch + '-' + QByteArray::number(number);
}

quint64 EventHub::publish(const QByteArray& type, const QByteArray& data) {
    quint64 number;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        number = ++m_last;
        m_ring.push_back({number, type, data});
        if (m_ring.size() > m_capacity)
            m_ring.pop_front();
    }
    // Notified after the lock is released, so woken senders need not block on it at once.
    m_published.notify_all();
    return number;
}

quint64 EventHub::lastNumber() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_last;
}

bool EventHub::keeps(quint64 after) const {
    // The ring holds the numbers [front, m_last]; after m_last nothing is missed.
    return after == m_last || (!m_ring.empty() && after + 1 >= m_ring.front().number && after < m_last);
}

std::optional<quint64> EventHub::resumeAfter(const QByteArray& lastEventId) const {
    const int dash = lastEventId.lastIndexOf('-');
    if (dash < 0 || lastEventId.left(dash) != m_epoch)
        return std::nullopt;
    bool number = false;
    const quint64 after = lastEventId.mid(dash + 1).toULongLong(&number);
    if (!number)
        return std::nullopt;
    const std::lock_guard<std::mutex> lock(m_mutex);
    // A number beyond the last published one is refused, because no event of this run has had it.
    if (after > m_last || !keeps(after))
        return std::nullopt;
    return after;
}

EventHub::Wait EventHub::waitAfter(quint64 after, std::chrono::milliseconds timeout,
                                   std::vector<StreamEvent>& events) {
    events.clear();
    std::unique_lock<std::mutex> lock(m_mutex);
    // The predicate also wakes on stop(); the wait reports false only when the timeout passed with
    // neither.
    if (!m_published.wait_for(lock, timeout, [&] { return m_stopped || m_last > after; }))
        return Wait::TimedOut;
    if (m_stopped)
        return Wait::Stopped;
    if (!keeps(after))
        return Wait::Gone;
    // The ring's numbers are consecutive: the first one wanted stands at a known place.
    const auto first = m_ring.begin() + std::ptrdiff_t(after + 1 - m_ring.front().number);
    events.assign(first, m_ring.end());
    return Wait::Events;
}

void EventHub::stop() {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopped = true;
    }
    m_published.notify_all();
}

bool EventHub::stopped() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_stopped;
}

} // namespace ktv::venue
