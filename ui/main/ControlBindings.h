#pragma once

#include "core/link/LiveEdits.h"
#include "ui/main/ControlTable.h"
#include "ui/main/PanelActions.h"

#include <QObject>

namespace ktv {

struct PanelControls;

// Binds the window's controls to the panel's settings: each shows what PanelState holds
// and hands what the user does to LiveEdits. The bank rows follow the address table, the
// mode lists the banks' modes and every other control its row of the control table (a
// global setting: PanelState::global and LiveEdits::globalWrite; the key position; an
// action, asked of the window). Holds no setting of its own.
class ControlBindings : public QObject {
    Q_OBJECT
public:
    ControlBindings(PanelControls& controls, PanelState& state, LiveEdits& edits, QObject* parent = nullptr);

    // Puts the current modes' values on the faders and switches.
    void RefreshFaders();

signals:
    // A control asked for an action (a push button, Reset).
    void actionRequested(ktv::PanelAction action);
    // A toggle clicked while no processor is connected: nothing changed.
    void toggleRefused();

private:
    void bindBankRows();
    void bindModeLists();
    void bindPageOptions();
    void bindRow(const ControlBinding& row);
    void showRow(const ControlBinding& row);
    // Every row of a global setting of one value, and the key position.
    void showSwitches();
    void showModes();

    PanelControls& m_controls;
    PanelState& m_state;
    LiveEdits& m_edits;
};

} // namespace ktv
