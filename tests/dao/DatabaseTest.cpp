// The database layer on real SQLite files built in a temporary folder.
#include "platform/dao/DataControl.h"
#include "platform/dao/Dao.h"
#include "platform/dao/RecordsetModel.h"
#include "platform/dao/Transaction.h"
#include "support/DateEdges.h"
#include "support/Files.h"
#include "support/SqliteFile.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <limits>
#include <sqlite3.h>
#include <chrono>
#include <ctime>
#include <functional>
#include <optional>
#include <thread>

#include <sys/stat.h>

using namespace dao;

// Qt Test fixture whose private slots each run as one test. Qt calls init before and cleanup after
// every test function, and after every data row of a data-driven one. Each run therefore starts
// with a fresh, empty temporary folder in dir_, and each test builds its own database files there
// with makeDb.
class DatabaseTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void openNeverCreates();
    void transactionCommitsOrUndoesAll();
    void openMatchesNameWithoutCase();
    void openRefusesOtherFiles();
    // Qt pairs each slot ending in _data with the slot of the same name without it. The data slot
    // declares columns and adds rows; the test slot reads one row's values with QFETCH and runs
    // once per row, with init and cleanup around each run.
    void openNamesWhatIsNoFile_data();
    void openNamesWhatIsNoFile();
    void openSetsRollbackJournal();
    void missingTableAndField();
    void fieldsCollection();
    void nullAndBooleanRules();
    void fieldNamesWithoutCase();
    void navigation();
    void percentPositionBeyondEnds_data();
    void percentPositionBeyondEnds();
    void storedOrderAfterUpdates();
    void addNewEditDelete();
    void editWritesOnlyChangedFields();
    void conversion_data();
    void conversion();
    void dateRangeEnds_data();
    void dateRangeEnds();
    void writeErrors();
    void orderAndCompareAsJet();
    void italianLettersFollowOneRule();
    void uniqueNamesForEveryLetter_data();
    void uniqueNamesForEveryLetter();
    void likeInQueries();
    void findFirstAndNoMatch();
    void dateLiteralQuery();
    void dayEqualityAsTheRule();
    void skippedMidnight_data();
    void skippedMidnight();
    void executeDeleteAll();
    void executeBindsEverything();
    void busyWaitsThenLocked();
    void busyWaitsForRelease();
    void readersAreNotBlocked();
    void dataControlRefresh();
    void dataControlReopenReadsTheFileOnDisk();
    void recordsetModel();
    void writeThroughAConnectionToAReplacedFile();
    void readOnlySaidOnlyForReadOnlyFilesAndFolders();
    void unfinishedWriteInAReadOnlyFile_data();
    void unfinishedWriteInAReadOnlyFile();
    void damagedToldFromBusy_data();
    void damagedToldFromBusy();
    void damagedTableNamedOnlyWhenKnown_data();
    void damagedTableNamedOnlyWhenKnown();

private:
    // Builds a database file under dir_ straight through SQLite, the only way the tests create
    // files, and returns its full path. Folders named in `name` are made first.
    QString makeDb(const QString& name, const char* sql);
    // Owned by the fixture. It is created in init, deleted with its contents in cleanup and left
    // null between runs, so every makeDb path lies inside the current run's folder.
    QTemporaryDir* dir_ = nullptr;
};

namespace {

// The failure says another connection holds the file (SQLite's busy past the busy timeout, or
// locked), as opposed to a damaged file.
bool heldByAnother(const Error& e)
{
    // SQLite extended result codes keep the primary code in their low 8 bits. Masking with 0xff
    // maps extended forms such as a busy snapshot or a shared-cache lock onto plain SQLITE_BUSY or
    // SQLITE_LOCKED.
    const int primary = e.sqliteCode() & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// The number of the dao::Error that `f` raises, 0 when it raises none.
template <class F>
int errorOf(F&& f, QString* description = nullptr)
{
    // Only dao::Error is caught. Any other exception leaves this helper and fails the test as an
    // unexpected exception, so a wrong kind of failure is not counted as success.
    try {
        f();
    } catch (const Error& e) {
        // The description is written only when an error is raised. On success the caller's string
        // keeps whatever it held before.
        if (description)
            *description = e.description();
        return e.number();
    }
    // The tests compare this result with 0 to mean "no error", so an error whose number is 0 could
    // not be told apart from success here.
    return 0;
}

// A connection of another program, straight on SQLite.
struct RawConnection {
    // Opens without SQLITE_OPEN_CREATE, so this helper only reaches files that already exist. It
    // stands for a second program sharing the file, with its own locks and transactions,
    // independent of the layer's connection.
    explicit RawConnection(const QString& path)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    }
    // sqlite3_close_v2 defers the real close until every statement of the handle is finalized.
    // scalar finalizes its statement before returning, so the handle is released here.
    ~RawConnection() { sqlite3_close_v2(db); }
    // sqlite3_exec runs every statement in the text in order and stops at the first failure,
    // returning its code. Tests use it both to add rows and to leave a transaction open, for
    // example BEGIN IMMEDIATE with no COMMIT, which then holds the lock.
    int exec(const QString& sql) { return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr); }
    // The first column of the first row as text ("<null>" for Null, "<none>" without a row).
    QString scalar(const QString& sql)
    {
        sqlite3_stmt* st = nullptr;
        // A statement that fails to prepare gives SQLite's message as the result instead of
        // throwing. A QCOMPARE on the returned text then shows why the query failed.
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            return QStringLiteral("<error %1>").arg(QString::fromUtf8(sqlite3_errmsg(db)));
        QString out = QStringLiteral("<none>");
        // Only the first row is stepped. Finalizing right after releases the read lock the step
        // took in autocommit mode, so a scalar call leaves no lock that could block the layer's
        // later writes.
        if (sqlite3_step(st) == SQLITE_ROW)
            out = sqlite3_column_type(st, 0) == SQLITE_NULL
                ? QStringLiteral("<null>")
                : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return out;
    }
    sqlite3* db = nullptr;
};

// The ID column declared INTEGER PRIMARY KEY is SQLite's rowid alias, and fieldsCollection expects
// it to read as an auto-number. NOT NULL UNIQUE on nominativo gives writeErrors its FieldRequired
// and DuplicateValue cases, and TEXT(50) gives the 51-character FieldTooSmall case.
const char* kUtenti = R"(
    CREATE TABLE Utenti(ID INTEGER PRIMARY KEY, nominativo TEXT(50) NOT NULL UNIQUE, percorsofoto TEXT(255));
)";

// One row, with one column per field type the layer maps. SQLite derives column affinity from the
// declared type text: DOUBLE gives REAL, so the integer 5000 written to tempo reads back "5000.0".
// LONGTEXT gives TEXT, and names such as SHORT, YESNO or DATETIME give NUMERIC. The column obbligo
// is NOT NULL with a default, for the FieldRequired case.
const char* kConfigurazione = R"(
    CREATE TABLE Configurazione(MisuraFormWH SHORT, MisuraFormLeft SINGLE, qualelayout LONG, meteo TEXT(255),
        tempo DOUBLE, avviso YESNO, NumerazioneSingola YESNO, StringaScorrevole LONGTEXT, prezzo CURRENCY,
        giorno DATETIME, b BYTE, corto TEXT(5), obbligo LONG NOT NULL DEFAULT 0, dato BLOB);
    INSERT INTO Configurazione(MisuraFormWH, MisuraFormLeft, qualelayout, meteo, tempo, avviso, NumerazioneSingola,
        StringaScorrevole) VALUES (1, 0, 99, 'http://meteo', 20000, -1, 0, 'Benvenuti');
)";

// The call table of the date tests. It has no declared key, so tests tell its rows apart by the
// value in numerochiamato or by rowid.
const char* kPostazione = R"(
    CREATE TABLE Postazione3(numerochiamato TEXT(10), Orachiamata TEXT(10), DataChiamata DATETIME,
        Tempointercorso LONG);
)";

// Collects the field as text for every row from first to last, leaving the recordset at EOF; a
// test that reads it again must move first. An empty recordset gives an empty list without any
// move.
QStringList names(Recordset& rs, const QString& field = QStringLiteral("nominativo"))
{
    QStringList out;
    if (rs.recordCount() == 0)
        return out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << rs.text(field);
    return out;
}

// The local time zone of this process for one scope: TZ set, then restored as it was.
class LocalZone {
public:
    // Records whether TZ was set and its old value before overriding it. tzset makes the C runtime
    // re-read TZ, so local-time conversions in this process follow the given zone until the
    // destructor runs.
    explicit LocalZone(const QByteArray& zone) : had_(qEnvironmentVariableIsSet("TZ")), old_(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalZone()
    {
        // Unset and set-but-empty are kept apart when restoring, because an empty TZ means UTC
        // while an unset TZ means the system's zone.
        if (had_)
            qputenv("TZ", old_);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    // True when TZ existed before this scope, even with an empty value.
    bool had_;
    QByteArray old_;
};

} // namespace

QString DatabaseTest::makeDb(const QString& name, const char* sql)
{
    const QString path = dir_->filePath(name);
    // Creates the parent folders, so names such as "Programma/QV3A.mdb" or "way3/QV2.mdb" land in
    // subfolders of the temporary folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    sqlite3* db = nullptr;
    // SQLITE_OPEN_CREATE is used only here. The layer's own Database::open must never create a
    // file, as openNeverCreates checks.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK)
        qFatal("cannot create %s", qPrintable(path));
    char* err = nullptr;
    // The whole script runs in one call. A failure aborts the test binary, because every later
    // check would rest on a half-built file.
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK)
        qFatal("fixture SQL failed: %s", err);
    // The fixture's handle is closed before returning, so no connection of the fixture holds a
    // lock when the test opens the file.
    sqlite3_close(db);
    return path;
}

void DatabaseTest::init()
{
    // A new folder for every test function and data row. Deleting it in cleanup removes the folder
    // with every database, journal and FIFO a test left there.
    dir_ = new QTemporaryDir;
    QVERIFY(dir_->isValid());
}

void DatabaseTest::cleanup()
{
    delete dir_;
    // Reset so that a use outside init and cleanup meets a null pointer instead of a deleted
    // folder.
    dir_ = nullptr;
}

void DatabaseTest::openNeverCreates()
{
    const QString missing = dir_->filePath("QV2.mdb");
    QString text;
    // The layer reports a missing path as FileNotFound, with a text naming the full path. It does
    // not create an empty database the way a plain SQLite open with the create flag would.
    QCOMPARE(errorOf([&] { Database::open(missing); }, &text), Error::FileNotFound);
    QCOMPARE(text, QStringLiteral("Impossibile trovare il file '%1'.").arg(missing));
    QVERIFY(!QFileInfo::exists(missing));
    // The folder must stay completely empty: no database, journal or other side file may be left
    // behind by the failed open.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());

    // A folder whose name looks like a database file is reported like a missing file, not as a
    // file that cannot be opened.
    QDir(dir_->path()).mkdir("cartella.mdb");
    QCOMPARE(errorOf([&] { Database::open(dir_->filePath("cartella.mdb")); }), Error::FileNotFound);

    // The data control goes through the same open. Its refresh raises FileNotFound as well and
    // creates nothing at the missing path.
    DataControl dc;
    dc.setDatabaseName(missing);
    dc.setRecordSource("Configurazione");
    QCOMPARE(errorOf([&] { dc.refresh(); }), Error::FileNotFound);
    QVERIFY(!QFileInfo::exists(missing));
}

void DatabaseTest::openMatchesNameWithoutCase()
{
    const QString real = makeDb("Programma/QV3A.mdb", "CREATE TABLE TG(nome TEXT(50)); INSERT INTO TG VALUES('x');");
    // Both the folder and the file are written in other letters than on disk. On a case-sensitive
    // file system the layer still finds the one existing file.
    auto db = Database::open(dir_->filePath("programma/qv3a.MDB"));
    // Canonical paths are compared, so the match holds even when the path the layer keeps uses a
    // different spelling of the same file.
    QCOMPARE(QFileInfo(db->path()).canonicalFilePath(), QFileInfo(real).canonicalFilePath());
    QVERIFY(db->hasTable("tg"));
    // Names written the Windows way, with a backslash before the file name.
    auto db2 = Database::open(dir_->filePath("PROGRAMMA") + "\\QV3A.MDB");
    QCOMPARE(db2->openRecordset("tg")->text("NOME"), QStringLiteral("x"));
    // Exactly one file remains in the folder, with its original spelling. The lookup opened the
    // existing file and did not make a second one under the typed name.
    QCOMPARE(QDir(dir_->filePath("Programma")).entryList(QDir::Files), QStringList{"QV3A.mdb"});

    // A relative name that reads like a URI ("file:...") names the file of that name in the
    // working directory, never the file the URI would name.
    makeDb("file:QV2.mdb", "CREATE TABLE Giusta(x TEXT(5));");
    // This file, named without the prefix, is the one SQLite would open if "file:QV2.mdb" were
    // read as a URI. Its table name makes such a mistake visible in the comparison below.
    makeDb("QV2.mdb", "CREATE TABLE Sbagliata(x TEXT(5));");
    const QString before = QDir::currentPath();
    // The relative name resolves against the working directory. The old directory is restored
    // before any QCOMPARE, because a failing QCOMPARE returns at once and would otherwise leave
    // the process in the temporary folder.
    QVERIFY(QDir::setCurrent(dir_->path()));
    QStringList tables;
    const int error = errorOf([&] { tables = Database::open(QStringLiteral("file:QV2.mdb"))->tableNames(); });
    QDir::setCurrent(before);
    QCOMPARE(error, 0);
    QCOMPARE(tables, QStringList{"Giusta"});
}

