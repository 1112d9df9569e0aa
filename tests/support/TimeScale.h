#pragma once
// How many times longer than in the normal build a test may take for what it waits on. The build
// with the checkers (cmake/Sanitize.cmake) runs every program several times slower: there the
// factor is the one CTest's time limits are multiplied by (QUEVORA_SANITIZE_TIMEOUT_FACTOR, compiled
// into the kit), elsewhere 1. QUEVORA_TIME_SCALE in the environment, a positive number, takes its
// place (QUEVORA_TIME_SCALE=5 on a machine busier still).
//
// The test main applies it to Qt Test's watchdog of each test function (QTEST_FUNCTION_TIMEOUT, or
// Qt's 5 minutes); a test applies it to its own waits on real work (a child process, a big file,
// an encoder): child.waitForFinished(testsupport::scaled(25000)).
#include <chrono>

namespace testsupport {

double timeScale();

// `ms` times the scale, at least 1; no time (0) and a negative one (waitForFinished(-1): no limit)
// stay as they are.
int scaled(int ms);
std::chrono::milliseconds scaled(std::chrono::milliseconds limit);

// Sets QTEST_FUNCTION_TIMEOUT to its value (or Qt's default) times the scale; before the first
// test function runs, as Qt Test reads it once.
void scaleFunctionTimeout();

} // namespace testsupport
