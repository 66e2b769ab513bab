// ktv-ctl: the panel's jobs on the command line.
//
// Each command word is one ToolCommand; to add commands, write a Commands.{h,cpp}
// pair that returns its ToolCommand entries and list them in Dispatcher.cpp.

#include "Dispatcher.h"
#include "KtvVersion.h"

#include <QCoreApplication>

using namespace ktv::ctl;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("ktv-ctl");
    QCoreApplication::setApplicationVersion(QString::fromLatin1(ktv::Version));
    const QByteArray unreachable = firstUnreachableArgument(argc, argv);
    if (!unreachable.isEmpty()) {
        err() << unreachableArgumentMessage(unreachable) << Qt::flush;
        return ExitError;
    }
    return execute(decide(QCoreApplication::arguments().mid(1)));
}
