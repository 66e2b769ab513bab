/*
 * Tests WindowDrag, which turns pointer positions into window moves. After press, each moveTo
 * returns the offset from the previous pointer position; before any press, or after release, it
 * returns zero.
 */
#include "ui/main/WindowDrag.h"

#include <QtTest>

using namespace ktv;

class TestWindowDrag : public QObject {
    Q_OBJECT
private slots:
    void stepsFollowThePointer_data();
    void stepsFollowThePointer();
};

void TestWindowDrag::stepsFollowThePointer_data() {
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<QList<QPoint>>("moves");
    QTest::addColumn<int>("releaseAfter"); // moves before the button comes up; -1 never
    QTest::addColumn<QList<QPoint>>("steps");
    // The first step is measured from the press point (100, 100): a move to (130, 120) gives (30,
    // 20).
    QTest::newRow("one move") << true << QList<QPoint>{{130, 120}} << -1 << QList<QPoint>{{30, 20}};
    QTest::newRow("each step from the last pointer position")
        << true << QList<QPoint>{{110, 100}, {110, 130}, {90, 130}} << -1
        << QList<QPoint>{{10, 0}, {0, 30}, {-20, 0}};
    QTest::newRow("back to the press point")
        << true << QList<QPoint>{{150, 150}, {100, 100}} << -1 << QList<QPoint>{{50, 50}, {-50, -50}};
    QTest::newRow("no press, no move")
        << false << QList<QPoint>{{130, 120}, {20, 20}} << -1 << QList<QPoint>{{0, 0}, {0, 0}};
    // releaseAfter 1 releases before the second move, so the move to (150, 150) gives (0, 0)
    // instead of (40, 40).
    QTest::newRow("release ends the drag")
        << true << QList<QPoint>{{110, 110}, {150, 150}} << 1 << QList<QPoint>{{10, 10}, {0, 0}};
}

void TestWindowDrag::stepsFollowThePointer() {
    QFETCH(bool, pressed);
    QFETCH(QList<QPoint>, moves);
    QFETCH(int, releaseAfter);
    QFETCH(QList<QPoint>, steps);
    WindowDrag drag;
    if (pressed)
        drag.press({100, 100});
    QCOMPARE(drag.dragging(), pressed);
    for (int i = 0; i < moves.size(); ++i) {
        // The release comes before the move with index releaseAfter; a value of -1 never matches,
        // so the drag then lasts through every move.
        if (i == releaseAfter)
            drag.release();
        QCOMPARE(drag.moveTo(moves[i]), steps[i]);
    }
}

QTEST_GUILESS_MAIN(TestWindowDrag)
#include "tst_WindowDrag.moc"
