#include "VenueRoom.h"

namespace ktv::venue {

VenueRoom::VenueRoom(RoomConfig config, LinkTimings timings, QObject* parent)
    : QObject(parent), m_config(std::move(config)), m_session(options(m_config, timings)),
      m_since(QDateTime::currentDateTimeUtc()) {
    if (m_config.reference)
        m_session.state().assign(*m_config.reference);
    connect(&m_session.link(), &DeviceLink::connectedChanged, this, [this](bool connected) {
        m_online = connected;
        m_since = QDateTime::currentDateTimeUtc();
        emit onlineChanged(connected);
    });
    connect(&m_session.edits(), &LiveEdits::masterVolumeWriting, this,
            [this](int g, bool waiting) { m_volumeWrites[g] += waiting ? 1 : -1; });
    // After the mirror has taken the answer, before the live edits follow the volumes.
    connect(&m_session.link(), &DeviceLink::commandAnswered, this, &VenueRoom::adoptMasterVolumes);
}

void VenueRoom::adoptMasterVolumes() {
    for (int g = 0; g < VolumeGroupCount; ++g) {
        // While a write of the volume waits, a read answered before it went out tells
        // a volume the processor is about to leave.
        const std::optional<int> played = m_session.mirror().masterVolume(g);
        if (m_volumeWrites[g] == 0 && played && *played != m_session.state().masterVolume(g))
            m_session.state().setMasterVolume(g, *played);
    }
}

SessionOptions VenueRoom::options(const RoomConfig& config, LinkTimings timings) {
    SessionOptions o;
    o.timings = timings;
    o.syncAfterConnect = config.reference != nullptr;
    const QString port = config.port;
    // The room's port in COM1's place: the scan tries it alone.
    o.ports = [port] { return QStringList{port}; };
    return o;
}

void VenueRoom::start() {
    m_session.connection().start();
}

} // namespace ktv::venue
