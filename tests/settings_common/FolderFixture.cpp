/*
 * Sets up a temporary settings program folder for one test and offers helpers that check results
 * without going through the program's own database code. ProgramFolder's constructor points the
 * program at the folder and swaps in recording browser previews. It then copies the generation's
 * shipped settings file, plus its second file when it has one. column and value read a database
 * file with sqlite3 directly, run writes through SqliteFile, and the counting helpers read the
 * dialogs' shown list in the order the windows appeared.
 */
#include "FolderFixture.h"

#include "platform/web/BrowserBox.h"
#include "support/SqliteFile.h"
#include "support/RecordingBrowserBox.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTest>
#include <sqlite3.h>

namespace settingsfixture {

ProgramFolder::ProgramFolder(const settings::Generation& generation) : program(generation)
{
    // If the temporary folder could not be made, the check records the failure and returns from
    // the constructor, leaving the program unset.
    QVERIFY(dir.isValid());
    program.ProgramFolder = dir.path();
    program.WorkingDirectory = dir.path();
    program.dialogs = &dialogs;
    // The previews record what they are told instead of starting a browser.
    program.makeBrowserBox = [](QWidget* parent) -> web::BrowserBox* { return new testsupport::RecordingBrowserBox(parent); };
    // The shipped files are taken from $QUEVORA_BUILD_DIR/share/.
    const QString share = qEnvironmentVariable("QUEVORA_BUILD_DIR") + QStringLiteral("/share/");
    // The generation's file names are used without their first character, e.g. "/QV3.mdb" would
    // copy "QV3.mdb".
    QStringList files{QString::fromLatin1(generation.settingsFile).mid(1)};
    // An empty second name means the generation has only one settings file.
    if (*generation.secondFile)
        files << QString::fromLatin1(generation.secondFile).mid(1);
    for (const QString& f : files) {
        if (!QFile::copy(share + f, dir.filePath(f)))
            qFatal("cannot copy the shipped %s from %s", qPrintable(f), qPrintable(share));
        // Made owner-writable so the tests can change the copy.
        QFile(dir.filePath(f)).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

QString ProgramFolder::path(const QString& name) const
{
    return dir.filePath(name);
}

QStringList column(const QString& databasePath, const QString& sql, const QVariantList& params)
{
    sqlite3* db = nullptr;
    // Opened read-only, so a query here cannot change the file under test.
    if (sqlite3_open_v2(QFile::encodeName(databasePath).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        qFatal("cannot open %s", qPrintable(databasePath));
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), -1, &st, nullptr) != SQLITE_OK)
        qFatal("bad test query %s: %s", text.constData(), sqlite3_errmsg(db));
    // sqlite3 parameters count from 1.
    for (int i = 0; i < params.size(); ++i)
        testsupport::bind(st, i + 1, params[i]);
    QStringList out;
    // Only column 0 is read; any non-Null value comes back in SQLite's text form, so 42 reads as
    // "42". A step error ends the loop just like the last row.
    while (sqlite3_step(st) == SQLITE_ROW) {
        if (sqlite3_column_type(st, 0) == SQLITE_NULL)
            out << QStringLiteral("<null>");
        else
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    // Statement and connection are closed on every call, so nothing stays open between calls.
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
    testsupport::SqliteFile(databasePath).run(sql, params);
}

int msgFormsWith(const testsupport::ScriptedDialogs& dialogs, const QString& text)
{
    int n = 0;
    for (const auto& s : dialogs.shown)
        if (s.kind == QLatin1String("modal") && s.windowName == QLatin1String("MsgForm") && s.texts.contains(text))
            ++n;
    return n;
}

int msgForms(const testsupport::ScriptedDialogs& dialogs)
{
    int n = 0;
    for (const auto& s : dialogs.shown)
        if (s.kind == QLatin1String("modal") && s.windowName == QLatin1String("MsgForm"))
            ++n;
    return n;
}

QStringList modalsShown(const testsupport::ScriptedDialogs& dialogs)
{
    QStringList names;
    for (const auto& s : dialogs.shown)
        if (s.kind == QLatin1String("modal"))
            names << s.windowName;
    return names;
}

void click(QWidget* window, const QString& name)
{
    // findChild searches all descendants by objectName, not only direct children.
    auto* button = window->findChild<QAbstractButton*>(name);
    if (!button)
        qFatal("no button %s in %s", qPrintable(name), qPrintable(window->objectName()));
    QTest::mouseClick(button, Qt::LeftButton);
}

std::function<void(QDialog*)> confirmMessage()
{
    return [](QDialog* d) { click(d, QStringLiteral("PB1(1)")); };
}

void shot(QWidget* widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("QUEVORA_SHOTS_DIR");
    // Without QUEVORA_SHOTS_DIR nothing is saved.
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

}  // namespace settingsfixture
