#include "display_server/FEbis.h"

#include "display_server/Assistenza.h"
#include "display_server/FEbisPictures.h"
#include "shared_windows/FormUscita.h"
#include "display_server/SelezionaUtente.h"
#include "display_server/ShowProgram.h"
#include "display_server/VersioneCodice.h"
#include "shared_windows/MsgForm.h"
#include "platform/dao/DataControl.h"
#include "platform/files/Numbers.h"
#include "platform/files/Paths.h"
#include "platform/media/Mp3Player.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/SecondCopy.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "records/CallFiles.h"
#include "settings_data/Configurazione.h"
#include "settings_data/PostazioneUtente.h"
#include "platform/ui/Pictures.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>

#include <limits>

#include <sys/stat.h>

namespace quevshow {

namespace {

using settings::kNotAssigned;
using records::kCounters;
const QString kNotWritten = QStringLiteral("Il numero non è stato scritto !");

// A photo the display can show: the existing file whatever the case of its name, or the empty
// path (an empty box) when there is none or it is not a picture.
QString loadablePhoto(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QString found = files::resolveCase(path);
    if (ui::readPicture(found).isNull())
        return {};
    return found;
}

} // namespace

FEbis::FEbis(ShowProgram& program, DisplayFactory displayFactory, ui::SingleCopy* singleCopy, QWidget* parent)
    : FEbis(program, std::move(displayFactory), FEbisParts::real(), singleCopy, parent)
{
}

FEbis::FEbis(ShowProgram& program, DisplayFactory displayFactory, FEbisParts parts, ui::SingleCopy* singleCopy,
             QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                              | Qt::MSWindowsFixedSizeDialogHint),
      DataRadio(std::make_unique<dao::DataControl>()),
      program_(program),
      displayFactory_(std::move(displayFactory)),
      parts_(std::move(parts)),
      singleCopy_(singleCopy)
{
    DataRadio->setObjectName(QStringLiteral("DataRadio"));
    BuildWindow();

    // Qt makes the program active (coming back from another program, or the first window at
    // start-up) just before it sends the window its activation, and names the new focus window just
    // after: between the two, an activation of the desk came from outside the program.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            activationFromOutside_ = state == Qt::ApplicationActive;
        });
        connect(app, &QGuiApplication::focusWindowChanged, this, [this](QWindow*) {
            activationFromOutside_ = false;
        });
    }
}

FEbis::~FEbis()
{
    // The display window writes onto this desk: it goes first.
    display_.reset();
}

// ---- the window -----------------------------------------------------------------------------

void FEbis::BuildWindow()
{
    setObjectName(QStringLiteral("FEbis"));
    setWindowTitle(QStringLiteral("Front End uso Segreteria"));
    setWindowIcon(desk::programIcon());

    // The designed size is the client area under the menu bar; the frame and the menu come on top.
    Client = new QWidget(this);
    Client->setObjectName(QStringLiteral("Client"));
    ui::setFixedClientSize(Client, 10935, 9585);
    ui::setBackColor(Client, ui::fromBgr(kWhite));
    Client->setFont(ui::designFont(8.25));   // the controls' design font
    setCentralWidget(Client);

    Image1 = ui::label(Client, QStringLiteral("Image1"), -1, {});
    ui::place(Image1, 240, 120, 10545, 2535);
    Image1->setScaledContents(true);
    Image1->setPixmap(desk::headerPicture(Image1->size()));

    Label1[kCounters] = ui::label(Client, QStringLiteral("Label1"), kCounters, QStringLiteral("Versione Beta 3.1.143"));
    Label1[kCounters]->setFont(ui::designFont(QStringLiteral("Segoe Print"), 21.75, false, true));
    ui::setForeColor(Label1[kCounters], ui::fromBgr(0x000000C0));
    Label1[kCounters]->adjustSize();
    ui::move(Label1[kCounters], 840, 840);

    Label12 = ui::label(Client, QStringLiteral("Label12"), -1, QStringLiteral("Numerazione"));
    ui::place(Label12, 8160, 160, 2535, 255);
    Label12->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui::setForeColor(Label12, ui::fromBgr(0x00C0FFFF));

    BuildCounterRows();
    BuildCallControls();
    BuildPlayerGroup();
    BuildLoadGroup();
    BuildMenu();

    adjustSize();
    setFixedSize(sizeHint());
    ui::centreOnScreen(this);
}

