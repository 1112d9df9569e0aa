#pragma once
// The database layer the windows use: a database opened on a settings file, recordsets over a
// table or a Jet query, and the data control that windows bind to. Files are SQLite databases that
// keep the names and the tables of the original Access files; the SQL the programs write in Jet's
// dialect is translated (JetSql.h) and every literal reaches SQLite as a bound parameter.
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QDateTime>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

// Texts and letter case
// ---------------------
// One rule for every letter an Italian user types, the JET rule (jet::collationCompare): case does
// not count, accents do ("Nicolò" = "NICOLÒ", "Nicolò" <> "Nicolo"), and accented letters sort
// beside their plain letter. The layer applies it to
//  - comparisons in WHERE / ON / HAVING, FindFirst criteria, ORDER BY and GROUP BY (COLLATE JET);
//    a name compared by = or <> with a date alone (#m/d/y# or a bound QDate / QDateTime) is
//    compared byte for byte, without calling the rule on every row. The rows found are the rule's
//    whatever the rows hold, because of the bound text: we write it, of digits, '-', ':' and a
//    blank only, characters the rule holds equal to no other, so the one text the rule finds
//    equal to it is itself;
//  - SELECT DISTINCT (each item of the list gets COLLATE JET, and keeps its name);
//  - UCASE / LCASE (SQLite's upper and lower, replaced on each connection by ones that know every
//    letter, not only A..Z);
//  - unique indexes: every UNIQUE index of the file over plain columns, one of them a text, is
//    also enforced with the JET rule on insert and update, by temporary triggers that each
//    connection creates when it opens the file (they live in the connection's temp schema, never
//    in the file). A write that would make two rows equal under the rule raises DuplicateValue.
//    Renaming a row to another case of its own name is allowed; rows that another program
//    already stored as duplicates stay readable and editable in their other fields.
// The files stay plain SQLite that the sqlite3 command-line tool reads and writes: the stored schema
// names only SQLite's own collations. A text column with a unique name is declared
//     nominativo TEXT(100) COLLATE NOCASE
//     CREATE UNIQUE INDEX Utenti_nominativo ON Utenti (nominativo COLLATE NOCASE);
// The NOCASE index keeps A..Z unique for the tool too; the rule for the other letters holds for
// writes through this layer only. Never name JET in a stored schema: the tool could then no longer
// write the table.

namespace dao {

// Jet date serials (days since 30 December 1899, the time as the fraction), as the report
// library and numbers stored in Date fields use them.
double toDateSerial(const QDateTime& when);
// Rounded to the second; a time that rounds up to midnight is the start of the following calendar
// day, for serials before the base day as well. An invalid QDateTime for a serial that names no
// instant a QDateTime holds (some 290 million years either way of the base day, infinite, not a
// number).
QDateTime fromDateSerial(double serial);
// The day and time (as fromDateSerial gives them) of a serial that names an instant of the years 100
// to 9999, the range a Date field stores; nothing for any other number (a Date field refuses it with
// Overflow). Rounding counts: the last half second of 31 December 9999 is outside.
std::optional<QDateTime> fromDateSerialInRange(double serial);
// A stored date and time as the wall clock gives it: local time where that time exists, and the
// same day and time in UTC where the local clock skipped it (a day whose midnight the clock jumped
// over, such as 04/11/2018 in Sao Paulo). Every date read from a table is so a valid date-time whose
// date() and time() are the stored ones.
QDateTime wallClock(const QDate& day, const QTime& time);

// A database failure, with the engine error number the programs know and a text in Italian that a
// window can show as it stands. A failure that SQLite reported also keeps SQLite's (extended) result
// code, which tells a file that cannot be read because it is damaged from one another program holds
// for a moment: the error number cannot (a busy file and a damaged one both fail an open as CannotOpen).
class Error : public std::runtime_error {
public:
    Error(int number, const QString& description, int sqliteCode = 0);
    int number() const { return number_; }
    QString description() const { return description_; }
    // SQLite's extended result code behind the failure; 0 when the layer itself raised it.
    int sqliteCode() const { return sqliteCode_; }
    // The file is damaged or is no database (SQLITE_CORRUPT, SQLITE_NOTADB).
    bool damaged() const;

