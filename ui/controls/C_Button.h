#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace ktv {

// Skinned push button: one of two picture sets (ButtonIndex 0 large 63 x 26, 1 small
// 43 x 23) in three looks (State 0 normal, 1 hover, 2 pressed) with a caption over it.
// Click on the release that follows a press with any mouse button, wherever the
// pointer is by then; MouseEnter / MouseLeave from Qt's enter and leave events.
class C_Button : public QWidget {
    Q_OBJECT
public:
    explicit C_Button(QWidget* parent = nullptr);

    int State() const { return m_state; }
    void SetState(int state); // same value: nothing; no event
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& text);
    int ButtonIndex() const { return m_buttonIndex; }
    void SetButtonIndex(int index); // 0 or 1
    // Acts as the user's click: raises Click. Assistive technology presses the control
    // this way; nothing happens while the window takes no input.
    void activate();

    // Caption colour and top edge (pixels) the button draws for a state 0..2.
    static QColor CaptionColour(int state);
    static int captionTop(int state);
    static QSize pictureSize(int buttonIndex);

    QSize sizeHint() const override;

signals:
    void MouseEnter();
    void MouseLeave();
    void Click();

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void sizeToPicture();
    void redraw();

    int m_state = 0;
    int m_buttonIndex = 0;
    QString m_caption;
    bool m_pressed = false;
    bool m_hovering = false;
    // Caption look of the last valid state: a state outside 0..2 shows no picture and
    // leaves the caption as it was.
    QColor m_captionColour;
    int m_captionTop = 0;
};

} // namespace ktv
