// Draws the main window's pictures as SVG: the two backgrounds (large and small layout) and the
// five caption strips of each layout. Every word is written as outlines taken from the font files,
// so the pictures look the same on a machine without these fonts.
//
//   make-main-pictures --out assets/main [--docs docs] [--preview dir] [--font-dir dir]
//
// --docs writes plain renders of both backgrounds; --preview writes mock-ups of the whole window
// (backgrounds, strips and stand-ins for every control at its position) with and without outlines.
// The program also checks that no word of a picture lies under a control and that every control
// lies inside one of the drawn panels; it prints each problem and exits with 1 when it finds any.
//
// All control positions are in twips as the window lays them out, 15 twips to the pixel, and come
// from the window's own layout tables (ui/main/LayoutTables); the faders, switches and strip
// captions come from the address table (core/params/AddressTable), so pictures and window cannot
// drift.

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QSvgRenderer>
#include <QTextStream>

#include "core/params/AddressTable.h"
#include "ui/controls/PanelColours.h"
#include "ui/main/LayoutTables.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace {

using ktv::Bank;
using ktv::slotInfoOf;

// Exact fractions of a pixel: the pictures centre their words on the controls' true positions.
double px(double twips) {
    return twips / ktv::TwipsPerPixel;
}

struct Rgb {
    int r, g, b;
};
QString svgColour(Rgb c) {
    return QString::asprintf("#%02x%02x%02x", c.r, c.g, c.b);
}
QColor qColour(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

Rgb rgbOf(const QColor& c) {
    return {c.red(), c.green(), c.blue()};
}

// The picture's own colours; where it meets the controls, the panel's.
namespace colour {
const Rgb chassis{33, 35, 35};
const Rgb panel = rgbOf(ktv::Colours::FaderFace); // behind the faders, as Frame1/Frame2
const Rgb highlight{104, 107, 107};
const Rgb shadow{24, 25, 25};
const Rgb outline{12, 13, 13};
const Rgb headerTop{56, 58, 58};
const Rgb headerBottom{38, 40, 40};
const Rgb word{228, 230, 230};
const Rgb engraving{20, 21, 21};
const Rgb accent{214, 158, 52}; // the fader knob's amber
const Rgb brand{196, 199, 199};
const Rgb dim{128, 131, 131};
const Rgb caption = rgbOf(ktv::Colours::FaderTitle); // the strips stand in for the faders' titles
} // namespace colour

// ---------------------------------------------------------------------------------------------
// Text as outlines

enum class Face { LatinBold, Latin, Cjk };

class Fonts {
public:
    explicit Fonts(QString dir) : dir_(std::move(dir)) {}

    QRawFont get(Face face, double pixelSize) {
        const auto key = std::make_pair(int(face), pixelSize);
        auto it = cache_.find(key);
        if (it == cache_.end()) {
            QRawFont font(dir_ + "/" + fileOf(face), pixelSize, QFont::PreferNoHinting);
            if (!font.isValid())
                qFatal("cannot load font %s", qPrintable(dir_ + "/" + fileOf(face)));
            it = cache_.emplace(key, font).first;
        }
        return it->second;
    }

private:
    static QString fileOf(Face face) {
        switch (face) {
        case Face::LatinBold:
            return "dejavu/DejaVuSansCondensed-Bold.ttf";
        case Face::Latin:
            return "dejavu/DejaVuSansCondensed.ttf";
        case Face::Cjk:
            return "wqy/wqy-microhei.ttc";
        }
        return {};
    }
    QString dir_;
    std::map<std::pair<int, double>, QRawFont> cache_;
};

struct TextStyle {
    Face face;
    double size;     // pixels
    double tracking; // extra pixels after every character
    Rgb colour;
    double weight = 0;     // outline stroke that thickens a face without a bold cut
    bool engraved = false; // a dark copy one pixel lower, as if cut into the panel
};

enum class Align { Left, Centre, Right };

// One line of text laid out with its baseline at y = 0 and its left edge at x = 0.
struct Shape {
    QPainterPath path;
    double advance = 0;
    double midline = 0; // y of the visual middle of the line (negative: above the baseline)
};

Shape shapeText(Fonts& fonts, const QString& text, const TextStyle& style) {
    const QRawFont main = fonts.get(style.face, style.size);
    const QRawFont cjk = fonts.get(Face::Cjk, style.size);
    Shape shape;
    double x = 0;
    bool anyCjk = false;
    for (const QChar ch : text) {
        const bool useMain = main.supportsCharacter(ch);
        const QRawFont& font = useMain ? main : cjk;
        anyCjk = anyCjk || !useMain || style.face == Face::Cjk;
        const auto glyphs = font.glyphIndexesForString(QString(ch));
        if (glyphs.isEmpty())
            continue;
        const auto advances = font.advancesForGlyphIndexes(glyphs);
        QPainterPath glyph = font.pathForGlyph(glyphs.first());
        glyph.translate(x, 0);
        shape.path.addPath(glyph);
        x += advances.first().x() + style.tracking;
    }
    shape.advance = text.isEmpty() ? 0 : x - style.tracking;
    if (anyCjk) {
        // Centre Chinese lines on the box of a full square character.
        const auto glyphs = cjk.glyphIndexesForString(QStringLiteral("国"));
        const QRectF box = cjk.pathForGlyph(glyphs.first()).boundingRect();
        shape.midline = box.center().y();
    } else {
        shape.midline = -main.capHeight() / 2;
    }
    return shape;
}

// A line of text placed in picture coordinates.
struct PlacedText {
    QString text;
    TextStyle style;
    QPainterPath path;
    QRectF box() const { return path.boundingRect(); }
};

PlacedText placeText(Fonts& fonts, const QString& text, const TextStyle& style, double anchorX,
                     double centreY, Align align) {
    Shape shape = shapeText(fonts, text, style);
    double left = anchorX;
    if (align == Align::Centre)
        left -= shape.advance / 2;
    else if (align == Align::Right)
        left -= shape.advance;
    // Whole-pixel baselines keep the horizontal strokes crisp.
    const double baseline = std::round(centreY - shape.midline);
    shape.path.translate(std::round(left * 2) / 2, baseline);
    return {text, style, shape.path};
}

QString svgPathData(const QPainterPath& path) {
    QString d;
    QTextStream out(&d);
    auto num = [](double v) {
        QString s = QString::number(std::round(v * 100) / 100, 'f', 2);
        while (s.endsWith('0'))
            s.chop(1);
        if (s.endsWith('.'))
            s.chop(1);
        return s == "-0" ? QString("0") : s;
    };
    bool open = false;
    for (int i = 0; i < path.elementCount(); ++i) {
        const auto e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            if (open)
                out << 'Z';
            out << 'M' << num(e.x) << ' ' << num(e.y);
            open = true;
            break;
        case QPainterPath::LineToElement:
            out << 'L' << num(e.x) << ' ' << num(e.y);
            break;
        case QPainterPath::CurveToElement: {
            const auto c1 = path.elementAt(i + 1);
            const auto c2 = path.elementAt(i + 2);
            out << 'C' << num(e.x) << ' ' << num(e.y) << ' ' << num(c1.x) << ' ' << num(c1.y) << ' '
                << num(c2.x) << ' ' << num(c2.y);
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    if (open)
        out << 'Z';
    return d;
}

// ---------------------------------------------------------------------------------------------
// SVG writer

class Svg {
public:
    Svg(QSize size, QString title) : size_(size), title_(std::move(title)) {}

    void comment(const QString& text) { body_ += QString("    <!-- %1 -->\n").arg(text); }
    void beginGroup(const QString& id) { body_ += QString("  <g id=\"%1\">\n").arg(id); }
    void endGroup() { body_ += "  </g>\n"; }

    void rect(const QRectF& r, Rgb fill) {
        body_ += QString("    <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
                     .arg(r.x())
                     .arg(r.y())
                     .arg(r.width())
                     .arg(r.height())
                     .arg(svgColour(fill));
    }

    void verticalGradientRect(const QRectF& r, Rgb top, Rgb bottom) {
        const QString id = QString("gradient%1").arg(++gradients_);
        defs_ += QString("    <linearGradient id=\"%1\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
                         "      <stop offset=\"0\" stop-color=\"%2\"/>\n"
                         "      <stop offset=\"1\" stop-color=\"%3\"/>\n"
                         "    </linearGradient>\n")
                     .arg(id, svgColour(top), svgColour(bottom));
        body_ += QString("    <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"url(#%5)\"/>\n")
                     .arg(r.x())
                     .arg(r.y())
                     .arg(r.width())
                     .arg(r.height())
                     .arg(id);
    }

    // A raised panel: dark outline, one pixel of light on the top and left, one of shadow on the
    // bottom and right, a flat face in the controls' own background colour.
    void raisedPanel(const QRectF& r) {
        rect(r.adjusted(-1, -1, 1, 1), colour::outline);
        rect(r, colour::highlight);
        rect(r.adjusted(1, 1, 0, 0), colour::shadow);
        rect(r.adjusted(1, 1, -1, -1), colour::panel);
    }

    // A groove cut into a panel: one dark and one light line side by side.
    void verticalGroove(double x, double top, double bottom) {
        rect(QRectF(x, top, 1, bottom - top), colour::shadow);
        rect(QRectF(x + 1, top, 1, bottom - top), colour::highlight);
    }

    void text(const PlacedText& t) {
        comment(t.text);
        if (t.style.engraved)
            pathElement(t.path.translated(0, 1), colour::engraving, t.style.weight);
        pathElement(t.path, t.style.colour, t.style.weight);
    }

    void accentBar(const QRectF& r) { rect(r, colour::accent); }

    // A countersunk screw head with its slot, lit from the top left like the bevels.
    void screw(QPointF centre, double radius) {
        if (!screwDefined_) {
            defs_ += QString("    <radialGradient id=\"screwFace\" cx=\"0.35\" cy=\"0.3\" r=\"0.8\">\n"
                             "      <stop offset=\"0\" stop-color=\"%1\"/>\n"
                             "      <stop offset=\"1\" stop-color=\"%2\"/>\n"
                             "    </radialGradient>\n")
                         .arg(svgColour({150, 153, 153}), svgColour({52, 54, 54}));
            screwDefined_ = true;
        }
        body_ += QString("    <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"/>\n")
                     .arg(centre.x())
                     .arg(centre.y())
                     .arg(radius + 0.7)
                     .arg(svgColour(colour::outline));
        body_ += QString("    <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"url(#screwFace)\"/>\n")
                     .arg(centre.x())
                     .arg(centre.y())
                     .arg(radius);
        const double s = radius * 0.7;
        body_ +=
            QString("    <line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" stroke-width=\"1\"/>\n")
                .arg(centre.x() - s)
                .arg(centre.y() + s)
                .arg(centre.x() + s)
                .arg(centre.y() - s)
                .arg(svgColour(colour::engraving));
    }

    QString document() const {
        QString doc;
        doc += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        doc += "<!-- Generated by tools/main-pictures/make_main_pictures.cpp; edit the generator, not this "
               "file. -->\n";
        doc += QString("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\" "
                       "width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">\n")
                   .arg(size_.width())
                   .arg(size_.height());
        doc += QString("  <title>%1</title>\n").arg(title_);
        if (!defs_.isEmpty())
            doc += "  <defs>\n" + defs_ + "  </defs>\n";
        doc += body_;
        doc += "</svg>\n";
        return doc;
    }

private:
    void pathElement(const QPainterPath& path, Rgb fill, double weight) {
        QString stroke;
        if (weight > 0)
            stroke = QString(" stroke=\"%1\" stroke-width=\"%2\" stroke-linejoin=\"round\"")
                         .arg(svgColour(fill))
                         .arg(weight);
        body_ +=
            QString("    <path fill=\"%1\"%2 d=\"%3\"/>\n").arg(svgColour(fill), stroke, svgPathData(path));
    }

    QSize size_;
    QString title_;
    QString defs_;
    QString body_;
    int gradients_ = 0;
    bool screwDefined_ = false;
};

bool writeFile(const QString& fileName, const QString& content) {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(fileName));
        return false;
    }
    file.write(content.toUtf8());
    return true;
}

// ---------------------------------------------------------------------------------------------
// The window's control positions

enum class Kind { Container, Fader, Combo, Option, OptionEx, FlagBar, Button, Field, Spin, Label, Progress };

// Which of the alternative rows a control belongs to: shown always, only on one music page, or
// only while a KTV or an EFF preset is chosen.
enum class Shown { Always, MusicPage0, MusicPage1, Ktv, Eff };

struct Control {
    QString name;
    QRectF rect; // pixels, window client coordinates
    Kind kind;
    Shown shown = Shown::Always;
    QString text = {}; // caption or lettering, for the mock-up only
};

struct Strip {
    QString name; // Picture1..Picture5
    QStringList labels;
    QPointF pos;                    // pixels, window coordinates
    std::vector<double> faderLefts; // pixels, window coordinates
    Shown shown;
};

// Everything that differs between the two layouts. Where the window places a control, the
// position comes from the window's own layout table (twips); what only the picture decides, and
// the controls' pixel sizes that the table does not hold, are kept here in pixels.
struct Positions {
    QString name;
    const ktv::LayoutGeometry* layout;
    QSize canvas;
    double comboHeightPx;
    QSizeF buttonSizePx;
    // the picture's own panels, in pixels
    double headerBottom;
    std::array<std::pair<double, double>, 4> bands; // music, mic, echo/effect, bottom: top, bottom
    std::pair<double, double> leftPanelX, rightPanelX;
    // text sizes, in pixels
    double headingSize, labelSize, stripSize;

    const ktv::LayoutGeometry& l() const { return *layout; }
    QSize client() const { return layout->clientPx; }
    bool tall() const { return layout->tallFaders; }
};

Positions largePositions() {
    Positions p;
    p.name = "large";
    p.layout = &ktv::layoutFor(1);
    p.canvas = {934, 682};
    p.comboHeightPx = 19;
    p.buttonSizePx = {63, 26};
    p.headerBottom = 44;
    p.bands = {std::make_pair(48.0, 206.0), std::make_pair(210.0, 362.0), std::make_pair(367.0, 525.0),
               std::make_pair(530.0, 642.0)};
    p.leftPanelX = {8, 718};
    p.rightPanelX = {724, 924};
    p.headingSize = 13;
    p.labelSize = 14;
    p.stripSize = 10;
    return p;
}

Positions smallPositions() {
    Positions p;
    p.name = "small";
    p.layout = &ktv::layoutFor(2);
    p.canvas = {927, 563};
    p.comboHeightPx = 16;
    p.buttonSizePx = {43, 23};
    p.headerBottom = 38;
    p.bands = {std::make_pair(42.0, 171.0), std::make_pair(175.0, 307.0), std::make_pair(311.0, 440.0),
               std::make_pair(444.0, 534.0)};
    p.leftPanelX = {8, 716};
    p.rightPanelX = {722, 920};
    p.headingSize = 12;
    p.labelSize = 13;
    p.stripSize = 10;
    return p;
}

// The faders' geometry that the pictures must fit: the title (and so the strip's label) is
// centred 51 pixels right of the fader's left edge; the narrowest fader the window uses is
// ktv::FaderWidthTwips wide.
constexpr double kFaderTitleCentre = 51;
const double kFaderWidth = px(ktv::FaderWidthTwips);
constexpr double kStripHeight = 14;

QRectF twipRect(QPointF topLeftTwips, QSizeF sizePx) {
    return QRectF(QPointF(px(topLeftTwips.x()), px(topLeftTwips.y())), sizePx);
}
QRectF twipRect(const QRect& twips) {
    return QRectF(px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height()));
}

// Where a bank row's positions are counted from, in window twips.
QPointF rowOrigin(const ktv::LayoutGeometry& l, Bank bank) {
    switch (ktv::rowHolderOf(bank)) {
    case ktv::RowHolder::Frame1:
        return l.frame1.topLeft();
    case ktv::RowHolder::Frame2:
        return l.frame2.topLeft();
    case ktv::RowHolder::Window:
        break;
    }
    return {0, 0};
}

// The view a bank row's controls (or one music page) show in.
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

std::vector<Control> controlsOf(const Positions& p) {
    const ktv::LayoutGeometry& l = p.l();
    std::vector<Control> c;
    const double faderHeight = p.tall() ? 111 : 100;
    const QSizeF faderSize(kFaderWidth, faderHeight);
    c.push_back({"Frame1", twipRect(l.frame1), Kind::Container});
    c.push_back({"Frame2", twipRect(l.frame2), Kind::Container});

    // The bank rows as the address table lists them; the switches' labels after the row.
    for (Bank bank : ktv::AllBanks) {
        const QPointF origin = rowOrigin(l, bank);
        std::vector<Control> switchLabels;
        for (int slot = 0; slot < ktv::slotCount(bank); ++slot) {
            const ktv::SlotInfo& info = slotInfoOf(bank, slot);
            const Shown shown = shownOf(bank, info.page);
            if (!info.isSwitch()) {
                const QPointF topLeft(ktv::faderLeft(bank, slot), ktv::faderTop(l, bank));
                c.push_back({info.control, twipRect(origin + topLeft, faderSize), Kind::Fader, shown});
                continue;
            }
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
    c.push_back(
        {"C_Option1(0)", twipRect(l.pageOptions[0], {70, px(260)}), Kind::Option, Shown::Always, "均衡"});
    c.push_back(
        {"C_Option1(1)", twipRect(l.pageOptions[1], {70, px(260)}), Kind::Option, Shown::Always, "辅助"});

    const QStringList fieldWords{"最小", "最大", "模式"};
    const QStringList fieldTexts{"20", "80", "MUS1", "30", "80", "MIC1", "36", "80", "KTV1"};
    for (int g = 0; g < 3; ++g) {
        c.push_back({QString("C_ScrollBar4(%1)").arg(g),
                     twipRect(QPointF(l.masterVolumeLeft, l.masterVolumeTops[g]), faderSize), Kind::Fader});
        c.push_back({QString("Label2(%1)").arg(g), twipRect(l.powerOnHeadings[g], {26, 14}), Kind::Label,
                     Shown::Always, "开机"});
    }
    const QSizeF fieldSize(px(ktv::PowerOnTextWidth), px(ktv::PowerOnTextHeight));
    const QSizeF spinSize(px(ktv::PowerOnSpinWidth), px(ktv::PowerOnSpinHeight));
    for (int k = 0; k < 9; ++k) {
        c.push_back({QString("Text1(%1)").arg(k),
                     twipRect(QPointF(l.powerOnTextLeft, l.powerOnTops[k]), fieldSize), Kind::Field,
                     Shown::Always, fieldTexts[k]});
        c.push_back({QString("VScroll1(%1)").arg(k),
                     twipRect(QPointF(l.powerOnSpinLeft, l.powerOnTops[k]), spinSize), Kind::Spin});
        c.push_back({QString("Label1(%1)").arg(k),
                     twipRect(QPointF(l.powerOnLabelLeft, l.powerOnTops[k] + l.powerOnLabelDrop), {26, 14}),
                     Kind::Label, Shown::Always, fieldWords[k % 3]});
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
    c.push_back({"C_FlagBar1", twipRect(l.exciter, {56, 23}), Kind::FlagBar, Shown::Always, "off"});
    const QStringList muteTexts{"Mute", "Lock", "Reset"};
    for (int i = 0; i < 3; ++i)
        c.push_back({QString("C_OptionEx3(%1)").arg(i), twipRect(l.muteLockReset[i], {42, 24}),
                     Kind::OptionEx, Shown::Always, muteTexts[i]});
    const QStringList buttonTexts{"读取", "上传", "导入", "保存"};
    for (int i = 0; i < 4; ++i)
        c.push_back({QString("C_Button1(%1)").arg(i), twipRect(l.buttons[i], p.buttonSizePx), Kind::Button,
                     Shown::Always, buttonTexts[i]});
    c.push_back({"C_ProgressBar1", twipRect(l.progressBar), Kind::Progress});
    c.push_back({"Label4", twipRect(l.statusLabel), Kind::Label, Shown::Always, "未连接"});
    return c;
}

// One strip per music page and per other row, naming its faders with their captions from the
// address table, left to right.
std::vector<Strip> stripsOf(const Positions& p) {
    const ktv::LayoutGeometry& l = p.l();
    std::vector<Strip> strips(ktv::CaptionStripCount);
    for (Bank bank : ktv::AllBanks) {
        const QPointF origin = rowOrigin(l, bank);
        for (int slot = 0; slot < ktv::slotCount(bank); ++slot) {
            const ktv::SlotInfo& info = slotInfoOf(bank, slot);
            if (info.isSwitch())
                continue;
            Strip& strip = strips[ktv::captionStripOf(bank, info.page)];
            strip.labels << info.caption;
            strip.faderLefts.push_back(px(origin.x() + ktv::faderLeft(bank, slot)));
            strip.shown = shownOf(bank, info.page);
        }
    }
    for (int i = 0; i < ktv::CaptionStripCount; ++i) {
        strips[i].name = QString("Picture%1").arg(i + 1);
        strips[i].pos = QPointF(px(l.captionStrips[i].x()), px(l.captionStrips[i].y()));
    }
    return strips;
}

// ---------------------------------------------------------------------------------------------
// Drawing

struct Problems {
    int count = 0;
    void report(const QString& text) {
        ++count;
        std::fprintf(stderr, "problem: %s\n", qPrintable(text));
    }
};

struct Background {
    QString svg;
    std::vector<PlacedText> words;
    std::vector<QRectF> panels; // inner faces, window coordinates
    std::vector<QRectF> marks;  // drawn details that no control may cover
};

QRectF controlRect(const std::vector<Control>& controls, const QString& name) {
    for (const Control& c : controls)
        if (c.name == name)
            return c.rect;
    qFatal("no control %s", qPrintable(name));
    return {};
}

Background drawBackground(Fonts& fonts, const Positions& p, const std::vector<Control>& controls) {
    const TextStyle heading{Face::LatinBold, p.headingSize, 0.7, colour::word, 0, true};
    const TextStyle label{Face::Cjk, p.labelSize, 0.5, colour::word, 0.35, true};
    const TextStyle latinLabel{Face::LatinBold, p.labelSize - 1, 0.7, colour::word, 0, true};
    const TextStyle brand{Face::LatinBold, p.headingSize, 2.6, colour::brand, 0, true};
    const TextStyle model{Face::Latin, p.headingSize - 1, 1.6, colour::dim, 0, true};

    Background bg;
    Svg svg(p.canvas, QString("Main window background, %1 layout").arg(p.name));

    svg.beginGroup("chassis");
    svg.rect(QRectF(QPointF(0, 0), QSizeF(p.canvas)), colour::chassis);
    svg.endGroup();

    // Header band: brushed strip with the product line, nothing of the window lies over it.
    svg.beginGroup("header");
    const QRectF header(0, 0, p.client().width(), p.headerBottom);
    svg.verticalGradientRect(header, colour::headerTop, colour::headerBottom);
    svg.rect(QRectF(0, p.headerBottom - 1, p.client().width(), 1), colour::outline);
    svg.rect(QRectF(0, 0, p.client().width(), 1), colour::highlight);
    const double headerMid = p.headerBottom / 2;
    const double brandLeft = p.leftPanelX.first + 14;
    const double accentHeight = std::round(p.headingSize * 0.75);
    svg.accentBar(QRectF(p.leftPanelX.first + 4, std::round(headerMid - accentHeight / 2), 4, accentHeight));
    PlacedText brandText =
        placeText(fonts, "DIGITAL KARAOKE PROCESSOR", brand, brandLeft, headerMid, Align::Left);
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
        bg.panels.push_back(r.adjusted(1, 1, -1, -1));
        const double radius = p.tall() ? 2.5 : 2.2, inset = radius + 3.5;
        for (const QPointF corner :
             {r.topLeft() + QPointF(inset, inset), r.topRight() + QPointF(-inset, inset),
              r.bottomLeft() + QPointF(inset, -inset), r.bottomRight() + QPointF(-inset, -inset)}) {
            svg.screw(corner, radius);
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
        svg.accentBar(
            QRectF(std::round(box.left()) - 8, std::round(centreY - accentHeight / 2), 3, accentHeight));
    };

    const QStringList modeWords{"MUSIC MODE", "MIC MODE", "EFF MODE"};
    const QStringList volumeWords{"MUSIC VOL(SET)", "MIC VOL(SET)", "EFF VOL(SET)"};
    const QStringList rowIds{"music", "mic", "echo-effect"};
    for (int r = 0; r < 3; ++r) {
        const QRectF left = panelRect(p.leftPanelX, p.bands[r]);
        const QRectF right = panelRect(p.rightPanelX, p.bands[r]);
        const QRectF combo = controlRect(controls, QString("C_ComboBox%1").arg(r + 1));
        const double headingY = combo.center().y();

        svg.beginGroup(rowIds[r] + "-row");
        addPanel(left);
        addPanel(right);

        const PlacedText mode =
            placeText(fonts, modeWords[r], heading, combo.left() - 10, headingY, Align::Right);
        headingMark(mode, headingY);
        addWord(mode);
        const PlacedText volume =
            placeText(fonts, volumeWords[r], heading, right.center().x() + 5, headingY, Align::Centre);
        headingMark(volume, headingY);
        addWord(volume);
        svg.endGroup();
    }

    // Bottom band: key change and input on the left, the exciter in the middle, the transfer
    // buttons on the right under their two column headings.
    svg.beginGroup("bottom-band");
    const QRectF bottomLeft = panelRect(p.leftPanelX, p.bands[3]);
    const QRectF bottomRight = panelRect(p.rightPanelX, p.bands[3]);
    addPanel(bottomLeft);
    addPanel(bottomRight);

    const QRectF key0 = controlRect(controls, "C_OptionEx1(0)");
    const QRectF input0 = controlRect(controls, "C_OptionEx2(0)");
    const QRectF exciter = controlRect(controls, "C_FlagBar1");
    const PlacedText keyWord =
        placeText(fonts, "音乐变调：", label, key0.left() - 4, key0.center().y(), Align::Right);
    const PlacedText inputWord =
        placeText(fonts, "输入选择：", label, input0.left() - 4, input0.center().y(), Align::Right);
    const PlacedText exciterWord =
        placeText(fonts, "EXCITER：", latinLabel, exciter.left() - 4, exciter.center().y(), Align::Right);
    headingMark(keyWord, key0.center().y());
    headingMark(inputWord, input0.center().y());
    headingMark(exciterWord, exciter.center().y());
    addWord(keyWord);
    addWord(inputWord);
    addWord(exciterWord);

    const QRectF read = controlRect(controls, "C_Button1(0)");
    const QRectF import = controlRect(controls, "C_Button1(2)");
    const double columnHeadingY = (bottomRight.top() + 1 + read.top()) / 2;
    const PlacedText amplifier =
        placeText(fonts, "功放", label, read.center().x(), columnHeadingY, Align::Centre);
    const PlacedText computer =
        placeText(fonts, "电脑", label, import.center().x(), columnHeadingY, Align::Centre);
    addWord(amplifier);
    addWord(computer);
    // Short rules either side of each column heading, across the column's half of the panel.
    const double ruleHalf = (import.left() - read.left()) / 2 - 6;
    for (const auto& [word, column] : {std::make_pair(amplifier, read), std::make_pair(computer, import)}) {
        const double y = std::round(columnHeadingY);
        const QRectF box = word.box();
        const double from = std::round(column.center().x() - ruleHalf);
        const double to = std::round(column.center().x() + ruleHalf);
        const QRectF leftRule(from, y, std::round(box.left()) - 5 - from, 1);
        const QRectF rightRule(std::round(box.right()) + 5, y, to - std::round(box.right()) - 5, 1);
        for (const QRectF& rule : {leftRule, rightRule}) {
            svg.rect(rule, colour::shadow);
            svg.rect(rule.translated(0, 1), colour::highlight);
        }
    }
    const double grooveX = std::round((read.right() + import.left()) / 2) - 1;
    svg.verticalGroove(grooveX, bottomRight.top() + 8, bottomRight.bottom() - 8);
    svg.endGroup();

    bg.svg = svg.document();
    return bg;
}

struct StripPicture {
    QString svg;
    QSizeF size;
    std::vector<PlacedText> words;
};

StripPicture drawStrip(Fonts& fonts, const Positions& p, const Strip& strip, Problems& problems) {
    const TextStyle style{Face::LatinBold, p.stripSize, 0, colour::caption, 0, false};
    StripPicture picture;
    double right = 0;
    for (int i = 0; i < strip.labels.size(); ++i) {
        const double centre = strip.faderLefts[i] + kFaderTitleCentre - strip.pos.x();
        picture.words.push_back(
            placeText(fonts, strip.labels[i], style, centre, kStripHeight / 2, Align::Centre));
        right = std::max(right, picture.words.back().box().right());
    }
    for (size_t i = 1; i < picture.words.size(); ++i) {
        const double gap = picture.words[i].box().left() - picture.words[i - 1].box().right();
        if (gap < 4)
            problems.report(QString("%1 (%2): \"%3\" and \"%4\" only %5 px apart")
                                .arg(strip.name, p.name, picture.words[i - 1].text, picture.words[i].text)
                                .arg(gap));
    }
    if (picture.words.front().box().left() < 1)
        problems.report(QString("%1 (%2): first label starts left of the strip").arg(strip.name, p.name));
    picture.size = QSizeF(std::max(600.0, std::ceil(right + 3)), kStripHeight);

    Svg svg(picture.size.toSize(), QString("Caption strip %1, %2 layout").arg(strip.name, p.name));
    svg.rect(QRectF(QPointF(0, 0), picture.size), colour::panel);
    for (const PlacedText& word : picture.words)
        svg.text(word);
    picture.svg = svg.document();
    return picture;
}

// Every word lies inside a panel and under no control; every control lies inside a panel.
void checkBackground(const Positions& p, const Background& bg, const std::vector<Control>& controls,
                     const std::vector<Strip>& strips, const std::vector<StripPicture>& stripPictures,
                     Problems& problems) {
    auto insideSomePanel = [&](const QRectF& r) {
        for (const QRectF& panel : bg.panels)
            if (panel.contains(r))
                return true;
        return false;
    };
    std::vector<std::pair<QString, QRectF>> covers;
    for (const Control& c : controls)
        covers.push_back({c.name, c.rect});
    for (size_t i = 0; i < strips.size(); ++i)
        covers.push_back({strips[i].name, QRectF(strips[i].pos, stripPictures[i].size)});

    for (const PlacedText& word : bg.words) {
        if (!insideSomePanel(word.box()))
            problems.report(QString("%1: \"%2\" is not inside a panel").arg(p.name, word.text));
        for (const auto& [name, rect] : covers)
            if (rect.intersects(word.box().adjusted(-1, -1, 1, 1)))
                problems.report(QString("%1: \"%2\" lies under %3").arg(p.name, word.text, name));
    }
    for (const QRectF& mark : bg.marks)
        for (const auto& [name, rect] : covers)
            if (rect.intersects(mark))
                problems.report(QString("%1: a screw at %2, %3 lies under %4")
                                    .arg(p.name)
                                    .arg(mark.center().x())
                                    .arg(mark.center().y())
                                    .arg(name));
    for (const auto& [name, rect] : covers) {
        if (name == "C_ProgressBar1" || name == "Label4")
            continue;
        if (!insideSomePanel(rect))
            problems.report(QString("%1: %2 (%3,%4 %5x%6) is not inside a panel")
                                .arg(p.name, name)
                                .arg(rect.x())
                                .arg(rect.y())
                                .arg(rect.width())
                                .arg(rect.height()));
    }
}

// ---------------------------------------------------------------------------------------------
// Previews: rough stand-ins for the controls, drawn to the sizes and colours they are built with.

QImage renderSvg(const QString& svg, QSize size) {
    QSvgRenderer renderer(svg.toUtf8());
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

void drawFaderStandIn(QPainter& painter, const QRectF& r, bool tall, double fraction, const QString& tip) {
    const double L = r.left() + 35, T = r.top() + 28;
    const int c = tall ? 7 : 6;
    const double travel = tall ? 69 : 58;
    const QColor dark(31, 26, 23);
    painter.fillRect(r, qColour(colour::panel));
    for (int i = 0; i <= 10; ++i) {
        const bool longTick = i % 5 == 0;
        const double s = longTick ? 0 : 1;
        painter.setPen(QPen(dark, longTick ? 3 : 1));
        const double y = T + (11 - i) * c;
        painter.drawLine(QPointF(L + s, y), QPointF(L + 33 - s, y));
    }
    painter.setPen(QPen(dark, 3));
    painter.drawLine(QPointF(L + 17, T + 5), QPointF(L + 17, T + (tall ? 79 : 68)));
    const double knobY = std::round(travel * (1 - fraction) + T + 8 - r.top()) + r.top();
    const QColor rows[10] = {QColor(31, 34, 27), QColor(155, 157, 158), QColor(143, 145, 149),
                             QColor(31, 34, 27), QColor(206, 154, 56),  QColor(195, 147, 57),
                             QColor(31, 34, 27), QColor(155, 157, 158), QColor(143, 145, 149),
                             QColor(31, 34, 27)};
    for (int row = 0; row < 10; ++row) {
        painter.setPen(QPen(rows[row], 1));
        painter.drawLine(QPointF(L, knobY + row - 5 + 0.5), QPointF(L + 33, knobY + row - 5 + 0.5));
    }
    painter.setPen(QPen(QColor(115, 115, 115), 2));
    painter.drawLine(QPointF(L, r.top() + 14), QPointF(L, r.top() + 27));
    painter.drawLine(QPointF(L - 1, r.top() + 14), QPointF(L + 33, r.top() + 14));
    painter.setPen(QPen(QColor(222, 222, 220), 2));
    painter.drawLine(QPointF(L + 33, r.top() + 14), QPointF(L + 33, r.top() + 27));
    painter.drawLine(QPointF(L - 1, r.top() + 27), QPointF(L + 33, r.top() + 27));
    QFont font("DejaVu Sans");
    font.setPixelSize(9);
    painter.setFont(font);
    painter.setPen(QColor(224, 224, 224));
    painter.drawText(QRectF(L + 2, r.top() + 15, 30, 12), Qt::AlignCenter, tip);
    painter.setPen(QColor(192, 192, 192));
    painter.drawText(QRectF(r.left(), T, 32, 12), Qt::AlignRight | Qt::AlignTop, "+12");
    painter.drawText(QRectF(r.left(), r.top() + (tall ? 63 : 58), 32, 12), Qt::AlignRight | Qt::AlignTop,
                     "0");
    painter.drawText(QRectF(r.left(), r.top() + (tall ? 97 : 87), 32, 12), Qt::AlignRight | Qt::AlignTop,
                     "-12");
}

void drawStandIn(QPainter& painter, const Control& c, bool tall, int index) {
    QFont font("WenQuanYi Micro Hei");
    const QRectF r = c.rect;
    switch (c.kind) {
    case Kind::Container:
        painter.fillRect(r, qColour(colour::panel));
        break;
    case Kind::Fader:
        drawFaderStandIn(painter, r, tall, 0.25 + 0.5 * ((index * 37) % 11) / 10.0, "0dB");
        break;
    case Kind::Combo:
        painter.fillRect(r, QColor(127, 127, 127));
        painter.fillRect(QRectF(r.right() - 15, r.top() + 1, 14, r.height() - 2), QColor(235, 235, 235));
        font.setPixelSize(tall ? 13 : 11);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(192, 255, 255));
        painter.drawText(r.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, c.text);
        break;
    case Kind::Option:
        painter.fillRect(r, QColor(127, 127, 127));
        painter.setBrush(c.text == "均衡" ? QColor(255, 255, 0) : QColor(60, 60, 60));
        painter.setPen(QPen(QColor(40, 60, 200), 2));
        painter.drawEllipse(QRectF(r.left() + 2, r.top() + 2, 13, 13));
        font.setPixelSize(14);
        painter.setFont(font);
        painter.setPen(c.text == "均衡" ? QColor(255, 255, 0) : QColor(64, 64, 62));
        painter.drawText(r.adjusted(19, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, c.text);
        break;
    case Kind::OptionEx: {
        const bool selected = c.text == "♮" || c.text == "AUTO";
        const bool darkFace = c.text == "Mute" || c.text == "Lock" || c.text == "Reset";
        painter.setPen(QColor(30, 30, 30));
        painter.setBrush(selected   ? QColor(250, 220, 40)
                         : darkFace ? QColor(50, 52, 52)
                                    : QColor(240, 240, 240));
        painter.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        font.setFamily("DejaVu Sans");
        font.setPixelSize(10);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(selected   ? QColor(200, 0, 0)
                       : darkFace ? QColor(255, 255, 255)
                                  : QColor(120, 120, 120));
        painter.drawText(r, Qt::AlignCenter, c.text);
        break;
    }
    case Kind::FlagBar:
        painter.fillRect(r, QColor(240, 240, 240));
        painter.fillRect(c.text == "on" ? QRectF(r.center().x(), r.top(), r.width() / 2, r.height())
                                        : QRectF(r.left(), r.top(), r.width() / 2, r.height()),
                         c.text == "on" ? QColor(40, 80, 200) : QColor(150, 150, 150));
        break;
    case Kind::Button:
        painter.fillRect(r, QColor(63, 63, 61));
        painter.setPen(QPen(QColor(20, 20, 20), 2));
        painter.setBrush(QColor(45, 46, 46));
        painter.drawRoundedRect(r.adjusted(1, 1, -1, -1), r.height() / 2 - 1, r.height() / 2 - 1);
        font.setPixelSize(tall ? 16 : 11);
        painter.setFont(font);
        painter.setPen(QColor(223, 225, 227));
        painter.drawText(r, Qt::AlignCenter, c.text);
        break;
    case Kind::Field:
        painter.fillRect(r, QColor(192, 221, 113));
        font.setPixelSize(12);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(r, Qt::AlignCenter, c.text);
        break;
    case Kind::Spin:
        painter.fillRect(r, QColor(220, 220, 220));
        painter.setPen(QColor(90, 90, 90));
        painter.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
        break;
    case Kind::Label:
        font.setPixelSize(12);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(r.adjusted(0, 0, 40, 0), Qt::AlignLeft | Qt::AlignTop, c.text);
        break;
    case Kind::Progress:
        painter.fillRect(r, QColor(192, 192, 192));
        painter.setPen(Qt::black);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        font.setPixelSize(18);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(255, 255, 192));
        painter.drawText(QPointF(r.width() / 2 - 10, r.top() + 20), "0%");
        break;
    }
}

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

// The window as it would look: first view with music page 0 and a KTV preset, second view with
// music page 1 and an EFF preset. With outlines, every control's rectangle and name on top.
QImage mockUp(const Positions& p, const Background& bg, const std::vector<Control>& controls,
              const std::vector<Strip>& strips, const std::vector<StripPicture>& stripPictures,
              bool firstView, bool outlines) {
    QImage window(p.client(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&window);
    painter.drawImage(0, 0, renderSvg(bg.svg, p.canvas));
    painter.setRenderHint(QPainter::Antialiasing);
    int index = 0;
    for (const Control& c : controls)
        if (shownIn(c.shown, firstView))
            drawStandIn(painter, c, p.tall(), index++);
    for (size_t i = 0; i < strips.size(); ++i)
        if (shownIn(strips[i].shown, firstView))
            painter.drawImage(strips[i].pos, renderSvg(stripPictures[i].svg, stripPictures[i].size.toSize()));
    if (outlines) {
        QFont font("DejaVu Sans");
        font.setPixelSize(7);
        painter.setFont(font);
        painter.setBrush(Qt::NoBrush);
        for (const Control& c : controls) {
            if (!shownIn(c.shown, firstView))
                continue;
            painter.setPen(QPen(c.kind == Kind::Container ? QColor(0, 200, 255) : QColor(255, 0, 255), 1));
            painter.drawRect(c.rect);
            painter.drawText(c.rect.topLeft() + QPointF(1, 7), c.name);
        }
        painter.setPen(QPen(QColor(0, 255, 0), 1));
        for (size_t i = 0; i < strips.size(); ++i)
            if (shownIn(strips[i].shown, firstView))
                painter.drawRect(QRectF(strips[i].pos, stripPictures[i].size));
    }
    return window;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Draws the main window's background pictures and caption strips.");
    parser.addHelpOption();
    const QCommandLineOption outOption("out", "Folder for the SVG pictures.", "dir");
    const QCommandLineOption docsOption("docs", "Folder for plain PNG renders of the backgrounds.", "dir");
    const QCommandLineOption previewOption("preview", "Folder for mock-ups of the whole window.", "dir");
    const QCommandLineOption fontOption("font-dir", "Folder holding dejavu/ and wqy/.", "dir",
                                        "/usr/share/fonts/truetype");
    parser.addOptions({outOption, docsOption, previewOption, fontOption});
    parser.process(app);
    if (!parser.isSet(outOption)) {
        std::fprintf(stderr, "--out is required\n");
        return 2;
    }

    Fonts fonts(parser.value(fontOption));
    Problems problems;
    const QDir out(parser.value(outOption));
    for (const Positions& p : {largePositions(), smallPositions()}) {
        const std::vector<Control> controls = controlsOf(p);
        const std::vector<Strip> strips = stripsOf(p);
        const Background bg = drawBackground(fonts, p, controls);
        std::vector<StripPicture> stripPictures;
        for (const Strip& strip : strips)
            stripPictures.push_back(drawStrip(fonts, p, strip, problems));
        checkBackground(p, bg, controls, strips, stripPictures, problems);

        for (const QString& svg : {bg.svg, stripPictures[0].svg})
            if (!QSvgRenderer(svg.toUtf8()).isValid())
                problems.report(QString("%1: the SVG renderer rejects a picture").arg(p.name));
        if (!writeFile(out.filePath(QString("background-%1.svg").arg(p.name)), bg.svg))
            return 1;
        for (size_t i = 0; i < strips.size(); ++i) {
            const QString file = QString("%1-%2.svg").arg(strips[i].name.toLower(), p.name);
            if (!writeFile(out.filePath(file), stripPictures[i].svg))
                return 1;
            std::printf("%s: %g x %g at %g, %g\n", qPrintable(file), stripPictures[i].size.width(),
                        stripPictures[i].size.height(), strips[i].pos.x(), strips[i].pos.y());
        }
        if (parser.isSet(docsOption)) {
            const QString file =
                QDir(parser.value(docsOption)).filePath(QString("background-%1.png").arg(p.name));
            renderSvg(bg.svg, p.canvas).save(file);
        }
        if (parser.isSet(previewOption)) {
            const QDir dir(parser.value(previewOption));
            for (int view = 0; view < 2; ++view) {
                const char* suffix = view == 0 ? "a" : "b";
                mockUp(p, bg, controls, strips, stripPictures, view == 0, false)
                    .save(dir.filePath(QString("mock-%1-%2.png").arg(p.name, suffix)));
                const QImage mock = mockUp(p, bg, controls, strips, stripPictures, view == 0, false);
                mockUp(p, bg, controls, strips, stripPictures, view == 0, true)
                    .save(dir.filePath(QString("outlines-%1-%2.png").arg(p.name, suffix)));
                // Close-ups at three times the size, to judge the small text.
                const QRect closeUps[3] = {
                    QRect(0, 0, 310, 130), QRect(0, int(p.bands[3].first) - 4, 310, 110),
                    QRect(p.client().width() - 310, int(p.bands[3].first) - 4, 310, 110)};
                for (int z = 0; z < 3; ++z)
                    mock.copy(closeUps[z])
                        .scaled(closeUps[z].size() * 3)
                        .save(dir.filePath(QString("closeup-%1-%2-%3.png").arg(p.name, suffix).arg(z)));
            }
        }
    }
    if (problems.count > 0) {
        std::fprintf(stderr, "%d problem(s)\n", problems.count);
        return 1;
    }
    return 0;
}
