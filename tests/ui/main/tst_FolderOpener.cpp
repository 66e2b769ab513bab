// Whether the file manager showed the folder, from the opener's exit code: the opener
// is a shell standing in for xdg-open, which gets the folder as its last argument.

#include "ui/main/FolderOpener.h"

#include <memory>
#include <optional>
#include <QtTest>

using namespace ktv;

namespace {
const QString Folder = QStringLiteral("/home/u/.local/share/ktv-panel/snapshots");

// A shell running `script`, with the folder as $1.
FolderOpener::Program shell(const QString& script) {
    return {QStringLiteral("sh"), {QStringLiteral("-c"), script, QStringLiteral("sh")}};
}
} // namespace

Q_DECLARE_METATYPE(ktv::FolderOpener::Program)

class TestFolderOpener : public QObject {
    Q_OBJECT
private slots:
    void answerFromTheOpener_data() {
        QTest::addColumn<FolderOpener::Program>("program");
        QTest::addColumn<bool>("shown");
        QTest::newRow("shown (it got the folder)") << shell("test \"$1\" = " + Folder) << true;
        // Debian's xdg-open where no file manager answers.
        QTest::newRow("no method available, exit 3") << shell("exit 3") << false;
        QTest::newRow("a failure after a while") << shell("sleep 0.2; exit 4") << false;
        QTest::newRow("crashed") << shell("kill -SEGV $$") << false;
        QTest::newRow("no such opener") << FolderOpener::Program{"/nonexistent/xdg-open", {}} << false;
    }
    void answerFromTheOpener() {
        QFETCH(FolderOpener::Program, program);
        QFETCH(bool, shown);
        QObject context;
        std::optional<bool> answer;
        int answers = 0;
        FolderOpener(program).open(Folder, &context, [&](bool s) {
            answer = s;
            ++answers;
        });
        QVERIFY(!answer); // the call did not wait for the opener
        QTRY_VERIFY(answer.has_value());
        QCOMPARE(*answer, shown);
        QTest::qWait(50);
        QCOMPARE(answers, 1);
    }

    // The window that asked has gone: the answer goes nowhere, the opener runs its course.
    void askerGoneFirst() {
        auto context = std::make_unique<QObject>();
        bool answered = false;
        FolderOpener(shell("sleep 0.1; exit 3")).open(Folder, context.get(), [&](bool) { answered = true; });
        context.reset();
        QTest::qWait(400);
        QVERIFY(!answered);
    }
};

QTEST_GUILESS_MAIN(TestFolderOpener)
#include "tst_FolderOpener.moc"
