/*
 * Reads a named list (operators, radio stations) straight from its SQLite table, reads a grid
 * model's first column, and works out the names expected after a list window's change.
 * wrongAfterChange joins these: from the names on disk before the change it computes the expected
 * list and compares it with both the file and the grid.
 */
#include "support/NameLists.h"

#include "settings_data/NamedRows.h"
#include "support/SqliteFile.h"

#include <QAbstractItemModel>

namespace testsupport {

QStringList storedNames(const QString& database, const settings::NamedTable& table)
{
    QStringList out;
    const SqliteFile file(database);
    // Table and field names come from NamedTable and go into the SQL as text; COLLATE NOCASE sorts
    // without regard to case, as namesAfter does.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 COLLATE NOCASE")
                            .arg(QString::fromLatin1(table.nameField), QString::fromLatin1(table.table));
    for (const QVariantList& row : file.rows(sql))
        out << row.first().toString();
    return out;
}

QString storedSecond(const QString& database, const settings::NamedTable& table, const QString& name)
{
    const SqliteFile file(database);
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                            .arg(QString::fromLatin1(table.secondField), QString::fromLatin1(table.table),
                                 QString::fromLatin1(table.nameField));
    // The name is bound as a parameter, so quotes in it reach the query intact; of several
    // matching rows the first returned is used.
    const QList<QVariantList> rows = file.rows(sql, {name});
    return rows.isEmpty() ? QString() : rows.first().first().toString();
}

QStringList replaceAddingFirstRow(const QString& database, const settings::NamedTable& table)
{
    // The added name is a constant written straight into the SQL literal.
    replaceByRename(database, {QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('%4', 'http://altro/')")
                                   .arg(QString::fromLatin1(table.table), QString::fromLatin1(table.nameField),
                                        QString::fromLatin1(table.secondField), QString::fromLatin1(kOtherProgramsName))});
    return storedNames(database, table);
}

QStringList shownNames(const QAbstractItemModel& model)
{
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        out << model.index(r, 0).data().toString();
    return out;
}

QStringList namesAfter(QStringList names, const QString& change, const QString& chosen, const QString& newName)
{
    // "new" removes nothing, "delete" adds nothing, "change" does both. Example: Bianchi, Rossi
    // with Rossi changed into arancio gives arancio, Bianchi.
    if (change != QLatin1String("new"))
        names.removeOne(chosen);
    if (change != QLatin1String("delete"))
        names << newName;
    names.sort(Qt::CaseInsensitive);
    return names;
}

QString wrongAfterChange(const QString& database, const settings::NamedTable& table, const QAbstractItemModel& grid,
                         const QStringList& replaced, const QString& change, const QString& chosen,
                         const QString& newName)
{
    const QStringList expected = namesAfter(replaced, change, chosen, newName);
    const QStringList stored = storedNames(database, table);
    const QStringList shown = shownNames(grid);
    if (stored == expected && shown == expected)
        return {};
    return QStringLiteral("expected %1; stored %2; shown %3")
        .arg(expected.join(u", "), stored.join(u", "), shown.join(u", "));
}

} // namespace testsupport
