#include "test_dao.h"
#include <QCoreApplication>
#include <QtTest>

namespace {
// Runs the functions of `t` that were named on the command line (all when none were named), so
// that names of either test class can be given together.
int run(QObject& t, int argc, char** argv)
{
    static const QByteArrayList withValue = {"-o", "-maxwarnings", "-eventdelay", "-keydelay", "-mousedelay",
                                             "-seed", "-repeat"};
    std::vector<char*> args{argv[0]};
    bool named = false, mine = false;
    for (int k = 1; k < argc; ++k) {
        if (argv[k][0] == '-') {
            args.push_back(argv[k]);
            if (withValue.contains(QByteArray(argv[k])) && k + 1 < argc)
                args.push_back(argv[++k]);
            continue;
        }
        named = true;
        if (t.metaObject()->indexOfMethod(QByteArray(argv[k]).split(':').first() + "()") >= 0) {
            args.push_back(argv[k]);
            mine = true;
        }
    }
    if (named && !mine)
        return 0;
    return QTest::qExec(&t, int(args.size()), args.data());
}
} // namespace

QObject* makeTestReadOnly();

int main(int argc, char** argv)
{
    // A test that throws must fail, not leave a debugger attached to a hung process.
    qputenv("QTEST_DISABLE_STACKTRACE", "1");
    QCoreApplication app(argc, argv);
    TestJetSql jet;
    TestDatabase database;
    std::unique_ptr<QObject> readOnly(makeTestReadOnly());
    return run(jet, argc, argv) | run(database, argc, argv) | run(*readOnly, argc, argv);
}
