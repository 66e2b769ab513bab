#include "ui/controls/C_ScrollBar.h"

#include "core/params/Rounding.h"
#include "core/params/ValueScales.h"
#include "ui/controls/ControlGeometry.h"
#include "ui/controls/ControlPictures.h"
#include "ui/controls/KeyboardUse.h"
#include "ui/controls/PanelColours.h"
#include "ui/controls/TextFit.h"

#include <QAccessible>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ktv {

using namespace Fader;

namespace {
constexpr int ScaleTextWidth = 32;
constexpr int ScaleTextHeight = 12;

// Line helpers in the fader's pixel terms: a pen of width 1 paints from the first point
// up to, not including, the second; a wider pen is centred on the line (width 2 covers
// the row above and the row itself, width 3 one row either side).
void hLine(QPainter& p, int x1, int x2, int y, int width, const QColor& c) {
    const int top = y - width / 2;
    p.fillRect(QRect(x1, top, x2 - x1, width), c);
}
void vLine(QPainter& p, int x, int y1, int y2, int width, const QColor& c) {
    const int left = x - width / 2;
    p.fillRect(QRect(left, y1, width, y2 - y1), c);
}
} // namespace

C_ScrollBar::C_ScrollBar(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    ReadProperties(StoredProperties());
}

void C_ScrollBar::ReadProperties(const StoredProperties& p) {
    SetMaxValue(p.MaxValue);
    SetTitle(p.Title);
    m_valueTip = p.ValueTip;
    m_text1 = p.Text1;
    m_text2 = p.Text2;
    m_text3 = p.Text3;
    setAcceptsInput(p.Enabled);
    m_showSize = p.ShowSize;
    applyHeight();
    m_titleVisible = p.TitleVisible;
    m_valueGlobal = p.ValueGlobal;
    m_valueTipType = p.ValueTipType;
    reformatTip();
    update();
}

C_ScrollBar::StoredProperties C_ScrollBar::WriteProperties() const {
    StoredProperties p;
    p.MaxValue = m_maxValue;
    p.Title = m_title;
    p.ValueTip = m_valueTip;
    p.Text1 = m_text1;
    p.Text2 = m_text2;
    p.Text3 = m_text3;
    p.Enabled = m_enabled;
    p.ShowSize = m_showSize;
    p.TitleVisible = m_titleVisible;
    p.ValueGlobal = m_valueGlobal;
    p.ValueTipType = m_valueTipType;
    return p;
}

void C_ScrollBar::setAcceptsInput(bool on) {
    m_enabled = on;
    // While disabled the fader ignored moves; a pointer that left the knob meanwhile
    // must not leave it lit and the keys armed.
    if (on && m_hover && !inKnobZone(KnobY(), mapFromGlobal(QCursor::pos())))
        leaveKnob();
    update();
}

void C_ScrollBar::SetValue(int v) {
    showValue(qBound(0, v, m_maxValue));
    // A value set by the program is the one the panel holds: a drag that goes on
    // compares with it, so the pointer's row is shown and reported again even when
    // it is the value the drag reported last (a limited master volume, an undo).
    m_lastScrollValue = m_value;
}

void C_ScrollBar::moveTo(int v) {
    if (!m_enabled || !isEnabled())
        return;
    v = qBound(0, v, m_maxValue);
    if (v == m_value)
        return;
    showValue(v);
    m_lastScrollValue = m_value;
    emit Scroll();
}

void C_ScrollBar::showValue(int v) {
    const bool changed = v != m_value;
    m_value = v;
    reformatTip();
    update();
    if (changed) {
        QAccessibleValueChangeEvent event(this, m_value);
        QAccessible::updateAccessibility(&event);
    }
}

void C_ScrollBar::SetValueTip(const QString& text) {
    m_valueTip = text;
    update();
}

