/*
 * Gives each test its own program folder holding a copy of QV2.mdb and points the SettingsProgram
 * at it, with scripted dialogs, recording sound and recording browser and video boxes in place of
 * the real ones. `value` and `exec` open a new database connection on each call and read or write
 * the file as it is on disk at that moment. Responders queued through `onNextWindow` or
 * `confirmNextMessage` each answer one modal window, in queue order. `HeldDatabase` is a separate
 * raw SQLite connection that keeps an exclusive transaction open, standing in for another program
 * that locks the file.
 */
#include "Quevset2Fixture.h"

#include "platform/dao/Dao.h"
#include "support/Messages.h"
#include "support/RecordingMedia.h"
#include "support/RecordingBrowserBox.h"
#include "shared_windows/MsgForm.h"

#include <QDialog>
#include <QTest>
#include <sqlite3.h>

namespace testsupport {

// All three folders point at the same temporary copy, so nothing the program writes can reach a
// real installation. The short busy timeout keeps tests under a `HeldDatabase` from waiting long
// before each failure.
Quevset2Fixture::Quevset2Fixture()
{
    program.ProgramFolder = files.path();
    program.WorkingDirectory = files.path();
    program.SingleCopyFolder = files.path();
    program.dialogs = &dialogs;
    program.sound = &sound;
    program.busyTimeoutMs = 150;
    // No web engine and no video player in the tests: recording boxes.
    program.makeBrowserBox = [](QWidget* parent) { return new RecordingBrowserBox(parent); };
    program.makeVideoBox = [](QWidget* parent) { return new RecordingVideoBox(parent); };
}

Quevset2Fixture::~Quevset2Fixture() = default;

// Only the first column of the first row is returned. No row gives an invalid QVariant, and so
// does a Null value, as the header states, so a caller cannot tell the two apart.
QVariant Quevset2Fixture::value(const QString& sql, const QVariantList& params) const
{
    auto db = dao::Database::open(database());
    auto rs = db->openRecordset(sql, params);
    if (rs->eof())
        return {};
    return rs->value(0);
}

void Quevset2Fixture::exec(const QString& sql, const QVariantList& params) const
{
    auto db = dao::Database::open(database());
    db->execute(sql, params);
}

QStringList Quevset2Fixture::messages() const
{
    return testsupport::messages(dialogs);
}

// Each call appends one responder, and each responder answers one modal window in the order they
// were queued. A window opened with the queue empty gets no scripted answer.
void Quevset2Fixture::onNextWindow(std::function<void(QDialog*)> respond)
{
    dialogs.modalResponders.push_back(std::move(respond));
}

void Quevset2Fixture::confirmNextMessage()
{
    // Checks that the window really is a MsgForm before clicking. If it is not, QVERIFY2 fails the
    // test and leaves the lambda, so no button is clicked. PB1_Click(1) is the "&Conferma" answer
    // named in the header.
    dialogs.modalResponders.push_back([](QDialog* d) {
        auto* m = qobject_cast<MsgForm*>(d);
        QVERIFY2(m, "the next modal window is not MsgForm");
        m->PB1_Click(1);
    });
}

int Quevset2Fixture::modalCount(const QString& windowName) const
{
    return testsupport::modalCount(dialogs, windowName);
}

HeldDatabase::HeldDatabase(const QString& path)
{
    // BEGIN EXCLUSIVE takes the lock at once rather than at the first write, so the hold is in
    // force as soon as the constructor returns. If either step fails, qFatal ends the whole run
    // rather than letting a test go on without the hold.
    if (sqlite3_open(path.toUtf8().constData(), &db_) != SQLITE_OK
        || sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("cannot hold %s", qPrintable(path));
}

HeldDatabase::~HeldDatabase()
{
    // Autocommit is 0 only while the transaction is still open, meaning `commit` was never called.
    // The rollback then discards anything `run` did, and the file stays as it was.
    if (sqlite3_get_autocommit(db_) == 0)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
}

void HeldDatabase::run(const QString& sql)
{
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("cannot run %s: %s", qPrintable(sql), sqlite3_errmsg(db_));
}

void HeldDatabase::commit()
{
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("cannot commit: %s", sqlite3_errmsg(db_));
}

}  // namespace testsupport
