#pragma once
// A Quevset2 program folder (a copy of the shipped QV2.mdb), the program-wide values over it with
// scripted dialogs and recording doubles, and the test's own view of the stored values.
#include "settings_common/SettingsProgram.h"
#include "support/ProgramFolder.h"
#include "support/RecordingMedia.h"
#include "support/ScriptedDialogs.h"

#include <QStringList>
#include <QVariant>

struct sqlite3;
class QDialog;

namespace testsupport {

class Quevset2Fixture {
public:
    Quevset2Fixture();
    ~Quevset2Fixture();

    QString folder() const { return files.path(); }
    QString database() const { return files.database(); }
    QString file(const QString& name) const { return files.path(name); }
    void put(const QString& name, const QByteArray& bytes) const { files.put(name, bytes); }
    QByteArray bytes(const QString& name) const { return files.bytes(name); }

    // One value by a query on QV2.mdb (invalid for Null or no row) and SQL run on it.
    QVariant value(const QString& sql, const QVariantList& params = {}) const;
    void exec(const QString& sql, const QVariantList& params = {}) const;
    // The same in SQLite's own SQL (rowid, LIMIT and OFFSET), past the programs' database layer.
    QVariant sqliteValue(const QString& sql) const { return files.value(sql); }
    void sqliteExec(const QString& sql, const QVariantList& params = {}) const { files.exec(sql, params); }

    // The lines of every MsgForm shown, each message's lines joined by " / ".
    QStringList messages() const;
    // Answers the next modal window with `respond` (it may click, type, open further windows).
    void onNextWindow(std::function<void(QDialog*)> respond);
    // Answers the next MsgForm question with "&Conferma".
    void confirmNextMessage();
    int modalCount(const QString& windowName) const;

    ProgramFolder files{settings::kGeneration2};
    ScriptedDialogs dialogs;
    RecordingSound sound;
    settings_common::SettingsProgram program{settings::kGeneration2};
};

// While alive, another program holds the database in an exclusive transaction: every read and
// write of the programs waits out its busy timeout and fails.
class HeldDatabase {
public:
    explicit HeldDatabase(const QString& path);
    ~HeldDatabase();

    // Runs `sql` inside the held transaction (the programs cannot see it yet).
    void run(const QString& sql);
    // Ends the hold keeping what was run: from now on the programs read the file as changed.
    void commit();

private:
    ::sqlite3* db_ = nullptr;
};

}  // namespace testsupport
