/*
 * Recognises a benchmark's request for help and prints the usage line: on the standard output with
 * exit code 0 when asked for, otherwise on the standard error with 1.
 */
#include "Usage.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace benchsupport {

bool asksForHelp(const char* argument)
{
    // Only exact matches count, so "--HELP" or "--help=1" is not treated as a request for help.
    return std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0;
}

void usage(const char* program, const char* options, bool asked)
{
    if (asked) {
        std::printf("usage: %s %s\n", program, options);
        std::fflush(stdout);
        std::exit(0);
    }
    std::fprintf(stderr, "%s: usage: %s %s\n", program, program, options);
    std::exit(1);
}

} // namespace benchsupport
