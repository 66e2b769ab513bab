#pragma once

#include "SerialPort.h"

#include <memory>
#include <QByteArray>

namespace ktv {

// SerialPort over a Windows COM port, opened as \\.\COMn for exclusive overlapped I/O.
// One read is always under way; its event wakes the event loop (QWinEventNotifier), so
// an idle port costs nothing and no thread of our own is needed. Writes go out in
// order, one overlapped write at a time.
class Win32SerialPort : public SerialPort {
    Q_OBJECT
public:
    explicit Win32SerialPort(QObject* parent = nullptr);
    ~Win32SerialPort() override;

    // Opens at once: true when it did, else openFailure() says why.
    bool OpenPort(const QString& path);
    void open(const QString& path) override { finishOpenLater(OpenPort(path)); }
    bool ConfigurePort(int baudRate, int byteSize) override;
    void ClosePort() override;
    bool isOpen() const override;
    int PollRxCount() override;
    QByteArray read(int maxBytes) override;
    void write(const QByteArray& bytes) override;

    // The name the system opens for a port: "COM3" becomes \\.\COM3, which also reaches
    // COM10 and above; a name already in the device namespace is kept.
    static QString devicePath(const QString& portName);
    // Why CreateFile failed, from its GetLastError() code. Windows has no device modes:
    // access denied means another program has the port open.
    static PortScanCause openFailureCause(quint32 error);

    // Bytes held for the link before the port stops reading and lets the driver's
    // queue fill, as the Linux port does.
    static constexpr int ReadBufferSize = 4096;

private:
    struct Io;

    void startRead();
    void onReadDone();
    void startWrite();
    void onWriteDone();
    void lose();

    std::unique_ptr<Io> m_io;
    QByteArray m_received;
    QByteArray m_toSend;
};

} // namespace ktv
