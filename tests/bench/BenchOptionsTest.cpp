// The benchmarks' command lines, each benchmark run as the child process a person runs: --help and
// -h print the usage and end with 0, an option a benchmark does not take (or one without its value)
// prints the usage on the standard error and ends with 1; either way before anything is measured.
#include "support/TestMain.h"
#include "support/TimeScale.h"

#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

struct Outcome {
    bool ended = false;
    int code = -1;
    QByteArray out, err;
};

Outcome run(const QString& bench, const QStringList& arguments)
{
    QProcess p;
    p.start(QStringLiteral(QUEVORA_BENCH_DIR "/") + bench, arguments);
    Outcome o;
    // A benchmark that measures instead of answering takes far longer than this.
    o.ended = p.waitForFinished(testsupport::scaled(60000));
    if (!o.ended) {
        p.kill();
        p.waitForFinished();
    }
    o.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    o.out = p.readAllStandardOutput();
    o.err = p.readAllStandardError();
    return o;
}

} // namespace

QUEVORA_TEST_PROGRAM({.app = testsupport::App::Core})

class BenchOptionsTest : public QObject {
    Q_OBJECT

private slots:
    void commandLine_data()
    {
        QTest::addColumn<QString>("bench");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("asked");   // the usage asked for: on the standard output, status 0
        // Each benchmark with an option it takes that wants a value, and one that wants none.
        const struct {
            const char* bench;
            const char* valued;
            const char* flag;
        } benches[] = {
            {"bench_display", "--seconds", "--markdown"},
            {"bench_editor", "--runs", "--markdown"},
            {"bench_statistics", "--lines", "--markdown"},
            {"bench_startup", "--rounds", "--keep"},
        };
        for (const auto& b : benches) {
            const QString valued = QString::fromLatin1(b.valued), flag = QString::fromLatin1(b.flag);
            QTest::addRow("%s --help", b.bench) << b.bench << QStringList{"--help"} << true;
            QTest::addRow("%s -h", b.bench) << b.bench << QStringList{"-h"} << true;
            QTest::addRow("%s --help after other options", b.bench) << b.bench << QStringList{valued, "1", flag, "--help"} << true;
            QTest::addRow("%s unknown option", b.bench) << b.bench << QStringList{"--no-such-option"} << false;
            QTest::addRow("%s unknown option after others", b.bench) << b.bench << QStringList{flag, "--help-me"} << false;
            QTest::addRow("%s %s without its value", b.bench, b.valued) << b.bench << QStringList{flag, valued} << false;
            QTest::addRow("%s a word that is no option", b.bench) << b.bench << QStringList{"runs"} << false;
        }
    }
    void commandLine()
    {
        QFETCH(QString, bench);
        QFETCH(QStringList, arguments);
        QFETCH(bool, asked);
        if (bench == u"bench_startup" && !QFile::exists(QStringLiteral(QUEVORA_BENCH_DIR "/bench_startup")))
            QSKIP("bench_startup is built only where the xcb headers are installed");
        const Outcome o = run(bench, arguments);
        QVERIFY2(o.ended, "it did not end within 60 s: it ran the benchmark");
        const QByteArray usage = "usage: " + bench.toLatin1() + " [";
        if (asked) {
            QCOMPARE(o.code, 0);
            // The usage, one line, and nothing measured.
            QVERIFY2(o.out.startsWith(usage) && o.out.count('\n') == 1 && o.out.endsWith('\n'), o.out.constData());
            QVERIFY2(!o.err.contains("usage"), o.err.constData());
        } else {
            QCOMPARE(o.code, 1);
            QCOMPARE(o.out, QByteArray());
            QVERIFY2(o.err.contains(bench.toLatin1() + ": " + usage), o.err.constData());
        }
    }
};

QUEVORA_TEST(BenchOptionsTest)
#include "BenchOptionsTest.moc"
