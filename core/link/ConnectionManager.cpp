#include "ConnectionManager.h"

#include "DeviceLink.h"
#include "PortMap.h"
#include "PortProbe.h"
#include "PortScheme.h"

#include <algorithm>

namespace ktv {

ConnectionManager::ConnectionManager(DeviceLink& link, PortList ports, PortFactory makePort, QObject* parent)
    : QObject(parent), m_link(link), m_ports(ports ? std::move(ports) : PortList(&PortMap::paths)),
      m_makePort(makePort ? std::move(makePort) : PortFactory(&makeSystemPort)) {
    m_keepAliveTimer.setTimerType(Qt::PreciseTimer);
    m_echoTimer.setTimerType(Qt::PreciseTimer);
    m_scanTimer.setSingleShot(true);
    connect(&m_scanTimer, &QTimer::timeout, this, &ConnectionManager::onCommConnect);
    connect(&m_keepAliveTimer, &QTimer::timeout, this, &ConnectionManager::onKeepAlive);
    m_echoTimer.setSingleShot(true);
    connect(&m_echoTimer, &QTimer::timeout, this, &ConnectionManager::onEchoTimeout);
    connect(&m_link, &DeviceLink::syncEchoReceived, &m_echoTimer, &QTimer::stop);
    // A link given up by a command's time-out has no keep-alive to wait for.
    connect(&m_link, &DeviceLink::connectedChanged, this, [this](bool up) {
        if (!up)
            m_echoTimer.stop();
    });
    m_mismatchHold.setTimerType(Qt::PreciseTimer);
    m_mismatchHold.setSingleShot(true);
    connect(&m_mismatchHold, &QTimer::timeout, this, &ConnectionManager::afterHold);
}

ConnectionManager::~ConnectionManager() = default;

void ConnectionManager::start() {
    m_started = true;
    m_scanTimer.start(m_link.timings().firstScan);
    m_keepAliveTimer.start(m_link.timings().keepAlive);
}

void ConnectionManager::startKeepAlive() {
    m_keepAliveTimer.start(m_link.timings().keepAlive);
}

void ConnectionManager::stop() {
    m_started = false;
    m_scanTimer.stop();
    m_keepAliveTimer.stop();
    m_echoTimer.stop();
    m_mismatchHold.stop();
    discardProbes();
    m_scanning = false;
}

void ConnectionManager::discardProbes(std::size_t from) {
    // A probe's own signal may be what brought the scan here: it goes once that is over.
    for (std::size_t i = from; i < m_probes.size(); ++i) {
        disconnect(m_probes[i].get(), nullptr, this, nullptr);
        m_probes[i]->abandon();
        m_probes[i].release()->deleteLater();
    }
    m_probes.resize(std::min(from, m_probes.size()));
}

void ConnectionManager::onCommConnect() {
    // Single-shot and armed again only when a scan has ended: two scans never overlap,
    // and the next one starts a full interval after this one ended.
    m_scanTimer.stop();
    if (m_link.connected() || m_scanning) {
        m_scanTimer.start(m_link.timings().scanInterval);
        return;
    }
    ConnectDevice();
}

ConnectOutcome ConnectionManager::lastOutcome() const {
    if (!m_lastScan.isEmpty() && m_lastScan.last().cause == PortScanCause::Connected)
        return ConnectOutcome::Connected;
    for (const PortScanResult& result : m_lastScan)
        if (result.cause == PortScanCause::OtherModel)
            return ConnectOutcome::WrongModel;
    return ConnectOutcome::NothingFound;
}

void ConnectionManager::ConnectDevice() {
    if (m_scanning)
        return;
    if (m_link.connected()) {
        QMetaObject::invokeMethod(
            this, [this] { emit scanFinished(ConnectOutcome::Connected); }, Qt::QueuedConnection);
        return;
    }
    m_scanning = true;
    const QStringList paths = m_ports();
    for (int n = 1; n <= PortMap::MaxPorts && n <= paths.size(); ++n) {
        const QString& path = paths[n - 1];
        if (path.isEmpty())
            continue;
        auto probe = std::make_unique<PortProbe>(m_makePort(path), path, m_link.timings());
        probe->log().setEnabled(m_link.log().enabled());
        connect(probe.get(), &PortProbe::finished, this, &ConnectionManager::onProbeFinished);
        m_probes.push_back(std::move(probe));
    }
    for (const auto& probe : m_probes)
        probe->start();
    if (m_probes.empty()) // nothing to wait for, but never an end inside this call
        QMetaObject::invokeMethod(
            this, [this] { endScan(-1); }, Qt::QueuedConnection);
}

void ConnectionManager::onProbeFinished() {
    // Decided once every port before the first that connected has ended: it is the
    // port one scan after the other would have taken.
    for (std::size_t i = 0; i < m_probes.size(); ++i) {
        if (!m_probes[i]->done())
            return;
        if (m_probes[i]->connected()) {
            endScan(int(i));
            return;
        }
    }
    endScan(-1);
}

void ConnectionManager::endScan(int winner) {
    if (!m_scanning || m_mismatchHold.isActive())
        return;
    m_lastScan.clear();
    const std::size_t reported = winner < 0 ? m_probes.size() : std::size_t(winner) + 1;
    for (std::size_t i = 0; i < reported; ++i)
        m_lastScan << m_probes[i]->result();
    m_winner = winner;
    // The ports were greeted at once; their traffic joins the link's log port by port,
    // in port order, each port's lines together.
    for (const auto& probe : m_probes)
        m_link.log().appendStream(probe->log());
    // Every port but the one chosen is closed.
    discardProbes(winner < 0 ? 0 : reported);
    const bool otherModel = std::any_of(m_lastScan.begin(), m_lastScan.end(), [](const PortScanResult& r) {
        return r.cause == PortScanCause::OtherModel;
    });
    if (otherModel) {
        // "Another model" is held for the user to read before the scan goes on.
        m_link.scanFoundOtherModel();
        m_mismatchHold.start(m_link.timings().mismatchPause);
        return;
    }
    afterHold();
}

void ConnectionManager::afterHold() {
    if (m_winner < 0) {
        endWithoutConnection();
        return;
    }
    PortProbe& found = *m_probes[std::size_t(m_winner)];
    m_link.adoptPort(found.takePort(), found.result().path);
    discardProbes();
    m_link.setConnected();
    // The synchronisation after connecting is not part of the scan: a loss during it
    // (its message may stay up for long) has the next scan due, as after any loss.
    scanOver();
    emit scanFinished(ConnectOutcome::Connected);
    if (m_afterConnect && m_link.connected())
        m_afterConnect();
}

void ConnectionManager::endWithoutConnection() {
    m_link.scanFoundNothing();
    scanOver();
    emit scanFinished(lastOutcome());
}

void ConnectionManager::scanOver() {
    m_scanning = false;
    if (m_started)
        m_scanTimer.start(m_link.timings().scanInterval);
}

void ConnectionManager::onKeepAlive() {
    // Also for a link found behind a loss message: a link that goes silent there is
    // given up like any other.
    if (!m_link.connected())
        return;
    m_link.SendSyncByte();
    m_echoTimer.start(m_link.timings().echoTimeout);
}

void ConnectionManager::onEchoTimeout() {
    m_echoTimer.stop();
    m_link.dropLink();
}

} // namespace ktv
