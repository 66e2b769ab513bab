#include "PanelSession.h"

namespace ktv {

PanelSession::PanelSession(SessionOptions options, std::unique_ptr<SerialPort> port)
    : m_link(std::move(port), options.timings), m_connection(m_link, std::move(options.ports)),
      m_transfers(m_link, m_state), m_edits(m_link, m_state) {
    if (options.syncAfterConnect)
        m_connection.setAfterConnectHook([this] { m_transfers.SyncAfterConnect(); });
    // What the synchronisation reads is what the processor plays; the live edits keep
    // the master volumes in step with it from then on.
    QObject::connect(&m_transfers, &BulkTransfers::masterVolumeRead, &m_edits,
                     &LiveEdits::masterVolumePlayed);
}

} // namespace ktv
