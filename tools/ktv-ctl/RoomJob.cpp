/*
 * Runs one room's job as a chain of callbacks on the event loop. start connects the session, and
 * connected picks the path by task kind: a read then a save, an optional backup then an upload
 * (verified or not), or a read then a comparison with the preset. Each branch finishes in end,
 * which fills the outcome and posts the finished callback. runRoom runs a single job in a local
 * event loop and returns its exit code.
 */
#include "RoomJob.h"

#include "core/presets/PresetFile.h"
#include "CtlTexts.h"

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
    // A failed connection ends the job with its own code, and no task is started.
    m_session.connectForTransfers([this](int code) {
        if (code != ExitOk)
            return end(code);
        connected();
    });
}

void RoomJob::connected() {
    switch (m_task.kind) {
    case RoomTask::Kind::Read:
        // save writes the session's panel state only after the read gives ExitOk; any other code
        // ends the job with that code.
        m_session.readAll([this](int code) { code == ExitOk ? save() : end(code); });
        return;
    case RoomTask::Kind::Upload:
        // An empty backup path skips the backup read and uploads at once.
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
        m_session.output().error(ProgramPrefix + saved.message);
        return end(ExitError);
    }
    m_session.output().error(ProgramPrefix + ReadIntoFile.translated().arg(ReadAllFrames).arg(m_task.file));
    end(ExitOk);
}

// --backup: the processor's settings saved before anything is written.
void RoomJob::backUp() {
    RoomOutput& output = m_session.output();
    output.error(ProgramPrefix + ReadingBackup.translated().arg(m_task.backup));
    // A failed read keeps its own code and a failed save turns it into ExitError; either way
    // nothing is uploaded.
    m_session.readAll([this, &output](int code) {
        if (code == ExitOk) {
            const PresetResult saved = SavePresetFile(m_session.panel.state(), m_task.backup);
            if (saved.ok())
                return upload();
            output.error(ProgramPrefix + saved.message);
            code = ExitError;
        }
        output.error(ProgramPrefix + NoBackupNoUpload.translated());
        end(code);
    });
}

void RoomJob::upload() {
    // The panel state takes the imported preset, so the upload sends the preset; m_task.preset
    // must be set for an upload.
    m_session.panel.state().assign(*m_task.preset);
    const auto uploaded = [this] {
        m_session.output().error(ProgramPrefix +
                                 UploadedFromFile.translated().arg(ReadAllFrames).arg(m_task.file));
    };
    if (!m_task.verify) {
        m_session.transfer(&BulkTransfers::UploadAllToDevice, UploadAllFrames, [this, uploaded](int code) {
            if (code == ExitOk)
                uploaded();
            end(code);
        });
        return;
    }
    // With verify on, the upload's check is handed on only when the transfer gives ExitOk.
    m_session.panel.transfers().UploadAndVerify(
        [this, uploaded](TransferResult result, const UploadCheck& check) {
            const int code = m_session.transferOutcome(result, VerifiedUploadFrames);
            if (code != ExitOk)
                return end(code);
            uploaded();
            verify(check);
        });
}

// Every setting read back after the upload: those the processor did not take.
void RoomJob::verify(const UploadCheck& check) {
    // The count comes from check.notTaken, while the printed table compares the preset with
    // check.held.
    m_outcome.differences = int(check.notTaken.size());
    printDifferences(*m_task.preset, *check.held, UploadedColumn.translated(), ProcessorColumn.translated(),
                     printLine());
    // For example, one setting not taken prints the singular message and ends with ExitRefused;
    // none ends with ExitOk.
    if (const int differing = m_outcome.differences; differing > 0) {
        const CtlText& text = differing == 1 ? OneSettingNotMatching : SettingsNotMatching;
        m_session.output().error(ProgramPrefix + text.translated().arg(differing));
        return end(ExitRefused);
    }
    m_session.output().error(ProgramPrefix + VerifiedUpload.translated());
    end(ExitOk);
}

void RoomJob::compare() {
    const int differing = m_outcome.differences =
        printDifferences(m_session.panel.state(), *m_task.preset, ProcessorColumn.translated(),
                         FileColumn.translated(), printLine());
    // For example, three differing settings end with ExitRefused; zero still prints the count and
    // ends with ExitOk.
    const CtlText& text = differing == 1 ? OneSettingDiffers : SettingsDiffer;
    m_session.output().error(ProgramPrefix + text.translated().arg(differing));
    end(differing == 0 ? ExitOk : ExitRefused);
}

LinePrinter RoomJob::printLine() {
    // The printer holds a reference to the session's output, so it must not outlive the job.
    return [&output = m_session.output()](const QString& line) { output.print(line); };
}

// The queued lambda captures copies of m_finished and m_outcome, so it still works after the job
// is destroyed.
void RoomJob::end(int exitCode) {
    m_outcome.exitCode = exitCode;
    m_outcome.result = m_session.result();
    m_outcome.ms = m_clock.elapsed();
    // Told from the event loop: whoever is told may end the job, and this call may be
    // deep inside its link.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [finished = m_finished, outcome = m_outcome] { finished(outcome); },
        Qt::QueuedConnection);
}

int runRoom(const QString& port, const RoomTask& task) {
    RoomJob job(port, task, RoomOutput());
    // ExitError stands until finished reports; since finished is queued, quit is called from
    // inside loop.exec.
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
