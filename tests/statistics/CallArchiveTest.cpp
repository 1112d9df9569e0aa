// The statistics archive without a window: the folders row, the import, the list's source and its
// day filter, the average's totals, the print table and the emptying of a counter's table, read
// back straight from the database.
#include "StatisticsFixture.h"
#include "support/TestMain.h"

#include "platform/dao/BulkInsert.h"
#include "platform/dao/Dao.h"
#include "statistics/CallArchive.h"

#include <QFile>
#include <QTest>
#include <tuple>

using namespace quevstat;

namespace {

// One stored call: number, time, day (yyyy-mm-dd) and minutes (an invalid QVariant stores Null).
struct Call {
    QString number;
    QString day;
    QVariant minutes;
};

void store(const testsupport::StatisticsFixture& site, int counter, const QList<Call>& calls)
{
    for (const Call& c : calls)
        site.exec(QStringLiteral("INSERT INTO Postazione%1 VALUES (?, '09:00', ?, ?)").arg(counter),
                  {c.number, c.day + QStringLiteral(" 00:00:00"), c.minutes});
}

// A listing's calls as the window lists them: its source opened read-only, the rows noted by rowid
// with a digest of each page.
std::unique_ptr<dao::Recordset> listOf(const testsupport::StatisticsFixture& site, const CallListing& listing)
{
    const RecordSource source = CallArchive::listSource(listing);
    return dao::Database::open(site.database())->openReadOnly(source.source, source.params, dao::Database::PageDigests);
}

// Every value of every listed row read, as a grid shows them: the list then holds each call as it
// was when listed.
void showAll(const dao::Recordset& listed)
{
    for (int r = 0; r < listed.recordCount(); ++r)
        for (int c = 0; c < listed.fieldCount(); ++c)
            listed.valueAt(r, c);
}

// The numbers of the calls a listing's source lists, in the order listed.
QStringList listedNumbers(const testsupport::StatisticsFixture& site, const CallListing& listing)
{
    const std::unique_ptr<dao::Recordset> rs = listOf(site, listing);
    QStringList numbers;
    for (int r = 0; r < rs->recordCount(); ++r)
        numbers << rs->valueAt(r, rs->fieldIndex(QStringLiteral("NumeroChiamato"))).toString();
    return numbers;
}

QList<QVariantList> printed(const testsupport::StatisticsFixture& site)
{
    return site.rows(QStringLiteral("SELECT PostazioneNr, PercorsoPostazione, NumeroChiamato, OraChiamata, DataChiamata, "
                                    "TempoIntercorso, TempoMedio, DataSelezionata FROM AppoggioStampa ORDER BY rowid"));
}

// The print table as SQLite holds it, each value "type:value" (a real with every digit, a text by
// its bytes in hex), in stored order; read on `db`'s connection, inside its transaction when one is
// open.
QStringList printedAsStored(dao::Database& db)
{
    QStringList columns;
    for (const char* c : {"PostazioneNr", "PercorsoPostazione", "NumeroChiamato", "OraChiamata", "DataChiamata",
                          "TempoIntercorso", "TempoMedio", "DataSelezionata"})
        columns << QStringLiteral("typeof([%1]), [%1], hex([%1])").arg(QLatin1String(c));
    QStringList out;
    db.scan(QStringLiteral("Select %1 From AppoggioStampa Order By rowid").arg(columns.join(u", ")), {},
            [&out](const dao::ScanRow& row) {
                QStringList values;
                for (int c = 0; c < 24; c += 3) {
                    const QString type = QString::fromUtf8(row.text(c));
                    if (type == u"real")
                        values << type + u':' + QString::number(row.real(c + 1), 'g', 17);
                    else if (type == u"integer")
                        values << type + u':' + QString::number(row.integer(c + 1));
                    else
                        values << type + u':' + QString::fromUtf8(row.text(c + 2));
                }
                out << values.join(u" | ");
            });
    return out;
}

QStringList printedAsStored(const testsupport::StatisticsFixture& site)
{
    return printedAsStored(*dao::Database::open(site.database()));
}

// What a print left: the print table as stored, or the error it raised and the print table after it.
struct PrintOutcome {
    int error = 0;
    QString description;
    QStringList rows;
};

// The copy into the print table as it went a call at a time: each listed call read by a recordset
// of its own (the calls' fields as declared), its values appended to the print table with the
// heading, the average of the listed calls and the day listed, in one transaction that a value the
// print table cannot take rolls back whole. The yardstick of what a print stores; what it stored is
// read inside its transaction, which is then rolled back, so the print table is as it was.
PrintOutcome printedOneByOne(const testsupport::StatisticsFixture& site, const CallListing& listing,
                             const PrintHeading& heading)
{
    PrintOutcome o;
    auto db = dao::Database::open(site.database());
    try {
        const std::unique_ptr<dao::Recordset> listed = listOf(site, listing);
        const qint64 average = averageInterval(CallArchive(site.database()).totals(listing)).value_or(0);
        const QStringList copied{"NumeroChiamato", "OraChiamata", "DataChiamata", "TempoIntercorso"};
        dao::BulkInsert rows(*db, QStringLiteral("AppoggioStampa"),
                             QStringList{"PostazioneNr", "PercorsoPostazione"} + copied
                                 + QStringList{"TempoMedio", "DataSelezionata"});
        rows.execute(QStringLiteral("Delete * from AppoggioStampa"));
        for (int r = 0; r < listed->recordCount(); ++r) {
            const std::unique_ptr<dao::Recordset> one =
                db->openReadOnly(QStringLiteral("Select * from [%1] where rowid = ?").arg(listing.table), {listed->rowid(r)});
            QVariantList values{heading.counter, heading.folder};
            for (const QString& field : copied)
                values << one->valueAt(0, one->fieldIndex(field));
            values << double(average) << listing.dayText();
            rows.append(values);
        }
        o.rows = printedAsStored(*db);
    } catch (const dao::Error& e) {
        o.error = e.number();
        o.description = e.description();
        o.rows = printedAsStored(*db);   // rolled back: as it was
    }
    return o;
}

PrintOutcome printedByArchive(const testsupport::StatisticsFixture& site, const CallListing& listing,
                              const PrintHeading& heading)
{
    PrintOutcome o;
    try {
        const PrintFill fill = site.program.archive().fillPrintTable(listing, *listOf(site, listing), heading);
        if (fill.status != PrintFill::Filled)
            o.error = -1;
    } catch (const dao::Error& e) {
        o.error = e.number();
        o.description = e.description();
    }
    o.rows = printedAsStored(site);
    return o;
}

// The listing printed over an earlier printout, and copied a call at a time: the print stores what
// that copy stores, or raises its error and message and keeps the earlier printout; a print holds
// every one of the `listedCount` calls.
void printsAsOneByOne(testsupport::StatisticsFixture& site, const CallListing& listing, const PrintHeading& heading,
                      int listedCount)
{
    site.exec(QStringLiteral("INSERT INTO AppoggioStampa (NumeroChiamato, TempoMedio) VALUES ('stampato prima', 1.5)"));
    const QStringList before = printedAsStored(site);

    const PrintOutcome oneByOne = printedOneByOne(site, listing, heading);
    QCOMPARE(printedAsStored(site), before);
    const PrintOutcome archive = printedByArchive(site, listing, heading);
    QCOMPARE(archive.error, oneByOne.error);
    QCOMPARE(archive.description, oneByOne.description);
    QCOMPARE(archive.rows, oneByOne.rows);
    if (archive.error != 0)
        QCOMPARE(archive.rows, before);
    else
        QCOMPARE(archive.rows.size(), listedCount);
}

class CallArchiveTest : public QObject {
    Q_OBJECT
private slots:
    void average_data();
    void average();
    void dayFilter_data();
    void dayFilter();
    void import();
    void importFailureKeepsTable();
    void printRows_data();
    void printRows();
    void printNothingListed();
    void printListChanged_data();
    void printListChanged();
    void printRealMinutes_data();
    void printRealMinutes();
    void printAfterReimport_data();
    void printAfterReimport();
    void printValuesExchanged_data();
    void printValuesExchanged();
    void printStoresAsRead_data();
    void printStoresAsRead();
    void printStoresAsReadWhereverTheyStand_data();
    void printStoresAsReadWhereverTheyStand();
    void printValueTooLarge_data();
    void printValueTooLarge();
    void averageBeyondRange_data();
    void averageBeyondRange();
    void printChangedBeforeConverted_data();
    void printChangedBeforeConverted();
    void printNeedsDigests();
    void folders();
    void foldersWithoutRow();
    void emptyCounter_data();
    void emptyCounter();
};

// Int(minutes / calls + 0.5) over what is listed; a call without minutes counts as 0 minutes.
void CallArchiveTest::average_data()
{
    QTest::addColumn<int>("counter");
    QTest::addColumn<QVariantList>("minutes");
    QTest::addColumn<qint64>("calls");
    QTest::addColumn<QVariant>("average");   // invalid: none
    QTest::newRow("3 5 8") << 1 << QVariantList{3, 5, 8} << qint64(3) << QVariant(5);
    QTest::newRow("7 8: a half goes up") << 10 << QVariantList{7, 8} << qint64(2) << QVariant(8);
    QTest::newRow("7 7 8: 7.33 goes down") << 1 << QVariantList{7, 7, 8} << qint64(3) << QVariant(7);
    QTest::newRow("4 8 Null") << 10 << QVariantList{4, 8, QVariant()} << qint64(3) << QVariant(4);
    QTest::newRow("Null alone") << 1 << QVariantList{QVariant()} << qint64(1) << QVariant(0);
    QTest::newRow("negative half goes up") << 1 << QVariantList{-3, -4} << qint64(2) << QVariant(-3);
    QTest::newRow("sum beyond 32 bits") << 10 << QVariantList{2147483647, 2147483647, 2147483646} << qint64(3)
                                        << QVariant(2147483647);
    QTest::newRow("nothing listed") << 1 << QVariantList{} << qint64(0) << QVariant();
}

void CallArchiveTest::average()
{
    QFETCH(int, counter);
    QFETCH(QVariantList, minutes);
    QFETCH(qint64, calls);
    QFETCH(QVariant, average);
    testsupport::StatisticsFixture site;
    QList<Call> stored;
    for (const QVariant& m : minutes)
        stored << Call{QString::number(stored.size() + 1), QStringLiteral("2012-03-12"), m};
    store(site, counter, stored);
    store(site, counter == 1 ? 10 : 1, {{QStringLiteral("other"), QStringLiteral("2012-03-12"), 1000}});

    const CallTotals totals = site.program.archive().totals({counterTable(counter), std::nullopt});
    QCOMPARE(totals.calls, calls);
    const std::optional<qint64> got = averageInterval(totals);
    QCOMPARE(got.has_value(), average.isValid());
    if (got)
        QCOMPARE(*got, average.toLongLong());
}

// The day filter lists the calls of the day bound as a date (day first in the log, so 05/04/2012
// is 5 April), in stored order; its totals cover the same calls. A day stored in another form than
// the program's own ("yyyy-mm-dd 00:00:00"), by another program, is not that day's call, nor is a
// call without a day; the first and the last day of the date range are days like any other.
void CallArchiveTest::dayFilter_data()
{
    QTest::addColumn<int>("counter");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<qint64>("average");   // -1: none (nothing listed)
    QTest::newRow("5 April, counter 1") << 1 << QDate(2012, 4, 5) << QStringList{"3", "1"} << qint64(20);
    QTest::newRow("4 May, counter 10") << 10 << QDate(2012, 5, 4) << QStringList{"2"} << qint64(7);
    QTest::newRow("first day of the year") << 1 << QDate(2013, 1, 1) << QStringList{"4"} << qint64(1);
    QTest::newRow("last day of the year") << 10 << QDate(2012, 12, 31) << QStringList{"5"} << qint64(2);
    QTest::newRow("first day of the range") << 1 << QDate(1, 1, 1) << QStringList{"6"} << qint64(4);
    QTest::newRow("last day of the range") << 10 << QDate(9999, 12, 31) << QStringList{"7"} << qint64(6);
    QTest::newRow("a day without calls") << 1 << QDate(2012, 4, 6) << QStringList{} << qint64(-1);
}

void CallArchiveTest::dayFilter()
{
    QFETCH(int, counter);
    QFETCH(QDate, day);
    QFETCH(QStringList, numbers);
    QFETCH(qint64, average);
    testsupport::StatisticsFixture site;
    store(site, counter,
          {{"3", "2012-04-05", 10}, {"2", "2012-05-04", 7}, {"1", "2012-04-05", 30}, {"5", "2012-12-31", 2},
           {"4", "2013-01-01", 1}, {"6", "0001-01-01", 4}, {"7", "9999-12-31", 6}});
    // The day of the case as other programs may have stored it, and a call without a day.
    const QString iso = day.toString(Qt::ISODate);
    const QVariantList otherForms = {iso, iso + QStringLiteral("T00:00:00"), iso + QStringLiteral(" 00:00:00 "),
                                     QStringLiteral(" ") + iso + QStringLiteral(" 00:00:00"),
                                     iso + QStringLiteral(" 09:00:00"), day.toString(QStringLiteral("dd/MM/yyyy")),
                                     double(QDate(1899, 12, 30).daysTo(day)), QDate(1899, 12, 30).daysTo(day),
                                     QString::number(QDate(1899, 12, 30).daysTo(day)), QVariant()};
    for (const QVariant& form : otherForms)
        site.exec(QStringLiteral("INSERT INTO Postazione%1 VALUES ('altro', '09:00', ?, 1000)").arg(counter), {form});
    const CallListing listing{counterTable(counter), day};

    const RecordSource source = CallArchive::listSource(listing);
    QVERIFY2(!source.source.contains(day.toString(QStringLiteral("yyyy"))), qPrintable(source.source));
    QCOMPARE(source.params, QVariantList{day});
    QCOMPARE(listedNumbers(site, listing), numbers);
    const CallTotals totals = site.program.archive().totals(listing);
    QCOMPARE(totals.calls, qint64(numbers.size()));
    QCOMPARE(averageInterval(totals), average < 0 ? std::nullopt : std::optional<qint64>(average));
    QCOMPARE(listing.dayText(), day.toString(QStringLiteral("dd/MM/yyyy")));

    // Every call: the table itself, in stored order.
    const CallListing all{counterTable(counter), std::nullopt};
    QCOMPARE(CallArchive::listSource(all).source, counterTable(counter));
    QStringList every{"3", "2", "1", "5", "4", "6", "7"};
    for (qsizetype k = 0; k < otherForms.size(); ++k)
        every << QStringLiteral("altro");
    QCOMPARE(listedNumbers(site, all), every);
    QCOMPARE(site.program.archive().totals(all).calls, qint64(every.size()));
    QCOMPARE(all.dayText(), QStringLiteral("Tutti"));
}

// The import through the archive replaces the table's calls, in the log's order.
void CallArchiveTest::import()
{
    testsupport::StatisticsFixture site;
    const QString folder = site.folder(QStringLiteral("logs"));
    store(site, 10, {{"old", "2012-03-12", 1}});
    site.writeLog(folder, 10, testsupport::logLine("9", "09:00", "05/04/2012", 3) + testsupport::logLine("8", "09:03", "05/04/2012", 3));
    const ImportResult r = site.program.archive().importLog(10, folder);
    QCOMPARE(r.status, ImportResult::Imported);
    QCOMPARE(r.rows, 2);
    QCOMPARE(site.calls(10), (QList<QVariantList>{{"9", "09:00", "2012-04-05 00:00:00", 3LL},
                                                  {"8", "09:03", "2012-04-05 00:00:00", 3LL}}));
}

// The import empties the table and writes the calls in one transaction: a refusal half-way leaves
// the calls of the previous import, and a database that cannot be opened is reported, not raised.
void CallArchiveTest::importFailureKeepsTable()
{
    testsupport::StatisticsFixture site;
    const QString folder = site.folder(QStringLiteral("logs"));
    store(site, 1, {{"old 1", "2012-03-12", 1}, {"old 2", "2012-03-12", 2}});
    const QList<QVariantList> before = site.calls(1);
    site.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Postazione1 WHEN NEW.numerochiamato = '3' "
                             "BEGIN SELECT RAISE(ABORT, 'rifiutato'); END"));
    QByteArray log;
    for (int i = 1; i <= 5; ++i)
        log += testsupport::logLine(QString::number(i), QStringLiteral("09:00"), QStringLiteral("12/03/2012"), i);
    site.writeLog(folder, 1, log);
    const ImportResult r = site.program.archive().importLog(1, folder);
    QCOMPARE(r.status, ImportResult::DatabaseFailed);
    QVERIFY(!r.error.isEmpty());
    QCOMPARE(site.calls(1), before);

    QVERIFY(QFile::remove(site.database()));
    QCOMPARE(site.program.archive().importLog(1, folder).status, ImportResult::DatabaseFailed);
}

