#include "PanelSession.h"

namespace ktv {

PanelSession::PanelSession(SessionOptions options)
    : m_link(nullptr, options.timings),
      m_connection(m_link, std::move(options.ports), std::move(options.makePort)),
      m_transfers(m_link, m_state), m_edits(m_link, m_state, &m_mirror), m_watch(m_link) {
    m_watch.setEnabled(options.watch);
    if (options.syncAfterConnect)
        m_connection.setAfterConnectHook([this] { m_transfers.SyncAfterConnect([](TransferResult) {}); });
    // Every answered command tells what the processor holds (the live edits follow the
    // master volumes it plays from there); a processor just connected may be another
    // one, and a byte no command awaited may have put answers out of step.
    QObject::connect(
        &m_link, &DeviceLink::commandAnswered,
        [this](const CommandFrame& frame, const QByteArray& answer) { m_mirror.take(frame, answer); });
    QObject::connect(&m_link, &DeviceLink::frameWritten,
                     [this](const CommandFrame& frame) { m_mirror.written(frame); });
    QObject::connect(&m_link, &DeviceLink::connectedChanged, [this](bool connected) {
        if (connected)
            m_mirror.connected();
    });
    QObject::connect(&m_link, &DeviceLink::strayByteReceived, [this] { m_mirror.doubtAnswers(); });
    QObject::connect(&m_link, &DeviceLink::keyResetReceived, [this] { m_mirror.keyReset(); });
    // Since when every setting is known: a read, a verified upload, a round of the watch.
    QObject::connect(&m_transfers, &BulkTransfers::everySettingRead, [this] { m_mirror.markChecked(); });
    QObject::connect(&m_watch, &ProcessorWatch::roundCompleted, [this] { m_mirror.markChecked(); });
    // Settings the synchronisation wrote over other values can be taken back.
    QObject::connect(&m_transfers, &BulkTransfers::overwroteOnConnect, &m_edits,
                     &LiveEdits::takeConnectOverwrite);
}

} // namespace ktv
