#pragma once
// The program-wide values of Quevshow, created by main and handed to every window by reference.
#include "settings_data/Configurazione.h"

#include <QDir>
#include <QString>
#include <cstdint>
#include <functional>

namespace ui { class Dialogs; }
namespace timing { class Clock; }
namespace media { class SoundDevice; }

namespace quevshow {

struct ShowProgram {
    QString ProgramFolder;          // the folder of the program file, no trailing separator
    QString WorkingDirectory = QDir::currentPath();  // where the poll and the desk's refresh open bare names
    bool SingleNumbering = false;
    QString Mp3Folder;
    bool DisplayLoaded = false;
    bool VideoVisible = false;

    ui::Dialogs* dialogs = nullptr;     // message boxes and modal windows
    timing::Clock* clock = nullptr;       // "now"
    media::SoundDevice* sound = nullptr; // the chime's blocking player

    // How the desk's start-up reads the settings database at a path. main hands in one that takes
    // what a worker read while the desk was being built; empty: read on the spot.
    std::function<settings::ConfigurazioneRead(const QString& path)> readSettings;
};

} // namespace quevshow
