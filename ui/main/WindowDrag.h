#pragma once

#include <QPoint>

namespace ktv {

// Moving the borderless window by dragging its background: each pointer move while
// the button is down moves the window by as much as the pointer moved since the last.
class WindowDrag {
public:
    void press(QPoint globalPos);
    // How far the window follows the pointer now at `globalPos`; nothing when no drag runs.
    QPoint moveTo(QPoint globalPos);
    void release() { m_dragging = false; }
    bool dragging() const { return m_dragging; }

private:
    bool m_dragging = false;
    QPoint m_last;
};

} // namespace ktv
