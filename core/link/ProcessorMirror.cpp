/*
 * Keeps what the processor is known to hold: one optional value per preset key, each volume
 * group's master volume, the key position and when everything was last known to agree. take()
 * learns from answered commands and written values, while connected(), forget() and doubtAnswers()
 * drop knowledge in widening steps. compareWithProcessor weighs the panel's settings against it
 * into a ProcessorStep, which processorStepText puts into words. Frames are matched to preset keys
 * by group, mode and address through a table built once from readOf.
 */
#include "ProcessorMirror.h"

#include "core/texts/Texts.h"

#include <algorithm>
#include <QHash>

namespace ktv {
namespace {

// A frame's group, mode and address: what a command reads or writes.
quint32 frameTarget(std::uint8_t group, std::uint8_t mode, std::uint8_t address) {
    // Packs the three bytes into one key: group in bits 16-23, mode in 8-15, address in 0-7; group
    // 2, mode 1, address 0x30 give 0x020130.
    return quint32(group) << 16 | quint32(mode) << 8 | address;
}

QHash<quint32, std::size_t> makeTargets() {
    // Keys without a read command get no entry; if two keys share a target, insert keeps the later
    // index.
    QHash<quint32, std::size_t> targets;
    for (std::size_t i = 0; i < presetKeys().size(); ++i)
        if (const std::optional<Command> read = ProcessorMirror::readOf(i))
            targets.insert(frameTarget(read->frame.group(), read->frame.mode(), read->frame.address()), i);
    return targets;
}

// The volume group whose master volume `frame` reads or writes.
std::optional<int> masterVolumeGroupOf(const CommandFrame& frame) {
    // Only mode 0 frames of the master volume's group count; the address then selects the volume
    // group.
    if (frame.group() != globalInfo(GlobalSetting::MasterVolume).group || frame.mode() != 0)
        return std::nullopt;
    for (int g = 0; g < VolumeGroupCount; ++g)
        if (frame.address() == globalAddress(GlobalSetting::MasterVolume, g))
            return g;
    return std::nullopt;
}

} // namespace

ProcessorMirror::ProcessorMirror()
    : m_held(presetKeys().size()), m_read(presetKeys().size()), m_changed(presetKeys().size()) {}

void ProcessorMirror::connected() {
    // Another processor may be on the line, so nothing learnt before stands; the natural key is
    // assumed only on the first connection, later ones leave the key unknown.
    forget();
    if (!m_connectedBefore)
        m_keyPosition = NaturalKey;
    m_connectedBefore = true;
}

void ProcessorMirror::forget() {
    doubtAnswers();
    // Unlike doubtAnswers, forget also clears the master volumes.
    m_masterVolume.fill(std::nullopt);
}

void ProcessorMirror::doubtAnswers() {
    std::fill(m_held.begin(), m_held.end(), std::nullopt);
    std::fill(m_read.begin(), m_read.end(), false);
    std::fill(m_changed.begin(), m_changed.end(), false);
    m_keyPosition.reset();
    m_checkedAt = {};
}

void ProcessorMirror::written(const CommandFrame& frame) {
    // A key command just sent leaves the key unknown until take() sees its answer.
    if (frame.group() == GroupKey)
        m_keyPosition.reset();
}

void ProcessorMirror::keyReset() {
    m_keyPosition = NaturalKey;
}

void ProcessorMirror::markChecked() {
    m_checkedAt = QDateTime::currentDateTime();
}

std::optional<Command> ProcessorMirror::readOf(std::size_t keyIndex) {
    const PresetKey& key = presetKeys()[keyIndex];
    // Type keys and any other kind have no read command; a global setting is always read in mode
    // 0.
    if (key.kind == PresetKey::BankValue)
        return Command::ask(OpRead, groupOf(key.bank), modeByteOf(key.bank, key.mode),
                            slotInfoOf(key.bank, key.slot).address);
    if (key.kind == PresetKey::Global)
        return Command::ask(OpRead, globalInfo(key.global.setting).group, 0,
                            globalAddress(key.global.setting, key.global.g));
    return std::nullopt;
}

std::optional<std::size_t> ProcessorMirror::keyIndexOf(const CommandFrame& frame) {
    // Built on the first call and kept for the run.
    static const QHash<quint32, std::size_t> targets = makeTargets();
    const auto found = targets.constFind(frameTarget(frame.group(), frame.mode(), frame.address()));
    if (found == targets.constEnd())
        return std::nullopt;
    return *found;
}

bool ProcessorMirror::take(const CommandFrame& frame, const QByteArray& answer) {
    if (frame.group() == GroupKey) {
        // Any answer but the acknowledge is a refusal: the panel falls back to natural,
        // while the processor may have changed key all the same.
        if (answer == QByteArray(1, char(AckByte)))
            m_keyPosition = frame.value();
        else
            m_keyPosition.reset();
        return true;
    }
    const bool write = frame.op() == OpSet || frame.op() == OpStore;
    // Writes trust the frame's own value; a read counts only with exactly one answer byte,
    // anything else is ignored and returns false.
    if (!(write || (frame.op() == OpRead && answer.size() == 1)))
        return false;
    if (const std::optional<int> g = masterVolumeGroupOf(frame)) {
        const int value = write ? frame.value() : std::uint8_t(answer[0]);
        m_masterVolume[std::size_t(*g)] =
            value <= globalMax(GlobalSetting::MasterVolume, *g) ? std::optional<int>(value) : std::nullopt;
        return true;
    }
    const std::optional<std::size_t> index = keyIndexOf(frame);
    if (!index)
        return false;
    int value = write ? frame.value() : std::uint8_t(answer[0]);
    // Held as the panel would take it, so that a switch's "beyond its range" matches.
    const PresetKey& key = presetKeys()[*index];
    if (key.kind == PresetKey::Global && globalInfo(key.global.setting).kind == GlobalKind::Switch)
        value = switchFromProcessor(key.global.setting, value);
    const std::optional<int> before = m_held[*index];
    // A read that differs from the value held before marks the key changed, and later reads keep
    // the mark until a write clears it: held 5, read 7 sets it, another read of 7 keeps it.
    m_changed[*index] = !write && (m_changed[*index] || (before && *before != value));
    m_held[*index] = value;
    m_read[*index] = !write;
    return true;
}

// An index beyond the table gives nothing, as an unknown value would.
std::optional<int> ProcessorMirror::held(std::size_t keyIndex) const {
    return keyIndex < m_held.size() ? m_held[keyIndex] : std::nullopt;
}

std::optional<int> ProcessorMirror::masterVolume(int g) const {
    return g >= 0 && g < VolumeGroupCount ? m_masterVolume[std::size_t(g)] : std::nullopt;
}

ProcessorStep compareWithProcessor(const PanelState& panel, const ProcessorMirror& mirror) {
    ProcessorStep step;
    const std::vector<PresetKey>& keys = presetKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const PresetKey& key = keys[i];
        // Type keys are not compared and count neither as known nor unknown.
        if (key.kind == PresetKey::Type)
            continue;
        const std::optional<int> held = mirror.held(i);
        if (!held) {
            ++step.unknown;
            continue;
        }
        const int panelRaw = settingRaw(panel, key);
        if (panelRaw != *held) {
            step.onlyInPanel.push_back(settingDifference(key, panelRaw, *held));
            step.changedBehind += mirror.changedBehind(i) ? 1 : 0;
            step.differingRead += mirror.wasRead(i) ? 1 : 0;
        }
    }
    // A difference known outweighs settings not known: the sign is never green, nor
    // grey, while the processor is known to hold something else.
    using State = ProcessorStep::State;
    // Checked from the strongest case down; the key position counts only once every setting
    // matches.
    if (step.changedBehind > 0)
        step.state = State::ProcessorDiffers;
    else if (!step.onlyInPanel.empty())
        step.state = State::OnlyInPanel;
    else if (step.unknown > 0)
        step.state = State::NotKnown;
    else if (mirror.keyPosition() != panel.keyPosition())
        step.state = State::KeyNotKnown;
    else
        step.state = State::InStep;
    // The time of the last check is given only with agreement.
    if (step.state == State::InStep)
        step.checkedAt = mirror.checkedAt();
    return step;
}

bool ProcessorStep::mostDiffer() const {
    // More than half of all preset keys, Type keys included, must differ on read values: of 100
    // keys, 51.
    return 2 * differingRead > int(presetKeys().size());
}

QString processorStepText(const ProcessorStep& step) {
    switch (step.state) {
    case ProcessorStep::State::InStep:
        if (step.checkedAt.isValid())
            return StepInStepChecked.translated().arg(step.checkedAt.toString(QStringLiteral("HH:mm")));
        return StepInStep.translated();
    case ProcessorStep::State::OnlyInPanel:
        return StepOnlyInPanel.translated().arg(step.onlyInPanel.size());
    case ProcessorStep::State::ProcessorDiffers:
        return StepProcessorDiffers.translated().arg(step.onlyInPanel.size());
    case ProcessorStep::State::KeyNotKnown:
        return StepKeyNotKnown.translated();
    case ProcessorStep::State::NotKnown:
        // NotKnown, like any value outside the switch, takes the not-known text below.
        break;
    }
    return StepNotKnown.translated();
}

} // namespace ktv
