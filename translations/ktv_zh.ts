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
</TS>
