// The call log: the reading rules line by line, the file checks, and the import into the counter
// tables read back from the database.
#include "StatisticsFixture.h"
#include "support/TestMain.h"

#include "platform/dao/Dao.h"
#include "statistics/CallLog.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

using namespace quevstat;

namespace {

// Each private slot is run by QtTest as one test; a slot ending in _data fills the table of rows
// that the slot of the same name without the suffix runs once per row.
class CallLogTest : public QObject {
    Q_OBJECT
private slots:
    void names_data();
    void names();
    void line_data();
    void line();
    void readerLineNumbers();
    void fileChecks();
    void import_data();
    void import();
    void importKeepsRowsOnFailure_data();
    void importKeepsRowsOnFailure();
    void importReplacesAndKeepsOrder();
};

// Counters 1 to 10 are the valid range, and 0 or 11 give empty names for both. The file name pads
// the counter to two digits while the table name does not: counter 9 gives "Cronologia-09.txt" but
// "Postazione9".
void CallLogTest::names_data()
{
    QTest::addColumn<int>("counter");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    QTest::newRow("first") << 1 << "Cronologia-01.txt" << "Postazione1";
    QTest::newRow("ninth") << 9 << "Cronologia-09.txt" << "Postazione9";
    QTest::newRow("last") << 10 << "Cronologia-10.txt" << "Postazione10";
    QTest::newRow("below") << 0 << "" << "";
    QTest::newRow("above") << 11 << "" << "";
}

void CallLogTest::names()
{
    QFETCH(int, counter);
    QFETCH(QString, file);
    QFETCH(QString, table);
    // Both name functions take the same counter, so a single row checks that the log file and the
    // table agree.
    QCOMPARE(logFileName(counter), file);
    QCOMPARE(counterTable(counter), table);
}

// One line (without its end) and what the reader makes of it.
void CallLogTest::line_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("minutes");
    // Faults travel through the table as int so they fit a plain QTest column and compare with
    // QCOMPARE.
    const int ok = int(LineFault::None);
    // The day is read day/month/year, so "12/03/2012" is 12 March 2012. The quotes are removed
    // from every item.
    QTest::newRow("quoted") << QByteArray("\"12\",\"09:41:07\",\"12/03/2012\",5") << ok << "12" << "09:41:07"
                            << QDate(2012, 3, 12) << 5;
    QTest::newRow("bare gives the same row") << QByteArray("12,09:41:07,12/03/2012,5") << ok << "12" << "09:41:07"
                                             << QDate(2012, 3, 12) << 5;
    // Spaces and tabs around an item are trimmed before its quotes are removed, so the quoted day
    // still parses.
    QTest::newRow("blanks around items") << QByteArray("  \"12\" , 09:41:07 ,\t\"12/03/2012\" ,  5  ") << ok << "12"
                                         << "09:41:07" << QDate(2012, 3, 12) << 5;
    // "05/04/2012" must give 5 April, not 4 May, which pins the day-first order.
    QTest::newRow("day first: 5 April") << QByteArray("\"1\",\"08:00\",\"05/04/2012\",0") << ok << "1" << "08:00"
                                        << QDate(2012, 4, 5) << 0;
    QTest::newRow("one-digit day and month") << QByteArray("1,8:00,5/4/2012,3") << ok << "1" << "8:00"
                                             << QDate(2012, 4, 5) << 3;
    // The number is kept as text, so "007" is not turned into 7.
    QTest::newRow("leading zeros kept") << QByteArray("\"007\",\"10:00\",\"01/01/2026\",2") << ok << "007" << "10:00"
                                        << QDate(2026, 1, 1) << 2;
    // Bytes that are not valid UTF-8 are read as windows-1252, as the expected string shows.
    QTest::newRow("windows-1252 text") << QByteArray("\"A\xe8\x80\",\"ore 9\",\"01/02/2026\",1") << ok
                                       << QString::fromUtf8("Aè€") << "ore 9" << QDate(2026, 2, 1) << 1;
    // A comma inside quotes does not split the item, so the line still has four items.
    QTest::newRow("comma inside quotes") << QByteArray("\"1,5\",\"09:00\",\"01/02/2026\",1") << ok << "1,5"
                                         << "09:00" << QDate(2026, 2, 1) << 1;
    QTest::newRow("negative minutes") << QByteArray("1,09:00,01/02/2026,-3") << ok << "1" << "09:00"
                                      << QDate(2026, 2, 1) << -3;
    // The minutes accept the full signed 32-bit range. The row with 2147483648 further down is its
    // overflow counterpart.
    QTest::newRow("largest minutes") << QByteArray("1,09:00,01/02/2026,2147483647") << ok << "1" << "09:00"
                                     << QDate(2026, 2, 1) << 2147483647;
    // Empty number and time items are accepted; only the day and the minutes are checked for
    // content.
    QTest::newRow("empty number and time") << QByteArray("\"\",,01/02/2026,1") << ok << "" << ""
                                           << QDate(2026, 2, 1) << 1;
    // This invalid date fills the day column of fault rows, whose fields are never compared.
    const QDate none;
    // A line of only blanks gives Blank rather than ItemCount, which lets the reader skip it
    // without counting it as bad.
    QTest::newRow("blank") << QByteArray("   \t ") << int(LineFault::Blank) << "" << "" << none << 0;
    QTest::newRow("three items") << QByteArray("1,09:00,01/02/2026") << int(LineFault::ItemCount) << "" << ""
                                 << none << 0;
    QTest::newRow("five items") << QByteArray("1,09:00,01/02/2026,4,9") << int(LineFault::ItemCount) << "" << ""
                                << none << 0;
    QTest::newRow("impossible day") << QByteArray("1,09:00,31/02/2026,4") << int(LineFault::BadDay) << "" << ""
                                    << none << 0;
    // A two-digit year is refused, so "02/01/26" cannot be taken for any day.
    QTest::newRow("month first year short") << QByteArray("1,09:00,02/01/26,4") << int(LineFault::BadDay) << ""
                                            << "" << none << 0;
    QTest::newRow("day as text") << QByteArray("1,09:00,oggi,4") << int(LineFault::BadDay) << "" << "" << none << 0;
    QTest::newRow("minutes not a number") << QByteArray("1,09:00,01/02/2026,4x") << int(LineFault::BadMinutes)
                                          << "" << "" << none << 0;
    // Decimals are refused rather than rounded, so "4.5" is not read as 4 or 5.
    QTest::newRow("minutes with decimals") << QByteArray("1,09:00,01/02/2026,4.5") << int(LineFault::BadMinutes)
                                           << "" << "" << none << 0;
    QTest::newRow("minutes too large") << QByteArray("1,09:00,01/02/2026,2147483648") << int(LineFault::BadMinutes)
                                       << "" << "" << none << 0;
    QTest::newRow("minutes empty") << QByteArray("1,09:00,01/02/2026,") << int(LineFault::BadMinutes) << "" << ""
                                   << none << 0;
    // A number of 51 characters is over the length limit and gives TooLong, not a truncated
    // number.
    QTest::newRow("number too long") << QByteArray(QByteArray(51, '9') + ",09:00,01/02/2026,1")
                                     << int(LineFault::TooLong) << "" << "" << none << 0;
}

