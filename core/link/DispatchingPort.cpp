/*
 * Routes every port call to whichever of its two ports OpenPort chose last: the TCP port for a
 * path it recognises, the serial one otherwise. Both ports' readyRead and portLost are relayed,
 * and open or configure failures are copied from the chosen port, so callers see one port.
 */
#include "DispatchingPort.h"

namespace ktv {

DispatchingPort::DispatchingPort(QObject* parent) : SerialPort(parent) {
    // Only the port opened last is ever open, so each forwards what it has.
    for (SerialPort* port : {static_cast<SerialPort*>(&m_serial), static_cast<SerialPort*>(&m_tcp)}) {
        connect(port, &SerialPort::readyRead, this, &SerialPort::readyRead);
        // The inner port's loss cause is copied before portLost is emitted, so a listener reading
        // lossCause() gets it.
        connect(port, &SerialPort::portLost, this, [this, port] {
            setLossCause(port->lossCause());
            emit portLost();
        });
    }
}

bool DispatchingPort::OpenPort(const QString& path) {
    // Closes the port used before, which may be of the other kind.
    ClosePort();
    // Clears the cause left by an earlier loss.
    setLossCause(std::nullopt);
    m_active = TcpPort::isTcpPath(path) ? static_cast<SerialPort*>(&m_tcp) : &m_serial;
    // The chosen port gets this port's connect time-out before it opens.
    m_active->setConnectTimeout(connectTimeout());
    if (m_active->OpenPort(path))
        return true;
    takeFailure();
    return false;
}

bool DispatchingPort::ConfigurePort(int baudRate, int byteSize) {
    if (m_active->ConfigurePort(baudRate, byteSize))
        return true;
    takeFailure();
    return false;
}

void DispatchingPort::takeFailure() {
    setOpenFailure(m_active->openFailure(), m_active->openFailureDetail());
}

void DispatchingPort::ClosePort() {
    m_active->ClosePort();
}

bool DispatchingPort::isOpen() const {
    return m_active->isOpen();
}

int DispatchingPort::PollRxCount() {
    return m_active->PollRxCount();
}

QByteArray DispatchingPort::read(int maxBytes) {
    return m_active->read(maxBytes);
}

void DispatchingPort::write(const QByteArray& bytes) {
    m_active->write(bytes);
}

} // namespace ktv