void C_ScrollBar::SetMaxValue(int n) {
    // StepPixels divides by the maximum: never below 1.
    m_maxValue = qMax(1, n);
    SetValue(int(roundHalfEven(m_maxValue / 2.0)));
}

void C_ScrollBar::SetMaxValuePreview(int n) {
    m_maxValue = qMax(1, n);
    SetValue(m_value);
}

void C_ScrollBar::SetTitle(const QString& text) {
    m_title = text;
    update();
}

void C_ScrollBar::SetTitleVisible(bool on) {
    m_titleVisible = on;
    update();
}

void C_ScrollBar::SetShowSize(bool tall) {
    m_showSize = tall;
    applyHeight();
    update();
}

void C_ScrollBar::SetText1(const QString& text) {
    m_text1 = text;
    update();
}

void C_ScrollBar::SetText2(const QString& text) {
    m_text2 = text;
    update();
}

void C_ScrollBar::SetText3(const QString& text) {
    m_text3 = text;
    update();
}

void C_ScrollBar::SetValueTipType(int type) {
    m_valueTipType = type;
    reformatTip();
    update();
}

int C_ScrollBar::KnobY() const {
    return Fader::KnobY(m_showSize, m_maxValue, m_value);
}

QSize C_ScrollBar::sizeHint() const {
    return QSize(twipsToPixelsRounded(1065), controlHeight(m_showSize));
}

void C_ScrollBar::reformatTip() {
    if (const auto text = FormatValueTip(m_valueTipType, m_value))
        m_valueTip = *text;
}

void C_ScrollBar::applyHeight() {
    setFixedHeight(controlHeight(m_showSize));
}

void C_ScrollBar::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (height() != controlHeight(m_showSize))
        applyHeight();
}

void C_ScrollBar::changeEvent(QEvent* e) {
    // A window disabled by its host (during a transfer) no longer sees the release that
    // would end a drag: end it now, so the knob never follows a pointer without a press.
    if (e->type() == QEvent::EnabledChange && !isEnabled())
        m_dragging = false;
    QWidget::changeEvent(e);
}

void C_ScrollBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Colours::FaderFace);

    const int L = ScaleLeft;
    const int T = ScaleTop;
    const int c = tickPitch(m_showSize);

    for (int i = 0; i <= 10; ++i) {
        const bool longTick = i == 0 || i == 5 || i == 10;
        const int s = longTick ? 0 : 1;
        hLine(p, L + s, L + 33 - s, T + (11 - i) * c, longTick ? 3 : 1, Colours::FaderTick);
    }
    vLine(p, L + 17, T + 5, m_showSize ? T + 79 : T + 68, 3, Colours::FaderTick);

    const int knobY = KnobY();
    for (int r = 0; r <= 9; ++r)
        hLine(p, L, L + 33, knobY + r - 5, 1, QColor::fromRgb(knobRowColour(r, m_hover)));
    vLine(p, L - 1, knobY - 5, knobY + 5, 1, Colours::FaderKnobEdge);
    vLine(p, L + 33, knobY - 5, knobY + 5, 1, Colours::FaderKnobEdge);

    vLine(p, L, 14, 27, 2, Colours::FaderBoxShadow);
    hLine(p, L - 1, L + 33, 14, 2, Colours::FaderBoxShadow);
    vLine(p, L + 33, 14, 27, 2, Colours::FaderBoxLight);
    hLine(p, L - 1, L + 33, 27, 2, Colours::FaderBoxLight);

    // The labels.
    const QFont titleFont = ControlPictures::arialFont(6.75);
    const QFont textFont = ControlPictures::arialFont(7.5);
    if (m_titleVisible && !m_title.isEmpty()) {
        p.setFont(titleFont);
        p.setPen(Colours::FaderTitle);
        const QFontMetrics fm(titleFont);
        const int w = fm.horizontalAdvance(m_title);
        p.drawText(QRect(TitleCentreX - w / 2, 1, w + 1, fm.height()), Qt::AlignLeft | Qt::AlignTop, m_title);
    }
    // The tip ends before the box's light right edge (L + 33).
    const QFont tipFont = fittedFont(textFont, m_valueTip, L + 33 - 1 - 38);
    p.setFont(tipFont);
    const QFontMetrics tipMetrics(tipFont);
    p.setPen(Colours::FaderTip);
    p.drawText(QRect(38, 15, tipMetrics.horizontalAdvance(m_valueTip) + 1, tipMetrics.height()),
               Qt::AlignLeft | Qt::AlignTop, m_valueTip);
    p.setFont(textFont);
    // Scale texts sit flush against the ticks.
    p.setPen(Colours::FaderScaleText);
    const int tops[3] = {ScaleTop, middleTextTop(m_showSize), bottomTextTop(m_showSize)};
    const QString* texts[3] = {&m_text1, &m_text2, &m_text3};
    for (int k = 0; k < 3; ++k)
        p.drawText(QRect(0, tops[k], ScaleTextWidth, ScaleTextHeight), Qt::AlignRight | Qt::AlignVCenter,
                   *texts[k]);
    if (keysArmed() && !m_hover)
        drawKeyboardFocus(p, rect());
}

