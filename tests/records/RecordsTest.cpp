// Tests of the call files and the console path record: their bytes, their readers, the exclusive
// update of the shared call file between processes.
#include "platform/files/Ansi.h"
#include "records/CallFiles.h"
#include "support/Files.h"
#include "support/Processes.h"
#include "support/TestMain.h"
#include "support/TimeScale.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <set>
#include <string>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

using files::LockStatus;
using files::LockWait;
using records::ConsolePathRecord::WriteError;
namespace CounterCallFile = records::CounterCallFile;
namespace SharedCallFile = records::SharedCallFile;
namespace ConsolePathRecord = records::ConsolePathRecord;

// Registering the two enums with Qt's meta-type system lets QTest carry them in data columns and
// compare them; consolePathWrite_data uses WriteError as a column type.
Q_DECLARE_METATYPE(files::LockStatus)
Q_DECLARE_METATYPE(records::ConsolePathRecord::WriteError)

using testsupport::bytesOf;
using testsupport::put;
using records::CallFolder;
using records::CallState;
using records::CounterNumber;
using records::LampPainter;
using records::callStateFromText;
using records::callStateText;
using records::callStateTexts;
using records::kCounters;
using records::lampColour;

namespace {

// Lists every name in the folder, hidden and system entries included, without "." and "..". The
// tests use it to check that a reader created nothing and that a writer left no temporary or
// leftover file beside its target.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The test program started again as a console: "--child next <path> <count> <counter>" calls the
// next number <count> times through the exclusive update and prints each number it wrote.
int childNext(const QString& path, int count, int counter)
{
    // Each pass takes the exclusive update anew, so the other child consoles can take their turns
    // between this console's presses.
    for (int i = 0; i < count; ++i) {
        // Starts at -1 so that a pass where the callback never ran, or ran on an unreadable line,
        // is caught below as a failure.
        int64_t written = -1;
        const LockStatus s = records::ExclusiveUpdate(
            path,
            [&](const std::optional<records::SharedCall>& cur) -> std::optional<records::SharedCallValues> {
                // An absent or unreadable line leaves the file untouched: nothing is returned to
                // write, written stays -1 and the child ends with exit code 2.
                if (!cur)
                    return std::nullopt;
                // The number is read as 64 bits and one is added, then narrowed to 32 bits for the
                // written values; a file holding "41,3,2" gives 42, written as "42,3,<counter>".
                written = cur->number() + 1;
                // The line carries state Serving and this console's counter, so the parent test
                // can check that the last writer was one of its consoles.
                return records::SharedCallValues{int32_t(written), int(records::CallState::Serving), counter};
            },
            LockWait{-1});
        // Any status but Ok, or a pass that wrote nothing, stops the child with exit code 2, and
        // the parent's exit-code check then fails.
        if (s != LockStatus::Ok || written < 0)
            return 2;
        // Prints one number per line; the parent splits the output on '\n' and reads each line
        // back with toLongLong.
        std::printf("%lld\n", static_cast<long long>(written));
    }
    return 0;
}

// Expects argv[2] to be "next", followed by path, count and counter. atoi gives 0 for text without
// digits, so a bad count runs no passes and a bad counter writes counter 0.
int runChild(int argc, char** argv)
{
    if (argc >= 6 && std::string(argv[2]) == "next")
        return childNext(QFile::decodeName(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
    // Any other argument list ends with 64, distinct from the 2 of a failed pass.
    return 64;
}

} // namespace

// The same executable is also the child console: consolesNeverCallTheSameNumberTwice starts it
// again with "--child next …", which leads to runChild.
QUEVORA_TEST_PROGRAM({.app = testsupport::App::Core})
QUEVORA_TEST_CHILD("--child", runChild)

class RecordsTest : public QObject {
    Q_OBJECT

private slots:
    // Only codes 1 to 3 have a text and count as shown; 0 and any code outside 1..3 give an empty
    // text and are not shown.
    void stateTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shown");
        QTest::newRow("0 set by hand") << 0 << "" << false;
        QTest::newRow("1 absent") << 1 << "Assente..." << true;
        QTest::newRow("2 waiting") << 2 << "Attendere..." << true;
        QTest::newRow("3 serving") << 3 << "In corso..." << true;
        QTest::newRow("4 unknown") << 4 << "" << false;
        QTest::newRow("-1 unknown") << -1 << "" << false;
    }
    void stateTexts()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(bool, shown);
        QCOMPARE(records::callStateText(code), text);
        QCOMPARE(records::isShownState(code), shown);
    }

    // The name is built from the counter number for 1..kCounters (8, as callFolder checks), so 9
    // is the first number past the range; 0 and 9 give an empty name.
    void counterFileNames()
    {
        for (int k = 1; k <= records::kCounters; ++k)
            QCOMPARE(CounterCallFile::fileName(k), QStringLiteral("NrTTx") + QString::number(k) + ".txt");
        QVERIFY(CounterCallFile::fileName(0).isEmpty());
        QVERIFY(CounterCallFile::fileName(9).isEmpty());
        // The shared call file and the path record have fixed names, not built from a counter.
        QCOMPARE(SharedCallFile::kFileName, QStringLiteral("Nr4All.txt"));
        QCOMPARE(ConsolePathRecord::kFileName, QStringLiteral("percorsi.txt"));
    }

