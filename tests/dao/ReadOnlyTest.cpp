// Read-only recordsets: a table or a one-table query in stored order read a page at a time, the
// same rows and values as a recordset that reads them all at open; other sources read whole.
#include "platform/dao/DataControl.h"
#include "platform/dao/Dao.h"
#include "platform/dao/RecordsetModel.h"
#include "platform/dao/RowFilter.h"
#include "support/TestMain.h"

#include <QtTest>
#include <sqlite3.h>

using namespace dao;

namespace {

void run(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        qFatal("fixture SQL failed: %s", err);
}

// A counter table of n calls: number i+1, one day per 100 calls, minutes i % 7; rowids from 1.
// With `gaps`, every third call is deleted afterwards, so the rowids no longer follow one another.
QString callsDb(const QTemporaryDir& dir, int n, bool gaps)
{
    const QString path = dir.filePath(QStringLiteral("Statistica.mdb"));
    QFile::remove(path);
    QString sql = QStringLiteral(
        "CREATE TABLE Postazione1(numerochiamato TEXT(50), Orachiamata TEXT(50), DataChiamata DATETIME, "
        "Tempointercorso LONG);"
        "CREATE VIEW Vista AS SELECT numerochiamato FROM Postazione1;"
        "WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i + 1 < %1) "
        "INSERT INTO Postazione1 SELECT i + 1, printf('09:%02d', i % 60), "
        "date('2012-03-01', '+' || (i / 100) || ' days') || ' 00:00:00', i % 7 FROM k;")
                      .arg(n);
    if (gaps)
        sql += QStringLiteral("DELETE FROM Postazione1 WHERE rowid % 3 = 0;");
    run(path, sql);
    return path;
}

// The rowid of the call of a given number, read straight from SQLite.
struct StoredRowids {
    explicit StoredRowids(sqlite3* db)
    {
        sqlite3_prepare_v2(db, "SELECT rowid FROM Postazione1 WHERE numerochiamato = ?", -1, &st, nullptr);
    }
    ~StoredRowids() { sqlite3_finalize(st); }
    qint64 of(const QString& number)
    {
        sqlite3_reset(st);
        const QByteArray text = number.toUtf8();
        sqlite3_bind_text(st, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        return sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -2;
    }
    sqlite3_stmt* st = nullptr;
};

// Every value of every row, read by position.
QList<QVariantList> everyRow(Recordset& rs)
{
    QList<QVariantList> out;
    for (int r = 0; r < rs.recordCount(); ++r) {
        QVariantList row;
        for (int c = 0; c < rs.fieldCount(); ++c)
            row << rs.valueAt(r, c);
        out << row;
    }
    return out;
}

template <class F>
int errorOf(F&& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

} // namespace

class ReadOnlyTest : public QObject {
    Q_OBJECT
private slots:
    void init() { dir_ = std::make_unique<QTemporaryDir>(); }
    void cleanup() { dir_.reset(); }

