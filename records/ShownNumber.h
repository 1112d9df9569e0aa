#pragma once
// The number a console or the reception desk shows for a counter, and the steps they take from it.
// Both programs count on from what they show, never from the file (the console reads its file once,
// the desk at its activation): the model holds the number as it came, the window only shows it.
#include "records/CallFiles.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace records {

// Why a step from the shown number writes nothing.
enum class StepRefusal {
    None,             // the step gives a line to write
    NothingToDo,      // previous below 2: the file stays as it is, nothing is said
    ShownOutOfRange,  // the number shown is not one a call file carries (past a Long)
    AtLargest,        // next from the largest number a call file carries (2147483647)
};

// A step: the line to write in the counter's call file, or why there is none.
struct CounterStep {
    StepRefusal refusal = StepRefusal::None;
    CounterNumber line{0, CallState::NoState};   // meaningful when writes()
    bool writes() const { return refusal == StepRefusal::None; }

    static CounterStep refused(StepRefusal why) { return {why, CounterNumber(0, CallState::NoState)}; }
    static CounterStep of(const CounterNumber& line) { return {StepRefusal::None, line}; }
};

class ShownNumber {
public:
    ShownNumber() = default;
    explicit ShownNumber(QString text) : text_(std::move(text)) {}

    // The text shown: as read from a call file or typed ("007" stays "007"), or the decimal digits
    // of a number written.
    const QString& text() const { return text_; }
    // Its value as a Long (the leading number, rounded; a text without digits is 0); nullopt when
    // it does not fit one.
    std::optional<int32_t> value() const { return CounterNumber::shownNumber(text_); }

    // Next: shown + 1, serving.
    CounterStep next() const;
    // Previous: shown - 1, serving; NothingToDo below 2.
    CounterStep previous() const;
    // The shown number with another state: the pause (waiting), the desk's state button.
    CounterStep withState(CallState state) const;
    // The reset: 0, absent (whatever is shown).
    static CounterStep reset() { return CounterStep::of(CounterNumber::reset()); }

    // What the window shows from now on.
    void show(const QString& text) { text_ = text; }
    void show(int32_t number) { text_ = QString::number(number); }

    bool operator==(const ShownNumber&) const = default;

private:
    QString text_ = QStringLiteral("0");
};

} // namespace records
