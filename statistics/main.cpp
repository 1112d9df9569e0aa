// Quevstat: the statistics program. Its one main window is the statistics window; the program
// ends when it closes. "Statistica.mdb" and "StampaStat.LST" are read from the working directory.
#include "platform/ui/ProgramStart.h"
#include "statistics/Statistica.h"
#include "statistics/StatProgram.h"

#include <QDir>

int main(int argc, char** argv)
{
    // Before the start's workers run: it changes the environment.
    quevstat::readTimeZoneOnce();
    // The font configuration and the banner, made ready while Qt connects to the display; the
    // standard dialogs (the print preview, the print and file dialogs) in Italian.
    ui::ProgramStart start(argc, argv, {.pictures = {quevstat::kBannerPicture}, .applicationName = quevstat::kProgramTitle});

    quevstat::StatProgram program;
    program.WorkingDirectory = QDir::currentPath();
    program.TempFolder = qEnvironmentVariable("temp");
    program.dialogs = &start.dialogs();

    quevstat::Statistica window(program);
    window.Form_Load();
    window.show();
    return start.exec();
}
