/*
 * Uses /proc to find the living children of a process and to tell whether a recorded process still
 * runs; both go through statOf, which reads one stat line. A process is told apart from a later
 * one that reuses its number by comparing start times. ChildProcesses owns every QProcess it
 * starts, and when it is destroyed it kills each one still running and then waits for all of them.
 */
#include "support/Processes.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <optional>

namespace testsupport {
namespace {

struct Stat {
    char state = '?';
    pid_t parent = 0;
    unsigned long long started = 0;
};

// The fields of /proc/<pid>/stat after the command name (which may hold blanks and parentheses):
// the state, the parent, and the start time (the 22nd field).
std::optional<Stat> statOf(pid_t pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = file.readAll();
    // The last ')' closes the command name, so a name holding blanks or parentheses cannot shift
    // the fields after it.
    const qsizetype end = text.lastIndexOf(')');
    if (end < 0)
        return std::nullopt;
    // Skipping ") " makes fields[0] the state (field 3 of the line), so fields[19] is field 22,
    // the start time.
    const QList<QByteArray> fields = text.mid(end + 2).split(' ');
    if (fields.size() < 20 || fields[0].isEmpty())
        return std::nullopt;
    return Stat{fields[0][0], pid_t(fields[1].toInt()), fields[19].toULongLong()};
}

} // namespace

QList<ProcessId> childrenOf(pid_t parent)
{
    QList<ProcessId> children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const pid_t pid = pid_t(entry.toInt(&number));
        if (!number)
            continue;
        const std::optional<Stat> stat = statOf(pid);
        // Zombies ('Z') and dead processes ('X') still have a /proc entry but are not counted as
        // children.
        if (stat && stat->parent == parent && stat->state != 'Z' && stat->state != 'X')
            children << ProcessId{pid, stat->started};
    }
    return children;
}

bool running(const ProcessId& process)
{
    const std::optional<Stat> stat = statOf(process.pid);
    // A different start time means the number now belongs to another process.
    return stat && stat->state != 'Z' && stat->state != 'X' && stat->started == process.started;
}

ChildProcesses::~ChildProcesses()
{
    // Every child is killed before any wait begins.
    for (const auto& process : processes_)
        if (process->state() != QProcess::NotRunning)
            process->kill();
    for (const auto& process : processes_)
        process->waitForFinished();
}

QProcess* ChildProcesses::start(const QString& program, const QStringList& arguments)
{
    // Each QProcess is held by a unique_ptr, so the pointer returned stays valid while the vector
    // grows, until the destructor ends the process.
    auto& process = processes_.emplace_back(std::make_unique<QProcess>());
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->start(program, arguments);
    return process.get();
}

} // namespace testsupport