// The print table gets the listed calls in listed order (not sorted), each with the heading, the
// day listed ("Tutti" for every call) and the average of the calls printed; a new print replaces
// the last one.
void CallArchiveTest::printRows_data()
{
    QTest::addColumn<int>("counter");
    QTest::addColumn<std::optional<QDate>>("day");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<double>("average");
    QTest::addColumn<QString>("dayText");
    QTest::newRow("every call, counter 1") << 1 << std::optional<QDate>() << QStringList{"3", "1", "2", "9"} << 5.0
                                           << "Tutti";
    QTest::newRow("one day, counter 10") << 10 << std::optional<QDate>(QDate(2012, 3, 12))
                                         << QStringList{"3", "2"} << 4.0 << "12/03/2012";
}

void CallArchiveTest::printRows()
{
    QFETCH(int, counter);
    QFETCH(std::optional<QDate>, day);
    QFETCH(QStringList, numbers);
    QFETCH(double, average);
    QFETCH(QString, dayText);
    testsupport::StatisticsFixture site;
    store(site, counter, {{"3", "2012-03-12", 7}, {"1", "2012-03-11", 8}, {"2", "2012-03-12", QVariant()},
                          {"9", "2012-03-13", 5}});
    site.exec(QStringLiteral("INSERT INTO AppoggioStampa (NumeroChiamato) VALUES ('old')"));
    const QString folder = QStringLiteral("/srv/cronologie/postazione %1").arg(counter);

    const CallListing listing{counterTable(counter), day};
    const PrintFill fill = site.program.archive().fillPrintTable(listing, *listOf(site, listing),
                                                                {QString::number(counter), folder});
    QCOMPARE(fill.status, PrintFill::Filled);
    QCOMPARE(fill.rows, qint64(numbers.size()));
    QCOMPARE(double(fill.average), average);
    const QList<QVariantList> rows = printed(site);
    QCOMPARE(rows.size(), numbers.size());
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows[i][0].toString(), QString::number(counter));
        QCOMPARE(rows[i][1].toString(), folder);
        QCOMPARE(rows[i][2].toString(), numbers[i]);
        QCOMPARE(rows[i][3].toString(), QStringLiteral("09:00"));
        QCOMPARE(rows[i][6].toDouble(), average);
        QCOMPARE(rows[i][7].toString(), dayText);
    }
    // The call without minutes is copied without minutes.
    const qsizetype two = numbers.indexOf(QStringLiteral("2"));
    QVERIFY(two >= 0);
    QVERIFY(rows[two][5].isNull());
    QCOMPARE(rows[0][4].toString(), QStringLiteral("2012-03-12 00:00:00"));
}

