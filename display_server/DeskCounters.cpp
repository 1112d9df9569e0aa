/*
 * Keeps each desk counter's shown number, lamp colour and seated operator, in step with the call
 * files. With per-counter numbering each counter has its own file; with single numbering one
 * shared file names the counter holding the number. Reads take the working directory, and presses
 * write under the program folder. Each press returns a DeskPress telling written, nothing, out of
 * range or not written. Local state changes only after a write succeeds.
 */
#include "display_server/DeskCounters.h"

#include "platform/files/Numbers.h"

namespace quevshow {

namespace {

records::CallFolder readFolder(const QString& workingDirectory)
{
    // The activation reads the bare names, in the working directory.
    return records::CallFolder(workingDirectory);
}

records::CallFolder writeFolder(const ShowProgram& program)
{
    // The presses write under the program folder.
    return records::CallFolder(program.ProgramFolder);
}

// The lock wait used both by the exclusive update of a typed shared number and by
// StepSharedNumber.
files::LockWait sharedWait()
{
    return files::LockWait{DeskCounters::kSharedFileWaitMs};
}

} // namespace

// ---- reads ------------------------------------------------------------------------------------

void DeskCounters::RefreshNumbers(const ShowProgram& program)
{
    // SingleNumbering chooses the shared file; otherwise each counter's own file is read.
    if (program.SingleNumbering)
        ReadSharedCallFile(program.WorkingDirectory);
    else
        RefreshCounterNumbers(program.WorkingDirectory);
}

void DeskCounters::RefreshCounterNumbers(const QString& workingDirectory)
{
    const records::CallFolder folder = readFolder(workingDirectory);
    for (int k = 1; k <= kCounters; ++k) {
        const std::optional<records::CounterCall> call = records::CounterCallFile::read(folder.counterFile(k));
        // A missing or unreadable file leaves that counter's number and lamp as they were.
        if (!call)
            continue;
        at(k).number.show(call->numberText);
        PaintLampForState(k, call->state());
    }
}

bool DeskCounters::ReadSharedCallFile(const QString& workingDirectory)
{
    const records::SharedCallFile::ReadResult r =
        records::SharedCallFile::readUnlocked(readFolder(workingDirectory).sharedFile());
    // The read takes no lock. A failed status or no call changes nothing and returns false.
    if (r.status != files::LockStatus::Ok || !r.call)
        return false;
    const int named = r.call->counter();
    // A counter number outside the range is refused before any counter is reset.
    if (!isCounter(named))
        return false;
    // Every counter first shows "0" with a green lamp, and then only the named counter takes the
    // number, keeping its green lamp.
    for (DeskCounter& c : counters_) {
        c.number.show(QStringLiteral("0"));
        c.lamp = records::kLampGreen;
    }
    at(named).number.show(r.call->numberText);
    return true;
}

bool DeskCounters::TakeOperators(const settings::OperatorAssignmentRead& read)
{
    // NoRecord counts as success and clears every seat; any other failure leaves the seats
    // untouched. Seats beyond the end of the list are cleared too.
    if (!read.ok() && read.outcome.kind != settings::Outcome::Kind::NoRecord)
        return false;
    for (int k = 1; k <= kCounters; ++k)
        at(k).seat = read.ok() && size_t(k - 1) < read.seats.size() ? read.seats[size_t(k - 1)] : settings::SeatOperator{};
    return true;
}

void DeskCounters::SetOperator(int k, const settings::SeatOperator& seat)
{
    if (isCounter(k))
        at(k).seat = seat;
}

// ---- the display's poll -----------------------------------------------------------------------

bool DeskCounters::SetNumberText(int k, const QString& text)
{
    if (!isCounter(k))
        return false;
    at(k).number.show(text);
    return true;
}

bool DeskCounters::SetLamp(int k, uint32_t bgr)
{
    if (!isCounter(k))
        return false;
    at(k).lamp = bgr;
    return true;
}

void DeskCounters::PaintLampForState(int k, int state)
{
    // lampColour may give no colour for a state, and then the lamp stays as it was.
    if (const auto lamp = records::lampColour(state, records::LampPainter::Desk))
        at(k).lamp = *lamp;
}

// ---- the call controls ------------------------------------------------------------------------

DeskPress DeskCounters::WriteCounterLine(const ShowProgram& program, int k, const records::CounterNumber& line)
{
    if (line.write(writeFolder(program).counterFile(k)))
        return DeskPress::written();
    // The failure carries the counter's file name; no lock is involved, so the status is Ok.
    return {DeskPress::Outcome::CounterFileNotWritten, records::CounterCallFile::fileName(k), files::LockStatus::Ok, false};
}

DeskPress DeskCounters::DeskSetCounterNumber(const ShowProgram& program, int k, const QString& typed)
{
    if (!isCounter(k) || typed.isEmpty())
        return DeskPress::nothing();
    const std::optional<int32_t> n = files::longFromText(typed);
    // Text that longFromText cannot turn into a number comes back as out of range, with the typed
    // text.
    if (!n)
        return DeskPress::outOfRange(typed);
    // A number set by hand is written with state Absent, and the display follows only after the
    // write succeeds.
    const records::CounterNumber set(*n, records::CallState::Absent);
    const DeskPress press = WriteCounterLine(program, k, set);
    if (press.outcome != DeskPress::Outcome::Written)
        return press;
    at(k).number.show(set.number());
    PaintLampForState(k, int(set.state()));
    return press;
}

DeskPress DeskCounters::DeskSetSharedNumber(const ShowProgram& program, int k, const QString& typed)
{
    if (!isCounter(k) || typed.isEmpty())
        return DeskPress::nothing();
    const std::optional<int32_t> n = files::longFromText(typed);
    if (!n)
        return DeskPress::outOfRange(typed);
    // The number set by hand replaces whatever the file held, a line that cannot be read included.
    const files::LockStatus status = records::ExclusiveUpdate(
        writeFolder(program).sharedFile(),
        [&](const std::optional<records::SharedCall>& current) -> std::optional<records::SharedCallValues> {
            // Records the number the file held before it is replaced; an unreadable line leaves
            // sharedNumberText_ as it was.
            if (current)
                sharedNumberText_ = current->numberText;
            return records::SharedCallValues{*n, int(records::CallState::Absent), k};
        },
        sharedWait());
    // A failed lock or write returns its status, and nothing shown changes.
    if (status != files::LockStatus::Ok)
        return {DeskPress::Outcome::SharedFileNotWritten, {}, status, false};
    at(k).number.show(*n);
    at(k).lamp = records::kLampRed;
    // Then the file as the working directory has it: every counter "0" and green, the number on
    // the counter it names.
    ReadSharedCallFile(program.WorkingDirectory);
    return DeskPress::written();
}

DeskPress DeskCounters::SetCounterState(const ShowProgram& program, int k, const QString& stateText)
{
    if (!isCounter(k) || stateText.isEmpty())
        return DeskPress::nothing();
    const records::CounterStep step =
        at(k).number.withState(records::CallState(records::callStateFromText(stateText)));
    if (!step.writes())
        return DeskPress::outOfRange(at(k).number.text());
    const DeskPress press = WriteCounterLine(program, k, step.line);
    if (press.outcome == DeskPress::Outcome::Written)
        PaintLampForState(k, int(step.line.state()));
    return press;
}

DeskPress DeskCounters::DeskNextCounterNumber(const ShowProgram& program, int k)
{
    // A counter without an operator ignores next and previous.
    if (!isCounter(k) || !at(k).hasOperator())
        return DeskPress::nothing();
    return WriteStep(program, k, at(k).number.next());
}

DeskPress DeskCounters::DeskPreviousCounterNumber(const ShowProgram& program, int k)
{
    if (!isCounter(k) || !at(k).hasOperator())
        return DeskPress::nothing();
    return WriteStep(program, k, at(k).number.previous());
}

DeskPress DeskCounters::WriteStep(const ShowProgram& program, int k, const records::CounterStep& step)
{
    // NothingToDo is tested before writes(), so it reports nothing rather than out of range.
    if (step.refusal == records::StepRefusal::NothingToDo)
        return DeskPress::nothing();   // previous below 2: the file stays as it is
    if (!step.writes())
        return DeskPress::outOfRange(at(k).number.text());   // shown past a Long, or at the largest
    const DeskPress press = WriteCounterLine(program, k, step.line);
    if (press.outcome == DeskPress::Outcome::Written)
        at(k).number.show(step.line.number());
    return press;
}

DeskPress DeskCounters::DeskNextSharedNumber(const ShowProgram& program, int k)
{
    return StepShared(program, k, records::SharedStep::Next);
}

DeskPress DeskCounters::DeskPreviousSharedNumber(const ShowProgram& program, int k)
{
    return StepShared(program, k, records::SharedStep::Previous);
}

DeskPress DeskCounters::StepShared(const ShowProgram& program, int k, records::SharedStep which)
{
    if (!isCounter(k) || !at(k).hasOperator())
        return DeskPress::nothing();
    // The shared number is the base, not the number shown; the other counters keep what they show.
    const records::SharedStepResult step =
        records::StepSharedNumber(writeFolder(program).sharedFile(), which, k, sharedWait());
    // The text read is kept even when nothing was written, for the out-of-range report below.
    sharedNumberText_ = step.numberTextRead;
    if (step.written()) {
        at(k).number.show(step.number);
        return DeskPress::written();
    }
    const bool read = step.status == files::LockStatus::Ok;
    if (read && step.outcome == records::StepOutcome::NothingToDo)
        return DeskPress::nothing();   // below 2: the file stays exactly as it was
    if (read && step.outcome == records::StepOutcome::OutOfRange)
        return DeskPress::outOfRange(sharedNumberText_);
    // The last flag is true only when the file was read under the lock but its line was
    // unreadable.
    return {DeskPress::Outcome::SharedFileNotWritten, {}, step.status,
            read && step.outcome == records::StepOutcome::Unreadable};
}

QStringList DeskCounters::ResetAllCounters(const ShowProgram& program)
{
    const records::CounterNumber reset = records::ShownNumber::reset().line;
    QStringList failed;
    // All files are written first; then only the counters whose files were written show the reset
    // number and lamp. The names of the failed files come back in counter order.
    std::array<bool, kCounters> written{};
    for (int k = 1; k <= kCounters; ++k) {
        written[size_t(k - 1)] = reset.write(writeFolder(program).counterFile(k));
        if (!written[size_t(k - 1)])
            failed << records::CounterCallFile::fileName(k);
    }
    for (int k = 1; k <= kCounters; ++k) {
        if (!written[size_t(k - 1)])
            continue;
        at(k).number.show(reset.number());
        PaintLampForState(k, int(reset.state()));
    }
    return failed;
}

} // namespace quevshow
