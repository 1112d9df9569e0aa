/*
 * Gives tests a direct connection to a SQLite file, plus tools that put a file into particular
 * states. SqliteFile owns one sqlite3 handle for its lifetime. run, integer and rows each prepare,
 * step and finalize their own statement, binding parameters through bind. replaceByRename,
 * leaveUnfinishedWrite, overwritePages and rootPage use SqliteFile to swap, half-write or damage a
 * file, and unfinishedWriteReason gives the message expected in each unwritable case. Most
 * failures end the program through qFatal.
 */
#include "support/SqliteFile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>
#include <sqlite3.h>
#include <cstdio>

namespace testsupport {

SqliteFile::SqliteFile(const QString& path, Open how) : path_(path)
{
    // Removing the file first makes Open::Fresh start from an empty database, since sqlite3_open
    // creates the file when none exists.
    if (how == Open::Fresh)
        QFile::remove(path);
    check(sqlite3_open(QFile::encodeName(path).constData(), &db_), "open");
}

SqliteFile::~SqliteFile()
{
    sqlite3_close(db_);
}

void SqliteFile::check(int rc, const char* what) const
{
    // SQLITE_DONE and SQLITE_ROW count as success because step results also pass through here.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        qFatal("test database %s: %s: %s", qPrintable(path_), what, sqlite3_errmsg(db_));
}

sqlite3_stmt* SqliteFile::prepare(const QString& sql) const
{
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db_, text.constData(), -1, &st, nullptr);
    if (rc != SQLITE_OK)
        qFatal("test database %s: %s: %s", qPrintable(path_), text.constData(), sqlite3_errmsg(db_));
    return st;
}

void SqliteFile::run(const QString& sql, const QVariantList& params) const
{
    sqlite3_stmt* st = prepare(sql);
    // Parameters are bound from index 1, since SQLite numbers the ? marks starting at one.
    for (int i = 0; i < params.size(); ++i)
        bind(st, i + 1, params[i]);
    // Only the first step runs, so rows after the first are never fetched.
    check(sqlite3_step(st), "step");
    sqlite3_finalize(st);
}

QVariant SqliteFile::integer(const QString& sql) const
{
    sqlite3_stmt* st = prepare(sql);
    QVariant result;
    // No row and a Null first column both leave result invalid; any other storage class goes
    // through sqlite3_column_int64's conversion.
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL)
        result = QVariant(qlonglong(sqlite3_column_int64(st, 0)));
    sqlite3_finalize(st);
    return result;
}

QList<QVariantList> SqliteFile::rows(const QString& sql, const QVariantList& params) const
{
    sqlite3_stmt* st = prepare(sql);
    for (int i = 0; i < params.size(); ++i)
        bind(st, i + 1, params[i]);
    QList<QVariantList> out;
    while (sqlite3_step(st) == SQLITE_ROW) {
        QVariantList row;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: row << QVariant(qlonglong(sqlite3_column_int64(st, c))); break;
            case SQLITE_FLOAT: row << QVariant(sqlite3_column_double(st, c)); break;
            case SQLITE_NULL: row << QVariant(); break;
            default:
                row << QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))));
            }
        }
        out << row;
    }
    sqlite3_finalize(st);
    return out;
}

