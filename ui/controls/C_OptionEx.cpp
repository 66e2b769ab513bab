#include "ui/controls/C_OptionEx.h"

#include "ui/controls/ControlPictures.h"
#include "ui/controls/PanelColours.h"

#include <QMouseEvent>
#include <QPainter>

namespace ktv {

C_OptionEx::C_OptionEx(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(ControlPictures::HandCursor());
    setFixedSize(FaceSize(m_buttonIndex));
}

QSize C_OptionEx::FaceSize(int buttonIndex) {
    if (buttonIndex >= MuteFace)
        return QSize(42, 24);
    if (buttonIndex >= AutoFace)
        return QSize(44, 22);
    return QSize(36, 22);
}

QSize C_OptionEx::sizeHint() const {
    return FaceSize(m_buttonIndex);
}

void C_OptionEx::SetButtonIndex(int index) {
    m_buttonIndex = qBound(0, index, FaceCount - 1);
    setFixedSize(FaceSize(m_buttonIndex));
    update();
}

void C_OptionEx::SetValue(bool v) {
    m_value = v;
    update();
}

void C_OptionEx::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (size() != FaceSize(m_buttonIndex))
        setFixedSize(FaceSize(m_buttonIndex));
}

void C_OptionEx::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Colours::ButtonFace);
    p.drawPixmap(0, 0,
                 ControlPictures::Picture(QStringLiteral("optionex-%1-%2")
                                              .arg(m_buttonIndex)
                                              .arg(m_value ? QStringLiteral("on") : QStringLiteral("off"))));
}

void C_OptionEx::mousePressEvent(QMouseEvent* e) {
    e->accept();
    emit Click();
}

} // namespace ktv
