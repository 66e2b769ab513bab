#pragma once

// ktv-ctl run as a process, as a user runs it, and what it said; a preset to hand it.

#include "core/texts/Translations.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

struct Run {
    int exitCode = -1; // -1: it did not end normally within 30 s
    QString out, err;
};

// ktv-ctl speaks the system's language unless told otherwise. Tests that read its English
// call this first: every ktv-ctl they start (directly or through a shell) inherits
// LANGUAGE=en, which decides over LC_ALL and LANG, and the texts they expect from the
// text home are taken in English too.
inline void readKtvCtlInEnglish() {
    qputenv("LANGUAGE", "en");
    ktv::Translations::install(ktv::Language::English);
}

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

// The factory-default preset with three settings changed: a music fader, the
// exciter and a power-on mode.
inline QString threeChanges(const QTemporaryDir& dir) {
    const QString path = dir.filePath("three.txt");
    if (ktvCtl({"preset", "defaults", path}).exitCode != 0)
        return {};
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    QString text = QString::fromLatin1(f.readAll());
    f.close();
    text.replace(QRegularExpression("Music2\\.3=\\d+"), "Music2.3=13");
    text.replace(QRegularExpression("EX=\\d+"), "EX=1");
    text.replace(QRegularExpression("VOL2\\.2=\\d+"), "VOL2.2=5");
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text.toLatin1());
    return path;
}
