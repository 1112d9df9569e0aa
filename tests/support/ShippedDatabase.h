#pragma once
// Databases for the tests built from the same SQL the build ships (db/*.sql, the layout tables
// expanded from their template as db/CMakeLists.txt expands them), so that a test never types a
// schema of its own and a change to the shipped files reaches every test that reads them.
#include <QString>
#include <QStringList>

namespace testsupport {

enum class Shipped {
    QV2,          // generation-2 settings: QV2.mdb
    QV3,          // generation-3 settings: QV3.mdb
    QV3A,         // generation-3 second file: QV3A.mdb
    Statistica,   // the statistics program's database
};

enum class Rows {
    Shipped,   // the tables with their shipped rows
    None,      // the tables only (empty)
};

// The repository's top folder: QUEVORA_SOURCE_DIR when set (CTest sets it), else the folder the
// tests were configured from.
QString sourceDir();

// The SQL text the build runs for the database, in order (layout tables expanded).
QString shippedSql(Shipped which, Rows rows = Rows::Shipped);

// Builds the database at `path` (a file already there is replaced). A failure stops the test
// program with the SQLite message: a fixture that cannot build its database has nothing to test.
void buildShippedDatabase(const QString& path, Shipped which, Rows rows = Rows::Shipped);

// Builds it in `folder` under its shipped name ("QV2.mdb", "QV3.mdb", "QV3A.mdb",
// "Statistica.mdb") and gives the full path.
QString buildShippedDatabaseIn(const QString& folder, Shipped which, Rows rows = Rows::Shipped);

// The shipped file name of a database.
QString shippedFileName(Shipped which);

} // namespace testsupport
