#include "display_server/LaMain.h"
#include "display_server/EspandeNumero.h"
#include "display_server/ShowProgram.h"
#include "layout_view/LayoutView.h"
#include "layout_view/TextStyle.h"
#include "platform/dao/Dao.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFile.h"
#include "records/PlaylistFile.h"
#include "platform/media/SoundDevice.h"
#include "platform/media/VideoBox.h"
#include "platform/timing/Clock.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "platform/web/BrowserBox.h"
#include "settings_data/Configurazione.h"
#include "settings_data/LayoutMap.h"
#include "settings_data/LayoutRow.h"
#include "platform/ui/Pictures.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <limits>

namespace quevshow {

namespace {

const QString kCaption = QStringLiteral("Sistema Quevora - Modulo Server FrontEnd");

// The client area of the window as designed, twips.
constexpr double kDesignClientWidth = 28680;
constexpr double kDesignClientHeight = 15690;

const settings::Generation& kLayoutGeneration = settings::kGeneration2;

// The slideshow box's picture until the first photo loads: a dark grey field.
QPixmap placeholderPicture()
{
    QPixmap pm(64, 48);
    pm.fill(QColor(0x40, 0x40, 0x40));
    return pm;
}

} // namespace

LaMainParts LaMainParts::real()
{
    LaMainParts p;
    p.makeVideoBox = [](QWidget* parent) -> media::VideoBox* { return new media::PlayerVideoBox(parent); };
    p.makeBrowserBox = [](QWidget* parent) -> web::BrowserBox* { return new web::WebBrowserBox(parent); };
    return p;
}

LaMain::LaMain(ShowProgram& program, DeskPanel& desk, LaMainParts parts)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , program_(program), desk_(desk), parts_(std::move(parts))
{
    setObjectName(QStringLiteral("LaMain"));
    setWindowTitle(kCaption);
    buildControls();
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &LaMain::onFocusWindowChanged);
    Form_Load();
}

LaMain::~LaMain()
{
    // Unloading: the timers stop, and a pop-up still shown goes with the window.
    Timer2->stop();
    Timer3->stop();
    Timer4->stop();
    popup_.reset();
}

void LaMain::buildControls()
{
    auto makeLabel = [this](const QString& base, int index) {
        QLabel* l = ui::label(this, base, index);
        l->setWordWrap(false);
        l->setAttribute(Qt::WA_OpaquePaintEvent, false);
        return l;
    };
    for (int i = 0; i < int(Label1.size()); ++i)
        Label1[i] = makeLabel(QStringLiteral("Label1"), i);
    for (int i = 0; i < int(Image2.size()); ++i) {
        Image2[i] = makeLabel(QStringLiteral("Image2"), i);
        Image2[i]->setScaledContents(true);
    }
    for (int i = 0; i < int(Label6.size()); ++i)
        Label6[i] = makeLabel(QStringLiteral("Label6"), i);

    IM1 = makeLabel(QStringLiteral("IM1"), -1);
    IM1->setScaledContents(true);
    IM1->setPixmap(placeholderPicture());

    WB1 = parts_.makeBrowserBox ? parts_.makeBrowserBox(this) : new web::WebBrowserBox(this);
    ui::name(WB1, QStringLiteral("WB1"));
    MP1 = parts_.makeVideoBox ? parts_.makeVideoBox(this) : new media::PlayerVideoBox(this);
    ui::name(MP1, QStringLiteral("MP1"));
    connect(MP1, &media::VideoBox::playbackEnded, this, &LaMain::MP1_PlaybackEnded, Qt::QueuedConnection);

    Text2 = new ScrollingTextBox(this);
    ui::name(Text2, QStringLiteral("Text2"));
    Text2->setFrame(false);
    Text2->setReadOnly(true);
    Text2->setFocusPolicy(Qt::NoFocus);

    List1 = new QListWidget(this);
    ui::name(List1, QStringLiteral("List1"));
    List1->hide();
    List2 = new QListWidget(this);
    ui::name(List2, QStringLiteral("List2"));
    List2->hide();

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    connect(Timer2, &QTimer::timeout, this, &LaMain::Timer2_Timer);
    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    connect(Timer3, &QTimer::timeout, this, &LaMain::Timer3_Timer);
    Timer4 = new QTimer(this);
    Timer4->setObjectName(QStringLiteral("Timer4"));
    Timer4->setInterval(kScrollInterval);
    connect(Timer4, &QTimer::timeout, this, &LaMain::Timer4_Timer);
}

