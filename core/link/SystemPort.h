#pragma once

#include "SerialPort.h"

#include <memory>
#include <QString>

namespace ktv {

// The system's port for `path`: a serial-device server for tcp://HOST:PORT (raw TCP),
// else a local serial device; one port list may mix both.
std::unique_ptr<SerialPort> makeSystemPort(const QString& path);

} // namespace ktv
