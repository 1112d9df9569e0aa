// The call-file readers fed bad files: empty, short, binary, huge, negative and oversized numbers,
// a state that is no number, quotes in odd places, CR-only line ends, byte-order marks. Each case
// states what the reader returns: nullopt ("not readable now") or the documented fields and values.
// No case may crash, and the huge files are read in a child process whose time and memory are
// measured.
#include "Robustness.h"
#include "support/TestMain.h"

#include "platform/files/ExclusiveFile.h"
#include "platform/files/TextFile.h"
#include "records/CallFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <future>
#include <memory>
#include <thread>
#include <limits>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {
namespace {

// Built with AddressSanitizer (scripts/sanitize): its shadow memory and its quarantine of freed
// memory (this program's 50 MB test file among it, counted in the reader's peak through the fork)
// make a process's resident memory no measure of what the reader keeps: the memory bound is the
// normal build's to check.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kAddressSanitizer = true;
#else
// In a normal build, runReader limits the child's address space and hugeFile checks the child's
// peak memory. Both are skipped when this is true.
constexpr bool kAddressSanitizer = false;
#endif

// Numbers past the 64-bit range, or written like 1E999, are expected to come out at these two ends
// rather than wrap.
constexpr qint64 kInt64Max = std::numeric_limits<qint64>::max();
constexpr qint64 kInt64Min = std::numeric_limits<qint64>::min();

// Writes all of bytes, truncating any earlier content. Fails the test if the file will not open or
// the write is short.
void put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// The bytes of a literal that holds NULs, to its end and no further (the terminating NUL left out).
template <size_t N>
QByteArray raw(const char (&literal)[N])
{
    // N counts the terminating NUL, so N - 1 keeps every byte before it, embedded NULs included.
    // raw("12\0,3\r\n") gives 7 bytes, where QByteArray from a plain pointer would stop after
    // "12".
    return QByteArray(literal, qsizetype(N - 1));
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    // A file that can't be opened gives a marker text, which then fails the comparison with the
    // bytes that were written.
    if (!f.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return f.readAll();
}

// A field as a short printable text: its length and its first characters.
QString brief(const QString& field)
{
    // At most twelve characters, with control characters and blanks turned into '_', so a summary
    // stays on one line: the field "1 2" gives "3:1_2".
    QString shown = field.left(12);
    for (QChar& c : shown)
        if (c.unicode() < 0x20 || c == u' ')
            c = u'_';
    return QStringLiteral("%1:%2").arg(field.size()).arg(shown);
}

QString summary(const std::optional<records::CounterCall>& call)
{
    if (!call)
        return QStringLiteral("none");
    // The first arg fills both texts at once; the numbers follow as %3 and %4.
    return QStringLiteral("%1 %2 n=%3 s=%4").arg(brief(call->numberText), brief(call->stateText))
        .arg(call->number()).arg(call->state());
}

QString summary(const std::optional<records::SharedCall>& call)
{
    if (!call)
        return QStringLiteral("none");
    return QStringLiteral("%1 %2 %3 n=%4 s=%5 c=%6")
        .arg(brief(call->numberText), brief(call->stateText), brief(call->counterText))
        .arg(call->number()).arg(call->state()).arg(call->counter());
}

QString summary(const std::optional<records::ConsolePath>& path)
{
    if (!path)
        return QStringLiteral("none");
    return QStringLiteral("%1 %2 c=%3").arg(brief(path->folderText), brief(path->counterText)).arg(path->counter());
}

// Runs this program as "--child read <reader> <path>" under an address-space limit; gives what it
// printed, its exit status and the time and peak memory it used.
struct ChildRun {
    QString output;
    // Stays -1 until wait4 stores the child's status.
    int status = -1;
    double seconds = 0;
    // Peak resident memory in kilobytes, as Linux reports ru_maxrss; callers divide by 1024 for
    // MB.
    long maxRssKb = 0;
};

ChildRun runReader(const QString& reader, const QString& path)
{
    ChildRun run;
    // O_CLOEXEC keeps both pipe ends out of the exec'd program. The dup2 below gives the write end
    // a new descriptor 1 without that flag, so only standard output survives the exec.
    int out[2];
    // Without a pipe nothing runs, and the caller sees status -1 and no output.
    if (::pipe2(out, O_CLOEXEC) != 0)
        return run;
    // The arguments are built before the fork, so the child only has to call setrlimit, dup2,
    // execv and _exit.
    const QByteArray self = QFile::encodeName(QCoreApplication::applicationFilePath());
    const QByteArray readerArg = reader.toLatin1();
    const QByteArray pathArg = QFile::encodeName(path);
    // Timed from before the fork, so the seconds include starting the child program, not only the
    // read.
    timeval start;
    ::gettimeofday(&start, nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // A reader gone wild fails here instead of swapping the machine (under AddressSanitizer,
        // whose shadow memory takes terabytes of address space, its own limit of the same size:
        // tests/robustness/CMakeLists.txt).
        if (!kAddressSanitizer) {
            // 3 << 30 is 3 GiB, set as both the soft and the hard limit so the child can't raise
            // it.
            rlimit limit{rlim_t(3) << 30, rlim_t(3) << 30};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        ::dup2(out[1], 1);
        const char* args[] = {self.constData(), "--child", "read", readerArg.constData(), pathArg.constData(), nullptr};
        ::execv(self.constData(), const_cast<char* const*>(args));
        ::_exit(127);
    }
    ::close(out[1]);
    QByteArray printed;
    char buffer[4096];
    // read returns 0 only once every write end is closed. That is why the parent closes its own
    // copy just above; the child's copy closes when it exits.
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) != 0;) {
        // An interrupted read is retried; any other error stops collecting output.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        printed.append(buffer, n);
    }
    ::close(out[0]);
    // wait4 reaps this child alone and fills usage with its resources, its peak memory among them.
    rusage usage{};
    ::wait4(pid, &run.status, 0, &usage);
    timeval end;
    ::gettimeofday(&end, nullptr);
    // Seconds and microseconds are subtracted separately: a start of 10 s 900000 us and an end of
    // 12 s 100000 us give 2 + (-0.8) = 1.2 s.
    run.seconds = double(end.tv_sec - start.tv_sec) + double(end.tv_usec - start.tv_usec) / 1e6;
    run.maxRssKb = usage.ru_maxrss;
    // trimmed drops the newline that childRead prints after its line.
    run.output = QString::fromLatin1(printed).trimmed();
    return run;
}

} // namespace

