// Every save of the start window's panels, read back from the database: only the panel's own
// fields change, every other stored value stays byte for byte; and what each panel shows.
#include "Quevset3Fixture.h"
#include "support/NameLists.h"
#include "support/TestMain.h"

#include "platform/dao/RecordsetModel.h"
#include "platform/ui/Twips.h"
#include "settings_common/ChimeList.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

using quevset3::SplasModule;
using quevset3::CallPopupBox;
using quevset3::CallTimeBox;
using quevset3::ChimeBox;
using quevset3::NumberingBox;
using quevset3::PositionBox;
using quevset3::ResolutionBox;
using testsupport::panel;
using Changes = QMap<QString, QString>;

namespace {

// Row numbers (rowid) of the shipped single-row tables and of the chime list.
const QString kConf = QStringLiteral("Configurazione#1.");
// Each expected key has the form table, '#', rowid, '.', column, as in "DinDon#6.dindon" further
// down; the map from testsupport::changes must use the same form for the comparison in panelSaves
// to match.
const QString kAvv = QStringLiteral("Avviso#1.");
const QString kSeats = QStringLiteral("PostazioneUtente#1.");

// One row of the data-driven panelSaves test: setup is applied, the window started, act performed,
// and the difference between database snapshots taken before and after act must equal expected
// exactly, so an extra changed value fails the case as surely as a missing one.
struct SaveCase {
    const char* name;
    QStringList setup;                                      // SQL run before the window starts
    // The fixture is passed too, so an action can change the database behind the window or queue
    // answers for dialogs before it clicks.
    std::function<void(SplasModule&, testsupport::Quevset3Fixture&)> act;     // what the user does
    // Values are written as "type:value" text, or "<gone>" for a deleted row; an empty map means
    // no stored value may change.
    Changes expected;                                       // every stored value that changes
    // Compared with the size of s.messages(), so it counts every message window the fixture
    // recorded during the case.
    int messages = 0;                                       // message windows shown
};

// A mouse press and release through QTest, so the widget's own click handling runs as it would for
// a user, rather than the state being set directly.
void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

// The panel button is clicked first, as a user would, then the field is filled and the panel's
// save button pressed.
void typeCallTime(SplasModule& w, const QString& text)
{
    click(w.tempoc);
    // setText puts the whole string in at once, blanks included, which the " 12 " case relies on.
    panel<CallTimeBox>(w).T1->setText(text);
    click(panel<CallTimeBox>(w).Salva2);
}

// The function-local static is built once on first call; panelSaves_data and panelSaves both index
// into it, so the row index carried through QFETCH picks the same case in each.
const std::vector<SaveCase>& saveCases()
{
    // The call-time cases show seconds typed being stored as milliseconds in a real column: "60"
    // gives real:60000, "1" gives real:1000, and " 12 " with blanks gives real:12000.
    static const std::vector<SaveCase> cases{
        {"call time 60 s (last)", {}, [](SplasModule& w, testsupport::Quevset3Fixture&) { typeCallTime(w, QStringLiteral("60")); },
         {{kConf + "tempochiamata", "real:60000"}}},
        {"call time 1 s (first)", {}, [](SplasModule& w, testsupport::Quevset3Fixture&) { typeCallTime(w, QStringLiteral("1")); },
         {{kConf + "tempochiamata", "real:1000"}}},
        {"call time with blanks", {}, [](SplasModule& w, testsupport::Quevset3Fixture&) { typeCallTime(w, QStringLiteral(" 12 ")); },
         {{kConf + "tempochiamata", "real:12000"}}},
        {"call time over Null", {"UPDATE Configurazione SET tempochiamata = NULL"},
         [](SplasModule& w, testsupport::Quevset3Fixture&) { typeCallTime(w, QStringLiteral("10")); },
         {{kConf + "tempochiamata", "real:10000"}}},
        {"call pop-up NO", {}, [](SplasModule& w, testsupport::Quevset3Fixture&) { click(w.Avviso); click(panel<CallPopupBox>(w).RB1[4]); click(panel<CallPopupBox>(w).SalvaDati3); },
         {{kConf + "avviso", "int:0"}}},
        {"call pop-up SI", {"UPDATE Configurazione SET avviso = 0"},
         [](SplasModule& w, testsupport::Quevset3Fixture&) { click(w.Avviso); click(panel<CallPopupBox>(w).RB1[3]); click(panel<CallPopupBox>(w).SalvaDati3); },
         {{kConf + "avviso", "int:-1"}}},
        {"call pop-up option alone writes nothing", {"UPDATE Configurazione SET avviso = 0"},
         [](SplasModule& w, testsupport::Quevset3Fixture&) { click(w.Avviso); click(panel<CallPopupBox>(w).RB1[3]); click(w.tempoc); },
         {}},
        {"SI does not rewrite the screen size", {},
         [](SplasModule& w, testsupport::Quevset3Fixture& s) {
             // Another program changed the size after the start window read it.
             s.exec(QStringLiteral("UPDATE Configurazione SET MisuraFormWH = 1"));
             // The expected map holds only the size change made above, so clicking SI and then NO
             // without SalvaDati3 must neither write avviso nor write back the size the window
             // read when it opened.
             click(w.Avviso);
             click(panel<CallPopupBox>(w).RB1[3]);
             click(panel<CallPopupBox>(w).RB1[4]);
         },
         {{kConf + "MisuraFormWH", "int:1"}}},
        {"auto start on", {}, [](SplasModule& w, testsupport::Quevset3Fixture&) { click(w.cbAutoaccensioneFE); },
         {{kAvv + "FontBold", "int:-1"}}},
        {"auto start off", {"UPDATE Avviso SET FontBold = -1"},
         [](SplasModule& w, testsupport::Quevset3Fixture&) { click(w.cbAutoaccensioneFE); }, {{kAvv + "FontBold", "int:0"}}},
        {"chime not used", {}, [](SplasModule& w, testsupport::Quevset3Fixture&) { click(w.PushButton1); click(panel<ChimeBox>(w).CCK); },
         {{kAvv + "Tipo", "int:1"}}},
        {"chime used again", {"UPDATE Avviso SET Tipo = 1"},
         [](SplasModule& w, testsupport::Quevset3Fixture&) { click(w.PushButton1); click(panel<ChimeBox>(w).CCK); }, {{kAvv + "Tipo", "int:3"}}},
        {"chime from Tipo 2", {"UPDATE Avviso SET Tipo = 2"},
         [](SplasModule& w, testsupport::Quevset3Fixture&) { click(w.PushButton1); click(panel<ChimeBox>(w).CCK); }, {{kAvv + "Tipo", "int:3"}}},
        {"screen 1024", {}, [](SplasModule& w, testsupport::Quevset3Fixture&) { click(w.PB1[9]); click(panel<ResolutionBox>(w).RB1[0]); },
         {{kConf + "MisuraFormWH", "int:1"}}},
        {"screen 1366", {}, [](SplasModule& w, testsupport::Quevset3Fixture&) { click(w.PB1[9]); click(panel<ResolutionBox>(w).RB1[1]); },
         {{kConf + "MisuraFormWH", "int:2"}}},
        {"screen 1920", {"UPDATE Configurazione SET MisuraFormWH = NULL"},
         [](SplasModule& w, testsupport::Quevset3Fixture&) { click(w.PB1[9]); click(panel<ResolutionBox>(w).RB1[2]); }, {{kConf + "MisuraFormWH", "int:3"}}},
        {"second screen", {}, [](SplasModule& w, testsupport::Quevset3Fixture&) { click(w.Position); click(panel<PositionBox>(w).PosSchermo[1]); },
         {{kConf + "MisuraFormLeft", "int:28820"}}},
        {"first screen", {"UPDATE Configurazione SET MisuraFormLeft = 28820, MisuraFormTop = 315"},
         [](SplasModule& w, testsupport::Quevset3Fixture&) { click(w.Position); click(panel<PositionBox>(w).PosSchermo[0]); },
         {{kConf + "MisuraFormLeft", "int:0"}}},
        {"counter 1 single", {}, [](SplasModule& w, testsupport::Quevset3Fixture&) { click(w.PB1[10]); click(panel<NumberingBox>(w).RR1[0]); },
         {{kSeats + "Posto1SS", "text:SG"}}},
        {"counter 1 standard", {"UPDATE PostazioneUtente SET Posto1SS = 'SG'"},
         [](SplasModule& w, testsupport::Quevset3Fixture&) { click(w.PB1[10]); click(panel<NumberingBox>(w).RR1[1]); }, {{kSeats + "Posto1SS", "text:ST"}}},
        {"counter 10 single", {}, [](SplasModule& w, testsupport::Quevset3Fixture&) { click(w.PB1[10]); click(panel<NumberingBox>(w).RR1[18]); },
         {{kSeats + "Posto10SS", "text:SG"}}},
        {"counter 10 standard", {"UPDATE PostazioneUtente SET Posto10SS = 'SG'"},
         [](SplasModule& w, testsupport::Quevset3Fixture&) { click(w.PB1[10]); click(panel<NumberingBox>(w).RR1[19]); }, {{kSeats + "Posto10SS", "text:ST"}}},
        {"counter 7 from lower case", {"UPDATE PostazioneUtente SET Posto7SS = 'sg'"},
         [](SplasModule& w, testsupport::Quevset3Fixture&) { click(w.PB1[10]); click(panel<NumberingBox>(w).RR1[12]); }, {{kSeats + "Posto7SS", "text:SG"}}},
        {"restart after 99, both", {},
         [](SplasModule& w, testsupport::Quevset3Fixture&) {
             // Both restart boxes are clicked and then saved, storing -1 in both fields; the next
             // case starts from NovantanoveSingle = -1 and the same clicks leave it 0, so each
             // click flips its box rather than setting it.
             click(w.PB1[10]);
             click(panel<NumberingBox>(w).NOvantanoveA);
             click(panel<NumberingBox>(w).NovantanoveB);
             // Only Salva2B writes; "restart tick not saved" shows that clicking a box and leaving
             // the panel stores nothing.
             click(panel<NumberingBox>(w).Salva2B);
         },
         {{kConf + "NovantanoveSingle", "int:-1"}, {kConf + "NovantanoveStandard", "int:-1"}}},
        {"restart after 99, standard only", {"UPDATE Configurazione SET NovantanoveSingle = -1"},
         [](SplasModule& w, testsupport::Quevset3Fixture&) {
             // Same clicks as the case above, but starting from a ticked single box.
             click(w.PB1[10]);
             click(panel<NumberingBox>(w).NOvantanoveA);
             click(panel<NumberingBox>(w).NovantanoveB);
             click(panel<NumberingBox>(w).Salva2B);
         },
         {{kConf + "NovantanoveSingle", "int:0"}, {kConf + "NovantanoveStandard", "int:-1"}}},
        {"restart tick not saved", {},
         [](SplasModule& w, testsupport::Quevset3Fixture&) { click(w.PB1[10]); click(panel<NumberingBox>(w).NovantanoveB); click(w.tempoc); }, {}},
        {"chime set as default", {},
         [](SplasModule& w, testsupport::Quevset3Fixture&) {
             // Row 1 is selected before the default button, and the stored default becomes the
             // second listed path, tre_toni.wav, with one message window shown.
             click(w.PushButton1);
             panel<ChimeBox>(w).Data3->selectRow(1);
             click(panel<ChimeBox>(w).btnDD[1]);
         },
         {{kConf + "dindon", "text:QV3DinDon\\tre_toni.wav"}}, 1},
        {"chime added", {},
         [](SplasModule& w, testsupport::Quevset3Fixture& s) {
             // Queued before the button is clicked so the file dialog opened by btnDD[3] takes it;
             // with no answer queued the dialog counts as cancelled, as addCancelledAddsNothing
             // checks.
             s.dialogs.fileAnswers.push_back(QStringLiteral("/suoni/nuovo.wav"));
             click(w.PushButton1);
             // The new path is stored as rowid 6, after the five shipped rows listed in
             // chimeListShownInStoredOrder.
             click(panel<ChimeBox>(w).btnDD[3]);
         },
         {{"DinDon#6.dindon", "text:/suoni/nuovo.wav"}}},
        {"chime deleted", {},
         [](SplasModule& w, testsupport::Quevset3Fixture& s) {
             click(w.PushButton1);
             // Grid row 2 is gong.wav in the shown order, and the case expects DinDon#3 to be
             // removed.
             panel<ChimeBox>(w).Data3->selectRow(2);
             // The answer is queued before the click because the confirmation window opens inside
             // the delete button's handling; two windows follow, the question and then the result.
             s.answerNextMessage(true);
             click(panel<ChimeBox>(w).btnDD[2]);
         },
         {{"DinDon#3.dindon", "<gone>"}}, 2},
        {"chime delete answered Chiudi", {},
         [](SplasModule& w, testsupport::Quevset3Fixture& s) {
             click(w.PushButton1);
             // A false answer declines the question; only that one window is shown and no row is
             // removed.
             s.answerNextMessage(false);
             click(panel<ChimeBox>(w).btnDD[2]);
         },
         {}, 1},
        {"chime played", {}, [](SplasModule& w, testsupport::Quevset3Fixture&) { click(w.PushButton1); click(panel<ChimeBox>(w).btnDD[4]); }, {}},
    };
    // Returning a reference is valid because the vector is static and lives for the whole run.
    return cases;
}

}  // namespace

