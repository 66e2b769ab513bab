#include "DeviceLink.h"

#include "CommLog.h"
#include "LocalPorts.h"

#include <algorithm>

namespace ktv {

DeviceLink::DeviceLink(std::unique_ptr<SerialPort> port, LinkTimings timings, QObject* parent)
    : QObject(parent), m_port(port ? std::move(port) : LocalPorts::makePort()), m_timings(timings) {
    attachPort();
    connect(&m_receiveTimer, &QTimer::timeout, this, &DeviceLink::ReceivePoll);
    // Coarse timers may fire 5 % early; a time-out or a pause must never end before its time.
    m_timeOuter.setTimerType(Qt::PreciseTimer);
    m_timeOuter.setSingleShot(true);
    connect(&m_timeOuter, &QTimer::timeout, this, &DeviceLink::onTimeOuter);
    m_mutePause.setTimerType(Qt::PreciseTimer);
    m_mutePause.setSingleShot(true);
    connect(&m_mutePause, &QTimer::timeout, this, &DeviceLink::afterPause);
    // Armed only while an answer is awaited: an idle panel does not wake for it.
    m_receiveTimer.setInterval(m_timings.receivePoll);
}

DeviceLink::~DeviceLink() {
    // Nobody is told any more: the handlers may belong to what is being destroyed too.
    m_queue.clear();
    m_current.reset();
    m_port->ClosePort();
}

void DeviceLink::setTimings(const LinkTimings& timings) {
    m_timings = timings;
    m_receiveTimer.setInterval(m_timings.receivePoll);
}

void DeviceLink::attachPort() {
    // Bytes are handled as they arrive: an answer that a timer would see later could be
    // taken for a quiet line. A port is never freed inside its own signal (adoptPort lets
    // it go later), and its loss is handled from the event loop: whoever hears of it may
    // show a message, connect again or replace the port. A loss of a port let go
    // meanwhile is not this link's business any more.
    connect(m_port.get(), &SerialPort::readyRead, this, &DeviceLink::ReceivePoll);
    const QPointer<SerialPort> port = m_port.get();
    connect(
        port, &SerialPort::portLost, this,
        [this, port] {
            if (port == m_port.get())
                onPortLost();
        },
        Qt::QueuedConnection);
}

void DeviceLink::adoptPort(std::unique_ptr<SerialPort> port, const QString& path) {
    ClosePort();
    // The old port may be in the middle of its own signal: it goes once that is over.
    disconnect(m_port.get(), nullptr, this, nullptr);
    m_port.release()->deleteLater();
    m_port = std::move(port);
    m_portPath = path;
    attachPort();
    // What came after the identify answer is the link's to handle.
    ReceivePoll();
}

void DeviceLink::ClosePort() {
    m_port->ClosePort();
    // No answer can come on a closed port: what waits or is queued on it ends silently.
    complete(false);
    failQueue();
}

void DeviceLink::setConnected() {
    m_connected = true;
    setStatus(LinkStatus::Connected);
    emit connectedChanged(true);
}

void DeviceLink::setStatus(LinkStatus status) {
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged(status);
}

void DeviceLink::dropLink(LinkLoss loss) {
    if (!m_connected)
        return;
    // The link goes down completely before anyone is told, so nothing acts on it
    // while the message is up.
    setStatus(LinkStatus::NotConnected);
    m_connected = false;
    ClosePort();
    emit connectedChanged(false);
    // Told from the event loop: whoever hears of it is never inside a timer or port
    // signal of this link.
    QMetaObject::invokeMethod(
        this, [this, loss] { emit linkLost(LinkTimeoutMessage.translated(), loss); }, Qt::QueuedConnection);
}

void DeviceLink::onPortLost() {
    if (m_connected)
        dropLink(m_port->lossCause() == PortScanCause::ServerClosed ? LinkLoss::ServerClosed
                                                                    : LinkLoss::PortGone);
    else
        ClosePort(); // a probed port that vanished fails like a silent one
}

void DeviceLink::send(const Command& command, ReplyHandler done, QObject* context) {
    m_queue.push_back(Pending{command, std::move(done), context, context != nullptr, ++m_sent});
    // At once when the line is idle, so the frame is on its way when this returns;
    // otherwise in its turn.
    if (!m_current && !m_startScheduled)
        startNext();
}

void DeviceLink::discardQueued(QObject* context) {
    m_queue.erase(
        std::remove_if(m_queue.begin(), m_queue.end(),
                       [context](const Pending& p) { return p.hasContext && p.context == context; }),
        m_queue.end());
}

void DeviceLink::scheduleStart() {
    if (m_startScheduled)
        return;
    m_startScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_startScheduled = false;
            startNext();
        },
        Qt::QueuedConnection);
}

