#include "PowerOnFields.h"

#include "ControlHints.h"
#include "core/texts/Texts.h"
#include "HistoryKeys.h"
#include "ui/controls/PanelColours.h"

#include <QFont>
#include <QKeyEvent>
#include <QPalette>
#include <QRegularExpressionValidator>

#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

namespace ktv {
namespace {

QLabel* whiteLabel(QWidget* parent, const QString& text, QPoint twips) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(Colours::PowerOnLabel.name()));
    label->adjustSize();
    label->move(twipsToPixelsTruncated(twips));
    return label;
}

} // namespace

PowerOnFields::PowerOnFields(QWidget* window, PanelState& s, const LayoutGeometry& layout)
    : QObject(window), state(s) {
    for (int g = 0; g < VolumeGroupCount; ++g)
        whiteLabel(window, PowerOnHeading.translated(), layout.powerOnHeadings[g]);
    for (int k = 0; k < PowerOnFieldCount; ++k) {
        const int top = layout.powerOnTops[k];
        QLabel* label = whiteLabel(window, PowerOnFieldCaptions[k % 3].translated(),
                                   {layout.powerOnLabelLeft, top + layout.powerOnLabelDrop});
        // A caption longer than the room before its field (a translation's) ends a few
        // pixels before the field instead of running under it or touching it.
        const int room = twipsToPixelsTruncated(layout.powerOnTextLeft) - 3;
        if (label->geometry().right() >= room)
            label->move(room - label->width(), label->y());

        auto* edit = new QLineEdit(window);
        edit->setGeometry(twipsToPixelsTruncated(layout.powerOnTextLeft), twipsToPixelsTruncated(top),
                          twipsToPixelsTruncated(PowerOnTextWidth),
                          twipsToPixelsTruncated(PowerOnTextHeight));
        edit->setAlignment(Qt::AlignCenter);
        if (!isModeField(k)) {
            edit->setMaxLength(2);
            // Pasted text takes the same road as typed text: digits only.
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
        }
        edit->setReadOnly(isModeField(k));
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        edit->setFrame(false);
        edit->setAcceptDrops(false);
        QFont font = edit->font();
        font.setPointSizeF(8);
        edit->setFont(font);
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this, [this, k](const QString& text) {
            if (!syncing)
                state.setPowerOnText(k, text);
        });
        const ControlHint fieldHint = powerOnFieldHint(k, false);
        edit->setToolTip(fieldHint.toolTip);
        edit->setAccessibleName(fieldHint.name);
        Text1[k] = edit;

        auto* spin = new QScrollBar(Qt::Vertical, window);
        spin->setGeometry(twipsToPixelsTruncated(layout.powerOnSpinLeft), twipsToPixelsTruncated(top),
                          twipsToPixelsTruncated(PowerOnSpinWidth),
                          twipsToPixelsTruncated(PowerOnSpinHeight));
        // 0 at the top: the upper arrow lowers the value, the lower arrow raises it.
        spin->setRange(0, powerOnSpinMax(k));
        spin->setPageStep(1);
        connect(spin, &QScrollBar::valueChanged, this, [this, k](int value) {
            if (!syncing)
                changeField(k, [this, k, value] { return state.setPowerOnSpin(k, value); });
        });
        const ControlHint spinHint = powerOnFieldHint(k, true);
        spin->setToolTip(spinHint.toolTip);
        spin->setAccessibleName(spinHint.name);
        VScroll1[k] = spin;
        showField(k);
    }
    connect(&state, &PanelState::powerOnFieldChanged, this, &PowerOnFields::showField);
}

void PowerOnFields::showField(int k) {
    syncing = true;
    const PowerOnField& field = state.powerOnField(k);
    if (Text1[k]->text() != field.text)
        Text1[k]->setText(field.text);
    // Red while the text is not yet the setting.
    QPalette palette = Text1[k]->palette();
    palette.setColor(QPalette::Base, Colours::PowerOnFieldFace);
    palette.setColor(QPalette::Text, field.red ? Colours::PowerOnUnconfirmedText : Colours::PowerOnText);
    Text1[k]->setPalette(palette);
    VScroll1[k]->setValue(field.spin);
    syncing = false;
}

template <class Change> bool PowerOnFields::changeField(int k, Change change) {
    EditStep step = EditStep::powerOnField(state, k);
    if (!change())
        return false;
    step.finish(state);
    if (!step.changesNothing())
        emit edited(step);
    return true;
}

bool PowerOnFields::historyKeyEvent(int k, QKeyEvent* key) {
    const HistoryKey historyKey = historyKeyOf(*key);
    if (historyKey == HistoryKey::None)
        return false;
    const bool typing = state.powerOnTextRed(k);
    if (key->type() == QEvent::ShortcutOverride)
        key->setAccepted(typing); // accepted, the key comes here instead of to the window's shortcut
    else if (typing && historyKey == HistoryKey::Undo)
        Text1[k]->undo();
    else if (typing)
        Text1[k]->redo();
    return true;
}

bool PowerOnFields::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    const int k = int(std::find(Text1.begin(), Text1.end(), watched) - Text1.begin());
    if (k >= PowerOnFieldCount)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (historyKeyEvent(k, key))
        return true;
    if (event->type() == QEvent::ShortcutOverride)
        return false;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (!changeField(k, [this, k] { return state.ValidatePowerOnField(k); }))
            emit confirmRefused(k);
        return true;
    }
    // The spin beside the field takes no focus: Up and Down press its arrows, which is
    // the keyboard's only way to change the read-only mode field.
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
        VScroll1[k]->triggerAction(key->key() == Qt::Key_Up ? QAbstractSlider::SliderSingleStepSub
                                                            : QAbstractSlider::SliderSingleStepAdd);
        return true;
    }
    // Only digits are typed; every other character (Backspace included) is dropped,
    // while keys without a character (Delete, arrows) keep their editing effect. X11
    // reports Delete with the character DEL, and Tab moves the focus on.
    if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return false;
    const QString text = key->text();
    return !text.isEmpty() && !(text.size() == 1 && text[0] >= '0' && text[0] <= '9');
}

} // namespace ktv
