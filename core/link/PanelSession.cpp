#include "PanelSession.h"

namespace ktv {

PanelSession::PanelSession(SessionOptions options, std::unique_ptr<SerialPort> port)
    : m_link(std::move(port), options.timings), m_connection(m_link, std::move(options.ports)),
      m_transfers(m_link, m_state), m_edits(m_link, m_state) {
    if (options.syncAfterConnect)
        m_connection.setAfterConnectHook([this] { m_transfers.SyncAfterConnect(); });
}

} // namespace ktv
