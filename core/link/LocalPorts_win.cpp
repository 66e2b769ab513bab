#include "LocalPorts.h"

#include "PortMap.h"
#include "Win32SerialPort.h"

#include <iterator>
#include <windows.h>

namespace ktv {

QStringList LocalPorts::systemPorts() {
    // COMn is the port named COMn: the numbers are the user's, present or not.
    QStringList names;
    for (int n = 1; n <= PortMap::MaxPorts; ++n)
        names << QStringLiteral("COM%1").arg(n);
    return names;
}

bool LocalPorts::exists(const QString& path) {
    // The DOS device name (COM3) of a path given as \\.\COM3 or COM3.
    const QString name = Win32SerialPort::devicePath(path).mid(4);
    wchar_t target[512];
    return QueryDosDeviceW(reinterpret_cast<const wchar_t*>(name.utf16()), target,
                           DWORD(std::size(target))) != 0 ||
           GetLastError() == ERROR_INSUFFICIENT_BUFFER;
}

QString LocalPorts::devicePath(const QString& path) {
    // Device names ignore case, and the device namespace may be written with either slash.
    QString name = path;
    name.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return Win32SerialPort::devicePath(name).toUpper();
}

std::unique_ptr<SerialPort> LocalPorts::makePort() {
    return std::make_unique<Win32SerialPort>();
}

} // namespace ktv
