#include "PanelSession.h"

namespace ktv {

PanelSession::PanelSession(SessionOptions options, std::unique_ptr<SerialPort> port)
    : m_options(std::move(options)), m_link(std::move(port), m_options.timings),
      m_connection(m_link, m_options.ports), m_transfers(m_link, m_state), m_edits(m_link, m_state) {
    if (m_options.syncAfterConnect)
        m_connection.setAfterConnectHook([this] { m_transfers.SyncAfterConnect(); });
}

} // namespace ktv
