#include "core/link/BulkTransfers.h"
#include "core/link/CommLog.h"
#include "core/link/DeviceLink.h"
#include "core/link/PortScanResult.h"
#include "core/presets/PresetComparison.h"
#include "core/presets/PresetFile.h"
#include "core/texts/Texts.h"
#include "core/texts/Translations.h"
#include "tests/support/ChineseText.h"
#include "tests/support/FakePort.h"
#include "tests/support/MarkingTranslator.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QXmlStreamReader>

using namespace ktv;

namespace {
QString marked(const Text& text) {
    return MarkingTranslator::marked(text);
}

// The one place where the texts are written out a second time, on purpose: each
// named text against the bytes the panel must show.
struct PinnedText {
    const char* name;
    Text text;
    const char* exact;
};
const PinnedText PinnedTexts[] = {
    {"StatusDisconnected", StatusDisconnected, "未连接"},
    {"StatusConnected", StatusConnected, "连接成功"},
    {"StatusWrongModel", StatusWrongModel, "型号不匹配"},
    {"StepInStep", StepInStep, "与处理器一致"},
    {"StepOnlyInPanel", StepOnlyInPanel, "仅在面板中的设置：%1 项"},
    {"StepNotKnown", StepNotKnown, "尚未读取处理器的设置"},
    {"LinkTimeoutMessage", LinkTimeoutMessage, "与目标通信连接超时，已断开连接。"},
    {"LossNoAnswer", LossNoAnswer, "处理器没有应答：请检查电缆和处理器的电源。"},
    {"LossPortGone", LossPortGone, "串口已不存在：USB 转串口适配器是否被拔出？"},
    {"LossServerClosed", LossServerClosed, "串口服务器关闭了连接。"},
    {"LossConnectionLost", LossConnectionLost, "与串口服务器的网络连接已中断：请检查网络和串口服务器。"},
    {"NotConnectedMessage", NotConnectedMessage, "还没有连接到目标机。"},
    {"ReadErrorMessage", ReadErrorMessage, "从机器读数据时出错！"},
    {"NotAvailableMessage", NotAvailableMessage, "不可用！"},
    {"ResetDoneMessage", ResetDoneMessage, "已复位所有设置值！"},
    {"LogHint", LogHint, "双击清空显示 , 可拉长或宽"},
    {"LogSentEntry", LogSentEntry, "发送: %1"},
    {"LogReceivedEntry", LogReceivedEntry, "接收: %1"},
    {"LogSyncEntry", LogSyncEntry, "发送: FC 同步字"},
    {"LogWindowTitle", LogWindowTitle, "通信指示器  双击清空显示  可拉长或宽"},
    {"LogLastScanHeading", LogLastScanHeading, "上次扫描端口："},
    {"WrongModelFileMessage", WrongModelFileMessage, "您导入的文件不是%1的配置文件。"},
    {"DataErrorMessage", DataErrorMessage, "导入的数据有错误！"},
    {"ImportBadKey", ImportBadKey, "%1=%2：应为%3"},
    {"ExpectedNumber", ExpectedNumber, "%1 到 %2 之间的数"},
    {"ExpectedSwitch", ExpectedSwitch, "数字、True 或 False"},
    {"FileMissingMessage", FileMissingMessage, "找不到文件“%1”。"},
    {"FileUnreadableMessage", FileUnreadableMessage, "无法读取文件“%1”：%2"},
    {"SaveFailedMessage", SaveFailedMessage, "无法保存配置文件“%1”：%2"},
    {"PanelTitle", PanelTitle, "QMX-510ZT 控制面板"},
    {"ExitQuestion", ExitQuestion, "确定要退出应用程序吗？"},
    {"ButtonCaptions[0]", ButtonCaptions[0], "读取"},
    {"ButtonCaptions[1]", ButtonCaptions[1], "上传"},
    {"ButtonCaptions[2]", ButtonCaptions[2], "导入"},
    {"ButtonCaptions[3]", ButtonCaptions[3], "保存"},
    {"MusicPageCaptions[0]", MusicPageCaptions[0], "均衡"},
    {"MusicPageCaptions[1]", MusicPageCaptions[1], "辅助"},
    {"PowerOnHeading", PowerOnHeading, "开机"},
    {"PowerOnFieldCaptions[0]", PowerOnFieldCaptions[0], "最小"},
    {"PowerOnFieldCaptions[1]", PowerOnFieldCaptions[1], "最大"},
    {"PowerOnFieldCaptions[2]", PowerOnFieldCaptions[2], "模式"},
    {"PowerOnRangeMessage", PowerOnRangeMessage, "请输入 0 到 80 之间的整数。"},
    {"ButtonDefaultCaption", ButtonDefaultCaption, "按钮"},
    {"MenuUndo", MenuUndo, "撤销"},
    {"MenuUndoStep", MenuUndoStep, "撤销 %1"},
    {"MenuRedo", MenuRedo, "重做"},
    {"MenuRedoStep", MenuRedoStep, "重做 %1"},
    {"MenuCompareWithFile", MenuCompareWithFile, "与文件比较…"},
    {"MenuOpenSnapshots", MenuOpenSnapshots, "打开快照文件夹"},
    {"MenuTrafficLog", MenuTrafficLog, "通信记录"},
    {"MenuAbout", MenuAbout, "关于"},
    {"AboutMessage", AboutMessage, "%1\n版本：%2\nQt 版本：%3\n控制的机型：%4"},
    {"PictureKeyLabel", PictureKeyLabel, "音乐变调："},
    {"PictureInputLabel", PictureInputLabel, "输入选择："},
    {"PictureAmplifierHeading", PictureAmplifierHeading, "功放"},
    {"PictureComputerHeading", PictureComputerHeading, "电脑"},
    {"OpenPresetTitle", OpenPresetTitle, "浏览配置文件"},
    {"SavePresetTitle", SavePresetTitle, "保存配置文件"},
    {"PresetFilter", PresetFilter, "音响配置文件 (*.txt)       "},
    {"ReplaceQuestion", ReplaceQuestion, "%1 已存在。\n要替换它吗？"},
    {"ScalingWarning", ScalingWarning,
     "应用程序检测到您的电脑的当前DPI设置为120或其它值（正常情况下是96DPI），本程序在非96DPI下"
     "显示可能不正常，因此建议将系统DPI更改为96DPI。"},
    {"ScalingHowToXp", ScalingHowToXp,
     "XP系统请按下面方法更改： 在“桌面”上点击右键，选择“属性”，在“设置”选项卡上点“高级”，然后在"
     "“常规”选项卡上将DPI设置改为“正常尺寸（96DPI）”，重新启动电脑即可"},
    {"ScalingHowToVista", ScalingHowToVista,
     "Vista系统请按下面方法更改： 在“桌面”上点击右键，选择“个性化”，在左边的任务项处点击“调整字体"
     "大小(DPI)”然后选择默认比例，重新启动电脑即可"},
    {"ScalingExitNote", ScalingExitNote, "点击确定退出应用程序。"},
    {"LowResolutionMessage", LowResolutionMessage,
     "您的电脑显示器分辨率太低,至少需要930*560才能正常显示本程序界面,按确定退出."},
    {"ScanNoSuchDevice", ScanNoSuchDevice, "no such device"},
    {"ScanPermissionDenied", ScanPermissionDenied, "permission denied"},
    {"ScanPermissionDeniedGroup", ScanPermissionDeniedGroup,
     "permission denied (the device belongs to group %1): sudo usermod -aG %1 $USER, then log in again"},
    {"ScanBusy", ScanBusy, "busy, held by another program"},
    {"ScanBusySystem", ScanBusySystem, "%1 (another program has the port open)"},
    {"ScanOpenFailed", ScanOpenFailed, "cannot be opened: %1"},
    {"ScanBadAddress", ScanBadAddress, "not a network port of the form tcp://HOST:PORT"},
    {"ScanNoSuchHost", ScanNoSuchHost, "no such host: %1"},
    {"ScanRefused", ScanRefused, "connection refused (check the serial server and the port number)"},
    {"ScanConnectTimedOut", ScanConnectTimedOut,
     "the connection was not accepted in time (check the address and the network)"},
    {"ScanServerClosed", ScanServerClosed, "the server closed or reset the connection"},
    {"ScanNoAnswer", ScanNoAnswer, "no answer (check the cable and that the processor is on)"},
    {"ScanOtherModel", ScanOtherModel, "a processor of another model answered (model byte %1)"},
    {"ScanConnected", ScanConnected, "connected"},
    {"SystemComPorts", SystemComPorts, "COM ports of this system: %1"},
    {"SystemNoComPorts", SystemNoComPorts,
     "this system has no COM port (is the USB-serial adapter plugged in and its driver installed?)"},
    {"ComPortBeyondScan", ComPortBeyondScan,
     "%1 is not among COM1..COM12, the ports scanned: start with --port %1, or give it a number up to 12 in "
     "Device Manager (Ports (COM & LPT) > the adapter > Properties > Port Settings > Advanced > COM Port "
     "Number)"},
    {"HintMusic", HintMusic, "音乐"},
    {"HintMic", HintMic, "话筒"},
    {"HintEcho", HintEcho, "回声"},
    {"HintEffect", HintEffect, "效果"},
    {"HintRowControl", HintRowControl, "%1 %2"},
    {"HintMasterVolume", HintMasterVolume, "%1总音量"},
    {"HintRange", HintRange, "%1，%2..%3"},
    {"HintPurpose", HintPurpose, "%1：%2"},
    {"HintFaderUse", HintFaderUse, "拖动推子钮；鼠标停在推子钮上时，按↑/↓键每次调一级"},
    {"HintSwitchUse", HintSwitchUse, "单击右半边打开，单击左半边关闭"},
    {"HintInvertedSwitchUse", HintInvertedSwitchUse, "单击左半边打开，单击右半边关闭"},
    {"HintOptionUse", HintOptionUse, "单击选择"},
    {"HintToggleUse", HintToggleUse, "单击切换开或关"},
    {"HintButtonUse", HintButtonUse, "单击执行"},
    {"HintComboUse", HintComboUse, "单击打开列表，再单击一项选择"},
    {"HintLimitFieldUse", HintLimitFieldUse, "输入数字，按Enter键确认"},
    {"HintSpinUse", HintSpinUse, "单击上下箭头调节"},
    {"HintOn", HintOn, "开"},
    {"HintOff", HintOff, "关"},
    {"HintKeyChange", HintKeyChange, "音乐变调 %1"},
    {"HintNaturalKey", HintNaturalKey, "原调"},
    {"HintInputSelect", HintInputSelect, "输入选择 %1"},
    {"HintMuteLockReset[0]", HintMuteLockReset[0], "静音"},
    {"HintMuteLockReset[1]", HintMuteLockReset[1], "锁定"},
    {"HintMuteLockReset[2]", HintMuteLockReset[2], "复位"},
    {"HintResetPurpose", HintResetPurpose, "恢复全部出厂设置"},
    {"HintButtonPurposes[0]", HintButtonPurposes[0], "从功放读取全部设置"},
    {"HintButtonPurposes[1]", HintButtonPurposes[1], "把全部设置上传到功放"},
    {"HintButtonPurposes[2]", HintButtonPurposes[2], "从配置文件导入全部设置"},
    {"HintButtonPurposes[3]", HintButtonPurposes[3], "把全部设置保存到配置文件"},
    {"HintModeCombos[0]", HintModeCombos[0], "音乐模式"},
    {"HintModeCombos[1]", HintModeCombos[1], "话筒模式"},
    {"HintModeCombos[2]", HintModeCombos[2], "回声/效果预设"},
    {"HintMusicPage", HintMusicPage, "音乐页面：%1"},
    {"HintProgress", HintProgress, "传输进度"},
    {"HintPowerOnField", HintPowerOnField, "%1开机%2"},
    {"SnapshotFailedMessage", SnapshotFailedMessage, "自动快照未能保存：%1"},
    {"DemoFailedMessage", DemoFailedMessage,
     "无法启动演示用的模拟处理器：%1\n演示不会连接任何端口，真实的处理器不受影响。"},
    {"SnapshotFolderMessage", SnapshotFolderMessage,
     "没有文件管理器能打开快照文件夹。自动快照保存在这个文件夹：\n%1"},
    {"CopyPathButton", CopyPathButton, "复制路径"},
    {"CompareTitle", CompareTitle, "与文件比较：%1"},
    {"CompareColumns[0]", CompareColumns[0], "分组"},
    {"CompareColumns[1]", CompareColumns[1], "模式/预设"},
    {"CompareColumns[2]", CompareColumns[2], "参数"},
    {"CompareColumns[3]", CompareColumns[3], "面板值"},
    {"CompareColumns[4]", CompareColumns[4], "文件值"},
    {"CompareCount", CompareCount, "不同的设置：%1"},
    {"CompareCopy", CompareCopy, "复制为文本"},
    {"GlobalSettingsGroup", GlobalSettingsGroup, "全局"},
    {"InputSelectSetting", InputSelectSetting, "输入选择"},
    {"NoInputValue", NoInputValue, "无"},
    {"MenuImport", MenuImport, "导入…"},
    {"MenuSave", MenuSave, "保存…"},
    {"MenuCompareWithProcessor", MenuCompareWithProcessor, "与处理器比较"},
    {"MenuHelp", MenuHelp, "帮助"},
    {"NoticeReading", NoticeReading, "正在读取…"},
    {"NoticeUploading", NoticeUploading, "正在上传…"},
    {"NoticeRead", NoticeRead, "读取了 %1 项设置"},
    {"NoticeUploaded", NoticeUploaded, "已上传 %1 项设置"},
    {"NoticeSaved", NoticeSaved, "已保存：%1"},
    {"NoticeImported", NoticeImported, "已导入：%1（上传后处理器才采用）"},
    {"NoticeReset", NoticeReset, "面板已复位（上传后处理器才采用）"},
    {"NoticeUndone", NoticeUndone, "已撤销：%1"},
    {"NoticeRedone", NoticeRedone, "已重做：%1"},
    {"StepSignTip", StepSignTip, "显示仅在面板中的设置（%1）"},
    {"ProcessorValueColumn", ProcessorValueColumn, "处理器值"},
    {"HelpKeysHeading", HelpKeysHeading, "键盘"},
    {"HelpKeyTab", HelpKeyTab, "在控件之间移动（有键盘焦点的控件带虚线框）"},
    {"HelpKeyFader", HelpKeyFader, "推子：一格、十分之一、到最上或最下（鼠标停在推子旋钮上时也可用方向键）"},
    {"HelpKeyPowerOn", HelpKeyPowerOn, "开机设置栏：与旁边的上下小箭头相同（输入数字后按 Enter 确认）"},
    {"HelpKeyPress", HelpKeyPress, "按下按钮、切换开关、打开模式列表并选择（Esc 关闭列表）"},
    {"HelpKeyMenu", HelpKeyMenu, "在有键盘焦点的控件处打开右键菜单"},
    {"HelpStepHeading", HelpStepHeading, "窗口顶部的状态"},
    {"HelpStepInStep", HelpStepInStep, "处理器保存的设置与面板显示的完全相同。"},
    {"HelpStepOnlyInPanel", HelpStepOnlyInPanel,
     "这些设置只在面板中改过（复位、导入、锁定、开机设置、断开时的改动），处理器仍是原来的值；上传后处理器才"
     "采用。点击该状态可查看这些设置。"},
    {"HelpStepNotKnown", HelpStepNotKnown,
     "连接后还没有读取或上传，面板不知道处理器保存的设置；读取一次即可。"},
    {"HelpSnapshots", HelpSnapshots,
     "每次读取、上传之后以及导入、复位之前，面板自动保存一份快照，在这个文件夹：%1"},
    {"HelpSnapshotsHeading", HelpSnapshotsHeading, "自动快照"},
    {"PanelUsage", PanelUsage,
     "用法：ktv-panel [--port PATH]... [--lang zh|en] [--demo]\n      ktv-panel --help | "
     "--version\n\n卡拉OK功放声音处理器的控制面板。它自己在 COM1..COM12 上寻找处理器，\n需要图形桌面。\n\n  "
     "--port PATH    把 PATH 作为 COM1..COM12 中的下一个（可重复）；\n                 tcp://HOST:PORT "
     "是网络上的串口服务器\n  --lang zh|en   说中文或英文（默认：系统的语言）\n  --demo         "
     "在本机上对模拟处理器（面板旁边的 ktv-sim）运行，\n                 代替 COM1\n  -h, --help     "
     "显示本帮助并退出\n  --version      显示程序的名称和版本并退出\n\n也接受 Qt 自己的选项（-platform "
     "NAME、-display NAME 等）。\n没有 --port 时，端口取自 KTV_PANEL_PORTS（以 %1 "
     "分隔），否则用系统的串口。\n\n退出状态：面板结束时为 0，无法打开显示时为 %2，参数不被接受时为 %3。\n"},
    {"ArgumentNeedsValue", ArgumentNeedsValue, "%1 需要%2"},
    {"PortValue", PortValue, "设备路径"},
    {"LanguageValue", LanguageValue, "zh 或 en"},
    {"UnknownOption", UnknownOption, "未知选项 %1"},
    {"UnexpectedArgument", UnexpectedArgument, "多余的参数“%1”"},
    {"UnknownLanguage", UnknownLanguage, "--lang 只接受 zh 或 en，不接受“%1”；使用系统的语言"},
    {"NoDisplayMessage", NoDisplayMessage,
     "无法打开显示（%1，%2）。面板需要图形桌面；ktv-ctl 在命令行上完成它的工作。"},
    {"DisplayVariableNotSet", DisplayVariableNotSet, "%1 未设置"},
    {"TranslationMissing", TranslationMissing, "缺少一个翻译，部分文字保持原文"},
};
// What translations/ktv_en.ts holds for a source text.
struct TsEntry {
    QString translation;
    bool finished = false;
};

// The entries of the text home's context ("ktv"); ktv_zh.ts also holds ktv-ctl's own.
QHash<QString, TsEntry> readTranslationFile(const QString& path) {
    QHash<QString, TsEntry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    QXmlStreamReader xml(&file);
    QString context, source;
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation") && context == QLatin1String(TextContext)) {
            // Unfinished, vanished and obsolete entries carry a type; a finished one none.
            const bool finished = !xml.attributes().hasAttribute(QLatin1String("type"));
            entries.insert(source, {xml.readElementText(), finished});
        }
    }
    return entries;
}

