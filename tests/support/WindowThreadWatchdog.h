#pragma once
// Ends the test program with a message when the window thread does not come back from a call
// within a limit: a window frozen in a call cannot fail a test any other way. Two forms: one watcher
// for many calls, watchdog.run("press 3", [&] { QTest::mouseClick(button, Qt::LeftButton); }), and a
// scoped Watchdog around one call: { const Watchdog w("open"); window.open(path); }.
#include "support/TimeScale.h"

#include <QString>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

// The default limit. What the watchdogs catch (a read of a FIFO, a device or a hung service) never
// comes back at all; the limit only has to stay clear of a slow call on a loaded test machine. A
// limit grows with the build's slowdown (TimeScale.h).
inline constexpr std::chrono::milliseconds kWindowThreadLimit{3000};

class WindowThreadWatchdog {
public:
    explicit WindowThreadWatchdog(std::chrono::milliseconds limit = kWindowThreadLimit)
        : limit_(scaled(limit)), watcher_([this] { watch(); })
    {
    }
    ~WindowThreadWatchdog()
    {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        cv_.notify_all();
        watcher_.join();
    }
    WindowThreadWatchdog(const WindowThreadWatchdog&) = delete;
    WindowThreadWatchdog& operator=(const WindowThreadWatchdog&) = delete;

    template <class F> void run(const std::string& what, F&& f)
    {
        arm(what);
        f();
        disarm();
    }

    // A call named `what` starts now; disarm() when it has come back.
    void arm(const std::string& what)
    {
        {
            std::lock_guard lock(mutex_);
            what_ = what;
            ++armed_;
        }
        cv_.notify_all();
    }
    void disarm()
    {
        {
            std::lock_guard lock(mutex_);
            ++returned_;
        }
        cv_.notify_all();
    }

private:
    void watch()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            cv_.wait(lock, [this] { return quit_ || armed_ > returned_; });
            if (quit_)
                return;
            const unsigned long long call = armed_;
            if (!cv_.wait_for(lock, limit_, [this, call] { return quit_ || returned_ >= call; })) {
                std::fprintf(stderr, "FAIL!  : the window thread did not come back within %lld ms from \"%s\"\n",
                             static_cast<long long>(limit_.count()), what_.c_str());
                std::fflush(stderr);
                std::abort();
            }
        }
    }

    std::chrono::milliseconds limit_;
    std::mutex mutex_;
    std::condition_variable cv_;
    unsigned long long armed_ = 0;
    unsigned long long returned_ = 0;
    bool quit_ = false;
    std::string what_;
    std::thread watcher_;   // last: starts once the members above exist
};

// Ends the program, naming `what`, unless it is destroyed within `limit` of its making: put one
// around a call that must come back.
class Watchdog {
public:
    explicit Watchdog(const std::string& what, std::chrono::milliseconds limit = kWindowThreadLimit) : dog_(limit)
    {
        dog_.arm(what);
    }
    explicit Watchdog(const QString& what, std::chrono::milliseconds limit = kWindowThreadLimit)
        : Watchdog(what.toStdString(), limit)
    {
    }
    ~Watchdog() { dog_.disarm(); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    WindowThreadWatchdog dog_;
};

}  // namespace testsupport
