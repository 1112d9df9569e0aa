// The shipped generation-2 settings database (build/share/QV2.mdb), the tool that builds it and the
// demo data that scripts/prepare-folder puts into a freshly laid out program folder.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "DbSupport.h"

using namespace dbtest;

namespace {

// Every test that reads the shipped file opens this path directly, and tests that change data open
// a copy instead. Opening the original for writing would change what the later tests see.
QString shippedDatabase() { return buildDir() + QStringLiteral("/share/QV2.mdb"); }

// Rows whose element the display places on the screen: texts, photos and boxes, not the
// background picture (47) and the background colour (49).
bool isScreenElement(int position) { return position <= 46 || position == 48; }

} // namespace

// Test object for the generation-2 settings database. It checks the file's schema and contents as
// the build produced them, then the mkdb tool that builds it, then what scripts/prepare-folder
// writes into a new program folder. Each slot opens its own Db, so the slots share no state apart
// from the file on disk.
class TestDb : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this slot before all the others.
    void initTestCase();

    // Supplies one row per table and spelling: a table name and the field names that must be
    // selectable from it.
    void tablesAndFields_data();
    void tablesAndFields();
    // Every declared column type must come from a fixed vocabulary. Bare INTEGER is allowed only
    // on an AUTOINCREMENT key. COLLATE clauses may name only built-in collations.
    void declaredTypesBelongToTheDaoVocabulary();
    // LayoutBase must have exactly the fields of kLayoutFields, and every layout table must match
    // its columns and types.
    void layoutTablesShareOneDefinition();
    // Supplies each table with the least and most row count it may hold.
    void rowCounts_data();
    void rowCounts();
    // Scans every YESNO column of every table and fails on any row that is not the integer -1 or
    // 0.
    void yesNoFieldsHoldTrueOrFalse();
    // Supplies one UPDATE per YESNO field that sets it to 1.
    void yesNoFieldsRefuseOne_data();
    void yesNoFieldsRefuseOne();
    // Supplies the tables whose name field must be unique whatever its letter case, with a second
    // field to fill on insert.
    void namesAreUniqueWithoutRegardToCase_data();
    void namesAreUniqueWithoutRegardToCase();
    // Checks the header, the absence of journal files beside the file, and the integrity check.
    void fileIsARollbackJournalDatabase();
    // Runs the sqlite3 command-line tool on a copy of the file and reads its changes back.
    void theSqliteToolWritesTheFile();

    // Checks the single Configurazione row, the eight PostazioneUtente seats and the versione row.
    void settingsRecord();
    void layoutDescriptions();
    // Checks that row positions in each layout table match screen elements: counter lines, photos,
    // background picture and weather box.
    void layoutRowsInElementOrder();
    // Checks that every layout table other than LayoutBase starts out identical to it, row by row.
    void userLayoutsStartAsTheBaseLayout();
    // Supplies ranges of layout positions and the fields that must not be Null in them.
    void noNullWhereTheDisplayReadsWithoutTest_data();
    void noNullWhereTheDisplayReadsWithoutTest();
    // Checks font, size, alignment and colour range on every text row of every layout table.
    void textStylesAreUsable();
    // Checks that every visible screen element of LayoutBase lies inside kScreenWidth by
    // kScreenHeight.
    void baseLayoutFitsTheScreen();
    // Checks that no two visible screen elements of LayoutBase overlap.
    void baseLayoutElementsDoNotOverlap();

    // Runs mkdb over a non-database output file and two SQL files.
    void mkdbReplacesTheOutputFile();
    // Runs mkdb with a failing statement and with a missing SQL file.
    void mkdbReportsTheFailingLineAndLeavesNoFile();

    // Supplies a destination folder name and the media files that the fake build's share folder
    // holds.
    void prepareFolderDemoData_data();
    void prepareFolderDemoData();
    // Runs prepare-folder twice and checks that the second run keeps the user's edits.
    void prepareFolderKeepsAnExistingDatabase();

private:
    // Copies the shipped file into dir and returns the path, or an empty string if the copy fails.
    QString copyOfShippedDatabase(QTemporaryDir& dir);
};

// If either check fails, QtTest skips every other slot, so the later tests may assume the file
// exists.
void TestDb::initTestCase()
{
    // buildDir() comes from the environment, so an empty value means the test was started outside
    // the build's setup.
    QVERIFY2(!buildDir().isEmpty(), "QUEVORA_BUILD_DIR is not set");
    QVERIFY2(QFile::exists(shippedDatabase()), qPrintable(shippedDatabase() + " was not built"));
}

// Callers must check for an empty result before opening it.
QString TestDb::copyOfShippedDatabase(QTemporaryDir& dir)
{
    // The copy keeps the shipped file's name inside the temporary folder.
    const QString path = dir.filePath(QStringLiteral("QV2.mdb"));
    // QFile::copy does not overwrite an existing file. Removing first lets a second call on the
    // same dir succeed.
    QFile::remove(path);
    // An empty path signals failure, and each caller checks it with QVERIFY.
    return QFile::copy(shippedDatabase(), path) ? path : QString();
}

