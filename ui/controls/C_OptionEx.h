#pragma once

#include <QWidget>

namespace ktv {

// Picture option button: ButtonIndex picks one of 17 faces (0..4 b1..b5, 5 natural,
// 6..10 #1..#5, 11..13 AUTO AUX BGM, 14..16 Mute Lock Reset), each with a selected and a
// not-selected look. Click on a press; it never changes its own Value.
class C_OptionEx : public QWidget {
    Q_OBJECT
public:
    explicit C_OptionEx(QWidget* parent = nullptr);

    int ButtonIndex() const { return m_buttonIndex; }
    void SetButtonIndex(int index); // 0..16; the control takes the face's size
    bool Value() const { return m_value; }
    void SetValue(bool v); // no event

    static constexpr int FaceCount = 17;
    static QSize FaceSize(int buttonIndex);

    QSize sizeHint() const override;

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    int m_buttonIndex = 0;
    bool m_value = false;
};

} // namespace ktv
