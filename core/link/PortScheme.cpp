#include "PortScheme.h"

#include "LocalPorts.h"
#include "TcpPort.h"

#include <array>

namespace ktv {

namespace {

std::unique_ptr<SerialPort> makeTcpPort() {
    return std::make_unique<TcpPort>();
}

// The local devices' row last: it takes what no other row claims.
const std::array<PortScheme, 2> Schemes{{
    {TcpPort::Scheme, true, &makeTcpPort},
    {QLatin1String(), false, &LocalPorts::makePort},
}};

} // namespace

const PortScheme& PortScheme::of(const QString& path) {
    for (const PortScheme& scheme : Schemes)
        if (path.startsWith(scheme.prefix, Qt::CaseInsensitive))
            return scheme;
    return Schemes.back();
}

std::unique_ptr<SerialPort> makeSystemPort(const QString& path) {
    return PortScheme::of(path).makePort();
}

} // namespace ktv
