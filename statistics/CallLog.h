#pragma once
// The call log of a counter ("Cronologia-NN.txt"), written by a program outside the system, and
// its import into the counter's table of "Statistica.mdb".
//
// A log is Windows-1252 text, one call per line, four items separated by commas:
//   number called (text), time (text), day (text dd/mm/yyyy), minutes since the previous call
//   (whole number, 32-bit). A text item may be in double quotes (no escaping inside) or bare up to
//   the next comma; blanks before an item and after a bare item are dropped. Lines end with CR LF
//   (a lone LF or CR is taken as well); a last line without an end is read.
// A blank line is skipped. Any other line that does not hold exactly these four items is a bad
// line: it is counted and reported by its number, and the other lines are read.
#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace dao { class Database; }

namespace quevstat {

inline constexpr int kCounters = 10;

// "Cronologia-01.txt" .. "Cronologia-10.txt"; empty outside 1..10.
QString logFileName(int counter);
// "Postazione1" .. "Postazione10" (no leading zero); empty outside 1..10.
QString counterTable(int counter);
// The field of PercorsiPostazioni that holds the counter's log folder: "Postazione1".."Postazione10".
inline QString folderField(int counter) { return counterTable(counter); }
// The log of a counter in `folder`, joined with the platform separator and matched without
// regard to case; empty when the folder is empty (no folder set: no log to look for).
QString logPath(const QString& folder, int counter);

// One record of a log.
struct CallLogLine {
    QString number;     // item 1, as written
    QString time;       // item 2, as written
    QDate day;          // item 3
    int32_t minutes = 0; // item 4
};

enum class LineFault {
    None,
    Blank,          // only blanks: skipped, not a fault of the log
    ItemCount,      // fewer or more than four items
    BadDay,         // item 3 is not a day dd/mm/yyyy
    BadMinutes,     // item 4 is not a whole number that fits 32 bits
    TooLong,        // item 1 or 2 longer than the table's column (50 characters)
};

// Longest number and time texts the counter tables hold.
inline constexpr int kMaxItemLength = 50;

// One record as its bytes stand in the log: the import writes items 1 and 2 without copying them.
struct RawCallLogLine {
    QByteArrayView number;   // Windows-1252 bytes of item 1, quotes and blanks removed
    QByteArrayView time;     // item 2
    QDate day;
    int32_t minutes = 0;
};

// Reads one line (without its end). `out` is set when the result is None.
LineFault parseLogLine(const char* begin, const char* end, CallLogLine* out);
LineFault parseLogLine(const char* begin, const char* end, RawCallLogLine* out);

// Italian text of a fault, for the messages ("data non valida").
QString lineFaultText(LineFault fault);

// Reads a whole log held in memory, line by line.
class CallLogReader {
public:
    explicit CallLogReader(const QByteArray& bytes) : bytes_(bytes) {}
    // The next good record; false at the end. Bad lines are counted on the way.
    bool next(CallLogLine* out);
    bool next(RawCallLogLine* out);   // items viewed in the bytes given to the reader

    struct BadLine {
        int64_t line;   // 1-based
        LineFault fault;
    };
    int64_t badCount() const { return badCount_; }
    // The first bad lines (at most kKeptBadLines of them), in file order.
    const std::vector<BadLine>& badLines() const { return bad_; }
    static constexpr int kKeptBadLines = 20;

private:
    template <class Line> bool nextLine(Line* out);
    QByteArray bytes_;   // shared, not copied
    qsizetype pos_ = 0;
    qsizetype nextCr_ = -1;   // position of the next CR at or after pos_ (size when none); -1 unknown
    qsizetype nextLf_ = -1;
    int64_t line_ = 0;
    int64_t badCount_ = 0;
    std::vector<BadLine> bad_;
};

// Reading the file itself. A log is read only when it is a regular file (not a folder, a device or
// a pipe, which could block or never end) and no larger than kMaxLogBytes; it is opened without
// blocking, read whole and closed at once.
inline constexpr qint64 kMaxLogBytes = qint64(256) * 1024 * 1024;

enum class LogReadStatus { Ok, Missing, NotRegular, TooLarge, Unreadable };

struct LogFile {
    LogReadStatus status = LogReadStatus::Unreadable;
    QByteArray bytes;
    QString error;      // the system's reason when Unreadable
};

LogFile readLogFile(const QString& path, qint64 maxBytes = kMaxLogBytes);

// The import of a counter's log into its table: the log is read first; then, in one transaction,
// the table is emptied and one row appended per good record, in file order. On any failure the
// table keeps the rows of the previous import.
struct ImportResult {
    enum Status {
        Imported,       // the table now holds the log's good records (maybe none: an empty log)
        NoFolder,       // no folder is set for the counter: nothing read, nothing changed
        Missing,        // no log in the folder
        NotRegular,     // the log's name is taken by a folder, a device or a pipe
        TooLarge,       // the log is larger than kMaxLogBytes
        Unreadable,     // the log cannot be opened or read
        NoGoodLine,     // the log has lines but none is a call: refused, the table kept
        DatabaseFailed, // the database refused the rows: rolled back
    };
    Status status = DatabaseFailed;
    QString path;                  // the log's path ("" for NoFolder)
    int64_t rows = 0;              // rows written (Imported)
    int64_t badCount = 0;          // bad lines skipped (Imported) or found (NoGoodLine)
    std::vector<CallLogReader::BadLine> badLines;
    QString error;                 // the system's or the database's message
};

ImportResult importCallLog(dao::Database& db, int counter, const QString& folder, qint64 maxBytes = kMaxLogBytes);

} // namespace quevstat
