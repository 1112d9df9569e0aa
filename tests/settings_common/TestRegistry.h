#pragma once
// Each test file registers its test class here; main.cpp runs every registered class in name order,
// so a new file needs no change anywhere else.
#include <QObject>
#include <functional>
#include <memory>

namespace settingstest {

using TestFactory = std::function<std::unique_ptr<QObject>()>;
int registerTest(const char* name, TestFactory make);

}  // namespace settingstest

#define SETTINGS_TEST(Class)                                                              \
    static const int Class##_registered = settingstest::registerTest(                    \
        #Class, [] { return std::unique_ptr<QObject>(std::make_unique<Class>()); });
