// bench_display: what the display window costs, each figure against a floor measured in the same
// run, the two alternated round by round (medians, with the spread of the rounds):
//   1. one poll of the eight call files against eight bare open-read-close of the same files;
//   2. loading LaMain with a 50-row layout and showing it until its first paint, against a bare
//      window that reads the same rows with one SQLite statement and creates and shows as many
//      labels and pictures at the same places, until its first paint;
//   3. the CPU of the loaded display of the shipped settings (a folder laid out by
//      scripts/prepare-folder: background picture, slideshow, clock, scrolling text, polls), and the
//      X server's CPU meanwhile, against a bare window that only scrolls one label of the same
//      geometry and font by one character every 150 ms and shows a clock;
//   4. the memory after N slideshow steps and call ticks (--steps, default 2,000: each shows and
//      closes a pop-up window on the X server) against after 100.
// Everything runs under the xcb platform on an X server of its own (Xvfb, 1920 x 1080), so that
// the painting and the X server's share are those of a real screen.
// The chime, the video and the weather box are doubles: no sound card, no network.
//
//   bench_display [--seconds N] [--rounds R] [--steps N] [--only cpu] [--markdown]
// --seconds: each CPU phase (default 20); --rounds: rounds of each figure (default 5);
// --only cpu: the CPU figure alone; --markdown: the README's table at the end; --help, -h: the usage.
#include "display_server/EspandeNumero.h"
#include "display_server/LaMain.h"
#include "display_server/ShowProgram.h"
#include "platform/media/SoundDevice.h"
#include "platform/media/VideoBox.h"
#include "platform/timing/Clock.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Fonts.h"
#include "platform/web/BrowserBox.h"
#include "bench/support/Usage.h"
#include "bench/support/Xvfb.h"
#include "support/RecordingBrowserBox.h"
#include "support/RecordingMedia.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using quevshow::DeskPanel;
using quevshow::EspandeNumero;
using quevshow::LaMain;
using quevshow::LaMainParts;
using quevshow::ShowProgram;

namespace {

[[noreturn]] void die(const char* what)
{
    std::fprintf(stderr, "bench_display: %s\n", what);
    std::exit(1);
}

class NullDesk final : public DeskPanel {
public:
    void setCounterNumber(int, const QString&) override {}
    void setCounterLamp(int, uint32_t) override {}
};

class SilentSound final : public media::SoundDevice {
public:
    void playSync(const QString&) override { ++count; }
    long count = 0;
};

// CPU seconds of a process (user + system), from /proc.
double processCpuSeconds(pid_t pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray s = f.readAll();
    const QList<QByteArray> fields = s.mid(s.lastIndexOf(')') + 2).split(' ');   // from field 3 on
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

double ownCpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

long rssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:"))
            return l.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// ---- figures ----------------------------------------------------------------------------------

struct Spread {
    double median = 0, low = 0, high = 0;
};

Spread spread(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front(), v.back()};
}

QString range(const Spread& s, const char* fmt)
{
    return QString::asprintf(fmt, s.low) + QStringLiteral("-") + QString::asprintf(fmt, s.high);
}

struct Row {
    QString what, measured, floor, ratio;
};
std::vector<Row> g_rows;

void report(const QString& what, const QString& measured, const QString& floor, const QString& ratio)
{
    g_rows.push_back({what, measured, floor, ratio});
    std::printf("%s\n  measured %s\n  floor    %s\n  ratio    %s\n", qPrintable(what), qPrintable(measured),
                qPrintable(floor), qPrintable(ratio));
}

// ---- the generated folder of figures 1, 2 and 4 -------------------------------------------

void exec(sqlite3* db, const QString& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK)
        die(err);
}

