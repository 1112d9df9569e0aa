// The stress tool (tools/callstress), run as the child process a person runs: where its logs go,
// the counts it prints against what it did to the call files, and its exit status and messages.
#include "support/Files.h"
#include "support/Processes.h"
#include "support/ProgramFolder.h"
#include "support/TestMain.h"
#include "support/TimeScale.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <optional>
#include <set>
#include <sys/file.h>
#include <unistd.h>

using testsupport::bytesOf;
using testsupport::ProcessId;
using testsupport::ProgramFolder;

namespace {

constexpr int kPresses = 20;   // per counter
const QByteArray kStart = "0,1,1\r\n";

struct Outcome {
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QByteArray out, err;
};

Outcome callstress(const QStringList& arguments)
{
    QProcess p;
    p.start(QStringLiteral(QUEVORA_CALLSTRESS), arguments);
    Outcome o;
    const int limitMs = testsupport::scaled(90000);
    if (!p.waitForFinished(limitMs)) {
        p.kill();
        p.waitForFinished();
        o.err = "callstress did not end within " + QByteArray::number(limitMs / 1000) + " s";
        return o;
    }
    o.status = p.exitStatus();
    o.code = p.exitCode();
    o.out = p.readAllStandardOutput();
    o.err = p.readAllStandardError();
    return o;
}

// "presses=.. failures=.." of the single mode's line; -1, -1 when there is no such line.
std::pair<int, int> pressCounts(const QByteArray& out)
{
    const auto m = QRegularExpression(QStringLiteral("^presses=(\\d+) failures=(\\d+) seconds=[0-9.]+ per_second=[0-9.]+ "
                                                     "max_update_ms=[0-9.]+\\n$"))
                       .match(QString::fromLatin1(out));
    return m.hasMatch() ? std::pair{m.captured(1).toInt(), m.captured(2).toInt()} : std::pair{-1, -1};
}

// The numbers of one counter's log, in its order.
QList<int> logged(const QString& log)
{
    QList<int> numbers;
    for (const QByteArray& line : bytesOf(log).split('\n'))
        if (!line.isEmpty())
            numbers << line.toInt();
    return numbers;
}

// Lays out what a row names in `folder`: "name/" a folder, "name -> target" a symbolic link,
// "name" a file holding an earlier run's number.
void layOut(const ProgramFolder& folder, const QStringList& entries)
{
    for (const QString& e : entries) {
        if (e.endsWith(u'/')) {
            folder.subfolder(e.chopped(1));
        } else if (e.contains(QStringLiteral(" -> "))) {
            const QStringList parts = e.split(QStringLiteral(" -> "));
            QDir().mkpath(QFileInfo(folder.path(parts[0])).absolutePath());
            QVERIFY2(QFile::link(parts[1], folder.path(parts[0])), qPrintable(e));
        } else {
            folder.put(e, "999\n");
        }
    }
}

// The shared file held with the lock every program takes, as a program on another PC holds it.
class HeldLock {
public:
    explicit HeldLock(const QString& path) : fd_(::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC))
    {
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~HeldLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool held() const { return fd_ >= 0; }

private:
    int fd_;
};

// Every file under `dir` (relative path -> bytes; a folder or a link as what it is).
QMap<QString, QByteArray> contentsOf(const QString& dir)
{
    QMap<QString, QByteArray> contents;
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        const QString name = QDir(dir).relativeFilePath(path);
        if (info.isSymLink())
            contents[name] = "<link to " + QFile::encodeName(info.symLinkTarget()) + ">";
        else if (info.isDir())
            contents[name] = "<folder>";
        else
            contents[name] = bytesOf(path);
    }
    return contents;
}

// The checks of a command line refused with the usage: exit status 2, the usage on the standard
// error, nothing printed, and the folder as it was (only its shared file, untouched).
void checkUsage(const Outcome& o, const ProgramFolder& folder)
{
    QCOMPARE(o.status, QProcess::NormalExit);
    QCOMPARE(o.code, 2);
    QVERIFY2(o.err.startsWith("usage: callstress single FOLDER WORKERS PRESSES LOGDIR\n"), o.err.constData());
    QCOMPARE(o.out, QByteArray());
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Nr4All.txt"});
    QCOMPARE(folder.bytes(QStringLiteral("Nr4All.txt")), kStart);
}

