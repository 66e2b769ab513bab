/*
 * Parses HOST:PORT at the last colon, so an IPv6 address keeps its own colons in the host, and
 * turns the host into the numeric text the server binds; url() puts the brackets back for IPv6.
 */
#include "ListenAddress.h"

#include <QHostAddress>

namespace ktv::venue {

std::optional<ListenAddress> ListenAddress::parse(const QString& text) {
    const int colon = text.lastIndexOf(':');
    if (colon < 0)
        return std::nullopt;
    QString host = text.left(colon);
    bool numeric = false;
    const int port = text.mid(colon + 1).toInt(&numeric);
    if (!numeric || port < 0 || port > 65535 || text.mid(colon + 1).startsWith('+'))
        return std::nullopt;
    const bool bracketed = host.startsWith('[') && host.endsWith(']');
    if (bracketed)
        host = host.mid(1, host.size() - 2);
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 && !bracketed)
        return ListenAddress{QStringLiteral("127.0.0.1"), port};
    const QHostAddress address(host);
    // An IPv6 address is written in brackets, so that its own colons are not the port's.
    if (address.isNull() || (address.protocol() == QAbstractSocket::IPv6Protocol) != bracketed)
        return std::nullopt;
    return ListenAddress{address.toString(), port};
}

bool ListenAddress::isLoopback() const {
    return QHostAddress(host).isLoopback();
}

QString ListenAddress::url(int boundPort) const {
    const bool v6 = QHostAddress(host).protocol() == QAbstractSocket::IPv6Protocol;
    return QStringLiteral("http://%1:%2").arg(v6 ? '[' + host + ']' : host).arg(boundPort);
}

} // namespace ktv::venue
