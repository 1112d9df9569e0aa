// A filter in C++ called by an SQL statement on each row it reads: the rows it takes are written,
// those it skips are not, and a stop (or an exception of the filter) ends the statement with
// nothing of it written, the transaction around it intact.
#include "platform/dao/BulkInsert.h"
#include "platform/dao/Dao.h"
#include "platform/dao/RowFilter.h"
#include "support/SqliteFile.h"
#include "support/TestMain.h"

#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

using namespace dao;

class RowFilterTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void takesAndSkips_data();
    void takesAndSkips();
    void stopWritesNothing_data();
    void stopWritesNothing();
    void valuesAsStored();
    void goneWithTheFilter();

private:
    QString path_;
    std::unique_ptr<QTemporaryDir> dir_;
};

void RowFilterTest::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    path_ = dir_->filePath(QStringLiteral("filter.mdb"));
    testsupport::SqliteFile file(path_, testsupport::SqliteFile::Open::Fresh);
    file.run(QStringLiteral("CREATE TABLE src (n LONG, t TEXT(10))"));
    file.run(QStringLiteral("CREATE TABLE dst (n LONG, t TEXT(10))"));
    file.run(QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 10) "
                            "INSERT INTO src SELECT i, 'riga ' || i FROM k"));
    file.run(QStringLiteral("INSERT INTO dst VALUES (0, 'prima')"));
}

// The rows taken are written in the statement's order; the filter sees every row the rest of the
// WHERE clause lets through, the first and the last included.
void RowFilterTest::takesAndSkips_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QList<int>>("taken");   // the rows the filter takes, by n
    QTest::addColumn<QList<int>>("seen");
    QTest::newRow("every row, the odd ones taken") << QString() << QList<int>{1, 3, 5, 7, 9}
                                                   << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    QTest::newRow("the first and the last taken") << QString() << QList<int>{1, 10}
                                                  << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    QTest::newRow("none taken") << QString() << QList<int>{} << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    QTest::newRow("a range, every row taken") << QStringLiteral("rowid Between 4 And 6 And ") << QList<int>{4, 5, 6}
                                              << QList<int>{4, 5, 6};
}

void RowFilterTest::takesAndSkips()
{
    QFETCH(QString, where);
    QFETCH(QList<int>, taken);
    QFETCH(QList<int>, seen);
    auto db = Database::open(path_);
    QList<int> met;
    RowFilter filter(*db, QStringLiteral("pick"), [&](const ScanRow& row) {
        met << int(row.integer(0));
        return taken.contains(int(row.integer(0))) ? RowFilter::Take : RowFilter::Skip;
    });
    BulkInsert rows(*db, QStringLiteral("dst"), {QStringLiteral("n")});
    rows.execute(QStringLiteral("Delete * from dst"));
    const int written = rows.execute(
        QStringLiteral("Insert Into dst (n, t) Select n, t From src Where %1pick(n) Order By rowid").arg(where));
    rows.commit();
    QCOMPARE(written, int(taken.size()));
    QCOMPARE(met, seen);
    QVERIFY(!filter.stopped());
    const QList<QVariantList> stored = testsupport::SqliteFile(path_).rows(QStringLiteral("SELECT n FROM dst ORDER BY rowid"));
    QList<int> got;
    for (const QVariantList& r : stored)
        got << r[0].toInt();
    QCOMPARE(got, taken);
}

// A stop, on the first row, in the middle or on the last, or an exception of the filter ends the
// statement: the rows taken before it are not written, what the transaction did before the
// statement stays, the exception is raised again by raiseFailure. After clearStop the same filter
// serves a statement again.
void RowFilterTest::stopWritesNothing_data()
{
    QTest::addColumn<int>("at");       // the row the filter stops at, by n
    QTest::addColumn<bool>("raises");  // by raising a dao::Error instead
    QTest::newRow("stop at the first row") << 1 << false;
    QTest::newRow("stop in the middle") << 5 << false;
    QTest::newRow("stop at the last row") << 10 << false;
    QTest::newRow("an exception in the middle") << 5 << true;
}

