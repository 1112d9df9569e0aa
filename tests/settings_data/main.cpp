// One test program for the settings data: every test class runs in turn, without windows.
#include "support/TestMain.h"

QUEVORA_TEST_PROGRAM({.app = testsupport::App::Core})
