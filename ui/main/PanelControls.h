#pragma once

#include "ui/main/ControlTable.h"
#include "ui/main/LayoutTables.h"

#include <array>
#include <cstdint>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <vector>

class QLabel;
class QPushButton;
class QWidget;

namespace ktv {

class C_Button;
class C_ComboBox;
class C_FlagBar;
class C_Option;
class C_OptionEx;
class C_ProgressBar;
class C_ScrollBar;
class PanelState;
class PowerOnFields;

// The controls of the main window by their array names, made and placed from one
// layout's tables. They only show and hide here; ControlBindings binds them to the
// session.
struct PanelControls {
    // The bank rows as the address table has them.
    std::array<C_ScrollBar*, faderCount(Bank::Music)> C_ScrollBar7{};
    std::array<C_ScrollBar*, faderCount(Bank::Mic)> C_ScrollBar1{};
    std::array<C_ScrollBar*, faderCount(Bank::Ktv)> C_ScrollBar3{};
    std::array<C_ScrollBar*, faderCount(Bank::Eff)> C_ScrollBar2{};
    std::array<C_ScrollBar*, 3> C_ScrollBar4{}; // master volumes
    C_FlagBar* C_FlagBar1 = nullptr;            // EXCITER
    std::array<C_FlagBar*, switchCount(Bank::Music)>
        MusicSwitch{};                         // C_FlagBar2 EFF In C, C_FlagBar3 SUB Invert
    std::array<C_ComboBox*, 3> ModeCombo{};    // C_ComboBox1..3: music, mic, KTV/EFF
    std::array<C_Option*, 3> C_Option1{};      // music page options (2 hidden)
    std::array<C_OptionEx*, 11> C_OptionEx1{}; // key change
    std::array<C_OptionEx*, 3> C_OptionEx2{};  // AUTO, BGM, AUX
    std::array<C_OptionEx*, 3> C_OptionEx3{};  // Mute, Lock, Reset
    std::array<C_Button*, 4> C_Button1{};      // 读取, 上传, 导入, 保存
    C_ProgressBar* C_ProgressBar1 = nullptr;
    QLabel* Label4 = nullptr;                         // connection status
    std::array<QLabel*, CaptionStripCount> Picture{}; // caption strips Picture1..5
    QWidget* Frame1 = nullptr;
    QWidget* Frame2 = nullptr;
    PowerOnFields* powerOn = nullptr;
    std::array<QLabel*, switchCount(Bank::Music)> switchLabels{}; // Label3 "EFF In C", Label6 "SUB Invert"
    QPixmap background;
    // Our own, in the title strip: what just happened, and whether the processor holds
    // what the panel shows (a click shows the settings only in the panel).
    QLabel* notice = nullptr;
    QPushButton* stepSign = nullptr;
    QRect topStrip;     // pixels
    QString noticeText; // whole, as the notice may show it shortened

    // Makes every control on `window` in the panel's stacking order; the status label
    // starts with `statusText`. The main resource must be initialised.
    void build(QWidget* window, const LayoutGeometry& layout, PanelState& state, const QString& statusText);

    // Places the sign at the strip's right end, as wide as its text, and the notice in
    // the rest of it, its text shortened in the middle when it does not fit.
    void placeTopStrip();
    void showNotice(const QString& text);
    // Every control the keyboard reaches, in the order Tab walks them: each row from its
    // mode list across its faders to its master volume and power-on fields, then the
    // key, input and switch rows, the four buttons and the sign. Hidden ones are skipped
    // by Tab.
    std::vector<QWidget*> keyboardOrder() const;

    // The fader of a fader slot, in its row's array.
    C_ScrollBar*& bankFader(Bank bank, int slot);
    // A control of the control table by its array and index.
    QWidget* control(ControlArray array, int index) const;

    // Music page 0 (equaliser: seven bands and Out Limit) or 1 (auxiliary).
    void ShowMusicPage(int page);
    // The KTV row for a selector below 20, else the EFF row.
    void ShowEchoRow(std::uint8_t selector);

private:
    C_ScrollBar* makeBankFader(QWidget* parent, const LayoutGeometry& layout, Bank bank, int slot);
    void makeMusicSwitch(int slot);
};

} // namespace ktv
