// The style dialog Form2 as each element's right press fills it, and what "&Applica" changes.
#define QTEST_QPA_MOUSE_HANDLING
#include "EditorFixture.h"
#include "support/FontDialogDriver.h"
#include "support/TestMain.h"

#include "platform/ui/Twips.h"
#include "settings_common/Form2.h"
#include "support/Geometry.h"
#include "tests/support/SqliteFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QIntValidator>
#include <QTimer>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace settings_common;
using testsupport::EditorFixture;
using testsupport::answerFontDialog;
using testsupport::quietGrabWarnings;

namespace {

// Builds props for a visible element with caption "X", font DejaVu Sans at 12 and two fixed
// colours; every field it does not set keeps ElementProps's defaults. The tests read these values
// back through the dialog fields, so 0x00112233 shows in the back-colour field as 1122867 and
// 0x00445566 in the fore-colour field as 4478310.
ElementProps textProps(float left, float top, float width, float height)
{
    ElementProps p;
    p.Left = left; p.Top = top; p.Width = width; p.Height = height; p.Visible = true;
    p.Caption = QStringLiteral("X"); p.FontName = QStringLiteral("DejaVu Sans"); p.FontSize = 12;
    p.BackColor = 0x00112233; p.ForeColor = 0x00445566;
    return p;
}

// What the dialog showed when it opened.
struct Seen {
    // Label1's caption, which names the kind of element the dialog was opened for, such as
    // "Numeri" or "Foto".
    QString kind;
    // The client area's height converted to twips, so a row can compare it with the designed outer
    // height less the designed frame.
    double heightTwips = 0;
    bool namesShown = false;           // the group of the counters' names lies inside the client area
    // Whether the "same left" check box is visible; only some openers show it.
    bool stessoLeft = false;
    // Shows the opener's Left ("1200") when the same-left box is visible, and otherwise keeps its
    // design-time text "Label4".
    QString label4;
    // The six style fields in order: font name, size, back colour, fore colour, height and width.
    // The last two show twips divided by 15, so a height of 1822 shows as 121 and a width of 2655
    // as 177.
    QStringList fe1;
    bool bold = false, italic = false, transparent = false;
    int alignment = -1;                // the checked radio, -1 none
    bool alignmentEnabled = true;
    QString testo999;
    bool testo999Enabled = false;
    bool box1Enabled = true;
    // The ten counter-name fields, filled only for the "Postazione" kind.
    QStringList f1;
    // The tests read index 3, which is enabled together with the alignment radios, and index 6,
    // which is enabled together with Testo999.
    QList<bool> label2Enabled;
};

// Takes a snapshot of Form2 from inside a modal responder, while the dialog is still open. After
// the dialog closes its widgets no longer hold what it showed.
Seen look(Form2* d)
{
    Seen s;
    s.kind = d->Label1->text();
    s.heightTwips = ui::toTwips(d->height());   // the client area's height
    // The names group counts as shown only if its whole rectangle ends above the client height.
    // The short form keeps the group below the visible area instead of hiding it.
    s.namesShown = d->GB2->geometry().bottom() < d->height();
    s.stessoLeft = d->StessoLeft->isVisible();
    s.label4 = d->Label4->text();
    for (QLineEdit* f : d->FE1)
        s.fe1 << f->text();
    s.bold = d->CB1[0]->isChecked();
    s.italic = d->CB1[1]->isChecked();
    s.transparent = d->CB2->isChecked();
    // Leaves -1 if no radio is checked, so a dialog that checks nothing fails the comparisons
    // instead of passing as index 0.
    for (int i = 0; i < 3; ++i)
        if (d->RB1[i]->isChecked())
            s.alignment = i;
    s.alignmentEnabled = d->RB1[0]->isEnabled();
    s.testo999 = d->Testo999->text();
    s.testo999Enabled = d->Testo999->isEnabled();
    s.box1Enabled = d->box1->isEnabled();
    for (QLineEdit* f : d->F1)
        s.f1 << f->text();
    for (QLabel* l : d->Label2)
        s.label2Enabled << l->isEnabled();
    return s;
}

} // namespace

class StyleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { quietGrabWarnings(); }
    // Each test gets a new fixture with the default layout open and every element hidden. A test
    // that needs an element on screen shows it itself.
    void init()
    {
        fx = std::make_unique<EditorFixture>();
        QVERIFY(fx->open());
        testsupport::hideAll(*fx->form);
    }
    // Drops the fixture so that no editor, dialog script or database state carries into the next
    // test.
    void cleanup() { fx.reset(); }

    // A right press opens the dialog filled from the element; each kind as the table says.
    void openers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("sameLeft");
        // The columns are the pressed element's object name, the expected Label1 caption, the
        // designed outer height in twips and whether the same-left box shows. Only counter names
        // get the tall 9015 form.
        QTest::newRow("number of counter 1") << "Text1(0)" << "Numeri" << 5415.0 << true;
        QTest::newRow("counter 10 name") << "Text1(37)" << "Postazione" << 9015.0 << true;
        QTest::newRow("operator of counter 2") << "Text1(6)" << "Utente" << 5415.0 << true;
        QTest::newRow("state of counter 10") << "Text1(39)" << "Stato" << 5415.0 << true;
        QTest::newRow("title") << "Text9(0)" << "Titolo" << 5415.0 << false;
        QTest::newRow("subtitle") << "Text9(1)" << "SottoTitolo" << 5415.0 << false;
        QTest::newRow("date") << "Text9(2)" << "Data" << 5415.0 << false;
        QTest::newRow("clock") << "Text9(3)" << "Orario" << 5415.0 << false;
        QTest::newRow("scrolling text") << "Text2" << "Testo Scorrevole" << 5415.0 << false;
    }
    void openers()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(double, height);
        QFETCH(bool, sameLeft);
        Form1& f = *fx->form;
        // Names counters 1 to 10 through their name elements, Text1(4k+1), so the F1 fields have
        // something to show when a name element opens the dialog.
        for (int k = 0; k < 10; ++k)
            testsupport::edit(f, f.Text1[4 * k + 1], [&](ElementProps& p) { p.Caption = QStringLiteral("Sportello %1").arg(k + 1); });
        auto* e = f.findChild<EditorElement*>(name);
        ElementProps p = textProps(1200, 1500, 2655, 1822);
        p.Caption = QStringLiteral("Benvenuti");
        p.FontBold = true;
        p.Alignment = 2;
        p.BackStyle = 0;
        p.FontSize = 13.5f;
        testsupport::setProps(f, e, p);
        // Selects an unrelated element first, so the end of the test can prove that the right
        // press neither selected nor dragged the pressed one.
        f.SelectedElementName = QStringLiteral("Text1(13)");
        Seen seen;
        // The responder runs while the modal dialog is open and records what it shows. The dialog
        // then closes without Apply.
        fx->dialogs.modalResponders.push_back([&](QDialog* d) { seen = look(static_cast<Form2*>(d)); });
        // A real press and release, so the test goes through the element's own mouse handling.
        // Calling the MouseDown slot directly, as later tests do, would skip it.
        QTest::mousePress(e, Qt::RightButton, {}, QPoint(3, 3));
        QTest::mouseRelease(e, Qt::RightButton, {}, QPoint(3, 3));
        QCOMPARE(fx->dialogs.count(QStringLiteral("modal")), 1);
        QCOMPARE(seen.kind, kind);
        // The outer height as designed, less the designed frame, whatever frame the screen draws.
        QCOMPARE(seen.heightTwips, ui::toTwips(ui::toPixels(height - Form2::kDesignedFrameHeight)));
        QCOMPARE(seen.namesShown, kind == QLatin1String("Postazione"));
        QCOMPARE(seen.stessoLeft, sameLeft);
        // Left was set to 1200 above, so the label shows "1200" only for the kinds that offer the
        // same-left option.
        QCOMPARE(seen.label4, sameLeft ? QStringLiteral("1200") : QStringLiteral("Label4"));
        // 13.5 shows with a dot. 1822 and 2655 twips divided by 15 give 121 and 177.
        QCOMPARE(seen.fe1, (QStringList{"DejaVu Sans", "13.5", "1122867", "4478310", "121", "177"}));
        QVERIFY(seen.bold);
        QVERIFY(!seen.italic);
        QVERIFY(seen.transparent);
        // The stored alignment 2 checks radio 1. applyNumbers shows the reverse case, where radio
        // 2 stores 1.
        QCOMPARE(seen.alignment, 1);   // "Centrato"
        QCOMPARE(seen.alignmentEnabled, kind != QLatin1String("Testo Scorrevole"));
        QCOMPARE(seen.label2Enabled[3], kind != QLatin1String("Testo Scorrevole"));
        const bool titled = kind == QLatin1String("Titolo") || kind == QLatin1String("SottoTitolo");
        // Only the title and the subtitle copy their caption into Testo999 and enable it. The
        // other kinds leave it empty and disabled.
        QCOMPARE(seen.testo999, titled ? QStringLiteral("Benvenuti") : QString());
        QCOMPARE(seen.testo999Enabled, titled);
        QCOMPARE(seen.label2Enabled[6], titled);
        QVERIFY(seen.box1Enabled);
        // The counter names are expected only in the "Postazione" form. When Text1(37), the tenth
        // name, is the opener, its caption was just replaced by "Benvenuti", so slot 9 shows that
        // instead of "Sportello 10".
        QStringList names;
        for (int k = 0; k < 10; ++k)
            names << (kind == QLatin1String("Postazione") ? QStringLiteral("Sportello %1").arg(k + 1) : QString());
        if (kind == QLatin1String("Postazione") && name == QLatin1String("Text1(37)"))
            names[9] = QStringLiteral("Benvenuti");
        QCOMPARE(seen.f1, names);
        // A right press selects nothing and moves nothing.
        QCOMPARE(f.SelectedElementName, QStringLiteral("Text1(13)"));
        QCOMPARE(f.drag().DragState(), 0);
    }

    // The dialog as each text opener sizes it, both generations, first and last counter: every
    // control whole and inside the client area, none over another; the counters' names only in
    // the tall form, and nothing of them in the short one.
    void dialogLooks_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("names");
        for (int g : {2, 3}) {
            // Generation 2 has 8 counters and generation 3 has 10, each with four text elements.
            // The last state is index 4n-1 (31 or 39) and the last name is 4n-3 (29 or 37).
            const int counters = g == 2 ? 8 : 10;
            const QByteArray p = "gen " + QByteArray::number(g) + ": ";
            QTest::newRow(p + "number of counter 1") << g << 0 << false;
            QTest::newRow(p + "state of the last counter") << g << 4 * counters - 1 << false;
            QTest::newRow(p + "name of counter 1") << g << 1 << true;
            QTest::newRow(p + "name of the last counter") << g << 4 * counters - 3 << true;
        }
    }
    void dialogLooks()
    {
        QFETCH(int, generation);
        QFETCH(int, index);
        QFETCH(bool, names);
        // Replaces the fixture made by init with one of the requested generation, so this test
        // opens and hides its own editor.
        fx = std::make_unique<EditorFixture>(generation == 2 ? settings::kGeneration2 : settings::kGeneration3);
        QVERIFY(fx->open());
        testsupport::hideAll(*fx->form);
        EditorElement* e = fx->form->Text1[size_t(index)];
        testsupport::setProps(*fx->form, e, textProps(1200, 1500, 2655, 1822));
        QStringList problems;
        int clientHeight = 0;
        QRect namesRect;
        fx->dialogs.modalResponders.push_back([&](QDialog* d) {
            auto* dlg = static_cast<Form2*>(d);
            clientHeight = d->height();
            namesRect = dlg->GB2->geometry();
            // Label4 holds a value and is kept out of view; the names group is checked below.
            // StessoLeft's caption runs to the window's right edge by design and is left out.
            problems = testsupport::layoutProblems(d, {QStringLiteral("Label4"), QStringLiteral("GB2"),
                                                       QStringLiteral("StessoLeft")});
            // In the tall form the controls inside the names group are checked too. In the short
            // form the group is expected to lie wholly below the client area.
            if (names)
                problems += testsupport::layoutProblems(dlg->GB2);
        });
        QTest::mousePress(e, Qt::RightButton, {}, QPoint(3, 3));
        QTest::mouseRelease(e, Qt::RightButton, {}, QPoint(3, 3));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
        // The client height in pixels must equal the designed outer height less the designed
        // frame: 9015 for the names form, 5415 otherwise.
        QCOMPARE(clientHeight, ui::toPixels((names ? 9015 : 5415) - Form2::kDesignedFrameHeight));
        if (names)
            QVERIFY(namesRect.bottom() < clientHeight);
        else
            QVERIFY2(namesRect.top() >= clientHeight, qPrintable(QStringLiteral("the names group shows from %1 of %2")
                                                                    .arg(namesRect.top()).arg(clientHeight)));
    }

    void pictureOpeners_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("sameLeft");
        // The columns are the pressed picture element, the expected kind and whether the same-left
        // box shows. Photos of counters offer it; the slideshow and the video do not.
        QTest::newRow("photo of counter 5") << "Command2(4)" << "Foto" << true;
        QTest::newRow("photo of counter 10") << "Command2(9)" << "Foto" << true;
        QTest::newRow("slideshow") << "IM1" << "Immagini" << false;
        QTest::newRow("video") << "MP1" << "Video" << false;
    }
    void pictureOpeners()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(bool, sameLeft);
        auto* e = fx->form->findChild<EditorElement*>(name);
        testsupport::setProps(*fx->form, e, textProps(1200, 1500, 1725, 1815));
        Seen seen;
        fx->dialogs.modalResponders.push_back([&](QDialog* d) { seen = look(static_cast<Form2*>(d)); });
        QTest::mousePress(e, Qt::RightButton, {}, QPoint(3, 3));
        QTest::mouseRelease(e, Qt::RightButton, {}, QPoint(3, 3));
        QCOMPARE(seen.kind, kind);
        // Picture kinds leave the font and colour fields empty. Only the size fields fill: 1815/15
        // gives 121 and 1725/15 gives 115.
        QCOMPARE(seen.fe1, (QStringList{"", "", "", "", "121", "115"}));
        QCOMPARE(seen.stessoLeft, sameLeft);
        QCOMPARE(seen.label4, sameLeft ? QStringLiteral("1200") : QStringLiteral("Label4"));
        QVERIFY(!seen.box1Enabled);
        QCOMPARE(seen.label2Enabled.mid(0, 4), (QList<bool>{false, false, false, false}));
    }

    // "Numeri" applied: every number element, hidden ones too, nothing else.
    void applyNumbers()
    {
        Form1& f = *fx->form;
        // Every counter text gets a Left of 300 times its index, so a common Left taken from
        // Text1(12) reads as 3600.
        for (int i = 0; i < 40; ++i)
            testsupport::setProps(f, f.Text1[i], textProps(300 * i, 600, 900, 450));
        // Hides a number element, so the test can check that Apply restyles it but leaves it
        // hidden.
        testsupport::setShown(f, f.Text1[8], false);
        const ElementProps nameBefore = f.Text1[1]->props();
        fx->dialogs.modalResponders.push_back([](QDialog* d) {
            auto* dlg = static_cast<Form2*>(d);
            // The size fields are in pixels: 100 and 200 become 1500 and 3000 twips.
            dlg->FE1[4]->setText(QStringLiteral("100"));
            dlg->FE1[5]->setText(QStringLiteral("200"));
            // Radio 2 is stored as alignment 1, the value checked below.
            dlg->RB1[2]->setChecked(true);
            dlg->StessoLeft->setChecked(true);
            // Apply leaves the dialog open. HeightTwips and WidthTwips already hold the converted
            // sizes while it is still open.
            QTest::mouseClick(dlg->BTN[0], Qt::LeftButton);
            QVERIFY(dlg->isVisible());   // stays open
            QCOMPARE(dlg->HeightTwips, 1500);
            QCOMPARE(dlg->WidthTwips, 3000);
        });
        // Index 12, a number element (12 mod 4 is 0), with button 2, the right one. This opens the
        // "Numeri" dialog without a real mouse event.
        f.Text1_MouseDown(12, 2, {});
        // Number elements are Text1(4k). Each one gets the new size, the alignment and the Left of
        // the opener, and keeps its caption.
        for (int k = 0; k < 10; ++k) {
            const ElementProps& p = f.Text1[4 * k]->props();
            QCOMPARE(p.Height, 1500.f);
            QCOMPARE(p.Width, 3000.f);
            QCOMPARE(p.Alignment, int16_t(1));
            QCOMPARE(p.Left, 3600.f);   // the Left of Text1(12)
            QCOMPARE(p.Caption, QStringLiteral("X"));
        }
        // Text1(1) is a counter name, so its size and place must not move with the numbers.
        QVERIFY(!f.Text1[8]->props().Visible);
        QCOMPARE(f.Text1[1]->props().Height, nameBefore.Height);
        QCOMPARE(f.Text1[1]->props().Left, nameBefore.Left);
    }

    void applyCounterNames()
    {
        Form1& f = *fx->form;
        for (int i = 0; i < 40; ++i)
            testsupport::setProps(f, f.Text1[i], textProps(300 * i, 600, 900, 450));
        fx->dialogs.modalResponders.push_back([](QDialog* d) {
            auto* dlg = static_cast<Form2*>(d);
            // F1[k] belongs to Text1(4k+1): slot 0 is Text1(1), slot 2 is Text1(9) and slot 9 is
            // Text1(37).
            dlg->F1[0]->setText(QStringLiteral("Anagrafe"));
            dlg->F1[2]->clear();
            dlg->F1[9]->setText(QStringLiteral("Tributi"));
            // CB2 unchecked and StessoLeft left alone: neither the transparency nor the Left of
            // the name elements is part of what this test checks.
            dlg->CB2->setChecked(false);
            QTest::mouseClick(dlg->BTN[0], Qt::LeftButton);
        });
        // Text1(5) is the name of counter 2, so the dialog opens in the names form with every F1
        // slot holding "X".
        f.Text1_MouseDown(5, 2, {});
        QCOMPARE(f.Text1[1]->props().Caption, QStringLiteral("Anagrafe"));
        // The emptied slot 2 gives counter 3's name "Postazione 3" instead of an empty caption.
        QCOMPARE(f.Text1[9]->props().Caption, QStringLiteral("Postazione 3"));
        QCOMPARE(f.Text1[37]->props().Caption, QStringLiteral("Tributi"));
        QCOMPARE(f.Text1[5]->props().Caption, QStringLiteral("X"));
        QCOMPARE(f.Text1[5]->props().Left, 1500.f);   // no common left: unchanged
        QCOMPARE(f.Text1[0]->props().Caption, QStringLiteral("X"));
        // text() is what the widget shows, not only what the document holds. The name must reach
        // the screen as well.
        QCOMPARE(f.Text1[1]->text(), QStringLiteral("Anagrafe"));
    }

    // Title and date: caption from Testo999 only for the title and the subtitle; an empty font
    // field applies nothing at all.
    void applyInfoTexts()
    {
        Form1& f = *fx->form;
        for (int i = 0; i < 4; ++i)
            testsupport::setProps(f, f.Text9[i], textProps(0, 0, 900, 450));
        fx->dialogs.modalResponders.push_back([](QDialog* d) {
            auto* dlg = static_cast<Form2*>(d);
            // Emptying Testo999 for the title empties its caption, so an empty Testo999 is written
            // rather than ignored.
            dlg->Testo999->clear();
            QTest::mouseClick(dlg->BTN[0], Qt::LeftButton);
        });
        f.Text9_MouseDown(0, 2, {});
        QCOMPARE(f.Text9[0]->props().Caption, QString());
        fx->dialogs.modalResponders.push_back([](QDialog* d) {
            auto* dlg = static_cast<Form2*>(d);
            dlg->Testo999->setText(QStringLiteral("ignorato"));
            // The date ignores Testo999, but the height of 7 pixels still applies: 7 × 15 gives
            // 105 twips.
            dlg->FE1[4]->setText(QStringLiteral("7"));
            QTest::mouseClick(dlg->BTN[0], Qt::LeftButton);
        });
        f.Text9_MouseDown(2, 2, {});
        QCOMPARE(f.Text9[2]->props().Caption, QStringLiteral("X"));
        QCOMPARE(f.Text9[2]->props().Height, 105.f);
        fx->dialogs.modalResponders.push_back([](QDialog* d) {
            auto* dlg = static_cast<Form2*>(d);
            // With the font name emptied, the whole Apply is skipped. The subtitle keeps both its
            // caption "X" and its height of 450, although Testo999 and the height field were
            // filled.
            dlg->FE1[0]->clear();
            dlg->Testo999->setText(QStringLiteral("nuovo"));
            dlg->FE1[4]->setText(QStringLiteral("7"));
            QTest::mouseClick(dlg->BTN[0], Qt::LeftButton);
        });
        f.Text9_MouseDown(1, 2, {});
        QCOMPARE(f.Text9[1]->props().Caption, QStringLiteral("X"));
        QCOMPARE(f.Text9[1]->props().Height, 450.f);
    }

    // Sizes of the pictures, with empty style fields; an emptied size field gives 0.
    void applyPictureSizes()
    {
        Form1& f = *fx->form;
        // Every photo starts at Left 600. Command2(9) is then moved to Left 1200, so a common Left
        // can only have come from the opener.
        for (EditorElement* e : f.Command2)
            testsupport::setProps(f, e, textProps(600, 600, 1725, 1815));
        testsupport::setProps(f, f.IM1, textProps(600, 600, 1725, 1815));
        fx->dialogs.modalResponders.push_back([](QDialog* d) {
            auto* dlg = static_cast<Form2*>(d);
            dlg->FE1[4]->setText(QStringLiteral("10"));
            // An emptied size field is shown as "0" after Apply and stored as a width of 0.
            dlg->FE1[5]->clear();
            dlg->StessoLeft->setChecked(true);
            QTest::mouseClick(dlg->BTN[0], Qt::LeftButton);
            QCOMPARE(dlg->FE1[5]->text(), QStringLiteral("0"));
        });
        testsupport::edit(f, f.Command2[9], [&](ElementProps& p) { p.Left = 1200; p.Top = 600; });
        f.Command2_MouseDown(9, 2, {});
        for (EditorElement* e : f.Command2) {
            // 10 pixels become 150 twips, and all ten photos take the opener's Left of 1200.
            QCOMPARE(e->Height(), 150.f);
            QCOMPARE(e->Width(), 0.f);
            QCOMPARE(e->Left(), 1200.f);
        }
        fx->dialogs.modalResponders.push_back([](QDialog* d) {
            auto* dlg = static_cast<Form2*>(d);
            dlg->FE1[4]->setText(QStringLiteral("20"));
            dlg->FE1[5]->setText(QStringLiteral("30"));
            QTest::mouseClick(dlg->BTN[0], Qt::LeftButton);
            // Apply is pressed twice. The second press applies the same 300 by 450 again, and the
            // dialog stays open between the two presses.
            QTest::mouseClick(dlg->BTN[0], Qt::LeftButton);
        });
        f.IM1_MouseDown(2, {});
        QCOMPARE(f.IM1->Height(), 300.f);
        QCOMPARE(f.IM1->Width(), 450.f);
        // The slideshow offers no same-left option, so its Left stays at 600.
        QCOMPARE(f.IM1->Left(), 600.f);
        QCOMPARE(f.MP1->Width(), f.MP1->props().Width);
    }

    // The screen colour: the field shows the colour; Apply sets it; an empty field changes nothing.
    void screenBackColour()
    {
        Form1& f = *fx->form;
        // Stored with the high bit set, the colour shows in the field as a signed 32-bit number:
        // 0x80000005 gives -2147483643.
        f.document().setBackColor(0x80000005u);
        QStringList seen;
        QList<bool> enabled;
        fx->dialogs.modalResponders.push_back([&](QDialog* d) {
            auto* dlg = static_cast<Form2*>(d);
            seen << dlg->Label1->text() << dlg->FE1[2]->text();
            // For the screen colour only PB1[1] is enabled. The font and fore-colour pickers, the
            // transparency box, the alignment, the size fields and Label2[6] are all disabled.
            enabled << dlg->PB1[0]->isEnabled() << dlg->PB1[1]->isEnabled() << dlg->PB1[2]->isEnabled()
                    << dlg->CB2->isEnabled() << dlg->RB1[1]->isEnabled() << dlg->FE1[4]->isEnabled()
                    << dlg->Label2[6]->isEnabled();
            dlg->FE1[2]->setText(QStringLiteral("255"));
            QTest::mouseClick(dlg->BTN[0], Qt::LeftButton);
            // After Apply the disabled height field shows "0".
            QCOMPARE(dlg->FE1[4]->text(), QStringLiteral("0"));
        });
        // SSPanel1's BTN[7] opens the same dialog that EditScreenBackColor opens directly below.
        QTest::mouseClick(f.SSPanel1->BTN[7], Qt::LeftButton);
        QCOMPARE(seen, (QStringList{"Colore Sfondo Schermata", "-2147483643"}));
        QCOMPARE(enabled, (QList<bool>{false, true, false, false, false, false, false}));
        QCOMPARE(f.document().BackColor(), 255u);
        fx->dialogs.modalResponders.push_back([](QDialog* d) {
            auto* dlg = static_cast<Form2*>(d);
            // An empty colour field applies nothing, so the 255 set by the first dialog remains.
            dlg->FE1[2]->clear();
            QTest::mouseClick(dlg->BTN[0], Qt::LeftButton);
        });
        f.EditScreenBackColor();
        QCOMPARE(f.document().BackColor(), 255u);
        // No element changed.
        QCOMPARE(f.Text1[0]->Height(), fx->form->Text1[0]->props().Height);
    }

    // Every field of the text style reaches every element of the kind in the layout document and
    // on the screen: font, size, bold, italic, both colours, alignment, transparency, size; the
    // first and the last counter of either generation, the title, the scrolling text.
    void applyWholeStyle_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<QStringList>("styled");
        // The columns are the generation, the element that is pressed and every element expected
        // to take the style. Numbers, states and operators spread over all counters of their kind;
        // the title, the clock and the scrolling text each style only themselves.
        QTest::newRow("gen 3 numbers") << 3 << "Text1(36)" << QStringList{"Text1(0)", "Text1(20)", "Text1(36)"};
        QTest::newRow("gen 3 states") << 3 << "Text1(3)" << QStringList{"Text1(3)", "Text1(39)"};
        QTest::newRow("gen 2 operators") << 2 << "Text1(30)" << QStringList{"Text1(2)", "Text1(30)"};
        QTest::newRow("gen 3 title") << 3 << "Text9(0)" << QStringList{"Text9(0)"};
        QTest::newRow("gen 2 clock") << 2 << "Text9(3)" << QStringList{"Text9(3)"};
        QTest::newRow("gen 3 scrolling text") << 3 << "Text2" << QStringList{"Text2"};
    }
    void applyWholeStyle()
    {
        QFETCH(int, generation);
        QFETCH(QString, pressed);
        QFETCH(QStringList, styled);
        fx = std::make_unique<EditorFixture>(generation == 2 ? settings::kGeneration2 : settings::kGeneration3);
        QVERIFY(fx->open());
        Form1& f = *fx->form;
        for (EditorElement* e : f.elements())
            if (e->isText())
                testsupport::setProps(f, e, textProps(300, 600, 900, 450));
        const bool scrolling = pressed == QLatin1String("Text2");
        fx->dialogs.modalResponders.push_back([scrolling](QDialog* d) {
            auto* dlg = static_cast<Form2*>(d);
            // Sets every style field at once. The scrolling text has no alignment choice, so its
            // alignment stays at textProps's default and is expected as 0.
            dlg->FE1[0]->setText(QStringLiteral("DejaVu Serif"));
            dlg->FE1[1]->setText(QStringLiteral("15.75"));
            dlg->CB1[0]->setChecked(true);
            dlg->CB1[1]->setChecked(true);
            dlg->FE1[2]->setText(QString::number(0x00336699));
            dlg->FE1[3]->setText(QString::number(0x00CCEEFF));
            if (!scrolling)
                dlg->RB1[1]->setChecked(true);
            dlg->CB2->setChecked(true);
            // 30 by 80 pixels become 450 by 1200 twips in the document, and 80 by 30 pixels on
            // screen.
            dlg->FE1[4]->setText(QStringLiteral("30"));
            dlg->FE1[5]->setText(QStringLiteral("80"));
            dlg->BTN[0]->click();   // the right button is still held: a click by the window system would be a chord
        });
        EditorElement* opener = f.findChild<EditorElement*>(pressed);
        // The element is shown and raised above the others, so the real press at (3, 3) lands on
        // it.
        testsupport::setShown(f, opener, true);
        opener->raise();
        QTest::mousePress(opener, Qt::RightButton, {}, QPoint(3, 3));
        QTest::mouseRelease(opener, Qt::RightButton, {}, QPoint(3, 3));
        QCOMPARE(fx->dialogs.count(QStringLiteral("modal")), 1);
        for (const QString& name : styled) {
            EditorElement* e = f.findChild<EditorElement*>(name);
            // The document's props are read, not the widget's, so the test checks what a save
            // would write.
            const ElementProps& p = f.document().props(e->element());
            QCOMPARE(p.FontName, QStringLiteral("DejaVu Serif"));
            QCOMPARE(p.FontSize, 15.75f);
            QVERIFY(p.FontBold);
            QVERIFY(p.FontItalic);
            QCOMPARE(p.BackColor, 0x00336699u);
            QCOMPARE(p.ForeColor, 0x00CCEEFFu);
            // Radio 1 is stored as alignment 2. The scrolling text keeps 0.
            QCOMPARE(p.Alignment, int16_t(scrolling ? 0 : 2));
            // CB2 checked stores BackStyle 0, the transparent style, which is why the widget below
            // stops filling its background.
            QCOMPARE(p.BackStyle, int16_t(0));
            QCOMPARE(QList<float>({p.Height, p.Width}), QList<float>({450, 1200}));
            // As the screen shows it.
            QCOMPARE(e->font().family(), QStringLiteral("DejaVu Serif"));
            // The test expects a pixel size of 21 for 15.75 points.
            QCOMPARE(e->font().pixelSize(), 21);
            QVERIFY(e->font().bold() && e->font().italic());
            // The stored colour keeps red in its lowest byte: 0x00CCEEFF shows as red FF, green EE
            // and blue CC.
            QCOMPARE(e->palette().color(QPalette::WindowText), QColor(0xFF, 0xEE, 0xCC));
            QVERIFY(!e->autoFillBackground());
            QCOMPARE(e->size(), QSize(80, 30));
        }
        // Nothing of another kind.
        const ElementProps other = f.document().props({settings::layout::ElementKind::CounterName, 1});
        QCOMPARE(other.FontName, QStringLiteral("DejaVu Sans"));
        QVERIFY(!other.FontItalic);
    }

    // The real font dialog, opened from the style dialog of either editor on a bold upright element:
    // OK with only the size changed keeps the family, bold and upright, and the save stores them.
    void fontPickerKeepsTheStyle_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::newRow("generation 2, bold") << 2 << true << false;
        QTest::newRow("generation 3, bold") << 3 << true << false;
        QTest::newRow("generation 2, regular") << 2 << false << false;
        QTest::newRow("generation 3, bold italic") << 3 << true << true;
    }
    void fontPickerKeepsTheStyle()
    {
        QFETCH(int, generation);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        // The real font dialog must be able to find the family. Without it the family shown after
        // OK could differ, so the test is skipped.
        if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
            QSKIP("DejaVu Sans is not installed");
        EditorFixture g(generation == 2 ? settings::kGeneration2 : settings::kGeneration3);
        QVERIFY(g.open(QStringLiteral("Layout2")));
        Form1& f = *g.form;
        ElementProps p = textProps(0, 0, 3000, 600);
        p.FontBold = bold;
        p.FontItalic = italic;
        testsupport::setProps(f, f.Text9[0], p);
        ui::WidgetDialogs real;
        QStringList seen;
        g.dialogs.modalResponders.push_back([&](QDialog* d) {
            auto* dlg = static_cast<Form2*>(d);
            // The real dialogs are used only while the pickers run. The scripted ones are put back
            // before Apply, so the fixture still scripts everything after it.
            ui::Dialogs* scripted = g.program.dialogs;
            g.program.dialogs = &real;
            // answerFontDialog is armed before each click. An empty answer presses OK without any
            // change, and "20" changes only the size.
            answerFontDialog(QString());   // OK at once
            dlg->PB1[0]->click();
            seen << dlg->FE1[0]->text() << dlg->FE1[1]->text() << QString::number(dlg->CB1[0]->isChecked())
                 << QString::number(dlg->CB1[1]->isChecked());
            answerFontDialog(QStringLiteral("20"));   // only the size changed
            dlg->PB1[0]->click();
            seen << dlg->FE1[0]->text() << dlg->FE1[1]->text() << QString::number(dlg->CB1[0]->isChecked())
                 << QString::number(dlg->CB1[1]->isChecked());
            g.program.dialogs = scripted;
            QTest::mouseClick(dlg->BTN[0], Qt::LeftButton);
        });
        f.Text9_MouseDown(0, 2, {});
        const QString b = QString::number(bold), i = QString::number(italic);
        QCOMPARE(seen, (QStringList{"DejaVu Sans", "12", b, i, "DejaVu Sans", "20", b, i}));
        QCOMPARE(f.Text9[0]->props().FontBold, bold);
        QCOMPARE(f.Text9[0]->props().FontItalic, italic);
        QCOMPARE(f.Text9[0]->props().FontSize, 20.f);
        f.SaveLayoutRows();
        testsupport::SqliteFile db(g.database());
        // Row offset 40 is the 41st row in rowid order, the first of the rows that SaveTest's
        // expectedRow maps to Text9, so it holds Text9(0).
        const QString row = QStringLiteral("SELECT %1 FROM Layout2 ORDER BY rowid LIMIT 1 OFFSET 40");
        // Booleans are stored as -1 and 0.
        QCOMPARE(db.integer(row.arg(QStringLiteral("FontBold"))).toInt(), bold ? -1 : 0);
        QCOMPARE(db.integer(row.arg(QStringLiteral("FontItalic"))).toInt(), italic ? -1 : 0);
        QCOMPARE(db.integer(row.arg(QStringLiteral("DimFont"))).toInt(), 20);
        QCOMPARE(db.rows(row.arg(QStringLiteral("NomeFont"))).value(0).value(0).toString(), QStringLiteral("DejaVu Sans"));
    }

    // The pickers: a choice fills the fields; a cancelled picker keeps what the fields held. Font
    // sizes are written and read with a dot whatever the locale.
    void pickers()
    {
        const QLocale saved;
        // A German default locale would write 10.5 as "10,5". The size field must still show a
        // dot.
        QLocale::setDefault(QLocale(QLocale::German));
        Form1& f = *fx->form;
        testsupport::setProps(f, f.Text9[3], textProps(0, 0, 900, 450));
        QFont chosen(QStringLiteral("DejaVu Serif"));
        chosen.setPointSizeF(10.5);
        chosen.setItalic(true);
        // The font and colour answers are used in order, and nullopt stands for a cancelled
        // picker. The first font pick and the first colour pick are cancelled; then the font is
        // chosen, the back colour is chosen and the fore-colour pick is cancelled.
        fx->dialogs.fontAnswers = {std::nullopt, chosen};
        fx->dialogs.colorAnswers = {std::nullopt, QColor(0x10, 0x20, 0x30), std::nullopt};
        QStringList after;
        fx->dialogs.modalResponders.push_back([&](QDialog* d) {
            auto* dlg = static_cast<Form2*>(d);
            // PB1[0] is the font picker, PB1[1] the back colour and PB1[2] the fore colour. This
            // order matches the fields that change in the expected list.
            dlg->PB1[0]->click();   // cancelled
            dlg->PB1[1]->click();   // cancelled
            after << dlg->FE1[0]->text() << dlg->FE1[1]->text() << dlg->FE1[2]->text();
            dlg->PB1[0]->click();
            dlg->PB1[1]->click();
            dlg->PB1[2]->click();   // cancelled
            after << dlg->FE1[0]->text() << dlg->FE1[1]->text() << dlg->FE1[2]->text() << dlg->FE1[3]->text()
                  << (dlg->CB1[1]->isChecked() ? "italic" : "upright");
            QTest::mouseClick(dlg->BTN[0], Qt::LeftButton);
        });
        f.Text9_MouseDown(3, 2, {});
        // The locale is restored before the comparisons, because a failing QCOMPARE returns at
        // once and would leave German as the default for later tests.
        QLocale::setDefault(saved);
        // QColor(0x10, 0x20, 0x30) is stored as 0x00302010, which shows as 3153936. The cancelled
        // fore-colour pick keeps 4478310.
        QCOMPARE(after, (QStringList{"DejaVu Sans", "12", "1122867", "DejaVu Serif", "10.5", "3153936", "4478310", "italic"}));
        QCOMPARE(f.Text9[3]->props().FontName, QStringLiteral("DejaVu Serif"));
        QCOMPARE(f.Text9[3]->props().FontSize, 10.5f);
        QCOMPARE(f.Text9[3]->props().BackColor, 0x00302010u);
        QVERIFY(f.Text9[3]->props().FontItalic);
        QCOMPARE(Form2::sizeText(8.25f), QStringLiteral("8.25"));
        // sizeValue also reads a comma as the decimal separator.
        QCOMPARE(Form2::sizeValue(QStringLiteral("8,25")), 8.25f);
    }

    // The size fields take digits and Backspace only, four at most; entering one empties the
    // clipboard and selects its text.
    void sizeFieldKeys()
    {
        testsupport::setProps(*fx->form, fx->form->Text1[0], textProps(0, 0, 900, 450));
        fx->dialogs.modalResponders.push_back([](QDialog* d) {
            auto* dlg = static_cast<Form2*>(d);
            QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
            dlg->FE1[4]->setFocus();
            // FE1_GotFocus is called directly so its effects can be checked: it empties the
            // clipboard and selects the field's text. "30" is 450 twips divided by 15.
            dlg->FE1_GotFocus(4);
            QCOMPARE(QGuiApplication::clipboard()->text(), QString());
            QCOMPARE(dlg->FE1[4]->selectedText(), QStringLiteral("30"));
            // Letters, "-" and "," are dropped and at most four digits are kept, so the 5 after
            // "1234" is refused.
            QTest::keyClicks(dlg->FE1[4], QStringLiteral("1a2-3,45"));
            QCOMPARE(dlg->FE1[4]->text(), QStringLiteral("1234"));
            QTest::keyClick(dlg->FE1[4], Qt::Key_Backspace);
            QCOMPARE(dlg->FE1[4]->text(), QStringLiteral("123"));
            // The clipboard was emptied when the field took focus, so pasting adds nothing.
            QTest::keyClick(dlg->FE1[4], Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(dlg->FE1[4]->text(), QStringLiteral("123"));
            // The other fields have no key rule (the read-only ones take nothing anyway).
            QVERIFY(dlg->FE1_KeyPress(1, QLatin1Char('x')));
            // BTN[1] closes the dialog, and the fixture counts a single modal dialog.
            QTest::mouseClick(dlg->BTN[1], Qt::LeftButton);
            QVERIFY(!dlg->isVisible());
        });
        fx->form->Text1_MouseDown(0, 2, {});
        QCOMPARE(fx->dialogs.count(QStringLiteral("modal")), 1);
    }

    void generation2LeftWithBlank()
    {
        fx = std::make_unique<EditorFixture>(settings::kGeneration2);
        QVERIFY(fx->open());
        testsupport::setProps(*fx->form, fx->form->Text1[29], textProps(1200, 0, 900, 450));
        QString label4;
        int names = 0;
        fx->dialogs.modalResponders.push_back([&](QDialog* d) {
            auto* dlg = static_cast<Form2*>(d);
            label4 = dlg->Label4->text();
            // Generation 2 has 8 counters, so the dialog builds only 8 name fields.
            names = int(dlg->F1.size());
            QVERIFY(dlg->findChild<QPushButton*>(QStringLiteral("Btn(0)")));
        });
        fx->form->Text1_MouseDown(29, 2, {});
        // Generation 2 shows the Left with a leading blank.
        QCOMPARE(label4, QStringLiteral(" 1200"));
        QCOMPARE(names, 8);
    }

private:
    std::unique_ptr<EditorFixture> fx;
};

QUEVORA_TEST(StyleTest)

#include "StyleTest.moc"
