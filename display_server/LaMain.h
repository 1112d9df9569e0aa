#pragma once
// LaMain: the display window on the waiting-room screen. Loading it reads the display settings
// from Configurazione, sizes and places the window for the screen, and applies the 50 rows of the
// chosen layout table to its elements; while loaded it runs the slideshow (Timer2), the call poll
// (Timer3), the scrolling text (Timer4), the video playlist and the weather box.
#include "display_server/DisplayInterfaces.h"
#include "display_server/ScrollingTextBox.h"
#include "settings_data/Generation.h"
#include "settings_data/LayoutMap.h"

#include <QDateTime>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QTimer;
class QWindow;

namespace media { class VideoBox; class SoundDevice; }
namespace web { class BrowserBox; }
namespace records { struct CounterCall; class CallFolder; }
namespace settings { struct LayoutRow; struct Configurazione; }

namespace quevshow {

class EspandeNumero;

// The players the window is built with: the real ones in the program, recording doubles in tests.
struct LaMainParts {
    std::function<media::VideoBox*(QWidget* parent)> makeVideoBox;
    std::function<web::BrowserBox*(QWidget* parent)> makeBrowserBox;
    static LaMainParts real();
};

class LaMain : public QWidget, public DisplayWindow {
    Q_OBJECT
public:
    // Loads the window (Form_Load); it is shown by showDisplay().
    LaMain(ShowProgram& program, DeskPanel& desk, LaMainParts parts = LaMainParts::real());
    ~LaMain() override;

    // ---- DisplayWindow (the desk's side) --------------------------------------------------
    void setOperatorName(int counter, const QString& name) override;
    void setOperatorPhoto(int counter, const QString& path) override;
    void showDisplay() override;
    void setVideoVolume(int volume) override;

    // ---- handlers --------------------------------------------------------------------------
    void Form_Load();
    void Form_Activate();
    void Timer2_Timer();
    void Timer3_Timer();
    void Timer4_Timer();
    void MP1_PlaybackEnded();

    // ---- procedures ------------------------------------------------------------------------
    void ParkElementsOffScreen();
    void LoadDisplayLayout();
    void StartPhotoSlideshow();
    void StartVideoPlaylist();
    void PollCounterFiles();
    void PollSharedFile();
    void PlayChime();
    void ShowCallPopup(const QString& number, const QString& operatorName, const QString& counterName);
    // The tick's first step: the pop-up of the current screen size is closed (its close handler runs).
    void CloseCallPopup();

    // The pop-up shown now, or nullptr.
    EspandeNumero* callPopup() const { return popup_.get(); }
    // How many times the activation has run since the load.
    int activationCount() const { return activationCount_; }
    // The window's back colour and background picture, as the layout set them.
    uint32_t backColour() const { return backColour_; }
    const QPixmap& backgroundPicture() const { return background_; }
    // The outer size in twips the settings gave the window (0 x 0: the design client size).
    QSizeF outerSizeTwips() const { return outerSize_; }
    // Why the settings or the layout could not be read, "" when all was read.
    QString loadProblem() const { return loadProblem_; }

    // ---- controls --------------------------------------------------------------------------
    // The counters the display shows.
    static constexpr int kCounters = settings::kGeneration2.counters;
    std::array<QLabel*, kCounters * settings::layout::kTextsPerCounter> Label1{};   // counter k: 4(k-1) number, +1 counter name, +2 operator, +3 state
    std::array<QLabel*, kCounters> Image2{};    // operator photos of counters 1..8
    std::array<QLabel*, 4> Label6{};    // title, subtitle, date, clock
    QLabel* IM1 = nullptr;              // slideshow box
    web::BrowserBox* WB1 = nullptr;     // weather box, 6760 x 5055 twips
    media::VideoBox* MP1 = nullptr;     // video box
    ScrollingTextBox* Text2 = nullptr;  // scrolling text
    QListWidget* List1 = nullptr;       // photo playlist entries (hidden)
    QListWidget* List2 = nullptr;       // video playlist entries (hidden)
    QTimer* Timer2 = nullptr;           // slideshow step
    QTimer* Timer3 = nullptr;           // call poll
    QTimer* Timer4 = nullptr;           // scrolling, 150 ms

