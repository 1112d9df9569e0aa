#include "support/TestMain.h"
#include "support/TimeScale.h"

#include "platform/ui/Fonts.h"

#include <QApplication>
#include <QByteArrayList>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QtTest>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

namespace {

struct Registered {
    QByteArray className;
    TestFactory make;
};

std::vector<Registered>& classes()
{
    static std::vector<Registered> list;
    return list;
}

TestProgram& program()
{
    static TestProgram p;
    return p;
}

std::map<std::string, ChildMode>& childModes()
{
    static std::map<std::string, ChildMode> modes;
    return modes;
}

// Qt Test options that take a value after them.
bool takesValue(const QByteArray& option)
{
    static const QByteArrayList withValue = {"-o", "-maxwarnings", "-eventdelay", "-keydelay", "-mousedelay",
                                             "-seed", "-repeat", "-platform"};
    return withValue.contains(option);
}

bool hasTestFunction(const QMetaObject* meta, const QByteArray& function)
{
    return meta->indexOfMethod(function + "()") >= 0;
}

// The arguments for one class: every option, and only the test functions the class has. Empty when
// functions were named and none of them is this class's.
QStringList argumentsFor(const QMetaObject* meta, const QStringList& all)
{
    QStringList mine = {all.value(0)};
    bool named = false, found = false;
    for (int i = 1; i < all.size(); ++i) {
        const QString& a = all.at(i);
        if (a.startsWith(QLatin1Char('-'))) {
            mine << a;
            if (takesValue(a.toLatin1()) && i + 1 < all.size())
                mine << all.at(++i);
            continue;
        }
        named = true;
        if (hasTestFunction(meta, a.section(QLatin1Char(':'), 0, 0).toLatin1())) {
            mine << a;
            found = true;
        }
    }
    if (named && !found)
        return {};
    return mine;
}

// A test function as Qt Test runs it: a private slot without arguments that is not a set-up,
// clean-up or data function.
bool isTestFunction(const QMetaMethod& m)
{
    if (m.access() != QMetaMethod::Private || m.methodType() != QMetaMethod::Slot || m.parameterCount() != 0)
        return false;
    const QByteArray name = m.name();
    static const QByteArrayList frame = {"initTestCase", "cleanupTestCase", "init", "cleanup"};
    return !frame.contains(name) && !name.endsWith("_data");
}

// "-functions": Qt Test lists one class and ends the process; every class's functions are listed.
int listFunctions()
{
    for (const Registered& r : classes()) {
        const auto test = r.make();
        const QMetaObject* meta = test->metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
            if (isTestFunction(meta->method(i)))
                std::printf("%s\n", meta->method(i).methodSignature().constData());
    }
    return 0;
}

std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
    switch (program().app) {
    case App::Core: return std::make_unique<QCoreApplication>(argc, argv);
    case App::Gui: return std::make_unique<QGuiApplication>(argc, argv);
    case App::Widgets: break;
    }
    auto app = std::make_unique<QApplication>(argc, argv);
    app->setQuitOnLastWindowClosed(program().quitOnLastWindowClosed);
    return app;
}

}  // namespace

TestRegistration::TestRegistration(const char* className, TestFactory make)
{
    classes().push_back({QByteArray(className), std::move(make)});
}

TestProgramRegistration::TestProgramRegistration(const TestProgram& p)
{
    program() = p;
}

ChildModeRegistration::ChildModeRegistration(const char* name, ChildMode run)
{
    childModes()[name] = std::move(run);
}

int runTestProgram(int argc, char** argv)
{
    if (argc >= 2) {
        const auto child = childModes().find(argv[1]);
        if (child != childModes().end())
            return child->second(argc, argv);
    }
    // A test that throws must fail, not leave a debugger attached to a hung process.
    qputenv("QTEST_DISABLE_STACKTRACE", "1");
    // Each test function's watchdog grows with the build's slowdown, as every other wait does.
    scaleFunctionTimeout();
    const auto app = makeApplication(argc, argv);
    if (program().designFonts)
        ui::registerDesignFonts();
    const QStringList all = QCoreApplication::arguments();
    if (all.contains(QStringLiteral("-functions")))
        return listFunctions();

    if (all.size() > 1) {
        for (const Registered& r : classes()) {
            if (r.className != all.at(1).toLatin1())
                continue;
            const auto test = r.make();
            QStringList args = all;
            args.removeAt(1);
            return QTest::qExec(test.get(), args) == 0 ? 0 : 1;
        }
    }
    int failed = 0;
    for (const Registered& r : classes()) {
        const auto test = r.make();
        const QStringList args = argumentsFor(test->metaObject(), all);
        if (!args.isEmpty())
            failed |= QTest::qExec(test.get(), args) != 0;
    }
    return failed;
}

}  // namespace testsupport
