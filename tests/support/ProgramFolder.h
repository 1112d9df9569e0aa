#pragma once
// A program folder in a temporary directory, one per test: the databases a program opens there and
// the test's own view of its files and databases. The databases are either copies of what the build
// ships (<build>/share) or made from the same SQL (db/*.sql), with or without the shipped rows.
#include "settings_data/Generation.h"
#include "support/ShippedDatabase.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>

namespace testsupport {

// Where a database of the folder comes from.
enum class From {
    Build,       // a copy of the build's shipped file
    Sql,         // made from db/*.sql with the shipped rows
    SqlTables,   // made from db/*.sql, tables only: the test writes the rows it needs
};

// The build's shared data ("<build>/share"; the build folder is QUEVORA_BUILD_DIR, else "build").
QString shareFolder();

class ProgramFolder {
public:
    // An empty folder.
    ProgramFolder();
    // An empty folder whose name begins with `name` (blanks and accents allowed; empty: as above):
    // a path holding words that a program's own texts hold too.
    explicit ProgramFolder(const QString& name);
    // The settings databases of a generation under their shipped names: QV2.mdb, or QV3.mdb and
    // QV3A.mdb.
    explicit ProgramFolder(const settings::Generation& generation, From from = From::Build);
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    // The folder, without a trailing separator.
    QString path() const { return dir_.path(); }
    // A name inside the folder; an absolute path is given back as it is.
    QString path(const QString& name) const;
    // A folder inside the folder, created when absent.
    QString subfolder(const QString& name) const;

    // Adds a shipped database under its shipped name and gives its path. The first database added
    // (or the generation's settings file) is the folder's main database.
    QString addDatabase(Shipped which, From from = From::Build);
    // Copies a file or a whole folder of the build's shared data under the same name, and gives its
    // path. A name the build does not ship stops the test program.
    QString addShipped(const QString& name) const;

    // Writes a file (folders created); a file that cannot be written fails the test program.
    void put(const QString& name, const QByteArray& bytes) const;
    // A file's bytes, or "<unreadable>".
    QByteArray bytes(const QString& name) const;
    bool exists(const QString& name) const;
    void remove(const QString& name) const;

    // The main database's full path ("" when the folder has none).
    QString database() const { return main_; }
    // SQL straight through SQLite on a database of the folder: `file` is a name in the folder or a
    // full path, empty for the main database. Values come as SQLite holds them (whole number, real,
    // text, Null as an invalid QVariant); `value` is the first column of the first row.
    QList<QVariantList> rows(const QString& sql, const QVariantList& params = {}, const QString& file = {}) const;
    QVariant value(const QString& sql, const QVariantList& params = {}, const QString& file = {}) const;
    void exec(const QString& sql, const QVariantList& params = {}, const QString& file = {}) const;

private:
    QString databaseFile(const QString& file) const;

    QTemporaryDir dir_;
    QString main_;
};

}  // namespace testsupport
