/*
 * Looks up each CtlText's English source under the ktv-ctl translation context.
 */
#include "CtlTexts.h"

#include <QCoreApplication>

namespace ktv::ctl {

QString CtlText::translated() const {
    return QCoreApplication::translate(CtlTextContext, source);
}

} // namespace ktv::ctl
