#include "ConnectionManager.h"

#include "CommandFrame.h"
#include "DeviceLink.h"
#include "PortMap.h"

#include <QCoreApplication>
#include <QThread>

namespace ktv {

ConnectionManager::ConnectionManager(DeviceLink& link, PortList ports, QObject* parent)
    : QObject(parent), m_link(link), m_ports(ports ? std::move(ports) : PortList(&PortMap::paths)) {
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
}

void ConnectionManager::start() {
    m_scanTimer.start(m_link.timings().firstScan);
    m_keepAliveTimer.start(m_link.timings().keepAlive);
}

void ConnectionManager::startKeepAlive() {
    m_keepAliveTimer.start(m_link.timings().keepAlive);
}

void ConnectionManager::stop() {
    m_scanTimer.stop();
    m_keepAliveTimer.stop();
    m_echoTimer.stop();
}

void ConnectionManager::onCommConnect() {
    // Single-shot and restarted only when the scan has ended: two scans never overlap,
    // and the next one starts a full interval after this one ended. Also while the loss
    // message is up: the link may come back behind it.
    m_scanTimer.stop();
    const bool found = !m_link.connected() && scanPorts();
    // The synchronisation after connecting is not part of the scan: a loss during it
    // (its message may stay up for long) has the next scan due, as after any loss.
    m_scanTimer.start(m_link.timings().scanInterval);
    if (found)
        afterConnect();
}

ConnectOutcome ConnectionManager::lastOutcome() const {
    if (!m_lastScan.isEmpty() && m_lastScan.last().cause == PortScanCause::Connected)
        return ConnectOutcome::Connected;
    for (const PortScanResult& result : m_lastScan)
        if (result.cause == PortScanCause::OtherModel)
            return ConnectOutcome::WrongModel;
    return ConnectOutcome::NothingFound;
}

bool ConnectionManager::ConnectDevice() {
    if (m_link.connected())
        return true;
    if (!scanPorts())
        return false;
    afterConnect();
    return true;
}

void ConnectionManager::afterConnect() {
    if (m_afterConnect)
        m_afterConnect();
    emit scanFinished(ConnectOutcome::Connected);
}

bool ConnectionManager::scanPorts() {
    const QStringList paths = m_ports();
    m_lastScan.clear();
    for (int n = 1; n <= PortMap::MaxPorts; ++n) {
        const QString path = n <= paths.size() ? paths[n - 1] : QString();
        if (!path.isEmpty()) {
            PortScanResult result;
            result.path = path;
            if (m_link.OpenPort(path) && m_link.ConfigurePort(9600, 8)) {
                m_link.setProbing(true);
                const bool answered = m_link.SendCommand(true, 1, OpIdentify, 0, 0, 0, ModelByte);
                if (answered && m_link.answerByte(0) == ModelByte) {
                    m_link.setConnected();
                    m_link.setProbing(false);
                    result.cause = PortScanCause::Connected;
                    m_lastScan << result;
                    return true;
                }
                // A server that ends the connection is no silent line.
                result.cause = answered ? PortScanCause::OtherModel
                                        : m_link.port().lossCause().value_or(PortScanCause::NoAnswer);
                if (answered) {
                    result.detail =
                        QStringLiteral("0x") +
                        QString::number(m_link.answerByte(0), 16).rightJustified(2, '0').toUpper();
                    m_link.setStatusText(StatusWrongModel.translated());
                    // Let the label be drawn, then hold it for the user to read.
                    QCoreApplication::processEvents();
                    QThread::msleep(m_link.timings().mismatchPause);
                }
            } else {
                result.cause = m_link.port().openFailure();
                result.detail = m_link.port().openFailureDetail();
            }
            m_lastScan << result;
        }
        m_link.ClosePort();
        m_link.setProbing(false);
    }
    m_link.setStatusText(StatusDisconnected.translated());
    emit scanFinished(lastOutcome());
    return false;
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