    // ---- values held while loaded ------------------------------------------------------------
    int ScreenSizeCode = 0;
    int LayoutChoice = 0;
    // The stored qualelayout when no 16-bit number holds it ("1e+300", "inf"): the layout it names
    // is said as stored. Empty when LayoutChoice is the stored value (or its design value, for Null).
    QString LayoutChoiceStored;
    QString WeatherAddress;
    QString VideoPlaylistPath;
    QString PhotoPlaylistPath;
    int PhotoInterval = 20000;
    int CallInterval = 10000;
    bool CallPopupOn = false;
    QString ScrollingText;
    QString ChimePath;
    bool FirstPoll = true;
    int PhotoCount = 0;
    int VideoCount = 0;
    QString ScrollBuffer;

    // The design values.
    static constexpr int kDefaultPhotoInterval = 20000;
    static constexpr int kDefaultCallInterval = 10000;
    static constexpr int kScrollInterval = 150;
    static constexpr double kParkTop = 17000;
    static constexpr double kWeatherWidth = settings::layout::kWeatherBoxWidth;
    static constexpr double kWeatherHeight = settings::layout::kWeatherBoxHeight;
    // How long a poll waits for "Nr4All.txt" while another program holds it before skipping the tick.
    static constexpr int kSharedFileWaitMs = 300;

protected:
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildControls();
    QString settingsFile() const;
    void readSettings(const settings::Configurazione& c);
    void applyRow(const settings::LayoutRow& row, int index);
    void noteProblem(const QString& what);
    void onFocusWindowChanged(QWindow* w);
    void pollCounter(int counter, const QString& numberText, int state, bool sharedFile);
    // Counter k's label of `text`: what it shows, and a new text to show.
    const QString& counterText(int counter, settings::layout::CounterText text) const;
    void showCounterText(int counter, settings::layout::CounterText text, const QString& shown);
    std::optional<records::CounterCall> readCounterFile(int counter) const;
    records::CallFolder callFolder() const;
    QString mediaPath(const QString& path) const;
    std::optional<QPixmap> loadPicture(const QString& path, QSize box) const;
    // A slideshow picture: read once and kept while its file stays as it was read.
    std::optional<QPixmap> slidePicture(const QString& entry);
    QStringList readPlaylist(const QString& path) const;
    QDateTime now() const;

    ShowProgram& program_;
    DeskPanel& desk_;
    LaMainParts parts_;
    std::unique_ptr<media::SoundDevice> ownSound_;   // when the program gives none
    std::unique_ptr<EspandeNumero> popup_;
    // What the counters' labels Label1(0..31) show: the layout's captions, the operators' names,
    // the numbers and states the polls read. The poll compares with the number held here.
    std::array<QString, kCounters * settings::layout::kTextsPerCounter> counterTexts_{};
    QPointer<QWindow> lastActiveWindow_;
    int activationCount_ = 0;
    bool focusSeen_ = false;   // the window system has given this window the focus at least once
    uint32_t backColour_ = 0;
    QPixmap background_;
    QSizeF outerSize_;
    QString loadProblem_;
    // The slideshow's pictures already read, stretched to the box, by full path, up to a total size:
    // a playlist goes round all day, and reading a photo again costs far more than the scrolling.
    struct KeptPicture {
        QDateTime modified;
        qint64 fileSize = 0;
        QPixmap picture;
    };
    QHash<QString, KeptPicture> keptSlides_;
    QSize keptSlidesBox_;
    qint64 keptSlidesBytes_ = 0;
    static constexpr qint64 kKeptSlidesBytes = qint64(96) << 20;
};

} // namespace quevshow