// What a translation must carry over unchanged: the values' places (%1, %2) and the
// file patterns of a dialog filter.
QStringList keptParts(const QString& text) {
    static const QRegularExpression kept(QStringLiteral("%\\d+|\\(\\*\\.[^)]*\\)"));
    QStringList parts;
    for (const QRegularExpressionMatch& m : kept.globalMatch(text))
        parts << m.captured();
    parts.sort();
    parts.removeDuplicates();
    return parts;
}

} // namespace

class TextsTest : public QObject {
    Q_OBJECT
private slots:
    void textsAreExact_data();
    void textsAreExact();
    void everyTextIsPinnedAndInTheContext();
    void coreMessagesFollowTheTranslation();
    void everyTextHasItsEnglish_data();
    void everyTextHasItsEnglish();
    void everyEnglishTextHasItsChinese_data();
    void everyEnglishTextHasItsChinese();
    void cleanup();
};

void TextsTest::textsAreExact_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("exact");
    for (const PinnedText& pinned : PinnedTexts)
        QTest::newRow(pinned.name) << pinned.text.translated() << QByteArray(pinned.exact);

    // Texts put together from a named text and a value.
    QTest::newRow("wrongModelMessage()")
        << wrongModelMessage() << QByteArray("您导入的文件不是QMX-510ZT的配置文件。");
    QTest::newRow("log: frame") << CommLog::frameEntry(CommandFrame(OpSet, 0, 2, 3, 0x0D))
                                << QByteArray("\r\n发送: CD,02,00,02,03,0D");
    QTest::newRow("log: received") << CommLog::receivedEntry(0x6E) << QByteArray("\r\n接收: 6E");
    QTest::newRow("log: keep-alive") << CommLog::syncEntry() << QByteArray("\r\n发送: FC 同步字");
}

