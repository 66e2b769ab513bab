<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>ktv</name>
    <message>
        <source>no such device</source>
        <translation>没有此设备</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>没有打开权限</translation>
    </message>
    <message>
        <source>permission denied (the device belongs to group %1): sudo usermod -aG %1 $USER, then log in again</source>
        <translation>没有打开权限（设备属于用户组 %1）：sudo usermod -aG %1 $USER，然后重新登录</translation>
    </message>
    <message>
        <source>busy, held by another program</source>
        <translation>忙：已被其他程序占用</translation>
    </message>
    <message>
        <source>%1 (another program has the port open)</source>
        <translation>%1（另一个程序已打开此端口）</translation>
    </message>
    <message>
        <source>COM ports of this system: %1</source>
        <translation>本机的串口：%1</translation>
    </message>
    <message>
        <source>this system has no COM port (is the USB-serial adapter plugged in and its driver installed?)</source>
        <translation>本机没有串口（USB 转串口适配器是否已插好、驱动是否已安装？）</translation>
    </message>
    <message>
        <source>%1 is not among COM1..COM12, the ports scanned: start with --port %1, or give it a number up to 12 in Device Manager (Ports (COM &amp; LPT) &gt; the adapter &gt; Properties &gt; Port Settings &gt; Advanced &gt; COM Port Number)</source>
        <translation>%1 不在扫描的 COM1..COM12 之内：请用 --port %1 启动，或在设备管理器中把它改为 12 以内的编号（端口 (COM 和 LPT) &gt; 该适配器 &gt; 属性 &gt; 端口设置 &gt; 高级 &gt; COM 端口号）</translation>
    </message>
    <message>
        <source>cannot be opened: %1</source>
        <translation>无法打开：%1</translation>
    </message>
    <message>
        <source>not a network port of the form tcp://HOST:PORT</source>
        <translation>不是 tcp://HOST:PORT 形式的网络端口</translation>
    </message>
    <message>
        <source>no such host: %1</source>
        <translation>找不到主机：%1</translation>
    </message>
    <message>
        <source>connection refused (check the serial server and the port number)</source>
        <translation>连接被拒绝（请检查串口服务器和端口号）</translation>
    </message>
    <message>
        <source>the connection was not accepted in time (check the address and the network)</source>
        <translation>连接未能及时建立（请检查地址和网络）</translation>
    </message>
    <message>
        <source>the server closed or reset the connection</source>
        <translation>服务器关闭或重置了连接</translation>
    </message>
    <message>
        <source>no answer (check the cable and that the processor is on)</source>
        <translation>无应答（请检查连接线，并确认处理器已开机）</translation>
    </message>
    <message>
        <source>a processor of another model answered (model byte %1)</source>
        <translation>应答的是其他型号的处理器（型号字节 %1）</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>已连接</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Drive</source>
        <extracomment>Qt&apos;s file dialog, type column: words Qt&apos;s own Chinese translation lacks</extracomment>
        <translation>驱动器</translation>
    </message>
    <message>
        <source>Folder</source>
        <extracomment>Qt&apos;s file dialog, type column: words Qt&apos;s own Chinese translation lacks</extracomment>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>File Folder</source>
        <extracomment>Qt&apos;s file dialog, type column: words Qt&apos;s own Chinese translation lacks</extracomment>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <extracomment>Qt&apos;s file dialog, type column: words Qt&apos;s own Chinese translation lacks</extracomment>
        <translation>快捷方式</translation>
    </message>
    <message>
        <source>Alias</source>
        <extracomment>Qt&apos;s file dialog, type column: words Qt&apos;s own Chinese translation lacks</extracomment>
        <translation>别名</translation>
    </message>
    <message>
        <source>Unknown</source>
        <extracomment>Qt&apos;s file dialog, type column: words Qt&apos;s own Chinese translation lacks</extracomment>
        <translation>未知</translation>
    </message>
