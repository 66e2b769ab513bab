// What the window shows before anything happens: its controls, where they sit, and
// its texts through the installed translation.

#include "core/link/CommLog.h"
#include "tests/support/MarkingTranslator.h"
#include "tests/ui/main/MainWindowFixture.h"
#include "ui/controls/C_Button.h"
#include "ui/controls/C_ComboBox.h"
#include "ui/controls/C_FlagBar.h"
#include "ui/controls/C_Option.h"
#include "ui/controls/C_OptionEx.h"
#include "ui/controls/C_ProgressBar.h"
#include "ui/controls/C_ScrollBar.h"
#include "ui/main/CommIndicator.h"
#include "ui/main/PowerOnFields.h"

#include <map>
#include <QLineEdit>

using namespace ktv;

// Test class that reuses the fixture's constructor. Because main runs it through runInBothLayouts,
// each slot reads `layout` to pick its expected values, and layout 1 selects the large sizes and
// positions.
class MainWindowLookTest : public MainWindowFixture {
    Q_OBJECT
public:
    using MainWindowFixture::MainWindowFixture;

private slots:
    void loadState();
    void controlsSitOnTheirPixels_data();
    void controlsSitOnTheirPixels();
    void textsFollowTheTranslation();
};

// Starts the window with startWithoutPorts and checks its first state. The status stays the
// disconnected text the whole time.
void MainWindowLookTest::loadState() {
    startWithoutPorts();
    MainWindow& w = *window;
    QCOMPARE(w.layoutSize(), layout);
    // Layout 1 expects a 932x674 window, and any other layout expects 927x563.
    QCOMPARE(w.size(), layout == 1 ? QSize(932, 674) : QSize(927, 563));
    QCOMPARE(w.ModeCombo[0]->displayedText(), QString("MUSIC1"));
    QCOMPARE(w.ModeCombo[1]->displayedText(), QString("MIC1"));
    QCOMPARE(w.ModeCombo[2]->displayedText(), QString("KTV1"));
    // Start values of the sixteen music faders, matched by index to C_ScrollBar7. Only indices 0
    // to 7 are visible, because the equaliser page is the one shown.
    const int music[16] = {10, 10, 10, 10, 10, 10, 10, 1, 80, 80, 10, 10, 10, 21, 30, 30};
    for (int i = 0; i < 16; ++i) {
        QCOMPARE(w.C_ScrollBar7[i]->Value(), music[i]);
        QCOMPARE(w.C_ScrollBar7[i]->isVisible(), i < 8); // equaliser page
        // The size display is on only in layout 1.
        QCOMPARE(w.C_ScrollBar7[i]->ShowSize(), layout == 1);
        QVERIFY(!w.C_ScrollBar7[i]->TitleVisible());
    }
    QVERIFY(!w.MusicSwitch[0]->Value() && !w.MusicSwitch[1]->Value());
    QCOMPARE(w.C_ScrollBar1[0]->Value(), 7);
    QCOMPARE(w.C_ScrollBar1[8]->Value(), 6);
    for (int i = 0; i < 8; ++i)
        QVERIFY(w.C_ScrollBar3[i]->isVisible());
    for (int i = 0; i < 10; ++i)
        QVERIFY(!w.C_ScrollBar2[i]->isVisible());
    QCOMPARE(w.C_ScrollBar3[0]->Value(), 6);
    // Expected visibility of Picture[0] to Picture[4]: the first, third and fourth are shown.
    const bool strips[5] = {true, false, true, true, false};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(w.Picture[i]->isVisible(), strips[i]);
    QCOMPARE(w.C_ScrollBar4[0]->Value(), 20);
    QCOMPARE(w.C_ScrollBar4[1]->Value(), 30);
    QCOMPARE(w.C_ScrollBar4[2]->Value(), 36);
    QVERIFY(w.C_OptionEx1[5]->Value());
    QVERIFY(w.C_OptionEx2[1]->Value() && !w.C_OptionEx2[0]->Value());
    QCOMPARE(w.Label4->text(), StatusDisconnected.translated());
    // The status text starts clear of the progress bar in both layouts.
    QVERIFY(w.Label4->x() + qMax(0, w.Label4->indent()) > w.C_ProgressBar1->geometry().right());
    // After 300 ms the status is unchanged and no dialog was shown, so nothing timed replaces the
    // initial state.
    QTest::qWait(300);
    QCOMPARE(w.Label4->text(), StatusDisconnected.translated());
    QVERIFY(dialogs->shown.empty());
}

