#pragma once

#include "Command.h"
#include "CommandFrame.h"
#include "CommLog.h"
#include "core/texts/Texts.h"
#include "LinkStatus.h"
#include "LinkTimings.h"
#include "SerialPort.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

namespace ktv {

// The request/answer engine: one six-byte frame out, a short answer back.
//
// Commands are queued and go out one at a time: send() returns at once, and the
// command's handler is called when it has ended (CommandEnd: answered, answered wrongly,
// timed out, line lost, cancelled). Commands of normal priority go out first in, first
// out; a background command goes out only when no normal one is queued and no transfer
// runs, so a normal command waits for at most the one background command on the wire.
// Every interval (the answer and probe time-outs, the MUTE-off pause) is a timer;
// nothing waits in a loop.
//
// Received bytes are handled as they arrive, and by a 15 ms poll while an answer is
// awaited, with the same per-byte rules; an idle link has no timer running.
class DeviceLink : public QObject {
    Q_OBJECT
public:
    // Takes ownership of `port` (the scan hands over the port it found instead; none:
    // a closed one until then).
    explicit DeviceLink(std::unique_ptr<SerialPort> port = nullptr, LinkTimings timings = {},
                        QObject* parent = nullptr);
    ~DeviceLink() override;

    const LinkTimings& timings() const { return m_timings; }
    void setTimings(const LinkTimings& timings);
    SerialPort& port() { return *m_port; }
    // This link's traffic, naming its port (and the ports its scans greeted).
    CommLog& log() { return m_log; }

    // --- port
    // Takes over `port`, open and set up at `path` (by the connection scan); the port
    // held before is closed.
    void adoptPort(std::unique_ptr<SerialPort> port, const QString& path);
    QString portPath() const { return m_portPath; } // of the port taken over last
    // Closes the port (the program is done with it); every command queued or waiting on
    // it ends Cancelled.
    void ClosePort();

    // --- link state, as the connection scan tells it; the link sets its own status
    bool connected() const { return m_connected; }
    // The open port is a connected processor (LinkStatus::Connected).
    void setConnected();
    // A processor of another model answered the scan (LinkStatus::WrongModel, held until
    // the scan ends).
    void scanFoundOtherModel();
    // The scan ended without a connection (LinkStatus::NotConnected).
    void scanFoundNothing();
    LinkStatus status() const { return m_status; }

    // Gives the link up: LinkStatus::NotConnected, not connected, port closed, every command
    // ended (LineLost); then, from the event loop, linkLost(message, loss). Nothing when it
    // is not connected (the link was already given up): one loss, one message.
    void dropLink(LinkLoss loss = LinkLoss::NoAnswer);

    // --- transactions
    enum class Priority {
        Normal,     // live edits, mode choices, transfers, undo and redo: first in, first out
        Background, // reads of what the processor holds: only while no normal one is queued
    };
    // Queues `command`; `done` is called once it has ended, unless `context` (when
    // given) is gone by then. On a time-out while connected the link is given up; on a
    // link not connected (or already given up) the command ends LineLost, on one the
    // program closed Cancelled. `done` is never called from inside send().
    void send(const Command& command, ReplyHandler done = {}, QObject* context = nullptr,
              Priority priority = Priority::Normal);
    // Commands sent so far: the next command sent is numbered this in commandEnded(),
    // so that a caller can tell the ends of the commands a call of its own sent.
    quint64 sentCount() const { return m_sentCount; }
    // Takes the commands sent with `context` that have not gone out yet off the queue;
    // each ends Cancelled.
    void discardQueued(QObject* context);
    // Writes the frame and advances the bulk progress.
    void WriteFrame(const CommandFrame& frame);
    // Writes the keep-alive byte 0xFC (logged first, not counted as bulk progress).
    void SendSyncByte();
    // Handles what the port has queued (at most 100 bytes), byte by byte.
    void ReceivePoll();
    void handleReceivedByte(std::uint8_t byte);

