/*
 * Reads or overwrites named fields in the first row of one table. Each call opens the database
 * file itself through openFirstRow, which refuses a table without rows with a RecordProblem
 * (NoCurrentRecord).
 */
#include "settings_common/SettingsRecord.h"

namespace settings_common {

namespace {

// db is handed back to the caller, so the caller holds the Database for as long as it uses the
// recordset.
std::unique_ptr<dao::Recordset> openFirstRow(const dao::DatabaseFile& file, const QString& table,
                                             std::shared_ptr<dao::Database>& db)
{
    // The file's wait from the open on, which reads the file already.
    db = file.open();
    auto rs = db->openRecordset(table);
    if (rs->eof())
        throw RecordProblem(dao::Error::NoCurrentRecord,
                            QStringLiteral("La tabella '%1' non contiene il suo record.").arg(table), table);
    return rs;
}

}  // namespace

QVariantMap readFirstRow(const dao::DatabaseFile& file, const QString& table, const QStringList& fields)
{
    std::shared_ptr<dao::Database> db;
    const auto rs = openFirstRow(file, table, db);
    QVariantMap values;
    for (const QString& field : fields) {
        settings::requireField(*rs, table, field);
        values.insert(field, rs->value(field));
    }
    return values;
}

void saveFirstRow(const dao::DatabaseFile& file, const QString& table, const FieldValues& values)
{
    std::shared_ptr<dao::Database> db;
    const auto rs = openFirstRow(file, table, db);
    // All fields are checked before edit(), so a missing field raises before any value is set.
    for (const auto& [field, value] : values)
        settings::requireField(*rs, table, field);
    rs->edit();
    for (const auto& [field, value] : values)
        rs->setValue(field, value);
    rs->update();
}

}  // namespace settings_common
