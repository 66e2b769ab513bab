#pragma once

#include <functional>
#include <httplib.h>

namespace ktv::venue {

// The server's worker threads: cpp-httplib's pool, which serves each connection
// accepted as one task from its first request to its close. `ended` runs in the worker
// once a connection is closed, so that what was counted for it can be let go.
class ConnectionPool : public httplib::ThreadPool {
public:
    ConnectionPool(std::size_t workers, std::function<void()> ended);
    void enqueue(std::function<void()> serve) override;

private:
    std::function<void()> m_ended;
};

} // namespace ktv::venue
