#pragma once
// What the main of each settings program does: the X11 platform where there is a choice, Italian
// standard dialogs, the design fonts, the real dialogs, clock and sound card in the program-wide
// values, the generation's single-copy lock, and the start window loaded and shown.
#include "settings_common/SettingsProgram.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/WarmUp.h"

#include <QApplication>
#include <memory>

namespace ui { class SingleCopy; }

namespace settings_common {

// The windows are placed at absolute positions: X11 when both X11 and Wayland are there. Call it
// before the application is made.
void preferX11();

// The program-wide values of a running settings program, with the real parts they point at.
class ProgramRuntime {
public:
    ProgramRuntime(QApplication& app, const settings::Generation& generation);
    ~ProgramRuntime();
    SettingsProgram program;
    ui::SingleCopy* singleCopy() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// The whole main of a settings program whose start window is `StartWindow` (constructed with the
// program-wide values and the single-copy lock; Form_Load false ends the program at once).
template <class StartWindow>
int runSettingsProgram(int argc, char** argv, const settings::Generation& generation)
{
    // The font configuration and the start window's pictures, made ready while Qt connects to the display.
    ui::WarmUp warmUp(StartWindow::startPictures(ui::programFolder()));
    preferX11();
    QApplication app(argc, argv);
    ProgramRuntime runtime(app, generation);
    // After the runtime has set the default locale: it must not change while the workers use Qt.
    warmUp.applicationReady();
    // The start window's fonts, made ready before its first text (which waits for the message bus).
    ui::prepareFonts(StartWindow::startFonts());
    StartWindow start(runtime.program, runtime.singleCopy());
    if (!start.Form_Load())
        return 0;
    start.show();
    return app.exec();
}

}  // namespace settings_common
