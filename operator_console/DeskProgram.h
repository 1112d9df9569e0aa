#pragma once
// The program-wide values of Quevdesk, created by main and handed to every window by reference.
#include "platform/files/ExclusiveFile.h"
#include <QDir>
#include <QString>

namespace ui { class Dialogs; }
namespace timing { class Clock; }

namespace quevdesk {

struct DeskProgram {
    QString SharedFolder;           // first field of "percorsi.txt": where "QV2.mdb" and the call files are
    int ConsoleCounter = 0;         // 1..8 once the start-up has read a valid counter; 0 until then
    bool SingleNumbering = false;   // Configurazione.NumerazioneSingola

    // Where "percorsi.txt" is opened by its bare name.
    QString WorkingDirectory = QDir::currentPath();
    // Where the single-copy lock lives; empty = the user's runtime folder.
    QString SingleCopyFolder;
    // How long next and pause wait for "Nr4All.txt" while another console or the display holds it.
    // A console that gives up tells the operator that nothing was written.
    files::LockWait SharedFileWait{5000};

    ui::Dialogs* dialogs = nullptr;  // message boxes, the folder picker and modal windows
    timing::Clock* clock = nullptr;    // "now"
};

} // namespace quevdesk
