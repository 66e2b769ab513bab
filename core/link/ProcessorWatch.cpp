#include "ProcessorWatch.h"

#include "core/params/GlobalTable.h"
#include "core/presets/PresetFile.h"
#include "DeviceLink.h"
#include "ProcessorMirror.h"

namespace ktv {

ProcessorWatch::ProcessorWatch(DeviceLink& link, QObject* parent)
    : QObject(parent), m_link(link), m_reads(roundReads()) {
    m_pace.setInterval(link.timings().watchInterval);
    connect(&m_pace, &QTimer::timeout, this, &ProcessorWatch::startBurst);
    connect(&link, &DeviceLink::connectedChanged, this, [this] {
        restartRound();
        follow();
    });
    // Answers may have been taken out of step: what this round read is doubted.
    connect(&link, &DeviceLink::strayByteReceived, this, &ProcessorWatch::restartRound);
}

std::vector<Command> ProcessorWatch::roundReads() {
    std::vector<Command> reads;
    for (std::size_t i = 0; i < presetKeys().size(); ++i)
        if (const std::optional<Command> read = ProcessorMirror::readOf(i))
            reads.push_back(*read);
    for (int g = 0; g < VolumeGroupCount; ++g)
        reads.push_back(Command::ask(OpRead, globalInfo(GlobalSetting::MasterVolume).group, 0,
                                     globalAddress(GlobalSetting::MasterVolume, g)));
    return reads;
}

void ProcessorWatch::setEnabled(bool on) {
    if (on == m_enabled)
        return;
    m_enabled = on;
    restartRound();
    follow();
    emit enabledChanged(on);
}

void ProcessorWatch::follow() {
    if (m_enabled && m_link.connected()) {
        m_pace.setInterval(m_link.timings().watchInterval);
        if (!m_pace.isActive())
            m_pace.start();
    } else {
        m_pace.stop();
        m_burstLeft = 0;
        m_link.discardQueued(this);
    }
}

void ProcessorWatch::restartRound() {
    m_next = 0;
    ++m_round;
}

void ProcessorWatch::startBurst() {
    m_burstLeft = m_link.timings().watchBurst;
    readNext();
}

void ProcessorWatch::readNext() {
    // A turn the line is busy ends the burst, rather than queuing behind the user's commands.
    if (m_reading || m_burstLeft <= 0 || !m_link.lineFree())
        return;
    --m_burstLeft;
    m_reading = true;
    m_link.send(
        m_reads[m_next],
        [this, round = m_round](const Reply& reply) {
            m_reading = false;
            if (!reply.answered() || round != m_round)
                return;
            if (++m_next == m_reads.size()) {
                m_next = 0;
                emit roundCompleted();
            }
            // Sent from the answer's own wake-up: the next read goes out when the line is free.
            readNext();
        },
        this, DeviceLink::Priority::Background);
}

} // namespace ktv
