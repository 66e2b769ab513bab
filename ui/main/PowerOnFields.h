#pragma once

#include "core/link/EditStep.h"
#include "core/params/PanelState.h"
#include "ui/main/LayoutTables.h"

#include <array>
#include <QObject>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QScrollBar;
class QWidget;

namespace ktv {

// The power-on column beside each master volume: per group a lower limit, an upper
// limit and a power-on mode, each a text box Text1(k) with a spin VScroll1(k). The
// widgets only show PanelState and forward what the user does; the rules live there.
class PowerOnFields : public QObject {
    Q_OBJECT
public:
    PowerOnFields(QWidget* window, PanelState& state, const LayoutGeometry& layout);

    QLineEdit* text(int k) const { return Text1[k]; }
    QScrollBar* spin(int k) const { return VScroll1[k]; }

signals:
    // Enter confirmed a field whose text cannot be the setting (blank, over 80).
    void confirmRefused(int k);
    // A field confirmed or spun changed the settings.
    void edited(const ktv::EditStep& step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showField(int k);
    // Runs a confirmation or spin of field k and reports what it changed.
    template <class Change> bool changeField(int k, Change change);
    // The history keys while field k has the focus: its own typing undo while it is
    // being typed in (red), else the window's.
    bool historyKeyEvent(int k, QKeyEvent* key);

    PanelState& state;
    std::array<QLineEdit*, PowerOnFieldCount> Text1{};
    std::array<QScrollBar*, PowerOnFieldCount> VScroll1{};
    bool syncing = false;
};

} // namespace ktv
