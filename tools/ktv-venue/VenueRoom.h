#pragma once

#include "core/link/PanelSession.h"
#include "RoomsFile.h"

#include <array>
#include <optional>
#include <QDateTime>
#include <QObject>
#include <QString>

namespace ktv::venue {

// The last change this program wrote to a room: when, by whom (the client), what.
struct RoomChange {
    QDateTime time;
    QString by;
    QString what;
};

// One room of the venue: its processor held by a session of its own on the port the rooms
// file gives (scanned again and again while it does not answer, never any other port),
// synchronised on connecting as the panel is, with the watch on; and what the API tells of
// it besides (since when it is on line or off, the last change).
//
// A room with a reference preset starts from it: it is what the room is meant to hold,
// written into its current modes on connecting. A room without one is written nothing on
// connecting: its processor keeps what it holds, and the watch learns it. The master
// volumes are the processor's: a volume read from it becomes the room's, so that nothing
// writes an older volume back over a change made at the amplifier or by another program.
class VenueRoom : public QObject {
    Q_OBJECT
public:
    // `timings`: the link's intervals (the real ones but for tests).
    explicit VenueRoom(RoomConfig config, LinkTimings timings = {}, QObject* parent = nullptr);

    // Starts the scan (the first after LinkTimings::firstScan) and the keep-alive.
    void start();

    const QString& name() const { return m_config.name; }
    const QString& port() const { return m_config.port; }
    // The reference preset's settings; nullptr without one.
    const PanelState* reference() const { return m_config.reference.get(); }
    // What a token below admin may write to it.
    const GuestLimits& guestLimits() const { return m_config.guest; }

    PanelSession& session() { return m_session; }
    const PanelSession& session() const { return m_session; }
    bool online() const { return m_online; }
    // Since when the room is on line (or off line; at first, since the program started).
    QDateTime since() const { return m_since; }

    const std::optional<RoomChange>& lastChange() const { return m_lastChange; }
    void setLastChange(RoomChange change) {
        m_lastChange = std::move(change);
        emit lastChangeChanged();
    }

signals:
    // The room came on line or went off line (online() and since() tell it already).
    void onlineChanged(bool online);
    void lastChangeChanged();

private:
    static SessionOptions options(const RoomConfig& config, LinkTimings timings);
    void adoptMasterVolumes();

    RoomConfig m_config;
    PanelSession m_session;
    QDateTime m_since;
    bool m_online = false;
    std::optional<RoomChange> m_lastChange;
    std::array<int, VolumeGroupCount> m_volumeWrites{}; // master volume writes not yet ended
};

} // namespace ktv::venue
