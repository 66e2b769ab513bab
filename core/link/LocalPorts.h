#pragma once

#include "SerialPort.h"

#include <memory>
#include <optional>
#include <QString>
#include <QStringList>

namespace ktv {

// What differs between the systems about local serial devices; everything else about
// the port map is shared (PortMap). LocalPorts_unix.cpp serves Linux through Qt
// SerialPort, LocalPorts_win.cpp serves Windows through its COM ports.
class LocalPorts {
public:
    // The ports the system offers for COM1..COM12 when neither --port nor
    // KTV_PANEL_PORTS names them: on Linux the serial devices it lists, on Windows the
    // ports named COM1..COM12 whether they exist or not.
    static QStringList systemPorts();
    // The serial ports the system has now, by name, for the scan's diagnosis: on Windows
    // its COM ports, wherever numbered; none on Linux, where systemPorts() already lists
    // what the system has.
    static std::optional<QStringList> presentPorts();
    // Whether the device `path` exists now; nothing is opened to find out.
    static bool exists(const QString& path);
    // The one name of the device `path` names, the same for each of its names (Linux:
    // every symbolic link resolved; Windows: COM3, com3 and \\.\COM3 alike).
    static QString devicePath(const QString& path);
    // A port for a local device path.
    static std::unique_ptr<SerialPort> makePort();
};

} // namespace ktv