</context>
<context>
    <name>ktv-ctl</name>
    <message>
        <source>preset files: defaults, check, show, diff</source>
        <extracomment>command row of ktv-ctl --help</extracomment>
        <translation>配置文件：defaults、check、show、diff</translation>
    </message>
    <message>
        <source>list COM1..COM12 and the device each one is</source>
        <extracomment>command row of ktv-ctl --help</extracomment>
        <translation>列出 COM1..COM12 及各自对应的设备</translation>
    </message>
    <message>
        <source>read all settings from the processor into a preset file</source>
        <extracomment>command row of ktv-ctl --help</extracomment>
        <translation>从处理器读取全部设置，存为配置文件</translation>
    </message>
    <message>
        <source>upload a preset file to the processor</source>
        <extracomment>command row of ktv-ctl --help</extracomment>
        <translation>把配置文件上传到处理器</translation>
    </message>
    <message>
        <source>list the settings where the processor and a preset file differ</source>
        <extracomment>command row of ktv-ctl --help</extracomment>
        <translation>列出处理器与配置文件不同的设置</translation>
    </message>
    <message>
        <source>connect and print the serial traffic</source>
        <extracomment>command row of ktv-ctl --help</extracomment>
        <translation>连接并打印串口通信</translation>
    </message>
    <message>
        <source>list the panel&apos;s automatic snapshots</source>
        <extracomment>command row of ktv-ctl --help</extracomment>
        <translation>列出面板的自动快照</translation>
    </message>
    <message>
        <source>usage: ktv-ctl preset defaults FILE   write the factory-default preset to FILE
       ktv-ctl preset check FILE      tell whether the panel would import FILE
       ktv-ctl preset show FILE       list every setting of FILE
       ktv-ctl preset diff A B        list the settings that differ between A and B
       ktv-ctl preset SUBCOMMAND --help
</source>
        <extracomment>ktv-ctl preset --help</extracomment>
        <translation>用法：ktv-ctl preset defaults FILE   把出厂默认配置写入 FILE
      ktv-ctl preset check FILE      检查面板能否导入 FILE
      ktv-ctl preset show FILE       列出 FILE 的每一项设置
      ktv-ctl preset diff A B        列出 A 与 B 之间不同的设置
      ktv-ctl preset SUBCOMMAND --help
</translation>
    </message>
    <message>
        <source>usage: ktv-ctl preset defaults FILE

Writes the preset a freshly started panel saves: factory defaults in every mode.
FILE is written as named (no extension is added). Over an existing file the keys
are replaced where they stand and every other line is kept.
</source>
        <extracomment>ktv-ctl preset defaults --help</extracomment>
        <translation>用法：ktv-ctl preset defaults FILE

写入刚启动的面板所保存的配置：每个模式都是出厂默认值。
FILE 按给出的名字写入（不加扩展名）。FILE 已存在时，各个键在原位置
替换，其余各行保持不变。
</translation>
    </message>
    <message>
        <source>usage: ktv-ctl preset show FILE

Prints every setting FILE gives the panel: bank, mode, setting, raw value and the
value in its units; then the input, switches and power-on limits.
Exit 1 when the panel would refuse FILE, 2 when FILE cannot be read.
</source>
        <extracomment>ktv-ctl preset show --help</extracomment>
        <translation>用法：ktv-ctl preset show FILE

打印 FILE 交给面板的每一项设置：分组、模式、参数、原始值和
带单位的值；然后是输入选择、各开关和开机限值。
面板会拒绝 FILE 时以 1 退出，FILE 无法读取时以 2 退出。
</translation>
    </message>
    <message>
        <source>usage: ktv-ctl preset diff A B

Prints the settings whose values differ between the presets A and B, named as by
`show`. Exit 0 when none differ, 1 when some do, 2 when a file cannot be read or
the panel would refuse it.
</source>
        <extracomment>ktv-ctl preset diff --help</extracomment>
        <translation>用法：ktv-ctl preset diff A B

打印配置文件 A 与 B 之间取值不同的设置，名称与
`show` 相同。没有不同时以 0 退出，有不同时以 1 退出，文件无法读取或
面板会拒绝它时以 2 退出。
</translation>
    </message>
    <message>
        <source>usage: ktv-ctl ports [--probe]

Lists COM1..COM12, the device each one is, whether it exists and its
/dev/serial/by-id name. The map is KTV_PANEL_PORTS (paths separated by
&apos;:&apos;) when set, else the system&apos;s serial ports: USB-serial adapters
(ttyUSB, ttyACM) first, then the others, each in natural order.
A port may be a serial-device server on the network, tcp://HOST:PORT
(raw TCP, as ser2net serves it), wherever a port path is taken.

--probe  scans the ports as the panel does (without writing a setting)
         and prints what each one did: no such device, permission
         denied, busy, no answer, another model, connected.
</source>
        <extracomment>ktv-ctl ports --help</extracomment>
        <translation>用法：ktv-ctl ports [--probe]

列出 COM1..COM12、各自对应的设备、设备是否存在及其
/dev/serial/by-id 名称。设置了 KTV_PANEL_PORTS（路径之间以
&apos;:&apos; 分隔）时按它对应，否则用系统的串口：USB 转串口适配器
（ttyUSB、ttyACM）在前，其余在后，各按自然顺序排列。
凡是接受端口路径的地方，端口也可以是网络上的串口服务器 tcp://HOST:PORT
（原始 TCP，如 ser2net 所提供）。

