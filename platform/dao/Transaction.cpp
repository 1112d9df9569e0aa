#include "platform/dao/Transaction.h"
#include "platform/dao/DaoInternal.h"

namespace dao {

Transaction::Transaction(Database& db) : db_(db)
{
    sqlite3* h = db_.handle();
    if (!sqlite3_get_autocommit(h))
        throw Error(Error::SyntaxError, QStringLiteral("Transazione già aperta sull'archivio."));
    detail::ensureJetRules(h);   // the writes inside are savepoints: the rules must exist before
    const int rc = sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        detail::raiseSqlite(h, sqlite3_extended_errcode(h), QStringLiteral("BEGIN"));
    active_ = true;
}

Transaction::~Transaction()
{
    rollback();
}

void Transaction::commit()
{
    if (!active_)
        return;
    sqlite3* h = db_.handle();
    const int rc = sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        try {
            detail::raiseSqlite(h, sqlite3_extended_errcode(h), QStringLiteral("COMMIT"));
        } catch (...) {
            rollback();   // a commit that failed (disk full, a deferred check) leaves the file as it was
            throw;
        }
    }
    active_ = false;
}

void Transaction::rollback()
{
    if (!active_)
        return;
    active_ = false;
    sqlite3* h = db_.handle();
    if (!sqlite3_get_autocommit(h))
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
}

} // namespace dao
