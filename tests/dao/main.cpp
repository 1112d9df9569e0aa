// The database layer's tests: Jet SQL translation, the database and its recordsets, read-only
// recordsets. No windows.
#include "support/TestMain.h"

QUEVORA_TEST_PROGRAM({.app = testsupport::App::Core})
