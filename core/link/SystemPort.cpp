#include "SystemPort.h"

#include "RS232Port.h"
#include "TcpPort.h"

namespace ktv {

std::unique_ptr<SerialPort> makeSystemPort(const QString& path) {
    if (TcpPort::isTcpPath(path))
        return std::make_unique<TcpPort>();
    return std::make_unique<RS232Port>();
}

} // namespace ktv
