#pragma once

#include "Command.h"

#include <cstddef>
#include <QObject>
#include <QTimer>
#include <vector>

namespace ktv {

class DeviceLink;

// Reads what the processor holds while nothing else uses the line: one setting at a
// time, in turn every setting of a preset file and the master volumes, as background
// commands of the link. What it learns reaches the ProcessorMirror as every answer
// does; it never changes the panel's settings. A read goes out only while the line is
// free, so a live edit, a mode choice, a transfer or undo waits for at most the one read
// on the wire. A burst of `LinkTimings::watchBurst` reads per `watchInterval` keeps a
// round within 30 s and the line mostly quiet.
class ProcessorWatch : public QObject {
    Q_OBJECT
public:
    explicit ProcessorWatch(DeviceLink& link, QObject* parent = nullptr);

    // On by default; off, the line carries only what the user and the keep-alive send.
    void setEnabled(bool on);
    bool enabled() const { return m_enabled; }
    // Reads in one round.
    std::size_t roundLength() const { return m_reads.size(); }
    // The reads of one round, in their order.
    static std::vector<Command> roundReads();

signals:
    // Every setting has been read since the round began, the answers in step throughout.
    void roundCompleted();
    void enabledChanged(bool on);

private:
    void follow();
    void startBurst();
    void readNext();
    void restartRound();

    DeviceLink& m_link;
    const std::vector<Command> m_reads;
    std::size_t m_next = 0;
    int m_round = 0; // the answers of a read from a round begun before count for nothing
    bool m_enabled = true;
    bool m_reading = false; // a read of the watch is queued or on the wire
    int m_burstLeft = 0;    // reads still to go out in this burst
    QTimer m_pace;
};

} // namespace ktv
