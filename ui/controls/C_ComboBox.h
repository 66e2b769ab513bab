#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

namespace ktv {

class ComboListWindow;

// Skinned drop-down list. A press on the field opens or closes a floating list (a
// top-level tool window without a task-bar entry, kept on top) below the field, or
// above it near the bottom of the screen. Moving over the open list highlights the row
// under the pointer; a press on it chooses that row, hides the list and then raises
// Click(E_Index) once. TopIndex writes are silent.
//
// With the keyboard focus (Tab): Space, Enter, F4, Alt+Down, Up or Down open the list; in
// the open list Up, Down, Home and End move the highlight, Space or Enter chooses it
// (as a press on it would) and Escape closes the list without a choice.
class C_ComboBox : public QWidget {
    Q_OBJECT
public:
    explicit C_ComboBox(QWidget* parent = nullptr);
    ~C_ComboBox() override;

    void AddItem(const QString& ItemStr);
    int TopIndex() const { return m_selected; }
    void SetTopIndex(int n); // held to item count - 1; -1 selects none
    bool ShowSize() const { return m_showSize; }
    void SetShowSize(bool compact);

    // Inspection for the host and tests.
    QStringList Items() const { return m_items; }
    QString displayedText() const { return m_text; }
    bool dropped() const { return m_dropped; }
    bool pressed() const { return m_pressed; }
    QWidget* listWindow() const;
    // Opens the list, or closes it without a choice, as a press on the field does.
    void toggleList();
    static constexpr int ListFontPointSize = 9;

    QSize sizeHint() const override;

signals:
    void Click(int E_Index);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    friend class ComboListWindow;
    void refresh();
    void highlightAt(double y);
    void chooseAt(double y);
    void chooseRow(int row);
    void highlightRow(int row);
    void sizeToPicture();
    void announceText(); // tells assistive technology the shown item changed
    // Tells assistive technology the list opened or closed (its items come and go with
    // it), or the highlighted row moved.
    void announceList(bool droppedBefore);

    QStringList m_items;
    int m_selected = -1;
    QString m_text = QStringLiteral("0");
    bool m_showSize = false;
    bool m_pressed = false;
    bool m_dropped = false;
    bool m_keyboardFocus = false; // the focus last came by the keyboard: a focus frame shows it
    ComboListWindow* m_list = nullptr;
};

} // namespace ktv
