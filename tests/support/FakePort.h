#pragma once

#include "core/link/SerialPort.h"

#include <functional>
#include <optional>
#include <QHash>
#include <QTimer>

// An in-memory serial line for the link's pure logic: records what is written and
// delivers what a test feeds, with an optional automatic answerer.
class FakePort : public ktv::SerialPort {
    Q_OBJECT
public:
    void open(const QString& path) override { finishOpenLater(OpenPort(path)); }
    // Opens at once, as a local device does.
    bool OpenPort(const QString& path) {
        openedPath = path;
        isUp = !path.isEmpty() && path != "missing" && !failOpen.contains(path);
        if (!isUp) {
            const auto failure = failOpen.value(path, {ktv::PortScanCause::NoSuchDevice, QString()});
            setOpenFailure(failure.first, failure.second);
        }
        return isUp;
    }
    bool ConfigurePort(int, int) override {
        incoming.clear();
        return isUp;
    }
    void ClosePort() override { isUp = false; }
    bool isOpen() const override { return isUp; }
    int PollRxCount() override { return isUp ? int(std::min<qsizetype>(incoming.size(), MaxPollBytes)) : 0; }
    QByteArray read(int maxBytes) override {
        const QByteArray out = incoming.left(maxBytes);
        incoming.remove(0, out.size());
        return out;
    }
    void write(const QByteArray& bytes) override {
        if (!isUp)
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
        if (!isUp)
            return;
        incoming += bytes;
        emit readyRead();
    }
    void vanish() {
        isUp = false;
        setLossCause(lossCauseOnVanish);
        emit portLost();
    }

    bool isUp = false; // open
    QString openedPath;
    // Paths whose open fails, with the cause and detail the port reports.
    QHash<QString, std::pair<ktv::PortScanCause, QString>> failOpen;
    QByteArray incoming;
    QByteArray written;
    QList<QByteArray> writes;
    std::function<QByteArray(const QByteArray&)> answer;
    int answerDelayMs = 5;
    std::optional<ktv::PortScanCause> lossCauseOnVanish; // what vanish() tells as the cause
};

// Ports for a scan over in-memory lines: each port answers through `answer(path, bytes
// written)` and fails to open the paths of `failOpen` as they say.
inline ktv::PortFactory fakePorts(std::function<QByteArray(const QString&, const QByteArray&)> answer,
                                  QHash<QString, std::pair<ktv::PortScanCause, QString>> failOpen = {}) {
    return [answer, failOpen](const QString& path) {
        auto port = std::make_unique<FakePort>();
        port->failOpen = failOpen;
        port->answer = [answer, path](const QByteArray& written) { return answer(path, written); };
        return std::unique_ptr<ktv::SerialPort>(std::move(port));
    };
}