--probe  像面板一样扫描各端口（不写入任何设置），
         并打印每个端口的结果：没有此设备、没有打开
         权限、忙、无应答、其他型号、已连接。
</translation>
    </message>
    <message>
        <source>usage: ktv-ctl read [--port PATH] FILE
       ktv-ctl read --port PATH --port PATH... | --ports-file F  DIR

Finds the processor (COM1..COM12, or only PATH), reads all %1 settings
and saves them as the preset FILE. Never writes a setting. On several
ports, each one&apos;s preset is DIR/NAME.txt, NAME the port with every
character other than A-Z a-z 0-9 . _ - made &apos;_&apos;.

</source>
        <extracomment>ktv-ctl read --help, first paragraphs; %1 = how many settings a read takes</extracomment>
        <translation>用法：ktv-ctl read [--port PATH] FILE
      ktv-ctl read --port PATH --port PATH... | --ports-file F  DIR

查找处理器（COM1..COM12，或仅 PATH），读取全部 %1 项设置，
存为配置文件 FILE。从不写入任何设置。在多个端口上时，
每个端口的配置文件为 DIR/NAME.txt，NAME 为端口名，其中
A-Z a-z 0-9 . _ - 以外的每个字符都换成 &apos;_&apos;。

</translation>
    </message>
    <message>
        <source>--backup takes one port.

</source>
        <extracomment>ktv-ctl upload --help, after the paragraph on several ports</extracomment>
        <translation>--backup 只能用于一个端口。

</translation>
    </message>
    <message>
        <source>usage: ktv-ctl compare [--port PATH]... [--ports-file F] FILE

Checks the preset FILE as the panel&apos;s import does, then finds the
processor (COM1..COM12, or only PATH), reads all %1 settings and
lists those that differ from FILE. Never writes a setting.

</source>
        <extracomment>ktv-ctl compare --help, first paragraphs; %1 = how many settings a read takes</extracomment>
        <translation>用法：ktv-ctl compare [--port PATH]... [--ports-file F] FILE

像面板导入时一样检查配置文件 FILE，然后查找
处理器（COM1..COM12，或仅 PATH），读取全部 %1 项设置，
列出与 FILE 不同的设置。从不写入任何设置。

</translation>
    </message>
    <message>
        <source>With more than one --port, or --ports-file F (one port a line, &apos;#&apos; starts a
comment), the ports are served at once, each on a link of its own (at most
%1 at a time, each port once, also under a second name: a link and its
device, a host name and its address): every line a port&apos;s job prints is
prefixed with its port, and a table at the end gives each port&apos;s result,
time and differences. The exit status is then 0 when every port
succeeded, else the highest status a port gave.

</source>
        <extracomment>the paragraph of read, upload and compare --help on several ports; %1 = how many ports at a time</extracomment>
        <translation>给出多个 --port，或给出 --ports-file F（每行一个端口，&apos;#&apos; 之后为
注释）时，各端口同时处理，每个端口使用各自的连接（同时最多
%1 个；每个端口只处理一次，即使它还有第二个名字：链接及其
设备、主机名及其地址）：端口作业打印的每一行都以该端口开头，
最后的表格列出每个端口的结果、
用时和差异数。此时所有端口都成功时
退出状态为 0，否则为各端口中最高的退出状态。

</translation>
    </message>
    <message>
        <source>usage: ktv-ctl monitor [--port PATH] [--for SECONDS] [--watch]

Connects like the panel (without writing its modes), keeps the link
alive and prints the traffic log lines as they come; reconnects after
a loss. Runs until interrupted, or for SECONDS, a number from %1
(about 24 days); a scan under way when the time is up is finished first.
With --watch, reads the processor&apos;s settings in the background as the
panel does, one after another, so their answers show in the traffic.

Exit status when SECONDS have passed: 0 connected at the end; otherwise
5 the link was lost during the run and not found again, else 4 the last
scan found a processor of another model, else 3 no processor found.
2 for bad arguments.
</source>
        <extracomment>ktv-ctl monitor --help; %1 = the range of SECONDS (SecondsRange)</extracomment>
        <translation>用法：ktv-ctl monitor [--port PATH] [--for SECONDS] [--watch]

像面板一样连接（但不写入其模式），保持连接，
并随时打印通信记录的各行；连接断开后重新连接。
一直运行到被中断，或运行 SECONDS 秒，SECONDS 为 %1 的数
（约 24 天）；时间到时若正在扫描，则先完成扫描。
使用 --watch 时，像面板一样在后台逐项读取处理器的设置，
其应答显示在通信记录中。