// Each private slot is a Qt Test function; a slot ending in _data fills a table that QFETCH reads
// in the slot of the same name, which then runs once per row, each time with a new fixture.
class PanelSaveTest : public QObject {
    Q_OBJECT
private slots:
    void panelSaves_data()
    {
        // Only the case index goes into the table, keeping its column to a plain int; the row name
        // is the case name, so a failure reports which case broke.
        QTest::addColumn<int>("index");
        for (size_t i = 0; i < saveCases().size(); ++i)
            QTest::newRow(saveCases()[i].name) << int(i);
    }
    void panelSaves()
    {
        QFETCH(int, index);
        const SaveCase& c = saveCases()[size_t(index)];
        // A new fixture per row, so every case starts from the shipped data plus only its own
        // setup.
        testsupport::Quevset3Fixture s;
        // setup runs before start(), so the window reads the prepared values when it opens.
        for (const QString& sql : c.setup)
            s.exec(sql);
        SplasModule& w = s.start();
        w.show();
        // The snapshot is taken after start(), so anything written while the window opens is left
        // out and only writes caused by act are counted.
        const testsupport::Snapshot before = testsupport::snapshot(s.database());
        c.act(w, s);
        QCOMPARE(testsupport::changes(before, testsupport::snapshot(s.database())), c.expected);
        QCOMPARE(s.messages().size(), c.messages);
    }

