/*
 * Implements a skinned drop-down: a fixed-size field that draws the shown text, plus a floating
 * ComboListWindow made on the first open. m_dropped says whether the list is open, m_selected is
 * the highlighted row, and m_text is the shown text. Mouse, keyboard and the accessible action
 * change these, then call refresh, which places, shows or hides the list. Highlight moves only
 * repaint and announce, while choosing a row sets m_text, closes the list and emits Click. The
 * announce helpers send value, expansion, reorder and focus events so screen readers follow along.
 */
#include "ui/controls/C_ComboBox.h"

#include "ui/controls/ControlGeometry.h"
#include "ui/controls/ControlPictures.h"
#include "ui/controls/KeyboardUse.h"
#include "ui/controls/PanelColours.h"
#include "ui/controls/TextFit.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace ktv {

namespace {
// The field is 70 pixels wide in both sizes.
constexpr int FieldWidth = 70;

int fieldHeight(bool compact) {
    // The compact field is 16 pixels high, and the normal one is 19.
    return compact ? 16 : 19;
}
} // namespace

// The floating list: a top-level tool window owned by the control's window. It never
// takes the keyboard focus, so opening it or pressing on it leaves the focus with the
// control, whose focus loss closes it.
class ComboListWindow : public QWidget {
public:
    // The parent is the control's window, so the list follows that window's lifetime and stacking.
    ComboListWindow(C_ComboBox* combo, QWidget* owner)
        : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                             Qt::WindowDoesNotAcceptFocus),
          m_combo(combo) {
        // Showing the list must not activate it, or the control would lose focus and close it.
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFocusPolicy(Qt::NoFocus);
        setMouseTracking(true);
        QFont f = ControlPictures::arialFont(C_ComboBox::ListFontPointSize);
        setFont(f);
    }

    // This row height is shared with AccessibleComboItem::rect.
    int rowHeight() const { return twipsToPixelsRounded(C_ComboBox::ListFontPointSize * 20); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Colours::ComboFace);
        const int rh = rowHeight();
        for (int i = 0; i < m_combo->m_items.size(); ++i) {
            const QRect row(0, i * rh, width(), rh);
            // The highlighted row is m_selected, not necessarily the shown text.
            const bool selected = i == m_combo->m_selected;
            if (selected)
                p.fillRect(row, Colours::ComboHighlight);
            p.setPen(selected ? Colours::ComboHighlightText : Colours::ComboListText);
            p.drawText(row.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, m_combo->m_items.at(i));
        }
    }
    // Pointer moves over the list track the highlight.
    void mouseMoveEvent(QMouseEvent* e) override { m_combo->highlightAt(e->position().y()); }
    // A press picks the row under the pointer.
    void mousePressEvent(QMouseEvent* e) override { m_combo->chooseAt(e->position().y()); }

private:
    C_ComboBox* m_combo;
};

C_ComboBox::C_ComboBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    sizeToPicture();
}

C_ComboBox::~C_ComboBox() {
    delete m_list;
}

QWidget* C_ComboBox::listWindow() const {
    return m_list;
}

QSize C_ComboBox::sizeHint() const {
    return QSize(FieldWidth, fieldHeight(m_showSize));
}

void C_ComboBox::AddItem(const QString& ItemStr) {
    m_items.append(ItemStr);
    if (m_selected < 0)
        m_selected = 0; // selected, but the displayed text stays until a write or a choice
    // An open or once-made list is resized to the new item count.
    if (m_list)
        m_list->setFixedSize(FieldWidth, ComboList::listHeightPixels(m_items.size()));
}

void C_ComboBox::SetTopIndex(int n) {
    // The index is clamped to the last item. For example, with 3 items SetTopIndex(5) selects 2.
    // With no items, it gives -1 and an empty text.
    if (n >= m_items.size())
        n = m_items.size() - 1;
    m_selected = n;
    const QString text = n >= 0 ? m_items.at(n) : QString();
    const bool changed = text != m_text;
    m_text = text;
    update();
    // A value change is announced only when the shown text really changed.
    if (changed)
        announceText();
    if (m_list)
        m_list->update();
}

void C_ComboBox::SetShowSize(bool compact) {
    m_showSize = compact;
    sizeToPicture();
    refresh();
}

void C_ComboBox::sizeToPicture() {
    setFixedSize(FieldWidth, fieldHeight(m_showSize));
}

void C_ComboBox::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (size() != QSize(FieldWidth, fieldHeight(m_showSize)))
        sizeToPicture();
}

void C_ComboBox::toggleList() {
    // On closing, the highlight falls back to the shown item's row, or -1 if the text is not an
    // item.
    if (m_dropped)
        m_selected = m_items.indexOf(m_text);
    m_dropped = !m_dropped;
    refresh();
}

void C_ComboBox::refresh() {
    update();
    // When closed, the list is hidden and the collapse announced only if it was showing.
    if (!m_dropped) {
        if (m_list && m_list->isVisible()) {
            m_list->hide();
            announceList(true);
        }
        return;
    }
    // The list, the window event filter and the size are set up once, on the first open.
    if (!m_list) {
        m_list = new ComboListWindow(this, window());
        window()->installEventFilter(this); // an open list follows its window when dragged
        m_list->setFixedSize(FieldWidth, ComboList::listHeightPixels(m_items.size()));
    }
    // Without a screen, a 1024 × 768 area is assumed.
    const QRect screenArea = screen() ? screen()->geometry() : QRect(0, 0, 1024, 768);
    const auto place = ComboList::place(mapToGlobal(QPoint(0, 0)), fieldHeight(m_showSize), m_items.size(),
                                        screenArea.height());
    // The list is re-placed on every refresh while open, so a window move realigns it.
    m_list->move(place.topLeft);
    // An already visible list is not announced again.
    if (m_list->isVisible())
        return;
    m_list->show();
    announceList(false);
}

