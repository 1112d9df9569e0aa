// The tests of Quevset2: the start window and its setting dialogs, the list and playlist windows,
// the editor with its library, and the road of a setting into the display window. The windows are
// drawn in the fonts the programs use.
#include "support/TestMain.h"

QUEVORA_TEST_PROGRAM({.app = testsupport::App::Widgets, .designFonts = true, .quitOnLastWindowClosed = false})
