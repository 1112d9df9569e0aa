#pragma once
// Every value a database file stores, to tell exactly what an operation changed: byte for byte,
// with the storage class of each value, rows told apart by their rowid.
#include <QMap>
#include <QString>

namespace testsupport {

// "Table#rowid.column" -> "null" / "int:..." / "real:..." (17 digits) / "text:..." / "blob:<hex>";
// a file that cannot be read gives the one entry "<file>" -> "<unreadable>".
using Snapshot = QMap<QString, QString>;
Snapshot snapshot(const QString& databasePath);
// The keys whose value differs, was added or was removed, each with its value after ("<gone>").
QMap<QString, QString> changes(const Snapshot& before, const Snapshot& after);
// One stored value as the snapshot writes it: the column of the row-th row in rowid order;
// "<no row>" when the table has fewer rows.
QString stored(const QString& databasePath, const QString& table, const QString& column, int row = 0);

}  // namespace testsupport
