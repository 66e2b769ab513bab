/*
 * Records one user change as two snapshots of only the settings that change touches, chosen by the
 * step's kind. A named constructor captures the before side at once, and finish() captures the
 * after side. undo() and redo() pass one side to apply(), which writes it back into the panel.
 * Steps of the whole panel hold a shared copy of the panel instead of single values. A coalescing
 * step can absorb a later step of the same control, so that it spans the whole run.
 */
#include "EditStep.h"

#include "core/params/ModeNames.h"
#include "core/texts/Texts.h"

namespace ktv {
namespace {

// Fader steps keep a slot's value for each mode in an array of MusicModeCount entries, so every
// bank's mode count must fit in it.
static_assert(modeCount(Bank::Mic) <= MusicModeCount && modeCount(Bank::Ktv) <= MusicModeCount &&
                  modeCount(Bank::Eff) <= MusicModeCount,
              "a fader step keeps one value per mode");

} // namespace

bool EditStep::Settings::operator==(const Settings& o) const {
    // Two panel copies are equal when their settings match. When either side has no copy, the
    // pointers are compared, so two empty sides are equal.
    const bool samePanel = panel && o.panel ? panel->sameSettings(*o.panel) : panel == o.panel;
    return slotValues == o.slotValues && value == o.value && powerOn == o.powerOn && samePanel;
}

EditStep::EditStep(Kind kind, Bank bank, int index, const PanelState& state, GlobalSetting global)
    : m_kind(kind), m_bank(bank), m_index(index), m_global(global) {
    // The members are set in the initializer list before this runs, so capture() already sees the
    // kind, bank, index and global setting.
    m_before = capture(state);
}

EditStep EditStep::fader(const PanelState& state, Bank bank, int slot) {
    return EditStep(Kind::Fader, bank, slot, state);
}

EditStep EditStep::global(const PanelState& state, GlobalSetting setting, int g) {
    return EditStep(Kind::Global, Bank::Music, g, state, setting);
}

EditStep EditStep::powerOnField(const PanelState& state, int k) {
    EditStep step(Kind::PowerOnField, Bank::Music, k, state);
    // The captured group lists its fields in order, so field k is its entry at k modulo the fields
    // per group.
    PowerOnField& field = step.m_before.powerOn[k % PowerOnFieldsPerGroup];
    // A red field is rebuilt from its spin value and that value's text, so the before side holds
    // what was last confirmed.
    if (field.red)
        field = {field.spin, powerOnSpinText(k, field.spin), false};
    return step;
}

EditStep EditStep::modeSelection(const PanelState& state, Bank bank) {
    // KTV and EFF presets are one choice: the echo selector.
    return EditStep(Kind::ModeSelection, bank == Bank::Eff ? Bank::Ktv : bank, 0, state);
}

EditStep EditStep::wholePanel(const PanelState& state, Kind kind) {
    return EditStep(kind, Bank::Music, 0, state);
}

EditStep EditStep::connect(const PanelState& processorHeld) {
    return EditStep(Kind::Connect, Bank::Music, 0, processorHeld);
}

void EditStep::finish(const PanelState& state) {
    m_after = capture(state);
}

EditStep::Settings EditStep::capture(const PanelState& state) const {
    Settings s;
    switch (m_kind) {
    case Kind::Fader:
        // Every mode is captured because FaderWrite with valueGlobal can change the slot in all
        // modes at once.
        for (int mode = 0; mode < modeCount(m_bank); ++mode)
            s.slotValues[mode] = state.bankValue(m_bank, mode, m_index);
        break;
    case Kind::Global:
        s.value = state.global(m_global, m_index);
        break;
    case Kind::PowerOnField: {
        const int g = powerOnGroup(m_index);
        for (int i = 0; i < PowerOnFieldsPerGroup; ++i)
            s.powerOn[i] = state.powerOnField(PowerOnFieldsPerGroup * g + i);
        // The group's master volume is kept in value beside its fields.
        s.value = state.masterVolume(g);
        break;
    }
    case Kind::ModeSelection:
        // modeSelection maps EFF to KTV, so a KTV step holds the echo selector.
        s.value = m_bank == Bank::Music ? state.musicMode()
                  : m_bank == Bank::Mic ? state.micMode()
                                        : state.echoSelector();
        break;
    case Kind::Reset:
    case Kind::Import:
    case Kind::Read:
    case Kind::Connect: {
        auto panel = std::make_shared<PanelState>();
        panel->assign(state);
        // The copy is set to the natural key, so a step never carries a key position of its own.
        panel->setKeyPosition(NaturalKey);
        s.panel = std::move(panel);
        break;
    }
    }
    return s;
}

void EditStep::apply(const Settings& side, PanelState& state) const {
    switch (m_kind) {
    case Kind::Fader:
        for (int mode = 0; mode < modeCount(m_bank); ++mode)
            state.setBankValue(m_bank, mode, m_index, side.slotValues[mode]);
        // Faders are refreshed after the values of other modes change, as after a mode change.
        state.RefreshFaders();
        break;
    case Kind::Global:
        state.setGlobal(m_global, m_index, side.value);
        break;
    case Kind::PowerOnField: {
        const int g = powerOnGroup(m_index);
        for (int i = 0; i < PowerOnFieldsPerGroup; ++i)
            state.restorePowerOnField(PowerOnFieldsPerGroup * g + i, side.powerOn[i]);
        state.setMasterVolume(g, side.value);
        break;
    }
    case Kind::ModeSelection:
        if (m_bank == Bank::Music)
            state.setMusicMode(side.value);
        else if (m_bank == Bank::Mic)
            state.setMicMode(side.value);
        else
            state.setEchoSelector(std::uint8_t(side.value));
        state.RefreshFaders();
        break;
    case Kind::Reset:
    case Kind::Import:
    case Kind::Read: {
        PanelState restored;
        restored.assign(*side.panel);
        // The live key position is carried over before the copy replaces the panel, so undo and
        // redo leave the key where it is.
        restored.setKeyPosition(state.keyPosition());
        state.assign(restored);
        break;
    }
    case Kind::Connect: {
        // The master volumes and switches read since are the processor's: they stay.
        const PanelState& held = *side.panel;
        // Only the current mode of each bank is put back, using the modes and echo bank of the
        // held copy.
        for (Bank bank : {Bank::Music, Bank::Mic, echoBank(held.echoSelector())})
            for (int slot = 0; slot < slotCount(bank); ++slot)
                state.setBankValue(bank, held.currentMode(bank), slot,
                                   held.bankValue(bank, held.currentMode(bank), slot));
        state.RefreshFaders();
        break;
    }
    }
}

QString EditStep::name() const {
    switch (m_kind) {
    case Kind::Fader:
        return bankSlotName(m_bank, m_index);
    case Kind::Global:
        // A choice is named by the value chosen.
        if (globalInfo(m_global).text == GlobalText::InputName)
            return globalValueText(m_global, m_index, m_after.value, Naming::Panel);
        return globalControlName(m_global, m_index);
    case Kind::PowerOnField:
        return globalControlName(powerOnSetting(m_index), powerOnGroup(m_index));
    case Kind::ModeSelection:
        // A KTV step's value is the echo selector, so it is named after the echo preset it
        // selects.
        return m_bank == Bank::Ktv
                   ? echoPresetNames().value(echoIndexFromSelector(std::uint8_t(m_after.value)))
                   : modeName(m_bank, m_after.value);
    case Kind::Reset:
        return HintMuteLockReset[2].translated();
    case Kind::Import:
        return ButtonCaptions[2].translated();
    case Kind::Connect:
        return ConnectWrittenName.translated();
    case Kind::Read:
        break;
    }
    // Read and any other kind not returned above fall through to the caption at index 0.
    return ButtonCaptions[0].translated();
}

bool EditStep::coalesces() const {
    // Only continuous controls coalesce: a bank slot that is not a switch, or a global setting
    // written live like a fader.
    return (m_kind == Kind::Fader && !slotInfoOf(m_bank, m_index).isSwitch()) ||
           (m_kind == Kind::Global && globalInfo(m_global).live == LiveWrite::Fader);
}

bool EditStep::sameControl(const EditStep& later) const {
    // Steps that are not Global keep the default InputSelect, so m_global still compares equal
    // between them.
    return m_kind == later.m_kind && m_bank == later.m_bank && m_index == later.m_index &&
           m_global == later.m_global;
}

void EditStep::absorb(const EditStep& later) {
    // The before side stays. For example, moves 10→12 then 12→15 become one step 10→15, which undo
    // takes back to 10.
    m_after = later.m_after;
}

} // namespace ktv
