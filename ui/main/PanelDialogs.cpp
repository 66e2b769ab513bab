#include "PanelDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace ktv {

const char* const PanelTitle = "QMX-510ZT 控制面板";
const char* const ExitQuestion = "确定要退出应用程序吗？";
// The blanks after the pattern are part of the description the dialog lists.
const char* const PresetFilter = "音响配置文件 (*.txt)       ";

void QtPanelDialogs::message(QWidget* owner, Icon icon, const QString& text) {
    QMessageBox box(icon == Icon::Error         ? QMessageBox::Critical
                    : icon == Icon::Exclamation ? QMessageBox::Warning
                                                : QMessageBox::NoIcon,
                    QString::fromUtf8(PanelTitle), text, QMessageBox::Ok, owner);
    box.exec();
}

bool QtPanelDialogs::askExit(QWidget* owner) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(PanelTitle), QString::fromUtf8(ExitQuestion),
                    QMessageBox::Yes | QMessageBox::No, owner);
    return box.exec() == QMessageBox::Yes;
}

QString QtPanelDialogs::openPresetPath(QWidget* owner) {
    return QFileDialog::getOpenFileName(owner, QStringLiteral("浏览配置文件"),
                                        QCoreApplication::applicationDirPath(),
                                        QString::fromUtf8(PresetFilter))
        .trimmed();
}

QString QtPanelDialogs::savePresetPath(QWidget* owner) {
    // QFileDialog asks before replacing an existing file; no default extension is set.
    return QFileDialog::getSaveFileName(owner, QStringLiteral("保存配置文件"),
                                        QCoreApplication::applicationDirPath(),
                                        QString::fromUtf8(PresetFilter))
        .trimmed();
}

bool QtPanelDialogs::askReplace(QWidget* owner, const QString& path) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("保存配置文件"),
                    QStringLiteral("%1 已存在。\n要替换它吗？").arg(QDir::toNativeSeparators(path)),
                    QMessageBox::Yes | QMessageBox::No, owner);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace ktv
