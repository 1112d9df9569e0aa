#pragma once
// Loads the real display window LaMain (settings and layout read, timers started) for the desk.
#include "display_server/DisplayInterfaces.h"

namespace quevshow {

std::unique_ptr<DisplayWindow> createLaMain(ShowProgram& program, DeskPanel& desk);

} // namespace quevshow
