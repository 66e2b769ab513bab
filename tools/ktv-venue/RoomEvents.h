#pragma once

#include "EventHub.h"

#include <array>
#include <memory>
#include <optional>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QTimer>
#include <vector>

namespace ktv::venue {

class VenueRoom;

// What the event stream tells of the rooms, published into the hub in the rooms' thread:
//   room      a room's summary (as GET /api/v1/rooms lists it) once it changed: on line or
//             off line at once, anything else (masters, mute, modes, the reference's
//             differences, the last change) at most once per SummaryInterval per room;
//   settings  {"room": NAME, "settings": {KEY: value}}: the settings whose known value
//             changed (a write of this program's, the watch finding another program's,
//             the synchronisation), at the same pace;
// and whatever else is published through publish() (the audit file's health, jobs).
class RoomEvents : public QObject {
    Q_OBJECT
public:
    // A room's changes are gathered for this long before they are told.
    static constexpr int SummaryInterval = 75; // ms

    RoomEvents(EventHub& hub, const std::vector<VenueRoom*>& rooms, QObject* parent = nullptr);
    ~RoomEvents() override;

    // Publishes an event of any type; its number.
    quint64 publish(const QString& type, const QJsonObject& data);

    // The full state as the stream's first event: {"rooms": [summaries]} and the number
    // of the last event it includes. In the rooms' thread.
    StreamEvent state() const;

    EventHub& hub() { return m_hub; }

private:
    struct Tracked;
    void touch(Tracked& tracked);
    // Publishes what changed since the room's last events.
    void tell(Tracked& tracked);

    EventHub& m_hub;
    std::vector<VenueRoom*> m_rooms;
    std::vector<std::unique_ptr<Tracked>> m_tracked;
};

} // namespace ktv::venue