void makeFolder(const QString& dir, int tempoMs)
{
    // Pictures of a real slideshow size, and the playlist.
    QStringList photos;
    const QColor colours[] = {QColor(200, 40, 40), QColor(40, 160, 60), QColor(40, 60, 200)};
    for (int i = 0; i < 3; ++i) {
        QImage img(1280, 720, QImage::Format_RGB32);
        img.fill(colours[i]);
        for (int y = 0; y < img.height(); y += 8)   // some detail, so the JPEG decoder has work to do
            for (int x = 0; x < img.width(); x += 8)
                img.setPixelColor(x, y, QColor((x * 7) % 256, (y * 3) % 256, (x + y) % 256));
        const QString p = QDir(dir).filePath(QStringLiteral("foto%1.jpg").arg(i));
        img.save(p, "JPG", 85);
        photos << p;
    }
    QFile pl(QDir(dir).filePath(QStringLiteral("foto.qvi")));
    pl.open(QIODevice::WriteOnly);
    pl.write((photos.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    pl.close();
    for (int k = 1; k <= 8; ++k) {
        QFile f(QDir(dir).filePath(QStringLiteral("NrTTx%1.txt").arg(k)));
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray::number(k * 10) + ",3\r\n");
    }

    sqlite3* db = nullptr;
    sqlite3_open(QDir(dir).filePath(QStringLiteral("QV2.mdb")).toUtf8().constData(), &db);
    exec(db, QStringLiteral(
        "CREATE TABLE Configurazione (MisuraFormWH SHORT, MisuraFormLeft SINGLE, MisuraFormTop SINGLE, "
        "qualelayout LONG, meteo TEXT(255), MeteoCode TEXT(50), playlistFoto TEXT(255), playlistVideo TEXT(255), "
        "tempo DOUBLE, tempochiamata DOUBLE, avviso YESNO, StringaScorrevole MEMO, dindon TEXT(255), "
        "cartellamp3 TEXT(255), NumerazioneSingola YESNO);"));
    exec(db, QStringLiteral("INSERT INTO Configurazione VALUES (3, 0, 0, 1, NULL, NULL, '%1', NULL, %2, 10000, -1, "
                            "'Benvenuti! Gli sportelli sono aperti dal lunedi al venerdi dalle 8:30 alle 12:30.', "
                            "NULL, NULL, 0);")
                 .arg(QDir(dir).filePath(QStringLiteral("foto.qvi"))).arg(tempoMs));
    exec(db, QStringLiteral(
        "CREATE TABLE Layout1 (DescCampo TEXT(50), \"Top\" SINGLE, \"Left\" SINGLE, Testo TEXT(255), NomeFont TEXT(50), "
        "DimFont SINGLE, FontBold YESNO, FontItalic YESNO, ColoreSfondo LONG, ColoreTesto LONG, Allineamento SHORT, "
        "Altezza SINGLE, Larghezza SINGLE, Visibile YESNO, PercorsoImmagine TEXT(255), SfondoTestoTrasparente YESNO);"));
    exec(db, QStringLiteral("BEGIN"));
    for (int n = 0; n < 50; ++n) {
        double top = 0, left = 0, h = 900, w = 3000;
        int visible = -1;
        if (n < 32) { top = 1200 + (n / 4) * 1700; left = 600 + (n % 4) * 3200; }
        else if (n < 40) { top = 1200 + (n - 32) * 1700; left = 13500; h = 1500; w = 1500; }
        else if (n < 44) { top = 150 + (n - 40) * 0; left = 600 + (n - 40) * 6500; w = 6000; }
        else if (n == 44) { top = 1500; left = 16500; h = 8000; w = 11000; }
        else if (n == 45 || n == 46) { visible = 0; }
        else if (n == 48) { top = 15000; left = 0; h = 825; w = 28800; }
        else if (n == 49) { h = 16200; w = 28800; }
        exec(db, QStringLiteral("INSERT INTO Layout1 VALUES ('riga %1', %2, %3, 'Testo %1', 'DejaVu Sans', 24, -1, 0, "
                                "%4, 16777215, %5, %6, %7, %8, NULL, 0);")
                     .arg(n).arg(top).arg(left).arg(0x0040230C + n).arg(n % 3).arg(h).arg(w).arg(visible));
    }
    exec(db, QStringLiteral("COMMIT"));
    sqlite3_close(db);
}

LaMainParts doubles()
{
    LaMainParts p;
    p.makeVideoBox = [](QWidget* parent) { return new testsupport::RecordingVideoBox(parent); };
    p.makeBrowserBox = [](QWidget* parent) { return new testsupport::RecordingBrowserBox(parent); };
    return p;
}

// The floor of a poll: eight open, read, close of the same files, nothing else.
void bareReads(const std::vector<QByteArray>& paths)
{
    char buf[256];
    for (const auto& p : paths) {
        const int fd = ::open(p.constData(), O_RDONLY);
        if (fd >= 0) {
            [[maybe_unused]] ssize_t n = ::read(fd, buf, sizeof buf);
            ::close(fd);
        }
    }
}

// Waits until a shown window has painted once (the paint reaches the screen in the same pass).
class FirstPaint : public QObject {
public:
    // Watches the window and every widget in it (a window covered by its children is not painted).
    explicit FirstPaint(QWidget* w)
    {
        w->installEventFilter(this);
        for (QWidget* child : w->findChildren<QWidget*>())
            child->installEventFilter(this);
    }
    bool painted = false;
    void wait()
    {
        QElapsedTimer t;
        t.start();
        while (!painted && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// The floor of a load done the plain way: the settings row and the 50 layout rows read with one
// statement each, a bare window with one label per row at the row's place, with its text, font
// and colours (a picture for the slideshow box, its first photo stretched to the box), shown
// until its first paint.
void bareLoad(const QByteArray& file)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    QString playlist;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT playlistFoto FROM Configurazione", -1, &st, nullptr);
    if (sqlite3_step(st) == SQLITE_ROW)
        playlist = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);

    QWidget window;
    window.setGeometry(0, 0, 1920, 1080);
    sqlite3_prepare_v2(db, "SELECT \"Top\", \"Left\", Testo, NomeFont, DimFont, FontBold, ColoreSfondo, ColoreTesto, "
                           "Altezza, Larghezza, Visibile FROM Layout1", -1, &st, nullptr);
    for (int n = 0; sqlite3_step(st) == SQLITE_ROW; ++n) {
        if (n == 47)
            continue;   // the background picture: none in this layout
        if (n == 49) {  // the back colour of the window
            QPalette p = window.palette();
            p.setColor(QPalette::Window, ui::fromBgr(uint32_t(sqlite3_column_int64(st, 6))));
            window.setPalette(p);
            continue;
        }
        auto* l = new QLabel(&window);
        l->setGeometry(int(sqlite3_column_double(st, 1) / 15), int(sqlite3_column_double(st, 0) / 15),
                       int(sqlite3_column_double(st, 9) / 15), int(sqlite3_column_double(st, 8) / 15));
        if (n == 44) {
            QFile pl(playlist);
            pl.open(QIODevice::ReadOnly);
            QImageReader reader(QString::fromUtf8(pl.readLine().trimmed()));
            reader.setScaledSize(l->size());
            l->setPixmap(QPixmap::fromImage(reader.read()));
        } else {
            QFont f(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))));
            f.setPixelSize(int(sqlite3_column_double(st, 4) * 96 / 72));
            f.setBold(sqlite3_column_int(st, 5) != 0);
            l->setFont(f);
            QPalette p = l->palette();
            p.setColor(QPalette::Window, ui::fromBgr(uint32_t(sqlite3_column_int64(st, 6))));
            p.setColor(QPalette::WindowText, ui::fromBgr(uint32_t(sqlite3_column_int64(st, 7))));
            l->setPalette(p);
            l->setAutoFillBackground(true);
            l->setText(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))));
        }
        l->setVisible(sqlite3_column_int(st, 10) != 0);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    FirstPaint painted(&window);
    window.show();
    painted.wait();
}

