#include "DeviceLink.h"

#include "CommLog.h"
#include "RS232Port.h"

#include <algorithm>
#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

namespace ktv {

// One command between its frame and its end.
struct DeviceLink::Transaction {
    QEventLoop loop;
    bool done = false;
    bool answered = false;
};

DeviceLink::DeviceLink(std::unique_ptr<SerialPort> port, LinkTimings timings, QObject* parent)
    : QObject(parent), m_port(port ? std::move(port) : std::make_unique<RS232Port>()), m_timings(timings),
      m_status(StatusDisconnected.translated()) {
    connect(m_port.get(), &SerialPort::readyRead, this, &DeviceLink::ReceivePoll);
    connect(m_port.get(), &SerialPort::portLost, this, &DeviceLink::onPortLost);
    connect(&m_receiveTimer, &QTimer::timeout, this, &DeviceLink::ReceivePoll);
    // Coarse timers may fire 5 % early; a time-out must never come before its time.
    m_timeOuter.setTimerType(Qt::PreciseTimer);
    m_timeOuter.setSingleShot(true);
    connect(&m_timeOuter, &QTimer::timeout, this, &DeviceLink::onTimeOuter);
    m_receiveTimer.start(m_timings.receivePoll);
}

DeviceLink::~DeviceLink() {
    complete(false);
    m_port->ClosePort();
}

void DeviceLink::setTimings(const LinkTimings& timings) {
    m_timings = timings;
    m_receiveTimer.setInterval(m_timings.receivePoll);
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

void DeviceLink::DropLink() {
    if (!m_connected)
        return;
    // The link goes down completely before anyone is told, so nothing acts on it
    // while the message is up.
    setStatusText(StatusDisconnected.translated());
    m_connected = false;
    ClosePort();
    emit connectedChanged(false);
    m_reportingLoss = true;
    emit linkLost(LinkTimeoutMessage.translated());
    m_reportingLoss = false;
}

void DeviceLink::onPortLost() {
    if (m_connected)
        DropLink();
    else
        ClosePort(); // a probed port that vanished fails like a silent one
}

bool DeviceLink::waitForTurn() {
    const quint64 epoch = m_linkEpoch;
    while (m_current) {
        QEventLoop loop;
        connect(this, &DeviceLink::turnReleased, &loop, &QEventLoop::quit);
        // Anything but a plain quit means the application is quitting: every event
        // loop returns at once from now on, so waiting on would spin for ever.
        if (loop.exec() != 0)
            return false;
    }
    // A link given up (or replaced) while this command was held is not its link.
    return epoch == m_linkEpoch;
}

bool DeviceLink::SendCommand(bool answerExpected, std::uint8_t answerLength, int op, int group,
                             std::uint8_t mode, std::uint8_t address, std::uint8_t value,
                             bool pauseWhenZero) {
    if (m_current && !waitForTurn())
        return false;
    if (!m_port->isOpen())
        return false;

    m_answerExpected = answerExpected;
    m_answerCount = 0;
    m_answerLength = answerLength;
    m_txFrame = CommandFrame(std::uint8_t(op), std::uint8_t(group), mode, address, value);

    Transaction t;
    m_current = &t;
    WriteFrame(m_txFrame);
    CommLog::instance().AppendFrame(m_txFrame);

    if (value == 0 && pauseWhenZero) {
        // The processor needs time after MUTE off before it acknowledges; the line
        // is left alone meanwhile (the answer waits in the system's queue).
        QCoreApplication::processEvents();
        QThread::msleep(m_timings.mutePause);
    }

    if (!t.done) {
        m_timeOuter.start(m_probing ? m_timings.probeTimeout : m_timings.answerTimeout);
        t.loop.exec();
    }
    // The wait was cut short from outside (the application is quitting): the command
    // ends unanswered and gives its turn up, so nothing keeps pointing at it.
    if (!t.done)
        complete(false);
    // A time-out while connected has given the link up already (see onTimeOuter).
    return t.answered;
}

void DeviceLink::WriteFrame(const CommandFrame& frame) {
    m_port->write(frame.toByteArray());
    emit frameWritten(frame);
    if (!m_bulkActive)
        return;
    ++m_bulkSent;
    const int percent = ProgressAfter(m_bulkSent, m_bulkTotal);
    if (percent >= 0) {
        m_progress = percent;
        emit progressChanged(percent);
    }
}

int DeviceLink::ProgressAfter(int sent, int total) {
    if (total <= 0)
        return -1;
    if (sent % 5 != 0 && sent < total)
        return -1;
    return std::min(sent * 100 / total, 100);
}

void DeviceLink::SendSyncByte() {
    CommLog::instance().AppendSync();
    m_port->write(QByteArray(1, char(SyncByte)));
}

void DeviceLink::BeginBulk(int total) {
    m_bulkTotal = total;
    m_bulkSent = 0;
    m_bulkActive = true;
}

void DeviceLink::EndBulk() {
    m_bulkActive = false;
}

void DeviceLink::ReceivePoll() {
    const QByteArray bytes = m_port->read(m_port->PollRxCount());
    for (char c : bytes)
        handleReceivedByte(std::uint8_t(c));
}

void DeviceLink::handleReceivedByte(std::uint8_t byte) {
    CommLog::instance().AppendReceived(byte);
    emit byteReceived(byte);
    // The order matters: 0xFE and 0xFC are never answer data, 0x33 is when data is
    // expected.
    if (byte == KeyResetByte) {
        emit keyResetReceived();
    } else if (byte == SyncByte) {
        emit syncEchoReceived();
    } else if (m_answerExpected) {
        if (m_answerCount >= AnswerBufferSize - 1)
            m_answerCount = 1000; // a flood keeps writing inside the buffer
        m_answerBuffer[m_answerCount++] = byte;
        if (m_answerCount >= m_answerLength && m_current)
            complete(true);
    } else if (byte == AckByte) {
        if (m_current)
            complete(true);
    }
}

void DeviceLink::complete(bool answered) {
    m_timeOuter.stop();
    Transaction* t = m_current;
    if (!t)
        return;
    m_current = nullptr;
    t->done = true;
    t->answered = answered;
    t->loop.quit();
    emit turnReleased();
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
    DropLink();
}

} // namespace ktv
