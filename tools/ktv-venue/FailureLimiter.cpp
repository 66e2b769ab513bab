/*
 * Keeps, per address, the times of its recent failed authentications under one mutex: fail()
 * records one and retryAfter() tells how long the address must wait. Both first drop the times
 * older than Window, and fail() trims to MaxFailures, so each deque holds at most MaxFailures
 * times, oldest first. retryAfter() counts the wait from the oldest time, the first to leave the
 * window.
 */
#include "FailureLimiter.h"

#include <QHostAddress>

namespace ktv::venue {

bool FailureLimiter::exempt(const std::string& address) const {
    return m_exemptLoopback && QHostAddress(QString::fromStdString(address)).isLoopback();
}

void FailureLimiter::forgetOld(std::deque<Clock::time_point>& failures, Clock::time_point now) const {
    // The times are pushed in order, so the old ones are all at the front; a time exactly Window
    // old counts as gone already.
    while (!failures.empty() && now - failures.front() >= Window)
        failures.pop_front();
}

int FailureLimiter::retryAfter(const std::string& address, Clock::time_point now) {
    if (exempt(address))
        return 0;
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_failures.find(address);
    if (found == m_failures.end())
        return 0;
    forgetOld(found->second, now);
    if (int(found->second.size()) < MaxFailures)
        return 0;
    // Whole seconds, rounded up: a client that waits that long finds a place.
    const auto wait = found->second.front() + Window - now;
    // Here wait is above zero, since forgetOld dropped any time Window old or older; e.g. with the
    // oldest failure 59.2 s ago, wait is 0.8 s and the answer is 1, never 0, which would mean "may
    // try".
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(wait).count();
    return int(std::max<decltype(seconds)>(1, seconds));
}

void FailureLimiter::fail(const std::string& address, Clock::time_point now) {
    if (exempt(address))
        return;
    const std::lock_guard<std::mutex> lock(m_mutex);
    // The sweep walks every address, but only while the map is past SweepAbove, and drops those
    // whose failures have all left the window; addresses with recent failures stay, so the map may
    // still be larger afterwards.
    if (m_failures.size() > SweepAbove)
        for (auto it = m_failures.begin(); it != m_failures.end();) {
            forgetOld(it->second, now);
            it = it->second.empty() ? m_failures.erase(it) : std::next(it);
        }
    std::deque<Clock::time_point>& failures = m_failures[address];
    forgetOld(failures, now);
    failures.push_back(now);
    // Only the last MaxFailures tell when the address may try again.
    while (int(failures.size()) > MaxFailures)
        failures.pop_front();
}

} // namespace ktv::venue
