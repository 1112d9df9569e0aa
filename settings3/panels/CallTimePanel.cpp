/*
 * Builds the call-time panel: an hourglass picture, a caption and the seconds box T1. T1's text is
 * read from and written to the settings core as text, so no number is checked in this file.
 */
#include "settings3/panels/CallTimePanel.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "settings3/StartPictures.h"
#include "settings_common/DisplayOptions.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quevset3 {

CallTimeBox::CallTimeBox(SettingsProgram& program, QWidget* parent)
    : StartPanel(program, QStringLiteral("BoxImpostazioni"), 2, QStringLiteral("TEMPO DI CHIAMATA"), parent)
{
    auto* picture = ui::label(this, QStringLiteral("ImageTempo"));
    ui::place(picture, 360, 600, 1455, 1455);
    // The pixmap is made from the label's size when the label is shown, not at construction, so it
    // follows the placed geometry.
    ui::setPixmapWhenShown(picture, [picture] { return hourglassPicture(picture->size()); });
    Label1 = makeCaption(3, QStringLiteral("Tempo espresso in secondi circa..."), {2040, 1080, 1815, 495});
    T1 = new QLineEdit(this);
    ui::name(T1, QStringLiteral("T1"));
    ui::place(T1, 3960, 1080, 1095, 450);
    T1->setFont(ui::designFont(12));
    T1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Salva2 = ui::button(this, QStringLiteral("Salva2"), -1, QStringLiteral("Salva Dati"), {3840, 4080, 1455, 495});
    connect(Salva2, &QPushButton::clicked, this, [this] { Salva2_Click(); });
}

void CallTimeBox::Open()
{
    // With no stored text, or a failed read, T1 keeps what it already shows.
    if (const auto text = settings_common::readCallTimeText(program_, this))
        T1->setText(*text);
}

void CallTimeBox::Salva2_Click()
{
    // The text goes to the core unchanged, spaces and all.
    settings_common::saveCallTime(program_, T1->text(), this);
}

}  // namespace quevset3
