#pragma once

#include "SerialPort.h"

#include <memory>
#include <QLatin1String>
#include <QString>

namespace ktv {

// The kinds of port a path may name, one row each in PortScheme.cpp: a new transport is
// its SerialPort class and one row there. Every question of the form "is this a network
// port?" is asked here.
struct PortScheme {
    // What a path of this kind starts with (in any case); empty for the row of local
    // serial devices, which takes every path no other row claims: /dev/ttyUSB0, and on
    // Windows COM5 or \\.\COM5 (LocalPorts tells the system's names apart).
    QLatin1String prefix;
    // A server on the network: no device file to look for, a path that carries its own
    // colons (HOST:PORT) in a list of paths, and known by its host's address.
    bool onNetwork = false;
    std::unique_ptr<SerialPort> (*makePort)() = nullptr;

    // The row that `path` names.
    static const PortScheme& of(const QString& path);
};

// The system's port for `path`, of the kind its scheme names; one port list may mix them.
std::unique_ptr<SerialPort> makeSystemPort(const QString& path);

} // namespace ktv