    // The numbers raised by this layer.
    static constexpr int FileNotFound = 3024;        // database file missing
    static constexpr int CannotOpen = 3051;          // file exists but cannot be opened: held, not a database
    static constexpr int TableNotFound = 3078;       // table or query not found
    static constexpr int ItemNotFound = 3265;        // field name not in the recordset
    static constexpr int NoCurrentRecord = 3021;     // EOF/BOF or deleted row
    static constexpr int DuplicateValue = 3022;      // unique index violated (also under the JET rule)
    static constexpr int TypeMismatch = 3421;        // value cannot be converted to the field's type
    static constexpr int Locked = 3260;              // another program holds the file past the busy timeout
    static constexpr int UpdateWithoutEdit = 3020;   // update without Edit/AddNew
    static constexpr int NotUpdatable = 3027;        // recordset cannot be changed; a read-only file or folder
    static constexpr int SyntaxError = 3075;         // SQL that cannot be translated or run
    static constexpr int FieldRequired = 3314;       // a field that must hold a value is Null
    static constexpr int ValidationRule = 3317;      // a CHECK rule of the table refuses the value
    static constexpr int Overflow = 6;               // number out of the field's range
    static constexpr int IoError = 3043;             // disk or network error
    static constexpr int FieldTooSmall = 3163;       // text longer than the field's size
    static constexpr int FieldNotUpdatable = 3164;   // AutoNumber or calculated field
    static constexpr int RecordDeleted = 3167;       // the row was deleted by another program
    static constexpr int NotSupported = 3251;        // not an operation this kind of recordset supports
    static constexpr int FileReplaced = 3197;        // another program replaced (or moved) the file since
                                                     // this connection opened it: the write cannot reach it
    static constexpr int UnfinishedWrite = 3734;     // the file holds a write another program left unfinished
                                                     // (its journal) and cannot be written to complete it:
                                                     // read-only, in a read-only folder, or its journal
                                                     // read-only. Nothing in it can be read until it can be
                                                     // written; the first read then completes the write
private:
    int number_;
    QString description_;
    int sqliteCode_ = 0;
};

// A result code (extended or not) that says the file is damaged or is no database: SQLITE_CORRUPT,
// SQLITE_NOTADB.
bool isDamagedCode(int sqliteCode);

// What the path of an Error(FileNotFound) raised because it names no regular file names instead:
// "una cartella", "una pipe (FIFO)", "un dispositivo", "un socket" or "un file speciale";
// "" for any other error.
QString notAFileKind(const Error& error);

// The Jet field types, read from each column's declared type.
enum class FieldType { Boolean, Byte, Integer, Long, Currency, Single, Double, Date, Text, Memo, Binary };

struct FieldInfo {
    QString name;          // as declared
    FieldType type = FieldType::Text;
    int size = 0;          // Text: maximum characters (0 = no limit)
    bool autoNumber = false;
};

// Declared-type vocabulary of the shipped SQL (case-insensitive):
//   YESNO / BIT / BOOLEAN -> Boolean      BYTE -> Byte          SHORT / SMALLINT -> Integer (16-bit)
//   LONG / INT / INTEGER  -> Long (32-bit; an INTEGER PRIMARY KEY is the AutoNumber ID)
//   SINGLE / REAL -> Single   DOUBLE / FLOAT -> Double   CURRENCY -> Currency   DATETIME / DATE -> Date
//   TEXT(n) / VARCHAR(n) -> Text of n characters   MEMO / TEXT without size / LONGTEXT -> Memo
//   BLOB / BINARY -> Binary
// Prefer TEXT or LONGTEXT to MEMO for long texts: SQLite gives a column declared MEMO numeric
// affinity, so a text such as "00123" would be stored as the number 123.
// Date fields hold the text "yyyy-MM-dd hh:mm:ss" (jet::storedDateText), which compares correctly
// with the #m/d/y# literals of queries; a number stored there is read as a Jet date serial.
FieldInfo fieldInfoFromDeclaration(const QString& name, const QString& declaredType, bool isIntegerPrimaryKey);

class Recordset;

// One row of Database::scan: its values as SQLite holds them, read without converting them into
// QVariants (a long read, such as a check of a million rows). Valid only while scan calls back.
class ScanRow {
public:
    explicit ScanRow(const std::vector<sqlite3_value*>& values) : values_(values) {}
    // SQLite's type code of the value: SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB,
    // SQLITE_NULL.
    int type(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    // A text's UTF-8 bytes.
    QByteArrayView text(int column) const;
    // A text's or a blob's bytes as they are held, without the copy a text's end takes: a text in
    // the database's encoding (UTF-8 in the files of this system).
    QByteArrayView bytes(int column) const;
    // The digest of `count` columns from `first` on, as Recordset::listedPageDigest takes it of
    // each row of a page.
    quint64 digest(int first, int count) const;
    // The value itself, for a reader in this layer that reads it once for more than one use
    // (digestForCopy, RowFilter.h).
    sqlite3_value* value(int column) const { return values_[size_t(column)]; }
private:
    const std::vector<sqlite3_value*>& values_;   // the row's columns, taken once at each step
};

class Database : public std::enable_shared_from_this<Database> {
public:
    // Opens an existing database file read-write, shared with other programs (rollback journal,
    // busy timeout). The name is matched without regard to case. Never creates a file: a missing one
    // raises FileNotFound, one that is not a database raises CannotOpen. A file that can be read but
    // not written is opened all the same: its rows read, and every write raises NotUpdatable, as a
    // write does in a read-only folder. Such a file holding a write that another program left
    // unfinished (a writer ended in its transaction leaves its journal beside the file) cannot be
    // read at all, since the write must be completed first: it raises UnfinishedWrite, here or at
    // the statement that meets it.
    // `busyTimeoutMs`: how long a file another program holds is waited for, here and by every
    // statement of the connection (0: not at all, the file is said held at once).
    static std::shared_ptr<Database> open(const QString& path, int busyTimeoutMs = kBusyTimeoutMs);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QString path() const { return path_; }

