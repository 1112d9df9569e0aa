#pragma once
// Quevset3's start window: the menu of commands on the left and the work area on the right, in
// which one settings panel at a time is shown. The window holds the menu (with the automatic start
// box at its foot), the panel switching, its start-up and its closing; each panel is a class of
// its own (settings3/panels), built the first time its command shows it. Every other window of the
// program is opened from here, modally.
#include "settings_common/StartSettings.h"

#include <QString>
#include <QUrl>
#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace ui { class SingleCopy; }
namespace settings_common { struct SettingsProgram; }

namespace quevset3 {

class StartPanel;

class SplasModule : public QWidget {
    Q_OBJECT
public:
    // Panels, by their index in BoxImpostazioni.
    enum Panel { ResolutionPanel = 0, NumberingPanel = 1, CallTimePanel = 2, CallPopupPanel = 3,
                 PositionPanel = 4, MusicPanel = 5, ScrollingTextPanel = 6, TgPanel = 7, ChimePanel = 8 };

    explicit SplasModule(settings_common::SettingsProgram& program, ui::SingleCopy* singleCopy = nullptr,
                         QWidget* parent = nullptr);
    ~SplasModule() override;

    // Start-up: the single-copy test (false: another copy runs, the program ends), the program
    // folder, and the three controls ticked from the database.
    bool Form_Load();
    // The pictures Form_Load shows from the program folder, which main has decoded while Qt starts.
    static QStringList startPictures(const QString& programFolder);
    // The fonts of the window's first texts, which main makes ready before building it.
    static QList<QFont> startFonts();

    // ---- the frame ----
    QGroupBox* GroupBox3 = nullptr;             // the menu
    QGroupBox* GroupBox4 = nullptr;             // the work area
    QLineEdit* Comando = nullptr;               // title of the last panel command
    QLabel* Image1 = nullptr;                   // the product's logo
    QLabel* LabelVersione = nullptr;            // "Versione 3.6.0"
    QLabel* LabelData = nullptr;                // "del 20 Giugno 2018"
    QLabel* Label4 = nullptr;                   // panel code, below the client area
    // Label1(0): the maker's web address. The group's other members are the panels' captions,
    // each held by its panel, whose click the panel hands on (StartPanel::captionClicked).
    std::array<QLabel*, 1> Label1{};
    // The panels: null until their command first shows them.
    std::array<StartPanel*, 9> BoxImpostazioni{};
    StartPanel* UtentiBox = nullptr;
    StartPanel* RadioBox = nullptr;

    // ---- menu commands, top to bottom (PB1(0) is the close button at the bottom right) ----
    QPushButton* IlMenu = nullptr;
    std::array<QPushButton*, 11> PB1{};         // 1..10 menu buttons; 0 the close button
    QToolButton* CloseButton = nullptr;         // PB1(0)'s picture button
    QPushButton* tempoc = nullptr;
    QPushButton* Avviso = nullptr;
    QPushButton* PushButton1 = nullptr;         // "  DinDon"
    QPushButton* Position = nullptr;
    QPushButton* Command0 = nullptr;            // "  Testo Scorrevole"
    QPushButton* PushButton2 = nullptr;         // "  Decorazioni"
    QPushButton* Command1 = nullptr;            // "  Imposta Meteo"
    QCheckBox* cbAutoaccensioneFE = nullptr;    // " Auto-Start Front-End"

    // ---- the frame's procedures ----
    void HideSettingsPanels();
    // Title and code, every panel hidden, the panel placed at Top 1200, Left 2880 and shown, then
    // filled (its Open).
    void ShowSettingsPanel(const QString& title, const QString& code, StartPanel* panel);
    // Title and "99", every panel hidden, `open` shows its dialog modally; afterwards the title
    // is emptied, however the dialog was closed.
    void OpenMenuDialog(const QString& title, const std::function<void()>& open);
    void UnloadOtherForms();
    bool Form_QueryUnload();
    // The screen size selected (1..3), 0 when none: the layout library sizes its editor by it.
    int SelectedScreenSize() const;

    // ---- one slot per menu command, in the menu's order ----
    void IlMenu_Click();                 // "Menù"
    void PB1_Click(int index);           // the PB1 array: dispatches to the procedures below
    void ShowUsersPanel();               // PB1(2)  "  Gestione &Utenti/Servizi"
    void ShowResolutionPanel();          // PB1(9)  "  &Risoluzione Video (monitor/TV)"
    void ShowNumberingPanel();           // PB1(10) "  Gestione &Numerazione"
    void OpenLayoutLibrary();            // PB1(7)  "  Gestione Layout FrontEnd"
    void tempoc_Click();                 // "  Tempo chiamata"
    void Avviso_Click();                 // "  Avviso di chiamata"
    void PushButton1_Click();            // "  DinDon"
    void Position_Click();               // "  Posizione"
    void ShowMusicPanel();               // PB1(5)  "  &Musica cartella (MP3)"
    void Command0_Click();               // "  Testo Scorrevole"
    void OpenPhotoPlaylist();            // PB1(4)  "   Imposta &Immagini"
    void OpenVideoPlaylist();            // PB1(3)  "  Imposta &Video"
    void PushButton2_Click();            // "  Decorazioni"
    void Command1_Click();               // "  Imposta Meteo"
    void OpenVoicePhrase();              // PB1(1)  "  Modulo Vocale (TTS)"
    void ShowRadioPanel();               // PB1(6)  "  Gestione &Radio"
    void ShowTgPanel();                  // PB1(8)  "  &TG"

    // The automatic start box: stored at once; a failed save shows the stored state again.
    void cbAutoaccensioneFE_Click();
    // Any member of the Label1 group: opens the maker's web page.
    void Label1_Click(int index);

    // Seams: the primary screen's width in pixels, and the opening of a web page.
    std::function<int()> primaryScreenWidth;
    std::function<void(const QUrl&)> openWebPage;

    static const QString kWebAddress;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildFrame();
    void buildMenu();
    // The panel, built (and parked) the first time it is asked for.
    StartPanel* settingsPanel(Panel index);
    StartPanel* usersPanel();
    StartPanel* radioPanel();
    // A panel just built: its caption's click handed on to Label1_Click, the panel parked.
    StartPanel* adopt(StartPanel* panel);

    settings_common::SettingsProgram& program_;
    ui::SingleCopy* singleCopy_;
    bool closing_ = false;
    // What Form_Load read: the panels built later start from it.
    settings_common::StartSettings start_;
};

}  // namespace quevset3
