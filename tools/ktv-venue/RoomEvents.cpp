#include "RoomEvents.h"

#include "core/link/ProcessorMirror.h"
#include "RoomJson.h"
#include "SettingKeys.h"
#include "VenueRoom.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace ktv::venue {

namespace {

QByteArray compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

// A room and what was last told of it.
struct RoomEvents::Tracked {
    VenueRoom* room = nullptr;
    QJsonObject summary;                  // as last told
    std::vector<std::optional<int>> held; // by presetKeys() index, the last value known
    std::array<std::optional<int>, VolumeGroupCount> masters;
    int known = 0;              // settings and master volumes known, when last told
    std::array<int, 3> modes{}; // music, mic, echo selector, when last told
    bool summaryDue = true;     // something beyond the settings changed
    // A fixed pace: started by the first change after a quiet spell and never restarted
    // by the ones that follow, so a steady flow of changes is told, not held back.
    QTimer pace;
    QElapsedTimer sinceTold;
};

RoomEvents::RoomEvents(EventHub& hub, const std::vector<VenueRoom*>& rooms, QObject* parent)
    : QObject(parent), m_hub(hub), m_rooms(rooms) {
    for (VenueRoom* room : rooms) {
        auto tracked = std::make_unique<Tracked>();
        Tracked& t = *tracked;
        t.room = room;
        t.summary = roomSummary(*room);
        t.held.resize(presetKeys().size());
        t.pace.setSingleShot(true);
        connect(&t.pace, &QTimer::timeout, this, [this, &t] { tell(t); });
        // On line and off line are told at once, never folded into another change.
        connect(room, &VenueRoom::onlineChanged, this, [this, &t] {
            t.summaryDue = true;
            tell(t);
        });
        connect(room, &VenueRoom::lastChangeChanged, this, [this, &t] {
            t.summaryDue = true;
            touch(t);
        });
        // An answered command is what teaches the mirror (connected before this).
        DeviceLink& link = room->session().link();
        connect(&link, &DeviceLink::commandAnswered, this, [this, &t] { touch(t); });
        m_tracked.push_back(std::move(tracked));
    }
}

RoomEvents::~RoomEvents() = default;

quint64 RoomEvents::publish(const QString& type, const QJsonObject& data) {
    return m_hub.publish(type.toUtf8(), compact(data));
}

StreamEvent RoomEvents::state() const {
    QJsonArray rooms;
    for (const VenueRoom* room : m_rooms)
        rooms.append(roomSummary(*room));
    // Events are published in this thread only: none can come between the last number
    // and the summaries.
    return {m_hub.lastNumber(), QByteArrayLiteral("state"), compact({{QStringLiteral("rooms"), rooms}})};
}

void RoomEvents::touch(Tracked& t) {
    if (t.pace.isActive())
        return;
    const qint64 waited = t.sinceTold.isValid() ? t.sinceTold.elapsed() : SummaryInterval;
    // From the event loop even when the last events are long past: the change that
    // touched the room may be one of several made together.
    t.pace.start(int(std::max<qint64>(0, SummaryInterval - waited)));
}

void RoomEvents::tell(Tracked& t) {
    t.pace.stop();
    t.sinceTold.start();
    const VenueRoom& room = *t.room;
    const ProcessorMirror& mirror = room.session().mirror();
    QJsonObject changed;
    int known = 0;
    for (const SettingKey& key : settingKeys()) {
        std::optional<int>* last;
        std::optional<int> now;
        if (key.kind == SettingKey::Kind::Preset) {
            last = &t.held[key.presetIndex];
            now = mirror.held(key.presetIndex);
        } else if (key.kind == SettingKey::Kind::MasterVolume) {
            last = &t.masters[std::size_t(key.group)];
            now = mirror.masterVolume(key.group);
        } else {
            continue; // the modes are the summary's
        }
        known += now ? 1 : 0;
        // A value no longer known has not changed: the next one known is compared with
        // the last one told.
        if (now && now != *last) {
            *last = now;
            changed.insert(key.name, *now);
        }
    }
    const PanelState& state = room.session().state();
    const std::array<int, 3> modes{state.musicMode(), state.micMode(), state.echoSelector()};
    // The summary is made again only when what it tells may have changed: most rounds of
    // the watch find nothing new.
    if (t.summaryDue || !changed.isEmpty() || known != t.known || modes != t.modes) {
        t.summaryDue = false;
        t.known = known;
        t.modes = modes;
        const QJsonObject summary = roomSummary(room);
        if (summary != t.summary) {
            t.summary = summary;
            publish(QStringLiteral("room"), summary);
        }
    }
    if (!changed.isEmpty())
        publish(QStringLiteral("settings"),
                {{QStringLiteral("room"), room.name()}, {QStringLiteral("settings"), changed}});
}

} // namespace ktv::venue