// Every table of the file with every field the programs read or write, in each spelling a program
// uses (the engine matches names without regard to case, as the programs expect).
void TestDb::tablesAndFields_data()
{
    // The table name is kept as written, so case variants such as "configurazione" become rows of
    // their own.
    QTest::addColumn<QString>("table");
    // Each listed spelling is queried separately. Two spellings of one field therefore need two
    // entries.
    QTest::addColumn<QStringList>("fields");

    QTest::newRow("Configurazione") << QStringLiteral("Configurazione") << QStringList{
        "MisuraFormWH", "misuraformWH", "MisuraFormLeft", "MisuraFormTop", "qualelayout", "meteo", "Meteo",
        "MeteoCode", "meteocode", "playlistFoto", "PlayListFoto", "playlistVideo", "PlayListVideo", "tempo", "Tempo",
        "tempochiamata", "TempoChiamata", "avviso", "Avviso", "StringaScorrevole", "dindon", "DinDon",
        "cartellamp3", "cartellaMP3", "CartellaMP3", "NumerazioneSingola"};
    // The lower-case spelling of the Configurazione table, as some reads use it.
    QTest::newRow("configurazione") << QStringLiteral("configurazione") << QStringList{"qualelayout", "NumerazioneSingola"};
    QTest::newRow("PostazioneUtente") << QStringLiteral("PostazioneUtente") << QStringList{
        "Posto1ID", "Posto2ID", "Posto3ID", "Posto4ID", "Posto5ID", "Posto6ID", "Posto7ID", "Posto8ID"};
    QTest::newRow("Utenti") << QStringLiteral("Utenti") << QStringList{
        "ID", "nominativo", "Nominativo", "percorsofoto", "PercorsoFoto"};
    QTest::newRow("utenti") << QStringLiteral("utenti") << QStringList{"nominativo"};
    QTest::newRow("Radio") << QStringLiteral("Radio") << QStringList{
        "nomeradio", "NomeRadio", "NOmeRadio", "PercorsoURL", "percorsourl", "PercorsoUrl"};
    QTest::newRow("radio") << QStringLiteral("radio") << QStringList{"NomeRadio"};
    QTest::newRow("DinDon") << QStringLiteral("DinDon") << QStringList{"dindon"};
    QTest::newRow("ComuniMeteo") << QStringLiteral("ComuniMeteo") << QStringList{
        "Codice", "Comune", "comune", "Provincia", "Regione"};
    QTest::newRow("DescrizioneLayout") << QStringLiteral("DescrizioneLayout") << QStringList{
        "LayoutNome", "LayoutDescrizione"};
    QTest::newRow("versione") << QStringLiteral("versione") << QStringList{"numero", "data"};
    // Each layout table gets the shared field list plus lower-case spellings of five fields that
    // some reads use.
    for (const auto& table : kLayoutTables)
        QTest::newRow(qPrintable(table)) << table
                                         << (kLayoutFields + QStringList{"top", "left", "testo", "visibile", "percorsoimmagine"});
}

// A field passes if a plain SELECT of it succeeds. Only a thrown exception counts as failure,
// whatever rows come back.
void TestDb::tablesAndFields()
{
    QFETCH(QString, table);
    QFETCH(QStringList, fields);
    // Opened once per data row and released when the slot returns.
    const Db db(shippedDatabase());
    for (const auto& field : fields) {
        // The query the programs' own reads come down to.
        QString error;
        try {
            // Both names are double-quoted, so the engine resolves them as identifiers, not as
            // string literals.
            db.rows(QStringLiteral("SELECT \"%1\" FROM \"%2\"").arg(field, table));
        } catch (const std::exception& e) {
            // The message is kept and reported after the try, because a QVERIFY2 inside the catch
            // would fail with no context.
            error = QString::fromUtf8(e.what());
        }
        // One failing spelling stops this data row. Later spellings of the same table are not
        // tried.
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
}

// The declared type is read per column from columns(), while the full CREATE text from
// sqlite_master is used only to check the AUTOINCREMENT key.
void TestDb::declaredTypesBelongToTheDaoVocabulary()
{
    const Db db(shippedDatabase());
    // TEXT must carry a length, as in TEXT(10). A bare TEXT or VARCHAR fails the match.
    const QRegularExpression vocabulary(QStringLiteral("^(YESNO|SHORT|LONG|SINGLE|DOUBLE|DATETIME|LONGTEXT|TEXT\\(\\d+\\))$"));
    // sqlite_% names are the engine's internal tables, such as sqlite_sequence, which
    // AUTOINCREMENT creates.
    const auto tables = db.rows(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
    // 8 non-layout tables are expected: Configurazione, PostazioneUtente, Utenti, Radio, DinDon,
    // ComuniMeteo, DescrizioneLayout and versione. The layout tables are added on top, so an extra
    // or missing table fails here.
    QCOMPARE(tables.size(), 8 + kLayoutTables.size());
    for (const auto& table : tables) {
        const QString name = table.at(0).toString();
        const QString sql = table.at(1).toString();
        // Each element of columns() is a name and declared-type pair, unpacked directly.
        for (const auto& [column, type] : db.columns(name)) {
            // Compares the exact text, so "integer" in lower case would instead fall through to
            // the vocabulary test and fail.
            if (type == QLatin1String("INTEGER")) {
                // Only the AutoNumber key of a table may be a bare INTEGER.
                QVERIFY2(sql.contains(QRegularExpression(QStringLiteral("\\b%1\\s+INTEGER PRIMARY KEY AUTOINCREMENT").arg(column))),
                         qPrintable(name + "." + column));
                // A matching key is not also tested against the vocabulary, which does not contain
                // INTEGER.
                continue;
            }
            // Example: a column declared "TEXT(255)" passes, and one declared "VARCHAR(255)" fails
            // with its table and column named.
            QVERIFY2(vocabulary.match(type).hasMatch(), qPrintable(name + "." + column + " is declared " + type));
        }
    }
    // Collations the sqlite3 tool knows by itself only.
    const auto all = db.rows(QStringLiteral("SELECT sql FROM sqlite_master WHERE sql IS NOT NULL"));
    // Matching ignores case, so "collate nocase" is found too. The captured name is upper-cased
    // before comparing.
    const QRegularExpression collate(QStringLiteral("COLLATE\\s+(\\w+)"), QRegularExpression::CaseInsensitiveOption);
    for (const auto& row : all) {
        // globalMatch finds every COLLATE clause in one statement, not only the first.
        auto it = collate.globalMatch(row.at(0).toString());
        while (it.hasNext()) {
            const QString name = it.next().captured(1).toUpper();
            QVERIFY2(name == "NOCASE" || name == "BINARY" || name == "RTRIM", qPrintable(row.at(0).toString()));
        }
    }
}

// The QCOMPARE of the column lists covers order, names and types. A reordered column in one table
// fails even if the names match.
void TestDb::layoutTablesShareOneDefinition()
{
    const Db db(shippedDatabase());
    const auto base = db.columns(QStringLiteral("LayoutBase"));
    QStringList names;
    for (const auto& column : base)
        names << column.first;
    // Compared as an ordered list, so kLayoutFields also fixes the column order.
    QCOMPARE(names, kLayoutFields);
    for (const auto& table : kLayoutTables)
        QCOMPARE(db.columns(table), base);
}

// least and most are inclusive bounds checked against count(*).
void TestDb::rowCounts_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("least");
    QTest::addColumn<int>("most");

    // Fixed rows.
    QTest::newRow("Configurazione") << QStringLiteral("Configurazione") << 1 << 1;
    // A single seats row holds all eight counters as columns.
    QTest::newRow("PostazioneUtente") << QStringLiteral("PostazioneUtente") << 1 << 1;
    QTest::newRow("versione") << QStringLiteral("versione") << 1 << 1;
    // Base layout plus Layout 1 to Layout 10.
    QTest::newRow("DescrizioneLayout") << QStringLiteral("DescrizioneLayout") << 11 << 11;
    // Every layout table has 50 rows, one per screen element from position 0 to 49.
    for (const auto& table : kLayoutTables)
        QTest::newRow(qPrintable(table)) << table << 50 << 50;
    // Sample lists: enough to try every list window; one operator per counter.
    QTest::newRow("Utenti") << QStringLiteral("Utenti") << 8 << 1000;
    QTest::newRow("Radio") << QStringLiteral("Radio") << 2 << 1000;
    QTest::newRow("DinDon") << QStringLiteral("DinDon") << 1 << 1000;
    // The upper bounds are loose sanity limits, not expected sizes.
    QTest::newRow("ComuniMeteo") << QStringLiteral("ComuniMeteo") << 15 << 100000;
}

void TestDb::rowCounts()
{
    QFETCH(QString, table);
    QFETCH(int, least);
    QFETCH(int, most);
    const Db db(shippedDatabase());
    // The table name is quoted as an identifier. count(*) comes back as one value, converted with
    // toInt.
    const int count = db.value(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)).toInt();
    // The message gives the actual count, for example "7 rows" when Utenti falls short of its 8.
    QVERIFY2(count >= least && count <= most, qPrintable(QStringLiteral("%1 rows").arg(count)));
}

