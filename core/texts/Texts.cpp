/*
 * Looks each text up in the installed translation under the shared context.
 */
#include "Texts.h"

#include <QCoreApplication>

namespace ktv {

QString Text::translated() const {
    return QCoreApplication::translate(TextContext, source);
}

} // namespace ktv