void TextsTest::textsAreExact() {
    QFETCH(QString, shown);
    QFETCH(QByteArray, exact);
    QCOMPARE(shown.toUtf8(), exact);
}

// Every text of the home has its row above, and every entry names the context the
// lookup uses: lupdate files a text under the context written in its entry, and a
// translation filed under another context would never be found.
void TextsTest::everyTextIsPinnedAndInTheContext() {
    QString code;
    for (const QString& path : QStringLiteral(KTV_TEXTS_HEADERS).split(',')) {
        QFile header(path);
        QVERIFY2(header.open(QIODevice::ReadOnly), qPrintable(path));
        code += QString::fromUtf8(header.readAll());
    }
    const QRegularExpression entry(QStringLiteral("QT_TRANSLATE_NOOP\\(\\s*\"([^\"]*)\""));
    int entries = 0;
    for (const QRegularExpressionMatch& m : entry.globalMatch(code)) {
        QCOMPARE(m.captured(1), QString::fromLatin1(TextContext));
        ++entries;
    }
    QSet<QByteArray> pinned;
    for (const PinnedText& p : PinnedTexts)
        pinned.insert(p.text.source);
    QCOMPARE(int(pinned.size()), int(std::size(PinnedTexts)));
    QCOMPARE(entries, int(pinned.size()));
}

