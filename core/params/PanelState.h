#pragma once

#include "GlobalTable.h"
#include "ParameterBanks.h"

#include <array>
#include <cstdint>
#include <optional>
#include <QObject>
#include <QString>

namespace ktv {

constexpr int NaturalKey = 5; // key position 5 is the natural sign
constexpr int MasterVolumeMax = globalMax(GlobalSetting::MasterVolume);

// Power-on field k of volume group g: lower limit, upper limit and power-on mode.
constexpr int lowerLimitField(int g) {
    return powerOnFieldOf(GlobalSetting::PowerOnLower, g);
}
constexpr int upperLimitField(int g) {
    return powerOnFieldOf(GlobalSetting::PowerOnUpper, g);
}
constexpr int powerOnModeField(int g) {
    return powerOnFieldOf(GlobalSetting::PowerOnMode, g);
}

constexpr int powerOnGroup(int k) {
    return k / PowerOnFieldsPerGroup;
}
constexpr bool isLowerLimitField(int k) {
    return powerOnSetting(k) == GlobalSetting::PowerOnLower;
}
constexpr bool isUpperLimitField(int k) {
    return powerOnSetting(k) == GlobalSetting::PowerOnUpper;
}
constexpr bool isModeField(int k) {
    return powerOnSetting(k) == GlobalSetting::PowerOnMode;
}

// Highest spin value of power-on field k: 80 for the limits, 5 for the music and
// microphone modes, 7 for the effect mode (KTV1..KTV4, EFF1..EFF4).
constexpr int powerOnSpinMax(int k) {
    return globalMax(powerOnSetting(k), powerOnGroup(k));
}
// The text field k shows for spin value v: the number, or the mode name.
QString powerOnSpinText(int k, int v);
// A field's text as a whole number: optional blanks and sign around decimal digits.
std::optional<int> parseFieldNumber(const QString& text);
// A limit field's text as a power-on limit: a whole number within 0..80.
std::optional<int> parsePowerOnLimit(const QString& text);

// One power-on field: the confirmed spin value (the setting), the text shown and
// whether that text is still unconfirmed (shown red).
struct PowerOnField {
    int spin = 0;
    QString text;
    bool red = false;
    bool operator==(const PowerOnField& o) const { return spin == o.spin && text == o.text && red == o.red; }
};

// Every setting the panel holds: the banks, the current modes and the global
// settings. Changes are announced so a window can follow; nothing here talks to
// the processor.
class PanelState : public QObject {
    Q_OBJECT
public:
    explicit PanelState(QObject* parent = nullptr); // the state of a freshly loaded panel

    // Copies every setting of `other` and announces everything.
    void assign(const PanelState& other);
    bool sameSettings(const PanelState& other) const;

    // --- banks and current modes
    const ParameterBanks& banks() const { return d.banks; }
    std::uint8_t bankValue(Bank bank, int mode, int slot) const { return d.banks.value(bank, mode, slot); }
    // Stores a value. The faders are not redrawn (the one the user moves shows it already;
    // RefreshFaders() announces a new picture), but a changed value is announced as a
    // setting, as every other setting is.
    void setBankValue(Bank bank, int mode, int slot, std::uint8_t value);
    void RefreshFaders() { emit shownValuesChanged(); }
    // Takes every bank value beyond its control's range at that end (a fader's top, a
    // switch's on), where the control shows it, so that what the panel saves and compares
    // with the processor is what the window shows. The panel does this to what it reads
    // and imports; ktv-ctl and ktv-sim keep a processor's and a file's bytes as they are.
    // True when a value changed (announced, the faders refreshed).
    bool holdBankValuesInRange();

    int musicMode() const { return d.musicMode; }
    int micMode() const { return d.micMode; }
    std::uint8_t echoSelector() const { return d.echoSelector; }
    void setMusicMode(int mode);
    void setMicMode(int mode);
    void setEchoSelector(std::uint8_t selector);
    // Mode byte of the writes to `bank` (MusicMode, MicMode or EchoSelector).
    std::uint8_t modeByte(Bank bank) const;
    // Mode (preset) of `bank` that is shown and edited.
    int currentMode(Bank bank) const;

    // --- global settings (GlobalTable.h): a switch's or master volume's value, or a
    // power-on field's confirmed spin
    int global(GlobalSetting setting, int g = 0) const;
    // A switch's value, or a power-on field's spin shown as its text: false, with nothing
    // changed, when outside its range. A master volume is kept within its range like
    // its fader.
    bool setGlobal(GlobalSetting setting, int g, int value);
    // A value as the processor reports it (the bulk read, the synchronisation): a
    // switch's value beyond its range as its highest (on; no input), a master volume
    // under its upper limit, a power-on limit as takePowerOnLimit. False when a
    // power-on field cannot take it.
    bool takeProcessorValue(GlobalSetting setting, int g, int value);

