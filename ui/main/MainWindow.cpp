#include "MainWindow.h"

#include "core/link/PortScanResult.h"

#include "CommIndicator.h"
#include "CompareDialog.h"
#include "core/params/ModeNames.h"
#include "core/texts/Texts.h"
#include "HelpWindow.h"
#include "HistoryKeys.h"
#include "PanelContextMenu.h"
#include "PowerOnFields.h"
#include "ui/controls/C_Button.h"
#include "ui/controls/C_ComboBox.h"
#include "ui/controls/C_FlagBar.h"
#include "ui/controls/C_Option.h"
#include "ui/controls/C_OptionEx.h"
#include "ui/controls/C_ProgressBar.h"
#include "ui/controls/C_ScrollBar.h"
#include "ui/controls/PanelColours.h"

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
namespace {

// The sign's dot: green in step, orange with settings only in the panel, grey not known.
QIcon stepSignDot(ProcessorStep::State state) {
    const QColor colour = state == ProcessorStep::State::InStep        ? QColor(64, 200, 64)
                          : state == ProcessorStep::State::OnlyInPanel ? Colours::ComboHighlight
                                                                       : QColor(150, 150, 150);
    QPixmap dot(10, 10);
    dot.fill(Qt::transparent);
    QPainter p(&dot);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(1, 1, 8, 8);
    return QIcon(dot);
}

} // namespace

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
    ShowMusicPage(0);
    ShowEchoRow(m_state.echoSelector());
    followState();
    followProcessorStep();
    connectHandlers();
    keepHistory();
    m_noticeFade.setSingleShot(true);
    m_noticeFade.setInterval(10000);
    connect(&m_noticeFade, &QTimer::timeout, this, [this] { showNotice({}); });
    connect(stepSign, &QPushButton::clicked, this, [this] { perform(PanelAction::CompareWithProcessor); });
    stepSign->setToolTip(StepSignTip.translated().arg(
        keyOf(PanelAction::CompareWithProcessor).toString(QKeySequence::NativeText)));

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
    // Of the KTV and EFF rows only the one in use is refreshed.
    for (Bank bank : {Bank::Music, Bank::Mic, echoBank(m_state.echoSelector())}) {
        const int mode = m_state.currentMode(bank);
        for (int slot = 0; slot < slotCount(bank); ++slot) {
            const std::uint8_t value = m_state.bankValue(bank, mode, slot);
            if (slotInfoOf(bank, slot).isSwitch())
                MusicSwitch[controlIndex(bank, slot)]->SetValue(value != 0);
            else
                bankFader(bank, slot)->SetValue(value);
        }
    }
}

void MainWindow::showSwitches() {
    for (int i = 0; i < 11; ++i)
        C_OptionEx1[i]->SetValue(i == m_state.keyPosition());
    for (int i = 0; i < 3; ++i)
        C_OptionEx2[i]->SetValue(i == m_state.inputSelect());
    C_FlagBar1->SetValue(m_state.exciter());
    C_OptionEx3[0]->SetValue(m_state.mute());
    C_OptionEx3[1]->SetValue(m_state.lock());
}

void MainWindow::followState() {
    connect(&m_state, &PanelState::shownValuesChanged, this, &MainWindow::RefreshFaders);
    connect(&m_state, &PanelState::switchesChanged, this, &MainWindow::showSwitches);
    connect(&m_state, &PanelState::masterVolumeChanged, this,
            [this](int g) { C_ScrollBar4[g]->SetValue(m_state.masterVolume(g)); });
    connect(&m_state, &PanelState::modesChanged, this, [this] {
        ModeCombo[0]->SetTopIndex(m_state.musicMode());
        ModeCombo[1]->SetTopIndex(m_state.micMode());
        ModeCombo[2]->SetTopIndex(echoIndexFromSelector(m_state.echoSelector()));
        ShowEchoRow(m_state.echoSelector());
    });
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
    connect(&m_transfers, &BulkTransfers::synchronised, this, &MainWindow::showTransferResult);
    connect(&m_edits, &LiveEdits::busyChanged, this, &MainWindow::setBusy);
    connect(&m_transfers, &BulkTransfers::busyChanged, this, &MainWindow::setBusy);

    RefreshFaders();
    showSwitches();
    for (int g = 0; g < 3; ++g)
        C_ScrollBar4[g]->SetValue(m_state.masterVolume(g));
}

