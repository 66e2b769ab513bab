/*
 * Builds the API's table of setting keys once, and turns JSON values into raw values within each
 * key's range. The table lists the preset file's keys except Type, then one master volume per
 * volume group, then the three mode rows; findSettingKey looks names up in it without regard to
 * case. settingValue and settingTakes both take their range from maxValue, so what is accepted and
 * what a refusal says it takes stay in agreement.
 */
#include "SettingKeys.h"

#include "core/params/ModeNames.h"
#include "core/presets/PresetFile.h"
#include "VenueTexts.h"

#include <cmath>
#include <QHash>

namespace ktv::venue {

namespace {

std::vector<SettingKey> makeKeys() {
    std::vector<SettingKey> keys;
    const std::vector<PresetKey>& preset = presetKeys();
    // Type entries are left out of the table.
    for (std::size_t i = 0; i < preset.size(); ++i)
        if (preset[i].kind != PresetKey::Type)
            keys.push_back({QString::fromLatin1(preset[i].name), SettingKey::Kind::Preset, i, 0});
    for (int g = 0; g < VolumeGroupCount; ++g)
        keys.push_back({QStringLiteral("VOL%1").arg(g), SettingKey::Kind::MasterVolume, 0, g});
    const char* modes[] = {"MusicMode", "MicMode", "EffectMode"};
    // Rows 0, 1, 2 become the groups that modeChoices reads as music, mic and effect.
    for (int row = 0; row < 3; ++row)
        keys.push_back({QString::fromLatin1(modes[row]), SettingKey::Kind::Mode, 0, row});
    return keys;
}

// The highest raw value of a numeric key (the lowest is 0).
int maxValue(const SettingKey& key) {
    // Master volumes share one ceiling; a bank value takes its slot's maximum, any other preset
    // key its global setting's maximum.
    if (key.kind == SettingKey::Kind::MasterVolume)
        return MasterVolumeMax;
    const PresetKey& preset = presetKeys()[key.presetIndex];
    if (preset.kind == PresetKey::BankValue)
        return slotInfoOf(preset.bank, preset.slot).maxValue;
    return globalMax(preset.global.setting, preset.global.g);
}

} // namespace

const std::vector<SettingKey>& settingKeys() {
    // Built on first use and then shared by every caller.
    static const std::vector<SettingKey> keys = makeKeys();
    return keys;
}

const SettingKey* findSettingKey(const QString& name) {
    // Names are stored lowercased, so "vol0" and "VOL0" find the same key.
    static const QHash<QString, std::size_t> byName = [] {
        QHash<QString, std::size_t> names;
        for (std::size_t i = 0; i < settingKeys().size(); ++i)
            names.insert(settingKeys()[i].name.toLower(), i);
        return names;
    }();
    const auto found = byName.constFind(name.toLower());
    return found == byName.constEnd() ? nullptr : &settingKeys()[*found];
}

QStringList modeChoices(int group) {
    // Group 2 takes the echo preset names; 0 and 1 list the music and mic bank's modes by index.
    if (group == 2)
        return echoPresetNames();
    const Bank bank = group == 0 ? Bank::Music : Bank::Mic;
    QStringList names;
    for (int mode = 0; mode < modeCount(bank); ++mode)
        names << modeName(bank, mode);
    return names;
}

std::optional<int> settingValue(const SettingKey& key, const QJsonValue& value) {
    if (key.kind == SettingKey::Kind::Mode) {
        // Only a string that names one of the choices counts; its position is the raw value.
        const int index = modeChoices(key.group).indexOf(value.toString());
        return value.isString() && index >= 0 ? std::optional<int>(index) : std::nullopt;
    }
    const int highest = maxValue(key);
    // true and false are accepted only for a switch, a key whose maximum is 1.
    if (value.isBool() && highest == 1)
        return value.toBool() ? 1 : 0;
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // With a highest value of 20, 3 gives 3, while 2.5, -1 and 21 are all refused.
    if (number != std::floor(number) || number < 0 || number > highest)
        return std::nullopt;
    return int(number);
}

QString settingTakes(const SettingKey& key) {
    if (key.kind == SettingKey::Kind::Mode)
        return QString::fromLatin1(TakesOneOf).arg(modeChoices(key.group).join(QStringLiteral(", ")));
    const int highest = maxValue(key);
    // A key that runs 0..1 is described as a switch rather than as a range.
    if (highest == 1)
        return QString::fromLatin1(TakesSwitch);
    return QString::fromLatin1(TakesNumber).arg(highest);
}

QString writtenValueText(const SettingKey& key, int raw) {
    // For a mode, an index outside the choices reads as an empty string.
    return key.kind == SettingKey::Kind::Mode ? modeChoices(key.group).value(raw) : QString::number(raw);
}

} // namespace ktv::venue
