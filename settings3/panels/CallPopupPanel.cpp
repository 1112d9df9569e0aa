/*
 * Builds the call pop-up panel and moves its yes/no choice between the two radio buttons and the
 * settings core. Open reads the stored flag through readCallPopup and selects SI or NO.
 * SalvaDati3_Click writes the selected choice back through saveCallPopup. PushButton4 opens the
 * call-panel backgrounds window over this panel's top-level window.
 */
#include "settings3/panels/CallPopupPanel.h"

#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "settings3/display_content/SfondoChiamata.h"
#include "settings_common/DisplayOptions.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace quevset3 {

CallPopupBox::CallPopupBox(SettingsProgram& program, QWidget* parent)
    : StartPanel(program, QStringLiteral("BoxImpostazioni"), 3, QStringLiteral("AVVISO DI CHIAMATA"), parent)
{
    Label1 = makeCaption(4,
                         QStringLiteral("Utilizzare schermata di avviso durante la gestione della coda nel "
                                        "Modulo Server"),
                         {600, 720, 4335, 495});
    // Only slots 3 and 4 of RB1 are filled here; slots 0 to 2 stay nullptr in this panel, so code
    // here must not touch them.
    const char* captions[] = {" SI", " NO"};
    for (int j = 0; j < 2; ++j) {
        auto* rb = new QRadioButton(QString::fromUtf8(captions[j]), this);
        ui::name(rb, QStringLiteral("RB1"), 3 + j);
        ui::place(rb, 1800 + 1080 * j, 1560, 735, 375);
        RB1[size_t(3 + j)] = rb;
    }
    SalvaDati3 = ui::button(this, QStringLiteral("SalvaDati3"), -1, QStringLiteral("Salva Dati"),
                            {3840, 4080, 1455, 495});
    connect(SalvaDati3, &QPushButton::clicked, this, [this] { SalvaDati3_Click(); });
    PushButton4 = ui::button(this, QStringLiteral("PushButton4"), -1, QStringLiteral("Sfondo pannello di chiamata"),
                             {240, 4080, 2655, 495});
    connect(PushButton4, &QPushButton::clicked, this, [this] { PushButton4_Click(); });
}

void CallPopupBox::Open()
{
    const auto stored = settings_common::readCallPopup(program_, this);
    // The read gives a nested optional: the outer one is empty on failure and the inner one is
    // empty for Null. Only a present value picks a button, with true selecting index 0 (SI) and
    // false index 1 (NO).
    if (stored && stored->has_value())
        selectOption({RB1[3], RB1[4]}, **stored ? 0 : 1);
}

void CallPopupBox::SalvaDati3_Click()
{
    // SI is tested first, but only one radio button of the group can be checked at a time.
    if (RB1[3]->isChecked())
        settings_common::saveCallPopup(program_, true, this);
    else if (RB1[4]->isChecked())
        settings_common::saveCallPopup(program_, false, this);
}

void CallPopupBox::PushButton4_Click()
{
    showSfondoChiamata(program_, window());
}

}  // namespace quevset3
