// Tests of the files layer: Windows-1252 text, record lines, Val-style numbers, paths,
// atomic replacement and the exclusive lock (also between processes).
#include "platform/files/Ansi.h"
#include "platform/files/ExclusiveFile.h"
#include "platform/files/ModuleFolders.h"
#include "platform/files/Numbers.h"
#include "platform/files/Paths.h"
#include "platform/files/Record.h"
#include "platform/files/TextFile.h"
#include "support/Files.h"
#include "support/Processes.h"
#include "support/TestMain.h"
#include "support/TimeScale.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <future>
#include <iostream>
#include <limits>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Registers the field vector as a metatype so formatRecord_data can carry a whole field list
// through a QVariant column; QTest columns only hold types the meta-type system knows.
Q_DECLARE_METATYPE(std::vector<files::RecordField>)

using files::LockStatus;
using files::LockWait;

using testsupport::bytesOf;
using testsupport::put;
using testsupport::scaled;

namespace {

// Every entry of a folder, hidden ones too.
QStringList entries(const QString& folder)
{
    // Hidden and system entries are included so the dot-prefixed temporaries that writeAtomically
    // may leave beside a file are counted. Sorting by name gives a stable order for comparing
    // against an exact expected list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Counts this process's open descriptors from the Linux /proc listing. Any descriptor opened for
// the listing itself appears in every call alike, so only a comparison between two calls tells
// anything.
int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
}

// An open file description holding the exclusive lock, as another program would.
struct HeldLock {
    // Opens its own file description, so its flock conflicts with any other open of the same file,
    // even one made inside this process. O_CLOEXEC keeps child processes from inheriting the
    // descriptor, and with it the lock.
    explicit HeldLock(const QString& path)
    {
        fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        // LOCK_NB makes the attempt fail at once instead of waiting; locked stays false if either
        // the open or the lock fails, and the tests check it before relying on it.
        locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    }
    ~HeldLock() { release(); }
    // Closing the descriptor drops the flock lock; setting fd to -1 afterwards makes a later
    // destructor call after an explicit release a no-op instead of a second close.
    void release()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    int fd = -1;
    bool locked = false;
};

// Accepts only the exact counter form, digits then CR LF and nothing else: "42\r\n" gives 42,
// while "42", "" or a cut-off "4" give nullopt. Readers use this to spot a partial or torn file.
std::optional<qint64> counterValue(const QByteArray& bytes)
{
    // Static, so the pattern is compiled once per process rather than on every read in the tight
    // loops below.
    static const QRegularExpression whole(QStringLiteral("^(\\d+)\r\n$"));
    const auto m = whole.match(QString::fromLatin1(bytes));
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toLongLong();
}

// ---- helper processes (the test program started again with "--child") -----------------------

// increment <path> <count>: adds one to the number in the file, <count> times, under the lock;
// prints each number written.
int childIncrement(const QString& path, int count)
{
    // Each iteration is its own updateLocked call, so the lock is taken and released count times,
    // interleaving with the other writer processes.
    for (int i = 0; i < count; ++i) {
        qint64 written = -1;
        const LockStatus s = files::updateLocked(
            path,
            [&](const QByteArray& current) -> std::optional<QByteArray> {
                const auto v = counterValue(current);
                if (!v)
                    return std::nullopt;
                // The value is recorded inside the callback, so what gets printed is exactly what
                // was handed back for writing. If the callback never runs, or rejects the content,
                // written stays -1 and the child exits with 2.
                written = *v + 1;
                return QByteArray::number(written) + "\r\n";
            },
            LockWait{-1});
        // A value is printed only after the update reported Ok, so every printed line stands for a
        // committed increment; the parent checks that these are all distinct.
        if (s != LockStatus::Ok || written < 0)
            return 2;
        std::printf("%lld\n", static_cast<long long>(written));
    }
    return 0;
}

// read <path> <ms>: reads the file without a lock for <ms> milliseconds; prints how many reads
// found something else than one whole number line, then how many reads were made.
int childRead(const QString& path, int ms)
{
    // Reads run back to back with no lock and no pause until ms milliseconds have passed, to make
    // overlap with the writers' replacements as likely as possible.
    QElapsedTimer t;
    t.start();
    long bad = 0, reads = 0;
    while (t.elapsed() < ms) {
        const auto bytes = files::readAll(path);
        ++reads;
        // A failed read and content that is not one whole counter line both count as bad; the
        // parent expects zero.
        if (!bytes || !counterValue(*bytes))
            ++bad;
    }
    std::printf("%ld %ld\n", bad, reads);
    return 0;
}

// hold <path>: takes the lock, says "locked", keeps it until its input ends.
int childHold(const QString& path)
{
    // Unlike HeldLock, this takes the lock blocking, without LOCK_NB, and exits with 2 if the open
    // or the lock fails.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
        return 2;
    // Flushing makes "locked" reach the parent right away, so its waitForReadyRead returns only
    // once the lock is surely held.
    std::printf("locked\n");
    std::fflush(stdout);
    std::string line;
    // Blocks until the parent closes the write channel; end of input is the signal to release the
    // lock by closing the descriptor.
    std::getline(std::cin, line);
    ::close(fd);
    return 0;
}

// The mode sits in argv[2] and the path in argv[3], after the --child switch that startChild puts
// first; argv[4] is the count or the milliseconds. Too few arguments or an unknown mode give exit
// code 3, kept apart from the 2 the modes use for their own failures.
int runChild(int argc, char** argv)
{
    if (argc < 4)
        return 3;
    const QString mode = QString::fromLocal8Bit(argv[2]);
    // QFile::decodeName turns the path back from the file-system encoding that QProcess used to
    // pass it, so names with non-ASCII characters arrive intact.
    const QString path = QFile::decodeName(argv[3]);
    if (mode == u"increment" && argc >= 5)
        return childIncrement(path, std::atoi(argv[4]));
    if (mode == u"read" && argc >= 5)
        return childRead(path, std::atoi(argv[4]));
    if (mode == u"hold")
        return childHold(path);
    return 3;
}

// The test program again as a helper process, ended with the test function that owns `children`.
QProcess* startChild(testsupport::ChildProcesses& children, const QStringList& args)
{
    // Starts this same test executable again; the leading --child routes it to runChild instead of
    // running the test functions.
    return children.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + args);
}

} // namespace

// The program runs with a core application only, and the --child switch sends helper processes to
// runChild.
QUEVORA_TEST_PROGRAM({.app = testsupport::App::Core})
QUEVORA_TEST_CHILD("--child", runChild)

