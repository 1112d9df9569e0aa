#include "settings_data/ChimeRows.h"

#include "platform/dao/DataControl.h"
#include "platform/dao/RecordsetModel.h"
#include "settings_data/RecordProblem.h"

namespace settings {

const QString ChimeRows::kTable = QStringLiteral("DinDon");
const QString ChimeRows::kField = QStringLiteral("dindon");

namespace {

void requireField(const dao::Recordset& rs)
{
    if (!rs.hasField(ChimeRows::kField))
        throw RecordProblem(dao::Error::ItemNotFound, QStringLiteral("Campo 'dindon' non presente."), ChimeRows::kTable,
                            ChimeRows::kField);
}

// The table on a connection of its own, opened now.
std::unique_ptr<dao::Recordset> openTable(const dao::DatabaseFile& file, std::shared_ptr<dao::Database>& db)
{
    // The file's wait from the open on, which reads the file already.
    db = file.open();
    auto rs = db->openRecordset(ChimeRows::kTable);
    requireField(*rs);
    return rs;
}

}  // namespace

ChimeRows::ChimeRows(dao::DatabaseFile file, const QString& header, QObject* parent)
    : BoundRows({{kField, header}}, parent), file_(std::move(file))
{
}

ChimeRows::~ChimeRows() = default;

void ChimeRows::read()
{
    // Always a fresh connection: the list shows the file as it is now, not as an older handle saw it.
    control_->close();
    control_->setDatabase(file_);
    control_->setRecordSource(kTable);
    control_->refresh();
    requireField(control_->recordset());
}

QString ChimeRows::currentPath() const
{
    if (!control_->hasRecordset())
        return {};
    const dao::Recordset& rs = control_->recordset();
    if (rs.eof() || rs.bof() || !rs.hasField(kField))
        return {};
    return rs.text(kField);
}

void ChimeRows::add(const QString& path) const
{
    std::shared_ptr<dao::Database> db;
    auto rs = openTable(file_, db);
    rs->addNew();
    rs->setValue(kField, path);
    rs->update();
}

void ChimeRows::remove(int row, const QString& path) const
{
    std::shared_ptr<dao::Database> db;
    auto rs = openTable(file_, db);
    bool found = false;
    if (row >= 0 && row < rs->recordCount()) {
        rs->setAbsolutePosition(row);
        found = rs->text(kField) == path;
    }
    if (!found)
        found = rs->findFirst(QStringLiteral("[dindon] = ?"), {path});
    if (found)
        rs->remove();
}

}  // namespace settings
