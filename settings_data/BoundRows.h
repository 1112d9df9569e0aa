#pragma once
// What a store of settings rows hands a grid: a data control on its rows and the grid's model over
// it, the grid's current row being the store's. The stores of the chime list, the operators and
// radio stations, and the weather towns are made on it.
#include "platform/dao/RecordsetModel.h"

#include <QObject>
#include <QString>
#include <vector>

namespace settings {

class BoundRows : public QObject {
public:
    ~BoundRows() override;

    int rowCount() const;
    int currentRow() const;   // -1 without one
    void setCurrentRow(int row);

protected:
    // The rows shown in `columns` (field, header); nothing is read yet.
    BoundRows(std::vector<dao::RecordsetModel::Column> columns, QObject* parent);
    // The current row's text of `field`; "" without a current row.
    QString currentText(const QString& field) const;

    dao::DataControl* control_;
    dao::RecordsetModel* model_;
};

}  // namespace settings
