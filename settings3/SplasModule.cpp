/*
 * Builds Quevset3's fixed-size start window in twips: a menu column of buttons generated from one
 * table, and a work area with a title line, logo and version texts. Each menu command either shows
 * one panel in the work area or runs a modal dialog through OpenMenuDialog. Panels are built
 * lazily, at most once each, and parked below the client area when not shown. Form_Load must run
 * before panels are built, because it fills start_, from which the resolution and numbering panels
 * start. The screen-width and web-page seams are plain members that callers may replace after
 * construction.
 */
#include "settings3/SplasModule.h"
#include "settings3/display_content/Boccuccia.h"
#include "settings3/display_content/Elementi.h"
#include "settings_common/PlaylistWindow.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "settings3/EditorDialogs3.h"
#include "settings3/StartPictures.h"
#include "settings3/panels/CallPopupPanel.h"
#include "settings3/panels/CallTimePanel.h"
#include "settings3/panels/ChimePanel.h"
#include "settings3/panels/ContentPanels.h"
#include "settings3/panels/ListPanels.h"
#include "settings3/panels/NumberingPanel.h"
#include "settings3/panels/PositionPanel.h"
#include "settings3/panels/ResolutionPanel.h"
#include "settings_common/Form3.h"
#include "settings_common/SettingsProgram.h"
#include "settings_common/StartWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

