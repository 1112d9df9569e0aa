#include "settings3/display_content/GridRows.h"

#include "platform/dao/Dao.h"

#include <QTableWidget>

namespace quevset3 {

void fillGridRows(QTableWidget* grid, dao::Recordset& rs, const QString& textField, const QString& valueField)
{
    grid->setRowCount(0);
    int row = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++row) {
        grid->insertRow(row);
        auto* it = new QTableWidgetItem(rs.text(textField));
        it->setData(Qt::UserRole, rs.value(valueField));
        grid->setItem(row, 0, it);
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
