#pragma once

#include <functional>
#include <QString>
#include <QStringList>

class QObject;

namespace ktv {

// Shows a folder in the system's file manager and finds out whether it did. Qt's
// QDesktopServices::openUrl counts an opener program that started as success, but on
// Linux the desktop's opener (xdg-open) may start and then find no file manager (Debian's
// exits 3, "no method available"): there its exit code is the answer, awaited without
// blocking. On Windows the shell answers at once.
class FolderOpener {
public:
    // The program that shows a folder given as its last argument, after `arguments`; no
    // name where the system's own call (QDesktopServices) answers whether it worked.
    struct Program {
        QString name;
        QStringList arguments;
    };
    // The system's: xdg-open on Linux, none on Windows (FolderOpener_unix/_win.cpp).
    static Program systemProgram();

    explicit FolderOpener(Program program = systemProgram());

    // Asks for `folder` to be shown and returns without waiting for the answer. `done`
    // runs once, unless `context` has gone by then: with true when the folder is known to
    // be shown, false when not (no program, it could not start, crashed or ended with an
    // exit code other than 0). An opener that outlives `context` is left to run.
    void open(const QString& folder, QObject* context, std::function<void(bool shown)> done) const;

private:
    Program m_program;
};

} // namespace ktv
