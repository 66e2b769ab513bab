#include "FolderOpener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace ktv {

FolderOpener::FolderOpener(Program program) : m_program(std::move(program)) {}

void FolderOpener::open(const QString& folder, QObject* context, std::function<void(bool shown)> done) const {
    if (m_program.name.isEmpty()) {
        const bool shown = QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
        QMetaObject::invokeMethod(
            context, [done, shown] { done(shown); }, Qt::QueuedConnection);
        return;
    }
    // Not owned by `context`: a desktop whose opener waits for the file manager would
    // otherwise lose the file manager with the window. It goes once it has ended.
    auto* opener = new QProcess;
    opener->setProgram(m_program.name);
    opener->setArguments(m_program.arguments + QStringList{folder});
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(opener, &QProcess::finished, context, [done](int code, QProcess::ExitStatus status) {
        done(status == QProcess::NormalExit && code == 0);
    });
    QObject::connect(opener, &QProcess::errorOccurred, context, [done](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            done(false);
    });
    QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            opener->deleteLater();
    });
    opener->start();
}

} // namespace ktv
