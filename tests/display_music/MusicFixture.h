#pragma once
// A program folder in a temporary directory (settings database with its stations and version row,
// an MP3 folder) and a reception desk built on it with scripted dialogs, a recording MP3 player, a
// recording browser and a recording display window.
#include "display_server/DisplayInterfaces.h"
#include "display_server/FEbis.h"
#include "display_server/ShowProgram.h"
#include "platform/media/Mp3Player.h"
#include "platform/ui/Dialogs.h"
#include "platform/web/BrowserBox.h"
#include "support/FixedClock.h"
#include "support/ProgramFolder.h"
#include "support/RecordingBrowserBox.h"
#include "support/RecordingDisplay.h"
#include "support/RecordingMedia.h"
#include "support/ScriptedDialogs.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace testsupport {

using quevshow::DeskPanel;
using quevshow::DisplayFactory;
using quevshow::DisplayWindow;
using quevshow::FEbis;
using quevshow::FEbisParts;
using quevshow::ShowProgram;

struct Station {
    QVariant name;   // NomeRadio, Null allowed
    QVariant url;    // PercorsoURL, Null allowed
};

struct MusicSettings {
    QVariant mp3Folder;                    // Null, or a path (use MusicFixture::musicFolder() for the fixture's own)
    std::vector<Station> stations;
    bool radioTable = true;                // the table Radio exists
    bool versionTable = true;              // the table versione exists
    std::optional<std::pair<QVariant, QVariant>> version = std::pair<QVariant, QVariant>(
        QStringLiteral("2.0.0"), QStringLiteral("12/12/2026"));   // numero, data; nullopt: no row
};

class MusicFixture {
public:
    // A fixture's own MP3 folder is written as this marker in Settings::mp3Folder.
    static QString ownMusicFolder() { return QStringLiteral("<music>"); }

    explicit MusicFixture(const MusicSettings& settings);

    QString folder() const { return folder_.path(); }
    QString musicFolder() const;
    // Creates files (and folders, for names ending in "/") in the MP3 folder.
    void makeMusic(const QStringList& names) const;

    FEbis& startDesk();
    FEbis& desk() { return *desk_; }
    RecordingMp3Player& player() const;
    RecordingBrowserBox& browser() const;

    // The draws of the shuffle, handed to the desk through its parts; unset: the desk's own.
    std::function<double()> random;

    ShowProgram program;
    ScriptedDialogs dialogs;
    FixedClock clock;
    std::shared_ptr<DisplayLog> display = std::make_shared<DisplayLog>();

private:
    ProgramFolder folder_;
    std::unique_ptr<FEbis> desk_;
};

// Lets the queued notices of the player reach the desk.
void deliverNotices();

} // namespace testsupport
