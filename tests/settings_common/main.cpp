// The settings windows both programs share, in one test program.
#include "support/TestMain.h"

QUEVORA_TEST_PROGRAM({.app = testsupport::App::Widgets, .designFonts = true})
