/*
 * Runs the ui tests: a command line that names a child mode with its exact word count runs that
 * child process and returns its status; anything else makes one QApplication and runs each test
 * class in turn, exiting 1 if any test failed.
 */
#include "UiTests.h"

#include <QApplication>
#include <QTest>
#include <cstring>

int main(int argc, char** argv)
{
    // Child modes are checked before any application object exists, since the warm-up children
    // make their own application object after their warm-up.
    if (argc == 4 && std::strcmp(argv[1], "--hold-lock") == 0)
        return holdLockChild(argv[2], argv[3]);
    if (argc == 2 && std::strcmp(argv[1], "--list-fonts") == 0)
        return listFontsChild();
    if (argc == 3 && std::strcmp(argv[1], "--warm-up-before-application") == 0)
        return warmUpBeforeApplicationChild(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "--program-start") == 0)
        return programStartChild(argv[2], argv[3]);

    QApplication app(argc, argv);
    int failures = 0;
    // The order matters: the locale test stays last because it changes the language and the
    // default locale.
    for (auto make : {makeTwipsTest, makeBuildersTest, makeColorsTest, makeDialogsTest, makeSingleCopyTest, makeSharedWindowsTest, makeWarmUpTest, makePicturesTest, makeProgramStartTest, makeLocaleTest}) {
        std::unique_ptr<QObject> test = make();
        // qExec returns how many tests failed, so any nonzero sum gives exit status 1.
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
