#pragma once
// The one-column lists of the content windows (decorations, YouTube titles): one row per record,
// the shown text from one field and a hidden value from another, and a row chosen again by its text.
#include <QString>

class QTableWidget;
namespace dao { class Recordset; }

namespace quevset3 {

// Replaces the grid's rows by the recordset's, from its first record: `textField` shown, `valueField`
// kept under Qt::UserRole.
void fillGridRows(QTableWidget* grid, dao::Recordset& rs, const QString& textField, const QString& valueField);

// Makes the row whose text is `text` (without regard to case; the last such row) the current one, or
// the first row when `text` is empty or not listed. Returns the row, -1 for an empty grid.
int chooseGridRow(QTableWidget* grid, const QString& text);

}  // namespace quevset3
