#pragma once

#include <optional>
#include <QJsonObject>
#include <QString>

namespace ktv::venue {

class VenueRoom;

// The simple verbs for integrators, as the settings they write:
//   POST /api/v1/rooms/{name}/mute    {"on": true}
//   POST /api/v1/rooms/{name}/volume  {"group": "music", "step": 1} or {"group": "mic", "value": 40}
// ("group" music, mic or effect; music when not given). A step counts from the volume the
// room plays and stops at the fader's ends.
struct VerbRequest {
    QJsonObject settings; // the PATCH body it stands for
    QString refusedKey;   // a field that is missing or wrong: refused (422) with `takes`
    QString takes;

    static VerbRequest mute(const QJsonObject& body);
    static VerbRequest volume(const QJsonObject& body, const VenueRoom& room);
};

} // namespace ktv::venue
