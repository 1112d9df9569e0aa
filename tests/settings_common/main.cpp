// The settings windows both programs share, and the generation-3 windows, in one test program.
#include "support/TestMain.h"

QUEVORA_TEST_PROGRAM({.app = testsupport::App::Widgets, .designFonts = true})