void FEbis::BuildCounterRows()
{
    for (int k = 1; k <= kCounters; ++k) {
        const int i = k - 1;
        auto* g = new QGroupBox(Client);
        ui::name(g, QStringLiteral("GB1"), k);
        ui::place(g, 120, 2640 + 840 * i, 6735, 855);
        GB1[i] = g;

        Label1[i] = ui::label(g, QStringLiteral("Label1"), i, QStringLiteral("0"));
        ui::place(Label1[i], 120, 160, 975, 615);
        Label1[i]->setFont(ui::designFont(24));
        Label1[i]->setAlignment(Qt::AlignCenter);
        ui::setBackColor(Label1[i], ui::fromBgr(kNumberBack));
        ui::setForeColor(Label1[i], ui::fromBgr(kWhite));

        Label2[i] = ui::label(g, QStringLiteral("Label2"), i, kNotAssigned);
        ui::place(Label2[i], 1200, 360, 3615, 255);
        Label2[i]->setFont(ui::designFont(9.75));

        Label5[i] = ui::label(g, QStringLiteral("Label5"), i, {});
        ui::place(Label5[i], 1080, 600, 3615, 255);
        Label5[i]->hide();

        PB1[i] = ui::button(g, QStringLiteral("PB1"), -1, QStringLiteral("..."));
        ui::name(PB1[i], QStringLiteral("PB1"), i);
        ui::place(PB1[i], 4920, 360, 495, 255);
        connect(PB1[i], &QPushButton::clicked, this, [this, i] { PB1_Click(i); });

        Label3[i] = ui::label(g, QStringLiteral("Label3"), i, {});
        ui::place(Label3[i], 5520, 360, 375, 255);
        ui::setBackColor(Label3[i], ui::fromBgr(kLampRed));

        Label4[i] = ui::label(g, QStringLiteral("Label4"), i, QString::number(k));
        ui::place(Label4[i], 5880, 340, 375, 300);
        Label4[i]->setFont(ui::designFont(11.25, true));
        Label4[i]->setAlignment(Qt::AlignCenter);
    }

    // The selection column lies over the right end of the counter rows.
    GroupBox4 = new QGroupBox(Client);
    ui::name(GroupBox4, QStringLiteral("GroupBox4"));
    ui::place(GroupBox4, 6405, 2640, 450, 6735);
    SelezGroup = new QButtonGroup(this);
    SelezGroup->setExclusive(true);
    for (int i = 0; i < kCounters; ++i) {
        auto* option = new ui::OptionButton(GroupBox4);
        ui::name(option, QStringLiteral("Selez"), i);
        ui::place(option, 120, 360 + 840 * i, 255, 255);
        SelezGroup->addButton(option, i);
        // The counter's number and name follow the selection however it is made: a click, the
        // keys, an accessibility client's action or code.
        connect(option, &ui::OptionButton::Click, this, [this, i] { Selez_Click(i); });
        Selez[i] = option;
    }
    {
        // Counter 1 is selected as the window is built, before the controls its Click fills.
        const QSignalBlocker built(Selez[0]);
        Selez[0]->setChecked(true);
    }
}

