#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

// A shown, active window that hosts one control with room around it, so the pointer can
// enter and leave the control.
class ControlTestHost : public QWidget {
public:
    ControlTestHost() {
        resize(320, 240);
        move(20, 20);
    }
    bool ShowAndActivate() {
        show();
        activateWindow();
        if (!QTest::qWaitForWindowActive(this))
            return false;
        // Start with the pointer in the far corner: QTest moves the pointer only when the
        // new position differs from the last one.
        QTest::mouseMove(this, QPoint(width() - 2, height() - 2));
        return true;
    }
};

// A pointer move delivered straight to `w`, for windows that overlap others (the
// offscreen platform does not stack windows, so a moved cursor may land on the wrong one).
inline void SendPointerMove(QWidget* w, QPoint pos) {
    QMouseEvent move(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}
