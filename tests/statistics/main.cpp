// The tests of the statistics program and its report layer. The windows are drawn in the fonts the
// programs use.
#include "support/TestMain.h"

QUEVORA_TEST_PROGRAM({.designFonts = true})
