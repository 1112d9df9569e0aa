// The main of every test program that has no child modes of its own to handle first (see
// TestMain.h); kept apart from the runner so that the static library gives it only to programs
// without a main.
#include "support/TestMain.h"

int main(int argc, char** argv)
{
    return testsupport::runTestProgram(argc, argv);
}
