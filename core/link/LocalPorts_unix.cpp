/*
 * Linux side of LocalPorts: it lists the system locations that Qt reports for serial ports, checks
 * a path without opening it, and leaves path naming and port creation to RS232Port.
 */
#include "LocalPorts.h"

#include "RS232Port.h"

#include <QFileInfo>
#include <QSerialPortInfo>

namespace ktv {

QStringList LocalPorts::systemPorts() {
    QStringList paths;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        paths << info.systemLocation();
    return paths;
}

std::optional<QStringList> LocalPorts::presentPorts() {
    return std::nullopt;
}

bool LocalPorts::exists(const QString& path) {
    return QFileInfo::exists(path);
}

QString LocalPorts::devicePath(const QString& path) {
    return RS232Port::devicePath(path);
}

std::unique_ptr<SerialPort> LocalPorts::makePort() {
    return std::make_unique<RS232Port>();
}

} // namespace ktv
