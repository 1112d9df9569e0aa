#pragma once
// "Now" for every program: the system clock in production; tests hand the windows a settable one.
#include <QDateTime>
#include <QElapsedTimer>

namespace timing {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // Milliseconds since an arbitrary start, never going back (uptime, elapsed times).
    virtual qint64 monotonicMs() const = 0;
};

class SystemClock final : public Clock {
public:
    SystemClock();
    QDateTime now() const override;
    // Counted from the machine's start (the monotonic clock's reference), so that it also tells
    // how long the machine has been running.
    qint64 monotonicMs() const override;
private:
    QElapsedTimer timer_;
};

} // namespace timing
