// The reception desk's music and radio: the MP3 player over the settings' MP3 folder, the radio
// panel with its stations and browser, and the video volume of the display window.
#include "display_server/FEbis.h"

#include "display_server/Mp3Listing.h"
#include "display_server/ShowProgram.h"
#include "platform/dao/DataControl.h"
#include "platform/dao/RecordsetModel.h"
#include "platform/files/Paths.h"
#include "settings_data/Generation.h"
#include "settings_data/RadioStations.h"
#include "platform/media/Mp3Player.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "platform/web/BrowserBox.h"

#include <QDir>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableView>
#include <algorithm>

namespace quevshow {

namespace {

const QString kPlayMp3 = QStringLiteral("Play MP3");
const QString kStopMp3 = QStringLiteral("Stop MP3");
const QString kPlayRadio = QStringLiteral("Play Radio");
const QString kStopRadio = QStringLiteral("Stop Radio");
// What a stopped radio shows: a page with no sound.
const QString kSilentPage = QStringLiteral("about:blank");

} // namespace

FEbisParts FEbisParts::real()
{
    FEbisParts p;
    p.makeMp3Player = [](QObject* parent) -> media::Mp3Player* { return new media::SystemMp3Player(parent); };
    p.makeBrowserBox = [](QWidget* parent) -> web::BrowserBox* { return new web::WebBrowserBox(parent); };
    p.random = [] { return QRandomGenerator::global()->generateDouble(); };
    return p;
}

// ---- the radio panel --------------------------------------------------------------------------

void FEbis::BuildRadioPanel()
{
    // The panel waits below the window's bottom edge until "Play Radio" opens it.
    P1 = new QFrame(Client);
    ui::name(P1, QStringLiteral("P1"));
    ui::place(P1, 240, 9600, 10695, 6735);
    P1->setFrameShape(QFrame::Panel);
    P1->setFrameShadow(QFrame::Raised);
    // It covers the desk's controls while open, in the grey of a panel.
    ui::setBackColor(P1, ui::fromBgr(0x00F0F0F0));
    P1->hide();

    WB1 = parts_.makeBrowserBox ? parts_.makeBrowserBox(P1) : new web::WebBrowserBox(P1);
    ui::name(WB1, QStringLiteral("WB1"));
    ui::place(WB1, 120, 120, 6375, 6495);

    grid = new QTableView(P1);
    ui::name(grid, QStringLiteral("grid"));
    ui::place(grid, 6600, 120, 3900, 5220);
    RadioModel = new dao::RecordsetModel(DataRadio.get(),
                                         {{QStringLiteral("NomeRadio"), QStringLiteral("Nome Radio")},
                                          {QStringLiteral("PercorsoURL"), QStringLiteral("Percorso URL")}},
                                         this);
    grid->setModel(RadioModel);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setDefaultSectionSize(ui::toPixels(255));
    grid->verticalHeader()->hide();
    grid->setColumnWidth(0, ui::toPixels(1800));
    grid->horizontalHeader()->setStretchLastSection(true);
    // A click on a row makes that station the current one; a refresh shows the first station current.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                if (current.isValid() && current.row() != RadioModel->currentRow())
                    RadioModel->setCurrentRow(current.row());
            });
    connect(RadioModel, &dao::RecordsetModel::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < RadioModel->rowCount() && grid->currentIndex().row() != row)
            grid->setCurrentIndex(RadioModel->index(row, 0));
    });

    PlayWB1 = ui::button(P1, QStringLiteral("PlayWB1"), -1, QStringLiteral("Play"));
    ui::place(PlayWB1, 6960, 5880, 1575, 555);
    connect(PlayWB1, &QPushButton::clicked, this, [this] { PlayWB1_Click(); });
    AnnullaWB1 = ui::button(P1, QStringLiteral("AnnullaWB1"), -1, QStringLiteral("Chiudi Pannello"));
    ui::place(AnnullaWB1, 8520, 5880, 1575, 555);
    connect(AnnullaWB1, &QPushButton::clicked, this, [this] { AnnullaWB1_Click(); });
}

// ---- MP3 --------------------------------------------------------------------------------------

bool FEbis::Mp3Playing() const
{
    return MP3btn->text() == kStopMp3;
}

void FEbis::StopMp3Player()
{
    MMCaudio->stop();
    MMCaudio->close();
}

