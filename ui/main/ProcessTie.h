#pragma once

#include <QStringList>

class QProcess;

namespace ktv {

// Ties a program the panel starts to the panel's life, so that it ends with the panel
// however the panel ends: a normal quit, a crash, SIGKILL, End task in the task manager.
// On Linux the program is told the panel's process id and has the system signal it when
// its parent ends (ktv-sim --parent). On Windows the program starts suspended, goes into
// a job object that ends its processes when the panel's last handle to it closes (at the
// panel's end), and only then runs.
class ProcessTie {
public:
    // The arguments the program takes for it.
    static QStringList arguments();
    // Before the program is started.
    static void prepare(QProcess& process);
    // Once it has started. The program runs afterwards even when the tie could not be
    // made (the reason then goes to the debug output).
    static void complete(QProcess& process);
};

} // namespace ktv