// The floor of the loaded display: a bare window of the display's size and colour with one label
// of the scrolling text's geometry, font and colours, opaque, showing the rotated buffer every
// 150 ms, and a clock label written at every poll.
class BareScroller : public QWidget {
public:
    BareScroller(const LaMain& display)
    {
        setGeometry(display.geometry());
        QPalette p = palette();
        p.setColor(QPalette::Window, ui::fromBgr(display.backColour()));
        setPalette(p);
        auto* strip = new QLabel(this);
        strip->setGeometry(display.Text2->geometry());
        strip->setFont(display.Text2->font());
        QPalette sp = strip->palette();
        sp.setColor(QPalette::Window, display.Text2->palette().color(QPalette::Base));
        sp.setColor(QPalette::WindowText, display.Text2->palette().color(QPalette::Text));
        strip->setPalette(sp);
        strip->setAutoFillBackground(true);
        auto* clock = new QLabel(this);
        clock->setGeometry(display.Label6[3]->geometry());
        clock->setFont(display.Label6[3]->font());
        buffer_ = display.ScrollBuffer;
        connect(&scroll_, &QTimer::timeout, this, [this, strip] {
            buffer_ = buffer_.mid(1) + buffer_.at(0);
            strip->setText(buffer_);
        });
        connect(&tick_, &QTimer::timeout, this, [clock] {
            clock->setText(QTime::currentTime().toString(QStringLiteral("hh:mm")));
        });
        interval_ = display.CallInterval;
    }
    void start()
    {
        show();
        scroll_.start(150);
        tick_.start(interval_);
    }
    void stop()
    {
        scroll_.stop();
        tick_.stop();
        hide();
    }

private:
    QString buffer_;
    QTimer scroll_, tick_;
    int interval_ = 0;
};

