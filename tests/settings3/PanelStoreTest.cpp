// Each settings panel's save, driven through its store without a window: the panel's own field
// takes the value, every other stored value stays byte for byte, and a value outside the panel's
// range writes nothing. What the start window reads at load, read the same way.
#include "Quevset3Fixture.h"
#include "support/TestMain.h"

#include "settings_common/DisplayOptions.h"
#include "settings_common/SettingsStore.h"
#include "settings_common/StartSettings.h"

#include <QFile>
#include <QTest>
#include <functional>
#include <vector>

using Changes = QMap<QString, QString>;
using settings::Numbering;
using testsupport::Quevset3Fixture;

namespace {

// Runs each panel's store function against a fresh Quevset3Fixture database and compares a
// snapshot of every stored value taken before and after the save. storeCases holds a static table
// in which each case gives its setup SQL, the save call and the exact map of values that must
// change. panelSaves replays one case per data row: setup, snapshot, save, snapshot, diff. An
// empty expected map means the save must return false and write nothing. The other slots damage
// the schema to check the refusal messages, map numbering indices to counters, and check what
// readChimeUsed and readStartSettings return for stored values, Null and a missing table or file.
const QString kConf = QStringLiteral("Configurazione#1.");
// Each expected key is one of these prefixes followed by the field name, e.g. kConf +
// "tempochiamata", matching how testsupport::changes names a changed value.
const QString kAvv = QStringLiteral("Avviso#1.");
const QString kSeats = QStringLiteral("PostazioneUtente#1.");
// The one single-line message that both out-of-range call times leave; the "0 s" and "61 s" cases
// expect exactly this and no write.
const QStringList kRangeMessage{QStringLiteral("Impostare valore compreso fra 1 e 60")};

// The numbering panel's option RR1(index) as a click stores it.
bool chooseNumbering(Quevset3Fixture& s, int index)
{
    // numberingOption turns the flat radio index into a counter and a mode, given the program's
    // counter count; with 10 counters index 0 is counter 1 single, 19 is counter 10 standard and
    // 20 gives nothing. An empty option makes this return false without calling the store.
    const auto option = settings_common::numberingOption(index, s.program.generation.counters);
    return option && settings_common::saveCounterNumbering(s.program, option->counter, option->mode, nullptr);
}

// The position panel's button as a click stores it, on a primary screen `pixels` wide.
bool chooseScreen(Quevset3Fixture& s, int button, int pixels)
{
    // screenLeftFor yields a left coordinate only for buttons 0 and 1; the cases expect 0 for
    // button 0, 28820 for button 1 at 1920 pixels and 15380 at 1024, while buttons 2 and -1 store
    // nothing.
    const auto left = settings_common::screenLeftFor(button, pixels);
    return left && settings_common::saveScreenLeft(s.program, *left, nullptr);
}

// One row of the save table. panelSaves requires the save's return to equal !expected.isEmpty(),
// so a case that expects no change is also a case that must be refused. messages defaults to none,
// so any case that leaves a message has to list it.
struct StoreCase {
    const char* name;
    QStringList setup;                               // SQL run first
    std::function<bool(Quevset3Fixture&)> save;      // what the panel's control hands to the store
    Changes expected;                                // every stored value that changes; empty: refused
    QList<QStringList> messages = {};
};

// A function-local static, built once, so the row indices handed out by panelSaves_data point into
// the same vector that panelSaves reads.
const std::vector<StoreCase>& storeCases()
{
    using S = Quevset3Fixture;
    // The prefixes "int:", "real:" and "text:" carry the stored type. Call time "1" is stored as
    // real:1000 and "60" as real:60000. Yes and on are stored as -1, no and off as 0. A chime in
    // use stores Tipo 3, over 1 or 2 alike; not in use stores 1. Setups that first put a field at
    // another value make the save's write show up as a change, and "st" rewritten to "ST" counts
    // as a change.
    static const std::vector<StoreCase> cases{
        // call time panel
        {"call time 1 s (first)", {}, [](S& s) { return settings_common::saveCallTime(s.program, "1", nullptr); },
         {{kConf + "tempochiamata", "real:1000"}}},
        {"call time 60 s (last)", {}, [](S& s) { return settings_common::saveCallTime(s.program, "60", nullptr); },
         {{kConf + "tempochiamata", "real:60000"}}},
        {"call time 0 s", {}, [](S& s) { return settings_common::saveCallTime(s.program, "0", nullptr); }, {},
         {kRangeMessage}},
        {"call time 61 s", {}, [](S& s) { return settings_common::saveCallTime(s.program, "61", nullptr); }, {},
         {kRangeMessage}},
        // screen size panel
        {"screen size 1", {}, [](S& s) { return settings_common::saveScreenSize(s.program, 1, nullptr); },
         {{kConf + "MisuraFormWH", "int:1"}}},
        {"screen size 2", {}, [](S& s) { return settings_common::saveScreenSize(s.program, 2, nullptr); },
         {{kConf + "MisuraFormWH", "int:2"}}},
        {"screen size 3", {"UPDATE Configurazione SET MisuraFormWH = 1"},
         [](S& s) { return settings_common::saveScreenSize(s.program, 3, nullptr); }, {{kConf + "MisuraFormWH", "int:3"}}},
        {"screen size 0", {}, [](S& s) { return settings_common::saveScreenSize(s.program, 0, nullptr); }, {}},
        {"screen size 4", {}, [](S& s) { return settings_common::saveScreenSize(s.program, 4, nullptr); }, {}},
        // call pop-up panel
        {"call pop-up SI", {"UPDATE Configurazione SET avviso = 0"},
         [](S& s) { return settings_common::saveCallPopup(s.program, true, nullptr); }, {{kConf + "avviso", "int:-1"}}},
        {"call pop-up NO", {}, [](S& s) { return settings_common::saveCallPopup(s.program, false, nullptr); },
         {{kConf + "avviso", "int:0"}}},
        // position panel
        {"first screen", {"UPDATE Configurazione SET MisuraFormLeft = 28820, MisuraFormTop = 315"},
         [](S& s) { return chooseScreen(s, 0, 1920); }, {{kConf + "MisuraFormLeft", "int:0"}}},
        {"second screen, 1920 pixels", {}, [](S& s) { return chooseScreen(s, 1, 1920); },
         {{kConf + "MisuraFormLeft", "int:28820"}}},
        {"second screen, 1024 pixels", {}, [](S& s) { return chooseScreen(s, 1, 1024); },
         {{kConf + "MisuraFormLeft", "int:15380"}}},
        {"no third screen", {}, [](S& s) { return chooseScreen(s, 2, 1920); }, {}},
        {"no button -1", {}, [](S& s) { return chooseScreen(s, -1, 1920); }, {}},
        // numbering panel: the first and the last counter, both modes
        {"RR1(0): counter 1 single", {}, [](S& s) { return chooseNumbering(s, 0); }, {{kSeats + "Posto1SS", "text:SG"}}},
        {"RR1(1): counter 1 standard", {"UPDATE PostazioneUtente SET Posto1SS = 'SG'"},
         [](S& s) { return chooseNumbering(s, 1); }, {{kSeats + "Posto1SS", "text:ST"}}},
        {"RR1(2): counter 2 single", {}, [](S& s) { return chooseNumbering(s, 2); }, {{kSeats + "Posto2SS", "text:SG"}}},
        {"RR1(18): counter 10 single", {}, [](S& s) { return chooseNumbering(s, 18); },
         {{kSeats + "Posto10SS", "text:SG"}}},
        {"RR1(19): counter 10 standard", {"UPDATE PostazioneUtente SET Posto10SS = 'SG'"},
         [](S& s) { return chooseNumbering(s, 19); }, {{kSeats + "Posto10SS", "text:ST"}}},
        {"RR1(19) over lower case", {"UPDATE PostazioneUtente SET Posto10SS = 'st'"},
         [](S& s) { return chooseNumbering(s, 19); }, {{kSeats + "Posto10SS", "text:ST"}}},
        {"RR1(-1)", {}, [](S& s) { return chooseNumbering(s, -1); }, {}},
        {"RR1(20)", {}, [](S& s) { return chooseNumbering(s, 20); }, {}},
        // the numbering panel's "Salva Dati"
        {"restart after 99, both", {},
         [](S& s) { return settings_common::saveRestartAfter99(s.program, true, true, nullptr); },
         {{kConf + "NovantanoveSingle", "int:-1"}, {kConf + "NovantanoveStandard", "int:-1"}}},
        {"restart after 99, single only", {},
         [](S& s) { return settings_common::saveRestartAfter99(s.program, true, false, nullptr); },
         {{kConf + "NovantanoveSingle", "int:-1"}}},
        {"restart after 99, standard only", {"UPDATE Configurazione SET NovantanoveSingle = -1"},
         [](S& s) { return settings_common::saveRestartAfter99(s.program, false, true, nullptr); },
         {{kConf + "NovantanoveSingle", "int:0"}, {kConf + "NovantanoveStandard", "int:-1"}}},
        {"restart after 99, neither", {"UPDATE Configurazione SET NovantanoveSingle = -1, NovantanoveStandard = NULL"},
         [](S& s) { return settings_common::saveRestartAfter99(s.program, false, false, nullptr); },
         {{kConf + "NovantanoveSingle", "int:0"}, {kConf + "NovantanoveStandard", "int:0"}}},
        // the automatic start box
        {"auto start on", {}, [](S& s) { return settings_common::saveAutoStart(s.program, true, nullptr); },
         {{kAvv + "FontBold", "int:-1"}}},
        {"auto start off", {"UPDATE Avviso SET FontBold = -1"},
         [](S& s) { return settings_common::saveAutoStart(s.program, false, nullptr); }, {{kAvv + "FontBold", "int:0"}}},
        // the chime panel's " Utilzza DinDon"
        {"chime used", {"UPDATE Avviso SET Tipo = 1"},
         [](S& s) { return settings_common::saveChimeUsed(s.program, true, nullptr); }, {{kAvv + "Tipo", "int:3"}}},
        {"chime not used", {}, [](S& s) { return settings_common::saveChimeUsed(s.program, false, nullptr); },
         {{kAvv + "Tipo", "int:1"}}},
        {"chime used over Tipo 2", {"UPDATE Avviso SET Tipo = 2"},
         [](S& s) { return settings_common::saveChimeUsed(s.program, true, nullptr); }, {{kAvv + "Tipo", "int:3"}}},
    };
    // Returns the same vector on every call, so references taken by panelSaves stay valid for the
    // whole run.
    return cases;
}

}  // namespace

