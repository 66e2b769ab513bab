#pragma once

#include <QString>
#include <QWidget>

namespace ktv {

// The vertical fader: a whole number 0..MaxValue shown as a knob on an eleven-tick
// scale, with its value tip, a title and three scale texts. Scroll is raised only by
// the user's own changes (a drag step that changes the value, an arrow-key step while
// the pointer is on the knob or the fader has the keyboard focus by Tab, a value set
// through assistive technology); every property write is silent.
//
// Properties use the panel's own names: Name() reads, SetName() writes. The one
// exception is the fader's Enabled property, read by acceptsInput() and written by
// setAcceptsInput(): it is the fader's own input switch (a disabled fader looks the same
// and still ends a drag on release), and a name of its own keeps it apart from
// QWidget::setEnabled.
class C_ScrollBar : public QWidget {
    Q_OBJECT
public:
    // The stored properties of one fader instance, with their defaults.
    struct StoredProperties {
        int MaxValue = 10;
        QString Title = QStringLiteral("None");
        QString ValueTip = QStringLiteral("None");
        QString Text1 = QStringLiteral("None");
        QString Text2 = QStringLiteral("None");
        QString Text3 = QStringLiteral("None");
        bool Enabled = true;
        bool ShowSize = false;
        bool TitleVisible = true;
        bool ValueGlobal = false;
        int ValueTipType = 0;
    };

    explicit C_ScrollBar(QWidget* parent = nullptr);

    // Applies stored properties in their stored order: MaxValue (Value to its middle),
    // Title, ..., then re-formats the tip, so a stored tip text survives only under type 7.
    void ReadProperties(const StoredProperties& p);
    StoredProperties WriteProperties() const;

    bool acceptsInput() const { return m_enabled; }
    void setAcceptsInput(bool on);
    int Value() const { return m_value; }
    void SetValue(int v); // held to 0..MaxValue
    // Moves the knob to `v` (held to 0..MaxValue) as the user's own change: raises
    // Scroll when the value changed. Assistive technology sets the value this way;
    // nothing happens while the fader or its window takes no input.
    void moveTo(int v);
    QString ValueTip() const { return m_valueTip; }
    void SetValueTip(const QString& text);
    int MaxValue() const { return m_maxValue; }
    void SetMaxValue(int n);        // Value moves to n / 2, half to even
    void SetMaxValuePreview(int n); // keeps Value, lowered to n if above
    QString Title() const { return m_title; }
    void SetTitle(const QString& text);
    bool TitleVisible() const { return m_titleVisible; }
    void SetTitleVisible(bool on);
    bool ShowSize() const { return m_showSize; }
    void SetShowSize(bool tall);
    QString Text1() const { return m_text1; }
    void SetText1(const QString& text);
    QString Text2() const { return m_text2; }
    void SetText2(const QString& text);
    QString Text3() const { return m_text3; }
    void SetText3(const QString& text);
    bool ValueGlobal() const { return m_valueGlobal; }
    void SetValueGlobal(bool on) { m_valueGlobal = on; }
    int ValueTipType() const { return m_valueTipType; }
    void SetValueTipType(int type);

    // Pointer-in state (pointer in the knob zone) and drag state, for the host and tests.
    bool Hover() const { return m_hover; }
    bool Dragging() const { return m_dragging; }
    // The keys act on the fader: the pointer is on its knob, or it has the keyboard focus
    // by Tab (then it shows a focus frame).
    bool keysArmed() const { return m_hover || (m_keyboardFocus && hasFocus()); }
    int KnobY() const;

    QSize sizeHint() const override;

signals:
    void Scroll();
    void MouseIn();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void pointerAt(QPointF p);
    void enterKnob();
    void leaveKnob();
    void reformatTip();
    void applyHeight();
    // Puts `v` on the knob and its tip; assistive technology hears of a new value.
    void showValue(int v);

    bool m_enabled = true;
    int m_value = 5;
    QString m_valueTip;
    int m_maxValue = 10;
    QString m_title;
    bool m_titleVisible = true;
    bool m_showSize = false;
    QString m_text1, m_text2, m_text3;
    bool m_valueGlobal = false;
    int m_valueTipType = 0;

    int m_lastScrollValue = 5;
    bool m_dragging = false;
    bool m_hover = false;         // also arms the arrow keys
    bool m_keyboardFocus = false; // the focus last came by the keyboard: the keys act without the pointer
};

} // namespace ktv
