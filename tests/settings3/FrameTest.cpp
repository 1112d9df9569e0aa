// The start window's frame: the menu, the panel switching, start-up, the single copy, closing, the
// web address, and the generation-3 message window.
#include "Quevset3Fixture.h"
#include "support/Shots.h"
#include "support/TestMain.h"

#include "platform/ui/SingleCopy.h"
#include "platform/ui/Twips.h"
#include "settings_common/SettingsStore.h"
#include "shared_windows/FormUscita.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QRegularExpression>
#include <QToolButton>
#include <memory>

using quevset3::SplasModule;
using quevset3::CallPopupBox;
using quevset3::NumberingBox;
using quevset3::ResolutionBox;
using testsupport::panel;

namespace {

// Looks up a descendant button by object name, so the data tables can name commands as strings
// such as "PB1(9)"; on a miss it prints a warning naming the button and returns null.
QAbstractButton* button(QWidget* w, const QString& name)
{
    auto* b = w->findChild<QAbstractButton*>(name);
    if (!b)
        qWarning("no button %s", qPrintable(name));
    return b;
}

// The panels that are not hidden.
QStringList shownPanels(SplasModule& w)
{
    QStringList names;
    // Null entries are skipped along with hidden ones, since panels are built only when first
    // shown. The result lists BoxImpostazioni in array order, then UtentiBox, then RadioBox.
    for (QGroupBox* box : w.BoxImpostazioni)
        if (box && !box->isHidden())
            names << box->objectName();
    for (QGroupBox* box : {w.UtentiBox, w.RadioBox})
        if (box && !box->isHidden())
            names << box->objectName();
    return names;
}

// Returns the 1-based index of the one checked option among the three RB1 buttons of the
// resolution panel, 0 when none is checked and -1 when more than one is. For example, only RB1[1]
// checked gives 2, while RB1[0] and RB1[2] both checked give 1 and then -1.
int checkedScreenSize(SplasModule& w)
{
    int found = 0;
    for (int i = 0; i < 3; ++i)
        if (panel<ResolutionBox>(w).RB1[size_t(i)]->isChecked())
            found = found ? -1 : i + 1;
    return found;
}

// Pictures are written only when a shots folder is set, so ordinary runs produce no files; each
// name gets the prefix "quevset3_".
void saveShot(QWidget* w, const QString& name)
{
    if (!testsupport::shotsFolder().isEmpty())
        testsupport::shot(w, QStringLiteral("quevset3_") + name);
}

}  // namespace

// Each slot builds its own Quevset3Fixture and starts a fresh SplasModule through s.start(), so no
// window state carries from one slot to the next. s.messages() and s.dialogs hold what that window
// reported or showed.
class FrameTest : public QObject {
    Q_OBJECT
private slots:
    // Checks the frame straight after start-up: title, size converted with ui::toPixels, only the
    // close box among the title-bar buttons, captions, and the places of the close button and of
    // the two group boxes.
    void windowAsDrawn()
    {
        testsupport::Quevset3Fixture s;
        SplasModule& w = s.start();
        QCOMPARE(w.windowTitle(), QStringLiteral("QV3  -  Modulo di Impostazione"));
        QCOMPARE(w.size(), QSize(ui::toPixels(8610), ui::toPixels(7695)));
        QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w.windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(w.LabelVersione->text(), QStringLiteral("Versione 3.6.0"));
        QCOMPARE(w.LabelData->text(), QStringLiteral("del 20 Giugno 2018"));
        QVERIFY(w.Image1->pixmap().width() > 0);
        QCOMPARE(w.Label1[0]->text(), SplasModule::kWebAddress);
        // The caption's leading blanks are part of the exact comparison, so trimming them would
        // fail this check.
        QCOMPARE(w.CloseButton->text(), QStringLiteral("                C&hudi"));
        QCOMPARE(ui::leftOf(w.CloseButton), 7920.0);
        QCOMPARE(ui::topOf(w.CloseButton), 6960.0);
        QCOMPARE(ui::leftOf(w.GroupBox3), 120.0);
        QCOMPARE(ui::leftOf(w.GroupBox4), 2760.0);
        // Label4 lies below the client area.
        QVERIFY(w.Label4->geometry().top() >= w.height());
        // No panel and no title after start-up.
        QVERIFY(shownPanels(w).isEmpty());
        // Comando is the title line that the panel commands fill in, and it stays empty until one
        // runs.
        QVERIFY(w.Comando->text().isEmpty());
        QVERIFY(s.messages().isEmpty());
    }

