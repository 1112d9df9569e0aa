/*
 * Runs a program's start steps in one constructor, keeping the warm-up, application and lock in
 * optionals so that each is built at its own step.
 */
#include "platform/ui/ProgramStart.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/GrabFocus.h"
#include "platform/ui/Translations.h"

namespace ui {

void preferX11()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

ProgramStart::ProgramStart(int& argc, char** argv, const StartOptions& options)
{
    preferX11();
    // The warm-up starts before the application object exists, as its workers need.
    warmUp_.emplace(options.pictures);
    app_.emplace(argc, argv);
    if (!options.applicationName.isEmpty())
        QCoreApplication::setApplicationName(options.applicationName);
    // The default locale first: it must not change while the warm-up's workers use Qt.
    installItalian(*app_);
    warmUp_->applicationReady();
    skipFallbackIconTheme();
    registerDesignFonts();
    keepActivationThroughGrabs();
    // The lock is only constructed here; taking it is left to the start window.
    if (!options.singleCopyKey.isEmpty())
        singleCopy_.emplace(options.singleCopyKey);
}

ProgramStart::~ProgramStart() = default;

int ProgramStart::exec()
{
    return QApplication::exec();
}

} // namespace ui
