#pragma once
// Pieces shared by the files of the database layer; not for the windows.
#include "platform/dao/Dao.h"
#include <sqlite3.h>
#include <cstring>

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
