/*
 * Reads a counter's call log into memory and imports it into the counter's table. readLogFile
 * loads the whole file after checking its kind and size. CallLogReader walks those bytes a line at
 * a time and hands each line to parseLogLine, which splits it into items and checks the day and
 * the minutes. importCallLog ties these together: it empties the table and appends every good
 * record in one BulkInsert batch, and commits only when some line was good or no line was bad. Raw
 * records view bytes in the reader's buffer, so that buffer must outlive them.
 */
#include "statistics/CallLog.h"

#include "platform/dao/BulkInsert.h"
#include "platform/dao/Dao.h"
#include "platform/files/Ansi.h"
#include "platform/files/Paths.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quevstat {

// The counter is padded to two digits: 3 gives "Cronologia-03.txt" and 10 gives
// "Cronologia-10.txt".
QString logFileName(int counter)
{
    if (counter < 1 || counter > kCounters)
        return {};
    return QStringLiteral("Cronologia-%1.txt").arg(counter, 2, 10, QLatin1Char('0'));
}

// No padding here: 3 gives "Postazione3".
QString counterTable(int counter)
{
    if (counter < 1 || counter > kCounters)
        return {};
    return QStringLiteral("Postazione%1").arg(counter);
}

QString logPath(const QString& folder, int counter)
{
    // An empty folder gives an empty path, so callers never look for a log that has no folder
    // before it.
    if (folder.isEmpty() || counter < 1 || counter > kCounters)
        return {};
    return files::joinPath(folder, QStringLiteral("\\") + logFileName(counter));
}

namespace {

// Only space and tab count as blanks; any other byte stays part of an item.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Text of an item: Windows-1252, read straight as Latin-1 when it holds no byte above 0x7F.
QString itemText(const char* b, const char* e)
{
    // Latin-1 and Windows-1252 agree below 0x80, so a plain ASCII item skips the code-page
    // conversion.
    for (const char* p = b; p < e; ++p)
        if (static_cast<unsigned char>(*p) >= 0x80)
            return files::fromAnsi(QByteArray(b, e - b));
    return QString::fromLatin1(b, e - b);
}

// The first `c` in [p, end), or nullptr.
const char* findChar(const char* p, const char* end, char c)
{
    return p < end ? static_cast<const char*>(std::memchr(p, c, size_t(end - p))) : nullptr;
}

struct Item {
    const char* begin;
    const char* end;
};

// Splits a line into at most 5 items (a fifth means too many). Returns the count.
int splitItems(const char* p, const char* end, Item* items)
{
    // Trailing blanks are cut first, so a line of blanks gives 0 items, which the caller reports
    // as Blank.
    while (end > p && isBlank(end[-1]))
        --end;
    if (p == end)
        return 0;
    int n = 0;
    for (;;) {
        while (p < end && isBlank(*p))
            ++p;
        Item it{};
        // A quoted item runs to the next quote, with no escaping; a quote that is never closed
        // runs to the end of the line.
        if (p < end && *p == '"') {
            const char* close = findChar(p + 1, end, '"');
            const char* stop = close ? close : end;
            it = {p + 1, stop};
            // What follows the closing quote up to the next comma is dropped.
            const char* comma = findChar(stop, end, ',');
            p = comma ? comma : end;
        } else {
            const char* comma = findChar(p, end, ',');
            const char* stop = comma ? comma : end;
            const char* last = stop;
            while (last > p && isBlank(last[-1]))
                --last;
            it = {p, last};
            p = stop;
        }
        items[n++] = it;
        // Stopping at a fifth item is enough to tell "more than four" without reading the rest. A
        // trailing comma still yields an item: "a,b,c," gives four items, the last one empty, and
        // is then refused as BadMinutes.
        if (p >= end || n == 5)
            return n;
        ++p;   // past the comma: an item follows, even an empty one
    }
}

// 1 or 2 digits.
bool smallNumber(const char*& p, const char* end, int* out)
{
    int v = 0, digits = 0;
    // At most two digits are taken, so "123/01/2020" stops after "12" and fails the '/' check that
    // follows.
    while (p < end && digits < 2 && *p >= '0' && *p <= '9') {
        v = v * 10 + (*p - '0');
        ++p;
        ++digits;
    }
    *out = v;
    return digits > 0;
}

// A day written dd/mm/yyyy (one-digit day and month are taken too).
bool parseDay(const char* p, const char* end, QDate* out)
{
    int d = 0, m = 0, y = 0;
    if (!smallNumber(p, end, &d) || p >= end || *p != '/')
        return false;
    ++p;
    if (!smallNumber(p, end, &m) || p >= end || *p != '/')
        return false;
    ++p;
    // The year must be exactly four digits. QDate takes year, month, day, so "1/2/2020" is 1
    // February 2020, and isValid refuses a day such as 31/02.
    if (end - p != 4)
        return false;
    for (; p < end; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        y = y * 10 + (*p - '0');
    }
    const QDate day(y, m, d);
    if (!day.isValid() || y < 100)
        return false;
    *out = day;
    return true;
}

bool parseMinutes(const char* p, const char* end, int32_t* out)
{
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    if (p == end)
        return false;
    int64_t v = 0;
    for (; p < end; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        v = v * 10 + (*p - '0');
        // The cap of INT32_MAX+1 lets "-2147483648" through to the range check while keeping a
        // long string of digits from overflowing v. "2147483648" passes this cap and is then
        // refused below.
        if (v > int64_t(INT32_MAX) + 1)
            return false;
    }
    if (negative)
        v = -v;
    if (v < INT32_MIN || v > INT32_MAX)
        return false;
    *out = int32_t(v);
    return true;
}

} // namespace

