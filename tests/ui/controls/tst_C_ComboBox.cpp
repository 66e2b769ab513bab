/*
 * Checks C_ComboBox, a field that shows the chosen item and drops down a list that is a top-level
 * window of its own, together with the ComboList helpers that size and place that list. The Rig
 * fills a combo with MUSIC1 to MUSIC6, shows the first and places it at 30,30 in a host window;
 * Open clicks the field at 10,8, which toggles the list. A choice is made by hovering a list row
 * and then pressing in the list or using a key. The Click signal carries the chosen index, and the
 * tests expect it only on a choice, not from writes, opening, closing or focus loss.
 */
#include "tests/ui/controls/ControlTestHost.h"

#include "ui/controls/C_ComboBox.h"
#include "ui/controls/ControlGeometry.h"

#include <QApplication>
#include <QFontDatabase>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using namespace ktv;

class TestComboBox : public QObject {
    Q_OBJECT
private slots:
    void displayedTextRules();
    void topIndexWrites_data();
    void topIndexWrites();
    void listHeight_data();
    void listHeight();
    void placement_data();
    void placement();
    void listOpensBelowOrAbove_data();
    void listOpensBelowOrAbove();
    void fieldPressesToggleWithoutEvent();
    void choosingRaisesOneClickAfterHiding();
    void pointerBelowItemsKeepsLastRow();
    void focusLossClosesWithoutEvent();
    void sizesToPicture();
    void longNameStopsBeforeTheArrow();
    void keys_data();
    void keys();

private:
    // The host lives in the Rig and the combo is its child widget, so the combo is deleted with
    // the host when the test ends.
    struct Rig {
        ControlTestHost host;
        C_ComboBox* combo = new C_ComboBox(&host);
        explicit Rig(int items = 6) {
            for (int i = 1; i <= items; ++i)
                combo->AddItem(QStringLiteral("MUSIC%1").arg(i));
            combo->SetTopIndex(0);
            combo->move(30, 30);
        }
        void Open() { QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(10, 8)); }
        QWidget* list() const { return combo->listWindow(); }
    };
};

// A fresh combo shows the text "0" with no index. The first AddItem selects index 0, but the field
// keeps showing "0" until SetTopIndex is called.
void TestComboBox::displayedTextRules() {
    C_ComboBox combo;
    QCOMPARE(combo.displayedText(), QString("0"));
    QCOMPARE(combo.TopIndex(), -1);
    combo.AddItem("KTV1");
    QCOMPARE(combo.TopIndex(), 0);
    QCOMPARE(combo.displayedText(), QString("0")); // selected, not yet shown
    combo.AddItem("KTV2");
    combo.SetTopIndex(1);
    QCOMPARE(combo.displayedText(), QString("KTV2"));
}

void TestComboBox::topIndexWrites_data() {
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("write");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::newRow("beyond the end") << 6 << 9 << 5 << "MUSIC6";
    QTest::newRow("empty list") << 0 << 3 << -1 << "";
    QTest::newRow("none") << 6 << -1 << -1 << "";
    QTest::newRow("inside") << 6 << 2 << 2 << "MUSIC3";
}

// The Rig has already called SetTopIndex(0). A write past the end clamps to the last item (9 → 5,
// MUSIC6). On an empty list any write, and anywhere a write of -1, leaves -1 with an empty text
// rather than "0". No write raises Click.
void TestComboBox::topIndexWrites() {
    QFETCH(int, items);
    QFETCH(int, write);
    QFETCH(int, index);
    QFETCH(QString, text);
    Rig rig(items);
    QSignalSpy click(rig.combo, &C_ComboBox::Click);
    rig.combo->SetTopIndex(write);
    QCOMPARE(rig.combo->TopIndex(), index);
    QCOMPARE(rig.combo->displayedText(), text);
    QCOMPARE(click.count(), 0);
}

void TestComboBox::listHeight_data() {
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("height");
    QTest::newRow("six") << 6 << 75;
    QTest::newRow("four") << 4 << 50;
    QTest::newRow("five: 62.5 to even") << 5 << 62;
}

