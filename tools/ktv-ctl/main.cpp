// ktv-ctl: the panel's jobs on the command line.
//
// Each command word is one ToolCommand; to add commands, write a Commands.{h,cpp}
// pair that returns its ToolCommand entries and list them in Dispatcher.cpp.

#include "core/texts/Language.h"
#include "core/texts/Translations.h"
#include "Dispatcher.h"
#include "KtvVersion.h"

#include <QCoreApplication>
#include <QLocale>

using namespace ktv::ctl;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("ktv-ctl");
    QCoreApplication::setApplicationVersion(QString::fromLatin1(ktv::Version));
    // Everything it says is in one language, as the panel's: --lang zh|en, else the
    // system's. A --lang it does not take is refused by decide(), in the system's.
    const QStringList args = QCoreApplication::arguments().mid(1);
    ktv::Translations::install(
        ktv::chooseLanguage(ktv::languageArgument(args), QLocale::system().uiLanguages()));
    const QByteArray unreachable = firstUnreachableArgument(argc, argv);
    if (!unreachable.isEmpty()) {
        err() << unreachableArgumentMessage(unreachable) << Qt::flush;
        return ExitError;
    }
    return execute(decide(args));
}
