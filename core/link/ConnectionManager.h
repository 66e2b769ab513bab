#pragma once

#include "PortScanResult.h"
#include "SerialPort.h"

#include <functional>
#include <memory>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <vector>

namespace ktv {

class DeviceLink;
class PortProbe;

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
// 2000 ms after each scan ends), Timer3 (keep-alive every 5000 ms while connected),
// Timer4 (4000 ms keep-alive echo time-out).
//
// A scan opens and greets every listed port at once and connects to the lowest-numbered
// one whose processor answers as the expected model: the port a scan of one port after
// the other would take, without waiting for the silent ones before it one by one.
class ConnectionManager : public QObject {
    Q_OBJECT
public:
    // `ports` gives the map of COM1..COM12 (the default is the PortMap); `makePort` the
    // port for each path (the default is the system's).
    ConnectionManager(DeviceLink& link, PortList ports = {}, PortFactory makePort = {},
                      QObject* parent = nullptr);
    ~ConnectionManager() override;

    // Run right after a scan has connected and reported it. The panel starts
    // SyncAfterConnect here; ktv-ctl runs nothing (it must not overwrite the
    // processor's modes just by connecting).
    void setAfterConnectHook(std::function<void()> hook) { m_afterConnect = std::move(hook); }

    // Starts the scan timer (first tick after 100 ms) and the keep-alive timer.
    void start();
    // Keep-alive only, for a tool that connects once and gives up with the link.
    void startKeepAlive();
    // Stops the timers and a scan under way (which then reports nothing).
    void stop();

    // One scan of COM1..COM12, unless one runs already or the link is up; how it ended
    // is told by scanFinished() (at once when already connected) and read from the
    // scan's results.
    void ConnectDevice();
    bool scanning() const { return m_scanning; }
    ConnectOutcome lastOutcome() const;
    // What each port of the map did in the last scan, in port order (up to the one that
    // connected; an empty map gives an empty list). Kept while connected.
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
    void onProbeFinished();
    // The scan has decided: `winner` is the index of the probe that connected, or -1.
    void endScan(int winner);
    // Connects to the port the scan chose, or ends without one; a processor of another
    // model has had its status shown for a while before.
    void afterHold();
    void endWithoutConnection();
    void scanOver();
    // Closes and lets go the probes from index `from` on.
    void discardProbes(std::size_t from = 0);

    DeviceLink& m_link;
    PortList m_ports;
    PortFactory m_makePort;
    std::function<void()> m_afterConnect;
    PortScanResults m_lastScan;
    std::vector<std::unique_ptr<PortProbe>> m_probes; // the scan under way, in port order
    bool m_scanning = false;
    int m_winner = -1;       // the probe the scan chose, while its end is held
    bool m_started = false;  // start() called: every scan ends by arming the next
    QTimer m_scanTimer;      // CommConnect
    QTimer m_keepAliveTimer; // Timer3
    QTimer m_echoTimer;      // Timer4
    QTimer m_mismatchHold;   // "型号不匹配" stays up this long before the scan ends
};

} // namespace ktv
