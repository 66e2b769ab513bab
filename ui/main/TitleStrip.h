#pragma once

#include "core/link/PanelSession.h"

#include <QObject>
#include <QString>
#include <QTimer>

class QWidget;

namespace ktv {

class Announcer;
struct PanelControls;

// The title strip and the window's title: on the left a short line on what just
// happened (the notice), on the right the sign that tells whether the processor holds
// what the panel shows; the title repeats the sign after the panel and the port. A
// screen reader hears a new notice and the sign's new words as they come.
class TitleStrip : public QObject {
    Q_OBJECT
public:
    TitleStrip(QWidget* window, PanelControls& controls, PanelSession& session);

    // A notice that tells of an end fades after a while; one that tells of a transfer
    // running (`lasting`) stays until the next. An empty notice clears the line.
    void tell(const QString& notice, bool lasting = false);
    // Works out the sign and the title now (they follow by themselves once per turn of
    // the event loop after anything that may change them).
    void showProcessorStep();

signals:
    // The sign was worked out anew: what the processor holds against the panel.
    void stepShown(const ktv::ProcessorStep& step);

private:
    void followProcessorStep();

    QWidget* m_window;
    PanelControls& m_controls;
    PanelSession& m_session;
    // One each, so that a notice and the sign's words told together are both heard: a
    // screen reader asks for the name after the event.
    Announcer* m_noticeAnnouncer;
    Announcer* m_signAnnouncer;
    QTimer m_noticeFade;
    QTimer m_stepUpdate;
    QString m_signWords;               // the sign's words last told
    bool m_otherProcessorTold = false; // "another processor?", once per connection
};

} // namespace ktv