// -1 stands for true and 0 for false, so both a stored 1 and a text "-1" are wrong.
void TestDb::yesNoFieldsHoldTrueOrFalse()
{
    const Db db(shippedDatabase());
    // Counts the YESNO columns found, so a column whose declared type changes is also noticed.
    int checked = 0;
    const auto tables = db.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
    for (const auto& table : tables) {
        const QString name = table.at(0).toString();
        for (const auto& [column, type] : db.columns(name)) {
            if (type != QLatin1String("YESNO"))
                continue;
            ++checked;
            // typeof rejects text or real values that compare equal to -1 or 0. quote() shows the
            // offending value with its type, for example '1' for text.
            const auto wrong = db.rows(QStringLiteral("SELECT rowid, quote(\"%1\") FROM \"%2\" WHERE \"%1\" IS NULL OR typeof(\"%1\") <> 'integer' OR \"%1\" NOT IN (-1, 0)")
                                           .arg(column, name));
            // value(0) on an empty list gives an empty row, so the message can be built even when
            // nothing is wrong.
            QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1.%2 row %3 holds %4")
                                                     .arg(name, column, wrong.value(0).value(0).toString(), wrong.value(0).value(1).toString())));
        }
    }
    // avviso and NumerazioneSingola, and four per layout table.
    QCOMPARE(checked, 2 + 4 * kLayoutTables.size());
}

void TestDb::yesNoFieldsRefuseOne_data()
{
    QTest::addColumn<QString>("statement");
    // Sets the value to 1 for every row of the table at once.
    QTest::newRow("avviso") << QStringLiteral("UPDATE Configurazione SET avviso = 1");
    QTest::newRow("NumerazioneSingola") << QStringLiteral("UPDATE Configurazione SET NumerazioneSingola = 1");
    // Four YESNO fields in every layout table, matching the 4 per table counted by
    // yesNoFieldsHoldTrueOrFalse.
    for (const auto& table : kLayoutTables)
        for (const char* field : {"FontBold", "FontItalic", "Visibile", "SfondoTestoTrasparente"})
            QTest::addRow("%s.%s", qPrintable(table), field) << QStringLiteral("UPDATE \"%1\" SET \"%2\" = 1").arg(table, QLatin1String(field));
}

// Each data row works on its own fresh copy, so an UPDATE that succeeds here never reaches the
// shipped file or another row.
void TestDb::yesNoFieldsRefuseOne()
{
    QFETCH(QString, statement);
    QTemporaryDir dir;
    const QString path = copyOfShippedDatabase(dir);
    QVERIFY(!path.isEmpty());
    // exec returns the engine's error text, and an empty string on success.
    Db db(path, false);
    // Setting 1 must be refused by the column's CHECK constraint, not silently stored.
    QVERIFY(db.exec(statement).contains(QLatin1String("CHECK constraint failed")));
    // True and False themselves are taken.
    QCOMPARE(db.exec(QString(statement).replace(QLatin1String("= 1"), QLatin1String("= -1"))), QString());
    QCOMPARE(db.exec(QString(statement).replace(QLatin1String("= 1"), QLatin1String("= 0"))), QString());
}

// Both tables enforce uniqueness on their name field. The second field is filled as well so the
// insert differs from a plain duplicate only in the name.
void TestDb::namesAreUniqueWithoutRegardToCase_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("secondField");
    QTest::newRow("Utenti") << QStringLiteral("Utenti") << QStringLiteral("nominativo") << QStringLiteral("percorsofoto");
    QTest::newRow("Radio") << QStringLiteral("Radio") << QStringLiteral("nomeradio") << QStringLiteral("PercorsoURL");
}