void FEbis::BuildCallControls()
{
    GroupBox3 = new QGroupBox(Client);
    ui::name(GroupBox3, QStringLiteral("GroupBox3"));
    ui::place(GroupBox3, 6960, 2640, 3855, 3375);

    Label6[0] = ui::label(GroupBox3, QStringLiteral("Label6"), 0, QStringLiteral("Selezione Parametri Postazione"));
    ui::place(Label6[0], 120, 200, 3615, 315);
    Label6[0]->setAlignment(Qt::AlignCenter);
    ui::setBackColor(Label6[0], ui::fromBgr(0x00EDD8C7));

    Label7[0] = ui::label(GroupBox3, QStringLiteral("Label7"), 0, QStringLiteral("Imposta il Numero"));
    ui::place(Label7[0], 120, 720, 1575, 255);
    FE = new QLineEdit(GroupBox3);
    ui::name(FE, QStringLiteral("FE"));
    ui::place(FE, 1740, 660, 1215, 375);
    FE->installEventFilter(this);
    ImpoNr = ui::button(GroupBox3, QStringLiteral("ImpoNr"), -1, QStringLiteral("Ok"));
    ui::place(ImpoNr, 3060, 660, 675, 375);
    connect(ImpoNr, &QPushButton::clicked, this, [this] { ImpoNr_Click(); });

    Label7[1] = ui::label(GroupBox3, QStringLiteral("Label7"), 1, QStringLiteral("Selezione Stato "));
    ui::place(Label7[1], 120, 1260, 1575, 255);
    CB1 = new QComboBox(GroupBox3);
    ui::name(CB1, QStringLiteral("CB1"));
    CB1->setEditable(true);
    CB1->setInsertPolicy(QComboBox::NoInsert);
    ui::place(CB1, 1740, 1200, 1215, 375);
    Statobtn = ui::button(GroupBox3, QStringLiteral("Statobtn"), -1, QStringLiteral("Ok"));
    ui::place(Statobtn, 3060, 1200, 675, 375);
    connect(Statobtn, &QPushButton::clicked, this, [this] { Statobtn_Click(); });

    NumeroIn = ui::button(GroupBox3, QStringLiteral("NumeroIn"), -1, QStringLiteral("Numero -"));
    ui::place(NumeroIn, 120, 1740, 1695, 495);
    connect(NumeroIn, &QPushButton::clicked, this, [this] { NumeroIn_Click(); });
    NumeroAv = ui::button(GroupBox3, QStringLiteral("NumeroAv"), -1, QStringLiteral("Numero +"));
    ui::place(NumeroAv, 2040, 1740, 1695, 495);
    connect(NumeroAv, &QPushButton::clicked, this, [this] { NumeroAv_Click(); });

    Label8[0] = ui::label(GroupBox3, QStringLiteral("Label8"), 0, QStringLiteral("Postazione"));
    ui::place(Label8[0], 120, 2400, 1455, 255);
    Label8[1] = ui::label(GroupBox3, QStringLiteral("Label8"), 1, QStringLiteral("1"));
    ui::place(Label8[1], 1740, 2340, 495, 375);
    Label8[1]->setFont(ui::designFont(11.25, true));
    Label8[1]->setAlignment(Qt::AlignCenter);

    AzzeraNr = ui::button(GroupBox3, QStringLiteral("AzzeraNr"), -1, QStringLiteral("Azzeramento numeri"));
    ui::place(AzzeraNr, 120, 2760, 3615, 495);
    connect(AzzeraNr, &QPushButton::clicked, this, [this] { AzzeraNr_Click(); });
}

void FEbis::BuildPlayerGroup()
{
    GroupBox2 = new QGroupBox(Client);
    ui::name(GroupBox2, QStringLiteral("GroupBox2"));
    ui::place(GroupBox2, 6960, 6000, 3855, 1935);

    Label6[1] = ui::label(GroupBox2, QStringLiteral("Label6"), 1, QStringLiteral("Selezione riproduzione audio"));
    ui::place(Label6[1], 120, 200, 3615, 315);
    Label6[1]->setAlignment(Qt::AlignCenter);
    ui::setBackColor(Label6[1], ui::fromBgr(0x00EDD8C7));

    Radiobtn = ui::button(GroupBox2, QStringLiteral("Radiobtn"), -1, QStringLiteral("Play Radio"));
    ui::place(Radiobtn, 120, 660, 1695, 495);
    connect(Radiobtn, &QPushButton::clicked, this, [this] { Radiobtn_Click(); });
    MP3btn = ui::button(GroupBox2, QStringLiteral("MP3btn"), -1, QStringLiteral("Play MP3"));
    ui::place(MP3btn, 2040, 660, 1695, 495);
    connect(MP3btn, &QPushButton::clicked, this, [this] { MP3btn_Click(); });

    Label10 = ui::label(GroupBox2, QStringLiteral("Label10"), -1, QStringLiteral("Volume del Video"));
    ui::place(Label10, 120, 1380, 1695, 255);
    VolumeON = ui::button(GroupBox2, QStringLiteral("VolumeON"), -1, QStringLiteral("On"));
    ui::place(VolumeON, 2040, 1320, 795, 375);
    connect(VolumeON, &QPushButton::clicked, this, [this] { VolumeON_Click(); });
    VolumeOFF = ui::button(GroupBox2, QStringLiteral("VolumeOFF"), -1, QStringLiteral("Off"));
    ui::place(VolumeOFF, 2940, 1320, 795, 375);
    connect(VolumeOFF, &QPushButton::clicked, this, [this] { VolumeOFF_Click(); });

    Label11 = ui::label(Client, QStringLiteral("Label11"), -1, {});
    ui::place(Label11, 6960, 8040, 3855, 375);
    Label11->setAlignment(Qt::AlignCenter);

    // The player's unseen parts: the folder's list, the path to play and the MP3 player itself.
    List1 = new QListWidget(Client);
    ui::name(List1, QStringLiteral("List1"));
    List1->setSortingEnabled(false);
    List1->hide();
    text1 = new QLineEdit(Client);
    ui::name(text1, QStringLiteral("text1"));
    text1->hide();
    MMCaudio = parts_.makeMp3Player ? parts_.makeMp3Player(this) : new media::SystemMp3Player(this);
    MMCaudio->setObjectName(QStringLiteral("MMCaudio"));
    // The player's notices arrive as window events, after the handler that started or stopped a track.
    connect(MMCaudio, &media::Mp3Player::playbackEnded, this, [this] { MMCaudio_PlaybackEnded(); },
            Qt::QueuedConnection);
    connect(MMCaudio, &media::Mp3Player::playbackFailed, this, [this] { MMCaudio_PlaybackFailed(); },
            Qt::QueuedConnection);

    BuildRadioPanel();
}

