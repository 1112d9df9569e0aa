// Values beyond the range of a field's type that another program stored in whole-number fields
// (Byte, Integer, Long) and in a Date field: every way the layer reads them (a table, a dynaset, a
// paged list with or without digests, a read-only query read whole, a grid, the conversion in SQL
// that a print runs) gives the same value, by one rule: a whole number exactly, a real number as
// the nearest whole number when a 64-bit one holds it, a serial as its day when a Date field holds
// that day (1 January 100 .. 31 December 9999), anything else as it is stored; never a made-up
// number. Written back, such a value raises the write's error, in SQL as through a recordset.
#include "platform/dao/BulkInsert.h"
#include "platform/dao/DataControl.h"
#include "platform/dao/Dao.h"
#include "platform/dao/RecordsetModel.h"
#include "platform/dao/RowFilter.h"
#include "support/DateEdges.h"
#include "support/SqliteFile.h"
#include "support/TestMain.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <functional>
#include <limits>

using namespace dao;

namespace {

// A value as a recordset gives it, its type named: "int:2", "qlonglong:…", "double:…" (every
// digit; inf, -inf), "QString:…", "QDateTime:yyyy-MM-dd hh:mm:ss", "null".
QString described(const QVariant& v)
{
    if (!v.isValid())
        return QStringLiteral("null");
    switch (v.typeId()) {
    case QMetaType::Int: return QStringLiteral("int:%1").arg(v.toInt());
    case QMetaType::LongLong: return QStringLiteral("qlonglong:%1").arg(v.toLongLong());
    case QMetaType::Double: return QStringLiteral("double:") + QString::number(v.toDouble(), 'g', 17);
    case QMetaType::QString: return QStringLiteral("QString:") + v.toString();
    case QMetaType::QDateTime: return QStringLiteral("QDateTime:") + v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    default: return QStringLiteral("%1:%2").arg(QString::fromLatin1(v.typeName()), v.toString());
    }
}

// A value another program stored, and what the layer makes of it in one kind of field.
struct Stored {
    const char* name;
    QString sql;       // the SQL expression stored
    QString type;      // its storage class once the column's affinity applied
    QVariant read;     // what every read gives
    QString shown;     // what a grid shows
    int writeError;    // written back into the field it was read from: 0 or the error
    QString intoDouble;   // written into a Double field (a print table declaring real minutes):
                          // "real:…" stored, or the error's number
};

constexpr double kTwo63 = 9223372036854775808.0;
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();
const double kInf = std::numeric_limits<double>::infinity();

QString overflowed() { return QString::number(Error::Overflow); }

// In a Byte, an Integer or a Long field.
QList<Stored> wholeValues()
{
    const int O = Error::Overflow;
    return {
        {"1e300", "1e300", "real", 1e300, "1e+300", O, "real:1.0000000000000001e+300"},
        {"-1e300", "-1e300", "real", -1e300, "-1e+300", O, "real:-1.0000000000000001e+300"},
        {"infinity", "9e999", "real", kInf, "inf", O, overflowed()},
        {"minus infinity", "-9e999", "real", -kInf, "-inf", O, overflowed()},
        {"1e19", "1e19", "real", 1e19, "1e+19", O, "real:1e+19"},
        {"9.3e18", "9.3e18", "real", 9.3e18, "9.3e+18", O, "real:9.3e+18"},
        {"-9.3e18", "-9.3e18", "real", -9.3e18, "-9.3e+18", O, "real:-9.3e+18"},
        // The edges as reals: 2^63 is one past the greatest 64-bit number, -2^63 the least.
        {"9223372036854775807.0 (2^63)", "9223372036854775807.0", "real", kTwo63, "9223372036854776000", O,
         "real:9.2233720368547758e+18"},
        {"-9223372036854775808.0 (-2^63)", "-9223372036854775808.0", "real", QVariant(qlonglong(kMin)),
         "-9223372036854775808", O, "real:-9.2233720368547758e+18"},
        {"2147483648.5, ties to even", "2147483648.5", "real", QVariant(qlonglong(2147483648LL)), "2147483648", O,
         "real:2147483648"},
        // Whole numbers read exactly, not through a real.
        {"the greatest 64-bit number", "9223372036854775807", "integer", QVariant(qlonglong(kMax)),
         "9223372036854775807", O, "real:9.2233720368547758e+18"},
        {"the least 64-bit number", "-9223372036854775808", "integer", QVariant(qlonglong(kMin)),
         "-9223372036854775808", O, "real:-9.2233720368547758e+18"},
        {"2^53 + 1", "9007199254740993", "integer", QVariant(qlonglong(9007199254740993LL)), "9007199254740993", O,
         "real:9007199254740992"},
        // Within every field's range.
        {"2.5, ties to even", "2.5", "real", 2, "2", 0, "real:2"},
        {"-0.5, ties to even", "-0.5", "real", 0, "0", 0, "real:0"},
        // Texts that name no number a whole number holds: as stored.
        {"the text inf", "'inf'", "text", QStringLiteral("inf"), "inf", O, overflowed()},
        {"the text nan", "'nan'", "text", QStringLiteral("nan"), "nan", Error::TypeMismatch,
         QString::number(Error::TypeMismatch)},
    };
}

// In a Date field, a number is a day serial.
QList<Stored> dateValues()
{
    const int O = Error::Overflow;
    return {
        {"1e300", "1e300", "real", 1e300, "1e+300", O, {}},
        {"-1e300", "-1e300", "real", -1e300, "-1e+300", O, {}},
        {"infinity", "9e999", "real", kInf, "inf", O, {}},
        {"minus infinity", "-9e999", "real", -kInf, "-inf", O, {}},
        {"1e19", "1e19", "real", 1e19, "1e+19", O, {}},
        {"the greatest 64-bit number", "9223372036854775807", "integer", QVariant(qlonglong(kMax)),
         "9223372036854775807", O, {}},
        {"the least 64-bit number", "-9223372036854775808", "integer", QVariant(qlonglong(kMin)),
         "-9223372036854775808", O, {}},
        {"beyond any day", "1e12", "integer", QVariant(qlonglong(1000000000000LL)), "1000000000000", O, {}},
        {"beyond any date and time", "-2e11", "integer", QVariant(qlonglong(-200000000000LL)), "-200000000000", O, {}},
        {"12 March 2012 at noon", "40980.5", "real", QDateTime(QDate(2012, 3, 12), QTime(12, 0)),
         "12/03/2012 12:00:00", 0, {}},
        {"31 December 9999", "2958465", "integer", QDateTime(QDate(9999, 12, 31), QTime(0, 0)), "31/12/9999", 0, {}},
    };
}

// The serials at both ends of the days a Date field holds (1 January 100 .. 31 December 9999),
// whole and with a time of day, and those past them: a serial the write stores is read as its day
// and time, any other as the number stored (the column stores a whole serial as an integer).
QList<Stored> dateEdgeValues()
{
    QList<Stored> values;
    for (const testsupport::DateEdge& e : testsupport::dateRangeEdges()) {
        const bool whole = e.serial == std::trunc(e.serial) && std::fabs(e.serial) < kTwo63;
        Stored s{e.name, QString::number(e.serial, 'g', 17),
                 whole ? QStringLiteral("integer") : QStringLiteral("real"), {}, {}, 0, {}};
        if (e.accepted) {
            const QDateTime when(e.day, e.time);
            s.read = when;
            s.shown = when.toString(e.time == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy")
                                                          : QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        } else {
            s.read = whole ? QVariant(qlonglong(e.serial)) : QVariant(e.serial);
            s.shown = whole ? QString::number(qlonglong(e.serial))
                            : QString::number(e.serial, 'g', QLocale::FloatingPointShortest);
            s.writeError = Error::Overflow;
        }
        values << s;
    }
    return values;
}

const QList<QPair<QString, QString>> kFields = {
    {"BYTE", "wb"}, {"SHORT", "ws"}, {"LONG", "wl"}, {"DATETIME", "wd"}};

// The ways a recordset reads a table.
QList<QPair<QString, std::function<std::unique_ptr<Recordset>(Database&, const QString&)>>> readers()
{
    return {
        {"table", [](Database& db, const QString& t) { return db.openRecordset(t); }},
        {"dynaset", [](Database& db, const QString& t) { return db.openRecordset(QStringLiteral("Select * From [%1] Where rowid > 0").arg(t)); }},
        {"paged", [](Database& db, const QString& t) { return db.openReadOnly(t); }},
        {"paged with digests", [](Database& db, const QString& t) { return db.openReadOnly(t, {}, Database::PageDigests); }},
        {"read-only, read whole", [](Database& db, const QString& t) {
             auto rs = db.openReadOnly(QStringLiteral("Select v, 1 As uno From [%1]").arg(t));
             if (rs->paged())
                 qFatal("a query with a calculated column is read whole");
             return rs;
         }},
    };
}

} // namespace

class BeyondRangeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sameEverywhere_data();
    void sameEverywhere();

private:
    QTemporaryDir dir_;
    QString path_;
};

void BeyondRangeTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    path_ = dir_.filePath(QStringLiteral("range.mdb"));
    testsupport::SqliteFile file(path_, testsupport::SqliteFile::Open::Fresh);
    for (const auto& [type, table] : kFields) {
        file.run(QStringLiteral("CREATE TABLE %1 (v %2)").arg(table, type));
        file.run(QStringLiteral("CREATE TABLE %1_copy (v %2)").arg(table, type));
        for (const Stored& s : type == u"DATETIME" ? dateValues() + dateEdgeValues() : wholeValues()) {   // value k under rowid k + 1
            file.run(QStringLiteral("INSERT INTO %1 (v) VALUES (%2)").arg(table, s.sql));
            const QVariant stored = file.rows(QStringLiteral("SELECT typeof(v) FROM %1 WHERE rowid = last_insert_rowid()")
                                                  .arg(table)).first().first();
            if (stored.toString() != s.type)   // the fixture stores what the table says it does
                qFatal("%s in %s is stored as %s", s.name, qPrintable(type), qPrintable(stored.toString()));
        }
    }
    file.run(QStringLiteral("CREATE TABLE reals (v DOUBLE)"));
}

void BeyondRangeTest::sameEverywhere_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("writeError");
    QTest::addColumn<QString>("intoDouble");
    for (const auto& [type, table] : kFields) {
        const QList<Stored> values = type == u"DATETIME" ? dateValues() + dateEdgeValues() : wholeValues();
        for (int k = 0; k < values.size(); ++k) {
            const Stored& s = values[k];
            QTest::addRow("%s: %s", qPrintable(type), s.name)
                << table << k << described(s.read) << s.shown << s.writeError << s.intoDouble;
        }
    }
}

