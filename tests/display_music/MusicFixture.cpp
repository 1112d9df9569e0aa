#include "MusicFixture.h"

#include "support/ShippedDatabase.h"
#include "support/SqliteFile.h"
#include "support/RecordingBrowserBox.h"
#include "support/RecordingMedia.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtTest>

namespace musicfixture {

namespace {

// The settings database: no operators, every seat 0, the stations and the version row asked for.
void makeDatabase(const QString& file, const Settings& settings, const QVariant& mp3)
{
    // The shipped tables without their rows; a table the test leaves out is dropped.
    testsupport::buildShippedDatabase(file, testsupport::Shipped::QV2, testsupport::Rows::None);
    const testsupport::SqliteFile db(file);
    db.run(QStringLiteral("INSERT INTO Configurazione (NumerazioneSingola, cartellaMP3) VALUES (0, ?)"), {mp3});
    db.run(QStringLiteral("INSERT INTO PostazioneUtente VALUES (0, 0, 0, 0, 0, 0, 0, 0)"));
    if (settings.radioTable) {
        for (const Station& s : settings.stations)
            db.run(QStringLiteral("INSERT INTO Radio (nomeradio, PercorsoURL) VALUES (?, ?)"), {s.name, s.url});
    } else {
        db.run(QStringLiteral("DROP TABLE Radio"));
    }
    if (!settings.versionTable)
        db.run(QStringLiteral("DROP TABLE versione"));
    else if (settings.version)
        db.run(QStringLiteral("INSERT INTO versione (numero, data) VALUES (?, ?)"),
               {settings.version->first, settings.version->second});
}

} // namespace

Fixture::Fixture(const Settings& settings)
{
    if (!dir_.isValid())
        qFatal("temporary folder");
    QDir(dir_.path()).mkdir(QStringLiteral("Musica"));
    QVariant mp3 = settings.mp3Folder;
    if (mp3.typeId() == QMetaType::QString && mp3.toString() == ownMusicFolder())
        mp3 = musicFolder();

    makeDatabase(QDir(dir_.path()).filePath(QStringLiteral("QV2.mdb")), settings, mp3);

    program.ProgramFolder = dir_.path();
    program.WorkingDirectory = dir_.path();
    program.dialogs = &dialogs;
    program.clock = &clock;
}

QString Fixture::musicFolder() const
{
    return QDir(dir_.path()).filePath(QStringLiteral("Musica"));
}

void Fixture::makeMusic(const QStringList& names) const
{
    const QDir music(musicFolder());
    for (const QString& name : names) {
        if (name.endsWith(QLatin1Char('/'))) {
            music.mkpath(name.chopped(1));
            continue;
        }
        QFile f(music.filePath(name));
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(f.fileName()));
        f.write("ID3");   // never played: the player is a recording one
    }
}

FEbis& Fixture::startDesk()
{
    std::shared_ptr<DisplayLog> log = display;
    DisplayFactory factory = [log](ShowProgram&, DeskPanel&) -> std::unique_ptr<DisplayWindow> {
        return std::make_unique<RecordingDisplay>(log);
    };
    FEbisParts parts;
    parts.makeMp3Player = [](QObject* parent) -> media::Mp3Player* { return new testsupport::RecordingMp3Player(parent); };
    parts.makeBrowserBox = [](QWidget* parent) -> web::BrowserBox* { return new testsupport::RecordingBrowserBox(parent); };
    desk_ = std::make_unique<FEbis>(program, factory, parts);
    if (!desk_->Form_Load())
        qFatal("the desk refused to start");
    desk_->show();
    desk_->Form_Activate();
    return *desk_;
}

testsupport::RecordingMp3Player& Fixture::player() const
{
    auto* p = qobject_cast<testsupport::RecordingMp3Player*>(desk_->MMCaudio);
    if (!p)
        qFatal("the desk was not built with the recording player");
    return *p;
}

testsupport::RecordingBrowserBox& Fixture::browser() const
{
    auto* b = qobject_cast<testsupport::RecordingBrowserBox*>(desk_->WB1);
    if (!b)
        qFatal("the desk was not built with the recording browser");
    return *b;
}

void deliverNotices()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace musicfixture