// A listing without calls changes nothing: the last printout stays for the designer.
void CallArchiveTest::printNothingListed()
{
    testsupport::StatisticsFixture site;
    store(site, 1, {{"1", "2012-03-12", 5}});
    const CallListing all{QStringLiteral("Postazione1"), std::nullopt};
    QVERIFY(site.program.archive().fillPrintTable(all, *listOf(site, all), {"1", "/x"}).status == PrintFill::Filled);
    const QList<QVariantList> last = printed(site);
    QCOMPARE(last.size(), 1);

    const CallListing otherDay{QStringLiteral("Postazione1"), QDate(2012, 3, 13)};
    const PrintFill none = site.program.archive().fillPrintTable(otherDay, *listOf(site, otherDay), {"1", "/x"});
    QCOMPARE(none.status, PrintFill::NothingListed);
    QCOMPARE(none.rows, qint64(0));
    QCOMPARE(printed(site), last);
    const CallListing empty{QStringLiteral("Postazione10"), std::nullopt};
    QCOMPARE(site.program.archive().fillPrintTable(empty, *listOf(site, empty), {"10", "/y"}).status,
             PrintFill::NothingListed);
    QCOMPARE(printed(site), last);
}

// The print copies the calls listed, as they were listed, or nothing. Between the list and the
// print another connection deletes, moves, changes or adds calls: a listed call gone (the first, one
// in the middle, the last, all of them), or changed in any field it shows (number, time, day,
// minutes; Null minutes made 0), or replaced by a call stored under its rowid (the last call
// deleted and another stored), refuses the print and leaves the last printout; a call that was not
// listed, gone or added, changes nothing in what is printed or in its average, nor does a listed
// call written again as it was. The day's calls lie between other days' calls, so its rowids do not
// follow one another.
void CallArchiveTest::printListChanged_data()
{
    QTest::addColumn<std::optional<QDate>>("day");
    QTest::addColumn<QStringList>("changes");   // SQL run by another connection after the list
    QTest::addColumn<QStringList>("numbers");   // printed; empty: refused
    QTest::addColumn<double>("average");
    const std::optional<QDate> all;
    const std::optional<QDate> day12(QDate(2012, 3, 12));
    const QString del = QStringLiteral("DELETE FROM Postazione1 WHERE numerochiamato IN (%1)");
    const QString added = QStringLiteral("INSERT INTO Postazione1 VALUES ('5', '09:00', '2012-03-12 00:00:00', 500)");
    QTest::newRow("one day, nothing changed") << day12 << QStringList{} << QStringList{"1", "2", "3", "4"} << 2.0;
    QTest::newRow("one day, its first call gone") << day12 << QStringList{del.arg("'1'")} << QStringList{} << 0.0;
    QTest::newRow("one day, a call in the middle gone") << day12 << QStringList{del.arg("'3'")} << QStringList{} << 0.0;
    QTest::newRow("one day, its last call gone") << day12 << QStringList{del.arg("'4'")} << QStringList{} << 0.0;
    QTest::newRow("one day, every call gone")
        << day12 << QStringList{del.arg("'1', '2', '3', '4'")} << QStringList{} << 0.0;
    QTest::newRow("one day, a listed call moved to another day")
        << day12
        << QStringList{QStringLiteral("UPDATE Postazione1 SET DataChiamata = '2012-03-13 00:00:00' "
                                      "WHERE numerochiamato = '2'")}
        << QStringList{} << 0.0;
    QTest::newRow("one day, another day's call gone")
        << day12 << QStringList{del.arg("'b'")} << QStringList{"1", "2", "3", "4"} << 2.0;
    QTest::newRow("one day, a call of the day stored since")
        << day12 << QStringList{added} << QStringList{"1", "2", "3", "4"} << 2.0;
    // 'b' lies between the listed calls 2 and 3: moved onto the day after the list, it is a call
    // of the day that was not listed.
    QTest::newRow("one day, another day's call moved onto the day between two listed calls")
        << day12 << QStringList{QStringLiteral("UPDATE Postazione1 SET DataChiamata = '2012-03-12 00:00:00' "
                                               "WHERE numerochiamato = 'b'")}
        << QStringList{"1", "2", "3", "4"} << 2.0;
    QTest::newRow("one day, another day's call with real minutes moved onto the day between two listed calls")
        << day12 << QStringList{QStringLiteral("UPDATE Postazione1 SET DataChiamata = '2012-03-12 00:00:00', "
                                               "Tempointercorso = 2.5 WHERE numerochiamato = 'b'")}
        << QStringList{"1", "2", "3", "4"} << 2.0;
    QTest::newRow("one day, a call gone and another stored since: as many calls")
        << day12 << QStringList{del.arg("'2'"), added} << QStringList{} << 0.0;
    QTest::newRow("every call, nothing changed") << all << QStringList{}
                                                 << QStringList{"a", "1", "2", "b", "3", "4"} << 51.0;
    QTest::newRow("every call, the first gone") << all << QStringList{del.arg("'a'")} << QStringList{} << 0.0;
    QTest::newRow("every call, one in the middle gone") << all << QStringList{del.arg("'b'")} << QStringList{} << 0.0;
    QTest::newRow("every call, the last gone") << all << QStringList{del.arg("'4'")} << QStringList{} << 0.0;
    QTest::newRow("every call gone") << all << QStringList{QStringLiteral("DELETE FROM Postazione1")} << QStringList{}
                                     << 0.0;
    QTest::newRow("every call, a call stored since")
        << all << QStringList{added} << QStringList{"a", "1", "2", "b", "3", "4"} << 51.0;

    // A listed call changed in one field: the first, one in the middle and the last call listed.
    const QString set = QStringLiteral("UPDATE Postazione1 SET %1 WHERE numerochiamato = '%2'");
    const QList<QPair<QString, QString>> fields = {{QStringLiteral("number"), QStringLiteral("numerochiamato = 'z'")},
                                                   {QStringLiteral("time"), QStringLiteral("Orachiamata = '10:00'")},
                                                   {QStringLiteral("day"), QStringLiteral("DataChiamata = '2012-03-10 00:00:00'")},
                                                   {QStringLiteral("minutes"), QStringLiteral("Tempointercorso = 9")}};
    const QList<QPair<QString, QString>> everyPlace = {{"first", "a"}, {"middle", "b"}, {"last", "4"}};
    const QList<QPair<QString, QString>> dayPlace = {{"first", "1"}, {"middle", "3"}, {"last", "4"}};
    for (const auto& [field, change] : fields) {
        for (const auto& [place, number] : everyPlace)
            QTest::addRow("every call, the %s call's %s changed", qPrintable(place), qPrintable(field))
                << all << QStringList{set.arg(change, number)} << QStringList{} << 0.0;
        if (field == u"day")
            continue;   // a call of the day given another day is no longer listed: moved, above
        for (const auto& [place, number] : dayPlace)
            QTest::addRow("one day, the %s call's %s changed", qPrintable(place), qPrintable(field))
                << day12 << QStringList{set.arg(change, number)} << QStringList{} << 0.0;
    }
    QTest::newRow("every call, the last call's Null minutes made 0")
        << all << QStringList{set.arg("Tempointercorso = 0", "4")} << QStringList{} << 0.0;
    QTest::newRow("one day, the last call's Null minutes made 0")
        << day12 << QStringList{set.arg("Tempointercorso = 0", "4")} << QStringList{} << 0.0;
    QTest::newRow("every call, the first call's minutes made Null")
        << all << QStringList{set.arg("Tempointercorso = NULL", "a")} << QStringList{} << 0.0;
    QTest::newRow("every call, every call written again as it was")
        << all
        << QStringList{QStringLiteral("UPDATE Postazione1 SET numerochiamato = numerochiamato, Orachiamata = Orachiamata, "
                                      "DataChiamata = DataChiamata, Tempointercorso = Tempointercorso")}
        << QStringList{"a", "1", "2", "b", "3", "4"} << 51.0;
    // The last call deleted and another stored: SQLite gives the new call the deleted call's rowid.
    QTest::newRow("every call, the last gone and another stored under its rowid")
        << all << QStringList{del.arg("'4'"), added} << QStringList{} << 0.0;
    QTest::newRow("one day, the last gone and another stored under its rowid")
        << day12 << QStringList{del.arg("'4'"), added} << QStringList{} << 0.0;
}

