#pragma once
// The chime panel, BoxImpostazioni(8): the list of chimes (the settings core's ChimeList), the
// default one, the trial, and whether the call chime is used, stored at a click.
#include "settings3/panels/StartPanel.h"

#include <array>

class QCheckBox;
class QPushButton;
class QTableView;
namespace settings_common { class ChimeList; }

namespace quevset3 {

class ChimeBox final : public StartPanel {
    Q_OBJECT
public:
    explicit ChimeBox(SettingsProgram& program, QWidget* parent = nullptr);

    QCheckBox* CCK = nullptr;                 // " Utilzza DinDon"
    QTableView* gridDD = nullptr;
    std::array<QPushButton*, 5> btnDD{};      // 1 "Predefinito !", 2 "Cancella", 3 "Nuovo", 4 "Prova il DinDon"
    settings_common::ChimeList* Data3 = nullptr;

    // Lists the chimes and ticks CCK from the stored use.
    void Open() override;
    void CCK_Click();
    void btnDD_Click(int index);
    void PlayChimePreview();
};

}  // namespace quevset3
