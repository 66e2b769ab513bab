#include "TransferButtons.h"

#include "core/presets/SnapshotStore.h"
#include "core/texts/Texts.h"
#include "PanelDialogs.h"
#include "PresetFileActions.h"
#include "ui/controls/C_OptionEx.h"
#include "UndoHistory.h"

#include <memory>
#include <QFileInfo>
#include <QStringList>

namespace ktv {

QString notTakenMessage(const std::vector<SettingDifference>& notTaken) {
    QStringList lines;
    for (const SettingDifference& d : notTaken) {
        if (lines.size() == NotTakenNamed) {
            lines << QStringLiteral("…");
            break;
        }
        QStringList name{d.name.group, d.name.mode, d.name.setting};
        name.removeAll(QString());
        lines << name.join(QLatin1Char(' '));
    }
    return NotTakenMessage.translated().arg(notTaken.size()).arg(lines.join(QLatin1Char('\n')));
}

TransferButtons::TransferButtons(QWidget* window, PanelSession& session, SnapshotStore& snapshots,
                                 PresetFileActions& presetFiles, UndoHistory& history, PanelDialogs& dialogs,
                                 C_OptionEx* resetFace, Tell tell)
    : QObject(window), m_window(window), m_session(session), m_snapshots(snapshots),
      m_presetFiles(presetFiles), m_history(history), m_dialogs(dialogs), m_resetFace(resetFace),
      m_tell(std::move(tell)) {}

void TransferButtons::read() {
    // A read that fails leaves the settings as they were: no step, no snapshot.
    auto step = std::make_shared<EditStep>(EditStep::wholePanel(m_session.state(), EditStep::Kind::Read));
    // Unconnected, the read ends at once and the line is cleared again.
    m_tell(NoticeReading.translated(), true);
    m_session.transfers().ReadAllFromDevice([this, step](TransferResult result) {
        PanelState& state = m_session.state();
        if (result == TransferResult::Completed) {
            // What the processor held; a value beyond a fader's range then counts as
            // only in the panel, until an upload puts the processor in range.
            m_snapshots.take(state, SnapshotCause::Read);
            state.holdBankValuesInRange();
            step->finish(state);
            if (!step->changesNothing())
                m_history.record(*step);
            m_tell(NoticeRead.translated().arg(ReadAllFrames), false);
        } else {
            m_tell({}, false);
        }
        showTransferResult(result);
    });
}

void TransferButtons::readToCompare() {
    m_tell(NoticeReading.translated(), true);
    m_session.transfers().readToCompare([this](TransferResult result) {
        m_tell({}, false);
        showTransferResult(result);
    });
}

void TransferButtons::upload() {
    m_tell(NoticeUploading.translated(), true);
    m_session.transfers().UploadAndVerify([this](TransferResult result, const UploadCheck& check) {
        if (result != TransferResult::Completed) {
            // A read-back that failed is told as a failed read is: nothing is known.
            m_tell({}, false);
            showTransferResult(result);
            return;
        }
        // What the processor now holds, as read back: the settings it did not take among it.
        m_snapshots.take(*check.held, SnapshotCause::Upload);
        if (check.notTaken.empty()) {
            m_tell(NoticeUploadVerified.translated().arg(ReadAllFrames), false);
            return;
        }
        m_tell(NoticeNotTaken.translated().arg(check.notTaken.size()), false);
        m_dialogs.message(m_window, PanelDialogs::Icon::Exclamation, notTakenMessage(check.notTaken));
    });
}

void TransferButtons::importFile() {
    const QString imported = m_presetFiles.ImportPresetFile();
    if (!imported.isEmpty())
        m_tell(NoticeImported.translated().arg(QFileInfo(imported).fileName()), false);
}

void TransferButtons::save() {
    const QString saved = m_presetFiles.SavePresetFile();
    if (!saved.isEmpty())
        m_tell(NoticeSaved.translated().arg(QFileInfo(saved).fileName()), false);
}

void TransferButtons::reset() {
    // Reset shows selected only while it runs, its message included.
    m_resetFace->SetValue(true);
    m_snapshots.take(m_session.state(), SnapshotCause::Reset);
    m_session.edits().reset();
    m_dialogs.message(m_window, PanelDialogs::Icon::Exclamation, ResetDoneMessage.translated(), [this] {
        m_resetFace->SetValue(false);
        m_tell(NoticeReset.translated(), false);
    });
}

void TransferButtons::connectOverwrote(const std::vector<HeldSlot>& processorValues) {
    PanelState held;
    held.assign(m_session.state());
    putHeld(held, processorValues);
    m_snapshots.take(held, SnapshotCause::Connect);
    m_tell(NoticeConnectOverwrote.translated().arg(processorValues.size()), false);
}

void TransferButtons::showTransferResult(TransferResult result) {
    const QString message = transferMessage(result);
    if (message.isEmpty())
        return;
    m_dialogs.message(m_window,
                      result == TransferResult::ReadError ? PanelDialogs::Icon::Error
                                                          : PanelDialogs::Icon::Exclamation,
                      message);
}

} // namespace ktv
