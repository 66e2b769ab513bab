/*
 * Builds the panel's Qt message boxes and file dialogs. panelMessageBox adds a spacer row that
 * widens each box to the width titleBarWidth computes in titleBarFont, so the title bar shows the
 * title whole. The QtPanelDialogs methods either run a box with exec and wait for its answer, or
 * pass it to showWithoutWaiting, which opens it modal and deletes it once it finishes. The file
 * dialogs start in the folder m_folder gives and hand each returned path back to it. linkLost
 * keeps its box in a QPointer, which becomes null when the box is deleted.
 */
#include "PanelDialogs.h"

#include "core/texts/Texts.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QPushButton>
#include <QSpacerItem>
#include <QSysInfo>

namespace ktv {
namespace {

// A title bar's buttons (close, and often minimise and maximise), each side, and the
// margins around the title; generous, as window managers differ.
constexpr int TitleBarButtonsWidth = 3 * 28;
constexpr int TitleBarMargins = 2 * 12;
constexpr double TitleBarPointSize = 11;

// Shows `box` modal to its owner without waiting for it; it goes when it is answered.
QMessageBox* showWithoutWaiting(std::unique_ptr<QMessageBox> box, std::function<void()> closed = {}) {
    // From here the box owns itself. The deleteLater in the finished slot frees it once control
    // returns to the event loop, not while it is still emitting.
    QMessageBox* shown = box.release();
    QObject::connect(shown, &QDialog::finished, shown, [shown, closed = std::move(closed)] {
        shown->deleteLater();
        if (closed)
            closed();
    });
    // open() shows the box window-modal and returns at once, unlike exec(), which would run a
    // nested loop.
    shown->open();
    return shown;
}

} // namespace

int titleBarWidth(const QString& title, const QFont& titleFont) {
    // The button room is counted on both sides because the bar centres the title. For example, a
    // 200-pixel title gives 200 + 2·84 + 24 = 392 pixels.
    const int text = QFontMetrics(titleFont).horizontalAdvance(title);
    return text + 2 * TitleBarButtonsWidth + TitleBarMargins;
}

QFont titleBarFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    // A system title font larger than 11 points keeps its size; only a smaller one is raised.
    if (font.pointSizeF() < TitleBarPointSize)
        font.setPointSizeF(TitleBarPointSize);
    return font;
}

std::unique_ptr<QMessageBox> panelMessageBox(QMessageBox::Icon icon, const QString& title,
                                             const QString& text, QMessageBox::StandardButtons buttons,
                                             QWidget* owner, const QString& informative) {
    auto box = std::make_unique<QMessageBox>(icon, title, text, buttons, owner);
    // Before the row below: setting it lays the box out anew.
    box->setInformativeText(informative);
    // The box takes the width of its layout: an empty row across it holds the title's.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        // The layout's own side margins are subtracted because the box adds them around the
        // spacer, so spacer plus margins comes to the title width.
        const int room = titleBarWidth(title, titleBarFont()) - grid->contentsMargins().left() -
                         grid->contentsMargins().right();
        // The spacer goes into a new row after the last one and spans every column. Its zero
        // height and fixed vertical policy add width only.
        grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0,
                      1, grid->columnCount());
    }
    return box;
}

QtPanelDialogs::QtPanelDialogs(FolderOpener folderOpener)
    : m_folderOpener(std::move(folderOpener)),
      m_settings(settingsFormat(), QSettings::UserScope, QStringLiteral("ktv-panel"),
                 QStringLiteral("ktv-panel")) {}

QSettings::Format QtPanelDialogs::settingsFormat() {
    // On Windows this gives an INI file in place of the registry; elsewhere it gives the
    // platform's native format.
    return QSysInfo::kernelType() == QLatin1String("winnt") ? QSettings::IniFormat : QSettings::NativeFormat;
}

void QtPanelDialogs::message(QWidget* owner, Icon icon, const QString& text, std::function<void()> closed) {
    showWithoutWaiting(panelMessageBox(icon == Icon::Error         ? QMessageBox::Critical
                                       : icon == Icon::Exclamation ? QMessageBox::Warning
                                                                   : QMessageBox::NoIcon,
                                       PanelTitle.translated(), text, QMessageBox::Ok, owner),
                       std::move(closed));
}

void QtPanelDialogs::linkLost(QWidget* owner, const QString& text) {
    // Any box still up is answered first. done() emits finished, which schedules that box's
    // deletion, so only the new one stays referenced.
    closeLinkLost();
    m_linkLostBox = showWithoutWaiting(
        panelMessageBox(QMessageBox::Warning, PanelTitle.translated(), text, QMessageBox::Ok, owner));
}

void QtPanelDialogs::closeLinkLost() {
    // The QPointer is null once the box has been deleted, so a box the user already answered is
    // not touched.
    if (m_linkLostBox)
        m_linkLostBox->done(QMessageBox::Ok);
}

std::unique_ptr<QMessageBox> QtPanelDialogs::exitQuestion(QWidget* owner, const QString& unsent) {
    return panelMessageBox(QMessageBox::NoIcon, PanelTitle.translated(), ExitQuestion.translated(),
                           QMessageBox::Yes | QMessageBox::No, owner, unsent);
}

bool QtPanelDialogs::askExit(QWidget* owner, const QString& unsent) {
    // exec() blocks in a nested event loop until the user answers; the temporary unique_ptr then
    // deletes the box.
    return exitQuestion(owner, unsent)->exec() == QMessageBox::Yes;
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
    const auto box = panelMessageBox(QMessageBox::Warning, SavePresetTitle.translated(),
                                     ReplaceQuestion.translated().arg(QDir::toNativeSeparators(path)),
                                     QMessageBox::Yes | QMessageBox::No, owner);
    // With No as the default, Enter keeps the existing file.
    box->setDefaultButton(QMessageBox::No);
    return box->exec() == QMessageBox::Yes;
}

void QtPanelDialogs::openFolder(QWidget* owner, const QString& path) {
    m_folderOpener.open(path, owner, [owner, path](bool shown) {
        // The file manager reported that it showed the folder, so no path box is needed.
        if (shown)
            return;
        showWithoutWaiting(folderPathBox(owner, path));
    });
}

std::unique_ptr<QMessageBox> QtPanelDialogs::folderPathBox(QWidget* owner, const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    auto box = panelMessageBox(QMessageBox::Information, PanelTitle.translated(),
                               SnapshotFolderMessage.translated().arg(shown), QMessageBox::Ok, owner);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A message box closes on any of its buttons: the path is on the clipboard by then.
    QPushButton* copy = box->addButton(CopyPathButton.translated(), QMessageBox::ActionRole);
    // The copied text is the native-separator form shown in the message, not the `path` as given.
    QObject::connect(copy, &QPushButton::clicked, [shown] { QGuiApplication::clipboard()->setText(shown); });
    // Re-set after addButton so that Enter presses OK, not the copy button.
    box->setDefaultButton(QMessageBox::Ok);
    return box;
}

} // namespace ktv
