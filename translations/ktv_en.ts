<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>ktv</name>
    <message>
        <source>未连接</source>
        <extracomment>status label: no processor connected</extracomment>
        <translation>Not connected</translation>
    </message>
    <message>
        <source>连接成功</source>
        <extracomment>status label: a processor of the expected model answers</extracomment>
        <translation>Connected</translation>
    </message>
    <message>
        <source>型号不匹配</source>
        <extracomment>status label: a processor answered, but of another model</extracomment>
        <translation>Wrong model</translation>
    </message>
    <message>
        <source>与目标通信连接超时，已断开连接。</source>
        <extracomment>message box: no answer in time (or the port vanished); the link is dropped</extracomment>
        <translation>The processor did not answer in time; the connection has been closed.</translation>
    </message>
    <message>
        <source>还没有连接到目标机。</source>
        <extracomment>message box: read all / upload all without a connection</extracomment>
        <translation>Not connected to the processor yet.</translation>
    </message>
    <message>
        <source>从机器读数据时出错！</source>
        <extracomment>message box: the processor sent a value the panel cannot take</extracomment>
        <translation>Error while reading data from the processor!</translation>
    </message>
    <message>
        <source>不可用！</source>
        <extracomment>message box: Mute or Lock clicked without a connection</extracomment>
        <translation>Not available!</translation>
    </message>
    <message>
        <source>已复位所有设置值！</source>
        <extracomment>message box: Reset clicked; the panel holds the factory settings again</extracomment>
        <translation>All settings have been reset!</translation>
    </message>
    <message>
        <source>双击清空显示 , 可拉长或宽</source>
        <extracomment>first line of the traffic log</extracomment>
        <translation>Double-click to clear, drag the edges to resize</translation>
    </message>
    <message>
        <source>发送: %1</source>
        <extracomment>traffic log entry; %1 = the frame&apos;s bytes in hexadecimal, e.g. CD,02,00,02,03,0D</extracomment>
        <translation>Sent: %1</translation>
    </message>
    <message>
        <source>接收: %1</source>
        <extracomment>traffic log entry; %1 = the byte received in hexadecimal</extracomment>
        <translation>Received: %1</translation>
    </message>
    <message>
        <source>发送: FC 同步字</source>
        <extracomment>traffic log entry: the keep-alive byte FC was sent</extracomment>
        <translation>Sent: FC keep-alive</translation>
    </message>
    <message>
        <source>通信指示器  双击清空显示  可拉长或宽</source>
        <extracomment>title of the traffic log window</extracomment>
        <translation>Traffic monitor  Double-click to clear  Drag the edges to resize</translation>
    </message>
    <message>
        <source>您导入的文件不是%1的配置文件。</source>
        <extracomment>message box; %1 = the model identifier QMX-510ZT</extracomment>
        <translation>The file you imported is not a %1 preset file.</translation>
    </message>
    <message>
        <source>导入的数据有错误！</source>
        <extracomment>message box: a preset file holds a value the panel cannot take</extracomment>
        <translation>The imported data contains an error!</translation>
    </message>
    <message>
        <source>找不到文件“%1”。</source>
        <extracomment>%1 = the file&apos;s path</extracomment>
        <translation>Cannot find the file “%1”.</translation>
    </message>
    <message>
        <source>无法读取文件“%1”：%2</source>
        <extracomment>%1 = the file&apos;s path, %2 = the system&apos;s reason</extracomment>
        <translation>Cannot read the file “%1”: %2</translation>
    </message>
    <message>
        <source>无法保存配置文件“%1”：%2</source>
        <extracomment>message box; %1 = the file&apos;s path, %2 = the system&apos;s reason</extracomment>
        <translation>Cannot save the preset file “%1”: %2</translation>
    </message>
    <message>
        <source>QMX-510ZT 控制面板</source>
        <extracomment>title of the window and of its message boxes</extracomment>
        <translation>QMX-510ZT Control Panel</translation>
    </message>
    <message>
        <source>确定要退出应用程序吗？</source>
        <extracomment>asked with Yes and No when the window is closed</extracomment>
        <translation>Do you really want to exit the application?</translation>
    </message>
    <message>
        <source>读取</source>
        <extracomment>push button (63 x 26 pixels, small layout 43 x 23): read every setting from the processor</extracomment>
        <translation>Read</translation>
    </message>
    <message>
        <source>上传</source>
        <extracomment>push button: upload every setting to the processor</extracomment>
        <translation>Upload</translation>
    </message>
    <message>
        <source>导入</source>
        <extracomment>push button: import a preset file</extracomment>
        <translation>Import</translation>
    </message>
    <message>
        <source>保存</source>
        <extracomment>push button: save a preset file</extracomment>
        <translation>Save</translation>
    </message>
    <message>
        <source>均衡</source>
        <extracomment>option of a music page (about 50 pixels of text): the equaliser</extracomment>
        <translation>EQ</translation>
    </message>
    <message>
        <source>辅助</source>
        <extracomment>option of a music page: the auxiliary settings (C channel, SUB)</extracomment>
        <translation>C/SUB</translation>
    </message>
    <message>
        <source>开机</source>
        <extracomment>heading of the power-on limits of a master volume</extracomment>
        <translation>Power-on</translation>
    </message>
    <message>
        <source>最小</source>
        <extracomment>label after a power-on field: the lowest master volume at power-on</extracomment>
        <translation>Min</translation>
    </message>
    <message>
        <source>最大</source>
        <extracomment>label after a power-on field: the highest master volume at power-on</extracomment>
        <translation>Max</translation>
    </message>
    <message>
        <source>模式</source>
        <extracomment>label after a power-on field: the power-on mode</extracomment>
        <translation>Mode</translation>
    </message>
    <message>
        <source>请输入 0 到 80 之间的整数。</source>
        <extracomment>message box: Enter in a power-on limit field that is blank or above 80</extracomment>
        <translation>Please enter a whole number from 0 to 80.</translation>
    </message>
    <message>
        <source>按钮</source>
        <extracomment>caption of a push button that has not been given one</extracomment>
        <translation>Button</translation>
    </message>
    <message>
        <source>浏览配置文件</source>
        <extracomment>title of the open dialog</extracomment>
        <translation>Open Preset File</translation>
    </message>
    <message>
        <source>保存配置文件</source>
        <extracomment>title of the save dialog and of its replace question</extracomment>
        <translation>Save Preset File</translation>
    </message>
    <message>
        <source>音响配置文件 (*.txt)       </source>
        <extracomment>file type filter; the seven blanks after the pattern belong to it</extracomment>
        <translation>Sound preset files (*.txt)</translation>
    </message>
    <message>
        <source>%1 已存在。
