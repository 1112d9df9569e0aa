// Writers of the shared call files killed with SIGKILL at random points. After every kill the file
// must hold the complete content of one write (the old or the new one: never a mix, never empty),
// the values must never go back, no lock may outlive the killed writer, and what the killed writer
// leaves beside the file must not stop the next writer.
#include "Robustness.h"
#include "support/TestMain.h"
#include "support/TimeScale.h"

#include "platform/files/Ansi.h"
#include "platform/files/ExclusiveFile.h"
#include "platform/files/Record.h"
#include "platform/files/TextFile.h"
#include "records/CallFiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

Q_DECLARE_METATYPE(testsupport::Writer)

namespace testsupport {
namespace {

QString fileNameOf(Writer writer)
{
    switch (writer) {
    case Writer::SharedUpdate:
        return records::SharedCallFile::kFileName;
    case Writer::CounterWrite:
        return records::CounterCallFile::fileName(4);
    case Writer::AnsiLines:
        return QStringLiteral("Registro.txt");
    }
    return {};
}

const char* argumentOf(Writer writer)
{
    switch (writer) {
    case Writer::SharedUpdate:
        return "shared";
    case Writer::CounterWrite:
        return "counter";
    case Writer::AnsiLines:
        return "lines";
    }
    return "";
}

// The values the shared-file writer writes with number n: state and counter follow from n, so a
// line mixed from two writes cannot pass for a whole one.
records::SharedCallValues sharedValues(int32_t n)
{
    return {n, n % 2 ? int(records::CallState::Serving) : int(records::CallState::Waiting), n % records::kCounters + 1};
}

// The multi-line file written with value n: about 9 KB (more than one page), every line carrying n,
// with letters outside ASCII.
QStringList linesFor(int32_t n)
{
    QStringList lines;
    lines << QStringLiteral("Salvataggio %1").arg(n);
    for (int k = 1; k <= 40; ++k)
        lines << QStringLiteral("Riga %1 del salvataggio %2: attesa più lunga, città è già qui %3")
                     .arg(k)
                     .arg(n)
                     .arg(QString(k * 3 + n % 7, QChar(u'a' + (n + k) % 26)));
    return lines;
}

// The exact bytes that a writer writes for value n.
QByteArray bytesFor(Writer writer, int32_t n)
{
    switch (writer) {
    case Writer::SharedUpdate: {
        const records::SharedCallValues v = sharedValues(n);
        return records::SharedCallFile::line(v.number, v.state, v.counter);
    }
    case Writer::CounterWrite:
        return records::CounterCallFile::line(n, n % 4);
    case Writer::AnsiLines: {
        QByteArray bytes;
        for (const QString& line : linesFor(n))
            bytes += files::toAnsi(line) + "\r\n";
        return bytes;
    }
    }
    return {};
}

// The value whose complete content the bytes are; nullopt for anything else (empty, partial, mixed).
std::optional<int32_t> valueOf(Writer writer, const QByteArray& bytes)
{
    const std::optional<QStringList> first = files::readRecordFields(bytes, 1);
    if (!first)
        return std::nullopt;
    QString text = first->front();
    if (writer == Writer::AnsiLines) {
        static const QRegularExpression head(QStringLiteral("^Salvataggio (\\d+)$"));
        const QRegularExpressionMatch m = head.match(text);
        if (!m.hasMatch())
            return std::nullopt;
        text = m.captured(1);
    }
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < 0 || bytesFor(writer, n) != bytes)
        return std::nullopt;
    return n;
}

bool writeValue(Writer writer, const QString& path, int32_t n)
{
    switch (writer) {
    case Writer::SharedUpdate: {
        bool bad = false;
        const files::LockStatus status = records::ExclusiveUpdate(
            path,
            [&](const std::optional<records::SharedCall>& current) -> std::optional<records::SharedCallValues> {
                // Each update takes the number it finds: the file itself carries the sequence.
                if (!current || current->number() != n - 1) {
                    bad = true;
                    return std::nullopt;
                }
                return sharedValues(n);
            },
            files::LockWait{-1});
        return status == files::LockStatus::Ok && !bad;
    }
    case Writer::CounterWrite:
        return records::CounterCallFile::write(path, n, n % 4);
    case Writer::AnsiLines:
        return files::writeAnsiLines(path, linesFor(n));
    }
    return false;
}

// The name a killed writer's unfinished replacement has: hidden, beside the file, named after it.
bool isWritersTemporary(const QString& entry, const QString& fileName)
{
    const QRegularExpression pattern(QStringLiteral("^\\.%1\\.~\\d+-\\d+-[0-9a-z]+$")
                                         .arg(QRegularExpression::escape(fileName)));
    return pattern.match(entry).hasMatch();
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

void sleepMicroseconds(qint64 us)
{
    timespec ts{time_t(us / 1000000), long(us % 1000000) * 1000};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

} // namespace

int childWrite(Writer writer, const QString& path, int readyFd)
{
    const std::optional<QByteArray> bytes = files::readAll(path);
    if (!bytes)
        return 3;
    const std::optional<int32_t> start = valueOf(writer, *bytes);
    if (!start)
        return 3;  // the previous writer's kill left a file that is not one whole write
    const char ready = 'R';
    if (::write(readyFd, &ready, 1) != 1)
        return 5;
    ::close(readyFd);
    QElapsedTimer alive;
    alive.start();
    for (int32_t n = *start + 1; alive.elapsed() < 20000; ++n) {
        if (!writeValue(writer, path, n))
            return 4;
    }
    return 6;  // never killed: the parent is gone
}

} // namespace testsupport

using testsupport::Writer;

void KillTest::writerKilledAtRandomPoints_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::newRow("Nr4All.txt exclusive update") << Writer::SharedUpdate;
    QTest::newRow("NrTTx4.txt counter write") << Writer::CounterWrite;
    QTest::newRow("multi-line ANSI write") << Writer::AnsiLines;
}

