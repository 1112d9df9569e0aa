// The tests of the layout editor. The save kill test starts this program again as a child that
// saves a layout table over and over until it is killed: "--save-loop <folder> <table>".
#include "support/TestMain.h"

#include <QApplication>
#include <QString>

int saveLoopChild(const QString& folder, const QString& table);

namespace {

int saveLoop(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return saveLoopChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
}

}  // namespace

QUEVORA_TEST_CHILD("--save-loop", saveLoop)