    void pagedReadsTheSameRows_data();
    void pagedReadsTheSameRows();
    void otherSourcesReadWhole_data();
    void otherSourcesReadWhole();
    void rowsChangedAfterOpen();
    void neverWritable();
    void noLockBetweenPages();
    void dataControlAndGrid();
    void listedDigests_data();
    void listedDigests();
    void digestsOnlyWhenAskedFor();
    void listedTotals_data();
    void listedTotals();
    void digestAndCopyCheckInOneRead();

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

// Both ends of a page, an empty source, rowids that follow one another and rowids with gaps, a
// table and a filtered query with a renamed column: the same rows, values and moves.
void ReadOnlyTest::pagedReadsTheSameRows_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("gaps");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QVariantList>("params");
    const int p = Database::kPageRows;
    const QString table = QStringLiteral("Postazione1");
    const QString day = QStringLiteral("Select * from Postazione1 where [DataChiamata]=?");
    const QString renamed = QStringLiteral("Select Tempointercorso As Minuti, numerochiamato from Postazione1 "
                                           "where [Tempointercorso] > 2");
    for (int n : {0, 1, p - 1, p, p + 1, 3 * p + 7})
        for (bool gaps : {false, true})
            QTest::addRow("%d rows%s", n, gaps ? " with gaps" : "") << n << gaps << table << QVariantList{};
    QTest::newRow("one day of many") << 3 * p << false << day << QVariantList{QDate(2012, 3, 3)};
    QTest::newRow("one day, gaps") << 3 * p << true << day << QVariantList{QDate(2012, 3, 3)};
    QTest::newRow("no such day") << 2 * p << false << day << QVariantList{QDate(2013, 3, 3)};
    QTest::newRow("renamed, filtered") << 2 * p + 3 << true << renamed << QVariantList{};
}

void ReadOnlyTest::pagedReadsTheSameRows()
{
    QFETCH(int, rows);
    QFETCH(bool, gaps);
    QFETCH(QString, source);
    QFETCH(QVariantList, params);
    auto db = Database::open(callsDb(*dir_, rows, gaps));
    const std::unique_ptr<Recordset> whole = db->openRecordset(source, params);
    const std::unique_ptr<Recordset> paged = db->openReadOnly(source, params);
    QVERIFY(paged->paged());
    QVERIFY(!paged->updatable());
    QCOMPARE(paged->recordCount(), whole->recordCount());
    QCOMPARE(paged->fieldCount(), whole->fieldCount());
    for (int c = 0; c < whole->fieldCount(); ++c)
        QCOMPARE(paged->fieldInfo(c).name, whole->fieldInfo(c).name);
    QCOMPARE(everyRow(*paged), everyRow(*whole));
    // Each row's rowid is that of the stored row it lists (numbers are unique), held or paged.
    {
        StoredRowids stored(db->handle());
        const int number = paged->fieldIndex("numerochiamato");
        for (int r = 0; r < paged->recordCount(); ++r) {
            const qint64 id = stored.of(paged->valueAt(r, number).toString());
            QCOMPARE(paged->rowid(r), id);
            QCOMPARE(whole->rowid(r), id);
        }
        for (int r : {-1, paged->recordCount()}) {
            QCOMPARE(errorOf([&] { paged->rowid(r); }), Error::NoCurrentRecord);
            QCOMPARE(errorOf([&] { whole->rowid(r); }), Error::NoCurrentRecord);
        }
    }
    // Walking the rows: the same current values, the end at the same step.
    QCOMPARE(paged->eof(), whole->eof());
    QCOMPARE(paged->bof(), whole->bof());
    int walked = 0;
    for (; !paged->eof(); paged->moveNext(), whole->moveNext(), ++walked) {
        QCOMPARE(paged->absolutePosition(), whole->absolutePosition());
        QCOMPARE(paged->percentPosition(), whole->percentPosition());
        for (int c = 0; c < whole->fieldCount(); ++c)
            QCOMPARE(paged->value(c), whole->value(c));
    }
    QVERIFY(whole->eof());
    QCOMPARE(walked, whole->recordCount());
    // Backwards from the last row, across the pages kept and those read again.
    paged->moveLast();
    whole->moveLast();
    for (; !paged->bof(); paged->movePrevious(), whole->movePrevious())
        QCOMPARE(paged->value(0), whole->value(0));
    QVERIFY(whole->bof());
    if (whole->recordCount() > 0) {
        QCOMPARE(errorOf([&] { paged->valueAt(paged->recordCount(), 0); }), Error::NoCurrentRecord);
        // FindFirst goes through the pages as well.
        const QString last = whole->valueAt(whole->recordCount() - 1, whole->fieldIndex("numerochiamato")).toString();
        QVERIFY(paged->findFirst("[numerochiamato]=?", {last}));
        QCOMPARE(paged->absolutePosition(), paged->recordCount() - 1);
    }
}

// Sources whose rows are not one table's in stored order are read whole, with the same rows.
void ReadOnlyTest::otherSourcesReadWhole_data()
{
    QTest::addColumn<QString>("source");
    // Rowids: true, the rows are one table's and each has its rowid; false, none; invalid, not
    // looked at (a total over the whole table is one row made of many).
    QTest::addColumn<QVariant>("expectRowids");
    QTest::newRow("order by") << "Select * from Postazione1 order by [Tempointercorso]" << QVariant(true);
    QTest::newRow("calculated") << "Select numerochiamato & '!' As n from Postazione1" << QVariant(true);
    QTest::newRow("view") << "Vista" << QVariant(false);
    QTest::newRow("grouped") << "Select Count(*) As Calls, Sum([Tempointercorso]) As Minutes from Postazione1"
                             << QVariant();
    QTest::newRow("grouped by day") << "Select [DataChiamata], Count(*) As Calls from Postazione1 group by [DataChiamata]"
                                    << QVariant(false);
}

void ReadOnlyTest::otherSourcesReadWhole()
{
    QFETCH(QString, source);
    auto db = Database::open(callsDb(*dir_, Database::kPageRows + 5, true));
    const std::unique_ptr<Recordset> whole = db->openRecordset(source);
    const std::unique_ptr<Recordset> ro = db->openReadOnly(source);
    QVERIFY(!ro->paged());
    QVERIFY(!ro->updatable());
    QCOMPARE(everyRow(*ro), everyRow(*whole));
    // Rowids: those of the table's rows, each once; none (-1) for rows of a view or a grouping.
    QFETCH(QVariant, expectRowids);
    if (!expectRowids.isValid())
        return;
    const bool rowids = expectRowids.toBool();
    QSet<qint64> seen;
    for (int r = 0; r < ro->recordCount(); ++r) {
        QCOMPARE(ro->rowid(r), whole->rowid(r));
        if (rowids)
            seen.insert(ro->rowid(r));
        else
            QCOMPARE(ro->rowid(r), qint64(-1));
    }
    if (rowids) {
        QCOMPARE(seen.size(), qsizetype(ro->recordCount()));
        StoredRowids stored(db->handle());
        for (int n = 1; n <= Database::kPageRows + 5; ++n)
            if (n % 3 != 0)
                QVERIFY(seen.contains(stored.of(QString::number(n))));
    }
}

// A paged list keeps the rows it listed at open: a row deleted since reads as Null, a row changed
// reads as it now stands, a row added is not listed.
void ReadOnlyTest::rowsChangedAfterOpen()
{
    const int p = Database::kPageRows;
    const QString path = callsDb(*dir_, 2 * p, false);
    auto db = Database::open(path);
    const std::unique_ptr<Recordset> rs = db->openReadOnly("Postazione1");
    QCOMPARE(rs->valueAt(0, 0).toString(), QStringLiteral("1"));   // the first page is read and kept
    run(path, QStringLiteral("INSERT INTO Postazione1 VALUES ('new', '10:00', '2012-03-01 00:00:00', 1);"
                             "DELETE FROM Postazione1 WHERE rowid IN (%1, %2);"
                             "UPDATE Postazione1 SET Tempointercorso = 99 WHERE rowid = %3;")
                  .arg(p + 1).arg(2 * p).arg(p + 2));
    QCOMPARE(rs->recordCount(), 2 * p);
    for (int c = 0; c < rs->fieldCount(); ++c) {
        QVERIFY(!rs->valueAt(p, c).isValid());
        QVERIFY(!rs->valueAt(2 * p - 1, c).isValid());
    }
    QCOMPARE(rs->valueAt(p + 1, 3), QVariant(99));
    QCOMPARE(rs->valueAt(p + 2, 0).toString(), QString::number(p + 3));
}

void ReadOnlyTest::neverWritable()
{
    auto db = Database::open(callsDb(*dir_, 3, false));
    const std::unique_ptr<Recordset> rs = db->openReadOnly("Postazione1");
    QCOMPARE(errorOf([&] { rs->edit(); }), Error::NotUpdatable);
    QCOMPARE(errorOf([&] { rs->addNew(); }), Error::NotUpdatable);
    QCOMPARE(errorOf([&] { rs->remove(); }), Error::NotUpdatable);
    QCOMPARE(rs->baseTable(), QString());
}

// Between two page reads the list holds no lock: another program can write at once.
void ReadOnlyTest::noLockBetweenPages()
{
    const QString path = callsDb(*dir_, 3 * Database::kPageRows, false);
    auto db = Database::open(path);
    const std::unique_ptr<Recordset> rs = db->openReadOnly("Postazione1");
    QVERIFY(rs->valueAt(Database::kPageRows + 1, 0).isValid());
    sqlite3* other = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &other, SQLITE_OPEN_READWRITE, nullptr);
    QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE; DELETE FROM Postazione1; COMMIT;", nullptr, nullptr, nullptr),
             SQLITE_OK);
    sqlite3_close(other);
    QVERIFY(!rs->valueAt(2 * Database::kPageRows + 1, 0).isValid());
}

