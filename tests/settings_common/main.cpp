// Runs every test class of the settings core; a test function given on the command line runs in
// whichever class has it.
#include <QApplication>
#include <QMetaMethod>
#include <QTest>
#include <memory>
#include <vector>

QObject* makeNamesTest();
QObject* makeWeatherTest();
QObject* makeContentTest();
QObject* makePanelsTest();

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::vector<std::unique_ptr<QObject>> tests;
    tests.emplace_back(makeNamesTest());
    tests.emplace_back(makeWeatherTest());
    tests.emplace_back(makeContentTest());
    tests.emplace_back(makePanelsTest());
    QStringList args = app.arguments();
    QString wanted;
    for (int i = 1; i < args.size(); ++i)
        if (!args[i].startsWith(u'-')) {
            wanted = args[i].section(u':', 0, 0);
            break;
        }
    int failed = 0;
    for (auto& t : tests) {
        if (!wanted.isEmpty()) {
            bool has = false;
            const QMetaObject* mo = t->metaObject();
            for (int m = mo->methodOffset(); m < mo->methodCount(); ++m)
                if (QString::fromLatin1(mo->method(m).name()) == wanted)
                    has = true;
            if (!has)
                continue;
        }
        failed += QTest::qExec(t.get(), args);
    }
    return failed;
}