void LaMain::noteProblem(const QString& what)
{
    if (!loadProblem_.isEmpty())
        loadProblem_ += QLatin1Char('\n');
    loadProblem_ += what;
}

// ---- loading -------------------------------------------------------------------------------

void LaMain::Form_Load()
{
    FirstPoll = true;
    ChimePath = settings::Configurazione().chimePath(program_.ProgramFolder);

    bool settingsRead = false;
    const settings::ConfigurazioneRead stored = settings::readConfigurazione(dao::DatabaseFile(settingsFile()));
    if (stored.ok()) {
        readSettings(stored.values);
        settingsRead = true;
    } else if (stored.outcome.kind == settings::Outcome::Kind::NoRecord) {
        noteProblem(QStringLiteral("Impostazioni assenti in Configurazione"));
    } else {
        noteProblem(stored.outcome.text);
    }

    // Outer size from the screen size code, position from the settings.
    if (const auto size = settings::screenSizeTwips(ScreenSizeCode)) {
        outerSize_ = QSizeF(size->width, size->height);
        ui::setOuterSize(this, size->width, size->height);
    } else {
        outerSize_ = QSizeF();
        resize(ui::toPixels(kDesignClientWidth), ui::toPixels(kDesignClientHeight));
    }

    ParkElementsOffScreen();
    Timer2->setInterval(PhotoInterval);
    Timer3->setInterval(CallInterval);

    if (settingsRead)
        LoadDisplayLayout();

    Timer2->start();
    Timer3->start();
    Timer4->start();

    if (!loadProblem_.isEmpty() && program_.dialogs) {
        ui::MessageBoxRequest m;
        m.title = QStringLiteral("ATTENZIONE");
        m.text = QStringLiteral("Modulo FrontEnd: ") + loadProblem_;
        m.icon = ui::Icon::Exclamation;
        program_.dialogs->messageBox(this, m);
    }
}

QString LaMain::settingsFile() const
{
    return settings::settingsPath(program_.ProgramFolder, kLayoutGeneration);
}

void LaMain::readSettings(const settings::Configurazione& c)
{
    // Missing or Null fields keep the design values; so do values a timer or a layout cannot take.
    if (c.misuraFormWH)
        ScreenSizeCode = *c.misuraFormWH;
    if (c.qualelayout)
        LayoutChoice = *c.qualelayout;
    LayoutChoiceStored = c.qualelayout ? QString() : c.qualelayoutStored.value_or(QString());
    WeatherAddress = c.weatherAddress();
    VideoPlaylistPath = c.videoPlaylist();
    PhotoPlaylistPath = c.photoPlaylist();
    PhotoInterval = c.photoIntervalMs();
    CallInterval = c.callIntervalMs();
    CallPopupOn = c.callPopup();
    ScrollingText = c.scrollingText();
    ChimePath = c.chimePath(program_.ProgramFolder);
    ui::move(this, c.misuraFormLeft.value_or(0), c.misuraFormTop.value_or(0));
}

void LaMain::ParkElementsOffScreen()
{
    auto park = [](QWidget* w) { ui::move(w, 0, kParkTop); };
    for (auto* l : Label1) park(l);
    for (auto* l : Image2) park(l);
    for (auto* l : Label6) park(l);
    park(WB1);
    park(MP1);
    park(IM1);
    park(Text2);
}

