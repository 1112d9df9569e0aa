/*
 * Points the program-wide values at real parts: the dialogs come from the program start, and the
 * clock and sound device live in the runtime's heap-held Parts.
 */
#include "settings_common/ProgramMain.h"

#include "platform/media/SoundDevice.h"
#include "platform/timing/Clock.h"

namespace settings_common {

struct ProgramRuntime::Parts {
    timing::SystemClock clock;
    media::SystemSound sound;
};

ProgramRuntime::ProgramRuntime(ui::ProgramStart& start, const settings::Generation& generation)
    : program(generation), parts_(std::make_unique<Parts>())
{
    program.dialogs = &start.dialogs();
    // These pointers stay valid only as long as the runtime, which owns Parts.
    program.clock = &parts_->clock;
    program.sound = &parts_->sound;
}

ProgramRuntime::~ProgramRuntime() = default;

}  // namespace settings_common
