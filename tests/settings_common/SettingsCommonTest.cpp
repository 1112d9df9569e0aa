// What both settings programs share, run on each generation's own database (QV2.mdb, QV3.mdb
// built from the shipped SQL): the display options of Configurazione, the chime list, the start
// window's single copy and exit question, the wording of database problems.
#include "support/TestMain.h"
#include "platform/media/SoundDevice.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/SingleCopy.h"
#include "platform/ui/Twips.h"
#include "settings_common/ChimeList.h"
#include "settings_common/DisplayOptions.h"
#include "settings_common/SettingsProgram.h"
#include "settings_common/SettingsStore.h"
#include "settings_common/StartWindow.h"
#include "platform/dao/DataControl.h"
#include "settings_data/ArchiveVersion.h"
#include "settings_data/CallBackgrounds.h"
#include "settings_data/ChimeRows.h"
#include "settings_data/Decorations.h"
#include "settings_data/LayoutLibrary.h"
#include "settings_data/LayoutRow.h"
#include "settings_data/NamedRows.h"
#include "settings_data/PlaylistDefaults.h"
#include "settings_data/PostazioneUtente.h"
#include "settings_data/RadioStations.h"
#include "settings_data/TgPage.h"
#include "settings_data/WeatherTowns.h"
#include "settings_data/YouTubeLists.h"
#include "shared_windows/FormUscita.h"
#include "support/ProgramFolder.h"
#include "support/RecordingMedia.h"
#include "support/ScriptedDialogs.h"
#include "support/ShippedDatabase.h"
#include "support/Snapshot.h"
#include "support/SqliteFile.h"
#include "support/Files.h"
#include "support/WindowThreadWatchdog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <sqlite3.h>

namespace {

// A program folder of one generation with its shipped settings database.
struct Folder {
    // `folderName`: what the folder's name begins with.
    explicit Folder(int generationNumber, const QString& folderName = {})
        : dir(folderName), program(generationNumber == 2 ? settings::kGeneration2 : settings::kGeneration3)
    {
        // Builds the generation's settings database from its shipped SQL inside the temporary
        // folder; the path kept here is the one every snapshot, stored() look-up and lock in the
        // tests is taken on.
        database = dir.addDatabase(generationNumber == 2 ? testsupport::Shipped::QV2 : testsupport::Shipped::QV3,
                                   testsupport::From::Sql);
        // Both folders point at the temporary folder, so the program's file, its second file and
        // its single-copy marker are all looked for there, and two Folders never see each other's.
        program.ProgramFolder = dir.path();
        program.SingleCopyFolder = dir.path();
        // Message windows and sounds go to recorders instead of the screen and the speakers; the
        // tests read back what was shown and played through these two members.
        program.dialogs = &dialogs;
        program.sound = &sound;
        // The program's own wait on a busy file, in milliseconds; the held-file tests check that a
        // refusal comes within a bound far below the database layer's 5 s, which only holds if
        // this short wait is the one used.
        program.busyTimeoutMs = 100;
    }
    // Gathers, in the order shown, the texts of every MsgForm window, leaving out empty texts, the
    // caption that begins "Messaggio x te" and the two button captions, so only the message lines
    // remain; several windows' lines run on in one list.
    QStringList messages() const
    {
        QStringList lines;
        for (const auto& s : dialogs.shown)
            if (s.windowName == QLatin1String("MsgForm"))
                for (const QString& t : s.texts)
                    if (!t.isEmpty() && !t.startsWith(QLatin1String("Messaggio x te")) && t != QLatin1String("C&hiudi")
                        && t != QLatin1String("&Conferma"))
                        lines << t;
        return lines;
    }
    // Reads one field of the Configurazione table straight from the file, in the "type:value" form
    // the tests compare against, for example "int:1" or "text:/suoni/x.wav".
    QString configurazione(const QString& field) const
    {
        return testsupport::stored(database, QStringLiteral("Configurazione"), field);
    }

