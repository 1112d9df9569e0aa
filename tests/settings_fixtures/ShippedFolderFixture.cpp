/*
 * Builds a program folder from one generation's shipped databases, adding the decoration and
 * background folders for generation 3. The program's folder and working directory both point at
 * it. Free helpers read and write SQLite files directly, bypassing the program's database layer.
 * The picture and byte writers create parent folders and end the whole test program when they
 * fail. RecordingSurface logs each editor change as a "kind:value" line and keeps the state last
 * shown.
 */
#include "settings_fixtures/ShippedFolderFixture.h"

#include "platform/web/BrowserBox.h"
#include "support/RecordingBrowserBox.h"
#include "support/SqliteFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <sqlite3.h>

namespace testsupport {

ShippedFolderFixture::ShippedFolderFixture(const settings::Generation& generation)
    : dir(generation), folder(dir.path()), program(generation)
{
    if (generation.number == 3) {
        dir.addShipped(QStringLiteral("QV3Decorazioni"));
        dir.addShipped(QStringLiteral("QV3SfondiHD"));
    }
    program.ProgramFolder = folder;
    // Unlike SettingsFixture, the working directory is the program folder itself.
    program.WorkingDirectory = folder;
    program.dialogs = &dialogs;
    // The previews record what they are told instead of starting a browser.
    program.makeBrowserBox = [](QWidget* parent) -> web::BrowserBox* { return new RecordingBrowserBox(parent); };
}

QStringList column(const QString& databasePath, const QString& sql, const QVariantList& params)
{
    sqlite3* db = nullptr;
    // qFatal ends the whole test program, not just the current test.
    if (sqlite3_open_v2(QFile::encodeName(databasePath).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        qFatal("cannot open %s", qPrintable(databasePath));
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), -1, &st, nullptr) != SQLITE_OK)
        qFatal("bad test query %s: %s", text.constData(), sqlite3_errmsg(db));
    // SQLite numbers placeholders from 1, so params[0] binds the first "?".
    for (int i = 0; i < params.size(); ++i)
        bind(st, i + 1, params[i]);
    QStringList out;
    // The loop stops on SQLITE_DONE or on any error, so a failing step leaves only the rows read
    // so far.
    while (sqlite3_step(st) == SQLITE_ROW) {
        if (sqlite3_column_type(st, 0) == SQLITE_NULL)
            out << QStringLiteral("<null>");
        else
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    // The statement is finalized before the close, since sqlite3_close refuses a connection with
    // unfinalized statements.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

QString value(const QString& databasePath, const QString& sql, const QVariantList& params)
{
    const QStringList rows = column(databasePath, sql, params);
    return rows.isEmpty() ? QStringLiteral("<none>") : rows.first();
}

void run(const QString& databasePath, const QString& sql, const QVariantList& params)
{
    SqliteFile(databasePath).run(sql, params);
}

QString writePicture(const QString& path, int width, int height, Qt::GlobalColor colour)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (!image.save(path, format.constData()))
        qFatal("cannot write the picture %s", qPrintable(path));
    return path;
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A short write counts as a failure too.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

bool RecordingSurface::setBackgroundPicture(const QString& path)
{
    log << QStringLiteral("background:") + path;
    // An empty path clears the background without reading anything. An unreadable picture is
    // logged, returns false and leaves background unchanged.
    if (!path.isEmpty() && QImageReader(path).read().isNull())
        return false;
    background = path;
    return true;
}

bool RecordingSurface::setDecorationPicture(int n, const QString& path)
{
    log << QStringLiteral("decoration%1:%2").arg(n).arg(path);
    // Unlike the background, an unreadable decoration is stored as "" (none shown) rather than
    // keeping the earlier path.
    const bool readable = path.isEmpty() || !QImageReader(path).read().isNull();
    decorationPicture[n] = readable ? path : QString();
    return readable;
}

void RecordingSurface::setDecorationInFront(int n, bool inFront)
{
    log << QStringLiteral("order%1:%2").arg(n).arg(inFront ? QStringLiteral("front") : QStringLiteral("back"));
    decorationFront[n] = inFront;
}

void RecordingSurface::setNewsVideoBoxSize(int widthTwips, int heightTwips)
{
    // For example, 6000 by 4000 logs "newsbox:6000x4000".
    log << QStringLiteral("newsbox:%1x%2").arg(widthTwips).arg(heightTwips);
    newsBox = QSize(widthTwips, heightTwips);
}

}  // namespace testsupport
