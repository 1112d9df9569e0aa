#pragma once
// The call files through which the consoles, the reception desk and the display meet:
// one "NrTTx<k>.txt" per counter (standard numbering), one "Nr4All.txt" (single numbering),
// and each console's "percorsi.txt".
#include "platform/files/ExclusiveFile.h"
#include "settings_data/Generation.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

namespace records {

// The counters the consoles, the desk and the display serve (generation 2).
inline constexpr int kCounters = settings::kGeneration2.counters;

// The most a reader takes of each file; a larger file, or anything but a regular file in its
// place, is "not readable now" (platform/files/TextFile.h). A call file holds one short line.
inline constexpr qint64 kCallFileMaxBytes = 4096;
// "percorsi.txt": a folder path (at most 4096 bytes on Linux) in quotes and a counter.
inline constexpr qint64 kPathRecordMaxBytes = 16384;

// The state code of a counter, the second field of both call files.
enum class CallState : int { NoState = 0, Absent = 1, Waiting = 2, Serving = 3 };

// "Assente...", "Attendere...", "In corso..."; the empty text for any other code
// (readers then keep the state text they show).
QString callStateText(int code);

// True for the three codes that have a text (1, 2, 3).
bool isShownState(int code);

// The three state texts in code order (1, 2, 3), as the desk's state list offers them.
QStringList callStateTexts();
// The code of a state text compared exactly ("Attendere..." is 2); 0 (NoState) for any other text.
int callStateFromText(const QString& text);

// The colours of the desk's state lamps, 0x00BBGGRR.
inline constexpr uint32_t kLampRed = 0x000000C0;
inline constexpr uint32_t kLampYellow = 0x0000FFFF;
inline constexpr uint32_t kLampGreen = 0x0000C000;
// Who paints a lamp: the desk itself (its refresh and its state button) paints a waiting counter
// yellow, the display's poll paints it red; absent is red and serving green for both.
enum class LampPainter { Desk, DisplayPoll };
// The lamp colour of a state code; nullopt for a code without a colour (the lamp keeps its own).
std::optional<uint32_t> lampColour(int state, LampPainter painter);

// ---- CallFolder -----------------------------------------------------------------------------

// The call files of one folder (the consoles' shared folder, the display's program folder or its
// working directory), each name matched without regard to case against what the folder holds, so
// that a file another program wrote as "nrttx1.txt" is the same file. An empty folder gives bare
// names, relative to the working directory.
class CallFolder {
public:
    explicit CallFolder(QString folder = {}) : folder_(std::move(folder)) {}
    const QString& folder() const { return folder_; }
    // "NrTTx<k>.txt" of counter 1..kCounters; the empty text for any other counter.
    QString counterFile(int counter) const;
    // "Nr4All.txt".
    QString sharedFile() const;
    // "percorsi.txt".
    QString pathRecord() const;
    // Any other file of the folder by its name.
    QString file(const QString& name) const;

private:
    QString folder_;
};

// ---- CounterCallFile ------------------------------------------------------------------------

struct CounterCall {
    QString numberText;  // first field as written ("007" stays "007")
    QString stateText;   // second field as written
    int state() const;   // numeric value of stateText, rounded; 0 when it does not fit a Long
    int64_t number() const;  // whole part of the numeric value of numberText, 0 when none
};

namespace CounterCallFile {
    // "NrTTx1.txt" .. "NrTTx8.txt"; the empty text for a counter outside 1..8.
    QString fileName(int counter);
    // Reads the first two fields of the file. nullopt when the file is missing, empty, or holds
    // fewer than two fields: "not readable now", never the number 0.
    std::optional<CounterCall> read(const QString& path);
    // The line "<number>,<state>" CR LF.
    QByteArray line(int32_t number, int state);
    // Replaces the file's content atomically with line(number, state) (a new file renamed over
    // it, so a reader never finds it empty); creates it when missing. False when it cannot.
    bool write(const QString& path, int32_t number, int state);
}

// ---- CounterNumber --------------------------------------------------------------------------

// A counter's number and state in standard numbering, and the steps the consoles and the
// reception desk take on it, written once. A step starts from the number the window shows (the
// console and the desk never re-read the file) and gives the line to write in the counter's call
// file; the window writes it, then shows it.
class CounterNumber {
public:
    CounterNumber(int32_t number, CallState state) : number_(number), state_(state) {}

    // The number a window shows, as a Long; nullopt when the text does not fit one.
    static std::optional<int32_t> shownNumber(const QString& text);

