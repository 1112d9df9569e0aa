// bench_statistics: what the statistics program costs on a large call log, each figure against a
// floor that does the same work the plain way, measured in the same run, the two alternated
// (floor first in even runs, the program first in odd ones); medians and spread (fastest..slowest).
//   1. importing a log of N lines (default 1,000,000) into a counter's table through the program's
//      own code path (quevstat::importCallLog), against the sqlite3 tool's ".import" of the same
//      file into the same table (a process of its own, table emptied first) and against one
//      prepared INSERT in one transaction fed by a plain split of the same file;
//   2. listing the table in the statistics window ("Tutti", the list taking a digest of each page
//      for the print's check), and in a read-only data control that takes no digest (as any other
//      paged list), each against a bare SQLite read of every row;
//   3. the average of the listed calls, against SQLite's own count and sum;
//   4. listing one day, against the bare SQLite query of that day;
//   5. the print of every listed call ("Stampa i dati Selezionati": the listed calls checked against
//      the table and copied into AppoggioStampa in one transaction), against one SQL statement
//      copying the same rows (DELETE FROM AppoggioStampa, then INSERT INTO AppoggioStampa ... SELECT
//      ..., in one transaction): the calls as imported (whole minutes), and the same calls with
//      minutes written as real numbers by another program (Postazione2), which the print converts
//      as it copies them; each with AppoggioStampa empty before every run, and holding an earlier
//      print of every call, which both the print and its floor delete first.
// Memory: resident memory after each phase, each phase sequence in a fresh process of this program
// (--child), beside a bare Qt window's.
// --lines N, --runs R (default 5), --markdown prints the README table, --help or -h the usage.
#include "bench/support/Usage.h"
#include "platform/dao/DataControl.h"
#include "platform/dao/Dao.h"
#include "platform/ui/Dialogs.h"
#include "statistics/CallArchive.h"
#include "statistics/CallLog.h"
#include "statistics/Statistica.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sqlite3.h>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what, sqlite3* db = nullptr)
{
    std::fprintf(stderr, "bench: %s%s%s\n", what, db ? ": " : "", db ? sqlite3_errmsg(db) : "");
    std::exit(1);
}

void exec(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(sql, db);
}

qint64 scalar(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        fail(sql, db);
    const qint64 v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    return v;
}

// The log: office days from 2 January 2023, 08:00 onwards, a call every 40..640 s.
void makeLog(const QString& path, int lines)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(lines) * 40);
    QDate day(2023, 1, 2);
    int number = 0;
    int second = 8 * 3600;
    uint32_t seed = 12345;
    for (int i = 0; i < lines; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int gap = 40 + int((seed >> 16) % 600);
        if (second + gap > 17 * 3600) {
            do
                day = day.addDays(1);
            while (day.dayOfWeek() > 5);
            second = 8 * 3600;
            number = 0;
        }
        second += gap;
        ++number;
        char line[96];
        const int n = std::snprintf(line, sizeof line, "\"%d\",\"%02d:%02d:%02d\",\"%02d/%02d/%04d\",%d\r\n", number,
                                    second / 3600, second / 60 % 60, second % 60, day.day(), day.month(), day.year(),
                                    gap / 60);
        bytes.append(line, n);
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        fail("cannot write the log");
}

struct Stats {
    double median = 0, low = 0, high = 0;
};

Stats stats(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    const double m = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {m, v.front(), v.back()};
}

double timed(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

// Runs the floor and the program `runs` times each, alternately.
std::pair<Stats, Stats> alternate(int runs, const std::function<double()>& program, const std::function<double()>& floor)
{
    std::vector<double> p, f;
    for (int r = 0; r < runs; ++r) {
        if (r % 2 == 0) {
            f.push_back(floor());
            p.push_back(program());
        } else {
            p.push_back(program());
            f.push_back(floor());
        }
    }
    return {stats(p), stats(f)};
}

QString spread(const Stats& s, const char* unit = "ms")
{
    return QStringLiteral("%1 %2 (%3..%4)").arg(s.median, 0, 'f', 1).arg(QLatin1String(unit)).arg(s.low, 0, 'f', 1).arg(s.high, 0, 'f', 1);
}

// Resident memory now and at its peak, in KiB.
std::pair<long, long> residentKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    long rss = 0, peak = 0;
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& line : f.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                rss = line.mid(6).trimmed().split(' ').first().toLong();
            else if (line.startsWith("VmHWM:"))
                peak = line.mid(6).trimmed().split(' ').first().toLong();
        }
    return {rss, peak};
}

