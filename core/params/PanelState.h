#pragma once

#include "ParameterBanks.h"

#include <array>
#include <cstdint>
#include <optional>
#include <QObject>
#include <QString>

namespace ktv {

constexpr int VolumeGroupCount = 3;  // 0 music, 1 microphone, 2 effect
constexpr int PowerOnFieldCount = 9; // three fields per volume group, see below
constexpr int NoInputSelected = 3;   // input selector with no option selected
constexpr int NaturalKey = 5;        // key position 5 is the natural sign
constexpr int MasterVolumeMax = 80;

// Power-on field k of volume group g: lower limit, upper limit and power-on mode.
constexpr int lowerLimitField(int g) {
    return 3 * g;
}
constexpr int upperLimitField(int g) {
    return 3 * g + 1;
}
constexpr int powerOnModeField(int g) {
    return 3 * g + 2;
}

inline int powerOnGroup(int k) {
    return k / 3;
}
inline bool isLowerLimitField(int k) {
    return k == lowerLimitField(powerOnGroup(k));
}
inline bool isUpperLimitField(int k) {
    return k == upperLimitField(powerOnGroup(k));
}
inline bool isModeField(int k) {
    return k == powerOnModeField(powerOnGroup(k));
}

// Highest spin value of power-on field k: 80 for the limits, 5 for the music and
// microphone modes, 7 for the effect mode (KTV1..KTV4, EFF1..EFF4).
int powerOnSpinMax(int k);
// Text of power-on mode v of group g: MUS1.., MIC1.., KTV1..KTV4 / EFF1..EFF4.
QString powerOnModeName(int g, int v);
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
    // Stores a value without announcing it; RefreshFaders() announces the new picture.
    void setBankValue(Bank bank, int mode, int slot, std::uint8_t value) {
        d.banks.setValue(bank, mode, slot, value);
    }
    void RefreshFaders() { emit shownValuesChanged(); }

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

    // --- global switches
    int inputSelect() const { return d.inputSelect; } // 0 AUTO, 1 BGM, 2 AUX, 3 none
    bool exciter() const { return d.exciter; }
    bool mute() const { return d.mute; }
    bool lock() const { return d.lock; }
    int keyPosition() const { return d.keyPosition; } // 0..10, 5 natural
    void setInputSelect(int index);
    void setExciter(bool on);
    void setMute(bool on);
    void setLock(bool on);
    void setKeyPosition(int position);

    // --- master volumes
    int masterVolume(int g) const { return d.masterVolume[g]; }
    void setMasterVolume(int g, int value); // kept within 0..80 like its fader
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

    // Factory defaults of the whole panel; the current modes stay.
    void FactoryReset();

signals:
    void shownValuesChanged(); // banks changed where the faders show them
    void modesChanged();
    void switchesChanged(); // input, exciter, mute, lock, key position
    void masterVolumeChanged(int g);
    void powerOnFieldChanged(int k);

private:
    struct Data {
        ParameterBanks banks;
        int musicMode = 0;
        int micMode = 0;
        std::uint8_t echoSelector = 0;
        int inputSelect = 1;
        bool exciter = false;
        bool mute = false;
        bool lock = false;
        int keyPosition = NaturalKey;
        std::array<int, VolumeGroupCount> masterVolume{40, 40, 40};
        std::array<PowerOnField, PowerOnFieldCount> powerOn{};
        bool operator==(const Data& o) const;
    };
    Data d;

    void setPowerOnBlack(int k);
};

} // namespace ktv
