// How deep a JSON text nests, counted on the raw text.

#include "tools/ktv-venue/JsonDepth.h"

#include <QTest>

using namespace ktv::venue;

// Table-driven: depth_data gives each text and the expected answer, and depth runs nestsDeeperThan
// on it with a limit of 3.
class tst_JsonDepth : public QObject {
    Q_OBJECT
private slots:
    void depth_data();
    void depth();
};

void tst_JsonDepth::depth_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("deeper"); // than 3
    QTest::newRow("flat object") << QByteArray(R"({"a": 1, "b": [1, 2]})") << false;
    QTest::newRow("three deep") << QByteArray(R"({"a": [{"b": 1}]})") << false;
    // Four levels ({, [, {, [) make the first true row, while the three-level row above stays
    // false.
    QTest::newRow("four deep") << QByteArray(R"({"a": [{"b": [1]}]})") << true;
    // Depth is counted as brackets open, so a text that never closes still reaches four.
    QTest::newRow("four deep, unclosed") << QByteArray("[[[[") << true;
    QTest::newRow("many side by side") << QByteArray("[[[]],[[]],[[]],[[]]]") << false;
    // Brackets inside a string value are not counted.
    QTest::newRow("brackets in a string") << QByteArray(R"({"a": "[[[[{{{{"})") << false;
    QTest::newRow("an escaped quote does not end the string")
        << QByteArray(R"({"a": "\"[[[[", "b": 1})") << false;
    // Here the string holds one escaped backslash, so the quote after it closes the string and
    // [[[1]]] inside the outer array makes four levels.
    QTest::newRow("an escaped backslash does") << QByteArray(R"(["\\", [[[1]]]])") << true;
    // Closers that come before any opener add no depth: only the three later openers count, so the
    // answer is false.
    QTest::newRow("closing brackets first") << QByteArray("]]]][[[") << false;
    QTest::newRow("empty") << QByteArray() << false;
    // A preset text is not JSON, but its one '[' closes on the same line, so the depth stays at 1.
    QTest::newRow("a preset file") << QByteArray("[Main]\r\nType=X\r\nMusic0.3=14\r\n") << false;
}

void tst_JsonDepth::depth() {
    QFETCH(QByteArray, text);
    QFETCH(bool, deeper);
    QCOMPARE(nestsDeeperThan(text, 3), deeper);
}

QTEST_GUILESS_MAIN(tst_JsonDepth)
#include "tst_JsonDepth.moc"
