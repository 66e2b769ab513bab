#include "PortMap.h"

#include <algorithm>
#include <QDir>
#include <QSerialPortInfo>
#include <QtGlobal>

namespace ktv {

QStringList PortMap::parseEnvironment(const QString& value) {
    QStringList paths;
    for (const QString& entry : value.split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
        if (paths.size() == MaxPorts)
            break;
        paths << entry;
    }
    return paths;
}

QStringList PortMap::paths() {
#ifdef Q_OS_WIN
    QStringList names;
    for (int n = 1; n <= MaxPorts; ++n)
        names << QStringLiteral("COM%1").arg(n);
    return names;
#else
    if (qEnvironmentVariableIsSet("KTV_PANEL_PORTS"))
        return parseEnvironment(qEnvironmentVariable("KTV_PANEL_PORTS"));
    QStringList paths;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        paths << info.systemLocation();
    std::sort(paths.begin(), paths.end());
    paths.removeDuplicates();
    return paths.mid(0, MaxPorts);
#endif
}

QString PortMap::pathOf(int n) {
    const QStringList list = PortMap::paths();
    if (n < 1 || n > list.size())
        return {};
    return list[n - 1];
}

} // namespace ktv
