#pragma once
// Several writes that stand or fall together: every Recordset update or delete, Database::execute
// and BulkInsert made on the database while a Transaction is open becomes visible to other programs
// only at commit(); a Transaction destroyed without commit() (an exception half-way) undoes all of
// them, so the file keeps what it held before. A write that fails inside the transaction is undone
// alone (each is a savepoint of it) and the caller chooses to go on or to drop the whole.
#include "platform/dao/Dao.h"

namespace dao {

class Transaction {
public:
    // Takes the database's write lock (BEGIN IMMEDIATE; waits up to the busy timeout, then raises
    // Locked). Raises SyntaxError when a transaction is already open on this connection.
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Makes every write of the transaction visible at once; raises when the file cannot take them
    // (the transaction is then rolled back).
    void commit();
    // Undoes every write made since the transaction began. Nothing happens after commit().
    void rollback();
    // True from the constructor until commit() or rollback().
    bool active() const { return active_; }

private:
    Database& db_;
    bool active_ = false;
};

} // namespace dao