void FEbis::BuildLoadGroup()
{
    GroupBox1 = new QGroupBox(Client);
    ui::name(GroupBox1, QStringLiteral("GroupBox1"));
    ui::place(GroupBox1, 6960, 8400, 3855, 975);

    // The load and unload buttons share one place; exactly one of them is seen.
    ScaricaFe = ui::button(GroupBox1, QStringLiteral("ScaricaFe"), -1, QStringLiteral("C&hiudi FrontEnd"));
    ui::place(ScaricaFe, 120, 240, 2295, 555);
    connect(ScaricaFe, &QPushButton::clicked, this, [this] { ScaricaFe_Click(); });
    CaricaFE = ui::button(GroupBox1, QStringLiteral("CaricaFE"), -1, QStringLiteral("Carica Modulo FrontEnd"));
    ui::place(CaricaFE, 120, 240, 2295, 555);
    connect(CaricaFE, &QPushButton::clicked, this, [this] { CaricaFE_Click(); });

    PushButton1 = ui::button(GroupBox1, QStringLiteral("PushButton1"), -1, QStringLiteral("C&hiudi"));
    ui::place(PushButton1, 2400, 240, 1335, 555);
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Click(); });
}

void FEbis::BuildMenu()
{
    MenuFile = menuBar()->addMenu(QStringLiteral("File"));
    MenuFile->setObjectName(QStringLiteral("MenuFile"));
    Z98 = MenuFile->addAction(QStringLiteral("Apri Manuale PDF"));
    Z98->setObjectName(QStringLiteral("Z98"));
    connect(Z98, &QAction::triggered, this, [this] { Z98_Click(); });
    Z1 = MenuFile->addAction(QStringLiteral("Chudi"));
    Z1->setObjectName(QStringLiteral("Z1"));
    connect(Z1, &QAction::triggered, this, [this] { Z1_Click(); });

    MenuAbout = menuBar()->addMenu(QStringLiteral("About"));
    MenuAbout->setObjectName(QStringLiteral("MenuAbout"));
    Z97 = MenuAbout->addAction(QStringLiteral("Versione Programma"));
    Z97->setObjectName(QStringLiteral("Z97"));
    connect(Z97, &QAction::triggered, this, [this] { Z97_Click(); });
    Z2 = MenuAbout->addAction(QStringLiteral("Informazioni"));
    Z2->setObjectName(QStringLiteral("Z2"));
    connect(Z2, &QAction::triggered, this, [this] { Z2_Click(); });
}

// ---- start-up and refresh -------------------------------------------------------------------