// Runs in the child: reads path with one reader and prints its summary. An unknown reader name
// gives exit code 64 and prints nothing.
int childRead(const QString& reader, const QString& path)
{
    QString line;
    if (reader == QLatin1String("counter")) {
        line = summary(records::CounterCallFile::read(path));
    } else if (reader == QLatin1String("shared")) {
        // Only the call is printed, so a failed lock prints "none", as a missing call does.
        line = summary(records::SharedCallFile::readLocked(path, files::LockWait{0}).call);
    } else if (reader == QLatin1String("path")) {
        line = summary(records::ConsolePathRecord::read(path));
    } else {
        return 64;
    }
    std::printf("%s\n", line.toLatin1().constData());
    return 0;
}

} // namespace testsupport

using namespace testsupport;

// ---- per-counter files ----------------------------------------------------------------------

void BadInputTest::counterFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");  // summary(): texts as length:start, then the values

    // Fewer than two fields on the first line give none: an empty file, a lone line end, blanks,
    // or one field with or without a line end.
    QTest::newRow("empty") << QByteArray() << "none";
    QTest::newRow("line end only") << QByteArray("\r\n") << "none";
    QTest::newRow("blanks and tab only") << QByteArray("   \t \r\n") << "none";
    QTest::newRow("short: one field") << QByteArray("12\r\n") << "none";
    QTest::newRow("short: one field, no line end") << QByteArray("12") << "none";
    QTest::newRow("short: one byte") << QByteArray("7") << "none";
    // A missing state after the comma counts as state 0.
    QTest::newRow("trailing comma: empty state") << QByteArray("12,\r\n") << "2:12 0: n=12 s=0";
    QTest::newRow("only a comma") << QByteArray(",") << "0: 0: n=0 s=0";
    QTest::newRow("negative number") << QByteArray("-5,3\r\n") << "2:-5 1:3 n=-5 s=3";
    QTest::newRow("negative state") << QByteArray("5,-1\r\n") << "1:5 2:-1 n=5 s=-1";
    QTest::newRow("Long minimum") << QByteArray("-2147483648,3\r\n") << "11:-2147483648 1:3 n=-2147483648 s=3";
    // The number is not held to the int32 range: 2^31 and 2^32 come back as written.
    QTest::newRow("number 2^31") << QByteArray("2147483648,3\r\n") << "10:2147483648 1:3 n=2147483648 s=3";
    QTest::newRow("number 2^32") << QByteArray("4294967296,1\r\n") << "10:4294967296 1:1 n=4294967296 s=1";
    // The text is 20 characters long, but brief shows only its first 12. The value saturates at
    // the 64-bit maximum.
    QTest::newRow("number beyond 2^63")
        << QByteArray("99999999999999999999,3\r\n") << QStringLiteral("20:999999999999 1:3 n=%1 s=3").arg(kInt64Max);
    QTest::newRow("number 1E999") << QByteArray("1E999,3\r\n") << QStringLiteral("5:1E999 1:3 n=%1 s=3").arg(kInt64Max);
    QTest::newRow("number -1E999") << QByteArray("-1E999,3\r\n") << QStringLiteral("6:-1E999 1:3 n=%1 s=3").arg(kInt64Min);
    QTest::newRow("state 2^31-1") << QByteArray("5,2147483647\r\n") << "1:5 10:2147483647 n=5 s=2147483647";
    // The state is held to int32: past either end it counts as 0, as text with no number does.
    QTest::newRow("state 2^31: no Long, 0") << QByteArray("5,2147483648\r\n") << "1:5 10:2147483648 n=5 s=0";
    QTest::newRow("state -2^31-1: no Long, 0") << QByteArray("5,-2147483649\r\n") << "1:5 11:-2147483649 n=5 s=0";
    QTest::newRow("state abc") << QByteArray("5,abc\r\n") << "1:5 3:abc n=5 s=0";
    QTest::newRow("number abc") << QByteArray("abc,3\r\n") << "3:abc 1:3 n=0 s=3";
    // A fractional state rounds half to even, 2.5 to 2 and 3.5 to 4. A fractional number is cut
    // toward zero, 9.99 to 9.
    QTest::newRow("state 2.5 rounds to even") << QByteArray("5,2.5\r\n") << "1:5 3:2.5 n=5 s=2";
    QTest::newRow("state 3.5 rounds to even") << QByteArray("5,3.5\r\n") << "1:5 3:3.5 n=5 s=4";
    QTest::newRow("number 9.99 truncated") << QByteArray("9.99,3\r\n") << "4:9.99 1:3 n=9 s=3";
    // The &H prefix is read as hexadecimal; the next row expects &HFFFF to come out as -1.
    QTest::newRow("hex state") << QByteArray("5,&H3\r\n") << "1:5 3:&H3 n=5 s=3";
    QTest::newRow("hex FFFF is -1") << QByteArray("&HFFFF,3\r\n") << "6:&HFFFF 1:3 n=-1 s=3";
    // The blank inside "1 2" is skipped when the number is read but stays in its text.
    QTest::newRow("blank inside number") << QByteArray("1 2,3\r\n") << "3:1_2 1:3 n=12 s=3";
    QTest::newRow("quoted fields") << QByteArray("\"12\",\"3\"\r\n") << "2:12 1:3 n=12 s=3";
    // Quotes keep the comma in the field's text, yet the number is read only up to that comma,
    // giving 1.
    QTest::newRow("quoted comma") << QByteArray("\"1,2\",3\r\n") << "3:1,2 1:3 n=1 s=3";
    // An unclosed quote runs to the end of the line, leaving one field and so none.
    QTest::newRow("unterminated quote: one field") << QByteArray("\"12,3\r\n") << "none";
    // Text after a closing quote and before the comma is dropped.
    QTest::newRow("junk after closing quote") << QByteArray("\"12\"x,3\r\n") << "2:12 1:3 n=12 s=3";
    QTest::newRow("quote inside a number") << QByteArray("1\"2,3\r\n") << "3:1\"2 1:3 n=1 s=3";
    QTest::newRow("lone quote") << QByteArray("\"") << "none";
    // A lone CR ends a line, and only the first line is read.
    QTest::newRow("CR-only line ends") << QByteArray("12,3\r13,2\r") << "2:12 1:3 n=12 s=3";
    QTest::newRow("LF-only line end") << QByteArray("12,3\n") << "2:12 1:3 n=12 s=3";
    // A line end before anything leaves the first line empty, and the second line is never read.
    QTest::newRow("CR before the line") << QByteArray("\r12,3\r\n") << "none";
    QTest::newRow("line end in the middle") << QByteArray("12\r\n,3\r\n") << "none";
    // The byte-order mark is not removed. Its three bytes are read as three ANSI characters in
    // front of the digits, so the number reads as 0.
    QTest::newRow("UTF-8 BOM: number 0") << QByteArray("\xEF\xBB\xBF" "12,3\r\n") << "5:\u00EF\u00BB\u00BF12 1:3 n=0 s=3";
    // Read byte by byte: each NUL becomes a character shown as '_', and neither field reads as a
    // number.
    QTest::newRow("UTF-16 BOM and text")
        << raw("\xFF\xFE" "1\0002\000,\0003\000\r\000\n\000") << "6:\u00FF\u00FE1_2_ 3:_3_ n=0 s=0";
    // The NUL stays in the text, which is three characters long, but the number still reads as 12.
    QTest::newRow("NUL after the number") << raw("12\0,3\r\n") << "3:12_ 1:3 n=12 s=3";
    // Bytes map one to one to characters: 0x80 comes out as U+20AC, control bytes below 0x20 show
    // as '_' in the summary, and nothing reads as a number.
    QTest::newRow("binary garbage")
        << raw("\x00\x01\xFF\xFE\x80\x9D,\x7F\x1B\x8D") << "6:__\u00FF\u00FE\u20AC\u009D 3:\u007F_\u008D n=0 s=0";
    // Byte 10, a line end, comes before the first comma at byte 44. The first line, bytes 0 to 9,
    // therefore holds one field.
    QTest::newRow("all bytes 0..255")
        << [] { QByteArray b; for (int i = 0; i < 256; ++i) b += char(i); return b; }() << "none";
}

