#include "PanelDialogs.h"

#include "core/texts/Texts.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace ktv {

QtPanelDialogs::QtPanelDialogs()
    : m_settings(QSettings::UserScope, QStringLiteral("ktv-panel"), QStringLiteral("ktv-panel")) {}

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
    const QString path = QFileDialog::getOpenFileName(owner, OpenPresetTitle.translated(),
                                                      m_folder.startFolder(), PresetFilter.translated())
                             .trimmed();
    m_folder.remember(path);
    return path;
}

QString QtPanelDialogs::savePresetPath(QWidget* owner) {
    // QFileDialog asks before replacing an existing file; no default extension is set.
    const QString path = QFileDialog::getSaveFileName(owner, SavePresetTitle.translated(),
                                                      m_folder.startFolder(), PresetFilter.translated())
                             .trimmed();
    m_folder.remember(path);
    return path;
}

bool QtPanelDialogs::askReplace(QWidget* owner, const QString& path) {
    QMessageBox box(QMessageBox::Warning, SavePresetTitle.translated(),
                    ReplaceQuestion.translated().arg(QDir::toNativeSeparators(path)),
                    QMessageBox::Yes | QMessageBox::No, owner);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace ktv
