// callstress: loads the call files of a shared folder the way busy counters do, for the stress
// tests and for checking the locking of a network share by hand.
//
//   callstress single FOLDER WORKERS PRESSES LOGDIR
//       WORKERS processes (counters 1..WORKERS, at most 8) each press "next" PRESSES times (at most
//       10000000), all at once, in single numbering: the console's own update of FOLDER/Nr4All.txt
//       (the locked read of the number, the number + 1 written with state 3 and the counter, under
//       the one lock, with the console's 5 s wait). Each writes LOGDIR/counter<k>.log, one line per call,
//       "<number called>", and LOGDIR/counter<k>.stats, "<presses> <failures> <max µs> <total µs>".
//       LOGDIR is made when missing; a folder that cannot be made, or a log or stats file that
//       cannot be opened for writing, stops the run before the first press, naming it, with every
//       log and stats file left as it was (they are emptied only once all of them are open).
//       The workers end with the tool, however it ends (killed included).
//       Prints "presses=.. failures=.. seconds=.. per_second=.. max_update_ms=..": every press
//       made, whether or not its worker could write its log afterwards.
//       The exit status is 0 when every press called a number and every log was written; 1
//       otherwise, with what failed on the standard error.
//
//   callstress counter FOLDER COUNTER SECONDS MODE
//       Rewrites FOLDER/NrTTx<COUNTER>.txt (COUNTER 1..8) as fast as it can for SECONDS seconds
//       (more than 0, at most 86400; "0.3" or "4", a point and no exponent):
//         same    the same number 5 in every spelling and state ("5,3", "5,2", "005,3", "5,3,extra"),
//                 each file replaced whole (written beside, renamed over)
//         torn    "5,3" and "5,2" written in place: the file emptied, then written in two pieces,
//                 as a writer that truncates and rewrites leaves it for a moment (empty, "5", "5,3")
//         rising  1, 2, 3, ... with state 3, each file replaced whole
//       Prints "writes=.. last=..", the whole writes made and the number of the last one, also when
//       a write fails: then the exit status is 1 and the standard error names the file.
//
// A wrong command line prints the usage and exits with 2: a wrong word count or mode, and a number
// that is not wholly one (decimal digits only: no sign, blank or trailing letter) or is out of its range.
#include "platform/files/TextFile.h"
#include "records/CallFiles.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The most presses one counter makes in a run: its worker keeps every number it calls in memory
// (about 8 bytes each) until the end.
constexpr long long kMaxPresses = 10'000'000;
// The longest a counter's file is rewritten: one day.
constexpr double kMaxSeconds = 24 * 60 * 60;

int usage()
{
    std::fprintf(stderr,
                 "usage: callstress single FOLDER WORKERS PRESSES LOGDIR\n"
                 "       callstress counter FOLDER COUNTER SECONDS same|torn|rising\n");
    return 2;
}

// What one worker has done so far, in memory shared with the parent and brought up to date after
// every press: the parent counts every press made, whether or not the worker writes its log
// afterwards or lives to the end.
struct WorkerCounts {
    std::atomic<long long> presses{0};
    std::atomic<long long> failures{0};   // presses that called no number; of them:
    std::atomic<long long> busy{0};       //   the lock not had within the wait
    std::atomic<long long> missing{0};    //   no shared file
    std::atomic<long long> maxUs{0};      // the slowest press
};
static_assert(std::atomic<long long>::is_always_lock_free, "the counts are shared between processes");

// The files one worker writes at its end, opened (created, emptied) before the first press.
struct WorkerLogs {
    std::string logPath, statsPath;
    int log = -1, stats = -1;
};

// Writes all of `text` to `fd` and closes it; says on the standard error what failed.
bool writeAndClose(int fd, const std::string& path, const std::string& text, const std::string& lost)
{
    size_t done = 0;
    int error = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            break;
        }
        done += size_t(n);
    }
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        std::fprintf(stderr, "callstress: cannot write %s: %s (%s)\n", path.c_str(), std::strerror(error), lost.c_str());
    return error == 0;
}

