// bench_display: what the display window costs, each figure against a floor measured in the same run.
//   1. one poll of the eight call files against eight bare open-read-close of the same files;
//   2. loading LaMain with a 50-row layout against reading the same settings row and 50 rows
//      straight from SQLite;
//   3. the CPU of a loaded, shown display scrolling and stepping its slideshow, as a share of one
//      core, over one minute (--seconds N for a shorter run);
//   4. the memory after 10,000 slideshow steps and call ticks against after 100.
// The chime, the video and the weather box are doubles: no sound card, no network.
#include "display_server/EspandeNumero.h"
#include "display_server/LaMain.h"
#include "display_server/ShowProgram.h"
#include "platform/media/SoundDevice.h"
#include "platform/media/VideoBox.h"
#include "platform/timing/Clock.h"
#include "platform/ui/Fonts.h"
#include "platform/web/BrowserBox.h"
#include "support/RecordingBrowserBox.h"
#include "support/RecordingMedia.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using quevshow::DeskPanel;
using quevshow::EspandeNumero;
using quevshow::LaMain;
using quevshow::LaMainParts;
using quevshow::ShowProgram;

namespace {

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

void exec(sqlite3* db, const QString& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "bench: %s\n", err);
        std::exit(1);
    }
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
    p.makeVideoBox = [](QWidget* parent) { return new media::RecordingVideoBox(parent); };
    p.makeBrowserBox = [](QWidget* parent) { return new web::RecordingBrowserBox(parent); };
    return p;
}

double cpuSeconds()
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

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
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

// The floor of a load: the settings row and the 50 layout rows read straight from SQLite.
void bareDatabaseRead(const QByteArray& file)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    for (const char* sql : {"SELECT * FROM Configurazione", "SELECT * FROM Layout1"}) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                (void)sqlite3_column_text(st, c);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
}

} // namespace

// The offscreen platform says at every pop-up that it cannot raise a window or make one
// translucent; the benchmark's output is its figures.
void quietHandler(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (msg.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(msg));
}

int main(int argc, char** argv)
{
    qInstallMessageHandler(quietHandler);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);   // each figure as soon as it is measured
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::registerDesignFonts();
    int seconds = 60;
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == "--seconds" && i + 1 < argc)
            seconds = std::max(1, atoi(argv[++i]));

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

    std::printf("display window benchmark (Qt platform %s)\n", qPrintable(QGuiApplication::platformName()));

    // 1. Poll against the floor.
    {
        LaMain w(program, desk, doubles());
        w.Timer2->stop(); w.Timer3->stop(); w.Timer4->stop();
        w.PollCounterFiles();   // the first poll fills the labels
        std::vector<QByteArray> paths;
        for (int k = 1; k <= 8; ++k)
            paths.push_back(QFile::encodeName(QDir(dir.path()).filePath(QStringLiteral("NrTTx%1.txt").arg(k))));
        const int rounds = 2000;
        std::vector<double> poll, floor;
        for (int r = 0; r < 5; ++r) {
            QElapsedTimer t;
            t.start();
            for (int i = 0; i < rounds; ++i)
                w.PollCounterFiles();
            poll.push_back(t.nsecsElapsed() / double(rounds));
            t.restart();
            for (int i = 0; i < rounds; ++i)
                bareReads(paths);
            floor.push_back(t.nsecsElapsed() / double(rounds));
        }
        const double p = median(poll), f = median(floor);
        std::printf("poll of 8 call files:            %8.1f us   floor (8 x open/read/close) %6.1f us   ratio %.2f\n",
                    p / 1000, f / 1000, p / f);
        if (sound.count != 0)
            std::printf("  (unexpected: %ld chimes during the poll rounds)\n", sound.count);
    }

    // 2. Load time against the floor.
    {
        const QByteArray db = QFile::encodeName(QDir(dir.path()).filePath(QStringLiteral("QV2.mdb")));
        std::vector<double> load, floor;
        for (int r = 0; r < 15; ++r) {
            QElapsedTimer t;
            t.start();
            {
                LaMain w(program, desk, doubles());
                load.push_back(t.nsecsElapsed() / 1e6);
            }
            t.restart();
            bareDatabaseRead(db);
            floor.push_back(t.nsecsElapsed() / 1e6);
        }
        const double l = median(load), f = median(floor);
        std::printf("load LaMain, 50-row layout:      %8.2f ms   floor (SQLite read of the same rows) %5.2f ms   ratio %.1f\n",
                    l, f, l / f);
    }

    // 3. CPU of a loaded, shown display.
    {
        LaMain w(program, desk, doubles());
        w.showDisplay();
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 500)
            app.processEvents(QEventLoop::AllEvents, 50);
        const double cpu0 = cpuSeconds();
        QElapsedTimer wall;
        wall.start();
        QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
        app.exec();
        const double cpu = cpuSeconds() - cpu0;
        const double secs = wall.nsecsElapsed() / 1e9;
        std::printf("CPU over %d s (scroll 150 ms, slideshow %d ms, poll %d ms): %.2f%% of one core\n",
                    seconds, w.PhotoInterval, w.CallInterval, 100.0 * cpu / secs);
    }

    // 4. Memory after 10,000 slideshow steps and call ticks against after 100.
    {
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
        QElapsedTimer t;
        t.start();
        steps(10000);
        const long after10k = rssKb();
        std::printf("memory after 100 steps %ld KiB, after 10,000 steps %ld KiB: ratio %.3f (%.1f s, %ld chimes)\n",
                    after100, after10k, double(after10k) / double(after100), t.elapsed() / 1000.0, sound.count);
    }
    return 0;
}