void C_ScrollBar::enterKnob() {
    setCursor(ControlPictures::handCursor());
    m_hover = true;
    emit MouseIn();
    update();
    // The arrow keys act only while the pointer is on the knob: take the keyboard then.
    setFocus(Qt::MouseFocusReason);
}

void C_ScrollBar::leaveKnob() {
    unsetCursor();
    m_hover = false;
    update();
}

void C_ScrollBar::pointerAt(QPointF pos) {
    if (!m_enabled)
        return;
    const bool inKnob = inKnobZone(KnobY(), pos);
    if (inKnob && !m_hover)
        enterKnob();
    else if (!inKnob && m_hover)
        leaveKnob();
    if (!inDragColumn(height(), pos))
        m_dragging = false;
    if (m_dragging) {
        showValue(valueAtY(m_showSize, m_maxValue, pos.y()));
        if (m_value != m_lastScrollValue) {
            m_lastScrollValue = m_value;
            emit Scroll();
        }
    }
}

void C_ScrollBar::mouseMoveEvent(QMouseEvent* e) {
    pointerAt(e->position());
}

void C_ScrollBar::mousePressEvent(QMouseEvent* e) {
    if (m_enabled && m_hover) {
        m_dragging = true;
        m_lastScrollValue = m_value;
    }
    e->accept();
}

void C_ScrollBar::mouseReleaseEvent(QMouseEvent* e) {
    m_dragging = false;
    e->accept();
}

void C_ScrollBar::leaveEvent(QEvent* e) {
    // The pointer has left the control altogether: outside the knob and the column.
    pointerAt(QPointF(-1, -1));
    QWidget::leaveEvent(e);
}

void C_ScrollBar::focusInEvent(QFocusEvent* e) {
    m_keyboardFocus = keyboardFocusAfter(e->reason(), m_keyboardFocus);
    update();
    QWidget::focusInEvent(e);
}

void C_ScrollBar::focusOutEvent(QFocusEvent* e) {
    m_dragging = false;
    if (m_hover)
        leaveKnob();
    update();
    QWidget::focusOutEvent(e);
}

void C_ScrollBar::keyPressEvent(QKeyEvent* e) {
    if (!m_enabled || !keysArmed()) {
        e->accept(); // swallowed while the pointer is away from the knob
        return;
    }
    const std::optional<int> value = faderValueAfterKey(e->key(), m_value, m_maxValue);
    if (!value) {
        e->ignore();
        return;
    }
    showValue(*value);
    e->accept();
    emit Scroll();
    // Keep the pointer on the knob, which has just moved under it.
    if (m_hover)
        QCursor::setPos(QCursor::pos().x(), mapToGlobal(QPoint(0, KnobY())).y());
}

} // namespace ktv