void BadInputTest::counterFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath("NrTTx1.txt");
    put(path, bytes);
    QCOMPARE(summary(records::CounterCallFile::read(path)), expected);
    QCOMPARE(bytesOf(path), bytes);  // reading changes nothing
}

// ---- the shared file ------------------------------------------------------------------------

void BadInputTest::sharedFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << QByteArray() << "none";
    // The shared file needs three fields on its first line; a third value on the next line does
    // not count.
    QTest::newRow("short: two fields") << QByteArray("41,3\r\n") << "none";
    QTest::newRow("short: two fields and a line") << QByteArray("41,3\r\n2\r\n") << "none";
    // Fields past the third are ignored.
    QTest::newRow("more fields: first three") << QByteArray("41,3,2,9,\"x\"\r\n") << "2:41 1:3 1:2 n=41 s=3 c=2";
    // Here "03" counts as counter 3, unlike in the console path record below.
    QTest::newRow("counter 03 counts as 3") << QByteArray("41,3,03\r\n") << "2:41 1:3 2:03 n=41 s=3 c=3";
    QTest::newRow("counter 9") << QByteArray("41,3,9\r\n") << "2:41 1:3 1:9 n=41 s=3 c=9";
    QTest::newRow("counter -1") << QByteArray("41,3,-1\r\n") << "2:41 1:3 2:-1 n=41 s=3 c=-1";
    // The counter, like the state, is held to int32 and counts as 0 past it; the number in the
    // "beyond 2^31" row is not held.
    QTest::newRow("counter beyond 2^31: 0") << QByteArray("41,3,2147483648\r\n") << "2:41 1:3 10:2147483648 n=41 s=3 c=0";
    QTest::newRow("state abc") << QByteArray("41,abc,2\r\n") << "2:41 3:abc 1:2 n=41 s=0 c=2";
    QTest::newRow("negative number") << QByteArray("-41,3,2\r\n") << "3:-41 1:3 1:2 n=-41 s=3 c=2";
    QTest::newRow("number beyond 2^31") << QByteArray("3000000000,3,2\r\n") << "10:3000000000 1:3 1:2 n=3000000000 s=3 c=2";
    QTest::newRow("empty fields") << QByteArray(",,\r\n") << "0: 0: 0: n=0 s=0 c=0";
    QTest::newRow("quoted fields") << QByteArray("\"41\",\"3\",\"2\"\r\n") << "2:41 1:3 1:2 n=41 s=3 c=2";
    QTest::newRow("unterminated quote eats the line") << QByteArray("41,\"3,2\r\n") << "none";
    QTest::newRow("CR-only line ends") << QByteArray("41,3,2\r42,3,2\r") << "2:41 1:3 1:2 n=41 s=3 c=2";
    // As in the counter file, the mark stays in the number's text and the number reads as 0.
    QTest::newRow("UTF-8 BOM") << QByteArray("\xEF\xBB\xBF" "41,3,2\r\n") << "5:\u00EF\u00BB\u00BF41 1:3 1:2 n=0 s=3 c=2";
    QTest::newRow("binary garbage")
        << raw("\x01\x02,\xFF,\x00\x80") << "2:__ 1:\u00FF 2:_\u20AC n=0 s=0 c=0";
}

