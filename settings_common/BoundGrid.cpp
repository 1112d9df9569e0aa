/*
 * Builds the read-only grid over a recordset model and keeps the grid's current row and the
 * model's current row in step. Each direction checks whether the other side already shows that
 * row, so the echo of one change does not set the same row again.
 */
#include "settings_common/BoundGrid.h"

#include "platform/dao/RecordsetModel.h"
#include "platform/ui/Twips.h"

#include <QHeaderView>

namespace settings_common {

QTableView* makeBoundGrid(QWidget* parent, dao::RecordsetModel* model, int rowHeightTwips)
{
    auto* grid = new QTableView(parent);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setDefaultSectionSize(ui::toPixels(rowHeightTwips));
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                     [model](const QModelIndex& current, const QModelIndex&) {
                         // An invalid index, as when the selection is cleared, leaves the model's
                         // current row alone.
                         if (current.isValid() && current.row() != model->currentRow())
                             model->setCurrentRow(current.row());
                     });
    QObject::connect(model, &dao::RecordsetModel::currentRowChanged, grid, [grid, model](int row) {
        // A row outside 0 to rowCount - 1, such as -1 for no current record, leaves the grid's
        // selection as it is.
        if (row >= 0 && row < model->rowCount() && grid->currentIndex().row() != row)
            grid->setCurrentIndex(model->index(row, 0));
    });
    return grid;
}

}  // namespace settings_common
