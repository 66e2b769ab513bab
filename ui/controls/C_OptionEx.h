#pragma once

#include <QWidget>

namespace ktv {

// Picture option button: ButtonIndex picks one of 17 faces, each with a selected and a
// not-selected look. Click on a press; it never changes its own Value.
class C_OptionEx : public QWidget {
    Q_OBJECT
public:
    // The faces by ButtonIndex. The eleven key faces run b1..b5 (0..4), natural (5),
    // #1..#5 (6..10): face KeyFace + p shows key position p.
    enum Face : int {
        KeyFace = 0,
        AutoFace = 11,
        AuxFace = 12,
        BgmFace = 13,
        MuteFace = 14,
        LockFace = 15,
        ResetFace = 16,
    };

    explicit C_OptionEx(QWidget* parent = nullptr);

    int ButtonIndex() const { return m_buttonIndex; }
    void SetButtonIndex(int index); // 0..16; the control takes the face's size
    bool Value() const { return m_value; }
    void SetValue(bool v); // no event
    // Acts as the user's click: raises Click. Assistive technology presses the control
    // this way; nothing happens while the window takes no input.
    void activate();

    static constexpr int FaceCount = ResetFace + 1;
    static QSize faceSize(int buttonIndex);

    QSize sizeHint() const override;

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void announceChecked(); // tells assistive technology the selection changed
    int m_buttonIndex = 0;
    bool m_value = false;
};

} // namespace ktv