void MainWindow::connectHandlers() {
    for (Bank bank : AllBanks) {
        for (int slot = 0; slot < slotCount(bank); ++slot) {
            if (slotInfoOf(bank, slot).isSwitch()) {
                C_FlagBar* flagBar = MusicSwitch[controlIndex(bank, slot)];
                connect(flagBar, &C_FlagBar::Click, this,
                        [this, flagBar, slot] { m_edits.musicSwitchWrite(slot, flagBar->Value()); });
                continue;
            }
            C_ScrollBar* fader = bankFader(bank, slot);
            connect(fader, &C_ScrollBar::Scroll, this, [this, fader, bank, slot] {
                m_edits.FaderWrite(bank, slot, fader->Value(), fader->ValueGlobal());
            });
        }
    }
    for (int g = 0; g < 3; ++g) {
        C_ScrollBar* fader = C_ScrollBar4[g];
        connect(fader, &C_ScrollBar::Scroll, this,
                [this, fader, g] { fader->SetValue(m_edits.masterVolumeWrite(g, fader->Value())); });
    }
    // A fader is disabled exactly for the duration of its own write, also one the panel
    // makes by itself (a lowered limit, Reset, undo).
    connect(&m_edits, &LiveEdits::faderWriting, this, [this](Bank bank, int slot, bool waiting) {
        if (!slotInfoOf(bank, slot).isSwitch())
            bankFader(bank, slot)->setAcceptsInput(!waiting);
    });
    connect(&m_edits, &LiveEdits::masterVolumeWriting, this,
            [this](int g, bool waiting) { C_ScrollBar4[g]->setAcceptsInput(!waiting); });
    connect(C_FlagBar1, &C_FlagBar::Click, this, [this] { m_edits.setExciter(C_FlagBar1->Value()); });
    for (int i = 0; i < 11; ++i)
        connect(C_OptionEx1[i], &C_OptionEx::Click, this, [this, i] { m_edits.keyChange(i); });
    for (int i = 0; i < 3; ++i) {
        connect(C_OptionEx2[i], &C_OptionEx::Click, this, [this, i] { m_edits.selectInput(i); });
        connect(C_OptionEx3[i], &C_OptionEx::Click, this, [this, i] { muteLockResetClicked(i); });
    }
    for (int i = 0; i < 2; ++i)
        connect(C_Option1[i], &C_Option::Click, this, [this, i] {
            for (int j = 0; j < 3; ++j)
                C_Option1[j]->SetValue(j == i);
            ShowMusicPage(i);
        });
    connect(ModeCombo[0], &C_ComboBox::Click, this, [this](int index) { m_edits.selectMusicMode(index); });
    connect(ModeCombo[1], &C_ComboBox::Click, this, [this](int index) { m_edits.selectMicMode(index); });
    connect(ModeCombo[2], &C_ComboBox::Click, this, [this](int index) { m_edits.SelectEchoPreset(index); });
    for (int i = 0; i < 4; ++i)
        connect(C_Button1[i], &C_Button::Click, this, [this, i] { buttonClicked(i); });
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
        buttonClicked(0);
        break;
    case PanelAction::Upload:
        buttonClicked(1);
        break;
    case PanelAction::Import:
        buttonClicked(2);
        break;
    case PanelAction::Save:
        buttonClicked(3);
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
    showNotice(notice);
    if (lasting)
        m_noticeFade.stop();
    else
        m_noticeFade.start();
}

void MainWindow::followProcessorStep() {
    m_stepUpdate.setSingleShot(true);
    m_stepUpdate.setInterval(50);
    connect(&m_stepUpdate, &QTimer::timeout, this, &MainWindow::showProcessorStep);
    const auto later = [this] { m_stepUpdate.start(); };
    // What the processor is known to hold changes with the link's answers...
    connect(&m_link, &DeviceLink::commandAnswered, this, later);
    connect(&m_link, &DeviceLink::connectedChanged, this, later);
    connect(&m_link, &DeviceLink::strayByteReceived, this, later);
    // ... and what the panel holds with every setting.
    connect(&m_state, &PanelState::shownValuesChanged, this, later);
    connect(&m_state, &PanelState::bankValueChanged, this, later);
    connect(&m_state, &PanelState::modesChanged, this, later);
    connect(&m_state, &PanelState::switchesChanged, this, later);
    connect(&m_state, &PanelState::powerOnFieldChanged, this, later);
    showProcessorStep();
}