void BadInputTest::sharedFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath("Nr4All.txt");
    put(path, bytes);

    // parse works on the bytes alone. The locked read, the unlocked read and the update below must
    // all give the same summary from the file.
    QCOMPARE(summary(records::SharedCallFile::parse(bytes)), expected);
    const auto locked = records::SharedCallFile::readLocked(path, files::LockWait{0});
    // A wait of 0 still gives Ok, since nothing else holds the file.
    QCOMPARE(locked.status, files::LockStatus::Ok);
    QCOMPARE(summary(locked.call), expected);
    const auto unlocked = records::SharedCallFile::readUnlocked(path);
    QCOMPARE(unlocked.status, files::LockStatus::Ok);
    QCOMPARE(summary(unlocked.call), expected);

    // A writer's update sees the same line, and writing nothing leaves the file as it was.
    QString seen = QStringLiteral("<not called>");
    const files::LockStatus status = records::ExclusiveUpdate(
        path,
        [&](const std::optional<records::SharedCall>& current) -> std::optional<records::SharedCallValues> {
            seen = summary(current);
            // Returning nullopt asks the update to write nothing.
            return std::nullopt;
        },
        files::LockWait{0});
    QCOMPARE(status, files::LockStatus::Ok);
    QCOMPARE(seen, expected);
    QCOMPARE(bytesOf(path), bytes);
}