// Each item takes 12.5 pixels: 6 items give 75, 4 give 50, and 5 give 62.5, which rounds to the
// even 62. The open list must have that height and the field's width of 70.
void TestComboBox::listHeight() {
    QFETCH(int, items);
    QFETCH(int, height);
    QCOMPARE(ComboList::listHeightPixels(items), height);
    Rig rig(items);
    QVERIFY(rig.host.ShowAndActivate());
    rig.Open();
    QCOMPARE(rig.list()->height(), height);
    QCOMPARE(rig.list()->width(), 70);
}

void TestComboBox::placement_data() {
    QTest::addColumn<QPoint>("field");
    QTest::addColumn<int>("fieldHeight");
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("above");
    QTest::addColumn<QPoint>("listTopLeft");
    QTest::newRow("below, normal") << QPoint(100, 200) << 19 << 6 << false << QPoint(100, 219);
    QTest::newRow("below, compact") << QPoint(100, 200) << 16 << 4 << false << QPoint(100, 216);
    // Screen 600 high: 505 + 19 + 75 = 599 still fits; 506 reaches the bottom.
    QTest::newRow("last row that fits below") << QPoint(10, 505) << 19 << 6 << false << QPoint(10, 524);
    QTest::newRow("reaches the bottom: above") << QPoint(10, 506) << 19 << 6 << true << QPoint(10, 431);
    QTest::newRow("above, four items") << QPoint(10, 560) << 16 << 4 << true << QPoint(10, 510);
    QTest::newRow("above, five items: 62 pixels") << QPoint(10, 560) << 19 << 5 << true << QPoint(10, 498);
    QTest::newRow("below, five items") << QPoint(10, 100) << 19 << 5 << false << QPoint(10, 119);
}

// place() puts the list below, at field y + field height, unless field y + field height + list
// height reaches the screen height. In that case it goes above, at field y − list height: for
// example 506 − 75 = 431, and 560 − 50 = 510 for four compact items.
void TestComboBox::placement() {
    QFETCH(QPoint, field);
    QFETCH(int, fieldHeight);
    QFETCH(int, items);
    QFETCH(bool, above);
    QFETCH(QPoint, listTopLeft);
    const auto p = ComboList::place(field, fieldHeight, items, 600);
    QCOMPARE(p.above, above);
    QCOMPARE(p.topLeft, listTopLeft);
    if (above) // the list's bottom meets the field's top
        QCOMPARE(p.topLeft.y() + ComboList::listHeightPixels(items), field.y());
}

void TestComboBox::listOpensBelowOrAbove_data() {
    QTest::addColumn<bool>("nearBottom");
    QTest::newRow("below") << false;
    QTest::newRow("above") << true;
}

// With the host 80 pixels above the screen's bottom, a 19-high field plus the 75-pixel list does
// not fit below, so the list must open above. Otherwise its top sits 19 pixels, the normal field's
// height, below the field's top.
void TestComboBox::listOpensBelowOrAbove() {
    QFETCH(bool, nearBottom);
    Rig rig;
    const int screenHeight = QApplication::primaryScreen()->geometry().height();
    if (nearBottom)
        rig.host.move(20, screenHeight - 80);
    QVERIFY(rig.host.ShowAndActivate());
    rig.Open();
    QVERIFY(rig.list()->isVisible());
    const QPoint field = rig.combo->mapToGlobal(QPoint(0, 0));
    QCOMPARE(rig.list()->x(), field.x());
    if (nearBottom)
        QCOMPARE(rig.list()->geometry().bottom() + 1, field.y());
    else
        QCOMPARE(rig.list()->y(), field.y() + 19);
    // The list is a window of its own, so its position is in screen coordinates and is compared
    // with the field's mapToGlobal.
    QVERIFY(rig.list()->isWindow());
    rig.host.move(rig.host.pos() + QPoint(7, 0)); // the open list follows its window
    QCOMPARE(rig.list()->x(), rig.combo->mapToGlobal(QPoint(0, 0)).x());
    QVERIFY(rig.list()->windowFlags() & Qt::Tool);
    QVERIFY(rig.list()->windowFlags() & Qt::WindowStaysOnTopHint);
}

