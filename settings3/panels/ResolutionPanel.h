#pragma once
// The screen-size panel, BoxImpostazioni(0): the three sizes of the waiting-room screen, a choice
// stored at once. The option it shows is also the size the layout library opens its editor at.
#include "settings3/panels/StartPanel.h"

#include <array>

class QRadioButton;

namespace quevset3 {

class ResolutionBox final : public StartPanel {
    Q_OBJECT
public:
    // `stored`: the size the start window read at load (1..3, 0 none), selected when built.
    ResolutionBox(SettingsProgram& program, int stored, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;                // Label1(1)
    // The RB1 group's members 0..2: 1024 x 768, 1366 x 768, 1920 x 1080 (3 and 4 are the call
    // pop-up panel's).
    std::array<QRadioButton*, 5> RB1{};

    // The size stored and shown (1..3), 0 when none.
    int storedSize() const { return stored_; }

    // RB1(0..2) (ui::OptionButton): stores the size chosen, however the option was ticked (a click,
    // the keys, an accessibility client, code); a failed save shows the stored one again.
    void RB1_Click(int index);

private:
    void showSize(int code);
    int stored_ = 0;
};

}  // namespace quevset3