void CallLogTest::line()
{
    QFETCH(QByteArray, line);
    QFETCH(int, fault);
    CallLogLine out;
    // The line is passed as a begin and end pointer, so it needs no terminating NUL and carries no
    // line end.
    const LineFault got = parseLogLine(line.constData(), line.constData() + line.size(), &out);
    QCOMPARE(int(got), fault);
    // The output fields are only checked when the line parsed. On a fault their contents are not
    // part of the contract.
    if (got != LineFault::None)
        return;
    QTEST(out.number, "number");
    QTEST(out.time, "time");
    QTEST(out.day, "day");
    QTEST(int(out.minutes), "minutes");
}

// Line ends of every kind, a last line without an end, blank lines skipped and bad lines counted
// with their numbers.
void CallLogTest::readerLineNumbers()
{
    // Line numbers count every physical line, the blank one included, so the bad lines are 3 and
    // 5. CR LF, LF alone and CR alone each end a line.
    const QByteArray bytes = "1,09:00,01/02/2026,0\r\n"   // 1
                             "\r\n"                        // 2 blank
                             "2,09:05,01/02/2026\r\n"      // 3 bad: three items
                             "3,09:09,01/02/2026,4\n"      // 4 LF only
                             "4,09:10,32/02/2026,1\r"      // 5 bad day, CR only
                             "5,09:15,01/02/2026,5";       // 6 no line end
    CallLogReader reader(bytes);
    CallLogLine line;
    QStringList numbers;
    // next() skips blank and bad lines and returns false only when the bytes are used up, so only
    // the good numbers 1, 3 and 5 arrive.
    while (reader.next(&line))
        numbers << line.number;
    QCOMPARE(numbers, QStringList({"1", "3", "5"}));
    QCOMPARE(reader.badCount(), 2);
    QCOMPARE(reader.badLines().size(), size_t(2));
    QCOMPARE(reader.badLines()[0].line, 3);
    QCOMPARE(reader.badLines()[0].fault, LineFault::ItemCount);
    QCOMPARE(reader.badLines()[1].line, 5);
    QCOMPARE(reader.badLines()[1].fault, LineFault::BadDay);

    // Empty input yields no line and no bad line.
    CallLogReader empty(QByteArray{});
    QVERIFY(!empty.next(&line));
    QCOMPARE(empty.badCount(), 0);
}

