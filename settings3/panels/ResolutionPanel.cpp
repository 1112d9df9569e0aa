/*
 * Builds the screen-size panel: three options and a picture, with the size read at load selected
 * when the panel is built. A click stores its size code at once. stored_ keeps the last size known
 * to be stored, so a failed save can reselect it.
 */
#include "settings3/panels/ResolutionPanel.h"

#include "platform/ui/OptionButton.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "settings3/StartPictures.h"
#include "settings_common/DisplayOptions.h"

#include <QLabel>
#include <QRadioButton>

namespace quevset3 {

ResolutionBox::ResolutionBox(SettingsProgram& program, int stored, QWidget* parent)
    : StartPanel(program, QStringLiteral("BoxImpostazioni"), 0, QString(), parent)
{
    Label1 = makeCaption(1,
                         QStringLiteral("Scegliere quali Risoluzione Video adoperare per lo schermo di FrontEnd "
                                        "della sala d'attesa"),
                         {360, 480, 4815, 615});
    const char* captions[] = {" Risoluzione 1024 x 768 (TV plasma)", " Risoluzione 1366 x 768 (TV LCD)",
                              " Risoluzione 1920x 1080 (TV Full-HD)"};
    for (int i = 0; i < 3; ++i) {
        auto* rb = new ui::OptionButton(QString::fromUtf8(captions[i]), this);
        ui::name(rb, QStringLiteral("RB1"), i);
        ui::place(rb, 720, 1440 + 540 * i, 4215, 375);
        connect(rb, &ui::OptionButton::Click, this, [this, i] { RB1_Click(i); });
        RB1[size_t(i)] = rb;
    }
    auto* picture = ui::label(this, QStringLiteral("ImageRisoluzione"));
    ui::place(picture, 1800, 3240, 1935, 1335);
    ui::setPixmapWhenShown(picture, [picture] { return screenPicture(QString(), picture->size()); });
    // The code maps to option code-1, so 3 selects the third option and 0 gives -1, which selects
    // none.
    showSize(stored);
}

void ResolutionBox::showSize(int code)
{
    stored_ = code;
    selectOption({RB1[0], RB1[1], RB1[2]}, code - 1);
}

void ResolutionBox::RB1_Click(int index)
{
    // Each option writes only MisuraFormWH.
    if (index < 0 || index > 2)
        return;
    // Options 0..2 are stored as codes 1..3. For example, option 2 (1920 x 1080) is stored as 3.
    const int code = index + 1;
    // On failure, showSize reselects the stored option. It runs no click handler, so the
    // reselection triggers no second save.
    if (settings_common::saveScreenSize(program_, code, this))
        stored_ = code;
    else
        showSize(stored_);
}

}  // namespace quevset3
