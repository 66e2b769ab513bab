#pragma once

#include <optional>
#include <QString>

namespace ktv::venue {

// Where the service listens: an IP address (or localhost) and a port; port 0 asks the
// system for any free one.
struct ListenAddress {
    QString host; // an IP address as the server binds it: 127.0.0.1, ::1
    int port = 0;

    // "HOST:PORT" or "[IPV6]:PORT"; none when it is neither (a name other than
    // localhost, a port outside 0..65535).
    static std::optional<ListenAddress> parse(const QString& text);
    bool isLoopback() const;
    // http://127.0.0.1:8470, http://[::1]:8470 with `boundPort` in place of the port.
    QString url(int boundPort) const;
};

inline constexpr char DefaultListen[] = "127.0.0.1:8470";

} // namespace ktv::venue
