#pragma once

#include <QString>
#include <QStringList>

namespace ktv {

// Which device COMn is. On Windows COMn is the port named "COMn". Elsewhere it is
// the n-th entry of the map: the paths in KTV_PANEL_PORTS (split by the platform's
// path-list separator) when that is set, else the system's serial ports in name
// order; at most twelve.
class PortMap {
public:
    static constexpr int MaxPorts = 12;

    // The map as it stands now (read fresh on every call; ports come and go).
    static QStringList paths();
    // Device path of COMn, n = 1..12; empty when the map has no n-th entry.
    static QString pathOf(int n);
    // Splits a KTV_PANEL_PORTS value; empty entries are dropped, twelve at most.
    static QStringList parseEnvironment(const QString& value);
};

} // namespace ktv
