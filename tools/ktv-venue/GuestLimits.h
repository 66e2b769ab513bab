#pragma once

#include <optional>
#include <QString>
#include <QStringList>
#include <vector>

namespace ktv::venue {

struct SettingKey;

// What a room lets a token below admin write (the rooms file's guest lines):
//
//   guest.keys = VOL0, VOL1, VOL2, MUTE, MusicMode    only these keys (none: every key)
//   guest.VOL0 = 0..40                                 a number key only within bounds
//
// A room without guest lines limits nothing beyond the settings' own ranges.
class GuestLimits {
public:
    enum class Verdict { Allowed, KeyNotAllowed, OutOfBounds };

    // Takes the line `key = value` of a rooms file (`key` begins with "guest."): the
    // reason it is refused, or none.
    std::optional<QString> take(const QString& key, const QString& value);

    Verdict check(const SettingKey& key, int value) const;
    // The keys allowed, as guest.keys names them (empty: every key).
    QStringList allowedKeys() const;
    // "0..40": the bounds of `key`, or "" when it has none.
    QString boundsText(const SettingKey& key) const;

private:
    struct Bound {
        const SettingKey* key;
        int low, high;
    };
    std::optional<std::vector<const SettingKey*>> m_keys;
    std::vector<Bound> m_bounds;
};

} // namespace ktv::venue