SECONDS 秒过后的退出状态：0 结束时已连接；否则
5 运行中连接断开且未能重新找到，否则 4 最后一次
扫描找到的是其他型号的处理器，否则 3 未找到处理器。
参数错误时为 2。
</translation>
    </message>
    <message>
        <source>unknown command %1</source>
        <extracomment>%1 = the word given</extracomment>
        <translation>未知命令 %1</translation>
    </message>
    <message>
        <source>unknown preset command %1</source>
        <extracomment>%1 = the word given after &quot;preset&quot;</extracomment>
        <translation>未知的 preset 子命令 %1</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <extracomment>%1 = the option given</extracomment>
        <translation>未知选项 %1</translation>
    </message>
    <message>
        <source>expected %1 argument, got %2</source>
        <extracomment>%1 = how many arguments the command takes (1), %2 = how many were given</extracomment>
        <translation>应有 %1 个参数，实际为 %2 个</translation>
    </message>
    <message>
        <source>expected %1 arguments, got %2</source>
        <extracomment>%1 = how many arguments the command takes (0 or 2), %2 = how many were given</extracomment>
        <translation>应有 %1 个参数，实际为 %2 个</translation>
    </message>
    <message>
        <source>--port needs a device path</source>
        <translation>--port 需要设备路径</translation>
    </message>
    <message>
        <source>--ports-file needs a file name</source>
        <translation>--ports-file 需要文件名</translation>
    </message>
    <message>
        <source>--backup needs a file name</source>
        <translation>--backup 需要文件名</translation>
    </message>
    <message>
        <source>--backup takes one port (a backup file each: use read DIR first)</source>
        <extracomment>upload --backup with several ports</extracomment>
        <translation>--backup 只能用于一个端口（每个端口各需一个备份文件：请先用 read DIR）</translation>
    </message>
    <message>
        <source>an option needs a value</source>
        <extracomment>monitor: --port or --for as the last argument</extracomment>
        <translation>选项缺少值</translation>
    </message>
    <message>
        <source>--for takes a number of seconds from %1, not &quot;%2&quot;</source>
        <extracomment>%1 = the range (SecondsRange), %2 = the value given</extracomment>
        <translation>--for 需要 %1 之间的秒数，而不是“%2”</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <extracomment>the range of monitor --for; %1 = the shortest, %2 = the longest</extracomment>
        <translation>%1 到 %2</translation>
    </message>
    <message>
        <source>%1 takes zh or en, not &quot;%2&quot;</source>
        <extracomment>%1 = the option (--lang), %2 = the value given</extracomment>
        <translation>%1 只接受 zh 或 en，而不是“%2”</translation>
    </message>
    <message>
        <source>%1 needs zh or en</source>
        <extracomment>%1 = the option (--lang), given as the last argument or as &quot;--lang=&quot;</extracomment>
        <translation>%1 需要 zh 或 en</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not valid UTF-8: ktv-ctl cannot open or write a file of that name (use a UTF-8 name)</source>
        <extracomment>%1 = the argument, its bytes that are not UTF-8 written as NN</extracomment>
        <translation>“%1”不是有效的 UTF-8：ktv-ctl 无法打开或写入这个名字的文件（请使用 UTF-8 文件名）</translation>
    </message>
    <message>
        <source>%1: the panel imports this file</source>
        <extracomment>preset check; %1 = the file</extracomment>
        <translation>%1：面板可以导入此文件</translation>
    </message>
    <message>
        <source>first bad key: %1</source>
        <extracomment>after the panel&apos;s refusal of a preset; %1 = the key (or the import&apos;s explanation)</extracomment>
        <translation>第一个出错的键：%1</translation>
    </message>
    <message>
        <source>no such file</source>
        <extracomment>upload, compare: the preset named does not exist</extracomment>
        <translation>没有此文件</translation>
    </message>
    <message>
        <source>(key %1)</source>
        <extracomment>after the import&apos;s refusal of a preset; %1 = the key</extracomment>
        <translation>（键 %1）</translation>
    </message>
    <message>
        <source>Key</source>
        <extracomment>column of preset show and of the differences: the preset key (Music2.3, EX, ...)</extracomment>
        <translation>键</translation>
    </message>
    <message>
        <source>Bank</source>
        <extracomment>column: the bank (MUSIC, MIC, ...) or the group of a global setting</extracomment>
        <translation>分组</translation>
    </message>
    <message>
        <source>Mode</source>
        <extracomment>column: the mode (MUSIC1, ...) or the volume group</extracomment>
        <translation>模式</translation>
    </message>
    <message>
        <source>Setting</source>
        <extracomment>column: the fader&apos;s caption or the global setting&apos;s name</extracomment>
        <translation>参数</translation>
    </message>
    <message>
        <source>Raw</source>
        <extracomment>column of preset show: the number the preset holds</extracomment>
        <translation>原始值</translation>
    </message>
    <message>
        <source>Value</source>
        <extracomment>column of preset show: the value in its units</extracomment>
        <translation>值</translation>
    </message>
    <message>
        <source>Uploaded</source>
        <extracomment>column of the differences an upload reads back: the value uploaded</extracomment>
        <translation>已上传</translation>
    </message>
    <message>
        <source>Processor</source>
        <extracomment>column of the differences: the value the processor holds</extracomment>
        <translation>处理器</translation>
    </message>
    <message>
        <source>File</source>
        <extracomment>column of the differences of compare: the value the file holds</extracomment>
        <translation>文件</translation>
    </message>
    <message>
        <source>no snapshots in %1</source>
        <extracomment>%1 = the snapshot folder</extracomment>
        <translation>%1 中没有快照</translation>
    </message>
    <message>
        <source>read</source>
        <extracomment>why a snapshot was taken: after reading the processor (as the panel&apos;s read button)</extracomment>
        <translation>读取</translation>
    </message>
    <message>
        <source>upload</source>
        <extracomment>why a snapshot was taken: after an upload (as the panel&apos;s upload button)</extracomment>
        <translation>上传</translation>
    </message>
    <message>
        <source>import</source>
        <extracomment>why a snapshot was taken: before an import (as the panel&apos;s import button)</extracomment>
        <translation>导入</translation>
    </message>
    <message>
        <source>reset</source>
        <extracomment>why a snapshot was taken: before a reset (as the panel&apos;s reset button)</extracomment>
        <translation>复位</translation>
    </message>
    <message>
        <source>exists</source>
        <extracomment>ports: the port&apos;s device exists</extracomment>
        <translation>存在</translation>
    </message>
    <message>
        <source>missing</source>
        <extracomment>ports: the port&apos;s device does not exist</extracomment>
        <translation>不存在</translation>
    </message>
    <message>
        <source>network</source>
        <extracomment>ports: a port on the network (only a probe tells whether its server is there)</extracomment>
        <translation>网络</translation>
    </message>
    <message>
        <source>scan:</source>
        <extracomment>ports --probe: heading of the scan&apos;s results</extracomment>
        <translation>扫描：</translation>
    </message>
    <message>
        <source>no ports to scan</source>
        <extracomment>ports --probe with an empty port map</extracomment>
        <translation>没有可扫描的端口</translation>
    </message>
    <message>
        <source>connected on COM%1 (%2)</source>
        <extracomment>%1 = the port&apos;s number, %2 = its path</extracomment>
        <translation>已在 COM%1 上连接（%2）</translation>
    </message>
    <message>
        <source>the link was lost and not found again</source>
        <translation>连接已断开，且未能重新找到处理器</translation>
    </message>
    <message>
        <source>the processor that answered is of another model (%1)</source>
        <extracomment>%1 = the panel&apos;s status label for it (StatusWrongModel)</extracomment>
        <translation>应答的处理器是其他型号（%1）</translation>
    </message>
    <message>
        <source>no processor found on %1</source>
        <extracomment>%1 = the ports scanned, separated by commas, or AnyPort</extracomment>
        <translation>在 %1 上未找到处理器</translation>
    </message>
    <message>
        <source>any port</source>
        <extracomment>NoProcessorOn when there was no port to scan</extracomment>
        <translation>任何端口</translation>
    </message>
    <message>
        <source>%1 (a value the panel cannot take or a byte beyond the answers, frame %2 of %3)</source>
        <extracomment>%1 = the panel&apos;s read error message, %2 = the frame, %3 = how many frames</extracomment>
        <translation>%1（面板无法接受的值，或应答之外多出的字节；第 %2 帧，共 %3 帧）</translation>
    </message>
    <message>
        <source>link lost at frame %1 of %2: %3</source>
        <extracomment>%1 = the frame, %2 = how many frames, %3 = why</extracomment>
        <translation>在第 %1 帧（共 %2 帧）时连接断开：%3</translation>
    </message>
    <message>
        <source>time-out at frame %1 of %2: %3</source>
        <extracomment>%1 = the frame, %2 = how many frames, %3 = the panel&apos;s time-out message</extracomment>
        <translation>在第 %1 帧（共 %2 帧）时超时：%3</translation>
    </message>
    <message>
        <source>read %1 settings into %2</source>
        <extracomment>%1 = how many settings, %2 = the preset file</extracomment>
        <translation>已读取 %1 项设置，存入 %2</translation>
    </message>
    <message>
        <source>reading the processor&apos;s settings into %1</source>
        <extracomment>upload --backup; %1 = the backup file</extracomment>
        <translation>正在把处理器的设置读入 %1</translation>
    </message>
    <message>
        <source>no backup, nothing uploaded</source>
        <translation>没有备份，未上传任何内容</translation>
    </message>
    <message>
        <source>%1 setting does not match after the upload</source>
        <extracomment>upload, read back; %1 = 1</extracomment>
        <translation>上传后有 %1 项设置不一致</translation>
    </message>
    <message>
        <source>%1 settings do not match after the upload</source>
        <extracomment>upload, read back; %1 = how many (more than 1)</extracomment>
        <translation>上传后有 %1 项设置不一致</translation>
    </message>
    <message>
        <source>verified: the processor holds every setting uploaded</source>
        <translation>已校验：处理器中的每一项设置都与上传的一致</translation>
    </message>
    <message>
        <source>%1 setting differs</source>
        <extracomment>compare; %1 = 1</extracomment>
        <translation>%1 项设置不同</translation>
    </message>
    <message>
        <source>%1 settings differ</source>
        <extracomment>compare; %1 = how many (0 or more than 1)</extracomment>
        <translation>%1 项设置不同</translation>
    </message>
    <message>
        <source>%1: a port name of %2 characters (at most %3)</source>
        <extracomment>%1 = where the port was given (--port, or PortsFileLine), %2 = its length, %3 = the longest taken</extracomment>
        <translation>%1：端口名有 %2 个字符（最多 %3 个）</translation>
    </message>
    <message>
        <source>%1, line %2</source>
        <extracomment>%1 = the ports file, %2 = the line&apos;s number</extracomment>
        <translation>%1，第 %2 行</translation>
    </message>
    <message>
        <source>cannot read the ports file %1: %2</source>
        <extracomment>%1 = the ports file, %2 = the system&apos;s reason</extracomment>
        <translation>无法读取端口文件 %1：%2</translation>
    </message>
    <message>
        <source>%1 is the same port as %2: served once, as %2</source>
        <extracomment>%1 = the port dropped, %2 = the port it is</extracomment>
        <translation>%1 与 %2 是同一个端口：只处理一次，按 %2 处理</translation>
    </message>
    <message>
        <source>no port in %1</source>
        <extracomment>%1 = the ports file</extracomment>
        <translation>%1 中没有端口</translation>
    </message>
    <message>
        <source>%1 and %2 would both be saved as %3</source>
        <extracomment>read DIR; %1, %2 = the ports, %3 = the file name both would get</extracomment>
        <translation>%1 和 %2 会保存为同一个文件 %3</translation>
    </message>
    <message>
        <source>cannot create the folder %1</source>
        <extracomment>read DIR; %1 = the folder</extracomment>
        <translation>无法创建文件夹 %1</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>用时</translation>
    </message>
    <message>
        <source>Differences</source>
        <translation>差异</translation>
    </message>
    <message>
        <source>%1 s</source>
        <extracomment>time of a port&apos;s job in the table at the end; %1 = seconds, e.g. 2.5</extracomment>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>refused or differs</source>
        <translation>被拒绝或有不同</translation>
    </message>
    <message>
        <source>error</source>
        <translation>出错</translation>
    </message>
    <message>
        <source>no processor</source>
        <translation>无处理器</translation>
    </message>
    <message>
        <source>another model</source>
        <translation>其他型号</translation>
    </message>
    <message>
        <source>link lost</source>
        <translation>连接断开</translation>
    </message>
    <message>
        <source>exit %1</source>
        <extracomment>a port&apos;s result for an exit code beyond ResultWords; %1 = the code</extracomment>
        <translation>退出状态 %1</translation>
    </message>
    <message>
        <source>usage: ktv-ctl COMMAND [ARGUMENTS...]
       ktv-ctl COMMAND --help
       ktv-ctl --version