void KillTest::writerKilledAtRandomPoints()
{
    QFETCH(Writer, writer);
    using namespace testsupport;

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fileName = fileNameOf(writer);
    const QString path = dir.filePath(fileName);
    QVERIFY(files::writeAtomically(path, bytesFor(writer, 0)));

    // How long one write takes here: the kills fall within the first few writes of each child.
    QElapsedTimer timer;
    timer.start();
    constexpr int kProbeWrites = 20;
    for (int n = 1; n <= kProbeWrites; ++n)
        QVERIFY(writeValue(writer, path, n));
    const qint64 writeUs = qMax<qint64>(1, timer.nsecsElapsed() / 1000 / kProbeWrites);
    const qint64 maxDelayUs = qBound(qint64(400), 8 * writeUs, qint64(50000));

    bool seeded = false;
    quint32 seed = qEnvironmentVariable("QUEVORA_KILL_SEED").toUInt(&seeded);
    if (!seeded)
        seed = 0x51ce0 + quint32(writer);
    QRandomGenerator rng(seed);
    qInfo("seed %u (QUEVORA_KILL_SEED), one write %lld us, kills up to %lld us after the child starts writing",
          seed, writeUs, maxDelayUs);

    const QByteArray self = QFile::encodeName(QCoreApplication::applicationFilePath());
    const QByteArray mode = argumentOf(writer);
    const QByteArray target = QFile::encodeName(path);

    int32_t last = kProbeWrites;
    int kills = 0;
    int advanced = 0;
    int maxStrays = 0;
    QStringList strays;
    QElapsedTimer budget;
    budget.start();
    constexpr int kMaxKills = 300;
    constexpr int kMinKills = 50;
    constexpr qint64 kBudgetMs = 4000;
    // On a loaded machine (every test running at once) a child takes longer to start: the loop
    // goes on past the budget until it has its least number of kills, within a hard limit.
    const qint64 kHardLimitMs = testsupport::scaled(60000);
    while (kills < kMaxKills && (budget.elapsed() < kBudgetMs || kills < kMinKills)
           && budget.elapsed() < kHardLimitMs) {
        int ready[2];
        QVERIFY(::pipe2(ready, O_CLOEXEC) == 0);
        const QByteArray fd = QByteArray::number(::fcntl(ready[1], F_DUPFD, 10));
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            const char* args[] = {self.constData(), "--child", "write", mode.constData(),
                                  target.constData(), fd.constData(), nullptr};
            ::execv(self.constData(), const_cast<char* const*>(args));
            ::_exit(127);
        }
        ::close(fd.toInt());
        ::close(ready[1]);
        QVERIFY(pid > 0);

        // Wait until the child is about to write, then let it run for a random while.
        pollfd p{ready[0], POLLIN, 0};
        const int polled = ::poll(&p, 1, testsupport::scaled(10000));
        char byte = 0;
        const bool started = polled == 1 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        if (started) {
            const qint64 delay = rng.bounded(8) == 0 ? 0 : qint64(rng.bounded(quint32(maxDelayUs) + 1));
            sleepMicroseconds(delay);
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        QCOMPARE(::waitpid(pid, &status, 0), pid);
        QVERIFY2(started, qPrintable(QStringLiteral("kill %1: the child did not start (status %2)").arg(kills).arg(status)));
        QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL,
                 qPrintable(QStringLiteral("kill %1: the child ended by itself with code %2 "
                                           "(3: the file it found was not one whole write; 4: a write failed)")
                                .arg(kills)
                                .arg(WIFEXITED(status) ? WEXITSTATUS(status) : -1)));
        ++kills;

        const std::optional<QByteArray> bytes = files::readAll(path);
        QVERIFY2(bytes, qPrintable(QStringLiteral("kill %1: the file cannot be read").arg(kills)));
        QVERIFY2(!bytes->isEmpty(), qPrintable(QStringLiteral("kill %1: the file is empty").arg(kills)));
        const std::optional<int32_t> value = valueOf(writer, *bytes);
        QVERIFY2(value, qPrintable(QStringLiteral("kill %1: not the content of one write: %2")
                                       .arg(kills)
                                       .arg(QString::fromLatin1(bytes->left(200).toPercentEncoding()))));
        QVERIFY2(*value >= last, qPrintable(QStringLiteral("kill %1: value went back from %2 to %3")
                                                .arg(kills).arg(last).arg(*value)));
        if (*value > last)
            ++advanced;
        last = *value;

        if (writer == Writer::SharedUpdate) {
            // The lock dies with its holder: the next locker gets the file at once.
            QByteArray locked;
            QCOMPARE(files::readLocked(path, locked, files::LockWait{0}), files::LockStatus::Ok);
            QCOMPARE(locked, *bytes);
        }

        strays.clear();
        for (const QString& entry : entries(dir.path())) {
            if (entry == fileName)
                continue;
            QVERIFY2(isWritersTemporary(entry, fileName),
                     qPrintable(QStringLiteral("kill %1: unexpected entry '%2' beside the file").arg(kills).arg(entry)));
            strays << entry;
        }
        maxStrays = qMax(maxStrays, int(strays.size()));
    }

    qInfo("%d kills in %lld ms; the value advanced in %d of them, to %d; %d temporary files left beside "
          "the file by killed writers",
          kills, budget.elapsed(), advanced, int(last), int(strays.size()));
    QVERIFY2(kills >= kMinKills, "too few kills in the time budget");
    // Most kills fall after some writes: the test really interrupts writers at work.
    QVERIFY2(advanced * 5 >= kills, "the children hardly ever wrote before being killed");

    // Whatever the killed writers left, the next writer and reader work.
    QVERIFY(writeValue(writer, path, last + 1));
    const std::optional<QByteArray> after = files::readAll(path);
    QVERIFY(after);
    QCOMPARE(valueOf(writer, *after), std::optional<int32_t>(last + 1));

    // What killed writers left must not pile up in the shared folder, one file per kill, for as long
    // as the folder lives. Every killed writer is gone: once their leftovers are two minutes old
    // (past the grace a writer on another computer is given), the next write removes them all.
    const QDateTime twoMinutesAgo = QDateTime::currentDateTime().addSecs(-120);
    for (const QString& entry : strays) {
        QFile stray(dir.filePath(entry));
        QVERIFY(stray.open(QIODevice::ReadWrite));
        QVERIFY(stray.setFileTime(twoMinutesAgo, QFileDevice::FileModificationTime));
        QVERIFY(stray.setFileTime(twoMinutesAgo, QFileDevice::FileAccessTime));
    }
    QVERIFY(writeValue(writer, path, last + 2));
    QStringList left = entries(dir.path());
    left.removeOne(fileName);
    QVERIFY2(left.isEmpty(),
             qPrintable(QStringLiteral("%1 kills left %2 temporary files beside %3 that the next writer did not "
                                       "clear, two minutes later (for example %4): every killed write adds one and "
                                       "nothing ever removes them")
                            .arg(kills).arg(left.size()).arg(fileName).arg(left.value(0))));
}

QUEVORA_TEST(KillTest)
