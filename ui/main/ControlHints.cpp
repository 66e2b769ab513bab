/*
 * Builds the accessible name and the tooltip for each kind of control on the main window. Each
 * tooltip's first line comes from withRange, which fills the translated HintRange with the name
 * and the lowest and highest values in display words. hint then appends a line on how the control
 * is used. The ranges come from the address table's slot info and value formatting, the
 * master-volume limit, the mode and echo-preset names, and the power-on fields' spin texts.
 */
#include "ControlHints.h"

#include "core/params/ModeNames.h"
#include "core/params/PanelState.h"
#include "core/params/ValueScales.h"
#include "core/texts/Texts.h"
#include "ui/main/LayoutTables.h"

namespace ktv {
namespace {

QString withRange(const QString& name, const QString& lowest, const QString& highest) {
    return HintRange.translated().arg(name, lowest, highest);
}

ControlHint hint(const QString& name, const QString& firstLine, const Text& use) {
    // The name stays apart from the tooltip; the tooltip is the first line, a newline, then the
    // usage text.
    return {name, firstLine + QLatin1Char('\n') + use.translated()};
}

// An inverted switch (ValueInvert) is off while it shows its right half: a click there
// switches it off, so its tooltip says so.
ControlHint switchHint(const QString& name, bool inverted = false) {
    // A switch always ranges from off to on; only the usage line differs when it is inverted.
    return hint(name, withRange(name, HintOff.translated(), HintOn.translated()),
                inverted ? HintInvertedSwitchUse : HintSwitchUse);
}

} // namespace

ControlHint bankSlotHint(Bank bank, int slot) {
    const SlotInfo& info = slotInfoOf(bank, slot);
    const QString name = bankSlotName(bank, slot);
    // The inversion flag comes from the MusicSwitchPlaces entry at the same control index as the
    // switch itself.
    if (info.isSwitch())
        return switchHint(name, MusicSwitchPlaces[controlIndex(bank, slot)].valueInvert);
    // A fader's range is its tip-formatted value at 0 and at the slot's maxValue, so the tooltip
    // speaks in units, not raw numbers.
    return hint(
        name, withRange(name, *FormatValueTip(info.tipType, 0), *FormatValueTip(info.tipType, info.maxValue)),
        HintFaderUse);
}

ControlHint masterVolumeHint(int group) {
    const QString name = globalControlName(GlobalSetting::MasterVolume, group);
    // Master volume shows bare numbers from 0 to MasterVolumeMax, with no unit formatting.
    return hint(name, withRange(name, QString::number(0), QString::number(MasterVolumeMax)), HintFaderUse);
}

ControlHint exciterHint() {
    return switchHint(globalControlName(GlobalSetting::Exciter, 0));
}

QString keyPositionName(int position) {
    // The faces are labelled b1..b5 from the left, then the natural sign, then #1..#5.
    if (position < NaturalKey)
        return QStringLiteral("b%1").arg(position + 1);
    if (position > NaturalKey)
        return QStringLiteral("#%1").arg(position - NaturalKey);
    return HintNaturalKey.translated();
}

ControlHint keyChangeHint(int position) {
    const QString name = HintKeyChange.translated().arg(keyPositionName(position));
    return hint(name, name, HintOptionUse);
}

ControlHint inputSelectHint(int input) {
    const QString name = HintInputSelect.translated().arg(QLatin1String(InputNames[input]));
    return hint(name, name, HintOptionUse);
}

ControlHint muteLockResetHint(int index) {
    const GlobalSetting toggled[2] = {GlobalSetting::Mute, GlobalSetting::Lock};
    // Indexes 0 and 1 are named from the Mute and Lock settings, and index 2 from
    // HintMuteLockReset.
    const QString name =
        index < 2 ? globalControlName(toggled[index], 0) : HintMuteLockReset[index].translated();
    // Reset is described as a button with a purpose, while the two toggles get an off-to-on range.
    if (index == 2)
        return hint(name, HintPurpose.translated().arg(name, HintResetPurpose.translated()), HintButtonUse);
    return hint(name, withRange(name, HintOff.translated(), HintOn.translated()), HintToggleUse);
}

ControlHint pushButtonHint(int index) {
    const QString name = ButtonCaptions[index].translated();
    return hint(name, HintPurpose.translated().arg(name, HintButtonPurposes[index].translated()),
                HintButtonUse);
}

ControlHint modeComboHint(int combo) {
    const QString name = HintModeCombos[combo].translated();
    QString first, last;
    // Combo 2 spans the first to the last echo-preset name; the other two span mode 0 to the last
    // mode of their bank.
    if (combo == 2) {
        const QStringList presets = echoPresetNames();
        first = presets.first();
        last = presets.last();
    } else {
        const Bank bank = combo == 0 ? Bank::Music : Bank::Mic;
        first = modeName(bank, 0);
        last = modeName(bank, modeCount(bank) - 1);
    }
    return hint(name, withRange(name, first, last), HintComboUse);
}

ControlHint musicPageHint(int page) {
    const QString name = HintMusicPage.translated().arg(MusicPageCaptions[page].translated());
    return hint(name, name, HintOptionUse);
}

ControlHint progressHint() {
    const QString name = HintProgress.translated();
    // The progress bar gets no usage line, only its range from 0 to 100 percent.
    return {name, withRange(name, percentText(0), percentText(100))};
}

ControlHint powerOnFieldHint(int k, bool spin) {
    const QString name = globalControlName(powerOnSetting(k), powerOnGroup(k));
    const QString first = withRange(name, powerOnSpinText(k, 0), powerOnSpinText(k, powerOnSpinMax(k)));
    // Mode fields get the spin usage text even for their text box; the other text boxes get the
    // limit-field text.
    return hint(name, first, spin || isModeField(k) ? HintSpinUse : HintLimitFieldUse);
}

} // namespace ktv
