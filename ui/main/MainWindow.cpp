#include "MainWindow.h"

#include "core/link/PortScanResult.h"

#include "CommIndicator.h"
#include "CompareDialog.h"
#include "ControlBindings.h"
#include "core/texts/Texts.h"
#include "HelpWindow.h"
#include "HistoryKeys.h"
#include "PanelContextMenu.h"
#include "PowerOnFields.h"
#include "TitleStrip.h"
#include "TransferButtons.h"
#include "ui/controls/C_Button.h"
#include "ui/controls/C_ProgressBar.h"
#include "ui/controls/WindowSensitivity.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include <memory>
#include <utility>

static void initMainResource() {
    Q_INIT_RESOURCE(main);
}

namespace ktv {

MainWindow::MainWindow(int layoutSize, PanelDialogs& dialogs, SessionOptions options)
    : m_layout(layoutFor(layoutSize)), m_dialogs(dialogs), m_session(std::move(options)) {
    initMainResource();
    setFixedSize(m_layout.clientPx);
    // Centred on the screen when first shown.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    setMouseTracking(true);

    build(this, m_layout, m_state, linkStatusText(m_link.status()));
    connect(powerOn, &PowerOnFields::confirmRefused, this, [this] {
        m_dialogs.message(this, PanelDialogs::Icon::Exclamation, PowerOnRangeMessage.translated());
    });
    m_bindings = new ControlBindings(*this, m_state, m_edits, this);
    connect(m_bindings, &ControlBindings::actionRequested, this, &MainWindow::perform);
    connect(m_bindings, &ControlBindings::toggleRefused, this, [this] {
        m_dialogs.message(this, PanelDialogs::Icon::Exclamation, NotAvailableMessage.translated());
    });
    m_titleStrip = new TitleStrip(this, *this, m_session);
    connect(m_titleStrip, &TitleStrip::stepShown, this, [this](const ProcessorStep& step) {
        if (m_processorComparison && m_processorComparison->isVisible())
            m_processorComparison->setDifferences(step.onlyInPanel, processorStepText(step));
    });
    m_buttons =
        new TransferButtons(this, m_session, m_snapshots, m_presetFiles, m_history, m_dialogs, C_OptionEx3[2],
                            [this](const QString& notice, bool lasting) { tell(notice, lasting); });
    followState();
    keepHistory();
    connect(stepSign, &QPushButton::clicked, this, [this] { perform(PanelAction::CompareWithProcessor); });

    // The log starts with its hint; the first scan follows 100 ms after the load.
    m_link.log().reset();
    m_connection.start();
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    m_connection.stop();
    m_link.ClosePort();
}

void MainWindow::RefreshFaders() {
    m_bindings->RefreshFaders();
}

void MainWindow::followState() {
    connect(&m_link, &DeviceLink::statusChanged, Label4,
            [this](LinkStatus status) { Label4->setText(linkStatusText(status)); });
    // The status label only says whether a processor is connected; its tooltip tells
    // what each port did in the last scan, which is why nothing answers.
    connect(&m_connection, &ConnectionManager::scanFinished, this, &MainWindow::showStatusTip);
    // The traffic log window shows the same report while it is open.
    connect(&m_connection, &ConnectionManager::scanFinished, this, [this] {
        if (m_commIndicator)
            m_commIndicator->setScanReport(scanDiagnosis(m_connection.lastScan()));
    });
    // A snapshot that cannot be written never stops the user: told once, quietly.
    connect(&m_snapshots, &SnapshotStore::writeFailed, this, [this](const QString& message) {
        m_snapshotProblem = message;
        showStatusTip();
    });
    connect(&m_snapshots, &SnapshotStore::written, this, [this] {
        if (m_snapshotProblem.isEmpty())
            return;
        m_snapshotProblem.clear();
        showStatusTip();
    });
    connect(&m_link, &DeviceLink::progressChanged, C_ProgressBar1, &C_ProgressBar::SetValue);
    connect(&m_link, &DeviceLink::linkLost, this, [this](const QString& message, LinkLoss loss) {
        m_dialogs.linkLost(this, message + QLatin1Char('\n') + linkLossText(loss));
    });
    connect(&m_link, &DeviceLink::connectedChanged, this, [this](bool up) {
        if (up)
            m_dialogs.closeLinkLost();
    });
    // A synchronisation whose answers were out of step took nothing: told as a read's.
    connect(&m_transfers, &BulkTransfers::synchronised, m_buttons, &TransferButtons::showTransferResult);
    connect(&m_transfers, &BulkTransfers::overwroteOnConnect, m_buttons, &TransferButtons::connectOverwrote);
    connect(&m_edits, &LiveEdits::busyChanged, this, &MainWindow::setBusy);
    connect(&m_transfers, &BulkTransfers::busyChanged, this, &MainWindow::setBusy);
}

void MainWindow::keepHistory() {
    connect(&m_edits, &LiveEdits::edited, &m_history, &UndoHistory::record);
    connect(powerOn, &PowerOnFields::edited, &m_history, &UndoHistory::record);
    m_presetFiles.setStepRecorder([this](const EditStep& step) { m_history.record(step); });
    // Whatever control has the focus; a power-on field being typed in keeps the keys.
    auto* undo = new QShortcut(this);
    undo->setKeys(undoKeys());
    connect(undo, &QShortcut::activated, this, &MainWindow::undo);
    auto* redo = new QShortcut(this);
    redo->setKeys(redoKeys());
    connect(redo, &QShortcut::activated, this, &MainWindow::redo);
    for (const PanelActionEntry& entry : PanelActions) {
        if (entry.key.key() == Qt::Key_unknown)
            continue;
        auto* shortcut = new QShortcut(QKeySequence(entry.key), this);
        const PanelAction action = entry.action;
        connect(shortcut, &QShortcut::activated, this, [this, action] { perform(action); });
    }

    m_contextMenu = new PanelContextMenu(this);
    connect(m_contextMenu, &PanelContextMenu::undoRequested, this, &MainWindow::undo);
    connect(m_contextMenu, &PanelContextMenu::redoRequested, this, &MainWindow::redo);
    connect(m_contextMenu, &PanelContextMenu::requested, this, &MainWindow::perform);
    QAction* watch = m_contextMenu->watchAction();
    watch->setChecked(m_session.watch().enabled());
    connect(watch, &QAction::toggled, &m_session.watch(), &ProcessorWatch::setEnabled);
    connect(&m_session.watch(), &ProcessorWatch::enabledChanged, watch, &QAction::setChecked);
}

void MainWindow::undo() {
    const QString name = m_history.undoName();
    if (name.isEmpty())
        return;
    m_history.undo();
    tell(NoticeUndone.translated().arg(name));
}

void MainWindow::redo() {
    const QString name = m_history.redoName();
    if (name.isEmpty())
        return;
    m_history.redo();
    tell(NoticeRedone.translated().arg(name));
}

void MainWindow::perform(PanelAction action) {
    // As the buttons, which take no click while a transfer or a write runs.
    if (!isEnabled())
        return;
    switch (action) {
    case PanelAction::Read:
        m_buttons->read();
        break;
    case PanelAction::Upload:
        m_buttons->upload();
        break;
    case PanelAction::Import:
        m_buttons->importFile();
        break;
    case PanelAction::Save:
        m_buttons->save();
        break;
    case PanelAction::Reset:
        m_buttons->reset();
        break;
    case PanelAction::CompareWithProcessor:
        showProcessorComparison();
        break;
    case PanelAction::CompareWithFile:
        compareWithFile();
        break;
    case PanelAction::OpenSnapshots:
        openSnapshotFolder();
        break;
    case PanelAction::TrafficLog:
        showCommIndicator();
        break;
    case PanelAction::Help:
        showHelp();
        break;
    case PanelAction::About:
        m_dialogs.message(this, PanelDialogs::Icon::None, PanelContextMenu::aboutText());
        break;
    }
}

void MainWindow::tell(const QString& notice, bool lasting) {
    m_titleStrip->tell(notice, lasting);
}

void MainWindow::showProcessorComparison() {
    if (!m_processorComparison) {
        m_processorComparison = std::make_unique<CompareDialog>(MenuCompareWithProcessor.translated(),
                                                                ProcessorValueColumn.translated(),
                                                                std::vector<SettingDifference>{});
        // Both ways: the panel's values to the processor, or the processor's into the panel.
        QPushButton* upload = m_processorComparison->addButton(ButtonCaptions[1].translated());
        connect(upload, &QPushButton::clicked, this, [this] { perform(PanelAction::Upload); });
        QPushButton* read = m_processorComparison->addButton(ButtonCaptions[0].translated());
        connect(read, &QPushButton::clicked, this, [this] { perform(PanelAction::Read); });
    }
    // What the processor holds now, not only what the panel remembers: read while the
    // window shows what is known so far (the watch's last round, if it ran).
    if (m_link.connected() && isEnabled())
        m_buttons->readToCompare();
    m_processorComparison->show();
    m_titleStrip->showProcessorStep(); // fills the window now that it is shown
    m_processorComparison->raise();
    m_processorComparison->activateWindow();
}

void MainWindow::showHelp() {
    if (!m_helpWindow)
        m_helpWindow = std::make_unique<HelpWindow>(m_snapshots.folder());
    m_helpWindow->show();
    m_helpWindow->raise();
    m_helpWindow->activateWindow();
}

void MainWindow::showStatusTip() {
    QStringList lines = scanDiagnosis(m_connection.lastScan());
    if (!m_snapshotProblem.isEmpty())
        lines << m_snapshotProblem;
    Label4->setToolTip(lines.join('\n'));
}

void MainWindow::setBusy(bool busy) {
    if (busy && m_busyDepth == 0)
        m_focusBeforeBusy = focusWidget();
    m_busyDepth += busy ? 1 : -1;
    // Once for assistive technology too: the window, not each control, turns insensitive.
    WindowSensitivity::setWindowEnabled(this, m_busyDepth == 0);
    // Disabling the window took the keyboard focus away: it goes back where the user was,
    // as it was taken (a Tab keeps its frame, a click does not get one).
    if (m_busyDepth == 0 && m_focusBeforeBusy && !m_focusBeforeBusy->hasFocus())
        m_focusBeforeBusy->setFocus(Qt::ActiveWindowFocusReason);
    // Undo and redo pressed while busy run once the handler that was busy has returned,
    // so a read or a mode choice is recorded before they take it back.
    if (m_busyDepth == 0 && !m_keysWhileBusy.empty())
        QTimer::singleShot(0, this, [this] {
            const std::vector<HistoryKey> keys = std::exchange(m_keysWhileBusy, {});
            for (HistoryKey key : keys)
                key == HistoryKey::Undo ? undo() : redo();
        });
}

void MainWindow::compareWithFile() {
    const QString path = m_dialogs.openPresetPath(this);
    // As for an import: a name that is neither a file nor a folder ends it silently.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    PresetComparison comparison = comparePresetFile(m_state, path);
    if (!comparison.result.ok()) {
        if (comparison.result.status != PresetResult::FileMissing)
            m_dialogs.message(this, PanelDialogs::Icon::Error, refusalText(comparison.result));
        return;
    }
    m_compareDialog = std::make_unique<CompareDialog>(path, std::move(comparison.differences));
    m_compareDialog->show();
    m_compareDialog->raise();
}

void MainWindow::openSnapshotFolder() {
    const QString folder = m_snapshots.folder();
    QDir().mkpath(folder);
    // Where no file manager shows it, the folder's path shows instead.
    m_dialogs.openFolder(this, folder);
}

void MainWindow::showCommIndicator() {
    if (!m_commIndicator) {
        m_commIndicator = std::make_unique<CommIndicator>(m_link.log());
        m_commIndicator->setScanReport(scanDiagnosis(m_connection.lastScan()));
    }
    m_commIndicator->show();
    m_commIndicator->raise();
}

void MainWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, background);
}