Commands:
%1
Options:
  --lang zh|en  speak Chinese or English (default: the system&apos;s language);
                every command takes it

Exit status: 0 success, 1 a refused or incomplete file or a difference,
2 an error, 3 no processor found, 4 a processor of another model, 5 the
link failed during the job (no answer in time, a read error, the port gone).
</source>
        <extracomment>ktv-ctl --help; %1 = the command rows, each &quot; NAME SUMMARY&quot; on a line of its own. Keep the line structure (each line of the translation stands for the line of the source) and the 80 columns.</extracomment>
        <translation>用法：ktv-ctl COMMAND [ARGUMENTS...]
      ktv-ctl COMMAND --help
      ktv-ctl --version

命令：
%1
选项：
  --lang zh|en  使用中文或英文（默认：系统的语言）；
                每个命令都接受此选项

退出状态：0 成功，1 文件被拒绝、不完整或有不同，
2 出错，3 未找到处理器，4 处理器型号不符，5 作业过程中
连接失败（未及时应答、读取出错、端口已不存在）。
</translation>
    </message>
    <message>
        <source>usage: ktv-ctl preset check FILE

Exit 0 when the panel would import FILE and FILE gives every setting. When keys
are missing, lists them with the value the panel&apos;s import takes for each and
exits 1. Otherwise prints the panel&apos;s message and the first key it refuses, and
exits 1 (2 when FILE cannot be read).
</source>
        <extracomment>ktv-ctl preset check --help</extracomment>
        <translation>用法：ktv-ctl preset check FILE