void LaMain::LoadDisplayLayout()
{
    const QString table = settings::layoutTableName(LayoutChoice);
    if (table.isEmpty()) {
        noteProblem(QStringLiteral("Layout %1 inesistente: elementi non visualizzati")
                        .arg(LayoutChoiceStored.isEmpty() ? QString::number(LayoutChoice) : LayoutChoiceStored));
        return;
    }
    const settings::LayoutTableRead layout =
        settings::readLayoutTable(dao::DatabaseFile(settingsFile()), table, kLayoutGeneration);
    // The rows read are applied even when the table ends early; the elements of the missing rows
    // stay parked.
    for (int row = 0; row < int(layout.rows.size()); ++row)
        applyRow(layout.rows[size_t(row)], row);
    if (!layout.ok() && layout.outcome.kind != settings::Outcome::Kind::TooFewRows)
        noteProblem(layout.outcome.text);
    if (int(layout.rows.size()) < kLayoutGeneration.layoutRows)
        noteProblem(QStringLiteral("Layout %1 danneggiato: %2 righe su %3")
                        .arg(table).arg(layout.rows.size()).arg(kLayoutGeneration.layoutRows));
}

void LaMain::applyRow(const settings::LayoutRow& r, int row)
{
    using settings::layout::ElementKind;
    const auto element = settings::layout::elementOfRow(kLayoutGeneration, row);
    if (!element)
        return;
    const settings::LayoutFields fields = settings::layout::fieldsRead(kLayoutGeneration, row);
    switch (element->kind) {
    case ElementKind::CounterNumber:
    case ElementKind::CounterName:
    case ElementKind::OperatorName:
    case ElementKind::CounterState:
        layoutview::applyLayoutRow(Label1[size_t(row)], r, fields);
        if (fields.contains(settings::LayoutField::Testo))
            counterTexts_[size_t(row)] = r.testo.value_or(QString());   // a Null caption shows empty
        break;
    case ElementKind::OperatorPhoto:
        layoutview::applyLayoutRow(Image2[size_t(element->number - 1)], r, fields);
        break;
    case ElementKind::Title:
    case ElementKind::Subtitle:
    case ElementKind::DateText:
    case ElementKind::ClockText: {
        layoutview::ApplyOptions keepCaption;
        keepCaption.emptyCaptionForNull = false;
        layoutview::applyLayoutRow(Label6[size_t(row - settings::layout::kTitleRow)], r, fields, keepCaption);
        break;
    }
    case ElementKind::SlideshowBox:
        layoutview::applyLayoutRow(IM1, r, fields);
        if (!IM1->isHidden())
            StartPhotoSlideshow();
        break;
    case ElementKind::WeatherBox: {
        layoutview::ApplyOptions fixed;
        fixed.fixedSize = QSizeF(kWeatherWidth, kWeatherHeight);
        layoutview::applyLayoutRow(WB1, r, fields, fixed);
        if (!WB1->isHidden() && !WeatherAddress.isEmpty())
            WB1->navigate(WeatherAddress);
        break;
    }
    case ElementKind::VideoBox:
        layoutview::applyLayoutRow(MP1, r, fields);
        program_.VideoVisible = !MP1->isHidden();
        if (program_.VideoVisible)
            StartVideoPlaylist();
        break;
    case ElementKind::BackgroundPicture:
        if (r.percorsoImmagine && !r.percorsoImmagine->trimmed().isEmpty()) {
            // A picture that cannot be loaded is ignored.
            const QImage img = ui::readPicture(mediaPath(*r.percorsoImmagine));
            if (!img.isNull())
                background_ = QPixmap::fromImage(img);
        }
        update();
        break;
    case ElementKind::ScrollingText:
        // A text box: no transparent background.
        layoutview::applyLayoutRow(Text2, r, fields - settings::LayoutFields{settings::LayoutField::SfondoTestoTrasparente});
        if (!Text2->isHidden())
            ScrollBuffer = QString(30, QLatin1Char(' ')) + ScrollingText;
        break;
    case ElementKind::BackgroundColour:
        if (r.coloreSfondo)
            backColour_ = *r.coloreSfondo;
        update();
        break;
    default:
        break;   // rows of the later generation: no element here
    }
}

// ---- media ----------------------------------------------------------------------------------