void MainWindow::mousePressEvent(QMouseEvent* e) {
    m_drag.press(e->globalPosition().toPoint());
}

void MainWindow::mouseMoveEvent(QMouseEvent* e) {
    if (isMaximized())
        return;
    if (m_drag.dragging())
        move(pos() + m_drag.moveTo(e->globalPosition().toPoint()));
    // A button never stays highlighted once the pointer is over the background.
    for (C_Button* button : C_Button1)
        button->SetState(0);
}

void MainWindow::mouseReleaseEvent(QMouseEvent*) {
    m_drag.release();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool inWindow = watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this;
    const QEvent::Type type = event->type();
    // Lower-case "w" typed anywhere in the window opens the traffic log.
    if (type == QEvent::KeyPress && inWindow && static_cast<QKeyEvent*>(event)->text() == QLatin1String("w"))
        showCommIndicator();
    // The Menu key and Shift+F10 ask the control with the focus for its context menu, as a
    // right click there would (a power-on field has its own, the others leave it to the
    // window's); Qt does so by itself for the Menu key on some platforms only.
    if (type == QEvent::KeyPress && inWindow && isEnabled() &&
        PanelContextMenu::openKeys().contains(
            QKeySequence(static_cast<QKeyEvent*>(event)->keyCombination()))) {
        auto* focus = static_cast<QWidget*>(watched);
        const QPoint centre = focus->rect().center();
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, centre, focus->mapToGlobal(centre));
        QCoreApplication::sendEvent(focus, &menuEvent);
        return true;
    }
    // The window is disabled while a transfer, a mode choice or Mute writes: the history
    // keys wait for it, as an edit's frames wait for the line.
    if (type == QEvent::KeyPress && inWindow && !isEnabled()) {
        const HistoryKey key = historyKeyOf(*static_cast<QKeyEvent*>(event));
        if (key != HistoryKey::None) {
            m_keysWhileBusy.push_back(key);
            return true;
        }
    }
    // A fader run (one drag, one run of arrow keys) ends with any click and with the focus
    // moving on.
    if (inWindow && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                     type == QEvent::FocusIn || type == QEvent::FocusOut))
        m_history.endRun();
    return QWidget::eventFilter(watched, event);
}

