#pragma once

#include "SerialPort.h"

#include <optional>
#include <QTcpSocket>
#include <QTimer>

namespace ktv {

// SerialPort over a raw TCP connection to a serial-device server (ser2net and the
// like), named "tcp://HOST:PORT". Bytes pass unchanged both ways: no telnet or
// RFC 2217 negotiation, the line settings are the server's business.
class TcpPort : public SerialPort {
    Q_OBJECT
public:
    explicit TcpPort(QObject* parent = nullptr);
    ~TcpPort() override;

    // Starts connecting to the server; openFinished() once it has taken the
    // connection, failed, or not answered within connectTimeout().
    void open(const QString& path) override;
    // Only discards what arrived before: the server sets the line.
    bool ConfigurePort(int baudRate, int byteSize) override;
    void ClosePort() override;
    bool isOpen() const override;
    int PollRxCount() override;
    QByteArray read(int maxBytes) override;
    void write(const QByteArray& bytes) override;

    static constexpr QLatin1String Scheme{"tcp://"};

    struct Address {
        QString host;
        quint16 port = 0;
    };
    // Host and port of "tcp://HOST:PORT" (an IPv6 host in brackets: tcp://[::1]:4000);
    // nothing when the path is not of that form or the port is not 1..65535.
    static std::optional<Address> parseAddress(const QString& path);
    // The scan's cause for a connect that failed with `error`.
    static PortScanCause connectFailureCause(QAbstractSocket::SocketError error);
    // Why an established connection that ended with `error` was lost.
    static PortScanCause lossCauseOf(QAbstractSocket::SocketError error);

private:
    void onGone();
    void onStateChanged(QAbstractSocket::SocketState state);
    // Ends a connect that is under way: taken, failed, or out of time.
    void settleConnect();

    QTcpSocket m_socket;
    QTimer m_connectLimit;
    QString m_host;             // of the connect under way
    bool m_connecting = false;  // open() waits for the server
    bool m_accepted = false;    // the server took the connection (it may have ended it since)
    bool m_established = false; // connected and not yet closed or lost
};

} // namespace ktv
