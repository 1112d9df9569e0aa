#pragma once
// The test classes of this program register themselves; main runs each (only the functions named
// on the command line, when some are named). Add a class with QUEVORA_SETTINGS_TEST(Class) (or its
// shorter spelling SETTINGS_TEST(Class)) in its file: a new file needs no change anywhere else.
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace settingstest {

using Factory = std::function<std::unique_ptr<QObject>()>;
std::vector<Factory>& registry();

struct Registration {
    explicit Registration(Factory f) { registry().push_back(std::move(f)); }
};

}  // namespace settingstest

#define QUEVORA_SETTINGS_TEST(Class) \
    static const settingstest::Registration registration_##Class([] { return std::unique_ptr<QObject>(new Class); });
#define SETTINGS_TEST(Class) QUEVORA_SETTINGS_TEST(Class)
