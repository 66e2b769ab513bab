#pragma once

#include "core/texts/Texts.h"
#include "FrameGroups.h"

#include <cstdint>
#include <iterator>
#include <QString>
#include <vector>

namespace ktv {

constexpr int VolumeGroupCount = 3; // 0 music, 1 microphone, 2 effect

// The settings outside the banks and the current modes. The key position is none of
// them: it is never stored, read or uploaded.
enum class GlobalSetting {
    InputSelect,
    Exciter,
    Mute,
    Lock,
    PowerOnLower,
    PowerOnUpper,
    PowerOnMode,
    MasterVolume
};

// How the panel holds a global setting, and so which of its rules it follows.
enum class GlobalKind {
    Switch,       // one value for the panel: a switch or a group of option buttons
    PowerOnField, // one per volume group: the confirmed spin of a power-on field
    MasterVolume, // one per volume group: a fader never above its power-on upper limit
};

// How a value reads as text.
enum class GlobalText {
    OnOff,           // 1 ON, 0 OFF
    InputName,       // AUTO, BGM, AUX; NoInputSelected: no input
    Number,          // the number itself
    PowerOnModeName, // MUS1.., MIC1.., KTV1..KTV4 / EFF1..EFF4
};

// What a change the user makes writes to the processor: one OpSet frame, mode 0.
enum class LiveWrite {
    Never,  // the processor receives it with the next upload
    AtOnce, // written while connected; nothing waits for it
    Window, // the whole window waits for the acknowledge
    Fader,  // its fader takes no input until the write has ended
};

// One row of the global table: a global setting as the frames, the preset file and
// the panel's texts know it. Where a row has one value per volume group, the address
// byte of its frames is the volume group and its preset key names the group at "%1";
// otherwise the address is 0.
struct GlobalInfo {
    GlobalSetting setting;
    GlobalKind kind;
    const char* presetKey;          // nullptr: the processor keeps it nowhere (no upload, read or file)
    int missingKeyValue;            // taken when a preset file lacks the key
    std::uint8_t group;             // group byte of its frames
    int maxValue[VolumeGroupCount]; // the lowest value is 0; one value: [0] only
    int factory[VolumeGroupCount];  // FactoryReset's value; the master volumes follow the lower limits
    GlobalText text;
    LiveWrite live;
    bool pausesAtZero;       // the processor pauses before it acknowledges a 0 (MUTE off)
    const char* name;        // the panel's name for it, a device word, when it has no caption
    const Text* caption;     // ... in the installed language: its control's, its undo entry's and its row's
    const char* englishName; // ktv-ctl's name for it
};

// The input selector's value when no input is selected: saved, uploaded and imported
// as such, so that the panel's own file imports.
constexpr int NoInputSelected = 3;

// Rows in the order of the preset file's keys. The transfers send the settings of one
// value in the order of their groups, and the others volume group by volume group in
// the order of the rows.
// clang-format off
inline constexpr GlobalInfo GlobalTable[] = {
    {GlobalSetting::InputSelect,  GlobalKind::Switch,       "INPUTSELECT", 0,  GroupInputSelect,  {NoInputSelected}, {1},          GlobalText::InputName,       LiveWrite::AtOnce, false, nullptr,   &InputSelectSetting,      "Input"},
    {GlobalSetting::Exciter,      GlobalKind::Switch,       "EX",          0,  GroupExciter,      {1},               {0},          GlobalText::OnOff,           LiveWrite::AtOnce, false, "EXCITER", nullptr,                  "Exciter"},
    {GlobalSetting::Mute,         GlobalKind::Switch,       "MUTE",        0,  GroupMute,         {1},               {0},          GlobalText::OnOff,           LiveWrite::Window, true,  nullptr,   &HintMuteLockReset[0],    "Mute"},
    {GlobalSetting::Lock,         GlobalKind::Switch,       "LOCK",        0,  GroupLock,         {1},               {0},          GlobalText::OnOff,           LiveWrite::Never,  false, nullptr,   &HintMuteLockReset[1],    "Lock"},
    {GlobalSetting::PowerOnLower, GlobalKind::PowerOnField, "VOL%1.0",     0,  GroupPowerOnLower, {80, 80, 80},      {20, 30, 36}, GlobalText::Number,          LiveWrite::Never,  false, nullptr,   &PowerOnFieldCaptions[0], "Min volume"},
    {GlobalSetting::PowerOnUpper, GlobalKind::PowerOnField, "VOL%1.1",     80, GroupPowerOnUpper, {80, 80, 80},      {80, 80, 80}, GlobalText::Number,          LiveWrite::Never,  false, nullptr,   &PowerOnFieldCaptions[1], "Max volume"},
    {GlobalSetting::PowerOnMode,  GlobalKind::PowerOnField, "VOL%1.2",     0,  GroupPowerOnMode,  {5, 5, 7},         {0, 0, 0},    GlobalText::PowerOnModeName, LiveWrite::Never,  false, nullptr,   &PowerOnFieldCaptions[2], "Mode"},
    {GlobalSetting::MasterVolume, GlobalKind::MasterVolume, nullptr,       0,  GroupMasterVolume, {80, 80, 80},      {},           GlobalText::Number,          LiveWrite::Fader,  false, nullptr,   nullptr,                  nullptr},
};
// clang-format on

constexpr bool rowsInSettingOrder() {
    for (int i = 0; i < int(std::size(GlobalTable)); ++i)
        if (GlobalTable[i].setting != GlobalSetting(i))
            return false;
    return true;
}
static_assert(rowsInSettingOrder(), "row i of the global table is GlobalSetting i");

constexpr const GlobalInfo& globalInfo(GlobalSetting setting) {
    return GlobalTable[int(setting)];
}

constexpr bool perVolumeGroup(GlobalSetting setting) {
    return globalInfo(setting).kind != GlobalKind::Switch;
}
constexpr int valueCount(GlobalSetting setting) {
    return perVolumeGroup(setting) ? VolumeGroupCount : 1;
}
// Address byte of the frames of value g (0 for a setting of one value).
constexpr std::uint8_t globalAddress(GlobalSetting setting, int g) {
    return std::uint8_t(perVolumeGroup(setting) ? g : 0);
}
constexpr int globalMax(GlobalSetting setting, int g = 0) {
    return globalInfo(setting).maxValue[perVolumeGroup(setting) ? g : 0];
}
// A switch's value as the processor reports it, as the panel takes it: beyond its range,
// its highest (on; no input).
constexpr int switchFromProcessor(GlobalSetting setting, int value) {
    return value > globalMax(setting) ? globalMax(setting) : value;
}
constexpr int factoryValue(GlobalSetting setting, int g = 0) {
    return globalInfo(setting).factory[perVolumeGroup(setting) ? g : 0];
}
// The processor keeps it: uploaded, read back by the bulk read and saved in preset files.
constexpr bool isStored(GlobalSetting setting) {
    return globalInfo(setting).presetKey != nullptr;
}
// What the processor plays now, read back after connecting; a power-on field only
// takes effect at the next power-on.
constexpr bool isPlayed(GlobalSetting setting) {
    return globalInfo(setting).kind != GlobalKind::PowerOnField;
}
constexpr bool everyGlobal(GlobalSetting) {
    return true;
}
// Values of the global settings that `which` picks: the frames of a transfer.
constexpr int globalValueCount(bool (*which)(GlobalSetting)) {
    int n = 0;
    for (const GlobalInfo& info : GlobalTable)
        n += which(info.setting) ? valueCount(info.setting) : 0;
    return n;
}

// One value of a global setting: g is its volume group, 0 for a setting of one value.
struct GlobalValue {
    GlobalSetting setting;
    int g;
};
// The values of the settings `which` picks, in the order of the preset file: the
// settings of one value, then volume group by volume group those with one each; both
// in the order of the rows.
std::vector<GlobalValue> globalValues(bool (*which)(GlobalSetting));

// The power-on fields: field k = 3g + i of volume group g is the i-th power-on row.
constexpr int PowerOnFieldsPerGroup = 3;
constexpr int PowerOnFieldCount = PowerOnFieldsPerGroup * VolumeGroupCount;
constexpr int powerOnFieldOf(GlobalSetting setting, int g) {
    return PowerOnFieldsPerGroup * g + int(setting) - int(GlobalSetting::PowerOnLower);
}
constexpr GlobalSetting powerOnSetting(int k) {
    return GlobalSetting(int(GlobalSetting::PowerOnLower) + k % PowerOnFieldsPerGroup);
}
constexpr bool powerOnRowsInOrder() {
    int rows = 0;
    for (const GlobalInfo& info : GlobalTable)
        rows += info.kind == GlobalKind::PowerOnField ? 1 : 0;
    for (int i = 0; i < PowerOnFieldsPerGroup; ++i)
        if (globalInfo(powerOnSetting(i)).kind != GlobalKind::PowerOnField)
            return false;
    return rows == PowerOnFieldsPerGroup;
}
static_assert(powerOnRowsInOrder(), "the power-on rows stand together: lower limit, upper limit, mode");

// The panel's naming (its window, undo entries and comparison; translated where the
// panel translates) and ktv-ctl's English one.
enum class Naming { Panel, English };

// The input selector's options; device words, not language.
inline constexpr const char* InputNames[] = {"AUTO", "BGM", "AUX"};

// Heading a setting is listed under: the global settings, or the power-on fields.
QString globalHeading(GlobalSetting setting, Naming naming);
// The volume group's row (音乐, 话筒, 效果 in the installed language); in English "Music",
// "Mic", "Effect".
QString volumeGroupName(int g, Naming naming);
// "EXCITER", 静音, a power-on field's caption...; empty for a master volume, which
// its volume group names.
QString globalName(GlobalSetting setting, Naming naming);
// The panel's one name for value g of a setting, its control's: its tooltip, what
// assistive technology reads, its undo entry and notice (EXCITER, 锁定, 音乐总音量,
// 音乐开机最小).
QString globalControlName(GlobalSetting setting, int g);
// A switch's value: 开 and 关 in the installed language; in English "ON", "OFF".
QString switchValueText(int value, Naming naming);
// Power-on mode v of volume group g: MUS1.., MIC1.., KTV1..KTV4 / EFF1..EFF4.
QString powerOnModeName(int g, int v);
// `value` in the setting's units; a value beyond the input names is no input.
QString globalValueText(GlobalSetting setting, int g, int value, Naming naming);

} // namespace ktv
