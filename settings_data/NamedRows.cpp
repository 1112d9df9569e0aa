#include "settings_data/NamedRows.h"

#include "platform/dao/DataControl.h"
#include "platform/dao/RecordsetModel.h"
#include "settings_data/NameRules.h"

namespace settings {

const NamedTable kOperatorTable{"Utenti", "nominativo", "percorsofoto", "nominativo"};
const NamedTable kRadioTable{"Radio", "nomeradio", "PercorsoURL", "NomeRadio"};

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// The list's record source: every row, in name order.
QString listSource(const NamedTable& table)
{
    return QStringLiteral("Select * from %1 order by [%2]").arg(field(table.table), field(table.sortField));
}

// The list on a connection opened now, so on the file as it is on disk at this moment: another
// program may have replaced it (a copy renamed over it) since the grid's rows were read, and a
// connection kept from that read would still hold the file it replaced.
std::unique_ptr<dao::Recordset> openList(const dao::DatabaseFile& file, const NamedTable& table)
{
    return file.open()->openRecordset(listSource(table));
}

// Stands `rs` (the list as the file holds it now) on the row the grid showed at `row` under
// `name`: that row when it still holds the name exactly, else the row holding exactly that name,
// else the row holding the name under the list's rule; false when none does (another program
// deleted or renamed it meanwhile). The exact text comes first because the file may hold names
// that the rule takes as one: its unique index folds A..Z only, so another program (the sqlite3
// tool) can store "NICOLÒ" beside "Nicolò", and the rule alone would stand on whichever comes first.
bool standOn(dao::Recordset& rs, const NamedTable& table, int row, const QString& name)
{
    const QString nameField = field(table.nameField);
    const int rows = rs.recordCount();
    if (row >= 0 && row < rows) {
        rs.setAbsolutePosition(row);
        if (rs.text(nameField) == name)
            return true;
    }
    const int column = rs.fieldIndex(nameField);
    for (int r = 0; r < rows; ++r) {
        if (rs.valueAt(r, column).toString() == name) {
            rs.setAbsolutePosition(r);
            return true;
        }
    }
    return rs.findFirst(QStringLiteral("[%1] = ?").arg(nameField), {name});
}

}  // namespace

std::optional<QString> findStoredName(const dao::DatabaseFile& file, const NamedTable& table, const QString& name)
{
    auto db = file.open();
    auto rs = db->openRecordset(field(table.table));
    // The criterion compares under the database's name rule (case does not count, accents do);
    // the name itself is a bound value, never a pattern.
    const QString nameField = field(table.nameField);
    if (!rs->findFirst(QStringLiteral("[%1] = ?").arg(nameField), {name}))
        return std::nullopt;
    return rs->text(nameField);
}

NamedRows::NamedRows(dao::DatabaseFile file, const NamedTable& table, const QString& nameHeader,
                     const QString& secondHeader, QObject* parent)
    : BoundRows({{field(table.nameField), nameHeader}, {field(table.secondField), secondHeader}}, parent),
      file_(std::move(file)), table_(table)
{
    control_->setObjectName(QStringLiteral("Data1"));
    connect(model_, &dao::RecordsetModel::currentRowChanged, this, &NamedRows::currentRowChanged);
}

NamedRows::~NamedRows() = default;

void NamedRows::read()
{
    // A fresh connection each time: the list shows the file as it is now (a file replaced or
    // removed meanwhile), not as an older handle saw it.
    control_->close();
    try {
        control_->setDatabase(file_);
        control_->setRecordSource(listSource(table_));
        control_->refresh();
    } catch (const dao::Error&) {
        control_->close();
        model_->reload();
        throw;
    }
}

QString NamedRows::currentName() const
{
    return currentText(field(table_.nameField));
}

QString NamedRows::currentSecond() const
{
    return currentText(field(table_.secondField));
}

bool NamedRows::selectName(const QString& name)
{
    // The very name first: the file may hold two names the rule takes as one ("NICOLÒ" beside
    // "Nicolò", stored by another program), and the one just saved is the one to show chosen.
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (model_->data(model_->index(row, 0), Qt::EditRole).toString() == name) {
            setCurrentRow(row);
            return true;
        }
    }
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (SameName(model_->data(model_->index(row, 0), Qt::EditRole).toString(), name)) {
            setCurrentRow(row);
            return true;
        }
    }
    return false;
}

bool NamedRows::nameTaken(const QString& name, bool changingCurrent) const
{
    // The table as it stands now, not as the grid last read it.
    if (!findStoredName(file_, table_, name))
        return false;
    // A changed row may keep its own name, in another case too.
    return !(changingCurrent && SameName(name, currentName()));
}

void NamedRows::write(dao::Recordset& rs, bool addNew, const QString& name, const QString& second) const
{
    if (addNew)
        rs.addNew();
    else
        rs.edit();
    try {
        rs.setValue(field(table_.nameField), name);
        rs.setValue(field(table_.secondField), second);
        rs.update();
    } catch (...) {
        rs.cancelUpdate();
        throw;
    }
}

void NamedRows::add(const QString& name, const QString& second)
{
    write(*openList(file_, table_), true, name, second);
}

bool NamedRows::changeCurrent(const QString& name, const QString& second)
{
    if (currentRow() < 0)   // the row went away meanwhile: nothing to change
        return false;
    const auto rs = openList(file_, table_);
    if (!standOn(*rs, table_, currentRow(), currentName()))
        throw dao::Error(dao::Error::RecordDeleted, QStringLiteral("Record eliminato da un altro programma."));
    write(*rs, false, name, second);
    return true;
}

void NamedRows::removeCurrent()
{
    if (currentRow() < 0)
        return;
    const auto rs = openList(file_, table_);
    // A row another program deleted already is gone all the same.
    if (standOn(*rs, table_, currentRow(), currentName()))
        rs->remove();
}

}  // namespace settings
