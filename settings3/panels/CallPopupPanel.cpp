// The call pop-up panel (whether the display server shows its call notice), and the automatic start
// box, which is stored in the same settings row.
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

void SplasModule::buildCallPopupPanel()
{
    QGroupBox* box = makePanel(QStringLiteral("BoxImpostazioni"), CallPopupPanel, QStringLiteral("AVVISO DI CHIAMATA"));
    Label1[4] = ui::label(box, QStringLiteral("Label1"), 4,
                          QStringLiteral("Utilizzare schermata di avviso durante la gestione della coda nel "
                                         "Modulo Server"),
                          {600, 720, 4335, 495});
    Label1[4]->setWordWrap(true);
    Label1[4]->installEventFilter(this);
    const char* captions[] = {" SI", " NO"};
    for (int j = 0; j < 2; ++j) {
        const int index = 3 + j;
        auto* rb = new QRadioButton(QString::fromUtf8(captions[j]), box);
        ui::name(rb, QStringLiteral("RB1"), index);
        ui::place(rb, 1800 + 1080 * j, 1560, 735, 375);
        connect(rb, &QRadioButton::clicked, this, [this, index] { RB1_Click(index); });
        RB1[size_t(index)] = rb;
    }
    SalvaDati3 = ui::button(box, QStringLiteral("SalvaDati3"), -1, QStringLiteral("Salva Dati"),
                            {3840, 4080, 1455, 495});
    connect(SalvaDati3, &QPushButton::clicked, this, [this] { SalvaDati3_Click(); });
    PushButton4 = ui::button(box, QStringLiteral("PushButton4"), -1, QStringLiteral("Sfondo pannello di chiamata"),
                             {240, 4080, 2655, 495});
    connect(PushButton4, &QPushButton::clicked, this, [this] { PushButton4_Click(); });
}

void SplasModule::Avviso_Click()
{
    ShowSettingsPanel(QStringLiteral("Avviso di Chiamata"), QStringLiteral("3"), settingsPanel(CallPopupPanel));
    const auto stored = settings_common::readCallPopup(program_, this);
    if (stored && stored->has_value())
        selectOption({RB1[3], RB1[4]}, **stored ? 0 : 1);
    // Null (or a failure, already told) leaves the options as they were.
}

void SplasModule::SalvaDati3_Click()
{
    if (RB1[3]->isChecked())
        settings_common::saveCallPopup(program_, true, this);
    else if (RB1[4]->isChecked())
        settings_common::saveCallPopup(program_, false, this);
}

void SplasModule::cbAutoaccensioneFE_Click()
{
    const bool ticked = cbAutoaccensioneFE->isChecked();
    if (!settings_common::saveSettings(program_, kAvviso, {{QStringLiteral("FontBold"), ticked ? -1 : 0}}, this))
        cbAutoaccensioneFE->setChecked(!ticked);   // the box shows what is stored
}

}  // namespace quevset3