    // Runs a Jet action statement ("Delete * from [T]", an UPDATE or INSERT) in one short
    // transaction. `params` bind to "?" placeholders in order, after the literals of the text.
    // A value that storedAsSql's expression (RowFilter.h) cannot store raises the write's own error.
    // Returns the number of rows affected.
    int execute(const QString& jetSql, const QVariantList& params = {});

    // Opens a recordset on a table name (all rows, in stored order) or a Jet SELECT query.
    std::unique_ptr<Recordset> openRecordset(const QString& source, const QVariantList& params = {});

    // A read-only recordset (Recordset::updatable() false). Over a table, or over a query of one
    // table that selects its columns as they stand (renamed or not) and keeps the stored order, the
    // rows are not read at open: the open notes which rows the source lists (their rowids, a few
    // bytes a page when they follow one another) and the values are read a page of kPageRows rows
    // at a time when asked for, a few pages kept; so a list of millions of rows costs little memory.
    // A row that another program deleted after the open reads as Null in every field; a row it
    // changed reads as it now stands. Other sources are read whole at open, as openRecordset does.
    // With PageDigests the open also takes a digest of each page's rows as it lists them
    // (Recordset::listedPageDigest), for a caller that will check the rows against the table
    // later; a list that only shows its rows takes none.
    enum Digests { NoDigests, PageDigests };
    std::unique_ptr<Recordset> openReadOnly(const QString& source, const QVariantList& params = {},
                                            Digests digests = NoDigests);
    static constexpr int kPageRows = 256;
    // Steps through the rows of a Jet query, handing each to `each` as stored; inside a transaction
    // open on this connection, reads what it holds. Raises dao::Error as openRecordset.
    void scan(const QString& jetSql, const QVariantList& params, const std::function<void(const ScanRow&)>& each);

    QStringList tableNames() const;
    bool hasTable(const QString& name) const;             // without regard to case
    std::vector<FieldInfo> fields(const QString& table) const;  // TableNotFound when missing

    sqlite3* handle() const { return db_; }

    // Milliseconds a statement waits for another program's lock before failing with Locked.
    static constexpr int kBusyTimeoutMs = 5000;
    // Changes the wait of this connection (tests use a short one).
    void setBusyTimeout(int ms);

private:
    Database(const QString& path, sqlite3* db);
    QString path_;
    sqlite3* db_ = nullptr;
};

// A database file and how long every connection opened on it waits for a file another program
// holds, the open included: what a store takes in place of a bare path, so that it opens the file
// only with the wait its program gives. A program with a wait of its own hands out its files with
// it (the settings programs: settings_common::SettingsProgram::settingsFile()); a path given alone
// has the layer's Database::kBusyTimeoutMs.
struct DatabaseFile {
    explicit DatabaseFile(QString path, int busyTimeoutMs = Database::kBusyTimeoutMs)
        : path(std::move(path)), busyTimeoutMs(busyTimeoutMs)
    {
    }
    // Database::open with the file's wait.
    std::shared_ptr<Database> open() const { return Database::open(path, busyTimeoutMs); }

    QString path;
    int busyTimeoutMs;
};

// A recordset. Rows are read into memory when it opens, or a page at a time when it is read-only
// (Database::openReadOnly); no read lock is held between events. Edit/AddNew + Update write one row
// in its own short transaction, Delete removes the current row at once. Field names ignore case.
class Recordset {
public:
    ~Recordset();

    // Position. A fresh recordset stands on its first row (eof() and bof() when empty).
    // moveFirst/moveLast on an empty recordset leave it at eof()/bof() without an error.
    bool eof() const;
    bool bof() const;
    void moveFirst();
    void moveNext();      // past the last row: eof(); moving when already eof() raises NoCurrentRecord
    void movePrevious();
    void moveLast();
    int recordCount() const;              // every row listed at open, less the deleted ones
    int absolutePosition() const;          // 0-based, -1 when eof/bof
    void setAbsolutePosition(int row);
    double percentPosition() const;        // 100 * absolutePosition / recordCount; 0 without a current row
    void setPercentPosition(double percent);

