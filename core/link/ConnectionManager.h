#pragma once

#include <functional>
#include <QObject>
#include <QTimer>

namespace ktv {

class DeviceLink;

// Finds the processor on COM1..COM12, keeps the link alive and finds it again after
// a loss. Timers: CommConnect (scan while not connected: 100 ms after start, then
// 2000 ms after each tick ends), Timer3 (keep-alive every 5000 ms while connected),
// Timer4 (4000 ms keep-alive echo time-out).
class ConnectionManager : public QObject {
    Q_OBJECT
public:
    explicit ConnectionManager(DeviceLink& link, QObject* parent = nullptr);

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
    bool ConnectDevice();

    // Timer handlers, public so tests and tools can drive them.
    void onCommConnect();
    void onKeepAlive();   // Timer3
    void onEchoTimeout(); // Timer4

    bool echoPending() const { return m_echoTimer.isActive(); }

signals:
    void scanFinished(bool connected);

private:
    DeviceLink& m_link;
    std::function<void()> m_afterConnect;
    QTimer m_scanTimer;      // CommConnect
    QTimer m_keepAliveTimer; // Timer3
    QTimer m_echoTimer;      // Timer4
};

} // namespace ktv
