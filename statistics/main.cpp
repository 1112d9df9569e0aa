// Quevstat: the statistics program. Its one main window is the statistics window; the program
// ends when it closes. "Statistica.mdb" and "StampaStat.LST" are read from the working directory.
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Translations.h"
#include "platform/ui/WarmUp.h"
#include "statistics/Statistica.h"
#include "statistics/StatProgram.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    // The font configuration and the banner, made ready while Qt connects to the display.
    ui::WarmUp warmUp({quevstat::kBannerPicture});
    quevstat::readTimeZoneOnce();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setApplicationName(quevstat::kProgramTitle);
    // The standard dialogs (the print preview, the print and file dialogs) in Italian. The default
    // locale first: it must not change while the warm-up's workers use Qt.
    ui::installItalian(app);
    warmUp.applicationReady();
    ui::skipFallbackIconTheme();
    ui::registerDesignFonts();

    ui::WidgetDialogs dialogs;
    quevstat::StatProgram program;
    program.WorkingDirectory = QDir::currentPath();
    program.TempFolder = qEnvironmentVariable("temp");
    program.dialogs = &dialogs;

    quevstat::Statistica window(program);
    window.Form_Load();
    window.show();
    return app.exec();
}