// One counter pressing "next" again and again; runs in its own process.
int pressNext(const QString& sharedFile, int counter, int presses, const WorkerLogs& logs, WorkerCounts& counts)
{
    std::string calls;
    calls.reserve(size_t(presses) * 8);
    long long called = 0;
    const auto start = Clock::now();
    for (int i = 0; i < presses; ++i) {
        int32_t number = 0;
        bool readable = true;
        const auto t0 = Clock::now();
        const files::LockStatus status = records::ExclusiveUpdate(
            sharedFile,
            [&](const std::optional<records::SharedCall>& current) -> std::optional<records::SharedCallValues> {
                if (!current) {
                    readable = false;
                    return std::nullopt;
                }
                number = int32_t(current->number() + 1);
                return records::SharedCallValues{number, int(records::CallState::Serving), counter};
            },
            files::LockWait{5000});
        const long long us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0).count();
        if (us > counts.maxUs.load(std::memory_order_relaxed))
            counts.maxUs.store(us, std::memory_order_relaxed);
        if (status != files::LockStatus::Ok || !readable) {
            counts.failures.fetch_add(1, std::memory_order_relaxed);
            if (status == files::LockStatus::Busy)
                counts.busy.fetch_add(1, std::memory_order_relaxed);
            else if (status == files::LockStatus::Missing)
                counts.missing.fetch_add(1, std::memory_order_relaxed);
        } else {
            calls += std::to_string(number);
            calls += '\n';
            ++called;
        }
        counts.presses.fetch_add(1, std::memory_order_relaxed);
    }
    const long long totalUs = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
    const std::string stats = std::to_string(counts.presses.load()) + " " + std::to_string(counts.failures.load()) + " "
        + std::to_string(counts.maxUs.load()) + " " + std::to_string(totalUs) + "\n";
    const bool logged = writeAndClose(logs.log, logs.logPath, calls,
                                      "counter " + std::to_string(counter) + " called " + std::to_string(called)
                                          + " numbers; the log may lack some of them");
    const bool counted = writeAndClose(logs.stats, logs.statsPath, stats, "its figures are in the printed counts");
    return logged && counted ? 0 : 1;
}

// Makes the log folder when missing and opens each worker's log and stats file, emptied, so that
// nothing that cannot be written is found only after the presses. False, with a message naming
// what cannot be written, when one cannot.
bool openLogs(const std::string& logDir, std::vector<WorkerLogs>& logs)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(logDir), error);
    if (error) {
        std::fprintf(stderr, "callstress: cannot make the log folder %s: %s\n", logDir.c_str(), error.message().c_str());
        return false;
    }
    // Every file is opened first, none emptied: a run refused on a later counter's file leaves the
    // earlier run's logs as they were.
    std::vector<std::pair<const std::string*, int*>> files;
    for (size_t k = 1; k <= logs.size(); ++k) {
        WorkerLogs& l = logs[k - 1];
        l.logPath = logDir + "/counter" + std::to_string(k) + ".log";
        l.statsPath = logDir + "/counter" + std::to_string(k) + ".stats";
        files.push_back({&l.logPath, &l.log});
        files.push_back({&l.statsPath, &l.stats});
    }
    const auto closeAll = [&] {
        for (const auto& [path, fd] : files)
            if (*fd >= 0) {
                ::close(*fd);
                *fd = -1;
            }
    };
    for (const auto& [path, fd] : files) {
        *fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        if (*fd < 0) {
            std::fprintf(stderr, "callstress: cannot write the log %s: %s\n", path->c_str(), std::strerror(errno));
            closeAll();
            return false;
        }
    }
    // Then all emptied. Only regular files: a device in a log's place (as O_TRUNC would) is written as it is.
    for (const auto& [path, fd] : files) {
        struct stat st;
        if (::fstat(*fd, &st) != 0 || (S_ISREG(st.st_mode) && ::ftruncate(*fd, 0) != 0)) {
            std::fprintf(stderr, "callstress: cannot empty the log %s: %s\n", path->c_str(), std::strerror(errno));
            closeAll();
            return false;
        }
    }
    return true;
}