// Runs the event loop for a while, returns the CPU seconds of this process and of the X server.
std::pair<double, double> cpuOver(QApplication& app, int seconds, pid_t xserver)
{
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 1000)
        app.processEvents(QEventLoop::AllEvents, 50);
    const double own0 = ownCpuSeconds(), x0 = processCpuSeconds(xserver);
    QElapsedTimer wall;
    wall.start();
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();
    const double secs = wall.nsecsElapsed() / 1e9;
    return {100.0 * (ownCpuSeconds() - own0) / secs, 100.0 * (processCpuSeconds(xserver) - x0) / secs};
}

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readAll().split(' ').value(0));
}

} // namespace

// The benchmark's output is its figures.
void quietHandler(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (type != QtDebugMsg && !msg.startsWith(QLatin1String("QStandardPaths")))
        std::fprintf(stderr, "%s\n", qPrintable(msg));
}

int main(int argc, char** argv)
{
    qInstallMessageHandler(quietHandler);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);   // each figure as soon as it is measured
    int seconds = 20, rounds = 5;
    long memorySteps = 2000;
    bool markdown = false, cpuOnly = false;
    const char* const options = "[--seconds N] [--rounds R] [--steps N] [--only cpu] [--markdown]";
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (benchsupport::asksForHelp(argv[i]))
            benchsupport::usage("bench_display", options, true);
        else if (a == "--seconds" && i + 1 < argc)
            seconds = std::max(1, atoi(argv[++i]));
        else if (a == "--rounds" && i + 1 < argc)
            rounds = std::max(1, atoi(argv[++i]));
        else if (a == "--steps" && i + 1 < argc)
            memorySteps = std::max(200L, atol(argv[++i]));
        else if (a == "--only" && i + 1 < argc && QByteArray(argv[i + 1]) == "cpu")
            cpuOnly = true, ++i;
        else if (a == "--markdown")
            markdown = true;
        else
            benchsupport::usage("bench_display", options, false);
    }

    const benchsupport::Xvfb xvfb = benchsupport::startXvfb(false);
    if (!xvfb.pid)
        die("Xvfb did not start (is it installed?)");
    const std::string& display = xvfb.display;
    qputenv("DISPLAY", display.c_str());
    qputenv("QT_QPA_PLATFORM", "xcb");
    int status = 0;
    {
        QApplication app(argc, argv);
        ui::registerDesignFonts();

        QTemporaryDir dir;
        makeFolder(dir.path(), 5000);
        ShowProgram program;
        program.ProgramFolder = dir.path();
        program.WorkingDirectory = dir.path();
        SilentSound sound;
        timing::SystemClock clock;
        program.sound = &sound;
        program.clock = &clock;
        NullDesk desk;

        const QString machine = QStringLiteral("%1, %2 cores, load average %3 at the start")
                                    .arg(QSysInfo::prettyProductName()).arg(QThread::idealThreadCount()).arg(loadAverage());
        std::printf("display window benchmark: Qt platform %s on Xvfb %s; %s\n\n",
                    qPrintable(QGuiApplication::platformName()), display.c_str(), qPrintable(machine));

        // 1. Poll against the floor.
        if (!cpuOnly) {
            LaMain w(program, desk, doubles());
            w.Timer2->stop(); w.Timer3->stop(); w.Timer4->stop();
            w.PollCounterFiles();   // the first poll fills the labels
            std::vector<QByteArray> paths;
            for (int k = 1; k <= 8; ++k)
                paths.push_back(QFile::encodeName(QDir(dir.path()).filePath(QStringLiteral("NrTTx%1.txt").arg(k))));
            const int n = 2000;
            std::vector<double> poll, floor, ratio;
            for (int r = 0; r < rounds; ++r) {
                QElapsedTimer t;
                t.start();
                for (int i = 0; i < n; ++i)
                    w.PollCounterFiles();
                poll.push_back(t.nsecsElapsed() / 1e3 / n);
                t.restart();
                for (int i = 0; i < n; ++i)
                    bareReads(paths);
                floor.push_back(t.nsecsElapsed() / 1e3 / n);
                ratio.push_back(poll.back() / floor.back());
            }
            const Spread p = spread(poll), f = spread(floor), q = spread(ratio);
            report(QStringLiteral("one poll of the eight call files"),
                   QString::asprintf("%.1f µs (%s)", p.median, qPrintable(range(p, "%.1f"))),
                   QString::asprintf("8 × bare open/read/close of the same files: %.1f µs (%s)", f.median, qPrintable(range(f, "%.1f"))),
                   QString::asprintf("%.2f (%s)", q.median, qPrintable(range(q, "%.2f"))));
            if (sound.count != 0)
                std::printf("  (unexpected: %ld chimes during the poll rounds)\n", sound.count);
        }

        // 2. Load and first paint against the plain window.
        if (!cpuOnly) {
            const QByteArray db = QFile::encodeName(QDir(dir.path()).filePath(QStringLiteral("QV2.mdb")));
            std::vector<double> load, floor, ratio;
            for (int r = 0; r < 3 * rounds; ++r) {
                QElapsedTimer t;
                t.start();
                {
                    LaMain w(program, desk, doubles());
                    FirstPaint painted(&w);
                    w.showDisplay();
                    painted.wait();
                    load.push_back(t.nsecsElapsed() / 1e6);
                }
                t.restart();
                bareLoad(db);
                floor.push_back(t.nsecsElapsed() / 1e6);
                ratio.push_back(load.back() / floor.back());
            }
            const Spread l = spread(load), f = spread(floor), q = spread(ratio);
            report(QStringLiteral("loading `LaMain` with a 50-row layout, shown until its first paint"),
                   QString::asprintf("%.2f ms (%s)", l.median, qPrintable(range(l, "%.2f"))),
                   QString::asprintf("the rows read with one SQLite statement, a bare window with a label or picture "
                                     "per row at its place, shown until its first paint: %.2f ms (%s)",
                                     f.median, qPrintable(range(f, "%.2f"))),
                   QString::asprintf("%.2f (%s)", q.median, qPrintable(range(q, "%.2f"))));
        }

        // 3. CPU of the loaded display of the shipped settings against the bare scroller.
        {
            QTemporaryDir shipped;
            const QString cmd = QStringLiteral("'%1/scripts/prepare-folder' '%2' '%3' > /dev/null")
                                    .arg(QStringLiteral(QUEVORA_SOURCE_DIR), QStringLiteral(QUEVORA_BUILD_DIR), shipped.path());
            if (std::system(cmd.toLocal8Bit().constData()) != 0)
                die("scripts/prepare-folder failed");
            ShowProgram office;
            office.ProgramFolder = QDir(shipped.path()).filePath(QStringLiteral("Quevora"));
            office.WorkingDirectory = office.ProgramFolder;
            office.sound = &sound;
            office.clock = &clock;
            std::vector<double> own, floor, x, xFloor, ratio, ratioWithX;
            // One display and one floor window for the whole run, shown in turn; the one hidden
            // has its timers stopped.
            LaMain w(office, desk, doubles());
            BareScroller bare(w);   // made from the display's own geometry, font and colours
            auto showDisplay = [&] {
                bare.stop();
                w.showDisplay();
                w.Timer2->start();
                w.Timer3->start();
                w.Timer4->start();
            };
            auto showFloor = [&] {
                w.Timer2->stop();
                w.Timer3->stop();
                w.Timer4->stop();
                w.hide();
                bare.start();
            };
            const QString settings = QStringLiteral("slideshow of %1 photos every %2 s, poll every %3 s, %4 characters scrolling")
                                         .arg(w.PhotoCount).arg(w.PhotoInterval / 1000.0).arg(w.CallInterval / 1000.0)
                                         .arg(w.ScrollBuffer.size());
            // A display on a waiting-room screen has gone round its playlist before long: the
            // rounds start after one round of the slideshow, measured apart.
            showDisplay();
            const int warmUp = std::max(1, (w.PhotoCount * w.PhotoInterval + 999) / 1000);
            const auto [cold, coldX] = cpuOver(app, warmUp, xvfb.pid);
            std::printf("  the slideshow's first round (%d s): display %.2f %% + X %.2f %%\n", warmUp, cold, coldX);
            for (int r = 0; r < rounds; ++r) {
                showDisplay();
                const auto [c, xc] = cpuOver(app, seconds, xvfb.pid);
                own.push_back(c);
                x.push_back(xc);
                showFloor();
                const auto [fc, fxc] = cpuOver(app, seconds, xvfb.pid);
                floor.push_back(fc);
                xFloor.push_back(fxc);
                ratio.push_back(own.back() / floor.back());
                ratioWithX.push_back((own.back() + x.back()) / (floor.back() + xFloor.back()));
                std::printf("  round %d: display %.2f %% + X %.2f %%, floor %.2f %% + X %.2f %%\n", r + 1, own.back(),
                            x.back(), floor.back(), xFloor.back());
            }
            const Spread o = spread(own), f = spread(floor), xs = spread(x), xf = spread(xFloor), q = spread(ratio),
                         qx = spread(ratioWithX);
            report(QStringLiteral("CPU of the loaded display, shipped settings (%1), %2 × %3 s after the slideshow's first round")
                       .arg(settings).arg(rounds).arg(seconds),
                   QString::asprintf("%.2f %% of one core (%s); X server %.2f %% (%s)", o.median, qPrintable(range(o, "%.2f")),
                                     xs.median, qPrintable(range(xs, "%.2f"))),
                   QString::asprintf("a bare window scrolling one label of the same geometry and font by one character "
                                     "every 150 ms, with a clock: %.2f %% (%s); X server %.2f %% (%s)",
                                     f.median, qPrintable(range(f, "%.2f")), xf.median, qPrintable(range(xf, "%.2f"))),
                   QString::asprintf("%.2f (%s); with the X server %.2f (%s)", q.median, qPrintable(range(q, "%.2f")),
                                     qx.median, qPrintable(range(qx, "%.2f"))));
        }

        // 4. Memory after many slideshow steps and call ticks against after 100.
        if (!cpuOnly) {
            LaMain w(program, desk, doubles());
            w.Timer2->stop(); w.Timer3->stop(); w.Timer4->stop();
            w.showDisplay();
            w.Form_Activate();
            long n = 0;
            auto steps = [&](long until) {
                for (; n < until; ++n) {
                    // Each tick is a call of counter 1: chime, pop-up shown, closed at the next tick.
                    QFile f(QDir(dir.path()).filePath(QStringLiteral("NrTTx1.txt")));
                    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
                    f.write(QByteArray::number(n + 1000) + ",3\r\n");
                    f.close();
                    w.Timer2_Timer();
                    w.Timer3_Timer();
                    w.Timer4_Timer();
                    app.processEvents();
                }
            };
            steps(100);
            const long after100 = rssKb();
            steps(memorySteps);
            const long afterAll = rssKb();
            report(QStringLiteral("memory after %L1 slideshow steps and polls (each poll a call with chime and pop-up)").arg(memorySteps),
                   QString::asprintf("%ld KiB", afterAll), QString::asprintf("after 100 steps: %ld KiB", after100),
                   QString::asprintf("%.3f", double(afterAll) / double(after100)));
        }

        if (markdown) {
            std::printf("\nFigures of one run (%s; Qt platform xcb on Xvfb 1920 x 1080; other programs may load the "
                        "machine: compare the ratios, each against its floor measured alternately in the same run):\n\n",
                        qPrintable(machine));
            std::printf("| what | measured | floor | ratio |\n|---|---|---|---|\n");
            for (const Row& r : g_rows)
                std::printf("| %s | %s | %s | %s |\n", qPrintable(r.what), qPrintable(r.measured), qPrintable(r.floor),
                            qPrintable(r.ratio));
        }
    }
    benchsupport::endProcessGroup(xvfb.pid);
    return status;
}
