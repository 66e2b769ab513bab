/*
 * Builds the JSON the API and the event stream tell of a room, reading its session's mirror and
 * panel state, its reference preset and its last change. roomSummary gathers the room's identity,
 * its standing against the reference, its masters, mute and modes; roomDetail starts from that
 * summary and adds each setting's processor and reference value. Whatever the mirror does not know
 * yet comes out as JSON null rather than being left out, so every object has the same keys.
 */
#include "RoomJson.h"

#include "core/link/ProcessorMirror.h"
#include "core/presets/PresetComparison.h"
#include "SettingKeys.h"
#include "VenueRoom.h"

#include <QJsonArray>

namespace ktv::venue {

namespace {

QJsonValue optionalValue(const std::optional<int>& value) {
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

// The processor against the reference preset: the settings known to differ, and
// whether it holds the reference whole (null while some setting is not known and none
// differs). Without a reference, neither is known. The key position and the master
// volumes are no part of a preset.
void putReferenceStep(QJsonObject& json, const VenueRoom& room) {
    // With no reference preset, both keys are still written, as null, so a reader never has to
    // test whether they are there.
    if (!room.reference()) {
        json.insert(QStringLiteral("in_step"), QJsonValue::Null);
        json.insert(QStringLiteral("differences"), QJsonValue::Null);
        return;
    }
    // in_step follows from the comparison: any setting known to differ makes it false, e.g. 1
    // differing and 3 unknown gives false; 0 differing and 2 unknown gives null; 0 of both gives
    // true.
    const ProcessorStep step = compareWithProcessor(*room.reference(), room.session().mirror());
    const int differences = int(step.onlyInPanel.size());
    json.insert(QStringLiteral("differences"), differences);
    json.insert(QStringLiteral("in_step"), differences > 0    ? QJsonValue(false)
                                           : step.unknown > 0 ? QJsonValue(QJsonValue::Null)
                                                              : QJsonValue(true));
}

} // namespace

QString isoTime(const QDateTime& time) {
    // Converting to UTC first means times taken in any zone read alike and compare as text.
    return time.toUTC().toString(Qt::ISODateWithMs);
}

QJsonObject roomSummary(const VenueRoom& room) {
    const ProcessorMirror& mirror = room.session().mirror();
    const PanelState& state = room.session().state();
    QJsonObject json;
    json.insert(QStringLiteral("name"), room.name());
    json.insert(QStringLiteral("port"), room.port());
    json.insert(QStringLiteral("online"), room.online());
    json.insert(QStringLiteral("since"), isoTime(room.since()));
    putReferenceStep(json, room);
    QJsonArray masters;
    for (int g = 0; g < VolumeGroupCount; ++g)
        masters.append(optionalValue(mirror.masterVolume(g)));
    json.insert(QStringLiteral("masters"), masters);
    // Mute is read through the preset key that the global Mute setting maps to, so it is the
    // mirror's held value for that key.
    const SettingKey* mute = findSettingKey(QString::fromLatin1(globalInfo(GlobalSetting::Mute).presetKey));
    const std::optional<int> muted = mirror.held(mute->presetIndex);
    // Any nonzero held value counts as muted.
    json.insert(QStringLiteral("mute"), muted ? QJsonValue(*muted != 0) : QJsonValue(QJsonValue::Null));
    // The modes are the ones this program made the rows play: the processor tells none.
    json.insert(QStringLiteral("modes"),
                QJsonObject{{QStringLiteral("music"), modeChoices(0).value(state.musicMode())},
                            {QStringLiteral("mic"), modeChoices(1).value(state.micMode())},
                            {QStringLiteral("effect"),
                             modeChoices(2).value(echoIndexFromSelector(state.echoSelector()))}});
    // Written as null when there is no change yet, keeping the summary's key set fixed.
    if (const std::optional<RoomChange>& change = room.lastChange())
        json.insert(QStringLiteral("last_change"),
                    QJsonObject{{QStringLiteral("time"), isoTime(change->time)},
                                {QStringLiteral("by"), change->by},
                                {QStringLiteral("what"), change->what}});
    else
        json.insert(QStringLiteral("last_change"), QJsonValue::Null);
    return json;
}

QJsonObject roomDetail(const VenueRoom& room) {
    // Built on roomSummary so that the detail always carries every summary field as well.
    QJsonObject json = roomSummary(room);
    const ProcessorMirror& mirror = room.session().mirror();
    QJsonObject settings;
    for (const SettingKey& key : settingKeys()) {
        // The reference starts as null, so master volumes, which no preset holds, always show a
        // null reference.
        QJsonValue processor, reference = QJsonValue::Null;
        if (key.kind == SettingKey::Kind::Preset) {
            processor = optionalValue(mirror.held(key.presetIndex));
            // Without a reference preset, a preset key keeps its null reference next to the
            // processor's value.
            if (room.reference())
                reference = settingRaw(*room.reference(), presetKeys()[key.presetIndex]);
        } else if (key.kind == SettingKey::Kind::MasterVolume) {
            processor = optionalValue(mirror.masterVolume(key.group));
        } else {
            continue; // the modes stand in `modes`
        }
        settings.insert(key.name, QJsonObject{{QStringLiteral("processor"), processor},
                                              {QStringLiteral("reference"), reference}});
    }
    json.insert(QStringLiteral("settings"), settings);
    return json;
}

} // namespace ktv::venue
