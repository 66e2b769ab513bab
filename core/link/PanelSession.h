#pragma once

#include "BulkTransfers.h"
#include "ConnectionManager.h"
#include "core/params/PanelState.h"
#include "DeviceLink.h"
#include "LinkTimings.h"
#include "LiveEdits.h"
#include "ProcessorMirror.h"
#include "ProcessorWatch.h"

#include <memory>

namespace ktv {

// How a session is set up. The defaults are the panel's: the port map, the real
// intervals, the modes written to the processor after every connection.
struct SessionOptions {
    PortList ports;       // COM1..COM12; empty: the PortMap
    PortFactory makePort; // the port for a path; empty: the system's
    LinkTimings timings;
    bool syncAfterConnect = true; // false for a tool that must not overwrite the processor's modes
    bool watch = true;            // the background reads of what the processor holds, at first
};

// The panel's side of the link, wired once: the settings the panel holds, the link,
// the connection scan and keep-alive, the bulk transfers, the live edits, what the
// processor is known to hold and the watch that reads it in the background. The
// window, ktv-ctl, the tests and the benchmarks all build on one of these.
class PanelSession {
public:
    explicit PanelSession(SessionOptions options = {});
    PanelSession(const PanelSession&) = delete;
    PanelSession& operator=(const PanelSession&) = delete;

    PanelState& state() { return m_state; }
    const PanelState& state() const { return m_state; }
    DeviceLink& link() { return m_link; }
    ConnectionManager& connection() { return m_connection; }
    BulkTransfers& transfers() { return m_transfers; }
    LiveEdits& edits() { return m_edits; }
    const ProcessorMirror& mirror() const { return m_mirror; }
    ProcessorWatch& watch() { return m_watch; }

private:
    PanelState m_state;
    ProcessorMirror m_mirror; // before the link, which tells it what it learns
    DeviceLink m_link;
    ConnectionManager m_connection;
    BulkTransfers m_transfers;
    LiveEdits m_edits;
    ProcessorWatch m_watch;
};

} // namespace ktv
