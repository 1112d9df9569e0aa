/*
 * Builds the desk's real display window, LaMain, with its real parts, returned owned by the
 * caller.
 */
#include "display_server/LaMainFactory.h"
#include "display_server/LaMain.h"

namespace quevshow {

std::unique_ptr<DisplayWindow> createLaMain(ShowProgram& program, DeskPanel& desk)
{
    return std::make_unique<LaMain>(program, desk, LaMainParts::real());
}

} // namespace quevshow
