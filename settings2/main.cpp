// Quevset2: the generation-2 settings program, which writes the QV2.mdb that Quevshow and Quevdesk
// read. Its start window is SplasModule.
#include "settings2/SplasModule.h"
#include "settings_common/ProgramMain.h"

int main(int argc, char** argv)
{
    return settings_common::runSettingsProgram<quevset2::SplasModule>(argc, argv, settings::kGeneration2);
}
