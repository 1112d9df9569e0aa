/*
 * Builds the screen-position panel: two screen pictures, a marker below the screen in use, and one
 * button for each screen. Open reads whether the first screen is stored and moves the marker
 * there. A button works out that screen's left edge from the primary screen's width at click time,
 * stores it, and only then moves the marker.
 */
#include "settings3/panels/PositionPanel.h"

#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "settings3/StartPictures.h"
#include "settings_common/DisplayOptions.h"
#include "settings_common/StartSettings.h"

#include <QLabel>
#include <QPushButton>

namespace quevset3 {

PositionBox::PositionBox(SettingsProgram& program, std::function<int()> primaryScreenWidth, QWidget* parent)
    : StartPanel(program, QStringLiteral("BoxImpostazioni"), 4, QString(), parent),
      primaryScreenWidth_(std::move(primaryScreenWidth))
{
    Label1 = makeCaption(5, QStringLiteral("Porta la schermata impostazioni sul :"), {360, 480, 4815, 255});
    ImageScreen1 = ui::label(this, QStringLiteral("ImageScreen1"));
    ui::place(ImageScreen1, 600, 1080, 1935, 1455);
    // Each picture is made when the label is shown, at the label's current size.
    ui::setPixmapWhenShown(ImageScreen1, [l = ImageScreen1] { return screenPicture(QStringLiteral("1"), l->size()); });
    ImageScreen2 = ui::label(this, QStringLiteral("ImageScreen2"));
    ui::place(ImageScreen2, 3360, 1080, 1935, 1455);
    ui::setPixmapWhenShown(ImageScreen2, [l = ImageScreen2] { return screenPicture(QStringLiteral("2"), l->size()); });
    Image4 = ui::label(this, QStringLiteral("Image4"));
    ui::place(Image4, 840, 2640, 1455, 495);
    ui::setPixmapWhenShown(Image4, [l = Image4] { return markerPicture(l->size()); });
    const char* captions[] = {"Primo Schermo", "Secondo Schermo"};
    for (int i = 0; i < 2; ++i) {
        PosSchermo[size_t(i)] = ui::button(this, QStringLiteral("PosSchermo"), i, QString::fromUtf8(captions[i]),
                                           {840 + 2760.0 * i, 3480, 1455, 495});
        connect(PosSchermo[size_t(i)], &QPushButton::clicked, this, [this, i] { PosSchermo_Click(i); });
    }
}

void PositionBox::Open()
{
    // When nothing is read, the marker stays where it was built, at 840 under the first screen.
    if (const auto first = settings_common::readOnFirstScreen(program_, this))
        placeMarker(*first);
}

void PositionBox::placeMarker(bool firstScreen)
{
    // 840 and 3600 are the left edges of the two buttons, so the marker lines up above the chosen
    // button. Its top is kept.
    ui::move(Image4, firstScreen ? 840 : 3600, ui::topOf(Image4));
}

void PositionBox::PosSchermo_Click(int index)
{
    const auto left = settings_common::screenLeftFor(index, primaryScreenWidth_());
    // With no left edge or a failed save, the marker does not move.
    if (left && settings_common::saveScreenLeft(program_, *left, this))
        placeMarker(index == 0);
}

}  // namespace quevset3