// Every slot builds its own fixture, so no database state passes from one row or slot to the next.
class PanelStoreTest : public QObject {
    Q_OBJECT
private slots:
    void panelSaves_data()
    {
        QTest::addColumn<int>("index");
        // One data row per case, named after the case and carrying only its index.
        for (size_t i = 0; i < storeCases().size(); ++i)
            QTest::newRow(storeCases()[i].name) << int(i);
    }
    void panelSaves()
    {
        QFETCH(int, index);
        const StoreCase& c = storeCases()[size_t(index)];
        // A fresh database per row: a case's setup SQL affects only that case.
        Quevset3Fixture s;
        for (const QString& sql : c.setup)
            s.exec(sql);
        // Taken after the setup SQL, so only the save's own writes appear in the diff.
        const testsupport::Snapshot before = testsupport::snapshot(s.database());
        QCOMPARE(c.save(s), !c.expected.isEmpty());
        // changes lists only the values that differ, so equality with expected also proves that no
        // other stored value moved.
        QCOMPARE(testsupport::changes(before, testsupport::snapshot(s.database())), c.expected);
        // Most cases expect an empty list; only the call-time range cases expect kRangeMessage.
        QCOMPARE(s.messages(), c.messages);
    }

    // A failed save tells the file and the field, and changes nothing.
    void failedSaveTold_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("which");   // 0 restart after 99, 1 auto start, 2 chime use, 3 numbering of counter 10
        QTest::addColumn<QString>("told");
        // Each damage removes the column, the table or every row that the chosen save needs to
        // write.
        QTest::newRow("restart, no field") << "ALTER TABLE Configurazione DROP COLUMN NovantanoveStandard" << 0
                                           << "Campo NovantanoveStandard assente in Configurazione di QV3.mdb !";
        QTest::newRow("auto start, no table") << "DROP TABLE Avviso" << 1 << "Tabella Avviso assente in QV3.mdb !";
        QTest::newRow("chime use, no field") << "ALTER TABLE Avviso DROP COLUMN Tipo" << 2
                                             << "Campo Tipo assente in Avviso di QV3.mdb !";
        QTest::newRow("counter 10, no field") << "ALTER TABLE PostazioneUtente DROP COLUMN Posto10SS" << 3
                                              << "Campo Posto10SS assente in PostazioneUtente di QV3.mdb !";
        QTest::newRow("counter 10, no row") << "DELETE FROM PostazioneUtente" << 3
                                            << "Tabella PostazioneUtente di QV3.mdb senza record !";
    }
    void failedSaveTold()
    {
        QFETCH(QString, damage);
        QFETCH(int, which);
        QFETCH(QString, told);
        Quevset3Fixture s;
        s.exec(damage);
        const testsupport::Snapshot before = testsupport::snapshot(s.database());
        // Starts at true, so a which value outside 0 to 3 leaves it true and fails the check
        // below.
        bool saved = true;
        switch (which) {
        case 0: saved = settings_common::saveRestartAfter99(s.program, true, true, nullptr); break;
        case 1: saved = settings_common::saveAutoStart(s.program, true, nullptr); break;
        case 2: saved = settings_common::saveChimeUsed(s.program, false, nullptr); break;
        // Index 18 is counter 10 single, so this save targets Posto10SS, the column the last two
        // rows drop or empty.
        case 3: saved = chooseNumbering(s, 18); break;
        }
        QVERIFY(!saved);
        // A refused save leaves exactly one message of two lines: the specific problem, then
        // "Impostazione non salvata.".
        QCOMPARE(s.messages(), (QList<QStringList>{{told, QStringLiteral("Impostazione non salvata.")}}));
        // Even a partial write must not happen: the diff after a refusal is empty.
        QCOMPARE(testsupport::changes(before, testsupport::snapshot(s.database())), Changes{});
    }

    void numberingOptions_data()
    {
        QTest::addColumn<int>("counters");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("counter");   // 0: no option
        QTest::addColumn<bool>("single");
        // With 10 counters, index i gives counter i/2 + 1, single for even i and standard for odd
        // i: 9 gives 5 standard, 10 gives 6 single. With 8 counters the last index is 15 and 16 is
        // past the end.
        QTest::newRow("first") << 10 << 0 << 1 << true;
        QTest::newRow("second") << 10 << 1 << 1 << false;
        QTest::newRow("counter 5 standard") << 10 << 9 << 5 << false;
        QTest::newRow("counter 6 single") << 10 << 10 << 6 << true;
        QTest::newRow("last but one") << 10 << 18 << 10 << true;
        QTest::newRow("last") << 10 << 19 << 10 << false;
        QTest::newRow("past the last") << 10 << 20 << 0 << false;
        QTest::newRow("before the first") << 10 << -1 << 0 << false;
        QTest::newRow("eight counters, last") << 8 << 15 << 8 << false;
        QTest::newRow("eight counters, past") << 8 << 16 << 0 << false;
    }
    void numberingOptions()
    {
        QFETCH(int, counters);
        QFETCH(int, index);
        QFETCH(int, counter);
        QFETCH(bool, single);
        const auto option = settings_common::numberingOption(index, counters);
        // A counter of 0 in the data means numberingOption must return an empty optional.
        QCOMPARE(option.has_value(), counter != 0);
        if (option) {
            QCOMPARE(option->counter, counter);
            QCOMPARE(option->mode, single ? Numbering::Single : Numbering::Standard);
        }
    }

    void chimeUseRead_data()
    {
        QTest::addColumn<QVariant>("tipo");
        QTest::addColumn<bool>("used");
        // Only Tipo 3 reads as used; 1, 2, 0 and Null read as not used, and Null gives false
        // rather than an empty optional.
        QTest::newRow("3") << QVariant(3) << true;
        QTest::newRow("1") << QVariant(1) << false;
        QTest::newRow("2") << QVariant(2) << false;
        QTest::newRow("0") << QVariant(0) << false;
        QTest::newRow("Null") << QVariant() << false;
    }
    void chimeUseRead()
    {
        QFETCH(QVariant, tipo);
        QFETCH(bool, used);
        Quevset3Fixture s;
        // An invalid QVariant binds as SQL Null, which is how the "Null" row stores Null.
        s.exec(QStringLiteral("UPDATE Avviso SET Tipo = ?"), {tipo});
        QCOMPARE(settings_common::readChimeUsed(s.program, nullptr), std::optional<bool>(used));
        // None of these values counts as a problem worth a message.
        QVERIFY(s.messages().isEmpty());
    }

    void startSettingsRead_data()
    {
        QTest::addColumn<QVariant>("fontBold");
        QTest::addColumn<QVariant>("screenSize");
        QTest::addColumn<QVariant>("single99");
        QTest::addColumn<QVariant>("standard99");
        QTest::addColumn<bool>("autoStart");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("single");
        QTest::addColumn<bool>("standard");
        // Binds as SQL Null in the rows below.
        const QVariant null;
        // Stored -1 reads as true and 0 as false. A screen size outside 1 to 3, as with 0, 4 or
        // Null, reads as 0. Null in a yes/no field reads as false.
        QTest::newRow("size 1, all True") << QVariant(-1) << QVariant(1) << QVariant(-1) << QVariant(-1) << true << 1 << true << true;
        QTest::newRow("size 3, standard only") << QVariant(0) << QVariant(3) << QVariant(0) << QVariant(-1) << false << 3 << false << true;
        QTest::newRow("size 0") << QVariant(0) << QVariant(0) << QVariant(-1) << QVariant(0) << false << 0 << true << false;
        QTest::newRow("size 4") << QVariant(-1) << QVariant(4) << QVariant(0) << QVariant(0) << true << 0 << false << false;
        QTest::newRow("all Null") << null << null << null << null << false << 0 << false << false;
    }
    void startSettingsRead()
    {
        QFETCH(QVariant, fontBold);
        QFETCH(QVariant, screenSize);
        QFETCH(QVariant, single99);
        QFETCH(QVariant, standard99);
        QFETCH(bool, autoStart);
        QFETCH(int, size);
        QFETCH(bool, single);
        QFETCH(bool, standard);
        Quevset3Fixture s;
        s.exec(QStringLiteral("UPDATE Avviso SET FontBold = ?"), {fontBold});
        s.exec(QStringLiteral("UPDATE Configurazione SET MisuraFormWH = ?, NovantanoveSingle = ?, NovantanoveStandard = ?"),
               {screenSize, single99, standard99});
        // One call reads Avviso's FontBold and the three Configurazione fields together.
        const settings_common::StartSettings read = settings_common::readStartSettings(s.program, nullptr);
        QCOMPARE(read.autoStart, autoStart);
        QCOMPARE(read.screenSize, size);
        QCOMPARE(read.restartSingle, single);
        QCOMPARE(read.restartStandard, standard);
        // A valid value or a Null read here leaves no message.
        QVERIFY(s.messages().isEmpty());
    }

    // Without Avviso the other values are still read; without the file nothing more is tried.
    void startSettingsReadPastAProblem()
    {
        Quevset3Fixture s;
        // Set before Avviso is dropped, so the later checks can show that these fields were still
        // read.
        s.exec(QStringLiteral("UPDATE Configurazione SET MisuraFormWH = 2, NovantanoveStandard = -1"));
        s.exec(QStringLiteral("DROP TABLE Avviso"));
        settings_common::StartSettings read = settings_common::readStartSettings(s.program, nullptr);
        QCOMPARE(read.screenSize, 2);
        // restartStandard comes from Configurazione and is still read; autoStart falls back to
        // false without Avviso.
        QVERIFY(read.restartStandard && !read.autoStart);
        // Exactly one two-line message for the missing table, even though the other values were
        // read.
        QCOMPARE(s.messages(), (QList<QStringList>{{QStringLiteral("Tabella Avviso assente in QV3.mdb !"),
                                                    QStringLiteral("Impostazioni non lette.")}}));
        // The second read meets a file that no longer exists.
        QVERIFY(QFile::remove(s.database()));
        read = settings_common::readStartSettings(s.program, nullptr);
        // With no file every value keeps its default, so screen size is 0.
        QCOMPARE(read.screenSize, 0);
        // The missing file adds exactly one message to the earlier one, so the read stops after
        // that first problem.
        QCOMPARE(s.messages().size(), 2);
        QCOMPARE(s.messages().last().value(0), QStringLiteral("Archivio QV3.mdb non trovato !"));
        // Reading does not create the file again.
        QVERIFY(!QFile::exists(s.database()));
    }
};

QUEVORA_TEST(PanelStoreTest)

#include "PanelStoreTest.moc"