void CallArchiveTest::printListChanged()
{
    QFETCH(std::optional<QDate>, day);
    QFETCH(QStringList, changes);
    QFETCH(QStringList, numbers);
    QFETCH(double, average);
    testsupport::StatisticsFixture site;
    store(site, 1, {{"a", "2012-03-11", 100}, {"1", "2012-03-12", 1}, {"2", "2012-03-12", 2}, {"b", "2012-03-11", 200},
                    {"3", "2012-03-12", 3}, {"4", "2012-03-12", QVariant()}});
    site.exec(QStringLiteral("INSERT INTO AppoggioStampa (NumeroChiamato) VALUES ('stampato prima')"));
    const QList<QVariantList> before = printed(site);
    const CallListing listing{QStringLiteral("Postazione1"), day};
    const std::unique_ptr<dao::Recordset> listed = listOf(site, listing);
    QCOMPARE(listed->recordCount(), day ? 4 : 6);
    showAll(*listed);

    for (const QString& change : changes)
        site.exec(change);
    const PrintFill fill = site.program.archive().fillPrintTable(listing, *listed, {"1", "/x"});
    if (numbers.isEmpty()) {
        QCOMPARE(fill.status, PrintFill::ListChanged);
        QCOMPARE(fill.rows, qint64(0));
        QCOMPARE(printed(site), before);
        return;
    }
    QCOMPARE(fill.status, PrintFill::Filled);
    QCOMPARE(fill.rows, qint64(numbers.size()));
    QCOMPARE(double(fill.average), average);
    QStringList got;
    for (const QVariantList& row : printed(site)) {
        got << row[2].toString();
        QCOMPARE(row[6].toDouble(), average);
    }
    QCOMPARE(got, numbers);
}

// Minutes that another program stored as a real number in the Long field: the list shows
// them rounded, the print compares them as stored. Unchanged, the print goes ahead with the average
// of the minutes as stored (7.5 + 3 + 1.5 over 3 calls: 4), and copies each call as the list shows
// it (8, 3, 2), in listed order, the call between the two real ones too; a real value made the
// whole number the list shows, or the other way, refuses the print.
void CallArchiveTest::printRealMinutes_data()
{
    QTest::addColumn<QVariant>("listed");   // the first call's minutes when listed
    QTest::addColumn<QVariant>("now");      // its minutes at the print
    QTest::addColumn<double>("average");    // -1: refused
    QTest::newRow("7.5 unchanged") << QVariant(7.5) << QVariant(7.5) << 4.0;
    QTest::newRow("7.5 made 8") << QVariant(7.5) << QVariant(8) << -1.0;
    QTest::newRow("8 made 7.5") << QVariant(8) << QVariant(7.5) << -1.0;
    QTest::newRow("7.5 made 7.4") << QVariant(7.5) << QVariant(7.4) << -1.0;
}

void CallArchiveTest::printRealMinutes()
{
    QFETCH(QVariant, listed);
    QFETCH(QVariant, now);
    QFETCH(double, average);
    testsupport::StatisticsFixture site;
    store(site, 1, {{"1", "2012-03-12", listed}, {"2", "2012-03-12", 3}, {"3", "2012-03-12", 1.5}});
    site.exec(QStringLiteral("INSERT INTO AppoggioStampa (NumeroChiamato) VALUES ('stampato prima')"));
    const QList<QVariantList> before = printed(site);
    const CallListing listing{QStringLiteral("Postazione1"), std::nullopt};
    const std::unique_ptr<dao::Recordset> list = listOf(site, listing);
    showAll(*list);
    site.exec(QStringLiteral("UPDATE Postazione1 SET Tempointercorso = ? WHERE numerochiamato = '1'"), {now});

    const PrintFill fill = site.program.archive().fillPrintTable(listing, *list, {"1", "/x"});
    if (average < 0) {
        QCOMPARE(fill.status, PrintFill::ListChanged);
        QCOMPARE(printed(site), before);
        return;
    }
    QCOMPARE(fill.status, PrintFill::Filled);
    QCOMPARE(fill.rows, qint64(3));
    QCOMPARE(double(fill.average), average);
    QCOMPARE(averageInterval(site.program.archive().totals(listing)), std::optional<qint64>(fill.average));
    const QList<QVariantList> rows = printed(site);
    QCOMPARE(rows.size(), 3);
    const QList<qint64> shown = {8, 3, 2};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(rows[i][2].toString(), QString::number(i + 1));
        QCOMPARE(rows[i][4].toString(), QStringLiteral("2012-03-12 00:00:00"));
        QCOMPARE(rows[i][5], QVariant(shown[i]));
        QCOMPARE(rows[i][6].toDouble(), average);
        QCOMPARE(rows[i][7].toString(), QStringLiteral("Tutti"));
    }
}

// A second Quevstat (a connection of its own) imports the counter's log again after it was
// rewritten: the same number of calls under the same rowids, other calls. The first Quevstat's list
// still holds the calls it listed (P000..P299, over two pages); its print is refused and the last
// printout stays. The log imported again unchanged stores the same calls: the print goes ahead.
void CallArchiveTest::printAfterReimport_data()
{
    QTest::addColumn<int>("counter");
    QTest::addColumn<QString>("rewritten");   // the numbers' letter in the rewritten log
    QTest::addColumn<std::optional<QDate>>("day");
    QTest::newRow("counter 1, every call, other calls") << 1 << "Q" << std::optional<QDate>();
    QTest::newRow("counter 10, one day, other calls") << 10 << "Q" << std::optional<QDate>(QDate(2012, 3, 12));
    QTest::newRow("counter 1, one day, the same calls") << 1 << "P" << std::optional<QDate>(QDate(2012, 3, 12));
    QTest::newRow("counter 10, every call, the same calls") << 10 << "P" << std::optional<QDate>();
}

