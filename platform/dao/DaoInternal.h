#pragma once
// Pieces shared by the files of the database layer; not for the windows.
#include "platform/dao/Dao.h"
#include <sqlite3.h>
#include <climits>
#include <cstring>
#include <optional>

namespace dao::jet::detail {
void* compileLikePattern(const QString& pattern);
void freeLikePattern(void* compiled);
bool matchLikePattern(void* compiled, QStringView text);
bool parseDateText(const QString& text, bool monthFirst, QDateTime* out);
} // namespace dao::jet::detail

namespace dao::detail {

// Day 0 of the date serials (Jet's date origin); a time without a day falls on it.
inline const QDate kSerialBase(1899, 12, 30);

// `name` as an SQLite identifier: in double quotes, a quote inside doubled, so that any table or
// field name (one holding a quote, a blank or a key word) names itself and nothing else.
inline QString quoteName(const QString& name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The texts of the errors, in Italian as a window shows them.
QString fileNotFoundText(const QString& path);
QString tableNotFoundText(const QString& name);
QString itemNotFoundText();
QString noCurrentRecordText();

// The message of the temporary triggers that keep unique indexes unique under the JET rule; a
// statement stopped by one raises DuplicateValue.
inline constexpr const char* kDuplicateMarker = "valore duplicato in un indice univoco";

// Raises the Error that a failed SQLite call stands for. `what` names the statement or the file
// for the message; `table`, the table the failing statement reads or writes as the caller knows it
// ("" when it reads none, or more than one, or only the list of tables), names the table of a
// damaged file.
[[noreturn]] void raiseSqlite(sqlite3* db, int rc, const QString& what, const QString& table = {});

// The Error(UnfinishedWrite) that a failed SQLite call stands for when `rc` says the file holds a
// hot journal (a write another program left unfinished) that cannot be played back because the
// file, its folder or the journal cannot be written; nothing for any other failure. Read before the
// connection is closed: it names the connection's file and asks the system why a journal could not
// be removed.
std::optional<Error> unfinishedWrite(sqlite3* db, int rc);

// A prepared statement that is finalised when it goes out of scope. `what` and `table` as for
// raiseSqlite, for its failures.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql, const QString& what, const QString& table = {});
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }
    void bind(const QVariantList& params);
    // SQLITE_ROW -> true, SQLITE_DONE -> false, anything else raises.
    bool step();
private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    QString what_;
    QString table_;
};

// A stored value read once: its SQLite type, its whole or real number, a text's or a blob's bytes
// as held (UTF-8 for a text in the files of this system; no copy), for a digest and a check of the
// same value. The bytes stay valid until the value is read otherwise (sqlite3_value_text).
struct HeldValue {
    explicit HeldValue(sqlite3_value* v) : value(v), type(sqlite3_value_type(v))
    {
        switch (type) {
        case SQLITE_INTEGER:
            integer = sqlite3_value_int64(v);
            break;
        case SQLITE_FLOAT:
            real = sqlite3_value_double(v);
            break;
        case SQLITE_TEXT:   // its bytes as held, without the copy that ending it would take
        case SQLITE_BLOB: {
            const auto* b = static_cast<const char*>(sqlite3_value_blob(v));   // first the bytes, then their count
            bytes = QByteArrayView(b, b ? sqlite3_value_bytes(v) : 0);
            break;
        }
        default:
            break;
        }
    }
    sqlite3_value* value;
    int type;
    qint64 integer = 0;
    double real = 0;
    QByteArrayView bytes;
};

