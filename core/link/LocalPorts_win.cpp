#include "LocalPorts.h"

#include "PortMap.h"
#include "Win32SerialPort.h"

#include <algorithm>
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

std::optional<QStringList> LocalPorts::presentPorts() {
    // Every serial port driver enters its ports here, value data = the port's name (COM15).
    QStringList names;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return names; // no key: no serial port driver has a port
    for (DWORD index = 0;; ++index) {
        wchar_t valueName[256];
        DWORD valueNameLength = DWORD(std::size(valueName));
        wchar_t data[64] = {};
        DWORD dataBytes = sizeof(data) - sizeof(wchar_t); // room for the terminator
        DWORD type = 0;
        const LONG status = RegEnumValueW(key, index, valueName, &valueNameLength, nullptr, &type,
                                          reinterpret_cast<BYTE*>(data), &dataBytes);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        if (status == ERROR_SUCCESS && type == REG_SZ)
            names << QString::fromWCharArray(data).trimmed();
    }
    RegCloseKey(key);
    // In number order: COM2 before COM10.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    names.removeAll(QString());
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
