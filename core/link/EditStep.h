#pragma once

#include "core/params/AddressTable.h"
#include "core/params/PanelState.h"

#include <array>
#include <memory>
#include <QString>

namespace ktv {

// One change the user made to the panel's settings, as the panel held the settings it
// touched before and after: what undo takes back and redo makes again. A step is
// begun with the settings before the change (one of the named constructors) and
// finished with the settings after it.
//
// Applying a side puts those settings back exactly; writing them to the processor is
// the live edits' job (LiveEdits::undo and redo). The key position is not a setting:
// no step holds or changes it.
class EditStep {
public:
    enum class Kind {
        Fader,        // a bank fader or a music switch
        Global,       // a master volume, the input, a switch (GlobalKind::Switch)
        PowerOnField, // a confirmed field or a spin: the group's three fields and master volume
        ModeSelection,
        Reset,
        Import,
        Read,
        // The connect-time synchronisation wrote the panel's current modes over other
        // values in the processor: undo puts the processor's values back.
        Connect,
    };

    static EditStep fader(const PanelState& state, Bank bank, int slot);
    // Value g of a global setting other than a power-on field.
    static EditStep global(const PanelState& state, GlobalSetting setting, int g);
    // Field k confirmed or spun. A field still being typed in (red) counts as holding
    // its confirmed value before: the typing was never a setting.
    static EditStep powerOnField(const PanelState& state, int k);
    // A mode of `bank` chosen; KTV and EFF share the echo selector.
    static EditStep modeSelection(const PanelState& state, Bank bank);
    // The whole panel replaced: kind Reset, Import or Read.
    static EditStep wholePanel(const PanelState& state, Kind kind);
    // The current modes written on connecting; `processorHeld` is the panel with the
    // processor's values in those modes. Only the slots of the current modes change.
    static EditStep connect(const PanelState& processorHeld);

    // Takes the settings after the change.
    void finish(const PanelState& state);
    // The change left every setting it touches as it was: not worth a step.
    bool changesNothing() const { return m_before == m_after; }

    Kind kind() const { return m_kind; }
    // The bank of a fader or mode selection; the slot, volume group or power-on field;
    // the global setting of a Global step.
    Bank bank() const { return m_bank; }
    int index() const { return m_index; }
    GlobalSetting global() const { return m_global; }
    // What the undo and redo entries name it after, the control's own name ("音乐 57Hz",
    // 锁定, 音乐开机最小, 复位), or the mode or input chosen, or the button.
    QString name() const;

    // A fader or master volume moved again: one drag or one run of arrow keys is one
    // step, so a later step of the same control may be absorbed into this one.
    bool coalesces() const;
    bool sameControl(const EditStep& later) const;
    // This step now ends where `later` ended.
    void absorb(const EditStep& later);

    void undo(PanelState& state) const { apply(m_before, state); }
    void redo(PanelState& state) const { apply(m_after, state); }

private:
    // The settings a step touches, on one side of it. Only the members of the step's
    // kind are used.
    struct Settings {
        std::array<std::uint8_t, MusicModeCount> slotValues{}; // Fader: the slot in every mode
        int value = 0; // Global: its value; ModeSelection: the mode or echo selector
        // PowerOnField: the group's fields (value: its master volume)
        std::array<PowerOnField, PowerOnFieldsPerGroup> powerOn{};
        std::shared_ptr<const PanelState> panel; // Reset, Import, Read, Connect
        bool operator==(const Settings& o) const;
    };

    EditStep(Kind kind, Bank bank, int index, const PanelState& state,
             GlobalSetting global = GlobalSetting::InputSelect);
    Settings capture(const PanelState& state) const;
    void apply(const Settings& side, PanelState& state) const;

    Kind m_kind;
    Bank m_bank;
    int m_index; // the slot, the volume group, or the power-on field
    GlobalSetting m_global;
    Settings m_before;
    Settings m_after;
};

} // namespace ktv
