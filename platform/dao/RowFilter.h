#pragma once
// A copy of rows by one SQL statement that checks them as it reads them: a filter written in C++
// that the statement calls on each row (INSERT ... SELECT ... WHERE filter(...)), where a check
// first and a copy after would read every row twice; what the filter needs to tell of a row (its
// digest, and which of its values the copy takes as stored); and the expression that converts in
// SQL a value the copy does not take as stored, as a recordset's read and a write would.
#include "platform/dao/Dao.h"

#include <functional>
#include <memory>
#include <vector>

namespace dao {

// A column a copy takes from one table into another: its place in a row, the field it is read from
// and the field it is written into.
struct CopiedColumn {
    int column = 0;
    FieldInfo from;
    FieldInfo into;
};

// The digest of `count` columns of `row` from `first` on (ScanRow::digest), and in *notKept bit k
// for each copied[k] (one of those columns) whose value the copy does not take as it is stored:
// one read of the values for both. A value is taken as it is stored when a recordset, reading it
// from a field declared as `from`, and a write into one declared as `into` would give it back as
// it stands: Null, a text within both fields' sizes, a whole number within both fields' ranges, a
// day and time in the form this layer writes, both fields of one kind (the same type, two
// whole-number types or two text types).
quint64 digestForCopy(const ScanRow& row, int first, int count, const std::vector<CopiedColumn>& copied,
                      unsigned* notKept);

// False when no value of this SQLite storage class (SQLITE_INTEGER .. SQLITE_NULL), stored in a
// field declared as `from`, is taken as it is stored into one declared as `into` (digestForCopy
// then says so of every such value); true when some may be.
bool mayKeepStoredClass(const FieldInfo& from, const FieldInfo& into, int type);

// An expression for a Jet statement (BulkInsert::execute, Database::execute) that gives what a
// field declared as `into` stores for the value `column` holds in a field declared as `from`, once a
// recordset has read it (Recordset::value) and BulkInsert::append or setValue has written it: the
// value read and written in SQL, row by row, without a recordset. `column` is a name in brackets,
// or "?" for a bound value (a bound text read as a Memo field's is the text itself). A value the
// field cannot take stops the statement with the error the write raises (TypeMismatch, Overflow,
// FieldTooSmall naming `qualifiedInto`, "Table.field"), so nothing of the statement is written. A
// value taken as it is stored (digestForCopy) is given as it stands.
QString storedAsSql(const QString& column, const FieldInfo& from, const FieldInfo& into, const QString& qualifiedInto);

class RowFilter {
public:
    // What the filter says of a row: left out, taken, or the statement stopped (it then fails, and
    // nothing it wrote stays).
    enum Verdict { Skip, Take, Stop };

    // The SQL function `name`(...) of this connection for as long as the filter lives: each call
    // hands its arguments, as stored, to `each` (ScanRow columns 0, 1, ... in order) and gives 1
    // for Take, 0 for Skip. A statement that uses it must be finished before the filter goes.
    RowFilter(Database& db, const QString& name, std::function<Verdict(const ScanRow&)> each);
    ~RowFilter();
    RowFilter(const RowFilter&) = delete;
    RowFilter& operator=(const RowFilter&) = delete;

    // The last statement that called the filter was stopped by a Stop, or by an exception `each`
    // raised: the dao::Error its run raised says no more than that. Cleared by clearStop().
    bool stopped() const;
    void clearStop();
    // Raises again the exception `each` raised, if it raised one (it never crosses SQLite).
    void raiseFailure() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace dao
