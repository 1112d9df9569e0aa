#pragma once
// The operators' and radio stations' lists (settings::NamedTable) as the tests of both settings
// programs see them: what the file holds, what another program does to the file while a list
// window is open, what a list window's grid shows, and what a change made in the window leaves.
#include <QString>
#include <QStringList>

class QAbstractItemModel;
namespace settings { struct NamedTable; }

namespace testsupport {

// The names of the list's table in the database file, sorted as the list sorts them (without
// regard to case).
QStringList storedNames(const QString& database, const settings::NamedTable& table);

// The second field (photo path, stream address) of the row stored under exactly `name`; "" when
// there is none.
QString storedSecond(const QString& database, const settings::NamedTable& table, const QString& name);

// The name of the row the other program adds below: it sorts before every name a list holds.
inline constexpr char kOtherProgramsName[] = "Aaa Altro Programma";
// Another program replaces the file while a list window shows its rows: a copy with one more row
// (kOtherProgramsName, second field "http://altro/"), renamed over it as `cp`, `sqlite3` and `mv`
// do. Every row the window shows moves one place down. Returns storedNames() of the file now on
// disk.
QStringList replaceAddingFirstRow(const QString& database, const settings::NamedTable& table);

// The first column of a grid's rows, top to bottom.
QStringList shownNames(const QAbstractItemModel& model);

// The names of a list after a window's `change` ("new", "change" or "delete") of its row `chosen`
// into `newName` (new and change), from the names before it; sorted as the list sorts them.
QStringList namesAfter(QStringList names, const QString& change, const QString& chosen, const QString& newName);

// What is wrong after a list window's `change` of its row `chosen` (into `newName`) on a file that
// another program replaced while the window was open (`replaced`: the names on disk then): ""
// when both the file and the window's `grid` hold the names namesAfter() gives, the other
// program's row kept; else the names expected and found.
QString wrongAfterChange(const QString& database, const settings::NamedTable& table, const QAbstractItemModel& grid,
                         const QStringList& replaced, const QString& change, const QString& chosen,
                         const QString& newName);

} // namespace testsupport
