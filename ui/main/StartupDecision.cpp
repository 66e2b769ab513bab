#include "StartupDecision.h"

#include <QStringList>

namespace ktv {

StartupDecision DecideStartup(double twipsPerPixelX, double twipsPerPixelY, double screenWidthTwips,
                              double screenHeightTwips) {
    if (twipsPerPixelX != 15.0) {
        const QStringList parts = {
            QStringLiteral(
                "应用程序检测到您的电脑的当前DPI设置为120或其它值（正常情况下是96DPI），本程序在非96DPI下"
                "显示可能不正常，因此建议将系统DPI更改为96DPI。"),
            QStringLiteral(
                "XP系统请按下面方法更改： 在“桌面”上点击右键，选择“属性”，在“设置”选项卡上点“高级”，然后在"
                "“常规”选项卡上将DPI设置改为“正常尺寸（96DPI）”，重新启动电脑即可"),
            QStringLiteral(
                "Vista系统请按下面方法更改： 在“桌面”上点击右键，选择“个性化”，在左边的任务项处点击“调整字体"
                "大小(DPI)”然后选择默认比例，重新启动电脑即可"),
            QStringLiteral("点击确定退出应用程序。"),
        };
        return {StartupDecision::ScalingMessage, 0, parts.join("\r\n\r\n")};
    }
    // Pixels are computed in single precision, as the toolkit's measures are.
    const float widthPx = float(screenWidthTwips) / float(twipsPerPixelX);
    const float heightPx = float(screenHeightTwips) / float(twipsPerPixelY);
    if (widthPx < 930.0f || heightPx < 560.0f)
        return {StartupDecision::ResolutionMessage, 0,
                QStringLiteral("您的电脑显示器分辨率太低,至少需要930*560才能正常显示本程序界面,按确定退出.")};
    return {StartupDecision::ShowLayout, heightPx > 770.0f ? 1 : 2, QString()};
}

} // namespace ktv
