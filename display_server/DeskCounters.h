#pragma once
// The eight counters of the reception desk as it holds them: each counter's number, the colour of
// its state lamp and its operator. The desk's window shows this model and hands its presses to it;
// the model reads and writes the call files (the activation's read, the call controls) and the
// display's poll writes onto it. No widget: tests drive it over a folder, without a window.
#include "display_server/ShowProgram.h"
#include "platform/files/ExclusiveFile.h"
#include "records/CallFiles.h"
#include "records/ShownNumber.h"
#include "settings_data/PostazioneUtente.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace quevshow {

// One counter as the desk shows it.
struct DeskCounter {
    records::ShownNumber number;          // Label1(k-1)
    uint32_t lamp = records::kLampRed;    // Label3(k-1)'s back colour, 0x00BBGGRR
    settings::SeatOperator seat;          // Label2(k-1) the name, Label5(k-1) OperatorPhotoPath(k)

    // A counter whose operator name reads "Non assegnato" has no operator: next and previous leave
    // it alone.
    bool hasOperator() const { return seat.name != settings::kNotAssigned; }
};

// What a press of the call controls came to, for the window to say.
struct DeskPress {
    enum class Outcome {
        Written,                // the file holds the new line; the model shows it
        NothingToDo,            // nothing written, nothing to say (an empty box, no operator, previous below 2)
        NumberOutOfRange,       // `text` is a number no call file carries; nothing written
        CounterFileNotWritten,  // `text` names the counter's file, which could not be written
        SharedFileNotWritten,   // "Nr4All.txt" was not written: `status`, `unreadable` say why
    };
    Outcome outcome = Outcome::NothingToDo;
    QString text;
    files::LockStatus status = files::LockStatus::Ok;
    bool unreadable = false;   // the shared file holds no readable line

    static DeskPress nothing() { return {}; }
    static DeskPress written() { return {Outcome::Written, {}, files::LockStatus::Ok, false}; }
    static DeskPress outOfRange(const QString& text) { return {Outcome::NumberOutOfRange, text, files::LockStatus::Ok, false}; }
};

class DeskCounters {
public:
    static constexpr int kCounters = records::kCounters;
    // How long a press waits for "Nr4All.txt" while another program holds it.
    static constexpr int kSharedFileWaitMs = 1500;

    // Counter k = 1..kCounters. Every counter starts as the window is designed: "0", a red lamp, no
    // operator.
    const DeskCounter& counter(int k) const { return counters_[size_t(k - 1)]; }
    static bool isCounter(int k) { return k >= 1 && k <= kCounters; }

    // ---- reads --------------------------------------------------------------------------------
    // The activation's read of the numbers from the working directory: the counters' files in
    // standard numbering, "Nr4All.txt" in single numbering.
    void RefreshNumbers(const ShowProgram& program);
    // Standard numbering: each readable file gives its number text as read and, for a state with a
    // colour, the desk's lamp colour; a counter whose file cannot be read now keeps what it holds.
    void RefreshCounterNumbers(const QString& workingDirectory);
    // Single numbering, read without a lock: every counter "0" with a green lamp, then the number
    // text on the counter the file names. A file that is missing, half-written, malformed or names
    // no counter 1..kCounters changes nothing (false).
    bool ReadSharedCallFile(const QString& workingDirectory);

    // The operators read from the settings: taken when read (a table without its record names no
    // operator); false when the settings could not be read, and every counter keeps its operator.
    bool TakeOperators(const settings::OperatorAssignmentRead& read);
    // The operator chosen for counter k in the operator dialog.
    void SetOperator(int k, const settings::SeatOperator& seat);

    // ---- the display's poll -------------------------------------------------------------------
    // The number text and the lamp colour the poll read; false for a counter outside 1..kCounters.
    bool SetNumberText(int k, const QString& text);
    bool SetLamp(int k, uint32_t bgr);

    // ---- the call controls (k = the selected counter), writing under the program folder -------
    // "Imposta il Numero" "Ok": `typed` (FE's text), state 1. Single numbering then reads the shared
    // file back from the working directory.
    DeskPress DeskSetCounterNumber(const ShowProgram& program, int k, const QString& typed);
    DeskPress DeskSetSharedNumber(const ShowProgram& program, int k, const QString& typed);
    // "Selezione Stato " "Ok": the number shown, the state of `stateText` (0 for another text).
    DeskPress SetCounterState(const ShowProgram& program, int k, const QString& stateText);
    // "Numero +" and "Numero -".
    DeskPress DeskNextCounterNumber(const ShowProgram& program, int k);
    DeskPress DeskPreviousCounterNumber(const ShowProgram& program, int k);
    DeskPress DeskNextSharedNumber(const ShowProgram& program, int k);
    DeskPress DeskPreviousSharedNumber(const ShowProgram& program, int k);
    // "Azzeramento numeri": 0, 1 into every counter's file, 1 to kCounters; each counter written
    // shows 0 with a red lamp. The names of the files that could not be written, in counter order.
    QStringList ResetAllCounters(const ShowProgram& program);

    // The number field of "Nr4All.txt" as the last shared press read it under the lock.
    const QString& SharedNumberText() const { return sharedNumberText_; }

private:
    DeskCounter& at(int k) { return counters_[size_t(k - 1)]; }
    // The desk's own colour of a state (a waiting counter is yellow); no colour: the lamp keeps its own.
    void PaintLampForState(int k, int state);
    DeskPress WriteCounterLine(const ShowProgram& program, int k, const records::CounterNumber& line);
    // Next or previous from the number shown: the step's line written and shown, or why not.
    DeskPress WriteStep(const ShowProgram& program, int k, const records::CounterStep& step);
    DeskPress StepShared(const ShowProgram& program, int k, records::SharedStep step);

    std::array<DeskCounter, kCounters> counters_{};
    QString sharedNumberText_;
};

} // namespace quevshow
