#pragma once
// Where a program finds its modules (libquevmedia.so, libquevweb.so), which it loads on first use.
#include <QStringList>

namespace files {

// The folders to look in, in order:
//  - QUEVORA_MODULE_DIR alone, when it is set (CTest sets it to the build's bin folder for the test
//    programs, which do not lie beside the modules);
//  - otherwise the program's own folder (a program folder laid out by scripts/prepare-folder, or
//    the build's bin folder), then the installed module folder relative to the program's
//    (../lib/quevora after "cmake --install").
// No absolute path is compiled in. Empty without an application object and without the variable.
QStringList moduleFolders();

} // namespace files
