#pragma once
// The call pop-up panel, BoxImpostazioni(3): whether the display shows its call notice, stored by
// "Salva Dati"; and the command that opens the call-panel backgrounds.
#include "settings3/panels/StartPanel.h"

#include <array>

class QPushButton;
class QRadioButton;

namespace quevset3 {

class CallPopupBox final : public StartPanel {
    Q_OBJECT
public:
    explicit CallPopupBox(SettingsProgram& program, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;                // Label1(4)
    // The RB1 group's members 3 " SI" and 4 " NO" (0..2 are the screen-size panel's); selecting
    // one writes nothing.
    std::array<QRadioButton*, 5> RB1{};
    QPushButton* SalvaDati3 = nullptr;
    QPushButton* PushButton4 = nullptr;      // "Sfondo pannello di chiamata"

    // Selects the stored choice; Null (or a failure, already told) leaves the options as they were.
    void Open() override;
    // Stores the option selected; with neither selected the field is left as it is.
    void SalvaDati3_Click();
    void PushButton4_Click();
};

}  // namespace quevset3