LineFault parseLogLine(const char* begin, const char* end, RawCallLogLine* out)
{
    Item items[5];
    const int n = splitItems(begin, end, items);
    // Faults are checked in this order: item count, then length, then day, then minutes. The first
    // fault found is the one reported.
    if (n == 0)
        return LineFault::Blank;
    if (n != 4)
        return LineFault::ItemCount;
    // Lengths are taken in bytes after quotes and blanks are removed. Windows-1252 uses one byte
    // for each character.
    if (items[0].end - items[0].begin > kMaxItemLength || items[1].end - items[1].begin > kMaxItemLength)
        return LineFault::TooLong;
    QDate day;
    if (!parseDay(items[2].begin, items[2].end, &day))
        return LineFault::BadDay;
    int32_t minutes = 0;
    if (!parseMinutes(items[3].begin, items[3].end, &minutes))
        return LineFault::BadMinutes;
    // These views point into the caller's bytes and are valid only as long as those bytes are.
    out->number = QByteArrayView(items[0].begin, items[0].end - items[0].begin);
    out->time = QByteArrayView(items[1].begin, items[1].end - items[1].begin);
    out->day = day;
    out->minutes = minutes;
    return LineFault::None;
}

LineFault parseLogLine(const char* begin, const char* end, CallLogLine* out)
{
    RawCallLogLine raw;
    const LineFault fault = parseLogLine(begin, end, &raw);
    if (fault != LineFault::None)
        return fault;
    // Same checks as the raw form; the two text items are then decoded into QStrings.
    out->number = itemText(raw.number.begin(), raw.number.end());
    out->time = itemText(raw.time.begin(), raw.time.end());
    out->day = raw.day;
    out->minutes = raw.minutes;
    return LineFault::None;
}

QString lineFaultText(LineFault fault)
{
    switch (fault) {
    case LineFault::None: return {};
    case LineFault::Blank: return QStringLiteral("riga vuota");
    case LineFault::ItemCount: return QStringLiteral("non ha quattro valori");
    case LineFault::BadDay: return QStringLiteral("data non valida");
    case LineFault::BadMinutes: return QStringLiteral("minuti non validi");
    case LineFault::TooLong: return QStringLiteral("testo troppo lungo");
    }
    return {};
}

bool CallLogReader::next(CallLogLine* out) { return nextLine(out); }
bool CallLogReader::next(RawCallLogLine* out) { return nextLine(out); }

// Each call returns at the next good line. Blank lines are skipped silently but still count in the
// line numbering.
template <class Line>
bool CallLogReader::nextLine(Line* out)
{
    const char* const data = bytes_.constData();
    const qsizetype size = bytes_.size();
    const char* const limit = data + size;
    while (pos_ < size) {
        const char* b = data + pos_;
        // The line ends at the first CR or LF: each is looked for with memchr and remembered
        // until the reading passes it, so the bytes are scanned once for each.
        if (nextCr_ < pos_) {
            const char* cr = findChar(b, limit, '\r');
            nextCr_ = cr ? cr - data : size;
        }
        if (nextLf_ < pos_) {
            const char* lf = findChar(b, limit, '\n');
            nextLf_ = lf ? lf - data : size;
        }
        const char* e = data + std::min(nextCr_, nextLf_);
        qsizetype next = e - data;
        // CR LF is taken as one line end. For "a\r\r\nb", the first CR ends "a", and the CR LF
        // after it ends an empty line, which is skipped as Blank.
        if (next < size && data[next] == '\r' && next + 1 < size && data[next + 1] == '\n')
            next += 2;
        else if (next < size)
            next += 1;
        pos_ = next;
        ++line_;
        const LineFault fault = parseLogLine(b, e, out);
        if (fault == LineFault::None)
            return true;
        if (fault == LineFault::Blank)
            continue;
        // Every bad line is counted, but only the first kKeptBadLines are kept with their numbers.
        ++badCount_;
        if (bad_.size() < size_t(kKeptBadLines))
            bad_.push_back({line_, fault});
    }
    return false;
}