// A digest of stored values (each one's type and bytes, in order) built value by value: the same
// values give the same digest whichever statement read them. Never 0, which callers may keep for
// "not read". Each value's type and stored bytes (a text's with its length) are mixed in eight
// bytes at a time, the whole mixed once more at the end: a list of a million calls takes one per
// call, so it is written here for every caller to inline.
class RowDigest {
public:
    explicit RowDigest(int count) : h_(0x9E3779B97F4A7C15ULL ^ quint64(count)) {}
    void add(const HeldValue& v)
    {
        switch (v.type) {
        case SQLITE_INTEGER:
            mix(quint64(v.type));
            mix(quint64(v.integer));
            break;
        case SQLITE_FLOAT: {
            quint64 bits;
            std::memcpy(&bits, &v.real, sizeof bits);
            mix(quint64(v.type));
            mix(bits);
            break;
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const qsizetype size = v.bytes.size();
            mix(quint64(v.type) | quint64(quint32(size)) << 8);
            const char* b = v.bytes.data();
            qsizetype i = 0;
            for (; i + 8 <= size; i += 8) {
                quint64 word;
                std::memcpy(&word, b + i, 8);
                mix(word);
            }
            if (i < size) {
                quint64 word = 0;
                std::memcpy(&word, b + i, size_t(size - i));
                mix(word);
            }
            break;
        }
        default:
            mix(quint64(v.type));
            break;
        }
    }
    quint64 result() const
    {
        quint64 h = h_;
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDULL;
        h ^= h >> 33;
        return h == 0 ? 1 : h;
    }
private:
    void mix(quint64 word)
    {
        h_ = (h_ ^ word) * 0xBF58476D1CE4E5B9ULL;
        h_ ^= h_ >> 31;
    }
    quint64 h_;
};

// The year, month, day, hour, minute and second of a text in the stored form "yyyy-MM-dd hh:mm:ss"
// (jet::storedDateText) that names a real day and time from the year 100 on; false for any other
// text. `code(i)` is the text's character i (UTF-16 or UTF-8: the form is ASCII). A read of a
// stored day and a copy's check of one (a print checks a million) both use it.
template <class Code>
inline bool storedDateParts(qsizetype size, Code code, int v[6])
{
    if (size != 19 || code(4) != '-' || code(7) != '-' || code(10) != ' ' || code(13) != ':' || code(16) != ':')
        return false;
    const int at[6] = {0, 5, 8, 11, 14, 17};
    const int len[6] = {4, 2, 2, 2, 2, 2};
    for (int k = 0; k < 6; ++k) {
        int n = 0;
        for (int i = at[k]; i < at[k] + len[k]; ++i) {
            const unsigned c = code(i);
            if (c < '0' || c > '9')
                return false;
            n = n * 10 + int(c - '0');
        }
        v[k] = n;
    }
    // QDate::isValid and QTime::isValid for these parts, written out: a print checks a million days.
    if (v[0] < 100 || v[1] < 1 || v[1] > 12 || v[2] < 1 || v[3] > 23 || v[4] > 59 || v[5] > 59)
        return false;
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (v[0] % 4 == 0 && v[0] % 100 != 0) || v[0] % 400 == 0;
    return v[2] <= kDays[v[1] - 1] + (v[1] == 2 && leap ? 1 : 0);
}

// Whether a field of this type keeps a stored value as it is when a recordset reads it and the
// value is written back: Null, a text within the field's size, a whole number within the field's
// range, a day and time in the form this layer writes.
inline bool keepsStored(const FieldInfo& field, const HeldValue& value)
{
    if (value.type == SQLITE_NULL)
        return true;
    switch (field.type) {
    case FieldType::Text:
    case FieldType::Memo: {
        if (value.type != SQLITE_TEXT)
            return false;
        if (field.size <= 0)
            return true;
        // Its length as the field counts it, in UTF-16 units: one for each character of the UTF-8
        // text, two for one of four bytes; never more than its bytes as held.
        if (value.bytes.size() <= field.size)
            return true;
        // The text read last: the bytes held may no longer be valid after it.
        const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(value.value));
        const QByteArrayView text(t, t ? sqlite3_value_bytes(value.value) : 0);
        qsizetype units = 0;
        for (const char c : text) {
            const auto b = static_cast<unsigned char>(c);
            if ((b & 0xC0) != 0x80)
                units += b >= 0xF0 ? 2 : 1;
        }
        return units <= field.size;
    }
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long: {
        if (value.type != SQLITE_INTEGER)
            return false;
        const qint64 v = value.integer;
        if (field.type == FieldType::Byte)
            return v >= 0 && v <= 255;
        if (field.type == FieldType::Integer)
            return v >= -32768 && v <= 32767;
        return v >= INT_MIN && v <= INT_MAX;
    }
    case FieldType::Date: {
        // The stored form of a real day and time, as a read of a stored day takes it, checked on
        // the bytes themselves.
        if (value.type != SQLITE_TEXT)
            return false;
        const QByteArrayView t = value.bytes;   // a text held otherwise than in UTF-8 fails the form
        int v[6];
        return storedDateParts(t.size(), [&t](qsizetype i) { return unsigned(uchar(t[i])); }, v);
    }
    default:
        return false;
    }
}