    // With no row selected, clicking the default button must leave the stored default as
    // campanello.wav and show exactly one message with this text.
    void defaultChimeMessage()
    {
        testsupport::Quevset3Fixture s;
        SplasModule& w = s.start();
        click(w.PushButton1);
        click(panel<ChimeBox>(w).btnDD[1]);
        // messages() holds one string list per window; here there is a single window with a single
        // text.
        QCOMPARE(s.messages(), (QList<QStringList>{{QStringLiteral("DinDon predefinito impostato !")}}));
        QCOMPARE(testsupport::stored(s.database(), QStringLiteral("Configurazione"), QStringLiteral("dindon")),
                 QStringLiteral("text:QV3DinDon\\campanello.wav"));
    }

    // Row 0 is deleted after a yes answer, and the test checks both windows, the grid afterwards
    // and the stored default.
    void deleteAsksThenTells()
    {
        testsupport::Quevset3Fixture s;
        SplasModule& w = s.start();
        click(w.PushButton1);
        panel<ChimeBox>(w).Data3->selectRow(0);
        s.answerNextMessage(true);
        click(panel<ChimeBox>(w).btnDD[2]);
        // Exactly two windows, in this order: the question and then the result.
        QCOMPARE(s.messages(), (QList<QStringList>{{QStringLiteral("Cancello voce selezionata ?")},
                                                   {QStringLiteral("Voce cancellata !")}}));
        // The texts of each shown dialog include its buttons, so &Conferma appears only on the
        // question, not on the result.
        QVERIFY(s.dialogs.shown[0].texts.contains(QStringLiteral("&Conferma")));
        QVERIFY(!s.dialogs.shown[1].texts.contains(QStringLiteral("&Conferma")));
        // The grid shows the remaining rows, the first one selected.
        QCOMPARE(panel<ChimeBox>(w).Data3->rowCount(), 4);
        QCOMPARE(panel<ChimeBox>(w).gridDD->model()->rowCount(), 4);
        QCOMPARE(panel<ChimeBox>(w).Data3->selectedPath(), QStringLiteral("QV3DinDon\\tre_toni.wav"));
        // The chosen chime keeps its path although its row is gone.
        QCOMPARE(testsupport::stored(s.database(), QStringLiteral("Configurazione"), QStringLiteral("dindon")),
                 QStringLiteral("text:QV3DinDon\\campanello.wav"));
    }

