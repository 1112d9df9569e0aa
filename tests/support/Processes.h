#pragma once
// Processes a test watches from outside, as /proc shows them: the children a program started, and
// whether each still runs. And the child processes a test function starts, ended with it.
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include <sys/types.h>

class QProcess;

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

// The child processes of one test function, killed and waited for when this goes out of scope,
// however the function ends (a failed check returns at once). Made after the folder the children
// work in, it ends them before that folder is removed: a failure leaves no child writing there,
// which would keep the folder from being removed, and no child running on after the function.
class ChildProcesses {
public:
    ChildProcesses() = default;
    ~ChildProcesses();
    ChildProcesses(const ChildProcesses&) = delete;
    ChildProcesses& operator=(const ChildProcesses&) = delete;

    // Starts `program` with `arguments` (output and errors kept apart, to be read by the test).
    QProcess* start(const QString& program, const QStringList& arguments);

private:
    std::vector<std::unique_ptr<QProcess>> processes_;
};

} // namespace testsupport
