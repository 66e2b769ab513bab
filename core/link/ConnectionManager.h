#pragma once

#include "PortScanResult.h"

#include <functional>
#include <QObject>
#include <QStringList>
#include <QTimer>

namespace ktv {

class DeviceLink;

// The device paths of COM1..COM12 in order, asked for afresh at every scan.
using PortList = std::function<QStringList()>;

// How a scan ended.
enum class ConnectOutcome {
    Connected,    // a processor of the expected model answered
    WrongModel,   // no connection; a processor of another model answered on some port
    NothingFound, // no connection and no processor answered at all
};

// Finds the processor on COM1..COM12, keeps the link alive and finds it again after
// a loss. Timers: CommConnect (scan while not connected: 100 ms after start, then
// 2000 ms after each tick ends), Timer3 (keep-alive every 5000 ms while connected),
// Timer4 (4000 ms keep-alive echo time-out).
class ConnectionManager : public QObject {
    Q_OBJECT
public:
    // `ports` gives the map of COM1..COM12; the default is the PortMap.
    explicit ConnectionManager(DeviceLink& link, PortList ports = {}, QObject* parent = nullptr);

    // Run right after a connection is made, before keep-alive goes on. The panel
    // runs SyncAfterConnect here; ktv-ctl runs nothing (it must not overwrite the
    // processor's modes just by connecting).
    void setAfterConnectHook(std::function<void()> hook) { m_afterConnect = std::move(hook); }

    // Starts the scan timer (first tick after 100 ms) and the keep-alive timer.
    void start();
    // Keep-alive only, for a tool that connects once and gives up with the link.
    void startKeepAlive();
    void stop();

    // One scan of COM1..COM12; true when a processor of the expected model answered.
    // How it ended is told by scanFinished() and read from the scan's results.
    bool ConnectDevice();
    ConnectOutcome lastOutcome() const;
    // What each port of the map did in the last scan, in scan order (a port opens in
    // turn until one connects; an empty map gives an empty list). Kept while connected.
    const PortScanResults& lastScan() const { return m_lastScan; }
    // The port map as the scan sees it now.
    QStringList portPaths() const { return m_ports(); }

    // Timer handlers, public so tests and tools can drive them.
    void onCommConnect();
    void onKeepAlive();   // Timer3
    void onEchoTimeout(); // Timer4

    bool echoPending() const { return m_echoTimer.isActive(); }

signals:
    void scanFinished(ktv::ConnectOutcome outcome);

private:
    // One pass over COM1..COM12 until a processor of the expected model answers; true
    // when one did (the port stays open, the link is connected).
    bool scanPorts();
    // Runs the connect hook, then tells that the scan connected.
    void afterConnect();

    DeviceLink& m_link;
    PortList m_ports;
    std::function<void()> m_afterConnect;
    PortScanResults m_lastScan;
    QTimer m_scanTimer;      // CommConnect
    QTimer m_keepAliveTimer; // Timer3
    QTimer m_echoTimer;      // Timer4
};

} // namespace ktv
