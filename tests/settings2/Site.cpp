/*
 * Builds a throwaway program folder for the settings tests: the constructor copies the shipped
 * QV2.mdb from the build's share folder into a temporary directory and points the program's
 * folders, dialogs, sound and media-box factories at it. The helpers read and write files there
 * and query the copy either through the program's dao layer or directly through SQLite. messages
 * and modalCount read what the scripted dialogs recorded, while onNextWindow and
 * confirmNextMessage queue answers that are used in the order modal windows appear. HeldDatabase
 * keeps its own connection in an exclusive transaction until it is destroyed.
 */
#include "Site.h"

#include "platform/dao/Dao.h"
#include "support/RecordingMedia.h"
#include "support/RecordingBrowserBox.h"
#include "shared_windows/MsgForm.h"
#include "support/SqliteFile.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <sqlite3.h>

namespace site2 {

QString shareFolder()
{
    return qEnvironmentVariable("QUEVORA_BUILD_DIR") + QStringLiteral("/share");
}

Site::Site()
{
    const QString from = shareFolder() + QStringLiteral("/QV2.mdb");
    // The temporary directory is new, so the copy has no file to collide with; a failed copy stops
    // the run, since every test needs the database.
    if (!QFile::copy(from, database()))
        qFatal("no shipped QV2.mdb in %s", qPrintable(shareFolder()));
    // Gives the owner write access whatever mode the shipped file had, so saves through the
    // program can succeed.
    QFile::setPermissions(database(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    program.ProgramFolder = dir_.path();
    program.WorkingDirectory = dir_.path();
    program.SingleCopyFolder = dir_.path();
    program.dialogs = &dialogs;
    program.sound = &sound;
    // A short busy wait makes reads and saves against a HeldDatabase fail quickly.
    program.busyTimeoutMs = 150;
    // No web engine and no video player in the tests: recording boxes.
    program.makeBrowserBox = [](QWidget* parent) { return new testsupport::RecordingBrowserBox(parent); };
    program.makeVideoBox = [](QWidget* parent) { return new testsupport::RecordingVideoBox(parent); };
}

Site::~Site() = default;

QString Site::database() const
{
    return dir_.filePath(QStringLiteral("QV2.mdb"));
}

void Site::put(const QString& name, const QByteArray& b) const
{
    // Relative names resolve inside the temporary folder; mkpath creates missing parents, as for
    // "suoni/gong.wav".
    const QString path = QDir::isAbsolutePath(name) ? name : file(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(b) != b.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray Site::bytes(const QString& name) const
{
    QFile f(QDir::isAbsolutePath(name) ? name : file(name));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<unreadable>");
    return f.readAll();
}

QVariant Site::value(const QString& sql, const QVariantList& params) const
{
    // A fresh connection per call sees what is on disk now; only the first column of the first row
    // is returned.
    auto db = dao::Database::open(database());
    auto rs = db->openRecordset(sql, params);
    if (rs->eof())
        return {};
    return rs->value(0);
}

void Site::exec(const QString& sql, const QVariantList& params) const
{
    auto db = dao::Database::open(database());
    db->execute(sql, params);
}

QVariant Site::sqliteValue(const QString& sql) const
{
    ::sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_open(database().toUtf8().constData(), &db) != SQLITE_OK
        || sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        qFatal("%s: %s", qPrintable(sql), sqlite3_errmsg(db));
    QVariant v;
    if (sqlite3_step(st) == SQLITE_ROW) {
        // Integers become qlonglong, floats double, Null stays invalid, and text or blobs are read
        // as UTF-8 text.
        switch (sqlite3_column_type(st, 0)) {
        case SQLITE_INTEGER: v = qlonglong(sqlite3_column_int64(st, 0)); break;
        case SQLITE_FLOAT: v = sqlite3_column_double(st, 0); break;
        case SQLITE_NULL: break;
        default: v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))); break;
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return v;
}

void Site::sqliteExec(const QString& sql, const QVariantList& params) const
{
    testsupport::SqliteFile(database()).run(sql, params);
}

QStringList Site::messages() const
{
    QStringList out;
    for (const auto& s : dialogs.shown) {
        // Only modal MsgForm windows count; the heading, button captions and empty texts are
        // dropped, so texts {heading, "A", "B", "C&hiudi"} give "A / B".
        if (s.kind != QLatin1String("modal") || s.windowName != QLatin1String("MsgForm"))
            continue;
        QStringList lines;
        for (const QString& t : s.texts) {
            if (t == QString::fromUtf8(program.generation.messageHeading) || t == QLatin1String("C&hiudi")
                || t.trimmed() == QLatin1String("&Conferma") || t.isEmpty())
                continue;
            lines << t;
        }
        out << lines.join(QStringLiteral(" / "));
    }
    return out;
}

void Site::onNextWindow(std::function<void(QDialog*)> respond)
{
    dialogs.modalResponders.push_back(std::move(respond));
}

void Site::confirmNextMessage()
{
    dialogs.modalResponders.push_back([](QDialog* d) {
        auto* m = qobject_cast<MsgForm*>(d);
        // A failed check returns from this responder only, leaving the window unanswered.
        QVERIFY2(m, "the next modal window is not MsgForm");
        m->PB1_Click(1);
    });
}

int Site::modalCount(const QString& windowName) const
{
    int n = 0;
    for (const auto& s : dialogs.shown)
        if (s.kind == QLatin1String("modal") && s.windowName == windowName)
            ++n;
    return n;
}

QImage shoot(QWidget* window, const QString& name)
{
    window->show();
    // Lets the shown window lay out and paint before it is grabbed.
    QCoreApplication::processEvents();
    const QImage img = window->grab().toImage();
    const QByteArray dir = qgetenv("QUEVORA_SHOTS_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(dir));
        img.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    return img;
}

HeldDatabase::HeldDatabase(const QString& path)
{
    if (sqlite3_open(path.toUtf8().constData(), &db_) != SQLITE_OK
        || sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("cannot hold %s", qPrintable(path));
}

HeldDatabase::~HeldDatabase()
{
    // Rolling back leaves the file as it was before the hold.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
}

}  // namespace site2