面板能导入 FILE 且 FILE 给出了每一项设置时以 0 退出。缺少键时，
列出缺少的键以及面板导入时为每个键所取的值，并以 1 退出。
否则打印面板的提示和它拒绝的第一个键，并以 1 退出
（FILE 无法读取时以 2 退出）。
</translation>
    </message>
    <message>
        <source>Exit status: 0 success, 1 a refused file, 2 an error (arguments, files),
3 no processor found, 4 a processor of another model, 5 the link failed
during the job (no answer in time, a read error, the port gone).
</source>
        <extracomment>the end of read --help</extracomment>
        <translation>退出状态：0 成功，1 文件被拒绝，2 出错（参数、文件），
3 未找到处理器，4 处理器型号不符，5 作业过程中连接
失败（未及时应答、读取出错、端口已不存在）。
</translation>
    </message>
    <message>
        <source>Exit status: 0 the processor holds what FILE holds, 1 settings differ,
2 an error (arguments, a file that cannot be read or that the panel would
refuse), 3 no processor found, 4 a processor of another model, 5 the link
failed during the job (no answer in time, a read error, the port gone).
</source>
        <extracomment>the end of compare --help</extracomment>
        <translation>退出状态：0 处理器中的设置与 FILE 一致，1 设置有不同，
2 出错（参数、无法读取或面板会拒绝的
文件），3 未找到处理器，4 处理器型号不符，5 作业过程中
连接失败（未及时应答、读取出错、端口已不存在）。
</translation>
    </message>
    <message>
        <source>%1: not a complete preset: it lacks %2 of the %3 settings; the panel&apos;s import takes each as shown:</source>
        <extracomment>preset check of a file that lacks keys; %1 = the file, %2 = how many settings it lacks, %3 = how many settings a preset gives. The keys follow, each with the value the import takes for it.</extracomment>
        <translation>%1：不是完整的配置：%3 项设置中缺少 %2 项；面板导入时按下面所示取值：</translation>
    </message>
    <message>
        <source>uploaded %1 settings from %2</source>
        <extracomment>%1 = how many settings (as the panel counts them), %2 = the preset file</extracomment>
        <translation>已从 %2 上传 %1 项设置</translation>
    </message>
    <message>
        <source>%1: a port name with the control character U+%2</source>
        <extracomment>%1 = where the port was given (--port, or PortsFileLine), %2 = the character&apos;s code, e.g. 0000 (for U+0000, a NUL)</extracomment>
        <translation>%1：端口名中有控制字符 U+%2</translation>
    </message>
    <message>
        <source>no such device</source>
        <extracomment>a port&apos;s result: the path names no device</extracomment>
        <translation>没有此设备</translation>
    </message>
    <message>
        <source>permission denied</source>
        <extracomment>a port&apos;s result: the user may not open the device</extracomment>
        <translation>没有打开权限</translation>
    </message>
    <message>
        <source>busy</source>
        <extracomment>a port&apos;s result: another program holds the port</extracomment>
        <translation>被占用</translation>
    </message>
    <message>
        <source>cannot be opened</source>
        <extracomment>a port&apos;s result: the port would not open or take the line settings</extracomment>
        <translation>无法打开</translation>
    </message>
    <message>
        <source>bad address</source>
        <extracomment>a port&apos;s result: a network port not of the form tcp://HOST:PORT</extracomment>
        <translation>地址有误</translation>
    </message>
    <message>
        <source>no such host</source>
        <extracomment>a port&apos;s result: a network port&apos;s host name does not resolve</extracomment>
        <translation>找不到主机</translation>
    </message>
    <message>
        <source>connection refused</source>
        <extracomment>a port&apos;s result: no server listens on the network port</extracomment>
        <translation>连接被拒绝</translation>
    </message>
    <message>
        <source>not accepted in time</source>
        <extracomment>a port&apos;s result: the network port&apos;s server did not take the connection in time</extracomment>
        <translation>未及时接受连接</translation>
    </message>
    <message>
        <source>server closed</source>
        <extracomment>a port&apos;s result: the serial server closed or reset the connection</extracomment>
        <translation>服务器关闭了连接</translation>
    </message>
    <message>
        <source>port gone</source>
        <extracomment>a port&apos;s result: the device went away (an adapter unplugged)</extracomment>
        <translation>端口已不存在</translation>
    </message>
    <message>
        <source>read error</source>
        <extracomment>a port&apos;s result: a value the panel cannot take, or a byte beyond the answers</extracomment>
        <translation>读取出错</translation>
    </message>
    <message>
        <source>time-out</source>
        <extracomment>a port&apos;s result: the processor stopped answering</extracomment>
        <translation>超时</translation>
    </message>
    <message>
        <source>connection lost</source>
        <extracomment>a port&apos;s result: the network or the system gave up the connection to a serial server</extracomment>
        <translation>连接中断</translation>
    </message>
    <message>
        <source>usage: ktv-ctl snapshots