// With a translation installed, what the core hands to the window and to ktv-ctl is
// the translated text, with its values in the translation's places.
void TextsTest::coreMessagesFollowTheTranslation() {
    MarkingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));

    auto* port = new FakePort;
    DeviceLink link{std::unique_ptr<SerialPort>(port)};
    QCOMPARE(linkStatusText(link.status()), marked(StatusDisconnected));
    QVERIFY(port->OpenPort("fake"));
    link.setConnected();
    QCOMPARE(linkStatusText(link.status()), marked(StatusConnected));
    QSignalSpy lost(&link, &DeviceLink::linkLost);
    link.dropLink();
    QCOMPARE(linkStatusText(link.status()), marked(StatusDisconnected));
    QTRY_COMPARE(lost.size(), 1); // told from the event loop
    QCOMPARE(lost[0][0].toString(), marked(LinkTimeoutMessage));

    QCOMPARE(transferMessage(TransferResult::NotConnected), marked(NotConnectedMessage));
    QCOMPARE(transferMessage(TransferResult::ReadError), marked(ReadErrorMessage));

    QCOMPARE(CommLog::hint(), marked(LogHint));
    QCOMPARE(CommLog::frameEntry(CommandFrame(OpRead, 1, 0, 2, 0)),
             "\r\n" + marked(LogSentEntry).arg("CD,01,01,00,02,00"));
    QCOMPARE(CommLog::receivedEntry(0x33), "\r\n" + marked(LogReceivedEntry).arg("33"));
    QCOMPARE(CommLog::syncEntry(), "\r\n" + marked(LogSyncEntry));

    QCOMPARE(wrongModelMessage(), marked(WrongModelFileMessage).arg(PresetModelId));
    const ProfileStore otherModel = ProfileStore::fromBytes("[Main]\r\nType=QMX-999\r\n");
    QCOMPARE(checkPreset(otherModel).message, marked(WrongModelFileMessage).arg(PresetModelId));
    const ProfileStore badValue = ProfileStore::fromBytes("[Main]\r\nType=QMX-510ZT\r\nMusic0.0=256\r\n");
    QCOMPARE(checkPreset(badValue).message, marked(DataErrorMessage));
    const QString missing = QDir::toNativeSeparators(QDir::temp().filePath("ktv-no-such-preset.txt"));
    QCOMPARE(checkPresetFile(missing).message, marked(FileMissingMessage).arg(missing));
    QCOMPARE(scanReason({"/dev/ttyUSB0", PortScanCause::PermissionDenied, "dialout"}),
             marked(ScanPermissionDeniedGroup).arg("dialout"));
    QCOMPARE(scanReport({{"/dev/ttyS0", PortScanCause::NoAnswer, ""}}),
             QStringList{"/dev/ttyS0: " + marked(ScanNoAnswer)});

    // The comparison names its global rows in the installed language.
    const auto& keys = presetKeys();
    const auto input = std::find_if(keys.begin(), keys.end(), [](const PresetKey& key) {
        return key.kind == PresetKey::Global && key.global.setting == GlobalSetting::InputSelect;
    });
    QCOMPARE(settingName(*input).group, marked(GlobalSettingsGroup));
    QCOMPARE(settingName(*input).setting, marked(InputSelectSetting));
    QCOMPARE(settingValueText(*input, NoInputSelected), marked(NoInputValue));
    QCoreApplication::removeTranslator(&translator);
}

