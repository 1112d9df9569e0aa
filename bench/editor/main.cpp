// bench_editor: what the layout editor costs, each figure against a floor measured in the same run,
// the two alternated (the floor first in even runs); medians and spread (fastest..slowest).
//   1. opening the editor window on an 88-row layout as the layout library opens it (window built,
//      rows read and applied by the loader, shown and painted) against a bare window that reads the
//      same 88 rows with one prepared statement and creates and shows the same labels and pictures
//      at the same places (same texts, fonts, colours, alignment and pictures as the editor shows);
//   2. one pointer move during a drag (the band erased and drawn again, its strips repainted)
//      against the repaint of an empty widget of the element's size.
// Resident memory after each phase, the opening also in fresh processes (--child editor|floor).
// The database is a copy of the shipped QV3.mdb (build/share, or --share FOLDER). --markdown prints
// the README table; --help, -h the usage.
#include "bench/support/Usage.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "settings_common/Form1.h"
#include "settings_common/LayoutLoader.h"
#include "settings_common/SettingsProgram.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QThread>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
#include <vector>

namespace {

struct Stats {
    double median = 0, low = 0, high = 0;
};

Stats stats(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return {n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2, v.front(), v.back()};
}

QString spread(const Stats& s, const char* unit, int decimals)
{
    return QStringLiteral("%1 %2 (%3..%4)").arg(s.median, 0, 'f', decimals).arg(QString::fromUtf8(unit))
        .arg(s.low, 0, 'f', decimals).arg(s.high, 0, 'f', decimals);
}

long residentKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// What the editor shows of one element: a label or a picture at a place.
struct Shown {
    QRect geometry;
    QString text;
    QFont font;
    QPalette palette;
    bool autoFill = false;
    Qt::Alignment alignment;
    QPixmap picture;
};

std::vector<Shown> shownElements(const QWidget& form)
{
    std::vector<Shown> out;
    for (const QLabel* l : form.findChildren<const QLabel*>())
        if (l->isVisible())
            out.push_back({l->geometry(), l->text(), l->font(), l->palette(), l->autoFillBackground(), l->alignment(),
                           l->pixmap()});
    return out;
}

// The floor of an opening: the 88 rows read with one prepared statement, every column, and a bare
// window of the editor's size with the same labels and pictures, shown and painted.
void bareOpen(const QByteArray& file, const std::vector<Shown>& elements, const QSize& size)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM Layout1 ORDER BY rowid", -1, &st, nullptr);
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            (void)sqlite3_column_text(st, c);
        ++rows;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    QWidget window;
    window.resize(size);
    for (const Shown& e : elements) {
        auto* l = new QLabel(&window);
        l->setGeometry(e.geometry);
        l->setFont(e.font);
        l->setPalette(e.palette);
        l->setAutoFillBackground(e.autoFill);
        l->setAlignment(e.alignment);
        if (!e.picture.isNull()) {
            l->setScaledContents(true);
            l->setPixmap(e.picture);
        } else {
            l->setText(e.text);
        }
    }
    if (rows == 0)
        std::fprintf(stderr, "bench_editor: the floor read no row\n");
    window.show();
    window.repaint();
}

void quietHandler(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (msg.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(msg));
}

