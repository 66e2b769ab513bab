#pragma once

#include "core/link/PanelSession.h"
#include "ui/main/LayoutTables.h"
#include "ui/main/PanelDialogs.h"

#include <array>
#include <memory>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

class QLabel;

namespace ktv {

class C_Button;
class C_ComboBox;
class C_FlagBar;
class C_Option;
class C_OptionEx;
class C_ProgressBar;
class C_ScrollBar;
class CommIndicator;
class PowerOnFields;

// The one window logic of the panel, in the large (1) or small (2) layout. It binds
// the skinned controls to the panel state and forwards what the user does to the
// live edits, the transfers and the preset files; it holds no setting of its own.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    MainWindow(int layoutSize, PanelDialogs& dialogs, SessionOptions options = {},
               std::unique_ptr<SerialPort> port = nullptr);
    ~MainWindow() override;

    int layoutSize() const { return m_layout.layoutSize; }
    PanelSession& session() { return m_session; }
    PanelState& state() { return m_state; }
    DeviceLink& link() { return m_link; }
    ConnectionManager& connection() { return m_connection; }

    // Music page 0 (equaliser: seven bands and Out Limit) or 1 (auxiliary).
    void ShowMusicPage(int page);
    // The KTV row for a selector below 20, else the EFF row.
    void ShowEchoRow(std::uint8_t selector);
    // Puts the current modes' values on the faders and switches.
    void RefreshFaders();
    void showCommIndicator();

    // The controls, by their array names; the bank rows as the address table has them.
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
    CommIndicator* commIndicator() const { return m_commIndicator.get(); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    C_ScrollBar* makeBankFader(QWidget* parent, Bank bank, int slot);
    void makeMusicSwitch(int slot);
    // The fader of a fader slot, in its row's array.
    C_ScrollBar*& bankFader(Bank bank, int slot);
    void connectHandlers();
    void followState();
    void showSwitches();
    void setBusy(bool busy);
    void buttonClicked(int index);
    void showTransferResult(TransferResult result);
    void ImportPresetFile();
    void SavePresetFile();
    void muteLockResetClicked(int index);

    const LayoutGeometry& m_layout;
    PanelDialogs& m_dialogs;
    PanelSession m_session;
    // The session's parts, by the names the handlers use.
    PanelState& m_state = m_session.state();
    DeviceLink& m_link = m_session.link();
    ConnectionManager& m_connection = m_session.connection();
    BulkTransfers& m_transfers = m_session.transfers();
    LiveEdits& m_edits = m_session.edits();
    std::unique_ptr<CommIndicator> m_commIndicator;
    std::array<QLabel*, switchCount(Bank::Music)> m_switchLabels{}; // Label3 "EFF In C", Label6 "SUB Invert"
    QPixmap m_background;
    int m_busyDepth = 0;
    bool m_dragging = false;
    QPoint m_dragLast;
};

} // namespace ktv
