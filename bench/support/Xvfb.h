#pragma once
// The X server a benchmark runs its windows on: an Xvfb of its own, 1920 x 1080 in 24-bit colour,
// on a free display numbered from 100 to 899 (never :0, where a desktop may be, nor :99, which CI
// jobs use). Plain C++ and POSIX: the benchmarks that start programs need no Qt of their own.
#include <string>

#include <sys/types.h>

namespace benchsupport {

struct Xvfb {
    pid_t pid = 0;          // the leader of the server's process group; 0: it did not start
    std::string display;    // ":<number>"
};

// Starts the server and returns once it accepts connections (it reports its number on a pipe).
// `blackRoot`: a black root window (-br), against which a first paint can be told. A number taken
// meanwhile by another server is given up for the next free one. pid 0 when no server starts (is
// Xvfb installed?).
Xvfb startXvfb(bool blackRoot);

// Ends the process group `pid` leads: SIGTERM, then SIGKILL after 3 s, and reaps the leader.
void endProcessGroup(pid_t pid);

} // namespace benchsupport
