// The window in each language: in English its texts and background words are English;
// in Chinese it is the panel as written, its pictures and captions where they always were.

#include "core/link/CommLog.h"
#include "core/texts/Translations.h"
#include "tests/support/ChineseText.h"
#include "tests/ui/main/MainWindowFixture.h"
#include "ui/controls/C_Button.h"
#include "ui/controls/C_Option.h"
#include "ui/main/CommIndicator.h"
#include "ui/main/PowerOnFields.h"

#include <QLineEdit>
#include <QPainter>
#include <QSvgRenderer>

using namespace ktv;

namespace {

// A background as its SVG source draws it at its own size.
QImage renderPicture(const QString& name) {
    QSvgRenderer renderer(QStringLiteral(KTV_ASSETS_DIR "/main/") + name);
    QPixmap pixmap(renderer.defaultSize());
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    return pixmap.toImage();
}

// The background the window shows, its pixels as the picture above holds them (an opaque
// picture may be kept without its alpha channel).
QImage shownBackground(const MainWindow& w) {
    return w.background.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Every text the window shows in its own widgets.
QStringList shownTexts(MainWindow& w) {
    QStringList texts{w.windowTitle()};
    for (const QLabel* label : w.findChildren<QLabel*>())
        texts << label->text();
    for (const C_Button* button : w.C_Button1)
        texts << button->Caption();
    for (int i = 0; i < 2; ++i)
        texts << w.C_Option1[i]->Caption();
    return texts;
}

// The power-on captions (最小, 最大, 模式 or their translations) on the window.
QList<QLabel*> powerOnCaptions(MainWindow& w) {
    QList<QLabel*> captions;
    for (QLabel* label : w.findChildren<QLabel*>())
        for (const Text& caption : PowerOnFieldCaptions)
            if (label->text() == caption.translated())
                captions << label;
    return captions;
}

} // namespace

class MainWindowLanguageTest : public MainWindowFixture {
    Q_OBJECT
public:
    using MainWindowFixture::MainWindowFixture;

private slots:
    void englishWindowShowsEnglish();
    void chineseWindowKeepsItsPicturesAndPlaces();
};

void MainWindowLanguageTest::englishWindowShowsEnglish() {
    QVERIFY(Translations::install(Language::English));
    startWithoutPorts();
    MainWindow& w = *window;
    QCOMPARE(w.windowTitle(), QString("QMX-510ZT Control Panel — Not connected"));
    QCOMPARE(w.Label4->text(), StatusDisconnected.translated());
    for (const QString& text : shownTexts(w))
        QVERIFY2(!hasChineseCharacters(text), qPrintable(text));

    // The background with its words in English, not the Chinese one.
    const QString size = layout == 1 ? "large" : "small";
    const QImage shown = shownBackground(w);
    QCOMPARE(shown, renderPicture("en/background-" + size + ".svg"));
    QVERIFY(shown != renderPicture("background-" + size + ".svg"));

    // A caption longer than the Chinese one still ends before its field.
    const QList<QLabel*> captions = powerOnCaptions(w);
    QCOMPARE(captions.size(), PowerOnFieldCount);
    for (const QLabel* caption : captions)
        QVERIFY2(caption->geometry().right() < w.powerOn->text(0)->x(), qPrintable(caption->text()));

    w.showCommIndicator();
    QVERIFY(!hasChineseCharacters(w.commIndicator()->windowTitle()));
    QVERIFY(!hasChineseCharacters(w.link().log().text()));
    QVERIFY(Translations::install(Language::Chinese));
}

void MainWindowLanguageTest::chineseWindowKeepsItsPicturesAndPlaces() {
    QVERIFY(Translations::install(Language::Chinese));
    startWithoutPorts();
    MainWindow& w = *window;
    QCOMPARE(w.windowTitle(), QString("QMX-510ZT 控制面板 — 未连接"));
    const QString size = layout == 1 ? "large" : "small";
    QCOMPARE(shownBackground(w), renderPicture("background-" + size + ".svg"));
    // Each caption where the layout table puts it.
    const LayoutGeometry& table = layoutFor(layout);
    QList<QPoint> places;
    for (int k = 0; k < PowerOnFieldCount; ++k)
        places << twipsToPixelsTruncated(
            QPoint(table.powerOnLabelLeft, table.powerOnTops[k] + table.powerOnLabelDrop));
    const QList<QLabel*> captions = powerOnCaptions(w);
    QCOMPARE(captions.size(), PowerOnFieldCount);
    for (const QLabel* caption : captions)
        QVERIFY2(places.contains(caption->pos()), qPrintable(caption->text()));
}

int main(int argc, char** argv) {
    return runInBothLayouts<MainWindowLanguageTest>(argc, argv);
}

#include "tst_MainWindowLanguage.moc"