Lists the panel&apos;s automatic snapshots, oldest first: when each was taken, why
(%2: what the processor held after a read; %3: what it holds after an
upload; %4, %5: what the panel held before one; %6: what the processor
held in the modes the panel wrote on connecting) and its file. Each is a
preset file: `ktv-ctl upload FILE`, or %1 in the panel, brings it back. The
panel keeps the newest %7.
</source>
        <extracomment>ktv-ctl snapshots --help; %1 = the panel&apos;s import button (ButtonCaptions[2]), %2..%6 = the causes (SnapshotCauseWords), %7 = how many snapshots the panel keeps</extracomment>
        <translation>用法：ktv-ctl snapshots

列出面板的自动快照，最早的在前：每个快照的拍摄时间、原因
（%2：读取后处理器中的设置；%3：上传后处理器中的
设置；%4、%5：%4或%5之前面板中的设置；%6：连接时面板写入
的模式中处理器原有的设置）及其文件。每个快照都是
配置文件：用 `ktv-ctl upload FILE` 或面板中的“%1”即可恢复。
面板保留最新的 %7 个。
</translation>
    </message>
    <message>
        <source>before connecting</source>
        <extracomment>why a snapshot was taken: what the processor held before the panel&apos;s connect-time writes</extracomment>
        <translation>连接前</translation>
    </message>
    <message>
        <source>usage: ktv-ctl upload [--port PATH]... [--ports-file F] [--backup OLD] [--no-verify] FILE