// The list opens on the press, not the click, and the field counts as pressed only while the
// button is held. A second click closes it. Neither opening nor closing raises Click or changes
// the shown item.
void TestComboBox::fieldPressesToggleWithoutEvent() {
    Rig rig;
    QVERIFY(rig.host.ShowAndActivate());
    QSignalSpy click(rig.combo, &C_ComboBox::Click);
    QTest::mousePress(rig.combo, Qt::LeftButton, {}, QPoint(10, 8));
    QVERIFY(rig.combo->dropped());
    QVERIFY(rig.combo->pressed());
    QTest::mouseRelease(rig.combo, Qt::LeftButton, {}, QPoint(10, 8));
    QVERIFY(!rig.combo->pressed());
    QVERIFY(rig.list()->isVisible());
    rig.Open(); // second press closes
    QVERIFY(!rig.combo->dropped());
    QVERIFY(!rig.list()->isVisible());
    QCOMPARE(click.count(), 0);
    QCOMPARE(rig.combo->displayedText(), QString("MUSIC1"));
}

void TestComboBox::choosingRaisesOneClickAfterHiding() {
    Rig rig;
    QVERIFY(rig.host.ShowAndActivate());
    QList<bool> listVisibleAtClick;
    // This records whether the list is still visible at the moment Click is emitted, to prove the
    // list hides before the signal goes out.
    connect(rig.combo, &C_ComboBox::Click, this, [&] { listVisibleAtClick << rig.list()->isVisible(); });
    QSignalSpy click(rig.combo, &C_ComboBox::Click);
    rig.Open();
    SendPointerMove(rig.list(), QPoint(20, 30)); // 450 twips / 180: row 2
    QCOMPARE(rig.combo->TopIndex(), 2);
    QCOMPARE(click.count(), 0);
    // Hovering a row already makes it the TopIndex without a Click. The press in the list then
    // raises exactly one Click with that index and closes the list.
    QTest::mousePress(rig.list(), Qt::LeftButton, {}, QPoint(20, 30));
    QCOMPARE(click.count(), 1);
    QCOMPARE(click.at(0).at(0).toInt(), 2);
    QCOMPARE(listVisibleAtClick, QList<bool>{false});
    QCOMPARE(rig.combo->displayedText(), QString("MUSIC3"));
    QVERIFY(!rig.combo->dropped());
}

void TestComboBox::pointerBelowItemsKeepsLastRow() {
    Rig rig;
    QVERIFY(rig.host.ShowAndActivate());
    QSignalSpy click(rig.combo, &C_ComboBox::Click);
    rig.Open();
    SendPointerMove(rig.list(), QPoint(20, 40)); // row 3
    SendPointerMove(rig.list(), QPoint(20, 74)); // 1110 twips: row 6, past the items
    // A pointer below the last item keeps the row last hovered, 3, instead of jumping to the last
    // item. A right-button press still chooses it.
    QCOMPARE(rig.combo->TopIndex(), 3);
    QTest::mousePress(rig.list(), Qt::RightButton, {}, QPoint(20, 74));
    QCOMPARE(click.count(), 1);
    QCOMPARE(click.at(0).at(0).toInt(), 3);
}

void TestComboBox::focusLossClosesWithoutEvent() {
    Rig rig;
    auto* other = new QWidget(&rig.host);
    other->setFocusPolicy(Qt::StrongFocus);
    other->setGeometry(150, 150, 20, 20);
    QVERIFY(rig.host.ShowAndActivate());
    QSignalSpy click(rig.combo, &C_ComboBox::Click);
    rig.Open();
    QVERIFY(rig.combo->hasFocus());
    QVERIFY(rig.list()->isVisible());
    // Moving the focus to another widget closes the open list without choosing anything.
    other->setFocus();
    QVERIFY(!rig.combo->dropped());
    QVERIFY(!rig.list()->isVisible());
    QCOMPARE(click.count(), 0);
}

// Resizes are ignored: the field keeps its picture's 70 × 19, or 70 × 16 once SetShowSize(true)
// picks the compact picture.
void TestComboBox::sizesToPicture() {
    C_ComboBox combo;
    combo.resize(300, 50);
    QCOMPARE(combo.size(), QSize(70, 19));
    combo.SetShowSize(true);
    combo.resize(300, 50);
    QCOMPARE(combo.size(), QSize(70, 16));
}

