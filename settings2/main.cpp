// Quevset2: the generation-2 settings program, which writes the QV2.mdb that Quevshow and Quevdesk
// read. Its start window is SplasModule.
#include "platform/timing/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/SingleCopy.h"
#include "platform/ui/Translations.h"
#include "settings2/SplasModule.h"
#include "settings_common/SettingsProgram.h"
#ifdef QUEVSET2_WITH_SOUND
#include "platform/media/SoundDevice.h"
#endif

#include <QApplication>

int main(int argc, char** argv)
{
    // The windows are placed at absolute positions: X11 when both X11 and Wayland are there.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    ui::installItalian(app);
    ui::registerDesignFonts();

    ui::WidgetDialogs dialogs;
    timing::SystemClock clock;
    settings_common::SettingsProgram program(settings::kGeneration2);
    program.dialogs = &dialogs;
    program.clock = &clock;
    program.ProgramFolder = QCoreApplication::applicationDirPath();
#ifdef QUEVSET2_WITH_SOUND
    media::SystemSound sound;
    program.sound = &sound;
#endif

    ui::SingleCopy singleCopy(QString::fromUtf8(program.generation.programName));
    quevset2::SplasModule start(program, &singleCopy);
    if (!start.Form_Load())
        return 0;
    start.show();
    return app.exec();
}