// The first existing name is inserted again as it stands, upper-cased and lower-cased, and each
// must be refused. A suffixed variant must be accepted.
void TestDb::namesAreUniqueWithoutRegardToCase()
{
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QString, secondField);
    QTemporaryDir dir;
    const QString path = copyOfShippedDatabase(dir);
    QVERIFY(!path.isEmpty());
    Db db(path, false);
    // Takes the row with the lowest rowid, so the same name is used on every run.
    const QString existing = db.value(QStringLiteral("SELECT \"%1\" FROM \"%2\" ORDER BY rowid LIMIT 1").arg(field, table)).toString();
    // An empty name would make the three duplicates indistinguishable, so the test requires a real
    // one.
    QVERIFY(!existing.isEmpty());
    // arg fills %1 to %3 here and leaves %4 in place for the later call with the name.
    const QString insert = QStringLiteral("INSERT INTO \"%1\" (\"%2\", \"%3\") VALUES ('%4', 'x')").arg(table, field, secondField);
    // Example: with "Mario Rossi" stored, inserting "MARIO ROSSI" or "mario rossi" must also fail.
    QVERIFY(db.exec(insert.arg(existing)).contains(QLatin1String("UNIQUE constraint failed")));
    QVERIFY(db.exec(insert.arg(existing.toUpper())).contains(QLatin1String("UNIQUE constraint failed")));
    QVERIFY(db.exec(insert.arg(existing.toLower())).contains(QLatin1String("UNIQUE constraint failed")));
    // "Mario Rossi bis" is a new name and must insert with no error.
    QCOMPARE(db.exec(insert.arg(existing + QStringLiteral(" bis"))), QString());
}

// The file stays plain SQLite: the schema names only the engine's own collations, and the sqlite3
// command-line tool changes the tables the programs write.
void TestDb::theSqliteToolWritesTheFile()
{
    // The collation scan runs on the shipped file itself, before the tool touches a copy.
    const Db shipped(shippedDatabase());
    // Static, so the pattern is compiled once per run. The optional quote also catches a quoted
    // name such as COLLATE "NOCASE".
    static const QRegularExpression collate(QStringLiteral("COLLATE\\s+\"?(\\w+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (const auto& row : shipped.rows(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE sql IS NOT NULL"))) {
        for (auto it = collate.globalMatch(row.at(1).toString()); it.hasNext();) {
            const QString name = it.next().captured(1).toUpper();
            QVERIFY2(name == u"NOCASE" || name == u"BINARY" || name == u"RTRIM",
                     qPrintable(row.at(0).toString() + ": COLLATE " + name));
        }
    }

    // An empty result means the tool is not on PATH. The message names the package list to install
    // from.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    QVERIFY2(!tool.isEmpty(), "the sqlite3 tool is not installed (scripts/packages.txt)");
    QTemporaryDir dir;
    const QString path = copyOfShippedDatabase(dir);
    QVERIFY(!path.isEmpty());
    // All statements go in one argument, so the tool runs them in a single session. The accented
    // names check that UTF-8 text goes in and comes back unchanged.
    const RunResult r = run(tool, {path,
        QStringLiteral("INSERT INTO Utenti (nominativo) VALUES ('Nicolò Bianchi');"
                       "UPDATE Utenti SET percorsofoto = 'foto.jpg' WHERE nominativo = 'Nicolò Bianchi';"
                       "INSERT INTO Radio (nomeradio, PercorsoURL) VALUES ('Radio Città', 'http://radio');"
                       "UPDATE Configurazione SET tempochiamata = 5000;"
                       "UPDATE LayoutBase SET Testo = 'Benvenuti' WHERE rowid = 41;"
                       "DELETE FROM Radio WHERE nomeradio = 'Radio Città';")});
    // Success means exit code 0 and no output at all, since any warning printed by the tool also
    // counts as failure.
    QVERIFY2(r.exitCode == 0 && r.output.isEmpty(), r.output.constData());
    const Db changed(path);
    QCOMPARE(changed.value(QStringLiteral("SELECT percorsofoto FROM Utenti WHERE nominativo = 'Nicolò Bianchi'")).toString(),
             QStringLiteral("foto.jpg"));
    // Compared as a double because the value is read back as it was stored, whatever numeric type
    // that is.
    QCOMPARE(changed.value(QStringLiteral("SELECT tempochiamata FROM Configurazione")).toDouble(), 5000.0);
    // A..Z stay unique for the tool as well.
    const RunResult twin = run(tool, {path, QStringLiteral("INSERT INTO Utenti (nominativo) VALUES ('NICOLò BIANCHI');")});
    // The tool must exit with an error whose text names the UNIQUE constraint.
    QVERIFY2(twin.exitCode != 0 && twin.output.contains("UNIQUE"), twin.output.constData());
}

