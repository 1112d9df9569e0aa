#pragma once
// The numbering panel, BoxImpostazioni(1): single or standard numbering of each counter, stored at
// a click, and the restart after 99 of each numbering, stored by "Salva Dati".
#include "settings3/panels/StartPanel.h"

#include <array>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace quevset3 {

class NumberingBox final : public StartPanel {
    Q_OBJECT
public:
    // The restart-after-99 boxes show what the start window read at load: the panel does not read
    // them again, so a tick not saved stays on the screen.
    NumberingBox(SettingsProgram& program, bool restartSingle, bool restartStandard, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;                 // Label1(2)
    std::array<QRadioButton*, 20> RR1{};      // counter k: 2k-2 "Singola", 2k-1 "Standard"
    std::array<QGroupBox*, 10> RRBox{};       // each counter's option pair
    QCheckBox* NOvantanoveA = nullptr;        // "Singola-Dopo 99 chiama 1"
    QCheckBox* NovantanoveB = nullptr;        // "Standard -Dopo 99 chiama 1"
    QPushButton* Salva2B = nullptr;

    // Selects each counter's stored numbering.
    void Open() override;
    // RR1(index) (ui::OptionButton), however ticked: stores the counter's numbering the option
    // stands for; a failed save shows the stored one again.
    void RR1_Click(int index);
    void Salva2B_Click();

private:
    void showCounter(int counter, int option);
    // Each counter's stored numbering as its pair last showed it: 0 single, 1 standard, -1 unknown.
    std::array<int, 10> stored_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

}  // namespace quevset3
