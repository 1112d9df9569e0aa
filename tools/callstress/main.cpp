// callstress: loads the call files of a shared folder the way busy counters do, for the stress
// tests and for checking the locking of a network share by hand.
//
//   callstress single FOLDER WORKERS PRESSES LOGDIR
//       WORKERS processes (counters 1..WORKERS, at most 8) each press "next" PRESSES times, all at
//       once, in single numbering: the console's own update of FOLDER/Nr4All.txt (the locked read
//       of the number, the number + 1 written with state 3 and the counter, under the one lock,
//       with the console's 5 s wait). Each writes LOGDIR/counter<k>.log, one line per call,
//       "<number called>", and LOGDIR/counter<k>.stats, "<presses> <failures> <max µs> <total µs>".
//       Prints "presses=.. failures=.. seconds=.. per_second=.. max_update_ms=..".
//       The exit status is 1 when any press failed.
//
//   callstress counter FOLDER COUNTER SECONDS MODE
//       Rewrites FOLDER/NrTTx<COUNTER>.txt as fast as it can for SECONDS seconds:
//         same    the same number 5 in every spelling and state ("5,3", "5,2", "005,3", "5,3,extra"),
//                 each file replaced whole (written beside, renamed over)
//         torn    "5,3" and "5,2" written in place: the file emptied, then written in two pieces,
//                 as a writer that truncates and rewrites leaves it for a moment (empty, "5", "5,3")
//         rising  1, 2, 3, ... with state 3, each file replaced whole
//       Prints "writes=.. last=..".
#include "platform/files/TextFile.h"
#include "records/CallFiles.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

int usage()
{
    std::fprintf(stderr,
                 "usage: callstress single FOLDER WORKERS PRESSES LOGDIR\n"
                 "       callstress counter FOLDER COUNTER SECONDS same|torn|rising\n");
    return 2;
}

bool writeText(const std::string& path, const std::string& text)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

// One counter pressing "next" again and again; runs in its own process.
int pressNext(const QString& sharedFile, int counter, int presses, const std::string& logDir)
{
    std::string calls;
    calls.reserve(size_t(presses) * 8);
    int failures = 0;
    long long maxUs = 0;
    const auto start = Clock::now();
    for (int i = 0; i < presses; ++i) {
        int32_t called = 0;
        bool readable = true;
        const auto t0 = Clock::now();
        const files::LockStatus status = records::ExclusiveUpdate(
            sharedFile,
            [&](const std::optional<records::SharedCall>& current) -> std::optional<records::SharedCallValues> {
                if (!current) {
                    readable = false;
                    return std::nullopt;
                }
                called = int32_t(current->number() + 1);
                return records::SharedCallValues{called, int(records::CallState::Serving), counter};
            },
            files::LockWait{5000});
        const long long us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0).count();
        maxUs = std::max(maxUs, us);
        if (status != files::LockStatus::Ok || !readable) {
            ++failures;
            continue;
        }
        calls += std::to_string(called);
        calls += '\n';
    }
    const long long totalUs = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
    const std::string base = logDir + "/counter" + std::to_string(counter);
    const bool logged = writeText(base + ".log", calls)
        && writeText(base + ".stats", std::to_string(presses) + " " + std::to_string(failures) + " "
                                          + std::to_string(maxUs) + " " + std::to_string(totalUs) + "\n");
    return logged && failures == 0 ? 0 : 1;
}

int single(const QString& folder, int workers, int presses, const std::string& logDir)
{
    if (workers < 1 || workers > records::kCounters || presses < 1)
        return usage();
    const QString sharedFile = folder + QStringLiteral("/") + records::SharedCallFile::kFileName;
    // Every worker waits on one pipe; closing its write end starts them all at the same moment.
    int gate[2];
    if (::pipe(gate) != 0)
        return 1;
    std::vector<pid_t> children;
    for (int k = 1; k <= workers; ++k) {
        const pid_t pid = ::fork();
        if (pid < 0)
            return 1;
        if (pid == 0) {
            ::close(gate[1]);
            char c;
            while (::read(gate[0], &c, 1) > 0) {
            }
            ::close(gate[0]);
            ::_exit(pressNext(sharedFile, k, presses, logDir));
        }
        children.push_back(pid);
    }
    ::close(gate[0]);
    const auto start = Clock::now();
    ::close(gate[1]);
    bool allOk = true;
    for (pid_t pid : children) {
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            allOk = false;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    int total = 0, failures = 0;
    long long maxUs = 0;
    for (int k = 1; k <= workers; ++k) {
        FILE* f = std::fopen((logDir + "/counter" + std::to_string(k) + ".stats").c_str(), "rb");
        long long p = 0, fl = 0, mx = 0, tot = 0;
        if (!f || std::fscanf(f, "%lld %lld %lld %lld", &p, &fl, &mx, &tot) != 4)
            allOk = false;
        if (f)
            std::fclose(f);
        total += int(p);
        failures += int(fl);
        maxUs = std::max(maxUs, mx);
    }
    std::printf("presses=%d failures=%d seconds=%.3f per_second=%.1f max_update_ms=%.2f\n", total, failures,
                seconds, seconds > 0 ? (total - failures) / seconds : 0.0, maxUs / 1000.0);
    return allOk && failures == 0 ? 0 : 1;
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
    while (Clock::now() < end) {
        bool ok = false;
        if (mode == "same") {
            ok = files::writeAtomically(path, same[int(writes % same.size())]);
            last = 5;
        } else if (mode == "torn") {
            ok = writeTorn(native, torn[int(writes % torn.size())]);
            last = 5;
        } else {
            ok = records::CounterCallFile::write(path, last + 1, int(records::CallState::Serving));
            if (ok)
                ++last;
        }
        if (!ok) {
            std::fprintf(stderr, "callstress: cannot write %s\n", native.constData());
            return 1;
        }
        ++writes;
    }
    std::printf("writes=%lld last=%d\n", writes, last);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    const std::string what = argv[1];
    if (what == "single" && argc == 6)
        return single(QFile::decodeName(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), argv[5]);
    if (what == "counter" && argc == 6)
        return counter(QFile::decodeName(argv[2]), std::atoi(argv[3]), std::atof(argv[4]), argv[5]);
    return usage();
}
