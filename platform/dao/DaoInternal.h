#pragma once
// Pieces shared by the files of the database layer; not for the windows.
#include "platform/dao/Dao.h"
#include <sqlite3.h>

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

// A digest of stored values (each one's type and bytes, in order): the same values give the same
// digest whichever statement read them. Never 0, which callers may keep for "not read".
quint64 rowDigest(sqlite3_value* const* values, int n);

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

void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value);

// A column of the current result row as it is stored (Null, qlonglong, double, QString, QByteArray).
QVariant columnValue(sqlite3_stmt* stmt, int column);

// A stored value as a recordset reads it for a field of the given type.
QVariant readAs(const FieldInfo& field, const QVariant& stored);
// The value that a field of the given type stores for `value`, converted as Jet converts on
// assignment; raises TypeMismatch, Overflow or FieldTooSmall. Null stays Null.
QVariant storeAs(const FieldInfo& field, const QVariant& value, const QString& qualifiedName);

// The stored value of a read value (inverse of readAs, for binding a recordset's values).
QVariant storedForm(const QVariant& read);

} // namespace dao::detail
