#include "settings_common/SettingsRecord.h"

namespace settings_common {

namespace {

std::unique_ptr<dao::Recordset> openFirstRow(const QString& file, const QString& table, int busyTimeoutMs,
                                             std::shared_ptr<dao::Database>& db)
{
    // The caller's wait from the open on, which reads the file already.
    db = dao::Database::open(file, busyTimeoutMs);
    auto rs = db->openRecordset(table);
    if (rs->eof())
        throw RecordProblem(dao::Error::NoCurrentRecord,
                            QStringLiteral("La tabella '%1' non contiene il suo record.").arg(table), table);
    return rs;
}

}  // namespace

QVariantMap readFirstRow(const QString& file, const QString& table, const QStringList& fields, int busyTimeoutMs)
{
    std::shared_ptr<dao::Database> db;
    const auto rs = openFirstRow(file, table, busyTimeoutMs, db);
    QVariantMap values;
    for (const QString& field : fields) {
        settings::requireField(*rs, table, field);
        values.insert(field, rs->value(field));
    }
    return values;
}

void saveFirstRow(const QString& file, const QString& table, const FieldValues& values, int busyTimeoutMs)
{
    std::shared_ptr<dao::Database> db;
    const auto rs = openFirstRow(file, table, busyTimeoutMs, db);
    for (const auto& [field, value] : values)
        settings::requireField(*rs, table, field);
    rs->edit();
    for (const auto& [field, value] : values)
        rs->setValue(field, value);
    rs->update();
}

}  // namespace settings_common
