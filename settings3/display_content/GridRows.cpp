/*
 * Fills the one-column grids and chooses a row in them. fillGridRows rebuilds the rows from (text,
 * value) pairs, storing each value under Qt::UserRole. chooseGridRow then makes a row current by
 * its text, so callers fill first and choose after.
 */
#include "settings3/display_content/GridRows.h"

#include <QTableWidget>

namespace quevset3 {

void fillGridRows(QTableWidget* grid, const std::vector<GridRow>& rows)
{
    grid->setRowCount(0);
    int row = 0;
    for (const auto& [text, value] : rows) {
        grid->insertRow(row);
        auto* it = new QTableWidgetItem(text);
        it->setData(Qt::UserRole, value);
        grid->setItem(row++, 0, it);
    }
}

int chooseGridRow(QTableWidget* grid, const QString& text)
{
    int chosen = grid->rowCount() > 0 ? 0 : -1;
    for (int r = 0; r < grid->rowCount() && !text.isEmpty(); ++r)
        if (grid->item(r, 0)->text().compare(text, Qt::CaseInsensitive) == 0)
            chosen = r;
    if (chosen >= 0)
        grid->setCurrentCell(chosen, 0);
    return chosen;
}

}  // namespace quevset3
