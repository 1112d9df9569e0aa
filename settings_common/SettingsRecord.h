#pragma once
// The one place where a settings program reads and writes the single-row tables of its settings
// database (Configurazione, Avviso, PostazioneUtente, TG, BGImages): every operation opens the file
// and the table afresh, works on the first row and, when writing, changes only the fields it is
// given. Values reach the database as bound values, never pasted into SQL.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include "platform/dao/Dao.h"
#include "settings_data/RecordProblem.h"

namespace settings_common {

// A settings table that lacks its row or one of its fields (settings_data/RecordProblem.h).
using RecordProblem = settings::RecordProblem;

using FieldValues = QList<QPair<QString, QVariant>>;

// The first row's value of each field named (Null as an invalid QVariant), keyed by the name as
// given; the file is opened with its wait. Raises dao::Error: the file missing, unreadable or
// locked; the table missing; the table without a row (a RecordProblem with NoCurrentRecord); a
// field missing (a RecordProblem with ItemNotFound).
QVariantMap readFirstRow(const dao::DatabaseFile& file, const QString& table, const QStringList& fields);

// Edits the first row: sets each field given and updates it in one short transaction; every
// other field keeps its stored value. Raises dao::Error as readFirstRow (and for a value the field
// cannot take); when it raises, the row is as it was.
void saveFirstRow(const dao::DatabaseFile& file, const QString& table, const FieldValues& values);

}  // namespace settings_common