// Workers noted while they run, killed when the test leaves them running (a tool whose workers
// outlive it must not leave them pressing after the test).
struct NotedWorkers {
    QList<ProcessId> workers;
    ~NotedWorkers()
    {
        for (const ProcessId& w : workers)
            if (testsupport::running(w))
                ::kill(w.pid, SIGKILL);
    }
};

} // namespace

class CallStressTest : public QObject {
    Q_OBJECT

private slots:
    // Single numbering with the log folder in each state a person may give it: a missing folder is
    // made; one that cannot be made, or a log or stats file that cannot be opened, is refused before
    // the first press, naming it, and the shared file is left as it was.
    void singleLogFolder_data()
    {
        QTest::addColumn<int>("workers");
        QTest::addColumn<QString>("logDir");        // in the folder
        QTest::addColumn<QStringList>("present");   // laid out before the run (layOut)
        QTest::addColumn<QString>("refused");       // the path the message names; empty: the run is made
        QTest::newRow("an empty folder, 3 counters") << 3 << "logs" << QStringList{"logs/"} << "";
        QTest::newRow("a missing folder, 1 counter") << 1 << "logs" << QStringList{} << "";
        QTest::newRow("a missing folder, 8 counters") << 8 << "logs" << QStringList{} << "";
        QTest::newRow("missing folders two deep") << 3 << "new/logs" << QStringList{} << "";
        QTest::newRow("an earlier run's logs, emptied") << 2 << "logs"
            << QStringList{"logs/counter1.log", "logs/counter2.log", "logs/counter1.stats"} << "";
        QTest::newRow("a file in the folder's place") << 3 << "logs" << QStringList{"logs"} << "logs";
        QTest::newRow("a file on the folder's path") << 3 << "file/logs" << QStringList{"file"} << "file/logs";
        QTest::newRow("a log that cannot be opened") << 3 << "logs" << QStringList{"logs/counter3.log/"}
                                                     << "logs/counter3.log";
        QTest::newRow("a stats file that cannot be opened") << 3 << "logs" << QStringList{"logs/counter1.stats/"}
                                                            << "logs/counter1.stats";
    }
    void singleLogFolder()
    {
        QFETCH(int, workers);
        QFETCH(QString, logDir);
        QFETCH(QStringList, present);
        QFETCH(QString, refused);
        ProgramFolder folder;
        folder.put(QStringLiteral("Nr4All.txt"), kStart);
        layOut(folder, present);
        const Outcome o = callstress({"single", folder.path(), QString::number(workers), QString::number(kPresses),
                                      folder.path(logDir)});
        QCOMPARE(o.status, QProcess::NormalExit);
        if (!refused.isEmpty()) {
            QCOMPARE(o.code, 1);
            QVERIFY2(o.err.contains(QFile::encodeName(folder.path(refused))), o.err.constData());
            QCOMPARE(o.out, QByteArray());
            QCOMPARE(folder.bytes(QStringLiteral("Nr4All.txt")), kStart);   // nothing pressed
            return;
        }
        QVERIFY2(o.code == 0, o.err.constData());
        QCOMPARE(o.err, QByteArray());
        const int total = workers * kPresses;
        QCOMPARE(pressCounts(o.out), std::pair(total, 0));
        // Every number 1..total logged once, by the counter the shared file names for the last.
        std::set<int> all;
        int lastCaller = 0;
        for (int k = 1; k <= workers; ++k) {
            const QString base = folder.path(logDir) + QStringLiteral("/counter%1").arg(k);
            const QList<int> numbers = logged(base + QStringLiteral(".log"));
            QCOMPARE(numbers.size(), kPresses);
            for (int n : numbers)
                QVERIFY2(all.insert(n).second, qPrintable(QStringLiteral("%1 logged twice").arg(n)));
            if (numbers.contains(total))
                lastCaller = k;
            QVERIFY2(bytesOf(base + QStringLiteral(".stats")).startsWith(QByteArray::number(kPresses) + " 0 "),
                     bytesOf(base + QStringLiteral(".stats")).constData());
        }
        QCOMPARE(int(all.size()), total);
        QCOMPARE(*all.begin(), 1);
        QCOMPARE(*all.rbegin(), total);
        QCOMPARE(folder.bytes(QStringLiteral("Nr4All.txt")), QByteArray::number(total) + ",3," + QByteArray::number(lastCaller) + "\r\n");
    }

