/*
 * Builds a fixed 940 by 690 window that places the skinned controls by hand at absolute positions,
 * each set to one state, with orange headings and grey notes from two small label helpers. Some
 * looks cannot be set directly, so the constructor sends synthetic mouse and focus events: a move
 * puts a fader's knob under the pointer, and a press followed by a focus-out leaves one compact
 * combo pressed. The combo whose list should be open is kept in m_openCombo; openDemoList opens it
 * once the window is shown, and snapshot paints that floating list onto the window's own grab.
 */
#include "GalleryWindow.h"

#include "core/texts/Texts.h"

#include "ui/controls/C_Button.h"
#include "ui/controls/C_ComboBox.h"
#include "ui/controls/C_FlagBar.h"
#include "ui/controls/C_Option.h"
#include "ui/controls/C_OptionEx.h"
#include "ui/controls/C_ProgressBar.h"
#include "ui/controls/C_ScrollBar.h"
#include "ui/controls/ControlPictures.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace ktv {

namespace {

// Creates a child label at (x, y) sized to its text; the parent owns it, so callers may ignore the
// returned pointer.
QLabel* heading(QWidget* parent, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->setFont(ControlPictures::arialFont(9, true));
    label->setStyleSheet(QStringLiteral("color: rgb(240,150,40); background: transparent;"));
    label->move(x, y);
    label->adjustSize();
    return label;
}

// Like heading, but in the smaller 7.5 size without the bold flag and in grey, for captions under
// the samples.
QLabel* note(QWidget* parent, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->setFont(ControlPictures::arialFont(7.5));
    label->setStyleSheet(QStringLiteral("color: rgb(170,172,172); background: transparent;"));
    label->move(x, y);
    label->adjustSize();
    return label;
}

// A synthetic pointer move puts a fader's knob under the pointer, to show its hover look.
void hoverKnob(C_ScrollBar* fader) {
    // x = 50 lies inside the 90-pixel-wide faders the constructor places, and KnobY gives the
    // knob's height, so the move lands on the knob; with no button held it is a hover, not a drag.
    const QPointF p(50, fader->KnobY());
    QMouseEvent move(QEvent::MouseMove, p, fader->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(fader, &move);
}

// One fader's settings: the maximum, the style given to ValueTipType, the starting value, and the
// scale labels for Text1 to Text3, where an empty string leaves that label blank.
struct FaderSample {
    const char* title;
    int maxValue;
    int tipType;
    int value;
    const char* t1;
    const char* t2;
    const char* t3;
};

// Eight samples; each row also gets a ninth, hovered fader built from the first entry.
const FaderSample Faders[] = {
    {"63Hz", 20, 6, 10, "+10dB", "0dB", "-10dB"},   {"1KHz", 20, 6, 16, "+10dB", "0dB", "-10dB"},
    {"Out Limit", 6, 9, 3, "2V", "", "OFF"},        {"Echo Dly", 15, 1, 8, "196ms", "", "12ms"},
    {"Echo-B Dly", 127, 4, 64, "381ms", "", "0ms"}, {"REV Time", 60, 2, 30, "6.0s", "", "0.0s"},
    {"SUB Freq", 21, 8, 10, "230Hz", "", "20Hz"},   {"MUSIC", 80, 0, 55, "Max", "Mid", "Min"},
};

} // namespace

GalleryWindow::GalleryWindow(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("ktv-panel controls"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(61, 63, 63));
    setPalette(pal);
    setFixedSize(940, 690);

    // Faders: tall on the first row, short on the second; the last of each row hovered.
    heading(this, QStringLiteral("C_ScrollBar — tall (ShowSize True)"), 16, 10);
    heading(this, QStringLiteral("C_ScrollBar — short (ShowSize False)"), 16, 150);
    // The number of entries in Faders (8), which is also the index of the extra hover fader in
    // each row.
    const int faderCount = int(sizeof Faders / sizeof Faders[0]);
    for (int row = 0; row < 2; ++row) {
        const bool tall = row == 0;
        // The loop runs to faderCount inclusive: i == faderCount is the extra hover fader, which
        // reuses Faders[0] (63Hz, maximum 20) but starts at value 14.
        for (int i = 0; i <= faderCount; ++i) {
            const FaderSample& f = Faders[i < faderCount ? i : 0];
            auto* fader = new C_ScrollBar(this);
            C_ScrollBar::StoredProperties p;
            p.MaxValue = f.maxValue;
            p.Title = QString::fromUtf8(f.title);
            p.Text1 = QString::fromUtf8(f.t1);
            p.Text2 = QString::fromUtf8(f.t2);
            p.Text3 = QString::fromUtf8(f.t3);
            p.ShowSize = tall;
            p.ValueTipType = f.tipType;
            fader->ReadProperties(p);
            fader->SetValue(i < faderCount ? f.value : 14);
            // Columns are 96 pixels apart and each fader is 90 wide, leaving a 6-pixel gap; the
            // height stays at the fader's own value after ReadProperties.
            fader->setGeometry(16 + i * 96, tall ? 32 : 172, 90, fader->height());
            if (i == faderCount) {
                fader->SetTitle(QStringLiteral("hover"));
                // This runs after setGeometry, so the global position that mapToGlobal gives for
                // the synthetic event matches where the fader now is.
                hoverKnob(fader);
            }
        }
    }

    // Buttons: both picture sets in their three looks.
    heading(this, QStringLiteral("C_Button"), 16, 284);
    const char* looks[3] = {"normal", "hover", "pressed"};
    for (int set = 0; set < 2; ++set) {
        for (int state = 0; state < 3; ++state) {
            auto* button = new C_Button(this);
            button->SetButtonIndex(set);
            // (set * 3 + state) % 4 picks captions 0, 1 and 2 for the first set and 3, 0 and 1 for
            // the second, so six buttons show text drawn from four captions.
            button->SetCaption(ButtonCaptions[(set * 3 + state) % 4].translated());
            button->SetState(state);
            const int x = 16 + state * 76;
            const int y = set == 0 ? 306 : 350;
            button->move(x, y);
            note(this, QString::fromLatin1(looks[state]), x, y + (set == 0 ? 28 : 25));
        }
    }

    // Drop-down lists: both looks; the pressed normal one has its list open.
    heading(this, QStringLiteral("C_ComboBox"), 262, 284);
    const char* modes[4] = {"KTV1", "KTV2", "EFF1", "EFF2"};
    for (int look = 0; look < 2; ++look) {
        auto* combo = new C_ComboBox(this);
        combo->SetShowSize(look == 1);
        combo->AddItem(QStringLiteral("MUSIC1"));
        for (int k = 2; k <= 6; ++k)
            combo->AddItem(QStringLiteral("MUSIC%1").arg(k));
        combo->SetTopIndex(look == 0 ? 0 : 3);
        combo->move(262, look == 0 ? 306 : 350);
        note(this, look == 0 ? QStringLiteral("normal") : QStringLiteral("compact"), 262,
             look == 0 ? 327 : 368);

        auto* open = new C_ComboBox(this);
        open->SetShowSize(look == 1);
        for (const char* m : modes)
            open->AddItem(QString::fromLatin1(m));
        open->SetTopIndex(look);
        open->move(348, look == 0 ? 306 : 350);
        if (look == 0) {
            // Only the normal open combo is remembered, because its list can be opened only after
            // the window is shown (openDemoList).
            m_openCombo = open;
            note(this, QStringLiteral("pressed, list open"), 424, 306);
        } else {
            // The compact pressed look, held by a press that has not been released.
            note(this, QStringLiteral("compact, pressed"), 424, 352);
            // A left press at (10, 8) inside the combo is never followed by a release, which keeps
            // the combo in its pressed state.
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 8), open->mapToGlobal(QPointF(10, 8)),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(open, &press);
            QFocusEvent out(QEvent::FocusOut);
            QApplication::sendEvent(open, &out); // closes its list, keeps the pressed look
        }
    }