void report(const char* phase)
{
    const auto [rss, peak] = residentKiB();
    std::printf("%s %ld %ld\n", phase, rss, peak);
}

// The floor of an import with the program's own parsing left out: one prepared INSERT in one
// transaction, the items split at commas, quotes dropped, the day stored as written.
void plainImport(sqlite3* db, const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        fail("cannot read the log");
    const QByteArray bytes = f.readAll();
    exec(db, "BEGIN IMMEDIATE");
    exec(db, "DELETE FROM Postazione1");
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT INTO Postazione1 (numerochiamato, Orachiamata, DataChiamata, Tempointercorso) "
                               "VALUES (?, ?, ?, ?)", -1, &st, nullptr) != SQLITE_OK)
        fail("prepare", db);
    const char* p = bytes.constData();
    const char* const end = p + bytes.size();
    while (p < end) {
        const char* eol = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        const char* stop = eol ? eol : end;
        const char* e = stop > p && stop[-1] == '\r' ? stop - 1 : stop;
        int k = 0;
        for (const char* item = p; item <= e && k < 4; ++k) {
            const char* comma = static_cast<const char*>(std::memchr(item, ',', size_t(e - item)));
            const char* itemEnd = comma ? comma : e;
            const char* b = item;
            const char* x = itemEnd;
            if (x - b >= 2 && *b == '"' && x[-1] == '"') {
                ++b;
                --x;
            }
            if (k < 3)
                sqlite3_bind_text(st, k + 1, b, int(x - b), SQLITE_STATIC);
            else
                sqlite3_bind_int(st, 4, std::atoi(b));
            item = itemEnd + 1;
        }
        if (k == 4) {
            if (sqlite3_step(st) != SQLITE_DONE)
                fail("insert", db);
            sqlite3_reset(st);
        }
        p = stop + 1;
    }
    sqlite3_finalize(st);
    exec(db, "COMMIT");
}

// The statistics window over a working directory, counter 1 chosen without importing.
struct Window {
    explicit Window(const QString& dir)
    {
        program.WorkingDirectory = dir;
        program.dialogs = &dialogs;
        w = std::make_unique<quevstat::Statistica>(program);
        w->Form_Load();
        w->ChosenCounter = 1;
        w->Postazione->setCurrentIndex(0);
        w->CounterTable = QStringLiteral("Postazione1");
    }
    testsupport::ScriptedDialogs dialogs;
    quevstat::StatProgram program;
    std::unique_ptr<quevstat::Statistica> w;
};

// Lists every call of a counter's table in the window, as "Tutti" does after the counter is chosen.
void listEvery(Window& win, int counter)
{
    quevstat::Statistica& w = *win.w;
    w.ChosenCounter = counter;
    w.Postazione->setCurrentIndex(counter - 1);
    w.CounterTable = quevstat::counterTable(counter);
    w.PushButton2_Click();
}

// The print of every call the window lists, through the program's own fill of the print table.
qint64 printListed(Window& win)
{
    quevstat::Statistica& w = *win.w;
    const quevstat::PrintFill fill = win.program.archive().fillPrintTable(
        {w.CounterTable, std::nullopt}, w.Data2->recordset(), {w.Postazione->currentText(), w.Label2->text()});
    if (fill.status != quevstat::PrintFill::Filled)
        fail("the print was not filled");
    return fill.rows;
}

// Every call of a counter's table copied into the print table by one statement, as the floor of
// the print copies them.
void copyIntoPrintTable(sqlite3* db, const char* table)
{
    const QByteArray sql = "INSERT INTO AppoggioStampa (PostazioneNr, PercorsoPostazione, NumeroChiamato, OraChiamata, "
                           "DataChiamata, TempoIntercorso, TempoMedio, DataSelezionata) SELECT '1', '', numerochiamato, "
                           "Orachiamata, DataChiamata, Tempointercorso, 0, 'Tutti' FROM " + QByteArray(table) + " ORDER BY rowid";
    exec(db, sql.constData());
}

