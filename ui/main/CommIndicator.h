#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace ktv {

class CommLog;

// The traffic log window: a read-only text box filling a small resizable tool window,
// refreshed every 200 ms when the length of `log` (the panel link's) changed. Logging
// runs only while this window is open; a double-click empties the log, Esc closes the window. Above the log,
// what each port did in the last connection scan, so that the window also tells why
// nothing answers.
class CommIndicator : public QWidget {
    Q_OBJECT
public:
    explicit CommIndicator(CommLog& log, QWidget* parent = nullptr);
    ~CommIndicator() override;

    QPlainTextEdit* textBox() const { return Text1; }
    // One line per port, as scanDiagnosis() gives them; none hides the section.
    void setScanReport(const QStringList& lines);
    QLabel* scanReportLabel() const { return m_scanReport; }
    // The 200 ms refresh, public so tests can run it at once.
    void refresh();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int openingWidth() const;

    CommLog& m_log;
    QLabel* m_scanReport;
    QPlainTextEdit* Text1;
    QTimer Timer1;
    int lastShownLength = 0;
    bool m_sized = false; // opened once: the user's size stays
};

} // namespace ktv
