#include "settings_common/ProgramMain.h"

#include "platform/media/SoundDevice.h"
#include "platform/timing/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/SingleCopy.h"
#include "platform/ui/Translations.h"

namespace settings_common {

void preferX11()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

struct ProgramRuntime::Parts {
    explicit Parts(const QString& programName) : singleCopy(programName) {}
    ui::WidgetDialogs dialogs;
    timing::SystemClock clock;
    media::SystemSound sound;
    ui::SingleCopy singleCopy;
};

ProgramRuntime::ProgramRuntime(QApplication& app, const settings::Generation& generation)
    : program(generation), parts_(std::make_unique<Parts>(QString::fromUtf8(generation.programName)))
{
    ui::installItalian(app);
    ui::skipFallbackIconTheme();
    ui::registerDesignFonts();
    program.dialogs = &parts_->dialogs;
    program.clock = &parts_->clock;
    program.sound = &parts_->sound;
}

ProgramRuntime::~ProgramRuntime() = default;

ui::SingleCopy* ProgramRuntime::singleCopy() const
{
    return &parts_->singleCopy;
}

}  // namespace settings_common
