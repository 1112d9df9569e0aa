#include "EditorTests.h"

#include <QApplication>
#include <QTest>


int main(int argc, char** argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "--save-loop") {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return saveLoopChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QApplication app(argc, argv);
    int failures = 0;
    for (auto make : {makeCRectTest, makeDragTest, makeWindowTest, makeSaveTest}) {
        std::unique_ptr<QObject> test = make();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
