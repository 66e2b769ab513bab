/*
 * Draws the main window's background as an SVG: the chassis, a header band, a raised panel pair
 * for each of the three rows and the bottom band, and the headings and labels. Text is positioned
 * from the rectangles of named controls, so the words follow the layout the controls already have.
 * Besides the SVG, the returned Background lists each panel face, each screw's mark box and each
 * placed word.
 */
#include "Background.h"

#include "SvgWriter.h"

#include "core/texts/Texts.h"

#include <cmath>
#include <utility>

namespace pictures {

// Each control name looked up here must be among `controls`.
Background drawBackground(Fonts& fonts, const Positions& p, const std::vector<Control>& controls) {
    const TextStyle heading{Face::LatinBold, p.headingSize, 0.7, colour::word, 0, true};
    const TextStyle label{Face::Cjk, p.labelSize, 0.5, colour::word, 0.35, true};
    const TextStyle latinLabel{Face::LatinBold, p.labelSize - 1, 0.7, colour::word, 0, true};
    const TextStyle brand{Face::LatinBold, p.headingSize, 2.6, colour::brand, 0, true};
    const TextStyle model{Face::Latin, p.headingSize - 1, 1.6, colour::dim, 0, true};
    // Chinese words are lettered in the Chinese face, other words like the panel's Latin ones.
    auto labelStyle = [&](const QString& text) -> const TextStyle& {
        // A single Han character anywhere puts the whole text in the CJK style; otherwise the
        // Latin label style, a size smaller than the label size, is used.
        for (const QChar c : text)
            if (c.script() == QChar::Script_Han)
                return label;
        return latinLabel;
    };

    Background bg;
    SvgWriter svg(p.canvas, QString("Main window background, %1 layout").arg(p.name));

    svg.beginGroup("chassis");
    svg.rect(QRectF(QPointF(0, 0), QSizeF(p.canvas)), colour::chassis);
    svg.endGroup();

    // Header band: brushed strip with the product line, nothing of the window lies over it.
    svg.beginGroup("header");
    // The header spans the client width from the top to headerBottom, with a one-unit outline at
    // its bottom and a highlight at its top.
    const QRectF header(0, 0, p.client().width(), p.headerBottom);
    svg.verticalGradientRect(header, colour::headerTop, colour::headerBottom);
    svg.rect(QRectF(0, p.headerBottom - 1, p.client().width(), 1), colour::outline);
    svg.rect(QRectF(0, 0, p.client().width(), 1), colour::highlight);
    const double headerMid = p.headerBottom / 2;
    const double brandLeft = p.leftPanelX.first + 14;
    // The accent height is a rounded fraction of the heading size; for a heading size of 12 it is
    // 9, and every heading mark shares it.
    const double accentHeight = std::round(p.headingSize * 0.75);
    // A bar 4 wide, 4 in from the left panel's edge and centred on the header's middle, just
    // before the brand text at 14 in.
    svg.accentBar(QRectF(p.leftPanelX.first + 4, std::round(headerMid - accentHeight / 2), 4, accentHeight));
    PlacedText brandText =
        placeText(fonts, "DIGITAL KARAOKE PROCESSOR", brand, brandLeft, headerMid, Align::Left);
    // Right-aligned 6 in from the right panel's right edge.
    PlacedText modelText =
        placeText(fonts, "QMX-510ZT", model, p.rightPanelX.second - 6, headerMid, Align::Right);
    svg.text(brandText);
    svg.text(modelText);
    svg.endGroup();

    auto panelRect = [&](std::pair<double, double> x, std::pair<double, double> y) {
        return QRectF(QPointF(x.first, y.first), QPointF(x.second, y.second));
    };
    // A panel with a screw in each corner; the panel's face is where controls may go.
    auto addPanel = [&](const QRectF& r) {
        svg.raisedPanel(r);
        // Kept one unit in from each edge of the panel.
        bg.panels.push_back(r.adjusted(1, 1, -1, -1));
        // Screws sit radius + 3.5 in from both edges of each corner: with a radius of 2.2 that is
        // 5.7.
        const double radius = p.tall() ? 2.5 : 2.2, inset = radius + 3.5;
        for (const QPointF corner :
             {r.topLeft() + QPointF(inset, inset), r.topRight() + QPointF(-inset, inset),
              r.bottomLeft() + QPointF(inset, -inset), r.bottomRight() + QPointF(-inset, -inset)}) {
            svg.screw(corner, radius);
            // The mark is a square of side 2 × (radius + 1) centred on the screw, 6.4 across for a
            // radius of 2.2.
            bg.marks.push_back(QRectF(corner - QPointF(radius + 1, radius + 1), QSizeF(2, 2) * (radius + 1)));
        }
    };
    auto addWord = [&](const PlacedText& t) {
        svg.text(t);
        bg.words.push_back(t);
    };
    // An amber mark before a heading, like the lamp of a rack unit.
    auto headingMark = [&](const PlacedText& t, double centreY) {
        const QRectF box = t.box();
        // A bar 3 wide whose left edge is 8 left of the text's rounded left edge, centred on
        // `centreY`.
        svg.accentBar(
            QRectF(std::round(box.left()) - 8, std::round(centreY - accentHeight / 2), 3, accentHeight));
    };

    const QStringList modeWords{"MUSIC MODE", "MIC MODE", "EFF MODE"};
    const QStringList volumeWords{"MUSIC VOL(SET)", "MIC VOL(SET)", "EFF VOL(SET)"};
    const QStringList rowIds{"music", "mic", "echo-effect"};
    // Row r uses bands[r] and the combo box C_ComboBox(r+1); the bottom band below uses bands[3].
    for (int r = 0; r < 3; ++r) {
        const QRectF left = panelRect(p.leftPanelX, p.bands[r]);
        const QRectF right = panelRect(p.rightPanelX, p.bands[r]);
        const QRectF combo = controlRect(controls, QString("C_ComboBox%1").arg(r + 1));
        // Both headings of a row sit on the vertical centre of that row's combo box.
        const double headingY = combo.center().y();

        svg.beginGroup(rowIds[r] + "-row");
        addPanel(left);
        addPanel(right);

        // The mode word ends 10 left of the combo box. The volume word is centred 5 right of the
        // right panel's centre.
        for (const PlacedText& word :
             {placeText(fonts, modeWords[r], heading, combo.left() - 10, headingY, Align::Right),
              placeText(fonts, volumeWords[r], heading, right.center().x() + 5, headingY, Align::Centre)}) {
            headingMark(word, headingY);
            addWord(word);
        }
        svg.endGroup();
    }

    // Bottom band: key change and input on the left, the exciter in the middle, the transfer
    // buttons on the right under their two column headings.
    svg.beginGroup("bottom-band");
    const QRectF bottomLeft = panelRect(p.leftPanelX, p.bands[3]);
    const QRectF bottomRight = panelRect(p.rightPanelX, p.bands[3]);
    addPanel(bottomLeft);
    addPanel(bottomRight);

    // The words left of the first key, the first input and the exciter switch.
    struct RowLabel {
        QString text;
        const char* control;
    };
    // Each label ends 4 left of its control and is centred on it vertically, with a heading mark
    // before it.
    const RowLabel rowLabelTable[] = {{ktv::PictureKeyLabel.translated(), "C_OptionEx1(0)"},
                                      {ktv::PictureInputLabel.translated(), "C_OptionEx2(0)"},
                                      {"EXCITER：", "C_FlagBar1"}};
    std::vector<PlacedText> rowLabels;
    for (const RowLabel& row : rowLabelTable) {
        const QRectF control = controlRect(controls, row.control);
        rowLabels.push_back(placeText(fonts, row.text, labelStyle(row.text), control.left() - 4,
                                      control.center().y(), Align::Right));
        headingMark(rowLabels.back(), control.center().y());
    }
    for (const PlacedText& word : rowLabels)
        addWord(word);

    const QRectF read = controlRect(controls, "C_Button1(0)");
    const QRectF import = controlRect(controls, "C_Button1(2)");
    // Midway between the panel's face, one below its top, and the top of the read button. A top of
    // 200 and a button top of 230 give 215.5, which the rules round to 216.
    const double columnHeadingY = (bottomRight.top() + 1 + read.top()) / 2;
    const QString amplifierWord = ktv::PictureAmplifierHeading.translated();
    const QString computerWord = ktv::PictureComputerHeading.translated();
    const PlacedText amplifier = placeText(fonts, amplifierWord, labelStyle(amplifierWord), read.center().x(),
                                           columnHeadingY, Align::Centre);
    const PlacedText computer = placeText(fonts, computerWord, labelStyle(computerWord), import.center().x(),
                                          columnHeadingY, Align::Centre);
    addWord(amplifier);
    addWord(computer);
    // Short rules either side of each column heading, across the column's half of the panel.
    const double ruleHalf = (import.left() - read.left()) / 2 - 6;
    // Each rule runs from the column centre minus the rule half to 5 before the heading, and from
    // 5 after it to the centre plus the rule half. The rule half is half the gap between the two
    // buttons' left edges, less 6.
    for (const auto& [word, column] : {std::make_pair(amplifier, read), std::make_pair(computer, import)}) {
        const double y = std::round(columnHeadingY);
        const QRectF box = word.box();
        const double from = std::round(column.center().x() - ruleHalf);
        const double to = std::round(column.center().x() + ruleHalf);
        const QRectF leftRule(from, y, std::round(box.left()) - 5 - from, 1);
        const QRectF rightRule(std::round(box.right()) + 5, y, to - std::round(box.right()) - 5, 1);
        for (const QRectF& rule : {leftRule, rightRule}) {
            // A long heading leaves a rule less than 4 wide, and that rule is then not drawn.
            if (rule.width() < 4)
                continue; // a long heading leaves no room for its rules
            // Each rule is a shadow line with a highlight line one unit below it.
            svg.rect(rule, colour::shadow);
            svg.rect(rule.translated(0, 1), colour::highlight);
        }
    }
    // The groove runs midway between the read button's right edge and the import button's left
    // edge, from 8 below the panel's top to 8 above its bottom.
    const double grooveX = std::round((read.right() + import.left()) / 2) - 1;
    svg.verticalGroove(grooveX, bottomRight.top() + 8, bottomRight.bottom() - 8);
    svg.endGroup();

    // The SVG is taken only after every group has been ended.
    bg.svg = svg.document();
    return bg;
}

} // namespace pictures
