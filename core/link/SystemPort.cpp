#include "SystemPort.h"

#include "LocalPorts.h"
#include "TcpPort.h"

namespace ktv {

std::unique_ptr<SerialPort> makeSystemPort(const QString& path) {
    if (TcpPort::isTcpPath(path))
        return std::make_unique<TcpPort>();
    // Any path not in the tcp form, even a malformed one, gets a local port.
    return LocalPorts::makePort();
}

} // namespace ktv
