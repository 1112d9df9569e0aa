// The editor window as drawn, its first activation, the tool panel's add buttons, Delete and Esc,
// the second-screen button, the panel's grip, and the base layout's refusals.
#define QTEST_QPA_MOUSE_HANDLING
#include "EditorFixture.h"
#include "support/Shots.h"
#include "support/TestMain.h"

#include "platform/ui/Twips.h"
#include "settings_common/Form2.h"
#include "tests/support/SqliteFile.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using namespace settings_common;
using testsupport::EditorFixture;
using testsupport::quietGrabWarnings;

namespace {

// The lines of the last message window: its visible texts but the heading, the buttons and the
// picture.
QStringList messageLines(const testsupport::ScriptedDialogs& d)
{
    // Walks the record from the newest entry backwards, so only the most recent window named
    // MsgForm is read and earlier messages in the same test are ignored.
    for (auto it = d.shown.rbegin(); it != d.shown.rend(); ++it)
        if (it->windowName == QLatin1String("MsgForm")) {
            QStringList lines;
            // Drops empty texts, the heading (any text starting with that prefix) and the two
            // button captions, keeping the rest in recorded order; texts heading, "A", "", "B",
            // "C&hiudi" give "A", "B".
            for (const QString& t : it->texts)
                if (!t.isEmpty() && !t.startsWith(QLatin1String("Messaggio x te")) && t != QLatin1String("C&hiudi")
                    && t != QLatin1String("&Conferma"))
                    lines << t;
            return lines;
        }
    // With no message window shown the result is empty, which never matches a non-empty expected
    // list, so a missing message fails the comparison.
    return {};
}

// Counts record entries whose window name matches exactly; callers take the count before and after
// a click, so windows opened earlier do not matter.
int modalsNamed(const testsupport::ScriptedDialogs& d, const QString& name)
{
    int n = 0;
    for (const auto& s : d.shown)
        n += s.windowName == name;
    return n;
}

// Records the library-side dialogs the editor opens.
class RecordingEditorDialogs final : public EditorDialogs {
public:
    // One entry per hook call, appended in call order, so tests can compare both which library
    // dialogs were asked for and their sequence without any window opening.
    QStringList calls;
    void backgroundPicture(Form1&) override { calls << QStringLiteral("sfondo"); }
    // The decoration number passed in is kept in the entry, which lets the add-button test check
    // that Image1(2) produced the call numbered 2.
    void decoration(Form1&, int n) override { calls << QStringLiteral("Decorazione %1").arg(n); }
    // Both preview modes go through one hook, so the flag is recorded as two different words to
    // tell a shown preview from a hidden load.
    void tvNewsPreview(Form1&, bool show) override { calls << (show ? QStringLiteral("tg mostra") : QStringLiteral("tg carica")); }
};

} // namespace