    // Next: the shown number + 1, serving; nullopt at the largest Long.
    static std::optional<CounterNumber> next(int32_t shown);
    // Previous: the shown number - 1, serving; nullopt when the shown number is below 2 (the
    // file stays as it is).
    static std::optional<CounterNumber> previous(int32_t shown);
    // Pause: the shown number, waiting.
    static CounterNumber paused(int32_t shown) { return {shown, CallState::Waiting}; }
    // Reset: 0, absent.
    static CounterNumber reset() { return {0, CallState::Absent}; }

    int32_t number() const { return number_; }
    CallState state() const { return state_; }
    QByteArray line() const;
    // CounterCallFile::write of this number and state.
    bool write(const QString& path) const;

private:
    int32_t number_;
    CallState state_;
};

// ---- SharedCallFile -------------------------------------------------------------------------

struct SharedCall {
    QString numberText;
    QString stateText;
    QString counterText;
    int64_t number() const;
    int state() const;
    int counter() const;  // numeric value of counterText, rounded (may be outside 1..8; "03" is 3)
};

namespace SharedCallFile {
    inline const QString kFileName = QStringLiteral("Nr4All.txt");
    // Parses the first three fields; nullopt when empty or short.
    std::optional<SharedCall> parse(const QByteArray& bytes);
    // The line "<number>,<state>,<counter>" CR LF.
    QByteArray line(int32_t number, int state, int counter);

    struct ReadResult {
        files::LockStatus status = files::LockStatus::Failed;
        std::optional<SharedCall> call;  // set when status is Ok and the line could be read
    };
    // Reads with the exclusive lock (the display's poll, every writer's read step).
    ReadResult readLocked(const QString& path, files::LockWait wait);
    // Reads without a lock (the reception desk's refresh at activation): Missing when there is no
    // such file, Failed when it cannot be read.
    ReadResult readUnlocked(const QString& path);
}

// The one way a writer changes "Nr4All.txt": the lock is held from the read to the end of the
// write, so two writers can never both read the same line. `change` gets the line read (nullopt
// when it could not be parsed) and returns the new line's values, or nullopt to write nothing.
// The file is never created: a missing file gives LockStatus::Missing.
struct SharedCallValues {
    int32_t number;
    int state;
    int counter;
};
files::LockStatus ExclusiveUpdate(
    const QString& path,
    const std::function<std::optional<SharedCallValues>(const std::optional<SharedCall>& current)>& change,
    files::LockWait wait);

// The three steps the consoles and the reception desk take on the shared number, each one
// ExclusiveUpdate (the lock held from the read to the end of the write):
//  Next      number read + 1, state 3, the given counter (refused at the largest Long);
//  Previous  number read - 1, state 3, the given counter, only when the number read is at least 2;
//  Pause     number and counter as read, state 2.
enum class SharedStep { Next, Previous, Pause };
enum class StepOutcome {
    Written,      // the new line is in the file
    Unreadable,   // the file holds no readable line; nothing written
    OutOfRange,   // the number read, or the next one, does not fit a Long; nothing written
    NothingToDo,  // Previous on a number below 2; the file stays as it was
};
struct SharedStepResult {
    files::LockStatus status = files::LockStatus::Failed;
    StepOutcome outcome = StepOutcome::Unreadable;   // meaningful when status is Ok
    int32_t number = 0;        // the number written (Written only)
    QString numberTextRead;    // the number field as read, when a line was read
    bool written() const { return status == files::LockStatus::Ok && outcome == StepOutcome::Written; }
};
SharedStepResult StepSharedNumber(const QString& path, SharedStep step, int counter, files::LockWait wait);

// ---- ConsolePathRecord ----------------------------------------------------------------------

struct ConsolePath {
    QString folderText;   // the shared folder, without its quotes
    QString counterText;  // the counter as written ("03" names no counter)
    // 1..8 when counterText is exactly "1".."8", else 0.
    int counter() const;
};

namespace ConsolePathRecord {
    inline const QString kFileName = QStringLiteral("percorsi.txt");
    // nullopt when missing, empty or holding fewer than two fields.
    std::optional<ConsolePath> read(const QString& path);
    // Why a path record cannot be written.
    enum class WriteError { None, QuoteInFolder, LineBreakInFolder, EmptyFolder, BadCounter, NotAnsi, IoFailed };
    // Writes "\"<folder>\",<counter>" CR LF. Refuses a folder holding a double quote or a line
    // break, an empty folder, a folder not representable in Windows-1252, and a counter outside 1..8.
    WriteError write(const QString& path, const QString& folder, int counter);
}

} // namespace records
