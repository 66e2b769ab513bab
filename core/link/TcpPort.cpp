#include "TcpPort.h"

#include <QTimer>

namespace ktv {
TcpPort::TcpPort(QObject* parent) : SerialPort(parent) {
    // As on a local port: a flood stays in the system's buffer instead of growing ours.
    m_socket.setReadBufferSize(4096);
    connect(&m_socket, &QTcpSocket::readyRead, this, &SerialPort::readyRead);
    connect(&m_socket, &QTcpSocket::disconnected, this, &TcpPort::onGone);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &TcpPort::onGone);
    connect(&m_socket, &QTcpSocket::stateChanged, this, &TcpPort::onStateChanged);
    m_connectLimit.setSingleShot(true);
    m_connectLimit.setTimerType(Qt::PreciseTimer);
    connect(&m_connectLimit, &QTimer::timeout, this, &TcpPort::settleConnect);
}

TcpPort::~TcpPort() {
    ClosePort();
}

std::optional<TcpPort::Address> TcpPort::parseAddress(const QString& path) {
    if (!path.startsWith(Scheme, Qt::CaseInsensitive))
        return std::nullopt;
    const QString rest = path.mid(Scheme.size());
    const int colon = rest.lastIndexOf(':');
    if (colon <= 0)
        return std::nullopt;
    QString host = rest.left(colon);
    if (host.startsWith('[') && host.endsWith(']'))
        host = host.mid(1, host.size() - 2);
    bool numeric = false;
    const uint port = rest.mid(colon + 1).toUInt(&numeric);
    // A bare IPv6 address would be ambiguous about where the port starts.
    if (host.isEmpty() || host.contains(':') != rest.startsWith('[') || !numeric || port == 0 || port > 65535)
        return std::nullopt;
    return Address{host, quint16(port)};
}

PortScanCause TcpPort::connectFailureCause(QAbstractSocket::SocketError error) {
    switch (error) {
    case QAbstractSocket::HostNotFoundError:
        return PortScanCause::NoSuchHost;
    case QAbstractSocket::ConnectionRefusedError:
        return PortScanCause::Refused;
    case QAbstractSocket::SocketTimeoutError:
        return PortScanCause::ConnectTimedOut;
    case QAbstractSocket::RemoteHostClosedError:
        return PortScanCause::ServerClosed;
    default:
        return PortScanCause::OpenFailed;
    }
}

PortScanCause TcpPort::lossCauseOf(QAbstractSocket::SocketError error) {
    // Qt reports a reset (ECONNRESET) as a close too. Anything else ended the connection
    // on this side (the network unreachable, the keep-alive or a retransmission given up
    // by the system): a network port is never "unplugged".
    return error == QAbstractSocket::RemoteHostClosedError ? PortScanCause::ServerClosed
                                                           : PortScanCause::ConnectionLost;
}

void TcpPort::open(const QString& path) {
    ClosePort();
    setLossCause(std::nullopt);
    const std::optional<Address> address = parseAddress(path);
    if (!address) {
        setOpenFailure(PortScanCause::BadAddress);
        finishOpenLater(false);
        return;
    }
    m_host = address->host;
    m_accepted = false;
    m_connecting = true;
    // A coarse timer may fire 5 % early; the server gets its full time.
    m_connectLimit.start(connectTimeout());
    // Never waitForConnected(): the window, the timers and the other links go on
    // while the server is looked up and connected to.
    m_socket.connectToHost(address->host, address->port);
}

void TcpPort::onStateChanged(QAbstractSocket::SocketState state) {
    if (!m_connecting)
        return;
    if (state == QAbstractSocket::ConnectedState) {
        m_accepted = true;
        // A server that takes the connection and ends it at once (as a serial server
        // does to a second client) may do so before this event has been handled.
        QMetaObject::invokeMethod(this, &TcpPort::settleConnect, Qt::QueuedConnection);
    } else if (state == QAbstractSocket::UnconnectedState) {
        settleConnect();
    }
}

void TcpPort::settleConnect() {
    if (!m_connecting)
        return;
    m_connecting = false;
    m_connectLimit.stop();
    if (m_socket.state() == QAbstractSocket::ConnectedState) {
        m_established = true;
        // TCP keep-alive lets the system give up a connection whose peer vanished
        // without a word (beside the link's own keep-alive byte); no delay, so each
        // six-byte frame goes out at once instead of waiting for the last one's ack.
        m_socket.setSocketOption(QAbstractSocket::KeepAliveOption, 1);
        m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        emit openFinished(true);
        return;
    }
    const bool timedOut = m_socket.state() != QAbstractSocket::UnconnectedState;
    // Taken and ended at once: no time-out and no refusal.
    const PortScanCause cause = m_accepted ? PortScanCause::ServerClosed
                                : timedOut ? PortScanCause::ConnectTimedOut
                                           : connectFailureCause(m_socket.error());
    setOpenFailure(cause, cause == PortScanCause::NoSuchHost   ? m_host
                          : cause == PortScanCause::OpenFailed ? m_socket.errorString()
                                                               : QString());
    m_socket.abort();
    emit openFinished(false);
}

bool TcpPort::ConfigurePort(int, int) {
    if (!isOpen()) {
        setOpenFailure(PortScanCause::OpenFailed, QStringLiteral("not open"));
        return false;
    }
    // Whatever arrived before the link was set up is not an answer to anything.
    m_socket.skip(m_socket.bytesAvailable());
    return true;
}

void TcpPort::ClosePort() {
    m_established = false;
    m_connecting = false;
    m_connectLimit.stop();
    m_socket.abort();
}

bool TcpPort::isOpen() const {
    return m_established && m_socket.state() == QAbstractSocket::ConnectedState;
}

int TcpPort::PollRxCount() {
    if (!isOpen())
        return 0;
    return int(std::min<qint64>(m_socket.bytesAvailable(), MaxPollBytes));
}

QByteArray TcpPort::read(int maxBytes) {
    if (!isOpen() || maxBytes <= 0)
        return {};
    return m_socket.read(maxBytes);
}

void TcpPort::write(const QByteArray& bytes) {
    if (!isOpen())
        return;
    m_socket.write(bytes);
    m_socket.flush();
}

void TcpPort::onGone() {
    // The server closed the connection, or the network or the keep-alive gave it up:
    // the port is gone, like a local device whose other side hung up.
    if (!m_established)
        return;
    m_established = false;
    setLossCause(lossCauseOf(m_socket.error()));
    m_socket.abort();
    emit portLost();
}

} // namespace ktv
