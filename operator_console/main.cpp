// Quevdesk: the operator console of one counter.
#include "operator_console/DeskProgram.h"
#include "operator_console/Form1.h"
#include "platform/timing/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Translations.h"
#include "platform/ui/WarmUp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The font configuration and the console's picture, made ready while Qt connects to the display.
    ui::WarmUp warmUp({quevdesk::kConsolePicture});
    // Windows are placed at absolute positions: prefer X11 where both X11 and Wayland are offered.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    // The default locale first: it must not change while the warm-up's workers use Qt.
    ui::installItalian(app);
    warmUp.applicationReady();
    ui::skipFallbackIconTheme();
    ui::registerDesignFonts();

    ui::WidgetDialogs dialogs;
    timing::SystemClock clock;
    quevdesk::DeskProgram program;
    program.dialogs = &dialogs;
    program.clock = &clock;

    quevdesk::Form1 form(program);
    if (!form.Form_Load())
        return 0;
    form.show();
    return app.exec();
}
