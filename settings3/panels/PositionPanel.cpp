// The screen-position panel: the first or the second screen, the chosen one marked under its picture.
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


void SplasModule::buildPositionPanel()
{
    QGroupBox* box = makePanel(QStringLiteral("BoxImpostazioni"), PositionPanel);
    Label1[5] = ui::label(box, QStringLiteral("Label1"), 5, QStringLiteral("Porta la schermata impostazioni sul :"),
                          {360, 480, 4815, 255});
    Label1[5]->setWordWrap(true);
    Label1[5]->installEventFilter(this);
    ImageScreen1 = ui::label(box, QStringLiteral("ImageScreen1"));
    ui::place(ImageScreen1, 600, 1080, 1935, 1455);
    ui::setPixmapWhenShown(ImageScreen1, [l = ImageScreen1] { return screenPicture(QStringLiteral("1"), l->size()); });
    ImageScreen2 = ui::label(box, QStringLiteral("ImageScreen2"));
    ui::place(ImageScreen2, 3360, 1080, 1935, 1455);
    ui::setPixmapWhenShown(ImageScreen2, [l = ImageScreen2] { return screenPicture(QStringLiteral("2"), l->size()); });
    Image4 = ui::label(box, QStringLiteral("Image4"));
    ui::place(Image4, 840, 2640, 1455, 495);
    ui::setPixmapWhenShown(Image4, [l = Image4] { return markerPicture(l->size()); });
    const char* captions[] = {"Primo Schermo", "Secondo Schermo"};
    for (int i = 0; i < 2; ++i) {
        PosSchermo[size_t(i)] = ui::button(box, QStringLiteral("PosSchermo"), i, QString::fromUtf8(captions[i]),
                                           {840 + 2760.0 * i, 3480, 1455, 495});
        connect(PosSchermo[size_t(i)], &QPushButton::clicked, this, [this, i] { PosSchermo_Click(i); });
    }
}

void SplasModule::Position_Click()
{
    ShowSettingsPanel(QStringLiteral("Posizione Schermi"), QStringLiteral("4"), settingsPanel(PositionPanel));
    if (const auto first = settings_common::readOnFirstScreen(program_, this))
        placeMarker(*first);
}

void SplasModule::placeMarker(bool firstScreen)
{
    ui::move(Image4, firstScreen ? 840 : 3600, ui::topOf(Image4));
}

void SplasModule::PosSchermo_Click(int index)
{
    if (index != 0 && index != 1)
        return;
    const int left = index == 0 ? 0 : settings_common::secondScreenLeft(primaryScreenWidth());
    if (settings_common::saveScreenLeft(program_, left, this))
        placeMarker(index == 0);
}

}  // namespace quevset3
