#include "display_server/LaMain.h"
#include "display_server/EspandeNumero.h"
#include "display_server/LabelStyle.h"
#include "display_server/ShowProgram.h"
#include "platform/dao/DataControl.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFile.h"
#include "platform/media/SoundDevice.h"
#include "platform/media/VideoBox.h"
#include "platform/timing/Clock.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"
#include "platform/web/BrowserBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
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

// The outer size of the window for each screen size code, twips.
struct ScreenSize { double width, height; };
std::optional<ScreenSize> screenSizeFor(int code)
{
    switch (code) {
    case 1: return ScreenSize{15360, 11520};
    case 2: return ScreenSize{20490, 11520};
    case 3: return ScreenSize{28800, 16200};
    default: return std::nullopt;
    }
}
// The client area of the window as designed, twips.
constexpr double kDesignClientWidth = 28680;
constexpr double kDesignClientHeight = 15690;

// Field reading with the window's defaults: a field that is missing from the table, Null, or not a
// number is "no value" and the caller keeps its default.
std::optional<double> number(dao::Recordset& rs, const QString& field)
{
    if (!rs.hasField(field) || rs.isNull(field))
        return std::nullopt;
    bool ok = false;
    const double v = rs.value(field).toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<QString> text(dao::Recordset& rs, const QString& field)
{
    if (!rs.hasField(field) || rs.isNull(field))
        return std::nullopt;
    return rs.text(field);
}

bool truth(dao::Recordset& rs, const QString& field)
{
    return rs.hasField(field) && rs.isTrue(field);
}

std::optional<int> whole(dao::Recordset& rs, const QString& field, double lo, double hi)
{
    const auto v = number(rs, field);
    if (!v)
        return std::nullopt;
    const double r = std::nearbyint(*v);
    if (r < lo || r > hi)
        return std::nullopt;
    return int(r);
}

std::optional<uint32_t> colour(dao::Recordset& rs, const QString& field)
{
    const auto v = number(rs, field);
    if (!v)
        return std::nullopt;
    const double r = std::nearbyint(*v);
    if (r < double(std::numeric_limits<int32_t>::min()) || r > double(std::numeric_limits<uint32_t>::max()))
        return std::nullopt;
    return uint32_t(int64_t(r));
}

// The points of a font the element already has.
double pointsOf(const QFont& f)
{
    if (f.pixelSize() > 0)
        return f.pixelSize() * 72.0 / 96.0;
    return f.pointSizeF() > 0 ? f.pointSizeF() : 8.25;
}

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
    if (Data1_)
        Data1_->close();
}

