// Quevdesk: the operator console of one counter.
#include "operator_console/DeskProgram.h"
#include "operator_console/Form1.h"
#include "platform/timing/Clock.h"
#include "platform/ui/ProgramStart.h"

int main(int argc, char** argv)
{
    // The font configuration and the console's picture, made ready while Qt connects to the display.
    ui::ProgramStart start(argc, argv, {.pictures = {quevdesk::kConsolePicture}});

    timing::SystemClock clock;
    quevdesk::DeskProgram program;
    program.dialogs = &start.dialogs();
    program.clock = &clock;

    quevdesk::Form1 form(program);
    if (!form.Form_Load())
        return 0;
    form.show();
    return start.exec();
}
