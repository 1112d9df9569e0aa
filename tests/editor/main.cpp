#include "EditorTests.h"

#include <QApplication>
#include <QTest>


int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int failures = 0;
    for (auto make : {makeCRectTest, makeDragTest, makeWindowTest}) {
        std::unique_ptr<QObject> test = make();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
