#include "VenueRoom.h"

namespace ktv::venue {

VenueRoom::VenueRoom(RoomConfig config, LinkTimings timings, QObject* parent)
    : QObject(parent), m_config(std::move(config)), m_session(options(m_config.port, timings)),
      m_since(QDateTime::currentDateTimeUtc()) {
    if (m_config.reference)
        m_session.state().assign(*m_config.reference);
    connect(&m_session.link(), &DeviceLink::connectedChanged, this, [this](bool connected) {
        m_online = connected;
        m_since = QDateTime::currentDateTimeUtc();
        emit onlineChanged(connected);
    });
}

SessionOptions VenueRoom::options(const QString& port, LinkTimings timings) {
    SessionOptions o;
    o.timings = timings;
    // The room's port in COM1's place: the scan tries it alone.
    o.ports = [port] { return QStringList{port}; };
    return o;
}

void VenueRoom::start() {
    m_session.connection().start();
}

} // namespace ktv::venue
