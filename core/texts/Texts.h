#pragma once

#include "LinkTexts.h"
#include "Text.h"

namespace ktv {

// Every text the user reads, in one place (the link's in LinkTexts.h, included here):
// Chinese is the source language, each text exactly as the panel shows it. Qt Linguist's
// lupdate extracts them from these files into translations/ktv_en.ts
// (scripts/update-translations.sh); the installed translation (Translations::install)
// replaces them. Device names (MUSIC1, KTV1, EFF In C, the fader captions and scale marks)
// are not language and stay where they are.

// --- preset files
//: message box; %1 = the model identifier QMX-510ZT
inline constexpr Text WrongModelFileMessage{QT_TRANSLATE_NOOP("ktv", "您导入的文件不是%1的配置文件。")};
//: message box: a preset file holds a value the panel cannot take
inline constexpr Text DataErrorMessage{QT_TRANSLATE_NOOP("ktv", "导入的数据有错误！")};
//: line beneath the data-error message: the first key the import refuses; %1 = the key, %2 = its value as
//: the file has it, %3 = what it takes (one of the Expected texts)
inline constexpr Text ImportBadKey{QT_TRANSLATE_NOOP("ktv", "%1=%2：应为%3")};
//: what a preset-file key takes; %1, %2 = the lowest and the highest number (a fraction is rounded)
inline constexpr Text ExpectedNumber{QT_TRANSLATE_NOOP("ktv", "%1 到 %2 之间的数")};
//: what a preset-file switch takes
inline constexpr Text ExpectedSwitch{QT_TRANSLATE_NOOP("ktv", "数字、True 或 False")};
//: %1 = the file's path
inline constexpr Text FileMissingMessage{QT_TRANSLATE_NOOP("ktv", "找不到文件“%1”。")};
//: %1 = the file's path, %2 = the system's reason
inline constexpr Text FileUnreadableMessage{QT_TRANSLATE_NOOP("ktv", "无法读取文件“%1”：%2")};
//: message box; %1 = the file's path, %2 = the system's reason
inline constexpr Text SaveFailedMessage{QT_TRANSLATE_NOOP("ktv", "无法保存配置文件“%1”：%2")};

// --- the main window
//: title of the window and of its message boxes
inline constexpr Text PanelTitle{QT_TRANSLATE_NOOP("ktv", "QMX-510ZT 控制面板")};
//: asked with Yes and No when the window is closed
inline constexpr Text ExitQuestion{QT_TRANSLATE_NOOP("ktv", "确定要退出应用程序吗？")};
//: a line beneath the exit question; %1 = how many settings the processor holds otherwise than the panel
inline constexpr Text UnsentSettingsNote{QT_TRANSLATE_NOOP("ktv", "%1 项设置尚未上传到处理器")};
// The four push buttons: read all, upload all, import, save.
inline constexpr Text ButtonCaptions[4] = {
    //: push button (63 x 26 pixels, small layout 43 x 23): read every setting from the processor
    {QT_TRANSLATE_NOOP("ktv", "读取")},
    //: push button: upload every setting to the processor
    {QT_TRANSLATE_NOOP("ktv", "上传")},
    //: push button: import a preset file
    {QT_TRANSLATE_NOOP("ktv", "导入")},
    //: push button: save a preset file
    {QT_TRANSLATE_NOOP("ktv", "保存")}};
// The two music pages: equaliser, auxiliary (C channel, SUB).
inline constexpr Text MusicPageCaptions[2] = {
    //: option of a music page (about 50 pixels of text): the equaliser
    {QT_TRANSLATE_NOOP("ktv", "均衡")},
    //: option of a music page: the auxiliary settings (C channel, SUB)
    {QT_TRANSLATE_NOOP("ktv", "辅助")}};
//: heading of the power-on limits of a master volume
inline constexpr Text PowerOnHeading{QT_TRANSLATE_NOOP("ktv", "开机")};
// The three power-on fields: lower limit, upper limit, power-on mode.
inline constexpr Text PowerOnFieldCaptions[3] = {
    //: label after a power-on field: the lowest master volume at power-on
    {QT_TRANSLATE_NOOP("ktv", "最小")},
    //: label after a power-on field: the highest master volume at power-on
    {QT_TRANSLATE_NOOP("ktv", "最大")},
    //: label after a power-on field: the power-on mode
    {QT_TRANSLATE_NOOP("ktv", "模式")}};
//: message box: Enter in a power-on limit field that is blank or above 80
inline constexpr Text PowerOnRangeMessage{QT_TRANSLATE_NOOP("ktv", "请输入 0 到 80 之间的整数。")};
//: caption of a push button that has not been given one
inline constexpr Text ButtonDefaultCaption{QT_TRANSLATE_NOOP("ktv", "按钮")};

// --- the window's context menu (right click on the background)
//: menu entry: undo, when there is nothing to undo
inline constexpr Text MenuUndo{QT_TRANSLATE_NOOP("ktv", "撤销")};
//: menu entry: undo; %1 = what the step changed, e.g. 音乐 57Hz, MUSIC3, 复位 (Reset), 导入 (import)
inline constexpr Text MenuUndoStep{QT_TRANSLATE_NOOP("ktv", "撤销 %1")};
//: menu entry: redo, when there is nothing to redo
inline constexpr Text MenuRedo{QT_TRANSLATE_NOOP("ktv", "重做")};
//: menu entry: redo; %1 = what the step changed, e.g. 57Hz
inline constexpr Text MenuRedoStep{QT_TRANSLATE_NOOP("ktv", "重做 %1")};
//: menu entry: import a preset file (opens a file dialog), as the 导入 button does
inline constexpr Text MenuImport{QT_TRANSLATE_NOOP("ktv", "导入…")};
//: menu entry: save the settings to a preset file (opens a file dialog), as the 保存 button does
inline constexpr Text MenuSave{QT_TRANSLATE_NOOP("ktv", "保存…")};
//: menu entry and title of its window: the settings the processor holds otherwise than the panel
inline constexpr Text MenuCompareWithProcessor{QT_TRANSLATE_NOOP("ktv", "与处理器比较")};
//: menu entry and title of the help window
inline constexpr Text MenuHelp{QT_TRANSLATE_NOOP("ktv", "帮助")};
//: menu entry: compare the panel's settings with a preset file (opens a file dialog)
inline constexpr Text MenuCompareWithFile{QT_TRANSLATE_NOOP("ktv", "与文件比较…")};
//: menu entry: open the folder of the automatic snapshots
inline constexpr Text MenuOpenSnapshots{QT_TRANSLATE_NOOP("ktv", "打开快照文件夹")};
//: message box after 打开快照文件夹 where no file manager could show the folder; %1 = the folder's path,
//: on a line of its own
inline constexpr Text SnapshotFolderMessage{
    QT_TRANSLATE_NOOP("ktv", "没有文件管理器能打开快照文件夹。自动快照保存在这个文件夹：\n%1")};
//: button of that message box: copies the folder's path to the clipboard (and closes the box)
inline constexpr Text CopyPathButton{QT_TRANSLATE_NOOP("ktv", "复制路径")};
//: menu entry: open the traffic log window
inline constexpr Text MenuTrafficLog{QT_TRANSLATE_NOOP("ktv", "通信记录")};
//: menu entry: about the program
inline constexpr Text MenuAbout{QT_TRANSLATE_NOOP("ktv", "关于")};
//: about box; %1 = program name, %2 = its version, %3 = the Qt version, %4 = the model, QMX-510ZT
inline constexpr Text AboutMessage{QT_TRANSLATE_NOOP("ktv", "%1\n版本：%2\nQt 版本：%3\n控制的机型：%4")};

// --- words drawn in the main window's background pictures (tools/main-pictures draws a
// set of pictures for each language from them; run tools/main-pictures/regenerate.sh
// after changing one or its translation)
//: background picture, before the row of key change buttons; panel lettering, in capitals
inline constexpr Text PictureKeyLabel{QT_TRANSLATE_NOOP("ktv", "音乐变调：")};
//: background picture, before the input buttons AUTO, BGM, AUX; panel lettering, in capitals
inline constexpr Text PictureInputLabel{QT_TRANSLATE_NOOP("ktv", "输入选择：")};
//: background picture, heading over the Read and Upload buttons (the amplifier's side); in capitals
inline constexpr Text PictureAmplifierHeading{QT_TRANSLATE_NOOP("ktv", "功放")};
//: background picture, heading over the Import and Save buttons (the computer's side); in capitals
inline constexpr Text PictureComputerHeading{QT_TRANSLATE_NOOP("ktv", "电脑")};

// --- the file dialogs
//: title of the open dialog
inline constexpr Text OpenPresetTitle{QT_TRANSLATE_NOOP("ktv", "浏览配置文件")};
//: title of the save dialog and of its replace question
inline constexpr Text SavePresetTitle{QT_TRANSLATE_NOOP("ktv", "保存配置文件")};
//: file type filter; the seven blanks after the pattern belong to it
inline constexpr Text PresetFilter{QT_TRANSLATE_NOOP("ktv", "音响配置文件 (*.txt)       ")};
//: asked with Yes and No; %1 = the file's path
inline constexpr Text ReplaceQuestion{QT_TRANSLATE_NOOP("ktv", "%1 已存在。\n要替换它吗？")};

// --- the start routine's refusals (the panel exits after them)
//: first paragraph of the display scaling message
inline constexpr Text ScalingWarning{QT_TRANSLATE_NOOP(
    "ktv", "应用程序检测到您的电脑的当前DPI设置为120或其它值（正常情况下是96DPI），本程序在非96DPI下"
           "显示可能不正常，因此建议将系统DPI更改为96DPI。")};
//: second paragraph of the display scaling message
inline constexpr Text ScalingHowToXp{QT_TRANSLATE_NOOP(
    "ktv", "XP系统请按下面方法更改： 在“桌面”上点击右键，选择“属性”，在“设置”选项卡上点“高级”，然后在"
           "“常规”选项卡上将DPI设置改为“正常尺寸（96DPI）”，重新启动电脑即可")};
//: third paragraph of the display scaling message
inline constexpr Text ScalingHowToVista{QT_TRANSLATE_NOOP(
    "ktv", "Vista系统请按下面方法更改： 在“桌面”上点击右键，选择“个性化”，在左边的任务项处点击“调整字体"
           "大小(DPI)”然后选择默认比例，重新启动电脑即可")};
//: last paragraph of the display scaling message
inline constexpr Text ScalingExitNote{QT_TRANSLATE_NOOP("ktv", "点击确定退出应用程序。")};
//: message box: the screen is smaller than 930 x 560 pixels
inline constexpr Text LowResolutionMessage{
    QT_TRANSLATE_NOOP("ktv", "您的电脑显示器分辨率太低,至少需要930*560才能正常显示本程序界面,按确定退出.")};

// --- why a connection scan found no processor, per port (ktv-ctl prints these too).
// English source texts: these are diagnostics first written for the terminal.
//: scan result of a port: the path names no device
inline constexpr Text ScanNoSuchDevice{QT_TRANSLATE_NOOP("ktv", "no such device")};
//: scan result of a port: the user may not open it and its group is unknown
inline constexpr Text ScanPermissionDenied{QT_TRANSLATE_NOOP("ktv", "permission denied")};
//: scan result of a port: the user may not open it; %1 = the device's group, e.g. dialout. Keep the command
//: as it is.
inline constexpr Text ScanPermissionDeniedGroup{QT_TRANSLATE_NOOP(
    "ktv",
    "permission denied (the device belongs to group %1): sudo usermod -aG %1 $USER, then log in again")};
//: scan result of a port: another program has it open
inline constexpr Text ScanBusy{QT_TRANSLATE_NOOP("ktv", "busy, held by another program")};
//: scan result of a port on Windows: another program has it open; %1 = the system's words, e.g. Access is
//: denied.
inline constexpr Text ScanBusySystem{QT_TRANSLATE_NOOP("ktv", "%1 (another program has the port open)")};
//: scan result of a port; %1 = the system's reason
inline constexpr Text ScanOpenFailed{QT_TRANSLATE_NOOP("ktv", "cannot be opened: %1")};
//: scan result of a network port (tcp://HOST:PORT) whose name is not of that form. Keep tcp://HOST:PORT as
//: it is.
inline constexpr Text ScanBadAddress{
    QT_TRANSLATE_NOOP("ktv", "not a network port of the form tcp://HOST:PORT")};
//: scan result of a network port: the host name does not resolve; %1 = the host name
inline constexpr Text ScanNoSuchHost{QT_TRANSLATE_NOOP("ktv", "no such host: %1")};
//: scan result of a network port: the host answered, but no server listens on that port
inline constexpr Text ScanRefused{
    QT_TRANSLATE_NOOP("ktv", "connection refused (check the serial server and the port number)")};
//: scan result of a network port: the host did not take the connection in time
inline constexpr Text ScanConnectTimedOut{
    QT_TRANSLATE_NOOP("ktv", "the connection was not accepted in time (check the address and the network)")};
//: scan result of a network port, and why a link was lost: the server ended the connection (it may be
//: serving another client)
inline constexpr Text ScanServerClosed{QT_TRANSLATE_NOOP("ktv", "the server closed or reset the connection")};
//: scan result of a port: nothing answered (cable, processor switched off)
inline constexpr Text ScanNoAnswer{
    QT_TRANSLATE_NOOP("ktv", "no answer (check the cable and that the processor is on)")};
//: scan result of a port; %1 = the model byte that answered, e.g. 0x10
inline constexpr Text ScanOtherModel{
    QT_TRANSLATE_NOOP("ktv", "a processor of another model answered (model byte %1)")};
//: scan result of a port: the processor answered
inline constexpr Text ScanConnected{QT_TRANSLATE_NOOP("ktv", "connected")};
//: after a scan that found no processor (Windows): the COM ports the system has; %1 = their names, e.g.
//: COM1, COM15
inline constexpr Text SystemComPorts{QT_TRANSLATE_NOOP("ktv", "COM ports of this system: %1")};
//: after a scan that found no processor (Windows): the system has no COM port at all
inline constexpr Text SystemNoComPorts{QT_TRANSLATE_NOOP(
    "ktv", "this system has no COM port (is the USB-serial adapter plugged in and its driver installed?)")};
//: after a scan that found no processor (Windows): a COM port numbered beyond COM12 was not scanned; %1 =
//: its name, e.g. COM15. Keep --port as it is; the Device Manager path as Windows words it.
inline constexpr Text ComPortBeyondScan{QT_TRANSLATE_NOOP(
    "ktv", "%1 is not among COM1..COM12, the ports scanned: start with --port %1, or give it a number up "
           "to 12 in Device Manager (Ports (COM & LPT) > the adapter > Properties > Port Settings > "
           "Advanced > COM Port Number)")};

// --- what each control is, for its tooltip and for assistive technology (screen readers)
//: the music row, its master volume and power-on fields (also as their group in the comparison)
inline constexpr Text HintMusic{QT_TRANSLATE_NOOP("ktv", "音乐")};
//: the microphone row, its master volume and power-on fields
inline constexpr Text HintMic{QT_TRANSLATE_NOOP("ktv", "话筒")};
//: the echo row (KTV presets)
inline constexpr Text HintEcho{QT_TRANSLATE_NOOP("ktv", "回声")};
//: the effect row (EFF presets), the effect master volume and power-on fields
inline constexpr Text HintEffect{QT_TRANSLATE_NOOP("ktv", "效果")};
//: name of a fader of a row; %1 = the row (音乐, 话筒, ...), %2 = the fader's caption, e.g. 57Hz
inline constexpr Text HintRowControl{QT_TRANSLATE_NOOP("ktv", "%1 %2")};
//: name of a master volume; %1 = its group (音乐, 话筒, 效果)
inline constexpr Text HintMasterVolume{QT_TRANSLATE_NOOP("ktv", "%1总音量")};
//: first tooltip line; %1 = what the control is, %2 = its lowest setting, %3 = its highest (-10dB, +10dB)
inline constexpr Text HintRange{QT_TRANSLATE_NOOP("ktv", "%1，%2..%3")};
//: first tooltip line of a push button; %1 = its caption, %2 = what it does
inline constexpr Text HintPurpose{QT_TRANSLATE_NOOP("ktv", "%1：%2")};
//: tooltip: how a fader is moved
inline constexpr Text HintFaderUse{
    QT_TRANSLATE_NOOP("ktv", "拖动推子钮；鼠标停在推子钮上时，按↑/↓键每次调一级")};
//: tooltip: how a slide switch is used
inline constexpr Text HintSwitchUse{QT_TRANSLATE_NOOP("ktv", "单击右半边打开，单击左半边关闭")};
//: tooltip: how a slide switch is used whose right half switches it off (EFF In C)
inline constexpr Text HintInvertedSwitchUse{QT_TRANSLATE_NOOP("ktv", "单击左半边打开，单击右半边关闭")};
//: tooltip: how an option is used
inline constexpr Text HintOptionUse{QT_TRANSLATE_NOOP("ktv", "单击选择")};
//: tooltip: how Mute and Lock are used
inline constexpr Text HintToggleUse{QT_TRANSLATE_NOOP("ktv", "单击切换开或关")};
//: tooltip: how a push button (and Reset) is used
inline constexpr Text HintButtonUse{QT_TRANSLATE_NOOP("ktv", "单击执行")};
//: tooltip: how a mode drop-down is used
inline constexpr Text HintComboUse{QT_TRANSLATE_NOOP("ktv", "单击打开列表，再单击一项选择")};
//: tooltip: how a power-on limit field is used
inline constexpr Text HintLimitFieldUse{QT_TRANSLATE_NOOP("ktv", "输入数字，按Enter键确认")};
//: tooltip: how a power-on spin (and the read-only mode field beside it) is used
inline constexpr Text HintSpinUse{QT_TRANSLATE_NOOP("ktv", "单击上下箭头调节")};
//: state of a switch or an option (assistive technology, comparisons), the ends of a switch's range
inline constexpr Text HintOn{QT_TRANSLATE_NOOP("ktv", "开")};
//: see HintOn
inline constexpr Text HintOff{QT_TRANSLATE_NOOP("ktv", "关")};
//: name of a key change option; %1 = the key, e.g. b3, #2 or HintNaturalKey
inline constexpr Text HintKeyChange{QT_TRANSLATE_NOOP("ktv", "音乐变调 %1")};
//: the natural key among the key change options
inline constexpr Text HintNaturalKey{QT_TRANSLATE_NOOP("ktv", "原调")};
//: name of an input selector option; %1 = AUTO, BGM or AUX
inline constexpr Text HintInputSelect{QT_TRANSLATE_NOOP("ktv", "输入选择 %1")};
//: undo/redo entries and notices: what the connect-time synchronisation wrote over the processor's own
//: values in the current modes
inline constexpr Text ConnectWrittenName{QT_TRANSLATE_NOOP("ktv", "连接时写入的设置")};
//: the Mute, Lock and Reset option buttons, also the settings' names in the comparisons and in undo
inline constexpr Text HintMuteLockReset[3] = {{QT_TRANSLATE_NOOP("ktv", "静音")},
                                              {QT_TRANSLATE_NOOP("ktv", "锁定")},
                                              {QT_TRANSLATE_NOOP("ktv", "复位")}};
//: what Reset does
inline constexpr Text HintResetPurpose{QT_TRANSLATE_NOOP("ktv", "恢复全部出厂设置")};
//: what the four push buttons do: read all, upload all, import, save
inline constexpr Text HintButtonPurposes[4] = {{QT_TRANSLATE_NOOP("ktv", "从功放读取全部设置")},
                                               {QT_TRANSLATE_NOOP("ktv", "把全部设置上传到功放")},
                                               {QT_TRANSLATE_NOOP("ktv", "从配置文件导入全部设置")},
                                               {QT_TRANSLATE_NOOP("ktv", "把全部设置保存到配置文件")}};
//: the three mode drop-downs: music mode, microphone mode, echo or effect preset
inline constexpr Text HintModeCombos[3] = {{QT_TRANSLATE_NOOP("ktv", "音乐模式")},
                                           {QT_TRANSLATE_NOOP("ktv", "话筒模式")},
                                           {QT_TRANSLATE_NOOP("ktv", "回声/效果预设")}};
//: name of a music page option; %1 = its caption (均衡 or 辅助)
inline constexpr Text HintMusicPage{QT_TRANSLATE_NOOP("ktv", "音乐页面：%1")};
//: the transfer progress bar
inline constexpr Text HintProgress{QT_TRANSLATE_NOOP("ktv", "传输进度")};
//: name of a power-on field; %1 = its group (音乐, 话筒, 效果), %2 = its caption (最小, 最大, 模式)
inline constexpr Text HintPowerOnField{QT_TRANSLATE_NOOP("ktv", "%1开机%2")};
// --- automatic snapshots and the comparison with a preset file
//: shown once, unobtrusively, when an automatic snapshot could not be written; %1 = why (names the file)
inline constexpr Text SnapshotFailedMessage{QT_TRANSLATE_NOOP("ktv", "自动快照未能保存：%1")};
//: ktv-panel --demo: the simulated processor could not be started, and the panel then stays
//: unconnected (never a real port); %1 = why (names the program)
inline constexpr Text DemoFailedMessage{
    QT_TRANSLATE_NOOP("ktv", "无法启动演示用的模拟处理器：%1\n演示不会连接任何端口，真实的处理器不受影响。")};
//: title of the comparison window; %1 = the preset file's path
inline constexpr Text CompareTitle{QT_TRANSLATE_NOOP("ktv", "与文件比较：%1")};
//: columns of the comparison: bank (or group), mode, setting, the panel's value, the file's value
inline constexpr Text CompareColumns[5] = {{QT_TRANSLATE_NOOP("ktv", "分组")},
                                           {QT_TRANSLATE_NOOP("ktv", "模式/预设")},
                                           {QT_TRANSLATE_NOOP("ktv", "参数")},
                                           {QT_TRANSLATE_NOOP("ktv", "面板值")},
                                           {QT_TRANSLATE_NOOP("ktv", "文件值")}};
//: below the comparison table; %1 = how many settings differ
inline constexpr Text CompareCount{QT_TRANSLATE_NOOP("ktv", "不同的设置：%1")};
//: button of the comparison window: copies the table as text
inline constexpr Text CompareCopy{QT_TRANSLATE_NOOP("ktv", "复制为文本")};
//: group of the settings that belong to no bank: input selection, EXCITER, Mute, Lock
inline constexpr Text GlobalSettingsGroup{QT_TRANSLATE_NOOP("ktv", "全局")};
//: the input selector (AUTO, BGM, AUX) as a setting
inline constexpr Text InputSelectSetting{QT_TRANSLATE_NOOP("ktv", "输入选择")};
//: value of the input selector when no input is selected
inline constexpr Text NoInputValue{QT_TRANSLATE_NOOP("ktv", "无")};

// --- what just happened (a short line in the window's top strip, no box to click away)
//: the read of every setting is running
inline constexpr Text NoticeReading{QT_TRANSLATE_NOOP("ktv", "正在读取…")};
//: the upload of every setting is running
inline constexpr Text NoticeUploading{QT_TRANSLATE_NOOP("ktv", "正在上传…")};
//: a read completed; %1 = how many settings were read (211)
inline constexpr Text NoticeRead{QT_TRANSLATE_NOOP("ktv", "读取了 %1 项设置")};
//: an upload completed and every setting read back matched; %1 = how many settings (211)
inline constexpr Text NoticeUploadVerified{QT_TRANSLATE_NOOP("ktv", "已上传并核对 %1 项设置")};
//: an upload completed, but reading back found settings the processor kept otherwise; %1 = how many
inline constexpr Text NoticeNotTaken{QT_TRANSLATE_NOOP("ktv", "处理器没有采用 %1 项设置")};
//: message box after such an upload; %1 = how many, %2 = the settings, one a line (group, mode, setting)
inline constexpr Text NotTakenMessage{QT_TRANSLATE_NOOP("ktv", "上传后核对：处理器没有采用 %1 项设置：\n%2")};
//: a preset file was saved; %1 = its name
inline constexpr Text NoticeSaved{QT_TRANSLATE_NOOP("ktv", "已保存：%1")};
//: a preset file was imported into the panel only; %1 = its name
inline constexpr Text NoticeImported{QT_TRANSLATE_NOOP("ktv", "已导入：%1（上传后处理器才采用）")};
//: connecting wrote the panel's current modes over settings the processor held otherwise; %1 = how many
inline constexpr Text NoticeConnectOverwrote{
    QT_TRANSLATE_NOOP("ktv", "连接时写入了 %1 项与处理器不同的设置 — 撤销可恢复处理器原有的设置")};
//: Reset changed the panel only
inline constexpr Text NoticeReset{QT_TRANSLATE_NOOP("ktv", "面板已复位（上传后处理器才采用）")};
//: an undo; %1 = what the step changed, as in the menu's 撤销 entry
inline constexpr Text NoticeUndone{QT_TRANSLATE_NOOP("ktv", "已撤销：%1")};
//: a redo; %1 = what the step changed
inline constexpr Text NoticeRedone{QT_TRANSLATE_NOOP("ktv", "已重做：%1")};

// --- the comparison with the processor
//: tooltip of the sign that tells whether the processor holds what the panel shows; %1 = its key
inline constexpr Text StepSignTip{QT_TRANSLATE_NOOP("ktv", "显示仅在面板中的设置（%1）")};
//: column of that comparison: the value the processor holds
inline constexpr Text ProcessorValueColumn{QT_TRANSLATE_NOOP("ktv", "处理器值")};

// --- the help window (F1)
//: heading of the help window's list of keys
inline constexpr Text HelpKeysHeading{QT_TRANSLATE_NOOP("ktv", "键盘")};
//: help, keys: moving between controls
inline constexpr Text HelpKeyTab{QT_TRANSLATE_NOOP("ktv", "在控件之间移动（有键盘焦点的控件带虚线框）")};
//: help, keys: a focused fader; the keys are listed before this text
inline constexpr Text HelpKeyFader{
    QT_TRANSLATE_NOOP("ktv", "推子：一格、十分之一、到最上或最下（鼠标停在推子旋钮上时也可用方向键）")};
//: help, keys: Up and Down in a power-on field (the spin beside it has small arrows)
inline constexpr Text HelpKeyPowerOn{
    QT_TRANSLATE_NOOP("ktv", "开机设置栏：与旁边的上下小箭头相同（输入数字后按 Enter 确认）")};
//: help, keys: Space and Enter on a focused control
inline constexpr Text HelpKeyPress{
    QT_TRANSLATE_NOOP("ktv", "按下按钮、切换开关、打开模式列表并选择（Esc 关闭列表）")};
//: help, keys: the Menu key and Shift+F10
inline constexpr Text HelpKeyMenu{QT_TRANSLATE_NOOP("ktv", "在有键盘焦点的控件处打开右键菜单")};
//: heading of the help window's part on the sign at the top of the window
inline constexpr Text HelpStepHeading{QT_TRANSLATE_NOOP("ktv", "窗口顶部的状态")};
//: help: what 与处理器一致 means
inline constexpr Text HelpStepInStep{QT_TRANSLATE_NOOP("ktv", "处理器保存的设置与面板显示的完全相同。")};
//: help: what 仅在面板中的设置 means
inline constexpr Text HelpStepOnlyInPanel{QT_TRANSLATE_NOOP(
    "ktv", "这些设置只在面板中改过（复位、导入、锁定、开机设置、断开时的改动），处理器仍是原来的值；"
           "上传后处理器才采用。点击该状态可查看这些设置。")};
//: help: what 尚未读取处理器的设置 means
inline constexpr Text HelpStepNotKnown{
    QT_TRANSLATE_NOOP("ktv", "连接后还没有读取或上传，面板不知道处理器保存的设置；读取一次即可。")};
//: help: what 处理器中有 N 项设置与面板不同 means
inline constexpr Text HelpStepProcessorDiffers{QT_TRANSLATE_NOOP(
    "ktv", "面板在后台逐项读取处理器，发现处理器中的这些设置与面板不同（可能被其他程序改过，或换了处理器）。"
           "点击该状态可查看，并选择上传面板的设置或读取处理器的设置。")};
//: help: what 处理器的音乐变调未知 means
inline constexpr Text HelpStepKeyNotKnown{QT_TRANSLATE_NOOP(
    "ktv",
    "变调无法从处理器读取；一次变调没有得到确认，或重新连接后，面板不知道处理器的变调。重新选择变调即可。")};
//: help: the background reads and how to turn them off; %1 = the context menu's switch (MenuWatch)
inline constexpr Text HelpWatch{QT_TRANSLATE_NOOP(
    "ktv",
    "连接后面板在线路空闲时逐项读取处理器的设置（约 30 秒一轮），状态后的时间是最近一次全部核对的时间。"
    "右键菜单的“%1”可关闭后台读取。")};
//: the window's context menu: the switch of the background reads of the processor
inline constexpr Text MenuWatch{QT_TRANSLATE_NOOP("ktv", "后台核对处理器")};
//: help: where the automatic snapshots are; %1 = the folder
inline constexpr Text HelpSnapshots{
    QT_TRANSLATE_NOOP("ktv", "每次读取、上传之后以及导入、复位之前，面板自动保存一份快照，在这个文件夹：%1")};
//: heading of the help window's part on snapshots
inline constexpr Text HelpSnapshotsHeading{QT_TRANSLATE_NOOP("ktv", "自动快照")};

// --- ktv-panel's command line (--help, refused arguments; "ktv-panel: " goes before each message)
//: ktv-panel --help; %1 = the separator of KTV_PANEL_PORTS, %2 = exit status without a display,
//: %3 = exit status for refused arguments. Keep the options, PATH, HOST:PORT and the line structure.
inline constexpr Text PanelUsage{
    QT_TRANSLATE_NOOP("ktv", "用法：ktv-panel [--port PATH]... [--lang zh|en] [--demo]\n"
                             "      ktv-panel --help | --version\n"
                             "\n"
                             "卡拉OK功放声音处理器的控制面板。它自己在 COM1..COM12 上寻找处理器，\n"
                             "需要图形桌面。\n"
                             "\n"
                             "  --port PATH    把 PATH 作为 COM1..COM12 中的下一个（可重复）；\n"
                             "                 tcp://HOST:PORT 是网络上的串口服务器\n"
                             "  --lang zh|en   说中文或英文（默认：系统的语言）\n"
                             "  --demo         在本机上对模拟处理器（面板旁边的 ktv-sim）运行，\n"
                             "                 代替 COM1\n"
                             "  -h, --help     显示本帮助并退出\n"
                             "  --version      显示程序的名称和版本并退出\n"
                             "\n"
                             "也接受 Qt 自己的选项（-platform NAME、-display NAME 等）。\n"
                             "没有 --port 时，端口取自 KTV_PANEL_PORTS（以 %1 分隔），否则用系统的串口。\n"
                             "\n"
                             "退出状态：面板结束时为 0，无法打开显示时为 %2，参数不被接受时为 %3。\n")};
//: ktv-panel's refusal: an option given without its value; %1 = the option, %2 = what its value is
inline constexpr Text ArgumentNeedsValue{QT_TRANSLATE_NOOP("ktv", "%1 需要%2")};
//: what --port takes
inline constexpr Text PortValue{QT_TRANSLATE_NOOP("ktv", "设备路径")};
//: what --lang takes
inline constexpr Text LanguageValue{QT_TRANSLATE_NOOP("ktv", "zh 或 en")};
//: ktv-panel's refusal; %1 = the option
inline constexpr Text UnknownOption{QT_TRANSLATE_NOOP("ktv", "未知选项 %1")};
//: ktv-panel's refusal; %1 = the argument
inline constexpr Text UnexpectedArgument{QT_TRANSLATE_NOOP("ktv", "多余的参数“%1”")};
//: ktv-panel: --lang names no language it has; %1 = what it named
inline constexpr Text UnknownLanguage{
    QT_TRANSLATE_NOOP("ktv", "--lang 只接受 zh 或 en，不接受“%1”；使用系统的语言")};
//: ktv-panel without a display; %1, %2 = DISPLAY and WAYLAND_DISPLAY (NAME=value or DisplayVariableNotSet)
inline constexpr Text NoDisplayMessage{
    QT_TRANSLATE_NOOP("ktv", "无法打开显示（%1，%2）。面板需要图形桌面；ktv-ctl 在命令行上完成它的工作。")};
//: how an environment variable stands in NoDisplayMessage; %1 = its name, DISPLAY or WAYLAND_DISPLAY
inline constexpr Text DisplayVariableNotSet{QT_TRANSLATE_NOOP("ktv", "%1 未设置")};
//: ktv-panel: a translation file could not be loaded
inline constexpr Text TranslationMissing{QT_TRANSLATE_NOOP("ktv", "缺少一个翻译，部分文字保持原文")};

} // namespace ktv
