#pragma once
// What the reception desk and the display window see of each other, so that each can be built and
// tested alone: the desk drives a DisplayWindow; the display's poll writes onto a DeskPanel.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace quevshow {

struct ShowProgram;

// The reception desk as the display's poll writes it.
class DeskPanel {
public:
    virtual ~DeskPanel() = default;
    // The desk's number label of counter k (1..8), FEbis.Label1(k-1).
    virtual void setCounterNumber(int counter, const QString& text) = 0;
    // The back colour of the desk's state lamp of counter k, FEbis.Label3(k-1), as 0x00BBGGRR.
    virtual void setCounterLamp(int counter, uint32_t bgr) = 0;
};

// The display window LaMain as the desk drives it. Creating one loads it (settings and layout);
// destroying it unloads it (timers stop, pop-ups close).
class DisplayWindow {
public:
    virtual ~DisplayWindow() = default;
    // The operator-name label of counter k (1..8), LaMain.Label1(4(k-1)+2).
    virtual void setOperatorName(int counter, const QString& name) = 0;
    // The photo box of counter k, LaMain.Image2(k-1): the picture of the file, an empty box for an
    // empty path or a file that cannot be loaded.
    virtual void setOperatorPhoto(int counter, const QString& path) = 0;
    // Shows the window, not modally; its activation runs the first poll.
    virtual void showDisplay() = 0;
    // The video box's volume: 0 full .. -10000 silent (hundredths of a decibel).
    virtual void setVideoVolume(int volume) = 0;
};

// How the desk loads a display window.
using DisplayFactory = std::function<std::unique_ptr<DisplayWindow>(ShowProgram&, DeskPanel&)>;

} // namespace quevshow
