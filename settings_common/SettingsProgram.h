#pragma once
// The program-wide values of a settings program (Quevset3 or Quevset2), created by its main and
// handed to every window by reference. What differs between the two programs comes from
// `generation`; every window written once for both reads it from here.
#include "platform/dao/Dao.h"
#include "settings_data/Generation.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class QObject;
class QWidget;
namespace ui { class Dialogs; class DesktopOpener; }
namespace timing { class Clock; }
namespace media { class SoundDevice; class VideoBox; }
namespace web { class BrowserBox; }
namespace speech { class SpeechBox; }

namespace settings_common {

struct SettingsProgram {
    explicit SettingsProgram(const settings::Generation& g) : generation(g) {}

    const settings::Generation& generation;
    QString ProgramFolder;          // the folder of the program file, no trailing separator
    QString WorkingDirectory = QDir::currentPath();  // where bare file names are opened
    QString TgPageAddress;          // the TV-news page address
    // Generation 2: the media file last picked in a playlist window, kept while the program runs
    // (generation 3 keeps it per window).
    QString ChosenMediaFile;
    // Where the single-copy lock lives; empty = the user's runtime folder.
    QString SingleCopyFolder;
    // How long a database access waits for another program's lock before it gives up (ms): every
    // store of the settings databases takes it with the file, from settingsFile() and
    // secondSettingsFile().
    int busyTimeoutMs = dao::Database::kBusyTimeoutMs;

    ui::Dialogs* dialogs = nullptr;      // message boxes, pickers and modal windows
    timing::Clock* clock = nullptr;        // "now"
    media::SoundDevice* sound = nullptr; // the chime preview's blocking player
    // Opens a file in the desktop's viewer (the missing-files lists); null: the system's opener.
    ui::DesktopOpener* desktop = nullptr;
    // Makers of the media boxes the windows hold (video previews, web previews, the voice test);
    // empty: the real boxes. Tests give recording doubles.
    std::function<media::VideoBox*(QWidget* parent)> makeVideoBox;
    std::function<web::BrowserBox*(QWidget* parent)> makeBrowserBox;
    std::function<speech::SpeechBox*(QObject* parent)> makeSpeechBox;

    // The main settings database and the second one (generation 3 only): the full path, with the
    // program's busy wait. The one way the program's windows and stores reach a settings file, so
    // that every read and save of it, the open included, waits no longer than busyTimeoutMs.
    dao::DatabaseFile settingsFile() const
    {
        return dao::DatabaseFile(settings::settingsPath(ProgramFolder, generation), busyTimeoutMs);
    }
    dao::DatabaseFile secondSettingsFile() const
    {
        return dao::DatabaseFile(settings::secondSettingsPath(ProgramFolder, generation), busyTimeoutMs);
    }
};

// Shows the program's message window with the given lines (as many as the generation's window
// has); with `question` its "&Conferma" button too. Returns the window's answer: 7 or 8.
int showMessage(SettingsProgram& program, const QStringList& lines, bool question = false,
                QWidget* parent = nullptr);

}  // namespace settings_common