// A read-only data control opens paged recordsets; a grid shows their rows.
void ReadOnlyTest::dataControlAndGrid()
{
    const int n = 2 * Database::kPageRows + 1;
    DataControl dc;
    dc.setDatabaseName(callsDb(*dir_, n, false));
    dc.setReadOnly(true);
    dc.setRecordSource("Postazione1");
    dc.refresh();
    QVERIFY(dc.recordset().paged());
    RecordsetModel model(&dc, {{"NumeroChiamato", "Numero Chiamato"}, {"DataChiamata", "Data Chiamata"}});
    QCOMPARE(model.rowCount(), n);
    QCOMPARE(model.data(model.index(n - 1, 0)).toString(), QString::number(n));
    QCOMPARE(model.data(model.index(n - 1, 1)).toString(), QStringLiteral("06/03/2012"));
    QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("01/03/2012"));
    dc.setReadOnly(false);
    dc.refresh();
    QVERIFY(!dc.recordset().paged());
    QVERIFY(dc.recordset().updatable());
}

QUEVORA_TEST(ReadOnlyTest)

// A paged recordset keeps a digest of its rows as it listed them, a page at a time, the one the
// scan's digests of the same columns fold to: a page holding a row changed or stored again under
// its rowid afterwards (read or not, kept or not) no longer gives it; an untouched page does, also
// with a row written again with the same values.
void ReadOnlyTest::listedDigests_data()
{
    QTest::addColumn<bool>("gaps");
    QTest::addColumn<bool>("pagesRead");   // every page read (and the first dropped) before the change
    QTest::newRow("rowids in a run, no page read") << false << false;
    QTest::newRow("rowids in a run, every page read") << false << true;
    QTest::newRow("rowids with gaps, every page read") << true << true;
}