// The widest mode names, in both field sizes, stop before the arrow's knob (54 pixels
// in), with two pixels between: from there on the field looks as it does with no text.
void TestComboBox::longNameStopsBeforeTheArrow() {
    // Qt's offscreen platform on Windows reads fonts from Qt's own folder, which has none:
    // it draws boxes, which no face narrows.
    if (QFontDatabase::families().isEmpty())
        QSKIP("no fonts on this platform");
    for (bool compact : {false, true}) {
        for (const QString& name :
             {QStringLiteral("MUSIC1"), QStringLiteral("MUSIC6"), QStringLiteral("EFF 10")}) {
            // Each image comes from a fresh combo holding a single item, so the two images differ
            // only by the text drawn.
            const auto draw = [compact](const QString& text) {
                C_ComboBox combo;
                combo.SetShowSize(compact);
                combo.AddItem(text);
                combo.SetTopIndex(0);
                return combo.grab().toImage();
            };
            const QImage empty = draw(QString());
            const QImage shown = draw(name);
            QVERIFY(shown != empty);
            // Column 52 is the arrow's knob at 54 less the two-pixel gap. Every pixel from there
            // to the right edge must equal the empty field's.
            for (int x = 52; x < shown.width(); ++x)
                for (int y = 0; y < shown.height(); ++y)
                    QVERIFY2(shown.pixel(x, y) == empty.pixel(x, y),
                             qPrintable(QStringLiteral("%1 at %2,%3").arg(name).arg(x).arg(y)));
        }
    }
}

// The keys on a focused list, from MUSIC1 shown: a run of keys, then whether the list is
// open, the Click events raised (their indexes) and the text shown.
void TestComboBox::keys_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<bool>("dropped");
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QString>("shown");
    using L = QList<int>;
    QTest::newRow("space opens") << L{Qt::Key_Space} << true << L{} << "MUSIC1";
    QTest::newRow("down opens without moving") << L{Qt::Key_Down} << true << L{} << "MUSIC1";
    QTest::newRow("f4 opens, escape closes") << L{Qt::Key_F4, Qt::Key_Escape} << false << L{} << "MUSIC1";
    // The first Down only opens the list. The next two move from MUSIC1 to MUSIC3, and Return
    // chooses it, raising Click with 2.
    QTest::newRow("down twice, enter")
        << L{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return} << false << L{2} << "MUSIC3";
    // Return on the closed list opens it, End moves to the last item and Space chooses it, raising
    // Click with 5.
    QTest::newRow("end, space") << L{Qt::Key_Return, Qt::Key_End, Qt::Key_Space} << false << L{5} << "MUSIC6";
    // Up on the first item stays there, and Return still raises Click with 0 even though the shown
    // item does not change.
    QTest::newRow("up held at the first")
        << L{Qt::Key_Space, Qt::Key_Up, Qt::Key_Return} << false << L{0} << "MUSIC1";
    // Escape closes without choosing, so the move to the last item is dropped and MUSIC1 stays
    // shown.
    QTest::newRow("escape keeps the shown one")
        << L{Qt::Key_Space, Qt::Key_End, Qt::Key_Escape} << false << L{} << "MUSIC1";
    QTest::newRow("a letter does nothing") << L{Qt::Key_A} << false << L{} << "MUSIC1";
}

void TestComboBox::keys() {
    QFETCH(QList<int>, keys);
    QFETCH(bool, dropped);
    QFETCH(QList<int>, clicks);
    QFETCH(QString, shown);
    Rig rig;
    rig.combo->SetTopIndex(0);
    QVERIFY(rig.host.ShowAndActivate());
    // The focus is given with the Tab reason, as keyboard use would give it. Each Click's index
    // argument is then collected in the order raised.
    rig.combo->setFocus(Qt::TabFocusReason);
    QSignalSpy click(rig.combo, &C_ComboBox::Click);
    for (int key : keys)
        QTest::keyClick(rig.combo, Qt::Key(key));
    QCOMPARE(rig.combo->dropped(), dropped);
    QList<int> raised;
    for (const QList<QVariant>& args : click)
        raised << args.at(0).toInt();
    QCOMPARE(raised, clicks);
    QCOMPARE(rig.combo->displayedText(), shown);
}

QTEST_MAIN(TestComboBox)
#include "tst_C_ComboBox.moc"