void TestDb::fileIsARollbackJournalDatabase()
{
    // The SQLite header is the first 100 bytes of the file.
    const QByteArray header = readAll(shippedDatabase()).left(100);
    // The header begins with the text "SQLite format 3" followed by a zero byte, so startsWith is
    // enough.
    QVERIFY(header.startsWith("SQLite format 3"));
    // File format write/read versions: 1 = rollback journal, 2 = WAL.
    QCOMPARE(int(header.at(18)), 1);
    QCOMPARE(int(header.at(19)), 1);
    // Leftover journal files beside the shipped file would mean the build did not close it
    // cleanly.
    QVERIFY(!QFile::exists(shippedDatabase() + QStringLiteral("-journal")));
    QVERIFY(!QFile::exists(shippedDatabase() + QStringLiteral("-wal")));
    const Db db(shippedDatabase());
    // A single "ok" row means the engine found no corruption.
    QCOMPARE(db.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

void TestDb::settingsRecord()
{
    const Db db(shippedDatabase());
    // The fields are selected by name and read by index below: 0 size, 1 left, 2 top, 3 layout, 4
    // tempo, 5 call time, 6 scrolling text, 7 chime, 8 photo playlist, 9 video playlist.
    const auto row = db.rows(QStringLiteral("SELECT MisuraFormWH, MisuraFormLeft, MisuraFormTop, qualelayout, tempo, tempochiamata, "
                                            "StringaScorrevole, dindon, playlistFoto, playlistVideo FROM Configurazione")).value(0);
    // value(0) yields an empty row when the table is empty, and that fails here instead of
    // crashing at at().
    QCOMPARE(row.size(), 10);
    // Fields the display server reads without a Null test hold a value.
    for (int i = 0; i < 4; ++i)
        QVERIFY2(!row.at(i).isNull(), qPrintable(QString::number(i)));
    // MisuraFormWH may only be 1, 2 or 3.
    QVERIFY(row.at(0).toInt() >= 1 && row.at(0).toInt() <= 3);
    QCOMPARE(row.at(3).toInt(), 99);  // a shipped file shows LayoutBase
    // tempo and tempochiamata are checked as at least 1000. tempochiamata is also held to at most
    // 60000.
    QVERIFY(row.at(4).toDouble() >= 1000);
    QVERIFY(row.at(5).toDouble() >= 1000 && row.at(5).toDouble() <= 60000);
    // Whitespace-only text counts as empty.
    QVERIFY(!row.at(6).toString().trimmed().isEmpty());
    // Folder-dependent paths are left to the folder's set-up (Null = the program folder's chime).
    QVERIFY(row.at(7).isNull());
    QVERIFY(row.at(8).isNull());
    QVERIFY(row.at(9).isNull());

    // SELECT * picks up the eight Posto columns in their declared order.
    const auto seats = db.rows(QStringLiteral("SELECT * FROM PostazioneUtente")).value(0);
    // Exactly eight seats, so a ninth column would fail here.
    QCOMPARE(seats.size(), 8);
    for (const auto& seat : seats)
        QCOMPARE(seat.toInt(), 0);  // no counter has an operator before the desk assigns one

    const auto version = db.rows(QStringLiteral("SELECT numero, data FROM versione")).value(0);
    QCOMPARE(version.size(), 2);
    // Only checked as non-empty. The version text and date format are not fixed here.
    QVERIFY(!version.at(0).toString().isEmpty());
    QVERIFY(!version.at(1).toString().isEmpty());
}

void TestDb::layoutDescriptions()
{
    const Db db(shippedDatabase());
    // Read in rowid order, so the descriptions are expected in insertion order.
    const auto rows = db.rows(QStringLiteral("SELECT LayoutNome, LayoutDescrizione FROM DescrizioneLayout ORDER BY rowid"));
    QCOMPARE(rows.size(), 11);
    // The first row describes LayoutBase. The rest run "Layout 1" to "Layout 10".
    QCOMPARE(rows.at(0).at(0).toString(), QStringLiteral("Layout Base"));
    for (int k = 1; k <= 10; ++k)
        QCOMPARE(rows.at(k).at(0).toString(), QStringLiteral("Layout %1").arg(k));
}

// The position of a row is the element it describes: counter k's four texts and its photo stand
// on counter k's line, counters go down the screen in order, and the rows with one field hold it.
void TestDb::layoutRowsInElementOrder()
{
    const Db db(shippedDatabase());
    for (const auto& table : kLayoutTables) {
        // layoutRows yields the table's rows indexed by position, each with its field map.
        const auto rows = layoutRows(db, table);
        QCOMPARE(rows.size(), 50);
        double previousTop = -1;
        // Counter k, from 0 to 7, has texts at 4k to 4k+3 with its name at 4k+1, and its photo at
        // 32+k.
        for (int k = 0; k < 8; ++k) {
            const Row& name = rows.at(4 * k + 1);
            // Example: k = 2 reads row 9, which must say "Sportello 3".
            QCOMPARE(name.field.value(QStringLiteral("Testo")).toString(), QStringLiteral("Sportello %1").arg(k + 1));
            // Each counter's name row must sit strictly lower than the previous one, so the
            // counters go down the screen in order.
            QVERIFY2(name.top() > previousTop, qPrintable(describe(name)));
            previousTop = name.top();
            for (int position : {4 * k, 4 * k + 2, 4 * k + 3, 32 + k}) {
                const Row& other = rows.at(position);
                // The element counts as on the line when its bottom is below the name's top and
                // its top is above the name's bottom plus its own height. Example: name top 100,
                // height 40, other height 30 gives a top strictly between 70 and 170.
                const bool sameLine = other.top() < name.top() + name.height() + other.height() && other.top() + other.height() > name.top();
                QVERIFY2(sameLine, qPrintable(table + ": " + describe(other) + " is not on the line of " + describe(name)));
            }
            // The first text of each counter, at 4k, must parse as an integer.
            bool number = false;
            rows.at(4 * k).field.value(QStringLiteral("Testo")).toString().toInt(&number);
            QVERIFY2(number, qPrintable(describe(rows.at(4 * k))));
        }
        // Only the background-picture row at position 47 may carry a picture path.
        for (const Row& row : rows) {
            const QString picture = row.field.value(QStringLiteral("PercorsoImmagine")).toString();
            // The extension check ignores case, so ".JPG" also passes.
            if (row.position == 47)
                QVERIFY2(picture.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive), qPrintable(picture));
            else
                QVERIFY2(row.field.value(QStringLiteral("PercorsoImmagine")).isNull(), qPrintable(describe(row)));
        }
        // Weather row size is fixed by kWeatherWidth and kWeatherHeight, as the display expects.
        QCOMPARE(rows.at(kWeatherRow).field.value(QStringLiteral("Larghezza")).toDouble(), kWeatherWidth);
        QCOMPARE(rows.at(kWeatherRow).field.value(QStringLiteral("Altezza")).toDouble(), kWeatherHeight);
    }
}

void TestDb::userLayoutsStartAsTheBaseLayout()
{
    const Db db(shippedDatabase());
    const auto base = layoutRows(db, QStringLiteral("LayoutBase"));
    // mid(1) skips the first entry, which is compared against itself otherwise. The loop assumes
    // LayoutBase comes first in kLayoutTables.
    for (const auto& table : kLayoutTables.mid(1)) {
        const auto rows = layoutRows(db, table);
        // Equal size is checked before indexing base.at(n), so a short table fails cleanly.
        QCOMPARE(rows.size(), base.size());
        // Compares the whole field map. One differing field fails, naming the table and the row.
        for (int n = 0; n < rows.size(); ++n)
            QVERIFY2(rows.at(n).field == base.at(n).field, qPrintable(table + ": " + describe(rows.at(n))));
    }
}

// The display server takes these fields as they stand; a Null there is outside the format.
void TestDb::noNullWhereTheDisplayReadsWithoutTest_data()
{
    // first and last are inclusive positions within each layout table.
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QStringList>("fields");
    const QStringList text = {"Top", "Left", "NomeFont", "DimFont", "ColoreSfondo", "ColoreTesto", "Allineamento", "Altezza", "Larghezza"};
    const QStringList box = {"Top", "Left", "Altezza", "Larghezza"};
    // Positions 0 to 31 are the four texts of each of the eight counters.
    QTest::newRow("counter texts") << 0 << 31 << text;
    QTest::newRow("photos") << 32 << 39 << box;
    // These four rows also show their own Testo, so it is required too.
    QTest::newRow("title, subtitle, date, clock") << 40 << 43 << (text + QStringList{"Testo"});
    QTest::newRow("slideshow") << 44 << 44 << box;
    // Only the position of the weather box is required, since its size is checked against
    // kWeatherWidth and kWeatherHeight elsewhere.
    QTest::newRow("weather") << 45 << 45 << QStringList{"Top", "Left"};
    QTest::newRow("video") << 46 << 46 << box;
    QTest::newRow("scrolling text") << 48 << 48 << text;
    // Position 47, the background picture, has no entry, so its fields may be Null.
    QTest::newRow("background colour") << 49 << 49 << QStringList{"ColoreSfondo"};
}

void TestDb::noNullWhereTheDisplayReadsWithoutTest()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QStringList, fields);
    const Db db(shippedDatabase());
    for (const auto& table : kLayoutTables) {
        const auto rows = layoutRows(db, table);
        // The size is checked first, so rows.at(n) stays within the 50 rows.
        QCOMPARE(rows.size(), 50);
        for (int n = first; n <= last; ++n)
            for (const auto& field : fields)
                QVERIFY2(!rows.at(n).field.value(field).isNull(), qPrintable(QStringLiteral("%1 row %2 %3").arg(table).arg(n).arg(field)));
    }
}