void FEbis::MP3btn_Click()
{
    if (MP3btn->text() == kStopMp3) {
        StopMp3Player();
        List1->clear();
        text1->clear();
        MP3btn->setText(kPlayMp3);
        Label11->hide();
        return;
    }
    StartMp3Playback();
    if (List1->count() > 0) {
        Label11->show();
        StopRadio();
        Radiobtn->setText(kPlayRadio);
        MP3btn->setText(kStopMp3);
    }
}

void FEbis::StartMp3Playback()
{
    // A missing, unreadable or unnamed folder lists nothing, like a folder without MP3 files.
    const QStringList names = desk::ListMp3Names(program_.Mp3Folder);
    List1->clear();
    List1->addItems(names);
    Mp3Count = List1->count();
    if (Mp3Count == 0)
        return;
    List1->setCurrentRow(0);
    text1->setText(QDir(program_.Mp3Folder).filePath(List1->currentItem()->text()));
    failedTracks_ = 0;
    PlaySelectedMp3();
}

void FEbis::PlaySelectedMp3()
{
    const QListWidgetItem* item = List1->currentItem();
    if (!item)
        return;
    Label11->setText(item->text());
    MMCaudio->setFileName(text1->text());
    MMCaudio->stop();
    MMCaudio->open();
    MMCaudio->play();
}

void FEbis::PlayRandomMp3()
{
    const int count = std::min(Mp3Count, List1->count());
    if (count <= 0)
        return;
    const double r = parts_.random ? parts_.random() : QRandomGenerator::global()->generateDouble();
    const int i = std::clamp(static_cast<int>(r * count), 0, count - 1);
    List1->setCurrentRow(i);
    text1->setText(QDir(program_.Mp3Folder).filePath(List1->item(i)->text()));
    PlaySelectedMp3();
}

void FEbis::MMCaudio_PlaybackEnded()
{
    // After "Stop MP3" the list is empty; after "Play Radio" the music is stopped although the list
    // is kept: a notice still on its way then starts nothing.
    if (List1->count() == 0 || !Mp3Playing())
        return;
    failedTracks_ = 0;
    PlayRandomMp3();
}

void FEbis::MMCaudio_PlaybackFailed()
{
    if (List1->count() == 0 || !Mp3Playing())
        return;
    // A track that cannot be played gives way to the next one in the list; when every track has
    // failed in a row the player stops and says so on its button.
    ++failedTracks_;
    if (failedTracks_ >= List1->count()) {
        MP3btn_Click();
        return;
    }
    const int next = (List1->currentRow() + 1) % List1->count();
    List1->setCurrentRow(next);
    text1->setText(QDir(program_.Mp3Folder).filePath(List1->item(next)->text()));
    PlaySelectedMp3();
}

// ---- radio ------------------------------------------------------------------------------------

void FEbis::StopRadio()
{
    WB1->stop();
    // Stopping the navigation leaves a stream playing: the browser goes to a silent page.
    const QString playing = WB1->address();
    if (!playing.isEmpty() && playing != kSilentPage)
        WB1->navigate(kSilentPage);
}

void FEbis::Radiobtn_Click()
{
    if (Radiobtn->text() == kStopRadio) {
        StopRadio();
        Radiobtn->setText(kPlayRadio);
        return;
    }
    StopMp3Player();
    MP3btn->setText(kPlayMp3);
    ui::move(P1, 120, 2760);
    P1->show();
    P1->raise();
    try {
        settings::openRadioStations(*DataRadio,
                                    dao::DatabaseFile(settings::settingsPath(program_.ProgramFolder, settings::kGeneration2)));
    } catch (const dao::Error& e) {
        ShowMessage({QStringLiteral("Elenco radio non leggibile !"), e.description()});
    }
}

void FEbis::PlayWB1_Click()
{
    // No station listed, or one without an address: nothing plays.
    const QString address = settings::currentStationAddress(*DataRadio);
    if (address.isEmpty())
        return;
    // The radio never plays over the music.
    if (Mp3Playing()) {
        StopMp3Player();
        MP3btn->setText(kPlayMp3);
    }
    WB1->navigate(address);
    Radiobtn->setText(kStopRadio);
}

void FEbis::AnnullaWB1_Click()
{
    ui::move(P1, 240, 7080);
    P1->hide();
}

// ---- video volume -----------------------------------------------------------------------------

void FEbis::VolumeON_Click()
{
    if (program_.DisplayLoaded && display_)
        display_->setVideoVolume(0);
}

void FEbis::VolumeOFF_Click()
{
    if (program_.DisplayLoaded && display_)
        display_->setVideoVolume(-10000);
}

} // namespace quevshow
