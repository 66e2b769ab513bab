#pragma once

#include "RS232Port.h"
#include "TcpPort.h"

namespace ktv {

// The port the panel's link uses: each OpenPort() goes to the TcpPort for a
// "tcp://HOST:PORT" path and to the RS232Port for any other, so one port list may
// mix local devices and serial-device servers.
class DispatchingPort : public SerialPort {
    Q_OBJECT
public:
    explicit DispatchingPort(QObject* parent = nullptr);

    bool OpenPort(const QString& path) override;
    bool ConfigurePort(int baudRate, int byteSize) override;
    void ClosePort() override;
    bool isOpen() const override;
    int PollRxCount() override;
    QByteArray read(int maxBytes) override;
    void write(const QByteArray& bytes) override;

private:
    void takeFailure();

    RS232Port m_serial;
    TcpPort m_tcp;
    SerialPort* m_active = &m_serial; // the one opened last
};

} // namespace ktv