void ReadOnlyTest::listedDigests()
{
    QFETCH(bool, gaps);
    QFETCH(bool, pagesRead);
    const int p = Database::kPageRows;
    const QString path = callsDb(*dir_, 6 * p + 10, gaps);
    auto db = Database::open(path);
    const std::unique_ptr<Recordset> rs = db->openReadOnly("Select * from Postazione1", {}, Database::PageDigests);
    const int n = rs->recordCount();
    const int pages = (n + p - 1) / p;
    QVERIFY(pages >= 4);
    if (pagesRead)
        for (int r = 0; r < n; r += p)
            rs->valueAt(r, 0);
    // The first row of the first page changed in place; a row of the second page written again
    // with its own values (untouched as stored); the last row deleted and stored anew under the
    // same rowid.
    const qint64 first = rs->rowid(0), again = rs->rowid(p + 1), last = rs->rowid(n - 1);
    run(path, QStringLiteral("UPDATE Postazione1 SET Tempointercorso = Tempointercorso + 1 WHERE rowid = %1;"
                             "UPDATE Postazione1 SET numerochiamato = numerochiamato WHERE rowid = %2;"
                             "DELETE FROM Postazione1 WHERE rowid = %3;"
                             "INSERT INTO Postazione1 (rowid, numerochiamato, Orachiamata, DataChiamata, Tempointercorso) "
                             "VALUES (%3, 'nuovo', '09:00', '2012-03-01 00:00:00', 1);")
                  .arg(first).arg(again).arg(last));
    // The rows as stored now, each one's digest by the scan.
    QHash<qint64, quint64> now;
    db->scan(QStringLiteral("Select rowid, [numerochiamato], [Orachiamata], [DataChiamata], [Tempointercorso] "
                            "From Postazione1"),
             {}, [&now](const ScanRow& row) {
                 QCOMPARE(row.type(0), SQLITE_INTEGER);
                 now.insert(row.integer(0), row.digest(1, 4));
             });
    QCOMPARE(now.size(), qsizetype(n));
    for (int page = 0; page < pages; ++page) {
        quint64 folded = 0;
        for (int r = page * p; r < std::min(n, (page + 1) * p); ++r) {
            QVERIFY(now.contains(rs->rowid(r)));
            folded = Recordset::foldDigest(folded, now.value(rs->rowid(r)));
        }
        const std::optional<quint64> listed = rs->listedPageDigest(page);
        QVERIFY(listed);
        QCOMPARE(*listed == folded, page != 0 && page != pages - 1);
    }
    // The order of a page's rows counts.
    QVERIFY(Recordset::foldDigest(Recordset::foldDigest(0, 1), 2) != Recordset::foldDigest(Recordset::foldDigest(0, 2), 1));
    // A recordset read whole keeps no digest.
    const std::unique_ptr<Recordset> whole = db->openRecordset("Postazione1");
    QVERIFY(!whole->listedPageDigest(0));
}

