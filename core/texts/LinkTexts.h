#pragma once

#include "Text.h"

namespace ktv {

// The texts of the link: its status, whether the processor holds what the panel shows,
// the link's and the transfers' messages, the traffic log. Part of the text home
// (Texts.h, which includes this file).

// --- the link's status label
//: status label: no processor connected
inline constexpr Text StatusDisconnected{QT_TRANSLATE_NOOP("ktv", "未连接")};
//: status label: a processor of the expected model answers
inline constexpr Text StatusConnected{QT_TRANSLATE_NOOP("ktv", "连接成功")};
//: status label: a processor answered, but of another model
inline constexpr Text StatusWrongModel{QT_TRANSLATE_NOOP("ktv", "型号不匹配")};

// --- whether the processor holds what the panel shows (in the window's title)
//: the processor holds every setting the panel shows
inline constexpr Text StepInStep{QT_TRANSLATE_NOOP("ktv", "与处理器一致")};
//: the processor holds other values for some settings (changed in the panel only); %1 = how many
inline constexpr Text StepOnlyInPanel{QT_TRANSLATE_NOOP("ktv", "仅在面板中的设置：%1 项")};
//: connected, but the processor's settings have not been read (or uploaded) yet
inline constexpr Text StepNotKnown{QT_TRANSLATE_NOOP("ktv", "尚未读取处理器的设置")};
//: in step, and since when it is known: %1 = the time every setting was last read (14:02)
inline constexpr Text StepInStepChecked{QT_TRANSLATE_NOOP("ktv", "与处理器一致 · %1 核对")};
//: reading the processor found it holding other values than the panel; %1 = how many settings differ
inline constexpr Text StepProcessorDiffers{QT_TRANSLATE_NOOP("ktv", "处理器中有 %1 项设置与面板不同")};
//: every setting in step, but the key position the processor plays is not known (a key change that
//: was not acknowledged, or a processor connected again); choosing the key again makes it known
inline constexpr Text StepKeyNotKnown{QT_TRANSLATE_NOOP("ktv", "处理器的音乐变调未知：请重新选择变调")};
//: notice: the processor differs from the panel in most settings read, though it answers as the
//: expected model
inline constexpr Text NoticeAnotherProcessor{
    QT_TRANSLATE_NOOP("ktv", "处理器中大部分设置与面板不同 — 是另一台处理器吗？")};

// --- messages of the link, the transfers and the live edits
//: message box: no answer in time (or the port vanished); the link is dropped
inline constexpr Text LinkTimeoutMessage{QT_TRANSLATE_NOOP("ktv", "与目标通信连接超时，已断开连接。")};
//: second line of the time-out message when the processor stopped answering
inline constexpr Text LossNoAnswer{QT_TRANSLATE_NOOP("ktv", "处理器没有应答：请检查电缆和处理器的电源。")};
//: second line of the time-out message when the serial port went away
inline constexpr Text LossPortGone{QT_TRANSLATE_NOOP("ktv", "串口已不存在：USB 转串口适配器是否被拔出？")};
//: second line of the time-out message when a network serial server ended the connection
inline constexpr Text LossServerClosed{QT_TRANSLATE_NOOP("ktv", "串口服务器关闭了连接。")};
//: second line of the time-out message when the network or the system gave up the connection to a
//: network serial server (the server did not end it)
inline constexpr Text LossConnectionLost{
    QT_TRANSLATE_NOOP("ktv", "与串口服务器的网络连接已中断：请检查网络和串口服务器。")};
//: message box: read all / upload all without a connection
inline constexpr Text NotConnectedMessage{QT_TRANSLATE_NOOP("ktv", "还没有连接到目标机。")};
//: message box: the processor sent a value the panel cannot take
inline constexpr Text ReadErrorMessage{QT_TRANSLATE_NOOP("ktv", "从机器读数据时出错！")};
//: message box: Mute or Lock clicked without a connection
inline constexpr Text NotAvailableMessage{QT_TRANSLATE_NOOP("ktv", "不可用！")};
//: message box: Reset clicked; the panel holds the factory settings again
inline constexpr Text ResetDoneMessage{QT_TRANSLATE_NOOP("ktv", "已复位所有设置值！")};

// --- the traffic log
//: first line of the traffic log
inline constexpr Text LogHint{QT_TRANSLATE_NOOP("ktv", "双击清空显示 , 可拉长或宽")};
//: traffic log entry; %1 = the frame's bytes in hexadecimal, e.g. CD,02,00,02,03,0D
inline constexpr Text LogSentEntry{QT_TRANSLATE_NOOP("ktv", "发送: %1")};
//: traffic log entry; %1 = the byte received in hexadecimal
inline constexpr Text LogReceivedEntry{QT_TRANSLATE_NOOP("ktv", "接收: %1")};
//: traffic log entry: the keep-alive byte FC was sent
inline constexpr Text LogSyncEntry{QT_TRANSLATE_NOOP("ktv", "发送: FC 同步字")};
//: title of the traffic log window
inline constexpr Text LogWindowTitle{QT_TRANSLATE_NOOP("ktv", "通信指示器  双击清空显示  可拉长或宽")};
//: traffic log window: heading above what each port did in the last connection scan
inline constexpr Text LogLastScanHeading{QT_TRANSLATE_NOOP("ktv", "上次扫描端口：")};

} // namespace ktv
