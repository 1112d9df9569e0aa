// The TV-news box preview over the browser box's recording double: steps of 100 twips, the frame's
// margin, accepting the typed sizes, and the refusal of sizes below zero or that are no number.
#include "settings_fixtures/ShippedFolderFixture.h"
#include "support/Shots.h"
#include "support/TestMain.h"

#include "platform/web/BrowserBox.h"
#include "settings3/AnteprimaTGOnline.h"
#include "support/RecordingBrowserBox.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using quevset3::AnteprimaTGOnline;
using namespace testsupport;

namespace {

// Hands the window a factory that builds a RecordingBrowserBox parented to the given widget, so
// the tests read the browser calls from a list instead of loading pages.
AnteprimaTGOnline::BrowserFactory recording()
{
    return [](QWidget* parent) -> web::BrowserBox* { return new testsupport::RecordingBrowserBox(parent); };
}

// qobject_cast yields null when WB22 is not a RecordingBrowserBox, so every test that calls this
// builds its window with recording().
testsupport::RecordingBrowserBox* browserOf(AnteprimaTGOnline& w)
{
    return qobject_cast<testsupport::RecordingBrowserBox*>(w.WB22);
}

// A fixed address, so each navigate call can be compared as the text "navigate:" followed by
// kPage.
const QString kPage = QStringLiteral("https://www.example.org/tg/edizione.html");

}  // namespace

// Each slot builds its own fixture, recording editor and window, so no slot depends on the state
// another one left behind.
class AnteprimaTGOnlineTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheBoxSizeAndPage();
    void stepsMoveBrowserAndFrameTogether();
    void acceptGivesTheEditorTheShownSize();
    void typedSizeIsAccepted();
    void badSizesAreRefused_data();
    void badSizesAreRefused();
    void sizesStopAtZero_data();
    void sizesStopAtZero();
    void parseTwips_data();
    void parseTwips();
    void closeEndsThePage();
    void followingTheBoxDoesNotShowTheWindow();
    void drivenModallyThroughTheFacade();
};

// Sizes are in twips. The frame keeps a margin of 240 across and 480 down: 6000 by 4000 gives 6240
// by 4480. At 15 twips to a pixel, the box is 6000/15 = 400 by 4000/15 = 266.7, rounded to 267,
// and the frame is 416 by 4480/15 = 298.7, rounded to 299.
void AnteprimaTGOnlineTest::opensOnTheBoxSizeAndPage()
{
    ShippedFolderFixture site(settings::kGeneration3);
    RecordingSurface editor;
    AnteprimaTGOnline w(site.program, editor, recording());
    w.OpenFor(QSize(6000, 4000), kPage);
    QCOMPARE(w.windowTitle(), QStringLiteral("Anteprima TG Online"));
    QCOMPARE(w.A1->text(), QStringLiteral("6000"));
    QCOMPARE(w.A2->text(), QStringLiteral("4000"));
    QCOMPARE(w.browserSize(), QSize(6000, 4000));
    QCOMPARE(w.frameSize(), QSize(6240, 4480));
    QCOMPARE(w.WB22->size(), QSize(400, 267));
    QCOMPARE(w.GB1->size(), QSize(416, 299));
    QCOMPARE(browserOf(w)->address(), kPage);
    // Opening navigates exactly once, to the page it was given.
    QCOMPARE(browserOf(w)->calls, QStringList{QStringLiteral("navigate:") + kPage});
    w.show();
    // The window is shown before the shot, so the picture is the laid-out window.
    shot(&w, QStringLiteral("AnteprimaTGOnline"));
}

// Steps are 100 twips, so three Allarga clicks and one Abbassa turn 6000 by 4000 into 6300 by
// 3900. The frame follows at 6540 by 4380, which keeps the 240 and 480 margin.
void AnteprimaTGOnlineTest::stepsMoveBrowserAndFrameTogether()
{
    ShippedFolderFixture site(settings::kGeneration3);
    RecordingSurface editor;
    AnteprimaTGOnline w(site.program, editor, recording());
    w.OpenFor(QSize(6000, 4000), kPage);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(w.Allarga, Qt::LeftButton);
    QTest::mouseClick(w.Abbassa, Qt::LeftButton);
    QCOMPARE(w.A1->text(), QStringLiteral("6300"));
    QCOMPARE(w.A2->text(), QStringLiteral("3900"));
    QCOMPARE(w.frameSize(), QSize(6540, 4380));
    QTest::mouseClick(w.Alza, Qt::LeftButton);
    QCOMPARE(w.A2->text(), QStringLiteral("4000"));
    // Each step moves the frame as much as the browser, so the margins hold after Alza and Stringi
    // too.
    QCOMPARE(w.frameSize().height() - w.browserSize().height(), 480);
    QTest::mouseClick(w.Stringi, Qt::LeftButton);
    QCOMPARE(w.A1->text(), QStringLiteral("6200"));
    QCOMPARE(w.frameSize().width() - w.browserSize().width(), 240);
    // The editor's box changes only on "Accetta Impostazioni".
    QVERIFY(editor.log.isEmpty());
    // None of these steps opens a modal message, not even the first one.
    QCOMPARE(site.dialogs.count(QStringLiteral("modal")), 0);
}

