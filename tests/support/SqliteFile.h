#pragma once
// A test's own connection to a small SQLite database file, straight on the sqlite3 C API. Every
// failure stops the test program with the SQLite message: a fixture that cannot build its database
// has nothing to test.
#include <QString>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

namespace testsupport {

class SqliteFile {
public:
    enum class Open { Existing, Fresh };

    // Opens the file, creating it when absent; Open::Fresh removes an existing file first.
    explicit SqliteFile(const QString& path, Open how = Open::Existing);
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    // Runs one statement with `params` bound to its "?" marks in order.
    void run(const QString& sql, const QVariantList& params = {}) const;
    // The first column of the first row as a whole number; an invalid QVariant for Null or no row.
    QVariant integer(const QString& sql) const;
    // Every row of a query with `params` bound in order, each value as SQLite holds it: whole
    // number, real, text or Null.
    QList<QVariantList> rows(const QString& sql, const QVariantList& params = {}) const;

private:
    sqlite3_stmt* prepare(const QString& sql) const;
    void check(int rc, const char* what) const;

    QString path_;
    sqlite3* db_ = nullptr;
};

// Replaces the database file at `path` the way another program does with `cp`, `sqlite3` and `mv`:
// a copy beside it, changed by `statements` (each run on its own), is renamed over it. A connection
// that was open on the old file keeps the old file; the name now gives the new one. A step that
// fails stops the test program.
void replaceByRename(const QString& path, const QStringList& statements);

// Leaves the database file at `path` as a writer ended in its transaction leaves it (killed, or its
// computer stopped): every table emptied and a large one added, the pages the file could not keep in
// memory written into the file, and beside it the journal that holds them as they were, which SQLite
// must play back before anyone reads the file (a hot journal). A connection that can write the file
// (and remove the journal from its folder) plays it back at its first read and reads the file as it
// was; one that cannot, cannot read it at all. The fixture makes sure the file itself was changed
// and the journal is hot; a step that fails stops the test program.
void leaveUnfinishedWrite(const QString& path);
// What the database layer says of the database file `fileName` holding such an unfinished write when
// the write cannot be completed: the file cannot be written, its folder cannot, or the journal beside
// it cannot.
enum class Unwritable { File, Folder, Journal };
QString unfinishedWriteReason(const QString& fileName, Unwritable what);
// The journal beside the database file at `path` (SQLite names it after the file).
QString journalOf(const QString& path);

// Damages the SQLite file at `path` as a disk fault or `dd ... conv=notrunc` does: `count` pages from
// page `first` (1 = the file's first page, which holds the list of tables) are overwritten with bytes
// of a fixed seed; the file keeps its size. A file that cannot be written stops the test program.
void overwritePages(const QString& path, int first, int count);
// The first page of a table's rows in the file (its root page), 0 when the file has no such table.
int rootPage(const QString& path, const QString& table);

// Binds a value as the settings database stores it: an invalid or null QVariant as Null, a bool as
// -1/0 (yes/no), whole numbers as integers, fractions as doubles, anything else as text.
void bind(sqlite3_stmt* st, int index, const QVariant& value);

} // namespace testsupport
