/*
 * Builds the chime panel around a ChimeList that holds the chimes and their model. The grid shows
 * that model, the four buttons hand their actions to the list, and the check box writes the use
 * flag at each change. Open loads the list, and it sets the column width and the tick only after a
 * successful load.
 */
#include "settings3/panels/ChimePanel.h"

#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "platform/dao/DataControl.h"
#include "settings_common/BoundGrid.h"
#include "settings_common/ChimeList.h"
#include "settings_common/StartSettings.h"
#include "settings_common/StartWindow.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableView>

namespace quevset3 {

ChimeBox::ChimeBox(SettingsProgram& program, QWidget* parent)
    : StartPanel(program, QStringLiteral("BoxImpostazioni"), 8, QString(), parent)
{
    CCK = new QCheckBox(QStringLiteral(" Utilzza DinDon"), this);
    ui::name(CCK, QStringLiteral("CCK"));
    ui::place(CCK, 240, 300, 2535, 315);
    // A tick however given (click, space bar, an accessibility client, code) stores; one per change.
    connect(CCK, &QCheckBox::toggled, this, [this] { CCK_Click(); });

    // The list is created before the grid because the grid is bound to its model.
    Data3 = new settings_common::ChimeList(program_, this);
    Data3->data()->setObjectName(QStringLiteral("Data3"));
    gridDD = settings_common::makeBoundGrid(this, Data3->model());
    ui::name(gridDD, QStringLiteral("gridDD"));
    ui::place(gridDD, 120, 720, 5295, 3135);

    // These arrays are indexed 1 to 4 to match btnDD's control indices. Slot 0 is a placeholder,
    // and btnDD[0] stays nullptr.
    const char* captions[] = {"", "Predefinito !", "Cancella", "Nuovo", "Prova il DinDon"};
    const double lefts[] = {0, 120, 1560, 2760, 3840};
    const double widths[] = {0, 1335, 1095, 975, 1575};
    for (int i = 1; i <= 4; ++i) {
        btnDD[size_t(i)] = ui::button(this, QStringLiteral("btnDD"), i, QString::fromUtf8(captions[i]),
                                      {lefts[i], 4080, widths[i], 495});
        connect(btnDD[size_t(i)], &QPushButton::clicked, this, [this, i] { btnDD_Click(i); });
    }
}

void ChimeBox::Open()
{
    // A failed load stops here, leaving the column width and CCK as they were.
    if (!Data3->load())
        return;
    // The single column is stretched to the viewport's width so the chime names fill the grid.
    gridDD->setColumnWidth(0, gridDD->viewport()->width());
    // An unreadable or missing flag shows as unticked.
    settings_common::showTicked(CCK, settings_common::readChimeUsed(program_, this).value_or(false));
}

void ChimeBox::CCK_Click()
{
    const bool ticked = CCK->isChecked();
    if (!settings_common::saveChimeUsed(program_, ticked, this))
        settings_common::showTicked(CCK, !ticked);   // the box shows what is stored
}

void ChimeBox::btnDD_Click(int index)
{
    // Index 0, or any value above 4, does nothing.
    switch (index) {
    case 1: Data3->setDefault(); break;
    case 2: Data3->removeSelected(); break;
    case 3: Data3->add(); break;
    case 4: PlayChimePreview(); break;
    default: break;
    }
}

void ChimeBox::PlayChimePreview()
{
    Data3->preview();
}

}  // namespace quevset3
