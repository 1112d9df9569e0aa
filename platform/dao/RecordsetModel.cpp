/*
 * Shows the rows of a DataControl's recordset to Qt views, one model column per configured field
 * name. The row count is held in rows_ and taken again only on construction and on the control's
 * refreshed signal, which resets the model. Cells are read by row index through valueAt, and the
 * current row follows the recordset's absolute position.
 */
#include "platform/dao/RecordsetModel.h"

namespace dao {

RecordsetModel::RecordsetModel(DataControl* control, std::vector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), control_(control), columns_(std::move(columns))
{
    connect(control, &DataControl::refreshed, this, &RecordsetModel::reload);
    if (control->hasRecordset())
        rows_ = control->recordset().recordCount();
}

void RecordsetModel::reload()
{
    beginResetModel();
    // rows_ is a snapshot: rowCount reports it rather than the live count, which is why data
    // checks the row against recordCount again.
    rows_ = control_ && control_->hasRecordset() ? control_->recordset().recordCount() : 0;
    endResetModel();
    // Sent after the reset so that views re-select the recordset's position, or -1 when no row is
    // current.
    emit currentRowChanged(currentRow());
}

int RecordsetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int RecordsetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_ || index.column() >= int(columns_.size()) || !control_
        || !control_->hasRecordset())
        return {};
    const Column& col = columns_[size_t(index.column())];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(col.alignment);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    Recordset& rs = control_->recordset();
    // The field is looked up by name on each call, ignoring case; a name the recordset lacks gives
    // an empty cell.
    const int field = rs.fieldIndex(col.field);
    if (field < 0 || index.row() >= rs.recordCount())
        return {};
    QVariant v;
    try {
        v = rs.valueAt(index.row(), field);   // a paged recordset reads the row's page now
    } catch (const Error&) {
        return {};   // the file cannot be read now (locked, gone): the cell stays empty
    }
    if (role == Qt::EditRole)
        return v;
    if (!v.isValid())
        return QString();
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime when = v.toDateTime();
        QString text = when.toString(QStringLiteral("dd/MM/yyyy"));
        // A time of exactly midnight shows only the day part, as Recordset::text formats it.
        if (when.time() != QTime(0, 0))
            text += when.toString(QStringLiteral(" hh:mm:ss"));
        return text;
    }
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    return v.toString();
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < int(columns_.size()))
        return columns_[size_t(section)].header;
    return QAbstractTableModel::headerData(section, orientation, role);
}

int RecordsetModel::currentRow() const
{
    if (!control_ || !control_->hasRecordset())
        return -1;
    return control_->recordset().absolutePosition();
}

void RecordsetModel::setCurrentRow(int row)
{
    if (!control_ || !control_->hasRecordset() || row < 0 || row >= rows_)
        return;
    // Moving cancels any AddNew or Edit in progress on the recordset; a row below rows_ but past a
    // recordset that has since shrunk throws NoCurrentRecord here.
    control_->recordset().setAbsolutePosition(row);
    emit currentRowChanged(row);
}

} // namespace dao
