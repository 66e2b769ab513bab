/*
 * Turns the bodies of the mute and volume verbs into the settings object a PATCH would carry. A
 * wrong or missing field instead yields a VerbRequest with empty settings and the field's name and
 * expectation. A volume step is resolved here into an absolute value, read from the room's session
 * at the time of the call.
 */
#include "VerbRequest.h"

#include "core/link/ProcessorMirror.h"
#include "VenueRoom.h"

#include <algorithm>
#include <array>
#include <QJsonValue>

namespace ktv::venue {

namespace {

// The master volume groups by their API name, in group order.
constexpr std::array<const char*, VolumeGroupCount> GroupNames{"music", "mic", "effect"};

// Empty settings mark the refusal; the caller tells it by `refusedKey`.
VerbRequest refuse(const QString& key, const QString& takes) {
    return VerbRequest{{}, key, takes};
}

} // namespace

VerbRequest VerbRequest::mute(const QJsonObject& body) {
    const QJsonValue on = body.value(QStringLiteral("on"));
    // Any key besides "on" refuses the whole body, so {"on": true, "x": 1} is not muted.
    if (!on.isBool() || body.size() != 1)
        return refuse(QStringLiteral("on"), QStringLiteral("true or false"));
    // The one setting is the mute's preset key, with the JSON bool kept as it came.
    return VerbRequest{{{QString::fromLatin1(globalInfo(GlobalSetting::Mute).presetKey), on}}, {}, {}};
}

VerbRequest VerbRequest::volume(const QJsonObject& body, const VenueRoom& room) {
    // A missing "group" counts as music. A non-string value also reads as "music" here, so the
    // check below refuses it separately.
    const QString groupName = body.value(QStringLiteral("group")).toString(QStringLiteral("music"));
    const auto named = std::find_if(GroupNames.begin(), GroupNames.end(),
                                    [&](const char* name) { return groupName == QLatin1String(name); });
    if (named == GroupNames.end() ||
        (body.contains(QStringLiteral("group")) && !body.value(QStringLiteral("group")).isString()))
        return refuse(QStringLiteral("group"), QStringLiteral("music, mic or effect"));
    // The index in GroupNames is the volume group, so "mic" gives g = 1 and the key "VOL1".
    const int g = int(named - GroupNames.begin());
    const QString key = QStringLiteral("VOL%1").arg(g);
    const QJsonValue step = body.value(QStringLiteral("step"));
    const QJsonValue value = body.value(QStringLiteral("value"));
    const QString stepOrValue = QStringLiteral("an integer step, or a value 0..%1").arg(MasterVolumeMax);
    // Exactly one of "step" and "value" must be given; both or neither is refused.
    if (step.isUndefined() == value.isUndefined())
        return refuse(QStringLiteral("step"), stepOrValue);
    // A value is not range-checked here: it passes on as the setting's own value.
    if (!value.isUndefined())
        return VerbRequest{{{key, value}}, {}, {}}; // checked as a setting's value is
    // A step must be a JSON number equal to its integer, so 1.5 or "1" is refused.
    if (!step.isDouble() || step.toDouble() != double(step.toInt()))
        return refuse(QStringLiteral("step"), stepOrValue);
    const std::optional<int> played = room.session().mirror().masterVolume(g);
    // The volume the processor last reported wins over the session's state; the state is used only
    // when the mirror has none.
    const int from = played ? *played : room.session().state().masterVolume(g);
    // Clamped to the fader: from 3 with step -5 gives 0, and from MasterVolumeMax with step 2
    // stays at MasterVolumeMax.
    return VerbRequest{{{key, std::clamp(from + step.toInt(), 0, MasterVolumeMax)}}, {}, {}};
}

} // namespace ktv::venue