void RowFilterTest::stopWritesNothing()
{
    QFETCH(int, at);
    QFETCH(bool, raises);
    auto db = Database::open(path_);
    bool armed = true;
    RowFilter filter(*db, QStringLiteral("pick"), [&](const ScanRow& row) {
        if (armed && row.integer(0) == at) {
            if (raises)
                throw Error(Error::NoCurrentRecord, QStringLiteral("Nessun record corrente."));
            return RowFilter::Stop;
        }
        return RowFilter::Take;
    });
    const QString copy = QStringLiteral("Insert Into dst (n, t) Select n, t From src Where pick(n) Order By rowid");
    {
        BulkInsert rows(*db, QStringLiteral("dst"), {QStringLiteral("n")});
        rows.execute(QStringLiteral("Delete * from dst Where n = 0"));
        try {
            rows.execute(copy);
            QFAIL("the statement ran past the stop");
        } catch (const Error&) {
            QVERIFY(filter.stopped());
            if (raises) {
                try {
                    filter.raiseFailure();
                    QFAIL("the filter's exception was lost");
                } catch (const Error& e) {
                    QCOMPARE(e.number(), int(Error::NoCurrentRecord));
                }
            } else {
                filter.raiseFailure();   // nothing to raise
            }
        }
        // Inside the transaction: the delete done, none of the copy.
        int inside = -1;
        db->scan(QStringLiteral("Select Count(*) From dst"), {}, [&inside](const ScanRow& row) { inside = int(row.integer(0)); });
        QCOMPARE(inside, 0);
        // Again, the filter armed no more: every row.
        filter.clearStop();
        armed = false;
        QVERIFY(!filter.stopped());
        QCOMPARE(rows.execute(copy), 10);
        QVERIFY(!filter.stopped());
        rows.commit();
    }
    QCOMPARE(testsupport::SqliteFile(path_).rows(QStringLiteral("SELECT count(*), min(n), max(n) FROM dst")).first(),
             (QVariantList{10LL, 1LL, 10LL}));
}

// The filter's arguments as SQLite holds them: a whole number, a real number, a text, a blob, Null.
void RowFilterTest::valuesAsStored()
{
    auto db = Database::open(path_);
    QList<int> types;
    QByteArray text;
    RowFilter filter(*db, QStringLiteral("look"), [&](const ScanRow& row) {
        for (int c = 0; c < 5; ++c)
            types << row.type(c);
        text = row.text(2).toByteArray();
        return RowFilter::Skip;
    });
    db->execute(QStringLiteral("Insert Into dst (n) Select 1 From src Where rowid = 1 And look(7, 2.5, 'è', ?, NULL)"),
                {QByteArray("\x01", 1)});
    QCOMPARE(types, (QList<int>{SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB, SQLITE_NULL}));
    QCOMPARE(text, QByteArray("\xC3\xA8"));
}

// The function lives as long as the filter: afterwards a statement naming it cannot be run.
void RowFilterTest::goneWithTheFilter()
{
    auto db = Database::open(path_);
    {
        RowFilter filter(*db, QStringLiteral("pick"), [](const ScanRow&) { return RowFilter::Take; });
        QCOMPARE(db->execute(QStringLiteral("Insert Into dst (n) Select n From src Where pick(n)")), 10);
    }
    try {
        db->execute(QStringLiteral("Insert Into dst (n) Select n From src Where pick(n)"));
        QFAIL("a filter gone still filtered");
    } catch (const Error&) {
    }
    QCOMPARE(testsupport::SqliteFile(path_).rows(QStringLiteral("SELECT count(*) FROM dst")).first().first().toInt(), 11);
}

QUEVORA_TEST(RowFilterTest)

#include "RowFilterTest.moc"
