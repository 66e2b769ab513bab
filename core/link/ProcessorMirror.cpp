#include "ProcessorMirror.h"

#include "core/texts/Texts.h"

#include <algorithm>
#include <QHash>

namespace ktv {
namespace {

// A frame's group, mode and address: what a command reads or writes.
quint32 frameTarget(std::uint8_t group, std::uint8_t mode, std::uint8_t address) {
    return quint32(group) << 16 | quint32(mode) << 8 | address;
}

QHash<quint32, std::size_t> makeTargets() {
    QHash<quint32, std::size_t> targets;
    const std::vector<PresetKey>& keys = presetKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const PresetKey& key = keys[i];
        if (key.kind == PresetKey::BankValue)
            targets.insert(frameTarget(groupOf(key.bank), modeByteOf(key.bank, key.mode),
                                       slotInfoOf(key.bank, key.slot).address),
                           i);
        else if (key.kind == PresetKey::Global)
            targets.insert(frameTarget(globalInfo(key.global.setting).group, 0,
                                       globalAddress(key.global.setting, key.global.g)),
                           i);
    }
    return targets;
}

// The volume group whose master volume `frame` reads or writes.
std::optional<int> masterVolumeGroupOf(const CommandFrame& frame) {
    if (frame.group() != globalInfo(GlobalSetting::MasterVolume).group || frame.mode() != 0)
        return std::nullopt;
    for (int g = 0; g < VolumeGroupCount; ++g)
        if (frame.address() == globalAddress(GlobalSetting::MasterVolume, g))
            return g;
    return std::nullopt;
}

} // namespace

ProcessorMirror::ProcessorMirror() : m_held(presetKeys().size()) {}

void ProcessorMirror::forget() {
    doubtAnswers();
    m_masterVolume.fill(std::nullopt);
}

void ProcessorMirror::doubtAnswers() {
    std::fill(m_held.begin(), m_held.end(), std::nullopt);
}

std::optional<std::size_t> ProcessorMirror::keyIndexOf(const CommandFrame& frame) {
    static const QHash<quint32, std::size_t> targets = makeTargets();
    const auto found = targets.constFind(frameTarget(frame.group(), frame.mode(), frame.address()));
    if (found == targets.constEnd())
        return std::nullopt;
    return *found;
}

bool ProcessorMirror::take(const CommandFrame& frame, const QByteArray& answer) {
    const bool write = frame.op() == OpSet || frame.op() == OpStore;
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
    m_held[*index] = value;
    return true;
}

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
        if (key.kind == PresetKey::Type)
            continue;
        const std::optional<int> held = mirror.held(i);
        if (!held) {
            ++step.unknown;
            continue;
        }
        const int panelRaw = settingRaw(panel, key);
        if (panelRaw != *held)
            step.onlyInPanel.push_back(settingDifference(key, panelRaw, *held));
    }
    step.state = step.unknown > 0           ? ProcessorStep::State::NotKnown
                 : step.onlyInPanel.empty() ? ProcessorStep::State::InStep
                                            : ProcessorStep::State::OnlyInPanel;
    return step;
}

QString processorStepText(const ProcessorStep& step) {
    switch (step.state) {
    case ProcessorStep::State::InStep:
        return StepInStep.translated();
    case ProcessorStep::State::OnlyInPanel:
        return StepOnlyInPanel.translated().arg(step.onlyInPanel.size());
    case ProcessorStep::State::NotKnown:
        break;
    }
    return StepNotKnown.translated();
}

} // namespace ktv
