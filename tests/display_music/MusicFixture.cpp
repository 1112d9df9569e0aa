/*
 * Builds a throwaway program folder with a settings database and a music folder, then starts a
 * reception desk on it whose player, browser, display and random draws are swapped for test
 * doubles. The constructor fills the database and points `program` at the folder, the fixture's
 * dialogs and its clock. `startDesk` must run before `player`, `browser` or `desk` are used,
 * because they read the desk it creates.
 */
#include "MusicFixture.h"

#include "support/RecordingBrowserBox.h"
#include "support/RecordingMedia.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtTest>

namespace testsupport {

namespace {

// The settings database: no operators, every seat 0, the stations and the version row asked for.
void fillDatabase(const ProgramFolder& folder, const MusicSettings& settings, const QVariant& mp3)
{
    // The MP3 folder is bound as a parameter, so a Null QVariant is stored as NULL.
    folder.exec(QStringLiteral("INSERT INTO Configurazione (NumerazioneSingola, cartellaMP3) VALUES (0, ?)"), {mp3});
    folder.exec(QStringLiteral("INSERT INTO PostazioneUtente VALUES (0, 0, 0, 0, 0, 0, 0, 0)"));
    // When the Radio table is turned off, the stations are ignored and the table is dropped.
    if (settings.radioTable) {
        for (const Station& s : settings.stations)
            folder.exec(QStringLiteral("INSERT INTO Radio (nomeradio, PercorsoURL) VALUES (?, ?)"), {s.name, s.url});
    } else {
        folder.exec(QStringLiteral("DROP TABLE Radio"));
    }
    // A missing version table wins over `version`; with the table kept, a nullopt `version` leaves
    // it empty.
    if (!settings.versionTable)
        folder.exec(QStringLiteral("DROP TABLE versione"));
    else if (settings.version)
        folder.exec(QStringLiteral("INSERT INTO versione (numero, data) VALUES (?, ?)"),
                    {settings.version->first, settings.version->second});
}

} // namespace

MusicFixture::MusicFixture(const MusicSettings& settings)
    // The shipped tables without their rows; a table the test leaves out is dropped.
    : folder_(settings::kGeneration2, From::SqlTables)
{
    folder_.subfolder(QStringLiteral("Musica"));
    QVariant mp3 = settings.mp3Folder;
    // Only the string marker is swapped for the real path; a Null or any other path is stored
    // unchanged.
    if (mp3.typeId() == QMetaType::QString && mp3.toString() == ownMusicFolder())
        mp3 = musicFolder();

    fillDatabase(folder_, settings, mp3);

    // `startDesk` hands `program` to the desk, so these pointers must be set first.
    program.ProgramFolder = folder_.path();
    program.WorkingDirectory = folder_.path();
    program.dialogs = &dialogs;
    program.clock = &clock;
}

QString MusicFixture::musicFolder() const
{
    return folder_.path(QStringLiteral("Musica"));
}

void MusicFixture::makeMusic(const QStringList& names) const
{
    const QDir music(musicFolder());
    for (const QString& name : names) {
        // A name like "Rock/Live/" becomes mkpath("Rock/Live"), which also creates the missing
        // parents.
        if (name.endsWith(QLatin1Char('/'))) {
            music.mkpath(name.chopped(1));
            continue;
        }
        // Plain names are resolved inside the music folder, so their parent folders must already
        // exist.
        QFile f(music.filePath(name));
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(f.fileName()));
        f.write("ID3");   // never played: the player is a recording one
    }
}

FEbis& MusicFixture::startDesk()
{
    FEbisParts parts;
    parts.makeMp3Player = [](QObject* parent) -> media::Mp3Player* { return new RecordingMp3Player(parent); };
    parts.makeBrowserBox = [](QWidget* parent) -> web::BrowserBox* { return new RecordingBrowserBox(parent); };
    // `random` is read on every draw, so a test may set it after the desk starts; when it is
    // empty, the desk's own draw is used.
    parts.random = [this, own = FEbisParts::real().random] { return random ? random() : own(); };
    desk_ = std::make_unique<FEbis>(program, recordingDisplays(display), parts);
    // The desk is loaded, shown and then activated, and a refused load stops the test run.
    if (!desk_->Form_Load())
        qFatal("the desk refused to start");
    desk_->show();
    desk_->Form_Activate();
    return *desk_;
}

RecordingMp3Player& MusicFixture::player() const
{
    // Needs `startDesk` first; the cast checks that the desk really holds the recording player.
    auto* p = qobject_cast<RecordingMp3Player*>(desk_->MMCaudio);
    if (!p)
        qFatal("the desk was not built with the recording player");
    return *p;
}

RecordingBrowserBox& MusicFixture::browser() const
{
    auto* b = qobject_cast<RecordingBrowserBox*>(desk_->WB1);
    if (!b)
        qFatal("the desk was not built with the recording browser");
    return *b;
}

void deliverNotices()
{
    // Posted events, including queued signal calls, are delivered first, and then any remaining
    // pending events are processed.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace testsupport
