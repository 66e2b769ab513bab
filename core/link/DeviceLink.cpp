#include "DeviceLink.h"

#include "LocalPorts.h"
#include "ReceivedByte.h"

#include <algorithm>
#include <iterator>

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
    m_background.clear();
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
    m_log.setPort(path);
    m_closedEnd = CommandEnd::LineLost;
    attachPort();
    // What came after the identify answer is the link's to handle.
    ReceivePoll();
}

void DeviceLink::ClosePort() {
    closeWith(CommandEnd::Cancelled, CommandEnd::Cancelled);
}

void DeviceLink::closeWith(CommandEnd current, CommandEnd queued) {
    m_port->ClosePort();
    // No answer can come on a closed port: what waits or is queued on it ends.
    m_closedEnd = queued;
    complete(current);
    failQueue(queued);
}

void DeviceLink::setConnected() {
    m_connected = true;
    setStatus(LinkStatus::Connected);
    emit connectedChanged(true);
}

void DeviceLink::scanFoundOtherModel() {
    if (!m_connected)
        setStatus(LinkStatus::WrongModel);
}

void DeviceLink::scanFoundNothing() {
    if (!m_connected)
        setStatus(LinkStatus::NotConnected);
}

void DeviceLink::setStatus(LinkStatus status) {
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged(status);
}

void DeviceLink::dropLink(LinkLoss loss) {
    giveUp(loss, CommandEnd::LineLost);
}

void DeviceLink::giveUp(LinkLoss loss, CommandEnd current) {
    if (!m_connected)
        return;
    // The link goes down completely before anyone is told, so nothing acts on it
    // while the message is up.
    setStatus(LinkStatus::NotConnected);
    m_connected = false;
    closeWith(current, CommandEnd::LineLost);
    emit connectedChanged(false);
    // Told from the event loop: whoever hears of it is never inside a timer or port
    // signal of this link.
    QMetaObject::invokeMethod(
        this, [this, loss] { emit linkLost(LinkTimeoutMessage.translated(), loss); }, Qt::QueuedConnection);
}

void DeviceLink::onPortLost() {
    if (m_connected)
        dropLink(linkLossOf(m_port->lossCause()));
    else
        closeWith(CommandEnd::LineLost, CommandEnd::LineLost); // fails like a silent port
}

void DeviceLink::send(const Command& command, ReplyHandler done, QObject* context, Priority priority) {
    (priority == Priority::Background ? m_background : m_queue)
        .push_back(Pending{command, std::move(done), context, context != nullptr, priority, m_sentCount++});
    // At once when the line is idle, so the frame is on its way when this returns;
    // otherwise in its turn.
    if (!m_current && !m_startScheduled)
        startNext();
}

void DeviceLink::discardQueued(QObject* context) {
    std::deque<Pending> discarded;
    for (std::deque<Pending>* queue : {&m_queue, &m_background}) {
        const auto kept = std::stable_partition(queue->begin(), queue->end(), [context](const Pending& p) {
            return !(p.hasContext && p.context == context);
        });
        std::move(kept, queue->end(), std::back_inserter(discarded));
        queue->erase(kept, queue->end());
    }
    // Off the queues first: a handler may ask for more.
    for (const Pending& p : discarded)
        deliver(p, Reply{CommandEnd::Cancelled, {}});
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

std::unique_ptr<DeviceLink::Pending> DeviceLink::takeNext() {
    // A transfer's quiet line is not broken by a background read.
    std::deque<Pending>* queue = !m_queue.empty()                         ? &m_queue
                                 : !m_background.empty() && !m_bulkActive ? &m_background
                                                                          : nullptr;
    if (!queue)
        return nullptr;
    auto next = std::make_unique<Pending>(std::move(queue->front()));
    queue->pop_front();
    return next;
}

void DeviceLink::startNext() {
    if (m_current || (m_queue.empty() && m_background.empty()))
        return;
    if (!m_port->isOpen()) {
        // Commands asked for on a link that is gone end, but never inside the send()
        // that asked for them.
        auto failed = std::make_shared<std::deque<Pending>>(takeAllQueued());
        QMetaObject::invokeMethod(
            this,
            [this, failed, end = m_closedEnd] {
                for (const Pending& p : *failed)
                    deliver(p, Reply{end, {}});
            },
            Qt::QueuedConnection);
        return;
    }
    m_current = takeNext();
    if (!m_current)
        return;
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
    m_log.appendFrame(frame);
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
    emit commandEnded(pending.serial, reply.end);
    if (!pending.done || (pending.hasContext && !pending.context))
        return;
    pending.done(reply);
}

std::deque<DeviceLink::Pending> DeviceLink::takeAllQueued() {
    std::deque<Pending> taken;
    taken.swap(m_queue);
    std::move(m_background.begin(), m_background.end(), std::back_inserter(taken));
    m_background.clear();
    return taken;
}

void DeviceLink::failQueue(CommandEnd end) {
    for (const Pending& p : takeAllQueued())
        deliver(p, Reply{end, {}});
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
    m_log.appendSync();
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
    if (!m_current && !m_background.empty())
        scheduleStart();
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
    m_log.appendReceived(byte);
    switch (classifyReceived(byte, m_answerExpected)) {
    case ReceivedByte::KeyReset:
        emit keyResetReceived();
        break;
    case ReceivedByte::SyncEcho:
        emit syncEchoReceived();
        break;
    case ReceivedByte::Data:
        if (!m_current)
            countStray();
        if (m_answerCount >= AnswerBufferSize - 1)
            m_answerCount = 1000; // a flood keeps writing inside the buffer
        m_answerBuffer[m_answerCount++] = byte;
        if (m_answerCount >= m_answerLength && m_current)
            complete(m_current->command.awaited && m_answerBuffer[0] != *m_current->command.awaited
                         ? CommandEnd::WrongAnswer
                         : CommandEnd::Answered);
        break;
    case ReceivedByte::Acknowledge:
        if (m_current) {
            complete(CommandEnd::Answered);
            break;
        }
        countStray();
        break;
    case ReceivedByte::Other:
        countStray();
        break;
    }
}

void DeviceLink::countStray() {
    ++m_strayBytes;
    emit strayByteReceived();
}

void DeviceLink::complete(CommandEnd end) {
    m_timeOuter.stop();
    m_receiveTimer.stop();
    m_mutePause.stop();
    if (!m_current)
        return;
    const std::unique_ptr<Pending> done = std::move(m_current);
    Reply reply{end, {}};
    const bool answered = end == CommandEnd::Answered || end == CommandEnd::WrongAnswer;
    if (answered)
        reply.answer = m_answerExpected ? QByteArray(reinterpret_cast<const char*>(m_answerBuffer.data()),
                                                     std::min(m_answerCount, m_answerLength))
                                        : QByteArray(1, char(AckByte));
    // The next command starts once the bytes being handled now are done with: they
    // belong to the command that just ended. One asked for by the handler goes behind
    // those queued before it.
    scheduleStart();
    if (end == CommandEnd::Answered)
        emit commandAnswered(done->command.frame, reply.answer);
    deliver(*done, reply);
    if (lineFree())
        emit lineFreed();
}

void DeviceLink::onTimeOuter() {
    if (!m_current)
        return;
    if (!m_connected) {
        complete(CommandEnd::TimedOut); // a link already given up: nothing more to tell
        return;
    }
    // Given up here, before the waiting command ends, so that no command queued
    // behind it can reach the dead link.
    giveUp(LinkLoss::NoAnswer, CommandEnd::TimedOut);
}

} // namespace ktv