bool FEbis::Form_Load()
{
    if (ui::refuseSecondCopy(*program_.dialogs, singleCopy_,
                             QStringLiteral("QV2-Modulo Server risulta già in esecuzione sulla macchina !")))
        return false;

    CB1->clear();
    CB1->addItems(records::callStateTexts());
    CB1->setCurrentIndex(-1);
    CB1->setEditText(QString());

    FE->setText(counters_.counter(1).number.text());

    program_.DisplayLoaded = false;
    if (program_.ProgramFolder.isEmpty())
        program_.ProgramFolder = QCoreApplication::applicationDirPath();

    program_.SingleNumbering = false;
    program_.Mp3Folder.clear();
    const QString settingsFile = settings::settingsPath(program_.ProgramFolder, settings::kGeneration2);
    const settings::ConfigurazioneRead settings =
        program_.readSettings ? program_.readSettings(settingsFile)
                              : settings::readConfigurazione(dao::DatabaseFile(settingsFile));
    if (settings.ok()) {
        program_.Mp3Folder = settings.values.mp3Folder();
        program_.SingleNumbering = settings.values.numbering() == settings::Numbering::Single;
        if (!settings.hasField(settings::ConfigField::NumerazioneSingola))
            ShowMessage({QStringLiteral("Archivio impostazioni QV2.mdb incompleto !"),
                         QStringLiteral("Campo NumerazioneSingola non presente."),
                         QStringLiteral("Verrà usata la numerazione standard.")});
    } else if (settings.outcome.kind != settings::Outcome::Kind::NoRecord) {
        // The desk still works on the call files: standard numbering, no MP3 folder.
        // The refresh does not say this file's damage, or its unfinished write, again.
        if (settings.outcome.damaged())
            damageSaid_ = SettingsFileState();
        if (settings.outcome.unfinishedWrite())
            unfinishedWriteSaid_ = true;
        ShowMessage({QStringLiteral("Archivio impostazioni QV2.mdb non leggibile !"), settings.outcome.text,
                     QStringLiteral("Verrà usata la numerazione standard.")});
    }

    CaricaFE->show();
    CaricaFE->raise();
    ScaricaFe->hide();

    Label12->setText(program_.SingleNumbering ? QStringLiteral("Numerazione Singola")
                                              : QStringLiteral("Numerazione Standard"));
    const bool standard = !program_.SingleNumbering;
    CB1->setEnabled(standard);
    Statobtn->setEnabled(standard);
    AzzeraNr->setEnabled(standard);

    loaded_ = true;
    return true;
}

void FEbis::Form_Activate()
{
    RefreshOperators();
    counters_.RefreshNumbers(program_);
    ShowCounters();
}

void FEbis::RefreshOperators()
{
    const FileState state = SettingsFileState();
    const settings::OperatorAssignmentRead r = settings::readOperatorAssignment(
        dao::DatabaseFile(settings::settingsPath(program_.ProgramFolder, settings::kGeneration2)));
    // A file another program held was not read: the look from another program reads it once it is
    // let go (it may be a damaged copy renamed over the file meanwhile). Nor was a file holding an
    // unfinished write: made writable, it reads with no change of its own to look at.
    if (!r.outcome.held() && !r.outcome.unfinishedWrite())
        settingsRead_ = state;
    // The settings cannot be read at this moment: the desk keeps the operators it shows. A table
    // without its record names no operator.
    if (!counters_.TakeOperators(r)) {
        ReportUnreadOperators(r, state);
        return;
    }
    damageSaid_.reset();   // the file reads: a later damage, or unfinished write, is said
    unfinishedWriteSaid_ = false;
    ShowCounters();
    ReportOperatorProblems(r.ok() ? r.problems : QStringList{r.outcome.text}, false);
}

void FEbis::CheckSettingsFile()
{
    const FileState state = SettingsFileState();
    if (state == settingsRead_)
        return;   // the file the desk last read, unchanged: nothing to read
    // Never waited for: a file another program holds is looked at again at the next activation,
    // and the window answers at once meanwhile.
    const settings::OperatorAssignmentRead r = settings::readOperatorAssignment(
        dao::DatabaseFile(settings::settingsPath(program_.ProgramFolder, settings::kGeneration2), 0),
        settings::kGeneration2);
    if (r.outcome.held())
        return;
    if (r.outcome.unfinishedWrite()) {
        ReportUnreadOperators(r, state);
        return;   // not read: looked at again, until it can be written
    }
    settingsRead_ = state;
    if (r.outcome.damaged())
        ReportUnreadOperators(r, state);
}

