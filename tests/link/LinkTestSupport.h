#pragma once

// What the link tests share: one set of short intervals, and the panel's side of the
// link without a window.

#include "core/link/BulkTransfers.h"
#include "core/link/ConnectionManager.h"
#include "core/link/DeviceLink.h"
#include "core/link/LiveEdits.h"
#include "core/params/PanelState.h"

#include <QStringList>

// Short intervals for every case that is not about an interval's real length; a case
// that is about one checks it against these values, never against a literal.
inline ktv::LinkTimings ShortTimings() {
    ktv::LinkTimings t;
    t.probeTimeout = 200;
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

// The panel's side of the link: state, connection, transfers and edits, recording the
// loss messages and status texts it would show. With `syncOnConnect` the connect hook
// runs SyncAfterConnect as the panel does; otherwise it only counts its runs.
struct Panel {
    ktv::DeviceLink link;
    ktv::PanelState state;
    ktv::ConnectionManager connection{link};
    ktv::BulkTransfers bulk{link, state};
    ktv::LiveEdits edits{link, state};
    QStringList messages;
    QStringList statuses;
    int hookRuns = 0;

    explicit Panel(ktv::LinkTimings timings = ShortTimings(), bool syncOnConnect = false)
        : link(nullptr, timings) {
        QObject::connect(&link, &ktv::DeviceLink::linkLost, [this](const QString& m) { messages << m; });
        QObject::connect(&link, &ktv::DeviceLink::statusChanged, [this](const QString& s) { statuses << s; });
        connection.setAfterConnectHook([this, syncOnConnect] {
            ++hookRuns;
            if (syncOnConnect)
                bulk.SyncAfterConnect();
        });
    }
};
