#pragma once

#include <QWidget>

namespace ktv {

// Transfer progress: a black frame, interior columns in a red-to-blue gradient up to
// the filled width (less three columns), light grey beyond, and "N%" over it. Value
// writes repaint at once, also when the value is the same.
class C_ProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit C_ProgressBar(QWidget* parent = nullptr);

    int Value() const { return m_value; }
    void SetValue(int percent); // 0..100

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_value = 0;
};

} // namespace ktv