// The editor double supplies the starting size. The three widening steps and one lowering step can
// only give 6300 by 3900 if that size is 6000 by 4000.
void AnteprimaTGOnlineTest::acceptGivesTheEditorTheShownSize()
{
    ShippedFolderFixture site(settings::kGeneration3);
    RecordingSurface editor;
    AnteprimaTGOnline w(site.program, editor, recording());
    w.OpenFor(editor.newsVideoBoxSize(), kPage);
    for (int i = 0; i < 3; ++i)
        w.Allarga->click();
    w.Abbassa->click();
    w.Accetta->click();
    QCOMPARE(editor.newsBox, QSize(6300, 3900));
    // The window stays open for more steps.
    QCOMPARE(w.result(), int(QDialog::Rejected));
    QCOMPARE(site.dialogs.count(QStringLiteral("modal")), 0);
}

// Accetta takes the sizes from the typed texts, not from the preview: after "5000" the editor gets
// 5000 by 4000, while browserSize stays 6000 by 4000. Zero and 100000 are both accepted as the
// ends of the range.
void AnteprimaTGOnlineTest::typedSizeIsAccepted()
{
    ShippedFolderFixture site(settings::kGeneration3);
    RecordingSurface editor;
    AnteprimaTGOnline w(site.program, editor, recording());
    w.OpenFor(QSize(6000, 4000), kPage);
    w.A1->setText(QStringLiteral("5000"));
    w.Accetta->click();
    QCOMPARE(editor.newsBox, QSize(5000, 4000));
    QCOMPARE(w.browserSize(), QSize(6000, 4000));
    w.A1->setText(QStringLiteral("0"));
    w.A2->setText(QStringLiteral("100000"));
    w.Accetta->click();
    QCOMPARE(editor.newsBox, QSize(0, 100000));
}

// Each row breaks one rule: a sign, letters, trailing letters, nothing typed, one above 100000, or
// a hexadecimal prefix.
void AnteprimaTGOnlineTest::badSizesAreRefused_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::newRow("negative width") << "-100" << "4000";
    QTest::newRow("negative height") << "5000" << "-1";
    QTest::newRow("letters") << "abc" << "4000";
    QTest::newRow("number then letters") << "5000" << "12abc";
    QTest::newRow("empty") << "" << "4000";
    QTest::newRow("too large") << "100001" << "4000";
    QTest::newRow("hexadecimal") << "&H100" << "4000";
}

// A refusal leaves the editor as it was and shows one MsgForm that names both fields.
void AnteprimaTGOnlineTest::badSizesAreRefused()
{
    QFETCH(QString, width);
    QFETCH(QString, height);
    ShippedFolderFixture site(settings::kGeneration3);
    RecordingSurface editor;
    AnteprimaTGOnline w(site.program, editor, recording());
    w.OpenFor(QSize(6000, 4000), kPage);
    w.A1->setText(width);
    w.A2->setText(height);
    w.Accetta->click();
    QVERIFY(editor.log.isEmpty());
    QCOMPARE(editor.newsBox, QSize(6000, 4000));
    QCOMPARE(site.dialogs.count(QStringLiteral("modal")), 1);
    QCOMPARE(site.dialogs.shown.back().windowName, QStringLiteral("MsgForm"));
    QVERIFY(site.dialogs.shown.back().texts.contains(QStringLiteral("Misure non valide: Larghezza e Altezza")));
}

// A step takes 100 twips off and stops at zero. Going from 100 to 0 is silent. Going from 50 or 99
// clamps to 0 and shows the limit message, and so does a step taken from 0.
void AnteprimaTGOnlineTest::sizesStopAtZero_data()
{
    QTest::addColumn<bool>("width");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("told");
    QTest::newRow("width 100 to 0") << true << 100 << 0 << false;
    QTest::newRow("width 50 stops at 0") << true << 50 << 0 << true;
    QTest::newRow("width 0 stays") << true << 0 << 0 << true;
    QTest::newRow("height 100 to 0") << false << 100 << 0 << false;
    QTest::newRow("height 99 stops at 0") << false << 99 << 0 << true;
    QTest::newRow("height 0 stays") << false << 0 << 0 << true;
}

void AnteprimaTGOnlineTest::sizesStopAtZero()
{
    QFETCH(bool, width);
    QFETCH(int, start);
    QFETCH(int, after);
    QFETCH(bool, told);
    ShippedFolderFixture site(settings::kGeneration3);
    RecordingSurface editor;
    AnteprimaTGOnline w(site.program, editor, recording());
    w.OpenFor(width ? QSize(start, 4000) : QSize(6000, start), kPage);
    (width ? w.Stringi : w.Abbassa)->click();
    QCOMPARE(width ? w.browserSize().width() : w.browserSize().height(), after);
    QCOMPARE((width ? w.A1 : w.A2)->text(), QString::number(after));
    // The clamp keeps the 240 by 480 margin, even at zero.
    QCOMPARE(w.frameSize() - w.browserSize(), QSize(240, 480));
    QCOMPARE(site.dialogs.count(QStringLiteral("modal")), told ? 1 : 0);
    if (told)
        QVERIFY(site.dialogs.shown.back().texts.contains(width ? QStringLiteral("Larghezza minima raggiunta !")
                                                               : QStringLiteral("Altezza minima raggiunta !")));
}