    int inputSelect() const { return global(GlobalSetting::InputSelect); } // 0 AUTO, 1 BGM, 2 AUX, 3 none
    bool exciter() const { return global(GlobalSetting::Exciter) != 0; }
    bool mute() const { return global(GlobalSetting::Mute) != 0; }
    bool lock() const { return global(GlobalSetting::Lock) != 0; }
    void setInputSelect(int index) { setGlobal(GlobalSetting::InputSelect, 0, index); }
    void setExciter(bool on) { setGlobal(GlobalSetting::Exciter, 0, on ? 1 : 0); }
    void setMute(bool on) { setGlobal(GlobalSetting::Mute, 0, on ? 1 : 0); }
    void setLock(bool on) { setGlobal(GlobalSetting::Lock, 0, on ? 1 : 0); }

    int keyPosition() const { return d.keyPosition; } // 0..10, 5 natural
    void setKeyPosition(int position);

    // --- master volumes
    int masterVolume(int g) const { return global(GlobalSetting::MasterVolume, g); }
    void setMasterVolume(int g, int value) { setGlobal(GlobalSetting::MasterVolume, g, value); }
    // A master volume never goes above its group's power-on upper limit: the number
    // typed in the upper-limit field (even unconfirmed); a blank or non-numeric field
    // limits by the confirmed spin value instead.
    int limitMasterVolume(int g, int value) const;

    // --- power-on fields
    const PowerOnField& powerOnField(int k) const { return d.powerOn[k]; }
    int powerOnSpin(int k) const { return d.powerOn[k].spin; }
    QString powerOnText(int k) const { return d.powerOn[k].text; }
    bool powerOnTextRed(int k) const { return d.powerOn[k].red; }
    // A change of the text (typed or set): the field turns red.
    void setPowerOnText(int k, const QString& text);
    // Sets spin k; false (nothing changed) when outside its range. A changed value
    // runs PowerOnSpinChanged(k).
    bool setPowerOnSpin(int k, int value);
    // Confirms field k: keeps lower <= upper, sets the spin, lowers the master volume
    // under a new upper limit. False, with nothing changed, when the field or its
    // partner is not a whole number or the result is outside 0..80.
    bool ValidatePowerOnField(int k);
    // Follows a new spin value: keeps lower <= upper and shows the value as text.
    void PowerOnSpinChanged(int k);
    // Puts field k back exactly as `field` holds it (spin, text, colour); no rule runs.
    void restorePowerOnField(int k, const PowerOnField& field);
    // Takes group g's two limits as one pair, as the bulk read and the preset import
    // do: both texts in, then confirmed against each other only, never against the
    // limits held before (an old upper limit 40 must not cut a new pair 50..60).
    // False when either text is not a limit within 0..80; the group's fields may then
    // hold part of the pair, so callers work on a scratch copy.
    bool setPowerOnLimits(int g, const QString& lowerText, const QString& upperText);
    // A limit as the bulk read and the preset import take it, the lower one first: the
    // lower limit's text waits in its field, checked only, and the upper limit's
    // confirms the pair (setPowerOnLimits). False when the text is not a limit within
    // 0..80.
    bool takePowerOnLimit(int k, const QString& text);

    // Factory defaults of the whole panel; the current modes stay.
    void FactoryReset();

signals:
    void shownValuesChanged(); // banks changed where the faders show them
    void bankValueChanged();   // one bank value stored (setBankValue)
    void modesChanged();
    void switchesChanged(); // a global setting of one value (GlobalKind::Switch), the key position
    void masterVolumeChanged(int g);
    void powerOnFieldChanged(int k);

private:
    struct Data {
        ParameterBanks banks;
        int musicMode = 0;
        int micMode = 0;
        std::uint8_t echoSelector = 0;
        int keyPosition = NaturalKey;
        // The switches' and master volumes' values; a power-on field's is its spin.
        std::array<std::array<int, VolumeGroupCount>, std::size(GlobalTable)> values{};
        std::array<PowerOnField, PowerOnFieldCount> powerOn{};
        bool operator==(const Data& o) const;
    };
    Data d;

    void setPowerOnBlack(int k);
};

} // namespace ktv
