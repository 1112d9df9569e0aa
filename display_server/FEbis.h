#pragma once
// The reception desk of Quevshow ("Front End uso Segreteria"): the program's start window. It shows
// the eight counters (number, operator, state lamp), sets numbers and states by hand, assigns the
// operators, and loads and unloads the display window.
#include "display_server/DeskCounters.h"
#include "display_server/DisplayInterfaces.h"
#include "records/CallFiles.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;

namespace dao { class DataControl; class RecordsetModel; }
namespace media { class Mp3Player; }
namespace ui { class SingleCopy; }
namespace web { class BrowserBox; }

namespace quevshow {

struct ShowProgram;

// The players the desk is built with, and the random source of the music's shuffle: the real ones
// in the program, recording doubles and fixed draws in tests.
struct FEbisParts {
    std::function<media::Mp3Player*(QObject* parent)> makeMp3Player;
    std::function<web::BrowserBox*(QWidget* parent)> makeBrowserBox;
    // A random number in [0, 1) that picks the next track.
    std::function<double()> random;
    static FEbisParts real();
};

class FEbis : public QMainWindow, public DeskPanel {
    Q_OBJECT
public:
    // `singleCopy` is the machine-wide lock of the program; nullptr skips the second-copy test.
    FEbis(ShowProgram& program, DisplayFactory displayFactory, ui::SingleCopy* singleCopy = nullptr,
          QWidget* parent = nullptr);
    // The same desk with the music player and the radio's browser made by `parts`.
    FEbis(ShowProgram& program, DisplayFactory displayFactory, FEbisParts parts,
          ui::SingleCopy* singleCopy = nullptr, QWidget* parent = nullptr);
    ~FEbis() override;

    // Lamp colours (0x00BBGGRR).
    static constexpr uint32_t kLampRed = records::kLampRed;
    static constexpr uint32_t kLampYellow = records::kLampYellow;
    static constexpr uint32_t kLampGreen = records::kLampGreen;
    static constexpr int kCounters = records::kCounters;
    static constexpr uint32_t kNumberBack = 0x00444650;
    static constexpr uint32_t kWhite = 0x00FFFFFF;

    // How long a writer of "Nr4All.txt" waits for a program that holds it.
    static constexpr int kSharedFileWaitMs = DeskCounters::kSharedFileWaitMs;

    // ---- controls ------------------------------------------------------------------------------
    QWidget* Client = nullptr;                 // the client area under the menu bar
    QLabel* Image1 = nullptr;
    std::array<QLabel*, kCounters + 1> Label1{};           // 0..7 numbers of the counters, 8 the header text
    QLabel* Label12 = nullptr;                 // numbering mode
    std::array<QGroupBox*, kCounters> GB1{};           // GB1(1)..GB1(8) kept at index k-1
    std::array<QLabel*, kCounters> Label2{};           // operator names
    std::array<QLabel*, kCounters> Label5{};           // operator photo paths (hidden)
    std::array<QPushButton*, kCounters> PB1{};         // "..." assign an operator
    std::array<QLabel*, kCounters> Label3{};           // state lamps
    std::array<QLabel*, kCounters> Label4{};           // counter digits
    QGroupBox* GroupBox4 = nullptr;
    std::array<QRadioButton*, kCounters> Selez{};   // ui::OptionButton: Selez_Click however selected
    QButtonGroup* SelezGroup = nullptr;

    QGroupBox* GroupBox3 = nullptr;            // call controls
    std::array<QLabel*, 2> Label6{};           // group headings
    std::array<QLabel*, 2> Label7{};           // "Imposta il Numero", "Selezione Stato "
    QLineEdit* FE = nullptr;
    QPushButton* ImpoNr = nullptr;
    QComboBox* CB1 = nullptr;
    QPushButton* Statobtn = nullptr;
    QPushButton* NumeroIn = nullptr;
    QPushButton* NumeroAv = nullptr;
    std::array<QLabel*, 2> Label8{};           // "Postazione", the selected counter
    QPushButton* AzzeraNr = nullptr;