// Whether a value both fields keep reads the same from either: the same type, two whole-number
// types or two text types (a day read from a Date field and written into a text field is written
// as the day's text, dd/mm/yyyy).
inline bool readAlike(const FieldInfo& from, const FieldInfo& into)
{
    auto kind = [](FieldType t) {
        switch (t) {
        case FieldType::Byte: case FieldType::Integer: case FieldType::Long: return -1;
        case FieldType::Text: case FieldType::Memo: return -2;
        default: return int(t);
        }
    };
    return kind(from.type) == kind(into.type);
}

// Whether a value stored in a field declared as `from`, read by a recordset and written into one
// declared as `into`, is written as it is stored: both fields keep it and read it alike. The
// check of a copy by one statement (RowFilter.h: digestForCopy, storedAsSql).
inline bool copiedAsStored(const FieldInfo& from, const FieldInfo& into, const HeldValue& value)
{
    if (value.type == SQLITE_NULL)
        return true;
    if (from.type == into.type && from.size == into.size)
        return keepsStored(from, value);
    return readAlike(from, into) && keepsStored(from, value) && keepsStored(into, value);
}

// The collation JET and the SQL functions jetlike, upper and lower that a connection registers.
int collateJet(void*, int n1, const void* a, int n2, const void* b);
void jetlikeFunction(sqlite3_context* ctx, int, sqlite3_value** argv);
template <bool Upper>
void caseFunction(sqlite3_context* ctx, int, sqlite3_value** argv);

// The JET rule for the file's unique text indexes (temporary triggers of the connection), made
// before the connection's first write: a connection that only reads never pays for it. Called
// outside any transaction (triggers made inside one would go with its rollback).
void ensureJetRules(sqlite3* db);
// The connection is about to be closed.
void forgetJetRules(sqlite3* db);

// One short write transaction (BEGIN IMMEDIATE ... COMMIT); rolled back unless committed. Inside a
// transaction already open on the connection (dao::Transaction) it is a savepoint of that one.
class WriteTransaction {
public:
    explicit WriteTransaction(sqlite3* db);
    ~WriteTransaction();
    void commit();
private:
    sqlite3* db_;
    bool open_ = false;
    bool nested_ = false;
};

// A value handed to SQLite as it is stored: a statement's parameter, or an SQL function's result.
void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value);
void resultValue(sqlite3_context* ctx, const QVariant& value);

// A value as it is stored (Null, qlonglong, double, QString, QByteArray): an SQL function's
// argument, or a column of the current result row.
QVariant storedValue(sqlite3_value* v);
QVariant columnValue(sqlite3_stmt* stmt, int column);

// A stored value as a recordset reads it for a field of the given type.
QVariant readAs(const FieldInfo& field, const QVariant& stored);
// The value that a field of the given type stores for `value`, converted as Jet converts on
// assignment; raises TypeMismatch, Overflow or FieldTooSmall. Null stays Null.
QVariant storeAs(const FieldInfo& field, const QVariant& value, const QString& qualifiedName);

// The stored value of a read value (inverse of readAs, for binding a recordset's values).
QVariant storedForm(const QVariant& read);

// The SQL function storedas(value, fromType, fromSize, intoType, intoSize, 'Table.field') that
// storedAsSql writes: storeAs(into, readAs(from, value)), the result as bindValue binds it. A value
// the field cannot take makes the function fail with the error's text, and the error is kept for
// the statement: Statement::step raises it (takeConversionError) in place of SQLite's failure.
void storedAsFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void forgetConversionError();
std::optional<Error> takeConversionError();

} // namespace dao::detail
