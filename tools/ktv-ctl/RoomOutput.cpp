/*
 * Writes one room's lines and transfer progress to the standard streams. The no-argument
 * constructor serves the only room: no prefix, steps of ten, and a bar redrawn in place when
 * standard error is a terminal. The port constructor keeps the step of 25. progress and
 * endProgress share m_lastStep.
 */
#include "RoomOutput.h"

#include "core/texts/Console.h"
#include "ToolCommand.h"

namespace ktv::ctl {

RoomOutput::RoomOutput() : m_redrawn(Console::isTerminal(Console::Error)), m_progressStep(10) {}

RoomOutput::RoomOutput(QString port) : m_prefix(port + ": ") {}

void RoomOutput::error(const QString& line) {
    err() << m_prefix << line << "\n" << Qt::flush;
}

void RoomOutput::print(const QString& line) {
    out() << m_prefix << line << "\n" << Qt::flush;
}

void RoomOutput::progress(int percent) {
    if (m_redrawn) {
        err() << "\r" << progressBar(percent) << Qt::flush;
        return;
    }
    if (percent / m_progressStep <= m_lastStep)
        return;
    m_lastStep = percent / m_progressStep;
    error(progressBar(percent));
}

void RoomOutput::endProgress() {
    // The next transfer (an upload after its backup, the read that verifies it) starts
    // its own bar.
    m_lastStep = -1;
    if (m_redrawn)
        err() << "\n" << Qt::flush;
}

QString RoomOutput::progressBar(int percent) {
    const int width = 40;
    // For example, 40% fills 16 of the 40 columns.
    const int filled = percent * width / 100;
    return "[" + QString(filled, '#') + QString(width - filled, ' ') + "] " + QString::number(percent) + "%";
}

} // namespace ktv::ctl