    // Presses made that fail, or whose log cannot be written at the end: every press made is in the
    // printed counts, the exit status is 1, and the standard error says what failed.
    void singleCountsEveryPress_data()
    {
        QTest::addColumn<QByteArray>("shared");     // Nr4All.txt; empty: none
        QTest::addColumn<bool>("held");             // held by another program all along
        QTest::addColumn<QStringList>("present");   // laid out before the run (layOut)
        QTest::addColumn<int>("presses");           // per counter
        QTest::addColumn<bool>("called");           // the presses called numbers
        QTest::addColumn<QString>("unlogged");      // the log that lacks its numbers
        QTest::addColumn<QStringList>("said");      // on the standard error
        const QString full = QStringLiteral(" -> /dev/full");
        QTest::newRow("a log on a full disk") << kStart << false << QStringList{"logs/counter2.log" + full} << kPresses
            << true << "counter2.log" << QStringList{"logs/counter2.log", "No space left on device"};
        QTest::newRow("a stats file on a full disk") << kStart << false << QStringList{"logs/counter3.stats" + full}
            << kPresses << true << "" << QStringList{"logs/counter3.stats", "No space left on device"};
        QTest::newRow("no shared file") << QByteArray() << false << QStringList{"logs/"} << kPresses << false << ""
            << QStringList{"Nr4All.txt", "missing"};
        QTest::newRow("a shared file without a call line") << QByteArray("x\r\n") << false << QStringList{"logs/"} << kPresses
            << false << "" << QStringList{"Nr4All.txt", "not a call line"};
        QTest::newRow("the shared file held for the whole wait") << kStart << true << QStringList{"logs/"} << 1 << false << ""
            << QStringList{"Nr4All.txt", "held by another program"};
    }
    void singleCountsEveryPress()
    {
        QFETCH(QByteArray, shared);
        QFETCH(bool, held);
        QFETCH(QStringList, present);
        QFETCH(int, presses);
        QFETCH(bool, called);
        QFETCH(QString, unlogged);
        QFETCH(QStringList, said);
        constexpr int workers = 3;
        ProgramFolder folder;
        if (!shared.isEmpty())
            folder.put(QStringLiteral("Nr4All.txt"), shared);
        layOut(folder, present);
        std::optional<HeldLock> lock;
        if (held) {
            lock.emplace(folder.path(QStringLiteral("Nr4All.txt")));
            QVERIFY(lock->held());
        }
        const QString logs = folder.path(QStringLiteral("logs"));
        const Outcome o = callstress({"single", folder.path(), QString::number(workers), QString::number(presses), logs});
        lock.reset();
        QCOMPARE(o.status, QProcess::NormalExit);
        QCOMPARE(o.code, 1);
        const int total = workers * presses;
        QCOMPARE(pressCounts(o.out), std::pair(total, called ? 0 : total));
        for (const QString& s : said)
            QVERIFY2(o.err.contains(s.toUtf8()), o.err.constData());
        // What the shared file and the logs hold: the presses that called, each logged once,
        // but in the log that could not be written.
        const QByteArray after = folder.bytes(QStringLiteral("Nr4All.txt"));
        if (called)
            QVERIFY2(after.startsWith(QByteArray::number(total) + ",3,"), after.constData());
        else
            QCOMPARE(after, shared.isEmpty() ? QByteArray("<unreadable>") : shared);
        std::set<int> all;
        for (int k = 1; k <= workers; ++k) {
            const QString log = QStringLiteral("counter%1.log").arg(k);
            if (log == unlogged)
                continue;
            const QList<int> numbers = logged(logs + u'/' + log);
            QCOMPARE(numbers.size(), called ? presses : 0);
            for (int n : numbers)
                QVERIFY(all.insert(n).second);
        }
        if (called)
            QCOMPARE(int(all.size()), unlogged.isEmpty() ? total : total - presses);
    }

