/*
 * Holds an operator console's shown number and state and turns each press into a call-file write.
 * In standard numbering, ShownNumber computes a next, previous or paused step from the number
 * shown, and WriteCounterLine writes its line into the counter's own file. In single numbering,
 * the shared file is stepped through StepSharedNumber under its lock, and the shown number follows
 * what that step returns. Only a successful write changes number_ and state_. StartUpRead is the
 * only read of the counter file. Every press gives back a ConsolePress, which the window words.
 */
#include "operator_console/ConsoleCounter.h"

#include "platform/files/Numbers.h"

namespace quevdesk {

namespace {

// A counter outside 1..kCounters means none is set; ResetNumber and SetTypedNumber reach this
// check through WriteCounterLine.
bool hasCounter(const DeskProgram& program)
{
    return program.ConsoleCounter >= 1 && program.ConsoleCounter <= records::kCounters;
}

QString counterPath(const DeskProgram& program)
{
    return records::CallFolder(program.SharedFolder).counterFile(program.ConsoleCounter);
}

} // namespace

QString ConsoleCounter::counterCaption(int counter)
{
    // Out of range, 0 included, gives the design text.
    if (counter < 1 || counter > records::kCounters)
        return kDesignText;
    return counter == 8 ? QStringLiteral("POstazione 8") : QStringLiteral("Postazione %1").arg(counter);
}

QString ConsoleCounter::stateText() const
{
    return state_ ? records::callStateText(int(*state_)) : kDesignText;
}

void ConsoleCounter::StartUpRead(const DeskProgram& program)
{
    const std::optional<records::CounterCall> call = records::CounterCallFile::read(counterPath(program));
    if (!call) {
        // No call file yet (or nothing readable in it): the console starts from 0.
        number_.show(QStringLiteral("0"));
        return;
    }
    number_.show(call->numberText);
    // A state with no shown text is not taken, so state_ keeps its value, which is nullopt at
    // start.
    if (records::isShownState(call->state()))
        state_ = records::CallState(call->state());
}

// ---- standard numbering -----------------------------------------------------------------------

ConsolePress ConsoleCounter::WriteCounterLine(const DeskProgram& program, const records::CounterNumber& line)
{
    if (!hasCounter(program))
        return ConsolePress::of(ConsolePress::Outcome::NoCounter);
    const QString path = counterPath(program);
    // The path goes into the outcome so the window can name the file that failed.
    if (!line.write(path))
        return ConsolePress::of(ConsolePress::Outcome::NotWritten, path);
    return ConsolePress::of(ConsolePress::Outcome::Written);
}

namespace {

// Why a step from the number shown writes nothing, as the console says it.
ConsolePress refusal(records::StepRefusal why)
{
    // Only out-of-range and at-largest are worth saying; NothingToDo and None both give a silent
    // NothingToDo.
    switch (why) {
    case records::StepRefusal::ShownOutOfRange:
        return ConsolePress::of(ConsolePress::Outcome::NumberOutOfRange);
    case records::StepRefusal::AtLargest:
        return ConsolePress::of(ConsolePress::Outcome::AtLargest);
    case records::StepRefusal::NothingToDo:
    case records::StepRefusal::None:
        break;
    }
    return ConsolePress::of(ConsolePress::Outcome::NothingToDo);
}

} // namespace

ConsolePress ConsoleCounter::WriteStep(const DeskProgram& program, const records::CounterStep& step)
{
    if (!step.writes())
        return refusal(step.refusal);   // previous below 2: the file stays as it is
    const ConsolePress press = WriteCounterLine(program, step.line);
    // Number and state change only after the file holds the line, so the console never shows an
    // unwritten number.
    if (press.written()) {
        number_.show(step.line.number());
        state_ = step.line.state();
    }
    return press;
}

ConsolePress ConsoleCounter::NextCounterNumber(const DeskProgram& program)
{
    if (!hasCounter(program))
        return ConsolePress::of(ConsolePress::Outcome::NoCounter);
    return WriteStep(program, number_.next());
}

ConsolePress ConsoleCounter::PauseCounter(const DeskProgram& program)
{
    if (!hasCounter(program))
        return ConsolePress::of(ConsolePress::Outcome::NoCounter);
    // Pause keeps the shown number and asks for the Waiting state; a refusal of that step is
    // reported as for next and previous.
    const records::CounterStep step = number_.withState(records::CallState::Waiting);
    if (!step.writes())
        return refusal(step.refusal);
    const ConsolePress press = WriteCounterLine(program, step.line);
    if (press.written())
        state_ = step.line.state();   // the number shown stays as it is ("007" too)
    return press;
}

ConsolePress ConsoleCounter::PreviousNumber(const DeskProgram& program)
{
    if (!hasCounter(program))
        return ConsolePress::of(ConsolePress::Outcome::NoCounter);
    return WriteStep(program, number_.previous());
}

ConsolePress ConsoleCounter::ResetNumber(const DeskProgram& program)
{
    // Reset writes ShownNumber::reset()'s line whatever is shown; with no counter set,
    // WriteCounterLine reports NoCounter.
    const records::CounterNumber line = records::ShownNumber::reset().line;
    const ConsolePress press = WriteCounterLine(program, line);
    if (press.written()) {
        number_.show(line.number());
        state_ = line.state();
    }
    return press;
}

ConsolePress ConsoleCounter::SetTypedNumber(const DeskProgram& program, const QString& typed)
{
    // A zero value, an empty entry included, writes nothing; a value longFromText cannot give is
    // out of range.
    if (files::val(typed) == 0)
        return ConsolePress::of(ConsolePress::Outcome::NothingToDo);
    const std::optional<int32_t> value = files::longFromText(typed);
    if (!value)
        return ConsolePress::of(ConsolePress::Outcome::NumberOutOfRange);
    // The file takes the value with no state; the console shows the text as typed, absent.
    const ConsolePress press = WriteCounterLine(program, records::CounterNumber(*value, records::CallState::NoState));
    if (press.written()) {
        // The typed text is shown unchanged, so "007" stays "007" though the file holds 7.
        number_.show(typed);
        state_ = records::CallState::Absent;
    }
    return press;
}

// ---- single numbering -------------------------------------------------------------------------
// Every change of "Nr4All.txt" is one locked update: the lock is held from the read to the write,
// so consoles pressing at the same moment never read the same number.

ConsolePress ConsoleCounter::StepShared(const DeskProgram& program, records::SharedStep which)
{
    if (!hasCounter(program))
        return ConsolePress::of(ConsolePress::Outcome::NoCounter);
    const QString path = records::CallFolder(program.SharedFolder).sharedFile();
    // One locked read and write of the shared file, with SharedFileWait passed as the wait for the
    // lock.
    const records::SharedStepResult step =
        records::StepSharedNumber(path, which, program.ConsoleCounter, program.SharedFileWait);
    if (step.written()) {
        if (which == records::SharedStep::Pause) {
            state_ = records::CallState::Waiting;   // the number shown does not change
        } else {
            // Next and previous both show the number the step returned, as Serving.
            number_.show(step.number);
            state_ = records::CallState::Serving;
        }
        return ConsolePress::of(ConsolePress::Outcome::Written);
    }
    // A previous that got the lock but found nothing to step back stays silent; every other
    // failure carries the path, the lock status and the step outcome.
    if (which == records::SharedStep::Previous && step.status == files::LockStatus::Ok
        && step.outcome == records::StepOutcome::NothingToDo)
        return ConsolePress::of(ConsolePress::Outcome::NothingToDo);
    return {ConsolePress::Outcome::SharedNotWritten, path, step.status, step.outcome};
}

ConsolePress ConsoleCounter::NextSharedNumber(const DeskProgram& program)
{
    return StepShared(program, records::SharedStep::Next);
}

ConsolePress ConsoleCounter::PauseSharedNumber(const DeskProgram& program)
{
    return StepShared(program, records::SharedStep::Pause);
}

ConsolePress ConsoleCounter::PreviousSharedNumber(const DeskProgram& program)
{
    return StepShared(program, records::SharedStep::Previous);
}

} // namespace quevdesk