void FEbis::ReportUnreadOperators(const settings::OperatorAssignmentRead& r, const FileState& state)
{
    // A damaged table, or a file that is damaged or no database, is said once for the file at the
    // name as it is now (not at all when the start-up has said this file's damage already); a file
    // another program holds for a moment is not (the next activation reads it). A file holding an
    // unfinished write that it cannot complete, being read-only, is said once, until it reads.
    using Kind = settings::Outcome::Kind;
    if (r.outcome.kind == Kind::TableMissing) {
        ReportOperatorProblems({r.outcome.text}, true);
    } else if (r.outcome.damaged() && damageSaid_ != state) {
        damageSaid_ = state;
        operatorProblems_.clear();   // the same words about another file are said again
        ReportOperatorProblems({QStringLiteral("Archivio QV2.mdb danneggiato o non valido !"), r.outcome.text}, true);
    } else if (r.outcome.unfinishedWrite() && !unfinishedWriteSaid_) {
        unfinishedWriteSaid_ = true;
        operatorProblems_.clear();
        ReportOperatorProblems({QStringLiteral("Archivio QV2.mdb di sola lettura con una scrittura non terminata !"),
                                r.outcome.text},
                               true);
    }
}

FEbis::FileState FEbis::SettingsFileState() const
{
    FileState state;
    struct stat st;
    const QString path = files::resolveCase(settings::settingsPath(program_.ProgramFolder, settings::kGeneration2));
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return state;
    state.exists = true;
    state.device = quint64(st.st_dev);
    state.inode = quint64(st.st_ino);
    state.size = qint64(st.st_size);
    state.changedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return state;
}

void FEbis::ReportOperatorProblems(const QStringList& problems, bool labelsKept)
{
    const QString said = problems.join(QLatin1Char('\n'));
    if (said == operatorProblems_)
        return;
    operatorProblems_ = said;   // before the message: closing it refreshes the desk again
    if (problems.isEmpty())
        return;
    QStringList lines{QStringLiteral("Operatori degli sportelli non leggibili da QV2.mdb !")};
    constexpr int kRoom = 3;   // five lines: the heading, three problems, what the desk shows
    for (int i = 0; i < problems.size() && i < kRoom; ++i)
        lines << (i == kRoom - 1 && problems.size() > kRoom
                      ? QStringLiteral("... e altri %1 problemi.").arg(problems.size() - kRoom + 1)
                      : problems[i]);
    lines << (labelsKept ? QStringLiteral("Gli sportelli mostrano gli ultimi operatori letti.")
                         : QStringLiteral("Gli sportelli interessati restano senza operatore."));
    ShowMessage(lines);
}

void FEbis::ShowCounter(int counter)
{
    if (!DeskCounters::isCounter(counter))
        return;
    const DeskCounter& c = counters_.counter(counter);
    const int i = counter - 1;
    Label1[i]->setText(c.number.text());
    ui::setBackColor(Label3[i], ui::fromBgr(c.lamp));
    Label2[i]->setText(c.seat.name);
    Label5[i]->setText(c.seat.photoPath);
}

void FEbis::ShowCounters()
{
    for (int k = 1; k <= kCounters; ++k)
        ShowCounter(k);
}

void FEbis::ReadSelectedCounter()
{
    for (int i = 0; i < kCounters; ++i)
        if (Selez[i]->isChecked())
            SelectedCounter = i + 1;
}

void FEbis::Selez_Click(int index)
{
    FE->setText(counters_.counter(index + 1).number.text());
    Label8[1]->setText(QString::number(index + 1));
}

QString FEbis::OperatorPhotoPath(int counter) const
{
    return counters_.counter(counter).seat.photoPath;
}

void FEbis::SetCounterOperator(int counter, const settings::SeatOperator& seat)
{
    counters_.SetOperator(counter, seat);
    ShowCounter(counter);
}

void FEbis::setCounterNumber(int counter, const QString& text)
{
    if (counters_.SetNumberText(counter, text))
        ShowCounter(counter);
}

