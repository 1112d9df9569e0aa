// The tests of Quevset3's start window and its panels: the frame (menu, panel switching, start-up,
// closing), the panel saves read back from the database, and what a damaged database or a wrong
// entry gets. Three test classes in one program.
#include "platform/ui/Fonts.h"

#include <QApplication>
#include <QMetaMethod>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <memory>

std::unique_ptr<QObject> makeFrameTest();
std::unique_ptr<QObject> makePanelSaveTest();
std::unique_ptr<QObject> makeDatabaseProblemTest();

namespace {

// The command line for one class: every option, and only the test functions the class has.
// Empty when functions were named and none of them is this class's.
QStringList argumentsFor(const QMetaObject* test, const QStringList& all)
{
    static const QStringList withValue = {"-o", "-maxwarnings", "-eventdelay", "-keydelay", "-mousedelay", "-seed", "-repeat"};
    QStringList mine = {all.value(0)};
    int options = 0;
    bool named = false;
    for (int i = 1; i < all.size(); ++i) {
        const QString& a = all.at(i);
        if (a.startsWith(QLatin1Char('-'))) {
            mine << a;
            ++options;
            if (withValue.contains(a) && i + 1 < all.size()) {
                mine << all.at(++i);
                ++options;
            }
            continue;
        }
        named = true;
        const QByteArray function = a.section(QLatin1Char(':'), 0, 0).toLatin1() + "()";
        if (test->indexOfSlot(function.constData()) >= 0)
            mine << a;
    }
    if (named && mine.size() == 1 + options)
        return {};
    return mine;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    // The windows are drawn in the fonts the programs use.
    ui::registerDesignFonts();
    const QStringList all = app.arguments();
    int failed = 0;
    for (auto make : {makeFrameTest, makePanelSaveTest, makeDatabaseProblemTest}) {
        const auto test = make();
        const QStringList arguments = argumentsFor(test->metaObject(), all);
        if (!arguments.isEmpty())
            failed |= QTest::qExec(test.get(), arguments);
    }
    return failed;
}
