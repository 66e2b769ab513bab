/*
 * Connects the main window's controls to PanelState and LiveEdits in both directions. The
 * constructor subscribes to PanelState's change signals and puts every current value on the
 * controls. Only after that does it connect each control's user signal to a LiveEdits call, so the
 * initial fill runs before any control is wired to LiveEdits. Bank rows are handled slot by slot
 * from the address table, and the remaining controls from ControlTable rows, whose use decides
 * both how showRow displays a value and what bindRow writes. LiveEdits' writing signals lock a
 * fader against input while its write is pending.
 */
#include "ControlBindings.h"

#include "core/params/ModeNames.h"
#include "PanelControls.h"
#include "ui/controls/C_Button.h"
#include "ui/controls/C_ComboBox.h"
#include "ui/controls/C_FlagBar.h"
#include "ui/controls/C_Option.h"
#include "ui/controls/C_OptionEx.h"
#include "ui/controls/C_ScrollBar.h"

namespace ktv {
namespace {

// Mute and Lock act only on a connected processor; LiveEdits keeps that rule, and names
// the two.
ToggleOutcome toggle(LiveEdits& edits, GlobalSetting setting) {
    // Any setting other than Mute is treated as Lock; the static_assert below keeps a third
    // setting out of Toggle rows.
    return setting == GlobalSetting::Mute ? edits.toggleMute() : edits.toggleLock();
}

// Evaluated at compile time over every Toggle row, so a toggle for another setting fails the build
// instead of quietly calling toggleLock.
constexpr bool togglesAreMuteAndLock() {
    for (const ControlBinding& row : ControlTable)
        if (row.use == ControlUse::Toggle && row.setting != GlobalSetting::Mute &&
            row.setting != GlobalSetting::Lock)
            return false;
    return true;
}
static_assert(togglesAreMuteAndLock(), "a toggle LiveEdits has no call for");

// Rows that showSwitches redraws: every key-position option, plus any non-action row whose setting
// is of the Switch kind. The Key test comes first because key rows carry InputSelect only as a
// filler setting.
bool shownWithSwitches(const ControlBinding& row) {
    return row.use == ControlUse::Key ||
           (row.use != ControlUse::Action && globalInfo(row.setting).kind == GlobalKind::Switch);
}

// Matches only the fader row of master-volume group g, so a change to one group redraws that one
// fader.
bool isMasterVolume(const ControlBinding& row, int g) {
    return row.use == ControlUse::Setting && globalInfo(row.setting).kind == GlobalKind::MasterVolume &&
           row.g == g;
}

} // namespace

ControlBindings::ControlBindings(PanelControls& controls, PanelState& state, LiveEdits& edits,
                                 QObject* parent)
    : QObject(parent), m_controls(controls), m_state(state), m_edits(edits) {
    // Starts on music page 0 and shows the echo row for the current selector before any value is
    // placed.
    m_controls.ShowMusicPage(0);
    m_controls.ShowEchoRow(m_state.echoSelector());
    // Each PanelState signal redraws just the controls it concerns: the bank values, the switches
    // and key, one master-volume group, or the mode lists.
    connect(&m_state, &PanelState::shownValuesChanged, this, &ControlBindings::RefreshFaders);
    connect(&m_state, &PanelState::switchesChanged, this, &ControlBindings::showSwitches);
    connect(&m_state, &PanelState::masterVolumeChanged, this, [this](int g) {
        for (const ControlBinding& row : ControlTable)
            if (isMasterVolume(row, g))
                showRow(row);
    });
    connect(&m_state, &PanelState::modesChanged, this, &ControlBindings::showModes);
    for (const ControlBinding& row : ControlTable)
        showRow(row);
    RefreshFaders();

    bindBankRows();
    for (const ControlBinding& row : ControlTable)
        bindRow(row);
    bindPageOptions();
    bindModeLists();
}

void ControlBindings::RefreshFaders() {
    // Of the KTV and EFF rows only the one in use is refreshed.
    for (Bank bank : {Bank::Music, Bank::Mic, echoBank(m_state.echoSelector())}) {
        const int mode = m_state.currentMode(bank);
        for (int slot = 0; slot < slotCount(bank); ++slot) {
            const std::uint8_t value = m_state.bankValue(bank, mode, slot);
            // Switch slots live in the MusicSwitch array, reached through controlIndex; any
            // nonzero stored value shows as on.
            if (slotInfoOf(bank, slot).isSwitch())
                m_controls.MusicSwitch[controlIndex(bank, slot)]->SetValue(value != 0);
            else
                m_controls.bankFader(bank, slot)->SetValue(value);
        }
    }
}

void ControlBindings::showSwitches() {
    for (const ControlBinding& row : ControlTable)
        if (shownWithSwitches(row))
            showRow(row);
}

void ControlBindings::showModes() {
    // The echo list's index is derived from the selector through echoIndexFromSelector, and the
    // echo row is shown again because a new selector can call for the other row.
    m_controls.ModeCombo[0]->SetTopIndex(m_state.musicMode());
    m_controls.ModeCombo[1]->SetTopIndex(m_state.micMode());
    m_controls.ModeCombo[2]->SetTopIndex(echoIndexFromSelector(m_state.echoSelector()));
    m_controls.ShowEchoRow(m_state.echoSelector());
}

void ControlBindings::showRow(const ControlBinding& row) {
    QWidget* control = m_controls.control(row.array, row.index);
    switch (row.use) {
    case ControlUse::Setting:
        // A Setting row may be a fader or a flag bar; a flag bar shows on for any nonzero value,
        // and any other widget type is left as it is.
        if (auto* fader = qobject_cast<C_ScrollBar*>(control))
            fader->SetValue(m_state.global(row.setting, row.g));
        else if (auto* flagBar = qobject_cast<C_FlagBar*>(control))
            flagBar->SetValue(m_state.global(row.setting, row.g) != 0);
        break;
    case ControlUse::Choice:
        // Lit only while the setting holds exactly this row's value. For example, InputSelect 1
        // lights the BGM option and clears AUTO and AUX.
        static_cast<C_OptionEx*>(control)->SetValue(m_state.global(row.setting, row.g) == row.value);
        break;
    case ControlUse::Toggle:
        // Read without a group argument; any nonzero value shows as on.
        static_cast<C_OptionEx*>(control)->SetValue(m_state.global(row.setting) != 0);
        break;
    case ControlUse::Key:
        static_cast<C_OptionEx*>(control)->SetValue(m_state.keyPosition() == row.value);
        break;
    // Action controls carry no state to show.
    case ControlUse::Action:
        break;
    }
}

void ControlBindings::bindRow(const ControlBinding& row) {
    QWidget* control = m_controls.control(row.array, row.index);
    switch (row.use) {
    case ControlUse::Setting:
        if (auto* fader = qobject_cast<C_ScrollBar*>(control)) {
            // The row is captured by value, so each lambda holds its own copy of the binding.
            connect(fader, &C_ScrollBar::Scroll, this, [this, fader, row] {
                // A master volume's limit is a rule of its own: the fader shows what it kept.
                if (globalInfo(row.setting).kind == GlobalKind::MasterVolume)
                    fader->SetValue(m_edits.masterVolumeWrite(row.g, fader->Value()));
                else
                    m_edits.globalWrite(row.setting, row.g, fader->Value());
            });
        } else if (auto* flagBar = qobject_cast<C_FlagBar*>(control)) {
            connect(flagBar, &C_FlagBar::Click, this, [this, flagBar, row] {
                // The flag bar's state after the click is written as 0 or 1.
                m_edits.globalWrite(row.setting, row.g, flagBar->Value() ? 1 : 0);
            });
        }
        break;
    case ControlUse::Choice:
        connect(static_cast<C_OptionEx*>(control), &C_OptionEx::Click, this,
                [this, row] { m_edits.globalWrite(row.setting, row.g, row.value); });
        break;
    case ControlUse::Toggle:
        connect(static_cast<C_OptionEx*>(control), &C_OptionEx::Click, this, [this, row] {
            // Only the NotConnected outcome is reported, through toggleRefused; the option itself
            // is not redrawn here.
            if (toggle(m_edits, row.setting) == ToggleOutcome::NotConnected)
                emit toggleRefused();
        });
        break;
    case ControlUse::Key:
        connect(static_cast<C_OptionEx*>(control), &C_OptionEx::Click, this,
                [this, row] { m_edits.keyChange(row.value); });
        break;
    case ControlUse::Action:
        // Actions sit on push buttons and also on an option control (Reset in C_OptionEx3), so the
        // widget's type picks which Click signal is connected.
        if (auto* button = qobject_cast<C_Button*>(control))
            connect(button, &C_Button::Click, this, [this, row] { emit actionRequested(row.action); });
        else
            connect(static_cast<C_OptionEx*>(control), &C_OptionEx::Click, this,
                    [this, row] { emit actionRequested(row.action); });
        break;
    }
}

void ControlBindings::bindBankRows() {
    for (Bank bank : AllBanks) {
        for (int slot = 0; slot < slotCount(bank); ++slot) {
            // A switch slot writes through musicSwitchWrite with the slot and its new state only;
            // the bank is not passed.
            if (slotInfoOf(bank, slot).isSwitch()) {
                C_FlagBar* flagBar = m_controls.MusicSwitch[controlIndex(bank, slot)];
                connect(flagBar, &C_FlagBar::Click, this,
                        [this, flagBar, slot] { m_edits.musicSwitchWrite(slot, flagBar->Value()); });
                continue;
            }
            C_ScrollBar* fader = m_controls.bankFader(bank, slot);
            connect(fader, &C_ScrollBar::Scroll, this, [this, fader, bank, slot] {
                m_edits.FaderWrite(bank, slot, fader->Value(), fader->ValueGlobal());
            });
        }
    }
    // A fader takes no input exactly for the duration of its own write, also one the panel
    // makes by itself (a lowered limit, Reset, undo).
    connect(&m_edits, &LiveEdits::faderWriting, this, [this](Bank bank, int slot, bool waiting) {
        // Switch slots have no fader to lock, so their writing signals are ignored.
        if (!slotInfoOf(bank, slot).isSwitch())
            m_controls.bankFader(bank, slot)->setAcceptsInput(!waiting);
    });
    // Master-volume writes lock the matching fader the same way; the rows matched are
    // ControlTable's C_ScrollBar4 entries, hence the cast to C_ScrollBar.
    connect(&m_edits, &LiveEdits::masterVolumeWriting, this, [this](int g, bool waiting) {
        for (const ControlBinding& row : ControlTable)
            if (isMasterVolume(row, g))
                static_cast<C_ScrollBar*>(m_controls.control(row.array, row.index))
                    ->setAcceptsInput(!waiting);
    });
}

void ControlBindings::bindPageOptions() {
    // Only options 0 and 1 connect a page switch, but the click sets all three of C_Option1, so
    // the clicked one alone stays selected.
    for (int i = 0; i < 2; ++i)
        connect(m_controls.C_Option1[i], &C_Option::Click, this, [this, i] {
            for (int j = 0; j < 3; ++j)
                m_controls.C_Option1[j]->SetValue(j == i);
            m_controls.ShowMusicPage(i);
        });
}

void ControlBindings::bindModeLists() {
    // Each list reports a plain index: the first two pass it on as a music or microphone mode, the
    // third as an echo preset.
    connect(m_controls.ModeCombo[0], &C_ComboBox::Click, this,
            [this](int index) { m_edits.selectMusicMode(index); });
    connect(m_controls.ModeCombo[1], &C_ComboBox::Click, this,
            [this](int index) { m_edits.selectMicMode(index); });
    connect(m_controls.ModeCombo[2], &C_ComboBox::Click, this,
            [this](int index) { m_edits.SelectEchoPreset(index); });
}

} // namespace ktv
