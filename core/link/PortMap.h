#pragma once

#include <optional>
#include <QString>
#include <QStringList>

namespace ktv {

// Which device COMn is: the n-th entry of the map, which is the paths given with the
// panel's --port, else the paths in KTV_PANEL_PORTS (split by the platform's path-list
// separator, ':' on Linux and ';' on Windows) when that is set, else the system's ports
// (LocalPorts): on Windows the port named "COMn", elsewhere the serial devices the system
// lists, USB-serial adapters first; at most twelve. An entry may be a serial-device server
// on the network, tcp://HOST:PORT.
class PortMap {
public:
    static constexpr int MaxPorts = 12;
    // The panel's option that names a port.
    static constexpr char ArgumentOption[] = "--port";

    // The map as it stands now (read fresh on every call; ports come and go).
    static QStringList paths();
    // Device path of COMn, n = 1..12; empty when the map has no n-th entry.
    static QString pathOf(int n);
    // The first control character in `path` (a NUL of a file saved as UTF-16, a line
    // break), which no port's name has; nothing when there is none.
    static std::optional<QChar> controlCharacter(const QString& path);

    // Splits a KTV_PANEL_PORTS value; empty entries are dropped, twelve at most. A
    // network port's tcp://HOST:PORT is one entry, colons and all.
    static QStringList parseEnvironment(const QString& value);

    // The paths of every "--port PATH" (or "--port=PATH") in a program's arguments,
    // in order; other arguments are not ours and are left alone.
    static QStringList parseArguments(const QStringList& arguments);
    // Paths that take the place of KTV_PANEL_PORTS and the system's list for the rest
    // of the run: the panel's --port and its demo's simulator. An empty list is a map
    // without ports (a demo whose simulator did not start touches no port). Twelve at most.
    static void setOverride(const QStringList& paths);
    // KTV_PANEL_PORTS and the system's list again.
    static void clearOverride();

    // The system's serial ports in scan order: USB-serial adapters (ttyUSB*, ttyACM*)
    // before onboard and other ports, so that an adapter is never pushed beyond COM12
    // by a row of ttyS entries; each group in natural order (ttyS2 before ttyS10).
    // Duplicates dropped, twelve at most.
    static QStringList orderSystemPorts(QStringList paths);
    // True when `a` comes before `b` with runs of digits compared as numbers.
    static bool naturalLess(const QString& a, const QString& b);

    // The name in `byIdFolder` (udev's stable names, e.g. usb-FTDI_..._A1-if00-port0)
    // that links to the device `path`; empty when none does.
    static QString byIdName(const QString& path,
                            const QString& byIdFolder = QStringLiteral("/dev/serial/by-id"));
};

} // namespace ktv