    QGroupBox* GroupBox2 = nullptr;            // music and radio
    QPushButton* Radiobtn = nullptr;
    QPushButton* MP3btn = nullptr;
    QLabel* Label10 = nullptr;
    QPushButton* VolumeON = nullptr;
    QPushButton* VolumeOFF = nullptr;
    QLabel* Label11 = nullptr;                 // the MP3 playing
    QListWidget* List1 = nullptr;              // the folder's MP3 names (hidden)
    QLineEdit* text1 = nullptr;                // the full path of the MP3 to play (hidden)
    media::Mp3Player* MMCaudio = nullptr;      // the MP3 player
    QFrame* P1 = nullptr;                      // radio panel, parked out of sight
    web::BrowserBox* WB1 = nullptr;            // in P1: plays the station's stream
    QTableView* grid = nullptr;                // in P1: the stations, "Nome Radio", "Percorso URL"
    QPushButton* PlayWB1 = nullptr;            // in P1: "Play"
    QPushButton* AnnullaWB1 = nullptr;         // in P1: "Chiudi Pannello"

    QGroupBox* GroupBox1 = nullptr;
    QPushButton* CaricaFE = nullptr;
    QPushButton* ScaricaFe = nullptr;
    QPushButton* PushButton1 = nullptr;        // "C&hiudi"

    QMenu* MenuFile = nullptr;
    QMenu* MenuAbout = nullptr;
    QAction* Z98 = nullptr;                    // "Apri Manuale PDF"
    QAction* Z1 = nullptr;                     // "Chudi"
    QAction* Z97 = nullptr;                    // "Versione Programma"
    QAction* Z2 = nullptr;                     // "Informazioni"

    std::unique_ptr<dao::DataControl> DataRadio;   // the stations, sorted by name
    dao::RecordsetModel* RadioModel = nullptr;     // the grid's rows over DataRadio

    // ---- values of the desk --------------------------------------------------------------------
    int SelectedCounter = 1;
    int Mp3Count = 0;                  // entries of List1 when the folder was listed

    // ---- events --------------------------------------------------------------------------------
    // Start-up. False when another copy is running: the program must end at once.
    bool Form_Load();
    // Refresh of operators, numbers and lamps; runs at every activation of the window.
    void Form_Activate();
    // What an activation from another program runs instead of the refresh: the desk keeps what it
    // shows, but a settings file changed since the desk last read it (another program saved it or
    // renamed a copy over it) is read for its damage, which is said once.
    void CheckSettingsFile();
    // Every request to close the desk. Returns true when the desk may close.
    bool Form_QueryUnload();
    void Selez_Click(int index);
    void PB1_Click(int index);
    void FE_KeyPress(int& keyAscii);
    void ImpoNr_Click();
    void Statobtn_Click();
    void NumeroAv_Click();
    void NumeroIn_Click();
    void AzzeraNr_Click();
    void CaricaFE_Click();
    void ScaricaFe_Click();
    void PushButton1_Click();
    void Z1_Click();
    void Z2_Click();
    void Z97_Click();
    void Z98_Click();
    // Music and radio.
    void MP3btn_Click();
    void Radiobtn_Click();
    void PlayWB1_Click();
    void AnnullaWB1_Click();
    void VolumeON_Click();
    void VolumeOFF_Click();
    // The player's notice that a track has played to its end; queued, as a window event.
    void MMCaudio_PlaybackEnded();
    // The player's notice that the track could not be played; queued like the end of a track.
    void MMCaudio_PlaybackFailed();

    // ---- procedures ----------------------------------------------------------------------------
    void ReadSelectedCounter();
    // Lists the MP3 folder into List1 and plays its first file.
    void StartMp3Playback();
    // Plays the selected entry of List1 from the path in text1.
    void PlaySelectedMp3();
    // OperatorPhotoPath(k), k = 1..8.
    QString OperatorPhotoPath(int counter) const;
    // The operator chosen for counter k (1..8) in the operator dialog: held and shown at once.
    void SetCounterOperator(int counter, const settings::SeatOperator& seat);