// ---- the console path record ----------------------------------------------------------------

void BadInputTest::pathRecord_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << QByteArray() << "none";
    // A folder with no counter field gives none.
    QTest::newRow("folder only") << QByteArray("\"/srv/q\"\r\n") << "none";
    QTest::newRow("folder and counter") << QByteArray("\"/srv/q\",3\r\n") << "6:/srv/q 1:3 c=3";
    // In these rows a counter comes only from a plain digit such as 1 to 5. A leading zero, a
    // decimal point, 0, 9, a sign, letters and a value past 32 bits all give c=0, while the text
    // is kept.
    QTest::newRow("counter 03 names none") << QByteArray("\"/srv/q\",03\r\n") << "6:/srv/q 2:03 c=0";
    QTest::newRow("counter 3.0 names none") << QByteArray("\"/srv/q\",3.0\r\n") << "6:/srv/q 3:3.0 c=0";
    QTest::newRow("counter 9 names none") << QByteArray("\"/srv/q\",9\r\n") << "6:/srv/q 1:9 c=0";
    QTest::newRow("counter 0 names none") << QByteArray("\"/srv/q\",0\r\n") << "6:/srv/q 1:0 c=0";
    QTest::newRow("counter -1 names none") << QByteArray("\"/srv/q\",-1\r\n") << "6:/srv/q 2:-1 c=0";
    QTest::newRow("counter abc names none") << QByteArray("\"/srv/q\",abc\r\n") << "6:/srv/q 3:abc c=0";
    QTest::newRow("counter 2^32+3 names none") << QByteArray("\"/srv/q\",4294967299\r\n") << "6:/srv/q 10:4294967299 c=0";
    // Blanks around the counter are trimmed from its text before it is read.
    QTest::newRow("blanks around the counter") << QByteArray("\"/srv/q\",  3  \r\n") << "6:/srv/q 1:3 c=3";
    QTest::newRow("empty counter") << QByteArray("\"/srv/q\",\r\n") << "6:/srv/q 0: c=0";
    // The folder need not be quoted.
    QTest::newRow("unquoted folder") << QByteArray("/srv/q,2\r\n") << "6:/srv/q 1:2 c=2";
    QTest::newRow("comma inside quotes") << QByteArray("\"/srv/a,b\",2\r\n") << "8:/srv/a,b 1:2 c=2";
    // Text after the closing quote is dropped, so the folder ends at "/srv/a".
    QTest::newRow("quote inside the folder") << QByteArray("\"/srv/a\"b\",2\r\n") << "6:/srv/a 1:2 c=2";
    QTest::newRow("unterminated folder") << QByteArray("\"/srv/q,2\r\n") << "none";
    // Backslashes are kept as written; brief shows only 12 of the 16 characters.
    QTest::newRow("network path") << QByteArray("\"\\\\server\\quevora\",5\r\n") << "16:\\\\server\\que 1:5 c=5";
    QTest::newRow("ANSI letter") << QByteArray("\"/srv/citt\xE0\",1\r\n") << "10:/srv/citt\u00E0 1:1 c=1";
    // UTF-8 is not decoded: its two bytes come back as two ANSI characters.
    QTest::newRow("UTF-8 letter read as ANSI") << QByteArray("\"/srv/citt\xC3\xA0\",1\r\n") << "11:/srv/citt\u00C3\u00A0 1:1 c=1";
    // With the mark in front, the field does not start with a quote, so the quotes stay in the
    // folder's text.
    QTest::newRow("UTF-8 BOM keeps the quotes") << QByteArray("\xEF\xBB\xBF\"/srv/q\",2\r\n") << "11:\u00EF\u00BB\u00BF\"/srv/q\" 1:2 c=2";
    QTest::newRow("CR-only line end") << QByteArray("\"/srv/q\",4\r") << "6:/srv/q 1:4 c=4";
    QTest::newRow("binary garbage") << raw("\x80\x00\"\x01,\x9F") << "4:\u20AC_\"_ 1:\u0178 c=0";
}

void BadInputTest::pathRecord()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath("percorsi.txt");
    put(path, bytes);
    QCOMPARE(summary(records::ConsolePathRecord::read(path)), expected);
    QCOMPARE(bytesOf(path), bytes);
}

// ---- not a file -----------------------------------------------------------------------------