#include "ReadOnlyTest.moc"

// A paged recordset takes its pages' digests only when its caller asks for them, and a data control
// only when told to: a list that only shows its rows takes none. The rows are the same either way.
void ReadOnlyTest::digestsOnlyWhenAskedFor()
{
    const int p = Database::kPageRows;
    const QString path = callsDb(*dir_, 2 * p + 3, true);
    auto db = Database::open(path);
    const std::unique_ptr<Recordset> plain = db->openReadOnly("Postazione1");
    const std::unique_ptr<Recordset> digested = db->openReadOnly("Postazione1", {}, Database::PageDigests);
    QVERIFY(plain->paged());
    QVERIFY(digested->paged());
    QCOMPARE(plain->recordCount(), digested->recordCount());
    const int pages = (plain->recordCount() + p - 1) / p;
    QCOMPARE(pages, 2);
    for (int page = 0; page < pages; ++page) {
        QVERIFY(!plain->listedPageDigest(page));
        QVERIFY(digested->listedPageDigest(page));
        QVERIFY(*digested->listedPageDigest(page) != 0);
    }
    QCOMPARE(everyRow(*plain), everyRow(*digested));

    DataControl dc;
    dc.setDatabaseName(path);
    dc.setReadOnly(true);
    dc.setRecordSource("Postazione1");
    dc.refresh();
    QVERIFY(dc.recordset().paged());
    QVERIFY(!dc.recordset().listedPageDigest(0));
    dc.setPageDigests(true);
    dc.refresh();
    QCOMPARE(dc.recordset().listedPageDigest(0), digested->listedPageDigest(0));
    QCOMPARE(dc.recordset().listedPageDigest(1), digested->listedPageDigest(1));
}

// The total a recordset opened with digests takes of each field as it lists the rows is the one the
// database's Sum gives for the same rows (whole while every value is whole, real once one is not,
// Null without a number); none where Sum reads a text's or a blob's number or overflows, and none
// without digests or for a recordset read whole. Over more than one page.
void ReadOnlyTest::listedTotals_data()
{
    QTest::addColumn<QString>("values");    // SQL expression of row i (0-based)
    QTest::addColumn<bool>("available");
    QTest::newRow("whole numbers") << "i % 7" << true;
    QTest::newRow("whole and negative") << "i - 300" << true;
    QTest::newRow("one real among whole ones") << "CASE WHEN i = 400 THEN 2.5 ELSE i END" << true;
    QTest::newRow("real numbers") << "i / 10.0 + 0.1" << true;
    QTest::newRow("Null among them") << "CASE WHEN i % 3 = 0 THEN NULL ELSE i END" << true;
    QTest::newRow("all Null") << "NULL" << true;
    QTest::newRow("a text among them") << "CASE WHEN i = 511 THEN 'dieci' ELSE i END" << false;
    QTest::newRow("a blob among them") << "CASE WHEN i = 0 THEN x'3132' ELSE i END" << false;
    QTest::newRow("beyond 64 bits") << "CASE WHEN i < 2 THEN 9223372036854775000 ELSE i END" << false;
}

