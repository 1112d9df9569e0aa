#pragma once
// The one counter of an operator console as the console holds it: the number it shows and its
// state. The console's window shows this model and hands its presses to it; the model reads the
// counter's call file at start-up (and never again) and writes the call files. No widget: tests
// drive it over a folder, without a window.
#include "operator_console/DeskProgram.h"
#include "records/CallFiles.h"
#include "records/ShownNumber.h"

#include <QString>
#include <optional>

namespace quevdesk {

// What a press came to, for the window to say.
struct ConsolePress {
    enum class Outcome {
        Written,           // the file holds the new line; the model shows it
        NothingToDo,       // nothing written, nothing to say (previous below 2, a typed 0)
        NoCounter,         // no counter 1..8 is set; nothing written
        NumberOutOfRange,  // the number shown, or typed, is past the largest a call file carries
        AtLargest,         // next from the largest number (2147483647)
        NotWritten,        // the counter's file `path` could not be written
        SharedNotWritten,  // "Nr4All.txt" (`path`) was not written: `status` and `step` say why
    };
    Outcome outcome = Outcome::NothingToDo;
    QString path;
    files::LockStatus status = files::LockStatus::Ok;
    records::StepOutcome step = records::StepOutcome::Written;

    bool written() const { return outcome == Outcome::Written; }
    static ConsolePress of(Outcome outcome, const QString& path = {}) { return {outcome, path, files::LockStatus::Ok, records::StepOutcome::Written}; }
};

class ConsoleCounter {
public:
    // The text the number and state labels hold at design.
    static inline const QString kDesignText = QStringLiteral("Label1");

    // "Postazione 1" .. "Postazione 7", "POstazione 8" (as the console has always written it); the
    // design text for no counter.
    static QString counterCaption(int counter);

    // The number shown (the design text counts as 0).
    const records::ShownNumber& number() const { return number_; }
    // The state shown; nullopt while the design text is shown.
    std::optional<records::CallState> state() const { return state_; }
    // The texts of the number and the state.
    const QString& numberText() const { return number_.text(); }
    QString stateText() const;

    // Start-up: the counter's own call file, read once. Its number text as read and a state with a
    // text; a file that cannot be read shows 0 and keeps the state.
    void StartUpRead(const DeskProgram& program);

    // Standard numbering, from the number shown, into the counter's own file.
    ConsolePress NextCounterNumber(const DeskProgram& program);
    ConsolePress PauseCounter(const DeskProgram& program);
    ConsolePress PreviousNumber(const DeskProgram& program);
    // "Azzera numeri" and the exit question: 0, absent.
    ConsolePress ResetNumber(const DeskProgram& program);
    // The number entry: the typed value with no state; the text shows as typed ("007"), absent. A
    // value of 0 (an empty box too) writes nothing.
    ConsolePress SetTypedNumber(const DeskProgram& program, const QString& typed);

    // Single numbering: one locked step of "Nr4All.txt" each.
    ConsolePress NextSharedNumber(const DeskProgram& program);
    ConsolePress PauseSharedNumber(const DeskProgram& program);
    ConsolePress PreviousSharedNumber(const DeskProgram& program);

private:
    ConsolePress WriteCounterLine(const DeskProgram& program, const records::CounterNumber& line);
    // Next or previous from the number shown: the step's line written, its number and state shown,
    // or why not.
    ConsolePress WriteStep(const DeskProgram& program, const records::CounterStep& step);
    ConsolePress StepShared(const DeskProgram& program, records::SharedStep step);

    records::ShownNumber number_{kDesignText};
    std::optional<records::CallState> state_;
};

} // namespace quevdesk