void BadInputTest::notAFile()
{
    QTemporaryDir dir;
    // A missing file gives nullopt from the plain readers and status Missing from both shared
    // reads.
    const QString missing = dir.filePath("NrTTx2.txt");
    QVERIFY(!records::CounterCallFile::read(missing));
    QVERIFY(!records::ConsolePathRecord::read(dir.filePath("percorsi.txt")));
    QCOMPARE(records::SharedCallFile::readLocked(dir.filePath("Nr4All.txt"), files::LockWait{0}).status,
             files::LockStatus::Missing);
    QCOMPARE(records::SharedCallFile::readUnlocked(dir.filePath("Nr4All.txt")).status, files::LockStatus::Missing);

    // A folder where the file should be.
    for (const char* name : {"NrTTx3.txt", "Nr4All.txt", "percorsi.txt"})
        QVERIFY(QDir(dir.path()).mkdir(name));
    // A folder in the file's place gives nullopt. The shared reads report Failed, not Missing, and
    // return no call.
    QVERIFY(!records::CounterCallFile::read(dir.filePath("NrTTx3.txt")));
    QVERIFY(!records::ConsolePathRecord::read(dir.filePath("percorsi.txt")));
    const auto locked = records::SharedCallFile::readLocked(dir.filePath("Nr4All.txt"), files::LockWait{0});
    QCOMPARE(locked.status, files::LockStatus::Failed);
    QVERIFY(!locked.call);
    const auto unlocked = records::SharedCallFile::readUnlocked(dir.filePath("Nr4All.txt"));
    QCOMPARE(unlocked.status, files::LockStatus::Failed);
    QVERIFY(!unlocked.call);
    // A missing file is never created by a reader or by an update.
    QCOMPARE(records::ExclusiveUpdate(
                 dir.filePath("missing/Nr4All.txt"),
                 [](const std::optional<records::SharedCall>&) { return std::optional<records::SharedCallValues>({1, 3, 1}); },
                 files::LockWait{0}),
             files::LockStatus::Missing);
    // The update fails as Missing even though its callback would write 1, 3, 1, and the folder it
    // would need is not made.
    QVERIFY(!QFile::exists(dir.filePath("missing")));
}

// ---- anything but a regular file, or a file beyond its bound ---------------------------------

namespace {

// One read of a file with one of the readers of call and record files, as a line: "none" when it
// was "not readable now", else what it read.
QString readOnce(const QString& reader, const QString& path)
{
    using records::SharedCallFile::ReadResult;
    // Any status but Ok prints as "none" followed by the status's integer, so callers can test
    // only the start of the line.
    auto shared = [](const ReadResult& r) {
        return r.status == files::LockStatus::Ok ? summary(r.call)
                                                 : QStringLiteral("none (status %1)").arg(int(r.status));
    };
    if (reader == u"counter")
        return summary(records::CounterCallFile::read(path));
    if (reader == u"shared locked")
        return shared(records::SharedCallFile::readLocked(path, files::LockWait{0}));
    if (reader == u"shared unlocked")
        return shared(records::SharedCallFile::readUnlocked(path));
    if (reader == u"shared next") {
        // A step on the shared file; on Ok, the step's outcome is given as its integer.
        const auto step = records::StepSharedNumber(path, records::SharedStep::Next, 1, files::LockWait{0});
        return step.status == files::LockStatus::Ok ? QStringLiteral("outcome %1").arg(int(step.outcome))
                                                    : QStringLiteral("none (status %1)").arg(int(step.status));
    }
    if (reader == u"path")
        return summary(records::ConsolePathRecord::read(path));
    if (reader == u"playlist") {
        // The list reader gives its line count, or none when it returns nothing.
        const auto lines = files::readAnsiLines(path);
        return lines ? QStringLiteral("%1 lines").arg(lines->size()) : QStringLiteral("none");
    }
    return QStringLiteral("unknown reader");
}

// readOnce on another thread: a reader that blocks (a FIFO without a writer) fails the test after
// a few seconds instead of hanging it; its thread is left behind, blocked, until the program ends.
std::optional<QString> readWithin(const QString& reader, const QString& path, std::chrono::seconds limit)
{
    // The promise is shared with the thread, so it outlives this function when the wait times out,
    // and the detached thread can still set it.
    auto promise = std::make_shared<std::promise<QString>>();
    std::future<QString> result = promise->get_future();
    std::thread([promise, reader, path] { promise->set_value(readOnce(reader, path)); }).detach();
    // Past the limit the caller gets nullopt, and the thread keeps running.
    if (result.wait_for(limit) != std::future_status::ready)
        return std::nullopt;
    return result.get();
}

} // namespace

void BadInputTest::notARegularFile_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("thing");
    // Six readers times four things give 24 rows, named like "counter: FIFO".
    const struct { const char* reader; const char* name; } readers[] = {
        {"counter", "NrTTx8.txt"},          {"shared locked", "Nr4All.txt"}, {"shared unlocked", "Nr4All.txt"},
        {"shared next", "Nr4All.txt"},      {"path", "percorsi.txt"},        {"playlist", "foto.qvi"},
    };
    for (const auto& r : readers)
        for (const char* thing : {"FIFO", "link to /dev/zero", "10 MB file", "folder"})
            QTest::addRow("%s: %s", r.reader, thing) << r.reader << r.name << thing;
}

