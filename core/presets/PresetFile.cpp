#include "PresetFile.h"

#include "PresetValues.h"

#include <algorithm>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

namespace ktv {
namespace {

// Why a save is refused whose file would be larger than a preset file may be.
const char SaveTooLargeReason[] = "the file would be larger than %1 bytes, too large to be read back";

std::vector<PresetKey> makePresetKeys() {
    std::vector<PresetKey> keys;
    PresetKey type;
    type.name = "Type";
    type.kind = PresetKey::Type;
    type.defaultText = "NULL";
    keys.push_back(type);

    for (Bank bank : AllBanks) {
        for (int mode = 0; mode < modeCount(bank); ++mode) {
            for (int slot = 0; slot < slotCount(bank); ++slot) {
                PresetKey key;
                key.name =
                    QByteArray(bankKeyName(bank)) + QByteArray::number(mode) + '.' + QByteArray::number(slot);
                key.kind = PresetKey::BankValue;
                key.bank = bank;
                key.mode = mode;
                key.slot = slot;
                key.defaultText = "0";
                keys.push_back(key);
            }
        }
    }

    const std::pair<const char*, PresetKey::Kind> globals[] = {{"INPUTSELECT", PresetKey::InputSelect},
                                                               {"EX", PresetKey::Exciter},
                                                               {"MUTE", PresetKey::Mute},
                                                               {"LOCK", PresetKey::Lock}};
    for (const auto& [name, kind] : globals) {
        PresetKey key;
        key.name = name;
        key.kind = kind;
        key.defaultText = "0";
        keys.push_back(key);
    }

    for (int k = 0; k < PowerOnFieldCount; ++k) {
        PresetKey key;
        key.name = "VOL" + QByteArray::number(powerOnGroup(k)) + '.' + QByteArray::number(k % 3);
        key.kind = PresetKey::PowerOnField;
        key.field = k;
        key.defaultText = isUpperLimitField(k) ? "80" : "0";
        keys.push_back(key);
    }
    return keys;
}

QString nativePath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

PresetResult failure(PresetResult::Status status, const QString& message, const QByteArray& badKey = {}) {
    PresetResult result;
    result.status = status;
    result.message = message;
    result.badKey = badKey;
    return result;
}

PresetResult loadFailure(const QString& path, const ProfileStore::LoadResult& load) {
    if (load.status == ProfileStore::LoadStatus::NotFound)
        return failure(PresetResult::FileMissing, FileMissingMessage.translated().arg(nativePath(path)));
    return failure(PresetResult::ReadFailed,
                   FileUnreadableMessage.translated().arg(nativePath(path), load.error));
}

// The text of `key` in the file, or its default when the key is missing.
QByteArray keyText(const ProfileStore& store, const PresetKey& key) {
    return store.read(PresetSection, key.name).value_or(key.defaultText);
}

const PresetKey& powerOnKey(int k) {
    const auto& keys = presetKeys();
    return *std::find_if(keys.begin(), keys.end(), [k](const PresetKey& key) {
        return key.kind == PresetKey::PowerOnField && key.field == k;
    });
}

// Applies one key's text to `state`; false when the panel cannot take it.
bool applyKey(PanelState& state, const PresetKey& key, const QByteArray& text, const ProfileStore& store) {
    switch (key.kind) {
    case PresetKey::Type:
        return true;
    case PresetKey::BankValue: {
        const std::optional<int> value = parseRoundedInRange(text, 0, 255);
        if (value)
            state.setBankValue(key.bank, key.mode, key.slot, std::uint8_t(*value));
        return value.has_value();
    }
    case PresetKey::InputSelect: {
        // 3 is what the panel itself saves when no input option is selected.
        const std::optional<int> index = parseRoundedInRange(text, 0, NoInputSelected);
        if (index)
            state.setInputSelect(*index);
        return index.has_value();
    }
    case PresetKey::Exciter:
    case PresetKey::Mute:
    case PresetKey::Lock: {
        const std::optional<bool> on = parsePresetSwitch(text);
        if (!on)
            return false;
        if (key.kind == PresetKey::Exciter)
            state.setExciter(*on);
        else if (key.kind == PresetKey::Mute)
            state.setMute(*on);
        else
            state.setLock(*on);
        return true;
    }
    case PresetKey::PowerOnField: {
        const int k = key.field;
        if (isModeField(k)) {
            const std::optional<int> mode = parseRoundedInRange(text, 0, powerOnSpinMax(k));
            if (!mode)
                return false;
            state.setPowerOnSpin(k, *mode);
            state.PowerOnSpinChanged(k);
            return true;
        }
        // The two limits go in as a pair at the upper limit's key; the lower one is
        // only checked at its own, so that a bad key is named as such.
        if (isLowerLimitField(k))
            return parsePowerOnLimit(QString::fromLocal8Bit(text)).has_value();
        const QByteArray lowerText = keyText(store, powerOnKey(lowerLimitField(powerOnGroup(k))));
        return state.setPowerOnLimits(powerOnGroup(k), QString::fromLocal8Bit(lowerText),
                                      QString::fromLocal8Bit(text));
    }
    }
    return false;
}

// Checks and applies the whole file to `state`, stopping at the first bad key.
PresetResult applyPreset(PanelState& state, const ProfileStore& store) {
    const QByteArray type = store.read(PresetSection, "Type").value_or("NULL");
    // Compared case-sensitively: "qmx-510zt" is not this model.
    if (type != PresetModelId)
        return failure(PresetResult::WrongModel, wrongModelMessage(), "Type");
    for (const PresetKey& key : presetKeys()) {
        // A key that is present with no value is no default: it is bad data.
        const QByteArray text = keyText(store, key);
        if (!applyKey(state, key, text, store))
            return failure(PresetResult::DataError, DataErrorMessage.translated(), key.name);
    }
    return {};
}

} // namespace

const std::vector<PresetKey>& presetKeys() {
    static const std::vector<PresetKey> keys = makePresetKeys();
    return keys;
}

QByteArray presetValueText(const PanelState& state, const PresetKey& key) {
    switch (key.kind) {
    case PresetKey::Type:
        return PresetModelId;
    case PresetKey::BankValue:
        return QByteArray::number(state.bankValue(key.bank, key.mode, key.slot));
    case PresetKey::InputSelect:
        return QByteArray::number(state.inputSelect());
    case PresetKey::Exciter:
        return state.exciter() ? "1" : "0";
    case PresetKey::Mute:
        return state.mute() ? "1" : "0";
    case PresetKey::Lock:
        return state.lock() ? "1" : "0";
    case PresetKey::PowerOnField:
        // The confirmed value: a red text still being typed is not a setting yet.
        return QByteArray::number(state.powerOnSpin(key.field));
    }
    return {};
}

QString wrongModelMessage() {
    return WrongModelFileMessage.translated().arg(QLatin1String(PresetModelId));
}

QString withPresetExtension(const QString& path) {
    if (path.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
        return path;
    return path + QStringLiteral(".txt");
}

void writePresetKeys(const PanelState& state, ProfileStore& store) {
    for (const PresetKey& key : presetKeys())
        store.write(PresetSection, key.name, presetValueText(state, key));
}

PresetResult SavePresetFile(const PanelState& state, const QString& path) {
    const auto saveFailure = [&](const QString& why) {
        return failure(PresetResult::SaveFailed, SaveFailedMessage.translated().arg(nativePath(path), why));
    };
    ProfileStore store;
    const ProfileStore::LoadResult load = store.load(path);
    if (load.status == ProfileStore::LoadStatus::Failed)
        return saveFailure(load.error);

    writePresetKeys(state, store);
    const QByteArray bytes = store.bytes();
    // A file the load would refuse is no preset any more: keep the old one.
    if (bytes.size() > ProfileStore::MaxFileSize)
        return saveFailure(QString::fromLatin1(SaveTooLargeReason).arg(ProfileStore::MaxFileSize));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return saveFailure(file.errorString());
    // A small file only reaches the disk at the flush, and commit() would rename the
    // temporary file over the old one even when that flush failed (a full disk): the
    // write and the flush are both checked before the commit.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return saveFailure(why);
    }
    if (!file.commit())
        return saveFailure(file.errorString());
    return {};
}

PresetResult SaveNewPresetFile(const PanelState& state, const QString& path) {
    const auto saveFailure = [&](const QString& why) {
        return failure(PresetResult::SaveFailed, SaveFailedMessage.translated().arg(nativePath(path), why));
    };
    ProfileStore store;
    writePresetKeys(state, store);
    const QByteArray bytes = store.bytes();
    // QTemporaryFile creates its file exclusively, and its rename() never replaces
    // the name nor falls back to copying into it (QFile::rename() would copy through
    // a dangling link).
    QTemporaryFile file(QFileInfo(path).absolutePath() + QStringLiteral("/.preset-XXXXXX.tmp"));
    if (!file.open())
        return saveFailure(file.errorString());
    if (file.write(bytes) != bytes.size() || !file.flush())
        return saveFailure(file.errorString());
    if (!file.rename(path))
        return saveFailure(file.errorString());
    file.setAutoRemove(false);
    return {};
}

PresetResult importPreset(PanelState& state, const ProfileStore& store) {
    PanelState scratch;
    scratch.assign(state);
    PresetResult result = applyPreset(scratch, store);
    if (result.ok())
        state.assign(scratch);
    return result;
}

PresetResult ImportPresetFile(PanelState& state, const QString& path) {
    ProfileStore store;
    const ProfileStore::LoadResult load = store.load(path);
    if (!load.ok())
        return loadFailure(path, load);
    return importPreset(state, store);
}

PresetResult checkPreset(const ProfileStore& store) {
    PanelState scratch;
    return applyPreset(scratch, store);
}

PresetResult checkPresetFile(const QString& path) {
    ProfileStore store;
    const ProfileStore::LoadResult load = store.load(path);
    if (!load.ok())
        return loadFailure(path, load);
    return checkPreset(store);
}

} // namespace ktv
