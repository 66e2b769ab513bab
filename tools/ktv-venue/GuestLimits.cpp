/*
 * Collects a room's guest lines into an optional list of allowed keys and a list of bounds, then
 * answers whether a guest may write a value to a setting. take() is called once per guest line
 * while the rooms file is read and returns the refusal text; check(), allowedKeys() and
 * boundsText() only read what was collected. Keys are compared by the address of their SettingKey,
 * as findSettingKey returns it.
 */
#include "GuestLimits.h"

#include "SettingKeys.h"
#include "VenueTexts.h"

#include <algorithm>
#include <QJsonValue>

namespace ktv::venue {

namespace {

constexpr char Prefix[] = "guest.";

// "LOW..HIGH" of whole numbers, each one `key` takes.
std::optional<std::pair<int, int>> boundsOf(const SettingKey& key, const QString& text) {
    const QStringList parts = text.split(QStringLiteral(".."));
    if (parts.size() != 2)
        return std::nullopt;
    bool lowNumber = false, highNumber = false;
    const int low = parts[0].trimmed().toInt(&lowNumber);
    const int high = parts[1].trimmed().toInt(&highNumber);
    if (!lowNumber || !highNumber || low > high || !settingValue(key, QJsonValue(low)) ||
        !settingValue(key, QJsonValue(high)))
        return std::nullopt;
    return std::make_pair(low, high);
}

} // namespace

std::optional<QString> GuestLimits::take(const QString& key, const QString& value) {
    // The name after "guest.": sizeof Prefix counts the terminating zero, hence the minus 1; e.g.
    // "guest.VOL0" gives "VOL0". The prefix itself is not checked here.
    const QString name = key.mid(int(sizeof Prefix) - 1);
    if (name.compare(QLatin1String("keys"), Qt::CaseInsensitive) == 0) {
        std::vector<const SettingKey*> keys;
        for (const QString& listed : value.split(',')) {
            const SettingKey* found = findSettingKey(listed.trimmed());
            if (!found)
                return QString::fromLatin1(GuestNoSuchSetting).arg(key, listed.trimmed());
            if (std::find(keys.begin(), keys.end(), found) != keys.end())
                return QString::fromLatin1(GuestKeyTwice).arg(found->name);
            keys.push_back(found);
        }
        // A later guest.keys line replaces the earlier list whole; a refused line leaves the
        // earlier list, since m_keys is set only after every name was found.
        m_keys = std::move(keys);
        return std::nullopt;
    }
    const SettingKey* found = findSettingKey(name);
    if (!found)
        return QString::fromLatin1(GuestNoSuchSetting).arg(key, name);
    if (found->kind == SettingKey::Kind::Mode)
        return QString::fromLatin1(GuestModeBounds).arg(key);
    const auto bounds = boundsOf(*found, value);
    if (!bounds)
        return QString::fromLatin1(GuestBadBounds).arg(key, value, settingTakes(*found));
    // Bounds lines add up: two for one key are both kept, and check() refuses a value outside
    // either of them.
    m_bounds.push_back({found, bounds->first, bounds->second});
    return std::nullopt;
}

GuestLimits::Verdict GuestLimits::check(const SettingKey& key, int value) const {
    // Without a guest.keys line m_keys holds no list, and every key passes this step.
    if (m_keys && std::find(m_keys->begin(), m_keys->end(), &key) == m_keys->end())
        return Verdict::KeyNotAllowed;
    for (const Bound& bound : m_bounds)
        if (bound.key == &key && (value < bound.low || value > bound.high))
            return Verdict::OutOfBounds;
    return Verdict::Allowed;
}

QStringList GuestLimits::allowedKeys() const {
    QStringList names;
    if (m_keys)
        for (const SettingKey* key : *m_keys)
            names << key->name;
    return names;
}

QString GuestLimits::boundsText(const SettingKey& key) const {
    for (const Bound& bound : m_bounds)
        if (bound.key == &key)
            return QStringLiteral("%1..%2").arg(bound.low).arg(bound.high);
    return {};
}

} // namespace ktv::venue
