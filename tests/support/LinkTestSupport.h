#pragma once

// What the link tests share: one set of short intervals, and the panel's side of the
// link without a window.

#include "core/link/PanelSession.h"
#include "tests/support/LinkWaits.h"

#include <QStringList>

// Short intervals for every case that is not about an interval's real length; a case
// that is about one checks it against these values, never against a literal.
inline ktv::LinkTimings ShortTimings() {
    ktv::LinkTimings t;
    t.probeTimeout = 200;
    t.connectTimeout = 1000;
    t.answerTimeout = 400;
    t.keepAlive = 150;
    t.echoTimeout = 120;
    t.mutePause = 50;
    t.mismatchPause = 200;
    t.firstScan = 10;
    t.scanInterval = 100;
    t.keyFallback = 50;
    return t;
}

// The panel's side of the link on the ports `portList` (COM1 first), recording the
// loss messages and status texts it would show and counting the connections its scans
// made. With `syncOnConnect` each connection starts SyncAfterConnect as the panel does;
// otherwise nothing, as in ktv-ctl.
struct Panel {
    QStringList ports;
    ktv::PanelSession session;
    ktv::DeviceLink& link = session.link();
    ktv::PanelState& state = session.state();
    ktv::ConnectionManager& connection = session.connection();
    ktv::BulkTransfers& bulk = session.transfers();
    ktv::LiveEdits& edits = session.edits();
    QStringList messages;
    QStringList statuses;
    int connections = 0;

    explicit Panel(QStringList portList = {}, ktv::LinkTimings timings = ShortTimings(),
                   bool syncOnConnect = false)
        : ports(std::move(portList)), session(options(timings, syncOnConnect)) {
        QObject::connect(&link, &ktv::DeviceLink::linkLost, [this](const QString& m) { messages << m; });
        QObject::connect(&link, &ktv::DeviceLink::statusChanged,
                         [this](ktv::LinkStatus s) { statuses << ktv::linkStatusText(s); });
        QObject::connect(&connection, &ktv::ConnectionManager::scanFinished, [this](ktv::ConnectOutcome o) {
            if (o == ktv::ConnectOutcome::Connected)
                ++connections;
        });
    }

private:
    ktv::SessionOptions options(const ktv::LinkTimings& timings, bool syncOnConnect) {
        ktv::SessionOptions o;
        o.watch = false; // the frames a test counts are its own; a test of the watch turns it on
        o.ports = [this] { return ports; }; // read at every scan: a test may change it
        o.timings = timings;
        o.syncAfterConnect = syncOnConnect;
        return o;
    }
};
