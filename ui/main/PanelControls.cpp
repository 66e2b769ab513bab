/*
 * Builds every control of the panel window and places it from twips given by the LayoutGeometry,
 * filling the fixed arrays PanelControls exposes. build must run first, since every other method
 * here dereferences the widgets it stores. placeTopStrip and showNotice keep the notice and the
 * step sign laid out in the title strip. ShowMusicPage and ShowEchoRow only show or hide controls
 * that build has already placed.
 */
#include "PanelControls.h"

#include "ControlHints.h"
#include "core/params/ModeNames.h"
#include "core/params/PanelState.h"
#include "core/texts/Texts.h"
#include "core/texts/Translations.h"
#include "PowerOnFields.h"
#include "ui/controls/C_Button.h"
#include "ui/controls/C_ComboBox.h"
#include "ui/controls/C_FlagBar.h"
#include "ui/controls/C_Option.h"
#include "ui/controls/C_OptionEx.h"
#include "ui/controls/C_ProgressBar.h"
#include "ui/controls/C_ScrollBar.h"
#include "ui/controls/ControlPictures.h"
#include "ui/controls/PanelColours.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace ktv {
namespace {

// Sizes the label to its text before moving it to the pixel point of the twips; a caller may still
// give it a larger geometry afterwards, as build does with the status label.
QLabel* makeLabel(QWidget* parent, const QString& text, QPoint twips, const QColor& colour) {
    auto* label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->adjustSize();
    label->move(twipsToPixelsTruncated(twips));
    return label;
}

// The tooltip and the accessible name of a control come from one hint.
void describe(QWidget* control, const ControlHint& hint) {
    control->setToolTip(hint.toolTip);
    control->setAccessibleName(hint.name);
}

// The faces of the input select row and of the mute, lock and reset row, in the order of their
// C_OptionEx arrays.
const C_OptionEx::Face InputFaces[3] = {C_OptionEx::AutoFace, C_OptionEx::BgmFace, C_OptionEx::AuxFace};
const C_OptionEx::Face MuteLockResetFaces[3] = {C_OptionEx::MuteFace, C_OptionEx::LockFace,
                                                C_OptionEx::ResetFace};

// The window keeps one switch array, the music row's.
static_assert(switchCount(Bank::Mic) + switchCount(Bank::Ktv) + switchCount(Bank::Eff) == 0,
              "only the music row has switches");

} // namespace

// Makes one bank fader from the slot table: range, caption and texts from slotInfoOf, tall or
// short from the layout, place from faderLeft and faderTop; it parents the fader to the row given
// and leaves storing it to the caller.
C_ScrollBar* PanelControls::makeBankFader(QWidget* parent, const LayoutGeometry& layout, Bank bank,
                                          int slot) {
    const SlotInfo& info = slotInfoOf(bank, slot);
    auto* fader = new C_ScrollBar(parent);
    C_ScrollBar::StoredProperties p;
    p.MaxValue = info.maxValue;
    p.Title = info.caption;
    p.Text1 = info.text1;
    p.Text2 = info.text2;
    p.Text3 = info.text3;
    p.ShowSize = layout.tallFaders;
    p.ValueTipType = info.tipType;
    fader->ReadProperties(p);
    // The caption strips name the faders instead of their own titles.
    fader->SetTitleVisible(false);
    // Width is fixed in twips; the height is the fader's own size hint, taken after its properties
    // are read.
    fader->resize(twipsToPixelsTruncated(FaderWidthTwips), fader->sizeHint().height());
    // Every fader has one place; the music page and the echo row only show or hide it.
    fader->move(twipsToPixelsTruncated(QPoint(faderLeft(bank, slot), faderTop(layout, bank))));
    describe(fader, bankSlotHint(bank, slot));
    return fader;
}

// A switch slot of the music row goes on Frame1 with its caption label; both are stored at the
// slot's control index, the same index that picks its place in MusicSwitchPlaces.
void PanelControls::makeMusicSwitch(int slot) {
    const int i = controlIndex(Bank::Music, slot);
    const SwitchPlace& place = MusicSwitchPlaces[i];
    MusicSwitch[i] = new C_FlagBar(Frame1);
    MusicSwitch[i]->SetValueInvert(place.valueInvert);
    MusicSwitch[i]->move(twipsToPixelsTruncated(place.flagBar));
    describe(MusicSwitch[i], bankSlotHint(Bank::Music, slot));
    switchLabels[i] =
        makeLabel(Frame1, slotInfoOf(Bank::Music, slot).caption, place.label, Colours::SwitchLabel);
}