void TestDb::textStylesAreUsable()
{
    const Db db(shippedDatabase());
    for (const auto& table : kLayoutTables) {
        for (const Row& row : layoutRows(db, table)) {
            // The same text positions as above: counter texts 0 to 31, title to clock 40 to 43,
            // and the scrolling text 48.
            const bool textRow = row.position <= 31 || (row.position >= 40 && row.position <= 43) || row.position == 48;
            if (!textRow)
                continue;
            const QString what = table + ": " + describe(row);
            QVERIFY2(!row.field.value(QStringLiteral("NomeFont")).toString().isEmpty(), qPrintable(what));
            // A font smaller than 8 counts as unusable, and a missing size reads as 0 and fails
            // too.
            QVERIFY2(row.field.value(QStringLiteral("DimFont")).toDouble() >= 8, qPrintable(what));
            // Only 0, 1 and 2 are allowed.
            const int alignment = row.field.value(QStringLiteral("Allineamento")).toInt();
            QVERIFY2(alignment >= 0 && alignment <= 2, qPrintable(what));
            for (const char* colour : {"ColoreSfondo", "ColoreTesto"}) {
                // Colours are numbers from 0 to 0xFFFFFF. A negative value or one above 24 bits
                // fails.
                const qlonglong value = row.field.value(QLatin1String(colour)).toLongLong();
                QVERIFY2(value >= 0 && value <= 0xFFFFFF, qPrintable(what + " " + colour));
            }
            // Text and back colour must differ, or the text cannot be read on its own background.
            if (row.field.value(QStringLiteral("SfondoTestoTrasparente")).toLongLong() != -1)
                QVERIFY2(row.field.value(QStringLiteral("ColoreSfondo")) != row.field.value(QStringLiteral("ColoreTesto")), qPrintable(what));
        }
    }
}

void TestDb::baseLayoutFitsTheScreen()
{
    const Db db(shippedDatabase());
    // Counts the visible screen elements, so hiding too many of them is noticed.
    int shown = 0;
    for (const Row& row : layoutRows(db, QStringLiteral("LayoutBase"))) {
        // Skips the background picture and colour rows and any row marked not visible.
        if (!isScreenElement(row.position) || !row.visible())
            continue;
        ++shown;
        // Size must be positive and the position not negative, before the bounds are tested.
        QVERIFY2(row.left() >= 0 && row.top() >= 0 && row.width() > 0 && row.height() > 0, qPrintable(describe(row)));
        // Right and bottom edges may touch the screen edge exactly, since the test uses <= .
        QVERIFY2(row.left() + row.width() <= kScreenWidth && row.top() + row.height() <= kScreenHeight, qPrintable(describe(row)));
    }
    // The eight counters (texts and photos), title, subtitle, date, clock, slideshow, scrolling text.
    QVERIFY2(shown >= 32 + 8 + 4 + 1 + 1, qPrintable(QString::number(shown)));
}

// Only the visible screen elements are compared, and each pair once.
void TestDb::baseLayoutElementsDoNotOverlap()
{
    const Db db(shippedDatabase());
    QList<Row> shown;
    for (const Row& row : layoutRows(db, QStringLiteral("LayoutBase")))
        if (isScreenElement(row.position) && row.visible())
            shown << row;
    // An empty list would make the pair loop vacuous, so at least one element is required.
    QVERIFY(!shown.isEmpty());
    for (int a = 0; a < shown.size(); ++a) {
        for (int b = a + 1; b < shown.size(); ++b) {
            const Row& p = shown.at(a);
            const Row& q = shown.at(b);
            // Strict comparisons, so boxes that only share an edge do not overlap. Example: one at
            // left 0 with width 100 and another at left 100 pass.
            const bool overlap = p.left() < q.left() + q.width() && q.left() < p.left() + p.width()
                && p.top() < q.top() + q.height() && q.top() < p.top() + p.height();
            QVERIFY2(!overlap, qPrintable(describe(p) + " overlaps " + describe(q)));
        }
    }
}

