/*
 * PanelState keeps every panel setting in the single record d, and each setter changes d and then
 * emits a signal so that a window can follow. A power-on limit field holds a confirmed spin, a
 * shown text and a red flag. Typed text stays red until ValidatePowerOnField confirms it. Each
 * spin change runs PowerOnSpinChanged, which keeps lower <= upper and rewrites the text. Master
 * volumes are clamped to their range and pulled under the group's upper limit. FactoryReset and
 * setPowerOnLimits depend on their order: both texts go in before confirming, and upper limits are
 * confirmed before lower ones.
 */
#include "PanelState.h"

#include "ModeNames.h"

#include <algorithm>

namespace ktv {

QString powerOnSpinText(int k, int v) {
    return globalValueText(powerOnSetting(k), powerOnGroup(k), v, Naming::Panel);
}

// An empty, blank or sign-only text gives nullopt. For example, " -007 " is trimmed to "-007",
// first skips to the '7', one significant digit remains and -7 is returned.
std::optional<int> parseFieldNumber(const QString& text) {
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    if (i == t.size())
        return std::nullopt;
    for (int j = i; j < t.size(); ++j)
        if (t[j] < '0' || t[j] > '9')
            return std::nullopt;
    // Leading zeros do not count: nine significant digits at most keep the number
    // inside an int, and "00000000080" is still 80.
    int first = i;
    // The loop stops one character before the end, so "000" keeps its last zero and parses as 0.
    while (first + 1 < t.size() && t[first] == '0')
        ++first;
    if (t.size() - first > 9)
        return std::nullopt;
    const int magnitude = t.mid(first).toInt();
    // The sign is read from t[0], because after trimming a sign can only sit there: "+5" gives 5.
    return t[0] == '-' ? -magnitude : magnitude;
}

std::optional<int> parsePowerOnLimit(const QString& text) {
    const std::optional<int> number = parseFieldNumber(text);
    // A non-number and a negative value are rejected, and so is any value above field 0's spin
    // maximum.
    if (!number || *number < 0 || *number > powerOnSpinMax(0))
        return std::nullopt;
    return number;
}

bool PanelState::Data::operator==(const Data& o) const {
    return banks == o.banks && musicMode == o.musicMode && micMode == o.micMode &&
           echoSelector == o.echoSelector && keyPosition == o.keyPosition && values == o.values &&
           powerOn == o.powerOn;
}

PanelState::PanelState(QObject* parent) : QObject(parent) {
    // Any signals emitted during construction have no receivers yet. The modes and key position
    // keep the Data defaults.
    FactoryReset();
}

void PanelState::assign(const PanelState& other) {
    // The whole record is copied in one step. Every signal then follows, once per volume group and
    // once per power-on field, so that a view redraws everything.
    d = other.d;
    emit modesChanged();
    emit shownValuesChanged();
    emit switchesChanged();
    for (int g = 0; g < VolumeGroupCount; ++g)
        emit masterVolumeChanged(g);
    for (int k = 0; k < PowerOnFieldCount; ++k)
        emit powerOnFieldChanged(k);
}

bool PanelState::sameSettings(const PanelState& other) const {
    return d == other.d;
}

void PanelState::setBankValue(Bank bank, int mode, int slot, std::uint8_t value) {
    // Storing an equal value emits nothing.
    if (d.banks.value(bank, mode, slot) == value)
        return;
    d.banks.setValue(bank, mode, slot, value);
    emit bankValueChanged();
}

bool PanelState::holdBankValuesInRange() {
    bool changed = false;
    for (Bank bank : AllBanks)
        for (int mode = 0; mode < modeCount(bank); ++mode)
            for (int slot = 0; slot < slotCount(bank); ++slot)
                if (bankValue(bank, mode, slot) > slotInfoOf(bank, slot).maxValue) {
                    setBankValue(bank, mode, slot, std::uint8_t(slotInfoOf(bank, slot).maxValue));
                    changed = true;
                }
    // The faders are refreshed once, after the whole sweep, rather than once for each clamped
    // value.
    if (changed)
        RefreshFaders();
    return changed;
}

void PanelState::setMusicMode(int mode) {
    d.musicMode = mode;
    emit modesChanged();
}

void PanelState::setMicMode(int mode) {
    d.micMode = mode;
    emit modesChanged();
}

void PanelState::setEchoSelector(std::uint8_t selector) {
    d.echoSelector = selector;
    emit modesChanged();
}

std::uint8_t PanelState::modeByte(Bank bank) const {
    switch (bank) {
    case Bank::Music:
        return std::uint8_t(d.musicMode);
    case Bank::Mic:
        return std::uint8_t(d.micMode);
    default:
        // Ktv and Eff share echoSelector, so both banks write the same byte, for example 20 for
        // EFF1.
        return d.echoSelector;
    }
}

int PanelState::currentMode(Bank bank) const {
    switch (bank) {
    case Bank::Music:
        return d.musicMode;
    case Bank::Mic:
        return d.micMode;
    default:
        // For Ktv and Eff, the mode is the preset within whichever bank the selector designates:
        // selector 21 gives 1.
        return echoPreset(d.echoSelector);
    }
}

int PanelState::global(GlobalSetting setting, int g) const {
    // Power-on settings are read from their fields' spins, so their rows in d.values are never
    // used.
    if (globalInfo(setting).kind == GlobalKind::PowerOnField)
        return d.powerOn[powerOnFieldOf(setting, g)].spin;
    return d.values[int(setting)][g];
}

bool PanelState::setGlobal(GlobalSetting setting, int g, int value) {
    switch (globalInfo(setting).kind) {
    case GlobalKind::Switch:
        if (value < 0 || value > globalMax(setting))
            return false;
        d.values[int(setting)][g] = value;
        emit switchesChanged();
        return true;
    case GlobalKind::MasterVolume:
        // The value is clamped, so this always succeeds and emits even when the value is
        // unchanged.
        d.values[int(setting)][g] = std::clamp(value, 0, globalMax(setting, g));
        emit masterVolumeChanged(g);
        return true;
    case GlobalKind::PowerOnField:
        break;
    }
    const int k = powerOnFieldOf(setting, g);
    if (!setPowerOnSpin(k, value))
        return false;
    // Shown also when the spin held the value already.
    PowerOnSpinChanged(k);
    return true;
}

bool PanelState::takeProcessorValue(GlobalSetting setting, int g, int value) {
    switch (globalInfo(setting).kind) {
    case GlobalKind::Switch:
        return setGlobal(setting, g, switchFromProcessor(setting, value));
    case GlobalKind::MasterVolume:
        setMasterVolume(g, value);
        // Never above the power-on upper limit, whatever the processor plays.
        setMasterVolume(g, limitMasterVolume(g, masterVolume(g)));
        return true;
    case GlobalKind::PowerOnField:
        break;
    }
    const int k = powerOnFieldOf(setting, g);
    // Mode fields take the spin directly. Limit fields go through their text, so an upper limit
    // confirms the pair.
    return isModeField(k) ? setGlobal(setting, g, value) : takePowerOnLimit(k, QString::number(value));
}

void PanelState::setKeyPosition(int position) {
    d.keyPosition = position;
    emit switchesChanged();
}

int PanelState::limitMasterVolume(int g, int value) const {
    const PowerOnField& upper = d.powerOn[upperLimitField(g)];
    // An unconfirmed red text such as "50" already caps the volume at 50. A text like "abc" falls
    // back to the confirmed spin.
    const int limit = parseFieldNumber(upper.text).value_or(upper.spin);
    return limit < value ? limit : value;
}

void PanelState::setPowerOnText(int k, const QString& text) {
    // Even an unchanged text turns the field red and is announced.
    d.powerOn[k].text = text;
    d.powerOn[k].red = true;
    emit powerOnFieldChanged(k);
}

void PanelState::setPowerOnBlack(int k) {
    d.powerOn[k].red = false;
    emit powerOnFieldChanged(k);
}

bool PanelState::setPowerOnSpin(int k, int value) {
    if (value < 0 || value > powerOnSpinMax(k))
        return false;
    // An equal value is accepted but runs nothing, so the text is not rewritten.
    if (d.powerOn[k].spin != value) {
        d.powerOn[k].spin = value;
        PowerOnSpinChanged(k);
    }
    return true;
}

bool PanelState::ValidatePowerOnField(int k) {
    if (isModeField(k))
        return true;
    const int g = powerOnGroup(k);
    const int lowerK = lowerLimitField(g), upperK = upperLimitField(g);
    // Both texts are parsed even though only field k is confirmed, so the partner's unconfirmed
    // text also takes part.
    const std::optional<int> lower = parseFieldNumber(d.powerOn[lowerK].text);
    const std::optional<int> upper = parseFieldNumber(d.powerOn[upperK].text);
    if (!lower || !upper)
        return false;
    // A lower limit above the upper one takes the upper's text, and the reverse.
    const bool copyPartner = isLowerLimitField(k) ? *lower > *upper : *upper < *lower;
    const int partnerK = isLowerLimitField(k) ? upperK : lowerK;
    const int number =
        copyPartner ? (isLowerLimitField(k) ? *upper : *lower) : (isLowerLimitField(k) ? *lower : *upper);
    // All checks run before anything changes, so false leaves the fields untouched.
    if (number < 0 || number > powerOnSpinMax(k))
        return false;

    if (copyPartner)
        setPowerOnText(k, d.powerOn[partnerK].text);
    setPowerOnSpin(k, number);
    // For example, a new upper limit of 30 drops a master volume of 45 to 30.
    if (isUpperLimitField(k) && number < masterVolume(g))
        setMasterVolume(g, number);
    // The text now is the setting, also when the spin already held that value.
    setPowerOnBlack(k);
    return true;
}

void PanelState::PowerOnSpinChanged(int k) {
    const int g = powerOnGroup(k);
    const int lowerK = lowerLimitField(g), upperK = upperLimitField(g);
    // The correction changes the spin again, which runs this once more.
    if (!isModeField(k) && d.powerOn[upperK].spin < d.powerOn[lowerK].spin) {
        // The field just spun is pushed back to its partner. If the lower spin is 40 and the upper
        // is spun to 30, the upper returns to 40. The nested call writes the text "40", and the
        // text written afterwards also comes from the corrected spin.
        if (isUpperLimitField(k))
            setPowerOnSpin(upperK, d.powerOn[lowerK].spin);
        else
            setPowerOnSpin(lowerK, d.powerOn[upperK].spin);
    }
    d.powerOn[k].text = powerOnSpinText(k, d.powerOn[k].spin);
    setPowerOnBlack(k);
}

void PanelState::restorePowerOnField(int k, const PowerOnField& field) {
    // The field is stored with no range check, no partner check and no PowerOnSpinChanged.
    d.powerOn[k] = field;
    emit powerOnFieldChanged(k);
}

bool PanelState::setPowerOnLimits(int g, const QString& lowerText, const QString& upperText) {
    // Both texts are checked before anything changes, so a rejected pair leaves the group
    // untouched.
    if (!parsePowerOnLimit(lowerText) || !parsePowerOnLimit(upperText))
        return false;
    const int lowerK = lowerLimitField(g), upperK = upperLimitField(g);
    // The widest spins first, so that neither confirmation is corrected by a spin
    // the pair replaces. The upper limit is confirmed first: one below the lower
    // limit takes the lower's value, as when typed.
    setPowerOnSpin(lowerK, 0);
    setPowerOnSpin(upperK, powerOnSpinMax(upperK));
    setPowerOnText(lowerK, lowerText);
    setPowerOnText(upperK, upperText);
    // If the upper field's confirmation fails, the && skips the lower one, and the lower text
    // stays red.
    return ValidatePowerOnField(upperK) && ValidatePowerOnField(lowerK);
}

bool PanelState::takePowerOnLimit(int k, const QString& text) {
    if (isLowerLimitField(k)) {
        setPowerOnText(k, text);
        // The lower limit is only stored red and checked. If it arrives after its upper limit, it
        // stays unconfirmed until another upper limit is taken.
        return parsePowerOnLimit(text).has_value();
    }
    // A copy: setting the pair rewrites the lower field's text on the way.
    const QString lowerText = powerOnText(lowerLimitField(powerOnGroup(k)));
    return setPowerOnLimits(powerOnGroup(k), lowerText, text);
}

void PanelState::FactoryReset() {
    d.banks.LoadBankDefaults();
    emit shownValuesChanged();

    for (const GlobalInfo& info : GlobalTable)
        if (info.kind == GlobalKind::Switch)
            d.values[int(info.setting)][0] = info.factory[0];
    emit switchesChanged();

    // Both texts of a group are put in before either is confirmed: confirming checks a
    // field against its partner, and the partner may hold an unconfirmed blank or
    // "90". Upper limits are confirmed first: a lower default validated against a
    // user's low upper limit would otherwise be cut down to it.
    for (int g = 0; g < VolumeGroupCount; ++g) {
        setPowerOnText(lowerLimitField(g), QString::number(factoryValue(GlobalSetting::PowerOnLower, g)));
        setPowerOnText(upperLimitField(g), QString::number(factoryValue(GlobalSetting::PowerOnUpper, g)));
    }
    for (int g = 0; g < VolumeGroupCount; ++g)
        ValidatePowerOnField(upperLimitField(g));
    for (int g = 0; g < VolumeGroupCount; ++g)
        ValidatePowerOnField(lowerLimitField(g));
    // setGlobal runs PowerOnSpinChanged for the mode fields, so their texts become mode names.
    for (int g = 0; g < VolumeGroupCount; ++g)
        setGlobal(GlobalSetting::PowerOnMode, g, factoryValue(GlobalSetting::PowerOnMode, g));
    for (int g = 0; g < VolumeGroupCount; ++g)
        setMasterVolume(g, powerOnSpin(lowerLimitField(g)));
}

} // namespace ktv