void CallArchiveTest::printAfterReimport()
{
    QFETCH(int, counter);
    QFETCH(QString, rewritten);
    QFETCH(std::optional<QDate>, day);
    testsupport::StatisticsFixture site;
    const QString folder = site.folder(QStringLiteral("logs"));
    auto logOf = [](const QString& letter) {
        QByteArray log;
        for (int n = 0; n < 300; ++n)
            log += testsupport::logLine(letter + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')),
                                        QStringLiteral("10:%1:00").arg(n % 60, 2, 10, QLatin1Char('0')),
                                        QStringLiteral("12/03/2012"), n % 7);
        return log;
    };
    site.writeLog(folder, counter, logOf(QStringLiteral("P")));
    const CallArchive first = site.program.archive();
    QCOMPARE(first.importLog(counter, folder).status, ImportResult::Imported);
    site.exec(QStringLiteral("INSERT INTO AppoggioStampa (NumeroChiamato) VALUES ('stampato prima')"));
    const QList<QVariantList> before = printed(site);
    const CallListing listing{counterTable(counter), day};
    const std::unique_ptr<dao::Recordset> listed = listOf(site, listing);
    QCOMPARE(listed->recordCount(), 300);
    showAll(*listed);
    QCOMPARE(listed->valueAt(299, listed->fieldIndex(QStringLiteral("NumeroChiamato"))).toString(),
             QStringLiteral("P299"));

    site.writeLog(folder, counter, logOf(rewritten));
    const CallArchive second(site.database());
    QCOMPARE(second.importLog(counter, folder).status, ImportResult::Imported);
    QCOMPARE(site.calls(counter).last().first().toString(), rewritten + QStringLiteral("299"));

    const PrintFill fill = first.fillPrintTable(listing, *listed, {QString::number(counter), folder});
    if (rewritten == u"Q") {
        QCOMPARE(fill.status, PrintFill::ListChanged);
        QCOMPARE(printed(site), before);
        return;
    }
    QCOMPARE(fill.status, PrintFill::Filled);
    const QList<QVariantList> rows = printed(site);
    QCOMPARE(rows.size(), 300);
    QCOMPARE(rows.first()[2].toString(), QStringLiteral("P000"));
    QCOMPARE(rows.last()[2].toString(), QStringLiteral("P299"));
}

// Two listed calls exchange their values after the list: every value (the two calls change places),
// only their minutes or only their numbers; within one page of the list or across its two pages
// (300 calls: 20 of 11 March, 270 of 12 March, 10 of 13 March). The calls and their total minutes
// are the same as listed; each listed call no longer holds the values it was listed with, and the
// print is refused, the last printout kept.
void CallArchiveTest::printValuesExchanged_data()
{
    QTest::addColumn<int>("counter");
    QTest::addColumn<std::optional<QDate>>("day");
    QTest::addColumn<int>("first");          // the calls by number (stored under rowid number + 1)
    QTest::addColumn<int>("second");
    QTest::addColumn<QStringList>("fields");
    const QStringList every{"numerochiamato", "Orachiamata", "DataChiamata", "Tempointercorso"};
    const QStringList minutes{"Tempointercorso"};
    const QStringList numbers{"numerochiamato"};
    const std::optional<QDate> all;
    const std::optional<QDate> day12(QDate(2012, 3, 12));
    QTest::newRow("every call, two calls of the first page change places") << 1 << all << 10 << 20 << every;
    QTest::newRow("every call, two neighbours change places") << 10 << all << 10 << 11 << every;
    QTest::newRow("every call, two calls of the second page change places") << 1 << all << 260 << 290 << every;
    QTest::newRow("every call, calls of both pages change places") << 10 << all << 10 << 280 << every;
    QTest::newRow("every call, minutes exchanged within a page") << 1 << all << 10 << 11 << minutes;
    QTest::newRow("every call, minutes exchanged across pages") << 10 << all << 12 << 290 << minutes;
    QTest::newRow("every call, numbers exchanged within a page") << 10 << all << 0 << 255 << numbers;
    QTest::newRow("every call, numbers exchanged across pages") << 1 << all << 255 << 256 << numbers;
    // The day's list: its first page holds calls 20..275, its second 276..289.
    QTest::newRow("one day, two calls of the first page change places") << 10 << day12 << 30 << 40 << every;
    QTest::newRow("one day, two calls of the second page change places") << 1 << day12 << 280 << 289 << every;
    QTest::newRow("one day, calls of both pages change places") << 1 << day12 << 20 << 289 << every;
    QTest::newRow("one day, minutes exchanged within a page") << 10 << day12 << 30 << 31 << minutes;
    QTest::newRow("one day, minutes exchanged across pages") << 1 << day12 << 275 << 276 << minutes;
    QTest::newRow("one day, numbers exchanged within a page") << 1 << day12 << 20 << 275 << numbers;
    QTest::newRow("one day, numbers exchanged across pages") << 10 << day12 << 30 << 281 << numbers;
}

void CallArchiveTest::printValuesExchanged()
{
    QFETCH(int, counter);
    QFETCH(std::optional<QDate>, day);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QStringList, fields);
    testsupport::StatisticsFixture site;
    // Call n (0..299) under rowid n + 1: number Pnnn, a time of its own, its day, n % 7 minutes.
    site.exec(QStringLiteral("WITH RECURSIVE k(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM k WHERE n < 299) "
                             "INSERT INTO Postazione%1 SELECT printf('P%03d', n), printf('10:%02d:%02d', n / 60, n % 60), "
                             "CASE WHEN n < 20 THEN '2012-03-11 00:00:00' WHEN n < 290 THEN '2012-03-12 00:00:00' "
                             "ELSE '2012-03-13 00:00:00' END, n % 7 FROM k ORDER BY n")
                  .arg(counter));
    QCOMPARE(site.value(QStringLiteral("SELECT max(rowid) FROM Postazione%1 WHERE numerochiamato = 'P299'").arg(counter)).toInt(),
             300);
    site.exec(QStringLiteral("INSERT INTO AppoggioStampa (NumeroChiamato) VALUES ('stampato prima')"));
    const QList<QVariantList> before = printed(site);
    const CallListing listing{counterTable(counter), day};
    const std::unique_ptr<dao::Recordset> listed = listOf(site, listing);
    QCOMPARE(listed->recordCount(), day ? 270 : 300);
    const CallTotals listedTotals = site.program.archive().totals(listing);

    site.exchangeCalls(counter, first + 1, second + 1, fields);
    const CallTotals now = site.program.archive().totals(listing);
    QCOMPARE(now.calls, listedTotals.calls);
    QCOMPARE(now.minutes, listedTotals.minutes);
    const PrintFill fill = site.program.archive().fillPrintTable(listing, *listed, {QString::number(counter), "/x"});
    QCOMPARE(fill.status, PrintFill::ListChanged);
    QCOMPARE(fill.rows, qint64(0));
    QCOMPARE(printed(site), before);

    // Exchanged back, the calls are the ones listed again: the print goes ahead.
    site.exchangeCalls(counter, first + 1, second + 1, fields);
    const PrintFill again = site.program.archive().fillPrintTable(listing, *listed, {QString::number(counter), "/x"});
    QCOMPARE(again.status, PrintFill::Filled);
    QCOMPARE(again.rows, qint64(listed->recordCount()));
}

// Values another program stored in a call, which the print table would not keep as they stand:
// the print stores what the copy a call at a time stored (each call read by a recordset and
// appended to the print table: printedOneByOne), value for value, type for type, or raises the same
// error and leaves the last printout. The call stands between two ordinary calls; every call is
// listed, or one day's calls when the day is stored as the program stores it.
void CallArchiveTest::printStoresAsRead_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");   // an SQL expression of the value stored
    QTest::addColumn<bool>("oneDay");
    const QStringList anyField = {
        "NULL", "7", "0", "2147483647", "-2147483648", "2147483648", "-2147483649", "3000000000", "2.5", "3.5",
        "2.4999", "-0.5", "-1.5", "1e300", "-1e300", "9e999", "1e19", "9.3e18", "-9.3e18", "9223372036854775807",
        "9223372036854775807.0", "-9223372036854775808.0", "40980.5", "'inf'", "'abc'", "''", "' 42 '", "'2,5'", "'&H1F'",
        "'12/03/2012'", "'2012-03-12'", "'2012-03-12T09:30:00'", "'2012-03-12 09:30:00'", "'2012-02-30 00:00:00'",
        "'1900-02-29 00:00:00'", "'2000-02-29 00:00:00'", "'2100-02-29 00:00:00'", "'2024-02-29 00:00:00'",
        "'2023-02-29 00:00:00'",
        "x''", "x'0102'", "x'3132'", "'" + QString(50, u'7') + "'", "'" + QString(51, u'x') + "'",
        "'" + QString(60, u'9') + "'", "'" + QString(50, QChar(0xE8)) + "'",
        "'" + QString::fromUtf8("\xF0\x9F\x98\x80").repeated(25) + "'",
        "'" + QString::fromUtf8("\xF0\x9F\x98\x80").repeated(26) + "'"};
    for (const char* field : {"numerochiamato", "Orachiamata", "DataChiamata", "Tempointercorso"})
        for (const QString& value : anyField)
            for (bool oneDay : {false, true}) {
                if (oneDay && QLatin1String(field) == QLatin1String("DataChiamata"))
                    continue;   // a call whose day is stored otherwise is not one of the day's
                const QString label = value.size() > 24
                    ? QStringLiteral("%1... (%2 characters)").arg(value.left(12)).arg(value.size())
                    : value;
                QTest::addRow("%s %s, %s", field, qPrintable(label), oneDay ? "one day" : "every call")
                    << QString::fromLatin1(field) << value << oneDay;
            }
}

