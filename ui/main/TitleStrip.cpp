#include "TitleStrip.h"

#include "core/texts/Texts.h"
#include "PanelActions.h"
#include "PanelControls.h"
#include "ui/controls/Announcer.h"
#include "ui/controls/PanelColours.h"

#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

namespace ktv {
namespace {

// The sign's dot: green in step, orange with settings the processor holds otherwise,
// grey not known.
QIcon stepSignDot(const ProcessorStep& step) {
    const QColor colour = step.state == ProcessorStep::State::InStep ? QColor(64, 200, 64)
                          : step.differs()                           ? Colours::ComboHighlight
                                                                     : QColor(150, 150, 150);
    QPixmap dot(10, 10);
    dot.fill(Qt::transparent);
    QPainter p(&dot);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(1, 1, 8, 8);
    return QIcon(dot);
}

} // namespace

TitleStrip::TitleStrip(QWidget* window, PanelControls& controls, PanelSession& session)
    : QObject(window), m_window(window), m_controls(controls), m_session(session),
      m_noticeAnnouncer(new Announcer(window)), m_signAnnouncer(new Announcer(window)) {
    m_noticeFade.setSingleShot(true);
    m_noticeFade.setInterval(10000);
    connect(&m_noticeFade, &QTimer::timeout, this, [this] { m_controls.showNotice({}); });
    m_controls.stepSign->setToolTip(StepSignTip.translated().arg(
        keyOf(PanelAction::CompareWithProcessor).toString(QKeySequence::NativeText)));
    followProcessorStep();
}

void TitleStrip::tell(const QString& notice, bool lasting) {
    m_controls.showNotice(notice);
    m_noticeAnnouncer->announce(notice);
    if (lasting)
        m_noticeFade.stop();
    else
        m_noticeFade.start();
}

void TitleStrip::followProcessorStep() {
    m_stepUpdate.setSingleShot(true);
    m_stepUpdate.setInterval(50);
    connect(&m_stepUpdate, &QTimer::timeout, this, &TitleStrip::showProcessorStep);
    // At most once per interval, not after the last of a run: answers that keep coming
    // (the watch's, a transfer's) would otherwise put the update off for ever.
    const auto later = [this] {
        if (!m_stepUpdate.isActive())
            m_stepUpdate.start();
    };
    DeviceLink& link = m_session.link();
    PanelState& state = m_session.state();
    // What the processor is known to hold changes with the link's answers...
    connect(&link, &DeviceLink::commandAnswered, this, later);
    connect(&link, &DeviceLink::connectedChanged, this, later);
    connect(&link, &DeviceLink::strayByteReceived, this, later);
    connect(&link, &DeviceLink::keyResetReceived, this, later);
    connect(&link, &DeviceLink::frameWritten, this, later);
    connect(&m_session.transfers(), &BulkTransfers::everySettingRead, this, later);
    connect(&m_session.watch(), &ProcessorWatch::roundCompleted, this, later);
    connect(&link, &DeviceLink::connectedChanged, this, [this] { m_otherProcessorTold = false; });
    // ... and what the panel holds with every setting.
    connect(&state, &PanelState::shownValuesChanged, this, later);
    connect(&state, &PanelState::bankValueChanged, this, later);
    connect(&state, &PanelState::modesChanged, this, later);
    connect(&state, &PanelState::switchesChanged, this, later);
    connect(&state, &PanelState::powerOnFieldChanged, this, later);
    showProcessorStep();
}

void TitleStrip::showProcessorStep() {
    DeviceLink& link = m_session.link();
    QStringList parts{PanelTitle.translated()};
    if (link.connected())
        parts << link.portPath();
    else
        parts << StatusDisconnected.translated();
    const ProcessorStep step = compareWithProcessor(m_session.state(), m_session.mirror());
    // Unplugged, nothing is known but what was read before: the edits made since count.
    const bool told = link.connected() || step.differs();
    if (told)
        parts << processorStepText(step);
    m_window->setWindowTitle(parts.join(QStringLiteral(" — ")));

    QPushButton* sign = m_controls.stepSign;
    sign->setText(told ? processorStepText(step) : StatusDisconnected.translated());
    sign->setIcon(stepSignDot(told ? step : ProcessorStep{}));
    sign->setAccessibleName(sign->text());
    m_controls.placeTopStrip();
    // Heard once per change of its words, not with every turn that keeps them, nor with
    // every round of the watch that only moves the time of the last check.
    ProcessorStep untimed = step;
    untimed.checkedAt = {};
    const QString words = told ? processorStepText(untimed) : sign->text();
    if (!m_signWords.isNull() && words != m_signWords)
        m_signAnnouncer->announce(sign->text());
    m_signWords = words;
    if (link.connected() && step.mostDiffer() && !m_otherProcessorTold) {
        m_otherProcessorTold = true;
        tell(NoticeAnotherProcessor.translated(), true);
    }
    emit stepShown(step);
}

} // namespace ktv
