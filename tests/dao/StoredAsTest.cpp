// A value copied by one INSERT ... SELECT through storedAsSql against the same value read by a
// recordset and written by BulkInsert::append, the way a copy went one row at a time: for every
// kind of value another program may have stored (whole and real numbers in and out of range,
// numbers written as text, days in other forms, blobs, Null, texts longer than the field), the
// same stored value, or the same error and nothing written.
#include "platform/dao/BulkInsert.h"
#include "platform/dao/Dao.h"
#include "platform/dao/RowFilter.h"
#include "support/SqliteFile.h"
#include "support/TestMain.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace dao;

namespace {

// The kinds of value another program may leave in a field, whatever its declared type (the
// column's affinity applies as it stores them), each an SQL expression.
QStringList storedValues()
{
    return {"NULL", "7", "0", "-1", "255", "256", "32767", "-32769", "2147483647", "-2147483648", "2147483648",
            "-2147483649", "3000000000", "9223372036854775807", "2.5", "3.5", "2.4999", "-0.5", "-1.5", "0.1",
            "1e300", "-1e300", "9e999", "-9e999", "1e19", "9.3e18", "-9.3e18", "9223372036854775807.0",
            "-9223372036854775808.0", "-9223372036854775808", "9007199254740993", "2147483648.5", "40980.5", "'abc'", "''", "' 42 '", "'2,5'", "'1.000,5'", "'&H1F'", "'True'",
            "'12/03/2012'", "'2012-03-12'", "'2012-03-12T09:30:00'", "'2012-03-12 09:30:00'", "'2012-02-30 00:00:00'",
            // 29 February in the stored form: a day in leap years only, which a century is when its
            // number divides by 400
            "'1900-02-29 00:00:00'", "'2000-02-29 00:00:00'", "'2100-02-29 00:00:00'", "'2024-02-29 00:00:00'",
            "'2023-02-29 00:00:00'",
            "'0099-12-31 00:00:00'", "'domani'", "x''", "x'0102'", "x'3132'", "x'616263'",
            "'" + QString(50, u'x') + "'", "'" + QString(51, u'x') + "'", "'" + QString(60, u'9') + "'",
            "'" + QString(50, QChar(0xE8)) + "'", "'" + QString(51, QChar(0xE8)) + "'",
            "'" + QString::fromUtf8("\xF0\x9F\x98\x80").repeated(25) + "'",   // 50 UTF-16 units
            "'" + QString::fromUtf8("\xF0\x9F\x98\x80").repeated(26) + "'",   // 52
            "'12'", "'9e999'", "'inf'", "'nan'"};
}

// The declared types of the field read and of the field written.
QList<QPair<QString, QString>> fieldPairs()
{
    return {// the print table's own: as the calls' tables declare them
            {"TEXT(50)", "TEXT(50)"}, {"DATETIME", "DATETIME"}, {"LONG", "LONG"},
            // the other types, read and written as themselves
            {"YESNO", "YESNO"}, {"BYTE", "BYTE"}, {"SHORT", "SHORT"}, {"SINGLE", "SINGLE"}, {"DOUBLE", "DOUBLE"},
            {"CURRENCY", "CURRENCY"}, {"LONGTEXT", "LONGTEXT"}, {"BLOB", "BLOB"},
            // a field read as one type and written into another
            {"TEXT(50)", "TEXT(5)"}, {"TEXT(5)", "TEXT(50)"}, {"TEXT(50)", "LONGTEXT"}, {"TEXT(50)", "LONG"},
            {"LONG", "TEXT(50)"}, {"DOUBLE", "LONG"}, {"LONG", "SHORT"}, {"BYTE", "LONG"}, {"DATETIME", "TEXT(50)"},
            {"TEXT(50)", "DATETIME"}, {"LONG", "DATETIME"}, {"DOUBLE", "TEXT(50)"}, {"LONGTEXT", "BLOB"},
            {"BLOB", "TEXT(50)"}, {"YESNO", "LONG"}};
}

// What a copy gave: the value stored, "type:value" (a real with every digit, a blob or a text by
// its bytes in hex; "" when nothing was stored), or the error's number and text.
struct Outcome {
    QString stored;
    int error = 0;
    QString description;
};

// Runs a copy into `dst` inside a write transaction of `db`, reads what it stored on the same
// connection, and rolls everything back.
Outcome outcomeOf(Database& db, const std::function<void(BulkInsert&)>& copy)
{
    Outcome o;
    BulkInsert rows(db, QStringLiteral("dst"), {QStringLiteral("v")});
    try {
        copy(rows);
    } catch (const Error& e) {
        o.error = e.number();
        o.description = e.description();
    }
    QStringList stored;
    db.scan(QStringLiteral("Select typeof(v), v, hex(v) From dst"), {}, [&stored](const ScanRow& row) {
        const QString type = QString::fromUtf8(row.text(0));
        if (type == u"real")
            stored << type + u':' + QString::number(row.real(1), 'g', 17);
        else if (type == u"integer")
            stored << type + u':' + QString::number(row.integer(1));
        else
            stored << type + u':' + QString::fromUtf8(row.text(2));
    });
    o.stored = stored.join(u" | ");
    return o;   // the batch rolls back
}

// The copy by one statement stored what the copy a row at a time stored, or raised its error with
// its words; an error writes nothing.
void verifySameOutcome(const Outcome& bySql, const Outcome& perRow)
{
    QCOMPARE(bySql.error, perRow.error);
    QCOMPARE(bySql.description, perRow.description);
    QCOMPARE(bySql.stored, perRow.stored);
    QCOMPARE(bySql.stored.isEmpty(), bySql.error != 0);
}

} // namespace

class StoredAsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sameAsReadAndAppend_data();
    void sameAsReadAndAppend();
    void boundHeadingText_data();
    void boundHeadingText();
    void errorOfAPlainStatementStaysSqlites();
    void storedDayForm_data();
    void storedDayForm();

private:
    QTemporaryDir dir_;
    QHash<QString, QString> pairFiles_;   // "from into": a file whose src holds every stored value
};

void StoredAsTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    const QStringList values = storedValues();
    for (const auto& [from, into] : fieldPairs()) {
        const QString path = dir_.filePath(QStringLiteral("pair%1.mdb").arg(pairFiles_.size()));
        testsupport::SqliteFile file(path, testsupport::SqliteFile::Open::Fresh);
        file.run(QStringLiteral("CREATE TABLE src (v %1)").arg(from));
        file.run(QStringLiteral("CREATE TABLE dst (v %1)").arg(into));
        file.run(QStringLiteral("BEGIN"));
        for (const QString& value : values)   // value k under rowid k + 1
            file.run(QStringLiteral("INSERT INTO src (v) VALUES (%1)").arg(value));
        file.run(QStringLiteral("COMMIT"));
        pairFiles_.insert(from + u' ' + into, path);
    }
}

void StoredAsTest::sameAsReadAndAppend_data()
{
    QTest::addColumn<QString>("fromType");
    QTest::addColumn<QString>("intoType");
    QTest::addColumn<int>("rowid");          // the value's row in src
    const QStringList values = storedValues();
    for (const auto& [from, into] : fieldPairs())
        for (int k = 0; k < values.size(); ++k) {
            const QString& value = values[k];
            const QString label =
                value.size() > 24 ? QStringLiteral("%1... (%2 characters)").arg(value.left(12)).arg(value.size()) : value;
            QTest::addRow("%s into %s: %s", qPrintable(from), qPrintable(into), qPrintable(label)) << from << into << k + 1;
        }
}

void StoredAsTest::sameAsReadAndAppend()
{
    QFETCH(QString, fromType);
    QFETCH(QString, intoType);
    QFETCH(int, rowid);
    auto db = Database::open(pairFiles_.value(fromType + u' ' + intoType));
    const FieldInfo from = db->fields(QStringLiteral("src")).front();
    const FieldInfo into = db->fields(QStringLiteral("dst")).front();

    // One row at a time: the value as a recordset reads it, appended to the other table.
    const Outcome perRow = outcomeOf(*db, [&](BulkInsert& rows) {
        const std::unique_ptr<Recordset> one = db->openReadOnly(QStringLiteral("Select * from [src] where rowid = ?"), {rowid});
        QCOMPARE(one->recordCount(), 1);
        rows.append({one->valueAt(0, 0)});
    });
    // One statement.
    const Outcome bySql = outcomeOf(*db, [&](BulkInsert& rows) {
        rows.execute(QStringLiteral("Insert Into dst (v) Select %1 From [src] Where rowid = ?")
                         .arg(storedAsSql(QStringLiteral("[v]"), from, into, QStringLiteral("dst.v"))),
                     {rowid});
    });
    verifySameOutcome(bySql, perRow);
    if (QTest::currentTestFailed())
        return;

    // A value kept as stored is of a storage class the class rule allows (a print converts from
    // the start the columns where the list met a class the rule refuses).
    bool kept = false;
    int type = 0;
    db->scan(QStringLiteral("Select v, typeof(v) From [src] Where rowid = ?"), {rowid}, [&](const ScanRow& row) {
        unsigned notKept = 0;
        digestForCopy(row, 0, 1, {{0, from, into}}, &notKept);
        kept = notKept == 0;
        type = row.type(0);
    });
    if (kept)
        QVERIFY2(mayKeepStoredClass(from, into, type), "a value kept as stored, of a class the rule refuses");
}

// A text bound to the statement, read as a Memo field reads it: stored as append stores the text.
void StoredAsTest::boundHeadingText_data()
{
    QTest::addColumn<QString>("intoType");
    QTest::addColumn<QString>("text");
    QTest::newRow("within the field") << "TEXT(10)" << "10";
    QTest::newRow("at its size") << "TEXT(10)" << "0123456789";
    QTest::newRow("longer than the field") << "TEXT(10)" << "01234567890";
    QTest::newRow("a quote and accents") << "TEXT(255)" << "/srv/l'ufficio/postazione è";
    QTest::newRow("empty") << "TEXT(10)" << "";
    QTest::newRow("a number into Long") << "LONG" << "12";
    QTest::newRow("letters into Long") << "LONG" << "dieci";
}