void CallArchiveTest::printStoresAsRead()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(bool, oneDay);
    testsupport::StatisticsFixture site;
    site.exec(QStringLiteral("INSERT INTO Postazione1 VALUES ('1', '09:00', '2012-03-12 00:00:00', 4), "
                             "('2', '09:10', '2012-03-12 00:00:00', 6), ('3', '09:20', '2012-03-12 00:00:00', 9)"));
    site.exec(QStringLiteral("UPDATE Postazione1 SET %1 = %2 WHERE rowid = 2").arg(field, value));
    const CallListing listing{QStringLiteral("Postazione1"), oneDay ? std::optional<QDate>(QDate(2012, 3, 12)) : std::nullopt};
    QCOMPARE(listOf(site, listing)->recordCount(), 3);
    const PrintHeading heading{QStringLiteral("1"), QStringLiteral("/srv/l'ufficio/postazione 1")};
    printsAsOneByOne(site, listing, heading, 3);
}

// Calls over three pages of the list, some holding values the print table does not keep as stored
// (written so by another program) at the first call, at the ends of a page or at the last call, in
// one column or in several: the print stores what the copy one call at a time stores, every call
// once, whatever calls hold what. A value of a kind the print table never keeps (a real number in
// the minutes, a number in a text field) is one the list met; a day in another form, or a text a
// field keeps only in part, is met by the copy itself.
void CallArchiveTest::printStoresAsReadWhereverTheyStand_data()
{
    QTest::addColumn<QStringList>("changes");   // "rowid field value": an SQL expression stored there
    QTest::addColumn<bool>("oneDay");
    const QString day = QStringLiteral("'12/03/2012'");   // a day in another form than the stored one
    for (bool oneDay : {false, true}) {
        const char* listing = oneDay ? "one day" : "every call";
        QTest::addRow("real minutes in the last call, %s", listing) << QStringList{"600 Tempointercorso 2.5"} << oneDay;
        QTest::addRow("real minutes in the first call, %s", listing) << QStringList{"1 Tempointercorso 7.5"} << oneDay;
        QTest::addRow("a number as a number in the last call, %s", listing)
            << QStringList{"600 numerochiamato 600"} << oneDay;
        QTest::addRow("real minutes and a number, first and last, %s", listing)
            << QStringList{"1 Tempointercorso 0.5", "600 numerochiamato 17"} << oneDay;
        QTest::addRow("a 51-character time at the end of the first page, %s", listing)
            << QStringList{"256 Orachiamata '" + QString(51, u'9') + "'"} << oneDay;
        QTest::addRow("the time as a number, then real minutes, across a page's end, %s", listing)
            << QStringList{"256 Orachiamata 930", "257 Tempointercorso -1.5"} << oneDay;
    }
    // A call whose day is in another form is not one of a day's calls: every call listed.
    QTest::newRow("a day in another form in the last call") << QStringList{"600 DataChiamata " + day} << false;
    QTest::newRow("a day in another form in the first call") << QStringList{"1 DataChiamata " + day} << false;
    QTest::newRow("days in another form at a page's end and in the last call")
        << QStringList{"256 DataChiamata " + day, "257 DataChiamata '2012-03-12'", "600 DataChiamata " + day} << false;
    QTest::newRow("every column, each in its own call")
        << QStringList{"2 DataChiamata " + day, "300 Tempointercorso 3.25", "512 numerochiamato 5", "513 Orachiamata 1.5"}
        << false;
    QTest::newRow("every column in the last call")
        << QStringList{"600 DataChiamata " + day, "600 Tempointercorso 3.25", "600 numerochiamato 5",
                       "600 Orachiamata 1.5"}
        << false;
}

void CallArchiveTest::printStoresAsReadWhereverTheyStand()
{
    QFETCH(QStringList, changes);
    QFETCH(bool, oneDay);
    testsupport::StatisticsFixture site;
    // 600 calls, the odd ones another day's: a day's list passes over a call between two of its own.
    site.exec(QStringLiteral(
        "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 600) "
        "INSERT INTO Postazione1 SELECT k, printf('%02d:%02d', 8 + k / 60, k % 60), "
        "CASE WHEN k % 2 = 1 AND k NOT IN (1, 513) THEN '2012-03-13 00:00:00' ELSE '2012-03-12 00:00:00' END, "
        "k % 7 FROM n"));
    for (const QString& change : changes) {
        const QStringList parts = change.split(u' ');
        site.exec(QStringLiteral("UPDATE Postazione1 SET %1 = %2 WHERE rowid = %3")
                      .arg(parts[1], parts.mid(2).join(u' '), parts[0]));
    }
    const CallListing listing{QStringLiteral("Postazione1"), oneDay ? std::optional<QDate>(QDate(2012, 3, 12)) : std::nullopt};
    const int listedCount = listOf(site, listing)->recordCount();
    QCOMPARE(listedCount, oneDay ? 302 : 600);
    const PrintHeading heading{QStringLiteral("1"), QStringLiteral("/srv/ufficio/postazione 1")};
    printsAsOneByOne(site, listing, heading, listedCount);
}

// A value the print table's field cannot hold, stored in a listed call by another program: a
// number beyond a Long in the minutes, a text longer than the 50 characters of the number or the
// time. The print raises the error the print table's field gives (the message the window shows),
// and the value never reaches the print table: the last printout stays. The call is the first, one
// in the middle or the last listed, every call or one day's.
void CallArchiveTest::printValueTooLarge_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");   // an SQL expression of the value stored
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("number");  // the call that holds it
    QTest::addColumn<bool>("oneDay");
    const QString tooSmall = QStringLiteral("Il campo 'AppoggioStampa.%1' è troppo piccolo per contenere i dati che si "
                                            "desidera aggiungere (al massimo 50 caratteri).");
    struct Value { const char* name; QString field, value; int error; QString description; };
    const QList<Value> values = {
        {"minutes one past a Long", "Tempointercorso", "2147483648", dao::Error::Overflow, "Overflow."},
        {"minutes one below a Long", "Tempointercorso", "-2147483649", dao::Error::Overflow, "Overflow."},
        {"minutes of 3000000000", "Tempointercorso", "3000000000", dao::Error::Overflow, "Overflow."},
        {"real minutes beyond a Long", "Tempointercorso", "2147483647.5", dao::Error::Overflow, "Overflow."},
        {"minutes of 1e300", "Tempointercorso", "1e300", dao::Error::Overflow, "Overflow."},
        {"a number of 51 characters", "numerochiamato", "'" + QString(51, u'7') + "'", dao::Error::FieldTooSmall,
         tooSmall.arg("NumeroChiamato")},
        {"a time of 60 characters", "Orachiamata", "'" + QString(60, u'x') + "'", dao::Error::FieldTooSmall,
         tooSmall.arg("OraChiamata")},
        {"a number of 26 characters beyond the first plane", "numerochiamato",
         "'" + QString::fromUtf8("\xF0\x9F\x98\x80").repeated(26) + "'", dao::Error::FieldTooSmall,
         tooSmall.arg("NumeroChiamato")},
    };
    for (const Value& v : values)
        for (const char* number : {"1", "2", "3"})
            for (bool oneDay : {false, true})
                QTest::addRow("%s, call %s, %s", v.name, number, oneDay ? "one day" : "every call")
                    << v.field << v.value << v.error << v.description << QString::fromLatin1(number) << oneDay;
}

