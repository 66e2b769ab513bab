// Feeds arbitrary bytes to the private-profile reader and the preset import.
// Besides crashes and hangs it stops on a broken promise:
//  - parsing and writing back an unchanged file gives the same bytes;
//  - a read value is at most 249 bytes and holds no NUL;
//  - a refused import leaves the panel exactly as it was;
//  - import and check agree, and the result does not depend on the panel's settings;
//  - what an import took, a save over the same file writes back and imports again;
//  - a new key is read back and leaves the rest of the file alone.

#include "core/presets/PresetFile.h"
#include "FuzzRequire.h"

#include <cstdio>
#include <cstdlib>

using namespace ktv;

namespace {

// A panel far from the factory settings, so a half-applied file would show.
void customise(PanelState& s) {
    for (Bank bank : AllBanks)
        for (int m = 0; m < modeCount(bank); ++m)
            for (int i = 0; i < slotCount(bank); ++i)
                s.setBankValue(bank, m, i, std::uint8_t(200 + m + i));
    s.setInputSelect(NoInputSelected);
    s.setExciter(true);
    s.setMute(true);
    s.setLock(true);
    for (int g = 0; g < VolumeGroupCount; ++g) {
        s.setPowerOnSpin(upperLimitField(g), 44);
        s.setPowerOnSpin(lowerLimitField(g), 33);
        s.setPowerOnSpin(powerOnModeField(g), 1);
        s.setMasterVolume(g, 40);
    }
    s.setPowerOnText(1, "7x"); // an unconfirmed text
}

bool sameFileSettings(const PanelState& a, const PanelState& b) {
    for (const PresetKey& key : presetKeys())
        if (presetValueText(a, key) != presetValueText(b, key))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    const ProfileStore store = ProfileStore::fromBytes(bytes);
    require(store.bytes() == bytes, "an unchanged file keeps every byte");

    for (const PresetKey& key : presetKeys()) {
        const std::optional<QByteArray> value = store.read(PresetSection, key.name);
        require(!value || (value->size() <= ProfileStore::MaxValueLength && !value->contains('\0')),
                "a read gives at most 249 bytes and no NUL");
    }

    PanelState state;
    customise(state);
    PanelState before;
    before.assign(state);
    const PresetResult imported = importPreset(state, store);
    const PresetResult checked = checkPreset(store);
    require(imported.status == checked.status && imported.badKey == checked.badKey, "import and check agree");

    if (!imported.ok()) {
        require(state.sameSettings(before), "a refused import changes nothing");
        require(!imported.message.isEmpty() && !imported.badKey.isEmpty(), "a refusal names its reason");
    } else {
        PanelState fresh;
        require(importPreset(fresh, store).ok() && sameFileSettings(fresh, state),
                "an import does not depend on the panel's settings");

        ProfileStore saved = store;
        writePresetKeys(state, saved);
        PanelState reloaded;
        require(importPreset(reloaded, ProfileStore::fromBytes(saved.bytes())).ok(), "a saved file imports");
        require(sameFileSettings(reloaded, state), "a saved file imports the same settings");
    }

    if (store.read("Main", "FuzzKey"))
        return 0;
    ProfileStore written = store;
    const QByteArray value = "v" + QByteArray::number(qulonglong(size));
    require(written.write("Main", "FuzzKey", value), "a plain write is accepted");
    require(written.read("Main", "FuzzKey") == value, "a write is read back");
    ProfileStore reparsed = ProfileStore::fromBytes(written.bytes());
    require(reparsed.read("Main", "FuzzKey") == value, "a written file reads back");
    // Every byte of the old file is still there, in order, around the new lines.
    const QByteArray after = written.bytes();
    int at = 0;
    for (char c : bytes) {
        at = int(after.indexOf(c, at));
        require(at >= 0, "a write keeps the other bytes");
        ++at;
    }
    return 0;
}
