/*
 * Turns the window's layout tables and the address table into one list of controls, each with a
 * name, a pixel rectangle, a kind, the view it shows in and the text a mock-up letters on it.
 * shownOf maps a bank row and music page to a Shown value, shownIn answers for either of the two
 * views, and controlsOf uses shownOf while building the list. controlRect then looks a control up
 * by name in a finished list. The list's order is the order of the push_back calls, with each
 * bank's switch labels placed after the rest of that bank's row.
 */
#include "WindowControls.h"

#include "core/texts/Texts.h"

namespace pictures {

using ktv::Bank;

// Mic rows show in both views; Eff breaks out of the switch and takes the return after it.
// Example: Music with page 1 gives MusicPage1.
Shown shownOf(Bank bank, int page) {
    switch (bank) {
    case Bank::Music:
        return page == 0 ? Shown::MusicPage0 : Shown::MusicPage1;
    case Bank::Mic:
        return Shown::Always;
    case Bank::Ktv:
        return Shown::Ktv;
    case Bank::Eff:
        break;
    }
    return Shown::Eff;
}

// Page 0 and KTV belong to the first view, page 1 and EFF to the second. The closing false is
// reached only by a value outside the named cases.
bool shownIn(Shown shown, bool firstView) {
    switch (shown) {
    case Shown::Always:
        return true;
    case Shown::MusicPage0:
    case Shown::Ktv:
        return firstView;
    case Shown::MusicPage1:
    case Shown::Eff:
        return !firstView;
    }
    return false;
}

// The order is fixed: the two frames, each bank row, the combos and page options, the master
// volume and power-on columns, then the key and input rows, exciter, mute row, buttons, progress
// bar and status label. Every fader shares faderSize, whose second value is 111 in the tall layout
// and 100 otherwise.
std::vector<Control> controlsOf(const Positions& p) {
    const ktv::LayoutGeometry& l = p.l();
    std::vector<Control> c;
    // The narrowest fader the window uses; the pictures must fit it.
    const QSizeF faderSize(px(ktv::FaderWidthTwips), p.tall() ? 111 : 100);
    c.push_back({"Frame1", twipRect(l.frame1), Kind::Container});
    c.push_back({"Frame2", twipRect(l.frame2), Kind::Container});

    // The bank rows as the address table lists them; the switches' labels after the row.
    for (Bank bank : ktv::AllBanks) {
        const QPointF origin = rowOrigin(l, bank);
        // Kept apart and appended once the slots are done, so a row's labels follow all of its
        // faders and flag bars.
        std::vector<Control> switchLabels;
        for (int slot = 0; slot < ktv::slotCount(bank); ++slot) {
            const ktv::SlotInfo& info = ktv::slotInfoOf(bank, slot);
            const Shown shown = shownOf(bank, info.page);
            // A fader's top comes from the bank and its left from the slot, both offset by the row
            // origin.
            if (!info.isSwitch()) {
                const QPointF topLeft(ktv::faderLeft(bank, slot), ktv::faderTop(l, bank));
                c.push_back({info.control, twipRect(origin + topLeft, faderSize), Kind::Fader, shown});
                continue;
            }
            // Flag bar and label places come from MusicSwitchPlaces by controlIndex, whatever the
            // bank; only the entry at index 0 is lettered on.
            const int i = ktv::controlIndex(bank, slot);
            const ktv::SwitchPlace& place = ktv::MusicSwitchPlaces[i];
            c.push_back({info.control, twipRect(origin + QPointF(place.flagBar), {56, 23}), Kind::FlagBar,
                         shown, i == 0 ? "on" : "off"});
            switchLabels.push_back({QString("label of %1").arg(info.control),
                                    twipRect(origin + QPointF(place.label), {60, 13}), Kind::Label, shown,
                                    info.caption});
        }
        c.insert(c.end(), switchLabels.begin(), switchLabels.end());
    }

    const QStringList comboTexts{"MUSIC1", "MIC1", "KTV1"};
    for (int g = 0; g < 3; ++g)
        c.push_back({QString("C_ComboBox%1").arg(g + 1), twipRect(l.combos[g], {70, p.comboHeightPx}),
                     Kind::Combo, Shown::Always, comboTexts[g]});
    // A page option is at least 500 twips wide; its caption starts 280 twips in.
    c.push_back({"C_Option1(0)", twipRect(l.pageOptions[0], {70, px(260)}), Kind::Option, Shown::Always,
                 ktv::MusicPageCaptions[0].translated()});
    c.push_back({"C_Option1(1)", twipRect(l.pageOptions[1], {70, px(260)}), Kind::Option, Shown::Always,
                 ktv::MusicPageCaptions[1].translated()});

    const QStringList fieldTexts{"20", "80", "MUS1", "30", "80", "MIC1", "36", "80", "KTV1"};
    for (int g = 0; g < 3; ++g) {
        c.push_back({QString("C_ScrollBar4(%1)").arg(g),
                     twipRect(QPointF(l.masterVolumeLeft, l.masterVolumeTops[g]), faderSize), Kind::Fader});
        c.push_back({QString("Label2(%1)").arg(g), twipRect(l.powerOnHeadings[g], {26, 14}), Kind::Label,
                     Shown::Always, ktv::PowerOnHeading.translated()});
    }
    const QSizeF fieldSize(px(ktv::PowerOnTextWidth), px(ktv::PowerOnTextHeight));
    const QSizeF spinSize(px(ktv::PowerOnSpinWidth), px(ktv::PowerOnSpinHeight));
    // Nine fields, one per fieldTexts entry. Their labels' captions repeat every three fields
    // through k % 3, so k = 4 takes PowerOnFieldCaptions[1].
    for (int k = 0; k < 9; ++k) {
        c.push_back({QString("Text1(%1)").arg(k),
                     twipRect(QPointF(l.powerOnTextLeft, l.powerOnTops[k]), fieldSize), Kind::Field,
                     Shown::Always, fieldTexts[k]});
        c.push_back({QString("VScroll1(%1)").arg(k),
                     twipRect(QPointF(l.powerOnSpinLeft, l.powerOnTops[k]), spinSize), Kind::Spin});
        // The label sits powerOnLabelDrop below its field's top.
        c.push_back({QString("Label1(%1)").arg(k),
                     twipRect(QPointF(l.powerOnLabelLeft, l.powerOnTops[k] + l.powerOnLabelDrop), {26, 14}),
                     Kind::Label, Shown::Always, ktv::PowerOnFieldCaptions[k % 3].translated()});
    }

    const QStringList keyTexts{"b5", "b4", "b3", "b2", "b1", "♮", "#1", "#2", "#3", "#4", "#5"};
    for (int i = 0; i < 11; ++i)
        c.push_back({QString("C_OptionEx1(%1)").arg(i),
                     twipRect(QPointF(l.keyLefts[i], l.keyRowTop), {36, 22}), Kind::OptionEx, Shown::Always,
                     keyTexts[i]});
    const QStringList inputTexts{"AUTO", "BGM", "AUX"};
    for (int i = 0; i < 3; ++i)
        c.push_back({QString("C_OptionEx2(%1)").arg(i),
                     twipRect(QPointF(l.inputLefts[i], l.inputRowTop), {44, 22}), Kind::OptionEx,
                     Shown::Always, inputTexts[i]});
    // The exciter switch stands alone, is always shown and is lettered off.
    c.push_back({"C_FlagBar1", twipRect(l.exciter, {56, 23}), Kind::FlagBar, Shown::Always, "off"});
    const QStringList muteTexts{"Mute", "Lock", "Reset"};
    for (int i = 0; i < 3; ++i)
        c.push_back({QString("C_OptionEx3(%1)").arg(i), twipRect(l.muteLockReset[i], {42, 24}),
                     Kind::OptionEx, Shown::Always, muteTexts[i]});
    // Buttons take their size from the positions, not a fixed size.
    for (int i = 0; i < 4; ++i)
        c.push_back({QString("C_Button1(%1)").arg(i), twipRect(l.buttons[i], p.buttonSizePx), Kind::Button,
                     Shown::Always, ktv::ButtonCaptions[i].translated()});
    c.push_back({"C_ProgressBar1", twipRect(l.progressBar), Kind::Progress});
    c.push_back({"Label4", twipRect(l.statusLabel), Kind::Label, Shown::Always,
                 ktv::StatusDisconnected.translated()});
    return c;
}

// Returns the first control with that name. A missing name stops the program through qFatal, so
// the empty return is never reached.
QRectF controlRect(const std::vector<Control>& controls, const QString& name) {
    for (const Control& c : controls)
        if (c.name == name)
            return c.rect;
    qFatal("no control %s", qPrintable(name));
    return {};
}

} // namespace pictures