int single(const QString& folder, int workers, int presses, const std::string& logDir)
{
    if (workers < 1 || workers > records::kCounters || presses < 1)
        return usage();
    const QString sharedFile = folder + QStringLiteral("/") + records::SharedCallFile::kFileName;
    std::vector<WorkerLogs> logs(static_cast<size_t>(workers));
    if (!openLogs(logDir, logs))
        return 1;
    void* shared = ::mmap(nullptr, sizeof(WorkerCounts) * size_t(workers), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        std::fprintf(stderr, "callstress: no shared memory for the counts: %s\n", std::strerror(errno));
        return 1;
    }
    WorkerCounts* counts = new (shared) WorkerCounts[size_t(workers)];
    // Every worker waits on one pipe; closing its write end starts them all at the same moment.
    int gate[2];
    if (::pipe(gate) != 0) {
        std::fprintf(stderr, "callstress: cannot make a pipe: %s\n", std::strerror(errno));
        return 1;
    }
    std::vector<pid_t> children;
    const pid_t parent = ::getpid();
    for (int k = 1; k <= workers; ++k) {
        const pid_t pid = ::fork();
        if (pid < 0) {
            // The workers started so far still wait at the gate: ended there, none has pressed.
            std::fprintf(stderr, "callstress: cannot start counter %d: %s; nothing was pressed\n", k,
                         std::strerror(errno));
            for (pid_t child : children)
                ::kill(child, SIGKILL);
            for (pid_t child : children)
                ::waitpid(child, nullptr, 0);
            return 1;
        }
        if (pid == 0) {
            // A worker ends with the tool, however the tool ends (killed included): the system kills
            // it when the tool goes, and a tool already gone before that was asked is seen by the
            // parent having changed. Killed in the middle of a press, it leaves the shared file whole:
            // each press writes a new file beside it and renames it over the old one.
            if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent)
                ::_exit(1);
            ::close(gate[1]);
            char c;
            while (::read(gate[0], &c, 1) > 0) {
            }
            ::close(gate[0]);
            ::_exit(pressNext(sharedFile, k, presses, logs[size_t(k - 1)], counts[k - 1]));
        }
        children.push_back(pid);
    }
    for (const WorkerLogs& l : logs) {   // the workers write them
        ::close(l.log);
        ::close(l.stats);
    }
    ::close(gate[0]);
    const auto start = Clock::now();
    ::close(gate[1]);
    bool allOk = true;
    for (int k = 1; k <= workers; ++k) {
        int status = 0;
        const pid_t pid = children[size_t(k - 1)];
        if (::waitpid(pid, &status, 0) != pid) {
            std::fprintf(stderr, "callstress: lost counter %d: %s\n", k, std::strerror(errno));
            allOk = false;
        } else if (WIFSIGNALED(status)) {
            std::fprintf(stderr, "callstress: counter %d ended by signal %d (%s); its log is not written\n", k,
                         WTERMSIG(status), strsignal(WTERMSIG(status)));
            allOk = false;
        } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            allOk = false;   // it said what it could not write
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    long long total = 0, failures = 0, busy = 0, missing = 0, maxUs = 0;
    for (int k = 0; k < workers; ++k) {
        total += counts[k].presses.load();
        failures += counts[k].failures.load();
        busy += counts[k].busy.load();
        missing += counts[k].missing.load();
        maxUs = std::max(maxUs, counts[k].maxUs.load());
    }
    std::printf("presses=%lld failures=%lld seconds=%.3f per_second=%.1f max_update_ms=%.2f\n", total, failures,
                seconds, seconds > 0 ? double(total - failures) / seconds : 0.0, double(maxUs) / 1000.0);
    if (failures > 0) {
        std::string why;
        for (const auto& [times, what] : {std::pair{busy, "held by another program for 5 s"},
                                          std::pair{missing, "missing"},
                                          std::pair{failures - busy - missing, "not readable, not writable or not a call line"}})
            if (times > 0)
                why += (why.empty() ? "" : ", ") + std::string(what) + " " + std::to_string(times) + " times";
        std::fprintf(stderr, "callstress: %lld of %lld presses called no number (%s: %s)\n", failures, total,
                     QFile::encodeName(sharedFile).constData(), why.c_str());
    }
    const long long expected = static_cast<long long>(workers) * presses;
    if (total != expected)
        std::fprintf(stderr, "callstress: %lld of %lld presses made\n", total, expected);
    return allOk && failures == 0 && total == expected ? 0 : 1;
}

