#include "EditorTests.h"

#include <QApplication>
#include <QTest>
#include <vector>

// Runs every test class, or with a class name as first argument ("DragTest [function...]") that
// class alone with the rest of the arguments.
int main(int argc, char** argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "--save-loop") {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return saveLoopChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QApplication app(argc, argv);
    std::vector<std::unique_ptr<QObject>> tests;
    for (auto make : {makeCRectTest, makeDragTest, makeWindowTest, makeSaveTest, makeStyleTest, makeGen3LayerTest,
                      makeDragControllerTest, makeLayoutDocumentTest})
        tests.push_back(make());
    int failures = 0;
    if (argc > 1) {
        for (auto& t : tests)
            if (QByteArray(t->metaObject()->className()) == argv[1]) {
                std::vector<char*> args{argv[0]};
                for (int i = 2; i < argc; ++i)
                    args.push_back(argv[i]);
                return QTest::qExec(t.get(), int(args.size()), args.data()) == 0 ? 0 : 1;
            }
    }
    for (auto& t : tests)
        failures += QTest::qExec(t.get(), argc, argv);
    return failures == 0 ? 0 : 1;
}