要替换它吗？</source>
        <extracomment>asked with Yes and No; %1 = the file&apos;s path</extracomment>
        <translation>%1 already exists.
Do you want to replace it?</translation>
    </message>
    <message>
        <source>应用程序检测到您的电脑的当前DPI设置为120或其它值（正常情况下是96DPI），本程序在非96DPI下显示可能不正常，因此建议将系统DPI更改为96DPI。</source>
        <extracomment>first paragraph of the display scaling message</extracomment>
        <translation>The application has detected that your computer&apos;s display is set to 120 DPI or another value (normally it is 96 DPI). This program may not display properly at other than 96 DPI, so it is recommended to change the system&apos;s DPI setting to 96 DPI.</translation>
    </message>
    <message>
        <source>XP系统请按下面方法更改： 在“桌面”上点击右键，选择“属性”，在“设置”选项卡上点“高级”，然后在“常规”选项卡上将DPI设置改为“正常尺寸（96DPI）”，重新启动电脑即可</source>
        <extracomment>second paragraph of the display scaling message</extracomment>
        <translation>On Windows XP, change it as follows: right-click the desktop, choose “Properties”, click “Advanced” on the “Settings” tab, then on the “General” tab change the DPI setting to “Normal size (96 DPI)” and restart the computer.</translation>
    </message>
    <message>
        <source>Vista系统请按下面方法更改： 在“桌面”上点击右键，选择“个性化”，在左边的任务项处点击“调整字体大小(DPI)”然后选择默认比例，重新启动电脑即可</source>
        <extracomment>third paragraph of the display scaling message</extracomment>
        <translation>On Windows Vista, change it as follows: right-click the desktop, choose “Personalize”, click “Adjust font size (DPI)” in the task list on the left, choose the default scale and restart the computer.</translation>
    </message>
    <message>
        <source>点击确定退出应用程序。</source>
        <extracomment>last paragraph of the display scaling message</extracomment>
        <translation>Click OK to exit the application.</translation>
    </message>
    <message>
        <source>您的电脑显示器分辨率太低,至少需要930*560才能正常显示本程序界面,按确定退出.</source>
        <extracomment>message box: the screen is smaller than 930 x 560 pixels</extracomment>
        <translation>Your screen resolution is too low: this program needs at least 930*560 to show its window properly. Click OK to exit.</translation>
    </message>
    <message>
        <source>no such device</source>
        <extracomment>scan result of a port: the path names no device</extracomment>
        <translation>no such device</translation>
    </message>
    <message>
        <source>permission denied</source>
        <extracomment>scan result of a port: the user may not open it and its group is unknown</extracomment>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>permission denied (the device belongs to group %1): sudo usermod -aG %1 $USER, then log in again</source>
        <extracomment>scan result of a port: the user may not open it; %1 = the device&apos;s group, e.g. dialout. Keep the command as it is.</extracomment>
        <translation>permission denied (the device belongs to group %1): sudo usermod -aG %1 $USER, then log in again</translation>
    </message>
    <message>
        <source>busy, held by another program</source>
        <extracomment>scan result of a port: another program has it open</extracomment>
        <translation>busy, held by another program</translation>
    </message>
    <message>
        <source>cannot be opened: %1</source>
        <extracomment>scan result of a port; %1 = the system&apos;s reason</extracomment>
        <translation>cannot be opened: %1</translation>
    </message>
    <message>
        <source>no answer (check the cable and that the processor is on)</source>
        <extracomment>scan result of a port: nothing answered (cable, processor switched off)</extracomment>
        <translation>no answer (check the cable and that the processor is on)</translation>
    </message>
    <message>
        <source>a processor of another model answered (model byte %1)</source>
        <extracomment>scan result of a port; %1 = the model byte that answered, e.g. 0x10</extracomment>
        <translation>a processor of another model answered (model byte %1)</translation>
    </message>
    <message>
        <source>connected</source>
        <extracomment>scan result of a port: the processor answered</extracomment>
        <translation>connected</translation>
    </message>
    <message>
        <source>音乐变调：</source>
        <extracomment>background picture, before the row of key change buttons; panel lettering, in capitals</extracomment>
        <translation>KEY：</translation>
    </message>
    <message>
        <source>输入选择：</source>
        <extracomment>background picture, before the input buttons AUTO, BGM, AUX; panel lettering, in capitals</extracomment>
        <translation>INPUT：</translation>
    </message>
    <message>
        <source>功放</source>
        <extracomment>background picture, heading over the Read and Upload buttons (the amplifier&apos;s side); in capitals</extracomment>
        <translation>AMP</translation>
    </message>
    <message>
        <source>电脑</source>
        <extracomment>background picture, heading over the Import and Save buttons (the computer&apos;s side); in capitals</extracomment>
        <translation>PC</translation>
    </message>
    <message>
        <source>not a network port of the form tcp://HOST:PORT</source>
        <extracomment>scan result of a network port (tcp://HOST:PORT) whose name is not of that form. Keep tcp://HOST:PORT as it is.</extracomment>
        <translation>not a network port of the form tcp://HOST:PORT</translation>
    </message>
    <message>
        <source>no such host: %1</source>
        <extracomment>scan result of a network port: the host name does not resolve; %1 = the host name</extracomment>
        <translation>no such host: %1</translation>
    </message>
    <message>
        <source>connection refused (check the serial server and the port number)</source>
        <extracomment>scan result of a network port: the host answered, but no server listens on that port</extracomment>
        <translation>connection refused (check the serial server and the port number)</translation>
    </message>
    <message>
        <source>the connection was not accepted in time (check the address and the network)</source>
        <extracomment>scan result of a network port: the host did not take the connection in time</extracomment>
        <translation>the connection was not accepted in time (check the address and the network)</translation>
    </message>
    <message>
        <source>the server closed or reset the connection</source>
        <extracomment>scan result of a network port, and why a link was lost: the server ended the connection (it may be serving another client)</extracomment>
        <translation>the server closed or reset the connection</translation>
    </message>
    <message>
        <source>上次扫描端口：</source>
        <extracomment>traffic log window: heading above what each port did in the last connection scan</extracomment>
        <translation>Ports in the last scan:</translation>
    </message>
    <message>
        <source>音乐</source>
        <extracomment>the music row, its master volume and power-on fields (also as their group in the comparison)</extracomment>
        <translation>Music</translation>
    </message>
    <message>
        <source>话筒</source>
        <extracomment>the microphone row, its master volume and power-on fields</extracomment>
        <translation>Microphone</translation>
    </message>
    <message>
        <source>回声</source>
        <extracomment>the echo row (KTV presets)</extracomment>
        <translation>KTV</translation>
    </message>
    <message>
        <source>效果</source>
        <extracomment>the effect row (EFF presets), the effect master volume and power-on fields</extracomment>
        <translation>Effect</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>name of a fader of a row; %1 = the row (音乐, 话筒, ...), %2 = the fader&apos;s caption, e.g. 57Hz</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1总音量</source>
        <extracomment>name of a master volume; %1 = its group (音乐, 话筒, 效果)</extracomment>
        <translation>%1 master volume</translation>
    </message>
    <message>
        <source>%1，%2..%3</source>
        <extracomment>first tooltip line; %1 = what the control is, %2 = its lowest setting, %3 = its highest (-10dB, +10dB)</extracomment>
        <translation>%1, %2..%3</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <extracomment>first tooltip line of a push button; %1 = its caption, %2 = what it does</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>拖动推子钮；鼠标停在推子钮上时，按↑/↓键每次调一级</source>
        <extracomment>tooltip: how a fader is moved</extracomment>
        <translation>Drag the knob; with the pointer on the knob, the Up/Down keys move it one step</translation>
    </message>
    <message>
        <source>单击右半边打开，单击左半边关闭</source>
        <extracomment>tooltip: how a slide switch is used</extracomment>
        <translation>Click the right half to switch on, the left half to switch off</translation>
    </message>
    <message>
        <source>单击选择</source>
        <extracomment>tooltip: how an option is used</extracomment>
        <translation>Click to select</translation>
    </message>
    <message>
        <source>单击切换开或关</source>
        <extracomment>tooltip: how Mute and Lock are used</extracomment>
        <translation>Click to switch on or off</translation>
    </message>
    <message>
        <source>单击执行</source>
        <extracomment>tooltip: how a push button (and Reset) is used</extracomment>
        <translation>Click to run</translation>
    </message>
    <message>
        <source>单击打开列表，再单击一项选择</source>
        <extracomment>tooltip: how a mode drop-down is used</extracomment>
        <translation>Click to open the list, then click an item to choose it</translation>
    </message>
    <message>
        <source>输入数字，按Enter键确认</source>
        <extracomment>tooltip: how a power-on limit field is used</extracomment>
        <translation>Type a number and press Enter to confirm</translation>
    </message>
    <message>
        <source>单击上下箭头调节</source>
        <extracomment>tooltip: how a power-on spin (and the read-only mode field beside it) is used</extracomment>
        <translation>Click the up and down arrows to change it</translation>
    </message>
    <message>
        <source>开</source>
        <extracomment>state of a switch or an option (assistive technology, comparisons), the ends of a switch&apos;s range</extracomment>
        <translation>on</translation>
    </message>
    <message>
        <source>关</source>
        <extracomment>see HintOn</extracomment>
        <translation>off</translation>
    </message>
    <message>
        <source>音乐变调 %1</source>
        <extracomment>name of a key change option; %1 = the key, e.g. b3, #2 or HintNaturalKey</extracomment>
        <translation>Music key %1</translation>
    </message>
    <message>
        <source>原调</source>
        <extracomment>the natural key among the key change options</extracomment>
        <translation>natural</translation>
    </message>
    <message>
        <source>输入选择 %1</source>
        <extracomment>name of an input selector option; %1 = AUTO, BGM or AUX</extracomment>
        <translation>Input %1</translation>
    </message>
    <message>
        <source>静音</source>
        <extracomment>the Mute, Lock and Reset option buttons, also the settings&apos; names in the comparisons and in undo</extracomment>
        <translation>Mute</translation>
    </message>
    <message>
        <source>锁定</source>
        <translation>Lock</translation>
    </message>
    <message>
        <source>复位</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>恢复全部出厂设置</source>
        <extracomment>what Reset does</extracomment>
        <translation>Restore every factory setting</translation>
    </message>
    <message>
        <source>从功放读取全部设置</source>
        <extracomment>what the four push buttons do: read all, upload all, import, save</extracomment>
        <translation>Read every setting from the amplifier</translation>
    </message>
    <message>
        <source>把全部设置上传到功放</source>
        <translation>Upload every setting to the amplifier</translation>
    </message>
    <message>
        <source>从配置文件导入全部设置</source>
        <translation>Import every setting from a preset file</translation>
    </message>
    <message>
        <source>把全部设置保存到配置文件</source>
        <translation>Save every setting to a preset file</translation>
    </message>
    <message>
        <source>音乐模式</source>
        <extracomment>the three mode drop-downs: music mode, microphone mode, echo or effect preset</extracomment>
        <translation>Music mode</translation>
    </message>
    <message>
        <source>话筒模式</source>
        <translation>Microphone mode</translation>
    </message>
    <message>
        <source>回声/效果预设</source>
        <translation>Echo/effect preset</translation>
    </message>
    <message>
        <source>音乐页面：%1</source>
        <extracomment>name of a music page option; %1 = its caption (均衡 or 辅助)</extracomment>
        <translation>Music page: %1</translation>
    </message>
    <message>
        <source>传输进度</source>
        <extracomment>the transfer progress bar</extracomment>
        <translation>Transfer progress</translation>
    </message>
    <message>
        <source>%1开机%2</source>
        <extracomment>name of a power-on field; %1 = its group (音乐, 话筒, 效果), %2 = its caption (最小, 最大, 模式)</extracomment>
        <translation>%1 power-on %2</translation>
    </message>
    <message>
        <source>自动快照未能保存：%1</source>
        <extracomment>shown once, unobtrusively, when an automatic snapshot could not be written; %1 = why (names the file)</extracomment>
        <translation>Automatic snapshot not saved: %1</translation>
    </message>
    <message>
        <source>与文件比较：%1</source>
        <extracomment>title of the comparison window; %1 = the preset file&apos;s path</extracomment>
        <translation>Compare with file: %1</translation>
    </message>
    <message>
        <source>分组</source>
        <extracomment>columns of the comparison: bank (or group), mode, setting, the panel&apos;s value, the file&apos;s value</extracomment>
        <translation>Bank</translation>
    </message>
    <message>
        <source>模式/预设</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>参数</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>面板值</source>
        <translation>Panel</translation>
    </message>
    <message>
        <source>文件值</source>
        <translation>File</translation>
    </message>
    <message>
        <source>不同的设置：%1</source>
        <extracomment>below the comparison table; %1 = how many settings differ</extracomment>
        <translation>Settings that differ: %1</translation>
    </message>
    <message>
        <source>复制为文本</source>
        <extracomment>button of the comparison window: copies the table as text</extracomment>
        <translation>Copy as text</translation>
    </message>
    <message>
        <source>全局</source>
        <extracomment>group of the settings that belong to no bank: input selection, EXCITER, Mute, Lock</extracomment>
        <translation>Global</translation>
    </message>
    <message>
        <source>输入选择</source>
        <extracomment>the input selector (AUTO, BGM, AUX) as a setting</extracomment>
        <translation>Input</translation>
    </message>
    <message>
        <source>无</source>
        <extracomment>value of the input selector when no input is selected</extracomment>
        <translation>None</translation>
    </message>
    <message>
        <source>撤销</source>
        <extracomment>menu entry: undo, when there is nothing to undo</extracomment>
        <translation>Undo</translation>
    </message>
    <message>
        <source>撤销 %1</source>
        <extracomment>menu entry: undo; %1 = what the step changed, e.g. 音乐 57Hz, MUSIC3, 复位 (Reset), 导入 (import)</extracomment>
        <translation>Undo %1</translation>
    </message>
    <message>
        <source>重做</source>
        <extracomment>menu entry: redo, when there is nothing to redo</extracomment>
        <translation>Redo</translation>
    </message>
    <message>
        <source>重做 %1</source>
        <extracomment>menu entry: redo; %1 = what the step changed, e.g. 57Hz</extracomment>
        <translation>Redo %1</translation>
    </message>
    <message>
        <source>与文件比较…</source>
        <extracomment>menu entry: compare the panel&apos;s settings with a preset file (opens a file dialog)</extracomment>
        <translation>Compare with File…</translation>
    </message>
    <message>
        <source>打开快照文件夹</source>
        <extracomment>menu entry: open the folder of the automatic snapshots</extracomment>
        <translation>Open Snapshot Folder</translation>
    </message>
    <message>
        <source>通信记录</source>
        <extracomment>menu entry: open the traffic log window</extracomment>
        <translation>Traffic Log</translation>
    </message>
    <message>
        <source>关于</source>
        <extracomment>menu entry: about the program</extracomment>
        <translation>About</translation>
    </message>
    <message>
        <source>%1
版本：%2
Qt 版本：%3
控制的机型：%4</source>
        <extracomment>about box; %1 = program name, %2 = its version, %3 = the Qt version, %4 = the model, QMX-510ZT</extracomment>
        <translation>%1
Version: %2
Qt version: %3
Controls the model: %4</translation>
    </message>
    <message>
        <source>单击左半边打开，单击右半边关闭</source>
        <extracomment>tooltip: how a slide switch is used whose right half switches it off (EFF In C)</extracomment>
        <translation>Click the left half to switch on, the right half to switch off</translation>
    </message>
    <message>
        <source>没有文件管理器能打开快照文件夹。自动快照保存在这个文件夹：
%1</source>
        <extracomment>message box after 打开快照文件夹 where no file manager could show the folder; %1 = the folder&apos;s path, on a line of its own</extracomment>
        <translation>No file manager could open the snapshot folder. The automatic snapshots are kept in this folder:
%1</translation>
    </message>
    <message>
        <source>复制路径</source>
        <extracomment>button of that message box: copies the folder&apos;s path to the clipboard (and closes the box)</extracomment>
        <translation>Copy path</translation>
    </message>
    <message>
        <source>%1 (another program has the port open)</source>
        <extracomment>scan result of a port on Windows: another program has it open; %1 = the system&apos;s words, e.g. Access is denied.</extracomment>
        <translation>%1 (another program has the port open)</translation>
    </message>
    <message>
        <source>COM ports of this system: %1</source>
        <extracomment>after a scan that found no processor (Windows): the COM ports the system has; %1 = their names, e.g. COM1, COM15</extracomment>
        <translation>COM ports of this system: %1</translation>
    </message>
    <message>
        <source>this system has no COM port (is the USB-serial adapter plugged in and its driver installed?)</source>
        <extracomment>after a scan that found no processor (Windows): the system has no COM port at all</extracomment>
        <translation>this system has no COM port (is the USB-serial adapter plugged in and its driver installed?)</translation>
    </message>
    <message>
        <source>%1 is not among COM1..COM12, the ports scanned: start with --port %1, or give it a number up to 12 in Device Manager (Ports (COM &amp; LPT) &gt; the adapter &gt; Properties &gt; Port Settings &gt; Advanced &gt; COM Port Number)</source>
        <extracomment>after a scan that found no processor (Windows): a COM port numbered beyond COM12 was not scanned; %1 = its name, e.g. COM15. Keep --port as it is; the Device Manager path as Windows words it.</extracomment>
        <translation>%1 is not among COM1..COM12, the ports scanned: start with --port %1, or give it a number up to 12 in Device Manager (Ports (COM &amp; LPT) &gt; the adapter &gt; Properties &gt; Port Settings &gt; Advanced &gt; COM Port Number)</translation>
    </message>
    <message>
        <source>与处理器一致</source>
        <extracomment>the processor holds every setting the panel shows</extracomment>
        <translation>in step with the processor</translation>
    </message>
    <message>
        <source>仅在面板中的设置：%1 项</source>
        <extracomment>the processor holds other values for some settings (changed in the panel only); %1 = how many</extracomment>
        <translation>settings only in the panel: %1</translation>
    </message>
    <message>
        <source>尚未读取处理器的设置</source>
        <extracomment>connected, but the processor&apos;s settings have not been read (or uploaded) yet</extracomment>
        <translation>the processor&apos;s settings not read yet</translation>
    </message>
    <message>
        <source>处理器没有应答：请检查电缆和处理器的电源。</source>
        <extracomment>second line of the time-out message when the processor stopped answering</extracomment>
        <translation>The processor stopped answering: check the cable and that the processor is on.</translation>
    </message>
    <message>
        <source>串口已不存在：USB 转串口适配器是否被拔出？</source>
        <extracomment>second line of the time-out message when the serial port went away</extracomment>
        <translation>The serial port is gone: was the USB-serial adapter unplugged?</translation>
    </message>
    <message>
        <source>串口服务器关闭了连接。</source>
        <extracomment>second line of the time-out message when a network serial server ended the connection</extracomment>
        <translation>The serial server closed the connection.</translation>
    </message>
    <message>
        <source>%1=%2：应为%3</source>
        <extracomment>line beneath the data-error message: the first key the import refuses; %1 = the key, %2 = its value as the file has it, %3 = what it takes (one of the Expected texts)</extracomment>
        <translation>%1=%2: expected %3</translation>
    </message>
    <message>
        <source>%1 到 %2 之间的数</source>
        <extracomment>what a preset-file key takes; %1, %2 = the lowest and the highest number (a fraction is rounded)</extracomment>
        <translation>a number from %1 to %2</translation>
    </message>
    <message>
        <source>数字、True 或 False</source>
        <extracomment>what a preset-file switch takes</extracomment>
        <translation>a number, True or False</translation>
    </message>
    <message>
        <source>导入…</source>
        <extracomment>menu entry: import a preset file (opens a file dialog), as the 导入 button does</extracomment>
        <translation>Import…</translation>
    </message>
    <message>
        <source>保存…</source>
        <extracomment>menu entry: save the settings to a preset file (opens a file dialog), as the 保存 button does</extracomment>
        <translation>Save…</translation>
    </message>
    <message>
        <source>与处理器比较</source>
        <extracomment>menu entry and title of its window: the settings the processor holds otherwise than the panel</extracomment>
        <translation>Compare with Processor</translation>
    </message>
    <message>
        <source>帮助</source>
        <extracomment>menu entry and title of the help window</extracomment>
        <translation>Help</translation>
    </message>
    <message>
        <source>正在读取…</source>
        <extracomment>the read of every setting is running</extracomment>
        <translation>Reading…</translation>
    </message>
    <message>
        <source>正在上传…</source>
        <extracomment>the upload of every setting is running</extracomment>
        <translation>Uploading…</translation>
    </message>
    <message>
        <source>读取了 %1 项设置</source>
        <extracomment>a read completed; %1 = how many settings were read (211)</extracomment>
        <translation>Read %1 settings</translation>
    </message>
    <message>
        <source>已保存：%1</source>
        <extracomment>a preset file was saved; %1 = its name</extracomment>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>已导入：%1（上传后处理器才采用）</source>
        <extracomment>a preset file was imported into the panel only; %1 = its name</extracomment>
        <translation>Imported: %1 (the processor takes it on upload)</translation>
    </message>
    <message>
        <source>面板已复位（上传后处理器才采用）</source>
        <extracomment>Reset changed the panel only</extracomment>
        <translation>Panel reset (the processor takes it on upload)</translation>
    </message>
    <message>
        <source>已撤销：%1</source>
        <extracomment>an undo; %1 = what the step changed, as in the menu&apos;s 撤销 entry</extracomment>
        <translation>Undone: %1</translation>
    </message>
    <message>
        <source>已重做：%1</source>
        <extracomment>a redo; %1 = what the step changed</extracomment>
        <translation>Redone: %1</translation>
    </message>
    <message>
        <source>显示仅在面板中的设置（%1）</source>
        <extracomment>tooltip of the sign that tells whether the processor holds what the panel shows; %1 = its key</extracomment>
        <translation>Show the settings only in the panel (%1)</translation>
    </message>
    <message>
        <source>处理器值</source>
        <extracomment>column of that comparison: the value the processor holds</extracomment>
        <translation>Processor value</translation>
    </message>
    <message>
        <source>键盘</source>
        <extracomment>heading of the help window&apos;s list of keys</extracomment>
        <translation>Keyboard</translation>
    </message>
    <message>
        <source>在控件之间移动（有键盘焦点的控件带虚线框）</source>
        <extracomment>help, keys: moving between controls</extracomment>
        <translation>Move between controls (the control with the keyboard focus has a dotted frame)</translation>
    </message>
    <message>
        <source>推子：一格、十分之一、到最上或最下（鼠标停在推子旋钮上时也可用方向键）</source>
        <extracomment>help, keys: a focused fader; the keys are listed before this text</extracomment>
        <translation>Fader: one step, a tenth, to the top or the bottom (the arrow keys also work with the pointer on a knob)</translation>
    </message>
    <message>
        <source>按下按钮、切换开关、打开模式列表并选择（Esc 关闭列表）</source>
        <extracomment>help, keys: Space and Enter on a focused control</extracomment>
        <translation>Press a button, toggle a switch, open a mode list and choose (Esc closes the list)</translation>
    </message>
    <message>
        <source>窗口顶部的状态</source>
        <extracomment>heading of the help window&apos;s part on the sign at the top of the window</extracomment>
        <translation>The state at the top of the window</translation>
    </message>
    <message>
        <source>处理器保存的设置与面板显示的完全相同。</source>
        <extracomment>help: what 与处理器一致 means</extracomment>
        <translation>The processor holds exactly the settings the panel shows.</translation>
    </message>
    <message>
        <source>连接后还没有读取或上传，面板不知道处理器保存的设置；读取一次即可。</source>
        <extracomment>help: what 尚未读取处理器的设置 means</extracomment>
        <translation>Nothing has been read or uploaded since connecting, so the panel does not know what the processor holds; read once to find out.</translation>
    </message>
    <message>
        <source>自动快照</source>
        <extracomment>heading of the help window&apos;s part on snapshots</extracomment>
        <translation>Automatic snapshots</translation>
    </message>
    <message>
        <source>用法：ktv-panel [--port PATH]... [--lang zh|en] [--demo]
      ktv-panel --help | --version

卡拉OK功放声音处理器的控制面板。它自己在 COM1..COM12 上寻找处理器，
需要图形桌面。

  --port PATH    把 PATH 作为 COM1..COM12 中的下一个（可重复）；
                 tcp://HOST:PORT 是网络上的串口服务器
  --lang zh|en   说中文或英文（默认：系统的语言）
  --demo         在本机上对模拟处理器（面板旁边的 ktv-sim）运行，
                 代替 COM1
  -h, --help     显示本帮助并退出
  --version      显示程序的名称和版本并退出

也接受 Qt 自己的选项（-platform NAME、-display NAME 等）。
没有 --port 时，端口取自 KTV_PANEL_PORTS（以 %1 分隔），否则用系统的串口。

退出状态：面板结束时为 0，无法打开显示时为 %2，参数不被接受时为 %3。
</source>
        <extracomment>ktv-panel --help; %1 = the separator of KTV_PANEL_PORTS, %2 = exit status without a display, %3 = exit status for refused arguments. Keep the options, PATH, HOST:PORT and the line structure.</extracomment>
        <translation>usage: ktv-panel [--port PATH]... [--lang zh|en] [--demo]
       ktv-panel --help | --version

The control panel for a karaoke amplifier&apos;s sound processor. It finds the
processor on COM1..COM12 by itself and needs a graphical desktop.

  --port PATH    use PATH as the next of COM1..COM12 (repeatable);
                 tcp://HOST:PORT is a serial-device server on the network
  --lang zh|en   speak Chinese or English (default: the system&apos;s language)
  --demo         run against a simulated processor (the ktv-sim beside the
                 panel) on this computer, in place of COM1
  -h, --help     print this help and exit
  --version      print the program&apos;s name and version and exit

Qt&apos;s own options (-platform NAME, -display NAME, ...) are taken as well.
Without --port the ports are those in KTV_PANEL_PORTS (separated by %1),
else the system&apos;s serial ports.

Exit status: 0 when the panel ends, %2 when no display can be opened, %3 for
arguments it does not take.
</translation>
    </message>
    <message>
        <source>%1 需要%2</source>
        <extracomment>ktv-panel&apos;s refusal: an option given without its value; %1 = the option, %2 = what its value is</extracomment>
        <translation>%1 needs %2</translation>
    </message>
    <message>
        <source>设备路径</source>
        <extracomment>what --port takes</extracomment>
        <translation>a device path</translation>
    </message>
    <message>
        <source>zh 或 en</source>
        <extracomment>what --lang takes</extracomment>
        <translation>zh or en</translation>
    </message>
    <message>
        <source>未知选项 %1</source>
        <extracomment>ktv-panel&apos;s refusal; %1 = the option</extracomment>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>多余的参数“%1”</source>
        <extracomment>ktv-panel&apos;s refusal; %1 = the argument</extracomment>
        <translation>unexpected argument &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--lang 只接受 zh 或 en，不接受“%1”；使用系统的语言</source>
        <extracomment>ktv-panel: --lang names no language it has; %1 = what it named</extracomment>
        <translation>--lang takes zh or en, not &quot;%1&quot;; using the system&apos;s language</translation>
    </message>
    <message>
        <source>缺少一个翻译，部分文字保持原文</source>
        <extracomment>ktv-panel: a translation file could not be loaded</extracomment>
        <translation>a translation is missing; some texts keep their source language</translation>
    </message>
    <message>
        <source>开机设置栏：与旁边的上下小箭头相同（输入数字后按 Enter 确认）</source>
        <extracomment>help, keys: Up and Down in a power-on field (the spin beside it has small arrows)</extracomment>
        <translation>Power-on field: as the small arrows beside it (type a number and press Enter to confirm)</translation>
    </message>
    <message>
        <source>无法启动演示用的模拟处理器：%1
演示不会连接任何端口，真实的处理器不受影响。</source>
        <extracomment>ktv-panel --demo: the simulated processor could not be started, and the panel then stays unconnected (never a real port); %1 = why (names the program)</extracomment>
        <translation>The simulated processor for the demo could not be started: %1
The demo connects to no port, so no real processor is touched.</translation>
    </message>
    <message>
        <source>这些设置只在面板中改过（复位、导入、锁定、开机设置、断开时的改动），处理器仍是原来的值；上传后处理器才采用。点击该状态可查看这些设置。</source>
        <extracomment>help: what 仅在面板中的设置 means</extracomment>
        <translation>These settings were changed in the panel only (Reset, import, Lock, the power-on fields, edits made while unplugged); the processor keeps its old values until you upload. Click the state to see them.</translation>
    </message>
    <message>
        <source>每次读取、上传之后以及导入、复位之前，面板自动保存一份快照，在这个文件夹：%1</source>
        <extracomment>help: where the automatic snapshots are; %1 = the folder</extracomment>
        <translation>After every read and upload and before every import and Reset, the panel saves a snapshot in this folder: %1</translation>
    </message>
    <message>
        <source>无法打开显示（%1，%2）。面板需要图形桌面；ktv-ctl 在命令行上完成它的工作。</source>
        <extracomment>ktv-panel without a display; %1, %2 = DISPLAY and WAYLAND_DISPLAY (NAME=value or DisplayVariableNotSet)</extracomment>
        <translation>no display could be opened (%1, %2). The panel needs a graphical desktop; ktv-ctl does its jobs on the command line.</translation>
    </message>
    <message>
        <source>%1 未设置</source>
        <extracomment>how an environment variable stands in NoDisplayMessage; %1 = its name, DISPLAY or WAYLAND_DISPLAY</extracomment>
        <translation>%1 is not set</translation>
    </message>
    <message>
        <source>在有键盘焦点的控件处打开右键菜单</source>
        <extracomment>help, keys: the Menu key and Shift+F10</extracomment>
        <translation>Open the context menu at the control with the keyboard focus</translation>
    </message>
    <message>
        <source>与串口服务器的网络连接已中断：请检查网络和串口服务器。</source>
        <extracomment>second line of the time-out message when the network or the system gave up the connection to a network serial server (the server did not end it)</extracomment>
        <translation>The network connection to the serial server was lost: check the network and the serial server.</translation>
    </message>
    <message>
        <source>连接时写入的设置</source>
        <extracomment>undo/redo entries and notices: what the connect-time synchronisation wrote over the processor&apos;s own values in the current modes</extracomment>
        <translation>the settings written on connecting</translation>
    </message>
    <message>
        <source>连接时写入了 %1 项与处理器不同的设置 — 撤销可恢复处理器原有的设置</source>
        <extracomment>connecting wrote the panel&apos;s current modes over settings the processor held otherwise; %1 = how many</extracomment>
        <translation>Connecting wrote %1 settings the processor held otherwise — undo restores the processor&apos;s own settings</translation>
    </message>
    <message>
        <source>与处理器一致 · %1 核对</source>
        <extracomment>in step, and since when it is known: %1 = the time every setting was last read (14:02)</extracomment>
        <translation>In step with the processor · checked %1</translation>
    </message>
    <message>
        <source>处理器中有 %1 项设置与面板不同</source>
        <extracomment>reading the processor found it holding other values than the panel; %1 = how many settings differ</extracomment>
        <translation>The processor holds %1 settings otherwise than the panel</translation>
    </message>
    <message>
        <source>处理器的音乐变调未知：请重新选择变调</source>
        <extracomment>every setting in step, but the key position the processor plays is not known (a key change that was not acknowledged, or a processor connected again); choosing the key again makes it known</extracomment>
        <translation>The processor&apos;s music key is not known: choose the key again</translation>
    </message>
    <message>
        <source>处理器中大部分设置与面板不同 — 是另一台处理器吗？</source>
        <extracomment>notice: the processor differs from the panel in most settings read, though it answers as the expected model</extracomment>
        <translation>The processor differs from the panel in most settings — is it another processor?</translation>
    </message>
    <message>
        <source>面板在后台逐项读取处理器，发现处理器中的这些设置与面板不同（可能被其他程序改过，或换了处理器）。点击该状态可查看，并选择上传面板的设置或读取处理器的设置。</source>
        <extracomment>help: what 处理器中有 N 项设置与面板不同 means</extracomment>
        <translation>Reading the processor in the background, the panel found it holding these settings otherwise (another program changed them, or the processor was swapped). Click the sign to see them, then upload the panel&apos;s settings or read the processor&apos;s.</translation>
    </message>
    <message>
        <source>变调无法从处理器读取；一次变调没有得到确认，或重新连接后，面板不知道处理器的变调。重新选择变调即可。</source>
        <extracomment>help: what 处理器的音乐变调未知 means</extracomment>
        <translation>The key cannot be read from the processor; after a key change that was not acknowledged, or after connecting again, the panel does not know the key it plays. Choose the key again.</translation>
    </message>
    <message>
        <source>连接后面板在线路空闲时逐项读取处理器的设置（约 30 秒一轮），状态后的时间是最近一次全部核对的时间。右键菜单的“%1”可关闭后台读取。</source>
        <extracomment>help: the background reads and how to turn them off; %1 = the context menu&apos;s switch (MenuWatch)</extracomment>
        <translation>While connected, the panel reads the processor&apos;s settings one by one whenever the line is idle (a round takes about 30 s); the time after the sign is when every setting was last checked. The context menu&apos;s “%1” turns the background reads off.</translation>
    </message>
    <message>
        <source>%1 项设置尚未上传到处理器</source>
        <extracomment>a line beneath the exit question; %1 = how many settings the processor holds otherwise than the panel</extracomment>
        <translation>%1 settings have not been uploaded to the processor</translation>
    </message>
    <message>
        <source>已上传并核对 %1 项设置</source>
        <extracomment>an upload completed and every setting read back matched; %1 = how many settings (211)</extracomment>
        <translation>Uploaded and checked %1 settings</translation>
    </message>
    <message>
        <source>处理器没有采用 %1 项设置</source>
        <extracomment>an upload completed, but reading back found settings the processor kept otherwise; %1 = how many</extracomment>
        <translation>The processor did not take %1 settings</translation>
    </message>
    <message>
        <source>上传后核对：处理器没有采用 %1 项设置：
%2</source>
        <extracomment>message box after such an upload; %1 = how many, %2 = the settings, one a line (group, mode, setting)</extracomment>
        <translation>Checked after the upload: the processor did not take %1 settings:
%2</translation>
    </message>
    <message>
        <source>后台核对处理器</source>
        <extracomment>the window&apos;s context menu: the switch of the background reads of the processor</extracomment>
        <translation>Check the processor in the background</translation>
    </message>
</context>
</TS>
