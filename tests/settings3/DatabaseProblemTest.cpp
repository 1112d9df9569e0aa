// A damaged, missing, read-only or locked database, and a wrong entry: a message in the program's
// own window naming what is wrong, the program goes on, nothing stored is lost. Texts a user
// gives reach the database exactly as typed.
#include "Quevset3Fixture.h"
#include "support/TestMain.h"

#include "settings_common/ChimeList.h"
#include "settings_common/DisplayOptions.h"
#include "settings_common/SettingsStore.h"
#include "settings3/panels/ContentPanels.h"
#include "support/Files.h"
#include "support/Snapshot.h"
#include "support/WindowThreadWatchdog.h"
#include "support/SqliteFile.h"

#include <QCheckBox>
#include <QFile>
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

namespace {

// Sends a real left-button press and release through QTest, so the button reacts as it would to a
// user (toggling, exclusive radio groups, clicked signals) instead of having its slot called
// directly.
void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

// One save of the window: how to open its panel, what to do, the table and field it writes, and
// how the screen must look afterwards (the control shows what is stored).
struct Operation {
    // Used as the data-row name in both tests that iterate operations(), so every name must differ
    // from the others.
    const char* name;
    // Also the table that MissingTable renames, and the one named in that problem's expected first
    // line.
    QString table;
    // The column that MissingField renames; empty for a delete, which makes
    // failedSaveChangesNothing_data skip MissingField and makes both tests expect a confirmation
    // message before the failure.
    QString field;
    // Runs on a healthy database, before any problem is introduced, so the panel's own read
    // succeeds and leaves no message.
    std::function<void(SplasModule&, testsupport::Quevset3Fixture&)> open;
    // Runs after the problem is in place; this is the save under test.
    std::function<void(SplasModule&, testsupport::Quevset3Fixture&)> act;
    std::function<bool(SplasModule&)> showsStored;   // null: nothing to look at
};

// Built once and shared by the _data functions and the test functions, which pass only an index
// between them, so the order of entries must not change between those calls.
const std::vector<Operation>& operations()
{
    static const std::vector<Operation> ops{
        {"call time", "Configurazione", "tempochiamata", [](SplasModule& w, testsupport::Quevset3Fixture&) { click(w.tempoc); },
         [](SplasModule& w, testsupport::Quevset3Fixture&) { panel<CallTimeBox>(w).T1->setText(QStringLiteral("42")); click(panel<CallTimeBox>(w).Salva2); },
         [](SplasModule& w) { return panel<CallTimeBox>(w).T1->text() == QLatin1String("42"); }},
        {"call pop-up", "Configurazione", "avviso", [](SplasModule& w, testsupport::Quevset3Fixture&) { click(w.Avviso); },
         [](SplasModule& w, testsupport::Quevset3Fixture&) { click(panel<CallPopupBox>(w).RB1[4]); click(panel<CallPopupBox>(w).SalvaDati3); }, {}},
        {"auto start", "Avviso", "FontBold", [](SplasModule&, testsupport::Quevset3Fixture&) {},
         [](SplasModule& w, testsupport::Quevset3Fixture&) { click(w.cbAutoaccensioneFE); },
         [](SplasModule& w) { return !w.cbAutoaccensioneFE->isChecked(); }},
        {"chime use", "Avviso", "Tipo", [](SplasModule& w, testsupport::Quevset3Fixture&) { click(w.PushButton1); },
         [](SplasModule& w, testsupport::Quevset3Fixture&) { click(panel<ChimeBox>(w).CCK); }, [](SplasModule& w) { return panel<ChimeBox>(w).CCK->isChecked(); }},
        {"screen size", "Configurazione", "MisuraFormWH", [](SplasModule& w, testsupport::Quevset3Fixture&) { click(w.PB1[9]); },
         [](SplasModule& w, testsupport::Quevset3Fixture&) { click(panel<ResolutionBox>(w).RB1[0]); },
         [](SplasModule& w) { return w.SelectedScreenSize() == 3; }},
        {"screen position", "Configurazione", "MisuraFormLeft", [](SplasModule& w, testsupport::Quevset3Fixture&) { click(w.Position); },
         [](SplasModule& w, testsupport::Quevset3Fixture&) { click(panel<PositionBox>(w).PosSchermo[1]); },
         [](SplasModule& w) { return panel<PositionBox>(w).Image4->x() < panel<PositionBox>(w).ImageScreen2->x(); }},
        {"numbering", "PostazioneUtente", "Posto4SS", [](SplasModule& w, testsupport::Quevset3Fixture&) { click(w.PB1[10]); },
         [](SplasModule& w, testsupport::Quevset3Fixture&) { click(panel<NumberingBox>(w).RR1[6]); },
         [](SplasModule& w) { return !panel<NumberingBox>(w).RR1[6]->isChecked() && panel<NumberingBox>(w).RR1[7]->isChecked(); }},
        {"restart after 99", "Configurazione", "NovantanoveStandard", [](SplasModule& w, testsupport::Quevset3Fixture&) { click(w.PB1[10]); },
         [](SplasModule& w, testsupport::Quevset3Fixture&) { click(panel<NumberingBox>(w).NOvantanoveA); click(panel<NumberingBox>(w).NovantanoveB); click(panel<NumberingBox>(w).Salva2B); },
         // The ticks stay on the screen for another try.
         [](SplasModule& w) { return panel<NumberingBox>(w).NOvantanoveA->isChecked() && panel<NumberingBox>(w).NovantanoveB->isChecked(); }},
        {"default chime", "Configurazione", "dindon", [](SplasModule& w, testsupport::Quevset3Fixture&) { click(w.PushButton1); },
         [](SplasModule& w, testsupport::Quevset3Fixture&) { panel<ChimeBox>(w).Data3->selectRow(2); click(panel<ChimeBox>(w).btnDD[1]); }, {}},
        {"new chime", "DinDon", "dindon", [](SplasModule& w, testsupport::Quevset3Fixture&) { click(w.PushButton1); },
         [](SplasModule& w, testsupport::Quevset3Fixture& s) {
             // Queued before the click so the file dialog that the add button opens gets this
             // path. On success the list would grow from the fixture's 5 rows to 6; showsStored
             // checks that it is still 5.
             s.dialogs.fileAnswers.push_back(QStringLiteral("/suoni/nuovo.wav"));
             click(panel<ChimeBox>(w).btnDD[3]);
         },
         [](SplasModule& w) { return panel<ChimeBox>(w).Data3->rowCount() == 5; }},
        {"delete chime", "DinDon", "", [](SplasModule& w, testsupport::Quevset3Fixture&) { click(w.PushButton1); },
         [](SplasModule& w, testsupport::Quevset3Fixture& s) { s.answerNextMessage(true); click(panel<ChimeBox>(w).btnDD[2]); },
         [](SplasModule& w) { return panel<ChimeBox>(w).Data3->rowCount() == 5; }},
    };
    // Returns the static vector, so the references that the tests keep stay valid for the whole
    // run.
    return ops;
}

// What is done to the database between opening the panel and the save.
enum class Problem { MissingFile, NotADatabase, ReadOnly, Locked, MissingTable, MissingField };

// Builds the first message line expected for a refused save. For "screen size" with MissingField,
// the result is "Campo MisuraFormWH assente in Configurazione di QV3.mdb !".
QString expectedFirstLine(Problem p, const Operation& op)
{
    switch (p) {
    case Problem::MissingFile: return QStringLiteral("Archivio QV3.mdb non trovato !");
    case Problem::NotADatabase: return QStringLiteral("Archivio QV3.mdb danneggiato o non valido !");
    case Problem::ReadOnly: return QStringLiteral("Archivio QV3.mdb di sola lettura !");
    case Problem::Locked: return QStringLiteral("Archivio QV3.mdb bloccato da un altro programma !");
    case Problem::MissingTable: return QStringLiteral("Tabella %1 assente in QV3.mdb !").arg(op.table);
    case Problem::MissingField: return QStringLiteral("Campo %1 assente in %2 di QV3.mdb !").arg(op.field, op.table);
    }
    // Reached only by a value outside the enum; it gives the function a return on every path.
    return {};
}

}  // namespace

