/*
 * Serves the server-sent event stream. open() admits at most MaxStreams streams at once, resumes a
 * client from its Last-Event-ID when the hub still keeps every later event, and installs a chunked
 * provider. Each call of send() writes one chunk. It sends the full state when the client needs
 * it; otherwise the events after its cursor, or a keep-alive comment when none arrive within
 * KeepAlive. A cursor whose events are gone falls back to the full state, and a stopped hub ends
 * the stream. The full state is made by RoomEvents in its own thread, reached through a queued
 * call.
 */
#include "EventStream.h"

#include "EventHub.h"
#include "RoomEvents.h"
#include "VenueApi.h"
#include "VenueTexts.h"

#include <future>
#include <httplib.h>
#include <memory>
#include <string>
#include <vector>

namespace ktv::venue {

namespace {

// How often a worker waiting for the full state looks whether the service stops.
constexpr std::chrono::milliseconds StopCheck(50);
// When a client refused for too many streams may try again.
constexpr std::chrono::seconds RetryAfter(5);

std::string framed(const EventHub& hub, const StreamEvent& event) {
    std::string text = "id: ";
    text += hub.idOf(event.number).toStdString();
    text += "\nevent: ";
    text += event.type.toStdString();
    text += "\ndata: ";
    text += event.data.toStdString(); // compact JSON: one line
    text += "\n\n";
    return text;
}

} // namespace

EventStream::EventStream(RoomEvents& events) : m_events(events), m_hub(events.hub()) {}

bool EventStream::wants(const httplib::Request& request) {
    return request.method == "GET" && request.path == Path;
}

void EventStream::stop() {
    m_hub.stop();
}

std::optional<StreamEvent> EventStream::fullState() {
    // The promise is shared with the queued lambda, so it stays alive even if this worker has
    // given up and returned.
    auto promise = std::make_shared<std::promise<StreamEvent>>();
    std::future<StreamEvent> made = promise->get_future();
    RoomEvents* events = &m_events;
    QMetaObject::invokeMethod(
        events, [events, promise] { promise->set_value(events->state()); }, Qt::QueuedConnection);
    // Polling in StopCheck steps lets a stopping service free this worker even when the rooms'
    // thread never runs the queued call.
    while (made.wait_for(StopCheck) != std::future_status::ready)
        if (m_hub.stopped())
            return std::nullopt;
    return made.get();
}

void EventStream::open(const httplib::Request& request, httplib::Response& response) {
    // The count is raised first and then compared, and a refused stream takes its count back at
    // once.
    if (++m_open > MaxStreams) {
        --m_open;
        response.status = 503;
        response.set_header("Retry-After", std::to_string(RetryAfter.count()));
        response.set_content(
            VenueApi::error(503, QString::fromLatin1(TooManyStreams).arg(MaxStreams)).body.toStdString(),
            "application/json");
        return;
    }
    auto cursor = std::make_shared<Cursor>(m_open);
    const std::optional<quint64> resumed =
        m_hub.resumeAfter(QByteArray::fromStdString(request.get_header_value("Last-Event-ID")));
    // Without a resumable id, the cursor keeps its own defaults. With one, the full state is
    // skipped and the stream continues after that number.
    if (resumed) {
        cursor->after = *resumed;
        cursor->needsState = false;
    }
    response.set_header("Cache-Control", "no-cache");
    response.set_chunked_content_provider(
        "text/event-stream",
        [this, cursor](std::size_t, httplib::DataSink& sink) { return send(*cursor, sink); });
}

bool EventStream::send(Cursor& cursor, httplib::DataSink& sink) {
    // Returning false breaks the stream off and closes its connection: a stream ended
    // with its last chunk would leave the connection waiting for a next request, and
    // the stopping server waiting for that.
    if (cursor.needsState) {
        const std::optional<StreamEvent> state = fullState();
        if (!state)
            return false;
        cursor.needsState = false;
        // The next wait starts after the state's own number, so only newer events follow it.
        cursor.after = state->number;
        const std::string text = framed(m_hub, *state);
        return sink.write(text.data(), text.size());
    }
    std::vector<StreamEvent> events;
    switch (m_hub.waitAfter(cursor.after, KeepAlive, events)) {
    case EventHub::Wait::Events: {
        std::string text;
        for (const StreamEvent& event : events)
            text += framed(m_hub, event);
        // A result of Events means m_last > after and the events are still kept, so `events` is
        // never empty here.
        cursor.after = events.back().number;
        return sink.write(text.data(), text.size());
    }
    case EventHub::Wait::TimedOut: {
        // A line that starts with a colon is a comment in the event-stream format; clients ignore
        // it, but it keeps the connection in use.
        static const std::string comment = ": keep-alive\n\n";
        return sink.write(comment.data(), comment.size());
    }
    case EventHub::Wait::Gone:
        // Nothing is written here; the provider is called again, and that call sends the full
        // state.
        cursor.needsState = true;
        return true;
    case EventHub::Wait::Stopped:
        break;
    }
    return false;
}

} // namespace ktv::venue
