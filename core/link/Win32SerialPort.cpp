#include "Win32SerialPort.h"

#include <algorithm>
#include <QWinEventNotifier>
#include <windows.h>

namespace ktv {

// The system's side of one open port: the handle and one overlapped operation each way.
// The OVERLAPPED records and buffers must stay put while the system may still write
// into them, hence their own heap object.
struct Win32SerialPort::Io {
    HANDLE handle = INVALID_HANDLE_VALUE;
    OVERLAPPED readOverlap{};
    OVERLAPPED writeOverlap{};
    QWinEventNotifier readDone;
    QWinEventNotifier writeDone;
    char readBuffer[512];
    QByteArray writing;
    bool reading = false;

    Io() {
        // Manual-reset events: a read that completes at once leaves its event set, and
        // the notifier still sees it.
        readOverlap.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        writeOverlap.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        readDone.setHandle(readOverlap.hEvent);
        writeDone.setHandle(writeOverlap.hEvent);
    }
    ~Io() {
        readDone.setEnabled(false);
        writeDone.setEnabled(false);
        CloseHandle(readOverlap.hEvent);
        CloseHandle(writeOverlap.hEvent);
    }
};

Win32SerialPort::Win32SerialPort(QObject* parent) : SerialPort(parent), m_io(std::make_unique<Io>()) {
    connect(&m_io->readDone, &QWinEventNotifier::activated, this, &Win32SerialPort::onReadDone);
    connect(&m_io->writeDone, &QWinEventNotifier::activated, this, &Win32SerialPort::onWriteDone);
}

Win32SerialPort::~Win32SerialPort() {
    ClosePort();
}

QString Win32SerialPort::devicePath(const QString& portName) {
    if (portName.startsWith(QLatin1String("\\\\.\\")) || portName.startsWith(QLatin1String("//./")))
        return portName;
    return QStringLiteral("\\\\.\\") + portName;
}

PortScanCause Win32SerialPort::openFailureCause(quint32 error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
        return PortScanCause::NoSuchDevice;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return PortScanCause::Busy;
    default:
        return PortScanCause::OpenFailed;
    }
}

bool Win32SerialPort::OpenPort(const QString& path) {
    ClosePort();
    setLossCause(std::nullopt);
    if (path.isEmpty()) {
        setOpenFailure(PortScanCause::NoSuchDevice);
        return false;
    }
    const QString location = devicePath(path);
    // No sharing: a COM port is one program's at a time.
    const HANDLE handle =
        CreateFileW(reinterpret_cast<const wchar_t*>(location.utf16()), GENERIC_READ | GENERIC_WRITE, 0,
                    nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        const PortScanCause cause = openFailureCause(error);
        // Windows' own words ("Access is denied.") also tell the busy case.
        setOpenFailure(cause, cause == PortScanCause::NoSuchDevice ? QString() : qt_error_string(int(error)));
        return false;
    }
    // No time-outs at all: a read ends when it has every byte it asked for (startRead asks
    // for what is queued, or for one byte), a write when it is sent, which at 9600 baud
    // without flow control it always is. The documented "return as soon as one byte is
    // there" setting (MAXDWORD, MAXDWORD, n) is not honoured by Wine, where reads then
    // wait for their whole count.
    COMMTIMEOUTS timeouts{};
    if (!SetCommTimeouts(handle, &timeouts)) {
        const DWORD error = GetLastError();
        CloseHandle(handle);
        setOpenFailure(PortScanCause::OpenFailed, qt_error_string(int(error)));
        return false;
    }
    // Whatever waited in the line (an answer owed to the last link) is not an answer to
    // anything: dropped before the first read can take it.
    PurgeComm(handle, PURGE_RXCLEAR | PURGE_TXCLEAR);
    m_io->handle = handle;
    m_received.clear();
    m_toSend.clear();
    startRead();
    return isOpen();
}

bool Win32SerialPort::ConfigurePort(int baudRate, int byteSize) {
    if (!isOpen()) {
        setOpenFailure(PortScanCause::OpenFailed, QStringLiteral("not open"));
        return false;
    }
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!GetCommState(m_io->handle, &dcb)) {
        setOpenFailure(PortScanCause::OpenFailed, qt_error_string(int(GetLastError())));
        return false;
    }
    dcb.BaudRate = DWORD(baudRate);
    dcb.ByteSize = BYTE(byteSize);
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fBinary = TRUE;
    dcb.fParity = FALSE;
    // No flow control of any kind; DTR and RTS held on, as a plain three-wire cable
    // expects (some adapters power their line driver from them).
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fRtsControl = RTS_CONTROL_ENABLE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fErrorChar = FALSE;
    dcb.fNull = FALSE;
    // A framing error must not stop the port until ClearCommError: noise on the line is
    // the link's business, byte by byte.
    dcb.fAbortOnError = FALSE;
    if (!SetCommState(m_io->handle, &dcb)) {
        setOpenFailure(PortScanCause::OpenFailed, qt_error_string(int(GetLastError())));
        return false;
    }
    // Whatever arrived before the line was set up is not an answer to anything: what
    // the driver holds and what was taken in. The read under way is left running.
    PurgeComm(m_io->handle, PURGE_RXCLEAR | PURGE_TXCLEAR);
    m_received.clear();
    return true;
}