// Each private slot is run by QTest as one test; a slot ending in _data supplies its rows, which
// QFETCH reads back by column name.
class DatabaseProblemTest : public QObject {
    Q_OBJECT
private slots:
    void startupGoesOn_data()
    {
        // "remove" and "garbage" are handled in startupGoesOn; any other text is run as SQL
        // through the fixture.
        QTest::addColumn<QString>("damage");       // SQL, or "remove" / "garbage"
        QTest::addColumn<QStringList>("firstMessage");
        QTest::addColumn<int>("messages");
        // 0 where start-up reads nothing; 3, the fixture's stored size, where Configurazione's row
        // can still be read even though another table or column is gone.
        QTest::addColumn<int>("screenSize");       // what is still shown
        QTest::newRow("missing file") << "remove"
                                      << QStringList{"Archivio QV3.mdb non trovato !", "Impostazioni non lette."} << 1 << 0;
        QTest::newRow("not a database") << "garbage"
                                        << QStringList{"Archivio QV3.mdb danneggiato o non valido !",
                                                       "Impostazioni non lette."}
                                        << 1 << 0;
        QTest::newRow("no Avviso") << "DROP TABLE Avviso"
                                   << QStringList{"Tabella Avviso assente in QV3.mdb !", "Impostazioni non lette."} << 1
                                   << 3;
        QTest::newRow("no NovantanoveStandard") << "ALTER TABLE Configurazione DROP COLUMN NovantanoveStandard"
                                                << QStringList{"Campo NovantanoveStandard assente in Configurazione di QV3.mdb !",
                                                               "Impostazioni non lette."}
                                                << 1 << 3;
        QTest::newRow("Configurazione without its row") << "DELETE FROM Configurazione"
                                                        << QStringList{"Tabella Configurazione di QV3.mdb senza record !",
                                                                       "Impostazioni non lette."}
                                                        << 1 << 0;
    }
    // The damage is done before start-up, and bytesBefore is taken after it, so the byte
    // comparison checks only what start-up itself might write.
    void startupGoesOn()
    {
        QFETCH(QString, damage);
        QFETCH(QStringList, firstMessage);
        QFETCH(int, messages);
        QFETCH(int, screenSize);
        testsupport::Quevset3Fixture s;
        if (damage == QLatin1String("remove"))
            QFile::remove(s.database());
        else if (damage == QLatin1String("garbage")) {
            QFile f(s.database());
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // 4096 bytes of a single repeated character cannot be opened as a database.
            f.write(QByteArray(4096, 'x'));
        } else
            s.exec(damage);
        // The open result is ignored on purpose: for "remove" the read yields an empty array, and
        // that row is checked by existence instead of bytes.
        const QByteArray bytesBefore = [&] { QFile f(s.database()); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        SplasModule& w = s.start();
        QCOMPARE(s.messages().size(), messages);
        // Each message is a list of lines; only the first message is checked in full.
        QCOMPARE(s.messages().first(), firstMessage);
        QCOMPARE(w.SelectedScreenSize(), screenSize);
        // The window works on: a panel opens.
        click(w.tempoc);
        // Comando shows the title of the open panel, which proves the window still answers
        // commands after the failed start.
        QCOMPARE(w.Comando->text(), QStringLiteral("Tempo di Chiamata"));
        // Nothing was created or rewritten.
        const QByteArray bytesAfter = [&] { QFile f(s.database()); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        // A removed file must stay removed, so start-up must not create a new one.
        QCOMPARE(QFile::exists(s.database()), damage != QLatin1String("remove"));
        if (damage != QLatin1String("remove"))
            QVERIFY(bytesAfter == bytesBefore);
    }

    // QV3.mdb read-only in each way a site makes it so (the file, its folder, both, the file another
    // user's), and QV3A.mdb with it: the start window and its panels read and show what is stored,
    // saying nothing; each save is refused with one message, which says that the file is read-only,
    // and the control shows what is stored again; nothing changes on disk.
    void readOnlySettingsAreShownAndSavesRefused_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("second");   // QV3A.mdb read-only too
        // One row per way that ReadOnlySettings knows, with only QV3.mdb made read-only.
        for (const QString& way : testsupport::ReadOnlySettings::ways())
            QTest::newRow(qPrintable(way)) << way << false;
        QTest::newRow("read-only files QV3.mdb and QV3A.mdb") << QStringLiteral("read-only file") << true;
        QTest::newRow("both files another user's") << QStringLiteral("another user's file") << true;
    }
    void readOnlySettingsAreShownAndSavesRefused()
    {
        QFETCH(QString, way);
        QFETCH(bool, second);
        // Some ways cannot be set up under the current user; the row is skipped rather than
        // failed.
        if (!testsupport::ReadOnlySettings::possible(way))
            QSKIP("only root can give a file to another user");
        testsupport::Quevset3Fixture s;
        // Non-default values, so seeing them on screen proves they were read. tempochiamata is
        // typed seconds times 1000, so 25000 shows as "25".
        s.exec(QStringLiteral("UPDATE Configurazione SET MisuraFormWH = 2, tempochiamata = 25000"));
        s.exec(QStringLiteral("UPDATE Avviso SET FontBold = -1, Tipo = 3"));
        // The path of QV3A.mdb comes from the fixture's program, so the test does not depend on
        // where that file lives.
        const QString qv3a = s.program.secondSettingsFile().path;
        const testsupport::Snapshot before = testsupport::snapshot(s.database());
        const testsupport::Snapshot beforeA = testsupport::snapshot(qv3a);
        QStringList files{s.database()};
        if (second)
            files << qv3a;
        // QV3A.mdb saves are refused when that file is read-only too, or when the way locks the
        // folder that holds both files.
        const bool refusedA = second || way.contains(u"folder");
        const QString readOnlyLine = QStringLiteral("Archivio %1 di sola lettura !");
        const QString notSaved = QStringLiteral("Impostazione non salvata.");
        {
            // The permissions are restored when this object leaves the block, before the snapshots
            // at the end are compared.
            const testsupport::ReadOnlySettings readOnly(way, files);
            SplasModule& w = s.start();
            w.show();
            // Set by the Avviso update above; the other checks in this block each match one of the
            // two updates.
            QVERIFY(w.cbAutoaccensioneFE->isChecked());
            click(w.PB1[9]);
            QVERIFY(panel<ResolutionBox>(w).RB1[1]->isChecked());
            QCOMPARE(w.SelectedScreenSize(), 2);
            click(w.tempoc);
            QCOMPARE(panel<CallTimeBox>(w).T1->text(), QStringLiteral("25"));
            click(w.PushButton1);
            QVERIFY(panel<ChimeBox>(w).CCK->isChecked());
            QTest::mouseClick(w.PB1[8], Qt::LeftButton);
            auto* tg = qobject_cast<quevset3::TgPageBox*>(w.BoxImpostazioni[SplasModule::TgPanel]);
            QVERIFY(tg);
            QCOMPARE(tg->FE1_0->text(), QStringLiteral("Rai News 24"));
            // Reading from a read-only file must not produce any message.
            QCOMPARE(s.messages(), QList<QStringList>{});

            // A save through the one-row store (Avviso), then through Configurazione's.
            click(w.cbAutoaccensioneFE);
            // The click toggled the box, but the refused save puts it back to the stored, checked
            // state.
            QVERIFY(w.cbAutoaccensioneFE->isChecked());
            QCOMPARE(s.messages(), (QList<QStringList>{{readOnlyLine.arg(QStringLiteral("QV3.mdb")), notSaved}}));
            click(w.PB1[9]);
            click(panel<ResolutionBox>(w).RB1[0]);
            // RB1[1] matches MisuraFormWH = 2, so the refused click on RB1[0] must not stay
            // selected.
            QVERIFY(panel<ResolutionBox>(w).RB1[1]->isChecked());
            QCOMPARE(w.SelectedScreenSize(), 2);
            // One message for each refused save, so two after the second.
            QCOMPARE(s.messages().size(), 2);
            QCOMPARE(s.messages().last(), (QStringList{readOnlyLine.arg(QStringLiteral("QV3.mdb")), notSaved}));
            // QV3A.mdb's TV-news page: refused when that file is read-only too (or their folder),
            // stored otherwise.
            QTest::mouseClick(w.PB1[8], Qt::LeftButton);
            tg->FE1_0->setText(QStringLiteral("TG Nuovo"));
            click(tg->Salva7);
            // The expected count is 3 when the QV3A.mdb save is refused, and stays 2 when it is
            // stored without a message.
            if (refusedA) {
                QCOMPARE(s.messages().size(), 3);
                QCOMPARE(s.messages().last(), (QStringList{readOnlyLine.arg(QStringLiteral("QV3A.mdb")), notSaved}));
            } else {
                QCOMPARE(s.messages().size(), 2);
            }
        }
        // QV3.mdb must not change at all.
        QCOMPARE(testsupport::changes(before, testsupport::snapshot(s.database())), (QMap<QString, QString>{}));
        // When QV3A.mdb is writable, the news-page save must appear as exactly one changed value.
        QCOMPARE(testsupport::changes(beforeA, testsupport::snapshot(qv3a)).size(), refusedA ? 0 : 1);
    }

    // QV3.mdb read-only in each way a site makes it so, holding a write another program left
    // unfinished (a writer ended in its transaction): nothing in it can be read until it can be
    // written. The start-up says so once, naming the file, and shows nothing stored; a panel's read
    // and a save are refused the same way and change nothing. Once the file can be written, the
    // next read completes the write (undone: the file holds what it held before) and the panels
    // show what is stored.
    void unfinishedWriteInAReadOnlyFileIsSaid_data()
    {
        QTest::addColumn<QString>("way");
        for (const QString& way : testsupport::ReadOnlySettings::ways())
            QTest::newRow(qPrintable(way)) << way;
    }
    void unfinishedWriteInAReadOnlyFileIsSaid()
    {
        QFETCH(QString, way);
        if (!testsupport::ReadOnlySettings::possible(way))
            QSKIP("only root can give a file to another user");
        testsupport::Quevset3Fixture s;
        s.exec(QStringLiteral("UPDATE Configurazione SET MisuraFormWH = 2, tempochiamata = 25000"));
        const testsupport::Snapshot before = testsupport::snapshot(s.database());
        // The unfinished write is left while the file is still writable; the read-only state is
        // applied afterwards.
        testsupport::leaveUnfinishedWrite(s.database());
        const QString first = QStringLiteral("Archivio QV3.mdb di sola lettura con una scrittura non terminata !");
        // Held through a pointer so that read-only can be lifted partway through the test with
        // reset().
        auto readOnly = std::make_unique<testsupport::ReadOnlySettings>(way, QStringList{s.database()});
        SplasModule& w = s.start();
        w.show();
        {
            // The start-up reports once. Opening the panel and saving then each add one message,
            // giving 2 and then 3.
            QCOMPARE(s.messages(), (QList<QStringList>{{first, QStringLiteral("Impostazioni non lette.")}}));
            QCOMPARE(w.SelectedScreenSize(), 0);
            click(w.tempoc);
            QCOMPARE(s.messages().size(), 2);
            QCOMPARE(s.messages().last(), (QStringList{first, QStringLiteral("Impostazioni non lette.")}));
            panel<CallTimeBox>(w).T1->setText(QStringLiteral("42"));
            click(panel<CallTimeBox>(w).Salva2);
            QCOMPARE(s.messages().size(), 3);
            QCOMPARE(s.messages().last(), (QStringList{first, QStringLiteral("Impostazione non salvata.")}));
            // The journal of the unfinished write must survive every refused access.
            QVERIFY(QFile::exists(testsupport::journalOf(s.database())));
        }
        readOnly.reset();
        // Going back to the menu and reopening the panel forces a new read, now on a writable
        // file.
        click(w.IlMenu);
        click(w.tempoc);
        QCOMPARE(panel<CallTimeBox>(w).T1->text(), QStringLiteral("25"));
        // That read completed the pending write; its journal is gone and no message was added.
        QVERIFY(!QFile::exists(testsupport::journalOf(s.database())));
        QCOMPARE(s.messages().size(), 3);
        // The unfinished write was undone, so the content equals the snapshot taken before it was
        // left.
        QCOMPARE(testsupport::changes(before, testsupport::snapshot(s.database())), (QMap<QString, QString>{}));
        // A fresh start-up reads the stored size 2 and adds no message.
        QCOMPARE(s.start().SelectedScreenSize(), 2);
        QCOMPARE(s.messages().size(), 3);
    }

    void startupWhileAnotherProgramHoldsTheFile()
    {
        testsupport::Quevset3Fixture s;
        const testsupport::Snapshot before = testsupport::snapshot(s.database());
        testsupport::SqliteFile other(s.database());
        // Another program writes and keeps every reader out past the busy timeout.
        other.run(QStringLiteral("BEGIN EXCLUSIVE"));
        // A real write, so the transaction actually holds the file rather than only having begun.
        other.run(QStringLiteral("UPDATE Radio SET PercorsoURL = PercorsoURL"));
        SplasModule* started = nullptr;
        {
            // One wait of the program's own (150 ms here), never the database layer's 5 s.
            const testsupport::Watchdog waited(std::string("the start-up on a held QV3.mdb"));
            started = &s.start();
        }
        SplasModule& w = *started;
        // Released after start-up and before the panel is opened, so the next read finds the file
        // free.
        other.run(QStringLiteral("ROLLBACK"));
        QCOMPARE(s.messages(), (QList<QStringList>{{QStringLiteral("Archivio QV3.mdb bloccato da un altro programma !"),
                                                    QStringLiteral("Impostazioni non lette: riprovare più tardi.")}}));
        QCOMPARE(w.SelectedScreenSize(), 0);
        QCOMPARE(testsupport::changes(before, testsupport::snapshot(s.database())), (QMap<QString, QString>{}));
        // Once the other program is done, the panels read the file again.
        click(w.tempoc);
        // The fixture's stored call time, read now that the file is free again; the message count
        // stays at the single start-up message.
        QCOMPARE(panel<CallTimeBox>(w).T1->text(), QStringLiteral("5"));
        QCOMPARE(s.messages().size(), 1);
    }

    void failedSaveChangesNothing_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("problem");
        // The enum is stored in the rows as an int and cast back in the test.
        const std::pair<Problem, const char*> problems[] = {
            {Problem::MissingFile, "missing file"}, {Problem::NotADatabase, "not a database"},
            {Problem::ReadOnly, "read-only"},       {Problem::Locked, "locked"},
            {Problem::MissingTable, "missing table"}, {Problem::MissingField, "missing field"}};
        // The rows are every operation crossed with every problem, named like "call time,
        // read-only".
        for (size_t i = 0; i < operations().size(); ++i)
            for (const auto& [p, pname] : problems) {
                // A delete names no field, so a missing column cannot be made for it.
                if (p == Problem::MissingField && operations()[i].field.isEmpty())
                    continue;   // a delete names no field
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(operations()[i].name),
                                                                       QLatin1String(pname))))
                    << int(i) << int(p);
            }
    }
    // The order matters: start and open the panel on a healthy file, then damage it, then
    // snapshot, then add read-only or the lock, then act. The snapshot thus sees the damaged file,
    // and the comparison covers only what the save does.
    void failedSaveChangesNothing()
    {
        QFETCH(int, operation);
        QFETCH(int, problem);
        const Operation& op = operations()[size_t(operation)];
        const auto p = Problem(problem);
        testsupport::Quevset3Fixture s;
        SplasModule& w = s.start();
        w.show();
        op.open(w, s);
        QCOMPARE(s.messages().size(), 0);

        std::unique_ptr<testsupport::ReadOnlyFile> readOnly;
        std::unique_ptr<testsupport::SqliteFile> other;
        switch (p) {
        case Problem::MissingFile: QVERIFY(QFile::remove(s.database())); break;
        case Problem::NotADatabase: {
            QFile f(s.database());
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(4096, 'x'));
            break;
        }
        // Read-only and the lock are applied after the snapshot, below.
        case Problem::ReadOnly: break;
        case Problem::Locked: break;
        case Problem::MissingTable:
            // Renaming keeps the data, so the snapshot comparison still covers it.
            // "Configurazione" becomes "Configurazione_vecchia".
            s.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %1_vecchia").arg(op.table));
            break;
        case Problem::MissingField:
            // With the column renamed, the save's field no longer exists, while the other columns
            // remain.
            s.exec(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %2_vecchio").arg(op.table, op.field));
            break;
        }
        const testsupport::Snapshot before = testsupport::snapshot(s.database());
        if (p == Problem::ReadOnly)
            readOnly = std::make_unique<testsupport::ReadOnlyFile>(s.database());
        if (p == Problem::Locked) {
            // Another program is writing: it holds the file's write lock past the busy timeout.
            other = std::make_unique<testsupport::SqliteFile>(s.database());
            // An immediate transaction takes the write lock but still lets readers in, so only the
            // write is refused. The exclusive variant is tested separately.
            other->run(QStringLiteral("BEGIN IMMEDIATE"));
            other->run(QStringLiteral("UPDATE Radio SET PercorsoURL = PercorsoURL"));
        }

        op.act(w, s);

        // The lock is released and the read-only state undone before the snapshot and messages are
        // read, so both see the file as it is on disk.
        if (other)
            other->run(QStringLiteral("ROLLBACK"));
        other.reset();
        readOnly.reset();
        const QList<QStringList> messages = s.messages();
        QVERIFY2(!messages.isEmpty(), "no message");
        const QStringList& told = messages.last();
        // value() returns an empty string for a missing line, so a short message fails the
        // comparison instead of going out of range.
        QCOMPARE(told.value(0), expectedFirstLine(p, op));
        // Only a lock suggests trying again later; every other problem has the plain second line.
        QCOMPARE(told.value(1), p == Problem::Locked ? QStringLiteral("Impostazione non salvata: riprovare più tardi.")
                                                     : QStringLiteral("Impostazione non salvata."));
        // A delete asks first; otherwise the failure is the one message.
        QCOMPARE(messages.size(), op.field.isEmpty() ? 2 : 1);
        // A missing file cannot be snapshotted; it must simply still be missing.
        if (p == Problem::MissingFile)
            QVERIFY(!QFile::exists(s.database()));
        else
            QCOMPARE(testsupport::changes(before, testsupport::snapshot(s.database())), (QMap<QString, QString>{}));
        // Operations with no check (call pop-up, default chime) have nothing on screen to compare.
        if (op.showsStored)
            QVERIFY2(op.showsStored(w), "the control does not show the stored value");
        // The program goes on: the next command works.
        click(w.IlMenu);
        // Returning to the menu clears Comando, which shows the window still works.
        QVERIFY(w.Comando->text().isEmpty());
    }

    // Another program holds QV3.mdb in an exclusive transaction (no reader gets in) while a save is
    // made: the save is refused after the program's own wait (150 ms here), the open of the file
    // included, never after the database layer's 5 s; told once, and nothing is changed.
    void heldFileRefusedAfterTheProgramsWait_data()
    {
        QTest::addColumn<int>("operation");
        for (size_t i = 0; i < operations().size(); ++i)
            QTest::newRow(operations()[i].name) << int(i);
    }
    void heldFileRefusedAfterTheProgramsWait()
    {
        QFETCH(int, operation);
        const Operation& op = operations()[size_t(operation)];
        testsupport::Quevset3Fixture s;
        SplasModule& w = s.start();
        w.show();
        op.open(w, s);
        QCOMPARE(s.messages().size(), 0);
        const testsupport::Snapshot before = testsupport::snapshot(s.database());
        {
            // Scoped so the other connection rolls back and closes before the snapshot comparison.
            testsupport::SqliteFile other(s.database());
            other.run(QStringLiteral("BEGIN EXCLUSIVE"));
            {
                // The watchdog's scope covers only the save, not the rollback that follows.
                const testsupport::Watchdog waited(QStringLiteral("%1 on a held QV3.mdb").arg(QLatin1String(op.name)));
                op.act(w, s);
            }
            other.run(QStringLiteral("ROLLBACK"));
        }
        const QList<QStringList> messages = s.messages();
        // A delete asks first; otherwise the refusal is the one message.
        QCOMPARE(messages.size(), op.field.isEmpty() ? 2 : 1);
        QCOMPARE(messages.last(), (QStringList{QStringLiteral("Archivio QV3.mdb bloccato da un altro programma !"),
                                               QStringLiteral("Impostazione non salvata: riprovare più tardi.")}));
        QCOMPARE(testsupport::changes(before, testsupport::snapshot(s.database())), (QMap<QString, QString>{}));
    }

    // A save refused under a write lock keeps the typed entry. Pressing save again after the lock
    // is gone stores it without a new message: 25 typed is stored as 25000.
    void savedAgainOnceTheLockIsGone()
    {
        testsupport::Quevset3Fixture s;
        SplasModule& w = s.start();
        click(w.tempoc);
        {
            testsupport::SqliteFile other(s.database());
            other.run(QStringLiteral("BEGIN IMMEDIATE"));
            // Makes the lock hold a real write, as in the other lock tests.
            other.run(QStringLiteral("UPDATE Radio SET PercorsoURL = PercorsoURL"));
            panel<CallTimeBox>(w).T1->setText(QStringLiteral("25"));
            click(panel<CallTimeBox>(w).Salva2);
            other.run(QStringLiteral("ROLLBACK"));
        }
        // Only the refusal was reported.
        QCOMPARE(s.messages().size(), 1);
        QCOMPARE(panel<CallTimeBox>(w).T1->text(), QStringLiteral("25"));   // the entry is kept for another try
        click(panel<CallTimeBox>(w).Salva2);
        QCOMPARE(s.messages().size(), 1);
        // stored() returns the value's type and value, so "real:25000" checks both.
        QCOMPARE(testsupport::stored(s.database(), QStringLiteral("Configurazione"), QStringLiteral("tempochiamata")),
                 QStringLiteral("real:25000"));
    }

    // The accepted range is whole numbers from 1 to 60 written with digits only. A sign, an
    // exponent, a decimal point, a trailing unit, blanks or an overflowing number are all refused.
    void callTimeRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << "";
        QTest::newRow("blank") << " ";
        QTest::newRow("0") << "0";
        QTest::newRow("61") << "61";
        QTest::newRow("-5") << "-5";
        QTest::newRow("abc") << "abc";
        QTest::newRow("1.5") << "1.5";
        QTest::newRow("12s") << "12s";
        QTest::newRow("1e1") << "1e1";
        QTest::newRow("huge") << "99999999999999999999";
        QTest::newRow("+5") << "+5";
    }
    void callTimeRefused()
    {
        QFETCH(QString, typed);
        testsupport::Quevset3Fixture s;
        SplasModule& w = s.start();
        click(w.tempoc);
        const testsupport::Snapshot before = testsupport::snapshot(s.database());
        panel<CallTimeBox>(w).T1->setText(typed);
        click(panel<CallTimeBox>(w).Salva2);
        // A refused entry gives a single one-line message, not the two-line database form.
        QCOMPARE(s.messages(), (QList<QStringList>{{QStringLiteral("Impostare valore compreso fra 1 e 60")}}));
        // The last dialog shown must not offer a confirm button; the message only informs.
        QVERIFY(!s.dialogs.shown.back().texts.contains(QStringLiteral("&Conferma")));
        QCOMPARE(testsupport::changes(before, testsupport::snapshot(s.database())), (QMap<QString, QString>{}));
        // The typed text stays in the field, even when it was refused.
        QCOMPARE(panel<CallTimeBox>(w).T1->text(), typed);
    }

    void callTimeAccepted_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("1") << "1" << "real:1000";
        QTest::newRow("2") << "2" << "real:2000";
        QTest::newRow("59") << "59" << "real:59000";
        QTest::newRow("60") << "60" << "real:60000";
        // Leading zeros are accepted: "007" is read as 7 and stored as 7 × 1000 = 7000.
        QTest::newRow("007") << "007" << "real:7000";
    }
    void callTimeAccepted()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        testsupport::Quevset3Fixture s;
        SplasModule& w = s.start();
        click(w.tempoc);
        panel<CallTimeBox>(w).T1->setText(typed);
        click(panel<CallTimeBox>(w).Salva2);
        QVERIFY(s.messages().isEmpty());
        QCOMPARE(testsupport::stored(s.database(), QStringLiteral("Configurazione"), QStringLiteral("tempochiamata")), stored);
    }

    // The paths hold quotes, wildcard characters used by SQL LIKE and file patterns, SQL text and
    // accented letters. Each must be stored, listed, set as the default, played and deleted
    // exactly as given.
    void chimePathsKeptExactly_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("apostrophe") << "/suoni/l'allarme.wav";
        QTest::newRow("brackets") << "/suoni/[campana].wav";
        QTest::newRow("star") << "/suoni/*.wav";
        QTest::newRow("percent") << "/suoni/100%.wav";
        QTest::newRow("all of them") << "/suoni/a'b[c]*d%e_f?.wav";
        QTest::newRow("SQL text") << "/suoni/x'); DELETE FROM DinDon; --.wav";
        QTest::newRow("quotes") << "/suoni/\"detto\".wav";
        QTest::newRow("accents") << "/suoni/perché più.wav";
    }
    void chimePathsKeptExactly()
    {
        QFETCH(QString, path);
        testsupport::Quevset3Fixture s;
        SplasModule& w = s.start();
        click(w.PushButton1);
        s.dialogs.fileAnswers.push_back(path);
        click(panel<ChimeBox>(w).btnDD[3]);
        // The fixture's 5 chimes plus the new one, which lands at row 5.
        QCOMPARE(panel<ChimeBox>(w).Data3->rowCount(), 6);
        QCOMPARE(testsupport::stored(s.database(), QStringLiteral("DinDon"), QStringLiteral("dindon"), 5),
                 QStringLiteral("text:") + path);
        // Row 0 keeps its stored text, so the new path did not alter any other row.
        QCOMPARE(testsupport::stored(s.database(), QStringLiteral("DinDon"), QStringLiteral("dindon"), 0),
                 QStringLiteral("text:QV3DinDon\\campanello.wav"));
        // Found in the list exactly as typed, and copied exactly as the chime.
        QCOMPARE(panel<ChimeBox>(w).gridDD->model()->index(5, 0).data().toString(), path);
        // btnDD[1] copies the selected chime into Configurazione's dindon, which makes it the
        // default.
        panel<ChimeBox>(w).Data3->selectRow(5);
        click(panel<ChimeBox>(w).btnDD[1]);
        QCOMPARE(testsupport::stored(s.database(), QStringLiteral("Configurazione"), QStringLiteral("dindon")),
                 QStringLiteral("text:") + path);
        click(panel<ChimeBox>(w).btnDD[4]);
        // btnDD[4] plays the chime; the fixture's sound records the path it was given.
        QCOMPARE(s.sound.played.value(0), path);
        // Deleting it removes that row and no other.
        panel<ChimeBox>(w).Data3->selectRow(5);
        // The delete asks for confirmation first; the answer is queued before the click.
        s.answerNextMessage(true);
        click(panel<ChimeBox>(w).btnDD[2]);
        QCOMPARE(panel<ChimeBox>(w).Data3->rowCount(), 5);
        // Row 4, the last of the original five, is unchanged after the delete.
        QCOMPARE(testsupport::stored(s.database(), QStringLiteral("DinDon"), QStringLiteral("dindon"), 4),
                 QStringLiteral("text:doorbell2.wav"));
    }

    void chimeAddFailureReported()
    {
        testsupport::Quevset3Fixture s;
        SplasModule& w = s.start();
        click(w.PushButton1);
        const testsupport::Snapshot before = testsupport::snapshot(s.database());
        // A path longer than the field holds.
        s.dialogs.fileAnswers.push_back(QStringLiteral("/suoni/") + QString(300, QLatin1Char('a'))
                                        + QStringLiteral(".wav"));
        click(panel<ChimeBox>(w).btnDD[3]);
        // The database refusing the value is reported as a two-line message naming table and file.
        QCOMPARE(s.messages(), (QList<QStringList>{{QStringLiteral("Valore non accettato da DinDon di QV3.mdb !"),
                                                    QStringLiteral("Impostazione non salvata.")}}));
        QCOMPARE(testsupport::changes(before, testsupport::snapshot(s.database())), (QMap<QString, QString>{}));
        QCOMPARE(panel<ChimeBox>(w).Data3->rowCount(), 5);
        // The list still works.
        s.dialogs.fileAnswers.push_back(QStringLiteral("/suoni/corto.wav"));
        // After the failure, a short path is added normally, giving 6 rows.
        click(panel<ChimeBox>(w).btnDD[3]);
        QCOMPARE(panel<ChimeBox>(w).Data3->rowCount(), 6);
    }

    // Generation 3 gives two lines for an error. Generation 2 adds the error's own text as a third
    // line, and it uses the reading wording for Access::Reading.
    void problemLinesOfBothGenerations()
    {
        // Built directly, with no database, so only the line-building is tested.
        const dao::Error locked(dao::Error::Locked, QStringLiteral("Impossibile aggiornare."));
        const QStringList three = settings_common::databaseProblemLines(settings::kGeneration3, locked,
                                                                        QStringLiteral("QV3.mdb"), QStringLiteral("DinDon"),
                                                                        settings_common::Access::Saving);
        QCOMPARE(three.size(), 2);
        const QStringList two = settings_common::databaseProblemLines(settings::kGeneration2, locked,
                                                                      QStringLiteral("QV2.mdb"), QStringLiteral("DinDon"),
                                                                      settings_common::Access::Reading);
        QCOMPARE(two, (QStringList{QStringLiteral("Archivio QV2.mdb bloccato da un altro programma !"),
                                   QStringLiteral("Impostazioni non lette: riprovare più tardi."),
                                   QStringLiteral("Impossibile aggiornare.")}));
    }
};

QUEVORA_TEST(DatabaseProblemTest)

#include "DatabaseProblemTest.moc"
