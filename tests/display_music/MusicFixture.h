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
#include "support/RecordingBrowserBox.h"
#include "support/RecordingMedia.h"
#include "support/ScriptedDialogs.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace musicfixture {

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

struct Settings {
    QVariant mp3Folder;                    // Null, or a path (use Fixture::musicFolder() for the fixture's own)
    std::vector<Station> stations;
    bool radioTable = true;                // the table Radio exists
    bool versionTable = true;              // the table versione exists
    std::optional<std::pair<QVariant, QVariant>> version = std::pair<QVariant, QVariant>(
        QStringLiteral("2.0.0"), QStringLiteral("12/12/2026"));   // numero, data; nullopt: no row
};

struct DisplayLog {
    int created = 0;
    int destroyed = 0;
    std::vector<int> volumes;
};

class RecordingDisplay final : public DisplayWindow {
public:
    explicit RecordingDisplay(std::shared_ptr<DisplayLog> log) : log_(std::move(log)) { ++log_->created; }
    ~RecordingDisplay() override { ++log_->destroyed; }
    void setOperatorName(int, const QString&) override {}
    void setOperatorPhoto(int, const QString&) override {}
    void showDisplay() override {}
    void setVideoVolume(int volume) override { log_->volumes.push_back(volume); }
private:
    std::shared_ptr<DisplayLog> log_;
};

class Fixture {
public:
    // A fixture's own MP3 folder is written as this marker in Settings::mp3Folder.
    static QString ownMusicFolder() { return QStringLiteral("<music>"); }

    explicit Fixture(const Settings& settings);

    QString folder() const { return dir_.path(); }
    QString musicFolder() const;
    // Creates files (and folders, for names ending in "/") in the MP3 folder.
    void makeMusic(const QStringList& names) const;

    FEbis& startDesk();
    FEbis& desk() { return *desk_; }
    testsupport::RecordingMp3Player& player() const;
    testsupport::RecordingBrowserBox& browser() const;

    ShowProgram program;
    testsupport::ScriptedDialogs dialogs;
    testsupport::FixedClock clock;
    std::shared_ptr<DisplayLog> display = std::make_shared<DisplayLog>();

private:
    QTemporaryDir dir_;
    std::unique_ptr<FEbis> desk_;
};

// Lets the queued notices of the player reach the desk.
void deliverNotices();

} // namespace musicfixture