    // Declared first so it is built before the database is added to it and destroyed last, after
    // the program and recorders that were handed its path.
    testsupport::ProgramFolder dir;
    // Filled in the constructor body, after dir exists, not in the initializer list.
    QString database;
    // Must be declared before program, since the constructor stores its address in
    // program.dialogs.
    testsupport::ScriptedDialogs dialogs;
    // Records each file handed to the sound device; the chime preview test reads its played list.
    testsupport::RecordingSound sound;
    // Starts as a copy of the generation's description; the constructor then points its folders,
    // dialogs, sound and wait at this Folder's own.
    settings_common::SettingsProgram program;
    // Parent widget handed to every settings call that may show a window.
    QWidget owner;
};

// Adds only the generation column; each test's _data adds its own rows after calling it.
void addGenerations()
{
    QTest::addColumn<int>("generation");
}

// What came of a store's read or save of a file another program holds: whether the store refused
// it as held, in its own way of saying so, and what it said.
struct StoreSeen {
    // True when the store refused the access as held by another program.
    bool held = false;
    // The store's own words, or "went through" when nothing was refused, printed when a check
    // fails.
    QString said;
};

// Turns a returned Outcome into what the tests compare; a successful outcome is reported as "went
// through" rather than its text, so a failure message says plainly that the held file was not
// noticed.
StoreSeen seenAs(const settings::Outcome& outcome)
{
    return {outcome.held(), outcome.ok() ? QStringLiteral("went through") : outcome.text};
}

// A store that raises dao::Error: the error as the store's outcome.
StoreSeen seenRaised(const std::function<void()>& access)
{
    // Runs a store that reports trouble by raising; only a dao::Error is caught and judged through
    // Outcome::fromError, so raising and returning stores are compared by the same rule, and any
    // other exception goes on to the test framework.
    try {
        access();
    } catch (const dao::Error& e) {
        return seenAs(settings::Outcome::fromError(e));
    }
    // Nothing was raised: the access went through, which the test counts as not held.
    return {false, QStringLiteral("went through")};
}

// One read or save of a settings-database store, handed the program's file as the settings
// programs hand it: settingsFile(), or secondSettingsFile() for QV3A.mdb.
struct StoreAccess {
    // Shown in the data row's name.
    const char* name;
    // The generations whose programs have this store; a row is made for each.
    std::vector<int> generations;
    // When true, the lock is taken on the second file instead of the main one, and the access must
    // be handed secondSettingsFile().
    bool secondFile;   // QV3A.mdb
    // When true, the access is also run while another connection only holds a write lock, where
    // reads are expected to go on.
    bool saves;        // a save is also refused while another program's write is under way
    // Runs the access against the program's file and reports how it ended.
    std::function<StoreSeen(const settings_common::SettingsProgram&)> access;
};

// Built once and kept for the whole run, so the index stored in each data row by
// everyStoreGivesUpAfterTheProgramsWait_data still names the same entry when the test looks it up;
// new entries can be appended, but the list must not be reordered while rows refer to it by index.
const std::vector<StoreAccess>& storeAccesses()
{
    using P = const settings_common::SettingsProgram&;
    using namespace settings;
    // Each save below writes a value that would show up in a snapshot if it went through, so the
    // "nothing changed" check in the test can notice a save that slipped past the lock.
    static const std::vector<StoreAccess> accesses{
        {"Configurazione read", {2, 3}, false, false,
         [](P p) { return seenAs(readConfigurazione(p.settingsFile()).outcome); }},
        {"Configurazione save", {2, 3}, false, true,
         [](P p) { return seenAs(saveConfigField(p.settingsFile(), ConfigField::dindon, "/suoni/x.wav")); }},
        {"layout table read", {2, 3}, false, false,
         [](P p) { return seenAs(readLayoutTable(p.settingsFile(), "Layout1", p.generation).outcome); }},
        {"layout table save", {2, 3}, false, true,
         [](P p) {
             // One default row for each layout row of the generation, so the save gets the full
             // table size the generation expects.
             const std::vector<LayoutRow> rows(size_t(p.generation.layoutRows));
             // Every field of every row is marked for writing, so the save has something to
             // change.
             return seenAs(writeLayoutTable(p.settingsFile(), "Layout1", p.generation, rows,
                                            [](int) { return kAllLayoutFields; }));
         }},
        {"operators read", {2, 3}, false, false,
         [](P p) { return seenRaised([&] { NamedRows(p.settingsFile(), kOperatorTable, "N", "F").read(); }); }},
        {"operators add", {2, 3}, false, true,
         [](P p) {
             // Adds a named row; under a lock it must fail before the row reaches the file.
             return seenRaised([&] { NamedRows(p.settingsFile(), kOperatorTable, "N", "F").add("Nuovo", ""); });
         }},
        {"operator name look-up", {2, 3}, false, false,
         [](P p) { return seenRaised([&] { findStoredName(p.settingsFile(), kOperatorTable, "Nuovo"); }); }},
        {"radio stations read", {2, 3}, false, false,
         [](P p) { return seenRaised([&] { NamedRows(p.settingsFile(), kRadioTable, "N", "U").read(); }); }},
        {"radio station add", {2, 3}, false, true,
         [](P p) {
             // Same as the operator add, on the radio station table with a URL as the second
             // field.
             return seenRaised([&] { NamedRows(p.settingsFile(), kRadioTable, "N", "U").add("Nuova", "http://r"); });
         }},
        {"chime list read", {2, 3}, false, false,
         [](P p) { return seenRaised([&] { ChimeRows(p.settingsFile(), "Percorso").read(); }); }},
        {"chime list add", {2, 3}, false, true,
         [](P p) { return seenRaised([&] { ChimeRows(p.settingsFile(), "Percorso").add("/suoni/x.wav"); }); }},
        {"one-row table read", {2, 3}, false, false,
         [](P p) {
             // Reads the dindon field of the first Configurazione row through the generic one-row
             // reader, the same path readSettings takes.
             return seenRaised([&] { settings_common::readFirstRow(p.settingsFile(), "Configurazione", {"dindon"}); });
         }},
        {"one-row table save", {2, 3}, false, true,
         [](P p) {
             // Saves one field of the first row through the generic writer; the value differs from
             // the shipped one, so a save that got through would show.
             return seenRaised(
                 [&] { settings_common::saveFirstRow(p.settingsFile(), "Configurazione", {{"dindon", "/x.wav"}}); });
         }},
        {"second file's one-row table read", {3}, true, false,
         [](P p) {
             // The second file exists only in generation 3, hence the single generation in this
             // entry and the next.
             return seenRaised([&] { settings_common::readFirstRow(p.secondSettingsFile(), "TG", {"NomeTG"}); });
         }},
        {"second file's one-row table save", {3}, true, true,
         [](P p) {
             // Same as the read above, but a save.
             return seenRaised([&] { settings_common::saveFirstRow(p.secondSettingsFile(), "TG", {{"NomeTG", "X"}}); });
         }},
        {"radio stations of the desk read", {2, 3}, false, false,
         [](P p) {
             // A data control local to this call; opening the station list on it is the whole
             // access.
             dao::DataControl control;
             // The open itself is what must give up on the held file.
             return seenRaised([&] { openRadioStations(control, p.settingsFile()); });
         }},
        {"weather towns read", {2, 3}, false, false,
         [](P p) { return seenRaised([&] { TownList(p.settingsFile()).readAll(); }); }},
        {"weather towns search", {2, 3}, false, false,
         [](P p) { return seenRaised([&] { TownList(p.settingsFile()).search("Ro"); }); }},
        {"stored weather town read", {2, 3}, false, false,
         [](P p) { return seenRaised([&] { readStoredTown(p.settingsFile()); }); }},
        {"layout descriptions read", {2, 3}, false, false,
         [](P p) { return seenRaised([&] { LayoutLibrary(p.settingsFile(), p.generation).readDescriptions(); }); }},
        {"layout descriptions save", {2, 3}, false, true,
         [](P p) {
             // Ten descriptions of the same name and text are saved in one call.
             return seenRaised([&] {
                 // The library is built for the generation, since the generations keep their
                 // layouts differently.
                 LayoutLibrary(p.settingsFile(), p.generation)
                     .saveDescriptions(std::vector<LayoutDescription>(10, {"Nome", "Descrizione"}));
             });
         }},
        {"default layout read", {2, 3}, false, false,
         [](P p) { return seenAs(LayoutLibrary(p.settingsFile(), p.generation).readDefaultLayout().outcome); }},
        {"default layout save", {2, 3}, false, true,
         [](P p) { return seenAs(LayoutLibrary(p.settingsFile(), p.generation).setDefaultLayout(3)); }},
        {"layout copy", {2, 3}, false, true,
         [](P p) { return seenAs(LayoutLibrary(p.settingsFile(), p.generation).copyLayout(0, 2)); }},
        {"layout reset", {2, 3}, false, true,
         [](P p) { return seenAs(LayoutLibrary(p.settingsFile(), p.generation).resetLayout(2)); }},
        {"photo interval read", {2, 3}, false, false,
         [](P p) { return seenRaised([&] { readPhotoInterval(p.settingsFile()); }); }},
        {"default playlist read", {2, 3}, false, false,
         [](P p) { return seenRaised([&] { readDefaultPlaylist(p.settingsFile(), PlaylistDefault::Video); }); }},
        {"default playlist save", {2, 3}, false, true,
         [](P p) { return seenAs(storeDefaultPlaylist(p.settingsFile(), PlaylistDefault::Photo, "foto.txt", 5000)); }},
        {"operators of the desk read", {2, 3}, false, false,
         [](P p) { return seenAs(readOperators(p.settingsFile()).outcome); }},
        {"operator of each counter read", {2}, false, false,
         [](P p) { return seenAs(readOperatorAssignment(p.settingsFile(), p.generation).outcome); }},
        {"operator of a counter save", {2}, false, true,
         [](P p) { return seenAs(assignOperator(p.settingsFile(), 1, 1, p.generation)); }},
        {"numbering of the console read", {2}, false, false,
         [](P p) { return seenAs(readNumbering(p.settingsFile()).outcome); }},
        // A version that cannot be read is shown empty.
        {"archive version read", {2}, false, false,
         [](P p) {
             // The archive version is read without an Outcome and without raising.
             const ArchiveVersion v = readArchiveVersion(p.settingsFile());
             // Held is judged from an empty number and date, which is how this read shows a
             // version it could not read; said shows both, joined by a space, so a failure prints
             // what was read.
             return StoreSeen{v.number.isEmpty() && v.date.isEmpty(), v.number + QStringLiteral(" ") + v.date};
         }},
        {"decorations read", {3}, false, false,
         [](P p) { return seenRaised([&] { Decorations(p.settingsFile()).read(1); }); }},
        {"decoration picker read", {3}, false, false,
         [](P p) { return seenAs(readDecorations(p.settingsFile(), 2).outcome); }},
        {"decoration record", {3}, false, true,
         [](P p) { return seenRaised([&] { Decorations(p.settingsFile()).record(1, "nuova.png"); }); }},
        {"decoration delete", {3}, false, true,
         [](P p) { return seenRaised([&] { Decorations(p.settingsFile()).remove(500); }); }},
        {"YouTube lists read", {3}, false, false,
         [](P p) { return seenRaised([&] { YouTubeLists(p.settingsFile()).read(); }); }},
        {"YouTube title look-up", {3}, false, false,
         [](P p) { return seenRaised([&] { YouTubeLists(p.settingsFile()).titleTaken("Nuova"); }); }},
        {"YouTube list add", {3}, false, true,
         [](P p) { return seenRaised([&] { YouTubeLists(p.settingsFile()).add("Nuova", "http://yt"); }); }},
        {"YouTube list delete", {3}, false, true,
         [](P p) { return seenRaised([&] { YouTubeLists(p.settingsFile()).remove("Nuova"); }); }},
        {"default YouTube list save", {3}, false, true,
         [](P p) { return seenAs(YouTubeLists(p.settingsFile()).setDefault("http://yt")); }},
        {"TV-news page read", {3}, true, false,
         [](P p) { return seenRaised([&] { readTgPage(p.secondSettingsFile()); }); }},
        {"TV-news page save", {3}, true, true,
         [](P p) { return seenRaised([&] { storeTgPage(p.secondSettingsFile(), {"TG", "http://tg"}); }); }},
        {"call background save", {3}, true, true,
         [](P p) { return seenRaised([&] { storeCallBackground(p.secondSettingsFile(), 0, "sfondo.jpg"); }); }},
    };
    // The same static vector on every call, which keeps indices stable between the data function
    // and the test.
    return accesses;
}

}  // namespace

