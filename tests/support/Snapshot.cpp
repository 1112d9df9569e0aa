/*
 * Reads every value of every user table in a SQLite file into a sorted map keyed by table, rowid
 * and column, with each value tagged by its storage class. Two snapshots can then be compared with
 * changes, and one value read back with stored. The file is opened read-only and closed before
 * snapshot returns. stored takes a fresh snapshot on every call.
 */
#include "support/Snapshot.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <sqlite3.h>

namespace testsupport {

Snapshot snapshot(const QString& databasePath)
{
    Snapshot s;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(databasePath).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        // This single sentinel entry makes changes report an unreadable file as a difference
        // against any readable snapshot.
        s.insert(QStringLiteral("<file>"), QStringLiteral("<unreadable>"));
        return s;
    }
    QStringList tables;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'", -1, &st,
                       nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const QString& table : tables) {
        // rowid is column 0, so the table's own columns start at index 1; a table whose query
        // cannot be prepared is skipped.
        const QByteArray sql = QStringLiteral("SELECT rowid, * FROM \"%1\"").arg(table).toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
            continue;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const qint64 rowid = sqlite3_column_int64(st, 0);
            for (int c = 1; c < sqlite3_column_count(st); ++c) {
                const QString key = QStringLiteral("%1#%2.%3").arg(table).arg(rowid).arg(
                    QString::fromUtf8(sqlite3_column_name(st, c)));
                QString value;
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_NULL: value = QStringLiteral("null"); break;
                case SQLITE_INTEGER: value = QStringLiteral("int:%1").arg(sqlite3_column_int64(st, c)); break;
                case SQLITE_FLOAT: {
                    const double d = sqlite3_column_double(st, c);
                    // Seventeen significant digits let a double read back to the same value; for
                    // example, 0.1 becomes real:0.10000000000000001.
                    value = QStringLiteral("real:%1").arg(d, 0, 'g', 17);
                    break;
                }
                case SQLITE_TEXT:
                    value = QStringLiteral("text:")
                            + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                                sqlite3_column_bytes(st, c));
                    break;
                default:
                    value = QStringLiteral("blob:")
                            + QString::fromLatin1(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, c)),
                                                             sqlite3_column_bytes(st, c))
                                                      .toHex());
                }
                s.insert(key, value);
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return s;
}

QMap<QString, QString> changes(const Snapshot& before, const Snapshot& after)
{
    QMap<QString, QString> diff;
    for (auto it = after.begin(); it != after.end(); ++it)
        if (!before.contains(it.key()) || before.value(it.key()) != it.value())
            diff.insert(it.key(), it.value());
    // A key found only in before maps to <gone>; keys present in both with equal values are left
    // out.
    for (auto it = before.begin(); it != before.end(); ++it)
        if (!after.contains(it.key()))
            diff.insert(it.key(), QStringLiteral("<gone>"));
    return diff;
}

QString stored(const QString& databasePath, const QString& table, const QString& column, int row)
{
    const Snapshot s = snapshot(databasePath);
    const QString prefix = table + QLatin1Char('#');
    // Rows in rowid order.
    QMap<qint64, QString> byRow;
    for (auto it = s.begin(); it != s.end(); ++it) {
        if (!it.key().startsWith(prefix))
            continue;
        const QString rest = it.key().mid(prefix.size());
        const qsizetype dot = rest.indexOf(QLatin1Char('.'));
        // The column name matches regardless of case, while the table prefix above is compared
        // case-sensitively.
        if (rest.mid(dot + 1).compare(column, Qt::CaseInsensitive) == 0)
            byRow.insert(rest.left(dot).toLongLong(), it.value());
    }
    if (row < 0 || row >= byRow.size())
        return QStringLiteral("<no row>");
    return std::next(byRow.begin(), row).value();
}

}  // namespace testsupport
