/*
 * Turns the global table's rows into ordered value lists and into the texts that the panel and the
 * English naming show. The panel naming goes through translated Text objects and the English one
 * through fixed Latin-1 strings, each helper choosing by english(). globalControlName builds a
 * control's name from volumeGroupName and globalName, and globalValueText picks its rendering from
 * the row's GlobalText.
 */
#include "GlobalTable.h"

namespace ktv {
namespace {

// The panel's names of the volume groups, its rows', and ktv-ctl's.
const Text* const VolumeGroupNames[VolumeGroupCount] = {&HintMusic, &HintMic, &HintEffect};
const char* const VolumeGroupEnglishNames[VolumeGroupCount] = {"Music", "Mic", "Effect"};

bool english(Naming naming) {
    return naming == Naming::English;
}

} // namespace

std::vector<GlobalValue> globalValues(bool (*which)(GlobalSetting)) {
    std::vector<GlobalValue> values;
    for (const GlobalInfo& info : GlobalTable)
        if (which(info.setting) && !perVolumeGroup(info.setting))
            values.push_back({info.setting, 0});
    // Per-group settings follow all single-value ones, volume group by volume group: with
    // everyGlobal that gives InputSelect, Exciter, Mute, Lock, then the three power-on rows and
    // the master volume for group 0, then the same for groups 1 and 2.
    for (int g = 0; g < VolumeGroupCount; ++g)
        for (const GlobalInfo& info : GlobalTable)
            if (which(info.setting) && perVolumeGroup(info.setting))
                values.push_back({info.setting, g});
    return values;
}

QString globalHeading(GlobalSetting setting, Naming naming) {
    if (globalInfo(setting).kind == GlobalKind::PowerOnField)
        return english(naming) ? QStringLiteral("Power-on") : PowerOnHeading.translated();
    return english(naming) ? QStringLiteral("Global") : GlobalSettingsGroup.translated();
}

QString volumeGroupName(int g, Naming naming) {
    return english(naming) ? QLatin1String(VolumeGroupEnglishNames[g]) : VolumeGroupNames[g]->translated();
}

QString globalName(GlobalSetting setting, Naming naming) {
    const GlobalInfo& info = globalInfo(setting);
    if (english(naming))
        return QLatin1String(info.englishName);
    return info.caption ? info.caption->translated() : QLatin1String(info.name);
}

// A switch keeps its own name; a master volume puts the volume group's panel name into its hint,
// and a power-on field puts both that name and the field's name into its hint.
QString globalControlName(GlobalSetting setting, int g) {
    switch (globalInfo(setting).kind) {
    case GlobalKind::Switch:
        break;
    case GlobalKind::MasterVolume:
        return HintMasterVolume.translated().arg(volumeGroupName(g, Naming::Panel));
    case GlobalKind::PowerOnField:
        return HintPowerOnField.translated().arg(volumeGroupName(g, Naming::Panel),
                                                 globalName(setting, Naming::Panel));
    }
    return globalName(setting, Naming::Panel);
}

QString switchValueText(int value, Naming naming) {
    if (english(naming))
        return value != 0 ? QStringLiteral("ON") : QStringLiteral("OFF");
    return value != 0 ? HintOn.translated() : HintOff.translated();
}

QString powerOnModeName(int g, int v) {
    if (g == 0)
        return QStringLiteral("MUS%1").arg(v + 1);
    if (g == 1)
        return QStringLiteral("MIC%1").arg(v + 1);
    // Effect group: values 0 to 3 read KTV1 to KTV4 and values from 4 read EFF1 onward, so 5 reads
    // EFF2 and the maximum 7 reads EFF4.
    return v < 4 ? QStringLiteral("KTV%1").arg(v + 1) : QStringLiteral("EFF%1").arg(v - 3);
}

QString globalValueText(GlobalSetting setting, int g, int value, Naming naming) {
    switch (globalInfo(setting).text) {
    case GlobalText::OnOff:
        return switchValueText(value, naming);
    case GlobalText::InputName:
        // A value outside InputNames, such as NoInputSelected (3), reads as no input.
        if (value >= 0 && value < int(std::size(InputNames)))
            return QLatin1String(InputNames[value]);
        return english(naming) ? QStringLiteral("none") : NoInputValue.translated();
    case GlobalText::Number:
        break;
    case GlobalText::PowerOnModeName:
        return powerOnModeName(g, value);
    }
    return QString::number(value);
}

} // namespace ktv
