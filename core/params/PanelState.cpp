#include "PanelState.h"

#include "ModeNames.h"

#include <algorithm>

namespace ktv {

int powerOnSpinMax(int k) {
    if (!isModeField(k))
        return 80;
    return powerOnGroup(k) == 2 ? 7 : 5;
}

QString powerOnModeName(int g, int v) {
    if (g == 0)
        return QStringLiteral("MUS%1").arg(v + 1);
    if (g == 1)
        return QStringLiteral("MIC%1").arg(v + 1);
    return v < 4 ? QStringLiteral("KTV%1").arg(v + 1) : QStringLiteral("EFF%1").arg(v - 3);
}

QString powerOnSpinText(int k, int v) {
    return isModeField(k) ? powerOnModeName(powerOnGroup(k), v) : QString::number(v);
}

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
    while (first + 1 < t.size() && t[first] == '0')
        ++first;
    if (t.size() - first > 9)
        return std::nullopt;
    const int magnitude = t.mid(first).toInt();
    return t[0] == '-' ? -magnitude : magnitude;
}

std::optional<int> parsePowerOnLimit(const QString& text) {
    const std::optional<int> number = parseFieldNumber(text);
    if (!number || *number < 0 || *number > powerOnSpinMax(0))
        return std::nullopt;
    return number;
}

bool PanelState::Data::operator==(const Data& o) const {
    return banks == o.banks && musicMode == o.musicMode && micMode == o.micMode &&
           echoSelector == o.echoSelector && inputSelect == o.inputSelect && exciter == o.exciter &&
           mute == o.mute && lock == o.lock && keyPosition == o.keyPosition &&
           masterVolume == o.masterVolume && powerOn == o.powerOn;
}

PanelState::PanelState(QObject* parent) : QObject(parent) {
    // A freshly loaded panel: limits 0 / 80, modes at their first name, then the reset.
    for (int g = 0; g < VolumeGroupCount; ++g) {
        d.powerOn[lowerLimitField(g)] = {0, "0", false};
        d.powerOn[upperLimitField(g)] = {80, "80", false};
        d.powerOn[powerOnModeField(g)] = {0, powerOnModeName(g, 0), false};
    }
    FactoryReset();
}

void PanelState::assign(const PanelState& other) {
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
        return echoPreset(d.echoSelector);
    }
}

void PanelState::setInputSelect(int index) {
    d.inputSelect = index;
    emit switchesChanged();
}

void PanelState::setExciter(bool on) {
    d.exciter = on;
    emit switchesChanged();
}

void PanelState::setMute(bool on) {
    d.mute = on;
    emit switchesChanged();
}

void PanelState::setLock(bool on) {
    d.lock = on;
    emit switchesChanged();
}

void PanelState::setKeyPosition(int position) {
    d.keyPosition = position;
    emit switchesChanged();
}

void PanelState::setMasterVolume(int g, int value) {
    d.masterVolume[g] = std::clamp(value, 0, MasterVolumeMax);
    emit masterVolumeChanged(g);
}

int PanelState::limitMasterVolume(int g, int value) const {
    const PowerOnField& upper = d.powerOn[upperLimitField(g)];
    const int limit = parseFieldNumber(upper.text).value_or(upper.spin);
    return limit < value ? limit : value;
}

void PanelState::setPowerOnText(int k, const QString& text) {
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
    const std::optional<int> lower = parseFieldNumber(d.powerOn[lowerK].text);
    const std::optional<int> upper = parseFieldNumber(d.powerOn[upperK].text);
    if (!lower || !upper)
        return false;
    // A lower limit above the upper one takes the upper's text, and the reverse.
    const bool copyPartner = isLowerLimitField(k) ? *lower > *upper : *upper < *lower;
    const int partnerK = isLowerLimitField(k) ? upperK : lowerK;
    const int number =
        copyPartner ? (isLowerLimitField(k) ? *upper : *lower) : (isLowerLimitField(k) ? *lower : *upper);
    if (number < 0 || number > powerOnSpinMax(k))
        return false;

    if (copyPartner)
        setPowerOnText(k, d.powerOn[partnerK].text);
    setPowerOnSpin(k, number);
    if (isUpperLimitField(k) && number < d.masterVolume[g])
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
        if (isUpperLimitField(k))
            setPowerOnSpin(upperK, d.powerOn[lowerK].spin);
        else
            setPowerOnSpin(lowerK, d.powerOn[upperK].spin);
    }
    d.powerOn[k].text = powerOnSpinText(k, d.powerOn[k].spin);
    setPowerOnBlack(k);
}

void PanelState::restorePowerOnField(int k, const PowerOnField& field) {
    d.powerOn[k] = field;
    emit powerOnFieldChanged(k);
}

bool PanelState::setPowerOnLimits(int g, const QString& lowerText, const QString& upperText) {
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
    return ValidatePowerOnField(upperK) && ValidatePowerOnField(lowerK);
}

void PanelState::FactoryReset() {
    d.banks.LoadBankDefaults();
    emit shownValuesChanged();

    d.inputSelect = 1; // BGM
    d.exciter = false;
    d.mute = false;
    d.lock = false;
    emit switchesChanged();

    // Both texts of a group are put in before either is confirmed: confirming checks a
    // field against its partner, and the partner may hold an unconfirmed blank or
    // "90". Upper limits are confirmed first: a lower default validated against a
    // user's low upper limit would otherwise be cut down to it.
    const char* lowerDefaults[VolumeGroupCount] = {"20", "30", "36"};
    for (int g = 0; g < VolumeGroupCount; ++g) {
        setPowerOnText(lowerLimitField(g), lowerDefaults[g]);
        setPowerOnText(upperLimitField(g), "80");
    }
    for (int g = 0; g < VolumeGroupCount; ++g)
        ValidatePowerOnField(upperLimitField(g));
    for (int g = 0; g < VolumeGroupCount; ++g)
        ValidatePowerOnField(lowerLimitField(g));
    for (int g = 0; g < VolumeGroupCount; ++g) {
        setPowerOnSpin(powerOnModeField(g), 0);
        PowerOnSpinChanged(powerOnModeField(g));
    }
    for (int g = 0; g < VolumeGroupCount; ++g)
        setMasterVolume(g, parseFieldNumber(d.powerOn[lowerLimitField(g)].text).value_or(0));
}

} // namespace ktv
