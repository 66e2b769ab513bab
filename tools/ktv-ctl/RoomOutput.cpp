#include "RoomOutput.h"

#include "ToolCommand.h"

namespace ktv::ctl {

RoomOutput::RoomOutput(QString port) : m_prefix(port + ": ") {}

void RoomOutput::error(const QString& line) {
    err() << m_prefix << line << "\n" << Qt::flush;
}

void RoomOutput::print(const QString& line) {
    out() << m_prefix << line << "\n" << Qt::flush;
}

void RoomOutput::progress(int percent) {
    if (m_prefix.isEmpty()) {
        err() << "\r" << progressBar(percent) << Qt::flush;
        return;
    }
    if (percent / 25 <= m_lastQuarter)
        return;
    m_lastQuarter = percent / 25;
    error(progressBar(percent));
}

void RoomOutput::endProgress() {
    if (m_prefix.isEmpty())
        err() << "\n" << Qt::flush;
}

QString RoomOutput::progressBar(int percent) {
    const int width = 40;
    const int filled = percent * width / 100;
    return "[" + QString(filled, '#') + QString(width - filled, ' ') + "] " + QString::number(percent) + "%";
}

} // namespace ktv::ctl