void sendMove(QWidget* w, QPoint global)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(w->mapFromGlobal(global)), QPointF(global), Qt::NoButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(quietHandler);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::registerDesignFonts();
    QString source = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share"));
    int runs = 30;
    bool markdown = false;
    QString child;
    const char* const options = "[--runs N] [--share FOLDER] [--markdown]";
    for (int i = 1; i < argc; ++i) {
        if (benchsupport::asksForHelp(argv[i]))
            benchsupport::usage("bench_editor", options, true);
        else if (QByteArray(argv[i]) == "--share" && i + 1 < argc)
            source = QString::fromLocal8Bit(argv[++i]);
        else if (QByteArray(argv[i]) == "--runs" && i + 1 < argc)
            runs = std::max(3, atoi(argv[++i]));
        else if (QByteArray(argv[i]) == "--markdown")
            markdown = true;
        else if (QByteArray(argv[i]) == "--child" && i + 1 < argc)   // its own fresh processes
            child = QString::fromLatin1(argv[++i]);
        else
            benchsupport::usage("bench_editor", options, false);
    }
    QTemporaryDir dir;
    for (const char* name : {"QV3.mdb", "QV3A.mdb"})
        if (!QFile::copy(QDir(source).filePath(QString::fromLatin1(name)), dir.filePath(QString::fromLatin1(name)))) {
            std::fprintf(stderr, "bench_editor: no %s in %s (--share FOLDER)\n", name, qPrintable(source));
            return 1;
        }
    const QByteArray database = dir.filePath(QStringLiteral("QV3.mdb")).toLocal8Bit();

    testsupport::ScriptedDialogs dialogs;
    settings_common::SettingsProgram program(settings::kGeneration3);
    program.ProgramFolder = dir.path();
    program.dialogs = &dialogs;

    // What the editor shows once opened: the floor shows the same.
    std::vector<Shown> elements;
    QSize formSize;
    auto openEditor = [&](bool keep) {
        settings_common::Form1 form(program);
        if (!settings_common::FillEditorFromTable(form, QStringLiteral("Layout1"), 2).outcome.ok()) {
            std::fprintf(stderr, "bench_editor: cannot read Layout1\n");
            std::exit(1);
        }
        form.show();
        form.repaint();
        if (keep) {
            elements = shownElements(form);
            formSize = form.size();
        }
        form.hide();
    };
    if (!child.isEmpty()) {   // a fresh process: resident memory before and after the first opening
        const long before = residentKiB();
        if (child == u"editor") {
            openEditor(false);
        } else {   // a bare window of the editor's size, shown and painted
            QWidget window;
            window.resize(1920, 1080);
            window.show();
            window.repaint();
        }
        std::printf("%ld %ld\n", before, residentKiB());
        return 0;
    }
    openEditor(true);
    QCoreApplication::processEvents();

    double load = 0;
    if (getloadavg(&load, 1) < 1)
        load = -1;
    std::printf("layout editor benchmark (Qt platform %s, %d runs each, alternated; %d cores, load average %.1f)\n",
                qPrintable(QGuiApplication::platformName()), runs, QThread::idealThreadCount(), load);
    int pictures = 0;
    for (const Shown& e : elements)
        pictures += e.picture.isNull() ? 0 : 1;
    const long rssStart = residentKiB();

    // 1. Opening the editor on the 88 rows.
    Stats open, openFloor;
    {
        std::vector<double> program, floor;
        QElapsedTimer t;
        auto timeEditor = [&] {
            t.restart();
            openEditor(false);
            program.push_back(t.nsecsElapsed() / 1e6);
            QCoreApplication::processEvents();
        };
        auto timeFloor = [&] {
            t.restart();
            bareOpen(database, elements, formSize);
            floor.push_back(t.nsecsElapsed() / 1e6);
            QCoreApplication::processEvents();
        };
        timeEditor();   // one of each first, not counted
        timeFloor();
        program.clear();
        floor.clear();
        for (int r = 0; r < runs; ++r) {
            if (r % 2 == 0) {
                timeFloor();
                timeEditor();
            } else {
                timeEditor();
                timeFloor();
            }
        }
        open = stats(program);
        openFloor = stats(floor);
        std::printf("open the editor, 88-row layout:  %s   floor (bare window, the same %zu labels and pictures, %d of "
                    "them pictures) %s   ratio %.2f\n",
                    qPrintable(spread(open, "ms", 2)), elements.size(), pictures, qPrintable(spread(openFloor, "ms", 2)),
                    open.median / openFloor.median);
    }
    const long rssOpen = residentKiB();

    // 2. One pointer move during a drag.
    {
        settings_common::Form1 form(program);
        settings_common::FillEditorFromTable(form, QStringLiteral("Layout1"), 2);
        form.show();
        QCoreApplication::processEvents();
        settings_common::EditorElement* e = form.IM1;
        settings_common::ElementProps shown = e->props();
        shown.Visible = true;
        form.document().setProps(e->element(), shown);
        const QPoint start = e->mapToGlobal(QPoint(10, 10));
        form.drag().DragBegin(e, start);
        QWidget empty;
        empty.resize(e->size());
        empty.show();
        QCoreApplication::processEvents();
        const int moves = 400 * runs;
        std::vector<double> move, floor;
        QElapsedTimer t;
        auto oneMove = [&](int i) {
            t.restart();
            sendMove(&form, start + QPoint(i % 200, (i * 3) % 150));
            QCoreApplication::processEvents();
            move.push_back(t.nsecsElapsed() / 1e3);
        };
        auto oneFloor = [&] {
            t.restart();
            empty.update();
            QCoreApplication::processEvents();
            floor.push_back(t.nsecsElapsed() / 1e3);
        };
        for (int i = 0; i < moves; ++i) {
            if (i % 2 == 0) {
                oneFloor();
                oneMove(i);
            } else {
                oneMove(i);
                oneFloor();
            }
        }
        form.drag().Form_MouseUp(1);
        const Stats m = stats(move), f = stats(floor);
        std::printf("one pointer move during a drag:  %s   floor (repaint of an empty widget of the element's size) %s   "
                    "ratio %.2f\n",
                    qPrintable(spread(m, "us", 0)), qPrintable(spread(f, "us", 0)), m.median / f.median);
        const long rssDrag = residentKiB();

        // Memory of one opening, each in a fresh process.
        auto fresh = [&](const char* what) {
            QProcess p;
            QStringList args{QStringLiteral("--child"), QString::fromLatin1(what), QStringLiteral("--share"), source};
            p.start(QCoreApplication::applicationFilePath(), args);
            p.waitForFinished(120000);
            const QList<QByteArray> f = p.readAllStandardOutput().trimmed().split(' ');
            return f.size() == 2 ? std::pair<long, long>{f[0].toLong(), f[1].toLong()} : std::pair<long, long>{0, 0};
        };
        const auto editorMem = fresh("editor");
        const auto floorMem = fresh("floor");
        std::printf("resident memory: this run %ld KiB at the start, %ld after the openings, %ld after the drag; "
                    "the first opening in a fresh process: editor +%ld KiB (%ld), a bare empty window of its size +%ld KiB (%ld)\n",
                    rssStart, rssOpen, rssDrag, editorMem.second - editorMem.first, editorMem.second,
                    floorMem.second - floorMem.first, floorMem.second);
        if (markdown) {
            std::printf("\n| what | measured | floor | ratio |\n|---|---|---|---|\n");
            std::printf("| opening the editor on an 88-row layout (window built, rows read and applied, shown, painted) | "
                        "%s | a bare window that reads the 88 rows with one prepared statement and shows the same %zu "
                        "labels and pictures (%d pictures) at the same places: %s | %.2f |\n",
                        qPrintable(spread(open, "ms", 2)), elements.size(), pictures,
                        qPrintable(spread(openFloor, "ms", 2)), open.median / openFloor.median);
            std::printf("| one pointer move during a drag (the band's outline erased and drawn, its strips repainted) | "
                        "%s | repaint of an empty widget of the element's size: %s | %.2f |\n",
                        qPrintable(spread(m, "µs", 0)), qPrintable(spread(f, "µs", 0)), m.median / f.median);
            std::printf("| resident memory added by the first opening, in a fresh process | %.1f MB (%.1f MB in all) | "
                        "a bare empty window of the same size: %.1f MB (%.1f MB) | %.2f |\n",
                        (editorMem.second - editorMem.first) / 1024.0, editorMem.second / 1024.0,
                        (floorMem.second - floorMem.first) / 1024.0, floorMem.second / 1024.0,
                        double(editorMem.second - editorMem.first) / double(std::max(1L, floorMem.second - floorMem.first)));
        }
    }
    return 0;
}