void Win32SerialPort::ClosePort() {
    if (!isOpen())
        return;
    Io& io = *m_io;
    io.readDone.setEnabled(false);
    io.writeDone.setEnabled(false);
    // The system writes into the OVERLAPPED records and the read buffer until a
    // cancelled operation has ended: wait for that (it ends at once) before reusing them.
    CancelIoEx(io.handle, nullptr);
    DWORD n = 0;
    if (io.reading)
        GetOverlappedResult(io.handle, &io.readOverlap, &n, TRUE);
    if (!io.writing.isEmpty())
        GetOverlappedResult(io.handle, &io.writeOverlap, &n, TRUE);
    CloseHandle(io.handle);
    io.handle = INVALID_HANDLE_VALUE;
    io.reading = false;
    io.writing.clear();
    ResetEvent(io.readOverlap.hEvent);
    ResetEvent(io.writeOverlap.hEvent);
    m_toSend.clear();
}

bool Win32SerialPort::isOpen() const {
    return m_io->handle != INVALID_HANDLE_VALUE;
}

int Win32SerialPort::PollRxCount() {
    return int(std::min<qsizetype>(m_received.size(), MaxPollBytes));
}

QByteArray Win32SerialPort::read(int maxBytes) {
    if (maxBytes <= 0)
        return {};
    const QByteArray bytes = m_received.left(maxBytes);
    m_received.remove(0, bytes.size());
    // Reading stopped while the buffer was full; there is room again.
    if (isOpen() && !m_io->reading && m_received.size() < ReadBufferSize)
        startRead();
    return bytes;
}

void Win32SerialPort::write(const QByteArray& bytes) {
    if (!isOpen())
        return;
    m_toSend += bytes;
    if (m_io->writing.isEmpty())
        startWrite();
}

void Win32SerialPort::startRead() {
    Io& io = *m_io;
    ResetEvent(io.readOverlap.hEvent);
    io.readOverlap.Internal = 0;
    io.readOverlap.InternalHigh = 0;
    io.readOverlap.Offset = 0;
    io.readOverlap.OffsetHigh = 0;
    // What the driver holds already is taken at once; with nothing there the read waits
    // for the next byte, so every byte wakes the link as it comes.
    COMSTAT line{};
    DWORD errors = 0;
    const DWORD queued = ClearCommError(io.handle, &errors, &line) ? line.cbInQue : 0;
    const DWORD room = DWORD(std::min<qsizetype>(sizeof io.readBuffer, ReadBufferSize - m_received.size()));
    const DWORD wanted = std::clamp<DWORD>(queued, 1, room);
    const bool doneAtOnce = ReadFile(io.handle, io.readBuffer, wanted, nullptr, &io.readOverlap);
    if (doneAtOnce || GetLastError() == ERROR_IO_PENDING) {
        // Done at once or later, the event tells. The system sets it for a read done at
        // once too; setting it again costs nothing and does not depend on that.
        if (doneAtOnce)
            SetEvent(io.readOverlap.hEvent);
        io.reading = true;
        io.readDone.setEnabled(true);
        return;
    }
    lose();
}

void Win32SerialPort::onReadDone() {
    Io& io = *m_io;
    if (!io.reading)
        return;
    DWORD n = 0;
    if (!GetOverlappedResult(io.handle, &io.readOverlap, &n, FALSE)) {
        if (GetLastError() == ERROR_IO_INCOMPLETE)
            return;
        // The device went away (an adapter pulled) or refuses reads.
        io.reading = false;
        lose();
        return;
    }
    io.reading = false;
    io.readDone.setEnabled(false);
    m_received.append(io.readBuffer, int(n));
    if (m_received.size() < ReadBufferSize)
        startRead();
    if (n > 0)
        emit readyRead();
}

void Win32SerialPort::startWrite() {
    Io& io = *m_io;
    io.writing = m_toSend;
    m_toSend.clear();
    ResetEvent(io.writeOverlap.hEvent);
    io.writeOverlap.Internal = 0;
    io.writeOverlap.InternalHigh = 0;
    io.writeOverlap.Offset = 0;
    io.writeOverlap.OffsetHigh = 0;
    const bool doneAtOnce =
        WriteFile(io.handle, io.writing.constData(), DWORD(io.writing.size()), nullptr, &io.writeOverlap);
    if (doneAtOnce || GetLastError() == ERROR_IO_PENDING) {
        if (doneAtOnce)
            SetEvent(io.writeOverlap.hEvent);
        io.writeDone.setEnabled(true);
        return;
    }
    io.writing.clear();
    lose();
}

void Win32SerialPort::onWriteDone() {
    Io& io = *m_io;
    if (io.writing.isEmpty())
        return;
    DWORD n = 0;
    if (!GetOverlappedResult(io.handle, &io.writeOverlap, &n, FALSE)) {
        if (GetLastError() == ERROR_IO_INCOMPLETE)
            return;
        io.writing.clear();
        lose();
        return;
    }
    io.writeDone.setEnabled(false);
    // A write ends early only on a time-out, and none is set; the rest goes again, first.
    m_toSend.prepend(io.writing.mid(int(n)));
    io.writing.clear();
    if (!m_toSend.isEmpty())
        startWrite();
}

void Win32SerialPort::lose() {
    if (!isOpen())
        return;
    // Closed first: a later failure finds it closed, so the loss is told once per open.
    ClosePort();
    setLossCause(PortScanCause::PortGone);
    emit portLost();
}

} // namespace ktv