void DatabaseTest::openRefusesOtherFiles()
{
    const QString textFile = dir_->filePath("note.mdb");
    {
        QFile f(textFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Forty copies of a line of about sixty bytes make a file of a few kilobytes. That is far
        // larger than a SQLite header, so the refusal comes from the content, not from the size.
        f.write(QByteArray("Questo non e' un database, ma un semplice testo di prova.\r\n").repeated(40));
    }
    // The bytes are read before the open so the comparison after it can prove the failed open
    // wrote nothing into the file.
    const QByteArray before = [&] { QFile f(textFile); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    QString text;
    QCOMPARE(errorOf([&] { Database::open(textFile); }, &text), Error::CannotOpen);
    QVERIFY(text.contains(textFile));
    QFile f(textFile);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);

    const QString empty = dir_->filePath("vuoto.mdb");
    QFile e(empty);
    QVERIFY(e.open(QIODevice::WriteOnly));
    e.close();
    // SQLite itself would take a zero-length file as a new, empty database. The layer refuses it
    // as CannotOpen instead, and the size check shows nothing was written into it.
    QCOMPARE(errorOf([&] { Database::open(empty); }), Error::CannotOpen);
    QCOMPARE(QFileInfo(empty).size(), 0);
}

// A folder, a FIFO or a device (or a link to one) where a database belongs: FileNotFound as for a
// missing file, with a text that says what the path names; a FIFO is never opened (it would block).
void DatabaseTest::openNamesWhatIsNoFile_data()
{
    // The path gets one of four things, and "kind" is the word the message must use for it. An
    // empty kind stands for the plain missing-file message.
    QTest::addColumn<QString>("thing");
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing" << "";
    QTest::newRow("folder") << "folder" << "una cartella";
    QTest::newRow("FIFO") << "fifo" << "una pipe (FIFO)";
    // A symbolic link to /dev/null, so the path leads to a character device rather than naming one
    // directly.
    QTest::newRow("link to a device") << "device" << "un dispositivo";
}

void DatabaseTest::openNamesWhatIsNoFile()
{
    QFETCH(QString, thing);
    QFETCH(QString, kind);
    const QString path = dir_->filePath("QV3.mdb");
    // Each row puts a different thing at the same path; the "missing" row leaves the path empty.
    if (thing == QLatin1String("folder"))
        QVERIFY(QDir(dir_->path()).mkdir("QV3.mdb"));
    else if (thing == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    else if (thing == QLatin1String("device"))
        QVERIFY(QFile::link("/dev/null", path));
    QString text;
    QCOMPARE(errorOf([&] { Database::open(path); }, &text), Error::FileNotFound);
    // The kind is recovered from an Error rebuilt from the number and text alone, so notAFileKind
    // works on the description a caller already holds.
    QCOMPARE(dao::notAFileKind(Error(Error::FileNotFound, text)), kind);
    if (kind.isEmpty())
        QCOMPARE(text, QStringLiteral("Impossibile trovare il file '%1'.").arg(path));
    else
        QCOMPARE(text, QStringLiteral("Impossibile aprire il file '%1': è %2, non un file di database.").arg(path, kind));
    // Only this error's own text names a kind.
    QCOMPARE(dao::notAFileKind(Error(Error::CannotOpen, text)), QString());
}

void DatabaseTest::openSetsRollbackJournal()
{
    const QString path = makeDb("QV3.mdb", kUtenti);
    {
        RawConnection raw(path);
        // WAL mode is recorded in the file itself and lasts after this connection closes. The
        // block ends here because leaving WAL needs the file free of other connections.
        QCOMPARE(raw.scalar("PRAGMA journal_mode=WAL"), QStringLiteral("wal"));
    }
    // The layer's open switches the file back to the rollback journal. The "delete" mode read
    // through its own handle shows the journal is removed after each commit.
    auto db = Database::open(path);
    sqlite3_stmt* st = nullptr;
    QCOMPARE(sqlite3_prepare_v2(db->handle(), "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
    QCOMPARE(sqlite3_step(st), SQLITE_ROW);
    QCOMPARE(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))), QStringLiteral("delete"));
    sqlite3_finalize(st);
}

void DatabaseTest::missingTableAndField()
{
    auto db = Database::open(makeDb("QV3.mdb", kUtenti));
    QString text;
    QCOMPARE(errorOf([&] { db->openRecordset("Inesistente"); }, &text), Error::TableNotFound);
    QVERIFY2(text.startsWith("Impossibile trovare la tabella o la query 'Inesistente'"), qPrintable(text));
    // A query naming a missing table gives TableNotFound, the same as a bare table name, not a
    // syntax error.
    QCOMPARE(errorOf([&] { db->openRecordset("select * from Inesistente order by [x]"); }), Error::TableNotFound);
    QCOMPARE(errorOf([&] { db->fields("Inesistente"); }), Error::TableNotFound);
    QCOMPARE(errorOf([&] { db->execute("Delete * from [Inesistente]"); }), Error::TableNotFound);
    QVERIFY(db->hasTable("UTENTI"));
    QVERIFY(!db->hasTable("Utent"));
    // Only the user's table is listed, with the spelling stored in the file.
    QCOMPARE(db->tableNames(), QStringList{"Utenti"});

    // A table whose name holds an apostrophe (and a blank), as a table and in a query.
    RawConnection(db->path()).exec("CREATE TABLE \"Comuni d'Italia\"(Comune TEXT(50)); "
                                   "INSERT INTO \"Comuni d'Italia\" VALUES ('L''Aquila');");
    // The table was created by another connection after the layer opened the file, and hasTable
    // still sees it, with the case of the name ignored.
    QVERIFY(db->hasTable("comuni d'italia"));
    QCOMPARE(names(*db->openRecordset("Comuni d'Italia"), "Comune"), QStringList{"L'Aquila"});
    // The doubled apostrophe inside the literal stands for one apostrophe, and the comparison
    // ignores case, so 'l''aquila' finds the stored row.
    QCOMPARE(names(*db->openRecordset("select * from [Comuni d'Italia] where [Comune] = 'l''aquila'"), "Comune"),
             QStringList{"L'Aquila"});
    QCOMPARE(db->fields("Comuni d'Italia").size(), size_t(1));
    // The parameter is bound, so its apostrophe needs no doubling. The result is the count of rows
    // changed, here the single row.
    QCOMPARE(db->execute("update [Comuni d'Italia] set [Comune] = ?", {"L'Aquila (AQ)"}), 1);
    // A stray quote after a valid table name gives TableNotFound, not a syntax error.
    QCOMPARE(errorOf([&] { db->openRecordset("Comuni d'Italia '"); }), Error::TableNotFound);

    auto rs = db->openRecordset("[Utenti]");
    QCOMPARE(errorOf([&] { rs->value("cognome"); }, &text), Error::ItemNotFound);
    QCOMPARE(text, QStringLiteral("Elemento non trovato in questo insieme."));
    // The table has three fields, indexes 0 to 2, so 3 is out of range, like -1 in the next call.
    QCOMPARE(errorOf([&] { rs->fieldInfo(3); }), Error::ItemNotFound);
    QCOMPARE(errorOf([&] { rs->value(-1); }), Error::ItemNotFound);
    QVERIFY(!rs->hasField("cognome"));
    // An unknown column in a query's select list raises ItemNotFound at open, with the column
    // named in the text.
    QCOMPARE(errorOf([&] { db->openRecordset("select [cognome] from Utenti"); }, &text), Error::ItemNotFound);
    QVERIFY(text.contains("cognome"));
    // An unknown field in a FindFirst criterion raises the same error as reading it.
    QCOMPARE(errorOf([&] { rs->findFirst("[cognome]='x'"); }), Error::ItemNotFound);
    // Nothing current on an empty table: reading a field says so.
    QCOMPARE(errorOf([&] { rs->value("nominativo"); }, &text), Error::NoCurrentRecord);
    QCOMPARE(text, QStringLiteral("Nessun record corrente."));
}

void DatabaseTest::fieldsCollection()
{
    const QString path = makeDb("QV3.mdb", kConfigurazione);
    auto db = Database::open(path);
    auto rs = db->openRecordset("Configurazione");
    const QStringList expectedNames = {"MisuraFormWH", "MisuraFormLeft", "qualelayout", "meteo", "tempo", "avviso",
                                       "NumerazioneSingola", "StringaScorrevole", "prezzo", "giorno", "b", "corto",
                                       "obbligo", "dato"};
    const std::vector<FieldType> types = {FieldType::Integer, FieldType::Single, FieldType::Long, FieldType::Text,
                                          FieldType::Double, FieldType::Boolean, FieldType::Boolean, FieldType::Memo,
                                          FieldType::Currency, FieldType::Date, FieldType::Byte, FieldType::Text,
                                          FieldType::Long, FieldType::Binary};
    // Fourteen fields, in declaration order, with the types the declared names map to.
    QCOMPARE(rs->fieldCount(), int(expectedNames.size()));
    for (int k = 0; k < rs->fieldCount(); ++k) {
        QCOMPARE(rs->fieldInfo(k).name, expectedNames[k]);
        QCOMPARE(int(rs->fieldInfo(k).type), int(types[size_t(k)]));
    }
    // The length in TEXT(255) becomes the field size; the next line checks TEXT(5).
    QCOMPARE(rs->fieldInfo(3).size, 255);
    QCOMPARE(rs->fieldInfo(11).size, 5);
    QCOMPARE(rs->value(2), QVariant(99));
    QCOMPARE(rs->value(3), QVariant("http://meteo"));
    // The fixture inserted 20000 without decimals, but the DOUBLE column holds it as a real, so
    // the value reads back as a double.
    QCOMPARE(rs->value(4), QVariant(20000.0));
    // fields() takes the table name in any case and returns one entry per column.
    QCOMPARE(db->fields("configurazione").size(), expectedNames.size());

    auto db2 = Database::open(makeDb("QV2.mdb", kUtenti));
    db2->execute("insert into Utenti(nominativo) values('Rossi')");
    // The computed column "x" joins text with & and reads as Memo. The ID column keeps its Long
    // type and auto-number flag even inside a query.
    auto users = db2->openRecordset("select [nominativo] & '!' as x, ID from Utenti");
    QVERIFY(users->fieldInfo(1).autoNumber);
    QCOMPARE(users->fieldInfo(1).type, FieldType::Long);
    QCOMPARE(users->fieldInfo(0).type, FieldType::Memo);
    QCOMPARE(users->text("x"), QStringLiteral("Rossi!"));
    users->edit();
    // Neither a computed column nor the auto-number can be written. Both raise FieldNotUpdatable
    // while an Edit is pending.
    QCOMPARE(errorOf([&] { users->setValue("x", "y"); }), Error::FieldNotUpdatable);
    QCOMPARE(errorOf([&] { users->setValue("ID", 7); }), Error::FieldNotUpdatable);
}

void DatabaseTest::nullAndBooleanRules()
{
    const QString path = makeDb("QV2.mdb", R"(
        CREATE TABLE B(f YESNO, n LONG, t TEXT(10));
        INSERT INTO B VALUES(-1, -1, 'x');
        INSERT INTO B VALUES(0, 1, NULL);
        INSERT INTO B VALUES(NULL, NULL, '');
        INSERT INTO B VALUES(1, 0, 'True');
    )");
    auto db = Database::open(path);
    auto rs = db->openRecordset("B");
    QCOMPARE(rs->value("f"), QVariant(-1));
    // A Yes/No field reads as a plain Int holding -1 or 0, not as a bool.
    QCOMPARE(rs->value("f").typeId(), int(QMetaType::Int));
    QVERIFY(rs->isTrue("f"));
    QVERIFY(rs->isTrue("n"));            // -1 is True in any numeric field
    rs->moveNext();
    QCOMPARE(rs->value("f"), QVariant(0));
    QVERIFY(!rs->isTrue("f"));
    QVERIFY(!rs->isTrue("n"));           // 1 is not True
    QVERIFY(rs->isNull("t"));
    QVERIFY(!rs->value("t").isValid());
    QCOMPARE(rs->text("t"), QString());
    rs->moveNext();
    QVERIFY(rs->isNull("f"));
    QVERIFY(!rs->isTrue("f"));           // Null counts as False
    QVERIFY(!rs->isNull("t"));           // empty text is not Null
    QCOMPARE(rs->value("t"), QVariant(QString("")));
    rs->moveNext();
    QCOMPARE(rs->value("f"), QVariant(-1)); // a Yes/No field reads only -1 or 0
    QVERIFY(rs->isTrue("f"));
    QVERIFY(!rs->isTrue("t"));           // the text "True" is not True

    // Back to the second row (0, 1, Null). It is edited to True and Null so the raw reads below
    // can check what was stored.
    rs->moveFirst();
    rs->moveNext();
    rs->edit();
    rs->setValue("f", true);
    rs->setValue("t", QVariant());
    rs->update();
    QVERIFY(rs->isTrue("f"));
    RawConnection raw(path);
    // rowid 2 is the second row inserted. True is stored as the integer -1, not as 1.
    QCOMPARE(raw.scalar("SELECT typeof(f) || ':' || f FROM B WHERE rowid = 2"), QStringLiteral("integer:-1"));
    QCOMPARE(raw.scalar("SELECT t FROM B WHERE rowid = 2"), QStringLiteral("<null>"));

    // True and False in a query stand for -1 and 0 against the stored rows (now -1, -1, Null and a
    // stray 1 that another program stored: it reads as True, but a query compares what is stored;
    // the shipped tables' CHECK rules keep a 1 out).
    QCOMPARE(names(*db->openRecordset("select * from B where [f] = True"), "n"), (QStringList{"-1", "1"}));
    QCOMPARE(names(*db->openRecordset("select * from B where [f] = False"), "n"), QStringList{});
    // The third row matches through "is null", and its Null n reads as empty text. The fourth
    // row's stored 1 differs from -1. The result is "" and "0".
    QCOMPARE(names(*db->openRecordset("select * from B where [f] <> Yes or [f] is null"), "n"), (QStringList{"", "0"}));
    // "[n] = True" selects the row whose n is -1, the first. Its f becomes 0, so "= No" below
    // finds only that row.
    QCOMPARE(db->execute("update B set [f] = False where [n] = True"), 1);
    QCOMPARE(names(*db->openRecordset("select * from B where [f] = No"), "n"), QStringList{"-1"});
}

void DatabaseTest::fieldNamesWithoutCase()
{
    const QString path = makeDb("QV3.mdb", kConfigurazione);
    auto db = Database::open(path);
    auto rs = db->openRecordset("configurazione");
    QCOMPARE(rs->value("misuraformWH"), rs->value("MisuraFormWH"));
    QCOMPARE(rs->value("MISURAFORMWH"), QVariant(1));
    rs->edit();
    // A lower-case field name writes to the stored column. The raw read proves the value reached
    // MisuraFormWH.
    rs->setValue("misuraformwh", 3);
    rs->update();
    QCOMPARE(RawConnection(path).scalar("SELECT MisuraFormWH FROM Configurazione"), QStringLiteral("3"));
}

// A percentage of the rows names the row it falls in, the first or the last beyond either end,
// whatever the number: none is cast beyond what a row count holds.
void DatabaseTest::percentPositionBeyondEnds_data()
{
    QTest::addColumn<double>("percent");
    // With four rows each row covers a quarter. 24.9 still falls in the first quarter, 25 opens
    // the second, and every value below 0 or at 100 and above clamps to an end.
    QTest::addColumn<QString>("name");   // of the four rows a, b, c, d
    QTest::newRow("0") << 0.0 << "a";
    QTest::newRow("24.9: still the first") << 24.9 << "a";
    QTest::newRow("25: the second") << 25.0 << "b";
    QTest::newRow("99.9: the last") << 99.9 << "d";
    QTest::newRow("100") << 100.0 << "d";
    QTest::newRow("-5") << -5.0 << "a";
    QTest::newRow("1e300") << 1e300 << "d";
    QTest::newRow("-1e300") << -1e300 << "a";
    QTest::newRow("1e19, beyond 64 bits once multiplied") << 1e19 << "d";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "d";
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << "a";
    // A NaN percentage is expected to land on the first row.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "a";
}

void DatabaseTest::percentPositionBeyondEnds()
{
    QFETCH(double, percent);
    QFETCH(QString, name);
    const QString path = makeDb("QV3.mdb", kUtenti);
    auto db = Database::open(path);
    for (const char* n : {"a", "b", "c", "d"})
        db->execute("insert into Utenti(nominativo) values(?)", {QString::fromLatin1(n)});
    // The same checks run on an updatable and on a read-only recordset.
    const std::unique_ptr<Recordset> both[] = {db->openRecordset("Utenti"), db->openReadOnly("Utenti")};
    for (const auto& rs : both) {
        // Starting from the last row means a result of "a" can only come from the setter, not from
        // where the recordset opened.
        rs->moveLast();
        rs->setPercentPosition(percent);
        QCOMPARE(rs->text("nominativo"), name);
    }
}

void DatabaseTest::navigation()
{
    const QString path = makeDb("QV3.mdb", kUtenti);
    auto db = Database::open(path);
    db->execute("insert into Utenti(nominativo) values('a')");
    db->execute("insert into Utenti(nominativo) values('b')");
    db->execute("insert into Utenti(nominativo) values('c')");
    db->execute("insert into Utenti(nominativo) values('d')");
    auto rs = db->openRecordset("Utenti");
    QCOMPARE(rs->recordCount(), 4);
    QCOMPARE(rs->absolutePosition(), 0);
    QVERIFY(!rs->bof());
    QVERIFY(!rs->eof());
    QCOMPARE(rs->percentPosition(), 0.0);
    rs->moveNext();
    rs->moveNext();
    rs->moveNext();
    QCOMPARE(rs->text("nominativo"), QStringLiteral("d"));
    QCOMPARE(rs->absolutePosition(), 3);
    // Three of four rows before the current one: 3 / 4 × 100 = 75.
    QCOMPARE(rs->percentPosition(), 75.0);
    rs->moveNext();
    QVERIFY(rs->eof());
    // At EOF there is no current row, so the absolute position reads -1.
    QCOMPARE(rs->absolutePosition(), -1);
    QCOMPARE(errorOf([&] { rs->value("nominativo"); }), Error::NoCurrentRecord);
    // Moving past EOF is an error, not a no-op.
    QCOMPARE(errorOf([&] { rs->moveNext(); }), Error::NoCurrentRecord);
    rs->movePrevious();
    QCOMPARE(rs->text("nominativo"), QStringLiteral("d"));
    rs->moveFirst();
    rs->movePrevious();
    QVERIFY(rs->bof());
    QVERIFY(!rs->eof());
    // Moving before BOF is an error just as moving past EOF is.
    QCOMPARE(errorOf([&] { rs->movePrevious(); }), Error::NoCurrentRecord);
    rs->moveLast();
    QCOMPARE(rs->absolutePosition(), 3);
    // 50 percent of four rows is row index 2, the third row, "c".
    rs->setPercentPosition(50);
    QCOMPARE(rs->text("nominativo"), QStringLiteral("c"));
    rs->setAbsolutePosition(1);
    QCOMPARE(rs->text("nominativo"), QStringLiteral("b"));
    // Valid positions run from 0 to 3, so 4 is refused with NoCurrentRecord.
    QCOMPARE(errorOf([&] { rs->setAbsolutePosition(4); }), Error::NoCurrentRecord);
    QCOMPARE(rs->valueAt(2, rs->fieldIndex("NOMINATIVO")), QVariant("c"));
    QCOMPARE(rs->absolutePosition(), 1);   // valueAt does not move

    // A query matching no rows is at BOF and EOF at once, and moveFirst leaves it there.
    auto empty = db->openRecordset("select * from Utenti where [nominativo]='zzz'");
    QVERIFY(empty->eof());
    QVERIFY(empty->bof());
    QCOMPARE(empty->recordCount(), 0);
    empty->moveFirst();
    QVERIFY(empty->eof());
    QCOMPARE(errorOf([&] { empty->edit(); }), Error::NoCurrentRecord);
}

void DatabaseTest::storedOrderAfterUpdates()
{
    QByteArray sql = "CREATE TABLE LayoutBase(DescCampo TEXT(50), Top SINGLE, Left SINGLE, Visibile YESNO);";
    // 37 and 50 share no factor, so (k × 37) % 50 visits each number from 0 to 49 exactly once in
    // a scrambled order. k = 0 gives 0, k = 1 gives 37, k = 2 gives 24. Stored order then differs
    // from any sort on the names.
    for (int k = 0; k < 50; ++k)   // names in an order that no sort would give
        sql += QStringLiteral("INSERT INTO LayoutBase VALUES('Elemento %1', 0, 0, 0);").arg((k * 37) % 50).toUtf8();
    const QString path = makeDb("QV3.mdb", sql.constData());
    {
        auto db = Database::open(path);
        auto rs = db->openRecordset("LayoutBase");
        QCOMPARE(rs->recordCount(), 50);
        // Walk backwards, rewriting every row including the text the rows could be sorted by.
        rs->moveLast();
        // Every row gets a new Top, a new name in reverse order and an alternating Visibile. The
        // position must follow the rows as stored even though the text they could be sorted by
        // changes under the walk.
        for (int k = 49; k >= 0; --k) {
            QCOMPARE(rs->absolutePosition(), k);
            QCOMPARE(rs->text("DescCampo"), QStringLiteral("Elemento %1").arg((k * 37) % 50));
            rs->edit();
            rs->setValue("Top", k * 15);
            rs->setValue("DescCampo", QStringLiteral("Riga %1").arg(49 - k));
            rs->setValue("Visibile", k % 2 == 0);
            rs->update();
            rs->movePrevious();
        }
    }
    // A fresh connection reads the rows in the order they were stored, showing the rewrites did
    // not move rows.
    auto db = Database::open(path);
    auto rs = db->openRecordset("layoutbase");
    for (int k = 0; k < 50; ++k, rs->moveNext()) {
        // Top is a SINGLE field and reads back as a double.
        QCOMPARE(rs->value("Top"), QVariant(double(k * 15)));
        QCOMPARE(rs->text("DescCampo"), QStringLiteral("Riga %1").arg(49 - k));
        QCOMPARE(rs->isTrue("Visibile"), k % 2 == 0);
    }
    QVERIFY(rs->eof());
}

void DatabaseTest::addNewEditDelete()
{
    const QString path = makeDb("QV3.mdb", kUtenti);
    auto db = Database::open(path);
    auto rs = db->openRecordset("Utenti");
    QVERIFY(rs->eof());
    QVERIFY(rs->updatable());
    // A recordset opened on a table is updatable and names that table as its base.
    QCOMPARE(rs->baseTable(), QStringLiteral("Utenti"));

    rs->addNew();
    QVERIFY(rs->editing());
    // A new record starts with every field Null until it is set.
    QVERIFY(rs->isNull("nominativo"));
    rs->setValue("nominativo", "Rossi");
    QCOMPARE(rs->text("nominativo"), QStringLiteral("Rossi"));   // the edit buffer reads back
    rs->update();
    QVERIFY(!rs->editing());
    QCOMPARE(rs->recordCount(), 1);
    // lastModified gives the index of the row just added, here the first row, 0.
    QCOMPARE(rs->lastModified(), 0);
    const QVariant firstId = rs->valueAt(0, rs->fieldIndex("id"));
    QVERIFY(firstId.toInt() > 0);

    rs->addNew();
    rs->setValue("nominativo", "Bianchi");
    rs->setValue("percorsofoto", "C:\\foto\\bianchi.jpg");
    rs->update();
    QCOMPARE(rs->lastModified(), 1);
    // SQLite gives the next rowid as one more than the largest, so the second ID follows the
    // first.
    QCOMPARE(rs->valueAt(1, rs->fieldIndex("ID")).toInt(), firstId.toInt() + 1);
    QCOMPARE(RawConnection(path).scalar("SELECT percorsofoto FROM Utenti WHERE nominativo='Bianchi'"),
             QStringLiteral("C:\\foto\\bianchi.jpg"));

    // A pending AddNew that is cancelled writes nothing.
    rs->addNew();
    rs->setValue("nominativo", "Verdi");
    rs->cancelUpdate();
    QCOMPARE(RawConnection(path).scalar("SELECT count(*) FROM Utenti"), QStringLiteral("2"));

    rs->moveFirst();
    rs->edit();
    rs->setValue("percorsofoto", "rossi.jpg");
    rs->update();
    QCOMPARE(rs->text("percorsofoto"), QStringLiteral("rossi.jpg"));
    {
        // Another connection, opened on the same path, sees both committed rows in name order.
        auto again = Database::open(path)->openRecordset("Select * from Utenti order by [nominativo]");
        QCOMPARE(names(*again), (QStringList{"Bianchi", "Rossi"}));
        again->moveLast();
        QCOMPARE(again->text("percorsofoto"), QStringLiteral("rossi.jpg"));
        QCOMPARE(again->value("ID"), firstId);
    }

    rs->moveFirst();
    // After remove there is no current row, yet the recordset is not at EOF. The count drops to 1,
    // and moveNext reaches the row that followed the deleted one.
    rs->remove();
    QCOMPARE(errorOf([&] { rs->value("nominativo"); }), Error::NoCurrentRecord);
    QVERIFY(!rs->eof());
    QCOMPARE(rs->recordCount(), 1);
    rs->moveNext();
    QCOMPARE(rs->text("nominativo"), QStringLiteral("Bianchi"));
    QCOMPARE(RawConnection(path).scalar("SELECT group_concat(nominativo) FROM Utenti"), QStringLiteral("Bianchi"));

    // Deleting the last row: a move past it reaches EOF.
    rs->remove();
    QCOMPARE(rs->recordCount(), 0);
    QVERIFY(rs->eof());
    QCOMPARE(RawConnection(path).scalar("SELECT count(*) FROM Utenti"), QStringLiteral("0"));
}

void DatabaseTest::editWritesOnlyChangedFields()
{
    const QString path = makeDb("QV3.mdb", kConfigurazione);
    auto db = Database::open(path);
    auto rs = db->openRecordset("Configurazione");
    RawConnection other(path);
    // Another connection changes two other fields after the recordset read the row.
    QCOMPARE(other.exec("UPDATE Configurazione SET meteo = 'scritto da un altro programma', tempo = 5000"), SQLITE_OK);
    rs->edit();
    rs->setValue("StringaScorrevole", "Nuovo testo");
    // Only the field set during the Edit is written, so the other program's values stay. tempo
    // reads "5000.0" because its DOUBLE column keeps 5000 as a real.
    rs->update();
    QCOMPARE(other.scalar("SELECT meteo || '|' || tempo || '|' || StringaScorrevole FROM Configurazione"),
             QStringLiteral("scritto da un altro programma|5000.0|Nuovo testo"));
    // After the update the recordset shows the row as the file holds it.
    QCOMPARE(rs->text("meteo"), QStringLiteral("scritto da un altro programma"));
    // An Edit without changes writes nothing.
    rs->edit();
    rs->update();
    QCOMPARE(other.scalar("SELECT tempo FROM Configurazione"), QStringLiteral("5000.0"));
}

void DatabaseTest::conversion_data()
{
    // "stored" is typeof:value as the raw connection reads it after the update, and "error" is the
    // expected number, 0 when the write succeeds.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<QString>("stored");   // typeof:value as SQLite holds it
    QTest::addColumn<int>("error");

    QTest::newRow("text into Long") << "qualelayout" << QVariant("20000") << "integer:20000" << 0;
    // Blanks around digits are accepted when text goes into a numeric field.
    QTest::newRow("text with blanks into Long") << "qualelayout" << QVariant(" 42 ") << "integer:42" << 0;
    QTest::newRow("letters into Long") << "qualelayout" << QVariant("abc") << "" << Error::TypeMismatch;
    QTest::newRow("empty text into Long") << "qualelayout" << QVariant("") << "" << Error::TypeMismatch;
    // Halves round to the even neighbour: 2.5 becomes 2 while 3.5 becomes 4.
    QTest::newRow("Long rounds ties to even") << "qualelayout" << QVariant(2.5) << "integer:2" << 0;
    QTest::newRow("Long rounds 3.5 up") << "qualelayout" << QVariant(3.5) << "integer:4" << 0;
    QTest::newRow("Long overflow") << "qualelayout" << QVariant(3000000000.0) << "" << Error::Overflow;
    QTest::newRow("Long from Boolean") << "qualelayout" << QVariant(true) << "integer:-1" << 0;
    // The Integer field accepts -32768, as the next row checks, while 40000 overflows.
    QTest::newRow("Integer overflow") << "MisuraFormWH" << QVariant(40000) << "" << Error::Overflow;
    QTest::newRow("Integer lowest") << "MisuraFormWH" << QVariant(-32768) << "integer:-32768" << 0;
    QTest::newRow("Byte 255 as text") << "b" << QVariant("255") << "integer:255" << 0;
    // A Byte takes 0 to 255, so 256 and -1 both overflow.
    QTest::newRow("Byte 256") << "b" << QVariant(256) << "" << Error::Overflow;
    QTest::newRow("Byte negative") << "b" << QVariant(-1) << "" << Error::Overflow;
    QTest::newRow("Yes/No from true") << "avviso" << QVariant(true) << "integer:-1" << 0;
    QTest::newRow("Yes/No from false") << "avviso" << QVariant(false) << "integer:0" << 0;
    // Any nonzero number is True and is stored as -1.
    QTest::newRow("Yes/No from 5") << "avviso" << QVariant(5) << "integer:-1" << 0;
    QTest::newRow("Yes/No from text True") << "avviso" << QVariant("True") << "integer:-1" << 0;
    QTest::newRow("Yes/No from text 0") << "avviso" << QVariant("0") << "integer:0" << 0;
    QTest::newRow("Yes/No from letters") << "avviso" << QVariant("forse") << "" << Error::TypeMismatch;
    QTest::newRow("Single keeps 0.1") << "MisuraFormLeft" << QVariant(0.1) << "real:0.1" << 0;
    // Single precision keeps about seven digits, so one third is stored as 0.33333334.
    QTest::newRow("Single rounds a third") << "MisuraFormLeft" << QVariant(1.0 / 3.0) << "real:0.33333334" << 0;
    QTest::newRow("Single twips") << "MisuraFormLeft" << QVariant("15380") << "integer:15380" << 0;
    // 1e39 is beyond the largest single-precision float.
    QTest::newRow("Single overflow") << "MisuraFormLeft" << QVariant(1e39) << "" << Error::Overflow;
    QTest::newRow("Double from text") << "tempo" << QVariant("1.5") << "real:1.5" << 0;
    // A decimal comma, as typed in Italian, is read like a point.
    QTest::newRow("Double from Italian text") << "tempo" << QVariant("1,5") << "real:1.5" << 0;
    // Currency keeps four decimals, so 1.23456 is rounded to 1.2346.
    QTest::newRow("Currency four decimals") << "prezzo" << QVariant(1.23456) << "real:1.2346" << 0;
    QTest::newRow("Date from QDate") << "giorno" << QVariant(QDate(2012, 3, 12)) << "text:2012-03-12 00:00:00" << 0;
    // Text dates are read day first: 05/04/2012 is 5 April. They are stored as ISO text with
    // seconds.
    QTest::newRow("Date from Italian text") << "giorno" << QVariant("05/04/2012") << "text:2012-04-05 00:00:00" << 0;
    QTest::newRow("Date and time from text") << "giorno" << QVariant("05/04/2012 14:30")
                                             << "text:2012-04-05 14:30:00" << 0;
    // Serials count days from 30 December 1899, the base skippedMidnight also uses, so 40980 is 12
    // March 2012.
    QTest::newRow("Date from serial") << "giorno" << QVariant(40980) << "text:2012-03-12 00:00:00" << 0;
    QTest::newRow("Date from letters") << "giorno" << QVariant("domani") << "" << Error::TypeMismatch;
    QTest::newRow("Text at its size") << "corto" << QVariant("abcde") << "text:abcde" << 0;
    // Six characters do not fit in TEXT(5), so the write fails.
    QTest::newRow("Text too long") << "corto" << QVariant("abcdef") << "" << Error::FieldTooSmall;
    QTest::newRow("number into Text") << "corto" << QVariant(12) << "text:12" << 0;
    QTest::newRow("decimal into Text") << "corto" << QVariant(1.5) << "text:1.5" << 0;
    QTest::newRow("leading zeros stay in a long text") << "StringaScorrevole" << QVariant("00123")
                                                       << "text:00123" << 0;
    QTest::newRow("Null into a field that may be Null") << "meteo" << QVariant() << "null:" << 0;
    QTest::newRow("Null into a required field") << "obbligo" << QVariant() << "" << Error::FieldRequired;
    // The expected text holds the two raw bytes, since the raw connection renders the blob through
    // sqlite3_column_text.
    QTest::newRow("bytes into Binary") << "dato" << QVariant(QByteArray("\x01\x02", 2)) << "blob:\x01\x02" << 0;
}

void DatabaseTest::conversion()
{
    QFETCH(QString, field);
    QFETCH(QVariant, input);
    QFETCH(QString, stored);
    QFETCH(int, error);
    const QString path = makeDb("QV3.mdb", kConfigurazione);
    auto db = Database::open(path);
    auto rs = db->openRecordset("Configurazione");
    // setValue and update run in one errorOf, so a conversion error raised by either call counts.
    rs->edit();
    const int got = errorOf([&] {
        rs->setValue(field, input);
        rs->update();
    });
    QCOMPARE(got, error);
    RawConnection raw(path);
    // typeof shows the storage class, and ifnull turns Null into an empty value, so Null reads
    // "null:".
    const QString now = raw.scalar(QStringLiteral("SELECT typeof(%1) || ':' || ifnull(%1, '') FROM Configurazione")
                                       .arg(field));
    if (error == 0) {
        QCOMPARE(now, stored);
        // The recordset reads back what it stored.
        auto again = Database::open(path)->openRecordset("Configurazione");
        // A new connection reads the same value the recordset holds after its update.
        QCOMPARE(again->value(field), rs->value(field));
    } else {
        // A refused write must leave the input out of the row. Empty inputs skip the check, since
        // every text contains the empty string.
        QVERIFY2(!now.contains(input.toString()) || input.toString().isEmpty(), qPrintable(now));
    }
}

void DatabaseTest::dateRangeEnds_data()
{
    QTest::addColumn<double>("serial");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<bool>("exact");   // the serial read back is the one stored
    // Each edge gives a serial, whether the store accepts it, the day and time it must show, and
    // whether it was rounded. A rounded edge is not expected to read back its exact serial.
    for (const testsupport::DateEdge& e : testsupport::dateRangeEdges())
        QTest::newRow(e.name) << e.serial << e.accepted << e.day << e.time << !e.rounded;
}

// The serials of the first and last day the store holds are stored, read back and shown as their
// own day and time; one step past either end overflows and leaves the field as it was.
void DatabaseTest::dateRangeEnds()
{
    QFETCH(double, serial);
    QFETCH(bool, accepted);
    QFETCH(QDate, day);
    QFETCH(QTime, time);
    QFETCH(bool, exact);
    // Each row starts from a fresh file whose only row has giorno Null.
    const QString path = makeDb("QV3.mdb", kConfigurazione);
    auto rs = Database::open(path)->openRecordset("Configurazione");
    rs->edit();
    const int got = errorOf([&] {
        rs->setValue("giorno", serial);
        rs->update();
    });
    const QString stored = RawConnection(path).scalar("SELECT typeof(giorno) || ':' || ifnull(giorno, '') FROM Configurazione");
    // A serial past either end raises Overflow and leaves the field Null, as it was before the
    // write.
    if (!accepted) {
        QCOMPARE(got, int(Error::Overflow));
        QCOMPARE(stored, QStringLiteral("null:"));
        return;
    }
    QCOMPARE(got, 0);
    const QDateTime when(day, time);
    // An accepted serial is stored as ISO text with seconds, the form the other date tests use.
    QCOMPARE(stored, QStringLiteral("text:") + when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    auto again = Database::open(path)->openRecordset("Configurazione");
    const QVariant read = again->value("giorno");
    QCOMPARE(read.typeId(), int(QMetaType::QDateTime));
    QCOMPARE(read.toDateTime().date(), day);
    QCOMPARE(read.toDateTime().time(), time);
    // A time of exactly midnight is left out of the text, which shows only the day.
    QCOMPARE(again->text("giorno"), when.toString(time == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy")
                                                                      : QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    if (exact)
        QCOMPARE(toDateSerial(read.toDateTime()), serial);
    // Written back unchanged.
    again->edit();
    // Writing back the value just read must store the same text. mid(5) drops the "text:" prefix
    // of the earlier read for the comparison.
    again->setValue("giorno", read);
    again->update();
    QCOMPARE(RawConnection(path).scalar("SELECT giorno FROM Configurazione"), stored.mid(5));
}

void DatabaseTest::writeErrors()
{
    const QString path = makeDb("QV3.mdb", kUtenti);
    auto db = Database::open(path);
    db->execute("insert into Utenti(nominativo) values('Rossi')");
    db->execute("insert into Utenti(nominativo) values('Bianchi')");
    auto rs = db->openRecordset("Utenti");

    // setValue and update without a pending Edit or AddNew both raise UpdateWithoutEdit.
    QCOMPARE(errorOf([&] { rs->setValue("nominativo", "x"); }), Error::UpdateWithoutEdit);
    QCOMPARE(errorOf([&] { rs->update(); }), Error::UpdateWithoutEdit);

    rs->addNew();
    rs->setValue("nominativo", "Bianchi");
    // The UNIQUE name refuses the duplicate. The new row stays pending, so the next setValue
    // corrects it and update succeeds.
    QCOMPARE(errorOf([&] { rs->update(); }), Error::DuplicateValue);
    QVERIFY(rs->editing());                  // the new row is still pending and can be corrected
    rs->setValue("nominativo", "Verdi");
    rs->update();
    QCOMPARE(RawConnection(path).scalar("SELECT count(*) FROM Utenti"), QStringLiteral("3"));

    rs->addNew();
    QString text;
    // The required name was never set, so the error names the field in its text.
    QCOMPARE(errorOf([&] { rs->update(); }, &text), Error::FieldRequired);
    QVERIFY2(text.contains("nominativo"), qPrintable(text));
    rs->cancelUpdate();

    rs->moveFirst();
    rs->edit();
    QCOMPARE(errorOf([&] { rs->setValue("ID", 99); }), Error::FieldNotUpdatable);
    // 51 characters do not fit in TEXT(50).
    QCOMPARE(errorOf([&] { rs->setValue("nominativo", QString(51, u'x')); }), Error::FieldTooSmall);
    rs->cancelUpdate();

    // The row was deleted by another program after it was read.
    RawConnection(path).exec("DELETE FROM Utenti WHERE nominativo = 'Rossi'");
    rs->moveFirst();
    rs->edit();
    rs->setValue("percorsofoto", "x.jpg");
    // The row vanished under the pending edit. The update raises RecordDeleted and inserts nothing
    // in its place.
    QCOMPARE(errorOf([&] { rs->update(); }), Error::RecordDeleted);
    QCOMPARE(RawConnection(path).scalar("SELECT count(*) FROM Utenti WHERE percorsofoto = 'x.jpg'"),
             QStringLiteral("0"));

    auto grouped = db->openRecordset("select [nominativo], count(*) as n from Utenti group by [nominativo]");
    // A grouped query has no single base table, so it cannot be edited or added to.
    QVERIFY(!grouped->updatable());
    QCOMPARE(grouped->baseTable(), QString());
    QCOMPARE(errorOf([&] { grouped->edit(); }), Error::NotUpdatable);
    QCOMPARE(errorOf([&] { grouped->addNew(); }), Error::NotUpdatable);
    // execute takes action statements only, and a SELECT raises SyntaxError.
    QCOMPARE(errorOf([&] { db->execute("select * from Utenti"); }), Error::SyntaxError);
}

void DatabaseTest::orderAndCompareAsJet()
{
    const QString path = makeDb("QV3.mdb", kUtenti);
    auto db = Database::open(path);
    for (const char* n : {"Zeno", "èlia", "Bruno", "anna", "Àngela", "Ettore", "alberto", "ROSSI"})
        db->execute("insert into Utenti(nominativo) values(?)", {QString::fromUtf8(n)});
    auto rs = db->openRecordset("Select * from Utenti order by [nominativo]");
    // Order ignores case and treats accented letters as their base letters, so À sorts among the A
    // words.
    QCOMPARE(names(*rs), (QStringList{"alberto", "Àngela", "anna", "Bruno", "èlia", "Ettore", "ROSSI", "Zeno"}));
    auto desc = db->openRecordset("select * from utenti order by [nominativo] desc");
    QCOMPARE(names(*desc), (QStringList{"Zeno", "ROSSI", "Ettore", "èlia", "Bruno", "anna", "Àngela", "alberto"}));
    // Text equality ignores case, not accents.
    QCOMPARE(names(*db->openRecordset("select * from Utenti where [nominativo]='rossi'")), QStringList{"ROSSI"});
    // 'ELIA' does not match èlia, because the accent counts. 'ÈLIA' matches, because case is
    // ignored on accented letters too.
    QCOMPARE(names(*db->openRecordset("select * from Utenti where [nominativo]='ELIA'")), QStringList{});
    QCOMPARE(names(*db->openRecordset("select * from Utenti where [nominativo]='ÈLIA'")), QStringList{"èlia"});
    // Three names sort before 'b'. They come in ID order: anna (4), Àngela (5), alberto (7).
    QCOMPARE(names(*db->openRecordset("select * from Utenti where [nominativo] < 'b' order by [ID]")),
             (QStringList{"anna", "Àngela", "alberto"}));
    // Without ORDER BY the rows come in stored order.
    QCOMPARE(names(*db->openRecordset("select * from Utenti")),
             (QStringList{"Zeno", "èlia", "Bruno", "anna", "Àngela", "Ettore", "alberto", "ROSSI"}));
}

namespace {
// A table with a unique name as the shipped databases declare it: ASCII NOCASE in the file, so that
// the sqlite3 tool can still write it; the layer adds the rule for the other letters.
const char* kUniqueNames = R"(
    CREATE TABLE Utenti(ID INTEGER PRIMARY KEY AUTOINCREMENT, nominativo TEXT(100) COLLATE NOCASE,
        percorsofoto TEXT(255));
    CREATE UNIQUE INDEX Utenti_nominativo ON Utenti (nominativo COLLATE NOCASE);
    CREATE TABLE Radio(nomeradio TEXT(100) COLLATE NOCASE, PercorsoURL TEXT(255));
    CREATE UNIQUE INDEX Radio_nomeradio ON Radio (nomeradio COLLATE NOCASE);
    INSERT INTO Utenti(nominativo) VALUES ('Nicolò'), ('Zoe'), ('Nicolo'), ('Òscar'), ('nicola'), ('Ultimo');
    INSERT INTO Radio VALUES ('Radio Città', 'http://a'), ('Radio Citta', 'http://b'), ('Ultima', 'http://u');
)";
} // namespace

void DatabaseTest::italianLettersFollowOneRule()
{
    auto db = Database::open(makeDb("QV2.mdb", kUniqueNames));
    // Comparing, upper- and lower-casing, sorting and DISTINCT treat À..Ù as A..Z are treated:
    // case does not count, accents do.
    QCOMPARE(names(*db->openRecordset("select * from Utenti where [nominativo] = 'NICOLÒ'")), QStringList{"Nicolò"});
    // The IN list follows the same rule; in ID order the matches are 2 and 4.
    QCOMPARE(names(*db->openRecordset("select * from Utenti where [nominativo] in ('òscar', 'ZOE') order by [ID]")),
             (QStringList{"Zoe", "Òscar"}));
    auto cased = db->openRecordset("select ucase([nominativo]) as u, lcase([nominativo]) as l from Utenti "
                                   "where [ID] = 1");
    // The layer's upper- and lower-casing also change accented letters.
    QCOMPARE(cased->text("u"), QStringLiteral("NICOLÒ"));
    QCOMPARE(cased->text("l"), QStringLiteral("nicolò"));
    QCOMPARE(names(*db->openRecordset("select * from Utenti where ucase([nominativo]) = 'ÒSCAR'")), QStringList{"Òscar"});
    // An accented letter sorts right after its base letter at the same place. So Nicolo comes
    // before Nicolò, and Òscar sorts among the O names.
    QCOMPARE(names(*db->openRecordset("select * from Utenti order by [nominativo]")),
             (QStringList{"nicola", "Nicolo", "Nicolò", "Òscar", "Ultimo", "Zoe"}));
    // A name may change the case of its own letters.
    db->execute("update Utenti set [nominativo] = 'NICOLÒ' where [ID] = 1");
    QCOMPARE(names(*db->openRecordset("select * from Utenti where [ID] = 1")), QStringList{"NICOLÒ"});

    // Rows the sqlite3 tool added, equal but for the case of an accented letter: one under DISTINCT
    // and GROUP BY, two for SQLite's own NOCASE.
    RawConnection tool(db->path());
    // With the unique index dropped, the raw connection can store a name that differs from an
    // existing one only in the case of an accented letter.
    QCOMPARE(tool.exec("DROP INDEX Radio_nomeradio"), SQLITE_OK);
    QCOMPARE(tool.exec("INSERT INTO Radio VALUES ('RADIO CITTÀ', 'http://c')"), SQLITE_OK);
    // SQLite's own NOCASE folds only ASCII letters, so the raw connection counts four distinct
    // names.
    QCOMPARE(tool.scalar("SELECT count(DISTINCT nomeradio) FROM Radio"), QStringLiteral("4"));
    auto db2 = Database::open(db->path());
    // Through the layer the two rows that differ only in the case of à become one name, leaving
    // three.
    QCOMPARE(names(*db2->openRecordset("select distinct [nomeradio] from Radio order by [nomeradio]"), "nomeradio"),
             (QStringList{"Radio Citta", "Radio Città", "Ultima"}));
    auto grouped = db2->openRecordset("select [nomeradio], count(*) as n from Radio group by [nomeradio] "
                                      "order by [nomeradio]");
    QStringList groups;
    for (; !grouped->eof(); grouped->moveNext())
        groups << grouped->text("n");
    // Per group in name order: Radio Citta once, the two Città spellings together twice, Ultima
    // once.
    QCOMPARE(groups, (QStringList{"1", "2", "1"}));
}

void DatabaseTest::uniqueNamesForEveryLetter_data()
{
    // "duplicate" says whether the new name collides with an existing one under the layer's rule,
    // so the write must be refused.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("duplicate");
    QTest::newRow("operator, same name") << "Utenti" << "nominativo" << "Nicolò" << true;
    QTest::newRow("operator, upper case") << "Utenti" << "nominativo" << "NICOLÒ" << true;
    QTest::newRow("operator, lower case") << "Utenti" << "nominativo" << "nicolò" << true;
    QTest::newRow("operator, ASCII case") << "Utenti" << "nominativo" << "ZOE" << true;
    QTest::newRow("operator, capital first letter") << "Utenti" << "nominativo" << "òSCAR" << true;
    // A different accent, ó against ò, is a new name.
    QTest::newRow("operator, another accent") << "Utenti" << "nominativo" << "Nicoló" << false;
    QTest::newRow("operator, new name") << "Utenti" << "nominativo" << "Nicolò Rossi" << false;
    QTest::newRow("station, upper case") << "Radio" << "nomeradio" << "RADIO CITTÀ" << true;
    // The lower-case name collides with the stored unaccented "Radio Citta" through plain ASCII
    // case.
    QTest::newRow("station, unaccented twin exists") << "Radio" << "nomeradio" << "radio citta" << true;
    QTest::newRow("station, new name") << "Radio" << "nomeradio" << "Radio Città 2" << false;
}

void DatabaseTest::uniqueNamesForEveryLetter()
{
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QString, name);
    QFETCH(bool, duplicate);
    const int expected = duplicate ? Error::DuplicateValue : 0;
    // The last row of each table ("Ultimo", "Ultima") is the one renamed.
    const QString count = QStringLiteral("SELECT count(*) FROM %1").arg(table);
    // Ordering by rowid descending reads the last row, which starts as "Ultimo" or "Ultima". It is
    // the row an insert adds after and the row the renames change.
    const QString lastName = QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid DESC LIMIT 1").arg(field, table);
    // Six ways to write: recordset AddNew, execute INSERT, recordset Edit of the last row, execute
    // UPDATE of the last row, INSERT inside a committed transaction, and INSERT after a
    // rolled-back transaction.
    const std::function<void(Database&)> ways[] = {
        [&](Database& db) { auto rs = db.openRecordset(table); rs->addNew(); rs->setValue(field, name); rs->update(); },
        [&](Database& db) { db.execute(QStringLiteral("insert into [%1]([%2]) values(?)").arg(table, field), {name}); },
        [&](Database& db) { auto rs = db.openRecordset(table); rs->moveLast(); rs->edit(); rs->setValue(field, name); rs->update(); },
        [&](Database& db) {
            // 'Ultim?' matches exactly one row per table, the last: Ultimo in Utenti, Ultima in
            // Radio.
            db.execute(QStringLiteral("update [%1] set [%2] = ? where [%2] like 'Ultim?'").arg(table, field), {name});
        },
        // The connection's first write inside a transaction of the caller.
        [&](Database& db) {
            dao::Transaction tx(db);
            db.execute(QStringLiteral("insert into [%1]([%2]) values(?)").arg(table, field), {name});
            tx.commit();
        },
        // After a first transaction that was rolled back, the rules still hold.
        [&](Database& db) {
            {
                dao::Transaction tx(db);
                // An update that touches no row. The Transaction is dropped unfinished at the end
                // of the block, rolling it back before the insert below.
                db.execute(QStringLiteral("update [%1] set [%2] = [%2] where 1 = 0").arg(table, field));
            }
            db.execute(QStringLiteral("insert into [%1]([%2]) values(?)").arg(table, field), {name});
        },
    };
    int way = 0;
    for (const auto& write : ways) {
        // Each way gets its own file in its own folder, so one way's accepted write cannot turn a
        // later way's case into a duplicate.
        const QString path = makeDb(QStringLiteral("way%1/QV2.mdb").arg(++way), kUniqueNames);
        const QString rowsBefore = RawConnection(path).scalar(count);
        const QString lastBefore = RawConnection(path).scalar(lastName);
        auto db = Database::open(path);
        QCOMPARE(errorOf([&] { write(*db); }), expected);
        // Ways 1, 2, 5 and 6 add a row; ways 3 and 4 rename the last row. The count grows by one
        // only for an accepted add.
        const bool adds = way <= 2 || way >= 5;
        QCOMPARE(RawConnection(path).scalar(count),
                 QString::number(rowsBefore.toInt() + (adds && !duplicate ? 1 : 0)));
        // A refused write leaves the last name as it was. An accepted add puts the new name on the
        // newest row, and an accepted rename changes the last row.
        QCOMPARE(RawConnection(path).scalar(lastName), duplicate ? lastBefore : name);
    }
}

void DatabaseTest::likeInQueries()
{
    const QString path = makeDb("QV3.mdb", R"(
        CREATE TABLE ComuniMeteo(Codice TEXT(4), Comune TEXT(50), Provincia TEXT(2));
        INSERT INTO ComuniMeteo VALUES('0001', 'Roma', 'RM');
        INSERT INTO ComuniMeteo VALUES('0002', 'Rovigo', 'RO');
        INSERT INTO ComuniMeteo VALUES('0003', 'Reggio nell''Emilia', 'RE');
        INSERT INTO ComuniMeteo VALUES('0004', 'Bari', 'BA');
        INSERT INTO ComuniMeteo VALUES('0005', 'rocca di papa', 'RM');
        INSERT INTO ComuniMeteo VALUES('0006', 'ROSETO', 'TE');
    )");
    auto db = Database::open(path);
    // '*' stands for any text and case is ignored, so four towns match. They sort ignoring case:
    // rocca, Roma, ROSETO, Rovigo.
    QCOMPARE(names(*db->openRecordset("select * from ComuniMeteo where [Comune] like'ro*' order by [comune]"),
                   "Comune"),
             (QStringList{"rocca di papa", "Roma", "ROSETO", "Rovigo"}));
    // A typed apostrophe masked as "?" matches the apostrophe.
    QCOMPARE(names(*db->openRecordset("select * from ComuniMeteo where [Comune] like'reggio nell?emilia*'"),
                   "Comune"),
             QStringList{"Reggio nell'Emilia"});
    // The bracket class matches one character from 1 to 3.
    QCOMPARE(names(*db->openRecordset("select * from ComuniMeteo where [Codice] like '000[1-3]'"), "Comune"),
             (QStringList{"Roma", "Rovigo", "Reggio nell'Emilia"}));
    // "*o" ignores case, so Rovigo and ROSETO are both left out; the rest come in stored order.
    QCOMPARE(names(*db->openRecordset("select * from ComuniMeteo where [Comune] not like '*o'"), "Comune"),
             (QStringList{"Roma", "Reggio nell'Emilia", "Bari", "rocca di papa"}));
    // An empty search shows every town.
    QCOMPARE(db->openRecordset("select * from ComuniMeteo where [Comune] like'' & '*' order by [comune]")
                 ->recordCount(), 6);
    // Text that tries to end the literal stays part of the pattern.
    QCOMPARE(db->openRecordset("select * from ComuniMeteo where [Comune] like'x'';drop table ComuniMeteo;--*'")
                 ->recordCount(), 0);
    // The text written to end the literal stayed part of the pattern, so the table and its six
    // rows are unharmed.
    QVERIFY(db->hasTable("ComuniMeteo"));
    QCOMPARE(db->openRecordset("ComuniMeteo")->recordCount(), 6);
}

void DatabaseTest::findFirstAndNoMatch()
{
    const QString path = makeDb("QV3.mdb", kUtenti);
    auto db = Database::open(path);
    db->execute("insert into Utenti(ID, nominativo) values(10, 'Bruno')");
    db->execute("insert into Utenti(ID, nominativo) values(11, 'D''Angelo')");
    db->execute("insert into Utenti(ID, nominativo) values(12, 'Bianchi')");
    db->execute("insert into Utenti(ID, nominativo) values(13, 'Anna')");
    auto rs = db->openRecordset("Select * from Utenti order by [nominativo]");
    // The recordset is ordered by name: Anna (13), Bianchi (12), Bruno (10), D'Angelo (11).
    QVERIFY(rs->findFirst("[ID]=12"));
    QVERIFY(!rs->noMatch());
    QCOMPARE(rs->text("nominativo"), QStringLiteral("Bianchi"));

    // '?' matches the apostrophe and case is ignored.
    QVERIFY(rs->findFirst("[nominativo]like'D?ANGELO'"));
    QCOMPARE(rs->value("ID"), QVariant(11));

    // No match: NoMatch, the position stays.
    QVERIFY(!rs->findFirst("[nominativo]like'VERDI'"));
    QVERIFY(rs->noMatch());
    QCOMPARE(rs->value("ID"), QVariant(11));

    // The first in the recordset's order (Bianchi before Bruno), not in stored order.
    QVERIFY(rs->findFirst("[nominativo] like 'b*'"));
    QCOMPARE(rs->text("nominativo"), QStringLiteral("Bianchi"));
    QVERIFY(rs->findNext("[nominativo] like 'b*'"));
    QCOMPARE(rs->text("nominativo"), QStringLiteral("Bruno"));
    // FindNext past the last match returns false, sets NoMatch and keeps the current row.
    QVERIFY(!rs->findNext("[nominativo] like 'b*'"));
    QVERIFY(rs->noMatch());
    QCOMPARE(rs->text("nominativo"), QStringLiteral("Bruno"));

    // The parameter is bound and compared ignoring case.
    QVERIFY(rs->findFirst("[nominativo]=?", {"ANNA"}));
    QCOMPARE(rs->value("ID"), QVariant(13));
    // An unterminated literal in a criterion is a syntax error.
    QCOMPARE(errorOf([&] { rs->findFirst("[nominativo]='x"); }), Error::SyntaxError);

    // Renamed columns: the criterion is evaluated on the recordset's own values.
    auto renamed = db->openRecordset("select [nominativo] as nome, [ID] * 2 as doppio from Utenti order by [ID] desc");
    // The recordset is ordered by ID descending: 13, 12, 11, 10, doubled to 26, 24, 22, 20. The
    // first "b" name is at ID 12, giving 24, and the next at 10, giving 20.
    QVERIFY(renamed->findFirst("[nome] like 'b*'"));
    QCOMPARE(renamed->value("doppio"), QVariant(24));
    QVERIFY(renamed->findNext("[nome] like 'b*'"));
    QCOMPARE(renamed->value("doppio"), QVariant(20));
    // The largest doubled ID is 26, so nothing exceeds 100.
    QVERIFY(!renamed->findFirst("[doppio] > 100"));
    QVERIFY(renamed->noMatch());
}

void DatabaseTest::dateLiteralQuery()
{
    const QString path = makeDb("Statistica.mdb", kPostazione);
    auto db = Database::open(path);
    auto table = db->openRecordset("Postazione3");
    // Text is read day first: "12/03/2012" is 12 March and "05/04/2012" is 5 April. The third
    // value is 12 March as a date, and the fourth has a time just before midnight.
    const QList<QVariant> days = {QVariant("12/03/2012"), QVariant("05/04/2012"), QVariant(QDate(2012, 3, 12)),
                                  QVariant(QDateTime(QDate(2012, 3, 31), QTime(23, 59, 59)))};
    int n = 0;
    for (const QVariant& day : days) {
        table->addNew();
        table->setValue("numerochiamato", QString::number(++n));
        table->setValue("Orachiamata", "09:15");
        table->setValue("DataChiamata", day);
        table->setValue("Tempointercorso", n * 2);
        table->update();
    }
    // A #...# literal is read month first, so #03/12/2012# is 12 March and finds rows 1 and 3.
    auto day = db->openRecordset("Select * from Postazione3 where [DataChiamata]=#03/12/2012#");
    QCOMPARE(names(*day, "numerochiamato"), (QStringList{"1", "3"}));
    day->moveFirst();
    QCOMPARE(day->value("DataChiamata"), QVariant(QDateTime(QDate(2012, 3, 12), QTime(0, 0))));
    QCOMPARE(day->value("DataChiamata").typeId(), int(QMetaType::QDateTime));
    QCOMPARE(day->text("DataChiamata"), QStringLiteral("12/03/2012"));

    // #04/05/2012# is 5 April, matching the row entered as "05/04/2012".
    auto april = db->openRecordset("Select * from Postazione3 where [DataChiamata]=#04/05/2012#");
    QCOMPARE(names(*april, "numerochiamato"), QStringList{"2"});
    // March with an open upper end. The 31 March row, with its late time, sorts first descending,
    // and the two 12 March rows follow.
    auto march = db->openRecordset(
        "select * from Postazione3 where [DataChiamata] >= #3/1/2012# and [DataChiamata] < #4/1/2012# "
        "order by [DataChiamata] desc");
    QCOMPARE(names(*march, "numerochiamato"), (QStringList{"4", "1", "3"}));
    march->moveFirst();
    // A date with a time other than midnight shows the time too.
    QCOMPARE(march->text("DataChiamata"), QStringLiteral("31/03/2012 23:59:59"));
    march->moveNext();
    QCOMPARE(march->value("DataChiamata"), QVariant(QDateTime(QDate(2012, 3, 12), QTime(0, 0))));
}

// A name compared by = or <> with a day is compared byte for byte; the rows found are those the
// JET rule finds (the rule is kept by writing the day before the name), whatever another program
// stored: other forms of the day, wide digits, an accent, a broken UTF-8 sequence, numbers, a blob,
// Null, the ends of the date range. A column whose own collation ignores case or trailing blanks
// does not lend it to the comparison.
void DatabaseTest::dayEqualityAsTheRule()
{
    // Three DATETIME columns with the default, RTRIM and NOCASE collations, to prove a column's
    // collation does not loosen the comparison.
    const QString path = makeDb("Statistica.mdb", R"(
        CREATE TABLE Giorni(n TEXT(10), d DATETIME, r DATETIME COLLATE RTRIM, c DATETIME COLLATE NOCASE);
    )");
    // Nineteen stored forms, one row each, numbered 1 to 19 in n. Rows 1 and 19 hold the exact
    // stored form of 12 March. Row 6 is 12 March with a time, rows 16 and 17 are the ends of the
    // range, and row 18 is the next day.
    const QStringList stored = {
        "'2012-03-12 00:00:00'", "'2012-03-12'", "'2012-03-12 00:00:00 '", "'2012-03-12T00:00:00'", "'12/03/2012'",
        "'2012-03-12 09:15:00'", "40980", "40980.0", "'40980'", "CAST('2012-03-12 00:00:00' AS BLOB)",
        "'２012-03-12 00:00:00'", "'2012-03-12 00:00:00' || char(769)", "'2012-03-12' || char(160) || '00:00:00'",
        "CAST(x'C0B2' AS TEXT) || '012-03-12 00:00:00'", "NULL", "'0001-01-01 00:00:00'", "'9999-12-31 00:00:00'",
        "'2012-03-13 00:00:00'", "'2012-03-12 00:00:00'"};
    {
        RawConnection raw(path);
        // The same SQL expression fills all three columns of a row, so every column holds the same
        // value under its own collation.
        for (qsizetype k = 0; k < stored.size(); ++k)
            QCOMPARE(raw.exec(QStringLiteral("INSERT INTO Giorni VALUES ('%1', %2, %2, %2)").arg(k + 1).arg(stored[k])),
                     SQLITE_OK);
    }
    auto db = Database::open(path);
    // Days with exact matches, a day with none (14 March) and a day with a time.
    const QList<QVariant> days = {QDate(2012, 3, 12), QDate(2012, 3, 13), QDate(1, 1, 1), QDate(9999, 12, 31),
                                  QDateTime(QDate(2012, 3, 12), QTime(9, 15)), QDate(2012, 3, 14)};
    // For each column, operator and day, the rows found with the column on the left must equal
    // those found with the day written first. The second form is the reference rule.
    for (const QString column : {"d", "r", "c"})
        for (const QString op : {"=", "<>"})
            for (const QVariant& day : days) {
                const QString what = column + op + day.toString();
                const QStringList found =
                    names(*db->openRecordset(QStringLiteral("select n from Giorni where [%1] %2 ?").arg(column, op), {day}), "n");
                const QStringList byRule =
                    names(*db->openRecordset(QStringLiteral("select n from Giorni where ? %2 [%1]").arg(column, op), {day}), "n");
                QVERIFY2(found == byRule, qPrintable(what + QStringLiteral(" ") + found.join(u',') + QStringLiteral(" / ") + byRule.join(u',')));
            }
    // The stored day's own form, twice, and nothing else; the ends of the range find themselves.
    for (const QString column : {"d", "r", "c"}) {
        const QString day = QStringLiteral("select n from Giorni where [%1] = ?").arg(column);
        // Only rows 1 and 19 match 12 March. Trailing-blank, 'T', number and other forms are not
        // taken as equal, even in the RTRIM and NOCASE columns.
        QCOMPARE(names(*db->openRecordset(day, {QDate(2012, 3, 12)}), "n"), (QStringList{"1", "19"}));
        QCOMPARE(names(*db->openRecordset(day, {QDate(1, 1, 1)}), "n"), QStringList{"16"});
        QCOMPARE(names(*db->openRecordset(day, {QDate(9999, 12, 31)}), "n"), QStringList{"17"});
        QCOMPARE(names(*db->openRecordset(day, {QDate(2012, 3, 14)}), "n"), QStringList{});
        // A day with a time finds only row 6, the row stored with that time, through a read-only
        // recordset.
        QCOMPARE(names(*db->openReadOnly(day, {QDateTime(QDate(2012, 3, 12), QTime(9, 15))}), "n"), QStringList{"6"});
    }
}

// Days on which the local clock jumped from 23:59:59 to 01:00: their midnight does not exist in
// local time. A date stored for such a day, by this layer or by another program, as a date or as a
// serial number, reads back as that day, and finds its rows; a time in the skipped hour as well.
void DatabaseTest::skippedMidnight_data()
{
    // Zone names from the tz database. Each day's midnight is skipped in that zone.
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDate>("day");
    QTest::newRow("Sao Paulo 2018") << QByteArray("America/Sao_Paulo") << QDate(2018, 11, 4);
    QTest::newRow("Cairo 2024") << QByteArray("Africa/Cairo") << QDate(2024, 4, 26);
    QTest::newRow("Rome 1966") << QByteArray("Europe/Rome") << QDate(1966, 5, 22);
}

void DatabaseTest::skippedMidnight()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDate, day);
    // The zone lasts for the whole test. Its destructor restores TZ even when a failing QCOMPARE
    // returns early.
    const LocalZone local(zone);
    // If the zone data no longer skips this midnight, the test fails with this message instead of
    // passing without reaching the case.
    QVERIFY2(!QDateTime(day, QTime(0, 0)).isValid(), "the zone's data no longer skips this midnight");
    const QString path = makeDb("Statistica.mdb", kPostazione);
    const QString dayText = day.toString(QStringLiteral("dd/MM/yyyy"));
    {
        auto db = Database::open(path);
        auto table = db->openRecordset("Postazione3");
        // The day as a date, as day-first text, as a QDateTime at midnight (invalid in this zone,
        // as checked above) and as ISO text half an hour into the skipped hour.
        const QList<QVariant> values = {QVariant(day), QVariant(dayText), QVariant(QDateTime(day, QTime(0, 0))),
                                        QVariant(day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:30:00"))};
        int n = 0;
        for (const QVariant& v : values) {
            table->addNew();
            table->setValue("numerochiamato", QString::number(++n));
            table->setValue("DataChiamata", v);
            table->update();
        }
    }
    // Written by another program: the date as its serial number and as the stored text.
    const qint64 serial = QDate(1899, 12, 30).daysTo(day);
    RawConnection(path).exec(QStringLiteral("INSERT INTO Postazione3(numerochiamato, DataChiamata) VALUES('5', %1), "
                                            "('6', '%2 00:00:00')").arg(serial).arg(day.toString(Qt::ISODate)));
    // Four rows hold the midnight text: the three written by the layer at midnight and row 6. Row
    // 4 has 00:30 and row 5 is a number.
    QCOMPARE(RawConnection(path).scalar("SELECT count(*) FROM Postazione3 WHERE DataChiamata = '"
                                        + day.toString(Qt::ISODate) + " 00:00:00'"), QStringLiteral("4"));
    auto db = Database::open(path);
    auto all = db->openRecordset("Select * from Postazione3");
    QCOMPARE(all->recordCount(), 6);
    for (all->moveFirst(); !all->eof(); all->moveNext()) {
        const QString n = all->text("numerochiamato");
        const QVariant v = all->value("DataChiamata");
        QCOMPARE(v.typeId(), int(QMetaType::QDateTime));
        QVERIFY2(v.toDateTime().isValid(), qPrintable(n));
        QCOMPARE(v.toDateTime().date(), day);
        QCOMPARE(all->text("DataChiamata"), n == QLatin1String("4") ? dayText + QStringLiteral(" 00:30:00") : dayText);
        // Row 4 adds half an hour to its day's serial: 0.5 hours out of 24 is 1/48 of a day.
        QCOMPARE(dao::toDateSerial(v.toDateTime()), double(serial) + (n == QLatin1String("4") ? 1.0 / 48 : 0.0));
    }
    // The day finds its rows stored as text, bound as a date and as a literal.
    auto bound = db->openRecordset("Select * from Postazione3 where [DataChiamata]=?", {QVariant(day)});
    // The bound date finds the four rows stored as the midnight text. It does not find row 4, with
    // its time, or row 5, stored as a number.
    QCOMPARE(names(*bound, "numerochiamato"), (QStringList{"1", "2", "3", "6"}));
    auto literal = db->openRecordset("Select * from Postazione3 where [DataChiamata]=#"
                                     + day.toString(QStringLiteral("MM/dd/yyyy")) + "#");
    QCOMPARE(literal->recordCount(), 4);
    // A date read back is written back unchanged.
    auto table = db->openRecordset("Postazione3");
    table->moveFirst();
    table->edit();
    // The value read, a QDateTime on a day whose local midnight does not exist, must be written
    // back as the same midnight text. Tempointercorso marks the row for the raw read.
    table->setValue("DataChiamata", table->value("DataChiamata"));
    table->setValue("Tempointercorso", 7);
    table->update();
    QCOMPARE(RawConnection(path).scalar("SELECT DataChiamata FROM Postazione3 WHERE Tempointercorso = 7"),
             day.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"));
    // The grid's model shows the day too.
    DataControl dc;
    dc.setDatabaseName(path);
    dc.setRecordSource("Select * from Postazione3 where [numerochiamato]='1'");
    dc.refresh();
    // Each column pairs a field name with its header; the one column here shows the date.
    RecordsetModel model(&dc, {{"DataChiamata", "Data"}});
    QCOMPARE(model.data(model.index(0, 0)).toString(), dayText);
}

void DatabaseTest::executeDeleteAll()
{
    const QString path = makeDb("Statistica.mdb", kPostazione);
    RawConnection(path).exec("INSERT INTO Postazione3(numerochiamato) VALUES('1'),('2'),('3')");
    auto db = Database::open(path);
    // execute returns the number of rows deleted.
    QCOMPARE(db->execute("Delete * from [Postazione3]"), 3);
    QCOMPARE(RawConnection(path).scalar("SELECT count(*) FROM Postazione3"), QStringLiteral("0"));
    // Deleting from an empty table is not an error and returns 0.
    QCOMPARE(db->execute("Delete * from [Postazione3]"), 0);
}

void DatabaseTest::executeBindsEverything()
{
    const QString path = makeDb("QV3.mdb", kUtenti);
    auto db = Database::open(path);
    // The parameter is stored verbatim. The doubled apostrophe in the literal stores a single one.
    QCOMPARE(db->execute("insert into Utenti([nominativo], [percorsofoto]) values(?, 'a''b')",
                         {"x'); drop table Utenti; --"}), 1);
    QCOMPARE(RawConnection(path).scalar("SELECT nominativo || '|' || percorsofoto FROM Utenti"),
             QStringLiteral("x'); drop table Utenti; --|a'b"));
    // The literal reads x'; drop table Utenti; --, without the parenthesis the stored name has, so
    // no row matches.
    QCOMPARE(db->execute("update Utenti set [percorsofoto]=? where [nominativo]='x''; drop table Utenti; --'",
                         {"p"}), 0);
    // X'* matches the stored name, which starts with x', ignoring case, so the one row is updated.
    QCOMPARE(db->execute("update Utenti set [percorsofoto]=? where [nominativo] like 'X''*'", {"p"}), 1);
    QVERIFY(db->hasTable("Utenti"));
    QCOMPARE(RawConnection(path).scalar("SELECT percorsofoto FROM Utenti"), QStringLiteral("p"));
}

void DatabaseTest::busyWaitsThenLocked()
{
    const QString path = makeDb("QV3.mdb", kUtenti);
    RawConnection(path).exec("INSERT INTO Utenti(nominativo) VALUES('Rossi')");
    RawConnection holder(path);
    // BEGIN IMMEDIATE takes the write lock. With no COMMIT the holder keeps it until the ROLLBACK
    // below.
    QCOMPARE(holder.exec("BEGIN IMMEDIATE; UPDATE Utenti SET percorsofoto = 'in corso'"), SQLITE_OK);

    auto db = Database::open(path);
    // A wait of 300 ms before giving up.
    db->setBusyTimeout(300);
    auto rs = db->openRecordset("Utenti");
    rs->edit();
    rs->setValue("nominativo", "Verdi");
    QElapsedTimer timer;
    timer.start();
    QString text;
    QCOMPARE(errorOf([&] { rs->update(); }, &text), Error::Locked);
    // The lower bound of 250 ms leaves room for timer slack below the 300 ms wait.
    QVERIFY2(timer.elapsed() >= 250, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(text.contains("bloccato"));
    // The refused edit stays pending, so the same update can be retried.
    QVERIFY(rs->editing());
    QCOMPARE(errorOf([&] { db->execute("Delete * from [Utenti]"); }), Error::Locked);

    QCOMPARE(holder.exec("ROLLBACK"), SQLITE_OK);
    rs->update();   // the pending edit goes through once the file is free
    // The holder's change was rolled back, so only the retried name is stored and percorsofoto
    // stays Null.
    QCOMPARE(RawConnection(path).scalar("SELECT nominativo || '|' || ifnull(percorsofoto, '') FROM Utenti"),
             QStringLiteral("Verdi|"));
}

void DatabaseTest::busyWaitsForRelease()
{
    const QString path = makeDb("QV3.mdb", kUtenti);
    RawConnection(path).exec("INSERT INTO Utenti(nominativo) VALUES('Rossi')");
    RawConnection holder(path);
    QCOMPARE(holder.exec("BEGIN IMMEDIATE; UPDATE Utenti SET percorsofoto = 'altro'"), SQLITE_OK);

    // With the default wait, kBusyTimeoutMs, the update waits for the holder instead of failing.
    auto db = Database::open(path);   // the default wait
    auto rs = db->openRecordset("Utenti");
    rs->edit();
    rs->setValue("nominativo", "Verdi");
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        holder.exec("COMMIT");
    });
    QElapsedTimer timer;
    timer.start();
    const int got = errorOf([&] { rs->update(); });
    const qint64 waited = timer.elapsed();
    // Joined before any QCOMPARE, because a check that fails returns from the function. Destroying
    // a thread that was never joined ends the program.
    other.join();
    QCOMPARE(got, 0);
    // The wait ended when the other program committed, after about 300 ms and before the default
    // timeout ran out.
    QVERIFY2(waited >= 250 && waited < Database::kBusyTimeoutMs, qPrintable(QString::number(waited)));
    // Both writes are kept: the other program's field and ours.
    QCOMPARE(RawConnection(path).scalar("SELECT nominativo || '|' || percorsofoto FROM Utenti"),
             QStringLiteral("Verdi|altro"));
}

void DatabaseTest::readersAreNotBlocked()
{
    const QString path = makeDb("QV3.mdb", kConfigurazione);
    RawConnection writer(path);
    // The writer holds the write lock with its change uncommitted. In rollback-journal mode other
    // connections can still read until it commits.
    QCOMPARE(writer.exec("BEGIN IMMEDIATE; UPDATE Configurazione SET meteo = 'non ancora'"), SQLITE_OK);
    auto db = Database::open(path);
    db->setBusyTimeout(100);
    auto rs = db->openRecordset("Configurazione");   // a reader is not held up by a pending write
    // The reader sees the committed value, not the pending one.
    QCOMPARE(rs->text("meteo"), QStringLiteral("http://meteo"));
    // COMMIT needs every reader gone. It succeeds while the recordset stays open, showing the
    // recordset holds no read lock between calls.
    QCOMPARE(writer.exec("COMMIT"), SQLITE_OK);
    // The recordset holds no lock between events: the writer committed while it stayed open.
    QCOMPARE(db->openRecordset("Configurazione")->text("meteo"), QStringLiteral("non ancora"));
}

void DatabaseTest::dataControlRefresh()
{
    const QString path = makeDb("QV3.mdb", kUtenti);
    RawConnection(path).exec("INSERT INTO Utenti(nominativo) VALUES('Rossi'),('Bianchi'),('Verdi')");
    DataControl dc;
    QVERIFY(!dc.hasRecordset());
    // Before any refresh there is no recordset, and asking for it raises NoCurrentRecord.
    QCOMPARE(errorOf([&] { dc.recordset(); }), Error::NoCurrentRecord);
    QSignalSpy spy(&dc, &DataControl::refreshed);

    // A name in other letters than the file on disk; the open finds the file as in
    // openMatchesNameWithoutCase.
    dc.setDatabaseName(dir_->path() + "/qv3.MDB");
    dc.setRecordSource("Select * from Utenti order by [nominativo]");
    dc.refresh();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(dc.recordset().absolutePosition(), 0);
    QCOMPARE(dc.recordset().text("nominativo"), QStringLiteral("Bianchi"));
    // On the second row in name order. The failed refreshes below must leave the recordset there.
    dc.recordset().moveNext();

    // A failed refresh keeps the previous recordset, where it stood.
    dc.setRecordSource("Inesistente");
    QCOMPARE(errorOf([&] { dc.refresh(); }), Error::TableNotFound);
    dc.setDatabaseName(dir_->filePath("manca.mdb"));
    dc.setRecordSource("Utenti");
    QCOMPARE(errorOf([&] { dc.refresh(); }), Error::FileNotFound);
    // Failed refreshes emit no refreshed signal, so the count is still one.
    QCOMPARE(spy.count(), 1);
    QVERIFY(dc.hasRecordset());
    QCOMPARE(dc.recordset().text("nominativo"), QStringLiteral("Rossi"));

    // A refresh re-reads the rows: a change made meanwhile shows.
    RawConnection(path).exec("INSERT INTO Utenti(nominativo) VALUES('Azzurri')");
    dc.setDatabaseName(path);
    dc.setRecordSource("Select * from Utenti order by [nominativo]");
    dc.refresh();
    QCOMPARE(spy.count(), 2);
    // The row added meanwhile sorts first, so the refresh read the file anew.
    QCOMPARE(dc.recordset().text("nominativo"), QStringLiteral("Azzurri"));
    QCOMPARE(dc.recordset().recordCount(), 4);
    // database() is the connection behind the recordset, and its execute deletes all four rows.
    QCOMPARE(dc.database().execute("Delete * from [Utenti]"), 4);
    dc.close();
    // close drops the recordset, so hasRecordset turns false.
    QVERIFY(!dc.hasRecordset());
}

// Another program renames a changed copy over the file between two reads of a data control: a
// refresh on the same name keeps its connection, so it still reads the file it opened; reopen()
// reads the file now on disk. A reopen that fails keeps the rows shown before, where they stood.
void DatabaseTest::dataControlReopenReadsTheFileOnDisk()
{
    const QString path = makeDb("QV3.mdb", kUtenti);
    RawConnection(path).exec("INSERT INTO Utenti(nominativo) VALUES('Rossi'),('Verdi')");
    DataControl dc;
    QSignalSpy spy(&dc, &DataControl::refreshed);
    dc.setDatabaseName(path);
    dc.setRecordSource("Select * from Utenti order by [nominativo]");
    // On a control that was never opened, reopen acts as the first open and emits refreshed once.
    dc.reopen();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(dc.recordset().recordCount(), 2);
    QCOMPARE(dc.recordset().text("nominativo"), QStringLiteral("Rossi"));

    testsupport::replaceByRename(path, {QStringLiteral("INSERT INTO Utenti(nominativo) VALUES('Bianchi')"),
                                        QStringLiteral("DELETE FROM Utenti WHERE nominativo = 'Verdi'")});
    dc.refresh();   // the connection kept: the file it opened, which the name no longer gives
    QCOMPARE(dc.recordset().recordCount(), 2);
    QCOMPARE(dc.recordset().text("nominativo"), QStringLiteral("Rossi"));
    dc.reopen();
    // The refresh and the reopen each emitted refreshed, bringing the count to three.
    QCOMPARE(spy.count(), 3);
    QCOMPARE(dc.recordset().recordCount(), 2);
    // The new file holds two rows in name order, the added name first, while the deleted row is
    // gone.
    QCOMPARE(dc.recordset().text("nominativo"), QStringLiteral("Bianchi"));
    dc.recordset().moveLast();
    QCOMPARE(dc.recordset().text("nominativo"), QStringLiteral("Rossi"));
    // The connection is the new file's: a write through it reaches the file at the name.
    QCOMPARE(dc.database().execute("Delete * from [Utenti] where [nominativo] = 'Bianchi'"), 1);
    // Only one name is left in the file at the path, so the delete reached the new file.
    QCOMPARE(RawConnection(path).scalar("SELECT group_concat(nominativo) FROM Utenti"), QStringLiteral("Rossi"));

    // The file gone, or the source missing: raised, the rows and the position kept.
    dc.setRecordSource("Inesistente");
    QCOMPARE(errorOf([&] { dc.reopen(); }), Error::TableNotFound);
    dc.setRecordSource("Utenti");
    QVERIFY(QFile::remove(path));
    QCOMPARE(errorOf([&] { dc.reopen(); }), Error::FileNotFound);
    // Neither failed reopen emitted refreshed. The last rows stay where the position was, on the
    // last row.
    QCOMPARE(spy.count(), 3);
    QCOMPARE(dc.recordset().recordCount(), 2);
    QCOMPARE(dc.recordset().text("nominativo"), QStringLiteral("Rossi"));
}

void DatabaseTest::recordsetModel()
{
    const QString path = makeDb("QV3.mdb", kUtenti);
    RawConnection(path).exec("INSERT INTO Utenti(nominativo, percorsofoto) VALUES('Rossi', 'r.jpg'),('Bianchi', NULL),"
                             "('Verdi', 'v.jpg')");
    DataControl dc;
    dc.setDatabaseName(path);
    dc.setRecordSource("Select * from Utenti order by [nominativo]");
    dc.refresh();
    // Each column pairs a field name, in other letters than the table's, with its header. An
    // optional alignment applies to that column.
    RecordsetModel model(&dc, {{"Nominativo", "Nominativo"}, {"PercorsoFoto", "Percorso Foto", Qt::AlignRight}});
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Percorso Foto"));
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("Bianchi"));
    // A Null shows as empty text in the display role. In the edit role it stays an invalid
    // QVariant, so an editor can tell Null from empty text.
    QCOMPARE(model.data(model.index(0, 1)), QVariant(QString("")));
    QVERIFY(!model.data(model.index(0, 1), Qt::EditRole).isValid());
    QCOMPARE(model.data(model.index(2, 1)).toString(), QStringLiteral("v.jpg"));
    QCOMPARE(model.data(model.index(2, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::Alignment(Qt::AlignRight));
    QCOMPARE(model.currentRow(), 0);

    QSignalSpy moved(&model, &RecordsetModel::currentRowChanged);
    // Setting the current row moves the data control's recordset to that row and emits
    // currentRowChanged once.
    model.setCurrentRow(2);
    QCOMPARE(dc.recordset().text("nominativo"), QStringLiteral("Verdi"));
    QCOMPARE(model.currentRow(), 2);
    QCOMPARE(moved.count(), 1);

    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    RawConnection(path).exec("INSERT INTO Utenti(nominativo) VALUES('Azzurri')");
    dc.refresh();
    // A refresh of the data control resets the model, which shows the new row count and goes back
    // to row 0.
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("Azzurri"));
    QCOMPARE(model.currentRow(), 0);

    // Dates show as the Italian day.
    const QString stats = makeDb("Statistica.mdb", kPostazione);
    RawConnection(stats).exec("INSERT INTO Postazione3 VALUES('7', '10:00', '2012-03-12 00:00:00', 4)");
    DataControl calls;
    calls.setDatabaseName(stats);
    calls.setRecordSource("Postazione3");
    calls.refresh();
    RecordsetModel list(&calls, {{"NumeroChiamato", "Numero Chiamato"}, {"DataChiamata", "Data Chiamata"},
                                 {"TempoIntercorso", "Tempo Intercorso"}});
    // A date at midnight shows as the day alone, in dd/MM/yyyy.
    QCOMPARE(list.data(list.index(0, 1)).toString(), QStringLiteral("12/03/2012"));
    QCOMPARE(list.data(list.index(0, 2)).toString(), QStringLiteral("4"));
}

// Writes made inside a Transaction (recordset updates, action statements) reach other programs
// only at commit, and are all undone when it is dropped, the ones that succeeded before a failure too.
void DatabaseTest::transactionCommitsOrUndoesAll()
{
    const QString path = makeDb("QV2.mdb", kUtenti);
    auto db = Database::open(path);
    db->execute(QStringLiteral("INSERT INTO Utenti (nominativo) VALUES ('Anna')"));
    RawConnection other(path);
    {
        // The Transaction begins when it is constructed and is active until it is committed,
        // rolled back or dropped.
        Transaction tx(*db);
        QVERIFY(tx.active());
        db->execute(QStringLiteral("INSERT INTO Utenti (nominativo) VALUES ('Bruno')"));
        auto rs = db->openRecordset(QStringLiteral("Utenti"));
        rs->edit();
        rs->setValue(QStringLiteral("nominativo"), QStringLiteral("Anna Maria"));
        rs->update();
        // A failing write inside the transaction is undone alone; the transaction goes on.
        QCOMPARE(errorOf([&] { db->execute(QStringLiteral("INSERT INTO Utenti (nominativo) VALUES ('Bruno')")); }),
                 int(Error::DuplicateValue));
        // The other connection still sees only the first row: nothing written inside the
        // transaction is visible before commit.
        QCOMPARE(other.scalar(QStringLiteral("SELECT count(*) FROM Utenti")), QStringLiteral("1"));
        // A second transaction on the same connection is refused.
        QCOMPARE(errorOf([&] { Transaction again(*db); }), int(Error::SyntaxError));
    }   // dropped: rolled back
    // The dropped transaction undid both the insert and the rename, leaving the row as it was.
    QCOMPARE(other.scalar(QStringLiteral("SELECT group_concat(nominativo) FROM Utenti")), QStringLiteral("Anna"));
    {
        Transaction tx(*db);
        db->execute(QStringLiteral("INSERT INTO Utenti (nominativo) VALUES ('Carla')"));
        tx.commit();
        // After commit the transaction is no longer active, so its destructor has nothing to roll
        // back.
        QVERIFY(!tx.active());
    }
    QCOMPARE(other.scalar(QStringLiteral("SELECT count(*) FROM Utenti")), QStringLiteral("2"));
    // A write lock held by another program: Locked, after the busy timeout.
    db->setBusyTimeout(50);
    // The other connection takes the write lock and keeps it.
    QCOMPARE(other.exec(QStringLiteral("BEGIN IMMEDIATE")), SQLITE_OK);
    // Beginning a transaction while another program holds the write lock fails with Locked after
    // the 50 ms wait. The lock is taken at the begin, not at the first write.
    QCOMPARE(errorOf([&] { Transaction tx(*db); }), int(Error::Locked));
    other.exec(QStringLiteral("ROLLBACK"));
    Transaction tx(*db);
    // An explicit rollback also ends the transaction.
    tx.rollback();
    QVERIFY(!tx.active());
}

// Another program renames a changed copy over the file while a connection has it open: the
// connection still holds the old file, so its writes cannot reach the file at the name. They are
// refused as what happened (FileReplaced), never as a read-only file; a connection opened now writes.
void DatabaseTest::writeThroughAConnectionToAReplacedFile()
{
    const QString path = makeDb("QV2.mdb", kUtenti);
    RawConnection(path).exec("INSERT INTO Utenti(nominativo) VALUES('Rossi')");
    auto db = Database::open(path);
    auto rs = db->openRecordset("Utenti");
    // The file is replaced after the recordset was opened, so the connection keeps the old file.
    testsupport::replaceByRename(path, {QStringLiteral("INSERT INTO Utenti(nominativo) VALUES('Bianchi')")});

    // Runs one write and gives back the Error it raised, or nothing when it succeeded, so four
    // writes can be checked after they all ran.
    auto refusal = [](auto&& write) -> std::optional<Error> {
        try {
            write();
        } catch (const Error& e) {
            return e;
        }
        return std::nullopt;
    };
    const std::optional<Error> added = refusal([&] {
        rs->addNew();
        rs->setValue("nominativo", "Verdi");
        rs->update();
    });
    // Clears the refused AddNew, so the Edit below starts without a pending new row.
    rs->cancelUpdate();
    const std::optional<Error> changed = refusal([&] {
        rs->edit();
        rs->setValue("nominativo", "Rossini");
        rs->update();
    });
    rs->cancelUpdate();
    const std::optional<Error> removed = refusal([&] { rs->remove(); });
    const std::optional<Error> executed = refusal([&] { db->execute("Delete * from [Utenti]"); });
    for (const std::optional<Error>& e : {added, changed, removed, executed}) {
        QVERIFY(e);
        QCOMPARE(e->number(), Error::FileReplaced);
        // SQLite's extended code for a file moved away under an open connection.
        QCOMPARE(e->sqliteCode(), SQLITE_READONLY_DBMOVED);
        QVERIFY2(!e->description().contains("sola lettura"), qPrintable(e->description()));
        QVERIFY(!e->damaged() && !heldByAnother(*e));
    }
    // Names in rowid order joined by "|", to compare the whole file content in one string.
    const QString stored = "SELECT group_concat(nominativo, '|') FROM (SELECT nominativo FROM Utenti ORDER BY rowid)";
    // The file at the path holds only its own two rows: no write from the old connection reached
    // it.
    QCOMPARE(RawConnection(path).scalar(stored), QStringLiteral("Rossi|Bianchi"));

    // A connection opened now is on the new file and writes to it normally.
    auto fresh = Database::open(path)->openRecordset("Utenti");
    fresh->addNew();
    fresh->setValue("nominativo", "Verdi");
    fresh->update();
    QCOMPARE(RawConnection(path).scalar(stored), QStringLiteral("Rossi|Bianchi|Verdi"));
}

// A file that can be read but not written is read like any other, and each write to it is refused
// as a write in a folder where its journal cannot be made is: "read-only" (NotUpdatable), never
// damaged or held; nothing is written.
void DatabaseTest::readOnlySaidOnlyForReadOnlyFilesAndFolders()
{
    const QString path = makeDb("QV2.mdb", kUtenti);
    RawConnection(path).exec("INSERT INTO Utenti(nominativo) VALUES('Rossi')");
    const QString stored = "SELECT group_concat(nominativo, '|') FROM (SELECT nominativo FROM Utenti ORDER BY rowid)";
    {
        // The file is read-only for this block; after the block the raw read checks it is
        // unchanged.
        testsupport::ReadOnlyFile readOnly(path);
        auto db = Database::open(path);
        auto rs = db->openRecordset("Utenti");
        QCOMPARE(rs->text("nominativo"), QStringLiteral("Rossi"));
        // Three writes: execute, an Edit on an open recordset, and remove through a connection
        // opened while the file is read-only.
        const std::function<void()> writes[] = {
            [&] { db->execute("Delete * from [Utenti]"); },
            [&] { rs->edit(); rs->setValue("nominativo", "Bianchi"); rs->update(); },
            [&] { Database::open(path)->openRecordset("Utenti")->remove(); },
        };
        for (const auto& write : writes) {
            try {
                write();
                QFAIL("a read-only file was written");
            } catch (const Error& e) {
                QCOMPARE(e.number(), Error::NotUpdatable);
                QVERIFY2(e.description().contains("sola lettura"), qPrintable(e.description()));
                // The primary SQLite code is READONLY; extended forms are masked away.
                QCOMPARE(e.sqliteCode() & 0xff, SQLITE_READONLY);
                QVERIFY(!e.damaged() && !heldByAnother(e));
            }
        }
    }
    QCOMPARE(RawConnection(path).scalar(stored), QStringLiteral("Rossi"));
    // Opened while the file is writable. The folder then turns read-only, so no journal can be
    // made beside the file.
    auto db = Database::open(path);
    {
        testsupport::ReadOnlyFolder readOnly(dir_->path());
        QString text;
        QCOMPARE(errorOf([&] { db->execute("Delete * from [Utenti]"); }, &text), Error::NotUpdatable);
        QVERIFY(text.contains("sola lettura"));
        QCOMPARE(errorOf([&] { Database::open(path)->execute("Delete * from [Utenti]"); }), Error::NotUpdatable);
    }
    // Once the folder is writable again the same connection deletes the row.
    QCOMPARE(db->execute("Delete * from [Utenti]"), 1);
}

// A file that cannot be written, holding a write another program left unfinished (its hot journal),
// cannot be read at all: SQLite must complete the write first. In every way a file is read-only (or
// its folder, or the journal beside it that keeps the write), met at the open or by a connection
// opened before (read-only itself, or on a file whose folder or journal turns read-only), it is one
// error, UnfinishedWrite, never damaged or held, with a text that names the file and says what
// completes the write. Once the file can be written, the next read completes it (the write is
// undone) and reads the rows as they were; the journal is gone.
void DatabaseTest::unfinishedWriteInAReadOnlyFile_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("openedBefore");
    QTest::addColumn<int>("sqliteCode");
    QTest::addColumn<QString>("said");
    // The read-only ways from the support settings, plus a journal file that itself cannot be
    // written.
    const QStringList ways = testsupport::ReadOnlySettings::ways() << QStringLiteral("read-only journal");
    for (const QString& way : ways) {
        // The SQLite code each way yields: a read-only folder blocks deleting the journal, a
        // read-only journal cannot be opened, and any other way is a read-only rollback.
        const int code = way == u"read-only folder"    ? SQLITE_IOERR_DELETE
                         : way == u"read-only journal" ? SQLITE_CANTOPEN
                                                       : SQLITE_READONLY_ROLLBACK;
        using testsupport::Unwritable;
        // The expected text depends on which part cannot be written: the folder, the journal or
        // the file.
        const QString text = testsupport::unfinishedWriteReason(
            QStringLiteral("QV2.mdb"), code == SQLITE_IOERR_DELETE ? Unwritable::Folder
                                       : code == SQLITE_CANTOPEN   ? Unwritable::Journal
                                                                   : Unwritable::File);
        // Each way runs twice: with a connection opened before the unfinished write, and with an
        // open made after it.
        for (const bool before : {false, true})
            QTest::addRow("%s, %s", qPrintable(way), before ? "a connection opened before" : "at the open")
                << way << before << code << text;
    }
}

void DatabaseTest::unfinishedWriteInAReadOnlyFile()
{
    QFETCH(QString, way);
    QFETCH(bool, openedBefore);
    QFETCH(int, sqliteCode);
    QFETCH(QString, said);
    // Some ways need rights only root has, and are skipped otherwise.
    if (!testsupport::ReadOnlySettings::possible(way))
        QSKIP("only root can give a file to another user");
    const QString path = makeDb("QV2.mdb", kUtenti);
    RawConnection(path).exec("INSERT INTO Utenti(nominativo) VALUES('Rossi'); INSERT INTO Utenti(nominativo) VALUES('Bianchi')");
    const QString stored = "SELECT group_concat(nominativo, '|') FROM (SELECT nominativo FROM Utenti ORDER BY rowid)";
    const bool journalOnly = way == u"read-only journal";
    // Returns the guard as shared_ptr<void>, so both guard types fit one variable. The file stays
    // read-only for as long as the pointer lives.
    auto readOnly = [&]() -> std::shared_ptr<void> {
        if (journalOnly)
            return std::make_shared<testsupport::ReadOnlyFile>(testsupport::journalOf(path));
        return std::make_shared<testsupport::ReadOnlySettings>(way, QStringList{path});
    };
    std::shared_ptr<Database> before;
    if (openedBefore) {
        // Opened while the file is as read-only as it will be: a file it cannot write is opened for
        // reading, and stays so when the file is made writable for the other program's write.
        const auto made = journalOnly ? nullptr : readOnly();
        before = Database::open(path);
    }
    // Leaves a hot journal beside the file, as an interrupted write would.
    testsupport::leaveUnfinishedWrite(path);
    {
        const auto made = readOnly();
        // Two reads are tried: a recordset and a read-only recordset with its row count.
        const std::function<void()> reads[] = {
            [&] { (before ? before : Database::open(path))->openRecordset("Utenti"); },
            [&] { (before ? before : Database::open(path))->openReadOnly("Utenti")->recordCount(); },
        };
        for (const auto& read : reads) {
            try {
                read();
                QFAIL("a file holding an unfinished write was read");
            } catch (const Error& e) {
                QCOMPARE(e.number(), Error::UnfinishedWrite);
                QCOMPARE(e.description(), said);
                QCOMPARE(e.sqliteCode(), sqliteCode);
                QVERIFY(!e.damaged() && !heldByAnother(e));
            }
        }
        // The journal is still there: nothing was undone while the file could not be written.
        QVERIFY(QFile::exists(testsupport::journalOf(path)));
    }
    // Writable again: the next open completes the write at its first read; the connection opened
    // before then reads the file as it was too.
    auto db = Database::open(path);
    // The unfinished write was undone, so the two rows from before it are read.
    QCOMPARE(db->openRecordset("Utenti")->recordCount(), 2);
    QVERIFY(!db->hasTable("ScritturaNonTerminata"));
    QVERIFY(!QFile::exists(testsupport::journalOf(path)));
    if (before)
        QCOMPARE(before->openRecordset("Utenti")->recordCount(), 2);
    QCOMPARE(RawConnection(path).scalar(stored), QStringLiteral("Rossi|Bianchi"));
    // SQLite's own integrity check finds the file whole after the rollback.
    QCOMPARE(RawConnection(path).scalar("PRAGMA integrity_check"), QStringLiteral("ok"));
    // The file is writable again through the connection that completed the write.
    QCOMPARE(db->execute("Delete * from [Utenti] where [nominativo] = ?", {QStringLiteral("Rossi")}), 1);
}

// A file that cannot be read because it is damaged or is no database is told apart from one another
// program holds, by SQLite's result codes: at the open, where both are CannotOpen, and at a read.
void DatabaseTest::damagedToldFromBusy_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<QString>("said");   // the description, whole ("<path>" the file's path)
    const QString notADatabase = QStringLiteral("Impossibile aprire il file '<path>': formato di database non riconosciuto.");
    const QString held = QStringLiteral("Impossibile aprire il file '<path>': il file è bloccato da un altro programma.");
    const QString locked = QStringLiteral("Impossibile aggiornare. Il database è attualmente bloccato da un altro programma.");
    QTest::newRow("text file") << "text" << Error::CannotOpen << true << false << notADatabase;
    QTest::newRow("empty file") << "empty" << Error::CannotOpen << true << false << notADatabase;
    QTest::newRow("first page overwritten") << "page 1" << Error::CannotOpen << true << false << notADatabase;
    // A damaged table is named with the file it lies in, opened by its name or read by a query.
    QTest::newRow("table's page overwritten") << "table page" << Error::CannotOpen << true << false
                                              << "Il database 'QV2.mdb' è danneggiato (tabella 'Utenti').";
    QTest::newRow("table's page overwritten, read by a query") << "table page query" << Error::CannotOpen << true
                                                               << false
                                                               << "Il database 'QV2.mdb' è danneggiato (tabella 'Utenti').";
    // An exclusive lock at the open reads as CannotOpen but is reported as held, not damaged.
    QTest::newRow("held exclusively at the open") << "exclusive" << Error::CannotOpen << false << true << held;
    // The same lock met by a read on an open connection is Locked.
    QTest::newRow("held exclusively at a read") << "exclusive read" << Error::Locked << false << true << locked;
    QTest::newRow("write lock at a write") << "write lock" << Error::Locked << false << true << locked;
    QTest::newRow("missing table") << "no table" << Error::TableNotFound << false << false
                                   << "Impossibile trovare la tabella o la query 'Manca'. Verificare che esista e che il "
                                      "nome sia stato digitato correttamente.";
    QTest::newRow("missing file") << "no file" << Error::FileNotFound << false << false
                                  << "Impossibile trovare il file '<path>'.";
}