// Writes `bytes` in place: emptied first, then written in two pieces with a short gap.
bool writeTorn(const QByteArray& path, const QByteArray& bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const qsizetype half = bytes.size() / 2;
    bool ok = ::write(fd, bytes.constData(), size_t(half)) == half;
    ::usleep(50);
    ok = ok && ::write(fd, bytes.constData() + half, size_t(bytes.size() - half)) == bytes.size() - half;
    return ::close(fd) == 0 && ok;
}

int counter(const QString& folder, int k, double seconds, const std::string& mode)
{
    const QString name = records::CounterCallFile::fileName(k);
    if (name.isEmpty() || seconds <= 0)
        return usage();
    const QString path = folder + QStringLiteral("/") + name;
    const QByteArray native = QFile::encodeName(path);
    const QList<QByteArray> same = {"5,3\r\n", "5,2\r\n", "005,3\r\n", "5,3,extra\r\n"};
    const QList<QByteArray> torn = {"5,3\r\n", "5,2\r\n"};
    if (mode != "same" && mode != "torn" && mode != "rising")
        return usage();
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    long long writes = 0;
    int32_t last = 0;
    bool failed = false;
    while (Clock::now() < end) {
        bool ok = false;
        if (mode == "same")
            ok = files::writeAtomically(path, same[int(writes % same.size())]);
        else if (mode == "torn")
            ok = writeTorn(native, torn[int(writes % torn.size())]);
        else
            ok = records::CounterCallFile::write(path, last + 1, int(records::CallState::Serving));
        if (!ok) {
            failed = true;
            break;
        }
        last = mode == "rising" ? last + 1 : 5;   // the number of the last write made
        ++writes;
    }
    // The writes made are printed also when one failed.
    std::printf("writes=%lld last=%d\n", writes, last);
    if (failed)
        std::fprintf(stderr, "callstress: cannot write %s\n", native.constData());
    return failed ? 1 : 0;
}

// A whole number from `min` to `max` written in decimal digits only ("07" included); nullopt for
// anything else: a sign, a blank, a fraction, a trailing letter, a number out of the range.
std::optional<long long> wholeNumber(const char* text, long long min, long long max)
{
    const std::string_view digits(text);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || value < min || value > max)
        return std::nullopt;
    return value;
}

// Seconds written as digits with at most one decimal point ("2", "0.3", ".5", "4."), more than 0
// and at most `max`; nullopt for anything else (a sign, an exponent, "inf", "nan" included).
std::optional<double> secondsOf(const char* text, double max)
{
    const std::string_view digits(text);
    if (digits.find_first_not_of("0123456789.") != std::string_view::npos
        || digits.find_first_of("0123456789") == std::string_view::npos
        || std::count(digits.begin(), digits.end(), '.') > 1)
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || !(value > 0) || value > max)
        return std::nullopt;
    return value;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    const std::string what = argv[1];
    if (what == "single" && argc == 6) {
        const auto workers = wholeNumber(argv[3], 1, records::kCounters);
        const auto presses = wholeNumber(argv[4], 1, kMaxPresses);
        if (!workers || !presses)
            return usage();
        return single(QFile::decodeName(argv[2]), int(*workers), int(*presses), argv[5]);
    }
    if (what == "counter" && argc == 6) {
        const auto k = wholeNumber(argv[3], 1, records::kCounters);
        const auto seconds = secondsOf(argv[4], kMaxSeconds);
        if (!k || !seconds)
            return usage();
        return counter(QFile::decodeName(argv[2]), int(*k), *seconds, argv[5]);
    }
    return usage();
}
