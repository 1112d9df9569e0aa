#pragma once
// Processes a test watches from outside, as /proc shows them: the children a program started, and
// whether each still runs.
#include <QList>

#include <sys/types.h>

namespace testsupport {

// One process, told from a later one given the same number by its start time.
struct ProcessId {
    pid_t pid = 0;
    unsigned long long started = 0;   // clock ticks after boot
};

// The children of `parent` that run (zombies left out).
QList<ProcessId> childrenOf(pid_t parent);
// Whether the process runs: still there, not a zombie, the same start time.
bool running(const ProcessId& process);

} // namespace testsupport