void DatabaseTest::damagedToldFromBusy()
{
    QFETCH(QString, fault);
    QFETCH(int, number);
    QFETCH(bool, damaged);
    QFETCH(bool, busy);
    QFETCH(QString, said);
    // Two tables, so that damaging one's page leaves the list of tables readable.
    QString path = makeDb("QV2.mdb", kUtenti);
    // Two hundred rows, each with a 200-character hex text (100 zero bytes), make Utenti span many
    // pages, so one of its pages can be damaged alone.
    RawConnection(path).exec("CREATE TABLE Radio(nomeradio TEXT(100));"
                             "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 200) "
                             "INSERT INTO Utenti(nominativo, percorsofoto) "
                             "SELECT 'Operatore ' || i, hex(zeroblob(100)) FROM k");
    // Opened before the faults so its exec can take locks in the cases that need them; in the
    // others it stays idle.
    RawConnection holder(path);
    std::shared_ptr<Database> db;
    // The default failing action opens the file and reads Utenti; the cases below replace it where
    // the fault is met later.
    std::function<void()> failing = [&] { Database::open(path)->openRecordset("Utenti"); };
    if (fault == u"text" || fault == u"empty") {
        QFile f(path);
        // Truncating empties the file. The "text" case then writes text over it, and the "empty"
        // case leaves it at zero bytes.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        if (fault == u"text")
            f.write(QByteArray("Non è un database.\r\n").repeated(300));
    } else if (fault == u"page 1") {
        // Page 1 holds the header and the list of tables, so the open itself fails.
        testsupport::overwritePages(path, 1, 1);
    } else if (fault == u"table page") {
        testsupport::overwritePages(path, testsupport::rootPage(path, "Utenti"), 1);
        db = Database::open(path);   // the list of tables is whole: the open succeeds
        failing = [&] { db->openRecordset("Utenti"); };
    } else if (fault == u"table page query") {
        testsupport::overwritePages(path, testsupport::rootPage(path, "Utenti"), 1);
        db = Database::open(path);
        failing = [&] { db->openRecordset("SELECT nominativo FROM Utenti WHERE ID > 0"); };
    } else if (fault == u"exclusive") {
        QCOMPARE(holder.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    } else if (fault == u"exclusive read") {
        db = Database::open(path);
        // A short wait keeps the lock cases quick.
        db->setBusyTimeout(50);
        QCOMPARE(holder.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
        failing = [&] { db->openRecordset("Utenti"); };
    } else if (fault == u"write lock") {
        db = Database::open(path);
        db->setBusyTimeout(50);
        QCOMPARE(holder.exec("BEGIN IMMEDIATE"), SQLITE_OK);
        failing = [&] { db->execute("Delete * from [Utenti]"); };
    } else if (fault == u"no table") {
        failing = [&] { Database::open(path)->openRecordset("Manca"); };
    } else {
        // The path now names a file that does not exist; the default action opens it.
        path = dir_->filePath("manca.mdb");
    }
    try {
        failing();
        QFAIL("no error");
    } catch (const Error& e) {
        QCOMPARE(e.number(), number);
        QCOMPARE(e.damaged(), damaged);
        QCOMPARE(heldByAnother(e), busy);
        // The "<path>" placeholder is replaced with the path actually used, which differs in the
        // missing-file case.
        QCOMPARE(e.description(), QString(said).replace(QStringLiteral("<path>"), path));
    }
    // Ends any transaction the holder began. When none is open, the error code is ignored.
    holder.exec("ROLLBACK");
}

// A damaged table met in every way the programs meet one: the message names the table the caller
// read or wrote (as the file stores its name), or no table when the statement read no one table (a
// view, a join, a statement run as it is written); never a criterion, an index or a query's text.
// The damage lies in the last leaf of Radio (the rows with the highest IDs: a read of the first
// rows does not reach it) or in the root of Utenti's unique index on its names.
void DatabaseTest::damagedTableNamedOnlyWhenKnown_data()
{
    QTest::addColumn<QString>("damage");   // "table": Radio's last leaf; "index": Utenti's name index
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("said");
    const QString radio = QStringLiteral("Il database 'QV2.mdb' è danneggiato (tabella 'Radio').");
    const QString utenti = QStringLiteral("Il database 'QV2.mdb' è danneggiato (tabella 'Utenti').");
    const QString none = QStringLiteral("Il database 'QV2.mdb' è danneggiato.");
    QTest::newRow("a table opened by its name") << "table" << "table" << radio;
    QTest::newRow("a table in brackets, in other letters") << "table" << "bracketed table" << radio;
    QTest::newRow("a table listed read-only") << "table" << "read-only table" << radio;
    QTest::newRow("a query on one table") << "table" << "query" << radio;
    QTest::newRow("a query on one table, ordered, in brackets") << "table" << "ordered query" << radio;
    QTest::newRow("a data control on a table") << "table" << "data control table" << radio;
    QTest::newRow("a data control on a query") << "table" << "data control query" << radio;
    QTest::newRow("a FindFirst criterion with a parameter") << "table" << "find parameter" << radio;
    QTest::newRow("a FindFirst criterion with a pattern") << "table" << "find pattern" << radio;
    QTest::newRow("a FindNext criterion") << "table" << "find next" << radio;
    QTest::newRow("an update of a new record") << "table" << "add new" << radio;
    QTest::newRow("a query on a view") << "table" << "view" << none;
    QTest::newRow("a query joining two tables") << "table" << "join" << none;
    QTest::newRow("a statement run as written") << "table" << "execute" << none;
    QTest::newRow("an index met by an update") << "index" << "add new operator" << utenti;
}

void DatabaseTest::damagedTableNamedOnlyWhenKnown()
{
    QFETCH(QString, damage);
    QFETCH(QString, way);
    QFETCH(QString, said);
    const QString path = makeDb("QV2.mdb", kUtenti);
    {
        RawConnection fill(path);
        // Radio has a view over it and 200 rows of 200-character text, like Utenti, so both tables
        // span many pages.
        QCOMPARE(fill.exec("CREATE TABLE Radio(ID INTEGER PRIMARY KEY, nomeradio TEXT(100), indirizzo TEXT(255));"
                           "CREATE VIEW Elenco AS SELECT nomeradio FROM Radio;"
                           "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 200) "
                           "INSERT INTO Utenti(nominativo, percorsofoto) SELECT 'Operatore ' || i, "
                           "hex(zeroblob(100)) FROM k;"
                           "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 200) "
                           "INSERT INTO Radio(nomeradio, indirizzo) SELECT 'Radio ' || i, hex(zeroblob(100)) FROM k"),
                 SQLITE_OK);
        // The page to damage, found by SQLite's own page list: Radio's last leaf (its rows go in ID
        // order, so the last leaf holds the highest IDs), or the root of Utenti's name index.
        const QString page = damage == u"table"
            ? fill.scalar("SELECT pageno FROM dbstat WHERE name = 'Radio' AND pagetype = 'leaf' "
                          "ORDER BY path DESC LIMIT 1")
            : fill.scalar("SELECT rootpage FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Utenti'");
        // The page must lie past the first two pages of the file.
        QVERIFY2(page.toInt() > 2, qPrintable(page));
        if (damage == u"table") {
            // The first rows and the last lie on other pages.
            QVERIFY(fill.scalar("SELECT pageno FROM dbstat WHERE name = 'Radio' AND pagetype = 'leaf' "
                                "ORDER BY path LIMIT 1") != page);
        }
        testsupport::overwritePages(path, page.toInt(), 1);
    }
    // The list of tables is whole, so the open succeeds and the damage is met only by reads or
    // writes that reach the damaged page.
    const std::shared_ptr<Database> db = Database::open(path);
    // A read that reaches only the first rows: the damage is met later, by what the case does.
    auto firstRows = [&](const QString& table) {
        // Reads only IDs 1 and 2, which lie on Radio's first leaf, away from the damage.
        return db->openRecordset(QStringLiteral("Select * from [%1] where [ID] <= 2").arg(table));
    };
    if (damage == u"table")
        QCOMPARE(firstRows(QStringLiteral("Radio"))->recordCount(), 2);
    dao::DataControl control;
    control.setDatabaseName(path);
    std::function<void()> meet;
    if (way == u"table") {
        meet = [&] { db->openRecordset(QStringLiteral("Radio")); };
    } else if (way == u"bracketed table") {
        meet = [&] { db->openRecordset(QStringLiteral("[rADIO]")); };
    } else if (way == u"read-only table") {
        meet = [&] {
            auto rs = db->openReadOnly(QStringLiteral("Radio"));
            // Reads every row of a read-only recordset, which reaches the damaged last leaf.
            for (int r = 0; r < rs->recordCount(); ++r)
                rs->valueAt(r, 1);
        };
    } else if (way == u"query") {
        // IDs above 100 include the highest, on the damaged leaf.
        meet = [&] { db->openRecordset(QStringLiteral("SELECT nomeradio FROM Radio WHERE ID > 100")); };
    } else if (way == u"ordered query") {
        meet = [&] { db->openRecordset(QStringLiteral("Select * from [radio] order by [nomeradio]")); };
    } else if (way == u"data control table") {
        control.setRecordSource(QStringLiteral("Radio"));
        meet = [&] { control.refresh(); };
    } else if (way == u"data control query") {
        // A data control on a query with a bound parameter. "Radio 199" lies on the damaged leaf.
        control.setRecordSource(QStringLiteral("Select * from [Radio] where [nomeradio] = ?"), {QStringLiteral("Radio 199")});
        meet = [&] { control.refresh(); };
    } else if (way == u"find parameter") {
        meet = [&] { firstRows(QStringLiteral("Radio"))->findFirst(QStringLiteral("[nomeradio] = ?"), {QStringLiteral("Radio 199")}); };
    } else if (way == u"find pattern") {
        meet = [&] { firstRows(QStringLiteral("Radio"))->findFirst(QStringLiteral("[nomeradio] like 'Radio 19*'")); };
    } else if (way == u"find next") {
        meet = [&] {
            auto rs = firstRows(QStringLiteral("Radio"));
            rs->findNext(QStringLiteral("[ID] > ?"), {150});
        };
    } else if (way == u"add new" || way == u"add new operator") {
        const bool radio = way == u"add new";
        meet = [&, radio] {
            // A new Radio row goes after the highest ID, on the damaged leaf. A new Utenti row
            // goes into the damaged name index.
            auto rs = firstRows(radio ? QStringLiteral("Radio") : QStringLiteral("Utenti"));
            rs->addNew();
            rs->setValue(radio ? QStringLiteral("nomeradio") : QStringLiteral("nominativo"), QStringLiteral("Nuovo"));
            rs->update();
        };
    } else if (way == u"view") {
        // A query through the view reads no one table by name, so the message names none.
        meet = [&] { db->openRecordset(QStringLiteral("Select * from [Elenco]")); };
    } else if (way == u"join") {
        meet = [&] {
            // A join reads two tables, so no single table is named.
            db->openRecordset(QStringLiteral("Select r.nomeradio, u.nominativo from Radio as r, Utenti as u "
                                             "where r.ID = u.ID"));
        };
    } else {
        meet = [&] { db->execute(QStringLiteral("Delete * from [Radio] where [nomeradio] = ?"), {QStringLiteral("Radio 199")}); };
    }
    try {
        meet();
        QFAIL("the damage was not met");
    } catch (const Error& e) {
        QVERIFY2(e.damaged(), qPrintable(e.description()));
        // Every way reports CannotOpen marked as damaged, with a text that names a table only
        // where one table was read.
        QCOMPARE(e.number(), int(Error::CannotOpen));
        QCOMPARE(e.description(), said);
    }
}

QUEVORA_TEST(DatabaseTest)

#include "DatabaseTest.moc"
