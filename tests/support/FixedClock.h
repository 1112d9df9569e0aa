#pragma once
// A clock a test sets and moves on by hand.
#include "platform/timing/Clock.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <utility>

namespace testsupport {

class FixedClock final : public timing::Clock {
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

} // namespace testsupport
