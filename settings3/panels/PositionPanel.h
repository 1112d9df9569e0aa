#pragma once
// The screen-position panel, BoxImpostazioni(4): the first or the second screen, stored at a click,
// the chosen one marked under its picture.
#include "settings3/panels/StartPanel.h"

#include <array>
#include <functional>

class QPushButton;

namespace quevset3 {

class PositionBox final : public StartPanel {
    Q_OBJECT
public:
    // `primaryScreenWidth`: the primary screen's width in pixels at the moment of a click.
    PositionBox(SettingsProgram& program, std::function<int()> primaryScreenWidth, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;                 // Label1(5)
    QLabel* ImageScreen1 = nullptr;           // the two screens
    QLabel* ImageScreen2 = nullptr;
    QLabel* Image4 = nullptr;                 // marker under the screen in use
    std::array<QPushButton*, 2> PosSchermo{};

    // Places the marker under the stored screen.
    void Open() override;
    // 0 "Primo Schermo", 1 "Secondo Schermo": stores the screen's left edge, then moves the marker.
    void PosSchermo_Click(int index);

private:
    void placeMarker(bool firstScreen);
    std::function<int()> primaryScreenWidth_;
};

}  // namespace quevset3
