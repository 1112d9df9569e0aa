// Quevstat: the statistics program. Its one main window is the statistics window; the program
// ends when it closes. "Statistica.mdb" and "StampaStat.LST" are read from the working directory.
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "statistics/Statistica.h"
#include "statistics/StatProgram.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv)
{
    quevstat::readTimeZoneOnce();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setApplicationName(quevstat::kProgramTitle);
    ui::registerDesignFonts();
    // The standard dialogs (the print preview, the print and file dialogs) in Italian.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QTranslator qtBase;
    if (qtBase.load(QLocale(QLocale::Italian), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtBase);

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
