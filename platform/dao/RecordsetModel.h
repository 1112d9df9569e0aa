#pragma once
// A table model over a data control's recordset, for the grids bound to data controls: chosen
// fields as columns under given headers, one row per record, re-read at every refresh of the
// control. The current row of the grid is the recordset's current row.
#include "platform/dao/DataControl.h"
#include <QAbstractTableModel>
#include <QPointer>
#include <vector>

namespace dao {

class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;     // field name, matched without regard to case
        QString header;    // column caption
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    };

    RecordsetModel(DataControl* control, std::vector<Column> columns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // DisplayRole: the value as text (dates dd/MM/yyyy, with the time when not midnight; Null
    // as empty text); EditRole: the value itself; TextAlignmentRole: the column's alignment.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The recordset's current row (-1 without one) and a move to another row (a click on the grid).
    int currentRow() const;
    void setCurrentRow(int row);

    // Re-reads the rows after the recordset changed without a refresh (Edit/AddNew/Delete).
    void reload();

signals:
    void currentRowChanged(int row);

private:
    QPointer<DataControl> control_;
    std::vector<Column> columns_;
    int rows_ = 0;
};

} // namespace dao