void FEbis::setCounterLamp(int counter, uint32_t bgr)
{
    if (counters_.SetLamp(counter, bgr))
        ShowCounter(counter);
}

uint32_t FEbis::lampColor(int counter) const
{
    return ui::toBgr(Label3[counter - 1]->palette().color(QPalette::Window));
}

// ---- call controls --------------------------------------------------------------------------

void FEbis::FE_KeyPress(int& keyAscii)
{
    if (keyAscii == ui::keys::Backspace)
        return;
    if (keyAscii < '0' || keyAscii > '9') {
        keyAscii = 0;
        return;
    }
    // A digit that would take the number past the largest one a call file carries is refused.
    QString text = FE->text();
    int at = FE->cursorPosition();
    if (FE->hasSelectedText()) {
        at = FE->selectionStart();
        text.remove(at, FE->selectedText().size());
    }
    text.insert(at, QChar(keyAscii));
    if (!files::longFromText(text))
        keyAscii = 0;
}

void FEbis::ImpoNr_Click()
{
    if (CaricaFE->isHidden()) {
        ShowMessage({QStringLiteral("Chiudere Modulo FrontEnd !")});
        return;
    }
    ReadSelectedCounter();
    ShowPress(program_.SingleNumbering ? counters_.DeskSetSharedNumber(program_, SelectedCounter, FE->text())
                                       : counters_.DeskSetCounterNumber(program_, SelectedCounter, FE->text()));
}

void FEbis::Statobtn_Click()
{
    ReadSelectedCounter();
    ShowPress(counters_.SetCounterState(program_, SelectedCounter, CB1->currentText()));
}

void FEbis::NumeroAv_Click()
{
    ReadSelectedCounter();
    ShowPress(program_.SingleNumbering ? counters_.DeskNextSharedNumber(program_, SelectedCounter)
                                       : counters_.DeskNextCounterNumber(program_, SelectedCounter));
}

void FEbis::NumeroIn_Click()
{
    ReadSelectedCounter();
    ShowPress(program_.SingleNumbering ? counters_.DeskPreviousSharedNumber(program_, SelectedCounter)
                                       : counters_.DeskPreviousCounterNumber(program_, SelectedCounter));
}

void FEbis::AzzeraNr_Click()
{
    const QStringList failed = counters_.ResetAllCounters(program_);
    ShowCounters();
    if (!failed.isEmpty())
        ShowMessage({QStringLiteral("Azzeramento non riuscito per:"), failed.join(QStringLiteral(", ")),
                     QStringLiteral("I numeri di questi sportelli non sono stati scritti !")});
}

void FEbis::ShowPress(const DeskPress& press)
{
    ShowCounters();
    switch (press.outcome) {
    case DeskPress::Outcome::Written:
    case DeskPress::Outcome::NothingToDo:
        return;
    case DeskPress::Outcome::NumberOutOfRange:
        ReportNumberOutOfRange(press.text);
        return;
    case DeskPress::Outcome::CounterFileNotWritten:
        ReportNumberNotWritten(press.text);
        return;
    case DeskPress::Outcome::SharedFileNotWritten:
        ReportSharedFileNotWritten(press.status, press.unreadable);
        return;
    }
}

// ---- messages -------------------------------------------------------------------------------

void FEbis::ShowMessage(const QStringList& lines)
{
    showMsgForm(*program_.dialogs, lines, false, this);
    // Closing the message window gives the activation back to the desk.
    if (loaded_)
        Form_Activate();
}

void FEbis::ReportSharedFileNotWritten(files::LockStatus status, bool unreadable)
{
    const QString name = records::SharedCallFile::kFileName;
    QString why;
    if (unreadable)
        why = QStringLiteral("File %1 non leggibile !").arg(name);
    else if (status == files::LockStatus::Busy)
        why = QStringLiteral("File %1 in uso da un altro programma !").arg(name);
    else if (status == files::LockStatus::Missing)
        why = QStringLiteral("File %1 non presente !").arg(name);
    else
        why = QStringLiteral("File %1 non accessibile !").arg(name);
    ShowMessage({why, kNotWritten});
}

void FEbis::ReportNumberNotWritten(const QString& fileName)
{
    ShowMessage({QStringLiteral("File %1 non scrivibile !").arg(fileName), kNotWritten});
}

