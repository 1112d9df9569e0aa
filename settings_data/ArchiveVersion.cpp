/*
 * Reads the version's number and date from an open database or from a database file. A dao::Error
 * never leaves either function: the result is then empty or only partly filled.
 */
#include "settings_data/ArchiveVersion.h"

#include "platform/dao/Dao.h"

namespace settings {

ArchiveVersion readArchiveVersion(dao::Database& db)
{
    ArchiveVersion v;
    try {
        const std::unique_ptr<dao::Recordset> rs = db.openRecordset(QStringLiteral("versione"));
        // An empty table is not an error; both texts simply stay empty.
        if (rs->eof())
            return v;
        if (rs->hasField(QStringLiteral("numero")))
            v.number = rs->text(QStringLiteral("numero"));
        if (rs->hasField(QStringLiteral("data")))
            v.date = rs->text(QStringLiteral("data"));
    } catch (const dao::Error&) {
        // What was read before the failure stays; the rest is empty.
    }
    return v;
}

ArchiveVersion readArchiveVersion(const dao::DatabaseFile& file)
{
    try {
        const std::shared_ptr<dao::Database> db = file.open();
        return readArchiveVersion(*db);
    } catch (const dao::Error&) {
        return {};
    }
}

} // namespace settings
