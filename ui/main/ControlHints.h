#pragma once

#include "core/params/AddressTable.h"

#include <QString>

namespace ktv {

// What a control of the main window is, in the words its tooltip and assistive
// technology use. The name says what the control is (a screen reader reads it); the
// tooltip adds its range in units, taken from the address table and the value
// scales, and how it is used with the mouse and the keyboard.
struct ControlHint {
    QString name;
    QString toolTip;
};

// A fader or switch of a bank row, e.g. "音乐 57Hz" with -10dB..+10dB.
ControlHint bankSlotHint(Bank bank, int slot);
// The master volume of group 0..2 (music, microphone, effect).
ControlHint masterVolumeHint(int group);
ControlHint exciterHint();
// Key change option of key position 0..10 (b1..b5, natural, #1..#5).
ControlHint keyChangeHint(int position);
// Input selector option 0..2 (AUTO, BGM, AUX).
ControlHint inputSelectHint(int input);
// Option button 0..2: Mute, Lock, Reset.
ControlHint muteLockResetHint(int index);
// Push button 0..3: read all, upload all, import, save.
ControlHint pushButtonHint(int index);
// Drop-down 0..2: music mode, microphone mode, echo/effect preset.
ControlHint modeComboHint(int combo);
// Music page option 0 (equaliser) or 1 (auxiliary).
ControlHint musicPageHint(int page);
ControlHint progressHint();
// Power-on field k (0..8): its text box, or (`spin`) the spin beside it.
ControlHint powerOnFieldHint(int k, bool spin);

// The words a key position's face shows: b1..b5, the natural key, #1..#5.
QString keyPositionName(int position);

} // namespace ktv