void FEbis::ReportNumberOutOfRange(const QString& text)
{
    ShowMessage({QStringLiteral("Numero non valido: %1").arg(text),
                 QStringLiteral("Il numero massimo è 2147483647 !"), kNotWritten});
}

// ---- operators and the display window -------------------------------------------------------

void FEbis::RunModal(QDialog* dialog)
{
    program_.dialogs->execModal(dialog);
    if (loaded_)
        Form_Activate();
}

void FEbis::PB1_Click(int index)
{
    SelezionaUtente dialog(program_, *this, this);
    dialog.Tag = QString::number(index);
    RunModal(&dialog);
}

void FEbis::CaricaFE_Click()
{
    if (display_)
        return;
    // The names as the desk holds them now; loading the display may take a while.
    QStringList names;
    for (int k = 1; k <= kCounters; ++k)
        names << counters_.counter(k).seat.name;
    std::unique_ptr<DisplayWindow> window;
    QString why;
    try {
        if (displayFactory_)
            window = displayFactory_(program_, *this);
    } catch (const std::exception& e) {
        why = QString::fromLocal8Bit(e.what());
    }
    if (!window) {
        ShowMessage({QStringLiteral("Impossibile caricare il Modulo FrontEnd !"), why});
        return;
    }
    for (int k = 1; k <= kCounters; ++k) {
        window->setOperatorName(k, names[k - 1]);
        window->setOperatorPhoto(k, loadablePhoto(OperatorPhotoPath(k)));
    }
    display_ = std::move(window);
    display_->showDisplay();
    CaricaFE->hide();
    ScaricaFe->show();
    program_.DisplayLoaded = true;
}

void FEbis::ScaricaFe_Click()
{
    UnloadDisplay();
}

void FEbis::UnloadDisplay()
{
    display_.reset();
    CaricaFE->show();
    CaricaFE->raise();
    ScaricaFe->hide();
    program_.DisplayLoaded = false;
}

// ---- exit -----------------------------------------------------------------------------------

bool FEbis::Form_QueryUnload()
{
    if (!askExitQuestion(*program_.dialogs, this)) {
        if (loaded_)
            Form_Activate();
        return false;
    }
    UnloadDisplay();
    return true;
}

void FEbis::closeEvent(QCloseEvent* e)
{
    if (closing_ || Form_QueryUnload()) {
        closing_ = true;
        e->accept();
    } else {
        e->ignore();
    }
}

void FEbis::PushButton1_Click()
{
    // The display window goes first; the desk then says so whatever the answer.
    UnloadDisplay();
    close();
}

void FEbis::Z1_Click()
{
    PushButton1_Click();
}

void FEbis::Z2_Click()
{
    // "Informazioni": the assistance window, loaded afresh.
    Assistenza window(program_, this);
    RunModal(&window);
}

void FEbis::Z97_Click()
{
    // "Versione Programma": the version window, loaded afresh.
    VersioneCodice window(program_, this);
    RunModal(&window);
}

void FEbis::Z98_Click()
{
    // "Apri Manuale PDF" has no action.
}

// Music and radio: FEbisMusic.cpp.

// ---- events ---------------------------------------------------------------------------------

bool FEbis::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && loaded_)
        WindowActivated();
    return QMainWindow::event(e);
}

void FEbis::WindowActivated()
{
    // The refresh runs when the desk becomes the program's active window: at start-up, after one of
    // its modal windows (which also refresh it themselves when they close: without a window manager
    // the desk may not be activated again), and coming back from the display window. Coming back
    // from another program, the desk keeps what the display's poll has painted since, and only looks
    // at a settings file changed meanwhile for damage.
    const bool fromOutside = activationFromOutside_;
    activationFromOutside_ = false;
    if (activatedOnce_ && fromOutside) {
        CheckSettingsFile();
        return;
    }
    activatedOnce_ = true;
    Form_Activate();
}

bool FEbis::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == FE && e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        const QString text = key->text();
        if (text.isEmpty())
            return false;   // moving keys (arrows, Home, End, Delete) do not type
        int keyAscii = text.at(0).unicode();
        FE_KeyPress(keyAscii);
        return keyAscii == 0;
    }
    return QMainWindow::eventFilter(watched, e);
}

} // namespace quevshow
