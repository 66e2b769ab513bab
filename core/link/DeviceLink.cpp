#include "DeviceLink.h"

#include "CommLog.h"
#include "DispatchingPort.h"

#include <algorithm>
#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

namespace ktv {

// One command from its call to its end.
struct DeviceLink::Transaction {
    QEventLoop loop;
    CommandFrame frame;
    bool answerExpected = false;
    int answerLength = 0;
    bool pauseWhenZero = false;
    quint64 epoch = 0; // the link it was asked for
    bool done = false;
    bool answered = false;
    // The answer, kept here when a later command needs the buffer before this
    // command's caller has returned to read it.
    bool answerSaved = false;
    QByteArray savedAnswer;
};

DeviceLink::DeviceLink(std::unique_ptr<SerialPort> port, LinkTimings timings, QObject* parent)
    : QObject(parent), m_port(port ? std::move(port) : std::make_unique<DispatchingPort>()),
      m_timings(timings), m_status(StatusDisconnected.translated()) {
    m_port->setConnectTimeout(m_timings.connectTimeout);
    connect(m_port.get(), &SerialPort::readyRead, this, &DeviceLink::ReceivePoll);
    connect(m_port.get(), &SerialPort::portLost, this, &DeviceLink::onPortLost);
    connect(&m_receiveTimer, &QTimer::timeout, this, &DeviceLink::ReceivePoll);
    // Coarse timers may fire 5 % early; a time-out must never come before its time.
    m_timeOuter.setTimerType(Qt::PreciseTimer);
    m_timeOuter.setSingleShot(true);
    connect(&m_timeOuter, &QTimer::timeout, this, &DeviceLink::onTimeOuter);
    // Armed only while an answer is awaited: an idle panel does not wake for it.
    m_receiveTimer.setInterval(m_timings.receivePoll);
}

DeviceLink::~DeviceLink() {
    failHeld();
    complete(false);
    m_port->ClosePort();
}

void DeviceLink::setTimings(const LinkTimings& timings) {
    m_timings = timings;
    m_receiveTimer.setInterval(m_timings.receivePoll);
    m_port->setConnectTimeout(m_timings.connectTimeout);
}

bool DeviceLink::OpenPort(const QString& path) {
    ++m_linkEpoch;
    m_portPath = path;
    return m_port->OpenPort(path);
}

bool DeviceLink::ConfigurePort(int baudRate, int byteSize) {
    return m_port->ConfigurePort(baudRate, byteSize);
}

void DeviceLink::ClosePort() {
    m_port->ClosePort();
    ++m_linkEpoch;
    // No answer can come on a closed port; a command waiting on it ends silently.
    complete(false);
}

void DeviceLink::setConnected() {
    m_connected = true;
    setStatusText(StatusConnected.translated());
    emit connectedChanged(true);
}

void DeviceLink::setStatusText(const QString& text) {
    if (m_status == text)
        return;
    m_status = text;
    emit statusChanged(text);
}

void DeviceLink::dropLink() {
    if (!m_connected)
        return;
    // The link goes down completely before anyone is told, so nothing acts on it
    // while the message is up.
    setStatusText(StatusDisconnected.translated());
    m_connected = false;
    ClosePort();
    emit connectedChanged(false);
    // The scan goes on while the message is up; a link found and lost again behind
    // it adds no second message.
    if (m_reportingLoss)
        return;
    m_reportingLoss = true;
    emit linkLost(LinkTimeoutMessage.translated());
    m_reportingLoss = false;
}

void DeviceLink::onPortLost() {
    if (m_connected)
        dropLink();
    else
        ClosePort(); // a probed port that vanished fails like a silent one
}

bool DeviceLink::SendCommand(bool answerExpected, std::uint8_t answerLength, int op, int group,
                             std::uint8_t mode, std::uint8_t address, std::uint8_t value,
                             bool pauseWhenZero) {
    Transaction t;
    t.frame = CommandFrame(std::uint8_t(op), std::uint8_t(group), mode, address, value);
    t.answerExpected = answerExpected;
    t.answerLength = answerLength;
    t.pauseWhenZero = pauseWhenZero;
    t.epoch = m_linkEpoch;
    if (m_current || !m_held.empty())
        m_held.push_back(&t); // started by startNextHeld() in its turn
    else
        start(t);

    while (!t.done) {
        // Anything but a plain quit means the application is quitting: every event
        // loop returns at once from now on, so waiting on would spin for ever.
        if (t.loop.exec() != 0)
            break;
    }
    if (!t.done) {
        // Cut short from outside: the command ends unanswered and gives its turn up,
        // so nothing keeps pointing at it.
        if (m_current == &t)
            complete(false);
        m_held.erase(std::remove(m_held.begin(), m_held.end(), &t), m_held.end());
    }
    // Commands that went out after this one have returned already (their loops run
    // inside this one's); the caller reads this command's own answer.
    if (t.answerSaved && m_answerOwner != &t) {
        std::copy(t.savedAnswer.begin(), t.savedAnswer.end(), m_answerBuffer.begin());
        m_answerCount = int(t.savedAnswer.size());
    }
    if (m_answerOwner == &t)
        m_answerOwner = nullptr;
    // A time-out while connected has given the link up already (see onTimeOuter).
    return t.answered;
}

void DeviceLink::start(Transaction& t) {
    // A link given up (or replaced) while this command was held is not its link.
    if (t.epoch != m_linkEpoch || !m_port->isOpen()) {
        t.done = true;
        t.loop.quit();
        return;
    }
    if (m_answerOwner && m_answerOwner != &t) {
        m_answerOwner->savedAnswer = QByteArray(reinterpret_cast<const char*>(m_answerBuffer.data()),
                                                std::clamp(m_answerCount, 0, AnswerBufferSize));
        m_answerOwner->answerSaved = true;
    }
    m_answerOwner = &t;
    m_answerExpected = t.answerExpected;
    m_answerCount = 0;
    m_answerLength = t.answerLength;
    m_txFrame = t.frame;
    m_current = &t;
    WriteFrame(m_txFrame);
    CommLog::instance().appendFrame(m_txFrame);
    m_receiveTimer.start();

    if (m_txFrame.value() == 0 && t.pauseWhenZero) {
        // The processor needs time after MUTE off before it acknowledges; the line
        // is left alone meanwhile (the answer waits in the system's queue).
        QCoreApplication::processEvents();
        QThread::msleep(m_timings.mutePause);
    }
    if (!t.done)
        m_timeOuter.start(m_probing ? m_timings.probeTimeout : m_timings.answerTimeout);
}

void DeviceLink::startNextHeld() {
    m_startPending = false;
    while (!m_current && !m_held.empty()) {
        Transaction* t = m_held.front();
        m_held.pop_front();
        start(*t);
    }
}

void DeviceLink::failHeld() {
    for (Transaction* t : m_held) {
        t->done = true;
        t->loop.quit();
    }
    m_held.clear();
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
    const QByteArray bytes = m_port->read(m_port->PollRxCount());
    for (char c : bytes)
        handleReceivedByte(std::uint8_t(c));
}

void DeviceLink::handleReceivedByte(std::uint8_t byte) {
    CommLog::instance().appendReceived(byte);
    emit byteReceived(byte);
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
    Transaction* t = m_current;
    if (!t)
        return;
    m_current = nullptr;
    t->done = true;
    t->answered = answered;
    t->loop.quit();
    // The next held command starts once the bytes being handled now are done with:
    // they belong to the command that just ended.
    if (!m_held.empty() && !m_startPending) {
        m_startPending = true;
        QMetaObject::invokeMethod(this, &DeviceLink::startNextHeld, Qt::QueuedConnection);
    }
    if (lineFree())
        emit lineFreed();
}

void DeviceLink::onTimeOuter() {
    if (!m_current)
        return;
    if (m_probing || !m_connected) {
        complete(false); // a silent port during the scan: the scan moves on
        return;
    }
    // Given up here, before the waiting command ends, so that no command held behind
    // it can reach the dead link.
    dropLink();
}

} // namespace ktv
