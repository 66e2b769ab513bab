#pragma once

#include "PresetFile.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace ktv {

// One setting of a preset key as the panel names it: group (the bank's row, or the group
// of a global setting), mode (or volume group), setting, and a value in its units (the
// value-tip text). The panel's naming takes each word from the named texts, as the
// controls' own names do; the address table's captions and the mode names are device
// words.
struct SettingName {
    QString group;
    QString mode;
    QString setting;
};
SettingName settingName(const PresetKey& key, Naming naming = Naming::Panel);
// The raw value of the setting behind `key` (not for "Type").
int settingRaw(const PanelState& state, const PresetKey& key);
// `raw` in the setting's units: the value tip of a fader, on or off (switchValueText), the
// input's name, a power-on limit or mode name. A value beyond a fader's scale shows as its
// number.
QString settingValueText(const PresetKey& key, int raw, Naming naming = Naming::Panel);

// A setting whose value differs between the panel and a file.
struct SettingDifference {
    QByteArray key;
    SettingName name;
    int panelRaw = 0;
    int fileRaw = 0;
    QString panelValue;
    QString fileValue;
};

// The difference of the setting behind `key` between two raw values.
SettingDifference settingDifference(const PresetKey& key, int panelRaw, int fileRaw);

// The settings of `file` that differ from `panel`, in the order of the preset keys:
// every slot of every mode, the input, the switches, the power-on fields. The
// current modes, the key and the master volumes are no part of a preset.
std::vector<SettingDifference> compareSettings(const PanelState& panel, const PanelState& file);

// A comparison with a preset file: the import's result (a file the import refuses
// gives the import's message and no differences) and the differences.
struct PresetComparison {
    PresetResult result;
    std::vector<SettingDifference> differences;
};
PresetComparison comparePresetFile(const PanelState& panel, const QString& path);

} // namespace ktv