void ReadOnlyTest::listedTotals()
{
    QFETCH(QString, values);
    QFETCH(bool, available);
    const QString path = dir_->filePath(QStringLiteral("totals.mdb"));
    run(path, QStringLiteral("CREATE TABLE t (n TEXT(10), v LONG);"
                             "WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i < 599) "
                             "INSERT INTO t SELECT i, %1 FROM k;").arg(values));
    auto db = Database::open(path);
    const std::unique_ptr<Recordset> rs = db->openReadOnly("t", {}, Database::PageDigests);
    QVERIFY(rs->paged());
    const std::optional<QVariant> total = rs->listedTotal(1);
    QCOMPARE(total.has_value(), available);
    QVERIFY(!rs->listedTotal(0));   // the numbers are texts
    if (total) {
        QVariant sum;
        bool overflow = false;
        try {
            db->scan(QStringLiteral("Select Sum(v) From t"), {}, [&sum](const ScanRow& row) {
                if (row.type(0) == SQLITE_INTEGER)
                    sum = qlonglong(row.integer(0));
                else if (row.type(0) == SQLITE_FLOAT)
                    sum = row.real(0);
            });
        } catch (const Error&) {
            overflow = true;
        }
        QVERIFY(!overflow);
        QCOMPARE(total->typeId(), sum.typeId());
        QCOMPARE(*total, sum);
    }
    QVERIFY(!db->openReadOnly("t")->listedTotal(1));
    QVERIFY(!db->openRecordset("t")->listedTotal(1));
    QCOMPARE(errorOf([&] { rs->listedTotal(2); }), int(Error::ItemNotFound));
}

// One read of a row's values gives the digest the plain digest gives and, for each copied column,
// whether the copy takes its value as it is stored: a text within both fields' sizes (counted in
// UTF-16 units), a whole number within both ranges, a day in the stored form, Null; never a value
// of another class than the field keeps, nor one copied between fields of different kinds.
void ReadOnlyTest::digestAndCopyCheckInOneRead()
{
    const QString path = dir_->filePath(QStringLiteral("copied.mdb"));
    run(path, QString::fromUtf8(
        "CREATE TABLE a (t TEXT(5), d DATETIME, n LONG, b BYTE);"
        "CREATE TABLE b (t TEXT(5), d DATETIME, n LONG, b BYTE, m LONGTEXT, s SHORT, x TEXT(3));"
        "INSERT INTO a VALUES ('abc', '2012-03-12 00:00:00', 7, 255), ('abcdef', '2012-02-30 00:00:00', 3000000000, 256),"
        " (NULL, NULL, NULL, NULL), (12, 40980.5, 2.5, 'x'), ('èèèèè', '12/03/2012', '7', -1), (x'01', 40980, 'abc', 1.5),"
        " ('\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80', '2012-03-12 25:00:00', -2147483648, 0);"));
    auto db = Database::open(path);
    const std::vector<FieldInfo> a = db->fields(QStringLiteral("a"));
    const std::vector<FieldInfo> b = db->fields(QStringLiteral("b"));
    // Each column of a copied into a field of its own type, and into others.
    const std::vector<CopiedColumn> copied = {{1, a[0], b[0]}, {2, a[1], b[1]}, {3, a[2], b[2]}, {4, a[3], b[3]},
                                              {1, a[0], b[4]}, {3, a[2], b[5]}, {1, a[0], b[6]}, {4, a[3], b[2]},
                                              {2, a[1], b[0]}, {3, a[2], b[0]}};
    // Bit k for copied[k] not taken as stored, row by row.
    const QList<unsigned> notKeptOf = {
        0x300,   // 'abc', a day, 7, 255: all kept but the copies into another kind of field
        0x3FF,   // a text of 6, 30 February, a number beyond a Long, 256 in a Byte
        0x000,   // Null everywhere
        0x3AE,   // a number stored as text (a short text), a real day serial, real minutes, a letter in a Byte
        0x3CA,   // five accented letters (ten bytes, five units), a day in another form, -1 in a Byte
        0x3FF,   // a blob, a whole day serial, letters in a Long, a real in a Byte
        0x373,   // six units in twelve bytes, hour 25, the least Long, 0
    };
    int rows = 0;
    db->scan(QStringLiteral("Select rowid, t, d, n, b From a Order By rowid"), {}, [&](const ScanRow& row) {
        unsigned notKept = 0xFFFFFFFF;
        const quint64 both = digestForCopy(row, 1, 4, copied, &notKept);
        QCOMPARE(both, row.digest(1, 4));
        QCOMPARE(notKept, notKeptOf.value(rows));
        ++rows;
    });
    QCOMPARE(rows, 7);
}