QString LaMain::mediaPath(const QString& path) const
{
    // The settings hold full paths; a relative one (written by hand, or a demo folder) is taken
    // from the program folder. Names are matched without regard to case.
    QString p = path.trimmed();
    const bool windowsAbsolute = p.size() > 2 && p.at(1) == QLatin1Char(':');
    if (!windowsAbsolute && QFileInfo(QString(p).replace(QLatin1Char('\\'), QLatin1Char('/'))).isRelative()) {
        if (!p.startsWith(QLatin1Char('\\')) && !p.startsWith(QLatin1Char('/')))
            p.prepend(QLatin1Char('\\'));
        return files::joinPath(program_.ProgramFolder, p);
    }
    if (QFileInfo::exists(p))
        return p;
    return files::resolveCase(p);
}

std::optional<QPixmap> LaMain::loadPicture(const QString& path, QSize box) const
{
    ui::PictureOptions options;
    options.autoTransform = true;
    options.scaledSize = box;   // stretched to the box once, not at every redraw
    const QImage img = ui::readPicture(mediaPath(path), options);
    if (img.isNull())
        return std::nullopt;
    return QPixmap::fromImage(img);
}

std::optional<QPixmap> LaMain::slidePicture(const QString& entry)
{
    auto bytesOf = [](const QPixmap& pm) { return qint64(pm.width()) * pm.height() * pm.depth() / 8; };
    const QString path = mediaPath(entry);
    const QFileInfo file(path);
    if (IM1->size() != keptSlidesBox_) {   // pictures are kept at the box's size
        keptSlides_.clear();
        keptSlidesBytes_ = 0;
        keptSlidesBox_ = IM1->size();
    }
    const auto kept = keptSlides_.constFind(path);
    if (kept != keptSlides_.constEnd() && file.exists() && kept->modified == file.lastModified()
        && kept->fileSize == file.size())
        return kept->picture;
    if (kept != keptSlides_.constEnd()) {   // changed or gone: read again, as the first time
        keptSlidesBytes_ -= bytesOf(kept->picture);
        keptSlides_.remove(path);
    }
    auto pm = loadPicture(entry, IM1->size());
    if (pm) {
        const qint64 bytes = bytesOf(*pm);
        if (keptSlidesBytes_ + bytes <= kKeptSlidesBytes) {
            keptSlides_.insert(path, {file.lastModified(), file.size(), *pm});
            keptSlidesBytes_ += bytes;
        }
    }
    return pm;
}

QStringList LaMain::readPlaylist(const QString& path) const
{
    const auto lines = records::PlaylistFile::read(mediaPath(path));
    if (!lines)
        return {};   // a playlist that cannot be opened plays nothing
    return *lines;
}

void LaMain::StartPhotoSlideshow()
{
    if (PhotoPlaylistPath.isEmpty())
        return;
    const QStringList entries = readPlaylist(PhotoPlaylistPath);
    List1->addItems(entries);
    PhotoCount = List1->count();
    if (PhotoCount == 0)
        return;   // an empty playlist: the box keeps its placeholder
    List1->setCurrentRow(0);
    if (const auto pm = slidePicture(List1->item(0)->text()))
        IM1->setPixmap(*pm);
}

void LaMain::StartVideoPlaylist()
{
    if (VideoPlaylistPath.isEmpty())
        return;
    const QStringList entries = readPlaylist(VideoPlaylistPath);
    List2->addItems(entries);
    VideoCount = List2->count();
    if (VideoCount == 0)
        return;
    List2->setCurrentRow(0);
    MP1->setFile(mediaPath(List2->item(0)->text()));
    MP1->play();
}

void LaMain::Timer2_Timer()
{
    if (PhotoPlaylistPath.isEmpty() || PhotoCount <= 0 || List1->count() == 0)
        return;   // no slideshow (no playlist, an empty one, or the box hidden)
    int i = List1->currentRow();
    i = (i + 1 >= PhotoCount || i + 1 >= List1->count()) ? 0 : i + 1;
    List1->setCurrentRow(i);
    if (const auto pm = slidePicture(List1->item(i)->text()))
        IM1->setPixmap(*pm);   // a picture that fails leaves the one shown
}

void LaMain::MP1_PlaybackEnded()
{
    if (VideoCount <= 0 || List2->count() == 0)
        return;
    int i = List2->currentRow();
    i = (i + 1 >= VideoCount || i + 1 >= List2->count()) ? 0 : i + 1;
    List2->setCurrentRow(i);
    MP1->setFile(mediaPath(List2->item(i)->text()));
    MP1->play();
}