void CallArchiveTest::printValueTooLarge()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(int, error);
    QFETCH(QString, description);
    QFETCH(QString, number);
    QFETCH(bool, oneDay);
    testsupport::StatisticsFixture site;
    store(site, 1, {{"1", "2012-03-12", 4}, {"x", "2012-03-11", 5}, {"2", "2012-03-12", 6}, {"3", "2012-03-12", 2.5}});
    site.exec(QStringLiteral("UPDATE Postazione1 SET %1 = %2 WHERE numerochiamato = ?").arg(field, value), {number});
    site.exec(QStringLiteral("INSERT INTO AppoggioStampa (NumeroChiamato) VALUES ('stampato prima')"));
    const QList<QVariantList> before = printed(site);
    const CallListing listing{QStringLiteral("Postazione1"), oneDay ? std::optional<QDate>(QDate(2012, 3, 12)) : std::nullopt};
    const std::unique_ptr<dao::Recordset> listed = listOf(site, listing);
    QCOMPARE(listed->recordCount(), oneDay ? 3 : 4);
    try {
        site.program.archive().fillPrintTable(listing, *listed, {"1", "/x"});
        QFAIL("the print took a value its table cannot hold");
    } catch (const dao::Error& e) {
        QCOMPARE(e.number(), error);
        QCOMPARE(e.description(), description);
    }
    QCOMPARE(printed(site), before);
    QCOMPARE(site.value(QStringLiteral("SELECT count(*) FROM AppoggioStampa WHERE length(NumeroChiamato) > 50 "
                                       "OR length(OraChiamata) > 50 OR TempoIntercorso NOT BETWEEN -2147483648 AND 2147483647"))
                 .toInt(),
             0);
}

// Minutes that another program stored near the ends of 64-bit numbers, or as reals beyond them: the
// total is the database's Sum (whole minutes in 64 bits, each step checked; once a value is not a
// whole number, a real sum taken as the nearest whole number at the end), the average
// Int(total / calls + 0.5) computed exactly. A total no 64-bit number holds refuses the average
// with Overflow: the average button and the print alike. The print table here holds any minutes
// (TempoIntercorso LONGTEXT), so that only the average can refuse a print; a value that is no
// number ('x') makes the list take no total, and the print asks the database's Sum itself.
void CallArchiveTest::averageBeyondRange_data()
{
    QTest::addColumn<QStringList>("minutes");   // SQL expressions, one call each
    QTest::addColumn<QVariant>("average");      // qint64, or an invalid QVariant: Overflow
    const QString max = QStringLiteral("9223372036854775807");
    const QString min = QStringLiteral("-9223372036854775808");
    const QVariant overflow;
    QTest::newRow("the greatest 64-bit number, one call") << QStringList{max} << QVariant(qint64(9223372036854775807LL));
    QTest::newRow("the least 64-bit number, one call") << QStringList{min} << QVariant(qint64(INT64_MIN));
    QTest::newRow("the greatest less 1, twice")
        << QStringList{"9223372036854775806 / 2", "9223372036854775806 / 2"} << QVariant(qint64(4611686018427387903LL));
    QTest::newRow("near the greatest over three calls, the total within 64 bits")
        << QStringList{max, "-2", "1"} << QVariant(qint64(3074457345618258602LL));   // (2^63 - 2) / 3
    QTest::newRow("near the least over two calls, the total within 64 bits")
        << QStringList{min, "1"} << QVariant(qint64(-4611686018427387903LL));   // -4611686018427387903.5 + 0.5
    QTest::newRow("the greatest three times") << QStringList{max, max, max} << overflow;
    QTest::newRow("the least twice") << QStringList{min, min} << overflow;
    QTest::newRow("a running total beyond 64 bits, as the database's Sum") << QStringList{max, "1", "-2"} << overflow;
    QTest::newRow("the greatest twice and a text") << QStringList{max, max, "'x'"} << overflow;
    // A text met first makes the database's sum a real one: 2^63 - 8 and 7 add up to 2^63 as reals.
    QTest::newRow("a text, then the greatest less 8 and 7") << QStringList{"'x'", "9223372036854775800", "7"} << overflow;
    QTest::newRow("a text and ordinary minutes") << QStringList{"1000", "'x'", "2000"} << QVariant(qint64(1000));
    QTest::newRow("real minutes beyond 64 bits in total") << QStringList{"9.3e18", "9.3e18"} << overflow;
    QTest::newRow("real minutes of 1e300") << QStringList{"4", "1e300"} << overflow;
    QTest::newRow("real minutes of -1e300") << QStringList{"-1e300", "4"} << overflow;
    QTest::newRow("an infinity") << QStringList{"9e999", "4"} << overflow;
    QTest::newRow("real minutes whose total is within 64 bits") << QStringList{"9.3e18", "-9.3e18", "6"}
                                                                  << QVariant(qint64(2));
    QTest::newRow("ordinary minutes") << QStringList{"3", "5", "8"} << QVariant(qint64(5));
}

void CallArchiveTest::averageBeyondRange()
{
    QFETCH(QStringList, minutes);
    QFETCH(QVariant, average);
    testsupport::StatisticsFixture site;
    site.exec(QStringLiteral("DROP TABLE AppoggioStampa"));
    site.exec(QStringLiteral("CREATE TABLE AppoggioStampa (PostazioneNr TEXT(10), PercorsoPostazione TEXT(255), "
                             "NumeroChiamato TEXT(50), OraChiamata TEXT(50), DataChiamata DATETIME, "
                             "TempoIntercorso LONGTEXT, TempoMedio DOUBLE, DataSelezionata TEXT(20))"));
    for (int k = 0; k < minutes.size(); ++k)
        site.exec(QStringLiteral("INSERT INTO Postazione1 VALUES ('%1', '09:00', '2012-03-12 00:00:00', %2)")
                      .arg(k + 1).arg(minutes[k]));
    site.exec(QStringLiteral("INSERT INTO AppoggioStampa (NumeroChiamato) VALUES ('stampato prima')"));
    const QList<QVariantList> before = printed(site);
    const CallListing listing{QStringLiteral("Postazione1"), std::nullopt};

    // The average button's figure.
    std::optional<qint64> button;
    int buttonError = 0;
    try {
        button = averageInterval(site.program.archive().totals(listing));
    } catch (const dao::Error& e) {
        buttonError = e.number();
        QCOMPARE(e.description(), QStringLiteral("Overflow."));
    }
    // The print's.
    PrintFill fill;
    int printError = 0;
    try {
        fill = site.program.archive().fillPrintTable(listing, *listOf(site, listing), {"1", "/x"});
    } catch (const dao::Error& e) {
        printError = e.number();
        QCOMPARE(e.description(), QStringLiteral("Overflow."));
    }
    if (!average.isValid()) {
        QCOMPARE(buttonError, int(dao::Error::Overflow));
        QCOMPARE(printError, int(dao::Error::Overflow));
        QCOMPARE(printed(site), before);
        return;
    }
    QCOMPARE(buttonError, 0);
    QCOMPARE(printError, 0);
    QCOMPARE(button, std::optional<qint64>(average.toLongLong()));
    QCOMPARE(fill.status, PrintFill::Filled);
    QCOMPARE(fill.average, average.toLongLong());
    const QList<QVariantList> rows = site.rows(QStringLiteral("SELECT TempoMedio FROM AppoggioStampa"));
    QCOMPARE(rows.size(), minutes.size());
    for (const QVariantList& row : rows)
        QCOMPARE(row[0].toDouble(), double(average.toLongLong()));
}

// A listed call that another program changes after the list is refused as changed, whatever its new
// value (one the print table cannot hold, one it converts, one it takes as it stands) and wherever
// it stands: first, in the middle or last of a page, on the first, a middle or the last page, or in
// a list of one page. Every call or one day's calls listed. The same value stored so before the
// list is printed, or refused with the conversion's own error.
void CallArchiveTest::printChangedBeforeConverted_data()
{
    QTest::addColumn<int>("calls");          // the list's calls, all of one day
    QTest::addColumn<bool>("oneDay");        // one day listed: another day's call stands between each two
    QTest::addColumn<int>("call");           // the changed call, 1..calls in listed order
    QTest::addColumn<QString>("change");     // "field value"
    QTest::addColumn<int>("listedError");    // when stored so before the list: the print's error, 0 printed
    const QString tooSmall = QString::number(dao::Error::FieldTooSmall);
    const QList<std::tuple<const char*, QString, int>> values = {
        {"minutes 1e300", "Tempointercorso 1e300", dao::Error::Overflow},
        {"minutes 3000000000", "Tempointercorso 3000000000", dao::Error::Overflow},
        {"minutes that are no number", "Tempointercorso 'x'", dao::Error::TypeMismatch},
        {"a number of 60 characters", "numerochiamato '" + QString(60, u'7') + "'", dao::Error::FieldTooSmall},
        {"a time of 60 characters", "Orachiamata '" + QString(60, u'x') + "'", dao::Error::FieldTooSmall},
        {"real minutes it converts", "Tempointercorso 2.5", 0},
        {"minutes it takes as they are", "Tempointercorso 7", 0},
    };
    const QList<std::tuple<const char*, int, int>> places = {
        {"a one-page list, first", 3, 1}, {"a one-page list, middle", 3, 2}, {"a one-page list, last", 3, 3},
        {"first of the first page", 600, 1}, {"middle of the first page", 600, 128}, {"last of the first page", 600, 256},
        {"first of a middle page", 600, 257}, {"middle of a middle page", 600, 400}, {"last of a middle page", 600, 512},
        {"first of the last page", 600, 513}, {"middle of the last page", 600, 550}, {"last of the last page", 600, 600},
    };
    for (bool oneDay : {false, true})
        for (const auto& [place, calls, call] : places)
            for (const auto& [value, change, error] : values)
                QTest::addRow("%s, %s, %s", oneDay ? "one day" : "every call", place, value)
                    << calls << oneDay << call << change << error;
}