// Every text has a finished English translation in translations/ktv_en.ts, and the
// program carries that translation. A text added to Texts.h fails here, by its name,
// until scripts/update-translations.sh has taken it in and it has been translated.
void TextsTest::everyTextHasItsEnglish_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(PinnedTexts)); ++i)
        QTest::newRow(PinnedTexts[i].name) << i;
}

void TextsTest::everyTextHasItsEnglish() {
    QFETCH(int, index);
    static const QHash<QString, TsEntry> file = readTranslationFile(QStringLiteral(KTV_TRANSLATION_FILE));
    QVERIFY2(!file.isEmpty(), "cannot read " KTV_TRANSLATION_FILE);
    const Text& text = PinnedTexts[index].text;
    const QString source = QString::fromUtf8(text.source);
    QVERIFY2(file.contains(source), "not in translations/ktv_en.ts: run scripts/update-translations.sh");
    const TsEntry& entry = file[source];
    QVERIFY2(entry.finished && !entry.translation.isEmpty(),
             "no English yet: translate it in translations/ktv_en.ts and mark it finished");
    QVERIFY2(!hasChineseCharacters(entry.translation), qPrintable("still Chinese: " + entry.translation));
    QCOMPARE(keptParts(entry.translation), keptParts(source));

    QVERIFY(Translations::install(Language::English));
    QCOMPARE(text.translated(), entry.translation);
}

