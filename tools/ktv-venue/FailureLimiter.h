#pragma once

#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace ktv::venue {

// Counts failed authentications by the address they came from: an address with
// MaxFailures of them within the last Window waits until the oldest leaves it. A
// loopback address is never held back (unless `exemptLoopback` is off, for tests): a
// local proxy brings every client through it. Safe to use from any thread.
class FailureLimiter {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int MaxFailures = 10;
    static constexpr std::chrono::seconds Window{60};
    // Addresses remembered at most; beyond, the ones whose failures are all old go.
    static constexpr std::size_t SweepAbove = 10000;

    explicit FailureLimiter(bool exemptLoopback = true) : m_exemptLoopback(exemptLoopback) {}

    // Seconds `address` must wait before it may try again at `now`; 0: it may.
    int retryAfter(const std::string& address, Clock::time_point now);
    void fail(const std::string& address, Clock::time_point now);

private:
    bool exempt(const std::string& address) const;
    void forgetOld(std::deque<Clock::time_point>& failures, Clock::time_point now) const;

    bool m_exemptLoopback;
    std::mutex m_mutex;
    std::unordered_map<std::string, std::deque<Clock::time_point>> m_failures;
};

} // namespace ktv::venue