// Each test builds its own EditorFixture into fx and cleanup drops it, so no form, database change
// or dialog record carries over between tests or data rows.
class WindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { quietGrabWarnings(); }
    // Runs after every test function and every data row, destroying the form and fixture before
    // the next one builds its own.
    void cleanup() { fx.reset(); }

    // Every element of the element table as a control named as the system names it.
    void controlsAsDrawn_data()
    {
        QTest::addColumn<int>("generation");
        QTest::newRow("generation 3") << 3;
        QTest::newRow("generation 2") << 2;
    }
    void controlsAsDrawn()
    {
        QFETCH(int, generation);
        // Any value other than 3 selects generation 2; the rows only supply 2 and 3.
        const settings::Generation& g = generation == 3 ? settings::kGeneration3 : settings::kGeneration2;
        fx = std::make_unique<EditorFixture>(g);
        QVERIFY(fx->open());
        Form1& f = *fx->form;
        // Four counter texts per counter slot and one photo each; with 10 counters that is 40
        // Text1 and 10 Command2.
        QCOMPARE(int(f.Text1.size()), 4 * g.counters);
        QCOMPARE(int(f.Command2.size()), g.counters);
        // Expected names are built in the order f.elements() must return them: counter texts, the
        // four Text9, Text2, photos, the single boxes, then on generation 3 the extra boxes and
        // decorations 1 to 25.
        QStringList names;
        for (int i = 0; i < 4 * g.counters; ++i)
            names << QStringLiteral("Text1(%1)").arg(i);
        for (int i = 0; i < 4; ++i)
            names << QStringLiteral("Text9(%1)").arg(i);
        names << QStringLiteral("Text2");
        for (int i = 0; i < g.counters; ++i)
            names << QStringLiteral("Command2(%1)").arg(i);
        // The weather box's name differs only by case between the two generations.
        names << QStringLiteral("IM1") << QStringLiteral("MP1") << (generation == 3 ? QStringLiteral("wb1") : QStringLiteral("WB1"));
        if (generation == 3) {
            names << QStringLiteral("WB2") << QStringLiteral("LeNews") << QStringLiteral("YT");
            for (int d = 1; d <= 25; ++d)
                names << QStringLiteral("Image1(%1)").arg(d);
        }
        QStringList actual;
        for (EditorElement* e : f.elements())
            actual << e->objectName();
        // Compares order as well as membership, so a reordered element table fails here.
        QCOMPARE(actual, names);
        for (const QString& n : names)
            QVERIFY2(f.findChild<EditorElement*>(n), qPrintable(n));
        // Checks both ends for one too many: no decoration 26 and no counter text past the last
        // index, e.g. Text1(40) with 10 counters.
        QCOMPARE(f.findChild<QWidget*>(QStringLiteral("Image1(26)")), nullptr);
        QCOMPARE(f.findChild<QWidget*>(QStringLiteral("Text1(%1)").arg(4 * g.counters)), nullptr);
        // The eight resize handles exist from the start but stay hidden until something is
        // selected.
        for (int i = 0; i < 8; ++i) {
            QVERIFY(f.findChild<GrabHandle*>(QStringLiteral("picHandle(%1)").arg(i)));
            QVERIFY(!f.picHandle[i]->isVisible());
        }
        // 28800 by 16200 twips is 1920 by 1080 pixels at 15 twips a pixel, the same size the
        // screenshot test expects.
        QCOMPARE(ui::widthOf(&f), 28800.0);
        QCOMPARE(ui::heightOf(&f), 16200.0);
        QVERIFY(f.findChild<QLabel*>(QStringLiteral("Label2")));
        QVERIFY(!f.Label2->isVisible());
        QVERIFY(f.M2 && f.M11);
        QCOMPARE(f.M2->title(), QStringLiteral("Menu2"));
        QCOMPARE(f.M11->text(), QStringLiteral("Chiudi Schermata"));
        // Only generation 3 drops the frame and builds the tool panel; generation 2 returns before
        // the panel checks, which would otherwise go through a null panel.
        QCOMPARE(bool(f.windowFlags() & Qt::FramelessWindowHint), generation == 3);
        QCOMPARE(f.SSPanel1 != nullptr, generation == 3);
        if (generation == 2)
            return;
        // Pixel geometry inside the panel: Image2 is the top strip used as the panel's grip,
        // GroupBox2 holds the buttons, and Image3 in the group box is the window's grip.
        QCOMPARE(f.SSPanel1->geometry(), QRect(952, 536, 193, 345));
        QCOMPARE(f.SSPanel1->Image2->geometry(), QRect(0, 0, 193, 28));
        QCOMPARE(f.SSPanel1->GroupBox2->geometry(), QRect(8, 32, 177, 305));
        QCOMPARE(f.SSPanel1->Image3->parentWidget(), f.SSPanel1->GroupBox2);
        QCOMPARE(f.SSPanel1->Image3->geometry(), QRect(8, 264, 32, 32));
        // Indexed by BTN number: 14 locates the second screen, 17 closes the layout editor, 18 to
        // 21 add counter elements.
        const QStringList captions = {" Testo Scorrevole ", " Utente", "Titolo ", " Sottotitolo ", " Data ", " Ora",
                                      " Sfondo ", " Colore Sfondo ", " Decorazioni ", " Immagini ", " Video ", " TG ",
                                      " Meteo ", " News ", " Individua posizione Secondo Schermo ",
                                      " Salva Posizione Finestra", " Salva Impostazioni", " Chiudi Impostazione Layout ",
                                      " Numero", " Postazione ", " Stato ", " Foto Utente "};
        for (int i = 0; i < 22; ++i) {
            QPushButton* b = f.findChild<QPushButton*>(QStringLiteral("BTN(%1)").arg(i));
            QVERIFY(b);
            QCOMPARE(b->text(), captions[i]);
            // Buttons 11 and 13 exist but stay hidden, so other tests reach them through BTN_Click
            // rather than a mouse click.
            QCOMPARE(b->isVisible(), i != 11 && i != 13);
            // Buttons 1, 18, 19 and 20 are the narrow ones at 41 pixels; every other button is 49.
            QCOMPARE(b->width(), (i == 1 || i == 18 || i == 19 || i == 20) ? 41 : 49);
            QCOMPARE(b->height(), 39);
        }
        QCOMPARE(f.SSPanel1->BTN[16]->pos(), QPoint(64, 216));
        // Hidden button 11 sits at x -32, left of its group box.
        QCOMPARE(f.SSPanel1->BTN[11]->pos(), QPoint(-32, 168));
    }

    // The first activation puts the window where Configurazione says, or at 0, 0 when the place
    // is Null or the record is missing, and takes the TV-news page.
    void firstActivation_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QPoint>("place");
        // Stored values are twips: 1500 and 3000 divided by 15 give the pixel place 100, 200.
        QTest::newRow("stored place") << "UPDATE Configurazione SET MisuraFormLeft = 1500, MisuraFormTop = 3000" << QPoint(100, 200);
        // A null left resets only the left: top 300 twips still gives 20 pixels; in the next row
        // 45 twips gives 3 pixels and the null top gives 0.
        QTest::newRow("null left") << "UPDATE Configurazione SET MisuraFormLeft = NULL, MisuraFormTop = 300" << QPoint(0, 20);
        QTest::newRow("null top") << "UPDATE Configurazione SET MisuraFormLeft = 45, MisuraFormTop = NULL" << QPoint(3, 0);
        // With no Configurazione row at all both coordinates fall to 0.
        QTest::newRow("no record") << "DELETE FROM Configurazione" << QPoint(0, 0);
    }
    void firstActivation()
    {
        QFETCH(QString, sql);
        QFETCH(QPoint, place);
        fx = std::make_unique<EditorFixture>();
        {
            testsupport::SqliteFile db(fx->database());
            db.run(sql);
        }
        QVERIFY(fx->open());
        QVERIFY(fx->form->FirstActivationDone);
        // The form keeps its place in twips, the pixel place times 15.
        QCOMPARE(fx->form->LeftTwips(), place.x() * 15.0);
        QCOMPARE(fx->form->TopTwips(), place.y() * 15.0);
        // A retrying compare, since under a window system the move can arrive after open returns.
        QTRY_COMPARE(fx->form->pos(), place);
        QCOMPARE(fx->program.TgPageAddress, QStringLiteral("https://www.raiplay.it/dirette/rainews24"));
        // Later activations change nothing.
        fx->form->move(40, 40);
        // Moving by hand and activating again proves the stored place is applied only on the first
        // activation, the one that set FirstActivationDone.
        fx->form->Form_Activate();
        QCOMPARE(fx->form->pos(), QPoint(40, 40));
    }

    void nullPageAddress()
    {
        fx = std::make_unique<EditorFixture>();
        {
            // The TV-news address lives in a separate file in the fixture's folder, not in the
            // layout database.
            testsupport::SqliteFile db(QDir(fx->folder()).filePath(QStringLiteral("QV3A.mdb")));
            db.run(QStringLiteral("UPDATE TG SET PercorsoURL = NULL"));
        }
        // Pre-filled so an overwrite with an empty string can be told apart from the value being
        // left alone.
        fx->program.TgPageAddress = QStringLiteral("vecchio");
        QVERIFY(fx->open());
        // A null PercorsoURL becomes an empty string and replaces the old value.
        QCOMPARE(fx->program.TgPageAddress, QString());
    }

    // The add buttons: the first hidden element of the kind comes to 0, 0 at its size; with all in
    // use the message says so and nothing changes.
    void addCounterElements_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("family");   // "Text1 s" or "Command2" or "Image1"
        // Candidates of one kind are every step-th index from first: Numero uses Text1(0),
        // Text1(4) up to Text1(36); decorations run Image1(1) to Image1(25).
        QTest::addColumn<int>("first");        // first candidate index
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("count");
        QTest::addColumn<QSizeF>("size");      // width x height, twips
        QTest::addColumn<QStringList>("allUsed");
        QTest::newRow("Numero") << 18 << "Text1" << 0 << 4 << 10 << QSizeF(2655, 1815)
                                << QStringList{"Tutti i Numeri sono", "stati utilizzati !"};
        QTest::newRow("Postazione") << 19 << "Text1" << 1 << 4 << 10 << QSizeF(7935, 735)
                                    << QStringList{"Tutte le Postazioni sono", "state utilizzate !"};
        QTest::newRow("Utente") << 1 << "Text1" << 2 << 4 << 10 << QSizeF(7935, 720)
                                << QStringList{"Tutti  gli Utenti sono", "stati utilizzati !"};
        QTest::newRow("Stato") << 20 << "Text1" << 3 << 4 << 10 << QSizeF(7935, 615)
                               << QStringList{"Gli Stato sono", "tutti utilizzati !"};
        QTest::newRow("Foto Utente") << 21 << "Command2" << 0 << 1 << 10 << QSizeF(1725, 1815)
                                     << QStringList{"Tutte le Foto sono", "state utilizzate !"};
        QTest::newRow("Decorazioni") << 8 << "Image1" << 1 << 1 << 25 << QSizeF(1905, 1305)
                                     << QStringList{"Tutte le decorazioni sono", "state utilizzate !"};
    }
    void addCounterElements()
    {
        QFETCH(int, button);
        QFETCH(QString, family);
        QFETCH(int, first);
        QFETCH(int, step);
        QFETCH(int, count);
        QFETCH(QSizeF, size);
        QFETCH(QStringList, allUsed);
        // The same expectations hold on both tables, so the add buttons work on the base layout
        // even though presses on its elements are refused.
        for (const QString& table : {QStringLiteral("Layout1"), QStringLiteral("LayoutBase")}) {
            fx = std::make_unique<EditorFixture>();
            RecordingEditorDialogs recorder;
            QVERIFY(fx->open(table));
            Form1& f = *fx->form;
            f.editorDialogs = &recorder;
            // Maps a candidate number j to its control; for Postazione (first 1, step 4) j = 3
            // gives Text1(13).
            auto element = [&](int j) {
                return f.findChild<EditorElement*>(QStringLiteral("%1(%2)").arg(family).arg(first + step * j));
            };
            // All but the first, the third and the last hidden: the second is taken.
            for (int j = 0; j < count; ++j) {
                // Only j 0 and 2 are shown, so j 1 is the first hidden candidate; every candidate
                // is moved to 5000, 6000 twips so a reset to 0, 0 stands out.
                testsupport::setShown(f, element(j), j == 0 || j == 2);
                testsupport::edit(f, element(j), [&](ElementProps& p) { p.Left = 5000; p.Top = 6000; });
            }
            // The caption is kept to prove the button only places and sizes the element.
            const ElementProps before = element(1)->props();
            QTest::mouseClick(f.SSPanel1->BTN[button], Qt::LeftButton);
            const ElementProps& p = element(1)->props();
            QVERIFY(p.Visible);
            // The size column is in twips; Numero's 2655 by 1815 is 177 by 121 pixels.
            QCOMPARE(QList<float>({p.Left, p.Top, p.Width, p.Height}),
                     QList<float>({0, 0, float(size.width()), float(size.height())}));
            QCOMPARE(p.Caption, before.Caption);
            // Adding leaves nothing selected, so no handles stay on a previous element.
            QCOMPARE(f.drag().SelectedControl(), nullptr);
            QCOMPARE(f.SelectedElementName, QString());
            // The decoration brought in is Image1(2), and the library dialog is asked for with
            // that number.
            if (family == QLatin1String("Image1"))
                QCOMPARE(recorder.calls, QStringList{QStringLiteral("Decorazione 2")});
            // The last one is taken in its turn after the others.
            for (int j = 0; j < count - 1; ++j)
                testsupport::setShown(f, element(j), true);
            QTest::mouseClick(f.SSPanel1->BTN[button], Qt::LeftButton);
            QVERIFY(element(count - 1)->props().Visible);
            QCOMPARE(element(count - 1)->Left(), 0.f);
            // All in use: the message, nothing else.
            const int messages = modalsNamed(fx->dialogs, QStringLiteral("MsgForm"));
            QTest::mouseClick(f.SSPanel1->BTN[button], Qt::LeftButton);
            QCOMPARE(modalsNamed(fx->dialogs, QStringLiteral("MsgForm")), messages + 1);
            QCOMPARE(messageLines(fx->dialogs), allUsed);
            // The first candidate still at 5000 shows the family is left untouched when the
            // message appears.
            QCOMPARE(element(0)->Left(), 5000.f);
        }
    }

    // The single elements: brought to 0, 0 with their size when hidden; nothing at all when shown.
    void addSingleElements_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("name");
        QTest::newRow("Testo Scorrevole") << 0 << "Text2";
        QTest::newRow("Titolo") << 2 << "Text9(0)";
        QTest::newRow("Sottotitolo") << 3 << "Text9(1)";
        QTest::newRow("Data") << 4 << "Text9(2)";
        QTest::newRow("Ora") << 5 << "Text9(3)";
        QTest::newRow("Immagini") << 9 << "IM1";
        QTest::newRow("Video") << 10 << "MP1";
        QTest::newRow("TG (hidden button)") << 11 << "WB2";
        QTest::newRow("Meteo") << 12 << "wb1";
        QTest::newRow("News (hidden button)") << 13 << "LeNews";
    }
    void addSingleElements()
    {
        QFETCH(int, button);
        QFETCH(QString, name);
        fx = std::make_unique<EditorFixture>();
        QVERIFY(fx->open());
        Form1& f = *fx->form;
        auto* e = f.findChild<EditorElement*>(name);
        QVERIFY(e);
        // Places the element shown at 4500, 6000 twips with a size of 3000 by 1500.
        testsupport::put(f, e, 4500, 6000, 3000, 1500);
        const int shownBefore = int(fx->dialogs.shown.size());
        // Called directly because buttons 11 and 13 are hidden and a mouse click would not reach
        // them.
        f.SSPanel1->BTN_Click(button);
        QCOMPARE(e->Left(), 4500.f);
        // An element already shown makes the click do nothing, not even a message.
        QCOMPARE(int(fx->dialogs.shown.size()), shownBefore);
        testsupport::setShown(f, e, false);
        f.SSPanel1->BTN_Click(button);
        QVERIFY(e->props().Visible);
        // Only Left and Top go to 0; the size set before hiding is kept.
        QCOMPARE(QList<float>({e->Left(), e->Top(), e->Width(), e->Height()}), QList<float>({0, 0, 3000, 1500}));
        QCOMPARE(int(fx->dialogs.shown.size()), shownBefore);
    }

    // Delete hides the element the last left press named, parked below the screen.
    void deleteEachKind_data()
    {
        QTest::addColumn<QString>("name");
        // Differs from name only for the weather box: pressing control wb1 records the name WB1.
        QTest::addColumn<QString>("pressed");   // the control pressed
        // Parked tops in twips: counter texts, photos and decorations at 17000, the rest at 18000,
        // both below the window's 16200-twip height.
        QTest::addColumn<float>("top");
        QTest::newRow("first number") << "Text1(0)" << "Text1(0)" << 17000.f;
        QTest::newRow("last state") << "Text1(39)" << "Text1(39)" << 17000.f;
        QTest::newRow("first photo") << "Command2(0)" << "Command2(0)" << 17000.f;
        QTest::newRow("last photo") << "Command2(9)" << "Command2(9)" << 17000.f;
        QTest::newRow("first decoration") << "Image1(1)" << "Image1(1)" << 17000.f;
        QTest::newRow("decoration 7") << "Image1(7)" << "Image1(7)" << 17000.f;
        QTest::newRow("last decoration") << "Image1(25)" << "Image1(25)" << 17000.f;
        QTest::newRow("title") << "Text9(0)" << "Text9(0)" << 18000.f;
        QTest::newRow("clock") << "Text9(3)" << "Text9(3)" << 18000.f;
        QTest::newRow("scrolling text") << "Text2" << "Text2" << 18000.f;
        QTest::newRow("slideshow") << "IM1" << "IM1" << 18000.f;
        QTest::newRow("video") << "MP1" << "MP1" << 18000.f;
        QTest::newRow("weather") << "WB1" << "wb1" << 18000.f;
        QTest::newRow("TV news") << "WB2" << "WB2" << 18000.f;
        QTest::newRow("news") << "LeNews" << "LeNews" << 18000.f;
        QTest::newRow("YouTube") << "YT" << "YT" << 18000.f;
    }
    void deleteEachKind()
    {
        QFETCH(QString, name);
        QFETCH(QString, pressed);
        QFETCH(float, top);
        fx = std::make_unique<EditorFixture>();
        QVERIFY(fx->open());
        Form1& f = *fx->form;
        // Everything is hidden first so the single placed element is the only one under the press.
        testsupport::hideAll(f);
        auto* e = f.findChild<EditorElement*>(pressed);
        QVERIFY(e);
        // At 3000, 1500 twips the element's corner is pixel 200, 100, so its local point 2, 2 is
        // form point 202, 102.
        testsupport::put(f, e, 3000, 1500, 900, 900);
        // Delete before any press does nothing.
        QTest::keyClick(&f, Qt::Key_Delete);
        QVERIFY(e->props().Visible);
        QTest::mousePress(e, Qt::LeftButton, {}, QPoint(2, 2));
        // Released on the same form point as the press: a selection with no move.
        QTest::mouseRelease(&f, Qt::LeftButton, {}, QPoint(202, 102));
        QCOMPARE(f.SelectedElementName, name);
        QTest::keyClick(&f, Qt::Key_Delete);
        QVERIFY(!e->props().Visible);
        QVERIFY(!e->isVisible());
        QCOMPARE(e->Top(), top);
        QCOMPARE(e->Left(), 0.f);
        // The name stays after hiding, so Delete keeps pointing at the same element.
        QCOMPARE(f.SelectedElementName, name);
        // Hiding the element also hides every handle of the selection.
        for (GrabHandle* h : f.picHandle)
            QVERIFY(!h->isVisible());
    }

    void escAndSecondScreen()
    {
        fx = std::make_unique<EditorFixture>();
        QVERIFY(fx->open());
        Form1& f = *fx->form;
        // Placed away from 0, 0 so both resets below can be seen.
        f.MoveTwips(3000, 4500);
        QTest::mouseClick(f.SSPanel1->BTN[14], Qt::LeftButton);
        const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
        // Left becomes the primary screen's width in twips plus 20, just past the first screen; a
        // 1920-pixel screen gives 28820.
        QCOMPARE(f.LeftTwips(), screenWidth * 15.0 + 20);
        QCOMPARE(f.TopTwips(), 0.0);
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(f.isVisible());   // Esc does not close the editor
        QCOMPARE(f.LeftTwips(), 0.0);
        QCOMPARE(f.TopTwips(), 0.0);
        // Esc zeroes only Left: from 3000, 4500 the window ends at 0, 4500.
        f.MoveTwips(3000, 4500);
        QTest::keyClick(&f, Qt::Key_Escape);
        QCOMPARE(f.LeftTwips(), 0.0);
        QCOMPARE(f.TopTwips(), 4500.0);
        // Other keys do nothing.
        QTest::keyClick(&f, Qt::Key_Return);
        // Neither Return nor a letter closes the window or moves it.
        QTest::keyClick(&f, Qt::Key_A);
        QVERIFY(f.isVisible());
        QCOMPARE(f.LeftTwips(), 0.0);
    }

    // The panel follows its grip; a corner dropped outside the window brings it back to 0, 0.
    void panelGrip_data()
    {
        QTest::addColumn<QPoint>("by");        // pixels the pointer moves
        QTest::addColumn<QPoint>("landing");   // the panel's place after the release, pixels
        // The panel starts at 952, 536; a move by -300, -200 lands it at 652, 336.
        QTest::newRow("inside") << QPoint(-300, -200) << QPoint(652, 336);
        // -537 pixels puts the top at -1 pixel, -15 twips; a corner outside the window resets both
        // coordinates, not just the one that left.
        QTest::newRow("top -15 twips") << QPoint(0, -537) << QPoint(0, 0);
        // Moving right 968 puts the left at 1920, equal to the window width, which is kept; one
        // pixel more resets to 0, 0. The bottom rows do the same with 1080.
        QTest::newRow("left exactly the width") << QPoint(1920 - 952, 0) << QPoint(1920, 536);
        QTest::newRow("past the right edge") << QPoint(1920 - 951, 0) << QPoint(0, 0);
        QTest::newRow("bottom exactly the height") << QPoint(0, 1080 - 536) << QPoint(952, 1080);
        QTest::newRow("past the bottom") << QPoint(0, 1080 - 535) << QPoint(0, 0);
    }
    void panelGrip()
    {
        QFETCH(QPoint, by);
        QFETCH(QPoint, landing);
        fx = std::make_unique<EditorFixture>();
        QVERIFY(fx->open());
        Form1& f = *fx->form;
        QCOMPARE(f.SSPanel1->pos(), QPoint(952, 536));
        // The start is mapped to form coordinates because the move and release are sent to the
        // form, not the grip.
        const QPoint start = f.SSPanel1->Image2->mapTo(&f, QPoint(10, 10));
        QTest::mousePress(f.SSPanel1->Image2, Qt::LeftButton, {}, QPoint(10, 10));
        // The drag begins on the left press itself, before any move.
        QVERIFY(f.SSPanel1->PanelDragging);
        QTest::mouseMove(&f, start + by);
        QTest::mouseRelease(&f, Qt::LeftButton, {}, start + by);
        QVERIFY(!f.SSPanel1->PanelDragging);
        QCOMPARE(f.SSPanel1->pos(), landing);
    }

    // The window's grip moves the window with the pointer (the window manager's move where there is
    // one); the place is not stored.
    void windowGrip()
    {
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            QSKIP("with a window system the window manager moves the window with the real pointer");
        fx = std::make_unique<EditorFixture>();
        QVERIFY(fx->open());
        Form1& f = *fx->form;
        // The grip point in form coordinates, so the move below can be expressed as an offset from
        // it.
        const QPoint grip = f.SSPanel1->Image3->mapTo(&f, QPoint(5, 5));
        QTest::mousePress(f.SSPanel1->Image3, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(&f, grip + QPoint(40, 30));
        // A move of 40, 30 pixels from the grip moves the window from 0, 0 by the same amount.
        QTRY_COMPARE(f.pos(), QPoint(40, 30));
        QTest::mouseRelease(&f, Qt::LeftButton, {}, grip);
        // 40 and 30 pixels are 600 and 450 twips.
        QCOMPARE(f.LeftTwips(), 600.0);
        QCOMPARE(f.TopTwips(), 450.0);
        testsupport::SqliteFile db(fx->database());
        // The database still holds 0, so dragging the window does not store its place.
        QCOMPARE(db.integer(QStringLiteral("SELECT MisuraFormLeft FROM Configurazione")).toInt(), 0);
        // The right button does not move it.
        const QPoint before = f.pos();
        QTest::mousePress(f.SSPanel1->Image3, Qt::RightButton, {}, QPoint(5, 5));
        QTest::mouseMove(f.SSPanel1->Image3, QPoint(60, 60));
        QTest::mouseRelease(f.SSPanel1->Image3, Qt::RightButton, {}, QPoint(60, 60));
        // A right-button drag leaves the window where the left drag put it.
        QCOMPARE(f.pos(), before);
    }

    // A press on the panel between its buttons is the panel's: the handles stay, no menu pops up.
    void pressOnThePanel()
    {
        fx = std::make_unique<EditorFixture>();
        QVERIFY(fx->open());
        Form1& f = *fx->form;
        testsupport::hideAll(f);
        // At 1500, 1500 twips, that is 100, 100 pixels, so the release at 102, 102 matches the
        // press point and selects without moving.
        testsupport::put(f, f.Text1[0], 1500, 1500, 900, 900);
        QTest::mousePress(f.Text1[0], Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseRelease(&f, Qt::LeftButton, {}, QPoint(102, 102));
        QVERIFY(f.picHandle[0]->isVisible());
        // A point in the group box not covered by any button.
        QTest::mousePress(f.SSPanel1->GroupBox2, Qt::LeftButton, {}, QPoint(80, 280));
        QTest::mouseRelease(f.SSPanel1->GroupBox2, Qt::LeftButton, {}, QPoint(80, 280));
        // The press on the panel does not close the editor.
        QVERIFY(f.isVisible());
        // 2, 340 is near the panel's bottom left, below the group box, which spans y 32 to 337.
        QTest::mousePress(f.SSPanel1, Qt::LeftButton, {}, QPoint(2, 340));
        QTest::mouseRelease(f.SSPanel1, Qt::LeftButton, {}, QPoint(2, 340));
        // The selection's handles survive both panel presses.
        QVERIFY(f.picHandle[0]->isVisible());
    }

    void panelGripRightButtonDoesNotDrag()
    {
        fx = std::make_unique<EditorFixture>();
        QVERIFY(fx->open());
        Form1& f = *fx->form;
        QTest::mousePress(f.SSPanel1->Image2, Qt::RightButton, {}, QPoint(10, 10));
        // Only the left button starts a panel drag.
        QVERIFY(!f.SSPanel1->PanelDragging);
        QTest::mouseMove(f.SSPanel1->Image2, QPoint(50, 50));
        QTest::mouseRelease(f.SSPanel1->Image2, Qt::RightButton, {}, QPoint(50, 50));
        // The panel stays at its starting place after a right-button move.
        QCOMPARE(f.SSPanel1->pos(), QPoint(952, 536));
    }

    void closeButtonAndMenu()
    {
        fx = std::make_unique<EditorFixture>();
        QVERIFY(fx->open());
        QSignalSpy finished(fx->form.get(), &QDialog::finished);
        // Button 17 ends the dialog once and hides it.
        QTest::mouseClick(fx->form->SSPanel1->BTN[17], Qt::LeftButton);
        QCOMPARE(finished.count(), 1);
        QVERIFY(!fx->form->isVisible());
        // The spy is attached after reopening so it watches the form open now, on the base layout
        // this time.
        QVERIFY(fx->open(QStringLiteral("LayoutBase")));
        QSignalSpy closedByMenu(fx->form.get(), &QDialog::finished);
        // The Chiudi Schermata menu action finishes the dialog the same way.
        fx->form->M11->trigger();
        QCOMPARE(closedByMenu.count(), 1);
    }

    // On the base layout the elements refuse every press, the decorations excepted, and a press
    // on the background pops up the menu.
    void baseLayoutRefuses_data()
    {
        QTest::addColumn<QString>("name");
        // Every kind but the decorations, with the first and last counter texts and photos.
        for (const char* n : {"Text1(0)", "Text1(39)", "Text9(0)", "Text9(3)", "Text2", "Command2(0)", "Command2(9)", "IM1",
                              "MP1", "wb1", "WB2", "LeNews", "YT"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void baseLayoutRefuses()
    {
        QFETCH(QString, name);
        fx = std::make_unique<EditorFixture>();
        QVERIFY(fx->open(QStringLiteral("LayoutBase")));
        Form1& f = *fx->form;
        testsupport::hideAll(f);
        auto* e = f.findChild<EditorElement*>(name);
        testsupport::put(f, e, 3000, 1500, 900, 900);
        // Markers: handling a press would change the title or the selected name, so unchanged
        // values show the press was refused.
        f.setWindowTitle(QStringLiteral("marcato"));
        f.SelectedElementName = QStringLiteral("prima");
        const ElementProps before = e->props();
        // Each of the three buttons, with a move after the press that would drag the element if a
        // drag had begun.
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            QTest::mousePress(e, b, {}, QPoint(2, 2));
            QCOMPARE(f.drag().DragState(), 0);
            QTest::mouseMove(&f, QPoint(400, 400));
            QTest::mouseRelease(&f, b, {}, QPoint(400, 400));
        }
        QCOMPARE(f.SelectedElementName, QStringLiteral("prima"));
        QCOMPARE(f.drag().SelectedControl(), nullptr);
        QCOMPARE(f.windowTitle(), QStringLiteral("marcato"));
        QCOMPARE(e->props().Left, before.Left);
        QCOMPARE(e->props().Top, before.Top);
        // No modal window of any kind opened.
        QCOMPARE(fx->dialogs.count(QStringLiteral("modal")), 0);
        // The tool tips still change.
        if (name.startsWith(QLatin1String("Text1"))) {
            QTest::mouseMove(e, QPoint(3, 3));
            // Text1(39) is index 4 * 9 + 3, the state of the tenth counter, hence the number 10 in
            // its tip.
            QCOMPARE(e->toolTip(), name == QLatin1String("Text1(0)") ? QStringLiteral(" Numero 1") : QStringLiteral(" Stato 10"));
        }
    }

    void baseLayoutDecorationsAndMenu()
    {
        fx = std::make_unique<EditorFixture>();
        QVERIFY(fx->open(QStringLiteral("LayoutBase")));
        Form1& f = *fx->form;
        RecordingEditorDialogs recorder;
        f.editorDialogs = &recorder;
        testsupport::hideAll(f);
        EditorElement* d = f.Image1[3];
        // At 200, 100 pixels, so the press at local 2, 2 is form point 202, 102.
        testsupport::put(f, d, 3000, 1500, 1905, 1305);
        QTest::mousePress(d, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(f.SelectedElementName, QStringLiteral("Image1(3)"));
        // Decorations still start a drag on the base layout.
        QCOMPARE(f.drag().DragState(), 1);
        // The title is the saved caption plus a mark naming the decoration by its number.
        QCOMPARE(f.windowTitle(), f.SavedCaption + QStringLiteral("  Controllo : Decorazione 3"));
        QTest::mouseMove(&f, QPoint(302, 202));
        QTest::mouseRelease(&f, Qt::LeftButton, {}, QPoint(302, 202));
        // A move of 100 pixels right is 1500 twips: 3000 + 1500 = 4500.
        QCOMPARE(d->Left(), 4500.f);
        QTest::mousePress(d, Qt::RightButton, {}, QPoint(20, 20));
        QTest::mouseRelease(d, Qt::RightButton, {}, QPoint(20, 20));
        // The right press asks for the decoration dialog with its number; the earlier left drag
        // added no call.
        QCOMPARE(recorder.calls, QStringList{QStringLiteral("Decorazione 3")});
        // Delete still hides a decoration on the base layout.
        QTest::keyClick(&f, Qt::Key_Delete);
        QVERIFY(!d->props().Visible);
        QCOMPARE(d->Top(), 17000.f);
        // A press on the background pops up the window's menu, whatever the button.
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
            // 1800, 50 lies outside the panel and, with every element hidden, on the background.
            QTest::mousePress(&f, b, {}, QPoint(1800, 50));
            QVERIFY(f.M2->isVisible());
            // Hidden by hand so the next button's press must show the menu again.
            f.M2->hide();
            QTest::mouseRelease(&f, b, {}, QPoint(1800, 50));
        }
    }

    // Captions and names the presses leave: the decoration mark and its removal.
    void captionMarks()
    {
        fx = std::make_unique<EditorFixture>();
        QVERIFY(fx->open());
        Form1& f = *fx->form;
        RecordingEditorDialogs recorder;
        f.editorDialogs = &recorder;
        // An empty saved caption makes the title equal the mark alone.
        f.SavedCaption = QString();
        testsupport::put(f, f.Image1[7], 300, 150, 900, 900);
        // Raised so the press lands on this decoration and not on another shown element there.
        f.Image1[7]->raise();
        // A middle press marks the caption but starts no drag.
        QTest::mousePress(f.Image1[7], Qt::MiddleButton, {}, QPoint(2, 2));
        QTest::mouseRelease(f.Image1[7], Qt::MiddleButton, {}, QPoint(2, 2));
        QCOMPARE(f.windowTitle(), QStringLiteral("  Controllo : Decorazione 7"));
        QCOMPARE(f.drag().DragState(), 0);
        // A press on the scrolling text keeps the mark; a middle press on a counter text removes it.
        f.Text2_MouseDown(4, {});
        QCOMPARE(f.windowTitle(), QStringLiteral("  Controllo : Decorazione 7"));
        // The first argument is the control index, here Text1(5).
        f.Text1_MouseDown(5, 4, {});
        // The title goes back to the saved caption, empty here.
        QCOMPARE(f.windowTitle(), QString());
        QCOMPARE(f.drag().DragState(), 0);
        QCOMPARE(fx->dialogs.count(QStringLiteral("modal")), 0);
        // A right press on the weather, news and YouTube boxes opens nothing.
        float left = 3000;
        for (EditorElement* e : {f.wb1, f.LeNews, f.YT}) {
            testsupport::put(f, e, left, 6000, 900, 900);
            e->raise();
            left += 1500;
            // Set to "x" so the reset to the empty saved caption can be seen.
            f.setWindowTitle(QStringLiteral("x"));
            QTest::mousePress(e, Qt::RightButton, {}, QPoint(5, 5));
            QTest::mouseRelease(e, Qt::RightButton, {}, QPoint(5, 5));
            QCOMPARE(f.windowTitle(), QString());
            QCOMPARE(f.drag().DragState(), 0);
        }
        QCOMPARE(fx->dialogs.count(QStringLiteral("modal")), 0);
        // The TV-news box: a right press shows the preview, a release loads it hidden.
        f.WB2_MouseDown(2, {});
        f.WB2_MouseUp(1);
        // Two calls in order: the press and then the release.
        QCOMPARE(recorder.calls, (QStringList{QStringLiteral("tg mostra"), QStringLiteral("tg carica")}));
        // Presses on the TV-news box select nothing.
        QCOMPARE(f.SelectedElementName, QString());
    }

    // The editor as drawn on the shipped layouts: every visible element where its row puts it, the
    // tool panel over them. With QUEVORA_SHOTS_DIR set the pictures are kept there.
    void screenshots_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("Layout1") << "Layout1";
        QTest::newRow("LayoutBase") << "LayoutBase";
    }
    void screenshots()
    {
        QFETCH(QString, table);
        fx = std::make_unique<EditorFixture>();
        QVERIFY(fx->open(table));
        Form1& f = *fx->form;
        // A selection with its handles, as the user sees one.
        if (table == QLatin1String("Layout1")) {
            QTest::mousePress(f.Text1[0], Qt::LeftButton, {}, QPoint(5, 5));
            // Released at the press point mapped to the form: a selection without a move.
            QTest::mouseRelease(&f, Qt::LeftButton, {}, f.Text1[0]->mapTo(&f, QPoint(5, 5)));
        }
        const QImage shot = testsupport::shot(&f, QStringLiteral("editor-%1").arg(table));
        // The picture is the window's full 28800 by 16200 twips.
        QCOMPARE(shot.size(), QSize(1920, 1080));
        for (EditorElement* e : f.elements()) {
            // Hidden elements are parked below the window and are skipped.
            if (!e->props().Visible)
                continue;
            const QRect r = e->geometry();
            // The pixel corner is the twips place converted; 3000, 1500 twips gives 200, 100.
            QCOMPARE(r.topLeft(), QPoint(ui::toPixels(e->Left()), ui::toPixels(e->Top())));
            // An opaque text shows its back colour at its bottom-right corner (no text there).
            if (e->isText() && e->props().BackStyle == 1 && e != f.drag().SelectedControl() && !r.intersects(f.SSPanel1->geometry())
                && r.width() > 4)
                QCOMPARE(shot.pixelColor(r.right() - 1, r.bottom() - 1), e->palette().color(QPalette::Window));
        }
        // The panel floats above the elements.
        QCOMPARE(f.childAt(f.SSPanel1->geometry().center()) != nullptr, true);
        // The control at the panel's centre is the panel or one of its children, so the panel is
        // drawn above any element there.
        QVERIFY(f.SSPanel1->isAncestorOf(f.childAt(f.SSPanel1->geometry().center())) || f.childAt(f.SSPanel1->geometry().center()) == f.SSPanel1);
        // The file is checked only when a shots folder is configured.
        if (!testsupport::shotsFolder().isEmpty())
            QVERIFY(QFileInfo::exists(QDir(testsupport::shotsFolder()).filePath(QStringLiteral("editor-%1.png").arg(table))));
    }

private:
    // Rebuilt by every test and released in cleanup.
    std::unique_ptr<EditorFixture> fx;
};

QUEVORA_TEST(WindowTest)

#include "WindowTest.moc"
