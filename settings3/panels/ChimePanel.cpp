// The chime panel: the list of chimes, the default one, and whether the call chime is used.
#include "settings3/SplasModule.h"
#include "settings3/panels/StartPanelParts.h"

#include "platform/dao/RecordsetModel.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "settings3/StartPictures.h"
#include "settings_common/BoundGrid.h"
#include "settings_common/ChimeList.h"
#include "settings_common/DisplayOptions.h"
#include "settings_common/SettingsProgram.h"
#include "settings_common/SettingsStore.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace quevset3 {

using start_panels::kAvviso;

void SplasModule::buildChimePanel()
{
    QGroupBox* box = makePanel(QStringLiteral("BoxImpostazioni"), ChimePanel);
    CCK = new QCheckBox(QStringLiteral(" Utilzza DinDon"), box);
    ui::name(CCK, QStringLiteral("CCK"));
    ui::place(CCK, 240, 300, 2535, 315);
    connect(CCK, &QCheckBox::clicked, this, [this] { CCK_Click(); });

    Data3 = new settings_common::ChimeList(program_, this);
    Data3->data()->setObjectName(QStringLiteral("Data3"));
    gridDD = settings_common::makeBoundGrid(box, Data3->model());
    ui::name(gridDD, QStringLiteral("gridDD"));
    ui::place(gridDD, 120, 720, 5295, 3135);

    const char* captions[] = {"", "Predefinito !", "Cancella", "Nuovo", "Prova il DinDon"};
    const double lefts[] = {0, 120, 1560, 2760, 3840};
    const double widths[] = {0, 1335, 1095, 975, 1575};
    for (int i = 1; i <= 4; ++i) {
        btnDD[size_t(i)] = ui::button(box, QStringLiteral("btnDD"), i, QString::fromUtf8(captions[i]),
                                      {lefts[i], 4080, widths[i], 495});
        connect(btnDD[size_t(i)], &QPushButton::clicked, this, [this, i] { btnDD_Click(i); });
    }
}

void SplasModule::PushButton1_Click()
{
    ShowSettingsPanel(QStringLiteral("Gestione Din Don"), QStringLiteral("99"), settingsPanel(ChimePanel));
    if (!Data3->load())
        return;
    gridDD->setColumnWidth(0, gridDD->viewport()->width());
    const auto avviso = settings_common::readSettings(program_, kAvviso, {QStringLiteral("Tipo")}, this);
    CCK->setChecked(avviso && avviso->value(QStringLiteral("Tipo")).isValid()
                    && avviso->value(QStringLiteral("Tipo")).toInt() == 3);
}

void SplasModule::CCK_Click()
{
    const bool ticked = CCK->isChecked();
    if (!settings_common::saveSettings(program_, kAvviso, {{QStringLiteral("Tipo"), ticked ? 3 : 1}}, this))
        CCK->setChecked(!ticked);
}

void SplasModule::btnDD_Click(int index)
{
    switch (index) {
    case 1: Data3->setDefault(); break;
    case 2: Data3->removeSelected(); break;
    case 3: Data3->add(); break;
    case 4: PlayChimePreview(); break;
    default: break;
    }
}

void SplasModule::PlayChimePreview()
{
    Data3->preview();
}

}  // namespace quevset3
