// Quevset3: the generation-3 settings program. Its start window is SplasModule.
#include "settings3/SplasModule.h"
#include "settings_common/ProgramMain.h"

int main(int argc, char** argv)
{
    return settings_common::runSettingsProgram<quevset3::SplasModule>(argc, argv, settings::kGeneration3);
}
