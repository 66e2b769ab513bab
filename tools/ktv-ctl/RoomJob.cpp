#include "RoomJob.h"

#include "core/presets/PresetFile.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace ktv::ctl {

RoomJob::RoomJob(const QString& port, const RoomTask& task, RoomOutput output)
    : m_session(port, std::move(output)), m_task(task) {
    m_outcome.port = port;
}

void RoomJob::start(Finished finished) {
    m_finished = std::move(finished);
    m_clock.start();
    m_session.connectForTransfers([this](int code) {
        if (code != ExitOk)
            return end(code);
        connected();
    });
}

void RoomJob::connected() {
    switch (m_task.kind) {
    case RoomTask::Kind::Read:
        m_session.readAll([this](int code) { code == ExitOk ? save() : end(code); });
        return;
    case RoomTask::Kind::Upload:
        m_task.backup.isEmpty() ? upload() : backUp();
        return;
    case RoomTask::Kind::Compare:
        m_session.readAll([this](int code) { code == ExitOk ? compare() : end(code); });
        return;
    }
}

void RoomJob::save() {
    const PresetResult saved = SavePresetFile(m_session.panel.state(), m_task.file);
    if (!saved.ok()) {
        m_session.output().error("ktv-ctl: " + saved.message);
        return end(ExitError);
    }
    m_session.output().error(
        QString("ktv-ctl: read %1 settings into %2").arg(ReadAllFrames).arg(m_task.file));
    end(ExitOk);
}

// --backup: the processor's settings saved before anything is written.
void RoomJob::backUp() {
    RoomOutput& output = m_session.output();
    output.error("ktv-ctl: reading the processor's settings into " + m_task.backup);
    m_session.readAll([this, &output](int code) {
        if (code == ExitOk) {
            const PresetResult saved = SavePresetFile(m_session.panel.state(), m_task.backup);
            if (saved.ok())
                return upload();
            output.error("ktv-ctl: " + saved.message);
            code = ExitError;
        }
        output.error("ktv-ctl: no backup, nothing uploaded");
        end(code);
    });
}

void RoomJob::upload() {
    m_session.panel.state().assign(*m_task.preset);
    m_session.transfer(&BulkTransfers::UploadAllToDevice, UploadAllFrames, [this](int code) {
        if (code != ExitOk)
            return end(code);
        m_session.output().error(
            QString("ktv-ctl: uploaded %1 frames from %2").arg(UploadAllFrames).arg(m_task.file));
        if (!m_task.verify)
            return end(ExitOk);
        m_session.readAll([this](int read) { read == ExitOk ? verify() : end(read); });
    });
}

// --verify: every setting read back and compared with what was uploaded.
void RoomJob::verify() {
    const int differing = m_outcome.differences =
        printDifferences(*m_task.preset, m_session.panel.state(), "Uploaded", "Processor", printLine());
    if (differing > 0) {
        m_session.output().error(QString("ktv-ctl: %1 %2 not match after the upload")
                                     .arg(differing)
                                     .arg(differing == 1 ? "setting does" : "settings do"));
        return end(ExitRefused);
    }
    m_session.output().error("ktv-ctl: verified: the processor holds every setting uploaded");
    end(ExitOk);
}

void RoomJob::compare() {
    const int differing = m_outcome.differences =
        printDifferences(m_session.panel.state(), *m_task.preset, "Processor", "File", printLine());
    m_session.output().error(
        QString("ktv-ctl: %1 %2").arg(differing).arg(differing == 1 ? "setting differs" : "settings differ"));
    end(differing == 0 ? ExitOk : ExitRefused);
}

LinePrinter RoomJob::printLine() {
    return [&output = m_session.output()](const QString& line) { output.print(line); };
}

void RoomJob::end(int exitCode) {
    m_outcome.exitCode = exitCode;
    m_outcome.ms = m_clock.elapsed();
    // Told from the event loop: whoever is told may end the job, and this call may be
    // deep inside its link.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [finished = m_finished, outcome = m_outcome] { finished(outcome); },
        Qt::QueuedConnection);
}

int runRoom(const QString& port, const RoomTask& task) {
    RoomJob job(port, task, RoomOutput());
    int exitCode = ExitError;
    QEventLoop loop;
    job.start([&](const PortOutcome& outcome) {
        exitCode = outcome.exitCode;
        loop.quit();
    });
    loop.exec();
    return exitCode;
}

} // namespace ktv::ctl