    // A counter's file rewritten for a moment: the printed count and last number are the writes
    // made, also when none could be made (the folder missing: exit status 1, the file named).
    void counterWrites_data()
    {
        QTest::addColumn<int>("counter");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("folderThere");
        for (const char* mode : {"same", "torn", "rising"}) {
            QTest::addRow("%s, counter 1", mode) << 1 << mode << true;
            QTest::addRow("%s, counter 8", mode) << 8 << mode << true;
            QTest::addRow("%s, no folder", mode) << 3 << mode << false;
        }
    }
    void counterWrites()
    {
        QFETCH(int, counter);
        QFETCH(QString, mode);
        QFETCH(bool, folderThere);
        ProgramFolder folder;
        const QString where = folderThere ? folder.path() : folder.path(QStringLiteral("gone"));
        const Outcome o = callstress({"counter", where, QString::number(counter), "0.3", mode});
        QCOMPARE(o.status, QProcess::NormalExit);
        const auto m = QRegularExpression(QStringLiteral("^writes=(\\d+) last=(\\d+)\\n$")).match(QString::fromLatin1(o.out));
        QVERIFY2(m.hasMatch(), o.out.constData());
        const int writes = m.captured(1).toInt(), last = m.captured(2).toInt();
        const QString file = where + QStringLiteral("/NrTTx%1.txt").arg(counter);
        if (!folderThere) {
            QCOMPARE(o.code, 1);
            QVERIFY2(o.err.contains(QFile::encodeName(file)), o.err.constData());
            QCOMPARE(writes, 0);
            QCOMPARE(last, 0);
            return;
        }
        QVERIFY2(o.code == 0, o.err.constData());
        QCOMPARE(o.err, QByteArray());
        QVERIFY(writes > 0);
        const QByteArray bytes = bytesOf(file);
        if (mode == u"rising") {
            QCOMPARE(last, writes);
            QCOMPARE(bytes, QByteArray::number(last) + ",3\r\n");
        } else {
            QCOMPARE(last, 5);
            const QList<QByteArray> written = mode == u"same"
                ? QList<QByteArray>{"5,3\r\n", "5,2\r\n", "005,3\r\n", "5,3,extra\r\n"}
                : QList<QByteArray>{"5,3\r\n", "5,2\r\n"};
            QCOMPARE(bytes, written[(writes - 1) % written.size()]);   // the last one written
        }
    }

    // A run refused because one counter's log or stats file cannot be opened (a folder in its place,
    // a link that goes round in a circle, a link into a folder that is not there: refused to root
    // too) leaves the earlier run's logs and stats files byte for byte as they were, those of the
    // counters before it and after it alike, and adds nothing to the log folder.
    void refusedRunKeepsTheLogs_data()
    {
        QTest::addColumn<int>("workers");
        QTest::addColumn<QString>("blocked");   // in the log folder
        QTest::addColumn<QString>("how");       // "folder", "loop" or "dangling"
        QTest::newRow("1 counter, its log a folder") << 1 << "counter1.log" << "folder";
        QTest::newRow("1 counter, its stats a loop") << 1 << "counter1.stats" << "loop";
        QTest::newRow("8 counters, the first log dangling") << 8 << "counter1.log" << "dangling";
        QTest::newRow("8 counters, the first stats a folder") << 8 << "counter1.stats" << "folder";
        QTest::newRow("8 counters, the last log a folder") << 8 << "counter8.log" << "folder";
        QTest::newRow("8 counters, the last log a loop") << 8 << "counter8.log" << "loop";
        QTest::newRow("8 counters, the last stats dangling") << 8 << "counter8.stats" << "dangling";
        QTest::newRow("3 counters, the last stats a folder") << 3 << "counter3.stats" << "folder";
    }
    void refusedRunKeepsTheLogs()
    {
        QFETCH(int, workers);
        QFETCH(QString, blocked);
        QFETCH(QString, how);
        ProgramFolder folder;
        folder.put(QStringLiteral("Nr4All.txt"), kStart);
        const QString logs = folder.subfolder(QStringLiteral("logs"));
        for (int k = 1; k <= workers; ++k) {
            const QString log = QStringLiteral("counter%1.log").arg(k), stats = QStringLiteral("counter%1.stats").arg(k);
            if (log != blocked)
                folder.put(QStringLiteral("logs/") + log, QByteArray::number(100 * k + 1) + "\n" + QByteArray::number(100 * k + 2) + "\n");
            if (stats != blocked)
                folder.put(QStringLiteral("logs/") + stats, QByteArray::number(k) + " 0 17 4200\n");
        }
        const QString path = logs + u'/' + blocked;
        if (how == u"folder")
            folder.subfolder(QStringLiteral("logs/") + blocked);
        else
            QVERIFY(QFile::link(how == u"loop" ? blocked : QStringLiteral("gone/") + blocked, path));
        const QMap<QString, QByteArray> before = contentsOf(logs);
        const Outcome o = callstress({"single", folder.path(), QString::number(workers), QString::number(kPresses), logs});
        QCOMPARE(o.status, QProcess::NormalExit);
        QCOMPARE(o.code, 1);
        QVERIFY2(o.err.contains("cannot write the log " + QFile::encodeName(path)), o.err.constData());
        QCOMPARE(o.out, QByteArray());
        QCOMPARE(contentsOf(logs), before);
        QCOMPARE(folder.bytes(QStringLiteral("Nr4All.txt")), kStart);   // nothing pressed
    }

