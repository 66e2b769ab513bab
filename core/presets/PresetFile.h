#pragma once

#include "core/params/PanelState.h"
#include "core/texts/Texts.h"
#include "ProfileStore.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace ktv {

// The model identifier a preset file carries in "Type".
inline constexpr char PresetModelId[] = "QMX-510ZT";
// Every key of a preset file lives in this section.
inline constexpr char PresetSection[] = "Main";

// One of the 212 keys of a preset file.
struct PresetKey {
    enum Kind { Type, BankValue, Global };
    QByteArray name; // "Music0.0", "INPUTSELECT", "VOL2.1", ...
    Kind kind = Type;
    Bank bank = Bank::Music; // BankValue: bank, mode (preset) and slot
    int mode = 0;
    int slot = 0;
    GlobalValue global{};   // Global: the setting and its volume group
    QByteArray defaultText; // applied when the key is missing
};

// The keys in the order a save creates them in a new file: Type, Music0.0..Music5.17,
// Mic0.0..Mic5.8, Ktv0.0..Ktv1.7, Eff0.0..Eff1.9, then the global settings the
// processor keeps (globalValues: INPUTSELECT, EX, MUTE, LOCK, VOL0.0..VOL2.2).
const std::vector<PresetKey>& presetKeys();
// The text a save writes for `key`: the value byte, the input index (3 for none),
// 1/0 for a switch, the confirmed spin value of a power-on field.
QByteArray presetValueText(const PanelState& state, const PresetKey& key);

// The outcome of a save, an import or a check. `message` is the text to show the
// user (empty when ok).
struct PresetResult {
    enum Status {
        Ok,
        FileMissing, // import/check: no such file (the panel ignores this silently)
        ReadFailed,  // import/check: a folder, unreadable, too large...
        WrongModel,  // "Type" missing or not exactly the model identifier
        DataError,   // a value the panel cannot take; badKey names the first
        SaveFailed,  // the old file, if any, is untouched
    };
    Status status = Ok;
    QString message;
    QByteArray badKey; // WrongModel: "Type"; DataError: the first bad key
    QString cause;     // DataError: that key, its value and what it takes (ImportBadKey)
    // Ok (import, check): the keys the file lacks, in file order; each was taken as its
    // defaultText. The panel imports such a file as it always has; ktv-ctl's check names them.
    std::vector<PresetKey> missingKeys;
    bool ok() const { return status == Ok; }
};

// What the panel shows for a failed import: the message, and beneath it the cause when
// there is one.
QString refusalText(const PresetResult& result);

// WrongModelFileMessage with this model's identifier.
QString wrongModelMessage();

// The save dialog's rule: append ".txt" unless the name already ends in ".txt" in
// any mix of case.
QString withPresetExtension(const QString& path);

// Writes the 212 keys of `state` into `store`: replaced where they stand, new ones
// appended to [Main]; every other line stays.
void writePresetKeys(const PanelState& state, ProfileStore& store);

// Saves `state` to `path` as written (no extension added). The old file's lines are
// kept with the keys replaced in place; the new content goes to a temporary file
// beside it that replaces the old one only when complete. On failure the old file
// is untouched and the result names the file.
PresetResult SavePresetFile(const PanelState& state, const QString& path);

// Writes `state` as the new file `path`, whole or not at all: the content goes to a
// temporary file in the same folder that takes the name only when complete, and
// never replaces anything. Fails (SaveFailed) when something by that name is there
// already, a symbolic link included, dangling or not: nothing is written through a
// link. The file is readable by its owner only.
PresetResult SaveNewPresetFile(const PanelState& state, const QString& path);

// Imports a file into `state` all or nothing: the whole file is checked and applied
// on a copy, which replaces the settings of `state` (announcing every change, so the
// faders refresh) only when every key was good. On any failure `state` is unchanged.
// Nothing is sent to the processor; the current modes and the key position stay.
PresetResult importPreset(PanelState& state, const ProfileStore& store);
PresetResult ImportPresetFile(PanelState& state, const QString& path);

// Whether the panel would import the file; the result of the import that would
// happen (which does not depend on the panel's current settings).
PresetResult checkPreset(const ProfileStore& store);
PresetResult checkPresetFile(const QString& path);

} // namespace ktv
