/*
 * Pairs a data control with a recordset model built on it, both parented to this object. Counts
 * and texts come from the control's recordset; the current row comes through the model.
 */
#include "settings_data/BoundRows.h"

namespace settings {

BoundRows::BoundRows(std::vector<dao::RecordsetModel::Column> columns, QObject* parent)
    : QObject(parent), control_(new dao::DataControl(this)),
      model_(new dao::RecordsetModel(control_, std::move(columns), this))
{
}

BoundRows::~BoundRows() = default;

int BoundRows::rowCount() const
{
    return control_->hasRecordset() ? control_->recordset().recordCount() : 0;
}

int BoundRows::currentRow() const
{
    return model_->currentRow();
}

void BoundRows::setCurrentRow(int row)
{
    model_->setCurrentRow(row);
}

QString BoundRows::currentText(const QString& field) const
{
    // Without a recordset or a current row, nothing is read from the recordset.
    if (!control_->hasRecordset() || currentRow() < 0)
        return {};
    return control_->recordset().text(field);
}

}  // namespace settings