void BeyondRangeTest::sameEverywhere()
{
    QFETCH(QString, table);
    QFETCH(int, row);
    QFETCH(QString, read);
    QFETCH(QString, shown);
    QFETCH(int, writeError);
    QFETCH(QString, intoDouble);
    auto db = Database::open(path_);

    // Every recordset reads the rule's value.
    for (const auto& [how, open] : readers()) {
        const std::unique_ptr<Recordset> rs = open(*db, table);
        QVERIFY(rs->recordCount() > row);
        const QString got = described(rs->valueAt(row, rs->fieldIndex(QStringLiteral("v"))));
        QVERIFY2(got == read, qPrintable(QStringLiteral("%1: %2, not %3").arg(how, got, read)));
    }

    // A grid over a read-only data control, as the statistics window's list.
    DataControl dc;
    dc.setDatabaseName(path_);
    dc.setRecordSource(table);
    dc.setReadOnly(true);
    dc.setPageDigests(true);
    dc.refresh();
    RecordsetModel model(&dc, {{QStringLiteral("v"), QStringLiteral("Valore")}});
    QCOMPARE(described(model.data(model.index(row, 0), Qt::EditRole)), read);
    QCOMPARE(model.data(model.index(row, 0)).toString(), shown);

    // Written back into its field: by a recordset, and by the conversion in SQL a copy runs (what
    // a print stores); the same error, or the same value stored.
    const std::unique_ptr<Recordset> edited = db->openRecordset(table);
    edited->setAbsolutePosition(row);
    edited->edit();
    int error = 0;
    try {
        edited->setValue(QStringLiteral("v"), edited->value(QStringLiteral("v")));
    } catch (const Error& e) {
        error = e.number();
    }
    QCOMPARE(error, writeError);
    const QString written = error == 0 ? described(edited->value(QStringLiteral("v"))) : QString::number(error);
    edited->cancelUpdate();
    if (error == 0)
        QCOMPARE(written, read);   // within the field's range: kept as read

    // The conversion in SQL (storedAsSql), as a print runs it: into a field of the same type, the
    // same outcome as the recordset's write, the copy read back as the value was read; into a
    // Double field (a print table that declares its minutes so), the number read, or the error.
    const FieldInfo field = db->fields(table).front();
    auto copied = [&](const QString& into, const FieldInfo& intoField, const std::function<QString()>& outcome) {
        BulkInsert rows(*db, into, {QStringLiteral("v")});   // never committed
        try {
            rows.execute(QStringLiteral("Insert Into [%1] (v) Select %2 From [%3] Where rowid = ?")
                             .arg(into, storedAsSql(QStringLiteral("[v]"), field, intoField, into + QStringLiteral(".v")), table),
                         {row + 1});
            return outcome();
        } catch (const Error& e) {
            return QString::number(e.number());
        }
    };
    const QString copy = table + QStringLiteral("_copy");
    QCOMPARE(copied(copy, field, [&] {
                 const auto back = db->openReadOnly(copy);
                 return described(back->valueAt(0, 0));
             }),
             written);
    if (intoDouble.isEmpty())
        return;
    FieldInfo real;
    real.type = FieldType::Double;
    QCOMPARE(copied(QStringLiteral("reals"), real, [&] {
                 QString stored;
                 db->scan(QStringLiteral("Select typeof(v), v From reals"), {}, [&](const ScanRow& r) {
                     stored = QString::fromUtf8(r.text(0)) + u':' + QString::number(r.real(1), 'g', 17);
                 });
                 return stored;
             }),
             intoDouble);
}

QUEVORA_TEST(BeyondRangeTest)

#include "BeyondRangeTest.moc"