void MainWindow::showProcessorStep() {
    QStringList parts{PanelTitle.translated()};
    if (m_link.connected())
        parts << m_link.portPath();
    else
        parts << StatusDisconnected.translated();
    const ProcessorStep step = compareWithProcessor(m_state, m_session.mirror());
    // Unplugged, nothing is known but what was read before: the edits made since count.
    const bool told = m_link.connected() || step.state == ProcessorStep::State::OnlyInPanel;
    if (told)
        parts << processorStepText(step);
    setWindowTitle(parts.join(QStringLiteral(" — ")));

    stepSign->setText(told ? processorStepText(step) : StatusDisconnected.translated());
    stepSign->setIcon(stepSignDot(told ? step.state : ProcessorStep::State::NotKnown));
    stepSign->setAccessibleName(stepSign->text());
    placeTopStrip();
    if (m_processorComparison && m_processorComparison->isVisible())
        m_processorComparison->setDifferences(step.onlyInPanel, processorStepText(step));
}

void MainWindow::showProcessorComparison() {
    if (!m_processorComparison) {
        m_processorComparison = std::make_unique<CompareDialog>(MenuCompareWithProcessor.translated(),
                                                                ProcessorValueColumn.translated(),
                                                                std::vector<SettingDifference>{});
        QPushButton* upload = m_processorComparison->addButton(ButtonCaptions[1].translated());
        connect(upload, &QPushButton::clicked, this, [this] { perform(PanelAction::Upload); });
    }
    m_processorComparison->show();
    showProcessorStep(); // fills the window now that it is shown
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
    setEnabled(m_busyDepth == 0);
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

void MainWindow::muteLockResetClicked(int index) {
    if (index == 2) {
        // Reset shows selected only while it runs, its message included.
        C_OptionEx3[2]->SetValue(true);
        m_snapshots.take(m_state, SnapshotCause::Reset);
        m_edits.reset();
        m_dialogs.message(this, PanelDialogs::Icon::Exclamation, ResetDoneMessage.translated(), [this] {
            C_OptionEx3[2]->SetValue(false);
            tell(NoticeReset.translated());
        });
        return;
    }
    const ToggleOutcome outcome = index == 0 ? m_edits.toggleMute() : m_edits.toggleLock();
    if (outcome == ToggleOutcome::NotConnected)
        m_dialogs.message(this, PanelDialogs::Icon::Exclamation, NotAvailableMessage.translated());
}

void MainWindow::buttonClicked(int index) {
    switch (index) {
    case 0: {
        // A read that fails leaves the settings as they were: no step, no snapshot.
        auto step = std::make_shared<EditStep>(EditStep::wholePanel(m_state, EditStep::Kind::Read));
        // Unconnected, the read ends at once and the line is cleared again.
        tell(NoticeReading.translated(), true);
        m_transfers.ReadAllFromDevice([this, step](TransferResult result) {
            if (result == TransferResult::Completed) {
                // What the processor held; a value beyond a fader's range then counts as
                // only in the panel, until an upload puts the processor in range.
                m_snapshots.take(m_state, SnapshotCause::Read);
                m_state.holdBankValuesInRange();
                step->finish(m_state);
                if (!step->changesNothing())
                    m_history.record(*step);
                tell(NoticeRead.translated().arg(ReadAllFrames));
            } else {
                tell({});
            }
            showTransferResult(result);
        });
        break;
    }
    case 1:
        tell(NoticeUploading.translated(), true);
        m_transfers.UploadAllToDevice([this](TransferResult result) {
            // What the processor now holds.
            if (result == TransferResult::Completed) {
                m_snapshots.take(m_state, SnapshotCause::Upload);
                tell(NoticeUploaded.translated().arg(ReadAllFrames));
            } else {
                tell({});
            }
            showTransferResult(result);
        });
        break;
    case 2: {
        const QString imported = m_presetFiles.ImportPresetFile();
        if (!imported.isEmpty())
            tell(NoticeImported.translated().arg(QFileInfo(imported).fileName()));
        break;
    }
    default: {
        const QString saved = m_presetFiles.SavePresetFile();
        if (!saved.isEmpty())
            tell(NoticeSaved.translated().arg(QFileInfo(saved).fileName()));
        break;
    }
    }
}

void MainWindow::showTransferResult(TransferResult result) {
    const QString message = transferMessage(result);
    if (message.isEmpty())
        return;
    m_dialogs.message(this,
                      result == TransferResult::ReadError ? PanelDialogs::Icon::Error
                                                          : PanelDialogs::Icon::Exclamation,
                      message);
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
    if (!m_exitDecided && !m_dialogs.askExit(this)) {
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
