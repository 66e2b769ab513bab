#pragma once

#include "core/params/GlobalTable.h"
#include "ui/main/PanelActions.h"

#include <iterator>

namespace ktv {

// The window's control arrays outside the bank rows, by their names. The bank rows'
// faders and switches follow the address table, the power-on fields the global table's
// power-on rows, the mode lists the banks' modes.
enum class ControlArray { C_ScrollBar4, C_FlagBar1, C_OptionEx1, C_OptionEx2, C_OptionEx3, C_Button1 };

// What a control stands for, and so what it shows and what the user's change does.
enum class ControlUse {
    Setting, // shows value g of a global setting; the user's change writes it
    Choice,  // one option of a global setting: selected while it holds `value`, a click chooses it
    Toggle,  // on while the setting is; a click flips it, on a connected processor only
    Key,     // key position `value`: selected while the processor plays it, a click asks for it
    Action,  // a click asks the window for `action`
};

// One control of the window and what it is bound to.
struct ControlBinding {
    ControlArray array;
    int index; // in its array
    ControlUse use;
    GlobalSetting setting; // Setting, Choice, Toggle
    int g;                 // volume group of a setting with one value per group, else 0
    int value;             // Choice and Key: the value it stands for
    PanelAction action;    // Action
};

constexpr ControlBinding settingControl(ControlArray array, int index, GlobalSetting setting, int g = 0) {
    return {array, index, ControlUse::Setting, setting, g, 0, PanelAction::Read};
}
constexpr ControlBinding choiceControl(ControlArray array, int index, GlobalSetting setting, int value) {
    return {array, index, ControlUse::Choice, setting, 0, value, PanelAction::Read};
}
constexpr ControlBinding toggleControl(ControlArray array, int index, GlobalSetting setting) {
    return {array, index, ControlUse::Toggle, setting, 0, 0, PanelAction::Read};
}
constexpr ControlBinding keyControl(int position) {
    return {ControlArray::C_OptionEx1, position, ControlUse::Key, GlobalSetting::InputSelect, 0, position,
            PanelAction::Read};
}
constexpr ControlBinding actionControl(ControlArray array, int index, PanelAction action) {
    return {array, index, ControlUse::Action, GlobalSetting::InputSelect, 0, 0, action};
}

// Every control of the window outside the bank rows, the mode lists and the power-on
// fields, with what it is bound to. A control of a new global setting is a row here.
// clang-format off
inline constexpr ControlBinding ControlTable[] = {
    settingControl(ControlArray::C_ScrollBar4, 0, GlobalSetting::MasterVolume, 0),
    settingControl(ControlArray::C_ScrollBar4, 1, GlobalSetting::MasterVolume, 1),
    settingControl(ControlArray::C_ScrollBar4, 2, GlobalSetting::MasterVolume, 2),
    keyControl(0), keyControl(1), keyControl(2), keyControl(3), keyControl(4), keyControl(5),
    keyControl(6), keyControl(7), keyControl(8), keyControl(9), keyControl(10),
    choiceControl(ControlArray::C_OptionEx2, 0, GlobalSetting::InputSelect, 0), // AUTO
    choiceControl(ControlArray::C_OptionEx2, 1, GlobalSetting::InputSelect, 1), // BGM
    choiceControl(ControlArray::C_OptionEx2, 2, GlobalSetting::InputSelect, 2), // AUX
    settingControl(ControlArray::C_FlagBar1, 0, GlobalSetting::Exciter),
    toggleControl(ControlArray::C_OptionEx3, 0, GlobalSetting::Mute),
    toggleControl(ControlArray::C_OptionEx3, 1, GlobalSetting::Lock),
    actionControl(ControlArray::C_OptionEx3, 2, PanelAction::Reset),
    actionControl(ControlArray::C_Button1, 0, PanelAction::Read),
    actionControl(ControlArray::C_Button1, 1, PanelAction::Upload),
    actionControl(ControlArray::C_Button1, 2, PanelAction::Import),
    actionControl(ControlArray::C_Button1, 3, PanelAction::Save),
};
// clang-format on

constexpr bool eachControlOnce() {
    for (int i = 0; i < int(std::size(ControlTable)); ++i)
        for (int j = i + 1; j < int(std::size(ControlTable)); ++j)
            if (ControlTable[i].array == ControlTable[j].array &&
                ControlTable[i].index == ControlTable[j].index)
                return false;
    return true;
}
static_assert(eachControlOnce(), "a control is bound to one thing");

constexpr bool valuesInRange() {
    for (const ControlBinding& row : ControlTable) {
        const bool settingRow =
            row.use == ControlUse::Setting || row.use == ControlUse::Choice || row.use == ControlUse::Toggle;
        if (settingRow && (row.g < 0 || row.g >= valueCount(row.setting)))
            return false;
        if (row.use == ControlUse::Choice && (row.value < 0 || row.value > globalMax(row.setting, row.g)))
            return false;
        if (row.use == ControlUse::Toggle && globalMax(row.setting) != 1)
            return false;
    }
    return true;
}
static_assert(valuesInRange(), "a control stands for a value its setting can hold");

// Every global setting the user sets has its control here, but the power-on fields
// (PowerOnFields binds them).
constexpr bool everySettingHasAControl() {
    for (const GlobalInfo& info : GlobalTable) {
        if (info.kind == GlobalKind::PowerOnField)
            continue;
        bool bound = false;
        for (const ControlBinding& row : ControlTable)
            bound = bound || (row.use != ControlUse::Key && row.use != ControlUse::Action &&
                              row.setting == info.setting);
        if (!bound)
            return false;
    }
    return true;
}
static_assert(everySettingHasAControl(), "a global setting without a control in the window");

} // namespace ktv