bool C_ComboBox::eventFilter(QObject* watched, QEvent* e) {
    // The list is re-placed only for moves of this control's own window while it is open.
    if (e->type() == QEvent::Move && m_dropped && watched == window())
        refresh();
    return QWidget::eventFilter(watched, e);
}

void C_ComboBox::highlightAt(double y) {
    highlightRow(ComboList::rowAt(y, ListFontPointSize, 0));
}

void C_ComboBox::highlightRow(int row) {
    // A row past the items or equal to the current highlight does nothing. With the list still
    // open, announceList then sends only the focus event.
    if (row < m_items.size() && row != m_selected) {
        m_selected = row;
        m_list->update();
        announceList(true);
    }
}

void C_ComboBox::chooseAt(double y) {
    // If the pointer is past the last row, the previous highlight is the one chosen.
    highlightAt(y);
    chooseRow(m_selected);
}

void C_ComboBox::chooseRow(int row) {
    m_selected = row;
    m_dropped = false;
    // Choosing -1 shows an empty text, and Click is still emitted with -1.
    const QString text = m_selected >= 0 ? m_items.at(m_selected) : QString();
    const bool changed = text != m_text;
    m_text = text;
    refresh();
    if (changed)
        announceText();
    emit Click(m_selected);
}

void C_ComboBox::announceText() {
    QAccessibleValueChangeEvent event(this, m_text);
    QAccessible::updateAccessibility(&event);
}

void C_ComboBox::announceList(bool droppedBefore) {
    // The expansion change is sent only when the dropped state differs from the one passed in.
    // Both flags are marked as changed, and the child list is reported reordered.
    if (droppedBefore != m_dropped) {
        QAccessible::State expansion;
        expansion.expanded = true;
        expansion.collapsed = true;
        QAccessibleStateChangeEvent expanded(this, expansion);
        QAccessible::updateAccessibility(&expanded);
        QAccessibleEvent items(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&items);
    }
    // The highlighted row is where a screen reader's focus goes while the list is open.
    if (m_dropped && m_selected >= 0) {
        QAccessibleEvent row(this, QAccessible::Focus);
        row.setChild(m_selected);
        QAccessible::updateAccessibility(&row);
    }
}

void C_ComboBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Colours::ComboFace);
    // The picture follows the field size and whether the field is pressed.
    const QString picture = QStringLiteral("combo-%1-%2")
                                .arg(m_showSize ? QStringLiteral("compact") : QStringLiteral("normal"),
                                     m_pressed ? QStringLiteral("pressed") : QStringLiteral("released"));
    p.drawPixmap(0, 0, ControlPictures::picture(picture));
    // Text box of 1095 x 255 twips at left 40, top 50 (normal) or 10 (compact).
    const QRect textBox(twipsToPixelsRounded(40), twipsToPixelsRounded(m_showSize ? 10 : 50),
                        twipsToPixelsRounded(1095), twipsToPixelsRounded(255));
    // The text ends two pixels before the arrow's knob, which starts 54 pixels in.
    constexpr int ArrowLeft = 54;
    // The font is fitted to the width between the text box's left edge and two pixels before the
    // arrow.
    p.setFont(fittedFont(ControlPictures::arialFont(m_showSize ? 9 : 10.5, true), m_text,
                         ArrowLeft - 2 - textBox.left()));
    p.setPen(Colours::ComboText);
    p.drawText(textBox, Qt::AlignLeft | Qt::AlignTop, m_text);
    // The focus ring is drawn only when the focus came by keyboard.
    if (m_keyboardFocus && hasFocus())
        drawKeyboardFocus(p, rect());
}

void C_ComboBox::mousePressEvent(QMouseEvent* e) {
    m_pressed = true;
    // A press toggles the list directly, without resetting the highlight as toggleList does.
    m_dropped = !m_dropped;
    refresh();
    e->accept();
}

void C_ComboBox::mouseReleaseEvent(QMouseEvent* e) {
    m_pressed = false;
    // The release redraws the field with the released picture.
    refresh();
    e->accept();
}

void C_ComboBox::focusInEvent(QFocusEvent* e) {
    // keyboardFocusAfter decides from the focus reason whether the ring shows.
    m_keyboardFocus = keyboardFocusAfter(e->reason(), m_keyboardFocus);
    QWidget::focusInEvent(e);
}

void C_ComboBox::keyPressEvent(QKeyEvent* e) {
    const int key = e->key();
    if (!m_dropped) {
        // While closed, only a press key, F4, Up or Down opens the list, and that key does not
        // also move the highlight.
        const bool opens = isPressKey(*e) || key == Qt::Key_F4 || key == Qt::Key_Up || key == Qt::Key_Down;
        if (!opens) {
            QWidget::keyPressEvent(e);
            return;
        }
        m_dropped = true;
        refresh();
    } else if (isPressKey(*e)) {
        // A press key chooses the highlighted row.
        chooseRow(m_selected);
    } else if (key == Qt::Key_Escape) {
        // Escape drops the highlight back to the shown item and closes the list with no Click.
        m_selected = m_items.indexOf(m_text);
        m_dropped = false;
        refresh();
    } else if (const std::optional<int> row = listRowAfterKey(key, m_selected, int(m_items.size()))) {
        highlightRow(*row);
    } else {
        QWidget::keyPressEvent(e);
        return;
    }
    // Only handled keys are accepted, and the rest reach the parent.
    e->accept();
}

void C_ComboBox::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    // Losing focus closes an open list, keeping the shown text.
    if (m_dropped) {
        m_dropped = false;
        refresh();
    }
}

} // namespace ktv