// Whoever can write into the shared folder can put anything in a call file's place: every reader
// returns at once with "not readable now", and leaves the thing as it found it.
void BadInputTest::notARegularFile()
{
    QFETCH(QString, reader);
    QFETCH(QString, name);
    QFETCH(QString, thing);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    const QByteArray native = QFile::encodeName(path);
    if (thing == u"FIFO") {
        // A FIFO with no writer can block an open or a read, which is why the read runs under
        // readWithin.
        QCOMPARE(::mkfifo(native.constData(), 0666), 0);
    } else if (thing == u"link to /dev/zero") {
        // The link leads to a device that never ends, so a reader that followed it and read to the
        // end would never return.
        QCOMPARE(::symlink("/dev/zero", native.constData()), 0);
    } else if (thing == u"10 MB file") {
        // A 10 MB number, then the rest of a well-formed line.
        put(path, QByteArray(10 << 20, '9') + ",3,1\r\n");
    } else {
        QVERIFY(QDir(dir.path()).mkdir(name));
    }
    struct stat before;
    // lstat looks at the entry in the folder itself, so for the link it is the link that is
    // compared, not /dev/zero.
    QCOMPARE(::lstat(native.constData(), &before), 0);

    const std::optional<QString> read = readWithin(reader, path, std::chrono::seconds(5));
    QVERIFY2(read, "the reader blocked");
    // Each reader's line starts with "none" when it could not read, whatever status follows.
    QVERIFY2(read->startsWith(QStringLiteral("none")), qPrintable(*read));

    struct stat after;
    QCOMPARE(::lstat(native.constData(), &after), 0);
    // Same inode, type and size: the entry was not replaced, not turned into a regular file, and
    // not truncated or grown.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_size, before.st_size);
}

void BadInputTest::readersStopAtTheirBound_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<qint64>("bound");
    QTest::addColumn<QString>("readable");
    // Each reader is paired with its own bound constant and the text it gives when the file is
    // just within that bound.
    QTest::newRow("counter") << "counter" << QByteArray("12,3\r\n") << records::kCallFileMaxBytes
                             << "2:12 1:3 n=12 s=3";
    QTest::newRow("shared locked") << "shared locked" << QByteArray("12,3,4\r\n") << records::kCallFileMaxBytes
                                   << "2:12 1:3 1:4 n=12 s=3 c=4";
    QTest::newRow("shared unlocked") << "shared unlocked" << QByteArray("12,3,4\r\n") << records::kCallFileMaxBytes
                                     << "2:12 1:3 1:4 n=12 s=3 c=4";
    QTest::newRow("shared next") << "shared next" << QByteArray("12,3,4\r\n") << records::kCallFileMaxBytes
                                 << QStringLiteral("outcome %1").arg(int(records::StepOutcome::Written));
    QTest::newRow("path") << "path" << QByteArray("\"/mnt/quevora\",2\r\n") << records::kPathRecordMaxBytes
                          << "12:/mnt/quevora 1:2 c=2";
    QTest::newRow("playlist") << "playlist" << QByteArray("/foto/a.jpg\r\n") << files::kListMaxBytes
                              << "2 lines";
}

// A file of exactly its bound is read; one byte more is "not readable now".
void BadInputTest::readersStopAtTheirBound()
{
    QFETCH(QString, reader);
    QFETCH(QByteArray, line);
    QFETCH(qint64, bound);
    QFETCH(QString, readable);
    QTemporaryDir dir;
    const QString path = dir.filePath("file.txt");
    // The line, then blanks on a second line up to the bound.
    const QByteArray atBound = line + QByteArray(bound - line.size(), ' ');
    put(path, atBound);
    // The playlist counts the line of blanks too, hence "2 lines".
    QCOMPARE(readOnce(reader, path), readable);
    put(path, atBound + ' ');
    // One byte past the bound, each reader gives none.
    QVERIFY(readOnce(reader, path).startsWith(QStringLiteral("none")));
}

// ---- huge files -----------------------------------------------------------------------------

namespace {

// 50 << 20 is 52428800 bytes.
constexpr qsizetype kHuge = qsizetype(50) << 20;  // 50 MB

QByteArray repeated(const QByteArray& unit, qsizetype size)
{
    QByteArray bytes;
    bytes.reserve(size);
    // Only whole units are appended, so the result stops at the last unit that fits; for "\r\n"
    // and an even size it is exactly size bytes.
    while (bytes.size() + unit.size() <= size)
        bytes += unit;
    return bytes;
}

} // namespace

