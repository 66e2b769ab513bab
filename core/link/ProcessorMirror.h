#pragma once

#include "Command.h"
#include "CommandFrame.h"
#include "core/presets/PresetComparison.h"

#include <array>
#include <cstddef>
#include <optional>
#include <QByteArray>
#include <QDateTime>
#include <vector>

namespace ktv {

// What the processor is known to hold, learned from the link's answered commands: the
// value a read answered, the value a write (set or store) carried and the processor
// acknowledged. For each setting of a preset file, and for the master volumes it plays
// (live settings no preset file carries). Nothing is known of a processor just connected
// (it may be another one, or another program may have changed it).
//
// The key position is never read: it is known from the key changes the processor
// acknowledged, and from its own return to natural (0xFE). The first processor of a
// session is taken to play natural, as the panel starts; any doubt (a key change written
// and not acknowledged, answers out of step, a connection after a loss) makes it unknown.
class ProcessorMirror {
public:
    ProcessorMirror();

    // A processor has connected: nothing is known any more, the key position of a
    // processor connected again neither.
    void connected();
    // Nothing is known any more.
    void forget();
    // A byte no command awaited: answers may have been taken out of step, so no setting
    // a read or write told is known any more. The master volumes stay: the panel follows
    // them by writing what it shows, and a frame written reached the processor whatever
    // came back.
    void doubtAnswers();
    // `frame` has gone out: a key change is in doubt until it is acknowledged.
    void written(const CommandFrame& frame);
    // What the answered command `frame` tells, `answer` being its answer bytes. False
    // when it tells nothing the mirror keeps (the identify, the end of an upload).
    bool take(const CommandFrame& frame, const QByteArray& answer);
    // The processor put the key back to natural by itself.
    void keyReset();
    // Every setting has just been read (a read, a verified upload, a full round of the
    // watch): the time the sign gives, until the next doubt.
    void markChecked();

    // The value the processor holds for presetKeys()[keyIndex]; none when not known
    // ("Type" never is).
    std::optional<int> held(std::size_t keyIndex) const;
    // The master volume the processor plays for volume group g; none when not known (a
    // value beyond the fader's range is no volume the panel can show).
    std::optional<int> masterVolume(int g) const;
    // The index into presetKeys() of the setting `frame` reads or writes; none for a
    // frame of no kept setting.
    static std::optional<std::size_t> keyIndexOf(const CommandFrame& frame);
    // The command that reads presetKeys()[keyIndex]; none for "Type".
    static std::optional<Command> readOf(std::size_t keyIndex);
    // Whether the value held for presetKeys()[keyIndex] was read (rather than written).
    bool wasRead(std::size_t keyIndex) const { return keyIndex < m_read.size() && m_read[keyIndex]; }
    // Whether a read found the processor holding another value than it was known to hold
    // (changed behind the panel, or another processor), with no write of it since.
    bool changedBehind(std::size_t keyIndex) const {
        return keyIndex < m_changed.size() && m_changed[keyIndex];
    }
    std::optional<int> keyPosition() const { return m_keyPosition; }
    // When every setting was last read; invalid when not since the last doubt.
    QDateTime checkedAt() const { return m_checkedAt; }

private:
    std::vector<std::optional<int>> m_held; // by presetKeys() index
    std::vector<bool> m_read;               // by presetKeys() index: m_held came from a read
    std::vector<bool> m_changed;            // by presetKeys() index: see changedBehind()
    std::array<std::optional<int>, VolumeGroupCount> m_masterVolume;
    std::optional<int> m_keyPosition;
    bool m_connectedBefore = false;
    QDateTime m_checkedAt;
};

// The panel against the processor, setting by setting.
struct ProcessorStep {
    enum class State {
        InStep,           // the processor holds every setting the panel shows
        OnlyInPanel,      // it holds all but the settings in `onlyInPanel`, which the panel changed
        ProcessorDiffers, // as OnlyInPanel, and some of them changed in the processor (changedBehind)
        NotKnown,         // some settings have been neither read nor written since connecting
        KeyNotKnown,      // all are known but the key position the processor plays
    };
    State state = State::NotKnown;
    int unknown = 0; // settings not known
    // The known settings the processor holds otherwise than the panel ("file" the
    // processor's value), in the order of the preset keys.
    std::vector<SettingDifference> onlyInPanel;
    int changedBehind = 0; // of those, the ones that changed in the processor
    int differingRead = 0; // of those, the ones whose processor's value was read
    QDateTime checkedAt;   // InStep: when every setting was last read, if since the last doubt

    bool differs() const { return state == State::OnlyInPanel || state == State::ProcessorDiffers; }
    // A processor that differs from the panel in most settings, as read: perhaps another one.
    bool mostDiffer() const;
};
ProcessorStep compareWithProcessor(const PanelState& panel, const ProcessorMirror& mirror);
// The state in the installed language: in step, N settings only in the panel, not known.
QString processorStepText(const ProcessorStep& step);

} // namespace ktv