void MainWindow::contextMenuEvent(QContextMenuEvent* e) {
    // From the keyboard, at the control with the focus. A click only on the background: a
    // control keeps its own right press (a fader would take it as the start of a drag
    // whose release went to the menu).
    if (e->reason() != QContextMenuEvent::Keyboard) {
        QWidget* under = childAt(e->pos());
        if (under && under != Frame1 && under != Frame2 && !qobject_cast<QLabel*>(under))
            return;
        // The right button's press began a window drag whose release goes to the menu.
        m_drag.release();
    }
    m_contextMenu->setSteps(m_history.undoName(), m_history.redoName());
    m_contextMenu->popup(e->globalPos());
}

void MainWindow::closeWithoutAsking() {
    m_exitDecided = true;
    close();
}

void MainWindow::closeEvent(QCloseEvent* e) {
    // Settings the processor is known to hold otherwise would be lost with the panel.
    const std::size_t unsent = compareWithProcessor(m_state, m_session.mirror()).onlyInPanel.size();
    if (!m_exitDecided &&
        !m_dialogs.askExit(this, unsent > 0 ? UnsentSettingsNote.translated().arg(unsent) : QString())) {
        e->ignore();
        return;
    }
    m_connection.stop();
    m_link.ClosePort();
    if (m_commIndicator)
        m_commIndicator->close();
    for (QWidget* other : std::initializer_list<QWidget*>{m_compareDialog.get(), m_processorComparison.get(),
                                                          m_helpWindow.get()})
        if (other)
            other->close();
    e->accept();
}

} // namespace ktv
