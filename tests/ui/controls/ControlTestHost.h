#pragma once

#include <QApplication>
#include <QImage>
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

// The control drawn into an image of its own size.
inline QImage RenderControl(QWidget* w) {
    QImage image(w->size(), QImage::Format_RGB32);
    w->render(&image);
    return image;
}

// Some pixel of `area` (bounds included) has exactly `colour`.
inline bool HasPixel(const QImage& image, const QRect& area, const QColor& colour) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// Counts the paint events a widget receives, to see that a write shows on screen.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++count;
        return false;
    }
};
