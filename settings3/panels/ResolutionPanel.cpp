// The screen-size panel: the three screen resolutions of the waiting-room screen; a choice is stored at once.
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


void SplasModule::buildResolutionPanel()
{
    QGroupBox* box = makePanel(QStringLiteral("BoxImpostazioni"), ResolutionPanel);
    Label1[1] = ui::label(box, QStringLiteral("Label1"), 1,
                          QStringLiteral("Scegliere quali Risoluzione Video adoperare per lo schermo di FrontEnd "
                                         "della sala d'attesa"),
                          {360, 480, 4815, 615});
    Label1[1]->setWordWrap(true);
    Label1[1]->installEventFilter(this);
    const char* captions[] = {" Risoluzione 1024 x 768 (TV plasma)", " Risoluzione 1366 x 768 (TV LCD)",
                              " Risoluzione 1920x 1080 (TV Full-HD)"};
    for (int i = 0; i < 3; ++i) {
        auto* rb = new QRadioButton(QString::fromUtf8(captions[i]), box);
        ui::name(rb, QStringLiteral("RB1"), i);
        ui::place(rb, 720, 1440 + 540 * i, 4215, 375);
        connect(rb, &QRadioButton::clicked, this, [this, i] { RB1_Click(i); });
        RB1[size_t(i)] = rb;
    }
    auto* picture = ui::label(box, QStringLiteral("ImageRisoluzione"));
    ui::place(picture, 1800, 3240, 1935, 1335);
    ui::setPixmapWhenShown(picture, [picture] { return screenPicture(QString(), picture->size()); });
    selectOption({RB1[0], RB1[1], RB1[2]}, storedScreenSize_ - 1);   // as read at start, or last saved
}

void SplasModule::ShowResolutionPanel()
{
    ShowSettingsPanel(QStringLiteral("Risoluzione Video (Monitor/TV)"), QStringLiteral("0"),
                      settingsPanel(ResolutionPanel));
}

void SplasModule::selectScreenSize(int code)
{
    storedScreenSize_ = code;
    if (RB1[0])
        selectOption({RB1[0], RB1[1], RB1[2]}, code - 1);
}

void SplasModule::RB1_Click(int index)
{
    // Only the screen-size options write, and each writes only MisuraFormWH; " SI" / " NO" are
    // written by "Salva Dati" of their own panel.
    if (index < 0 || index > 2)
        return;
    const int code = SelectedScreenSize();
    if (code == 0)
        return;
    if (settings_common::saveScreenSize(program_, code, this))
        storedScreenSize_ = code;
    else
        selectScreenSize(storedScreenSize_);
}

}  // namespace quevset3
