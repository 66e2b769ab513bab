#pragma once

// The link's calls return at once and report their end later; tests, benchmarks and
// fuzz targets wait for that end here, with the event loop running meanwhile.

#include "core/link/BulkTransfers.h"
#include "core/link/ConnectionManager.h"
#include "core/link/DeviceLink.h"

#include <algorithm>
#include <optional>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

// Runs the event loop until `done()` holds or `ms` have passed; true when it holds.
// Sleeps while no event comes (what `done()` reads changes only in one), waking every
// 100 ms at most, unlike QTest::qWaitFor, which wakes every 10 ms. The wake matters on
// Windows: when `done()` came true inside a nested loop (a file dialog or question a
// test answers), Qt's Windows event dispatcher goes back to sleep without looking again.
template <class Done> bool waitUntil(Done done, int ms = 60000) {
    QDeadlineTimer deadline(ms);
    QTimer wake; // an event at least every 100 ms, and when the time is up
    wake.start(std::min(ms, 100));
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

// Waits until every command asked for has ended and no transfer runs, and nothing
// already posted asks for another.
inline bool settled(ktv::DeviceLink& link, int ms = 60000) {
    do {
        if (!waitUntil([&link] { return link.lineFree(); }, ms))
            return false;
        QCoreApplication::processEvents();
    } while (!link.lineFree());
    return true;
}

// Sends `command` and waits for its end: whether it was answered, and the answer.
inline ktv::Reply sendAndWait(ktv::DeviceLink& link, const ktv::Command& command) {
    std::optional<ktv::Reply> reply;
    link.send(command, [&reply](const ktv::Reply& r) { reply = r; });
    waitUntil([&] { return reply.has_value(); });
    return reply.value_or(ktv::Reply{});
}

// Starts a transfer (a member of BulkTransfers) and waits for its result.
inline ktv::TransferResult waitForTransfer(ktv::BulkTransfers& transfers,
                                           void (ktv::BulkTransfers::*start)(ktv::TransferDone)) {
    std::optional<ktv::TransferResult> result;
    (transfers.*start)([&result](ktv::TransferResult r) { result = r; });
    waitUntil([&] { return result.has_value(); });
    return result.value_or(ktv::TransferResult::LinkLost);
}
inline ktv::TransferResult readAll(ktv::BulkTransfers& transfers) {
    return waitForTransfer(transfers, &ktv::BulkTransfers::ReadAllFromDevice);
}
inline ktv::TransferResult uploadAll(ktv::BulkTransfers& transfers) {
    return waitForTransfer(transfers, &ktv::BulkTransfers::UploadAllToDevice);
}
inline ktv::TransferResult syncAfterConnect(ktv::BulkTransfers& transfers) {
    return waitForTransfer(transfers, &ktv::BulkTransfers::SyncAfterConnect);
}

// One scan of the connection's ports, and what it came to (after the connect hook).
inline bool connectNow(ktv::ConnectionManager& connection) {
    std::optional<ktv::ConnectOutcome> outcome;
    const QMetaObject::Connection c = QObject::connect(&connection, &ktv::ConnectionManager::scanFinished,
                                                       [&outcome](ktv::ConnectOutcome o) { outcome = o; });
    connection.ConnectDevice();
    waitUntil([&] { return outcome.has_value(); });
    QObject::disconnect(c);
    return outcome == ktv::ConnectOutcome::Connected;
}

// On a line with noise a noise byte may come before the identify answer and pass for
// another model: a few scans find the processor.
inline bool connectThroughNoise(ktv::ConnectionManager& connection) {
    for (int attempt = 0; attempt < 5; ++attempt)
        if (connectNow(connection))
            return true;
    return false;
}