namespace quevset3 {

const QString SplasModule::kWebAddress = QStringLiteral("www.quevora.it");

// The hints leave only a title and a close button on the frame, with a fixed size.
SplasModule::SplasModule(settings_common::SettingsProgram& program, ui::SingleCopy* singleCopy, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      program_(program),
      singleCopy_(singleCopy)
{
    setObjectName(QStringLiteral("SplasModule"));
    setWindowTitle(QStringLiteral("QV3  -  Modulo di Impostazione"));
    setFont(ui::designFont(8.25));
    // 8610 x 7695 twips; every place() below uses twips inside this client area.
    ui::setFixedClientSize(this, 8610, 7695);

    // Falls back to 1024 pixels when Qt reports no primary screen.
    primaryScreenWidth = [] {
        const QScreen* s = QGuiApplication::primaryScreen();
        return s ? s->geometry().width() : 1024;
    };
    openWebPage = [](const QUrl& url) { QDesktopServices::openUrl(url); };

    buildFrame();
    buildMenu();
    // The panels start hidden: each is built when its command first shows it (settingsPanel()).

    ui::centreOnScreen(this);
}

SplasModule::~SplasModule() = default;

namespace {
// Panels wait below the client area, hidden, until a command places them.
void park(StartPanel* panel)
{
    // Null is allowed because panels not yet built stay null in BoxImpostazioni and in the user
    // and radio slots. Only the top changes, so the panel keeps its left position.
    if (!panel)
        return;
    ui::move(panel, ui::leftOf(panel), StartPanel::kParkedTop);
    panel->hide();
}
}  // namespace

StartPanel* SplasModule::adopt(StartPanel* panel)
{
    // A click on the panel's caption opens the maker's web page, like the address label.
    connect(panel, &StartPanel::captionClicked, this, &SplasModule::Label1_Click);
    park(panel);
    return panel;
}

StartPanel* SplasModule::settingsPanel(Panel index)
{
    // A reference into the array, so the assignment in the switch stores the new panel and later
    // calls return that same object.
    StartPanel*& panel = BoxImpostazioni[size_t(index)];
    if (panel)
        return panel;
    switch (index) {
    // The resolution and numbering panels take values from start_, so they show what Form_Load
    // read.
    case ResolutionPanel: panel = new ResolutionBox(program_, start_.screenSize, this); break;
    case NumberingPanel: panel = new NumberingBox(program_, start_.restartSingle, start_.restartStandard, this); break;
    case CallTimePanel: panel = new CallTimeBox(program_, this); break;
    case CallPopupPanel: panel = new CallPopupBox(program_, this); break;
    // The lambda calls through the member each time, so a primaryScreenWidth replaced after
    // construction still reaches the panel.
    case PositionPanel: panel = new PositionBox(program_, [this] { return primaryScreenWidth(); }, this); break;
    case MusicPanel: panel = new MusicFolderBox(program_, this); break;
    case ScrollingTextPanel: panel = new ScrollingTextBox(program_, this); break;
    case TgPanel: panel = new TgPageBox(program_, this); break;
    case ChimePanel: panel = new ChimeBox(program_, this); break;
    }
    return adopt(panel);
}

StartPanel* SplasModule::usersPanel()
{
    if (!UtentiBox)
        UtentiBox = adopt(new quevset3::UtentiBox(program_, this));
    return UtentiBox;
}

StartPanel* SplasModule::radioPanel()
{
    if (!RadioBox)
        RadioBox = adopt(new quevset3::RadioBox(program_, this));
    return RadioBox;
}

void SplasModule::buildFrame()
{
    GroupBox3 = new QGroupBox(this);
    ui::name(GroupBox3, QStringLiteral("GroupBox3"));
    ui::place(GroupBox3, 120, 120, 2565, 7455);

    GroupBox4 = new QGroupBox(this);
    ui::name(GroupBox4, QStringLiteral("GroupBox4"));
    ui::place(GroupBox4, 2760, 120, 5775, 6045);

    Comando = new QLineEdit(GroupBox4);
    ui::name(Comando, QStringLiteral("Comando"));
    ui::place(Comando, 120, 240, 5535, 615);
    // Comando only displays the current command's title, so it neither edits nor takes focus.
    Comando->setReadOnly(true);
    Comando->setFocusPolicy(Qt::NoFocus);
    Comando->setAlignment(Qt::AlignCenter);
    QFont title(QStringLiteral("Palatino Linotype"));
    title.setPointSizeF(15.75);
    title.setBold(true);
    Comando->setFont(title);
    Comando->setStyleSheet(QStringLiteral("QLineEdit { color: #133F8C; background: white; border: 1px solid #9FB6D3; }"));

    Image1 = ui::label(GroupBox4, QStringLiteral("Image1"));
    ui::place(Image1, 480, 1320, 4815, 2100);
    Image1->setAlignment(Qt::AlignCenter);   // the logo comes with Form_Load, which knows the folder

    LabelVersione = ui::label(GroupBox4, QStringLiteral("LabelVersione"), -1, QStringLiteral("Versione 3.6.0"));
    ui::place(LabelVersione, 480, 3840, 4815, 495);
    LabelVersione->setAlignment(Qt::AlignCenter);
    LabelVersione->setFont(ui::designFont(14.25, true));
    LabelVersione->setStyleSheet(QStringLiteral("color: #133F8C;"));

    LabelData = ui::label(GroupBox4, QStringLiteral("LabelData"), -1, QStringLiteral("del 20 Giugno 2018"));
    ui::place(LabelData, 480, 4320, 4815, 375);
    LabelData->setAlignment(Qt::AlignCenter);
    LabelData->setFont(ui::designFont(9.75));
    LabelData->setStyleSheet(QStringLiteral("color: #444A55;"));

    Label1[0] = ui::label(this, QStringLiteral("Label1"), 0, kWebAddress);
    ui::place(Label1[0], 2880, 7200, 4920, 255);
    Label1[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1[0]->setStyleSheet(QStringLiteral("color: #1E5AA8; text-decoration: underline;"));
    Label1[0]->setCursor(Qt::PointingHandCursor);
    // QLabel has no click signal, so eventFilter watches this label's mouse releases.
    Label1[0]->installEventFilter(this);

    // Below the client area: nothing shows it.
    Label4 = ui::label(this, QStringLiteral("Label4"));
    // Holds the code of the last command ("0" to "9", or "99" for dialogs and the chime panel).
    ui::place(Label4, 120, 7800, 1215, 255);

    // PB1(0): a picture button; its caption stands far to the right of the picture.
    CloseButton = new QToolButton(this);
    ui::name(CloseButton, QStringLiteral("PB1"), 0);
    ui::place(CloseButton, 7920, 6960, 495, 555);
    // With ToolButtonIconOnly this caption is not drawn, which is why the Alt+H shortcut is set
    // explicitly below.
    CloseButton->setText(QStringLiteral("                C&hudi"));
    CloseButton->setToolTip(QStringLiteral("Chiudi"));
    CloseButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    CloseButton->setIcon(closeButtonIcon());
    // Leaves a 3-pixel margin around the icon on each side.
    CloseButton->setIconSize(CloseButton->size() - QSize(6, 6));
    CloseButton->setShortcut(QKeySequence(QStringLiteral("Alt+H")));
    connect(CloseButton, &QToolButton::clicked, this, [this] { PB1_Click(0); });
}

void SplasModule::buildMenu()
{
    // Each entry is either a named single button with its own slot, or a member of PB1 whose click
    // reaches PB1_Click with its index.
    struct Entry {
        const char* caption;
        QPushButton** member;    // a single control
        int pb1;                 // or a member of PB1
        std::function<void()> click;
    };
    const std::vector<Entry> entries{
        {"Menù", &IlMenu, -1, [this] { IlMenu_Click(); }},
        {"  Gestione &Utenti/Servizi", nullptr, 2, {}},
        {"  &Risoluzione Video (monitor/TV)", nullptr, 9, {}},
        {"  Gestione &Numerazione", nullptr, 10, {}},
        {"  Gestione Layout FrontEnd", nullptr, 7, {}},
        {"  Tempo chiamata", &tempoc, -1, [this] { tempoc_Click(); }},
        {"  Avviso di chiamata", &Avviso, -1, [this] { Avviso_Click(); }},
        {"  DinDon", &PushButton1, -1, [this] { PushButton1_Click(); }},
        {"  Posizione", &Position, -1, [this] { Position_Click(); }},
        {"  &Musica cartella (MP3)", nullptr, 5, {}},
        {"  Testo Scorrevole", &Command0, -1, [this] { Command0_Click(); }},
        {"   Imposta &Immagini", nullptr, 4, {}},
        {"  Imposta &Video", nullptr, 3, {}},
        {"  Decorazioni", &PushButton2, -1, [this] { PushButton2_Click(); }},
        {"  Imposta Meteo", &Command1, -1, [this] { Command1_Click(); }},
        {"  Modulo Vocale (TTS)", nullptr, 1, {}},
        {"  Gestione &Radio", nullptr, 6, {}},
        {"  &TG", nullptr, 8, {}},
    };
    // Consumed in order by the entries that have a member, so this list must follow those entries'
    // order; both have eight items.
    const QString names[] = {QStringLiteral("IlMenu"), QStringLiteral("tempoc"), QStringLiteral("Avviso"),
                             QStringLiteral("PushButton1"), QStringLiteral("Position"), QStringLiteral("Command0"),
                             QStringLiteral("PushButton2"), QStringLiteral("Command1")};
    int single = 0;
    // Buttons are 345 twips high on a 360 step. The 18th button starts at 240 + 17 * 360 = 6360
    // and ends at 6705, above the check box at 6960.
    int top = 240;
    for (const Entry& e : entries) {
        auto* b = new QPushButton(QString::fromUtf8(e.caption), GroupBox3);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
        ui::place(b, 75, top, 2415, 345);
        top += 360;
        b->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding-left: 1px; }"));
        if (e.member) {
            *e.member = b;
            ui::name(b, names[single++]);
            connect(b, &QPushButton::clicked, this, e.click);
        } else {
            // The pb1 values cover 1 to 10, so PB1[0] stays null; index 0 belongs to CloseButton,
            // which calls PB1_Click(0) itself.
            PB1[size_t(e.pb1)] = b;
            ui::name(b, QStringLiteral("PB1"), e.pb1);
            // The index is copied so that each lambda keeps its own value.
            const int index = e.pb1;
            connect(b, &QPushButton::clicked, this, [this, index] { PB1_Click(index); });
        }
    }
    IlMenu->setFont(ui::designFont(8.25, true));

    cbAutoaccensioneFE = new QCheckBox(QStringLiteral(" Auto-Start Front-End"), GroupBox3);
    ui::name(cbAutoaccensioneFE, QStringLiteral("cbAutoaccensioneFE"));
    ui::place(cbAutoaccensioneFE, 180, 6960, 2265, 315);
    // A tick however given (click, space bar, an accessibility client, code) stores; one per change.
    connect(cbAutoaccensioneFE, &QCheckBox::toggled, this, [this] { cbAutoaccensioneFE_Click(); });
}

// ---- start-up and closing ----

QList<QFont> SplasModule::startFonts()
{
    // Must match Comando's font built in buildFrame. The list also follows the frame's other
    // fonts: window, bold menu, title, version and date.
    QFont title(QStringLiteral("Palatino Linotype"));   // Comando's
    title.setPointSizeF(15.75);
    title.setBold(true);
    return {ui::designFont(8.25), ui::designFont(8.25, true), title, ui::designFont(14.25, true), ui::designFont(9.75)};
}

QStringList SplasModule::startPictures(const QString& programFolder)
{
    return {startLogoFile(programFolder)};
}

bool SplasModule::Form_Load()
{
    // Checked before anything else is touched; false tells the caller to end the program.
    if (settings_common::refuseSecondCopy(program_, singleCopy_))
        return false;
    // An empty program folder becomes the executable's folder, which the logo and later lookups
    // use.
    if (program_.ProgramFolder.isEmpty())
        program_.ProgramFolder = QCoreApplication::applicationDirPath();
    Image1->setPixmap(startLogo(program_.ProgramFolder, Image1->size()));
    // Read before any panel exists, so panels built later start from these values.
    start_ = settings_common::readStartSettings(program_, this);
    settings_common::showTicked(cbAutoaccensioneFE, start_.autoStart);
    return true;
}

bool SplasModule::Form_QueryUnload()
{
    return settings_common::askToClose(program_, this);
}

void SplasModule::UnloadOtherForms()
{
    settings_common::unloadOtherForms(this);
}

void SplasModule::closeEvent(QCloseEvent* e)
{
    // The close goes ahead only when acceptClose agrees; otherwise the window stays open.
    if (settings_common::acceptClose(program_, this, closing_))
        e->accept();
    else
        e->ignore();
}

// ---- panel switching ----

void SplasModule::HideSettingsPanels()
{
    // Unbuilt slots are null and park skips them.
    for (StartPanel* box : BoxImpostazioni)
        park(box);
    park(UtentiBox);
    park(RadioBox);
}

void SplasModule::ShowSettingsPanel(const QString& title, const QString& code, StartPanel* panel)
{
    Comando->setText(title);
    Label4->setText(code);
    // Hiding every panel first keeps only one panel in the work area. Open runs last, after the
    // panel is placed, shown and raised.
    HideSettingsPanels();
    ui::move(panel, StartPanel::kLeft, StartPanel::kShownTop);
    panel->show();
    panel->raise();
    panel->Open();
}

void SplasModule::OpenMenuDialog(const QString& title, const std::function<void()>& open)
{
    Comando->setText(title);
    Label4->setText(QStringLiteral("99"));
    HideSettingsPanels();
    // Returns when the modal dialog closes; Label4 keeps "99" afterwards.
    open();
    Comando->clear();
}

int SplasModule::SelectedScreenSize() const
{
    // The static_cast holds because settingsPanel only ever stores a ResolutionBox in this slot.
    if (const auto* sizes = static_cast<const ResolutionBox*>(BoxImpostazioni[ResolutionPanel]))
        return sizes->storedSize();
    return start_.screenSize;   // the panel not built yet shows what was read at start
}

// ---- the menu's commands ----

void SplasModule::IlMenu_Click()
{
    Comando->clear();
    Label4->clear();
    HideSettingsPanels();
}

void SplasModule::PB1_Click(int index)
{
    // Index 0 is the close button, 1 to 10 are the menu's PB1 buttons, and any other index does
    // nothing.
    switch (index) {
    case 0:
        // Asks to close (the exit question runs in closeEvent), then lets pending events run.
        close();
        // close() may be refused by closeEvent; in either case, pending events run before
        // returning.
        QCoreApplication::processEvents();
        break;
    case 1: OpenVoicePhrase(); break;
    case 2: ShowUsersPanel(); break;
    case 3: OpenVideoPlaylist(); break;
    case 4: OpenPhotoPlaylist(); break;
    case 5: ShowMusicPanel(); break;
    case 6: ShowRadioPanel(); break;
    case 7: OpenLayoutLibrary(); break;
    case 8: ShowTgPanel(); break;
    case 9: ShowResolutionPanel(); break;
    case 10: ShowNumberingPanel(); break;
    default: break;
    }
}

void SplasModule::ShowUsersPanel()
{
    ShowSettingsPanel(QStringLiteral("Gestione Utenti"), QStringLiteral("8"), usersPanel());
}

void SplasModule::ShowResolutionPanel()
{
    ShowSettingsPanel(QStringLiteral("Risoluzione Video (Monitor/TV)"), QStringLiteral("0"),
                      settingsPanel(ResolutionPanel));
}

void SplasModule::ShowNumberingPanel()
{
    ShowSettingsPanel(QStringLiteral("Gestione Numerazione"), QStringLiteral("1"), settingsPanel(NumberingPanel));
}

void SplasModule::OpenLayoutLibrary()
{
    // The layout library, modal; its editor takes the screen size marked here when a layout opens.
    quevset3::OpenLayoutLibrary(
        program_,
        [this] { return SelectedScreenSize() - 1; },
        this);
}

void SplasModule::tempoc_Click()
{
    ShowSettingsPanel(QStringLiteral("Tempo di Chiamata"), QStringLiteral("2"), settingsPanel(CallTimePanel));
}

void SplasModule::Avviso_Click()
{
    ShowSettingsPanel(QStringLiteral("Avviso di Chiamata"), QStringLiteral("3"), settingsPanel(CallPopupPanel));
}

void SplasModule::PushButton1_Click()
{
    // Uses the code "99" like the menu dialogs, not a panel number of its own.
    ShowSettingsPanel(QStringLiteral("Gestione Din Don"), QStringLiteral("99"), settingsPanel(ChimePanel));
}

void SplasModule::Position_Click()
{
    ShowSettingsPanel(QStringLiteral("Posizione Schermi"), QStringLiteral("4"), settingsPanel(PositionPanel));
}

void SplasModule::ShowMusicPanel()
{
    ShowSettingsPanel(QStringLiteral("Musica -MP3"), QStringLiteral("5"), settingsPanel(MusicPanel));
}

void SplasModule::Command0_Click()
{
    ShowSettingsPanel(QStringLiteral("Testo Scorrevole"), QStringLiteral("6"), settingsPanel(ScrollingTextPanel));
}

void SplasModule::OpenPhotoPlaylist()
{
    OpenMenuDialog(QStringLiteral("Impostazione Immagini"), [this] {
        settings_common::showPlaylistWindow(program_, records::PlaylistKind::Photo, this);
    });
}

void SplasModule::OpenVideoPlaylist()
{
    OpenMenuDialog(QStringLiteral("Impostazione Video"), [this] {
        settings_common::showPlaylistWindow(program_, records::PlaylistKind::Video, this);
    });
}

void SplasModule::PushButton2_Click()
{
    OpenMenuDialog(QStringLiteral("Gestione Decorazioni"), [this] { showElementi(program_, this); });
}

void SplasModule::Command1_Click()
{
    OpenMenuDialog(QStringLiteral("Impostazione Meteo"), [this] {
        settings_common::Form3 weather(program_, this);
        // Without a dialog facade the weather form is built but never shown; the title is still
        // cleared afterwards.
        if (program_.dialogs)
            program_.dialogs->execModal(&weather);
    });
}

void SplasModule::OpenVoicePhrase()
{
    OpenMenuDialog(QStringLiteral("Modulo Vocale"), [this] { showBoccuccia(program_, this); });
}

void SplasModule::ShowRadioPanel()
{
    ShowSettingsPanel(QStringLiteral("Gestione Radio"), QStringLiteral("9"), radioPanel());
}

void SplasModule::ShowTgPanel()
{
    ShowSettingsPanel(QStringLiteral("Inpostazione TG online"), QStringLiteral("7"), settingsPanel(TgPanel));
}

// ---- the automatic start box ----

void SplasModule::cbAutoaccensioneFE_Click()
{
    const bool ticked = cbAutoaccensioneFE->isChecked();
    // A failed save puts the box back to its previous state.
    if (!settings_common::saveAutoStart(program_, ticked, this))
        settings_common::showTicked(cbAutoaccensioneFE, !ticked);   // the box shows what is stored
}

// ---- the maker's web page ----

void SplasModule::Label1_Click(int)
{
    // The wait cursor covers the call that opens the page. A null openWebPage opens nothing.
    setCursor(Qt::WaitCursor);
    if (openWebPage)
        openWebPage(QUrl(QStringLiteral("http://") + kWebAddress));
    unsetCursor();
}

bool SplasModule::eventFilter(QObject* watched, QEvent* e)
{
    // The address label; the panels' captions come through StartPanel::captionClicked.
    if (watched == Label1[0] && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        Label1_Click(0);
        return true;
    }
    // All other events and objects go on to QWidget's normal filtering.
    return QWidget::eventFilter(watched, e);
}

}  // namespace quevset3