// Only a regular file of bounded size is read; a pipe in its place is refused without blocking.
void CallLogTest::fileChecks()
{
    // The temporary folder and everything in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/log.txt");
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(1000, 'x'));
    f.close();
    QCOMPARE(readLogFile(file).status, LogReadStatus::Ok);
    QCOMPARE(readLogFile(file).bytes.size(), 1000);
    // The size limit is inclusive: a 1000-byte file is TooLarge with a limit of 999 and Ok with a
    // limit of 1000.
    QCOMPARE(readLogFile(file, 999).status, LogReadStatus::TooLarge);
    QCOMPARE(readLogFile(file, 1000).status, LogReadStatus::Ok);
    QCOMPARE(readLogFile(dir.path() + QStringLiteral("/none.txt")).status, LogReadStatus::Missing);
    // A directory at the path is reported as NotRegular, not as Missing or Unreadable.
    QCOMPARE(readLogFile(dir.path()).status, LogReadStatus::NotRegular);
    const QString fifo = dir.path() + QStringLiteral("/pipe.txt");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Opening a FIFO for reading would wait for a writer that never comes, so this returns only if
    // the type is checked before the file is opened.
    QCOMPARE(readLogFile(fifo).status, LogReadStatus::NotRegular);
    // With all permissions cleared, an existing regular file must be reported as Unreadable.
    QVERIFY(QFile::setPermissions(file, QFileDevice::Permissions()));
    if (::geteuid() != 0)   // root reads any file
        QCOMPARE(readLogFile(file).status, LogReadStatus::Unreadable);
}

// Both ends of the counter range, the log found without regard to case, bad lines skipped.
void CallLogTest::import_data()
{
    QTest::addColumn<int>("counter");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("counter 1") << 1 << "Cronologia-01.txt";
    QTest::newRow("counter 10") << 10 << "Cronologia-10.txt";
    // The log is found however its name is capitalised, since only the upper-case name exists
    // here.
    QTest::newRow("counter 10, name in other capitals") << 10 << "CRONOLOGIA-10.TXT";
}

void CallLogTest::import()
{
    QFETCH(int, counter);
    QFETCH(QString, fileName);
    testsupport::StatisticsFixture site;
    const QString folder = site.folder(QStringLiteral("logs"));
    QFile f(folder + QLatin1Char('/') + fileName);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(testsupport::logLine("1", "09:00:00", "05/04/2012", 0) + "garbage line\r\n"
            + "\"2\",09:07:00,05/04/2012,7\r\n" + "\"N\xb0 4\xe8\x80\",\"09:12\",06/04/2012,3\r\n"
            + testsupport::logLine("3", "09:15:00", "06/04/2012", 8).chopped(2));
    f.close();

    auto db = dao::Database::open(site.database());
    const ImportResult r = importCallLog(*db, counter, folder);
    QCOMPARE(r.status, ImportResult::Imported);
    // Four of the five lines are imported, and the garbage line is reported with its file line
    // number 2.
    QCOMPARE(r.rows, 4);
    QCOMPARE(r.badCount, 1);
    QCOMPARE(r.badLines.at(0).line, 2);
    // In the table the day becomes "yyyy-MM-dd 00:00:00" text, the time stays as written, and the
    // minutes come back as 64-bit integers.
    const QList<QVariantList> expected = {
        {"1", "09:00:00", "2012-04-05 00:00:00", 0LL},
        {"2", "09:07:00", "2012-04-05 00:00:00", 7LL},
        {QString::fromUtf8("N° 4è€"), "09:12", "2012-04-06 00:00:00", 3LL},
        {"3", "09:15:00", "2012-04-06 00:00:00", 8LL},
    };
    QCOMPARE(site.calls(counter), expected);
    // No other counter's table is touched.
    for (int other = 1; other <= kCounters; ++other)
        if (other != counter)
            QCOMPARE(site.calls(other).size(), 0);
}

