#pragma once
// What the main of each settings program does: the program's start (ui::ProgramStart: the X11
// platform where there is a choice, Italian standard dialogs, the design fonts, the real dialogs,
// the generation's single-copy lock), the clock and sound card in the program-wide values, and the
// start window loaded and shown.
#include "settings_common/SettingsProgram.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ProgramStart.h"

#include <memory>

namespace settings_common {

// The program-wide values of a running settings program, with the real parts they point at.
class ProgramRuntime {
public:
    ProgramRuntime(ui::ProgramStart& start, const settings::Generation& generation);
    ~ProgramRuntime();
    SettingsProgram program;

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
    ui::ProgramStart start(argc, argv,
                           {.pictures = StartWindow::startPictures(ui::programFolder()),
                            .singleCopyKey = QString::fromUtf8(generation.programName)});
    ProgramRuntime runtime(start, generation);
    // The start window's fonts, made ready before its first text (which waits for the message bus).
    ui::prepareFonts(StartWindow::startFonts());
    StartWindow window(runtime.program, start.singleCopy());
    if (!window.Form_Load())
        return 0;
    window.show();
    return start.exec();
}

}  // namespace settings_common