// The floor of the print: the earlier print deleted and the same rows copied by one statement, in
// one transaction.
void plainPrint(sqlite3* db, const char* table)
{
    exec(db, "BEGIN IMMEDIATE");
    exec(db, "DELETE FROM AppoggioStampa");
    copyIntoPrintTable(db, table);
    exec(db, "COMMIT");
}

// The print table before a timed print: empty, or holding an earlier print of every call.
void preparePrintTable(sqlite3* db, bool earlier)
{
    exec(db, "BEGIN IMMEDIATE");
    exec(db, "DELETE FROM AppoggioStampa");
    if (earlier)
        copyIntoPrintTable(db, "Postazione1");
    exec(db, "COMMIT");
}

// A fresh process: the phases one after the other, resident memory after each.
int child(const QString& what, const QString& dir)
{
    report("start");
    if (what == u"bare") {
        QWidget w;
        w.resize(768, 540);
        w.show();
        QCoreApplication::processEvents();
        report("bare-window");
        return 0;
    }
    if (what == u"import") {
        auto db = dao::Database::open(dir + QStringLiteral("/Statistica.mdb"));
        const quevstat::ImportResult r = quevstat::importCallLog(*db, 1, dir + QStringLiteral("/logs"));
        if (r.status != quevstat::ImportResult::Imported)
            fail("import");
        report("import");
        return 0;
    }
    Window win(dir);
    win.w->show();
    QCoreApplication::processEvents();
    report("window");
    listEvery(win, 1);
    QCoreApplication::processEvents();
    report("list");
    QTableView* view = win.w->grid->view;
    for (int step = 1; step <= 20; ++step) {   // the grid scrolled from the top to the bottom
        view->scrollTo(view->model()->index(int(qint64(view->model()->rowCount() - 1) * step / 20), 0));
        view->viewport()->repaint();
    }
    report("scroll");
    win.w->PushButton3_Click();
    report("average");
    printListed(win);
    report("print");
    win.w->Text2->setText(QStringLiteral("15/03/2023"));
    win.w->PushButton1_Click();
    report("day");
    win.w->PushButton2_Click();
    report("list-again");
    return 0;
}

