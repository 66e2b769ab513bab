#pragma once

// ktv-ctl run as a process, as a user runs it, and what it said.

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

struct Run {
    int exitCode = -1; // -1: it did not end normally within 30 s
    QString out, err;
};

// Waits for a started ktv-ctl (or the shell that runs it) and keeps its output.
inline Run finishRun(QProcess& process) {
    Run run;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// ktv-ctl with `args`, its port map set to `ports` (empty: no port at all).
inline Run ktvCtl(const QStringList& args, const QString& ports = QString()) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KTV_PANEL_PORTS", ports);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KTV_CTL_PATH), args);
    return finishRun(process);
}
