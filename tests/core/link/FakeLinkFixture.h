#pragma once

// The link over the in-memory port, for the link's own logic without a processor.

#include "core/link/DeviceLink.h"
#include "tests/support/FakePort.h"
#include "tests/support/LinkTestSupport.h"

#include <initializer_list>
#include <memory>

inline QByteArray bytes(std::initializer_list<int> list) {
    QByteArray out;
    for (int b : list)
        out.append(char(b));
    return out;
}

// A link over a FakePort that is open and connected.
struct FakeLink {
    FakePort* port = new FakePort;
    ktv::DeviceLink link{std::unique_ptr<ktv::SerialPort>(port), ShortTimings()};
    FakeLink(bool connected = true) {
        port->OpenPort("fake");
        port->ConfigurePort(9600, 8);
        if (connected)
            link.setConnected();
    }
    // Acks every frame (and echoes keep-alives) after a few milliseconds.
    void ackAll() {
        port->answer = [](const QByteArray& w) { return w.size() == 1 ? w : bytes({0x33}); };
    }
};