    // ---- per-counter files ----
    void counterFileRead_data()
    {
        // The reader keeps both fields' texts as written and parses them separately: leading
        // blanks and a missing line end are tolerated, fields past the second are ignored, a
        // number without digits parses as 0, and a fractional state rounds half to even.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("numberText");
        QTest::addColumn<QString>("stateText");
        QTest::addColumn<qint64>("number");
        QTest::addColumn<int>("state");
        QTest::newRow("serving") << QByteArray("15,3\r\n") << true << "15" << "3" << qint64(15) << 3;
        QTest::newRow("reset") << QByteArray("0,1\r\n") << true << "0" << "1" << qint64(0) << 1;
        QTest::newRow("007 shown as written") << QByteArray("007,3\r\n") << true << "007" << "3" << qint64(7) << 3;
        QTest::newRow("state 0") << QByteArray("12,0\r\n") << true << "12" << "0" << qint64(12) << 0;
        QTest::newRow("state 4") << QByteArray("12,4\r\n") << true << "12" << "4" << qint64(12) << 4;
        QTest::newRow("third field ignored") << QByteArray("5,2,9\r\n") << true << "5" << "2" << qint64(5) << 2;
        QTest::newRow("leading blanks") << QByteArray("  5, 2\r\n") << true << "5" << "2" << qint64(5) << 2;
        QTest::newRow("no digits") << QByteArray("abc,3\r\n") << true << "abc" << "3" << qint64(0) << 3;
        QTest::newRow("negative") << QByteArray("-2,3\r\n") << true << "-2" << "3" << qint64(-2) << 3;
        QTest::newRow("no line end") << QByteArray("8,2") << true << "8" << "2" << qint64(8) << 2;
        // Rounding half to even: 3.5 goes to the even 4, while 2.5 goes down to the even 2.
        QTest::newRow("state 3.5 rounds to even: 4") << QByteArray("9,3.5\r\n") << true << "9" << "3.5" << qint64(9) << 4;
        QTest::newRow("state 2.5 rounds to even: 2") << QByteArray("9,2.5\r\n") << true << "9" << "2.5" << qint64(9) << 2;
        // These rows show that the number is held in 64 bits: values past 2^31 and 2^32, and below
        // -2^31, come back unchanged.
        QTest::newRow("number 2^31, past a Long") << QByteArray("2147483648,3\r\n") << true << "2147483648" << "3"
                                                 << qint64(2147483648) << 3;
        QTest::newRow("number 2^32 + 5, past 32 bits") << QByteArray("4294967301,3\r\n") << true << "4294967301" << "3"
                                                      << qint64(4294967301) << 3;
        QTest::newRow("number -2^31 - 1") << QByteArray("-2147483649,1\r\n") << true << "-2147483649" << "1"
                                         << qint64(-2147483649) << 1;
        // Only the first line counts: an empty file, a single field, or an empty first line is
        // unreadable, even when a good line follows, as in the last row.
        QTest::newRow("empty") << QByteArray("") << false << "" << "" << qint64(0) << 0;
        QTest::newRow("one field") << QByteArray("5\r\n") << false << "" << "" << qint64(0) << 0;
        QTest::newRow("empty line") << QByteArray("\r\n5,3\r\n") << false << "" << "" << qint64(0) << 0;
    }
    void counterFileRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, readable);
        QTemporaryDir dir;
        const QString path = dir.path() + "/NrTTx1.txt";
        put(path, bytes);
        const auto call = CounterCallFile::read(path);
        QCOMPARE(call.has_value(), readable);
        // For an unreadable row the remaining columns are never fetched, since the row gives no
        // values to compare.
        if (!readable)
            return;
        QFETCH(QString, numberText);
        QFETCH(QString, stateText);
        QFETCH(qint64, number);
        QFETCH(int, state);
        QCOMPARE(call->numberText, numberText);
        QCOMPARE(call->stateText, stateText);
        QCOMPARE(qint64(call->number()), number);
        QCOMPARE(call->state(), state);
    }

    // Reading a missing counter file gives nothing and leaves the folder empty, so the reader
    // never creates the file.
    void counterFileMissing()
    {
        QTemporaryDir dir;
        QVERIFY(!CounterCallFile::read(dir.path() + "/NrTTx3.txt"));
        QVERIFY(entries(dir.path()).isEmpty());
    }

    void counterFileWrite_data()
    {
        // The writer produces "number,state\r\n" with no padding or blanks; a negative number
        // keeps its sign.
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("state");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("reset") << 0 << 1 << QByteArray("0,1\r\n");
        QTest::newRow("next") << 16 << 3 << QByteArray("16,3\r\n");
        QTest::newRow("pause") << 16 << 2 << QByteArray("16,2\r\n");
        QTest::newRow("typed") << 123456 << 0 << QByteArray("123456,0\r\n");
        QTest::newRow("negative") << -5 << 3 << QByteArray("-5,3\r\n");
        QTest::newRow("Long max") << 2147483647 << 3 << QByteArray("2147483647,3\r\n");
    }
    void counterFileWrite()
    {
        QFETCH(int, number);
        QFETCH(int, state);
        QFETCH(QByteArray, bytes);
        // The line format is checked apart from the file write, so a format fault and an I/O fault
        // show up separately.
        QCOMPARE(CounterCallFile::line(number, state), bytes);
        QTemporaryDir dir;
        const QString path = dir.path() + "/NrTTx2.txt";
        // The file first holds a longer old line, so a write that did not cut the old content
        // would leave its tail, and the exact byte comparison below would catch it.
        put(path, "999,2,long old line\r\n");
        QVERIFY(CounterCallFile::write(path, number, state));
        QCOMPARE(bytesOf(path), bytes);
        const auto back = CounterCallFile::read(path);
        QVERIFY(back);
        QCOMPARE(back->number(), int64_t(number));
        QCOMPARE(back->state(), state);
        // Only the target file remains afterwards: the write leaves no side file in the folder.
        QCOMPARE(entries(dir.path()), QStringList{"NrTTx2.txt"});
    }

    // The steps of a counter's own number, from the number a window shows to the line written;
    // "-" where the step writes nothing.
    void counterNumberSteps_data()
    {
        // shownNumber parses the window's text ("007" gives 7). next gives number+1 with state 3
        // but stops at 2147483647. previous gives number-1 with state 3 only from 2 upward. paused
        // keeps the number with state 2. Text past 2147483647 gives no number at all, hence three
        // "-".
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("next");
        QTest::addColumn<QByteArray>("previous");
        QTest::addColumn<QByteArray>("pause");
        QTest::newRow("0") << "0" << QByteArray("1,3\r\n") << QByteArray("-") << QByteArray("0,2\r\n");
        QTest::newRow("1: no previous") << "1" << QByteArray("2,3\r\n") << QByteArray("-") << QByteArray("1,2\r\n");
        QTest::newRow("2: previous is 1") << "2" << QByteArray("3,3\r\n") << QByteArray("1,3\r\n") << QByteArray("2,2\r\n");
        QTest::newRow("007 as written") << "007" << QByteArray("8,3\r\n") << QByteArray("6,3\r\n") << QByteArray("7,2\r\n");
        QTest::newRow("negative") << "-4" << QByteArray("-3,3\r\n") << QByteArray("-") << QByteArray("-4,2\r\n");
        QTest::newRow("Long max - 1") << "2147483646" << QByteArray("2147483647,3\r\n") << QByteArray("2147483645,3\r\n")
                                      << QByteArray("2147483646,2\r\n");
        QTest::newRow("Long max: no next") << "2147483647" << QByteArray("-") << QByteArray("2147483646,3\r\n")
                                           << QByteArray("2147483647,2\r\n");
        QTest::newRow("past a Long: nothing") << "2147483648" << QByteArray("-") << QByteArray("-") << QByteArray("-");
    }
    void counterNumberSteps()
    {
        QFETCH(QString, shown);
        QFETCH(QByteArray, next);
        QFETCH(QByteArray, previous);
        QFETCH(QByteArray, pause);
        const auto n = CounterNumber::shownNumber(shown);
        // Turns an absent step into "-", matching the table's marker for a step that writes
        // nothing.
        const auto lineOf = [](const std::optional<CounterNumber>& c) { return c ? c->line() : QByteArray("-"); };
        QCOMPARE(lineOf(n ? CounterNumber::next(*n) : std::nullopt), next);
        QCOMPARE(lineOf(n ? CounterNumber::previous(*n) : std::nullopt), previous);
        // paused always returns a value once the shown number parses, so it is wrapped here only
        // to share lineOf with the other two steps.
        QCOMPARE(lineOf(n ? std::optional<CounterNumber>(CounterNumber::paused(*n)) : std::nullopt), pause);
        // reset does not depend on the shown number; it is always "0,1".
        QCOMPARE(CounterNumber::reset().line(), QByteArray("0,1\r\n"));
        if (n) {
            const auto step = CounterNumber::previous(*n);
            // Checked for every row: previous exists exactly when the number is at least 2, so 1,
            // 0 and negatives have none.
            QCOMPARE(bool(step), *n >= 2);
            if (step) {
                // A previous step marks the number as being served, and writing it puts into the
                // file the same bytes as its line.
                QCOMPARE(step->state(), CallState::Serving);
                QTemporaryDir dir;
                const QString path = dir.path() + "/NrTTx8.txt";
                QVERIFY(step->write(path));
                QCOMPARE(bytesOf(path), previous);
            }
        }
    }

    // A write creates a missing counter file with the line, and it returns false when the file
    // cannot be made.
    void counterFileWriteCreatesAndFails()
    {
        QTemporaryDir dir;
        QVERIFY(CounterCallFile::write(dir.path() + "/NrTTx8.txt", 0, 1));
        QCOMPARE(bytesOf(dir.path() + "/NrTTx8.txt"), QByteArray("0,1\r\n"));
        // "plain" is a regular file, so no file can be created under it, and the write must report
        // failure.
        put(dir.path() + "/plain", "x");
        QVERIFY(!CounterCallFile::write(dir.path() + "/plain/NrTTx1.txt", 1, 3));
    }

    // A reader polling while the counter's writer rewrites the file always finds a whole line.
    void counterFileReaderNeverFindsItEmpty()
    {
        // Written once before the reader starts, so the reader never sees a missing file and
        // counts only torn or partial content as unreadable.
        QTemporaryDir dir;
        const QString path = dir.path() + "/NrTTx4.txt";
        QVERIFY(CounterCallFile::write(path, 0, 1));
        std::atomic<bool> done{false};
        std::atomic<int> unreadable{0}, reads{0};
        std::thread reader([&] {
            while (!done) {
                const auto call = CounterCallFile::read(path);
                ++reads;
                // Every write uses state 1 or 3, so a read with no line, or with any other state,
                // means the reader caught the file part-way through a rewrite.
                if (!call || (call->state() != 1 && call->state() != 3))
                    ++unreadable;
            }
        });
        bool allWritten = true;
        // Odd passes write state 3 and even passes write state 1; the last pass, 600, is even, so
        // the file ends as "600000,1\r\n".
        for (int i = 1; i <= 600; ++i)
            allWritten = CounterCallFile::write(path, i * 1000, i % 2 ? 3 : 1) && allWritten;
        done = true;
        reader.join();
        QVERIFY(allWritten);
        // Makes sure at least one read happened, so that zero unreadable reads means something.
        QVERIFY(reads > 0);
        QCOMPARE(unreadable.load(), 0);
        QCOMPARE(bytesOf(path), QByteArray("600000,1\r\n"));
    }

    // ---- the shared call file ----
    void sharedParse_data()
    {
        // A shared line needs three fields: number, state, counter. Extra fields are dropped,
        // blanks around fields are trimmed, the counter is not checked against 1..8, and both
        // state and counter round half to even: 3.5 gives 4 and 7.5 gives 8.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<qint64>("number");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("counter");
        QTest::newRow("plain") << QByteArray("41,3,2\r\n") << true << QStringList{"41", "3", "2"} << qint64(41) << 3 << 2;
        QTest::newRow("more than three fields") << QByteArray("41,3,2,7,x\r\n") << true << QStringList{"41", "3", "2"} << qint64(41) << 3 << 2;
        QTest::newRow("007 and 03") << QByteArray("007,2,03\r\n") << true << QStringList{"007", "2", "03"} << qint64(7) << 2 << 3;
        QTest::newRow("counter outside 1..8") << QByteArray("5,3,12\r\n") << true << QStringList{"5", "3", "12"} << qint64(5) << 3 << 12;
        QTest::newRow("blanks") << QByteArray(" 5 , 1 , 4 \r\n") << true << QStringList{"5", "1", "4"} << qint64(5) << 1 << 4;
        QTest::newRow("state 3.5, counter 7.5: both round to even, 4 and 8")
            << QByteArray("5,3.5,7.5\r\n") << true << QStringList{"5", "3.5", "7.5"} << qint64(5) << 4 << 8;
        QTest::newRow("number 2^32, counter 8") << QByteArray("4294967296,3,8\r\n") << true
            << QStringList{"4294967296", "3", "8"} << qint64(4294967296) << 3 << 8;
        QTest::newRow("two fields") << QByteArray("5,3\r\n") << false << QStringList{} << qint64(0) << 0 << 0;
        QTest::newRow("empty") << QByteArray() << false << QStringList{} << qint64(0) << 0 << 0;
    }
    void sharedParse()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, readable);
        QFETCH(QStringList, texts);
        QFETCH(qint64, number);
        QFETCH(int, state);
        QFETCH(int, counter);
        // parse works on bytes in memory, so these rows need no file.
        const auto call = SharedCallFile::parse(bytes);
        QCOMPARE(call.has_value(), readable);
        if (!readable)
            return;
        QCOMPARE((QStringList{call->numberText, call->stateText, call->counterText}), texts);
        QCOMPARE(qint64(call->number()), number);
        QCOMPARE(call->state(), state);
        QCOMPARE(call->counter(), counter);
    }

    void sharedLine()
    {
        // The shared line is "number,state,counter\r\n", with no padding, and negative numbers
        // keep their sign.
        QCOMPARE(SharedCallFile::line(42, 3, 5), QByteArray("42,3,5\r\n"));
        QCOMPARE(SharedCallFile::line(0, 1, 1), QByteArray("0,1,1\r\n"));
        QCOMPARE(SharedCallFile::line(-1, 2, 8), QByteArray("-1,2,8\r\n"));
    }

    void sharedReads()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + "/Nr4All.txt";
        // On a missing file both the locked and the unlocked read report Missing, and neither
        // creates the file.
        auto locked = SharedCallFile::readLocked(path, LockWait{20});
        QCOMPARE(locked.status, LockStatus::Missing);
        QCOMPARE(SharedCallFile::readUnlocked(path).status, LockStatus::Missing);
        QVERIFY(entries(dir.path()).isEmpty());  // no reader creates it

        put(path, "");
        // An empty file is Ok as far as access goes but has no call: status reports access to the
        // file, and call reports whether its line could be read.
        locked = SharedCallFile::readLocked(path, LockWait{0});
        QCOMPARE(locked.status, LockStatus::Ok);
        QVERIFY(!locked.call);

        put(path, "17,2,6\r\n");
        locked = SharedCallFile::readLocked(path, LockWait{0});
        QCOMPARE(locked.status, LockStatus::Ok);
        QVERIFY(locked.call);
        QCOMPARE(locked.call->numberText, QStringLiteral("17"));

        // Another program holds the file: the locked read gives up after its wait, the
        // unlocked read of the reception desk does not wait for it.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        // An exclusive, non-blocking flock on a descriptor of the test's own holds the file as
        // another program would.
        QVERIFY(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0);
        // Waits up to 60 and then reports Busy with no call, while the unlocked read just after
        // gets the line at once despite the held lock.
        locked = SharedCallFile::readLocked(path, LockWait{60});
        const auto unlocked = SharedCallFile::readUnlocked(path);
        ::close(fd);
        // The descriptor is already closed above, so a failing comparison here cannot leave the
        // file locked.
        QCOMPARE(locked.status, LockStatus::Busy);
        QVERIFY(!locked.call);
        QCOMPARE(unlocked.status, LockStatus::Ok);
        QVERIFY(unlocked.call);
        QCOMPARE(unlocked.call->counter(), 6);
    }

    // The callback receives the parsed current line and returns either the values to write or
    // nothing to leave the file alone. Rewriting drops extra fields: "41,2,5,extra" becomes
    // "42,2,5".
    void exclusiveUpdate()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + "/Nr4All.txt";
        put(path, "41,2,5,extra\r\n");
        std::optional<records::SharedCall> seen;
        QCOMPARE(records::ExclusiveUpdate(path, [&](const std::optional<records::SharedCall>& cur) {
                     seen = cur;
                     // cur is dereferenced without a check because the file was just given a
                     // readable line.
                     return std::optional<records::SharedCallValues>({int32_t(cur->number() + 1), cur->state(), cur->counter()});
                 }, LockWait{0}),
                 LockStatus::Ok);
        QVERIFY(seen);
        QCOMPARE(seen->numberText, QStringLiteral("41"));
        QCOMPARE(bytesOf(path), QByteArray("42,2,5\r\n"));

        // Nothing to write.
        QCOMPARE(records::ExclusiveUpdate(path, [](const std::optional<records::SharedCall>&) {
                     return std::optional<records::SharedCallValues>();
                 }, LockWait{0}),
                 LockStatus::Ok);
        QCOMPARE(bytesOf(path), QByteArray("42,2,5\r\n"));

        // A line that cannot be read reaches the writer as nothing.
        put(path, "42\r\n");
        bool gotNothing = false;
        QCOMPARE(records::ExclusiveUpdate(path, [&](const std::optional<records::SharedCall>& cur) {
                     gotNothing = !cur;
                     return std::optional<records::SharedCallValues>({1, 1, 3});
                 }, LockWait{0}),
                 LockStatus::Ok);
        QVERIFY(gotNothing);
        QCOMPARE(bytesOf(path), QByteArray("1,1,3\r\n"));
        QCOMPARE(entries(dir.path()), QStringList{"Nr4All.txt"});
    }

    // The three steps of the shared number: what each leaves in the file, as a table.
    void sharedSteps_data()
    {
        // Next writes number+1, state 3 and the pressing counter, and refuses with OutOfRange at
        // or past 2147483647. Previous writes number-1, state 3 and the pressing counter, and does
        // nothing at 1 or 0. Pause keeps number and counter and sets state 2. Refused steps leave
        // the bytes as they were.
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("counter");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<int>("outcome");
        using records::SharedStep;
        using records::StepOutcome;
        // The steps and outcomes are carried as int because the table columns are int, and they
        // are cast back in sharedSteps.
        const int next = int(SharedStep::Next), previous = int(SharedStep::Previous), pause = int(SharedStep::Pause);
        QTest::newRow("next") << QByteArray("41,2,5\r\n") << next << 3 << QByteArray("42,3,3\r\n") << int(StepOutcome::Written);
        QTest::newRow("next from 007") << QByteArray("007,1,1\r\n") << next << 8 << QByteArray("8,3,8\r\n") << int(StepOutcome::Written);
        QTest::newRow("next at the largest Long") << QByteArray("2147483647,3,1\r\n") << next << 2
                                                   << QByteArray("2147483647,3,1\r\n") << int(StepOutcome::OutOfRange);
        QTest::newRow("next beyond a Long") << QByteArray("99999999999,3,1\r\n") << next << 2
                                             << QByteArray("99999999999,3,1\r\n") << int(StepOutcome::OutOfRange);
        QTest::newRow("next on a short line") << QByteArray("12\r\n") << next << 2 << QByteArray("12\r\n")
                                               << int(StepOutcome::Unreadable);
        QTest::newRow("previous") << QByteArray("5,2,1\r\n") << previous << 4 << QByteArray("4,3,4\r\n") << int(StepOutcome::Written);
        QTest::newRow("previous at 2") << QByteArray("2,3,1\r\n") << previous << 4 << QByteArray("1,3,4\r\n") << int(StepOutcome::Written);
        QTest::newRow("previous at 1") << QByteArray("1,3,1\r\n") << previous << 4 << QByteArray("1,3,1\r\n")
                                        << int(StepOutcome::NothingToDo);
        QTest::newRow("previous at 0") << QByteArray("0,1,1\r\n") << previous << 4 << QByteArray("0,1,1\r\n")
                                        << int(StepOutcome::NothingToDo);
        // The counter column, 2, is ignored by pause: the file keeps its counter 6.
        QTest::newRow("pause keeps number and counter") << QByteArray("17,3,6\r\n") << pause << 2 << QByteArray("17,2,6\r\n")
                                                         << int(StepOutcome::Written);
    }

    void sharedSteps()
    {
        QFETCH(QByteArray, before);
        QFETCH(int, step);
        QFETCH(int, counter);
        QFETCH(QByteArray, after);
        QFETCH(int, outcome);
        QTemporaryDir dir;
        const QString path = dir.path() + "/Nr4All.txt";
        put(path, before);
        const records::SharedStepResult r =
            records::StepSharedNumber(path, records::SharedStep(step), counter, LockWait{0});
        // Status reports the lock and file access, so it is Ok even for OutOfRange, Unreadable and
        // NothingToDo; outcome carries the step's own result.
        QCOMPARE(r.status, LockStatus::Ok);
        QCOMPARE(int(r.outcome), outcome);
        QCOMPARE(r.written(), outcome == int(records::StepOutcome::Written));
        QCOMPARE(bytesOf(path), after);
        if (r.written())
            QCOMPARE(QByteArray::number(r.number) + ',', after.left(after.indexOf(',') + 1));
    }

    // A step on a missing shared file reports Missing, writes nothing and does not create the
    // file.
    void sharedStepOnAMissingFile()
    {
        QTemporaryDir dir;
        const records::SharedStepResult r =
            records::StepSharedNumber(dir.path() + "/Nr4All.txt", records::SharedStep::Next, 1, LockWait{0});
        QCOMPARE(r.status, LockStatus::Missing);
        QVERIFY(!r.written());
        QVERIFY(entries(dir.path()).isEmpty());
    }

    // Even with an unlimited wait, a missing file returns Missing at once, and the callback is
    // never called, so its values are never written anywhere.
    void exclusiveUpdateNeverCreatesTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + "/Nr4All.txt";
        bool called = false;
        QCOMPARE(records::ExclusiveUpdate(path, [&](const std::optional<records::SharedCall>&) {
                     called = true;
                     return std::optional<records::SharedCallValues>({1, 3, 1});
                 }, LockWait{-1}),
                 LockStatus::Missing);
        QVERIFY(!called);
        QVERIFY(entries(dir.path()).isEmpty());
    }

    // The lock is held before either update, so the first update's 40 always runs out while the
    // lock is held. The second update waits with no limit until the thread closes the descriptor
    // 60 later.
    void exclusiveUpdateWaitsForAHolder()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + "/Nr4All.txt";
        put(path, "7,3,1\r\n");
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        QVERIFY(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0);
        const auto next = [](const std::optional<records::SharedCall>& cur) {
            return std::optional<records::SharedCallValues>({int32_t(cur->number() + 1), 3, 2});
        };
        const LockStatus busy = records::ExclusiveUpdate(path, next, LockWait{40});
        std::thread release([fd] {
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            ::close(fd);
        });
        // Returns only after the release thread has closed the held descriptor and so freed the
        // lock.
        const LockStatus waited = records::ExclusiveUpdate(path, next, LockWait{-1});
        release.join();
        QCOMPARE(busy, LockStatus::Busy);
        QCOMPARE(waited, LockStatus::Ok);
        // 7 going to 8 shows that the Busy attempt wrote nothing and only the waiting one wrote.
        QCOMPARE(bytesOf(path), QByteArray("8,3,2\r\n"));
    }

    // Four consoles press "next" 500 times each on one shared file: every number from 1 to 2000
    // is called exactly once and the file ends at 2000.
    void consolesNeverCallTheSameNumberTwice()
    {
        // The file starts at "0,1,1". Each child console gets its own counter from 1 to 4, and all
        // children are started before any is waited on, so their presses interleave.
        constexpr int kConsoles = 4;
        constexpr int kPresses = 500;
        QTemporaryDir dir;
        const QString path = dir.path() + "/Nr4All.txt";
        put(path, SharedCallFile::line(0, 1, 1));

        testsupport::ChildProcesses children;
        QList<QProcess*> consoles;
        for (int i = 1; i <= kConsoles; ++i)
            consoles << children.start(QCoreApplication::applicationFilePath(),
                                       {"--child", "next", path, QString::number(kPresses), QString::number(i)});
        // A duplicate makes insert return false, and QVERIFY2 then prints the repeated number.
        // Together with the size, lowest and highest checks below, this shows that every number
        // from 1 to 2000 was called exactly once.
        std::set<qint64> called;
        for (QProcess* p : consoles) {
            QVERIFY(p->waitForFinished(testsupport::scaled(25000)));
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QCOMPARE(p->exitCode(), 0);
            for (const QByteArray& line : p->readAllStandardOutput().split('\n'))
                if (!line.isEmpty())
                    QVERIFY2(called.insert(line.toLongLong()).second, line.constData());
        }
        QCOMPARE(called.size(), size_t(kConsoles * kPresses));
        QCOMPARE(*called.begin(), qint64(1));
        QCOMPARE(*called.rbegin(), qint64(kConsoles * kPresses));
        const auto last = SharedCallFile::parse(bytesOf(path));
        QVERIFY(last);
        QCOMPARE(last->number(), int64_t(kConsoles * kPresses));
        QCOMPARE(last->state(), 3);
        // The last line comes from whichever console pressed last, so only its range is checked.
        QVERIFY(last->counter() >= 1 && last->counter() <= kConsoles);
        QCOMPARE(entries(dir.path()), QStringList{"Nr4All.txt"});
    }

    // ---- the console's path record ----
    void consolePathRead_data()
    {
        // The folder is the quoted first field, so commas inside it belong to the folder, and
        // backslashes stay as written. The bytes are read as single-byte ANSI text (byte E0 gives
        // "à"). counter() is nonzero only for plain text 1..8: "03", "9", "0" and "3.0" give 0,
        // while counterText keeps the text.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("counterText");
        QTest::addColumn<int>("counter");
        QTest::newRow("mapped drive") << QByteArray("\"Z:\\Quevora\",3\r\n") << true << "Z:\\Quevora" << "3" << 3;
        QTest::newRow("commas in folder") << QByteArray("\"/srv/sala 1, piano 2\",8\r\n") << true << "/srv/sala 1, piano 2" << "8" << 8;
        QTest::newRow("network path") << QByteArray("\"\\\\server\\quevora\",1\r\n") << true << "\\\\server\\quevora" << "1" << 1;
        QTest::newRow("accented folder") << QByteArray("\"/srv/citt\xE0\",2\r\n") << true << u"/srv/città"_qs << "2" << 2;
        QTest::newRow("03 names no counter") << QByteArray("\"/srv/q\",03\r\n") << true << "/srv/q" << "03" << 0;
        QTest::newRow("9 names no counter") << QByteArray("\"/srv/q\",9\r\n") << true << "/srv/q" << "9" << 0;
        QTest::newRow("0 names no counter") << QByteArray("\"/srv/q\",0\r\n") << true << "/srv/q" << "0" << 0;
        QTest::newRow("3.0 names no counter") << QByteArray("\"/srv/q\",3.0\r\n") << true << "/srv/q" << "3.0" << 0;
        QTest::newRow("extra field") << QByteArray("\"/srv/q\",4,x\r\n") << true << "/srv/q" << "4" << 4;
        // Without a counter field, or with no line at all, the record is unreadable.
        QTest::newRow("folder only") << QByteArray("\"/srv/q\"\r\n") << false << "" << "" << 0;
        QTest::newRow("empty") << QByteArray("") << false << "" << "" << 0;
    }
    void consolePathRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, readable);
        QTemporaryDir dir;
        const QString path = dir.path() + "/percorsi.txt";
        put(path, bytes);
        const auto record = ConsolePathRecord::read(path);
        QCOMPARE(record.has_value(), readable);
        if (!readable)
            return;
        QFETCH(QString, folder);
        QFETCH(QString, counterText);
        QFETCH(int, counter);
        QCOMPARE(record->folderText, folder);
        QCOMPARE(record->counterText, counterText);
        QCOMPARE(record->counter(), counter);
    }

    // A missing path record reads as nothing.
    void consolePathMissing()
    {
        QTemporaryDir dir;
        QVERIFY(!ConsolePathRecord::read(dir.path() + "/percorsi.txt"));
    }

    void consolePathWrite_data()
    {
        // The writer quotes the folder exactly as given, blanks included, and encodes it as ANSI.
        // It refuses folders that are empty, that hold a double quote or a line break, or that
        // hold characters with no ANSI form, and counters outside 1..8, each with its own
        // WriteError.
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("counter");
        QTest::addColumn<WriteError>("error");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("plain") << "/srv/quevora" << 3 << WriteError::None << QByteArray("\"/srv/quevora\",3\r\n");
        QTest::newRow("commas and blanks") << " /srv/a, b " << 8 << WriteError::None << QByteArray("\" /srv/a, b \",8\r\n");
        QTest::newRow("accented and euro") << u"/srv/città €"_qs << 1 << WriteError::None << QByteArray("\"/srv/citt\xE0 \x80\",1\r\n");
        QTest::newRow("double quote") << "/srv/a\"b" << 3 << WriteError::QuoteInFolder << QByteArray();
        QTest::newRow("line feed") << "/srv/a\nb" << 3 << WriteError::LineBreakInFolder << QByteArray();
        QTest::newRow("carriage return") << "/srv/a\rb" << 3 << WriteError::LineBreakInFolder << QByteArray();
        QTest::newRow("empty") << "" << 3 << WriteError::EmptyFolder << QByteArray();
        QTest::newRow("not ANSI") << u"/srv/Łódź"_qs << 3 << WriteError::NotAnsi << QByteArray();
        QTest::newRow("counter 0") << "/srv/q" << 0 << WriteError::BadCounter << QByteArray();
        QTest::newRow("counter 9") << "/srv/q" << 9 << WriteError::BadCounter << QByteArray();
    }
    void consolePathWrite()
    {
        QFETCH(QString, folder);
        QFETCH(int, counter);
        QFETCH(WriteError, error);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.path() + "/percorsi.txt";
        // A valid old record is written first, so a refusal can be checked to leave it byte for
        // byte.
        const QByteArray before("\"/old\",5\r\n");
        put(path, before);
        QCOMPARE(ConsolePathRecord::write(path, folder, counter), error);
        if (error != WriteError::None) {
            QCOMPARE(bytesOf(path), before);  // a refused record leaves the old one
            return;
        }
        QCOMPARE(bytesOf(path), bytes);
        const auto back = ConsolePathRecord::read(path);
        QVERIFY(back);
        // The folder read back equals the text written, so the quoting and ANSI encoding
        // round-trip for every accepted row.
        QCOMPARE(back->folderText, folder);
        QCOMPARE(back->counter(), counter);
        QCOMPARE(entries(dir.path()), QStringList{"percorsi.txt"});
    }

    void consolePathWriteFailure()
    {
        QTemporaryDir dir;
        put(dir.path() + "/plain", "x");
        // IoFailed is reported when the file cannot be created under a regular file. The same
        // folder and counter succeed at a creatable path, which shows the failure came from the
        // path and not from the values.
        QCOMPARE(ConsolePathRecord::write(dir.path() + "/plain/percorsi.txt", "/srv/q", 2), WriteError::IoFailed);
        QVERIFY(ConsolePathRecord::write(dir.path() + "/percorsi.txt", "/srv/q", 2) == WriteError::None);
    }

    // The state texts the desk offers and reads back, and the lamps each painter gives a state.
    void stateTextsBothWays()
    {
        // callStateTexts lists the texts of codes 1 to 3 in that order, and callStateFromText maps
        // each one back; any text not matching exactly, by case or dots, gives 0.
        QCOMPARE(callStateTexts(), (QStringList{"Assente...", "Attendere...", "In corso..."}));
        for (int code = 1; code <= 3; ++code)
            QCOMPARE(callStateFromText(callStateText(code)), code);
        QCOMPARE(callStateFromText("attendere..."), 0);   // compared exactly
        QCOMPARE(callStateFromText("In corso"), 0);
        QCOMPARE(callStateFromText(""), 0);
    }

    void lampColours_data()
    {
        // Two painters are compared state by state: states 0 and 4 get no colour from either, and
        // in this table the two painters differ only for state 2.
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("desk");      // -1: no colour, the lamp keeps its own
        QTest::addColumn<int>("display");
        QTest::newRow("0 no state") << 0 << -1 << -1;
        QTest::newRow("1 absent") << 1 << 0x000000C0 << 0x000000C0;
        QTest::newRow("2 waiting") << 2 << 0x0000FFFF << 0x000000C0;
        QTest::newRow("3 serving") << 3 << 0x0000C000 << 0x0000C000;
        QTest::newRow("4 unknown") << 4 << -1 << -1;
    }
    void lampColours()
    {
        QFETCH(int, state);
        QFETCH(int, desk);
        QFETCH(int, display);
        const auto d = lampColour(state, LampPainter::Desk);
        const auto p = lampColour(state, LampPainter::DisplayPoll);
        // -1 stands for no colour, since the table cannot hold an absent value.
        QCOMPARE(d ? int(*d) : -1, desk);
        QCOMPARE(p ? int(*p) : -1, display);
    }

    // A folder's call files, found whatever case another program wrote them in.
    void callFolder()
    {
        // CallFolder builds each file's path inside the folder, and gives an empty string for
        // counters outside 1..kCounters. When the exact name is missing but a name differing only
        // in case exists, it returns that one instead.
        QTemporaryDir dir;
        QCOMPARE(kCounters, 8);
        const CallFolder folder(dir.path());
        QCOMPARE(folder.counterFile(1), dir.path() + "/NrTTx1.txt");
        QCOMPARE(folder.counterFile(kCounters), dir.path() + "/NrTTx8.txt");
        QCOMPARE(folder.counterFile(0), QString());
        QCOMPARE(folder.counterFile(kCounters + 1), QString());
        // No file exists yet here, so the exact names are returned.
        QCOMPARE(folder.sharedFile(), dir.path() + "/Nr4All.txt");
        QCOMPARE(folder.pathRecord(), dir.path() + "/percorsi.txt");
        // These lines create files whose names differ only in case from the exact ones, and the
        // check at 684 needs a file system that keeps both "nrttx8.txt" and "NrTTx8.txt" apart.
        put(dir.path() + "/nrttx8.txt", "5,3\r\n");
        put(dir.path() + "/NR4ALL.TXT", "7,3,2\r\n");
        QCOMPARE(folder.counterFile(8), dir.path() + "/nrttx8.txt");
        QCOMPARE(CounterCallFile::read(folder.counterFile(8))->numberText, QStringLiteral("5"));
        QCOMPARE(folder.sharedFile(), dir.path() + "/NR4ALL.TXT");
        // The exact name wins when both are there.
        put(dir.path() + "/NrTTx8.txt", "6,3\r\n");
        QCOMPARE(folder.counterFile(8), dir.path() + "/NrTTx8.txt");
        // No folder: bare names.
        QCOMPARE(CallFolder().counterFile(3), QStringLiteral("NrTTx3.txt"));
    }
};

// RecordsTest is declared in this .cpp, so its moc output is included at the end of the file to
// give the Q_OBJECT class its slots.
QUEVORA_TEST(RecordsTest)

#include "RecordsTest.moc"
