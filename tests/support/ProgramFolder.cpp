/*
 * Makes each test's program folder in a QTemporaryDir, which is removed along with the object. It
 * fills the folder with databases copied from the build's share folder or built from SQL, and
 * reads and writes the folder's files through path(name). The first database added becomes the
 * main one, used by rows, value and exec when they get no file. Any failure to create, copy or
 * write a file stops the test program through qFatal instead of returning an error.
 */
#include "support/ProgramFolder.h"

#include "support/Files.h"
#include "support/SqliteFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

namespace {

// Copies one file, made writable by its owner as an installed program folder is.
void copyFile(const QString& from, const QString& to)
{
    // Makes the parent folders, so a name such as "sounds/a.wav" can be copied into a new
    // subfolder.
    QDir().mkpath(QFileInfo(to).absolutePath());
    // QFile::copy does not overwrite an existing file, so the old copy is removed first.
    QFile::remove(to);
    if (!QFile::copy(from, to))
        qFatal("cannot copy %s to %s", qPrintable(from), qPrintable(to));
    // Sets owner read/write and read-only for others, whatever permissions the source had.
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

}  // namespace

QString shareFolder()
{
    // An unset or empty variable gives the relative path "build/share".
    const QString build = qEnvironmentVariable("QUEVORA_BUILD_DIR");
    return (build.isEmpty() ? QStringLiteral("build") : build) + QStringLiteral("/share");
}

ProgramFolder::ProgramFolder()
{
    if (!dir_.isValid())
        qFatal("cannot make a temporary program folder: %s", qPrintable(dir_.errorString()));
}

// QTemporaryDir replaces "XXXXXX" with unique characters; for example, "Sede Nord" becomes
// "<temp>/Sede Nord-" followed by six characters.
ProgramFolder::ProgramFolder(const QString& name)
    : dir_(QDir::tempPath() + QLatin1Char('/')
           + (name.isEmpty() ? QCoreApplication::applicationName() : name) + QStringLiteral("-XXXXXX"))
{
    if (!dir_.isValid())
        qFatal("cannot make a temporary program folder named %s: %s", qPrintable(name), qPrintable(dir_.errorString()));
}

ProgramFolder::ProgramFolder(const settings::Generation& generation, From from) : ProgramFolder()
{
    // Generation 3 and later gets QV3 before QV3A, so QV3 becomes the main database.
    if (generation.number >= 3) {
        addDatabase(Shipped::QV3, from);
        addDatabase(Shipped::QV3A, from);
    } else {
        addDatabase(Shipped::QV2, from);
    }
}

QString ProgramFolder::path(const QString& name) const
{
    // An absolute name is returned unchanged, so the helpers also work on files outside the
    // folder.
    return QDir::isAbsolutePath(name) ? name : dir_.filePath(name);
}

QString ProgramFolder::subfolder(const QString& name) const
{
    const QString folder = path(name);
    if (!QDir().mkpath(folder))
        qFatal("cannot make the folder %s", qPrintable(folder));
    return folder;
}

QString ProgramFolder::addDatabase(Shipped which, From from)
{
    const QString name = shippedFileName(which);
    const QString file = path(name);
    // Build copies the shipped file; Sql builds the database with the shipped rows, and SqlTables
    // builds it with no rows.
    if (from == From::Build)
        copyFile(shareFolder() + QLatin1Char('/') + name, file);
    else
        buildShippedDatabase(file, which, from == From::Sql ? Rows::Shipped : Rows::None);
    // Only the first database added is made main; later ones leave it unchanged.
    if (main_.isEmpty())
        main_ = file;
    return file;
}

QString ProgramFolder::addShipped(const QString& name) const
{
    const QString from = shareFolder() + QLatin1Char('/') + name;
    const QString to = path(name);
    const QFileInfo info(from);
    if (info.isFile()) {
        copyFile(from, to);
    } else if (info.isDir()) {
        QDir().mkpath(to);
        // Only files are listed, so an empty subfolder of the shipped folder is not recreated.
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            // The part after the source folder begins with "/". For example,
            // "build/share/sounds/a/b.wav" from "build/share/sounds" goes to to + "/a/b.wav".
            copyFile(f, to + f.mid(from.size()));
        }
    } else {
        qFatal("the build ships no %s in %s", qPrintable(name), qPrintable(shareFolder()));
    }
    return to;
}

void ProgramFolder::put(const QString& name, const QByteArray& bytes) const
{
    const QString file = path(name);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    // A short write counts as a failure, just like a failed open.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(file));
}

QByteArray ProgramFolder::bytes(const QString& name) const
{
    return bytesOf(path(name));
}

bool ProgramFolder::exists(const QString& name) const
{
    return QFileInfo::exists(path(name));
}

void ProgramFolder::remove(const QString& name) const
{
    QFile::remove(path(name));
}

QString ProgramFolder::databaseFile(const QString& file) const
{
    // An empty name means the main database; the error is raised only when no database has been
    // added.
    const QString f = file.isEmpty() ? main_ : path(file);
    if (f.isEmpty())
        qFatal("the program folder has no database");
    return f;
}

QList<QVariantList> ProgramFolder::rows(const QString& sql, const QVariantList& params, const QString& file) const
{
    return SqliteFile(databaseFile(file)).rows(sql, params);
}

QVariant ProgramFolder::value(const QString& sql, const QVariantList& params, const QString& file) const
{
    const auto r = rows(sql, params, file);
    // No rows, or a row with no columns, gives an invalid QVariant, the same value a Null gives.
    return r.isEmpty() || r.first().isEmpty() ? QVariant() : r.first().first();
}

void ProgramFolder::exec(const QString& sql, const QVariantList& params, const QString& file) const
{
    SqliteFile(databaseFile(file)).run(sql, params);
}

}  // namespace testsupport