    // The answer bytes as the receive rule collects them: a flood while a command waits
    // goes on landing inside the buffer (from index 1000 once it is full).
    static constexpr int AnswerBufferSize = 5001;
    std::uint8_t answerByte(int index) const { return m_answerBuffer[index]; }
    int answerCount() const { return m_answerCount; }
    bool waiting() const { return m_current != nullptr; }
    // No command of normal priority waits or is queued and no bulk transfer runs: a
    // write asked for now goes out on its own, between nothing else's frames (at most
    // after the one background command on the wire).
    bool lineFree() const {
        return (!m_current || m_current->priority == Priority::Background) && m_queue.empty() &&
               !m_bulkActive;
    }
    // Nothing waits or is queued at all, background commands included.
    bool idle() const { return !m_current && m_queue.empty() && m_background.empty(); }
    bool receivePollActive() const { return m_receiveTimer.isActive(); }

    // --- bulk progress (every frame written while active counts)
    void beginBulk(int total);
    void endBulk();
    bool bulkActive() const { return m_bulkActive; }
    int bulkSent() const { return m_bulkSent; }
    // Bytes received since beginBulk beyond the answers awaited, the key reset and
    // keep-alive echo bytes aside: noise, or an answer out of step with its command.
    int strayBytes() const { return m_strayBytes; }
    int progress() const { return m_progress; }
    // Percentage shown after `sent` of `total` frames, or -1 when it is not updated.
    static int progressAfter(int sent, int total);

signals:
    void statusChanged(ktv::LinkStatus status);
    void connectedChanged(bool connected);
    // The link was given up (told from the event loop, after connectedChanged(false));
    // show `message` (exclamation icon, OK), and the cause (linkLossText) beneath it,
    // without waiting for it: the scan goes on and may connect again behind it.
    void linkLost(const QString& message, ktv::LinkLoss loss);
    void progressChanged(int percent);
    void keyResetReceived(); // 0xFE arrived
    void syncEchoReceived(); // 0xFC arrived
    void frameWritten(const CommandFrame& frame);
    // `frame` was answered in time: `answer` holds the bytes of data, or AckByte.
    void commandAnswered(const CommandFrame& frame, const QByteArray& answer);
    void strayByteReceived(); // a byte no command awaited (see strayBytes)
    void lineFreed();         // lineFree() has become true
    // Command number `serial` (see sentCount) has ended, before its handler is called.
    void commandEnded(quint64 serial, ktv::CommandEnd end);

private:
    void attachPort();
    struct Pending {
        Command command;
        ReplyHandler done;
        QPointer<QObject> context;
        bool hasContext = false;
        Priority priority = Priority::Normal;
        quint64 serial = 0; // see sentCount()
    };

    void setStatus(LinkStatus status);
    // The port closed; the command in flight ends `current`, the queued ones `queued`,
    // and so does every command asked for until the port is taken over again.
    void closeWith(CommandEnd current, CommandEnd queued);
    // dropLink, the command in flight ending `current`.
    void giveUp(LinkLoss loss, CommandEnd current);
    // The next command to go out, taken off its queue; none when nothing may go now.
    std::unique_ptr<Pending> takeNext();
    void startNext();
    void scheduleStart();
    void afterPause();
    void armTimeOut();
    // Ends the command in flight; its handler is called, then the next one starts.
    void complete(CommandEnd end);
    // Ends every queued command with `end`.
    void failQueue(CommandEnd end);
    // Both queues, emptied: the normal commands, then the background ones.
    std::deque<Pending> takeAllQueued();
    void deliver(const Pending& pending, const Reply& reply);
    void onTimeOuter();
    void onPortLost();
    void countStray();

    std::unique_ptr<SerialPort> m_port;
    LinkTimings m_timings;
    QTimer m_receiveTimer; // Timer2
    QTimer m_timeOuter;
    QTimer m_mutePause;

    bool m_connected = false;
    LinkStatus m_status = LinkStatus::NotConnected;
    QString m_portPath;

    std::array<std::uint8_t, AnswerBufferSize> m_answerBuffer{};
    bool m_answerExpected = false;
    int m_answerLength = 0;
    int m_answerCount = 0;
    std::unique_ptr<Pending> m_current;
    std::deque<Pending> m_queue;                   // normal priority, oldest first
    std::deque<Pending> m_background;              // background priority, oldest first
    CommandEnd m_closedEnd = CommandEnd::LineLost; // what a command on a closed port ends as
    bool m_startScheduled = false;
    quint64 m_sentCount = 0;
    CommLog m_log;

    bool m_bulkActive = false;
    int m_bulkSent = 0;
    int m_bulkTotal = 0;
    int m_strayBytes = 0;
    int m_progress = 0;
};

} // namespace ktv
