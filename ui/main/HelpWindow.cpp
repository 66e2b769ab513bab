/*
 * Builds the help as one HTML string: a table of keys taken from the panel's action list and the
 * history keys, a table of the texts the step sign can show, then the watch note, the snapshot
 * folder and the about text, each translated and HTML-escaped. The dialog only shows that string
 * in a text browser.
 */
#include "HelpWindow.h"

#include "core/texts/Texts.h"
#include "HistoryKeys.h"
#include "PanelActions.h"
#include "PanelContextMenu.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace ktv {
namespace {

// Each sequence in the system's native spelling, joined by commas; an empty list gives an empty
// string.
QString keysText(const QList<QKeySequence>& keys) {
    QStringList names;
    for (const QKeySequence& key : keys)
        names << key.toString(QKeySequence::NativeText);
    return names.join(QStringLiteral(", "));
}

// Both cells are escaped here, so callers pass plain text, never markup.
QString row(const QString& keys, const QString& what) {
    return QStringLiteral("<tr><td style=\"padding-right:12px\"><b>%1</b></td><td>%2</td></tr>")
        .arg(keys.toHtmlEscaped(), what.toHtmlEscaped());
}

// Headings are translated and escaped like the rows.
QString heading(const Text& text) {
    return QStringLiteral("<h3>%1</h3>").arg(text.translated().toHtmlEscaped());
}

} // namespace

HelpWindow::HelpWindow(const QString& snapshotFolder, QWidget* parent)
    : QDialog(parent), m_text(new QTextBrowser) {
    setWindowTitle(MenuHelp.translated());
    m_text->setHtml(html(snapshotFolder));
    // Clicked links are not followed, so the browser keeps showing the help.
    m_text->setOpenLinks(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(buttons);
    resize(640, 600);
}

// The browser's text without its markup.
QString HelpWindow::shownText() const {
    return m_text->toPlainText();
}

QString HelpWindow::html(const QString& snapshotFolder) {
    QString keys;
    for (const PanelActionEntry& entry : PanelActions) {
        // Actions without a key of their own get no row.
        if (entry.key.key() == Qt::Key_unknown)
            continue;
        QString key = QKeySequence(entry.key).toString(QKeySequence::NativeText);
        // The lower-case letter alone opens the log too.
        if (entry.action == PanelAction::TrafficLog)
            key += QStringLiteral(", w");
        keys += row(key, entry.menuText->translated());
    }
    // The history keys and the navigation keys are not in the action list, so their rows are added
    // one by one here.
    keys += row(keysText(undoKeys()), MenuUndo.translated());
    keys += row(keysText(redoKeys()), MenuRedo.translated());
    keys += row(keysText({QKeySequence(Qt::Key_Tab), QKeySequence(Qt::SHIFT | Qt::Key_Tab)}),
                HelpKeyTab.translated());
    keys +=
        row(keysText({QKeySequence(Qt::Key_Up), QKeySequence(Qt::Key_Down), QKeySequence(Qt::Key_PageUp),
                      QKeySequence(Qt::Key_PageDown), QKeySequence(Qt::Key_Home), QKeySequence(Qt::Key_End)}),
            HelpKeyFader.translated());
    keys +=
        row(keysText({QKeySequence(Qt::Key_Up), QKeySequence(Qt::Key_Down)}), HelpKeyPowerOn.translated());
    keys +=
        row(keysText({QKeySequence(Qt::Key_Space), QKeySequence(Qt::Key_Return)}), HelpKeyPress.translated());
    keys += row(keysText(PanelContextMenu::openKeys()), HelpKeyMenu.translated());

    // Each row pairs a text the step sign can show with what it means.
    QString step;
    step += row(StepInStep.translated(), HelpStepInStep.translated());
    step += row(StepOnlyInPanel.translated().arg(QStringLiteral("N")), HelpStepOnlyInPanel.translated());
    step += row(StepProcessorDiffers.translated().arg(QStringLiteral("N")),
                HelpStepProcessorDiffers.translated());
    step += row(StepNotKnown.translated(), HelpStepNotKnown.translated());
    step += row(StepKeyNotKnown.translated(), HelpStepKeyNotKnown.translated());

    // The parts are joined in a fixed order; the about text's newlines become line breaks only
    // after escaping, so the break tags survive as markup.
    const QString table = QStringLiteral("<table>%1</table>");
    return heading(HelpKeysHeading) + table.arg(keys) + heading(HelpStepHeading) + table.arg(step) +
           QStringLiteral("<p>%1</p>")
               .arg(HelpWatch.translated().arg(MenuWatch.translated()).toHtmlEscaped()) +
           heading(HelpSnapshotsHeading) +
           QStringLiteral("<p>%1</p>")
               .arg(
                   HelpSnapshots.translated().arg(QDir::toNativeSeparators(snapshotFolder)).toHtmlEscaped()) +
           QStringLiteral("<hr><p>%1</p>")
               .arg(PanelContextMenu::aboutText().toHtmlEscaped().replace('\n', "<br>"));
}

} // namespace ktv
