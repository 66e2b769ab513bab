#include "PortProbe.h"

#include "CommandFrame.h"
#include "ReceivedByte.h"

namespace ktv {

PortProbe::PortProbe(std::unique_ptr<SerialPort> port, const QString& path, const LinkTimings& timings,
                     QObject* parent)
    : QObject(parent), m_port(std::move(port)), m_timings(timings), m_log(path) {
    m_result.path = path;
    m_port->setConnectTimeout(m_timings.connectTimeout);
    connect(m_port.get(), &SerialPort::openFinished, this, &PortProbe::onOpened);
    connect(m_port.get(), &SerialPort::readyRead, this, &PortProbe::onReadyRead);
    // A port that vanishes while it is greeted fails like a silent one, unless it can
    // tell more (a network port's server that ended the connection, a device unplugged).
    connect(m_port.get(), &SerialPort::portLost, this,
            [this] { finish(m_port->lossCause().value_or(PortScanCause::NoAnswer)); });
    // A coarse timer may fire 5 % early; a time-out must never come before its time.
    m_timeOut.setTimerType(Qt::PreciseTimer);
    m_timeOut.setSingleShot(true);
    connect(&m_timeOut, &QTimer::timeout, this, [this] { finish(PortScanCause::NoAnswer); });
}

PortProbe::~PortProbe() {
    if (m_port)
        m_port->ClosePort();
}

void PortProbe::start() {
    m_port->open(m_result.path);
}

void PortProbe::onOpened(bool ok) {
    if (m_done)
        return;
    if (!ok || !m_port->ConfigurePort(9600, 8)) {
        finish(m_port->openFailure(), m_port->openFailureDetail());
        return;
    }
    const CommandFrame identify(OpIdentify, 0, 0, 0, ModelByte);
    m_port->write(identify.toByteArray());
    m_log.appendFrame(identify);
    m_waiting = true;
    m_timeOut.start(m_timings.probeTimeout);
}

void PortProbe::onReadyRead() {
    if (!m_waiting)
        return;
    const QByteArray bytes = m_port->read(m_port->PollRxCount());
    for (char c : bytes) {
        const auto byte = std::uint8_t(c);
        m_log.appendReceived(byte);
        // The identify awaits one byte of data: the link's own rule tells which is.
        if (classifyReceived(byte, true) != ReceivedByte::Data)
            continue;
        if (byte == ModelByte) {
            finish(PortScanCause::Connected);
        } else {
            finish(PortScanCause::OtherModel,
                   QStringLiteral("0x") + QString::number(byte, 16).rightJustified(2, '0').toUpper());
        }
        return;
    }
}

void PortProbe::finish(PortScanCause cause, const QString& detail) {
    if (m_done)
        return;
    m_done = true;
    m_waiting = false;
    m_timeOut.stop();
    m_result.cause = cause;
    m_result.detail = detail;
    if (cause != PortScanCause::Connected)
        m_port->ClosePort();
    QMetaObject::invokeMethod(this, &PortProbe::finished, Qt::QueuedConnection);
}

void PortProbe::abandon() {
    m_done = true;
    m_waiting = false;
    m_timeOut.stop();
    if (m_port)
        m_port->ClosePort();
}

std::unique_ptr<SerialPort> PortProbe::takePort() {
    disconnect(m_port.get(), nullptr, this, nullptr);
    return std::move(m_port);
}

} // namespace ktv