// The output starts out as a non-database file. mkdb must replace it, not open or append to it.
void TestDb::mkdbReplacesTheOutputFile()
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.mdb"));
    const QString sql = dir.filePath(QStringLiteral("one.sql"));
    const QString more = dir.filePath(QStringLiteral("two.sql"));
    // writeFile returns false on failure, and QVERIFY stops the slot then.
    QVERIFY(writeFile(out, "an older file that is not a database"));
    // The comment line shows that mkdb skips comments. TEXT(10) follows the declared-type
    // vocabulary.
    QVERIFY(writeFile(sql, "-- a table\nCREATE TABLE T (a LONG, b TEXT(10));\nINSERT INTO T VALUES (1, 'uno');\n"));
    // The trailing blank line and the comment with no statement after it must not be read as a
    // failed statement.
    QVERIFY(writeFile(more, "INSERT INTO T VALUES (2, 'due');\n\n-- nothing after this comment\n"));

    // The arguments are the output path followed by the SQL files, applied in the order given.
    const RunResult result = run(QStringLiteral(QUEVORA_MKDB), {out, sql, more});
    QVERIFY2(result.exitCode == 0, result.output.constData());
    const Db db(out);
    // Sorting by a gives "uno,due", which shows that both files ran and in order.
    QCOMPARE(db.value(QStringLiteral("SELECT group_concat(b, ',') FROM (SELECT b FROM T ORDER BY a)")).toString(), QStringLiteral("uno,due"));
    // Byte 18 of the new file must also mark rollback-journal mode.
    QCOMPARE(readAll(out).at(18), char(1));
    // No ".part" file may remain beside the output once mkdb has finished.
    QVERIFY(!QFile::exists(out + QStringLiteral(".part")));
}

// On failure the old output is removed as well, not kept. The error names file and line.
void TestDb::mkdbReportsTheFailingLineAndLeavesNoFile()
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.mdb"));
    const QString good = dir.filePath(QStringLiteral("good.sql"));
    const QString bad = dir.filePath(QStringLiteral("bad.sql"));
    // The old output must be gone afterwards, so a failed build never leaves a stale database.
    QVERIFY(writeFile(out, "a database from an earlier build"));
    QVERIFY(writeFile(good, "CREATE TABLE T (a LONG);\n"));
    QVERIFY(writeFile(bad, "INSERT INTO T VALUES (1);\n\n  INSERT INTO Missing VALUES (2);\n"));

    const RunResult result = run(QStringLiteral(QUEVORA_MKDB), {out, good, bad});
    // Exit code 1 on a failed statement.
    QCOMPARE(result.exitCode, 1);
    // The message has the form file:line:, as in "bad.sql:3:".
    QVERIFY2(result.output.contains("bad.sql:3:"), result.output.constData());
    // The engine's text naming the missing table is passed through.
    QVERIFY2(result.output.contains("Missing"), result.output.constData());
    QVERIFY(!QFile::exists(out));
    QVERIFY(!QFile::exists(out + QStringLiteral(".part")));

    // A missing SQL file is an error too.
    const RunResult missing = run(QStringLiteral(QUEVORA_MKDB), {out, dir.filePath(QStringLiteral("none.sql"))});
    QCOMPARE(missing.exitCode, 1);
    QVERIFY(!QFile::exists(out));
}

