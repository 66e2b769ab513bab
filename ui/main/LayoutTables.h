#pragma once

#include "core/params/AddressTable.h"
#include "core/texts/Language.h"
#include "ui/controls/Twips.h"

#include <array>
#include <iterator>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace ktv {

// The caption strips Picture1..Picture5: one per music page, then the mic, KTV and
// EFF rows.
constexpr int CaptionStripCount = pageCount(Bank::Music) + 3;
constexpr int captionStripOf(Bank bank, int page) {
    switch (bank) {
    case Bank::Music:
        return page;
    case Bank::Mic:
        return pageCount(Bank::Music);
    case Bank::Ktv:
        return pageCount(Bank::Music) + 1;
    case Bank::Eff:
        break;
    }
    return pageCount(Bank::Music) + 2;
}

// Where every control of one layout of the main window goes, in twips (window
// client coordinates unless said otherwise). The two layouts share one logic and
// differ only in these numbers, the background picture and the control sizes.
struct LayoutGeometry {
    int layoutSize;         // 1 large, 2 small
    QSize clientPx;         // client area in pixels
    const char* background; // name of the background picture (see backgroundPicture)
    bool tallFaders;        // fader ShowSize
    bool compactCombos;     // drop-down ShowSize

    QRect frame1, frame2;                                // music row and echo/effect row containers
    int faderTopInFrame;                                 // top of the faders inside Frame1/Frame2
    int micFaderTop;                                     // mic faders sit directly on the window
    std::array<QPoint, CaptionStripCount> captionStrips; // Picture1..Picture5
    std::array<QPoint, 3> combos;                        // C_ComboBox1..3
    std::array<QPoint, 2> pageOptions;                   // C_Option1(0), (1)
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
    // Our own, in the title strip between the panel's name and the model: what just
    // happened on the left, whether the processor holds the panel's settings on the right.
    QRect topStrip;
};

const LayoutGeometry& layoutFor(int layoutSize);

// Where the pictures with words in `language` lie, in assets/main and under the resource
// prefix /main: "" for Chinese, the panel's own pictures; a folder for each translation.
QString pictureFolder(Language language);
// The resource path, without extension, of a layout's background picture with its words
// in `language`. The caption strips name faders only, in the device's own words, and
// serve every language.
QString backgroundPicture(const LayoutGeometry& layout, Language language);

// Shared by both layouts, inside Frame1 / Frame2 (twips).
constexpr int FaderWidthTwips = 1065;
constexpr int PowerOnTextWidth = 520, PowerOnTextHeight = 270;
constexpr int PowerOnSpinWidth = 200, PowerOnSpinHeight = 280;

// What holds a bank row: Frame1 the music row, Frame2 the KTV and EFF rows; the mic
// faders stand directly on the window.
enum class RowHolder { Window, Frame1, Frame2 };
constexpr RowHolder rowHolderOf(Bank bank) {
    return bank == Bank::Music ? RowHolder::Frame1
           : bank == Bank::Mic ? RowHolder::Window
                               : RowHolder::Frame2;
}
// Top of a row's faders in its holder, in twips.
inline int faderTop(const LayoutGeometry& layout, Bank bank) {
    return rowHolderOf(bank) == RowHolder::Window ? layout.micFaderTop : layout.faderTopInFrame;
}

// Where the faders of one row stand: the k-th fader of the row (of its page, in the
// music row) has its left edge at firstLeft + k * spacing twips, inside Frame1 / Frame2
// or, for the mic row, on the window.
struct FaderColumns {
    int firstLeft;
    int spacing;
};
// One rule per bank; the music row has one per page.
constexpr FaderColumns MusicPageColumns[] = {{0, 1230}, {1000, 1140}};
constexpr FaderColumns MicColumns{380, 1100};
constexpr FaderColumns KtvColumns{0, 1260};
constexpr FaderColumns EffColumns{0, 1000};
static_assert(std::size(MusicPageColumns) == pageCount(Bank::Music), "a column rule for every music page");

constexpr FaderColumns columnsOf(Bank bank, int page) {
    switch (bank) {
    case Bank::Music:
        return MusicPageColumns[page];
    case Bank::Mic:
        return MicColumns;
    case Bank::Ktv:
        return KtvColumns;
    case Bank::Eff:
        break;
    }
    return EffColumns;
}

// Position of a fader among the faders on its page, left to right in table order.
constexpr int columnOf(Bank bank, int slot) {
    const int page = slotInfoOf(bank, slot).page;
    int column = 0;
    for (int s = 0; s < slot; ++s)
        if (!slotInfoOf(bank, s).isSwitch() && slotInfoOf(bank, s).page == page)
            ++column;
    return column;
}

// Left edge of the fader of a slot, in twips.
constexpr int faderLeft(Bank bank, int slot) {
    const FaderColumns columns = columnsOf(bank, slotInfoOf(bank, slot).page);
    return columns.firstLeft + columnOf(bank, slot) * columns.spacing;
}

// The music switches in table order (C_FlagBar2 "EFF In C", C_FlagBar3 "SUB Invert"),
// each with the label that names it, inside Frame1 in both layouts.
struct SwitchPlace {
    QPoint flagBar;
    QPoint label;
    bool valueInvert; // the switch's ValueInvert
};
constexpr SwitchPlace MusicSwitchPlaces[] = {
    {{300, 450}, {200, 250}, true},
    {{300, 1150}, {200, 950}, false},
};
static_assert(std::size(MusicSwitchPlaces) == switchCount(Bank::Music), "a place for every music switch");

} // namespace ktv
