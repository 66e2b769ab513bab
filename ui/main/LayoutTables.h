#pragma once

#include <array>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace ktv {

// Twips are the unit of every position of the window: 15 to the pixel at 96 DPI.
inline int Px(int twips) {
    return twips / 15;
}
inline QPoint Px(QPoint twips) {
    return {Px(twips.x()), Px(twips.y())};
}

// Where every control of one layout of the main window goes, in twips (window
// client coordinates unless said otherwise). The two layouts share one logic and
// differ only in these numbers, the background picture and the control sizes.
struct LayoutGeometry {
    int layoutSize;         // 1 large, 2 small
    QSize clientPx;         // client area in pixels
    const char* background; // resource path of the background picture
    bool tallFaders;        // fader ShowSize
    bool compactCombos;     // drop-down ShowSize

    QRect frame1, frame2;                // music row and echo/effect row containers
    int faderTopInFrame;                 // top of the faders inside Frame1/Frame2
    int micFaderTop;                     // mic faders sit directly on the window
    std::array<QPoint, 5> captionStrips; // Picture1..Picture5
    std::array<QPoint, 3> combos;        // C_ComboBox1..3
    std::array<QPoint, 2> pageOptions;   // C_Option1(0), (1)
    int masterVolumeLeft;
    std::array<int, 3> masterVolumeTops; // C_ScrollBar4(g)
    int powerOnTextLeft, powerOnSpinLeft, powerOnLabelLeft;
    std::array<int, 9> powerOnTops;        // Text1(k), VScroll1(k)
    int powerOnLabelDrop;                  // label top below its field's top
    std::array<QPoint, 3> powerOnHeadings; // Label2(g) "开机"
    int keyRowTop;
    std::array<int, 11> keyLefts; // C_OptionEx1(0..10)
    int inputRowTop;
    std::array<int, 3> inputLefts;       // C_OptionEx2(0..2)
    QPoint exciter;                      // C_FlagBar1
    std::array<QPoint, 3> muteLockReset; // C_OptionEx3(0..2)
    std::array<QPoint, 4> buttons;       // C_Button1(0..3)
    QRect progressBar;                   // C_ProgressBar1
    QRect statusLabel;                   // Label4
};

const LayoutGeometry& LayoutFor(int layoutSize);

// Shared by both layouts, inside Frame1 / Frame2 (twips).
constexpr int FaderWidthTwips = 1065;
constexpr int PowerOnTextWidth = 520, PowerOnTextHeight = 270;
constexpr int PowerOnSpinWidth = 200, PowerOnSpinHeight = 280;
inline int MusicFaderLeft(int i) {
    return i < 8 ? i * 1230 : i * 1140 - 8120;
}
inline int MicFaderLeft(int i) {
    return i * 1100 + 380;
}
inline int KtvFaderLeft(int i) {
    return i * 1260;
}
inline int EffFaderLeft(int i) {
    return i * 1000;
}
constexpr QPoint EffInCSwitch{300, 450}, SubInvertSwitch{300, 1150};
constexpr QPoint EffInCLabel{200, 250}, SubInvertLabel{200, 950};

} // namespace ktv