    // Switches and option marks.
    heading(this, QStringLiteral("C_FlagBar"), 560, 284);
    const char* flagNotes[3] = {"off", "on", "on, inverted"};
    for (int k = 0; k < 3; ++k) {
        auto* flag = new C_FlagBar(this);
        flag->SetValueInvert(k == 2);
        // k 0 is off and k 1 is on; k 2 holds false with inversion set, which its note calls on,
        // inverted.
        flag->SetValue(k == 1);
        flag->move(560 + k * 80, 306);
        note(this, QString::fromLatin1(flagNotes[k]), 560 + k * 80, 331);
    }
    heading(this, QStringLiteral("C_Option"), 560, 350);
    for (int k = 0; k < 2; ++k) {
        auto* option = new C_Option(this);
        option->SetCaption(MusicPageCaptions[k].translated());
        option->SetValue(k == 0);
        option->setGeometry(560 + k * 90, 372, 80, 17);
    }
    // An option with no caption or value set, showing its default look.
    auto* plain = new C_Option(this);
    plain->setGeometry(740, 372, 90, 17);

    // Option-button faces, selected row above the not-selected row.
    heading(this, QStringLiteral("C_OptionEx — ButtonIndex 0 to 16, selected and not selected"), 16, 410);
    int x = 16;
    // Each face i gets a selected copy at y 434 and an unselected one at y 462; x then advances by
    // that face's own width plus 8, because the faces differ in size.
    for (int i = 0; i < C_OptionEx::FaceCount; ++i) {
        for (int v = 0; v < 2; ++v) {
            auto* face = new C_OptionEx(this);
            face->SetButtonIndex(i);
            face->SetValue(v == 0);
            face->move(x, v == 0 ? 434 : 462);
        }
        x += C_OptionEx::faceSize(i).width() + 8;
    }

