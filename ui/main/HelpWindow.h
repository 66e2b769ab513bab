#pragma once

#include <QDialog>
#include <QString>

class QTextBrowser;

namespace ktv {

// The short help F1 opens: the keys, what the sign at the top of the window means,
// where the automatic snapshots are, and the version.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(const QString& snapshotFolder, QWidget* parent = nullptr);

    // The help as HTML, in the installed language, the keys as the system writes them.
    static QString html(const QString& snapshotFolder);
    QString shownText() const;

private:
    QTextBrowser* m_text;
};

} // namespace ktv