    void menuCommandsInOrder()
    {
        testsupport::Quevset3Fixture s;
        SplasModule& w = s.start();
        // FindDirectChildrenOnly keeps buttons inside nested widgets out of the list, so only the
        // menu's own commands are compared.
        QList<QPushButton*> buttons = w.GroupBox3->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
        // Sorting by y makes the lists follow the on-screen top-to-bottom order rather than
        // child-creation order.
        std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) { return a->y() < b->y(); });
        QStringList captions, names;
        for (QPushButton* b : buttons) {
            captions << b->text();
            names << b->objectName();
        }
        const QStringList expected{
            QStringLiteral("Menù"), QStringLiteral("  Gestione &Utenti/Servizi"),
            QStringLiteral("  &Risoluzione Video (monitor/TV)"), QStringLiteral("  Gestione &Numerazione"),
            QStringLiteral("  Gestione Layout FrontEnd"), QStringLiteral("  Tempo chiamata"),
            QStringLiteral("  Avviso di chiamata"), QStringLiteral("  DinDon"), QStringLiteral("  Posizione"),
            QStringLiteral("  &Musica cartella (MP3)"), QStringLiteral("  Testo Scorrevole"),
            QStringLiteral("   Imposta &Immagini"), QStringLiteral("  Imposta &Video"), QStringLiteral("  Decorazioni"),
            QStringLiteral("  Imposta Meteo"), QStringLiteral("  Modulo Vocale (TTS)"),
            QStringLiteral("  Gestione &Radio"), QStringLiteral("  &TG")};
        QCOMPARE(captions, expected);
        const QStringList expectedNames{
            QStringLiteral("IlMenu"), QStringLiteral("PB1(2)"), QStringLiteral("PB1(9)"), QStringLiteral("PB1(10)"),
            QStringLiteral("PB1(7)"), QStringLiteral("tempoc"), QStringLiteral("Avviso"), QStringLiteral("PushButton1"),
            QStringLiteral("Position"), QStringLiteral("PB1(5)"), QStringLiteral("Command0"), QStringLiteral("PB1(4)"),
            QStringLiteral("PB1(3)"), QStringLiteral("PushButton2"), QStringLiteral("Command1"), QStringLiteral("PB1(1)"),
            QStringLiteral("PB1(6)"), QStringLiteral("PB1(8)")};
        // Captions and names are compared position by position, so the n-th caption belongs to the
        // n-th object name. The index of a control array appears in parentheses, as "PB1(2)".
        QCOMPARE(names, expectedNames);
        // The auto-start box stands at the menu's foot, below every command.
        QVERIFY(w.cbAutoaccensioneFE->parent() == w.GroupBox3);
        // After the sort, buttons.last() is the lowest command, so the box must start below its
        // bottom edge.
        QVERIFY(w.cbAutoaccensioneFE->y() > buttons.last()->y() + buttons.last()->height());
        QVERIFY(w.cbAutoaccensioneFE->geometry().bottom() < w.GroupBox3->height());
    }

    // One row per panel command: the button's object name, the title written to Comando, the code
    // written to Label4, and the object name of the single panel it shows.
    void panelCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("panel");
        QTest::newRow("operators") << "PB1(2)" << "Gestione Utenti" << "8" << "UtentiBox";
        QTest::newRow("screen size") << "PB1(9)" << "Risoluzione Video (Monitor/TV)" << "0" << "BoxImpostazioni(0)";
        QTest::newRow("numbering") << "PB1(10)" << "Gestione Numerazione" << "1" << "BoxImpostazioni(1)";
        QTest::newRow("call time") << "tempoc" << "Tempo di Chiamata" << "2" << "BoxImpostazioni(2)";
        QTest::newRow("call pop-up") << "Avviso" << "Avviso di Chiamata" << "3" << "BoxImpostazioni(3)";
        // The chime command writes code "99" although its panel is BoxImpostazioni(8); "99" is
        // also the code the dialog commands leave.
        QTest::newRow("chime") << "PushButton1" << "Gestione Din Don" << "99" << "BoxImpostazioni(8)";
        QTest::newRow("position") << "Position" << "Posizione Schermi" << "4" << "BoxImpostazioni(4)";
        QTest::newRow("MP3") << "PB1(5)" << "Musica -MP3" << "5" << "BoxImpostazioni(5)";
        QTest::newRow("scrolling text") << "Command0" << "Testo Scorrevole" << "6" << "BoxImpostazioni(6)";
        QTest::newRow("radio") << "PB1(6)" << "Gestione Radio" << "9" << "RadioBox";
        QTest::newRow("TV news") << "PB1(8)" << "Inpostazione TG online" << "7" << "BoxImpostazioni(7)";
    }
    void panelCommands()
    {
        QFETCH(QString, command);
        QFETCH(QString, title);
        QFETCH(QString, code);
        QFETCH(QString, panel);
        testsupport::Quevset3Fixture s;
        SplasModule& w = s.start();
        w.show();
        // Another panel first: the command must hide it.
        QTest::mouseClick(command == QLatin1String("tempoc") ? w.Avviso : w.tempoc, Qt::LeftButton);
        QTest::mouseClick(button(&w, command), Qt::LeftButton);
        QCOMPARE(w.Comando->text(), title);
        QCOMPARE(w.Label4->text(), code);
        QCOMPARE(shownPanels(w), QStringList{panel});
        auto* shown = w.findChild<QGroupBox*>(panel);
        // The shown panel takes the same place and size whichever command showed it.
        QCOMPARE(ui::leftOf(shown), 2880.0);
        QCOMPARE(ui::topOf(shown), 1200.0);
        QCOMPARE(shown->size(), QSize(ui::toPixels(5535), ui::toPixels(4815)));
        // Every other built panel, including the one opened first, sits at top 12000, which lies
        // past the window's height of 7695 given in windowAsDrawn.
        for (QGroupBox* box : w.findChildren<QGroupBox*>())
            if (box != shown && (box->objectName().startsWith(QLatin1String("BoxImpostazioni"))
                                 || box == w.UtentiBox || box == w.RadioBox))
                QCOMPARE(ui::topOf(box), 12000.0);
        QVERIFY(s.messages().isEmpty());
        // The picture is named after the panel, e.g. "quevset3_BoxImpostazioni(2)".
        saveShot(&w, panel);
    }

    // Menu commands that open a modal window instead of a panel. The second column names the
    // window expected among the recorded dialogs.
    void dialogCommandsLeaveNeitherTitleNorPanel_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("dialog");   // the window the command shows ("" not yet built)
        QTest::newRow("photos") << "PB1(4)" << "ImpostaFoto";
        QTest::newRow("videos") << "PB1(3)" << "ImpostaVideo";
        QTest::newRow("decorations") << "PushButton2" << "Elementi";
        // An empty window name makes the test skip the modal-window search for this row.
        QTest::newRow("weather") << "Command1" << "";
        QTest::newRow("spoken phrase") << "PB1(1)" << "Boccuccia";
    }
    void dialogCommandsLeaveNeitherTitleNorPanel()
    {
        QFETCH(QString, command);
        QFETCH(QString, dialog);
        testsupport::Quevset3Fixture s;
        SplasModule& w = s.start();
        // The call-time panel is opened first so the test can see the dialog command hide it.
        QTest::mouseClick(w.tempoc, Qt::LeftButton);
        QVERIFY(!shownPanels(w).isEmpty());
        QTest::mouseClick(button(&w, command), Qt::LeftButton);
        QVERIFY(shownPanels(w).isEmpty());
        QVERIFY(w.Comando->text().isEmpty());
        // Label4 is left at "99", the same code the chime panel writes, rather than emptied.
        QCOMPARE(w.Label4->text(), QStringLiteral("99"));
        if (!dialog.isEmpty()) {
            bool shown = false;
            // Searches every recorded dialog, not just the last, for a modal one with the expected
            // name; the name then becomes the failure message.
            for (const auto& d : s.dialogs.shown)
                shown = shown || (d.kind == QLatin1String("modal") && d.windowName == dialog);
            QVERIFY2(shown, qPrintable(dialog));
        }
    }

    // The background button inside the call pop-up panel opens SfondoChiamata but, unlike the menu
    // dialog commands, keeps the title and the panel.
    void callPanelBackgroundFromTheCallPopupPanel()
    {
        testsupport::Quevset3Fixture s;
        SplasModule& w = s.start();
        QTest::mouseClick(w.Avviso, Qt::LeftButton);
        // The title is captured before the click so it can be compared once the dialog returns.
        const QString title = w.Comando->text();
        QTest::mouseClick(panel<CallPopupBox>(w).PushButton4, Qt::LeftButton);
        QCOMPARE(s.dialogs.shown.back().windowName, QStringLiteral("SfondoChiamata"));
        QCOMPARE(w.Comando->text(), title);   // title and panel as they were
        QVERIFY(!shownPanels(w).isEmpty());
    }

    // OpenMenuDialog takes a title and a callback. The callback records the title and the shown
    // panels at that moment: the title reads "Impostazione Meteo" and no panel is shown. Once
    // OpenMenuDialog returns, the title is empty.
    void dialogShowsItsTitleWhileOpen()
    {
        testsupport::Quevset3Fixture s;
        SplasModule& w = s.start();
        QTest::mouseClick(w.Avviso, Qt::LeftButton);
        QString during;
        QStringList panelsDuring;
        w.OpenMenuDialog(QStringLiteral("Impostazione Meteo"), [&] {
            during = w.Comando->text();
            panelsDuring = shownPanels(w);
        });
        QCOMPARE(during, QStringLiteral("Impostazione Meteo"));
        QVERIFY(panelsDuring.isEmpty());
        QVERIFY(w.Comando->text().isEmpty());
    }

    void layoutLibraryLeavesTitleAndPanel()
    {
        testsupport::Quevset3Fixture s;
        SplasModule& w = s.start();
        QTest::mouseClick(w.tempoc, Qt::LeftButton);
        // PB1[7] is the "Gestione Layout FrontEnd" command. Unlike the other dialog commands, it
        // keeps the call-time title, code "2" and its panel.
        QTest::mouseClick(w.PB1[7], Qt::LeftButton);
        QCOMPARE(w.Comando->text(), QStringLiteral("Tempo di Chiamata"));
        QCOMPARE(w.Label4->text(), QStringLiteral("2"));
        QCOMPARE(shownPanels(w), QStringList{QStringLiteral("BoxImpostazioni(2)")});
    }

    // Runs the chime command, then IlMenu, which empties both Comando and Label4 and hides the
    // chime panel.
    void menuHidesThePanelAndEmptiesTheTitle()
    {
        testsupport::Quevset3Fixture s;
        SplasModule& w = s.start();
        QTest::mouseClick(w.PushButton1, Qt::LeftButton);
        QTest::mouseClick(w.IlMenu, Qt::LeftButton);
        QVERIFY(shownPanels(w).isEmpty());
        QVERIFY(w.Comando->text().isEmpty());
        QVERIFY(w.Label4->text().isEmpty());
        // Hiding also moves the panel to top 12000, the same place panelCommands expects for
        // panels not on show.
        QCOMPARE(ui::topOf(w.BoxImpostazioni[8]), 12000.0);
    }

    // Each row stores FontBold, the screen size and the two numbering flags, then gives what
    // start-up must tick. In every row the auto-start box follows FontBold, -1 gives 1..3 as the
    // option of the same number, and 0, 4 or Null tick no option.
    void startupTicksThreeControls_data()
    {
        QTest::addColumn<QVariant>("fontBold");
        QTest::addColumn<QVariant>("screenSize");
        QTest::addColumn<QVariant>("single99");
        QTest::addColumn<QVariant>("standard99");
        QTest::addColumn<bool>("autoStart");
        QTest::addColumn<int>("option");      // 1..3, 0 none
        QTest::addColumn<bool>("singleBox");
        QTest::addColumn<bool>("standardBox");
        // A default-constructed QVariant is the Null value used by the "all Null" row.
        const QVariant null;
        QTest::newRow("all true, 1024") << QVariant(-1) << QVariant(1) << QVariant(-1) << QVariant(-1) << true << 1 << true << true;
        QTest::newRow("all false, 1366") << QVariant(0) << QVariant(2) << QVariant(0) << QVariant(0) << false << 2 << false << false;
        QTest::newRow("1920, standard only") << QVariant(0) << QVariant(3) << QVariant(0) << QVariant(-1) << false << 3 << false << true;
        QTest::newRow("single only") << QVariant(-1) << QVariant(3) << QVariant(-1) << QVariant(0) << true << 3 << true << false;
        QTest::newRow("all Null") << null << null << null << null << false << 0 << false << false;
        QTest::newRow("size 0") << QVariant(0) << QVariant(0) << QVariant(0) << QVariant(0) << false << 0 << false << false;
        QTest::newRow("size 4") << QVariant(0) << QVariant(4) << QVariant(0) << QVariant(0) << false << 0 << false << false;
    }
    void startupTicksThreeControls()
    {
        QFETCH(QVariant, fontBold);
        QFETCH(QVariant, screenSize);
        QFETCH(QVariant, single99);
        QFETCH(QVariant, standard99);
        QFETCH(bool, autoStart);
        QFETCH(int, option);
        QFETCH(bool, singleBox);
        QFETCH(bool, standardBox);
        testsupport::Quevset3Fixture s;
        // The CHECK rules allow only -1 and 0 in Yes/No fields; Null is allowed.
        s.exec(QStringLiteral("UPDATE Avviso SET FontBold = ?"), {fontBold});
        s.exec(QStringLiteral("UPDATE Configurazione SET MisuraFormWH = ?, NovantanoveSingle = ?, NovantanoveStandard = ?"),
               {screenSize, single99, standard99});
        // The database is snapshotted before start so the comparison further down can prove that
        // start-up wrote nothing.
        const testsupport::Snapshot before = testsupport::snapshot(s.database());
        SplasModule& w = s.start();
        QCOMPARE(w.cbAutoaccensioneFE->isChecked(), autoStart);
        // SelectedScreenSize already reports the stored option before the resolution panel has
        // been built.
        QCOMPARE(w.SelectedScreenSize(), option);   // before its panel is first shown
        // The panels show what was read at start when they are first shown.
        QTest::mouseClick(button(&w, QStringLiteral("PB1(9)")), Qt::LeftButton);
        // checkedScreenSize gives -1 for two ticked options, so this also proves that at most one
        // is ticked. Rows with size 0 or 4, outside 1..3, expect none.
        QCOMPARE(checkedScreenSize(w), option);
        QCOMPARE(w.SelectedScreenSize(), option);
        QTest::mouseClick(button(&w, QStringLiteral("PB1(10)")), Qt::LeftButton);
        QCOMPARE(panel<NumberingBox>(w).NOvantanoveA->isChecked(), singleBox);
        QCOMPARE(panel<NumberingBox>(w).NovantanoveB->isChecked(), standardBox);
        // Start-up writes nothing and says nothing.
        QCOMPARE(testsupport::changes(before, testsupport::snapshot(s.database())), (QMap<QString, QString>{}));
        QVERIFY(s.messages().isEmpty());
        QCOMPARE(s.dialogs.count(QStringLiteral("messageBox")), 0);
    }

    // The window is built directly rather than through s.start(), and its openWebPage is set to a
    // callable that does nothing before Form_Load runs.
    void programFolderIsTheProgramsWhenNotGiven()
    {
        testsupport::Quevset3Fixture s;
        s.program.ProgramFolder.clear();
        SplasModule w(s.program);
        w.openWebPage = [](const QUrl&) {};
        w.Form_Load();
        // An emptied ProgramFolder is filled by Form_Load with the application's own directory.
        QCOMPARE(s.program.ProgramFolder, QCoreApplication::applicationDirPath());
    }

    // Two SingleCopy locks share one name and folder. The first Form_Load returns true with no
    // message box; the second returns false and shows exactly one critical OK box.
    void secondCopyRefused()
    {
        testsupport::Quevset3Fixture s;
        ui::SingleCopy firstLock(QStringLiteral("Quevset3"), s.folder());
        SplasModule first(s.program, &firstLock);
        QVERIFY(first.Form_Load());
        QCOMPARE(s.dialogs.count(QStringLiteral("messageBox")), 0);

        ui::SingleCopy secondLock(QStringLiteral("Quevset3"), s.folder());
        SplasModule second(s.program, &secondLock);
        QVERIFY(!second.Form_Load());
        QCOMPARE(s.dialogs.count(QStringLiteral("messageBox")), 1);
        const auto& box = s.dialogs.shown.back().message;
        QCOMPARE(box.text, QStringLiteral("QV3-Modulo Impostazione risulta già in esecuzione sulla macchina !"));
        QCOMPARE(box.title, QStringLiteral("ATTENZIONE"));
        QCOMPARE(box.icon, ui::Icon::Critical);
        QCOMPARE(box.buttons, ui::Buttons::Ok);
        // The first copy keeps its lock: a third is refused as well.
        ui::SingleCopy thirdLock(QStringLiteral("Quevset3"), s.folder());
        QVERIFY(!thirdLock.acquire());
    }

    // Columns: how the close is asked for, the caption the scripted responder clicks in
    // FormUscita, whether the frame ends up closed, and the value FormUscita::answer() must
    // return.
    void closing_data()
    {
        QTest::addColumn<QString>("how");       // "button" (PB1(0)) or "close box"
        QTest::addColumn<QString>("answer");    // "&Si", "&No", "" (FormUscita's close box)
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("dialogAnswer");
        QTest::newRow("button, Si") << "button" << "&Si" << true << 36;
        QTest::newRow("button, No") << "button" << "&No" << false << 7;
        // Here the responder clicks nothing, and the expected answer and outcome equal those of
        // the "&No" row.
        QTest::newRow("button, exit window closed") << "button" << "" << false << 7;
        QTest::newRow("close box, Si") << "close box" << "&Si" << true << 36;
        QTest::newRow("close box, No") << "close box" << "&No" << false << 7;
    }
    void closing()
    {
        QFETCH(QString, how);
        QFETCH(QString, answer);
        QFETCH(bool, closed);
        QFETCH(int, dialogAnswer);
        testsupport::Quevset3Fixture s;
        SplasModule& w = s.start();
        w.show();
        // Another window of the program is open (an editor, a dialog).
        QWidget other;
        // A second visible top-level window shows whether "&Si" closes the rest of the program as
        // well.
        other.setWindowTitle(QStringLiteral("Form1"));
        other.show();
        QStringList exitTexts;
        QString exitTitle;
        int exitAnswer = -1;
        // Runs when a modal dialog opens. It records the texts and title, clicks the button whose
        // caption equals answer, and only then reads FormUscita's answer so that the value
        // reflects the click.
        s.dialogs.modalResponders.push_back([&](QDialog* d) {
            exitTexts = testsupport::ScriptedDialogs::visibleTexts(d);
            exitTitle = d->windowTitle();
            if (!answer.isEmpty())
                for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
                    if (b->text() == answer)
                        QTest::mouseClick(b, Qt::LeftButton);
            if (auto* question = qobject_cast<FormUscita*>(d))
                exitAnswer = question->answer();
        });
        // "button" clicks CloseButton, while the other way calls w.close(); both must raise the
        // same FormUscita.
        if (how == QLatin1String("button"))
            QTest::mouseClick(w.CloseButton, Qt::LeftButton);
        else
            w.close();
        QCOMPARE(s.dialogs.shown.back().windowName, QStringLiteral("FormUscita"));
        QCOMPARE(exitTitle, QStringLiteral("Chiusura applicazione"));
        QVERIFY(exitTexts.contains(QStringLiteral("&Si")));
        QVERIFY(exitTexts.contains(QStringLiteral("&No")));
        QCOMPARE(exitAnswer, dialogAnswer);
        // The frame stays visible only when the answer is not "&Si".
        QCOMPARE(w.isVisible(), !closed);
        // "&Si" closes every other open window too; "&No" leaves every window open.
        QCOMPARE(other.isVisible(), !closed);
    }

    // A start builds none of the panels; a command builds its own panel when it first shows it.
    void panelsBuiltWhenFirstShown()
    {
        testsupport::Quevset3Fixture s;
        SplasModule& w = s.start();
        // Anchored to the whole name, so the menu group boxes and any other group box do not
        // match.
        const QRegularExpression panelName(QStringLiteral("^(BoxImpostazioni\\(\\d\\)|UtentiBox|RadioBox)$"));
        QVERIFY(w.findChildren<QGroupBox*>(panelName).isEmpty());
        QTest::mouseClick(w.tempoc, Qt::LeftButton);
        QList<QGroupBox*> built = w.findChildren<QGroupBox*>(panelName);
        QCOMPARE(built.size(), 1);
        QCOMPARE(built.front()->objectName(), QStringLiteral("BoxImpostazioni(2)"));
        QTest::mouseClick(button(&w, QStringLiteral("PB1(6)")), Qt::LeftButton);
        // Showing the radio panel builds a second one, and the call-time panel stays built even
        // though it is hidden.
        QCOMPARE(w.findChildren<QGroupBox*>(panelName).size(), 2);
        QCOMPARE(shownPanels(w), QStringList{QStringLiteral("RadioBox")});
    }

    // Label 0 is the frame's address label. Labels 1 to 5 are captions on panels, each reached by
    // first running the row's command.
    void webAddressOpensTheMakersPage_data()
    {
        QTest::addColumn<int>("label");
        QTest::addColumn<QString>("command");   // the one that shows the caption's panel
        QTest::newRow("address") << 0 << QString();
        QTest::newRow("screen size caption") << 1 << "PB1(9)";
        QTest::newRow("numbering caption") << 2 << "PB1(10)";
        QTest::newRow("call time caption") << 3 << "tempoc";
        QTest::newRow("call pop-up caption") << 4 << "Avviso";
        QTest::newRow("position caption") << 5 << "Position";
    }
    void webAddressOpensTheMakersPage()
    {
        QFETCH(int, label);
        QFETCH(QString, command);
        testsupport::Quevset3Fixture s;
        SplasModule& w = s.start();
        w.show();
        if (!command.isEmpty())
            QTest::mouseClick(button(&w, command), Qt::LeftButton);
        // The address is the frame's; a caption belongs to the panel its command showed.
        QLabel* clicked = label == 0 ? w.Label1[0] : w.findChild<QLabel*>(QStringLiteral("Label1(%1)").arg(label));
        QVERIFY(clicked && clicked->isVisible());
        QTest::mouseClick(clicked, Qt::LeftButton);
        // Every label opens the same single page, recorded by the fixture in openedPages instead
        // of a browser.
        QCOMPARE(s.openedPages, QList<QUrl>{QUrl(QStringLiteral("http://www.quevora.it"))});
        // The cursor is back to the arrow after the click.
        QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
    }

    // The lines of the message and whether it asks a question. The last row passes the literal
    // text "Label2", which the window treats as no text: it is dropped from the expected texts and
    // its label is hidden.
    void messageWindowOfGeneration3_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("question");
        QTest::newRow("one line") << QStringList{QStringLiteral("Voce cancellata !")} << false;
        QTest::newRow("two lines") << QStringList{QStringLiteral("Percorso della PlayList troppo lungo !"),
                                                  QStringLiteral("Inserirne uno non maggiore di 254 chrs")} << false;
        QTest::newRow("question") << QStringList{QStringLiteral("Cancello voce selezionata ?")} << true;
        QTest::newRow("text Label2") << QStringList{QStringLiteral("Label2")} << false;
    }
    // The window is raised through settings_common::showMessage without starting the frame; a
    // responder inspects it while it is open.
    void messageWindowOfGeneration3()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, question);
        testsupport::Quevset3Fixture s;
        QStringList texts;
        bool white = false, picture = false, closeBox = true, twoLinesOnly = false;
        QString title;
        QList<bool> visible;
        s.dialogs.modalResponders.push_back([&](QDialog* d) {
            texts = testsupport::ScriptedDialogs::visibleTexts(d);
            // The photograph's label has empty text, so empty strings are removed before the exact
            // comparison.
            texts.removeAll(QString());   // the photograph
            title = d->windowTitle();
            white = d->palette().color(QPalette::Window) == QColor(Qt::white);
            auto* photo = d->findChild<QLabel*>(QStringLiteral("Picture"));
            // The picture must be loaded and sit at the left edge, x 0.
            picture = photo && !photo->pixmap().isNull() && photo->x() == 0;
            closeBox = d->windowFlags() & Qt::WindowCloseButtonHint;
            // Label2(1) must exist even for one line and Label2(2) must not, so the window always
            // has exactly two line labels.
            twoLinesOnly = d->findChild<QLabel*>(QStringLiteral("Label2(1)"))
                           && !d->findChild<QLabel*>(QStringLiteral("Label2(2)"));
            for (int i = 0; i < 2; ++i)
                visible << d->findChild<QLabel*>(QStringLiteral("Label2(%1)").arg(i))->isVisible();
            // Names each picture after the data tag with blanks turned into underscores, e.g.
            // "MsgForm_two_lines".
            saveShot(d, QStringLiteral("MsgForm_") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
        });
        // The responder presses no button, and showMessage returns 7 in every row, question or
        // not.
        QCOMPARE(settings_common::showMessage(s.program, lines, question), 7);
        QCOMPARE(title, QStringLiteral(" "));
        QVERIFY(white);
        QVERIFY(picture);
        QVERIFY(!closeBox);
        QVERIFY(twoLinesOnly);
        // The expected texts are the fixed heading, every line except the literal "Label2", then
        // "C&hiudi", then "&Conferma" for a question only.
        QStringList expected{QStringLiteral("Messaggio x te  da QUEVORA 3")};
        for (const QString& l : lines)
            if (l != QLatin1String("Label2"))
                expected << l;
        expected << QStringLiteral("C&hiudi");
        if (question)
            expected << QStringLiteral("&Conferma");
        QCOMPARE(texts, expected);
        // The first line label is hidden only for "Label2"; the second is visible only when two
        // lines are given.
        QCOMPARE(visible[0], lines[0] != QLatin1String("Label2"));
        QCOMPARE(visible[1], lines.size() > 1);
    }

    // Skipped unless QUEVORA_SHOTS_DIR is set. It takes the start window and, through a responder,
    // the FormUscita that close raises.
    void screenshots()
    {
        if (qEnvironmentVariableIsEmpty("QUEVORA_SHOTS_DIR"))
            QSKIP("QUEVORA_SHOTS_DIR not set");
        testsupport::Quevset3Fixture s;
        SplasModule& w = s.start();
        w.show();
        saveShot(&w, QStringLiteral("start"));
        s.dialogs.modalResponders.push_back([](QDialog* d) { saveShot(d, QStringLiteral("FormUscita")); });
        w.close();
    }
};

QUEVORA_TEST(FrameTest)

#include "FrameTest.moc"
