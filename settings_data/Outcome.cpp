/*
 * Makes Outcome values from a kind and text or from a dao::Error, and sorts a DatabaseError by its
 * SQLite code or error number into damage, a passing lock or an unfinished write.
 */
#include "settings_data/Outcome.h"
#include "platform/dao/Dao.h"

#include <sqlite3.h>

namespace settings {

Outcome Outcome::failure(Kind kind, const QString& text, int errorNumber)
{
    Outcome o;
    o.kind = kind;
    o.text = text;
    o.errorNumber = errorNumber;
    return o;
}

Outcome Outcome::fromError(const dao::Error& e)
{
    Outcome o = failure(e.number() == dao::Error::TableNotFound ? Kind::TableMissing : Kind::DatabaseError,
                        e.description(), e.number());
    o.sqliteCode = e.sqliteCode();
    return o;
}

bool Outcome::damaged() const
{
    return kind == Kind::DatabaseError && dao::isDamagedCode(sqliteCode);
}

bool Outcome::held() const
{
    // SQLite extended result codes carry the primary code in the low byte, so extended busy and
    // locked codes count too.
    const int primary = sqliteCode & 0xff;
    return kind == Kind::DatabaseError && (primary == SQLITE_BUSY || primary == SQLITE_LOCKED);
}

bool Outcome::unfinishedWrite() const
{
    return kind == Kind::DatabaseError && errorNumber == dao::Error::UnfinishedWrite;
}

} // namespace settings
