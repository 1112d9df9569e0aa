// The call-time panel: how long a call stays on the screen, in seconds.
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


void SplasModule::buildCallTimePanel()
{
    QGroupBox* box = makePanel(QStringLiteral("BoxImpostazioni"), CallTimePanel, QStringLiteral("TEMPO DI CHIAMATA"));
    auto* picture = ui::label(box, QStringLiteral("ImageTempo"));
    ui::place(picture, 360, 600, 1455, 1455);
    ui::setPixmapWhenShown(picture, [picture] { return hourglassPicture(picture->size()); });
    Label1[3] = ui::label(box, QStringLiteral("Label1"), 3, QStringLiteral("Tempo espresso in secondi circa..."),
                          {2040, 1080, 1815, 495});
    Label1[3]->setWordWrap(true);
    Label1[3]->installEventFilter(this);
    T1 = new QLineEdit(box);
    ui::name(T1, QStringLiteral("T1"));
    ui::place(T1, 3960, 1080, 1095, 450);
    T1->setFont(ui::designFont(12));
    T1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Salva2 = ui::button(box, QStringLiteral("Salva2"), -1, QStringLiteral("Salva Dati"), {3840, 4080, 1455, 495});
    connect(Salva2, &QPushButton::clicked, this, [this] { Salva2_Click(); });
}

void SplasModule::tempoc_Click()
{
    ShowSettingsPanel(QStringLiteral("Tempo di Chiamata"), QStringLiteral("2"), settingsPanel(CallTimePanel));
    if (const auto text = settings_common::readCallTimeText(program_, this))
        T1->setText(*text);
}

void SplasModule::Salva2_Click()
{
    // A refused entry stays in T1 for correction.
    settings_common::saveCallTime(program_, T1->text(), this);
}

}  // namespace quevset3