Checks the preset FILE as the panel&apos;s import does, then finds the
processor (COM1..COM12, or only PATH) and uploads all %1 settings, then
the command that ends an upload (%2 frames). Then it reads every setting
back and lists each one the processor does not hold as FILE gives it
(%3 frames in all).

--backup OLD  first reads every setting of the processor into the preset
              OLD (written whole or not at all); uploads only when that
              read and that save succeeded
--no-verify   uploads without reading back (%2 frames in all); --verify,
              the default, is still accepted

</source>
        <extracomment>ktv-ctl upload --help, first paragraphs; %1 = how many settings an upload sends (as the panel counts them), %2 = how many frames it writes, the command that ends the upload included, %3 = the frames with every setting read back</extracomment>
        <translation>用法：ktv-ctl upload [--port PATH]... [--ports-file F] [--backup OLD] [--no-verify] FILE

像面板导入时一样检查配置文件 FILE，然后查找
处理器（COM1..COM12，或仅 PATH），上传全部 %1 项设置，再发送
结束上传的命令（%2 帧）。然后读回每一项设置，
并列出处理器中与 FILE 不一致的每一项
（共 %3 帧）。

--backup OLD  先把处理器的每一项设置读入配置文件
              OLD（要么完整写入，要么不写）；读取和保存
              都成功后才上传
--no-verify   上传后不读回（共 %2 帧）；仍接受 --verify，
              它是默认行为

</translation>
    </message>
    <message>
        <source>Exit status: 0 success, 1 a refused file or settings that do not match after
the upload, 2 an error (arguments, files; with --backup nothing is uploaded),
3 no processor found, 4 a processor of another model, 5 the link failed
during the job (no answer in time, a read error, the port gone).
</source>
        <extracomment>the end of upload --help</extracomment>
        <translation>退出状态：0 成功，1 文件被拒绝或上传后设置不一致，
2 出错（参数、文件；使用 --backup 时不上传任何内容），
3 未找到处理器，4 处理器型号不符，5 作业过程中连接
失败（未及时应答、读取出错、端口已不存在）。
</translation>
    </message>
</context>
</TS>