    // Fields of the current row. A missing name raises ItemNotFound; no current row raises
    // NoCurrentRecord. Null is an invalid QVariant. Booleans read as int -1 / 0, whole numbers as
    // int/qlonglong, Single and Double as double, Date as QDateTime, texts as QString. A value the
    // field's type cannot read as its own kind is read as it is stored, never as a made-up value:
    // letters in a Long field, a real number beyond any 64-bit whole number (1e19, 1e300, an
    // infinity) in a whole-number field, a serial beyond the days a Date field holds (before
    // 1 January 100 or after 31 December 9999, as fromDateSerialInRange tells) in a Date field. The
    // read checks no field's range; writing such a value back raises the write's error (Overflow).
    QVariant value(const QString& field) const;
    bool isNull(const QString& field) const;
    // Text of the field, "" for Null.
    QString text(const QString& field) const;
    // True only when the field holds True (-1): Null and every other value are False.
    bool isTrue(const QString& field) const;

    int fieldCount() const;
    FieldInfo fieldInfo(int index) const;
    QVariant value(int index) const;
    bool hasField(const QString& field) const;
    int fieldIndex(const QString& field) const;   // -1 when missing
    // The value of any row without moving (grids): row 0..recordCount()-1; NoCurrentRecord or
    // ItemNotFound when out of range.
    QVariant valueAt(int row, int field) const;
    // The rowid of row 0..recordCount()-1 in the one table the recordset reads: the stored row it
    // lists, noted when it was opened (a caller can so tell whether the rows listed then are still
    // stored). -1 when the recordset reads no single table (a view, a join, GROUP BY, DISTINCT);
    // NoCurrentRecord when out of range.
    qint64 rowid(int row) const;
    // A paged recordset's digest of its rows as it listed them when it opened, a page of
    // Database::kPageRows rows at a time (rows page * kPageRows on): the digest of each row's
    // columns' stored values, in the order of fieldInfo() (ScanRow::digest gives it over the same
    // columns), folded in listed order by foldDigest from 0. A
    // caller can so tell a row changed, or stored again under its rowid, since it was listed.
    // Nothing for a recordset read whole or opened without PageDigests; NoCurrentRecord for a page
    // out of range.
    std::optional<quint64> listedPageDigest(int page) const;
    // The total of a field's stored values over every row listed, taken with the digests: as the
    // database's Sum gives it, a whole number while every value is one, a real number once one is
    // not, Null when none is a number. Nothing for a recordset without digests, or when a value is
    // a text or a blob, or the whole numbers' sum goes beyond 64 bits: the database's own Sum says
    // then what it makes of them. ItemNotFound for a field out of range.
    std::optional<QVariant> listedTotal(int field) const;
    // The storage classes of a field's values over every row listed, taken with the digests: bit
    // 1 << t for each SQLite type t met (SQLITE_INTEGER .. SQLITE_NULL). Nothing for a recordset
    // without digests. ItemNotFound for a field out of range.
    std::optional<unsigned> listedKinds(int field) const;
    static quint64 foldDigest(quint64 folded, quint64 row);

    // Editing. setValue converts the value to the field's type as the engine would
    // ("20000" into a Long field is 20000; "abc" raises TypeMismatch; out of range raises Overflow;
    // a Boolean gets -1 for any true or non-zero value, 0 for false or zero).
    void edit();
    void addNew();
    void setValue(const QString& field, const QVariant& value);
    void update();        // writes the edited or new row; UpdateWithoutEdit when neither is pending
    void cancelUpdate();
    void remove();        // deletes the current row; the position then has no current row until a move
    bool editing() const; // Edit or AddNew pending
    // The row last written by update(), -1 before any (DAO's LastModified). After AddNew + Update
    // the current row stays the one that was current before AddNew, as in DAO; the new row,
    // with the AutoNumber the database gave it, is added at the end and found here.
    int lastModified() const;

    // FindFirst / FindNext with a Jet criterion ("[ID]=5", "[nominativo] like 'ro*'").
    // `params` bind to "?" placeholders of the criterion. On no match the position is unchanged and
    // noMatch() is true.
    bool findFirst(const QString& criterion, const QVariantList& params = {});
    bool findNext(const QString& criterion, const QVariantList& params = {});
    bool noMatch() const;

    bool updatable() const;
    QString baseTable() const;   // the table a row is written to ("" when not updatable)
    // True when the rows are read a page at a time (Database::openReadOnly), not held.
    bool paged() const;

private:
    friend class Database;
    struct Impl;
    static std::unique_ptr<Recordset> open(std::shared_ptr<Database> db, const QString& source,
                                           const QVariantList& params, bool readOnly, bool digests);
    explicit Recordset(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

} // namespace dao