void LaMain::Timer4_Timer()
{
    if (!ScrollBuffer.isEmpty())
        ScrollBuffer = ScrollBuffer.mid(1) + ScrollBuffer.at(0);
    Text2->setText(ScrollBuffer);
}

// ---- the desk's side ------------------------------------------------------------------------

void LaMain::setOperatorName(int counter, const QString& name)
{
    showCounterText(counter, settings::layout::CounterText::OperatorName, name);
}

const QString& LaMain::counterText(int counter, settings::layout::CounterText text) const
{
    static const QString none;
    const int row = settings::layout::counterTextRow(kLayoutGeneration, counter, text);
    return row >= 0 ? counterTexts_[size_t(row)] : none;
}

void LaMain::showCounterText(int counter, settings::layout::CounterText text, const QString& shown)
{
    const int row = settings::layout::counterTextRow(kLayoutGeneration, counter, text);
    if (row < 0)
        return;
    counterTexts_[size_t(row)] = shown;
    Label1[size_t(row)]->setText(shown);
}

void LaMain::setOperatorPhoto(int counter, const QString& path)
{
    if (counter < 1 || counter > kLayoutGeneration.counters)
        return;
    QLabel* box = Image2[size_t(counter - 1)];
    const auto pm = path.trimmed().isEmpty() ? std::nullopt : loadPicture(path, box->size());
    if (pm)
        box->setPixmap(*pm);
    else
        box->clear();
}

void LaMain::showDisplay()
{
    show();
    raise();
    activateWindow();
    // Showing the window activates it at once, before any tick of its timers: that activation's
    // poll is the first poll, which only fills the labels. The window system's focus reaches the
    // program later (much later on a busy machine, never under a window manager that refuses it);
    // waiting for it would let a tick poll first, and the activation's "0" in every label would
    // then turn every counter into a call.
    if (activationCount_ == 0)
        Form_Activate();
}

void LaMain::setVideoVolume(int volume)
{
    MP1->setVolume(volume);
}

// ---- activation -----------------------------------------------------------------------------

void LaMain::onFocusWindowChanged(QWindow* w)
{
    // The window is activated when it becomes the program's active window coming from another
    // window of the program (the desk) or at its first showing. Coming back from another program
    // is no activation; a pop-up never takes the focus, and is not counted if a window manager
    // gives it one anyway.
    if (!w)
        return;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == w && qobject_cast<EspandeNumero*>(top))
            return;
    QWindow* mine = windowHandle();
    const bool activation = mine && w == mine && lastActiveWindow_ != mine;
    lastActiveWindow_ = w;
    if (!activation)
        return;
    if (!focusSeen_) {
        focusSeen_ = true;
        // The first focus is the first showing, whose activation showDisplay has already run.
        if (activationCount_ > 0)
            return;
    }
    Form_Activate();
}

void LaMain::Form_Activate()
{
    ++activationCount_;
    const QDateTime t = now();
    Label6[2]->setText(QLocale(QLocale::Italian).toString(t.date(), QStringLiteral("dddd dd MMMM yyyy")));
    Label6[3]->setText(t.time().toString(QStringLiteral("hh:mm")));
    for (int k = 1; k <= kLayoutGeneration.counters; ++k)
        showCounterText(k, settings::layout::CounterText::Number, QStringLiteral("0"));
    if (program_.SingleNumbering)
        PollSharedFile();
    else
        PollCounterFiles();
}

QDateTime LaMain::now() const
{
    return program_.clock ? program_.clock->now() : QDateTime::currentDateTime();
}

// ---- drawing --------------------------------------------------------------------------------

void LaMain::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ui::fromBgr(backColour_));
    if (!background_.isNull())
        p.drawPixmap(0, 0, background_);   // at its own size, from the top-left corner
}

void LaMain::closeEvent(QCloseEvent* e)
{
    // No control box: the window is unloaded by the desk, not closed from the window system.
    if (e->spontaneous()) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

} // namespace quevshow
