/*
 * Names, reads and formats the setting behind each preset key, and compares two panel states key
 * by key. comparePresetFile first imports the file into a fresh PanelState and compares only when
 * that import succeeds, so a refused file yields the import's result with an empty list. Each
 * difference carries both raw values and the texts settingValueText makes from them.
 */
#include "PresetComparison.h"

#include "core/params/ModeNames.h"
#include "core/params/ValueScales.h"

namespace ktv {

SettingName settingName(const PresetKey& key, Naming naming) {
    switch (key.kind) {
    case PresetKey::Type:
        // "Type" names no setting and falls through to an empty name.
        break;
    case PresetKey::BankValue:
        // English naming uses the bank's key name as in the file ("Music"); panel naming uses the
        // bank's row name.
        return {naming == Naming::English ? QLatin1String(bankKeyName(key.bank)) : bankRowName(key.bank),
                modeName(key.bank, key.mode), QLatin1String(slotInfoOf(key.bank, key.slot).caption)};
    case PresetKey::Global: {
        const auto [setting, g] = key.global;
        return {globalHeading(setting, naming),
                perVolumeGroup(setting) ? volumeGroupName(g, naming) : QString(),
                globalName(setting, naming)};
    }
    }
    return {};
}

int settingRaw(const PanelState& state, const PresetKey& key) {
    switch (key.kind) {
    case PresetKey::Type:
        break;
    case PresetKey::BankValue:
        return state.bankValue(key.bank, key.mode, key.slot);
    case PresetKey::Global:
        return state.global(key.global.setting, key.global.g);
    }
    return 0;
}

QString settingValueText(const PresetKey& key, int raw, Naming naming) {
    switch (key.kind) {
    case PresetKey::Type:
        break;
    case PresetKey::BankValue: {
        const SlotInfo& slot = slotInfoOf(key.bank, key.slot);
        if (slot.isSwitch())
            return switchValueText(raw, naming);
        // When the scale gives no text, for instance a table index past its table, the raw number
        // is shown instead.
        return FormatValueTip(slot.tipType, raw).value_or(QString::number(raw));
    }
    case PresetKey::Global:
        return globalValueText(key.global.setting, key.global.g, raw, naming);
    }
    return {};
}

SettingDifference settingDifference(const PresetKey& key, int panelRaw, int fileRaw) {
    return {key.name,
            settingName(key),
            panelRaw,
            fileRaw,
            settingValueText(key, panelRaw),
            settingValueText(key, fileRaw)};
}

std::vector<SettingDifference> compareSettings(const PanelState& panel, const PanelState& file) {
    std::vector<SettingDifference> differences;
    for (const PresetKey& key : presetKeys()) {
        // "Type" is the model identifier, not a setting, so it is never reported.
        if (key.kind == PresetKey::Type)
            continue;
        const int panelRaw = settingRaw(panel, key), fileRaw = settingRaw(file, key);
        if (panelRaw == fileRaw)
            continue;
        differences.push_back(settingDifference(key, panelRaw, fileRaw));
    }
    return differences;
}

PresetComparison comparePresetFile(const PanelState& panel, const QString& path) {
    PresetComparison comparison;
    // Every preset key is applied to this state, from the file or from its defaultText, so the
    // compared values depend on the file alone.
    PanelState file;
    comparison.result = ImportPresetFile(file, path);
    if (comparison.result.ok())
        comparison.differences = compareSettings(panel, file);
    return comparison;
}

} // namespace ktv