void StoredAsTest::boundHeadingText()
{
    QFETCH(QString, intoType);
    QFETCH(QString, text);
    const QString path = dir_.filePath(QStringLiteral("heading.mdb"));
    {
        testsupport::SqliteFile file(path, testsupport::SqliteFile::Open::Fresh);
        file.run(QStringLiteral("CREATE TABLE dst (v %1)").arg(intoType));
    }
    auto db = Database::open(path);
    FieldInfo memo;
    memo.type = FieldType::Memo;
    const FieldInfo into = db->fields(QStringLiteral("dst")).front();
    const Outcome perRow = outcomeOf(*db, [&](BulkInsert& rows) { rows.append({text}); });
    const Outcome bySql = outcomeOf(*db, [&](BulkInsert& rows) {
        rows.execute(QStringLiteral("Insert Into dst (v) Select %1")
                         .arg(storedAsSql(QStringLiteral("?"), memo, into, QStringLiteral("dst.v"))),
                     {text});
    });
    verifySameOutcome(bySql, perRow);
}

// The error a failed conversion leaves is the failed statement's alone: a later statement that
// fails for another reason raises its own error, not the conversion's.
void StoredAsTest::errorOfAPlainStatementStaysSqlites()
{
    const QString path = dir_.filePath(QStringLiteral("errors.mdb"));
    testsupport::SqliteFile file(path, testsupport::SqliteFile::Open::Fresh);
    file.run(QStringLiteral("CREATE TABLE src (v LONG)"));
    file.run(QStringLiteral("CREATE TABLE dst (v LONG NOT NULL CHECK (v < 100))"));
    file.run(QStringLiteral("INSERT INTO src (v) VALUES (3000000000)"));
    auto db = Database::open(path);
    const FieldInfo f = db->fields(QStringLiteral("src")).front();
    const QString convert =
        QStringLiteral("Insert Into dst (v) Select %1 From [src]").arg(storedAsSql(QStringLiteral("[v]"), f, f, QStringLiteral("dst.v")));
    try {
        db->execute(convert);
        QFAIL("a number beyond a Long was stored");
    } catch (const Error& e) {
        QCOMPARE(e.number(), int(Error::Overflow));
    }
    try {
        db->execute(QStringLiteral("Insert Into dst (v) Values (500)"));
        QFAIL("the check of the table let 500 in");
    } catch (const Error& e) {
        QCOMPARE(e.number(), int(Error::ValidationRule));
    }
    QCOMPARE(file.rows(QStringLiteral("SELECT count(*) FROM dst")).first().first().toInt(), 0);
}

// A text in the stored form of a day ("yyyy-MM-dd hh:mm:ss") names that day only when the day
// exists: 29 February in leap years alone, a century's year leap only when it divides by 400. A
// Date field reads such a text as its day, and a copy takes it as it is stored; any other text is
// read as it stands, and a copy converts it.
void StoredAsTest::storedDayForm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("day");   // invalid: no day
    QTest::newRow("29 February 1900") << "1900-02-29 00:00:00" << QDate();
    QTest::newRow("29 February 2000") << "2000-02-29 00:00:00" << QDate(2000, 2, 29);
    QTest::newRow("29 February 2100") << "2100-02-29 00:00:00" << QDate();
    QTest::newRow("29 February 2024") << "2024-02-29 00:00:00" << QDate(2024, 2, 29);
    QTest::newRow("29 February 2023") << "2023-02-29 00:00:00" << QDate();
    QTest::newRow("29 February 1600") << "1600-02-29 00:00:00" << QDate(1600, 2, 29);
    QTest::newRow("28 February 1900") << "1900-02-28 00:00:00" << QDate(1900, 2, 28);
    QTest::newRow("1 March 2100") << "2100-03-01 00:00:00" << QDate(2100, 3, 1);
    QTest::newRow("30 February 2000") << "2000-02-30 00:00:00" << QDate();
}

void StoredAsTest::storedDayForm()
{
    QFETCH(QString, text);
    QFETCH(QDate, day);
    const QString path = dir_.filePath(QStringLiteral("days.mdb"));
    {
        testsupport::SqliteFile file(path, testsupport::SqliteFile::Open::Fresh);
        file.run(QStringLiteral("CREATE TABLE t (d DATETIME)"));
        file.run(QStringLiteral("INSERT INTO t (d) VALUES (?)"), {text});
    }
    auto db = Database::open(path);
    const QVariant read = db->openRecordset(QStringLiteral("t"))->value(QStringLiteral("d"));
    if (day.isValid())
        QCOMPARE(read, QVariant(QDateTime(day, QTime(0, 0))));
    else
        QCOMPARE(read, QVariant(text));
    const FieldInfo field = db->fields(QStringLiteral("t")).front();
    unsigned notKept = 0;
    db->scan(QStringLiteral("Select d From t"), {}, [&](const ScanRow& row) { digestForCopy(row, 0, 1, {{0, field, field}}, &notKept); });
    QCOMPARE(notKept == 0, day.isValid());
}

QUEVORA_TEST(StoredAsTest)

#include "StoredAsTest.moc"
