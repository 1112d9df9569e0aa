// The tests of the shipped databases: pictures are decoded and texts measured, so the program needs
// the GUI side of Qt (offscreen).
#include "support/TestMain.h"

QUEVORA_TEST_PROGRAM({.app = testsupport::App::Gui})