    // Progress bars: the large layout's 738 x 25 and the small one's 758 x 23.
    heading(this, QStringLiteral("C_ProgressBar — 738 × 25 at 0, 2, 50 and 100 %; 758 × 23 at 73 %"), 16,
            500);
    const int values[4] = {0, 2, 50, 100};
    // Four bars 30 pixels apart at the large layout's size, one for each entry of values.
    for (int k = 0; k < 4; ++k) {
        auto* bar = new C_ProgressBar(this);
        bar->setGeometry(16, 522 + k * 30, 738, 25);
        bar->SetValue(values[k]);
    }
    auto* small = new C_ProgressBar(this);
    small->setGeometry(16, 642, 758, 23);
    small->SetValue(73);

    note(this, QStringLiteral("hand pointer"), 790, 522);
    note(this, QStringLiteral("(switches, options, knobs)"), 790, 536);
    // The hand-cursor picture sits on a grey 32 by 32 label so that its outline shows.
    auto* hand = new QLabel(this);
    hand->setPixmap(ControlPictures::picture(QStringLiteral("hand-cursor")));
    hand->setStyleSheet(QStringLiteral("background: rgb(127,127,127);"));
    hand->setGeometry(800, 556, 32, 32);
}

void GalleryWindow::openDemoList() {
    // Returns early when no combo was remembered or its list is already dropped, so a repeated
    // call sends no second press.
    if (!m_openCombo || m_openCombo->dropped())
        return;
    // A synthetic left press at (10, 8), the same point the compact combo is pressed at, opens the
    // list as a click would.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 8), m_openCombo->mapToGlobal(QPointF(10, 8)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_openCombo, &press);
    // Highlight the third row as a pointer over it would.
    if (QWidget* list = m_openCombo->listWindow()) {
        const QPointF over(20, 30);
        QMouseEvent move(QEvent::MouseMove, over, list->mapToGlobal(over), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(list, &move);
    }
}

QImage GalleryWindow::snapshot() {
    QImage image = grab().toImage();
    // The dropped list is a separate window that grab() leaves out, so while it is open it is
    // painted over the image at its global position mapped into this window's coordinates.
    if (m_openCombo && m_openCombo->dropped()) {
        QWidget* list = m_openCombo->listWindow();
        QPainter painter(&image);
        painter.drawPixmap(mapFromGlobal(list->pos()), list->grab());
    }
    return image;
}

} // namespace ktv
