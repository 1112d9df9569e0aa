#include "TestRegistry.h"

#include "platform/ui/Fonts.h"

#include <QApplication>
#include <QTest>
#include <map>
#include <string>

namespace settingstest {

namespace {
std::map<std::string, TestFactory>& registry()
{
    static std::map<std::string, TestFactory> tests;
    return tests;
}
}  // namespace

int registerTest(const char* name, TestFactory make)
{
    registry()[name] = std::move(make);
    return int(registry().size());
}

}  // namespace settingstest

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::registerDesignFonts();
    // "test_settings_common CopiaLayoutTest reset" runs one class, with the rest as its arguments.
    auto& tests = settingstest::registry();
    if (argc > 1 && tests.count(argv[1])) {
        std::unique_ptr<QObject> test = tests[argv[1]]();
        argv[1] = argv[0];
        return QTest::qExec(test.get(), argc - 1, argv + 1) == 0 ? 0 : 1;
    }
    int failures = 0;
    for (auto& [name, make] : tests) {
        std::unique_ptr<QObject> test = make();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
