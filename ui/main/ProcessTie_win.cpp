#include "ProcessTie.h"

#include <QProcess>
#include <QtDebug>
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

namespace ktv {

namespace {

// The panel's job: never closed by the panel, so the system closes it when the panel's
// process ends, and ends every process in it then.
HANDLE panelJob() {
    static const HANDLE job = [] {
        const HANDLE made = CreateJobObjectW(nullptr, nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (made &&
            !SetInformationJobObject(made, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
            CloseHandle(made);
            return HANDLE(nullptr);
        }
        return made;
    }();
    return job;
}

// A process started suspended has one thread, and it waits: resumes it.
void resumeThreads(DWORD processId) {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != processId)
            continue;
        if (const HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, entry.th32ThreadID)) {
            ResumeThread(thread);
            CloseHandle(thread);
        }
    }
    CloseHandle(snapshot);
}

} // namespace

QStringList ProcessTie::arguments() {
    return {};
}

void ProcessTie::prepare(QProcess& process) {
    // Suspended, so that it cannot outlive a panel that ends before it is in the job.
    process.setCreateProcessArgumentsModifier(
        [](QProcess::CreateProcessArguments* arguments) { arguments->flags |= CREATE_SUSPENDED; });
}

void ProcessTie::complete(QProcess& process) {
    const auto processId = DWORD(process.processId());
    const HANDLE job = panelJob();
    const HANDLE child = OpenProcess(PROCESS_SET_QUOTA | PROCESS_TERMINATE, FALSE, processId);
    if (!job || !child || !AssignProcessToJobObject(job, child))
        qWarning("ktv-panel: the simulator is not tied to the panel (error %lu)", GetLastError());
    if (child)
        CloseHandle(child);
    resumeThreads(processId);
}

} // namespace ktv
