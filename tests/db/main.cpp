// The tests of the shipped settings databases: generation 2 (QV2.mdb) and generation 3 (QV3.mdb,
// QV3A.mdb and the pictures and chimes their rows name), two test classes in one program.
#include <QGuiApplication>
#include <QMetaMethod>
#include <QObject>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <memory>

std::unique_ptr<QObject> makeGeneration2DatabaseTest();
std::unique_ptr<QObject> makeGeneration3DatabaseTest();

namespace {

// The command line for one class: every option, and only the test functions the class has.
// Empty when functions were named and none of them is this class's.
QStringList argumentsFor(const QMetaObject* test, const QStringList& all)
{
    static const QStringList withValue = {"-o", "-maxwarnings", "-eventdelay", "-keydelay", "-mousedelay", "-seed", "-repeat"};
    QStringList mine = {all.value(0)};
    bool named = false;
    for (int i = 1; i < all.size(); ++i) {
        const QString& a = all.at(i);
        if (a.startsWith(QLatin1Char('-'))) {
            mine << a;
            if (withValue.contains(a) && i + 1 < all.size())
                mine << all.at(++i);
            continue;
        }
        named = true;
        const QByteArray function = a.section(QLatin1Char(':'), 0, 0).toLatin1() + "()";
        if (test->indexOfSlot(function.constData()) >= 0)
            mine << a;
    }
    if (named && mine.size() == 1 + std::count_if(all.begin() + 1, all.end(), [](const QString& a) { return a.startsWith(QLatin1Char('-')); }))
        return {};
    return mine;
}

} // namespace

int main(int argc, char** argv)
{
    // Pictures are decoded and texts measured, so the test needs the GUI side of Qt (offscreen).
    QGuiApplication app(argc, argv);
    const QStringList all = app.arguments();
    int failed = 0;
    for (auto make : {makeGeneration2DatabaseTest, makeGeneration3DatabaseTest}) {
        const auto test = make();
        const QStringList arguments = argumentsFor(test->metaObject(), all);
        if (!arguments.isEmpty())
            failed |= QTest::qExec(test.get(), arguments);
    }
    return failed;
}
