#pragma once
// Quevset3's start window: the menu of commands on the left, the work area on the right in which
// one settings panel at a time is shown, and the panels of the call pop-up, automatic start,
// chime, call time, screen size, screen position and numbering. Every other window of the program
// is opened from here, modally.
#include <QString>
#include <QUrl>
#include "settings_common/StartWindow.h"

#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;

namespace ui { class SingleCopy; }
namespace settings_common { struct SettingsProgram; class ChimeList; }

namespace quevset3 {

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
    // Label1(0): the maker's web address; the other members are captions inside the panels.
    // A panel (its box in BoxImpostazioni, UtentiBox, RadioBox) and its controls are built when its
    // command first shows it: until then they are null.
    std::array<QLabel*, 6> Label1{};
    std::array<QGroupBox*, 9> BoxImpostazioni{};
    QGroupBox* UtentiBox = nullptr;
    QGroupBox* RadioBox = nullptr;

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

    // ---- panel controls ----
    std::array<QRadioButton*, 5> RB1{};         // 0..2 screen sizes, 3 " SI", 4 " NO"
    QLineEdit* T1 = nullptr;                    // call time, seconds
    QPushButton* Salva2 = nullptr;
    QPushButton* SalvaDati3 = nullptr;
    QPushButton* PushButton4 = nullptr;         // "Sfondo pannello di chiamata"
    QLabel* ImageScreen1 = nullptr;             // the two screens of the position panel
    QLabel* ImageScreen2 = nullptr;
    QLabel* Image4 = nullptr;                   // marker under the screen in use
    std::array<QPushButton*, 2> PosSchermo{};
    std::array<QRadioButton*, 20> RR1{};        // counter k: 2k-2 "Singola", 2k-1 "Standard"
    std::array<QGroupBox*, 10> RRBox{};         // each counter's option pair
    QCheckBox* NOvantanoveA = nullptr;          // "Singola-Dopo 99 chiama 1"
    QCheckBox* NovantanoveB = nullptr;          // "Standard -Dopo 99 chiama 1"
    QPushButton* Salva2B = nullptr;
    QCheckBox* CCK = nullptr;                   // " Utilzza DinDon"
    QTableView* gridDD = nullptr;
    std::array<QPushButton*, 5> btnDD{};        // 1 "Predefinito !", 2 "Cancella", 3 "Nuovo", 4 "Prova il DinDon"
    settings_common::ChimeList* Data3 = nullptr;

    // ---- the frame's procedures ----
    void HideSettingsPanels();
    // Title and code, every panel hidden, the panel placed at Top 1200, Left 2880 and shown.
    void ShowSettingsPanel(const QString& title, const QString& code, QWidget* panel);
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
    void PushButton4_Click();            // "Sfondo pannello di chiamata" in the call pop-up panel

    // ---- panel handlers ----
    void cbAutoaccensioneFE_Click();
    void SalvaDati3_Click();
    void CCK_Click();
    void btnDD_Click(int index);
    void PlayChimePreview();
    void Salva2_Click();
    void RB1_Click(int index);
    void PosSchermo_Click(int index);
    void RR1_Click(int index);
    void Salva2B_Click();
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
    void buildResolutionPanel();
    void buildNumberingPanel();
    void buildCallTimePanel();
    void buildCallPopupPanel();
    void buildPositionPanel();
    void buildChimePanel();
    QGroupBox* makePanel(const QString& name, int index, const QString& heading = {});
    // The panel, built (and parked) the first time it is asked for.
    QGroupBox* settingsPanel(Panel index);
    QGroupBox* usersPanel();
    QGroupBox* radioPanel();
    QGroupBox* parked(QGroupBox* panel);
    void setRestartAfter99(bool single, bool standard);
    void readStartupSettings();
    void placeMarker(bool firstScreen);
    void selectScreenSize(int code);

    settings_common::SettingsProgram& program_;
    ui::SingleCopy* singleCopy_;
    bool closing_ = false;
    int storedScreenSize_ = 0;   // the screen size the options showed before the last click
    // The restart-after-99 boxes as read at start, for a numbering panel built later.
    bool restartSingle_ = false;
    bool restartStandard_ = false;
    // Each counter's stored numbering as its pair last showed it: 0 single, 1 standard, -1 unknown.
    std::array<int, 10> storedSeats_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

// Selects option `index` of a group (-1: none), without running any click handler.
using settings_common::selectOption;

}  // namespace quevset3
