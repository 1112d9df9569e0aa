#pragma once
// A settings table that lacks its row or one of its fields: a dao::Error that also tells which, so
// that the window reporting it can name the table and the field.
#include "platform/dao/Dao.h"

#include <QString>
#include <utility>

namespace settings {

class RecordProblem : public dao::Error {
public:
    RecordProblem(int number, const QString& description, QString table, QString field = {})
        : dao::Error(number, description), table_(std::move(table)), field_(std::move(field)) {}
    QString table() const { return table_; }
    QString field() const { return field_; }   // empty when the row is missing
private:
    QString table_;
    QString field_;
};

// Raises the RecordProblem of a missing field when the row read from `table` has no `field`.
inline void requireField(const dao::Recordset& rs, const QString& table, const QString& field)
{
    if (!rs.hasField(field))
        throw RecordProblem(dao::Error::ItemNotFound,
                            QStringLiteral("Campo '%1' non presente nella tabella '%2'.").arg(field, table), table,
                            field);
}

}  // namespace settings
