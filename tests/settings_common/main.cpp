// Runs every registered test class of the settings windows in one program.
#include "TestRegistry.h"

#include "platform/ui/Fonts.h"

#include <QApplication>
#include <QMetaMethod>
#include <QStringList>
#include <QTest>

namespace settingstest {
std::vector<Factory>& registry()
{
    static std::vector<Factory> r;
    return r;
}
}  // namespace settingstest

namespace {
// The command line for one class: every option, and only the functions the class has; empty when
// functions were named and none is this class's.
QStringList argumentsFor(const QMetaObject* test, const QStringList& all)
{
    static const QStringList withValue = {"-o", "-maxwarnings", "-eventdelay", "-keydelay", "-mousedelay", "-seed", "-repeat"};
    QStringList mine = {all.value(0)};
    bool named = false, any = false;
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
        if (test->indexOfSlot(function.constData()) >= 0) {
            mine << a;
            any = true;
        }
    }
    if (named && !any)
        return {};
    return mine;
}
}  // namespace

int main(int argc, char** argv)
{
    qputenv("QTEST_DISABLE_STACKTRACE", "1");
    QApplication app(argc, argv);
    ui::registerDesignFonts();
    const QStringList all = app.arguments();
    int failed = 0;
    for (const auto& make : settingstest::registry()) {
        std::unique_ptr<QObject> t = make();
        const QStringList args = argumentsFor(t->metaObject(), all);
        if (args.isEmpty())
            continue;
        failed |= QTest::qExec(t.get(), args);
    }
    return failed;
}
