/*
 * Wraps each connection's task so that `ended` runs in the same worker right after serve()
 * returns.
 */
#include "ConnectionPool.h"

namespace ktv::venue {

ConnectionPool::ConnectionPool(std::size_t workers, std::function<void()> ended)
    : httplib::ThreadPool(workers), m_ended(std::move(ended)) {}

void ConnectionPool::enqueue(std::function<void()> serve) {
    httplib::ThreadPool::enqueue([serve = std::move(serve), ended = m_ended] {
        serve();
        ended();
    });
}

} // namespace ktv::venue
