#pragma once
// The benchmarks' command lines, alike in every benchmark: --help or -h prints the usage on the
// standard output and ends the program with 0; an option it does not take, or one without its
// value, prints the usage on the standard error and ends it with 1, before anything is measured.

namespace benchsupport {

// True for "--help" and "-h".
bool asksForHelp(const char* argument);

// Prints "usage: <program> <options>" and ends the program: on the standard output with 0 when
// the user asked for it, else on the standard error, after "<program>: ", with 1.
[[noreturn]] void usage(const char* program, const char* options, bool asked);

} // namespace benchsupport
