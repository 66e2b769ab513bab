#include "PanelDialogs.h"

#include "core/texts/Texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace ktv {

void QtPanelDialogs::message(QWidget* owner, Icon icon, const QString& text) {
    QMessageBox box(icon == Icon::Error         ? QMessageBox::Critical
                    : icon == Icon::Exclamation ? QMessageBox::Warning
                                                : QMessageBox::NoIcon,
                    PanelTitle.translated(), text, QMessageBox::Ok, owner);
    box.exec();
}

bool QtPanelDialogs::askExit(QWidget* owner) {
    QMessageBox box(QMessageBox::NoIcon, PanelTitle.translated(), ExitQuestion.translated(),
                    QMessageBox::Yes | QMessageBox::No, owner);
    return box.exec() == QMessageBox::Yes;
}

QString QtPanelDialogs::openPresetPath(QWidget* owner) {
    return QFileDialog::getOpenFileName(owner, OpenPresetTitle.translated(),
                                        QCoreApplication::applicationDirPath(), PresetFilter.translated())
        .trimmed();
}

QString QtPanelDialogs::savePresetPath(QWidget* owner) {
    // QFileDialog asks before replacing an existing file; no default extension is set.
    return QFileDialog::getSaveFileName(owner, SavePresetTitle.translated(),
                                        QCoreApplication::applicationDirPath(), PresetFilter.translated())
        .trimmed();
}

bool QtPanelDialogs::askReplace(QWidget* owner, const QString& path) {
    QMessageBox box(QMessageBox::Warning, SavePresetTitle.translated(),
                    ReplaceQuestion.translated().arg(QDir::toNativeSeparators(path)),
                    QMessageBox::Yes | QMessageBox::No, owner);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace ktv
