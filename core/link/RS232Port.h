#pragma once

#include "SerialPort.h"

#include <QSerialPort>

namespace ktv {

// SerialPort over Qt SerialPort, for Linux (Windows has Win32SerialPort). The port is opened by its full
// device path (QSerialPort::setPortName), never through a port-info record, and exclusively: QSerialPort
// takes a lock file named after the device (which other programs honour, root's too) and sets TIOCEXCL (which
// root may pass).
class RS232Port : public SerialPort {
    Q_OBJECT
public:
    explicit RS232Port(QObject* parent = nullptr);
    ~RS232Port() override;

    // Opens at once: true when it did, else openFailure() says why. A path that names
    // no device is NoSuchDevice without a lock file taken for it.
    bool OpenPort(const QString& path);
    void open(const QString& path) override { finishOpenLater(OpenPort(path)); }
    bool ConfigurePort(int baudRate, int byteSize) override;
    void ClosePort() override;
    bool isOpen() const override;
    int PollRxCount() override;
    QByteArray read(int maxBytes) override;
    void write(const QByteArray& bytes) override;

    // The device file Qt opens for `portName` (a bare name is below /dev), every
    // symbolic link resolved: each name of one device gives the same path, so the
    // device is opened, and locked against other programs, under one name.
    static QString devicePath(const QString& portName);
    // Whether `location` (a devicePath) is a device there now: not missing, not a
    // regular file or a folder.
    static bool isDevice(const QString& location);

    // Why an open failed, from Qt's error and whether the device's mode lets this user
    // read and write it. Qt reports EACCES, EBUSY and a lock file held by another
    // program all as PermissionError; a device the user may open is therefore busy.
    static PortScanCause openFailureCause(QSerialPort::SerialPortError error, bool userMayReadWrite);

private:
    void onError(QSerialPort::SerialPortError error);

    QSerialPort m_port;
};

} // namespace ktv
