/*
 * Builds a throwaway settings program folder for one test, plus the helpers the tests use around
 * it. Site's constructor copies the shipped databases of its generation out of shareDir() into its
 * temporary folder. It then points the program's folders and dialog facade at that copy, so the
 * program under test works only on the copy. Site's rows, value and exec open the program's
 * settings file afresh on each call. The free helpers write pictures, files and screenshots, and
 * RecordingSurface stands in for the editor window, logging each call in order and keeping the
 * last state it was given.
 */
#include "Fixture.h"

#include "support/SqliteFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QWidget>

#include <sqlite3.h>

namespace settingstest {

QString shareDir()
{
    // Without QUEVORA_BUILD_DIR the path is the relative "build/share", so it resolves against the
    // current directory.
    const QString build = qEnvironmentVariable("QUEVORA_BUILD_DIR");
    return (build.isEmpty() ? QStringLiteral("build") : build) + QStringLiteral("/share");
}

namespace {

void copyFile(const QString& from, const QString& to)
{
    // Creates the parent folders first, since QFile::copy does not create them; it also refuses to
    // overwrite an existing target, so a second copy to the same place is fatal.
    QDir().mkpath(QFileInfo(to).absolutePath());
    if (!QFile::copy(from, to))
        qFatal("cannot copy %s to %s", qPrintable(from), qPrintable(to));
    // The copy is made owner read-write whatever the source allowed, so tests can change the
    // copied databases and pictures.
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
}

void copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        // The iterator yields full paths; cutting the source prefix keeps the relative part with
        // its leading slash, e.g. from "s/QV3Decorazioni" the file "s/QV3Decorazioni/a/b.png"
        // lands at to + "/a/b.png". Empty folders are not recreated.
        copyFile(f, to + f.mid(from.size()));
    }
}

}  // namespace

Site::Site(const settings::Generation& generation) : program(generation)
{
    folder = dir.path();
    const QString share = shareDir();
    // Generation 3 needs two databases plus the decoration and HD background trees; any other
    // number gets only QV2.mdb.
    if (generation.number == 3) {
        copyFile(share + QStringLiteral("/QV3.mdb"), folder + QStringLiteral("/QV3.mdb"));
        copyFile(share + QStringLiteral("/QV3A.mdb"), folder + QStringLiteral("/QV3A.mdb"));
        copyTree(share + QStringLiteral("/QV3Decorazioni"), folder + QStringLiteral("/QV3Decorazioni"));
        copyTree(share + QStringLiteral("/QV3SfondiHD"), folder + QStringLiteral("/QV3SfondiHD"));
    } else {
        copyFile(share + QStringLiteral("/QV2.mdb"), folder + QStringLiteral("/QV2.mdb"));
    }
    program.ProgramFolder = folder;
    program.WorkingDirectory = folder;
    // dialogs is declared after program but is already constructed by the time this body runs, so
    // the pointer stays valid for the Site's lifetime.
    program.dialogs = &dialogs;
}

QString Site::subfolder(const QString& name) const
{
    const QString path = folder + QLatin1Char('/') + name;
    QDir().mkpath(path);
    return path;
}

QList<QVariantList> Site::rows(const QString& sql) const
{
    return testsupport::SqliteFile(database()).rows(sql);
}

QVariant Site::value(const QString& sql) const
{
    const auto r = rows(sql);
    // An invalid QVariant stands both for no row and for a first row with no columns.
    return r.isEmpty() || r.first().isEmpty() ? QVariant() : r.first().first();
}

void Site::exec(const QString& sql, const QVariantList& params) const
{
    testsupport::SqliteFile(database()).run(sql, params);
}

QString writePicture(const QString& path, int width, int height, Qt::GlobalColor colour)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    // The lower-cased suffix picks the format, so "TALL.JPG" is saved as "jpg".
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (!image.save(path, format.constData()))
        qFatal("cannot write the picture %s", qPrintable(path));
    return path;
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // Failing to open and a short write both count as failure.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

void shot(QWidget* window, const QString& name)
{
    const QString shots = qEnvironmentVariable("QUEVORA_SHOTS_DIR");
    // Does nothing unless shots are wanted and there is a window to grab.
    if (shots.isEmpty() || !window)
        return;
    QDir().mkpath(shots);
    window->grab().save(shots + QLatin1Char('/') + name + QStringLiteral(".png"));
}

bool RecordingSurface::setBackgroundPicture(const QString& path)
{
    log << QStringLiteral("background:") + path;
    // The call is logged before the check, so failed attempts show in log too. An empty path is
    // accepted as no background; an unreadable one returns false and keeps the previous
    // background.
    if (!path.isEmpty() && QImageReader(path).read().isNull())
        return false;
    background = path;
    return true;
}

bool RecordingSurface::setDecorationPicture(int n, const QString& path)
{
    log << QStringLiteral("decoration%1:%2").arg(n).arg(path);
    // Unlike the background, an unreadable picture still replaces the stored entry, with "", while
    // returning false.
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
    log << QStringLiteral("newsbox:%1x%2").arg(widthTwips).arg(heightTwips);
    newsBox = QSize(widthTwips, heightTwips);
}

}  // namespace settingstest