void BadInputTest::hugeFile_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("content");   // how the file is made, see hugeFile()
    QTest::addColumn<QString>("expected");
    // A call file or path record far beyond its bound is "not readable now", whatever it holds.

    QTest::newRow("counter: a line, then 50 MB of garbage") << "counter" << "line+garbage" << "none";
    QTest::newRow("counter: 50 MB number of x") << "counter" << "x-field" << "none";
    QTest::newRow("counter: 50 MB of digits")
        << "counter" << "digit-field" << "none";
    QTest::newRow("counter: 50 MB state of digits") << "counter" << "digit-state" << "none";
    QTest::newRow("counter: 50 MB of blanks, then a line") << "counter" << "blanks+line" << "none";
    QTest::newRow("counter: 50 MB of line ends") << "counter" << "line-ends" << "none";
    QTest::newRow("counter: 50 MB of quotes") << "counter" << "quotes" << "none";
    QTest::newRow("shared: a line, then 50 MB of garbage") << "shared" << "line+garbage" << "none";
    QTest::newRow("shared: 50 MB of line ends") << "shared" << "line-ends" << "none";
    QTest::newRow("path: 50 MB folder") << "path" << "long-folder" << "none";
    QTest::newRow("counter: 50 MB of commas") << "counter" << "commas" << "none";
    QTest::newRow("shared: 50 MB of commas") << "shared" << "commas" << "none";
}

void BadInputTest::hugeFile()
{
    QFETCH(QString, reader);
    QFETCH(QString, content);
    QFETCH(QString, expected);

    QByteArray bytes;
    if (content == "line+garbage") {
        bytes = "12,3,4\r\n";
        QRandomGenerator rng(7);
        bytes.resize(kHuge);
        // A fixed seed gives the same garbage on each run. The random words start after the 8-byte
        // line, and (52428800 - 8) / 4 = 13107198 words fill the rest exactly.
        rng.fillRange(reinterpret_cast<quint32*>(bytes.data() + 8), (kHuge - 8) / 4);
    } else if (content == "x-field") {
        // No line end at all: the number field runs all the way to the comma.
        bytes = QByteArray(kHuge, 'x') + ",3";
    } else if (content == "digit-field") {
        bytes = QByteArray(kHuge, '1') + ",3\r\n";
    } else if (content == "digit-state") {
        bytes = "5," + QByteArray(kHuge, '9');
    } else if (content == "blanks+line") {
        bytes = QByteArray(kHuge, ' ') + "12,3\r\n";
    } else if (content == "line-ends") {
        bytes = repeated("\r\n", kHuge);
    } else if (content == "quotes") {
        bytes = QByteArray(kHuge, '"');
    } else if (content == "long-folder") {
        // The folder is a quote, a slash and 52428799 letters, followed by a well-formed end of
        // line.
        bytes = "\"/" + QByteArray(kHuge - 1, 'a') + "\",2\r\n";
    } else if (content == "commas") {
        bytes = QByteArray(kHuge, ',');
    } else {
        QFAIL("unknown content");
    }

    QTemporaryDir dir;
    const QString path = dir.filePath("huge.txt");
    put(path, bytes);
    // Whole MB, for the messages: 52428804 bytes give 50.
    const qint64 fileMb = bytes.size() >> 20;
    // Freed before runReader forks, so the child does not start out holding this copy.
    bytes = QByteArray();

    const ChildRun run = runReader(reader, path);
    qInfo("%s: %.2f s, peak memory %ld MB for a %lld MB file", qPrintable(content), run.seconds,
          run.maxRssKb / 1024, fileMb);
    // The child must exit normally with code 0. If a signal ended it, for example after it ran
    // into the address-space limit, the message shows that signal.
    QVERIFY2(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0,
             qPrintable(QStringLiteral("the reader died (status %1, signal %2) after %3 s, peak %4 MB")
                            .arg(run.status)
                            .arg(WIFSIGNALED(run.status) ? WTERMSIG(run.status) : 0)
                            .arg(run.seconds)
                            .arg(run.maxRssKb / 1024)));
    QCOMPARE(run.output, expected);
    // Bounded: the reader takes no more than its bound, whatever the size of the file.
    QVERIFY2(run.seconds < 10, qPrintable(QStringLiteral("took %1 s").arg(run.seconds)));
    // Under AddressSanitizer only the time is checked. Otherwise the peak must stay under 100 MB,
    // twice the size of the file.
    QVERIFY2(kAddressSanitizer || run.maxRssKb / 1024 < 100,
             qPrintable(QStringLiteral("peak memory %1 MB for a %2 MB file").arg(run.maxRssKb / 1024).arg(fileMb)));
}

QUEVORA_TEST(BadInputTest)
