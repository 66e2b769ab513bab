/*
 * Ties by argument only: --parent with the panel's process id; prepare and complete do nothing.
 */
#include "ProcessTie.h"

#include <QCoreApplication>
#include <QProcess>

namespace ktv {

QStringList ProcessTie::arguments() {
    return {QStringLiteral("--parent"), QString::number(QCoreApplication::applicationPid())};
}

void ProcessTie::prepare(QProcess&) {}

void ProcessTie::complete(QProcess&) {}

} // namespace ktv