// The few texts written in English (the scan's reasons, which ktv-ctl prints as they
// are) have their Chinese, so that the Chinese panel speaks one language; and the
// Chinese file holds nothing else.
void TextsTest::everyEnglishTextHasItsChinese_data() {
    QTest::addColumn<int>("index");
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    for (int i = 0; i < int(std::size(PinnedTexts)); ++i) {
        const QString source = QString::fromUtf8(PinnedTexts[i].text.source);
        if (!hasChineseCharacters(source) && source.contains(word))
            QTest::newRow(PinnedTexts[i].name) << i;
    }
}

void TextsTest::everyEnglishTextHasItsChinese() {
    QFETCH(int, index);
    static const QHash<QString, TsEntry> file =
        readTranslationFile(QStringLiteral(KTV_CHINESE_TRANSLATION_FILE));
    QVERIFY2(!file.isEmpty(), "cannot read " KTV_CHINESE_TRANSLATION_FILE);
    QSet<QString> sources;
    for (const PinnedText& p : PinnedTexts)
        sources.insert(QString::fromUtf8(p.text.source));
    for (auto it = file.cbegin(); it != file.cend(); ++it)
        QVERIFY2(sources.contains(it.key()), qPrintable("no such text: " + it.key()));

    const Text& text = PinnedTexts[index].text;
    const QString source = QString::fromUtf8(text.source);
    QVERIFY2(file.contains(source), "not in translations/ktv_zh.ts: add its Chinese there");
    const TsEntry& entry = file[source];
    QVERIFY2(entry.finished && hasChineseCharacters(entry.translation),
             qPrintable("no Chinese yet: " + entry.translation));
    QCOMPARE(keptParts(entry.translation), keptParts(source));

    QVERIFY(Translations::install(Language::Chinese));
    QCOMPARE(text.translated(), entry.translation);
}

void TextsTest::cleanup() {
    // Back to the texts as written, for the tests that follow.
    Translations::uninstall();
}

QTEST_GUILESS_MAIN(TextsTest)
#include "tst_Texts.moc"