// The value -1 in the column stands for a refusal. Blanks around the number and a leading plus are
// accepted, and both '.' and ',' mark decimals. A half rounds to the even neighbour: 2500.5 gives
// 2500 and 2501.5 gives 2502. "-0" is refused although it is worth zero, as are inner blanks and
// exponents.
void AnteprimaTGOnlineTest::parseTwips_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("twips");   // -1: refused
    QTest::newRow("plain") << "6300" << 6300;
    QTest::newRow("blanks") << "  5000 " << 5000;
    QTest::newRow("plus") << "+5" << 5;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("largest") << "100000" << 100000;
    QTest::newRow("one past") << "100001" << -1;
    QTest::newRow("half to even down") << "2500.5" << 2500;
    QTest::newRow("half to even up") << "2501,5" << 2502;
    QTest::newRow("minus") << "-1" << -1;
    QTest::newRow("minus zero") << "-0" << -1;
    QTest::newRow("letters") << "abc" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("inner blank") << "50 00" << -1;
    QTest::newRow("exponent") << "5E3" << -1;
}

void AnteprimaTGOnlineTest::parseTwips()
{
    QFETCH(QString, text);
    QFETCH(int, twips);
    const std::optional<int> got = quevset3::parseTwips(text);
    // value_or(-1) turns a refusal into -1, so it can be compared with the data column.
    QCOMPARE(got.value_or(-1), twips);
}

// Chiudi hides the window and blanks the page with a navigate to the empty address. A step made
// before closing never reaches the editor.
void AnteprimaTGOnlineTest::closeEndsThePage()
{
    ShippedFolderFixture site(settings::kGeneration3);
    RecordingSurface editor;
    AnteprimaTGOnline w(site.program, editor, recording());
    w.OpenFor(QSize(6000, 4000), kPage);
    w.show();
    w.Allarga->click();
    QTest::mouseClick(w.Chiudi, Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QCOMPARE(browserOf(w)->address(), QString());
    QCOMPARE(browserOf(w)->calls.last(), QStringLiteral("navigate:"));
    QVERIFY(editor.log.isEmpty());
}

// FollowBox updates the preview size without showing the window.
void AnteprimaTGOnlineTest::followingTheBoxDoesNotShowTheWindow()
{
    ShippedFolderFixture site(settings::kGeneration3);
    RecordingSurface editor;
    AnteprimaTGOnline w(site.program, editor, recording());
    w.FollowBox(QSize(3000, 2000), kPage);
    w.FollowBox(QSize(3100, 2000), kPage);
    QVERIFY(!w.isVisible());
    QCOMPARE(w.browserSize(), QSize(3100, 2000));
    // Each FollowBox navigates once, even when the page stays the same.
    QCOMPARE(browserOf(w)->calls.size(), 2);
    // A box dragged inside out never gives the preview a negative size.
    w.FollowBox(QSize(-45, -10), kPage);
    QCOMPARE(w.browserSize(), QSize(0, 0));
}

// A1 is cleared before the modal run. The responder then finds "6000" again, which shows that the
// activation fills the boxes. Alza adds 100, so Accetta stores 6000 by 4100, and Chiudi blanks the
// page.
void AnteprimaTGOnlineTest::drivenModallyThroughTheFacade()
{
    ShippedFolderFixture site(settings::kGeneration3);
    RecordingSurface editor;
    AnteprimaTGOnline w(site.program, editor, recording());
    w.OpenFor(QSize(6000, 4000), kPage);
    w.A1->clear();   // the activation fills the boxes again
    // The responder runs while execModal has the dialog open, and it first checks that the dialog
    // it got is this window.
    site.dialogs.modalResponders.push_back([&](QDialog* d) {
        QCOMPARE(d, &w);
        QCOMPARE(w.A1->text(), QStringLiteral("6000"));
        QTest::mouseClick(w.Alza, Qt::LeftButton);
        QTest::mouseClick(w.Accetta, Qt::LeftButton);
        QTest::mouseClick(w.Chiudi, Qt::LeftButton);
    });
    site.dialogs.execModal(&w);
    // The facade records the texts of the shown dialog, so the captions can be checked, "C&hiudi"
    // with its mnemonic ampersand included.
    const QStringList texts = site.dialogs.shown.front().texts;
    for (const char* t : {"Allarga", "Stringe", "Alza", "Abbassa", "Larghezza/Altezza", "Accetta Impostazioni",
                          "C&hiudi"})
        QVERIFY2(texts.contains(QString::fromUtf8(t)), t);
    QCOMPARE(editor.newsBox, QSize(6000, 4100));
    QCOMPARE(browserOf(w)->address(), QString());
}

QUEVORA_TEST(AnteprimaTGOnlineTest)
#include "AnteprimaTGOnlineTest.moc"
