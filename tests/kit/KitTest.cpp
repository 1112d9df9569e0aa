// Tests of the test kit itself: the time scale (TimeScale.h) reaches Qt Test's watchdog of each
// test function and the waits of the tests; the child processes of a test function
// (ChildProcesses, Processes.h) are ended with it, before the folder they work in is removed.
#include "support/Processes.h"
#include "support/TestMain.h"
#include "support/TimeScale.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>

#include <unistd.h>

QUEVORA_TEST_PROGRAM({.app = testsupport::App::Core})

namespace {

// "--make-folder <folder>": makes <folder>/sub and a file in it, again and again, until killed.
int makeFolderForever(int argc, char** argv)
{
    if (argc != 3)
        return 64;
    const QString folder = QFile::decodeName(argv[2]) + QStringLiteral("/sub");
    for (;;) {
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/file"));
        if (file.open(QIODevice::WriteOnly))
            file.write("x");
    }
}

// Sets QUEVORA_TIME_SCALE (or removes it, for a null value) until the end of the scope.
auto givenScale(const QByteArray& value)
{
    const QByteArray saved = qgetenv("QUEVORA_TIME_SCALE");
    if (value.isNull())
        qunsetenv("QUEVORA_TIME_SCALE");
    else
        qputenv("QUEVORA_TIME_SCALE", value);
    return qScopeGuard([saved] {
        if (saved.isNull())
            qunsetenv("QUEVORA_TIME_SCALE");
        else
            qputenv("QUEVORA_TIME_SCALE", saved);
    });
}

} // namespace

QUEVORA_TEST_CHILD("--make-folder", makeFolderForever)

// Run by TimeScaleTest::watchdogGrowsWithTheScale in a program of its own: a function that takes
// QUEVORA_KIT_FUNCTION_MS milliseconds. Skipped in the program's own run.
class SlowFunction : public QObject {
    Q_OBJECT

private slots:
    void takesItsTime()
    {
        const int ms = qEnvironmentVariableIntValue("QUEVORA_KIT_FUNCTION_MS");
        if (ms <= 0)
            QSKIP("run by TimeScaleTest::watchdogGrowsWithTheScale with QUEVORA_KIT_FUNCTION_MS");
        QTest::qSleep(ms);
    }
};

class TimeScaleTest : public QObject {
    Q_OBJECT

private slots:
    // The build's factor (3 with the checkers, 1 otherwise), or the environment's in its place.
    void scaledTimes_data()
    {
        QTest::addColumn<QByteArray>("scale");   // QUEVORA_TIME_SCALE; null: not set
        QTest::addColumn<int>("ms");
        QTest::addColumn<int>("expected");
        const int build = QUEVORA_BUILD_TIME_SCALE;
        QTest::newRow("not set: the build's factor") << QByteArray() << 25000 << 25000 * build;
        QTest::newRow("empty: the build's factor") << QByteArray("") << 1000 << 1000 * build;
        QTest::newRow("not a number: the build's factor") << QByteArray("slow") << 1000 << 1000 * build;
        QTest::newRow("zero: the build's factor") << QByteArray("0") << 1000 << 1000 * build;
        QTest::newRow("negative: the build's factor") << QByteArray("-2") << 1000 << 1000 * build;
        QTest::newRow("1") << QByteArray("1") << 25000 << 25000;
        QTest::newRow("3") << QByteArray("3") << 25000 << 75000;
        QTest::newRow("a fraction, rounded up") << QByteArray("2.5") << 1001 << 2503;
        QTest::newRow("smaller, never below 1 ms") << QByteArray("0.0001") << 1000 << 1;
        QTest::newRow("no limit stays no limit") << QByteArray("3") << -1 << -1;
        QTest::newRow("no wait stays no wait") << QByteArray("3") << 0 << 0;
        QTest::newRow("past the largest int: the largest") << QByteArray("1000") << 30000000 << 2147483647;
    }
    void scaledTimes()
    {
        QFETCH(QByteArray, scale);
        QFETCH(int, ms);
        QFETCH(int, expected);
        const auto restore = givenScale(scale);
        QCOMPARE(testsupport::scaled(ms), expected);
        QCOMPARE(testsupport::scaled(std::chrono::milliseconds(ms)), std::chrono::milliseconds(expected));
    }

