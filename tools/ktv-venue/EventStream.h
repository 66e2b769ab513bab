#pragma once

#include "VenueServer.h"

#include <atomic>
#include <chrono>
#include <optional>
#include <QtGlobal>

namespace httplib {
class DataSink;
struct Request;
struct Response;
} // namespace httplib

namespace ktv::venue {

class EventHub;
class RoomEvents;
struct StreamEvent;

// GET /api/v1/events: the event stream as Server-Sent Events (text/event-stream). First
// the full state (`event: state`, unless the client's Last-Event-ID names an event whose
// followers are all still kept: then those), then each event as it is published, with
// its id; a comment line when nothing was sent for KeepAlive. A sender that falls so far
// behind that its next events are gone sends the full state again.
//
// Each stream is sent by a worker of the server, which waits for the hub's events; the
// full state is made in the rooms' thread. stop() ends every stream at once.
class EventStream {
public:
    static constexpr std::chrono::seconds KeepAlive{15};
    // Each open stream holds a worker of the server: past these many, a stream is refused
    // (503), so that the other requests are still served.
    static constexpr int MaxStreams = VenueServer::Workers / 2;
    static constexpr char Path[] = "/api/v1/events";

    explicit EventStream(RoomEvents& events);

    // Whether `request` asks for the stream.
    static bool wants(const httplib::Request& request);
    // In a worker: answers `request` with the stream.
    void open(const httplib::Request& request, httplib::Response& response);
    // Ends every stream, and refuses new ones.
    void stop();

private:
    // What one stream has sent: the number of its last event, or not even the state. It
    // lives as long as its stream, which it counts among the open ones.
    struct Cursor {
        explicit Cursor(std::atomic<int>& open) : open(open) {}
        ~Cursor() { --open; }
        Cursor(const Cursor&) = delete;
        Cursor& operator=(const Cursor&) = delete;
        std::atomic<int>& open;
        quint64 after = 0;
        bool needsState = true;
    };
    // Sends the stream's next events, or waits for them (at most KeepAlive); false ends
    // the stream.
    bool send(Cursor& cursor, httplib::DataSink& sink);
    // The full state, made in the rooms' thread; none when the service stops first.
    std::optional<StreamEvent> fullState();

    RoomEvents& m_events;
    EventHub& m_hub;
    std::atomic<int> m_open{0};
};

} // namespace ktv::venue
