/*
 * Reads and writes the call files as comma-separated records through the files:: helpers: a
 * per-counter file of number and state, a shared file of number, state and counter, and a
 * console's path record of folder and counter. Fields are kept as the text read and turned into
 * numbers only on demand, so a window can show "007" as written. Per-counter writes replace the
 * file atomically. Every change to the shared file goes through ExclusiveUpdate, whose callback
 * runs between the locked read and the write, and StepSharedNumber builds its next, previous and
 * pause steps on it. CallFolder joins the file names to one folder.
 */
#include "records/CallFiles.h"

#include "platform/files/Ansi.h"
#include "platform/files/Numbers.h"
#include "platform/files/Paths.h"
#include "platform/files/Record.h"
#include "platform/files/TextFile.h"

#include <cmath>
#include <limits>

namespace records {
namespace {

// A code or counter field as a number: its value rounded, 0 when it does not fit a Long.
int codeValue(const QString& text)
{
    // A text that longFromText cannot fit in an int32_t becomes 0, so such a state field reads as
    // NoState and such a counter field names no counter.
    return files::longFromText(text).value_or(0);
}

// A call number field as a number: the whole part of its value, 0 when there is none.
int64_t numberValue(const QString& text)
{
    // trunc drops the fraction toward zero, so "12.9" gives 12 and "-3.7" gives -3.
    const double v = std::trunc(files::val(text));
    // NaN has no whole part, and converting it to an integer would be undefined, so it reads as 0.
    if (std::isnan(v))
        return 0;
    // The double here is 2^63, one past the largest int64_t. Values at or beyond either end are
    // clamped, because converting them would be undefined.
    if (v >= 9223372036854775807.0)
        return std::numeric_limits<int64_t>::max();
    if (v <= -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return int64_t(v);
}

QByteArray numbersLine(std::initializer_list<qint64> values)
{
    std::vector<files::RecordField> fields;
    for (qint64 v : values)
        fields.push_back(files::RecordField::number(v));
    return *files::formatRecord(fields);  // numbers alone always format
}

// The first `count` fields of a file's record: nothing when the file cannot be read or its record
// holds fewer.
std::optional<QStringList> readFileFields(const QString& path, int count, qint64 maxBytes)
{
    // A file that readAll cannot return within maxBytes gives nullopt before any field is looked
    // at.
    const std::optional<QByteArray> bytes = files::readAll(path, maxBytes);
    if (!bytes)
        return std::nullopt;
    return files::readRecordFields(*bytes, count);
}

} // namespace

QString callStateText(int code)
{
    // Codes are compared as ints, so any number from a file, even one outside the enumeration,
    // falls to the empty text.
    switch (code) {
    case int(CallState::Absent):
        return QStringLiteral("Assente...");
    case int(CallState::Waiting):
        return QStringLiteral("Attendere...");
    case int(CallState::Serving):
        return QStringLiteral("In corso...");
    default:
        return {};
    }
}

// These are the same three codes as in callStateText, so this is true exactly when callStateText
// gives a non-empty text.
bool isShownState(int code)
{
    return code == int(CallState::Absent) || code == int(CallState::Waiting)
        || code == int(CallState::Serving);
}

// ---- CounterCallFile ------------------------------------------------------------------------

int CounterCall::state() const { return codeValue(stateText); }

int64_t CounterCall::number() const { return numberValue(numberText); }

std::optional<int32_t> CounterNumber::shownNumber(const QString& text)
{
    return files::longFromText(text);
}

std::optional<CounterNumber> CounterNumber::next(int32_t shown)
{
    // Example: shown 7 gives 8, serving. At 2147483647 the sum would overflow int32_t, so the step
    // is refused.
    if (shown == std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return CounterNumber(shown + 1, CallState::Serving);
}

std::optional<CounterNumber> CounterNumber::previous(int32_t shown)
{
    // Shown 2 gives 1. Shown 1, 0 or any negative number gives nothing, so this step never writes
    // a number below 1.
    if (shown < 2)
        return std::nullopt;
    return CounterNumber(shown - 1, CallState::Serving);
}

QByteArray CounterNumber::line() const
{
    return CounterCallFile::line(number_, int(state_));
}

bool CounterNumber::write(const QString& path) const
{
    return CounterCallFile::write(path, number_, int(state_));
}

namespace CounterCallFile {

QString fileName(int counter)
{
    // Counter 3 gives "NrTTx3.txt". Counter 0 or one past kCounters gives the empty text, and
    // counterFile then builds no path.
    if (counter < 1 || counter > kCounters)
        return {};
    return QStringLiteral("NrTTx%1.txt").arg(counter);
}

std::optional<CounterCall> read(const QString& path)
{
    const std::optional<QStringList> fields = readFileFields(path, 2, kCallFileMaxBytes);
    if (!fields)
        return std::nullopt;
    return CounterCall{(*fields)[0], (*fields)[1]};
}

QByteArray line(int32_t number, int state)
{
    // Example: number 12 with state 3 gives the record "12,3".
    return numbersLine({number, state});
}

bool write(const QString& path, int32_t number, int state)
{
    // Replaced whole by a rename: a reader finds the old line or the new one, never an empty file.
    return files::writeAtomically(path, line(number, state));
}

} // namespace CounterCallFile

// ---- SharedCallFile -------------------------------------------------------------------------

int64_t SharedCall::number() const { return numberValue(numberText); }

int SharedCall::state() const { return codeValue(stateText); }

int SharedCall::counter() const { return codeValue(counterText); }

namespace SharedCallFile {

std::optional<SharedCall> parse(const QByteArray& bytes)
{
    // Only the first three fields are taken. Fewer give nullopt, which ExclusiveUpdate passes to
    // its change as an unreadable line.
    const std::optional<QStringList> fields = files::readRecordFields(bytes, 3);
    if (!fields)
        return std::nullopt;
    return SharedCall{(*fields)[0], (*fields)[1], (*fields)[2]};
}

QByteArray line(int32_t number, int state, int counter)
{
    return numbersLine({number, state, counter});
}

ReadResult readLocked(const QString& path, files::LockWait wait)
{
    ReadResult result;
    QByteArray bytes;
    // The bytes are parsed only after an Ok read. For any other status call stays nullopt, and it
    // also stays nullopt when an Ok read finds a short line.
    result.status = files::readLocked(path, bytes, wait, kCallFileMaxBytes);
    if (result.status == files::LockStatus::Ok)
        result.call = parse(bytes);
    return result;
}

ReadResult readUnlocked(const QString& path)
{
    ReadResult result;
    const files::ReadResult read = files::readFile(path, kCallFileMaxBytes);
    if (!read.bytes) {
        // Only a missing file maps to Missing; every other read error is reported as Failed.
        result.status = read.error == files::ReadError::Missing ? files::LockStatus::Missing : files::LockStatus::Failed;
        return result;
    }
    result.status = files::LockStatus::Ok;
    result.call = parse(*read.bytes);
    return result;
}

} // namespace SharedCallFile

files::LockStatus ExclusiveUpdate(
    const QString& path,
    const std::function<std::optional<SharedCallValues>(const std::optional<SharedCall>& current)>& change,
    files::LockWait wait)
{
    // The lambda gets the bytes read under the lock and turns change's values into one record
    // line. A nullopt from change is passed on, so nothing is written.
    return files::updateLocked(
        path,
        [&](const QByteArray& current) -> std::optional<QByteArray> {
            const std::optional<SharedCallValues> next = change(SharedCallFile::parse(current));
            if (!next)
                return std::nullopt;
            return SharedCallFile::line(next->number, next->state, next->counter);
        },
        wait, kCallFileMaxBytes);
}

SharedStepResult StepSharedNumber(const QString& path, SharedStep step, int counter, files::LockWait wait)
{
    // The callback fills result. If it never runs, outcome keeps its Unreadable default and status
    // tells why.
    SharedStepResult result;
    result.status = ExclusiveUpdate(
        path,
        [&](const std::optional<SharedCall>& current) -> std::optional<SharedCallValues> {
            if (!current) {
                result.outcome = StepOutcome::Unreadable;
                return std::nullopt;
            }
            // This is set before the range check, so an OutOfRange result still carries the text
            // that was read.
            result.numberTextRead = current->numberText;
            // The number must fit int32_t to be stepped. A wider value such as "3000000000" is
            // refused, not clamped.
            const std::optional<int32_t> number = files::longFromText(current->numberText);
            if (!number) {
                result.outcome = StepOutcome::OutOfRange;
                return std::nullopt;
            }
            switch (step) {
            case SharedStep::Next:
                if (*number == std::numeric_limits<int32_t>::max()) {
                    result.outcome = StepOutcome::OutOfRange;
                    return std::nullopt;
                }
                // Example: reading "41,2,5" with Next for counter 3 writes "42,3,3".
                result.number = *number + 1;
                result.outcome = StepOutcome::Written;
                return SharedCallValues{result.number, int(CallState::Serving), counter};
            case SharedStep::Previous:
                // A number of 1 or less leaves the file untouched, as CounterNumber::previous does
                // for the per-counter file.
                if (*number < 2) {
                    result.outcome = StepOutcome::NothingToDo;
                    return std::nullopt;
                }
                result.number = *number - 1;
                result.outcome = StepOutcome::Written;
                return SharedCallValues{result.number, int(CallState::Serving), counter};
            case SharedStep::Pause:
                result.number = *number;
                result.outcome = StepOutcome::Written;
                // Pause keeps the counter as read, rounded, so a field "03" is written back as 3.
                return SharedCallValues{result.number, int(CallState::Waiting), current->counter()};
            }
            // This is reached only for a step value outside the three enumerators. Nothing is
            // written, and outcome stays Unreadable.
            return std::nullopt;
        },
        wait);
    return result;
}

// ---- ConsolePathRecord ----------------------------------------------------------------------

int ConsolePath::counter() const
{
    // Only the exact texts "1" to "8" name a counter ("03", "3.0" do not).
    if (counterText.size() == 1 && counterText[0] >= u'1' && counterText[0] <= QChar(u'0' + kCounters))
        return counterText[0].unicode() - u'0';
    // "0", "" and "12" all give 0.
    return 0;
}

namespace ConsolePathRecord {

std::optional<ConsolePath> read(const QString& path)
{
    const std::optional<QStringList> fields = readFileFields(path, 2, kPathRecordMaxBytes);
    if (!fields)
        return std::nullopt;
    return ConsolePath{(*fields)[0], (*fields)[1]};
}

WriteError write(const QString& path, const QString& folder, int counter)
{
    // The checks run in this order and the first failure is returned, so an empty folder with
    // counter 0 reports EmptyFolder, not BadCounter.
    if (folder.isEmpty())
        return WriteError::EmptyFolder;
    if (folder.contains(u'"'))
        return WriteError::QuoteInFolder;
    if (folder.contains(u'\r') || folder.contains(u'\n'))
        return WriteError::LineBreakInFolder;
    if (!files::isAnsiRepresentable(folder))
        return WriteError::NotAnsi;
    if (counter < 1 || counter > kCounters)
        return WriteError::BadCounter;
    const std::optional<QByteArray> bytes =
        files::formatRecord({files::RecordField::text(folder), files::RecordField::number(counter)});
    if (!bytes)
        return WriteError::QuoteInFolder;  // not reached: the checks above cover what it refuses
    // IoFailed is returned only when the atomic write itself fails.
    return files::writeAtomically(path, *bytes) ? WriteError::None : WriteError::IoFailed;
}

} // namespace ConsolePathRecord

QStringList callStateTexts()
{
    return {callStateText(int(CallState::Absent)), callStateText(int(CallState::Waiting)),
            callStateText(int(CallState::Serving))};
}

int callStateFromText(const QString& text)
{
    // The match is exact and case-sensitive: "In corso..." gives 3, while "in corso..." or ""
    // gives NoState.
    for (int code : {int(CallState::Absent), int(CallState::Waiting), int(CallState::Serving)})
        if (text == callStateText(code))
            return code;
    return int(CallState::NoState);
}

std::optional<uint32_t> lampColour(int state, LampPainter painter)
{
    // The int is cast to CallState without a check. Any value other than the three colored states
    // reaches default.
    switch (CallState(state)) {
    case CallState::Absent: return kLampRed;
    case CallState::Waiting: return painter == LampPainter::Desk ? kLampYellow : kLampRed;
    case CallState::Serving: return kLampGreen;
    default: return std::nullopt;
    }
}

QString CallFolder::file(const QString& name) const
{
    return files::joinPath(folder_, QStringLiteral("\\") + name);
}

QString CallFolder::counterFile(int counter) const
{
    // An invalid counter gives the empty text rather than the bare folder, so a caller can test
    // for it.
    const QString name = CounterCallFile::fileName(counter);
    return name.isEmpty() ? QString() : file(name);
}

QString CallFolder::sharedFile() const
{
    return file(SharedCallFile::kFileName);
}

QString CallFolder::pathRecord() const
{
    return file(ConsolePathRecord::kFileName);
}

} // namespace records