    // The workers end with the tool however it ends, killed included, within a short while, and
    // leave the shared file a whole call line: a worker killed in the middle of a press has written
    // its new file beside the shared one, not over it.
    void workersEndWithTheTool_data()
    {
        QTest::addColumn<int>("workers");
        QTest::addColumn<int>("signal");
        for (int workers : {1, 8})
            for (int sig : {SIGKILL, SIGTERM, SIGINT, SIGHUP})
                QTest::addRow("%d counters, %s", workers, sigabbrev_np(sig)) << workers << sig;
    }
    void workersEndWithTheTool()
    {
        QFETCH(int, workers);
        QFETCH(int, signal);
        ProgramFolder folder;
        folder.put(QStringLiteral("Nr4All.txt"), kStart);
        QProcess tool;
        // A run far longer than the test: the most presses the tool takes.
        tool.start(QStringLiteral(QUEVORA_CALLSTRESS), {"single", folder.path(), QString::number(workers), "10000000",
                                                        folder.path(QStringLiteral("logs"))});
        QVERIFY(tool.waitForStarted());
        NotedWorkers noted;
        // All the workers there and pressing.
        QDeadlineTimer started(testsupport::scaled(20000));
        while (!started.hasExpired()) {
            noted.workers = testsupport::childrenOf(pid_t(tool.processId()));
            if (noted.workers.size() == workers && folder.bytes(QStringLiteral("Nr4All.txt")) != kStart)
                break;
            QTest::qWait(20);
        }
        QCOMPARE(noted.workers.size(), workers);
        QVERIFY(folder.bytes(QStringLiteral("Nr4All.txt")) != kStart);
        QTest::qWait(200);   // well into the presses
        QCOMPARE(::kill(pid_t(tool.processId()), signal), 0);
        QVERIFY(tool.waitForFinished(testsupport::scaled(10000)));
        QCOMPARE(tool.exitStatus(), QProcess::CrashExit);
        const int endMs = testsupport::scaled(5000);
        QDeadlineTimer ended(endMs);
        const auto left = [&] {
            QStringList running;
            for (const ProcessId& w : noted.workers)
                if (testsupport::running(w))
                    running << QString::number(w.pid);
            return running;
        };
        while (!left().isEmpty() && !ended.hasExpired())
            QTest::qWait(20);
        QVERIFY2(left().isEmpty(), qPrintable(QStringLiteral("still running %1 ms after the tool ended: ").arg(endMs) + left().join(u' ')));
        const auto line = QRegularExpression(QStringLiteral("^([1-9]\\d*),3,([1-8])\r\n$"))
                              .match(QString::fromLatin1(folder.bytes(QStringLiteral("Nr4All.txt"))));
        QVERIFY2(line.hasMatch(), folder.bytes(QStringLiteral("Nr4All.txt")).constData());
        QVERIFY(line.captured(2).toInt() <= workers);
        // The file stays as the last whole press left it.
        const QByteArray after = folder.bytes(QStringLiteral("Nr4All.txt"));
        QTest::qWait(100);
        QCOMPARE(folder.bytes(QStringLiteral("Nr4All.txt")), after);
    }

    // A command line the tool does not take: the usage on the standard error, exit status 2, and
    // no file touched.
    void usage_data()
    {
        QTest::addColumn<QStringList>("arguments");   // "F": the folder
        QTest::newRow("nothing") << QStringList{};
        QTest::newRow("unknown mode") << QStringList{"double", "F", "3", "10", "F/logs"};
        QTest::newRow("single, a word short") << QStringList{"single", "F", "3", "10"};
        QTest::newRow("single, a word over") << QStringList{"single", "F", "3", "10", "F/logs", "x"};
        QTest::newRow("single, 0 counters") << QStringList{"single", "F", "0", "10", "F/logs"};
        QTest::newRow("single, 9 counters") << QStringList{"single", "F", "9", "10", "F/logs"};
        QTest::newRow("single, 0 presses") << QStringList{"single", "F", "3", "0", "F/logs"};
        QTest::newRow("counter, a word short") << QStringList{"counter", "F", "3", "1"};
        QTest::newRow("counter 0") << QStringList{"counter", "F", "0", "1", "same"};
        QTest::newRow("counter 9") << QStringList{"counter", "F", "9", "1", "same"};
        QTest::newRow("counter, 0 seconds") << QStringList{"counter", "F", "3", "0", "same"};
        QTest::newRow("counter, unknown way") << QStringList{"counter", "F", "3", "1", "slow"};
    }
    void usage()
    {
        QFETCH(QStringList, arguments);
        ProgramFolder folder;
        folder.put(QStringLiteral("Nr4All.txt"), kStart);
        for (QString& a : arguments)
            if (a == u"F" || a.startsWith(QLatin1String("F/")))
                a = folder.path() + a.mid(1);
        checkUsage(callstress(arguments), folder);
    }

