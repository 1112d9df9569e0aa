// The tests of Quevset2: the start window and its setting dialogs, the list and playlist windows,
// the editor with its library, and the road of a setting into the display window. Several test
// classes in one program; every class runs with the command line given.
#include "platform/ui/Fonts.h"

#include <QApplication>
#include <QTest>
#include <memory>

std::unique_ptr<QObject> makeStartTest();
std::unique_ptr<QObject> makeListsTest();
std::unique_ptr<QObject> makeEditorTest();
std::unique_ptr<QObject> makeRoadTest();

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    ui::registerDesignFonts();
    // Test functions named on the command line go to the class that has them.
    const QStringList all = app.arguments();
    int failed = 0;
    for (auto make : {makeStartTest, makeListsTest, makeEditorTest, makeRoadTest}) {
        const auto test = make();
        QStringList mine = {all.value(0)};
        bool named = false;
        int options = 0;
        for (int i = 1; i < all.size(); ++i) {
            const QString& a = all.at(i);
            if (a.startsWith(QLatin1Char('-'))) {
                mine << a;
                ++options;
                continue;
            }
            named = true;
            const QByteArray slot = a.section(QLatin1Char(':'), 0, 0).toLatin1() + "()";
            if (test->metaObject()->indexOfSlot(slot.constData()) >= 0)
                mine << a;
        }
        if (named && mine.size() == 1 + options)
            continue;
        failed |= QTest::qExec(test.get(), mine);
    }
    return failed;
}