// scripts/prepare-folder on a fresh folder: the demo paths point into the folder, for the media
// files the build made, and the playlist is CR LF text in the Windows code page.
void TestDb::prepareFolderDemoData_data()
{
    // Relative to the temporary directory. A name with a quote and an accent tests the script's
    // quoting.
    QTest::addColumn<QString>("folder");       // under the temporary directory
    QTest::addColumn<QStringList>("media");    // files the fake build's share/ holds

    // Every file the demo setup can use: background picture, chime, six photos and eight operator
    // photos.
    QStringList all = {"Sfondi/sfondo_base_1920.jpg", "doorbell2.wav"};
    // arg with width 2 and '0' padding gives foto01 to foto06.
    for (int i = 1; i <= 6; ++i)
        all << QStringLiteral("Demo/Foto/foto%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
    for (int i = 1; i <= 8; ++i)
        all << QStringLiteral("Demo/Operatori/operatore%1.jpg").arg(i);
    // Three cases: all media present, only some, and none at all.
    QTest::newRow("every picture") << QStringLiteral("run") << all;
    QTest::newRow("quote and accent in the path") << QStringLiteral("Sala d'attesa è/run") << all;
    QTest::newRow("some pictures") << QStringLiteral("run")
                                   << QStringList{"Demo/Foto/foto02.jpg", "Demo/Foto/foto05.jpg", "Demo/Operatori/operatore3.jpg"};
    QTest::newRow("no pictures") << QStringLiteral("run") << QStringList{};
}

// Builds a fake build folder holding the shipped database and the chosen media, then runs the
// script into dest. It checks that each path points into the program folder only when its file
// exists.
void TestDb::prepareFolderDemoData()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, media);
    // Skipped, not failed, when sqlite3 is absent, because the script needs the tool.
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        QSKIP("the sqlite3 tool is not installed");

    QTemporaryDir dir;
    const QString build = dir.filePath(QStringLiteral("build"));
    const QString dest = dir.filePath(folder);
    // The script lays out the program in a Quevora folder below the destination.
    const QString prog = dest + QStringLiteral("/Quevora");
    QVERIFY(QDir().mkpath(build + QStringLiteral("/share")));
    QVERIFY(QFile::copy(shippedDatabase(), build + QStringLiteral("/share/QV2.mdb")));
    for (const auto& file : media)
        QVERIFY(writeFile(build + QStringLiteral("/share/") + file, file.toUtf8()));

    // Runs the script with bash, passing the build folder and the destination.
    const RunResult result = run(QStringLiteral("bash"), {sourceDir() + QStringLiteral("/scripts/prepare-folder"), build, dest});
    QVERIFY2(result.exitCode == 0, result.output.constData());
    QVERIFY(QFile::exists(prog + QStringLiteral("/QV2.mdb")));

    const Db db(prog + QStringLiteral("/QV2.mdb"));
    // Returns the absolute path inside the program folder when the file was provided, and a Null
    // QVariant otherwise.
    const auto expectPath = [&](const QString& relative) {
        return media.contains(relative) ? QVariant(prog + QLatin1Char('/') + relative) : QVariant();
    };

    // Background picture of every layout (row 47), and only that row.
    for (const auto& table : kLayoutTables) {
        const auto rows = layoutRows(db, table);
        QCOMPARE(rows.size(), 50);
        const QVariant picture = rows.at(47).field.value(QStringLiteral("PercorsoImmagine"));
        // The path is rewritten only when the picture exists in the build.
        if (media.contains(QStringLiteral("Sfondi/sfondo_base_1920.jpg")))
            QCOMPARE(picture.toString(), prog + QStringLiteral("/Sfondi/sfondo_base_1920.jpg"));
        else
            QCOMPARE(picture.toString(), QStringLiteral("Sfondi\\sfondo_base_1920.jpg"));  // left as shipped
        // Neighbouring rows must stay without a picture, so the script touches row 47 only.
        QVERIFY(rows.at(46).field.value(QStringLiteral("PercorsoImmagine")).isNull());
        QVERIFY(rows.at(48).field.value(QStringLiteral("PercorsoImmagine")).isNull());
    }

    // Operators' photos, and operator k at counter k.
    const auto operators = db.rows(QStringLiteral("SELECT ID, percorsofoto FROM Utenti ORDER BY ID"));
    QVERIFY(operators.size() >= 8);
    const auto seats = db.rows(QStringLiteral("SELECT * FROM PostazioneUtente")).value(0);
    QCOMPARE(seats.size(), 8);
    for (int k = 1; k <= 8; ++k) {
        // Operator k's photo path is set only if operatoreK.jpg was provided, and is Null
        // otherwise.
        QCOMPARE(operators.at(k - 1).at(1), expectPath(QStringLiteral("Demo/Operatori/operatore%1.jpg").arg(k)));
        // Each seat must hold the ID of the operator with the same number.
        QCOMPARE(seats.at(k - 1), operators.at(k - 1).at(0));
    }

    // The chime list names the program folder's chime when there is one.
    const QString chime = db.value(QStringLiteral("SELECT dindon FROM DinDon ORDER BY rowid LIMIT 1")).toString();
    // Without doorbell2.wav the shipped relative name stays.
    QCOMPARE(chime, media.contains(QStringLiteral("doorbell2.wav")) ? prog + QStringLiteral("/doorbell2.wav") : QStringLiteral("doorbell2.wav"));

    // Photo playlist: the photos present, in order, one per CR LF line, Windows-1252.
    QByteArray expected;
    // Photos foto01 to foto06 are listed in that order, missing files left out, each line ending
    // in CR LF.
    for (int i = 1; i <= 6; ++i) {
        const QString relative = QStringLiteral("Demo/Foto/foto%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
        if (media.contains(relative))
            expected += (prog + QLatin1Char('/') + relative).toLatin1() + "\r\n";
    }
    const auto settings = db.rows(QStringLiteral("SELECT playlistFoto, playlistVideo FROM Configurazione")).value(0);
    // With no photos, no playlist file is written and the field stays Null.
    if (expected.isEmpty()) {
        QVERIFY(settings.at(0).isNull());
        QVERIFY(!QFile::exists(prog + QStringLiteral("/demo.qvi")));
    } else {
        QCOMPARE(settings.at(0).toString(), prog + QStringLiteral("/demo.qvi"));
        QCOMPARE(readAll(prog + QStringLiteral("/demo.qvi")), expected);
    }
    // The video playlist is set and created in every case, as an empty file.
    QCOMPARE(settings.at(1).toString(), prog + QStringLiteral("/demo.qvv"));
    QVERIFY(QFile::exists(prog + QStringLiteral("/demo.qvv")));
    QCOMPARE(QFileInfo(prog + QStringLiteral("/demo.qvv")).size(), qint64(0));
}

// The first run creates the folder. The user then edits the database and playlist, and a second
// run must leave both untouched.
void TestDb::prepareFolderKeepsAnExistingDatabase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        QSKIP("the sqlite3 tool is not installed");
    QTemporaryDir dir;
    const QString build = dir.filePath(QStringLiteral("build"));
    const QString dest = dir.filePath(QStringLiteral("run"));
    const QString prog = dest + QStringLiteral("/Quevora");
    QVERIFY(QDir().mkpath(build + QStringLiteral("/share")));
    QVERIFY(QFile::copy(shippedDatabase(), build + QStringLiteral("/share/QV2.mdb")));
    // One photo makes the first run write demo.qvi.
    QVERIFY(writeFile(build + QStringLiteral("/share/Demo/Foto/foto01.jpg"), "x"));
    const QStringList arguments = {sourceDir() + QStringLiteral("/scripts/prepare-folder"), build, dest};

    // A plain copy of the arguments is reused for the second run.
    RunResult result = run(QStringLiteral("bash"), arguments);
    QVERIFY2(result.exitCode == 0, result.output.constData());
    {
        // The user changes settings and the playlist while trying the system.
        Db db(prog + QStringLiteral("/QV2.mdb"), false);
        // The seat is set to 0, which is never an operator ID, so a reset by the script would
        // show.
        QCOMPARE(db.exec(QStringLiteral("UPDATE Configurazione SET playlistFoto = '/elsewhere/mine.qvi'; "
                                        "UPDATE PostazioneUtente SET Posto1ID = 0")), QString());
    }
    // Replaces the generated playlist with content the script would never produce.
    QVERIFY(writeFile(prog + QStringLiteral("/demo.qvi"), "edited\r\n"));

    // Same arguments on the now existing folder.
    result = run(QStringLiteral("bash"), arguments);
    QVERIFY2(result.exitCode == 0, result.output.constData());
    const Db db(prog + QStringLiteral("/QV2.mdb"));
    // Settings, seat and playlist must all still hold the user's values.
    QCOMPARE(db.value(QStringLiteral("SELECT playlistFoto FROM Configurazione")).toString(), QStringLiteral("/elsewhere/mine.qvi"));
    QCOMPARE(db.value(QStringLiteral("SELECT Posto1ID FROM PostazioneUtente")).toInt(), 0);
    QCOMPARE(readAll(prog + QStringLiteral("/demo.qvi")), QByteArray("edited\r\n"));
}

// Returns the test object for the shared test program to run. The caller takes ownership through
// the unique_ptr.
std::unique_ptr<QObject> makeGeneration2DatabaseTest()
{
    return std::make_unique<TestDb>();
}

#include "test_db.moc"