    // Each number of the command line, wholly a number in its range or refused with the usage as a
    // wrong word count is. An accepted line is seen by the tool going on to the folders: single
    // numbering then stops at a log folder that cannot be made (a file on its path), a counter's
    // rewrites at the missing folder, both with exit status 1 and before any press or write.
    void numbers_data()
    {
        QTest::addColumn<QStringList>("arguments");   // "F": the folder
        QTest::addColumn<bool>("accepted");
        const auto single = [](const QString& workers, const QString& presses) {
            return QStringList{"single", "F", workers, presses, "F/Nr4All.txt/logs"};
        };
        const auto counter = [](const QString& k, const QString& seconds) {
            return QStringList{"counter", "F/gone", k, seconds, "same"};
        };
        for (const char* good : {"1", "8", "3", "03"})
            QTest::addRow("single, %s counters", good) << single(good, "10") << true;
        for (const char* bad : {"0", "9", "00", "-3", "+3", "3x", "x", " 3", "3 ", "3.0", "", "0x3", "4294967299",
                                "99999999999999999999"})
            QTest::addRow("single, counters \"%s\"", bad) << single(bad, "10") << false;
        for (const char* good : {"1", "10000000", "0010"})
            QTest::addRow("single, %s presses", good) << single("3", good) << true;
        for (const char* bad : {"0", "-1", "12x", "1e3", "1.5", "10000001", "2147483647", "2147483648", "4294967306",
                                "99999999999999999999", "", " 5", "5\n"})
            QTest::addRow("single, presses \"%s\"", QByteArray(bad).replace('\n', "\\n").constData())
                << single("3", bad) << false;
        for (const char* good : {"1", "8", "05"})
            QTest::addRow("counter %s", good) << counter(good, "1") << true;
        for (const char* bad : {"0", "9", "-1", "3x", "", "1.0", "4294967297"})
            QTest::addRow("counter \"%s\"", bad) << counter(bad, "1") << false;
        for (const char* good : {"0.3", "1", ".5", "4.", "0.001", "86400", "86400.0"})
            QTest::addRow("counter, %s seconds", good) << counter("3", good) << true;
        for (const char* bad : {"0", "0.0", ".", "-1", "+1", "1x", "1e3", "inf", "nan", "0x1", "86400.5", "86401", "",
                                " 1", "1..2", "1.2.3", "1,5"})
            QTest::addRow("counter, seconds \"%s\"", bad) << counter("3", bad) << false;
    }
    void numbers()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, accepted);
        ProgramFolder folder;
        folder.put(QStringLiteral("Nr4All.txt"), kStart);
        for (QString& a : arguments)
            if (a == u"F" || a.startsWith(QLatin1String("F/")))
                a = folder.path() + a.mid(1);
        const Outcome o = callstress(arguments);
        if (!accepted) {
            checkUsage(o, folder);
            return;
        }
        QCOMPARE(o.status, QProcess::NormalExit);
        QCOMPARE(o.code, 1);
        QVERIFY2(!o.err.contains("usage"), o.err.constData());
        if (arguments[0] == u"single") {
            QVERIFY2(o.err.contains("cannot make the log folder " + QFile::encodeName(arguments[4])), o.err.constData());
            QCOMPARE(o.out, QByteArray());
        } else {
            QVERIFY2(o.err.contains("cannot write " + QFile::encodeName(arguments[1])), o.err.constData());
            QCOMPARE(o.out, QByteArray("writes=0 last=0\n"));
        }
        QCOMPARE(folder.bytes(QStringLiteral("Nr4All.txt")), kStart);
    }
};

QUEVORA_TEST(CallStressTest)
#include "CallStressTest.moc"