// Each test that touches a file builds its own Folder, so tests and rows share no database,
// messages or program state.
class SettingsCommonTest : public QObject {
    Q_OBJECT
private slots:
    // Accepted text is a whole number from 1 to 60 with surrounding blanks allowed; 0 in the
    // seconds column stands for refused, since an accepted value is never below 1.
    void callSecondsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        // Refusal is given as 0 because the test maps an empty optional to 0.
        QTest::addColumn<int>("seconds");   // 0: refused
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("60") << "60" << 60;
        // Blanks around the number are dropped before it is judged.
        QTest::newRow("blanks") << "  30 " << 30;
        // "060" is read as 60, not as a different base.
        QTest::newRow("leading zeros") << "060" << 60;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("61") << "61" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("letters") << "abc" << 0;
        QTest::newRow("negative") << "-1" << 0;
        QTest::newRow("fraction") << "1,5" << 0;
        QTest::newRow("unit") << "10s" << 0;
        // 4294967297 is 2^32 + 1; a parse that kept only the low 32 bits would get 1 and accept
        // it, so this row needs the whole number judged.
        QTest::newRow("overflow") << "4294967297" << 0;
    }
    void callSecondsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(int, seconds);
        // value_or(0) turns a refusal into 0, matching the table's convention.
        QCOMPARE(settings_common::callSecondsFromText(typed).value_or(0), seconds);
    }

    // The stored column is the raw field in "type:value" form: seconds are kept as a real number
    // of milliseconds, so 1 becomes 1000 and 60 becomes 60000.
    void callTimeSavedInEachGeneration_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");    // "" when refused
        for (int g : {2, 3}) {
            // Typed "1" gives 1 × 1000 = 1000 ms in the field.
            QTest::addRow("gen %d, 1", g) << g << "1" << "real:1000";
            QTest::addRow("gen %d, 60", g) << g << "60" << "real:60000";
            // Out-of-range text stores nothing, marked by an empty stored column.
            QTest::addRow("gen %d, 0", g) << g << "0" << "";
            QTest::addRow("gen %d, 61", g) << g << "61" << "";
        }
    }
    void callTimeSavedInEachGeneration()
    {
        QFETCH(int, generation);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        // A fresh folder per row, so each row starts from the shipped values.
        Folder f(generation);
        // Whole-database snapshot, so a change to any other field or table would also show in the
        // comparison below.
        const auto before = testsupport::snapshot(f.database);
        // The save reports success exactly when the row expects a stored value.
        QCOMPARE(settings_common::saveCallTime(f.program, typed, &f.owner), !stored.isEmpty());
        const auto changed = testsupport::changes(before, testsupport::snapshot(f.database));
        // A refused value leaves the file untouched and says the accepted range in one message
        // line.
        if (stored.isEmpty()) {
            QVERIFY(changed.isEmpty());
            QCOMPARE(f.messages(), QStringList{QStringLiteral("Impostare valore compreso fra 1 e 60")});
        } else {
            // Only tempochiamata of the first Configurazione row changes, in the "Table#row.field"
            // key form of changes().
            QCOMPARE(changed, (QMap<QString, QString>{{QStringLiteral("Configurazione#1.tempochiamata"), stored}}));
            QVERIFY(f.messages().isEmpty());
            // Reading back converts milliseconds to seconds again: 60000 is shown as "60", the
            // text that was typed.
            QCOMPARE(settings_common::readCallTimeText(f.program, &f.owner).value_or(QString()), typed);
        }
    }

    // Both generations run the same checks on their own database.
    void screenSizeAndPopupInEachGeneration_data()
    {
        addGenerations();
        QTest::newRow("generation 2") << 2;
        QTest::newRow("generation 3") << 3;
    }
    void screenSizeAndPopupInEachGeneration()
    {
        QFETCH(int, generation);
        Folder f(generation);
        // Each accepted code is saved, found in MisuraFormWH as an int and read back unchanged.
        for (int code : {1, 2, 3}) {
            QVERIFY(settings_common::saveScreenSize(f.program, code, &f.owner));
            QCOMPARE(f.configurazione(QStringLiteral("MisuraFormWH")), QStringLiteral("int:%1").arg(code));
            QCOMPARE(settings_common::readScreenSize(f.program, &f.owner).value_or(-1), code);
        }
        // Codes 0 and 4 lie outside 1 to 3; both must be refused without touching the file.
        const auto before = testsupport::snapshot(f.database);
        QVERIFY(!settings_common::saveScreenSize(f.program, 0, &f.owner));
        QVERIFY(!settings_common::saveScreenSize(f.program, 4, &f.owner));
        QVERIFY(testsupport::changes(before, testsupport::snapshot(f.database)).isEmpty());

        // The popup choice is stored as an int: false as 0, true as -1.
        QVERIFY(settings_common::saveCallPopup(f.program, false, &f.owner));
        QCOMPARE(f.configurazione(QStringLiteral("avviso")), QStringLiteral("int:0"));
        // The read's value() is compared with an optional holding false.
        QCOMPARE(settings_common::readCallPopup(f.program, &f.owner).value(), std::optional<bool>(false));
        QVERIFY(settings_common::saveCallPopup(f.program, true, &f.owner));
        QCOMPARE(f.configurazione(QStringLiteral("avviso")), QStringLiteral("int:-1"));
        // No message was shown for any of these saves or reads.
        QVERIFY(f.messages().isEmpty());
    }

    // The second screen's left edge in twips is its pixel width times 15 plus 20: 1920 × 15 + 20 =
    // 28820 and 1024 × 15 + 20 = 15380.
    void secondScreenLeft()
    {
        QCOMPARE(settings_common::secondScreenLeft(1920), 28820);
        QCOMPARE(settings_common::secondScreenLeft(1024), 15380);
    }

    // Another program holds the settings file in an exclusive transaction (no reader gets in): the
    // reads and saves the programs tell through their message window (Configurazione, the one-row
    // tables, the chime list) give up after the program's own wait (100 ms here), the open of the
    // file included, never after the database layer's 5 s; each is told once as held, and nothing
    // is changed. Every store's own refusal is in everyStoreGivesUpAfterTheProgramsWait.
    void heldFileGivenUpAfterTheProgramsWait_data()
    {
        // One row per generation and access, named after both.
        QTest::addColumn<int>("generation");
        QTest::addColumn<QString>("access");
        // The access names are matched by text in the test body, so a new name here needs a
        // matching branch there.
        for (int g : {2, 3})
            for (const char* access : {"Configurazione read", "Configurazione save", "one-row read", "one-row save",
                                       "second file read", "second file save", "chime list read", "chime list add"}) {
                // Rows for the second file are made only for generation 3.
                if (g == 2 && QByteArray(access).startsWith("second"))
                    continue;   // generation 2 has one file
                // The generation and access name make up the row name.
                QTest::addRow("gen %d, %s", g, access) << g << QString::fromLatin1(access);
            }
    }
    // Covers the accesses that speak through the message window; the store level is covered by
    // everyStoreGivesUpAfterTheProgramsWait.
    void heldFileGivenUpAfterTheProgramsWait()
    {
        QFETCH(int, generation);
        QFETCH(QString, access);
        Folder f(generation);
        // The file to lock: the main database unless the access is on the second file.
        QString file = f.database;
        if (access.startsWith(u"second")) {
            // The second file is added only for the rows that use it.
            file = f.dir.addDatabase(testsupport::Shipped::QV3A, testsupport::From::Sql);
            // The lock must land on the very path the program opens, or the test would pass
            // without meeting a held file.
            QCOMPARE(file, f.program.secondSettingsFile().path);
        }
        // Built before the lock is taken, so only the load or add below runs while the file is
        // held.
        settings_common::ChimeList list(f.program, &f.owner);
        // Taken before the exclusive lock, while the file can still be read.
        const testsupport::Snapshot before = testsupport::snapshot(file);
        // A second connection of its own, so the lock is held by another program as far as the
        // settings code can tell.
        testsupport::SqliteFile other(file);
        other.run(QStringLiteral("BEGIN EXCLUSIVE"));
        // Starts true, so an access that failed to run at all is not mistaken for a refusal.
        bool done = true;
        {
            // Scoped to the block, so it covers only the access.
            const testsupport::Watchdog waited(access + QStringLiteral(" on a held file"));
            if (access == u"Configurazione read")
                done = settings_common::readScreenSize(f.program, &f.owner).has_value();
            else if (access == u"Configurazione save")
                done = settings_common::saveScreenSize(f.program, 1, &f.owner);
            else if (access == u"one-row read")
                done = settings_common::readSettings(f.program, QStringLiteral("Avviso"), {QStringLiteral("Tipo")}, &f.owner)
                           .has_value();
            else if (access == u"one-row save")
                done = settings_common::saveSettings(f.program, QStringLiteral("Avviso"), {{QStringLiteral("Tipo"), 1}},
                                                     &f.owner);
            else if (access == u"second file read")
                done = settings_common::readSettings(f.program, QStringLiteral("TG"), {QStringLiteral("NomeTG")}, &f.owner,
                                                     true)
                           .has_value();
            else if (access == u"second file save")
                done = settings_common::saveSettings(f.program, QStringLiteral("TG"), {{QStringLiteral("NomeTG"), "X"}},
                                                     &f.owner, true);
            else if (access == u"chime list read")
                done = list.load();
            else {
                // Queues the file the add's chooser returns, so the add goes all the way to the
                // save instead of stopping at an empty choice.
                f.dialogs.fileAnswers.push_back(QStringLiteral("/suoni/nuovo.wav"));
                done = list.add();
            }
        }
        // Released before any check can return early and before the after-snapshot, which could
        // not read an exclusively held file.
        other.run(QStringLiteral("ROLLBACK"));
        QVERIFY(!done);
        // The messages name the file by its name only, not its path.
        const QString name = QFileInfo(file).fileName();
        const QStringList told = f.messages();
        // On failure the lines are printed joined by " / ".
        QVERIFY2(told.size() >= 2, qPrintable(told.join(QStringLiteral(" / "))));
        // The first line says the file is held; the second depends on whether the access read or
        // saved, both asking to try again later.
        QCOMPARE(told.mid(0, 2),
                 (QStringList{QStringLiteral("Archivio %1 bloccato da un altro programma !").arg(name),
                              access.endsWith(u"read") ? QStringLiteral("Impostazioni non lette: riprovare più tardi.")
                                                       : QStringLiteral("Impostazione non salvata: riprovare più tardi.")}));
        // Exactly one message window, so the file being held is told once, not once per retry or
        // layer.
        QCOMPARE(std::count_if(f.dialogs.shown.begin(), f.dialogs.shown.end(),
                               [](const auto& shown) { return shown.windowName == QLatin1String("MsgForm"); }),
                 1);
        // Nothing in the locked file changed, including for the save accesses.
        QCOMPARE(testsupport::changes(before, testsupport::snapshot(file)), (QMap<QString, QString>{}));
    }

    // Every store of the settings databases, handed the program's file as the settings programs hand
    // it, gives up on a file another program holds after the program's own wait (100 ms here), the
    // open of the file included, never after the database layer's 5 s: refused as held, in the
    // store's own way, with nothing changed. "exclusive": another program's transaction holds the
    // whole file (no reader gets in); "write": another program's write is under way (reads go on,
    // a save waits for the file).
    void everyStoreGivesUpAfterTheProgramsWait_data()
    {
        // The store column is an index into storeAccesses().
        QTest::addColumn<int>("generation");
        QTest::addColumn<int>("store");
        QTest::addColumn<QString>("hold");
        // Rows come in table order, so row names follow the table.
        const std::vector<StoreAccess>& accesses = storeAccesses();
        for (size_t i = 0; i < accesses.size(); ++i)
            for (int g : accesses[i].generations)
                for (const char* hold : {"exclusive", "write"})
                    if (accesses[i].saves || QByteArray(hold) == "exclusive")
                        QTest::addRow("gen %d, %s, %s", g, accesses[i].name, hold)
                            << g << int(i) << QString::fromLatin1(hold);
    }
    void everyStoreGivesUpAfterTheProgramsWait()
    {
        QFETCH(int, generation);
        QFETCH(int, store);
        QFETCH(QString, hold);
        // Looks up the same static entry the data row was made from.
        const StoreAccess& access = storeAccesses()[size_t(store)];
        Folder f(generation);
        // Generation 3 always gets its second file; generation 2 gets none, and no access listed
        // for generation 2 uses it.
        const QString second =
            generation == 3 ? f.dir.addDatabase(testsupport::Shipped::QV3A, testsupport::From::Sql) : QString();
        // The lock goes on the file this access actually touches.
        const QString file = access.secondFile ? second : f.database;
        // Taken before the lock, while the file can still be read.
        const testsupport::Snapshot before = testsupport::snapshot(file);
        testsupport::SqliteFile other(file);
        // The hold column picks the lock: "exclusive" keeps readers out too, "write" lets reads go
        // on and makes saves wait.
        other.run(hold == u"exclusive" ? QStringLiteral("BEGIN EXCLUSIVE") : QStringLiteral("BEGIN IMMEDIATE"));
        // Times only the access itself, opening the file included.
        QElapsedTimer waited;
        waited.start();
        const StoreSeen seen = access.access(f.program);
        const qint64 ms = waited.elapsed();
        // Released before the checks, so an early return leaves no lock and the after-snapshot can
        // read the file.
        other.run(QStringLiteral("ROLLBACK"));
        // On failure, prints what the store said, or "went through" if it was not refused.
        QVERIFY2(seen.held, qPrintable(seen.said));
        // The program waits 100 ms; the layer's own wait is 5 s. The bound leaves a loaded machine
        // room and still tells the two apart.
        QVERIFY2(ms < 2500, qPrintable(QStringLiteral("gave up after %1 ms").arg(ms)));
        // Nothing changed in the file, whatever the store reported.
        QCOMPARE(testsupport::changes(before, testsupport::snapshot(file)), (QMap<QString, QString>{}));
    }

    void chimeListInEachGeneration_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<QString>("filter");
        // The chooser's filter text is compared verbatim, so each generation's exact string is
        // kept here as the program passes it.
        QTest::newRow("generation 2") << 2 << "File Suono (*.wav)|*.wav";
        QTest::newRow("generation 3") << 3 << "File Suono (*.wav) )|*.wav";
    }
    void chimeListInEachGeneration()
    {
        QFETCH(int, generation);
        QFETCH(QString, filter);
        Folder f(generation);
        // The list reads the chime table of the folder's database.
        settings_common::ChimeList list(f.program, &f.owner);
        QVERIFY(list.load());
        // The shipped row count, used to find the added row and to check the count after deletion.
        const int shipped = list.rowCount();
        QVERIFY(shipped >= 1);

        // Added at the end, exactly as chosen.
        const QString path = QStringLiteral("/suoni/l'eco [2] *%.wav");
        // The chooser's queued answer, taken by add().
        f.dialogs.fileAnswers.push_back(path);
        QVERIFY(list.add());
        // The chooser is the last window shown, and its second text is the filter.
        QCOMPARE(f.dialogs.shown.back().texts.value(1), filter);
        QCOMPARE(list.rowCount(), shipped + 1);
        // Rows count from 0, so the row at index shipped is the one just added at the end.
        QCOMPARE(testsupport::stored(f.database, QStringLiteral("DinDon"), QStringLiteral("dindon"), shipped),
                 QStringLiteral("text:") + path);

        // Chosen as the chime.
        list.selectRow(shipped);
        QVERIFY(list.setDefault());
        // The chosen path goes into Configurazione.dindon as text.
        QCOMPARE(f.configurazione(QStringLiteral("dindon")), QStringLiteral("text:") + path);
        QCOMPARE(f.messages().last(), QStringLiteral("DinDon predefinito impostato !"));

        // The preview plays the selected row's path through the recording device.
        list.preview();
        QCOMPARE(f.sound.played, QStringList{path});

        // Deleted after "&Conferma"; the chime keeps its path.
        f.dialogs.modalResponders.push_back([](QDialog* d) {
            QTest::mouseClick(d->findChild<QAbstractButton*>(QStringLiteral("PB1(1)")), Qt::LeftButton);
        });
        // The row goes; the stored chime keeps pointing at the deleted path.
        QVERIFY(list.removeSelected());
        QCOMPARE(list.rowCount(), shipped);
        QCOMPARE(f.configurazione(QStringLiteral("dindon")), QStringLiteral("text:") + path);
        // The last two message lines are the question and the report that the row was deleted.
        QCOMPARE(f.messages().mid(f.messages().size() - 2),
                 (QStringList{QStringLiteral("Cancello voce selezionata ?"), QStringLiteral("Voce cancellata !")}));
    }

    void singleCopyTextOfEachGeneration_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("closesOthers");
        // The text names the generation's program.
        QTest::newRow("generation 2") << 2 << "QV2-Modulo Impostazione risulta già in esecuzione sulla macchina !" << false;
        QTest::newRow("generation 3") << 3 << "QV3-Modulo Impostazione risulta già in esecuzione sulla macchina !" << true;
    }
    // Single copy is judged by name and folder; both instances here use the program's name and
    // this test's folder.
    void singleCopyTextOfEachGeneration()
    {
        QFETCH(int, generation);
        QFETCH(QString, text);
        QFETCH(bool, closesOthers);
        Folder f(generation);
        // The first instance to start, which must not be refused.
        ui::SingleCopy first(QString::fromUtf8(f.program.generation.programName), f.dir.path());
        // Neither the first instance nor a null one is refused, and neither shows a message.
        QVERIFY(!settings_common::refuseSecondCopy(f.program, &first));
        QVERIFY(!settings_common::refuseSecondCopy(f.program, nullptr));
        // A second instance with the same name and folder.
        ui::SingleCopy second(QString::fromUtf8(f.program.generation.programName), f.dir.path());
        // The second instance is refused with a message.
        QVERIFY(settings_common::refuseSecondCopy(f.program, &second));
        // The message text and its ATTENZIONE title are the generation's own.
        QCOMPARE(f.dialogs.lastMessage(), text);
        QCOMPARE(f.dialogs.shown.back().message.title, QStringLiteral("ATTENZIONE"));
        // Only generation 3 closes its other windows.
        QCOMPARE(settings_common::closesOtherWindows(f.program), closesOthers);
    }

    void exitQuestionOfEachGeneration_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<QString>("click");
        QTest::addColumn<bool>("close");
        for (int g : {2, 3}) {
            // CBT(0) is the button that answers yes, so the program closes.
            QTest::addRow("gen %d, Si", g) << g << "CBT(0)" << true;
            QTest::addRow("gen %d, No", g) << g << "CBT(1)" << false;
            // An empty click stands for closing the window from its frame, which must not close
            // the program.
            QTest::addRow("gen %d, close box", g) << g << "" << false;
        }
    }
    void exitQuestionOfEachGeneration()
    {
        QFETCH(int, generation);
        QFETCH(QString, click);
        QFETCH(bool, close);
        Folder f(generation);
        // Filled in by the responder, which runs while the question is open.
        QSize shown;
        QImage picture;
        std::array<QRect, 2> buttons;
        int answer = -1;
        // Size, picture and button places are read before clicking, because the click answers the
        // question; the answer is read after.
        f.dialogs.modalResponders.push_back([&](QDialog* d) {
            shown = d->size();
            if (auto* question = qobject_cast<FormUscita*>(d)) {
                picture = question->Picture->pixmap().toImage();
                buttons = {question->CBT[0]->geometry(), question->CBT[1]->geometry()};
            }
            // The button is found by object name.
            if (!click.isEmpty())
                QTest::mouseClick(d->findChild<QAbstractButton*>(click), Qt::LeftButton);
            else
                d->close();
            // The window must be a FormUscita for its answer to be read.
            auto* question = qobject_cast<FormUscita*>(d);
            QVERIFY(question);
            answer = question->answer();
        });
        // The program closes only on the yes answer.
        QCOMPARE(settings_common::askToClose(f.program, &f.owner), close);
        // The raw answer code is compared for each case, since the choice to close is made from
        // it.
        QCOMPARE(answer, close ? 36 : 7);
        // The last window shown is the exit question.
        QCOMPARE(f.dialogs.shown.back().windowName, QStringLiteral("FormUscita"));
        // The window of the generation's own size (outer size, frame included).
        QVERIFY(shown.width() <= ui::toPixels(f.program.generation.exitWidthTwips));
        QVERIFY(shown.width() >= ui::toPixels(f.program.generation.exitWidthTwips) - 20);
        // Its buttons where the generation puts them, its picture naming the settings program.
        const FormUscita::Shape shape = FormUscita::settingsShape(f.program.generation);
        // The picture names the settings program as the part being closed.
        QCOMPARE(QString::fromUtf8(shape.partName), QStringLiteral("Modulo di Impostazione"));
        if (generation == 2) {
            // In generation 2 the two buttons sit at 3960 and 4800 twips from the left, both 1320
            // twips from the top.
            QCOMPARE(buttons[0].topLeft(), QPoint(ui::toPixels(3960), ui::toPixels(1320)));
            QCOMPARE(buttons[1].topLeft(), QPoint(ui::toPixels(4800), ui::toPixels(1320)));
        }
        // Each button's geometry is the one the shape computes for it.
        QCOMPARE(buttons[0], FormUscita::buttonRect(shape, 0));
        QCOMPARE(buttons[1], FormUscita::buttonRect(shape, 1));
        // The picture shown equals one drawn afresh from the window's size and the shape.
        QCOMPARE(picture, exitPicture(shown, shape).toImage());
        // The picture's text has three lines.
        QCOMPARE(exitPictureLayout(shown, shape).lines.size(), size_t(3));
    }

    void problemLinesPerGeneration_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<int>("lines");
        // Generation 2 adds the engine's text as a third line; generation 3 shows only two.
        QTest::newRow("generation 2") << 2 << 3;
        QTest::newRow("generation 3") << 3 << 2;
    }
    void problemLinesPerGeneration()
    {
        QFETCH(int, generation);
        QFETCH(int, lines);
        const auto& g = generation == 2 ? settings::kGeneration2 : settings::kGeneration3;
        // A missing-file error with the engine's own text.
        const dao::Error missing(dao::Error::FileNotFound, QStringLiteral("Impossibile trovare il file."));
        // Asked for a save on DinDon in a file named QV.mdb.
        const QStringList told = settings_common::databaseProblemLines(g, missing, QStringLiteral("QV.mdb"),
                                                                       QStringLiteral("DinDon"),
                                                                       settings_common::Access::Saving);
        // The count differs by generation.
        QCOMPARE(told.size(), lines);
        QCOMPARE(told[0], QStringLiteral("Archivio QV.mdb non trovato !"));
        // A missing file gives no "try later".
        QCOMPARE(told[1], QStringLiteral("Impostazione non salvata."));
        // The third line, when there is one, is the engine's text as given.
        if (lines > 2)
            QCOMPARE(told[2], QStringLiteral("Impossibile trovare il file."));
    }

    // The first line names the real cause of a failed save, each made for real on the file: a
    // connection whose file another program replaced since it opened it is not told "read-only";
    // a read-only file or folder is; a damaged file is told damaged.
    void problemLinesNameTheRealCause_data()
    {
        // Two expected lines per row, the file name filled in per generation.
        QTest::addColumn<int>("generation");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QStringList>("lines");
        for (int g : {2, 3}) {
            const QString file = g == 2 ? QStringLiteral("QV2.mdb") : QStringLiteral("QV3.mdb");
            // A replaced file is told as a replacement and asked to be tried later.
            QTest::addRow("gen %d, replaced", g) << g << "replaced"
                << QStringList{QStringLiteral("Archivio %1 sostituito da un altro programma !").arg(file),
                               QStringLiteral("Impostazione non salvata: riprovare più tardi.")};
            // A read-only file or folder gives the same two lines.
            QTest::addRow("gen %d, read-only file", g) << g << "read-only file"
                << QStringList{QStringLiteral("Archivio %1 di sola lettura !").arg(file),
                               QStringLiteral("Impostazione non salvata.")};
            QTest::addRow("gen %d, read-only folder", g) << g << "read-only folder"
                << QStringList{QStringLiteral("Archivio %1 di sola lettura !").arg(file),
                               QStringLiteral("Impostazione non salvata.")};
            // A damaged file gives no "try later".
            QTest::addRow("gen %d, damaged", g) << g << "damaged"
                << QStringList{QStringLiteral("Archivio %1 danneggiato o non valido !").arg(file),
                               QStringLiteral("Impostazione non salvata.")};
        }
    }
    void problemLinesNameTheRealCause()
    {
        QFETCH(int, generation);
        QFETCH(QString, fault);
        QFETCH(QStringList, lines);
        // Each row starts from a fresh copy of the shipped database.
        Folder f(generation);
        const QString file = QFileInfo(f.database).fileName();
        // Opened before the fault, so for "replaced" and "read-only folder" this connection
        // predates the change.
        std::shared_ptr<dao::Database> db = dao::Database::open(f.database);
        std::unique_ptr<testsupport::ReadOnlyFile> readOnlyFile;
        std::unique_ptr<testsupport::ReadOnlyFolder> readOnlyFolder;
        if (fault == u"replaced") {
            // Swaps in a copy with DinDon emptied under the same name while the connection stays
            // open on the old file.
            testsupport::replaceByRename(f.database, {QStringLiteral("DELETE FROM DinDon")});
        } else if (fault == u"read-only file") {
            // Closed before the file is made read-only, so the reopen below meets the read-only
            // file from the start.
            db.reset();
            readOnlyFile = std::make_unique<testsupport::ReadOnlyFile>(f.database);
        } else if (fault == u"read-only folder") {
            // The folder goes read-only while the connection stays open.
            readOnlyFolder = std::make_unique<testsupport::ReadOnlyFolder>(f.dir.path());
        } else {
            // Closed before the file's bytes are overwritten.
            db.reset();
            // Overwrites the root page of DinDon, so the file still opens but the table is
            // damaged.
            testsupport::overwritePages(f.database, testsupport::rootPage(f.database, QStringLiteral("DinDon")), 1);
        }
        try {
            // Reopened only where the connection was closed above.
            if (!db)
                db = dao::Database::open(f.database);
            // The delete must fail in every row.
            db->execute(QStringLiteral("Delete * from DinDon"));
            // Reached only if the delete went through.
            QFAIL("the save went through");
        } catch (const dao::Error& e) {
            // The raised error is worded as a save on DinDon, with the file's name in place of its
            // path.
            const QStringList told = settings_common::databaseProblemLines(
                generation == 2 ? settings::kGeneration2 : settings::kGeneration3, e, file, QStringLiteral("DinDon"),
                settings_common::Access::Saving);
            // Only the first two lines are compared; generation 2 adds more.
            QCOMPARE(told.mid(0, 2), lines);
        }
    }

    // A file that exists and cannot be opened, or written, is told held, read-only or damaged by
    // SQLite's own code for it, not by words of the error's text: that text names the file's path,
    // and the program folders here are named with the very words of those messages. Each fault is
    // made for real on the file; the setting is saved and read through the programs' own store. A
    // read-only file is read like any other: only its saves are refused.
    void openTroubleToldByCodeWhateverTheFolderIsCalled_data()
    {
        // Rows cross both generations, three folder names and four faults with save and read,
        // skipping read for held: 2 × 3 × (1 + 3 × 2) = 42 rows.
        QTest::addColumn<int>("generation");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("saving");
        // Each %1 is replaced with the file's name in the test.
        QTest::addColumn<QString>("firstLine");   // %1: the file's name
        QTest::addColumn<bool>("retry");          // "riprovare più tardi"
        // Every fault has a first line, and only a held file asks to try again later.
        const struct { const char* fault; const char* line; bool retry; } faults[] = {
            {"held", "Archivio %1 bloccato da un altro programma !", true},
            {"read-only file", "Archivio %1 di sola lettura !", false},
            {"damaged file", "Archivio %1 danneggiato o non valido !", false},
            {"damaged table", "Archivio %1 danneggiato o non valido !", false},
        };
        // The folder names here repeat words of the messages on purpose, so a decision based on
        // the error text would be misled.
        for (int g : {2, 3})
            for (const char* folder : {"Impostazioni", "Archivio bloccato", "Archivio in lettura e scrittura"})
                for (const auto& f : faults)
                    for (bool saving : {true, false}) {
                        // A held file keeps the reading as long as the saving: once is enough.
                        if (!saving && f.retry)
                            continue;
                        QTest::addRow("gen %d, %s, %s, %s", g, folder, f.fault, saving ? "save" : "read")
                            << g << QString::fromUtf8(folder) << QString::fromUtf8(f.fault) << saving
                            << QString::fromUtf8(f.line) << f.retry;
                    }
    }
    void openTroubleToldByCodeWhateverTheFolderIsCalled()
    {
        QFETCH(int, generation);
        QFETCH(QString, folder);
        QFETCH(QString, fault);
        QFETCH(bool, saving);
        QFETCH(QString, firstLine);
        QFETCH(bool, retry);
        // The folder's name begins with the row's folder text.
        Folder f(generation, folder);
        // The folder's name must reach the database path, or the row would not test what it
        // claims.
        QVERIFY(f.database.contains(folder));
        // The messages name the file by its name alone.
        const QString file = QFileInfo(f.database).fileName();
        std::unique_ptr<testsupport::SqliteFile> holder;
        std::unique_ptr<testsupport::ReadOnlyFile> readOnly;
        // Another connection holds the whole file for the length of the access.
        if (fault == u"held") {
            holder = std::make_unique<testsupport::SqliteFile>(f.database);
            holder->run(QStringLiteral("BEGIN EXCLUSIVE"));
        } else if (fault == u"read-only file") {
            // Sets a value other than the one saved below, so the read-only read can be told apart
            // by reading 2.
            testsupport::SqliteFile(f.database).run(QStringLiteral("UPDATE Configurazione SET MisuraFormWH = 2"));
            // The file is made read-only after the update, while it can still be written.
            readOnly = std::make_unique<testsupport::ReadOnlyFile>(f.database);
        } else if (fault == u"damaged file") {
            // Overwrites the file's first page, where SQLite keeps its header, so the file is not
            // opened as a database at all.
            testsupport::overwritePages(f.database, 1, 1);
        } else {
            // Damages only the Configurazione table's root page, so the file opens and the read or
            // save of that table fails.
            testsupport::overwritePages(f.database, testsupport::rootPage(f.database, QStringLiteral("Configurazione")), 1);
        }
        // A read-only file is read like any other: the value set above comes back and no message
        // is shown.
        if (fault == u"read-only file" && !saving) {
            QCOMPARE(settings_common::readScreenSize(f.program, &f.owner), std::optional<int>(2));
            QCOMPARE(f.messages(), QStringList{});
            return;
        }
        // The save or read must report failure.
        if (saving)
            QVERIFY(!settings_common::saveScreenSize(f.program, 1, &f.owner));
        else
            QVERIFY(!settings_common::readScreenSize(f.program, &f.owner));
        // Both released before the messages are checked, and before the retry below needs the file
        // free.
        holder.reset();
        readOnly.reset();

        // All message lines, the engine's words included.
        const QStringList told = f.messages();
        // Generation 2 shows the engine's words on the third line, run on into the next one when a
        // long path leaves no room for them.
        if (generation == 2)
            QVERIFY2(told.size() >= 3, qPrintable(told.join(QStringLiteral(" / "))));
        else
            QCOMPARE(told.size(), 2);
        // A save asks to try later only when held; a failed read has its own line.
        const QString consequence = saving ? (retry ? QStringLiteral("Impostazione non salvata: riprovare più tardi.")
                                                    : QStringLiteral("Impostazione non salvata."))
                                           : QStringLiteral("Impostazioni non lette.");
        // The first two lines are compared exactly, with this file's name filled in.
        QCOMPARE(told.mid(0, 2), (QStringList{firstLine.arg(file), consequence}));
        // Generation 2 shows the engine's own words too, whole: for a file that cannot be opened
        // they name the file in its folder (whose name the first line did not go by; the window may
        // shorten it in its middle) and then why; for a write refused, why.
        if (generation == 2 && fault == u"read-only file")
            QCOMPARE(told.mid(2).join(QLatin1Char(' ')),
                     QStringLiteral("Impossibile aggiornare. Il database o l'oggetto è di sola lettura."));
        // For a file that could not be opened, the words start and end in a known way; the path
        // between them may be shortened, so only the file name after the last slash is checked.
        if (generation == 2 && fault != u"damaged table" && fault != u"read-only file") {
            const QString words = told.mid(2).join(QLatin1Char(' '));
            // A held file and a damaged file have different reasons.
            const QString why = fault == u"held" ? QStringLiteral("il file è bloccato da un altro programma.")
                                                 : QStringLiteral("formato di database non riconosciuto.");
            QVERIFY2(words.startsWith(QStringLiteral("Impossibile aprire il file '")), qPrintable(words));
            QVERIFY2(words.endsWith(QStringLiteral("/") + file + QStringLiteral("': ") + why), qPrintable(words));
        }
        // A damaged file stays damaged, so only held and read-only files are tried again.
        if (fault != u"held" && fault != u"read-only file")
            return;
        // Held or read-only, the file itself is whole: once free, the same save goes through.
        if (saving) {
            QVERIFY(settings_common::saveScreenSize(f.program, 1, &f.owner));
            QCOMPARE(f.configurazione(QStringLiteral("MisuraFormWH")), QStringLiteral("int:1"));
        }
    }

    // The same decision over every code SQLite gives for a file that cannot be opened, extended
    // codes included, each with a text that says something else.
    void openTroubleByEveryCode_data()
    {
        // The error's code, the words it carries and the two lines expected from them.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<QString>("consequence");
        const QString held = QStringLiteral("Archivio QV.mdb bloccato da un altro programma !");
        const QString readOnly = QStringLiteral("Archivio QV.mdb di sola lettura !");
        const QString damaged = QStringLiteral("Archivio QV.mdb danneggiato o non valido !");
        const QString later = QStringLiteral("Impostazione non salvata: riprovare più tardi.");
        const QString notSaved = QStringLiteral("Impostazione non salvata.");
        // Text that speaks of read-write opening, given to codes that mean something else.
        const QString saysReadOnly = QStringLiteral("Impossibile aprire il file '/srv/lettura e scrittura/QV.mdb': "
                                                    "il file non può essere aperto in lettura e scrittura.");
        // Text that speaks of a held file, likewise given to codes that mean something else.
        const QString saysHeld = QStringLiteral("Impossibile aprire il file '/srv/bloccato/QV.mdb': il file è bloccato "
                                                "da un altro programma.");
        // The busy and locked codes, extended ones included, are all told as held, whatever the
        // text says.
        QTest::newRow("BUSY") << SQLITE_BUSY << saysReadOnly << held << later;
        QTest::newRow("BUSY_SNAPSHOT") << SQLITE_BUSY_SNAPSHOT << saysReadOnly << held << later;
        QTest::newRow("BUSY_TIMEOUT") << SQLITE_BUSY_TIMEOUT << saysReadOnly << held << later;
        QTest::newRow("LOCKED") << SQLITE_LOCKED << saysReadOnly << held << later;
        QTest::newRow("LOCKED_SHAREDCACHE") << SQLITE_LOCKED_SHAREDCACHE << saysReadOnly << held << later;
        // Read-only codes are told as read-only, even with text that speaks of a held file.
        QTest::newRow("READONLY") << SQLITE_READONLY << saysHeld << readOnly << notSaved;
        QTest::newRow("READONLY_DIRECTORY") << SQLITE_READONLY_DIRECTORY << saysHeld << readOnly << notSaved;
        // A file that cannot be opened, is not a database or is corrupt is told as damaged.
        QTest::newRow("CANTOPEN") << SQLITE_CANTOPEN << saysHeld << damaged << notSaved;
        QTest::newRow("NOTADB") << SQLITE_NOTADB << saysHeld << damaged << notSaved;
        // A NOTADB code stays damaged even with read-write words.
        QTest::newRow("NOTADB, read-write words") << SQLITE_NOTADB << saysReadOnly << damaged << notSaved;
        QTest::newRow("CORRUPT") << SQLITE_CORRUPT << saysHeld << damaged << notSaved;
        QTest::newRow("CORRUPT_INDEX") << SQLITE_CORRUPT_INDEX << saysReadOnly << damaged << notSaved;
    }
    void openTroubleByEveryCode()
    {
        QFETCH(int, code);
        QFETCH(QString, description);
        QFETCH(QString, firstLine);
        QFETCH(QString, consequence);
        // Both generations must decide the same first two lines from the same code.
        for (const settings::Generation* g : {&settings::kGeneration2, &settings::kGeneration3}) {
            // Each error is a CannotOpen carrying the row's code and text.
            const QStringList told = settings_common::databaseProblemLines(
                *g, dao::Error(dao::Error::CannotOpen, description, code), QStringLiteral("QV.mdb"),
                QStringLiteral("Configurazione"), settings_common::Access::Saving);
            // Only the first two lines are compared, since generation 2 adds the engine's text
            // after them.
            QCOMPARE(told.mid(0, 2), (QStringList{firstLine, consequence}));
        }
    }
};

QUEVORA_TEST(SettingsCommonTest)
#include "SettingsCommonTest.moc"
