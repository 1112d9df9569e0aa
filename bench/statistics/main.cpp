// bench_statistics: what the statistics program costs on a large call log, each figure against a
// floor measured in the same run on the same rows.
//   1. importing a log of N lines (default 1,000,000) into a counter's table, against the same rows
//      inserted by bare SQLite prepared statements in one transaction (values already in memory);
//   2. listing the imported table in the statistics window ("Tutti"), against a bare SQLite read of
//      every row and column;
//   3. the average of the listed calls, against SQLite's own count and sum over the table;
//   4. listing one day, against the bare SQLite query of that day.
// Each figure is the best of --runs R runs (default 3). --lines N changes the log's size.
#include "platform/dao/Dao.h"
#include "platform/ui/Dialogs.h"
#include "statistics/CallLog.h"
#include "statistics/Statistica.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <sys/resource.h>
#include <vector>

namespace {

void fail(const char* what, sqlite3* db = nullptr)
{
    std::fprintf(stderr, "bench: %s%s%s\n", what, db ? ": " : "", db ? sqlite3_errmsg(db) : "");
    std::exit(1);
}

void exec(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(sql, db);
}

struct Row {
    QByteArray number, time, day;   // day as stored: "yyyy-MM-dd 00:00:00"
    int minutes;
};

// The log and the same rows in memory: office days from 2 January 2023, 08:00 onwards.
void makeLog(const QString& path, int lines, std::vector<Row>& rows)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(lines) * 40);
    rows.reserve(size_t(lines));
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
        const int minutes = gap / 60;
        const int n = std::snprintf(line, sizeof line, "\"%d\",\"%02d:%02d:%02d\",\"%02d/%02d/%04d\",%d\r\n", number,
                                    second / 3600, second / 60 % 60, second % 60, day.day(), day.month(), day.year(),
                                    minutes);
        bytes.append(line, n);
        char stored[24];
        std::snprintf(stored, sizeof stored, "%04d-%02d-%02d 00:00:00", day.year(), day.month(), day.day());
        char time[16];
        std::snprintf(time, sizeof time, "%02d:%02d:%02d", second / 3600, second / 60 % 60, second % 60);
        rows.push_back({QByteArray::number(number), QByteArray(time), QByteArray(stored), minutes});
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        fail("cannot write the log");
}

double best(int runs, const std::function<double()>& once)
{
    double b = 1e300;
    for (int r = 0; r < runs; ++r)
        b = std::min(b, once());
    return b;
}

long maxRssKiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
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
    int runs = 3;
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--lines")
            lines = std::max(1, std::atoi(argv[i + 1]));
        if (QByteArray(argv[i]) == "--runs")
            runs = std::max(1, std::atoi(argv[i + 1]));
    }

    QTemporaryDir dir;
    const QString db = dir.path() + QStringLiteral("/Statistica.mdb");
    const QString floorDb = dir.path() + QStringLiteral("/floor.mdb");
    if (!QFile::copy(QStringLiteral(QUEVORA_SHARE_DIR "/Statistica.mdb"), db)
        || !QFile::copy(QStringLiteral(QUEVORA_SHARE_DIR "/Statistica.mdb"), floorDb))
        fail("cannot copy " QUEVORA_SHARE_DIR "/Statistica.mdb");
    QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(floorDb, QFile::ReadOwner | QFile::WriteOwner);
    const QString folder = dir.path() + QStringLiteral("/logs");
    QDir().mkpath(folder);
    std::vector<Row> rows;
    makeLog(folder + QStringLiteral("/Cronologia-01.txt"), lines, rows);
    const qint64 logBytes = QFileInfo(folder + QStringLiteral("/Cronologia-01.txt")).size();
    std::printf("statistics benchmark: a call log of %d lines (%.1f MB), best of %d runs\n", lines,
                double(logBytes) / 1e6, runs);

    // 1. Import against bare prepared inserts.
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(floorDb).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        fail("open", raw);
    exec(raw, "PRAGMA journal_mode=DELETE");
    const double floorImport = best(runs, [&] {
        QElapsedTimer t;
        t.start();
        exec(raw, "BEGIN IMMEDIATE");
        exec(raw, "DELETE FROM Postazione1");
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(raw, "INSERT INTO Postazione1 (numerochiamato, Orachiamata, DataChiamata, Tempointercorso) "
                                    "VALUES (?, ?, ?, ?)", -1, &st, nullptr) != SQLITE_OK)
            fail("prepare", raw);
        for (const Row& r : rows) {
            sqlite3_bind_text(st, 1, r.number.constData(), int(r.number.size()), SQLITE_STATIC);
            sqlite3_bind_text(st, 2, r.time.constData(), int(r.time.size()), SQLITE_STATIC);
            sqlite3_bind_text(st, 3, r.day.constData(), int(r.day.size()), SQLITE_STATIC);
            sqlite3_bind_int(st, 4, r.minutes);
            if (sqlite3_step(st) != SQLITE_DONE)
                fail("insert", raw);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        exec(raw, "COMMIT");
        return t.nsecsElapsed() / 1e6;
    });
    auto database = dao::Database::open(db);
    quevstat::ImportResult result;
    const double import = best(runs, [&] {
        QElapsedTimer t;
        t.start();
        result = quevstat::importCallLog(*database, 1, folder);
        return t.nsecsElapsed() / 1e6;
    });
    if (result.status != quevstat::ImportResult::Imported || result.rows != lines)
        fail("the import did not write every line");
    database.reset();
    std::printf("import of the log:             %9.1f ms   floor (bare SQLite prepared inserts, one transaction) %8.1f ms   ratio %.2f\n",
                import, floorImport, import / floorImport);

    // 2-4. The statistics window on the imported table.
    ui::ScriptedDialogs dialogs;
    quevstat::StatProgram program;
    program.WorkingDirectory = dir.path();
    program.dialogs = &dialogs;
    quevstat::Statistica w(program);
    w.Form_Load();
    w.ChosenCounter = 1;
    w.Postazione->setCurrentIndex(0);
    w.CounterTable = QStringLiteral("Postazione1");
    const long rssBefore = maxRssKiB();

    const double floorList = best(runs, [&] {
        QElapsedTimer t;
        t.start();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, "SELECT numerochiamato, Orachiamata, DataChiamata, Tempointercorso FROM Postazione1 "
                                "ORDER BY rowid", -1, &st, nullptr);
        qint64 bytes = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            bytes += sqlite3_column_bytes(st, 0) + sqlite3_column_bytes(st, 1) + sqlite3_column_bytes(st, 2)
                + sqlite3_column_int(st, 3);
        sqlite3_finalize(st);
        if (bytes == 0)
            fail("nothing read");
        return t.nsecsElapsed() / 1e6;
    });
    const double list = best(runs, [&] {
        QElapsedTimer t;
        t.start();
        w.PushButton2_Click();
        return t.nsecsElapsed() / 1e6;
    });
    if (w.listedRows() != lines)
        fail("the list does not show every call");
    std::printf("list every call (\"Tutti\"):    %9.1f ms   floor (bare SQLite read of every row) %8.1f ms   ratio %.2f\n",
                list, floorList, list / floorList);

    double sqlAverage = 0;
    const double floorAverage = best(runs, [&] {
        QElapsedTimer t;
        t.start();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, "SELECT count(*), sum(Tempointercorso) FROM Postazione1", -1, &st, nullptr);
        sqlite3_step(st);
        sqlAverage = std::floor(double(sqlite3_column_int64(st, 1)) / double(sqlite3_column_int64(st, 0)) + 0.5);
        sqlite3_finalize(st);
        return t.nsecsElapsed() / 1e6;
    });
    const double average = best(runs, [&] {
        w.Text3->setText(QStringLiteral("0"));
        QElapsedTimer t;
        t.start();
        w.PushButton3_Click();
        return t.nsecsElapsed() / 1e6;
    });
    if (w.Text3->text().toDouble() != sqlAverage)
        fail("the average differs from SQLite's");
    std::printf("average of the listed calls:   %9.1f ms   floor (SQLite count and sum) %8.1f ms   ratio %.2f   (%s minutes)\n",
                average, floorAverage, average / floorAverage, qPrintable(w.Text3->text()));
    std::printf("memory of the listed table: %ld KiB more at its peak than before listing (%.0f bytes a call)\n",
                maxRssKiB() - rssBefore, double(maxRssKiB() - rssBefore) * 1024.0 / lines);

    const QString dayText = QStringLiteral("15/03/2023");
    const double floorDay = best(runs, [&] {
        QElapsedTimer t;
        t.start();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, "SELECT * FROM Postazione1 WHERE DataChiamata = '2023-03-15 00:00:00' ORDER BY rowid",
                           -1, &st, nullptr);
        int n = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            ++n;
        sqlite3_finalize(st);
        return t.nsecsElapsed() / 1e6;
    });
    const double day = best(runs, [&] {
        w.Text2->setText(dayText);
        QElapsedTimer t;
        t.start();
        w.PushButton1_Click();
        return t.nsecsElapsed() / 1e6;
    });
    std::printf("list one day (%d calls):       %9.1f ms   floor (bare SQLite query of the day) %8.1f ms   ratio %.2f\n",
                w.listedRows(), day, floorDay, day / floorDay);
    sqlite3_close(raw);
    return 0;
}
