#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

namespace ktv::venue {

class VenueRoom;

// Every time the API and the audit file tell: ISO 8601 in UTC, with milliseconds.
QString isoTime(const QDateTime& time);

// A room as GET /api/v1/rooms lists it: name, port, online, since, in_step, differences,
// masters, mute, modes, last_change. What is not known yet is null.
QJsonObject roomSummary(const VenueRoom& room);
// The same with `settings`: every setting by its key, with what the processor holds
// and what the reference preset holds (null where not known, or without a reference).
QJsonObject roomDetail(const VenueRoom& room);

} // namespace ktv::venue