void DeviceLink::startNext() {
    if (m_current || m_queue.empty())
        return;
    if (!m_port->isOpen()) {
        // Commands asked for on a link that is gone end unanswered, but never inside
        // the send() that asked for them.
        auto failed = std::make_shared<std::deque<Pending>>();
        failed->swap(m_queue);
        QMetaObject::invokeMethod(
            this,
            [failed] {
                for (const Pending& p : *failed)
                    deliver(p, Reply{});
            },
            Qt::QueuedConnection);
        return;
    }
    m_current = std::make_unique<Pending>(std::move(m_queue.front()));
    m_queue.pop_front();
    const CommandFrame frame = m_current->command.frame;
    m_answerExpected = m_current->command.answerLength > 0;
    m_answerLength = m_current->command.answerLength;
    m_answerCount = 0;
    // Every timer is armed before the frame goes out: whoever hears of the frame may
    // let the event loop run, and its answer may come meanwhile.
    if (m_current->command.pauseWhenZero && frame.value() == 0) {
        // The processor needs time after MUTE off before it acknowledges; the line
        // is left alone meanwhile (the answer waits in the system's queue).
        m_mutePause.start(m_timings.mutePause);
    } else {
        armTimeOut();
    }
    CommLog::instance().appendFrame(frame);
    WriteFrame(frame);
}

void DeviceLink::afterPause() {
    if (!m_current)
        return;
    armTimeOut();
    ReceivePoll(); // what came during the pause
}

void DeviceLink::armTimeOut() {
    m_receiveTimer.start();
    m_timeOuter.start(m_timings.answerTimeout);
}

void DeviceLink::deliver(const Pending& pending, const Reply& reply) {
    if (!pending.done || (pending.hasContext && !pending.context))
        return;
    pending.done(reply);
}

void DeviceLink::failQueue() {
    std::deque<Pending> failed;
    failed.swap(m_queue);
    for (const Pending& p : failed)
        deliver(p, Reply{});
}

void DeviceLink::WriteFrame(const CommandFrame& frame) {
    m_port->write(frame.toByteArray());
    emit frameWritten(frame);
    if (!m_bulkActive)
        return;
    ++m_bulkSent;
    const int percent = progressAfter(m_bulkSent, m_bulkTotal);
    if (percent >= 0) {
        m_progress = percent;
        emit progressChanged(percent);
    }
}

int DeviceLink::progressAfter(int sent, int total) {
    if (total <= 0)
        return -1;
    if (sent % 5 != 0 && sent < total)
        return -1;
    return std::min(sent * 100 / total, 100);
}

void DeviceLink::SendSyncByte() {
    CommLog::instance().appendSync();
    m_port->write(QByteArray(1, char(SyncByte)));
}

void DeviceLink::beginBulk(int total) {
    m_bulkTotal = total;
    m_bulkSent = 0;
    m_strayBytes = 0;
    m_bulkActive = true;
}

void DeviceLink::endBulk() {
    m_bulkActive = false;
    if (lineFree())
        emit lineFreed();
}

void DeviceLink::ReceivePoll() {
    if (m_mutePause.isActive())
        return;
    const QByteArray bytes = m_port->read(m_port->PollRxCount());
    for (char c : bytes)
        handleReceivedByte(std::uint8_t(c));
}

void DeviceLink::handleReceivedByte(std::uint8_t byte) {
    CommLog::instance().appendReceived(byte);
    // The order matters: 0xFE and 0xFC are never answer data, 0x33 is when data is
    // expected.
    if (byte == KeyResetByte) {
        emit keyResetReceived();
    } else if (byte == SyncByte) {
        emit syncEchoReceived();
    } else if (m_answerExpected) {
        if (!m_current)
            countStray();
        if (m_answerCount >= AnswerBufferSize - 1)
            m_answerCount = 1000; // a flood keeps writing inside the buffer
        m_answerBuffer[m_answerCount++] = byte;
        if (m_answerCount >= m_answerLength && m_current)
            complete(true);
    } else if (byte == AckByte && m_current) {
        complete(true);
    } else {
        countStray();
    }
}

void DeviceLink::countStray() {
    ++m_strayBytes;
    emit strayByteReceived();
}

void DeviceLink::complete(bool answered) {
    m_timeOuter.stop();
    m_receiveTimer.stop();
    m_mutePause.stop();
    if (!m_current)
        return;
    const std::unique_ptr<Pending> done = std::move(m_current);
    Reply reply;
    reply.answered = answered;
    if (answered)
        reply.answer = m_answerExpected ? QByteArray(reinterpret_cast<const char*>(m_answerBuffer.data()),
                                                     std::min(m_answerCount, m_answerLength))
                                        : QByteArray(1, char(AckByte));
    // The next command starts once the bytes being handled now are done with: they
    // belong to the command that just ended. One asked for by the handler goes behind
    // those queued before it.
    scheduleStart();
    if (answered)
        emit commandAnswered(done->command.frame, reply.answer);
    deliver(*done, reply);
    if (lineFree())
        emit lineFreed();
}

void DeviceLink::onTimeOuter() {
    if (!m_current)
        return;
    if (!m_connected) {
        complete(false); // a link already given up: nothing more to tell
        return;
    }
    // Given up here, before the waiting command ends, so that no command queued
    // behind it can reach the dead link.
    dropLink();
}

} // namespace ktv
