#include "MainWindow.h"

#include "CommIndicator.h"
#include "core/link/CommLog.h"
#include "core/params/ModeNames.h"
#include "core/presets/PresetFile.h"
#include "core/texts/Texts.h"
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
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>

static void initMainResource() {
    Q_INIT_RESOURCE(main);
}

namespace ktv {
namespace {

QPixmap renderSvg(const QString& path) {
    QSvgRenderer renderer(path);
    QPixmap pixmap(renderer.defaultSize());
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

QLabel* makeLabel(QWidget* parent, const QString& text, QPoint twips, const QColor& colour) {
    auto* label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->adjustSize();
    label->move(twipsToPixelsTruncated(twips));
    return label;
}

const C_OptionEx::Face InputFaces[3] = {C_OptionEx::AutoFace, C_OptionEx::BgmFace, C_OptionEx::AuxFace};
const C_OptionEx::Face MuteLockResetFaces[3] = {C_OptionEx::MuteFace, C_OptionEx::LockFace,
                                                C_OptionEx::ResetFace};

// The window keeps one switch array, the music row's.
static_assert(switchCount(Bank::Mic) + switchCount(Bank::Ktv) + switchCount(Bank::Eff) == 0,
              "only the music row has switches");

} // namespace

MainWindow::MainWindow(int layoutSize, PanelDialogs& dialogs, SessionOptions options,
                       std::unique_ptr<SerialPort> port)
    : m_layout(layoutFor(layoutSize)), m_dialogs(dialogs), m_session(std::move(options), std::move(port)) {
    initMainResource();
    setWindowTitle(PanelTitle.translated());
    setFixedSize(m_layout.clientPx);
    // Centred on the screen when first shown.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    setMouseTracking(true);
    m_background = renderSvg(m_layout.background);

    buildControls();
    followState();
    connectHandlers();

    // The log starts with its hint; the first scan follows 100 ms after the load.
    CommLog::instance().reset();
    m_connection.start();
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    m_connection.stop();
    m_link.ClosePort();
}

C_ScrollBar* MainWindow::makeBankFader(QWidget* parent, Bank bank, int slot) {
    const SlotInfo& info = slotInfoOf(bank, slot);
    auto* fader = new C_ScrollBar(parent);
    C_ScrollBar::StoredProperties p;
    p.MaxValue = info.maxValue;
    p.Title = info.caption;
    p.Text1 = info.text1;
    p.Text2 = info.text2;
    p.Text3 = info.text3;
    p.ShowSize = m_layout.tallFaders;
    p.ValueTipType = info.tipType;
    fader->ReadProperties(p);
    // The caption strips name the faders instead of their own titles.
    fader->SetTitleVisible(false);
    fader->resize(twipsToPixelsTruncated(FaderWidthTwips), fader->sizeHint().height());
    // Every fader has one place; the music page and the echo row only show or hide it.
    fader->move(twipsToPixelsTruncated(QPoint(faderLeft(bank, slot), faderTop(m_layout, bank))));
    return fader;
}

void MainWindow::makeMusicSwitch(int slot) {
    const int i = controlIndex(Bank::Music, slot);
    const SwitchPlace& place = MusicSwitchPlaces[i];
    MusicSwitch[i] = new C_FlagBar(Frame1);
    MusicSwitch[i]->SetValueInvert(place.valueInvert);
    MusicSwitch[i]->move(twipsToPixelsTruncated(place.flagBar));
    m_switchLabels[i] =
        makeLabel(Frame1, slotInfoOf(Bank::Music, slot).caption, place.label, Colours::SwitchLabel);
}

C_ScrollBar*& MainWindow::bankFader(Bank bank, int slot) {
    const int i = controlIndex(bank, slot);
    switch (bank) {
    case Bank::Music:
        return C_ScrollBar7[i];
    case Bank::Mic:
        return C_ScrollBar1[i];
    case Bank::Ktv:
        return C_ScrollBar3[i];
    case Bank::Eff:
        break;
    }
    return C_ScrollBar2[i];
}

void MainWindow::buildControls() {
    const LayoutGeometry& L = m_layout;

    Frame1 = new QWidget(this);
    Frame2 = new QWidget(this);
    for (QWidget* frame : {Frame1, Frame2}) {
        frame->setAutoFillBackground(true);
        QPalette palette = frame->palette();
        palette.setColor(QPalette::Window, Colours::FaderFace);
        frame->setPalette(palette);
    }
    Frame1->setGeometry(twipsToPixelsTruncated(L.frame1));
    Frame2->setGeometry(twipsToPixelsTruncated(L.frame2));

    // The bank rows, slot by slot as the address table lists them.
    for (Bank bank : AllBanks) {
        const RowHolder holder = rowHolderOf(bank);
        QWidget* row = holder == RowHolder::Frame1 ? Frame1 : holder == RowHolder::Frame2 ? Frame2 : this;
        for (int slot = 0; slot < slotCount(bank); ++slot) {
            if (slotInfoOf(bank, slot).isSwitch())
                makeMusicSwitch(slot);
            else
                bankFader(bank, slot) = makeBankFader(row, bank, slot);
        }
    }
    for (int g = 0; g < 3; ++g) {
        auto* fader = new C_ScrollBar(this);
        C_ScrollBar::StoredProperties p;
        p.MaxValue = MasterVolumeMax;
        p.Title = QString();
        p.Text1 = "Max";
        p.Text2 = "Mid";
        p.Text3 = "Min";
        p.ShowSize = L.tallFaders;
        fader->ReadProperties(p);
        fader->setGeometry(twipsToPixelsTruncated(L.masterVolumeLeft),
                           twipsToPixelsTruncated(L.masterVolumeTops[g]),
                           twipsToPixelsTruncated(FaderWidthTwips), fader->sizeHint().height());
        C_ScrollBar4[g] = fader;
    }

    // Caption strips lie over the top of their faders, where the hidden titles would be.
    const char* size = L.layoutSize == 1 ? "large" : "small";
    for (int i = 0; i < CaptionStripCount; ++i) {
        Picture[i] = new QLabel(this);
        Picture[i]->setPixmap(renderSvg(QString(":/main/picture%1-%2.svg").arg(i + 1).arg(size)));
        Picture[i]->adjustSize();
        Picture[i]->move(twipsToPixelsTruncated(L.captionStrips[i]));
        Picture[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
        Picture[i]->setVisible(i == captionStripOf(Bank::Mic, 0));
    }

    QStringList comboItems[3] = {{}, {}, echoPresetNames()};
    for (int m = 0; m < modeCount(Bank::Music); ++m) {
        comboItems[0] << modeName(Bank::Music, m);
        comboItems[1] << modeName(Bank::Mic, m);
    }
    for (int c = 0; c < 3; ++c) {
        ModeCombo[c] = new ktv::C_ComboBox(this);
        ModeCombo[c]->SetShowSize(L.compactCombos);
        ModeCombo[c]->move(twipsToPixelsTruncated(L.combos[c]));
        for (const QString& item : comboItems[c])
            ModeCombo[c]->AddItem(item);
        ModeCombo[c]->SetTopIndex(0);
    }
    for (int i = 0; i < 3; ++i) {
        C_Option1[i] = new C_Option(this);
        C_Option1[i]->SetCaption(i < 2 ? MusicPageCaptions[i].translated() : QString());
        C_Option1[i]->SetValue(i == 0);
        if (i < 2)
            C_Option1[i]->move(twipsToPixelsTruncated(L.pageOptions[i]));
        else
            C_Option1[i]->hide();
    }

    for (int i = 0; i < 11; ++i) {
        C_OptionEx1[i] = new C_OptionEx(this);
        C_OptionEx1[i]->SetButtonIndex(C_OptionEx::KeyFace + i);
        C_OptionEx1[i]->move(twipsToPixelsTruncated(QPoint(L.keyLefts[i], L.keyRowTop)));
    }
    for (int i = 0; i < 3; ++i) {
        C_OptionEx2[i] = new C_OptionEx(this);
        C_OptionEx2[i]->SetButtonIndex(InputFaces[i]);
        C_OptionEx2[i]->move(twipsToPixelsTruncated(QPoint(L.inputLefts[i], L.inputRowTop)));
        C_OptionEx3[i] = new C_OptionEx(this);
        C_OptionEx3[i]->SetButtonIndex(MuteLockResetFaces[i]);
        C_OptionEx3[i]->move(twipsToPixelsTruncated(L.muteLockReset[i]));
    }
    C_FlagBar1 = new C_FlagBar(this);
    C_FlagBar1->move(twipsToPixelsTruncated(L.exciter));

    for (int i = 0; i < 4; ++i) {
        C_Button1[i] = new C_Button(this);
        C_Button1[i]->SetButtonIndex(0);
        C_Button1[i]->SetCaption(ButtonCaptions[i].translated());
        C_Button1[i]->move(twipsToPixelsTruncated(L.buttons[i]));
    }
    C_ProgressBar1 = new C_ProgressBar(this);
    C_ProgressBar1->setGeometry(twipsToPixelsTruncated(L.progressBar));
    Label4 = makeLabel(this, m_link.statusText(), L.statusLabel.topLeft(), Colours::StatusText);
    Label4->setGeometry(twipsToPixelsTruncated(L.statusLabel));
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // In the small layout the progress bar runs on under the status label; its text
    // starts past the bar, as far from it as in the large layout (6 px).
    const int underBar = C_ProgressBar1->geometry().right() + 1 - Label4->x();
    if (underBar > -6)
        Label4->setIndent(underBar + 6);

    powerOn = new PowerOnFields(this, m_state, L);
    connect(powerOn, &PowerOnFields::confirmRefused, this, [this] {
        m_dialogs.message(this, PanelDialogs::Icon::Exclamation, PowerOnRangeMessage.translated());
    });

    // Strips are drawn over the frames and the mic faders.
    for (QLabel* strip : Picture)
        strip->raise();

    ShowMusicPage(0);
    ShowEchoRow(m_state.echoSelector());
}

void MainWindow::ShowMusicPage(int page) {
    for (int slot = 0; slot < slotCount(Bank::Music); ++slot) {
        const bool shown = slotInfoOf(Bank::Music, slot).page == page;
        if (slotInfoOf(Bank::Music, slot).isSwitch()) {
            MusicSwitch[controlIndex(Bank::Music, slot)]->setVisible(shown);
            m_switchLabels[controlIndex(Bank::Music, slot)]->setVisible(shown);
        } else {
            bankFader(Bank::Music, slot)->setVisible(shown);
        }
    }
    for (int p = 0; p < pageCount(Bank::Music); ++p)
        Picture[captionStripOf(Bank::Music, p)]->setVisible(p == page);
}

void MainWindow::ShowEchoRow(std::uint8_t selector) {
    const bool eff = isEffSelector(selector);
    for (C_ScrollBar* fader : C_ScrollBar3)
        fader->setVisible(!eff);
    for (C_ScrollBar* fader : C_ScrollBar2)
        fader->setVisible(eff);
    Picture[captionStripOf(Bank::Ktv, 0)]->setVisible(!eff);
    Picture[captionStripOf(Bank::Eff, 0)]->setVisible(eff);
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
    connect(&m_link, &DeviceLink::statusChanged, Label4, &QLabel::setText);
    connect(&m_link, &DeviceLink::progressChanged, C_ProgressBar1, &C_ProgressBar::SetValue);
    connect(&m_link, &DeviceLink::linkLost, this, [this](const QString& message) {
        m_dialogs.message(this, PanelDialogs::Icon::Exclamation, message);
    });
    connect(&m_edits, &LiveEdits::busyChanged, this, &MainWindow::setBusy);
    connect(&m_transfers, &BulkTransfers::busyChanged, this, &MainWindow::setBusy);

    RefreshFaders();
    showSwitches();
    for (int g = 0; g < 3; ++g)
        C_ScrollBar4[g]->SetValue(m_state.masterVolume(g));
}

void MainWindow::connectHandlers() {
    // A fader is disabled exactly for the duration of its own write.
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
                fader->setAcceptsInput(false);
                m_edits.FaderWrite(bank, slot, fader->Value(), fader->ValueGlobal());
                fader->setAcceptsInput(true);
            });
        }
    }
    for (int g = 0; g < 3; ++g) {
        C_ScrollBar* fader = C_ScrollBar4[g];
        connect(fader, &C_ScrollBar::Scroll, this, [this, fader, g] {
            fader->setAcceptsInput(false);
            m_edits.masterVolumeWrite(g, fader->Value());
            fader->setAcceptsInput(true);
        });
    }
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