LogFile readLogFile(const QString& path, qint64 maxBytes)
{
    LogFile result;
    // Without blocking: a pipe in place of the log must not hang the window at open.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        result.status = err == ENOENT ? LogReadStatus::Missing : LogReadStatus::Unreadable;
        result.error = QString::fromLocal8Bit(std::strerror(err));
        return result;
    }
    // A failing fstat leaves the status at its default, Unreadable, with the system's reason.
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        result.error = QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        result.status = LogReadStatus::NotRegular;
        return result;
    }
    // Only the size at open is checked here. Growth during the read is caught by the buffer cap
    // below.
    if (st.st_size > maxBytes) {
        ::close(fd);
        result.status = LogReadStatus::TooLarge;
        return result;
    }
    // A regular file: reading it to the end cannot block. The size may grow while the writer
    // appends; the read stops at the limit all the same.
    // One byte more than the size: the read that finds the end needs no larger buffer.
    QByteArray bytes;
    bytes.resize(qsizetype(st.st_size) + 1);
    qsizetype have = 0;
    for (;;) {
        // The buffer doubles, by at least 64 KiB each time, but never past maxBytes+1. Filling
        // maxBytes+1 bytes proves the file is over the limit: with maxBytes 100 and a file that
        // has grown to 150 bytes, reading stops at 101 and the result is TooLarge.
        if (have == bytes.size()) {
            if (bytes.size() >= maxBytes + 1)
                break;
            bytes.resize(std::min<qsizetype>(qsizetype(maxBytes + 1), std::max<qsizetype>(bytes.size() * 2, 65536)));
        }
        const ssize_t n = ::read(fd, bytes.data() + have, size_t(bytes.size() - have));
        if (n < 0) {
            // A read interrupted by a signal is retried rather than reported.
            if (errno == EINTR)
                continue;
            result.error = QString::fromLocal8Bit(std::strerror(errno));
            ::close(fd);
            return result;
        }
        if (n == 0)
            break;
        have += n;
    }
    ::close(fd);
    if (have > maxBytes) {
        result.status = LogReadStatus::TooLarge;
        return result;
    }
    // The buffer is trimmed to the bytes actually read, which covers a file that shrank after
    // fstat.
    bytes.resize(have);
    result.bytes = std::move(bytes);
    result.status = LogReadStatus::Ok;
    return result;
}

ImportResult importCallLog(dao::Database& db, int counter, const QString& folder, qint64 maxBytes)
{
    ImportResult r;
    if (folder.isEmpty()) {
        r.status = ImportResult::NoFolder;
        return r;
    }
    r.path = logPath(folder, counter);
    // The file is read before the database is touched, so any read failure leaves the table as it
    // was.
    LogFile file = readLogFile(r.path, maxBytes);
    switch (file.status) {
    case LogReadStatus::Ok: break;
    case LogReadStatus::Missing: r.status = ImportResult::Missing; return r;
    case LogReadStatus::NotRegular: r.status = ImportResult::NotRegular; return r;
    case LogReadStatus::TooLarge: r.status = ImportResult::TooLarge; return r;
    case LogReadStatus::Unreadable: r.status = ImportResult::Unreadable; r.error = file.error; return r;
    }

    const QString table = counterTable(counter);
    try {
        dao::BulkInsert batch(db, table, {QStringLiteral("numerochiamato"), QStringLiteral("Orachiamata"),
                                          QStringLiteral("DataChiamata"), QStringLiteral("Tempointercorso")});
        // The delete runs inside the batch, so a rollback restores the old rows along with
        // everything else.
        batch.execute(QStringLiteral("Delete * from [%1]").arg(table));
        CallLogReader reader(file.bytes);
        RawCallLogLine line;
        QVariantList values{QVariant(), QVariant(), QVariant(), QVariant()};
        // Items 1 and 2 as UTF-8 text: plain ASCII is viewed in the file's bytes as it stands,
        // other Windows-1252 text converted.
        auto utf8 = [](QByteArrayView item) {
            for (char c : item)
                if (static_cast<unsigned char>(c) >= 0x80)
                    return files::fromAnsi(item.toByteArray()).toUtf8();
            // Plain ASCII is viewed in place in file.bytes, which lives until the function
            // returns.
            return QByteArray::fromRawData(item.data(), item.size());
        };
        while (reader.next(&line)) {
            values[0] = utf8(line.number);
            values[1] = utf8(line.time);
            values[2] = line.day;
            values[3] = int(line.minutes);
            batch.append(values);
        }
        r.badCount = reader.badCount();
        r.badLines = reader.badLines();
        // A log with no lines, or only blank ones, has nothing appended and no bad lines. It falls
        // through to Imported with 0 rows, and the table is emptied.
        if (batch.appended() == 0 && reader.badCount() > 0) {
            r.status = ImportResult::NoGoodLine;   // the batch rolls back: the old rows stay
            return r;
        }
        batch.commit();
        r.rows = batch.appended();
        r.status = ImportResult::Imported;
    } catch (const dao::Error& e) {
        r.status = ImportResult::DatabaseFailed;
        r.error = e.description();
    }
    return r;
}

} // namespace quevstat
