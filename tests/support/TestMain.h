#pragma once
// One main for every test program. Each test class registers itself in its own file with
// QUEVORA_TEST(Class); a program says once what it needs with QUEVORA_TEST_PROGRAM(...) and may add
// child modes (a command the test starts itself as, in a process of its own) with QUEVORA_TEST_CHILD.
//
// Command line: the usual Qt Test options go to every class. Test function names go to the class
// that has them (a class none of whose functions was named does not run). A class name as the
// first argument runs that class alone with the rest of the arguments; "-functions" lists the
// functions of every class.
#include <QObject>
#include <functional>
#include <memory>

namespace testsupport {

// The application object a test program runs in.
enum class App {
    Core,      // QCoreApplication: no windows, no pictures
    Gui,       // QGuiApplication: pictures and text measures, no widgets
    Widgets,   // QApplication
};

struct TestProgram {
    App app = App::Widgets;
    bool designFonts = false;               // the fonts the programs draw in, registered first
    bool quitOnLastWindowClosed = true;
};

using TestFactory = std::function<std::unique_ptr<QObject>()>;
// A child mode: runs when argv[1] is its name, before any application object exists; gives the
// process's exit status.
using ChildMode = std::function<int(int argc, char** argv)>;

struct TestRegistration {
    TestRegistration(const char* className, TestFactory make);
};
struct TestProgramRegistration {
    explicit TestProgramRegistration(const TestProgram& program);
};
struct ChildModeRegistration {
    ChildModeRegistration(const char* name, ChildMode run);
};

// Runs the program: a child mode when one is named, else every registered class. 0 when all passed.
int runTestProgram(int argc, char** argv);

}  // namespace testsupport

#define QUEVORA_TEST_CONCAT2(a, b) a##b
#define QUEVORA_TEST_CONCAT(a, b) QUEVORA_TEST_CONCAT2(a, b)

// Registers a test class (default-constructible QObject with test slots).
#define QUEVORA_TEST(Class)                                                                              \
    static const testsupport::TestRegistration QUEVORA_TEST_CONCAT(quevoraTest_, Class)(                  \
        #Class, [] { return std::unique_ptr<QObject>(new Class); });
// What the program needs, e.g. QUEVORA_TEST_PROGRAM({testsupport::App::Gui}); once a program.
#define QUEVORA_TEST_PROGRAM(...)                                                                        \
    static const testsupport::TestProgramRegistration QUEVORA_TEST_CONCAT(quevoraTestProgram_, __LINE__)( \
        testsupport::TestProgram __VA_ARGS__);
// A child mode named e.g. "--save-loop".
#define QUEVORA_TEST_CHILD(name, function)                                                               \
    static const testsupport::ChildModeRegistration QUEVORA_TEST_CONCAT(quevoraTestChild_, __LINE__)(name, function);
