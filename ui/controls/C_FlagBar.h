#pragma once

#include <QWidget>

namespace ktv {

// On/off slide switch, 56 x 23. A press on the right half shows it on, on the left half
// off (exactly on the middle: unchanged); Click follows every press, also when nothing
// changed. Value reads the shown state, inverted when ValueInvert is true.
class C_FlagBar : public QWidget {
    Q_OBJECT
public:
    explicit C_FlagBar(QWidget* parent = nullptr);

    int ButtonStyle() const { return m_buttonStyle; }
    void SetButtonStyle(int style); // only style 0 has pictures
    bool Value() const { return m_shownOn != m_valueInvert; }
    void SetValue(bool v); // no event
    bool ValueInvert() const { return m_valueInvert; }
    void SetValueInvert(bool on); // the picture stays; only the meaning of Value flips
    bool shownOn() const { return m_shownOn; }
    // Flips the shown state as a press on the other half does, then raises Click.
    // Assistive technology switches it this way; nothing happens while the window takes
    // no input.
    void toggle();

    QSize sizeHint() const override;

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void announceChecked(); // tells assistive technology the shown state changed
    int m_buttonStyle = 0;
    bool m_valueInvert = false;
    bool m_shownOn = false;
};

} // namespace ktv
