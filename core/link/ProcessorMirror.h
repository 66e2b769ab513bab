#pragma once

#include "CommandFrame.h"
#include "core/presets/PresetComparison.h"

#include <array>
#include <cstddef>
#include <optional>
#include <QByteArray>
#include <vector>

namespace ktv {

// What the processor is known to hold, learned from the link's answered commands: the
// value a read answered, the value a write (set or store) carried and the processor
// acknowledged. For each setting of a preset file, and for the master volumes it plays
// (live settings no preset file carries). Nothing is known of a processor just connected
// (it may be another one, or another program may have changed it).
class ProcessorMirror {
public:
    ProcessorMirror();

    // Nothing is known any more (a processor just connected).
    void forget();
    // A byte no command awaited: answers may have been taken out of step, so no setting
    // a read or write told is known any more. The master volumes stay: the panel follows
    // them by writing what it shows, and a frame written reached the processor whatever
    // came back.
    void doubtAnswers();
    // What the answered command `frame` tells, `answer` being its answer bytes. False
    // when it tells nothing the mirror keeps (the identify, the key, the end of an upload).
    bool take(const CommandFrame& frame, const QByteArray& answer);

    // The value the processor holds for presetKeys()[keyIndex]; none when not known
    // ("Type" never is).
    std::optional<int> held(std::size_t keyIndex) const;
    // The master volume the processor plays for volume group g; none when not known (a
    // value beyond the fader's range is no volume the panel can show).
    std::optional<int> masterVolume(int g) const;
    // The index into presetKeys() of the setting `frame` reads or writes; none for a
    // frame of no kept setting.
    static std::optional<std::size_t> keyIndexOf(const CommandFrame& frame);

private:
    std::vector<std::optional<int>> m_held; // by presetKeys() index
    std::array<std::optional<int>, VolumeGroupCount> m_masterVolume;
};

// The panel against the processor, setting by setting.
struct ProcessorStep {
    enum class State {
        InStep,      // the processor holds every setting the panel shows
        OnlyInPanel, // it holds all but the settings in `onlyInPanel`
        NotKnown,    // some settings have been neither read nor written since connecting
    };
    State state = State::NotKnown;
    int unknown = 0; // settings not known
    // The known settings the processor holds otherwise than the panel ("file" the
    // processor's value), in the order of the preset keys.
    std::vector<SettingDifference> onlyInPanel;
};
ProcessorStep compareWithProcessor(const PanelState& panel, const ProcessorMirror& mirror);
// The state in the installed language: in step, N settings only in the panel, not known.
QString processorStepText(const ProcessorStep& step);

} // namespace ktv
