#pragma once

#include "ui/controls/Twips.h"

#include <QString>
#include <QWidget>

namespace ktv {

// Option mark (16 x 17) with a caption beside it. Click on any press on the control;
// it never changes its own Value: the container decides which option is selected.
// At least 33 pixels wide (500 twips), always 17 high (260 twips).
class C_Option : public QWidget {
    Q_OBJECT
public:
    explicit C_Option(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& text);
    bool Value() const { return m_value; }
    void SetValue(bool v); // no event
    // Acts as the user's click: raises Click. Assistive technology presses the control
    // this way; nothing happens while the window takes no input.
    void activate();

    static constexpr int MinWidth = twipsToPixelsRounded(500);
    static constexpr int FixedHeight = twipsToPixelsRounded(260);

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
    QString m_caption = QStringLiteral("Label1");
    bool m_value = false;
};

} // namespace ktv
