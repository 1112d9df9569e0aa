#pragma once
// A read-only grid bound to a data control's recordset: one row per record, the row clicked
// becomes the recordset's current row, and a refresh shows its current row (the first) selected.
#include <QTableView>

namespace dao { class RecordsetModel; }

namespace settings_common {

QTableView* makeBoundGrid(QWidget* parent, dao::RecordsetModel* model, int rowHeightTwips = 255);

}  // namespace settings_common