std::vector<std::pair<QString, std::pair<long, long>>> runChild(const QString& what, const QString& dir)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), what, dir});
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        fail("child process failed");
    std::vector<std::pair<QString, std::pair<long, long>>> out;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() == 3)
            out.push_back({QString::fromLatin1(f[0]), {f[1].toLong(), f[2].toLong()}});
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    quevstat::readTimeZoneOnce();   // as Quevstat does
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int lines = 1000000;
    int runs = 5;
    bool markdown = false;
    const char* const options = "[--lines N] [--runs R] [--markdown]";
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--child" && i + 2 < argc)   // its own fresh processes
            return child(QString::fromLocal8Bit(argv[i + 1]), QString::fromLocal8Bit(argv[i + 2]));
        if (benchsupport::asksForHelp(argv[i]))
            benchsupport::usage("bench_statistics", options, true);
        else if (a == "--lines" && i + 1 < argc)
            lines = std::max(1, std::atoi(argv[++i]));
        else if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--markdown")
            markdown = true;
        else
            benchsupport::usage("bench_statistics", options, false);
    }

    QTemporaryDir dir;
    const QString floorDir = dir.path() + QStringLiteral("/floor");
    QDir().mkpath(floorDir);
    const QString db = dir.path() + QStringLiteral("/Statistica.mdb");
    const QString floorDb = floorDir + QStringLiteral("/Statistica.mdb");
    for (const QString& to : {db, floorDb}) {
        if (!QFile::copy(QStringLiteral(QUEVORA_SHARE_DIR "/Statistica.mdb"), to))
            fail("cannot copy " QUEVORA_SHARE_DIR "/Statistica.mdb");
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    }
    const QString folder = dir.path() + QStringLiteral("/logs");
    QDir().mkpath(folder);
    const QString log = folder + QStringLiteral("/Cronologia-01.txt");
    makeLog(log, lines);
    const double logMb = double(QFileInfo(log).size()) / 1e6;
    double load[3] = {0, 0, 0};
    if (getloadavg(load, 3) < 1)
        load[0] = -1;
    std::printf("statistics benchmark: a call log of %d lines (%.1f MB), %d runs each, alternated; "
                "%d cores, load average %.1f at the start\n",
                lines, logMb, runs, QThread::idealThreadCount(), load[0]);

    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(floorDb).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        fail("open", raw);

    // 1. Import.
    auto database = dao::Database::open(db);
    const auto programImport = [&] {
        quevstat::ImportResult r;
        const double ms = timed([&] { r = quevstat::importCallLog(*database, 1, folder); });
        if (r.status != quevstat::ImportResult::Imported || r.rows != lines)
            fail("the import did not write every line");
        return ms;
    };
    const QByteArray script = "PRAGMA journal_mode=DELETE;\nDELETE FROM Postazione1;\n.import --csv '"
        + QFile::encodeName(log) + "' Postazione1\n";
    const auto toolImport = [&] {
        QProcess p;
        const double ms = timed([&] {
            p.start(QStringLiteral("sqlite3"), {floorDb});
            p.write(script);
            p.closeWriteChannel();
            p.waitForFinished(600000);
        });
        if (p.exitCode() != 0 || scalar(raw, "SELECT count(*) FROM Postazione1") != lines)
            fail(("sqlite3 .import failed: " + p.readAllStandardError()).constData());
        return ms;
    };
    const auto [import, tool] = alternate(runs, programImport, toolImport);
    const auto [import2, plain] = alternate(runs, programImport, [&] { return timed([&] { plainImport(raw, log); }); });
    if (scalar(raw, "SELECT count(*) FROM Postazione1") != lines)
        fail("the plain import did not write every line");
    database.reset();
    std::printf("import of the log:           %s   sqlite3 .import %s   ratio %.2f\n", qPrintable(spread(import)),
                qPrintable(spread(tool)), import.median / tool.median);
    std::printf("                             %s   one prepared INSERT, one transaction %s   ratio %.2f\n",
                qPrintable(spread(import2)), qPrintable(spread(plain)), import2.median / plain.median);

    // The same calls in Postazione2 with their minutes written as real numbers (x.1 to x.9), as
    // another program would write them, in both databases.
    sqlite3* programRaw = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(db).constData(), &programRaw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        fail("open", programRaw);
    for (sqlite3* d : {raw, programRaw}) {
        exec(d, "DELETE FROM Postazione2");
        exec(d, "INSERT INTO Postazione2 SELECT numerochiamato, Orachiamata, DataChiamata, "
                "Tempointercorso + (rowid % 9 + 1) / 10.0 FROM Postazione1 ORDER BY rowid");
        if (scalar(d, "SELECT count(*) FROM Postazione2 WHERE typeof(Tempointercorso) = 'real'") != lines)
            fail("the real minutes were not stored as real numbers");
    }

    // 2-4. The statistics window on the imported table.
    Window win(dir.path());
    quevstat::Statistica& w = *win.w;
    const auto bareRead = [&](const char* sql) {
        return timed([&] {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(raw, sql, -1, &st, nullptr);
            qint64 bytes = 0;
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    bytes += sqlite3_column_bytes(st, c);
            sqlite3_finalize(st);
            if (bytes < 0)
                fail("nothing read");
        });
    };
    dao::DataControl plainList;   // a paged list that takes no digest, as any list but Quevstat's
    plainList.setReadOnly(true);
    plainList.setDatabaseName(db);
    plainList.setRecordSource(QStringLiteral("Postazione1"));
    const auto [noDigest, floorNoDigest] = alternate(
        runs, [&] { return timed([&] { plainList.refresh(); }); },
        [&] { return bareRead("SELECT * FROM Postazione1 ORDER BY rowid"); });
    if (plainList.recordset().recordCount() != lines || plainList.recordset().listedPageDigest(0))
        fail("the plain list does not list every call, or took digests");
    plainList.close();
    const auto [list, floorList] = alternate(
        runs, [&] { return timed([&] { w.PushButton2_Click(); }); },
        [&] { return bareRead("SELECT * FROM Postazione1 ORDER BY rowid"); });
    if (w.listedRows() != lines || !w.Data2->recordset().listedPageDigest(0))
        fail("the list does not show every call, or took no digest");
    std::printf("list every call (\"Tutti\"):  %s   bare SQLite read of every row %s   ratio %.2f\n",
                qPrintable(spread(list)), qPrintable(spread(floorList)), list.median / floorList.median);
    std::printf("  a list without digests:    %s   bare SQLite read of every row %s   ratio %.2f\n",
                qPrintable(spread(noDigest)), qPrintable(spread(floorNoDigest)), noDigest.median / floorNoDigest.median);

    double sqlAverage = 0;
    const auto [average, floorAverage] = alternate(
        runs,
        [&] {
            w.Text3->setText(QStringLiteral("0"));
            return timed([&] { w.PushButton3_Click(); });
        },
        [&] {
            return timed([&] {
                sqlite3_stmt* st = nullptr;
                sqlite3_prepare_v2(raw, "SELECT count(*), sum(Tempointercorso) FROM Postazione1", -1, &st, nullptr);
                sqlite3_step(st);
                sqlAverage = std::floor(double(sqlite3_column_int64(st, 1)) / double(sqlite3_column_int64(st, 0)) + 0.5);
                sqlite3_finalize(st);
            });
        });
    if (w.Text3->text().toDouble() != sqlAverage)
        fail("the average differs from SQLite's");
    std::printf("average of the listed calls: %s   SQLite count and sum %s   ratio %.2f   (%s minutes)\n",
                qPrintable(spread(average)), qPrintable(spread(floorAverage)), average.median / floorAverage.median,
                qPrintable(w.Text3->text()));

    // The print: whole minutes, then real ones; the print table empty, then holding an earlier print.
    struct PrintCase {
        const char* minutes;
        bool earlier;
        Stats print, floor;
    };
    std::vector<PrintCase> prints = {{"whole", false, {}, {}}, {"whole", true, {}, {}}, {"real", false, {}, {}},
                                     {"real", true, {}, {}}};
    for (PrintCase& c : prints) {
        const int counter = c.minutes == std::string_view("whole") ? 1 : 2;
        const QByteArray table = quevstat::counterTable(counter).toLatin1();
        listEvery(win, counter);
        if (w.listedRows() != lines)
            fail("the list does not show every call");
        qint64 printedRows = 0;
        std::tie(c.print, c.floor) = alternate(
            runs,
            [&] {
                preparePrintTable(programRaw, c.earlier);
                return timed([&] { printedRows = printListed(win); });
            },
            [&] {
                preparePrintTable(raw, c.earlier);
                return timed([&] { plainPrint(raw, table.constData()); });
            });
        if (printedRows != lines || scalar(raw, "SELECT count(*) FROM AppoggioStampa") != lines
            || scalar(programRaw, "SELECT count(*) FROM AppoggioStampa") != lines)
            fail("the print did not copy every call");
        if (scalar(programRaw, "SELECT count(*) FROM AppoggioStampa WHERE typeof(TempoIntercorso) <> 'integer'") != 0)
            fail("the print did not store whole minutes");
        std::printf("print every listed call, %s minutes, %s: %s   one INSERT ... SELECT %s   ratio %.2f\n",
                    c.minutes, c.earlier ? "over an earlier print" : "print table empty", qPrintable(spread(c.print)),
                    qPrintable(spread(c.floor)), c.print.median / c.floor.median);
    }
    listEvery(win, 1);

    const auto [day, floorDay] = alternate(
        runs,
        [&] {
            w.Text2->setText(QStringLiteral("15/03/2023"));
            return timed([&] { w.PushButton1_Click(); });
        },
        [&] { return bareRead("SELECT * FROM Postazione1 WHERE DataChiamata = '2023-03-15 00:00:00' ORDER BY rowid"); });
    const int dayRows = w.listedRows();
    std::printf("list one day (%d calls):     %s   bare SQLite query of the day %s   ratio %.2f\n", dayRows,
                qPrintable(spread(day)), qPrintable(spread(floorDay)), day.median / floorDay.median);
    sqlite3_close(raw);
    sqlite3_close(programRaw);

    // Memory, in fresh processes.
    const auto bare = runChild(QStringLiteral("bare"), dir.path());
    const auto imported = runChild(QStringLiteral("import"), dir.path());
    const auto listed = runChild(QStringLiteral("list"), dir.path());
    std::printf("resident memory (KiB, now / peak so far), each in a fresh process:\n");
    for (const auto* phases : {&bare, &imported, &listed})
        for (const auto& [phase, kib] : *phases)
            std::printf("  %-12s %8ld / %8ld\n", qPrintable(phase), kib.first, kib.second);

    if (markdown) {
        auto rss = [](const std::vector<std::pair<QString, std::pair<long, long>>>& v, const char* phase) {
            for (const auto& [p, kib] : v)
                if (p == QLatin1String(phase))
                    return kib;
            return std::pair<long, long>{0, 0};
        };
        auto mb = [](long kib) { return QString::number(double(kib) / 1024.0, 'f', 1) + QStringLiteral(" MB"); };
        std::printf("\n| what | measured | floor | ratio |\n|---|---|---|---|\n");
        std::printf("| import of the %d-line log (read, check, parse, replace the table in one transaction) | %s | "
                    "`sqlite3` tool's `.import` of the same file: %s | %.2f |\n",
                    lines, qPrintable(spread(import)), qPrintable(spread(tool)), import.median / tool.median);
        std::printf("| the same import | %s | one prepared INSERT in one transaction, the file split at commas: %s | %.2f |\n",
                    qPrintable(spread(import2)), qPrintable(spread(plain)), import2.median / plain.median);
        std::printf("| list every call (\"Tutti\", a digest of each page taken for the print) | %s | bare SQLite read of "
                    "every row: %s | %.2f |\n",
                    qPrintable(spread(list)), qPrintable(spread(floorList)), list.median / floorList.median);
        std::printf("| the same list in a read-only data control that takes no digest | %s | bare SQLite read of every "
                    "row: %s | %.2f |\n",
                    qPrintable(spread(noDigest)), qPrintable(spread(floorNoDigest)), noDigest.median / floorNoDigest.median);
        std::printf("| average of the listed calls | %s | SQLite's count and sum: %s | %.2f |\n",
                    qPrintable(spread(average)), qPrintable(spread(floorAverage)), average.median / floorAverage.median);
        for (const PrintCase& c : prints)
            std::printf("| print of every listed call, %s minutes, `AppoggioStampa` %s (each call checked against the "
                        "table, copied in one transaction) | %s | `DELETE FROM AppoggioStampa` and one `INSERT INTO "
                        "AppoggioStampa ... SELECT ...` in one transaction: %s | %.2f |\n",
                        c.minutes, c.earlier ? "holding an earlier print" : "empty", qPrintable(spread(c.print)),
                        qPrintable(spread(c.floor)), c.print.median / c.floor.median);
        std::printf("| list one day (%d calls) | %s | bare SQLite query of the day: %s | %.2f |\n", dayRows,
                    qPrintable(spread(day)), qPrintable(spread(floorDay)), day.median / floorDay.median);
        const long bareKiB = rss(bare, "bare-window").first;
        std::printf("| resident memory: window shown / every call listed / grid scrolled to the last call / "
                    "average / printed (peak so far) / one day / every call again | %s / %s / %s / %s / %s (%s) / %s / %s | "
                    "a bare Qt window: %s | %.2f (listed) |\n",
                    qPrintable(mb(rss(listed, "window").first)), qPrintable(mb(rss(listed, "list").first)),
                    qPrintable(mb(rss(listed, "scroll").first)), qPrintable(mb(rss(listed, "average").first)),
                    qPrintable(mb(rss(listed, "print").first)), qPrintable(mb(rss(listed, "print").second)),
                    qPrintable(mb(rss(listed, "day").first)), qPrintable(mb(rss(listed, "list-again").first)),
                    qPrintable(mb(bareKiB)), double(rss(listed, "list").first) / double(std::max(1L, bareKiB)));
        std::printf("| resident memory after the import in a fresh process (peak) | %s (%s) | | |\n",
                    qPrintable(mb(rss(imported, "import").first)), qPrintable(mb(rss(imported, "import").second)));
    }
    return 0;
}