// Returns a reference into the bank's fader array so build can store a new fader through it; Eff
// leaves the switch and lands on C_ScrollBar2.
C_ScrollBar*& PanelControls::bankFader(Bank bank, int slot) {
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

// Looks a control up by array name and index; C_FlagBar1 is a single control and ignores the
// index, and C_Button1 is reached after the switch.
QWidget* PanelControls::control(ControlArray array, int index) const {
    switch (array) {
    case ControlArray::C_ScrollBar4:
        return C_ScrollBar4[index];
    case ControlArray::C_FlagBar1:
        return C_FlagBar1;
    case ControlArray::C_OptionEx1:
        return C_OptionEx1[index];
    case ControlArray::C_OptionEx2:
        return C_OptionEx2[index];
    case ControlArray::C_OptionEx3:
        return C_OptionEx3[index];
    case ControlArray::C_Button1:
        break;
    }
    return C_Button1[index];
}

// The order of steps matters: the frames exist before the rows parented to them, the progress bar
// is placed before the status indent is measured from it, and notice, stepSign and powerOn exist
// before placeTopStrip and keyboardOrder use them.
void PanelControls::build(QWidget* window, const LayoutGeometry& L, PanelState& state,
                          const QString& statusText) {
    // The background picture follows both the layout and the language in force when the window is
    // built.
    background = ControlPictures::load(backgroundPicture(L, Translations::current()));

    Frame1 = new QWidget(window);
    Frame2 = new QWidget(window);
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
        // Each row is parented to Frame1, Frame2 or the window itself, as rowHolderOf says for its
        // bank.
        const RowHolder holder = rowHolderOf(bank);
        QWidget* row = holder == RowHolder::Frame1 ? Frame1 : holder == RowHolder::Frame2 ? Frame2 : window;
        for (int slot = 0; slot < slotCount(bank); ++slot) {
            // Switch slots go into the music switch array; every other slot becomes a fader in its
            // bank's array.
            if (slotInfoOf(bank, slot).isSwitch())
                makeMusicSwitch(slot);
            else
                bankFader(bank, slot) = makeBankFader(row, L, bank, slot);
        }
    }
    // Three master volume faders, one per group, share one left edge and differ only in their
    // tops; their title is empty and their three texts are Max, Mid and Min.
    for (int g = 0; g < 3; ++g) {
        auto* fader = new C_ScrollBar(window);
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
        describe(fader, masterVolumeHint(g));
        C_ScrollBar4[g] = fader;
    }

    // Caption strips lie over the top of their faders, where the hidden titles would be.
    const char* size = L.layoutSize == 1 ? "large" : "small";
    for (int i = 0; i < CaptionStripCount; ++i) {
        Picture[i] = new QLabel(window);
        // Picture resources count from 1, e.g. strip 0 in the small layout loads
        // :/main/picture1-small.
        Picture[i]->setPixmap(ControlPictures::load(QString(":/main/picture%1-%2").arg(i + 1).arg(size)));
        Picture[i]->adjustSize();
        Picture[i]->move(twipsToPixelsTruncated(L.captionStrips[i]));
        // Mouse events pass through the strip to the faders under it.
        Picture[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Only the mic row's first strip starts shown; the music and echo strips are left to
        // ShowMusicPage and ShowEchoRow.
        Picture[i]->setVisible(i == captionStripOf(Bank::Mic, 0));
    }

    // Combo 0 lists the music modes and combo 1 the mic modes, both counted by the music bank's
    // mode count; combo 2 lists the echo presets.
    QStringList comboItems[3] = {{}, {}, echoPresetNames()};
    for (int m = 0; m < modeCount(Bank::Music); ++m) {
        comboItems[0] << modeName(Bank::Music, m);
        comboItems[1] << modeName(Bank::Mic, m);
    }
    for (int c = 0; c < 3; ++c) {
        ModeCombo[c] = new ktv::C_ComboBox(window);
        ModeCombo[c]->SetShowSize(L.compactCombos);
        ModeCombo[c]->move(twipsToPixelsTruncated(L.combos[c]));
        for (const QString& item : comboItems[c])
            ModeCombo[c]->AddItem(item);
        ModeCombo[c]->SetTopIndex(0);
        describe(ModeCombo[c], modeComboHint(c));
    }
    // Only the first two options are music page choices, with the first one set; the third gets no
    // caption or place and stays hidden.
    for (int i = 0; i < 3; ++i) {
        C_Option1[i] = new C_Option(window);
        C_Option1[i]->SetCaption(i < 2 ? MusicPageCaptions[i].translated() : QString());
        C_Option1[i]->SetValue(i == 0);
        if (i < 2) {
            C_Option1[i]->move(twipsToPixelsTruncated(L.pageOptions[i]));
            describe(C_Option1[i], musicPageHint(i));
        } else {
            C_Option1[i]->hide();
        }
    }

    // The eleven key-change buttons take consecutive faces from KeyFace, e.g. i = 3 uses KeyFace +
    // 3, all on one row top.
    for (int i = 0; i < 11; ++i) {
        C_OptionEx1[i] = new C_OptionEx(window);
        C_OptionEx1[i]->SetButtonIndex(C_OptionEx::KeyFace + i);
        C_OptionEx1[i]->move(twipsToPixelsTruncated(QPoint(L.keyLefts[i], L.keyRowTop)));
        describe(C_OptionEx1[i], keyChangeHint(i));
    }
    for (int i = 0; i < 3; ++i) {
        C_OptionEx2[i] = new C_OptionEx(window);
        C_OptionEx2[i]->SetButtonIndex(InputFaces[i]);
        C_OptionEx2[i]->move(twipsToPixelsTruncated(QPoint(L.inputLefts[i], L.inputRowTop)));
        describe(C_OptionEx2[i], inputSelectHint(i));
        C_OptionEx3[i] = new C_OptionEx(window);
        C_OptionEx3[i]->SetButtonIndex(MuteLockResetFaces[i]);
        C_OptionEx3[i]->move(twipsToPixelsTruncated(L.muteLockReset[i]));
        describe(C_OptionEx3[i], muteLockResetHint(i));
    }
    C_FlagBar1 = new C_FlagBar(window);
    C_FlagBar1->move(twipsToPixelsTruncated(L.exciter));
    describe(C_FlagBar1, exciterHint());

    // The four push buttons share face 0 and differ by caption; the first two captions also name
    // the read and upload menu entries.
    for (int i = 0; i < 4; ++i) {
        C_Button1[i] = new C_Button(window);
        C_Button1[i]->SetButtonIndex(0);
        C_Button1[i]->SetCaption(ButtonCaptions[i].translated());
        C_Button1[i]->move(twipsToPixelsTruncated(L.buttons[i]));
        describe(C_Button1[i], pushButtonHint(i));
    }
    C_ProgressBar1 = new C_ProgressBar(window);
    C_ProgressBar1->setGeometry(twipsToPixelsTruncated(L.progressBar));
    describe(C_ProgressBar1, progressHint());
    // The label is placed at the status rectangle's corner first, then given the whole rectangle.
    Label4 = makeLabel(window, statusText, L.statusLabel.topLeft(), Colours::StatusText);
    Label4->setGeometry(twipsToPixelsTruncated(L.statusLabel));
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // In the small layout the progress bar runs on under the status label; its text
    // starts past the bar, as far from it as in the large layout (6 px).
    const int underBar = C_ProgressBar1->geometry().right() + 1 - Label4->x();
    if (underBar > -6)
        Label4->setIndent(underBar + 6);

    powerOn = new PowerOnFields(window, state, L);

    // Kept in pixels; placeTopStrip lays the notice and the sign out inside it.
    topStrip = twipsToPixelsTruncated(L.topStrip);
    notice = makeLabel(window, QString(), L.topStrip.topLeft(), Colours::FaderTip);
    notice->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    stepSign = new QPushButton(window);
    // The sign takes the focus from Tab, not from a click.
    stepSign->setFocusPolicy(Qt::TabFocus);
    stepSign->setCursor(Qt::PointingHandCursor);
    // Flat on the title strip; the keyboard focus shows as the controls' dotted frame.
    stepSign->setStyleSheet(QStringLiteral(
        "QPushButton { color: rgb(224,224,224); background: transparent; border: 1px solid transparent;"
        " padding: 0px 4px; }"
        "QPushButton:hover { border-color: rgb(127,127,127); }"
        "QPushButton:focus { border: 1px dotted rgb(0,255,255); }"));
    placeTopStrip();
    // Chains each widget's tab order to the next, so Tab walks the panel in keyboardOrder's
    // sequence.
    const std::vector<QWidget*> order = keyboardOrder();
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    // Strips are drawn over the frames and the mic faders.
    for (QLabel* strip : Picture)
        strip->raise();
}

// Right-aligns the sign at no more than half the strip's width and gives the notice the rest less
// an 8 px gap, e.g. a 400 px strip and a 120 px sign leave the notice 272 px.
void PanelControls::placeTopStrip() {
    const int signWidth = std::min(stepSign->sizeHint().width(), topStrip.width() / 2);
    stepSign->setGeometry(topStrip.right() + 1 - signWidth, topStrip.top(), signWidth, topStrip.height());
    const int noticeWidth = stepSign->x() - topStrip.left() - 8;
    notice->setGeometry(topStrip.left(), topStrip.top(), noticeWidth, topStrip.height());
    // The elided text is always cut from the whole noticeText, never from what the label shows.
    notice->setText(QFontMetrics(notice->font()).elidedText(noticeText, Qt::ElideMiddle, noticeWidth));
    // Cut in the middle (a long file name), the notice tells the whole text on demand.
    const QString whole = notice->text() == noticeText ? QString() : noticeText;
    notice->setToolTip(whole);
    notice->setAccessibleDescription(whole);
}

// The whole text is kept and named for accessibility; placeTopStrip then decides how much of it
// fits.
void PanelControls::showNotice(const QString& text) {
    noticeText = text;
    notice->setAccessibleName(text);
    placeTopStrip();
}

// Lists the controls group by group: the music combo, page options and music row in slot order,
// then group 0's master fader and power-on fields; the mic and echo groups follow, the echo one
// with both its ktv and eff faders. The key, input, exciter, mute-lock-reset and push buttons and
// the step sign come last.
std::vector<QWidget*> PanelControls::keyboardOrder() const {
    std::vector<QWidget*> order;
    // Power-on fields of group g are numbered g * PowerOnFieldsPerGroup + k; with 3 per group,
    // group 1 would take fields 3, 4 and 5.
    const auto powerOnGroup = [&](int g) {
        order.push_back(C_ScrollBar4[g]);
        for (int k = 0; k < PowerOnFieldsPerGroup; ++k)
            order.push_back(powerOn->text(g * PowerOnFieldsPerGroup + k));
    };
    order.push_back(ModeCombo[0]);
    order.push_back(C_Option1[0]);
    order.push_back(C_Option1[1]);
    for (int slot = 0; slot < slotCount(Bank::Music); ++slot)
        order.push_back(slotInfoOf(Bank::Music, slot).isSwitch()
                            ? static_cast<QWidget*>(MusicSwitch[controlIndex(Bank::Music, slot)])
                            : C_ScrollBar7[controlIndex(Bank::Music, slot)]);
    powerOnGroup(0);
    order.push_back(ModeCombo[1]);
    order.insert(order.end(), C_ScrollBar1.begin(), C_ScrollBar1.end());
    powerOnGroup(1);
    order.push_back(ModeCombo[2]);
    order.insert(order.end(), C_ScrollBar3.begin(), C_ScrollBar3.end());
    order.insert(order.end(), C_ScrollBar2.begin(), C_ScrollBar2.end());
    powerOnGroup(2);
    order.insert(order.end(), C_OptionEx1.begin(), C_OptionEx1.end());
    order.insert(order.end(), C_OptionEx2.begin(), C_OptionEx2.end());
    order.push_back(C_FlagBar1);
    order.insert(order.end(), C_OptionEx3.begin(), C_OptionEx3.end());
    order.insert(order.end(), C_Button1.begin(), C_Button1.end());
    order.push_back(stepSign);
    return order;
}

// Shows the music slots whose page equals page, switches with their labels, and hides the rest,
// then shows only that page's caption strip; a page no slot has hides the whole row and all its
// strips.
void PanelControls::ShowMusicPage(int page) {
    for (int slot = 0; slot < slotCount(Bank::Music); ++slot) {
        const bool shown = slotInfoOf(Bank::Music, slot).page == page;
        if (slotInfoOf(Bank::Music, slot).isSwitch()) {
            MusicSwitch[controlIndex(Bank::Music, slot)]->setVisible(shown);
            switchLabels[controlIndex(Bank::Music, slot)]->setVisible(shown);
        } else {
            bankFader(Bank::Music, slot)->setVisible(shown);
        }
    }
    for (int p = 0; p < pageCount(Bank::Music); ++p)
        Picture[captionStripOf(Bank::Music, p)]->setVisible(p == page);
}

// Shows either the ktv faders or the eff faders, never both, together with the matching caption
// strip, as isEffSelector reads the selector.
void PanelControls::ShowEchoRow(std::uint8_t selector) {
    const bool eff = isEffSelector(selector);
    for (C_ScrollBar* fader : C_ScrollBar3)
        fader->setVisible(!eff);
    for (C_ScrollBar* fader : C_ScrollBar2)
        fader->setVisible(eff);
    Picture[captionStripOf(Bank::Ktv, 0)]->setVisible(!eff);
    Picture[captionStripOf(Bank::Eff, 0)]->setVisible(eff);
}

} // namespace ktv
