#pragma once
// "Now" for every window: the real clock in production, a settable one in tests.
#include <QDateTime>
#include <QElapsedTimer>

namespace ui {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // Milliseconds since an arbitrary start, never going back (uptime, elapsed times).
    virtual qint64 monotonicMs() const = 0;
};

class SystemClock final : public Clock {
public:
    SystemClock() { timer_.start(); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    // Counted from the machine's start (the monotonic clock's reference), so that it also tells
    // how long the machine has been running.
    qint64 monotonicMs() const override { return timer_.msecsSinceReference() + timer_.elapsed(); }
private:
    QElapsedTimer timer_;
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime t = QDateTime(QDate(2026, 1, 5), QTime(9, 30))) : now_(std::move(t)) {}
    QDateTime now() const override { return now_; }
    qint64 monotonicMs() const override { return ms_; }
    void set(const QDateTime& t) { now_ = t; }
    void advanceMs(qint64 ms) { ms_ += ms; now_ = now_.addMSecs(ms); }
private:
    QDateTime now_;
    qint64 ms_ = 0;
};

} // namespace ui
