/*
 * Builds test databases from the SQL files in the source tree's db folder. readSql loads one file,
 * and layoutTables repeats a template once for each layout table name. shippedSql joins the pieces
 * each database needs, in order. buildShippedDatabase runs that text through SQLite in a single
 * exec call on a freshly created file, and buildShippedDatabaseIn puts it under its shipped name
 * in a given folder. A file that cannot be read, or SQL that fails, ends the test program through
 * qFatal.
 */
#include "support/ShippedDatabase.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>
#include <sqlite3.h>

namespace testsupport {

namespace {

// These names replace @LAYOUT@ in this order, so the expanded tables appear in the SQL in the same
// sequence.
const QStringList kLayoutTables{
    QStringLiteral("LayoutBase"), QStringLiteral("Layout1"), QStringLiteral("Layout2"), QStringLiteral("Layout3"),
    QStringLiteral("Layout4"),    QStringLiteral("Layout5"), QStringLiteral("Layout6"), QStringLiteral("Layout7"),
    QStringLiteral("Layout8"),    QStringLiteral("Layout9"), QStringLiteral("Layout10")};

QString readSql(const QString& name)
{
    // Paths are relative to sourceDir(), so setting QUEVORA_SOURCE_DIR redirects every read.
    const QString path = QDir(sourceDir()).filePath(QStringLiteral("db/") + name);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("shipped SQL %s cannot be read", qPrintable(path));
    return QString::fromUtf8(f.readAll());
}

QString layoutTables(const QString& templateName)
{
    const QString text = readSql(templateName);
    QString out;
    for (const QString& table : kLayoutTables)
        out += QString(text).replace(QStringLiteral("@LAYOUT@"), table) + QLatin1Char('\n');
    return out;
}

} // namespace

QString sourceDir()
{
    const QByteArray env = qgetenv("QUEVORA_SOURCE_DIR");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    // A variable that is set but empty also falls through to the compiled-in folder.
    return QStringLiteral(QUEVORA_TESTSUPPORT_SOURCE_DIR);
}

QString shippedFileName(Shipped which)
{
    switch (which) {
    case Shipped::QV2: return QStringLiteral("QV2.mdb");
    case Shipped::QV3: return QStringLiteral("QV3.mdb");
    case Shipped::QV3A: return QStringLiteral("QV3A.mdb");
    case Shipped::Statistica: return QStringLiteral("Statistica.mdb");
    }
    return {};
}

QString shippedSql(Shipped which, Rows rows)
{
    // Rows::None keeps the schema and layout tables but drops the rows files; Statistica ignores
    // it and is read whole.
    const bool withRows = rows == Rows::Shipped;
    switch (which) {
    case Shipped::QV2:
        return readSql(QStringLiteral("qv2_schema.sql")) + layoutTables(QStringLiteral("qv2_layout_table.sql.in"))
               + (withRows ? readSql(QStringLiteral("qv2_rows.sql")) : QString());
    case Shipped::QV3:
        // The town list is part of the shipped rows.
        return readSql(QStringLiteral("qv3_schema.sql")) + layoutTables(QStringLiteral("qv3_layout_table.sql.in"))
               + (withRows ? readSql(QStringLiteral("qv3_rows.sql")) + readSql(QStringLiteral("qv3_comuni.sql"))
                           : QString());
    case Shipped::QV3A:
        return readSql(QStringLiteral("qv3a_schema.sql"))
               + (withRows ? readSql(QStringLiteral("qv3a_rows.sql")) : QString());
    case Shipped::Statistica:
        return readSql(QStringLiteral("statistica.sql"));
    }
    return {};
}

void buildShippedDatabase(const QString& path, Shipped which, Rows rows)
{
    // Removing the file first makes sqlite3_open create an empty file instead of adding to an
    // existing database.
    QFile::remove(path);
    const QByteArray sql = shippedSql(which, rows).toUtf8();
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        qFatal("test database %s: cannot be created: %s", qPrintable(path), sqlite3_errmsg(db));
    char* error = nullptr;
    // One transaction, as the build makes the file; rollback journal, as the programs open it.
    const QByteArray all = "BEGIN;\n" + sql + "\nCOMMIT;\nPRAGMA journal_mode=DELETE;";
    if (sqlite3_exec(db, all.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        // sqlite3_exec's own message is preferred. It is copied and freed, and the connection
        // closed, before qFatal ends the program.
        const QByteArray message = error ? QByteArray(error) : QByteArray(sqlite3_errmsg(db));
        sqlite3_free(error);
        sqlite3_close(db);
        qFatal("test database %s: %s", qPrintable(path), message.constData());
    }
    sqlite3_close(db);
}

QString buildShippedDatabaseIn(const QString& folder, Shipped which, Rows rows)
{
    const QString path = QDir(folder).filePath(shippedFileName(which));
    buildShippedDatabase(path, which, rows);
    return path;
}

} // namespace testsupport
