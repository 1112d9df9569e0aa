/*
 * Checks the single-copy lock by running a second copy of this test program as a child process
 * that tries the same folder and key. OtherCopy starts each child, reads its one-line answer, then
 * ends it with a newline on its input or kills it. The child keeps its SingleCopy until that line
 * arrives, so the lock stays taken just as long as the child waits. Key-to-file-name mapping comes
 * first, then the default folder, refusal while held, a lock left by a killed process and release
 * on destruction.
 */
#include "support/TestMain.h"
#include "support/TimeScale.h"

#include "platform/ui/SingleCopy.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <iostream>
#include <string>

// Runs in the child: tries the lock once, prints the result as one line, then waits on standard
// input; `copy` lives until getline returns, which happens when the parent writes a line, closes
// the pipe or kills the process.
int holdLockChild(const char* folder, const char* key)
{
    ui::SingleCopy copy(QString::fromLocal8Bit(key), QString::fromLocal8Bit(folder));
    const bool got = copy.acquire();
    std::cout << (got ? "locked" : "refused") << std::endl;
    std::string line;
    std::getline(std::cin, line);
    return 0;
}

// "--hold-lock <folder> <key>": the other copy of the single-copy test, in a process of its own.
QUEVORA_TEST_CHILD("--hold-lock", [](int argc, char** argv) { return argc == 4 ? holdLockChild(argv[2], argv[3]) : 64; })

namespace {

// Another process trying the same lock; it keeps what it got until released or killed.
class OtherCopy {
public:
    OtherCopy(const QString& folder, const QString& key)
    {
        // Starts the test program itself with --hold-lock, three arguments after the program name,
        // so argc is 4 and the child takes the holdLockChild path rather than returning 64 without
        // an answer.
        process_.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold-lock"), folder, key});
    }
    ~OtherCopy()
    {
        // A child still running here is killed, so a failed check does not leave it holding the
        // lock into the next test.
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    // "locked" or "refused".
    QString answer()
    {
        // Waits for a whole line, not just some bytes; without one in the scaled time the result
        // is "no answer", which matches neither expected word.
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(testsupport::scaled(10000)))
                return QStringLiteral("no answer");
        return QString::fromLocal8Bit(process_.readLine()).trimmed();
    }
    bool quit()
    {
        process_.write("\n");
        process_.closeWriteChannel();
        // True only if the child, its getline ended by the newline, finishes in time and exits
        // with code 0.
        return process_.waitForFinished(testsupport::scaled(10000)) && process_.exitCode() == 0;
    }
    bool kill()
    {
        process_.kill();
        return process_.waitForFinished(10000);
    }

private:
    QProcess process_;
};

} // namespace

class SingleCopyTest : public QObject {
    Q_OBJECT
private slots:
    void lockFileNames_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("file");
        QTest::newRow("program") << "Quevshow" << "quevora-Quevshow.lock";
        QTest::newRow("unsafe characters") << "Quev desk/1" << "quevora-Quev_desk_1.lock";
        // In these rows ASCII letters, digits, '-' and '.' are kept and every other character
        // becomes one '_': the emoji is one code point and gives a single '_', like 'à' and the
        // space; an empty key gives "_".
        QTest::newRow("empty") << "" << "quevora-_.lock";
        QTest::newRow("accents and a character beyond 16 bits")
            << QStringLiteral("Città\U0001F600 Z-9.x") << "quevora-Citt___Z-9.x.lock";
    }
    void lockFileNames()
    {
        QFETCH(QString, key);
        QFETCH(QString, file);
        QCOMPARE(ui::SingleCopy::lockFileName(key), file);
    }

    void defaultFolderIsTheRuntimeFolder()
    {
        ui::SingleCopy copy(QStringLiteral("QuevoraTestDefault"));
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        QVERIFY(!runtime.isEmpty());
        QCOMPARE(QFileInfo(copy.lockPath()).absolutePath(), QFileInfo(runtime).absoluteFilePath());
        QVERIFY(copy.acquire());
        QVERIFY(QFileInfo::exists(copy.lockPath()));
        copy.release();
        QVERIFY(!QFileInfo::exists(copy.lockPath()));
    }

    void secondCopyIsRefusedWhileTheFirstLives()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString key = QStringLiteral("Quevshow");
        ui::SingleCopy mine(key, dir.path());
        QVERIFY(mine.acquire());
        QVERIFY(mine.acquire());   // asking again while holding it

        {
            // Each inner scope ends its child, through quit and then the destructor, before the
            // next child starts.
            OtherCopy other(dir.path(), key);
            QCOMPARE(other.answer(), QStringLiteral("refused"));
            QVERIFY(other.quit());
        }
        {
            OtherCopy otherProgram(dir.path(), QStringLiteral("Quevdesk"));   // another key is another lock
            QCOMPARE(otherProgram.answer(), QStringLiteral("locked"));
            QVERIFY(otherProgram.quit());
        }

        mine.release();
        OtherCopy other(dir.path(), key);
        QCOMPARE(other.answer(), QStringLiteral("locked"));
        ui::SingleCopy again(key, dir.path());
        QVERIFY(!again.acquire());   // now the other process holds it
        QVERIFY(other.quit());
        QVERIFY(again.acquire());    // it ended: free again
    }

    void lockOfACrashedCopyDoesNotCount()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString key = QStringLiteral("Quevdesk");
        OtherCopy crashed(dir.path(), key);
        QCOMPARE(crashed.answer(), QStringLiteral("locked"));
        QVERIFY(crashed.kill());
        // The killed child never released, so its file remains; acquire still succeeds, so a file
        // by itself does not refuse a new copy.
        QVERIFY(QFileInfo::exists(dir.filePath(ui::SingleCopy::lockFileName(key))));   // left behind
        ui::SingleCopy mine(key, dir.path());
        QVERIFY(mine.acquire());
    }

    void destructionReleases()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        {
            ui::SingleCopy first(QStringLiteral("Quevstat"), dir.path());
            QVERIFY(first.acquire());
        }
        // `first` left its scope without release(), so the child gets the lock only because
        // destruction gave it up.
        OtherCopy other(dir.path(), QStringLiteral("Quevstat"));
        QCOMPARE(other.answer(), QStringLiteral("locked"));
        QVERIFY(other.quit());
    }
};

QUEVORA_TEST(SingleCopyTest)

#include "SingleCopyTest.moc"