    // What the desk shows: each counter's number, lamp and operator.
    const DeskCounters& counters() const { return counters_; }

    // The loaded display window, nullptr while it is not loaded.
    DisplayWindow* display() const { return display_.get(); }
    ShowProgram& program() { return program_; }

    // DeskPanel: what the display's poll writes.
    void setCounterNumber(int counter, const QString& text) override;
    void setCounterLamp(int counter, uint32_t bgr) override;

    // The back colour a lamp is painted in, 0x00BBGGRR.
    uint32_t lampColor(int counter) const;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuildWindow();
    void BuildCounterRows();
    void BuildCallControls();
    void BuildPlayerGroup();
    void BuildRadioPanel();
    void BuildLoadGroup();
    void BuildMenu();

    void RefreshOperators();
    // The labels and lamps of counter k, and of every counter, as the model holds them.
    void ShowCounter(int counter);
    void ShowCounters();
    // Shows what a press changed, then says what went wrong, if anything.
    void ShowPress(const DeskPress& press);

    void ReportSharedFileNotWritten(files::LockStatus status, bool unreadable);
    void ReportNumberNotWritten(const QString& fileName);
    void ReportNumberOutOfRange(const QString& text);
    void ShowMessage(const QStringList& lines);

    void UnloadDisplay();
    // Music and radio.
    bool Mp3Playing() const;
    void StopMp3Player();
    void StopRadio();
    void PlayRandomMp3();
    // Shows a modal window opened from the desk, then refreshes the desk as its activation does.
    void RunModal(QDialog* dialog);

    ShowProgram& program_;
    DisplayFactory displayFactory_;
    FEbisParts parts_;
    DeskCounters counters_;      // what the counter rows show
    int failedTracks_ = 0;       // tracks in a row that could not be played
    ui::SingleCopy* singleCopy_ = nullptr;
    std::unique_ptr<DisplayWindow> display_;
    bool closing_ = false;       // the desk has been allowed to close
    // What was last said about damaged operator tables: the same is not said again at every
    // activation (closing the message activates the desk again).
    QString operatorProblems_;
    // The settings file as the file system shows it: which file is at its name (another program
    // may rename a copy over it), its size and its last change.
    struct FileState {
        bool exists = false;
        quint64 device = 0, inode = 0;
        qint64 size = 0, changedNs = 0;
        bool operator==(const FileState&) const = default;
    };
    FileState SettingsFileState() const;
    FileState settingsRead_;         // the file as it was when the desk last read it
    // The file whose damage was last said (by the start-up's message or the operators'): its damage
    // is not said again at every activation; another file renamed over it, or the file changed
    // since, is said again when it is damaged.
    std::optional<FileState> damageSaid_;
    // The file's unfinished write, which it cannot complete being read-only, has been said (by the
    // start-up's message or the operators'): it is said again only after the file has read.
    bool unfinishedWriteSaid_ = false;
    void ReportOperatorProblems(const QStringList& problems, bool labelsKept);
    // A settings file that cannot be read: a missing table is said as a problem of the tables, a
    // damaged file once for that file (`state`), a read-only file holding an unfinished write once
    // until it reads; a file held by another program is not said.
    void ReportUnreadOperators(const settings::OperatorAssignmentRead& read, const FileState& state);
    // The desk's refresh follows the program's activation: it runs when the desk becomes the
    // program's active window, not when the user comes back to it from another program.
    bool activatedOnce_ = false;            // the first activation (start-up) always refreshes
    bool activationFromOutside_ = false;    // the program has just taken the activation back
    void WindowActivated();
    bool loaded_ = false;        // Form_Load has run
};

} // namespace quevshow
