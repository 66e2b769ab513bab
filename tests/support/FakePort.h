#pragma once

#include "core/link/SerialPort.h"

#include <functional>
#include <QTimer>

// An in-memory serial line for the link's pure logic: records what is written and
// delivers what a test feeds, with an optional automatic answerer.
class FakePort : public ktv::SerialPort {
    Q_OBJECT
public:
    bool OpenPort(const QString& path) override {
        open = !path.isEmpty() && path != "missing";
        return open;
    }
    bool ConfigurePort(int, int) override {
        incoming.clear();
        return open;
    }
    void ClosePort() override { open = false; }
    bool isOpen() const override { return open; }
    int PollRxCount() override { return open ? int(std::min<qsizetype>(incoming.size(), MaxPollBytes)) : 0; }
    QByteArray read(int maxBytes) override {
        const QByteArray out = incoming.left(maxBytes);
        incoming.remove(0, out.size());
        return out;
    }
    void write(const QByteArray& bytes) override {
        if (!open)
            return;
        written += bytes;
        writes << bytes;
        if (answer) {
            const QByteArray reply = answer(bytes);
            if (!reply.isEmpty())
                QTimer::singleShot(answerDelayMs, this, [this, reply] { feed(reply); });
        }
    }

    // Bytes arrive on the line (handled on readyRead, like a real port).
    void feed(const QByteArray& bytes) {
        if (!open)
            return;
        incoming += bytes;
        emit readyRead();
    }
    void vanish() {
        open = false;
        emit portLost();
    }

    bool open = false;
    QByteArray incoming;
    QByteArray written;
    QList<QByteArray> writes;
    std::function<QByteArray(const QByteArray&)> answer;
    int answerDelayMs = 5;
};
