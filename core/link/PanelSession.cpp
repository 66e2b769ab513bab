#include "PanelSession.h"

namespace ktv {

PanelSession::PanelSession(SessionOptions options)
    : m_link(nullptr, options.timings),
      m_connection(m_link, std::move(options.ports), std::move(options.makePort)),
      m_transfers(m_link, m_state), m_edits(m_link, m_state) {
    if (options.syncAfterConnect)
        m_connection.setAfterConnectHook([this] { m_transfers.SyncAfterConnect([](TransferResult) {}); });
    // What the synchronisation reads is what the processor plays; the live edits keep
    // the master volumes in step with it from then on.
    QObject::connect(&m_transfers, &BulkTransfers::masterVolumeRead, &m_edits,
                     &LiveEdits::masterVolumePlayed);
}

} // namespace ktv