    // A child that takes 2 s, waited for 500 ms times the scale: given up on at 1, seen to end at 10.
    void waitsGrowWithTheScale_data()
    {
        QTest::addColumn<QByteArray>("scale");
        QTest::addColumn<bool>("ended");
        QTest::newRow("1: 500 ms") << QByteArray("1") << false;
        QTest::newRow("10: 5 s") << QByteArray("10") << true;
    }
    void waitsGrowWithTheScale()
    {
        QFETCH(QByteArray, scale);
        QFETCH(bool, ended);
        const auto restore = givenScale(scale);
        testsupport::ChildProcesses children;
        QProcess* child = children.start(QStringLiteral("sleep"), {QStringLiteral("2")});
        QVERIFY(child->waitForStarted());
        QCOMPARE(child->waitForFinished(testsupport::scaled(500)), ended);
    }

    // The test main gives each function QTEST_FUNCTION_TIMEOUT times the scale: a function of 3 s
    // under a watchdog of 500 ms is ended by it at 1, and passes at 20 (10 s).
    void watchdogGrowsWithTheScale_data()
    {
        QTest::addColumn<QString>("scale");
        QTest::addColumn<bool>("passes");
        QTest::newRow("1: 500 ms") << "1" << false;
        QTest::newRow("20: 10 s") << "20" << true;
    }
    void watchdogGrowsWithTheScale()
    {
        QFETCH(QString, scale);
        QFETCH(bool, passes);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUEVORA_TIME_SCALE"), scale);
        env.insert(QStringLiteral("QTEST_FUNCTION_TIMEOUT"), QStringLiteral("500"));
        env.insert(QStringLiteral("QUEVORA_KIT_FUNCTION_MS"), QStringLiteral("3000"));
        env.insert(QStringLiteral("QTEST_DISABLE_STACK_DUMP"), QStringLiteral("1"));   // no debugger's dump
        env.insert(QStringLiteral("QTEST_DISABLE_CORE_DUMP"), QStringLiteral("1"));
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("SlowFunction")});
        QVERIFY(child.waitForFinished(testsupport::scaled(60000)));
        const QString output = QString::fromLocal8Bit(child.readAll());
        if (passes) {
            QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(output));
            QVERIFY2(output.contains(QLatin1String("PASS   : SlowFunction::takesItsTime()")), qPrintable(output));
        } else {
            QVERIFY2(child.exitStatus() == QProcess::CrashExit, qPrintable(output));
            QVERIFY2(output.contains(QLatin1String("Test function timed out")), qPrintable(output));
        }
    }
};

class ChildProcessesTest : public QObject {
    Q_OBJECT

private slots:
    // A function that ends while its child still works in its folder (as a failed check ends it)
    // leaves neither: the child is ended first, then the folder removed. The child makes the folder
    // again and again, so that it would be there again if the child lived on.
    void childEndsBeforeItsFolder()
    {
        QString folder;
        testsupport::ProcessId writer;
        {
            QTemporaryDir dir;
            QVERIFY(dir.isValid());
            folder = dir.path();
            testsupport::ChildProcesses children;
            QProcess* child = children.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--make-folder"), folder});
            QVERIFY(child->waitForStarted());
            const auto found = testsupport::childrenOf(::getpid());
            for (const testsupport::ProcessId& p : found)
                if (p.pid == pid_t(child->processId()))
                    writer = p;
            QVERIFY(writer.pid > 0);
            QTRY_VERIFY(QFileInfo::exists(folder + QStringLiteral("/sub/file")));
        }
        QVERIFY(!testsupport::running(writer));
        QTest::qWait(200);
        QVERIFY2(!QFileInfo::exists(folder), qPrintable(folder));
    }
};

QUEVORA_TEST(TimeScaleTest)
QUEVORA_TEST(ChildProcessesTest)
QUEVORA_TEST(SlowFunction)
#include "KitTest.moc"