// A failed import never loses the rows of the previous one.
void CallLogTest::importKeepsRowsOnFailure_data()
{
    // The two markers select a missing file or a folder in the log's place. Any other value is
    // written as the log's bytes.
    QTest::addColumn<QByteArray>("log");     // "<absent>", "<folder>" or the bytes
    QTest::addColumn<int>("status");
    QTest::newRow("missing") << QByteArray("<absent>") << int(ImportResult::Missing);
    QTest::newRow("a folder in its place") << QByteArray("<folder>") << int(ImportResult::NotRegular);
    // The explicit length 16 is needed because the bytes start with a NUL, where the plain char
    // pointer constructor would stop.
    QTest::newRow("no good line") << QByteArray("\x00\x01\x02\r\nnot a log\r\n", 16) << int(ImportResult::NoGoodLine);
    // 2048 bytes exceeds the limit of 1024 passed below. Being only line ends, this content would
    // otherwise give NoGoodLine, so the size check must come before parsing.
    QTest::newRow("too large") << QByteArray(2048, '\n') << int(ImportResult::TooLarge);
}

void CallLogTest::importKeepsRowsOnFailure()
{
    QFETCH(QByteArray, log);
    QFETCH(int, status);
    testsupport::StatisticsFixture site;
    const QString folder = site.folder(QStringLiteral("logs"));
    site.writeLog(folder, 4, testsupport::logLine("1", "09:00", "01/02/2026", 0) + testsupport::logLine("2", "09:04", "01/02/2026", 4));
    auto db = dao::Database::open(site.database());
    // A first successful import fills the table with the two rows that every failure must leave in
    // place.
    QCOMPARE(importCallLog(*db, 4, folder).status, ImportResult::Imported);
    const QList<QVariantList> before = site.calls(4);
    QCOMPARE(before.size(), 2);

    const QString path = folder + QStringLiteral("/Cronologia-04.txt");
    // The seeded log is removed first, so each row starts from an empty path.
    QFile::remove(path);
    if (log == "<folder>")
        QVERIFY(QDir().mkpath(path));
    else if (log != "<absent>")
        site.writeLog(folder, 4, log);
    const ImportResult r = importCallLog(*db, 4, folder, 1024);
    QCOMPARE(int(r.status), status);
    // Whatever the failure, the table still holds exactly the rows of the earlier import.
    QCOMPARE(site.calls(4), before);

    // No folder: nothing is read, not even from the working directory or the root.
    site.writeLog(site.root, 4, testsupport::logLine("9", "10:00", "01/02/2026", 1));
    // An empty folder string gives NoFolder, even though a log for counter 4 now sits in the
    // fixture's root.
    QCOMPARE(importCallLog(*db, 4, QString()).status, ImportResult::NoFolder);
    QCOMPARE(site.calls(4), before);
}

// A new import replaces the rows, in file order; an empty log leaves the table empty.
void CallLogTest::importReplacesAndKeepsOrder()
{
    testsupport::StatisticsFixture site;
    const QString folder = site.folder(QStringLiteral("logs"));
    QByteArray bytes;
    // The numbers run from 500 down to 1, so the table keeps file order only if nothing sorts the
    // rows.
    for (int i = 500; i > 0; --i)
        bytes += testsupport::logLine(QString::number(i), QStringLiteral("10:00"), QStringLiteral("01/02/2026"), i);
    site.writeLog(folder, 2, bytes);
    auto db = dao::Database::open(site.database());
    QCOMPARE(importCallLog(*db, 2, folder).rows, 500);
    const QList<QVariantList> rows = site.calls(2);
    QCOMPARE(rows.size(), 500);
    QCOMPARE(rows.first().first().toString(), QStringLiteral("500"));
    QCOMPARE(rows.last().first().toString(), QStringLiteral("1"));

    // An empty file is a successful import that empties the table. This differs from a file with
    // only bad lines, which gives NoGoodLine and keeps the old rows.
    site.writeLog(folder, 2, QByteArray());
    const ImportResult r = importCallLog(*db, 2, folder);
    QCOMPARE(r.status, ImportResult::Imported);
    QCOMPARE(r.rows, 0);
    QCOMPARE(site.calls(2).size(), 0);
}

} // namespace

QUEVORA_TEST(CallLogTest)

#include "CallLogTest.moc"
