#include "PresetFile.h"

#include "PresetValues.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

namespace ktv {
namespace {

// A bank value in a file is any byte: the processor keeps what it is sent.
constexpr int BankValueMax = 255;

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

    for (const GlobalValue& value : globalValues(isStored)) {
        const GlobalInfo& info = globalInfo(value.setting);
        PresetKey key;
        key.name = QByteArray(info.presetKey).replace("%1", QByteArray::number(value.g));
        key.kind = PresetKey::Global;
        key.global = value;
        key.defaultText = QByteArray::number(info.missingKeyValue);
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

// Applies one key's text to `state`; false when the panel cannot take it.
bool applyKey(PanelState& state, const PresetKey& key, const QByteArray& text) {
    switch (key.kind) {
    case PresetKey::Type:
        return true;
    case PresetKey::BankValue: {
        const std::optional<int> value = parseRoundedInRange(text, 0, BankValueMax);
        if (value)
            state.setBankValue(key.bank, key.mode, key.slot, std::uint8_t(*value));
        return value.has_value();
    }
    case PresetKey::Global:
        break;
    }
    const auto [setting, g] = key.global;
    const GlobalInfo& info = globalInfo(setting);
    // A limit's text goes into its field as it is; the two limits are confirmed as a
    // pair at the upper limit's key, so that a bad lower limit is named as such.
    if (info.kind == GlobalKind::PowerOnField && !isModeField(powerOnFieldOf(setting, g)))
        return state.takePowerOnLimit(powerOnFieldOf(setting, g), QString::fromLocal8Bit(text));
    std::optional<int> value;
    if (info.text == GlobalText::OnOff) {
        if (const std::optional<bool> on = parsePresetSwitch(text))
            value = *on ? 1 : 0;
    } else {
        value = parseRoundedInRange(text, 0, globalMax(setting, g));
    }
    return value && state.setGlobal(setting, g, *value);
}

// What `key` takes, for the refusal's cause.
QString expectedText(const PresetKey& key) {
    if (key.kind == PresetKey::BankValue)
        return ExpectedNumber.translated().arg(0).arg(BankValueMax);
    const auto [setting, g] = key.global;
    if (globalInfo(setting).text == GlobalText::OnOff)
        return ExpectedSwitch.translated();
    // A power-on field's highest is its spin's.
    return ExpectedNumber.translated().arg(0).arg(globalMax(setting, g));
}

// Checks and applies the whole file to `state`, stopping at the first bad key.
PresetResult applyPreset(PanelState& state, const ProfileStore& store) {
    const QByteArray type = store.read(PresetSection, "Type").value_or("NULL");
    // Compared case-sensitively: "qmx-510zt" is not this model.
    if (type != PresetModelId)
        return failure(PresetResult::WrongModel, wrongModelMessage(), "Type");
    PresetResult result;
    for (const PresetKey& key : presetKeys()) {
        // A key that is present with no value is no default: it is bad data.
        const std::optional<QByteArray> given = store.read(PresetSection, key.name);
        const QByteArray text = given.value_or(key.defaultText);
        if (!applyKey(state, key, text)) {
            PresetResult refused = failure(PresetResult::DataError, DataErrorMessage.translated(), key.name);
            refused.cause = ImportBadKey.translated().arg(QString::fromLatin1(key.name),
                                                          QString::fromLocal8Bit(text), expectedText(key));
            return refused;
        }
        if (!given)
            result.missingKeys.push_back(key);
    }
    return result;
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
    case PresetKey::Global:
        // A power-on field's confirmed value: a red text still being typed is not a setting yet.
        return QByteArray::number(state.global(key.global.setting, key.global.g));
    }
    return {};
}

QString refusalText(const PresetResult& result) {
    return result.cause.isEmpty() ? result.message : result.message + QLatin1Char('\n') + result.cause;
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
