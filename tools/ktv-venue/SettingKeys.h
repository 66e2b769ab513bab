#pragma once

#include <cstddef>
#include <optional>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <vector>

namespace ktv::venue {

// A setting the API reads and writes, by the key that names it.
struct SettingKey {
    enum class Kind {
        Preset,       // a key of a preset file: "Music0.3", "INPUTSELECT", "VOL1.1", ...
        MasterVolume, // "VOL0".."VOL2": a volume group's master volume (no preset file holds it)
        Mode,         // "MusicMode", "MicMode", "EffectMode": the mode a row plays
    };
    QString name;
    Kind kind = Kind::Preset;
    std::size_t presetIndex = 0; // Preset: index into presetKeys()
    int group = 0;               // MasterVolume: the volume group; Mode: 0 music, 1 mic, 2 effect
};

// Every key: the preset file's in its order ("Type" aside), the master volumes, the modes.
const std::vector<SettingKey>& settingKeys();
// The key named `name` (ASCII case aside, as in a preset file); nullptr when none is.
const SettingKey* findSettingKey(const QString& name);

// The raw value `value` stands for: a whole number within the setting's range (a switch
// also takes true and false); a mode's name (MUSIC1, KTV2, ...) for a mode, as its
// index. None when the setting cannot take it.
std::optional<int> settingValue(const SettingKey& key, const QJsonValue& value);
// What a setting takes, for the refusal: "a whole number 0..20", "MUSIC1..MUSIC6", ...
QString settingTakes(const SettingKey& key);
// The names a mode key takes, by index (MUSIC1.., MIC1.., KTV1, KTV2, EFF1, EFF2).
QStringList modeChoices(int group);
// How a written value reads in a change's description: the number, or the mode's name.
QString writtenValueText(const SettingKey& key, int raw);

} // namespace ktv::venue
