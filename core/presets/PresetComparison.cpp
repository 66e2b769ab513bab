#include "PresetComparison.h"

#include "core/params/ModeNames.h"
#include "core/params/ValueScales.h"

namespace ktv {
namespace {

// Names and positions as the panel shows them.
const char* const InputNames[] = {"AUTO", "BGM", "AUX"};
const char* const VolumeGroupNames[] = {"MUSIC VOL", "MIC VOL", "EFF VOL"};

QString onOff(int raw) {
    return raw != 0 ? QStringLiteral("ON") : QStringLiteral("OFF");
}

} // namespace

SettingName settingName(const PresetKey& key) {
    switch (key.kind) {
    case PresetKey::Type:
        break;
    case PresetKey::BankValue:
        return {QLatin1String(bankKeyName(key.bank)), modeName(key.bank, key.mode),
                QLatin1String(slotInfoOf(key.bank, key.slot).caption)};
    case PresetKey::InputSelect:
        return {GlobalSettingsGroup.translated(), {}, InputSelectSetting.translated()};
    case PresetKey::Exciter:
        return {GlobalSettingsGroup.translated(), {}, QStringLiteral("EXCITER")};
    case PresetKey::Mute:
        return {GlobalSettingsGroup.translated(), {}, QStringLiteral("Mute")};
    case PresetKey::Lock:
        return {GlobalSettingsGroup.translated(), {}, QStringLiteral("Lock")};
    case PresetKey::PowerOnField:
        return {PowerOnHeading.translated(), QLatin1String(VolumeGroupNames[powerOnGroup(key.field)]),
                PowerOnFieldCaptions[key.field % 3].translated()};
    }
    return {};
}

int settingRaw(const PanelState& state, const PresetKey& key) {
    switch (key.kind) {
    case PresetKey::Type:
        break;
    case PresetKey::BankValue:
        return state.bankValue(key.bank, key.mode, key.slot);
    case PresetKey::InputSelect:
        return state.inputSelect();
    case PresetKey::Exciter:
        return state.exciter() ? 1 : 0;
    case PresetKey::Mute:
        return state.mute() ? 1 : 0;
    case PresetKey::Lock:
        return state.lock() ? 1 : 0;
    case PresetKey::PowerOnField:
        return state.powerOnSpin(key.field);
    }
    return 0;
}

QString settingValueText(const PresetKey& key, int raw) {
    switch (key.kind) {
    case PresetKey::Type:
        break;
    case PresetKey::BankValue: {
        const SlotInfo& slot = slotInfoOf(key.bank, key.slot);
        if (slot.isSwitch())
            return onOff(raw);
        return FormatValueTip(slot.tipType, raw).value_or(QString::number(raw));
    }
    case PresetKey::InputSelect:
        return raw >= 0 && raw < int(std::size(InputNames)) ? QLatin1String(InputNames[raw])
                                                            : NoInputValue.translated();
    case PresetKey::Exciter:
    case PresetKey::Mute:
    case PresetKey::Lock:
        return onOff(raw);
    case PresetKey::PowerOnField:
        return isModeField(key.field) ? powerOnModeName(powerOnGroup(key.field), raw) : QString::number(raw);
    }
    return {};
}

std::vector<SettingDifference> compareSettings(const PanelState& panel, const PanelState& file) {
    std::vector<SettingDifference> differences;
    for (const PresetKey& key : presetKeys()) {
        if (key.kind == PresetKey::Type)
            continue;
        const int panelRaw = settingRaw(panel, key), fileRaw = settingRaw(file, key);
        if (panelRaw == fileRaw)
            continue;
        differences.push_back({key.name, settingName(key), panelRaw, fileRaw, settingValueText(key, panelRaw),
                               settingValueText(key, fileRaw)});
    }
    return differences;
}

PresetComparison comparePresetFile(const PanelState& panel, const QString& path) {
    PresetComparison comparison;
    PanelState file;
    comparison.result = ImportPresetFile(file, path);
    if (comparison.result.ok())
        comparison.differences = compareSettings(panel, file);
    return comparison;
}

} // namespace ktv
