#pragma once
// The one-column lists of the content windows (decorations, YouTube titles): one row per stored
// row, the shown text and a hidden value, and a row chosen again by its text.
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

class QTableWidget;

namespace quevset3 {

// A row of such a list: the text shown and the value kept under Qt::UserRole.
using GridRow = std::pair<QString, QVariant>;

// Replaces the grid's rows by `rows`, in their order.
void fillGridRows(QTableWidget* grid, const std::vector<GridRow>& rows);

// Makes the row whose text is `text` (without regard to case; the last such row) the current one, or
// the first row when `text` is empty or not listed. Returns the row, -1 for an empty grid.
int chooseGridRow(QTableWidget* grid, const QString& text);

}  // namespace quevset3