void CallArchiveTest::printChangedBeforeConverted()
{
    QFETCH(int, calls);
    QFETCH(bool, oneDay);
    QFETCH(int, call);
    QFETCH(QString, change);
    QFETCH(int, listedError);
    const QString field = change.section(u' ', 0, 0);
    const QString value = change.section(u' ', 1);
    // Call n of the day 12 March numbered n, n % 7 minutes; for a day's list, a call of 13 March
    // after each.
    auto stored = [&](testsupport::StatisticsFixture& site) {
        site.exec(QStringLiteral(
            "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < %1) "
            "INSERT INTO Postazione1 SELECT CASE WHEN %2 AND k % 2 = 0 THEN 'altro' ELSE (k + %2) / (1 + %2) END, "
            "'09:00', CASE WHEN %2 AND k % 2 = 0 THEN '2012-03-13 00:00:00' ELSE '2012-03-12 00:00:00' END, k % 7 "
            "FROM n").arg(oneDay ? 2 * calls : calls).arg(oneDay ? 1 : 0));
        site.exec(QStringLiteral("INSERT INTO AppoggioStampa (NumeroChiamato) VALUES ('stampato prima')"));
    };
    const QString set = QStringLiteral("UPDATE Postazione1 SET %1 = %2 WHERE rowid = %3").arg(field, value).arg(oneDay ? 2 * call - 1 : call);
    const CallListing listing{QStringLiteral("Postazione1"), oneDay ? std::optional<QDate>(QDate(2012, 3, 12)) : std::nullopt};

    // Changed after the list: refused as changed, the last printout kept.
    {
        testsupport::StatisticsFixture site;
        stored(site);
        const QList<QVariantList> before = printed(site);
        const std::unique_ptr<dao::Recordset> listed = listOf(site, listing);
        QCOMPARE(listed->recordCount(), calls);
        QCOMPARE(listed->valueAt(call - 1, listed->fieldIndex(QStringLiteral("NumeroChiamato"))).toString(),
                 QString::number(call));
        site.exec(set);
        PrintFill fill;
        try {
            fill = site.program.archive().fillPrintTable(listing, *listed, {"1", "/x"});
        } catch (const dao::Error& e) {
            QFAIL(qPrintable(QStringLiteral("refused with the error %1 (%2)").arg(e.number()).arg(e.description())));
        }
        QCOMPARE(fill.status, PrintFill::ListChanged);
        QCOMPARE(printed(site), before);
    }
    // Stored so when listed: the print's own outcome.
    {
        testsupport::StatisticsFixture site;
        stored(site);
        site.exec(set);
        const QList<QVariantList> before = printed(site);
        int error = 0;
        try {
            const PrintFill fill = site.program.archive().fillPrintTable(listing, *listOf(site, listing), {"1", "/x"});
            QCOMPARE(fill.status, PrintFill::Filled);
            QCOMPARE(fill.rows, qint64(calls));
        } catch (const dao::Error& e) {
            error = e.number();
        }
        QCOMPARE(error, listedError);
        if (error != 0)
            QCOMPARE(printed(site), before);
    }
}

// A list that took no digests of its pages (a paged list that only shows its rows, a recordset read
// whole) cannot tell its calls as listed: its print is refused before anything is read or written,
// even when nothing changed, never a copy of what the table holds now.
void CallArchiveTest::printNeedsDigests()
{
    testsupport::StatisticsFixture site;
    store(site, 1, {{"1", "2012-03-12", 4}, {"2", "2012-03-12", 6}});
    site.exec(QStringLiteral("INSERT INTO AppoggioStampa (NumeroChiamato) VALUES ('stampato prima')"));
    const QList<QVariantList> before = printed(site);
    const CallListing listing{QStringLiteral("Postazione1"), std::nullopt};
    const RecordSource source = CallArchive::listSource(listing);
    auto db = dao::Database::open(site.database());
    const std::unique_ptr<dao::Recordset> lists[] = {db->openReadOnly(source.source, source.params),
                                                     db->openRecordset(source.source, source.params)};
    for (const auto& listed : lists) {
        QCOMPARE(listed->recordCount(), 2);
        try {
            site.program.archive().fillPrintTable(listing, *listed, {"1", "/x"});
            QFAIL("a list without digests printed");
        } catch (const dao::Error& e) {
            QCOMPARE(e.number(), int(dao::Error::NotSupported));
            QCOMPARE(e.description(), QStringLiteral("Operazione non supportata per questo tipo di oggetto."));
        }
        QCOMPARE(printed(site), before);
    }
    // With its digests the same list prints.
    QCOMPARE(site.program.archive().fillPrintTable(listing, *listOf(site, listing), {"1", "/x"}).status, PrintFill::Filled);
}

// The one row of folders: Null reads empty; a save writes all ten as given, empty as empty text.
void CallArchiveTest::folders()
{
    testsupport::StatisticsFixture site;
    site.setFolder(1, QStringLiteral("/srv/uno"));
    site.setFolder(2, QVariant());
    site.setFolder(10, QStringLiteral("/srv/dieci"));
    const CallArchive archive = site.program.archive();
    CounterFolders folders = archive.folders();
    QCOMPARE(folders[0], QStringLiteral("/srv/uno"));
    QCOMPARE(folders[1], QString());
    QCOMPARE(folders[9], QStringLiteral("/srv/dieci"));
    QCOMPARE(archive.folder(1), QStringLiteral("/srv/uno"));
    QCOMPARE(archive.folder(2), QString());
    QCOMPARE(archive.folder(10), QStringLiteral("/srv/dieci"));

    folders[0] = QString();
    folders[4] = QStringLiteral("/srv/cinque ");
    folders[9] = QStringLiteral("/srv/dieci bis");
    archive.saveFolders(folders);
    const QVariantList row = site.rows(QStringLiteral("SELECT * FROM PercorsiPostazioni")).first();
    QCOMPARE(row.size(), 10);
    for (int k = 0; k < 10; ++k) {
        QCOMPARE(row[k].typeId(), QMetaType::QString);   // never Null
        QCOMPARE(row[k].toString(), folders[size_t(k)]);
    }
    QCOMPARE(row[4].toString(), QStringLiteral("/srv/cinque "));
    QCOMPARE(site.value(QStringLiteral("SELECT count(*) FROM PercorsiPostazioni")).toInt(), 1);
}

// Without its row the folders cannot be read or saved (and no row is made); one counter's folder
// then reads as none.
void CallArchiveTest::foldersWithoutRow()
{
    testsupport::StatisticsFixture site;
    site.exec(QStringLiteral("DELETE FROM PercorsiPostazioni"));
    const CallArchive archive = site.program.archive();
    QCOMPARE(archive.folder(3), QString());
    try {
        archive.folders();
        QFAIL("folders read without a row");
    } catch (const dao::Error& e) {
        QCOMPARE(e.number(), dao::Error::NoCurrentRecord);
    }
    try {
        archive.saveFolders({});
        QFAIL("folders saved without a row");
    } catch (const dao::Error& e) {
        QCOMPARE(e.number(), dao::Error::NoCurrentRecord);
    }
    QCOMPARE(site.value(QStringLiteral("SELECT count(*) FROM PercorsiPostazioni")).toInt(), 0);
}

void CallArchiveTest::emptyCounter_data()
{
    QTest::addColumn<int>("counter");
    QTest::newRow("counter 1") << 1;
    QTest::newRow("counter 10") << 10;
}

// Only the counter's own table is emptied (Postazione1 is not Postazione10's prefix match).
void CallArchiveTest::emptyCounter()
{
    QFETCH(int, counter);
    testsupport::StatisticsFixture site;
    for (int k = 1; k <= kCounters; ++k)
        store(site, k, {{"1", "2012-03-12", 1}, {"2", "2012-03-12", 2}});
    site.program.archive().emptyCounter(counter);
    for (int k = 1; k <= kCounters; ++k)
        QCOMPARE(site.calls(k).size(), k == counter ? 0 : 2);
}

} // namespace

QUEVORA_TEST(CallArchiveTest)

#include "CallArchiveTest.moc"
