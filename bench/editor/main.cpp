// bench_editor: what the layout editor costs, each figure against a floor measured in the same run.
//   1. opening the editor window on an 88-row layout (window built, rows read and applied, shown
//      and painted) against reading the same 88 rows straight from SQLite;
//   2. one pointer move during a drag (the band erased and drawn again, its strips repainted)
//      against the repaint of an empty widget.
// The database is a copy of the shipped QV3.mdb (build/share, or --database PATH).
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "settings_common/Form1.h"
#include "settings_common/SettingsProgram.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The floor of an opening: the 88 rows of the table read straight from SQLite, every column.
void bareRead(const QByteArray& file)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM Layout1", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            (void)sqlite3_column_text(st, c);
    sqlite3_finalize(st);
    sqlite3_close(db);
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
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--share" && i + 1 < argc)
            source = QString::fromLocal8Bit(argv[++i]);
        else if (QByteArray(argv[i]) == "--runs" && i + 1 < argc)
            runs = std::max(3, atoi(argv[++i]));
    }
    QTemporaryDir dir;
    for (const char* name : {"QV3.mdb", "QV3A.mdb"})
        if (!QFile::copy(QDir(source).filePath(QString::fromLatin1(name)), dir.filePath(QString::fromLatin1(name)))) {
            std::fprintf(stderr, "bench_editor: no %s in %s (--share FOLDER)\n", name, qPrintable(source));
            return 1;
        }
    const QByteArray database = dir.filePath(QStringLiteral("QV3.mdb")).toLocal8Bit();

    ui::ScriptedDialogs dialogs;
    settings_common::SettingsProgram program(settings::kGeneration3);
    program.ProgramFolder = dir.path();
    program.dialogs = &dialogs;
    program.EditedLayoutTable = QStringLiteral("Layout1");

    std::printf("layout editor benchmark (Qt platform %s, median of %d runs)\n",
                qPrintable(QGuiApplication::platformName()), runs);

    // 1. Opening the editor on the 88 rows.
    {
        std::vector<double> open, floor;
        for (int r = 0; r < runs + 2; ++r) {
            QElapsedTimer t;
            t.start();
            {
                settings_common::Form1 form(program);
                form.setSizeTwips(28800, 16200);
                if (!form.ApplyLayoutTable(QStringLiteral("Layout1")).ok()) {
                    std::fprintf(stderr, "bench_editor: cannot read Layout1\n");
                    return 1;
                }
                form.show();
                form.repaint();
                const double ms = t.nsecsElapsed() / 1e6;
                if (r >= 2)
                    open.push_back(ms);
                form.hide();
            }
            QCoreApplication::processEvents();
            t.restart();
            bareRead(database);
            if (r >= 2)
                floor.push_back(t.nsecsElapsed() / 1e6);
        }
        const double m = median(open), f = median(floor);
        std::printf("open the editor, 88-row layout:  %8.2f ms   floor (SQLite read of the same 88 rows) %6.3f ms   ratio %.1f\n",
                    m, f, m / f);
    }

    // 2. One pointer move during a drag.
    {
        settings_common::Form1 form(program);
        form.setSizeTwips(28800, 16200);
        form.ApplyLayoutTable(QStringLiteral("Layout1"));
        form.show();
        QCoreApplication::processEvents();
        settings_common::EditorElement* e = form.IM1;
        e->setShown(true);
        const QPoint start = e->mapToGlobal(QPoint(10, 10));
        form.DragBegin(e, start);
        QWidget empty;
        empty.resize(e->size());
        empty.show();
        QCoreApplication::processEvents();
        const int moves = 400 * runs;
        std::vector<double> move, floor;
        QElapsedTimer t;
        for (int i = 0; i < moves; ++i) {
            t.restart();
            sendMove(&form, start + QPoint(i % 200, (i * 3) % 150));
            QCoreApplication::processEvents();
            move.push_back(t.nsecsElapsed() / 1e3);
            t.restart();
            empty.update();
            QCoreApplication::processEvents();
            floor.push_back(t.nsecsElapsed() / 1e3);
        }
        form.Form_MouseUp(1);
        const double m = median(move), f = median(floor);
        std::printf("one pointer move during a drag:  %8.1f us   floor (repaint of an empty widget) %6.1f us   ratio %.2f\n",
                    m, f, m / f);
    }
    return 0;
}