void bind(sqlite3_stmt* st, int index, const QVariant& value)
{
    if (!value.isValid() || value.isNull()) {
        sqlite3_bind_null(st, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        // A true value is stored as -1, so tests reading it back through a snapshot see int:-1
        // rather than int:1.
        sqlite3_bind_int(st, index, value.toBool() ? -1 : 0);
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        sqlite3_bind_int64(st, index, value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(st, index, value.toDouble());
        break;
    default: {
        const QByteArray text = value.toString().toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, because the local buffer ends with this
        // block.
        sqlite3_bind_text(st, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

void replaceByRename(const QString& path, const QStringList& statements)
{
    const QFileInfo info(path);
    // For example, /tmp/QV3.mdb gets the copy /tmp/.QV3.mdb.nuovo, which is hidden and sits in the
    // same folder as the file it replaces.
    const QString copy = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".nuovo");
    QFile::remove(copy);
    if (!QFile::copy(path, copy))
        qFatal("cannot copy %s", qPrintable(path));
    {
        // The inner block closes the copy's connection before the rename.
        SqliteFile changed(copy);
        for (const QString& sql : statements)
            changed.run(sql);
    }
    // std::rename is used because QFile::rename refuses to overwrite an existing file.
    if (std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData()) != 0)
        qFatal("cannot rename %s over %s", qPrintable(copy), qPrintable(path));
}

QString unfinishedWriteReason(const QString& fileName, Unwritable what)
{
    switch (what) {
    case Unwritable::File:
        return QStringLiteral("Il database '%1' è di sola lettura e contiene una scrittura non terminata: sarà "
                              "completata quando il file potrà essere scritto.").arg(fileName);
    case Unwritable::Folder:
        return QStringLiteral("Il database '%1' è in una cartella di sola lettura e contiene una scrittura non "
                              "terminata: sarà completata quando la cartella potrà essere scritta.").arg(fileName);
    case Unwritable::Journal:
        // Journal falls through to the message after the switch.
        break;
    }
    return QStringLiteral("Il database '%1' contiene una scrittura non terminata e il file '%1-journal' che la "
                          "conserva è di sola lettura: sarà completata quando quel file potrà essere scritto.")
        .arg(fileName);
}

QString journalOf(const QString& path)
{
    return path + QStringLiteral("-journal");
}

void leaveUnfinishedWrite(const QString& path)
{
    const auto bytes = [](const QString& file) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(file));
        return f.readAll();
    };
    const auto put = [](const QString& file, const QByteArray& content) {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(content) != content.size())
            qFatal("cannot write %s", qPrintable(file));
    };
    const QString journal = journalOf(path);
    const QByteArray before = bytes(path);
    QByteArray written, journalBytes;
    {
        // The writer's transaction, its state on disk taken while it is open: what its end leaves.
        // A cache of one page makes SQLite write changed pages into the file before the commit,
        // once the journal holding them as they were is on disk.
        SqliteFile writer(path);
        // Delete mode keeps the original pages in a separate -journal file, which is the file
        // copied below.
        writer.run(QStringLiteral("PRAGMA journal_mode=DELETE"));
        writer.run(QStringLiteral("PRAGMA cache_size=1"));
        const QList<QVariantList> tables = writer.rows(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
        writer.run(QStringLiteral("BEGIN IMMEDIATE"));
        // Double quotes inside a table name are doubled so the quoted identifier stays whole.
        for (const QVariantList& table : tables)
            writer.run(QStringLiteral("DELETE FROM \"%1\"").arg(table.first().toString().replace(u'"', QStringLiteral("\"\""))));
        writer.run(QStringLiteral("CREATE TABLE ScritturaNonTerminata(dati BLOB)"));
        // Two million random bytes span far more pages than a one-page cache can hold.
        writer.run(QStringLiteral("INSERT INTO ScritturaNonTerminata VALUES (randomblob(2000000))"));
        // Both files are read while the transaction is still open. The rollback afterwards
        // restores the file, so these copies are written back below.
        written = bytes(path);
        journalBytes = bytes(journal);
        writer.run(QStringLiteral("ROLLBACK"));
    }
    static const QByteArray kJournalMagic = QByteArray::fromHex("d9d505f920a163d7");
    // The file must differ from its starting state, and the journal must begin with the header
    // bytes SQLite writes for a journal.
    if (written == before || !journalBytes.startsWith(kJournalMagic))
        qFatal("the unfinished write on %s left no changed file and hot journal", qPrintable(path));
    put(path, written);
    put(journal, journalBytes);
}

void overwritePages(const QString& path, int first, int count)
{
    // The page size is read through a temporary connection, which closes at the end of this
    // statement, before the file is opened for writing.
    const int pageSize = SqliteFile(path).integer(QStringLiteral("PRAGMA page_size")).toInt();
    QFile file(path);
    if (pageSize <= 0 || first < 1 || !file.open(QIODevice::ReadWrite)
        || qint64(first + count - 1) * pageSize > file.size())
        qFatal("cannot damage pages %d..%d of %s", first, first + count - 1, qPrintable(path));
    quint32 state = 0x51a7e5u;   // a fixed seed: the same damage at every run
    QByteArray page(pageSize, Qt::Uninitialized);
    for (int p = first; p < first + count; ++p) {
        for (char& byte : page) {
            // Each step advances a linear congruential generator and writes its top byte, so the
            // bytes depend only on the seed and the order of the pages.
            state = state * 1664525u + 1013904223u;
            byte = char(state >> 24);
        }
        if (!file.seek(qint64(p - 1) * pageSize) || file.write(page) != page.size())
            qFatal("cannot damage %s", qPrintable(path));
    }
}

int rootPage(const QString& path, const QString& table)
{
    const QList<QVariantList> found = SqliteFile(path).rows(
        QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), {table});
    // The table name matches regardless of case, and the first match's root page is returned.
    return found.isEmpty() ? 0 : found.first().first().toInt();
}

} // namespace testsupport
