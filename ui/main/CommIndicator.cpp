#include "CommIndicator.h"

#include "core/link/CommLog.h"
#include "core/texts/Texts.h"
#include "ui/controls/Twips.h"
#include "ui/main/PanelDialogs.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace ktv {

CommIndicator::CommIndicator(CommLog& log, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_log(log), m_scanReport(new QLabel(this)), Text1(new QPlainTextEdit(this)) {
    setWindowTitle(LogWindowTitle.translated());
    // A tool window without minimise and maximise buttons.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    resize(twipsToPixelsTruncated(2625), twipsToPixelsTruncated(9930));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_scanReport);
    layout->addWidget(Text1);
    // Port paths are shown as they are, never read as markup; the user may copy the
    // suggested command.
    m_scanReport->setTextFormat(Qt::PlainText);
    m_scanReport->setWordWrap(true);
    m_scanReport->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_scanReport->setMargin(4);
    // A long device name (a /dev/serial/by-id path) cannot wrap: it is cut at the edge
    // instead of widening the window, and its tooltip shows it whole.
    m_scanReport->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_scanReport->hide();
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->viewport()->installEventFilter(this);
    Timer1.setInterval(200);
    connect(&Timer1, &QTimer::timeout, this, &CommIndicator::refresh);
}

CommIndicator::~CommIndicator() {
    m_log.setEnabled(false);
}

void CommIndicator::setScanReport(const QStringList& lines) {
    m_scanReport->setText(lines.isEmpty() ? QString()
                                          : LogLastScanHeading.translated() + '\n' + lines.join('\n'));
    m_scanReport->setToolTip(lines.join('\n'));
    m_scanReport->setVisible(!lines.isEmpty());
}

int CommIndicator::openingWidth() const {
    // The client area's specified width; wider where the title bar would cut the title or
    // a line of the last scan would be cut (a port path cannot wrap), up to the screen's.
    int width = qMax(twipsToPixelsTruncated(2625), titleBarWidth(windowTitle(), titleBarFont()));
    const int screenWidth = screen() ? screen()->availableGeometry().width() : 1920;
    if (!m_scanReport->isHidden()) {
        const QFontMetrics metrics(m_scanReport->font());
        const QMargins margins = m_scanReport->contentsMargins();
        const int around = margins.left() + margins.right() + 2 * m_scanReport->margin();
        for (const QString& line : m_scanReport->text().split('\n'))
            width = qMax(width, metrics.horizontalAdvance(line) + around);
        // The label lays its text out in fractions of a pixel, and on Windows with other
        // advances than the font's metrics: widen until it is as high as at the screen's
        // width (not at an unbounded one, which Windows lays out otherwise).
        const int unwrapped = m_scanReport->heightForWidth(screenWidth);
        while (width < screenWidth && m_scanReport->heightForWidth(width) > unwrapped)
            ++width;
    }
    return qMin(width, screenWidth);
}

void CommIndicator::showEvent(QShowEvent* e) {
    if (!m_sized) {
        m_sized = true;
        resize(openingWidth(), height());
    }
    QWidget::showEvent(e);
    if (!Timer1.isActive()) {
        // Loaded: logging starts, and the whole log shows at the first refresh.
        m_log.setEnabled(true);
        lastShownLength = 0;
        Timer1.start();
    }
}

void CommIndicator::closeEvent(QCloseEvent* e) {
    m_log.setEnabled(false);
    Timer1.stop();
    QWidget::closeEvent(e);
}

void CommIndicator::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::Cancel)) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void CommIndicator::refresh() {
    if (m_log.text().size() == lastShownLength)
        return;
    // Past 60000 characters the whole log is dropped, not its oldest part.
    if (m_log.dropIfTooLong())
        Text1->clear();
    Text1->setPlainText(m_log.text());
    Text1->moveCursor(QTextCursor::End);
    Text1->verticalScrollBar()->setValue(Text1->verticalScrollBar()->maximum());
    lastShownLength = int(m_log.text().size());
}

bool CommIndicator::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        m_log.clear();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ktv
