#include "StatTests.h"

#include "platform/ui/Fonts.h"

#include <QApplication>
#include <QTest>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::registerDesignFonts();
    int failures = 0;
    for (auto make : {makeCallLogTest, makeStatisticaTest, makeFoldersTest, makeDeletionTest, makeReportTest, makeShippedTest}) {
        std::unique_ptr<QObject> test = make();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
