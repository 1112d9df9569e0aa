// The tests of Quevset3's start window and its panels: the frame (menu, panel switching, start-up,
// closing), the panel saves read back from the database, what a damaged database or a wrong entry
// gets, and the windows only generation 3 has. The windows are drawn in the fonts the programs use.
#include "support/TestMain.h"

QUEVORA_TEST_PROGRAM({.app = testsupport::App::Widgets, .designFonts = true, .quitOnLastWindowClosed = false})
