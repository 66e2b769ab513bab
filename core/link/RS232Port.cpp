#include "RS232Port.h"

#include "PortMap.h"

#include <QFileInfo>

namespace ktv {

RS232Port::RS232Port(QObject* parent) : SerialPort(parent) {
    // Like the driver queue of the processor's own line: a flood stays in the
    // system's buffer instead of growing ours.
    m_port.setReadBufferSize(4096);
    connect(&m_port, &QSerialPort::readyRead, this, &SerialPort::readyRead);
    connect(&m_port, &QSerialPort::errorOccurred, this, &RS232Port::onError);
}

RS232Port::~RS232Port() {
    ClosePort();
}

bool RS232Port::OpenPort(const QString& path) {
    ClosePort();
    setLossCause(std::nullopt);
    // Qt takes the device's lock file before it opens the device: a name that is no
    // device there would cost a lock file written, synced and removed, and a name with
    // a control character would leave lock files of garbage names behind.
    const QString location = path.isEmpty() || PortMap::controlCharacter(path) ? QString() : devicePath(path);
    if (location.isEmpty() || !isDevice(location)) {
        setOpenFailure(PortScanCause::NoSuchDevice);
        return false;
    }
    m_port.setPortName(location);
    if (m_port.open(QIODevice::ReadWrite)) {
        // Whatever waited in the line (an answer owed to the last link) is not an answer
        // to anything. Dropped now, before the event loop has seen it: a flush after the
        // line was found readable leaves Qt nothing to read, which it reports as an error.
        m_port.clear(QSerialPort::AllDirections);
        return true;
    }
    const QFileInfo device(location);
    const bool userMayReadWrite = device.isReadable() && device.isWritable();
    const PortScanCause cause = openFailureCause(m_port.error(), userMayReadWrite);
    setOpenFailure(cause, cause == PortScanCause::PermissionDenied ? device.group()
                          : cause == PortScanCause::OpenFailed     ? m_port.errorString()
                                                                   : QString());
    m_port.clearError();
    return false;
}

bool RS232Port::isDevice(const QString& location) {
    // A device, a pseudo-terminal among them, is neither a regular file nor a folder.
    const QFileInfo file(location);
    return file.exists() && !file.isFile() && !file.isDir();
}

QString RS232Port::devicePath(const QString& portName) {
    // Qt's rule for the name it is given; its lock file is named after that name, so a
    // link would otherwise lock another name than the device's own.
    const bool path = portName.startsWith(QLatin1Char('/')) || portName.startsWith(QLatin1String("./")) ||
                      portName.startsWith(QLatin1String("../"));
    const QString location = path ? portName : QStringLiteral("/dev/") + portName;
    const QString device = QFileInfo(location).canonicalFilePath();
    return device.isEmpty() ? location : device;
}

PortScanCause RS232Port::openFailureCause(QSerialPort::SerialPortError error, bool userMayReadWrite) {
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return PortScanCause::NoSuchDevice;
    case QSerialPort::PermissionError:
        return userMayReadWrite ? PortScanCause::Busy : PortScanCause::PermissionDenied;
    default:
        return PortScanCause::OpenFailed;
    }
}

bool RS232Port::ConfigurePort(int baudRate, int byteSize) {
    if (!m_port.isOpen()) {
        setOpenFailure(PortScanCause::OpenFailed, QStringLiteral("not open"));
        return false;
    }
    const auto dataBits = static_cast<QSerialPort::DataBits>(byteSize);
    if (!m_port.setBaudRate(baudRate) || !m_port.setDataBits(dataBits) ||
        !m_port.setParity(QSerialPort::NoParity) || !m_port.setStopBits(QSerialPort::OneStop)) {
        setOpenFailure(PortScanCause::OpenFailed, m_port.errorString());
        return false;
    }
    // Whatever arrived before the line was set up is not an answer to anything. Only
    // what was taken in is dropped: the line itself was flushed when it opened.
    m_port.skip(m_port.bytesAvailable());
    return true;
}

void RS232Port::ClosePort() {
    if (m_port.isOpen())
        m_port.close();
}

bool RS232Port::isOpen() const {
    return m_port.isOpen();
}

int RS232Port::PollRxCount() {
    if (!m_port.isOpen())
        return 0;
    const qint64 n = m_port.bytesAvailable();
    return int(std::min<qint64>(n, MaxPollBytes));
}

QByteArray RS232Port::read(int maxBytes) {
    if (!m_port.isOpen() || maxBytes <= 0)
        return {};
    return m_port.read(maxBytes);
}

void RS232Port::write(const QByteArray& bytes) {
    if (!m_port.isOpen())
        return;
    m_port.write(bytes);
    // Hand the bytes to the system now; what it cannot take yet goes out, in order,
    // when the line has room.
    m_port.flush();
}

void RS232Port::onError(QSerialPort::SerialPortError error) {
    // A read or write that fails on an open port means the device is gone (a pseudo
    // terminal whose other side hung up reports EIO; a pulled adapter, ENODEV).
    const bool gone = error == QSerialPort::ResourceError || error == QSerialPort::ReadError ||
                      error == QSerialPort::WriteError;
    if (!gone || !m_port.isOpen())
        return;
    m_port.clearError();
    // Closed first: a later error finds it closed, so the loss is told once per open.
    m_port.close();
    setLossCause(PortScanCause::PortGone);
    emit portLost();
}

} // namespace ktv