void LaMain::buildControls()
{
    auto makeLabel = [this](const QString& base, int index) {
        auto* l = new QLabel(this);
        ui::name(l, base, index);
        l->setWordWrap(false);
        l->setAttribute(Qt::WA_OpaquePaintEvent, false);
        return l;
    };
    for (int i = 0; i < 32; ++i)
        Label1[i] = makeLabel(QStringLiteral("Label1"), i);
    for (int i = 0; i < 8; ++i) {
        Image2[i] = makeLabel(QStringLiteral("Image2"), i);
        Image2[i]->setScaledContents(true);
    }
    for (int i = 0; i < 4; ++i)
        Label6[i] = makeLabel(QStringLiteral("Label6"), i);

    IM1 = makeLabel(QStringLiteral("IM1"), -1);
    IM1->setScaledContents(true);
    IM1->setPixmap(placeholderPicture());

    WB1 = parts_.makeBrowserBox ? parts_.makeBrowserBox(this) : new web::WebBrowserBox(this);
    ui::name(WB1, QStringLiteral("WB1"));
    MP1 = parts_.makeVideoBox ? parts_.makeVideoBox(this) : new media::PlayerVideoBox(this);
    ui::name(MP1, QStringLiteral("MP1"));
    connect(MP1, &media::VideoBox::playbackEnded, this, &LaMain::MP1_PlaybackEnded, Qt::QueuedConnection);

    Text2 = new QLineEdit(this);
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
    ChimePath = files::joinPath(program_.ProgramFolder, QStringLiteral("\\doorbell2.wav"));

    bool settingsRead = false;
    Data1_ = std::make_unique<dao::DataControl>();
    try {
        Data1_->setConnect(QStringLiteral("Access 2000;"));
        Data1_->setDatabaseName(files::joinPath(program_.ProgramFolder, QStringLiteral("\\QV2.mdb")));
        Data1_->setRecordSource(QStringLiteral("Configurazione"));
        Data1_->refresh();
        auto& rs = Data1_->recordset();
        if (rs.eof())
            noteProblem(QStringLiteral("Impostazioni assenti in Configurazione"));
        else {
            readSettings(rs);
            settingsRead = true;
        }
    } catch (const dao::Error& e) {
        noteProblem(e.description());
    }

    // Outer size from the screen size code, position from the settings.
    if (const auto size = screenSizeFor(ScreenSizeCode)) {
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

void LaMain::readSettings(dao::Recordset& rs)
{
    // Missing or Null fields keep the design values; so do values a timer or a layout cannot take.
    if (const auto v = whole(rs, QStringLiteral("MisuraFormWH"), -32768, 32767))
        ScreenSizeCode = *v;
    const double left = number(rs, QStringLiteral("MisuraFormLeft")).value_or(0);
    const double top = number(rs, QStringLiteral("MisuraFormTop")).value_or(0);
    if (const auto v = whole(rs, QStringLiteral("qualelayout"), -32768, 32767))
        LayoutChoice = *v;
    WeatherAddress = text(rs, QStringLiteral("meteo")).value_or(QString());
    VideoPlaylistPath = text(rs, QStringLiteral("playlistVideo")).value_or(QString());
    PhotoPlaylistPath = text(rs, QStringLiteral("playlistFoto")).value_or(QString());
    const auto tempo = whole(rs, QStringLiteral("tempo"), std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    PhotoInterval = (tempo && *tempo > 0) ? *tempo : kDefaultPhotoInterval;
    const auto tempochiamata = whole(rs, QStringLiteral("tempochiamata"), std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    CallInterval = (tempochiamata && *tempochiamata > 0) ? *tempochiamata : kDefaultCallInterval;
    CallPopupOn = truth(rs, QStringLiteral("avviso"));
    ScrollingText = text(rs, QStringLiteral("StringaScorrevole")).value_or(QString());
    if (const auto d = text(rs, QStringLiteral("dindon")))
        ChimePath = *d;
    ui::move(this, left, top);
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
    QString table;
    if (LayoutChoice == 99)
        table = QStringLiteral("LayoutBase");
    else if (LayoutChoice >= 1 && LayoutChoice <= 10)
        table = QStringLiteral("Layout%1").arg(LayoutChoice);
    else {
        noteProblem(QStringLiteral("Layout %1 inesistente: elementi non visualizzati").arg(LayoutChoice));
        return;
    }
    int row = 0;
    try {
        Data1_->setRecordSource(table);
        Data1_->refresh();
        auto& rs = Data1_->recordset();
        for (; row < 50; ++row) {
            if (rs.eof())
                break;
            applyRow(rs, row);
            if (row < 49)
                rs.moveNext();
        }
    } catch (const dao::Error& e) {
        noteProblem(e.description());
    }
    if (row < 50)   // the elements of the missing rows stay parked
        noteProblem(QStringLiteral("Layout %1 danneggiato: %2 righe su 50").arg(table).arg(row));
}

bool LaMain::applyRow(dao::Recordset& rs, int row)
{
    if (row < 32) {
        applyTextRow(rs, row, Label1[row]);
    } else if (row < 40) {
        applyBoxRow(rs, Image2[row - 32], true);
    } else if (row < 44) {
        applyTextRow(rs, row, Label6[row - 40]);
    } else if (row == 44) {
        applyBoxRow(rs, IM1, true);
        if (!IM1->isHidden())
            StartPhotoSlideshow();
    } else if (row == 45) {
        const auto top = number(rs, QStringLiteral("Top"));
        const auto left = number(rs, QStringLiteral("Left"));
        if (top && left)
            ui::place(WB1, *left, *top, kWeatherWidth, kWeatherHeight);
        else
            ui::place(WB1, ui::leftOf(WB1), ui::topOf(WB1), kWeatherWidth, kWeatherHeight);
        const bool shown = truth(rs, QStringLiteral("Visibile"));
        WB1->setVisible(shown);
        if (shown && !WeatherAddress.isEmpty())
            WB1->navigate(WeatherAddress);
    } else if (row == 46) {
        applyBoxRow(rs, MP1, true);
        if (!MP1->isHidden()) {
            program_.VideoVisible = true;
            StartVideoPlaylist();
        } else {
            program_.VideoVisible = false;
        }
    } else if (row == 47) {
        const auto path = text(rs, QStringLiteral("PercorsoImmagine"));
        if (path && !path->trimmed().isEmpty()) {
            QPixmap pm;
            if (pm.load(mediaPath(*path)))   // a picture that cannot be loaded is ignored
                background_ = pm;
        }
        update();
    } else if (row == 48) {
        applyTextRow(rs, row, Text2);
        if (!Text2->isHidden())
            ScrollBuffer = QString(30, QLatin1Char(' ')) + ScrollingText;
    } else if (row == 49) {
        if (const auto c = colour(rs, QStringLiteral("ColoreSfondo")))
            backColour_ = *c;
        update();
    }
    return true;
}

void LaMain::applyBoxRow(dao::Recordset& rs, QWidget* element, bool sized)
{
    const auto top = number(rs, QStringLiteral("Top"));
    const auto left = number(rs, QStringLiteral("Left"));
    const auto height = sized ? number(rs, QStringLiteral("Altezza")) : std::nullopt;
    const auto width = sized ? number(rs, QStringLiteral("Larghezza")) : std::nullopt;
    ui::place(element, left.value_or(ui::leftOf(element)), top.value_or(ui::topOf(element)),
              width.value_or(ui::widthOf(element)), height.value_or(ui::heightOf(element)));
    element->setVisible(truth(rs, QStringLiteral("Visibile")));
}

void LaMain::applyTextRow(dao::Recordset& rs, int row, QWidget* element)
{
    auto* label = qobject_cast<QLabel*>(element);
    auto* box = qobject_cast<QLineEdit*>(element);

    // Read in the order of the row: a Null where the row must hold a value keeps what the element has.
    const bool transparent = label && truth(rs, QStringLiteral("SfondoTestoTrasparente"));
    const auto top = number(rs, QStringLiteral("Top"));
    const auto left = number(rs, QStringLiteral("Left"));
    const auto caption = text(rs, QStringLiteral("Testo"));
    const auto fontName = text(rs, QStringLiteral("NomeFont"));
    const auto fontSize = number(rs, QStringLiteral("DimFont"));
    const bool bold = truth(rs, QStringLiteral("FontBold"));
    const bool italic = truth(rs, QStringLiteral("FontItalic"));
    const auto back = colour(rs, QStringLiteral("ColoreSfondo"));
    const auto fore = colour(rs, QStringLiteral("ColoreTesto"));
    const auto alignment = whole(rs, QStringLiteral("Allineamento"), -32768, 32767);
    const auto height = number(rs, QStringLiteral("Altezza"));
    const auto width = number(rs, QStringLiteral("Larghezza"));
    const bool shown = truth(rs, QStringLiteral("Visibile"));

    ui::place(element, left.value_or(ui::leftOf(element)), top.value_or(ui::topOf(element)),
              width.value_or(ui::widthOf(element)), height.value_or(ui::heightOf(element)));

    const bool emptyWhenNull = row < 32 || row == 48;
    QString t = caption.value_or(QString());
    if (!caption && !emptyWhenNull)
        t = label ? label->text() : QString();
    const QFont current = element->font();
    display::setTextFont(element, fontName.value_or(current.family()),
                         fontSize ? *fontSize : pointsOf(current), bold, italic);
    if (label) {
        label->setText(t);
        const QPalette p = label->palette();
        display::setLabelColours(label, back.value_or(ui::toBgr(p.color(QPalette::Window))),
                                 fore.value_or(ui::toBgr(p.color(QPalette::WindowText))), !transparent);
        display::setLabelAlignment(label, alignment.value_or(0));
    } else if (box) {
        box->setText(t);
        const QPalette p = box->palette();
        display::setTextBoxColours(box, back.value_or(ui::toBgr(p.color(QPalette::Base))),
                                   fore.value_or(ui::toBgr(p.color(QPalette::Text))));
        display::setTextBoxAlignment(box, alignment.value_or(0));
    }
    element->setVisible(shown);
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
    QImageReader reader(mediaPath(path));
    reader.setAutoTransform(true);
    if (box.width() > 0 && box.height() > 0)
        reader.setScaledSize(box);   // stretched to the box once, not at every redraw
    const QImage img = reader.read();
    if (img.isNull())
        return std::nullopt;
    return QPixmap::fromImage(img);
}

QStringList LaMain::readPlaylist(const QString& path) const
{
    const auto lines = files::readAnsiLines(mediaPath(path));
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
    if (const auto pm = loadPicture(List1->item(0)->text(), IM1->size()))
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
    if (const auto pm = loadPicture(List1->item(i)->text(), IM1->size()))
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
    if (counter >= 1 && counter <= 8)
        Label1[4 * (counter - 1) + 2]->setText(name);
}

void LaMain::setOperatorPhoto(int counter, const QString& path)
{
    if (counter < 1 || counter > 8)
        return;
    QLabel* box = Image2[counter - 1];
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
    if (activation)
        Form_Activate();
}

void LaMain::Form_Activate()
{
    ++activationCount_;
    const QDateTime t = now();
    Label6[2]->setText(QLocale(QLocale::Italian).toString(t.date(), QStringLiteral("dddd dd MMMM yyyy")));
    Label6[3]->setText(t.time().toString(QStringLiteral("hh:mm")));
    for (int k = 0; k < 8; ++k)
        Label1[4 * k]->setText(QStringLiteral("0"));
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