// Window positions are twips with the remainder dropped, not rounded: each of these
// would move by a pixel under rounding, or under a wrong column rule.
void MainWindowLookTest::controlsSitOnTheirPixels_data() {
    // Each row names a control with its expected top-left corner in the large layout (1) and in
    // the small one.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QPoint>("large");
    QTest::addColumn<QPoint>("small");
    QTest::newRow("Frame1") << "Frame1" << QPoint(20, 82) << QPoint(25, 66);
    QTest::newRow("first fader of music page 1") << "C_ScrollBar7(8)" << QPoint(66, 4) << QPoint(66, 1);
    QTest::newRow("last music fader") << "C_ScrollBar7(15)" << QPoint(598, 4) << QPoint(598, 1);
    QTest::newRow("mic fader 1") << "C_ScrollBar1(1)" << QPoint(98, 244) << QPoint(98, 203);
    QTest::newRow("KTV fader 7") << "C_ScrollBar3(7)" << QPoint(588, 4) << QPoint(588, 1);
    QTest::newRow("EFF fader 1") << "C_ScrollBar2(1)" << QPoint(66, 4) << QPoint(66, 1);
    QTest::newRow("SUB Invert switch") << "C_FlagBar3" << QPoint(20, 76) << QPoint(20, 76);
    QTest::newRow("Picture2") << "Picture2" << QPoint(102, 84) << QPoint(109, 66);
}

void MainWindowLookTest::controlsSitOnTheirPixels() {
    QFETCH(QString, control);
    QFETCH(QPoint, large);
    QFETCH(QPoint, small);
    startWithoutPorts();
    MainWindow& w = *window;
    // Maps each row's name to its widget. Here "C_FlagBar3" is MusicSwitch[1] and "Picture2" is
    // Picture[1]. at() throws for a name missing from the map, so every new row needs an entry
    // here.
    const std::map<QString, QWidget*> controls = {
        {"Frame1", w.Frame1},
        {"C_ScrollBar7(8)", w.C_ScrollBar7[8]},
        {"C_ScrollBar7(15)", w.C_ScrollBar7[15]},
        {"C_ScrollBar1(1)", w.C_ScrollBar1[1]},
        {"C_ScrollBar3(7)", w.C_ScrollBar3[7]},
        {"C_ScrollBar2(1)", w.C_ScrollBar2[1]},
        {"C_FlagBar3", w.MusicSwitch[1]},
        {"Picture2", w.Picture[1]},
    };
    // pos() is relative to the parent, so the rows hold parent-relative points; faders sit at y 4
    // or 1 inside their page.
    QCOMPARE(controls.at(control)->pos(), layout == 1 ? large : small);
}

// Every text the window shows comes from the text home through the installed
// translation, none is typed into the window itself.
void MainWindowLookTest::textsFollowTheTranslation() {
    // The comparisons against marked(...) below show that each text passed through this translator
    // and was not set literally.
    MarkingTranslator translator;
    // Installed before startWithoutPorts, so the window builds its texts through it. It is removed
    // at the end so later slots see plain texts.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    const auto marked = &MarkingTranslator::marked;
    startWithoutPorts();
    MainWindow& w = *window;
    // The title is the panel title and the status joined by " — ".
    QCOMPARE(w.windowTitle(), marked(PanelTitle) + " — " + marked(StatusDisconnected));
    QCOMPARE(w.Label4->text(), marked(StatusDisconnected));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(w.C_Button1[i]->Caption(), marked(ButtonCaptions[i]));
    for (int i = 0; i < 2; ++i)
        QCOMPARE(w.C_Option1[i]->Caption(), marked(MusicPageCaptions[i]));
    QStringList labels;
    for (const QLabel* label : w.findChildren<QLabel*>())
        labels << label->text();
    // The heading and each field caption occur once per volume group, so each marked text is
    // counted VolumeGroupCount times among all QLabels.
    QCOMPARE(labels.count(marked(PowerOnHeading)), VolumeGroupCount);
    for (const Text& caption : PowerOnFieldCaptions)
        QCOMPARE(labels.count(marked(caption)), VolumeGroupCount);

    // A blank lower limit confirmed with Enter.
    QLineEdit* lower = w.powerOn->text(lowerLimitField(0));
    // Selecting all, deleting, then pressing Return confirms an empty lower limit. The only dialog
    // text expected is the marked range message.
    lower->setFocus();
    lower->selectAll();
    QTest::keyClick(lower, Qt::Key_Delete);
    QTest::keyClick(lower, Qt::Key_Return);
    QCOMPARE(dialogs->texts(), QStringList{marked(PowerOnRangeMessage)});

    // Showing the indicator lets its title be checked. The link log's opening hint is also
    // expected in marked form.
    w.showCommIndicator();
    QCOMPARE(w.commIndicator()->windowTitle(), marked(LogWindowTitle));
    QVERIFY(w.link().log().text().startsWith(marked(LogHint)));
    QCoreApplication::removeTranslator(&translator);
}

int main(int argc, char** argv) {
    // Runs the whole test class once per layout.
    return runInBothLayouts<MainWindowLookTest>(argc, argv);
}

#include "tst_MainWindowLook.moc"
