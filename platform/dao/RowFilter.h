#pragma once
// A filter written in C++ that an SQL statement calls on each row it reads: one statement then
// reads, checks and copies the rows (INSERT ... SELECT ... WHERE filter(...)), where a check first
// and a copy after would read every row twice.
#include "platform/dao/Dao.h"

#include <functional>
#include <memory>

namespace dao {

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