void MainWindow::setBusy(bool busy) {
    m_busyDepth += busy ? 1 : -1;
    setEnabled(m_busyDepth == 0);
}

void MainWindow::muteLockResetClicked(int index) {
    if (index == 2) {
        // Reset shows selected only while it runs, its message included.
        C_OptionEx3[2]->SetValue(true);
        m_dialogs.message(this, PanelDialogs::Icon::Exclamation, m_edits.reset());
        C_OptionEx3[2]->SetValue(false);
        return;
    }
    const QString refusal = index == 0 ? m_edits.toggleMute() : m_edits.toggleLock();
    if (!refusal.isEmpty())
        m_dialogs.message(this, PanelDialogs::Icon::Exclamation, refusal);
}

void MainWindow::buttonClicked(int index) {
    switch (index) {
    case 0:
        showTransferResult(m_transfers.ReadAllFromDevice());
        break;
    case 1:
        showTransferResult(m_transfers.UploadAllToDevice());
        break;
    case 2:
        ImportPresetFile();
        break;
    default:
        SavePresetFile();
        break;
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

void MainWindow::ImportPresetFile() {
    const QString path = m_dialogs.openPresetPath(this);
    // A name that is neither a file nor a folder ends the import silently.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    const PresetResult result = ktv::ImportPresetFile(m_state, path);
    if (!result.ok() && result.status != PresetResult::FileMissing)
        m_dialogs.message(this, PanelDialogs::Icon::Error, result.message);
}

void MainWindow::SavePresetFile() {
    const QString chosen = m_dialogs.savePresetPath(this);
    if (chosen.isEmpty())
        return;
    const QString path = withPresetExtension(chosen);
    // The dialog asked about the name as typed; with ".txt" added it can name a file
    // that exists, which is not replaced without asking.
    if (path != chosen && QFileInfo::exists(path) && !m_dialogs.askReplace(this, path))
        return;
    const PresetResult result = ktv::SavePresetFile(m_state, path);
    if (!result.ok())
        m_dialogs.message(this, PanelDialogs::Icon::Error, result.message);
}

void MainWindow::showCommIndicator() {
    if (!m_commIndicator)
        m_commIndicator = std::make_unique<CommIndicator>();
    m_commIndicator->show();
    m_commIndicator->raise();
}

void MainWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
}

void MainWindow::mousePressEvent(QMouseEvent* e) {
    m_dragLast = e->globalPosition().toPoint();
    m_dragging = true;
}

void MainWindow::mouseMoveEvent(QMouseEvent* e) {
    if (isMaximized())
        return;
    const QPoint cursor = e->globalPosition().toPoint();
    if (m_dragging) {
        move(pos() + (cursor - m_dragLast));
        m_dragLast = cursor;
    }
    // A button never stays highlighted once the pointer is over the background.
    for (C_Button* button : C_Button1)
        button->SetState(0);
}

void MainWindow::mouseReleaseEvent(QMouseEvent*) {
    m_dragging = false;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Lower-case "w" typed anywhere in the window opens the traffic log.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this &&
        static_cast<QKeyEvent*>(event)->text() == QLatin1String("w"))
        showCommIndicator();
    return QWidget::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* e) {
    if (!m_dialogs.askExit(this)) {
        e->ignore();
        return;
    }
    m_connection.stop();
    m_link.ClosePort();
    if (m_commIndicator)
        m_commIndicator->close();
    e->accept();
}

} // namespace ktv
