#pragma once

#include <QObject>
#include <QString>

namespace ktv {

// What a window tells assistive technology by itself, wherever the focus is: a change a
// screen reader speaks as it happens (the title strip's notice, the sign's new words).
// It shows nothing; its accessible interface (ktv_accessibility) is a notification
// whose name is the last text told, raised anew with each.
class Announcer : public QObject {
    Q_OBJECT
public:
    explicit Announcer(QObject* parent = nullptr);

    // Tells `text` now; an empty text tells nothing.
    void announce(const QString& text);
    QString text() const { return m_text; }

private:
    QString m_text;
};

} // namespace ktv