class FilesTest : public QObject {
    Q_OBJECT

private slots:
    // ---- Windows-1252 ----
    void ansiEveryByteRoundTrips()
    {
        // The set records the code unit decoded from each of the 256 bytes; ending with 256
        // distinct values proves the decoding is one-to-one, including the bytes Windows-1252
        // leaves undefined.
        std::set<char32_t> seen;
        for (int b = 0; b < 256; ++b) {
            const QByteArray byte(1, char(b));
            const QString text = files::fromAnsi(byte);
            QCOMPARE(text.size(), 1);
            QVERIFY2(files::isAnsiRepresentable(text), qPrintable(QString::number(b, 16)));
            QCOMPARE(files::toAnsi(text), byte);
            seen.insert(text[0].unicode());
        }
        QCOMPARE(seen.size(), size_t(256));  // no two bytes give the same character

        // A single 256-byte string checks that converting a longer run gives the same results as
        // converting byte by byte.
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        QCOMPARE(files::toAnsi(files::fromAnsi(all)), all);
    }

    // Bytes 0x80 to 0x9F mostly map to typographic characters (0x80 to the euro sign U+20AC, 0x96
    // to the en dash U+2013). The five undefined ones, 0x81, 0x8D, 0x8F, 0x90 and 0x9D, map to the
    // C1 control of the same value, and from 0xA0 up the byte equals the code point.
    void ansiCharacters_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("unicode");
        QTest::newRow("A") << 0x41 << 0x41;
        QTest::newRow("euro") << 0x80 << 0x20AC;
        QTest::newRow("undefined 81") << 0x81 << 0x81;
        QTest::newRow("low quote") << 0x82 << 0x201A;
        QTest::newRow("ellipsis") << 0x85 << 0x2026;
        QTest::newRow("S caron") << 0x8A << 0x0160;
        QTest::newRow("undefined 8D") << 0x8D << 0x8D;
        QTest::newRow("undefined 8F") << 0x8F << 0x8F;
        QTest::newRow("undefined 90") << 0x90 << 0x90;
        QTest::newRow("left quote") << 0x91 << 0x2018;
        QTest::newRow("right quote") << 0x92 << 0x2019;
        QTest::newRow("en dash") << 0x96 << 0x2013;
        QTest::newRow("trade mark") << 0x99 << 0x2122;
        QTest::newRow("undefined 9D") << 0x9D << 0x9D;
        QTest::newRow("Y diaeresis") << 0x9F << 0x0178;
        QTest::newRow("nbsp") << 0xA0 << 0xA0;
        QTest::newRow("a grave") << 0xE0 << 0xE0;
        QTest::newRow("y diaeresis") << 0xFF << 0xFF;
    }
    void ansiCharacters()
    {
        QFETCH(int, byte);
        QFETCH(int, unicode);
        const QString text = files::fromAnsi(QByteArray(1, char(byte)));
        QCOMPARE(int(text[0].unicode()), unicode);
        // The reverse direction: encoding the single character must give back the one byte it was
        // decoded from.
        QCOMPARE(files::toAnsi(QString(QChar(char16_t(unicode)))), QByteArray(1, char(byte)));
    }

    void ansiItalianText()
    {
        const QString text = QStringLiteral(u"Città, perché più caffè: 5 € – Sì");
        // The bytes are spelled as escapes: 0x80 is the euro sign and 0x96 the en dash, matching
        // the rows above.
        const QByteArray bytes("Citt\xE0, perch\xE9 pi\xF9 caff\xE8: 5 \x80 \x96 S\xEC");
        QVERIFY(files::isAnsiRepresentable(text));
        QCOMPARE(files::toAnsi(text), bytes);
        QCOMPARE(files::fromAnsi(bytes), text);
    }

    // Each character outside Windows-1252 becomes one "?". The emoji's two UTF-16 units still give
    // a single "?". U+0080 is refused even though byte 0x80 exists, because that byte decodes to
    // the euro sign, not to U+0080.
    void ansiUnrepresentable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("A macron") << QStringLiteral(u"xĀy") << QByteArray("x?y");
        QTest::newRow("Cyrillic") << QStringLiteral(u"Ж") << QByteArray("?");
        QTest::newRow("C1 whose byte is the euro") << QString(QChar(0x80)) << QByteArray("?");
        QTest::newRow("emoji (two UTF-16 units)") << QStringLiteral(u"a😀b") << QByteArray("a?b");
    }
    void ansiUnrepresentable()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QVERIFY(!files::isAnsiRepresentable(text));
        QCOMPARE(files::toAnsi(text), bytes);
    }

    // ---- numbers ----
    void val_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        // Val-style parsing never fails; it reads as far as a number goes and returns 0 when none
        // starts. Blanks, tabs and line feeds are skipped even inside the number ("1 2" gives 12,
        // "\t8\n9" gives 89), but a carriage return ends it ("5\r6" gives 5).
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("no number") << "abc" << 0.0;
        QTest::newRow("whole") << "12" << 12.0;
        QTest::newRow("leading zeros") << "007" << 7.0;
        QTest::newRow("leading blanks") << "   12" << 12.0;
        QTest::newRow("blank inside") << "1 2" << 12.0;
        QTest::newRow("tab and line feed") << "\t8\n9" << 89.0;
        QTest::newRow("text after") << "12abc" << 12.0;
        QTest::newRow("negative") << "-5" << -5.0;
        // One sign is allowed, blanks may follow it, and a second sign ends the parse before any
        // digit, so "--5" gives 0. A comma is not a decimal point, so "1,5" stops at 1.
        QTest::newRow("sign then blank") << "- 5" << -5.0;
        QTest::newRow("plus") << "+7" << 7.0;
        QTest::newRow("two signs") << "--5" << 0.0;
        QTest::newRow("decimal") << "3.25" << 3.25;
        QTest::newRow("leading point") << ".5" << 0.5;
        QTest::newRow("two points") << "1.2.3" << 1.2;
        QTest::newRow("comma is not a point") << "1,5" << 1.0;
        // E or D introduces the exponent; an exponent with no digits is dropped, so "4e" gives 4.
        QTest::newRow("exponent") << "1e3" << 1000.0;
        QTest::newRow("exponent sign") << "25E-2" << 0.25;
        QTest::newRow("D exponent") << "1d2" << 100.0;
        QTest::newRow("exponent without digits") << "4e" << 4.0;
        // Up to four hex digits are taken as a 16-bit Integer, so &HFFFF is -1. A trailing "&" or
        // more than four digits makes it a 32-bit Long: &HFFFF& gives 65535, and &HFFFFFFFF wraps
        // to -1 as a Long. &O stops at the first non-octal digit, so "&O78" gives 7.
        QTest::newRow("hex") << "&H1F" << 31.0;
        QTest::newRow("hex lower case") << "&h1f" << 31.0;
        QTest::newRow("hex Integer") << "&HFFFF" << -1.0;
        QTest::newRow("hex Long suffix") << "&HFFFF&" << 65535.0;
        QTest::newRow("hex Long") << "&H10000" << 65536.0;
        QTest::newRow("hex Long negative") << "&HFFFFFFFF" << -1.0;
        QTest::newRow("octal") << "&O17" << 15.0;
        QTest::newRow("octal stops at 8") << "&O78" << 7.0;
        QTest::newRow("bare prefix") << "&H" << 0.0;
        QTest::newRow("euro first") << "€5" << 0.0;
        QTest::newRow("carriage return stops") << "5\r6" << 5.0;
    }
    void val()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(files::val(text), value);
    }

    // An Italian LC_NUMERIC uses a comma as the decimal separator, so locale-dependent C parsing
    // would read "2.5" as 2. The result must stay 2.5 whichever locale is active.
    void valIgnoresTheUserLocale()
    {
        const char* before = std::setlocale(LC_NUMERIC, nullptr);
        // setlocale's returned string may be overwritten by the next call, so it is copied before
        // the locale is switched.
        const std::string saved = before ? before : "C";
        const bool italian = std::setlocale(LC_NUMERIC, "it_IT.UTF-8") != nullptr;
        const double v = files::val(QStringLiteral("2.5"));
        // The locale is restored before QCOMPARE, because a failed comparison returns from the
        // function and would otherwise leave the Italian locale set for the remaining tests.
        std::setlocale(LC_NUMERIC, saved.c_str());
        QCOMPARE(v, 2.5);
        if (!italian)
            qInfo("Italian locale not installed; checked with the current locale only");
    }

    // Ties go to the even neighbour: 0.5 gives 0, 2.5 gives 2, 3.5 gives 4. Non-ties round
    // normally, so 2.5001 gives 3 and -3.7 gives -4. The big tie is 2^52 - 0.5, where halves are
    // still representable; its lower neighbour is odd, so it rounds up to 2^52.
    void roundHalfEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("rounded");
        QTest::newRow("0.5") << 0.5 << 0.0;
        QTest::newRow("1.5") << 1.5 << 2.0;
        QTest::newRow("2.5") << 2.5 << 2.0;
        QTest::newRow("3.5") << 3.5 << 4.0;
        QTest::newRow("-0.5") << -0.5 << 0.0;
        QTest::newRow("-1.5") << -1.5 << -2.0;
        QTest::newRow("-2.5") << -2.5 << -2.0;
        QTest::newRow("2.4999") << 2.4999 << 2.0;
        QTest::newRow("2.5001") << 2.5001 << 3.0;
        QTest::newRow("-3.7") << -3.7 << -4.0;
        QTest::newRow("big tie") << 4503599627370495.5 << 4503599627370496.0;
        QTest::newRow("whole") << 42.0 << 42.0;
    }
    void roundHalfEven()
    {
        QFETCH(double, value);
        QFETCH(double, rounded);
        // An exact == is used because QCOMPARE on doubles compares fuzzily. -0.0 == 0.0 holds, so
        // the -0.5 row passes whichever zero comes back. The message prints 17 significant digits
        // so a near miss is visible.
        QVERIFY2(files::roundHalfEven(value) == rounded,
                 qPrintable(QString::number(files::roundHalfEven(value), 'g', 17)));
    }

    // Rounding half-even comes before the range check: 32767.5 rounds to 32768 and no longer fits,
    // while -32768.5 rounds to -32768 and does. Out-of-range values, NaN and infinity give nullopt
    // instead of wrapping around.
    void toInt16_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<int>("result");
        QTest::newRow("max") << 32767.0 << true << 32767;
        QTest::newRow("max + 0.4") << 32767.4 << true << 32767;
        QTest::newRow("max + 0.5 rounds out") << 32767.5 << false << 0;
        QTest::newRow("max + 1") << 32768.0 << false << 0;
        QTest::newRow("min") << -32768.0 << true << -32768;
        QTest::newRow("min - 0.5 rounds in") << -32768.5 << true << -32768;
        QTest::newRow("min - 0.6") << -32768.6 << false << 0;
        QTest::newRow("tie 6.5") << 6.5 << true << 6;
        QTest::newRow("100000 does not wrap") << 100000.0 << false << 0;
        QTest::newRow("nan") << std::nan("") << false << 0;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false << 0;
    }
    void toInt16()
    {
        QFETCH(double, value);
        QFETCH(bool, fits);
        QFETCH(int, result);
        const auto r = files::toInt16(value);
        QCOMPARE(r.has_value(), fits);
        if (fits)
            QCOMPARE(int(*r), result);
    }

    // The same rule for 32 bits: 2147483647.5 rounds to the even 2147483648 and is out of range,
    // 2147483646.5 stays 2147483646, and 7.5 goes up to 8.
    void toInt32_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<qint64>("result");
        QTest::newRow("max") << 2147483647.0 << true << qint64(2147483647);
        QTest::newRow("max + 0.5 rounds out") << 2147483647.5 << false << qint64(0);
        QTest::newRow("tie below max") << 2147483646.5 << true << qint64(2147483646);
        QTest::newRow("min - 0.5 rounds in") << -2147483648.5 << true << qint64(-2147483648LL);
        QTest::newRow("min - 1") << -2147483649.0 << false << qint64(0);
        QTest::newRow("1e10 does not wrap") << 1e10 << false << qint64(0);
        QTest::newRow("tie 7.5") << 7.5 << true << qint64(8);
        QTest::newRow("-infinity") << -std::numeric_limits<double>::infinity() << false << qint64(0);
    }
    void toInt32()
    {
        QFETCH(double, value);
        QFETCH(bool, fits);
        QFETCH(qint64, result);
        const auto r = files::toInt32(value);
        QCOMPARE(r.has_value(), fits);
        if (fits)
            QCOMPARE(qint64(*r), result);
    }

    // As the rows show, the text is read Val-style and then rounded half-even into 32-bit range.
    // "abc" is a valid 0 and "3.5" becomes 4, while "1e400" overflows to infinity and does not
    // fit.
    void longFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<int>("result");
        QTest::newRow("abc") << "abc" << true << 0;
        QTest::newRow("007") << "007" << true << 7;
        QTest::newRow("2.5") << "2.5" << true << 2;
        QTest::newRow("3.5") << "3.5" << true << 4;
        QTest::newRow("-12 x") << "-12 x" << true << -12;
        QTest::newRow("too big") << "99999999999" << false << 0;
        QTest::newRow("huge exponent") << "1e400" << false << 0;
    }
    void longFromText()
    {
        QFETCH(QString, text);
        QFETCH(bool, fits);
        QFETCH(int, result);
        const auto r = files::longFromText(text);
        QCOMPARE(r.has_value(), fits);
        if (fits)
            QCOMPARE(*r, result);
    }

    // Plain digits with a leading minus and no grouping. The qint64 minimum is written in full
    // even though its magnitude has no positive qint64 counterpart.
    void formatLong_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "0";
        QTest::newRow("7") << qint64(7) << "7";
        QTest::newRow("-5") << qint64(-5) << "-5";
        QTest::newRow("thousands") << qint64(1234567) << "1234567";
        QTest::newRow("min") << std::numeric_limits<qint64>::min() << "-9223372036854775808";
    }
    void formatLong()
    {
        QFETCH(qint64, value);
        QFETCH(QString, text);
        QCOMPARE(files::formatLong(value), text);
        // Reading the text back with val must give the same value; -2^63 is exactly representable
        // as a double, so the minimum row compares exactly too.
        QCOMPARE(files::val(files::formatLong(value)), double(value));
    }

    // ---- records ----
    void readRecordFields_data()
    {
        // Only the first line is parsed, and wanted is the number of leading fields to return,
        // extras being ignored; -1 returns all of them. Fewer fields than wanted, or an empty or
        // blank first line, makes the record unreadable even when later lines would do, as the
        // "first line only" row shows with three wanted and two present.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("wanted");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("two numbers") << QByteArray("12,3\r\n") << 2 << true << QStringList{"12", "3"};
        QTest::newRow("extra fields ignored") << QByteArray("12,3,5,9\r\n") << 3 << true << QStringList{"12", "3", "5"};
        QTest::newRow("all fields") << QByteArray("12,3,5,9\r\n") << -1 << true << QStringList{"12", "3", "5", "9"};
        QTest::newRow("007 kept as written") << QByteArray("007,3\r\n") << 2 << true << QStringList{"007", "3"};
        QTest::newRow("quoted path with commas")
            << QByteArray("\"Z:\\Sala 1, piano 2\\Quevora\",3\r\n") << 2 << true
            << QStringList{"Z:\\Sala 1, piano 2\\Quevora", "3"};
        // A quoted field keeps commas and inner blanks, and text between its closing quote and the
        // next comma is dropped. A quote that never closes runs to the end of the line, so "abc,4"
        // is one field.
        QTest::newRow("quoted keeps inner blanks") << QByteArray("  \" a b \" ,4\r\n") << 2 << true << QStringList{" a b ", "4"};
        QTest::newRow("text after closing quote dropped") << QByteArray("\"abc\"xyz,4\r\n") << 2 << true << QStringList{"abc", "4"};
        QTest::newRow("empty quoted") << QByteArray("\"\",2\r\n") << 2 << true << QStringList{"", "2"};
        QTest::newRow("unterminated quote") << QByteArray("\"abc,4\r\n") << 1 << true << QStringList{"abc,4"};
        QTest::newRow("leading blanks and tabs") << QByteArray("  12,\t 3\r\n") << 2 << true << QStringList{"12", "3"};
        QTest::newRow("trailing blanks") << QByteArray("12 ,3  \r\n") << 2 << true << QStringList{"12", "3"};
        QTest::newRow("empty middle field") << QByteArray("1,,3\r\n") << 3 << true << QStringList{"1", "", "3"};
        QTest::newRow("no line end") << QByteArray("5,1") << 2 << true << QStringList{"5", "1"};
        QTest::newRow("LF only") << QByteArray("5,1\n") << 2 << true << QStringList{"5", "1"};
        QTest::newRow("first line only") << QByteArray("5,1\r\n6,2,3\r\n") << 3 << false << QStringList{};
        QTest::newRow("first line of several") << QByteArray("5,1\r\n6,2\r\n") << 2 << true << QStringList{"5", "1"};
        QTest::newRow("empty") << QByteArray("") << 2 << false << QStringList{};
        QTest::newRow("empty wanting none") << QByteArray("") << -1 << false << QStringList{};
        QTest::newRow("just CR LF") << QByteArray("\r\n") << 1 << false << QStringList{};
        QTest::newRow("blank line") << QByteArray("   \r\n") << 1 << false << QStringList{};
        QTest::newRow("empty first line") << QByteArray("\r\n5,1\r\n") << 2 << false << QStringList{};
        QTest::newRow("short line") << QByteArray("12\r\n") << 2 << false << QStringList{};
        // Bytes are decoded as Windows-1252, so 0xE0 reads back as the accented a.
        QTest::newRow("accented text") << QByteArray("\"Citt\xE0\",1\r\n") << 2 << true << QStringList{u"Città"_qs, "1"};
    }
    void readRecordFields()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, wanted);
        QFETCH(bool, readable);
        QFETCH(QStringList, fields);
        const auto r = files::readRecordFields(bytes, wanted);
        QCOMPARE(r.has_value(), readable);
        if (readable)
            QCOMPARE(*r, fields);
    }

    void readRecordLines()
    {
        // Every line becomes a record. The empty second line is skipped rather than giving an
        // empty record, lines may end in CR LF or LF, and the last one needs no ending.
        const auto records = files::readRecordLines("1,\"a\"\r\n\r\n2,\"b, c\"\n3,\"d\"");
        QCOMPARE(records.size(), size_t(3));
        QCOMPARE(records[0], (QStringList{"1", "a"}));
        QCOMPARE(records[1], (QStringList{"2", "b, c"}));
        QCOMPARE(records[2], (QStringList{"3", "d"}));
        QVERIFY(files::readRecordLines("").empty());
    }

    // Numbers are written bare and text is quoted and encoded as Windows-1252, each record ending
    // in CR LF. Text holding a quote, CR or LF makes the whole record refused, since the reader
    // drops text after a closing quote and ends a line at CR or LF, so such text could not be read
    // back.
    void formatRecord_data()
    {
        using F = files::RecordField;
        QTest::addColumn<QVariant>("fieldsHolder");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QByteArray>("bytes");
        // Each row wraps its field vector in a QVariant, using the metatype declared at the top of
        // the file.
        auto row = [](const char* name, std::vector<F> fields, bool ok, QByteArray bytes) {
            QTest::newRow(name) << QVariant::fromValue(fields) << ok << bytes;
        };
        row("reset", {F::number(0), F::number(1)}, true, "0,1\r\n");
        row("negative", {F::number(-3), F::number(2), F::number(8)}, true, "-3,2,8\r\n");
        row("path", {F::text(u"Z:\\Città, sala"_qs), F::number(3)}, true, "\"Z:\\Citt\xE0, sala\",3\r\n");
        row("empty text", {F::text({}), F::number(1)}, true, "\"\",1\r\n");
        row("quote refused", {F::text(u"a\"b"_qs), F::number(1)}, false, {});
        row("CR refused", {F::text(u"a\rb"_qs)}, false, {});
        row("LF refused", {F::text(u"a\nb"_qs)}, false, {});
    }
    void formatRecord()
    {
        QFETCH(QVariant, fieldsHolder);
        QFETCH(bool, writable);
        QFETCH(QByteArray, bytes);
        const auto fields = fieldsHolder.value<std::vector<files::RecordField>>();
        const auto r = files::formatRecord(fields);
        QCOMPARE(r.has_value(), writable);
        if (!writable)
            return;
        QCOMPARE(*r, bytes);
        // What is written reads back as it was.
        const auto back = files::readRecordFields(*r);
        QVERIFY(back);
        QCOMPARE(back->size(), qsizetype(fields.size()));
        for (size_t i = 0; i < fields.size(); ++i)
            QCOMPARE((*back)[i], fields[i].quoted ? fields[i].textValue : files::formatLong(fields[i].numberValue));
    }

    // ---- paths ----
    void joinPathFindsAnyCase_data()
    {
        // Names use backslashes and a leading separator. Each component is matched against what
        // exists on disk in any case, and the on-disk spelling is used. From the first component
        // that does not exist, the given spelling is kept for it and for the rest. When a.txt and
        // A.txt both exist, an exact-case match wins.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");  // relative to the folder
        QTest::newRow("same case") << "\\QV2.mdb" << "/QV2.mdb";
        QTest::newRow("lower case") << "\\qv2.mdb" << "/QV2.mdb";
        QTest::newRow("upper case") << "\\QV3A.MDB" << "/QV3A.mdb";
        QTest::newRow("nested") << "\\qv3DECORAZIONI\\cornici\\X.gif" << "/QV3decorazioni/Cornici/x.GIF";
        QTest::newRow("folder with trailing separator") << "\\qv3decorazioni\\" << "/QV3decorazioni/";
        QTest::newRow("missing file keeps spelling") << "\\qv3decorazioni\\Nuovo.gif" << "/QV3decorazioni/Nuovo.gif";
        QTest::newRow("missing folder keeps spelling") << "\\Nuova\\cornici\\a.txt" << "/Nuova/cornici/a.txt";
        QTest::newRow("exact spelling wins") << "\\a.txt" << "/a.txt";
        QTest::newRow("other exact spelling") << "\\A.txt" << "/A.txt";
    }
    void joinPathFindsAnyCase()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath("QV3decorazioni/Cornici"));
        put(dir.path() + "/QV2.mdb", "db");
        put(dir.path() + "/QV3A.mdb", "db");
        put(dir.path() + "/QV3decorazioni/Cornici/x.GIF", "gif");
        put(dir.path() + "/a.txt", "lower");
        put(dir.path() + "/A.txt", "upper");
        QCOMPARE(files::joinPath(dir.path(), name), dir.path() + expected);
        // The same results are expected when the folder ends in "/", so the join must not double
        // the separator.
        QCOMPARE(files::joinPath(dir.path() + "/", name), dir.path() + expected);
    }

    // With no folder the result is relative, resolved against the current directory, with the
    // leading backslash dropped: "\nr4all.TXT" becomes "Nr4All.txt".
    void joinPathWithoutFolderIsRelative()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        put(dir.path() + "/Nr4All.txt", "1,3,2\r\n");
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        const QString joined = files::joinPath(QString(), "\\nr4all.TXT");
        const bool exists = files::fileExists(joined);
        // The current directory is restored before any comparison, so a failing check cannot leave
        // later tests running inside the temporary folder.
        QVERIFY(QDir::setCurrent(before));
        QCOMPARE(joined, QStringLiteral("Nr4All.txt"));
        QVERIFY(exists);
    }

    // fileExists is false for a folder and folderExists is false for a file. resolveCase corrects
    // the case of an existing name: F.TXT becomes f.txt.
    void existence()
    {
        QTemporaryDir dir;
        put(dir.path() + "/f.txt", "x");
        QVERIFY(files::fileExists(dir.path() + "/f.txt"));
        QVERIFY(!files::folderExists(dir.path() + "/f.txt"));
        QVERIFY(files::folderExists(dir.path()));
        QVERIFY(!files::fileExists(dir.path()));
        QVERIFY(!files::fileExists(dir.path() + "/none.txt"));
        QCOMPARE(files::resolveCase(dir.path() + "/F.TXT"), dir.path() + "/f.txt");
    }

    // ---- whole-file writes ----
    void writeAtomicallyCreatesAndReplaces()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + "/NrTTx1.txt";
        QVERIFY(files::writeAtomically(path, "5,3\r\n"));
        QCOMPARE(bytesOf(path), QByteArray("5,3\r\n"));
        // Permissions are set to 0640 before the replacement so the next check can show the
        // replaced file kept them.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
        QVERIFY(files::writeAtomically(path, "0,1\r\n"));
        QCOMPARE(bytesOf(path), QByteArray("0,1\r\n"));
        struct stat st;
        QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
        QCOMPARE(int(st.st_mode & 07777), 0640);  // a replaced file keeps its permissions
        QCOMPARE(entries(dir.path()), QStringList{"NrTTx1.txt"});  // nothing left beside it
        QCOMPARE(files::readAll(path), std::optional<QByteArray>("0,1\r\n"));
        QVERIFY(!files::readAll(dir.path() + "/none.txt"));
    }

    // The parent path is a plain file, so writing under it must fail without touching that file or
    // leaving anything beside it.
    void writeAtomicallyFailsWhenParentIsAFile()
    {
        QTemporaryDir dir;
        put(dir.path() + "/plain", "not a folder");
        QVERIFY(!files::writeAtomically(dir.path() + "/plain/NrTTx1.txt", "1,3\r\n"));
        QCOMPARE(bytesOf(dir.path() + "/plain"), QByteArray("not a folder"));
        QCOMPARE(entries(dir.path()), QStringList{"plain"});
    }

    // Writing over a folder must fail and leave the folder in place.
    void writeAtomicallyFailsOverAFolder()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("target"));
        QVERIFY(!files::writeAtomically(dir.path() + "/target", "x"));
        QVERIFY(files::folderExists(dir.path() + "/target"));
        QCOMPARE(entries(dir.path()), QStringList{"target"});
    }

    // A write that fails half-way (the file size limit stops it) leaves the old content whole.
    void writeAtomicallyFailingWriteLeavesTargetUnchanged()
    {
        // The original content is 18 bytes and is written before the limit is lowered to 8 bytes,
        // so only the 4096-byte replacement runs into it.
        QTemporaryDir dir;
        const QString path = dir.path() + "/percorsi.txt";
        put(path, "\"/srv/quevora\",3\r\n");

        // SIGXFSZ is ignored so that writing past the size limit makes the write call fail instead
        // of the default action ending the process.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved;
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &saved) == 0);
        rlimit small = saved;
        small.rlim_cur = 8;
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
        const bool written = files::writeAtomically(path, QByteArray(4096, 'x'));
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(!written);
        QCOMPARE(bytesOf(path), QByteArray("\"/srv/quevora\",3\r\n"));
        QCOMPARE(entries(dir.path()), QStringList{"percorsi.txt"});
    }

    // The next writer of a file removes the temporaries that writers whose process is gone left
    // beside it, once a minute old; a running writer's (however old), this process's, another file's,
    // any other name, and one written to within the minute (a writer on another computer) stay.
    void writeAtomicallyRemovesDeadWritersTemps_data()
    {
        QTest::addColumn<QString>("entry");   // %D a dead process id, %L a live one, %S this process
        QTest::addColumn<bool>("removed");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<int>("age");         // seconds since the temporary was last written
        QTest::newRow("dead writer") << ".Foto.qvi.~%D-1-k3z9" << true << false << 120;
        QTest::newRow("dead writer, an hour ago") << ".Foto.qvi.~%D-1-k3z9" << true << false << 3600;
        QTest::newRow("dead writer here, just written (another computer's)") << ".Foto.qvi.~%D-1-k3z9" << false << false << 0;
        QTest::newRow("live writer, an hour ago") << ".Foto.qvi.~%L-1-k3z9" << false << false << 3600;
        QTest::newRow("dead writer, long parts") << ".Foto.qvi.~%D-123456-0abcdefxyz" << true << false << 120;
        QTest::newRow("live writer") << ".Foto.qvi.~%L-1-k3z9" << false << false << 120;
        QTest::newRow("this process") << ".Foto.qvi.~%S-1-k3z9" << false << false << 120;
        QTest::newRow("another file's") << ".Foto.qvv.~%D-1-k3z9" << false << false << 120;
        QTest::newRow("a longer file name") << ".Foto.qvi.bak.~%D-1-k3z9" << false << false << 120;
        QTest::newRow("not hidden") << "Foto.qvi.~%D-1-k3z9" << false << false << 120;
        QTest::newRow("something after") << ".Foto.qvi.~%D-1-k3z9.txt" << false << false << 120;
        QTest::newRow("capital in the random part") << ".Foto.qvi.~%D-1-K3Z9" << false << false << 120;
        QTest::newRow("no sequence") << ".Foto.qvi.~%D-k3z9" << false << false << 120;
        QTest::newRow("no process id") << ".Foto.qvi.~-1-k3z9" << false << false << 120;
        QTest::newRow("process id 0") << ".Foto.qvi.~0-1-k3z9" << false << false << 120;
        QTest::newRow("a folder of that name") << ".Foto.qvi.~%D-1-k3z9" << false << true << 120;
    }

    void writeAtomicallyRemovesDeadWritersTemps()
    {
        QFETCH(QString, entry);
        QFETCH(bool, removed);
        QFETCH(bool, folder);
        QFETCH(int, age);
        // A process that has ended (a child, waited for) and one that runs while the write takes place.
        pid_t deadPid = 0;
        {
            // The forked child ends at once with _exit, which skips exit handlers. waitpid reaps
            // it, so its pid names no process afterwards, which kill(pid, 0) failing with ESRCH
            // confirms.
            const pid_t pid = ::fork();
            if (pid == 0)
                ::_exit(0);
            QVERIFY(pid > 0);
            QCOMPARE(::waitpid(pid, nullptr, 0), pid);
            deadPid = pid;
        }
        QProcess running;
        // A running sleep supplies the pid of a live process; it is killed only after the write,
        // so it is alive while the cleanup happens.
        running.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        QVERIFY(running.waitForStarted());
        const qint64 live = running.processId();
        QVERIFY(live > 0);
        QVERIFY(::kill(deadPid, 0) != 0 && errno == ESRCH);

        QTemporaryDir dir;
        const QString path = dir.path() + "/Foto.qvi";
        put(path, "\"a.jpg\"\r\n");
        // The placeholders are replaced with the real pids so the same row names work whatever ids
        // the system gives out.
        entry.replace("%D", QString::number(deadPid)).replace("%L", QString::number(live)).replace("%S", QString::number(::getpid()));
        if (folder)
            QVERIFY(QDir(dir.path()).mkdir(entry));
        else
            put(dir.path() + '/' + entry, "\"mezza");
        // The modification time is set back by age seconds; QFile::setFileTime needs an open file,
        // hence the read-only open. A zero age keeps the fresh time.
        if (age > 0 && !folder) {
            QFile temp(dir.path() + '/' + entry);
            QVERIFY(temp.open(QIODevice::ReadOnly));
            QVERIFY(temp.setFileTime(QDateTime::currentDateTime().addSecs(-age), QFileDevice::FileModificationTime));
        }
        QVERIFY(files::writeAtomically(path, "\"b.jpg\"\r\n"));
        running.kill();
        running.waitForFinished();
        QCOMPARE(bytesOf(path), QByteArray("\"b.jpg\"\r\n"));
        QStringList expected{"Foto.qvi"};
        if (!removed)
            expected << entry;
        expected.sort();
        QStringList found = entries(dir.path());
        found.sort();
        QCOMPARE(found, expected);
    }

    void ansiLines()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + "/lista.txt";
        // Each line, the last included, is written with CR LF, and an empty QString gives an empty
        // line.
        QVERIFY(files::writeAnsiLines(path, {u"perché"_qs, QString(), u"5 €"_qs}));
        QCOMPARE(bytesOf(path), QByteArray("perch\xE9\r\n\r\n5 \x80\r\n"));
        QCOMPARE(files::readAnsiLines(path), std::optional<QStringList>({u"perché"_qs, QString(), u"5 €"_qs}));

        // Reading splits on CR LF, LF or a lone CR. An empty file gives an empty list rather than
        // one empty line, while a missing file gives nullopt.
        put(path, "a\r\nb\nc\rd");
        QCOMPARE(files::readAnsiLines(path), std::optional<QStringList>({"a", "b", "c", "d"}));
        put(path, "");
        QCOMPARE(files::readAnsiLines(path), std::optional<QStringList>(QStringList{}));
        QVERIFY(!files::readAnsiLines(dir.path() + "/none.txt"));
    }

    // ---- the exclusive lock ----
    void missingFileIsNeverCreated()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + "/Nr4All.txt";
        QByteArray out = "untouched";
        // A missing file reports Missing and leaves the output untouched; it is not cleared.
        QCOMPARE(files::readLocked(path, out, LockWait{50}), LockStatus::Missing);
        QCOMPARE(out, QByteArray("untouched"));
        bool called = false;
        const auto change = [&](const QByteArray&) -> std::optional<QByteArray> {
            called = true;
            return QByteArray("1,3,1\r\n");
        };
        // The update also reports Missing without calling the callback, and the empty listing
        // afterwards shows no file was created.
        QCOMPARE(files::updateLocked(path, change, LockWait{-1}), LockStatus::Missing);
        QVERIFY(!called);
        QVERIFY(entries(dir.path()).isEmpty());
    }

    void lockedReadAndUpdate()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + "/Nr4All.txt";
        put(path, "4,3,2\r\n");
        QByteArray out;
        QCOMPARE(files::readLocked(path, out), LockStatus::Ok);
        QCOMPARE(out, QByteArray("4,3,2\r\n"));

        // The callback receives the current bytes and its return value becomes the new content:
        // "4" plus "0,2,2\r\n" gives "40,2,2\r\n".
        QCOMPARE(files::updateLocked(path, [](const QByteArray& cur) -> std::optional<QByteArray> {
                     return cur.left(1) + "0,2,2\r\n";
                 }),
                 LockStatus::Ok);
        QCOMPARE(bytesOf(path), QByteArray("40,2,2\r\n"));
        QCOMPARE(entries(dir.path()), QStringList{"Nr4All.txt"});

        // Nothing to write: the very same file stays.
        struct stat before, after;
        ::stat(QFile::encodeName(path).constData(), &before);
        // A callback returning nullopt means nothing to write; the unchanged inode shows the file
        // was not even replaced with the same bytes.
        QCOMPARE(files::updateLocked(path, [](const QByteArray&) { return std::optional<QByteArray>(); }),
                 LockStatus::Ok);
        ::stat(QFile::encodeName(path).constData(), &after);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(bytesOf(path), QByteArray("40,2,2\r\n"));
    }

    void updateHoldsTheLockFromReadToWrite()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + "/Nr4All.txt";
        put(path, "1,3,1\r\n");
        LockStatus during = LockStatus::Ok;
        // The nested readLocked runs inside the callback, between the read and the write.
        // LockWait{0} makes it report Busy at once if the lock is still held then, which proves
        // the update keeps the lock across the whole callback.
        QCOMPARE(files::updateLocked(path, [&](const QByteArray&) -> std::optional<QByteArray> {
                     QByteArray ignored;
                     during = files::readLocked(path, ignored, LockWait{0});
                     return QByteArray("2,3,1\r\n");
                 }),
                 LockStatus::Ok);
        QCOMPARE(during, LockStatus::Busy);
        QByteArray out;
        QCOMPARE(files::readLocked(path, out), LockStatus::Ok);  // released afterwards
        QCOMPARE(out, QByteArray("2,3,1\r\n"));
    }

    void heldLockMakesReadBusy()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + "/Nr4All.txt";
        put(path, "1,3,1\r\n");
        HeldLock held(path);
        QVERIFY(held.locked);
        QByteArray out;
        // LockWait{0} gives up at once; LockWait{120} must wait at least 120 ms before reporting
        // Busy, and the 5000 ms bound catches a wait that never ends.
        QCOMPARE(files::readLocked(path, out, LockWait{0}), LockStatus::Busy);
        QElapsedTimer t;
        t.start();
        QCOMPARE(files::readLocked(path, out, LockWait{120}), LockStatus::Busy);
        QVERIFY2(t.elapsed() >= 120, qPrintable(QString::number(t.elapsed())));
        QVERIFY(t.elapsed() < 5000);
        QVERIFY(out.isEmpty());
        bool called = false;
        // A busy update must not call its callback at all.
        QCOMPARE(files::updateLocked(path, [&](const QByteArray&) {
                     called = true;
                     return std::optional<QByteArray>("x");
                 }, LockWait{30}),
                 LockStatus::Busy);
        QVERIFY(!called);
        held.release();
        QCOMPARE(files::readLocked(path, out, LockWait{0}), LockStatus::Ok);
        QCOMPARE(out, QByteArray("1,3,1\r\n"));
    }

    void lockHeldByAnotherProcess()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + "/Nr4All.txt";
        put(path, "9,2,4\r\n");
        testsupport::ChildProcesses children;
        QProcess* holder = startChild(children, {"hold", path});
        // Waiting for the "locked" line makes sure the child holds the lock before the Busy check;
        // without it the read could win the race and succeed.
        QVERIFY(holder->waitForReadyRead(scaled(10000)));
        QCOMPARE(holder->readLine().trimmed(), QByteArray("locked"));

        QByteArray out;
        QCOMPARE(files::readLocked(path, out, LockWait{50}), LockStatus::Busy);

        // Released while we wait: the read then succeeds.
        auto pending = std::async(std::launch::async, [&] {
            QByteArray bytes;
            return std::make_pair(files::readLocked(path, bytes, LockWait{scaled(10000)}), bytes);
        });
        QTest::qWait(80);
        holder->closeWriteChannel();
        const auto [status, bytes] = pending.get();
        QVERIFY(holder->waitForFinished(scaled(10000)));
        QCOMPARE(holder->exitCode(), 0);
        QCOMPARE(status, LockStatus::Ok);
        QCOMPARE(bytes, QByteArray("9,2,4\r\n"));
    }

    // A program that held the lock renamed a new file over the one we were waiting on: our update
    // must apply to the new content, not to the file that is gone.
    void waiterFollowsAReplacedFile()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + "/Nr4All.txt";
        put(path, "old");
        auto held = std::make_unique<HeldLock>(path);
        QVERIFY(held->locked);
        std::atomic<bool> called{false};
        auto pending = std::async(std::launch::async, [&] {
            return files::updateLocked(path, [&](const QByteArray& cur) -> std::optional<QByteArray> {
                called = true;
                return cur + "+1";
            }, LockWait{-1});
        });
        QTest::qWait(50);
        // After 50 ms the callback must not have run, showing the waiter really is blocked by the
        // held lock.
        QVERIFY(!called);
        QVERIFY(files::writeAtomically(path, "new"));  // the holder's write...
        held.reset();                                  // ...then its close
        QCOMPARE(pending.get(), LockStatus::Ok);
        QCOMPARE(bytesOf(path), QByteArray("new+1"));
    }

    void waiterSeesARemovedFileAsMissing()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + "/Nr4All.txt";
        put(path, "1,3,1\r\n");
        auto held = std::make_unique<HeldLock>(path);
        QVERIFY(held->locked);
        auto pending = std::async(std::launch::async, [&] {
            QByteArray out;
            return files::readLocked(path, out, LockWait{-1});
        });
        QTest::qWait(30);
        // The file is removed while the waiter waits; once the lock goes, the waiter must report
        // Missing and must not recreate the file.
        QVERIFY(QFile::remove(path));
        held.reset();
        QCOMPARE(pending.get(), LockStatus::Missing);
        QVERIFY(entries(dir.path()).isEmpty());
    }

    // Every path, successful and failing alike, runs 20 times; a descriptor leaked on any of them
    // would raise the count by at least 20.
    void noFileStaysOpen()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + "/Nr4All.txt";
        put(path, "1,3,1\r\n");
        const int before = openDescriptors();
        QByteArray out;
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(files::readLocked(path, out), LockStatus::Ok);
            QCOMPARE(files::updateLocked(path, [](const QByteArray& c) { return std::optional<QByteArray>(c); }),
                     LockStatus::Ok);
            QCOMPARE(files::updateLocked(path, [](const QByteArray&) { return std::optional<QByteArray>(); }),
                     LockStatus::Ok);
            QVERIFY(files::writeAtomically(path, "2,3,1\r\n"));
            QVERIFY(files::readAll(path));
            QVERIFY(!files::readAll(dir.path() + "/none"));
            QCOMPARE(files::readLocked(dir.path() + "/none", out), LockStatus::Missing);
            QVERIFY(!files::writeAtomically(path + "/below", "x"));
        }
        {
            // The held lock lives in its own scope, so its destructor closes its descriptor before
            // the final count.
            HeldLock held(path);
            QCOMPARE(files::readLocked(path, out, LockWait{2}), LockStatus::Busy);
        }
        QCOMPARE(openDescriptors(), before);
    }

    // Four programs add one to the number 500 times each, while two others read the file without
    // a lock: no update is lost, no number is written twice, no reader finds a partial file.
    void updatesFromSeveralProcessesAreNeverLost()
    {
        // Each printed value is distinct only if every increment read the previous writer's
        // result; a lost update would make two writers print the same number. So 2000 distinct
        // values from 1 to 2000, with "2000\r\n" left in the file, show that none were lost.
        constexpr int kWriters = 4;
        constexpr int kEach = 500;
        QTemporaryDir dir;
        const QString path = dir.path() + "/Nr4All.txt";
        put(path, "0\r\n");

        testsupport::ChildProcesses children;
        QList<QProcess*> writers, readers;
        for (int i = 0; i < kWriters; ++i)
            writers << startChild(children, {"increment", path, QString::number(kEach)});
        for (int i = 0; i < 2; ++i)
            readers << startChild(children, {"read", path, "600"});

        std::set<qint64> seen;
        for (QProcess* w : writers) {
            QVERIFY(w->waitForFinished(scaled(25000)));
            QCOMPARE(w->exitStatus(), QProcess::NormalExit);
            QCOMPARE(w->exitCode(), 0);
            const QList<QByteArray> lines = w->readAllStandardOutput().split('\n');
            for (const QByteArray& line : lines) {
                if (line.isEmpty())
                    continue;
                // insert's second member is false for a number already seen; the message shows the
                // duplicated line.
                QVERIFY2(seen.insert(line.toLongLong()).second, line.constData());
            }
        }
        QCOMPARE(seen.size(), size_t(kWriters * kEach));
        QCOMPARE(*seen.begin(), qint64(1));
        QCOMPARE(*seen.rbegin(), qint64(kWriters * kEach));
        QCOMPARE(bytesOf(path), QByteArray::number(kWriters * kEach) + "\r\n");
        QCOMPARE(entries(dir.path()), QStringList{"Nr4All.txt"});

        for (QProcess* r : readers) {
            QVERIFY(r->waitForFinished(scaled(25000)));
            QCOMPARE(r->exitCode(), 0);
            // Each reader prints "bad reads" then "reads"; zero bad reads means no unlocked reader
            // ever saw empty, partial or mixed content during 600 ms of replacements.
            const QList<QByteArray> counts = r->readAllStandardOutput().trimmed().split(' ');
            QCOMPARE(counts.size(), 2);
            QCOMPARE(counts[0], QByteArray("0"));  // bad reads
            QVERIFY(counts[1].toLong() > 0);
        }
    }

    // Where the modules are looked for: the folder QUEVORA_MODULE_DIR names, alone; without it the
    // program's own folder, then the installed module folder beside its bin folder. Nothing of the
    // build is compiled in: without the variable, the build's bin folder (where CTest points the
    // variable) is not among them.
    void moduleFolders()
    {
        const QByteArray saved = qgetenv("QUEVORA_MODULE_DIR");
        // The guard restores the variable even when a failing check returns early. A null saved
        // value means the variable was unset and is unset again, which differs from being set but
        // empty.
        const auto restore = qScopeGuard([&] {
            if (saved.isNull())
                qunsetenv("QUEVORA_MODULE_DIR");
            else
                qputenv("QUEVORA_MODULE_DIR", saved);
        });

        qputenv("QUEVORA_MODULE_DIR", "/opt/elsewhere/modules");
        QCOMPARE(files::moduleFolders(), QStringList{QStringLiteral("/opt/elsewhere/modules")});

        // Both an empty value and an unset variable must give the fallback list: the program's
        // folder first, then a folder under the parent's lib that ends in /quevora.
        for (const char* unset : std::initializer_list<const char*>{"", nullptr}) {
            if (unset)
                qputenv("QUEVORA_MODULE_DIR", unset);   // set but empty counts as not set
            else
                qunsetenv("QUEVORA_MODULE_DIR");
            const QStringList folders = files::moduleFolders();
            const QString program = QCoreApplication::applicationDirPath();
            QCOMPARE(folders.size(), 2);
            QCOMPARE(folders[0], program);
            const QString prefix = QDir::cleanPath(program + QStringLiteral("/.."));
            QVERIFY2(folders[1].startsWith(prefix + QStringLiteral("/lib")), qPrintable(folders[1]));
            QVERIFY2(folders[1].endsWith(QStringLiteral("/quevora")), qPrintable(folders[1]));
            // When the run supplied the variable, its folder must not show up in the fallback
            // list, so nothing of the build directory is compiled in.
            if (!saved.isEmpty())
                QVERIFY(!folders.contains(QDir::cleanPath(QString::fromLocal8Bit(saved))));
        }
    }
};

QUEVORA_TEST(FilesTest)

#include "FilesTest.moc"
