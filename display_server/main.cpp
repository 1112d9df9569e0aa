// Quevshow: the display server. Its start window is the reception desk, which loads the
// waiting-room display on request.
#include "display_server/FEbis.h"
#include "display_server/FEbisPictures.h"
#include "display_server/LaMainFactory.h"
#include "display_server/ShowProgram.h"
#include "platform/dao/Dao.h"
#include "platform/media/ChimeLog.h"
#include "platform/timing/Clock.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ProgramStart.h"

#include <future>

int main(int argc, char** argv)
{
    // Fonts and the desk's pictures are made ready on a worker while Qt connects to the display.
    ui::ProgramStart start(argc, argv,
                           {.pictures = {quevshow::desk::kHeaderPicture, quevshow::desk::kIconPicture},
                            .singleCopyKey = QStringLiteral("Quevshow")});
    // The desk's fonts, made ready before its first text (which waits for the message bus).
    ui::prepareFonts({ui::designFont(8.25), ui::designFont(QStringLiteral("Segoe Print"), 21.75, false, true),
                      ui::designFont(24), ui::designFont(9.75), ui::designFont(11.25, true)});

    timing::SystemClock clock;
    quevshow::ShowProgram program;
    program.ProgramFolder = QCoreApplication::applicationDirPath();
    program.dialogs = &start.dialogs();
    program.clock = &clock;
    program.sound = nullptr;   // the display window plays its chime on the default device
    // QUEVORA_CHIME_LOG=<file>: every chime is also recorded in that file (see ChimeLog.h).
    const std::unique_ptr<media::SoundDevice> chimeLog =
        media::ChimeLog::fromEnvironment(std::make_unique<media::SystemSound>());
    if (chimeLog)
        program.sound = chimeLog.get();

    // The settings database is read on a worker while the desk is being built; the desk's start-up
    // takes that reading (once: any later read opens the file again).
    const QString settingsFile = settings::settingsPath(program.ProgramFolder, settings::kGeneration2);
    std::future<settings::ConfigurazioneRead> earlySettings =
        std::async(std::launch::async,
                   [settingsFile] { return settings::readConfigurazione(dao::DatabaseFile(settingsFile)); });
    program.readSettings = [&earlySettings, settingsFile](const QString& path) {
        if (path == settingsFile && earlySettings.valid())
            return earlySettings.get();
        return settings::readConfigurazione(dao::DatabaseFile(path));
    };

    quevshow::FEbis desk(program, quevshow::createLaMain, start.singleCopy());
    if (!desk.Form_Load())
        return 0;
    desk.show();
    // Ask for the activation at once: its refresh fills operators, numbers and lamps, also where
    // no window manager hands the first window the focus.
    desk.activateWindow();
    return start.exec();
}