    // The paths appear in stored order, not sorted: gong.wav comes after tre_toni.wav.
    void chimeListShownInStoredOrder()
    {
        testsupport::Quevset3Fixture s;
        SplasModule& w = s.start();
        click(w.PushButton1);
        QCOMPARE(panel<ChimeBox>(w).gridDD->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Percorso del suono di DinDon"));
        const QStringList shown = testsupport::shownNames(*panel<ChimeBox>(w).gridDD->model());
        QCOMPARE(shown, (QStringList{QStringLiteral("QV3DinDon\\campanello.wav"), QStringLiteral("QV3DinDon\\tre_toni.wav"),
                                     QStringLiteral("QV3DinDon\\gong.wav"), QStringLiteral("QV3DinDon\\carillon.wav"),
                                     QStringLiteral("doorbell2.wav")}));
        // A click on a row selects it for the buttons.
        QTest::mouseClick(panel<ChimeBox>(w).gridDD->viewport(), Qt::LeftButton, {},
                          panel<ChimeBox>(w).gridDD->visualRect(panel<ChimeBox>(w).gridDD->model()->index(3, 0)).center());
        QCOMPARE(panel<ChimeBox>(w).Data3->selectedPath(), QStringLiteral("QV3DinDon\\carillon.wav"));
    }

    // The play button passes the selected row's path to the fixture's sound recorder, which keeps
    // each played path in order.
    void previewPlaysTheSelectedFile()
    {
        testsupport::Quevset3Fixture s;
        // The file lies in the fixture's folder and is added as a sixth row, so selectRow(5) picks
        // it.
        const QString wav = s.folder() + QStringLiteral("/prova.wav");
        s.exec(QStringLiteral("INSERT INTO DinDon (dindon) VALUES (?)"), {wav});
        SplasModule& w = s.start();
        click(w.PushButton1);
        panel<ChimeBox>(w).Data3->selectRow(5);
        click(panel<ChimeBox>(w).btnDD[4]);
        panel<ChimeBox>(w).Data3->selectRow(0);
        click(panel<ChimeBox>(w).btnDD[4]);
        QCOMPARE(s.sound.played.size(), 2);
        QCOMPARE(s.sound.played[0], wav);
        // Row 0 holds a relative path, so only its ending is checked, whatever folder the played
        // path may be joined to.
        QVERIFY(s.sound.played[1].endsWith(QStringLiteral("campanello.wav")));
        QVERIFY(s.messages().isEmpty());
    }

    // With the list empty, the default, delete and play buttons do nothing: no stored change, no
    // message and no sound.
    void emptyChimeList()
    {
        testsupport::Quevset3Fixture s;
        s.exec(QStringLiteral("DELETE FROM DinDon"));
        SplasModule& w = s.start();
        click(w.PushButton1);
        const testsupport::Snapshot before = testsupport::snapshot(s.database());
        // Indexes 1, 2 and 4 are the default, delete and play buttons used in the slots above; 3,
        // the add button, is tried afterwards.
        for (int i : {1, 2, 4})
            click(panel<ChimeBox>(w).btnDD[size_t(i)]);
        QCOMPARE(testsupport::changes(before, testsupport::snapshot(s.database())), Changes{});
        QVERIFY(s.messages().isEmpty());
        QVERIFY(s.sound.played.isEmpty());
        // "Nuovo" still adds, the same file twice too.
        s.dialogs.fileAnswers.push_back(QStringLiteral("/a/b.wav"));
        s.dialogs.fileAnswers.push_back(QStringLiteral("/a/b.wav"));
        click(panel<ChimeBox>(w).btnDD[3]);
        click(panel<ChimeBox>(w).btnDD[3]);
        QCOMPARE(panel<ChimeBox>(w).Data3->rowCount(), 2);
        // The trailing 1 selects which stored row is read; it must hold the added path.
        QCOMPARE(testsupport::stored(s.database(), QStringLiteral("DinDon"), QStringLiteral("dindon"), 1),
                 QStringLiteral("text:/a/b.wav"));
        QVERIFY(s.messages().isEmpty());
    }

    void addCancelledAddsNothing()
    {
        testsupport::Quevset3Fixture s;
        SplasModule& w = s.start();
        click(w.PushButton1);
        const testsupport::Snapshot before = testsupport::snapshot(s.database());
        // The file dialog still opens once, and with nothing queued it adds nothing and shows no
        // message.
        click(panel<ChimeBox>(w).btnDD[3]);   // no answer queued: cancelled
        QCOMPARE(testsupport::changes(before, testsupport::snapshot(s.database())), Changes{});
        QVERIFY(s.messages().isEmpty());
        QCOMPARE(s.dialogs.count(QStringLiteral("file")), 1);
        // Item 1 of the dialog's texts is the file filter string exactly as given.
        QCOMPARE(s.dialogs.shown.back().texts.value(1), QStringLiteral("File Suono (*.wav) )|*.wav"));
    }

    // tempochiamata is shown in whole seconds with the remainder dropped: 1500 shows 1, 999 shows
    // 0, and Null also shows 0.
    void callTimeShown_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Null") << QVariant() << "0";
        QTest::newRow("10000") << QVariant(10000.0) << "10";
        QTest::newRow("1500") << QVariant(1500.0) << "1";
        QTest::newRow("60000") << QVariant(60000.0) << "60";
        QTest::newRow("999") << QVariant(999.0) << "0";
    }
    void callTimeShown()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        testsupport::Quevset3Fixture s;
        s.exec(QStringLiteral("UPDATE Configurazione SET tempochiamata = ?"), {stored});
        SplasModule& w = s.start();
        click(w.tempoc);
        QCOMPARE(panel<CallTimeBox>(w).T1->text(), shown);
        // Shown again, the panel reads the stored time again over what was typed.
        panel<CallTimeBox>(w).T1->setText(QStringLiteral("typed before"));
        // Switching to the menu and back to the call-time panel rereads the stored value, so the
        // typed text is discarded.
        click(w.IlMenu);
        click(w.tempoc);
        QCOMPARE(panel<CallTimeBox>(w).T1->text(), shown);
    }

    // avviso -1 selects SI (RB1[3]), 0 selects NO (RB1[4]), and Null selects neither.
    void callPopupShown_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("si");
        QTest::addColumn<bool>("no");
        QTest::newRow("True") << QVariant(-1) << true << false;
        QTest::newRow("False") << QVariant(0) << false << true;
        QTest::newRow("Null") << QVariant() << false << false;
    }
    void callPopupShown()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, si);
        QFETCH(bool, no);
        testsupport::Quevset3Fixture s;
        s.exec(QStringLiteral("UPDATE Configurazione SET avviso = ?"), {stored});
        SplasModule& w = s.start();
        click(w.Avviso);
        QCOMPARE(panel<CallPopupBox>(w).RB1[3]->isChecked(), si);
        QCOMPARE(panel<CallPopupBox>(w).RB1[4]->isChecked(), no);
        // "Salva Dati" with neither selected leaves the field as it is.
        const testsupport::Snapshot before = testsupport::snapshot(s.database());
        click(panel<CallPopupBox>(w).SalvaDati3);
        // Only the Null row, where neither option is selected, is checked for no change.
        if (!si && !no)
            QCOMPARE(testsupport::changes(before, testsupport::snapshot(s.database())), Changes{});
    }

    // Only Tipo 3 shows the box ticked; 1, 2 and Null show it unticked.
    void chimeUseShown_data()
    {
        QTest::addColumn<QVariant>("tipo");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("3") << QVariant(3) << true;
        QTest::newRow("1") << QVariant(1) << false;
        QTest::newRow("2") << QVariant(2) << false;
        QTest::newRow("Null") << QVariant() << false;
    }
    void chimeUseShown()
    {
        QFETCH(QVariant, tipo);
        QFETCH(bool, ticked);
        testsupport::Quevset3Fixture s;
        s.exec(QStringLiteral("UPDATE Avviso SET Tipo = ?"), {tipo});
        SplasModule& w = s.start();
        click(w.PushButton1);
        QCOMPARE(panel<ChimeBox>(w).CCK->isChecked(), ticked);
        // Each click writes at once, with no save button: unticking stores 1 and ticking stores 3,
        // so from Tipo 2 two clicks end at 1, not at the starting 2.
        click(panel<ChimeBox>(w).CCK);
        QCOMPARE(testsupport::stored(s.database(), QStringLiteral("Avviso"), QStringLiteral("Tipo")),
                 ticked ? QStringLiteral("int:1") : QStringLiteral("int:3"));
        click(panel<ChimeBox>(w).CCK);
        QCOMPARE(testsupport::stored(s.database(), QStringLiteral("Avviso"), QStringLiteral("Tipo")),
                 ticked ? QStringLiteral("int:3") : QStringLiteral("int:1"));
    }

    // A stored left of 0 puts the marker at 840; any other value, including 28820, the fractional
    // 1234.5 and Null, puts it at 3600.
    void markerPlaced_data()
    {
        QTest::addColumn<QVariant>("left");
        QTest::addColumn<double>("marker");
        QTest::newRow("0") << QVariant(0) << 840.0;
        QTest::newRow("second screen") << QVariant(28820) << 3600.0;
        QTest::newRow("dragged editor") << QVariant(1234.5) << 3600.0;
        QTest::newRow("Null") << QVariant() << 3600.0;
    }
    void markerPlaced()
    {
        QFETCH(QVariant, left);
        QFETCH(double, marker);
        testsupport::Quevset3Fixture s;
        s.exec(QStringLiteral("UPDATE Configurazione SET MisuraFormLeft = ?"), {left});
        SplasModule& w = s.start();
        click(w.Position);
        QCOMPARE(ui::leftOf(panel<PositionBox>(w).Image4), marker);
        // The buttons move the marker.
        click(panel<PositionBox>(w).PosSchermo[0]);
        QCOMPARE(ui::leftOf(panel<PositionBox>(w).Image4), 840.0);
        click(panel<PositionBox>(w).PosSchermo[1]);
        QCOMPARE(ui::leftOf(panel<PositionBox>(w).Image4), 3600.0);
    }

    // The second-screen left stored depends on the primary screen's width in pixels: 1920 gives
    // 28820, 1024 gives 15380, and 1366 gives 20510.
    void secondScreenFollowsTheScreenWidth_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QString>("stored");
        QTest::newRow("1920") << 1920 << "int:28820";
        QTest::newRow("1024") << 1024 << "int:15380";
        QTest::newRow("1366") << 1366 << "int:20510";
    }
    void secondScreenFollowsTheScreenWidth()
    {
        QFETCH(int, pixels);
        QFETCH(QString, stored);
        testsupport::Quevset3Fixture s;
        SplasModule& w = s.start();
        // Replaced after start() and still used, so the width is read when the second-screen
        // button is clicked, not when the window opens.
        w.primaryScreenWidth = [pixels] { return pixels; };
        click(w.Position);
        click(panel<PositionBox>(w).PosSchermo[1]);
        QCOMPARE(testsupport::stored(s.database(), QStringLiteral("Configurazione"), QStringLiteral("MisuraFormLeft")), stored);
    }

    // Only an exact "SG" shows counter 7 as single; "sg", empty and Null show standard, although
    // saving from "sg" stores "SG".
    void numberingShown_data()
    {
        QTest::addColumn<QVariant>("posto7");
        QTest::addColumn<bool>("single");
        QTest::newRow("SG") << QVariant(QStringLiteral("SG")) << true;
        QTest::newRow("ST") << QVariant(QStringLiteral("ST")) << false;
        QTest::newRow("sg") << QVariant(QStringLiteral("sg")) << false;
        QTest::newRow("empty") << QVariant(QString()) << false;
        QTest::newRow("Null") << QVariant() << false;
    }
    void numberingShown()
    {
        QFETCH(QVariant, posto7);
        QFETCH(bool, single);
        testsupport::Quevset3Fixture s;
        // Counters 1 and 10 are set to SG as well, to show that each counter is drawn from its own
        // column.
        s.exec(QStringLiteral("UPDATE PostazioneUtente SET Posto7SS = ?, Posto1SS = 'SG', Posto10SS = 'SG'"), {posto7});
        SplasModule& w = s.start();
        const testsupport::Snapshot before = testsupport::snapshot(s.database());
        click(w.PB1[10]);
        // RR1 holds two buttons per counter k, single at 2k-2 and standard at 2k-1, so counter 7
        // uses 12 and 13.
        QCOMPARE(panel<NumberingBox>(w).RR1[12]->isChecked(), single);
        QCOMPARE(panel<NumberingBox>(w).RR1[13]->isChecked(), !single);
        QVERIFY(panel<NumberingBox>(w).RR1[0]->isChecked() && !panel<NumberingBox>(w).RR1[1]->isChecked());
        QVERIFY(panel<NumberingBox>(w).RR1[18]->isChecked() && !panel<NumberingBox>(w).RR1[19]->isChecked());
        // The counters left at their shipped values are expected as standard; for k = 2, RR1[2]
        // must be off and RR1[3] on.
        for (int k : {2, 3, 4, 5, 6, 8, 9})
            QVERIFY(!panel<NumberingBox>(w).RR1[size_t(2 * k - 2)]->isChecked() && panel<NumberingBox>(w).RR1[size_t(2 * k - 1)]->isChecked());
        // Opening the panel writes nothing.
        QCOMPARE(testsupport::changes(before, testsupport::snapshot(s.database())), Changes{});
    }

    // Captions are found by object name, one LabelPostazione(k) per counter from 1 to 10, and each
    // pair's group box is checked for which half of the settings box it sits in.
    void numberingPanelAsDrawn()
    {
        testsupport::Quevset3Fixture s;
        SplasModule& w = s.start();
        click(w.PB1[10]);
        for (int k = 1; k <= 10; ++k) {
            auto* caption = w.findChild<QLabel*>(QStringLiteral("LabelPostazione(%1)").arg(k));
            QVERIFY(caption);
            QCOMPARE(caption->text(), QStringLiteral("Postazione %1").arg(k));
            // Each counter's pair is one option group of its own.
            QCOMPARE(panel<NumberingBox>(w).RR1[size_t(2 * k - 2)]->parentWidget(), panel<NumberingBox>(w).RRBox[size_t(k - 1)]);
            QCOMPARE(panel<NumberingBox>(w).RR1[size_t(2 * k - 1)]->parentWidget(), panel<NumberingBox>(w).RRBox[size_t(k - 1)]);
            // Counters 1..5 on the left, 6..10 on the right.
            QCOMPARE(panel<NumberingBox>(w).RRBox[size_t(k - 1)]->x() > w.BoxImpostazioni[1]->width() / 2, k > 5);
        }
        // The captions are compared character for character, spacing and hyphens included.
        QCOMPARE(panel<NumberingBox>(w).NOvantanoveA->text(), QStringLiteral("Singola-Dopo 99 chiama 1"));
        QCOMPARE(panel<NumberingBox>(w).NovantanoveB->text(), QStringLiteral("Standard -Dopo 99 chiama 1"));
        QCOMPARE(panel<NumberingBox>(w).Salva2B->text(), QStringLiteral("Salva Dati"));
    }
};

// The class is declared in this .cpp file, so the moc include that follows supplies its Q_OBJECT
// code.
QUEVORA_TEST(PanelSaveTest)

#include "PanelSaveTest.moc"
