#pragma once
// The call-time panel, BoxImpostazioni(2): how long a call stays on the screen, in seconds, stored
// by "Salva Dati".
#include "settings3/panels/StartPanel.h"

class QLineEdit;
class QPushButton;

namespace quevset3 {

class CallTimeBox final : public StartPanel {
    Q_OBJECT
public:
    explicit CallTimeBox(SettingsProgram& program, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;        // Label1(3)
    QLineEdit* T1 = nullptr;         // seconds
    QPushButton* Salva2 = nullptr;

    // Shows the stored call time over whatever was typed.
    void Open() override;
    // Stores the seconds typed; a refused entry stays in T1 for correction.
    void Salva2_Click();
};

}  // namespace quevset3
