#pragma once
// A Quevset2 program folder in a temporary directory: a copy of the shipped QV2.mdb, the program-wide
// values over it with scripted dialogs and recording doubles, and the test's own view of the stored
// values.
#include "settings_common/SettingsProgram.h"
#include "support/RecordingMedia.h"
#include "support/ScriptedDialogs.h"

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

struct sqlite3;
class QDialog;
class QWidget;

namespace site2 {

class Site {
public:
    Site();
    ~Site();

    QString folder() const { return dir_.path(); }
    QString database() const;
    QString file(const QString& name) const { return dir_.filePath(name); }
    void put(const QString& name, const QByteArray& bytes) const;
    QByteArray bytes(const QString& name) const;

    // One value by a query on QV2.mdb (invalid for Null or no row) and SQL run on it.
    QVariant value(const QString& sql, const QVariantList& params = {}) const;
    void exec(const QString& sql, const QVariantList& params = {}) const;
    // The same in SQLite's own SQL (rowid, LIMIT and OFFSET), past the programs' database layer.
    QVariant sqliteValue(const QString& sql) const;
    void sqliteExec(const QString& sql, const QVariantList& params = {}) const;

    // The lines of every MsgForm shown, each message's lines joined by " / ".
    QStringList messages() const;
    // Answers the next modal window with `respond` (it may click, type, open further windows).
    void onNextWindow(std::function<void(QDialog*)> respond);
    // Answers the next MsgForm question with "&Conferma".
    void confirmNextMessage();
    int modalCount(const QString& windowName) const;

    testsupport::ScriptedDialogs dialogs;
    testsupport::RecordingSound sound;
    settings_common::SettingsProgram program{settings::kGeneration2};

private:
    QTemporaryDir dir_;
};

// The folder of the shipped files ("<build>/share").
QString shareFolder();

// Writes the window's picture into QUEVORA_SHOTS_DIR/<name>.png when that variable is set.
QImage shoot(QWidget* window, const QString& name);

// While alive, another program holds the database in an exclusive transaction: every read and
// write of the programs waits out its busy timeout and fails.
class HeldDatabase {
public:
    explicit HeldDatabase(const QString& path);
    ~HeldDatabase();

private:
    ::sqlite3* db_ = nullptr;
};

}  // namespace site2
