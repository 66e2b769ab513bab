/*
 * Checks C_ProgressBar's filled width, its column colours and its drawing against the Progress
 * helpers. A W-wide bar has black edge pixels, so column i of its W − 2 inner columns is drawn at
 * x = i + 1. Coloured columns take the colour the full bar has at the same place, and the rest are
 * grey 192. The percentage text is drawn in 255,255,192, starting at x = W / 2 − 10.
 */
#include "tests/ui/controls/ControlTestHost.h"

#include "ui/controls/C_ProgressBar.h"
#include "ui/controls/ControlGeometry.h"

#include <QImage>
#include <QTest>

using namespace ktv;

class TestProgressBar : public QObject {
    Q_OBJECT
private slots:
    void columns_data();
    void columns();
    void backToZeroIsAllGrey();
};

void TestProgressBar::columns_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("filled");      // F
    QTest::addColumn<int>("gradientEnd"); // first grey column i, or 736 for none
    QTest::newRow("0 %") << 0 << 0 << 0;
    QTest::newRow("2 %") << 2 << 15 << 12;
    QTest::newRow("50 %") << 50 << 369 << 366;
    // filledWidth(738, value) gives 0, 15, 369 and 738. The coloured columns end at 12 and 366,
    // and at 100 % all 736 inner columns are coloured.
    QTest::newRow("100 %") << 100 << 738 << 736;
}

// A 738 x 25 bar, as in the large layout.
void TestProgressBar::columns() {
    QFETCH(int, value);
    QFETCH(int, filled);
    QFETCH(int, gradientEnd);
    QCOMPARE(Progress::filledWidth(738, value), filled);
    C_ProgressBar bar;
    bar.resize(738, 25);
    bar.SetValue(value);
    const QImage image = RenderControl(&bar);

    for (const QPoint& p : {QPoint(0, 12), QPoint(737, 12), QPoint(300, 0), QPoint(300, 24)})
        QCOMPARE(image.pixelColor(p), QColor(Qt::black));
    // Columns are checked on the rows the text does not reach (1 and 23) and, away from
    // the text, on every row.
    for (int i = 0; i <= 735; ++i) {
        const QColor want =
            i < gradientEnd ? QColor::fromRgb(Progress::columnColour(i, 738, 100)) : QColor(192, 192, 192);
        QCOMPARE(QColor::fromRgb(Progress::columnColour(i, 738, value)), want);
        QCOMPARE(image.pixelColor(i + 1, 1), want);
        QCOMPARE(image.pixelColor(i + 1, 23), want);
        if (i < 340)
            QCOMPARE(image.pixelColor(i + 1, 12), want);
    }
    QCOMPARE(QColor::fromRgb(Progress::columnColour(0, 738, 100)), QColor(255, 0, 0));
    QCOMPARE(QColor::fromRgb(Progress::columnColour(735, 738, 100)), QColor(0, 0, 255));
    // Column 11 at 2 % has the same reddish colour as column 11 of the full bar; the short fill is
    // not a gradient squeezed into its own width.
    QCOMPARE(QColor::fromRgb(Progress::columnColour(11, 738, 2)), QColor(251, 0, 4)); // full bar's reds
    // The text in its colour, starting at x = W / 2 - 10.
    bool text = false;
    for (int y = 3; y < 24 && !text; ++y)
        for (int x = 359; x < 420 && !text; ++x)
            text = image.pixelColor(x, y) == QColor(255, 255, 192);
    QVERIFY(text);
    // No pixel left of x 359 has the text colour, so the text starts no further left than W / 2 −
    // 10.
    for (int y = 1; y < 24; ++y)
        for (int x = 1; x < 359; ++x)
            QVERIFY(image.pixelColor(x, y) != QColor(255, 255, 192));
}

void TestProgressBar::backToZeroIsAllGrey() {
    C_ProgressBar bar;
    bar.resize(758, 23);
    bar.SetValue(100);
    bar.SetValue(0);
    const QImage image = RenderControl(&bar);
    // After a full bar is set back to 0, no coloured column is left on row 1.
    for (int x = 1; x <= 756; ++x)
        QCOMPARE(image.pixelColor(x, 1), QColor(192, 192, 192));
}

QTEST_MAIN(TestProgressBar)
#include "tst_C_ProgressBar.moc"
