#pragma once
// PostazioneUtente, the one record that says something per counter:
//  - generation 2: the operator at each counter, Posto1ID..Posto8ID (an Utenti ID; 0 or an ID
//    that matches no operator means the counter has none), with the operators of Utenti;
//  - generation 3: the numbering mode of each counter, Posto1SS..Posto10SS ("SG" single,
//    "ST" standard).
#include "platform/dao/Dao.h"
#include "settings_data/Configurazione.h"
#include "settings_data/Generation.h"
#include "settings_data/Outcome.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace dao { class Database; }

namespace settings {

// What a counter without an operator shows as the operator's name.
inline const QString kNotAssigned = QStringLiteral("Non assegnato");

// One row of Utenti.
struct Operator {
    qint64 id = 0;
    QString name;        // Nominativo, "" for Null
    QString photoPath;   // PercorsoFoto, "" for Null
};

// The operator of one counter.
struct SeatOperator {
    std::optional<qint64> id;   // the stored ID (Null, a value out of range: none)
    bool assigned = false;      // the ID names an operator of Utenti
    QString name = kNotAssigned;
    QString photoPath;
};

// "Posto<k>ID" for counter k.
QString operatorField(int counter);

// The operators in name order ("Select * from utenti order by [nominativo]").
struct OperatorsRead {
    Outcome outcome;
    std::vector<Operator> operators;
    bool ok() const { return outcome.ok(); }
};
OperatorsRead readOperators(dao::Database& db);
OperatorsRead readOperators(const dao::DatabaseFile& file);

// The operator of every counter 1..generation.counters (index k-1), looked up in Utenti.
struct OperatorAssignmentRead {
    Outcome outcome;                   // Ok, NoRecord, TableMissing or DatabaseError
    std::vector<SeatOperator> seats;   // generation.counters entries when Ok
    // What is wrong with tables that could be read (Ok): a Posto<k>ID field missing or holding no
    // operator ID, Utenti without its ID or Nominativo field, a lookup that failed. The counters
    // concerned show no operator (or no name). Italian, one line each, in counter order.
    QStringList problems;
    bool ok() const { return outcome.ok(); }
};
OperatorAssignmentRead readOperatorAssignment(dao::Database& db, const Generation& generation = kGeneration2);
// A file another program holds is waited for the file's busy wait, then said held.
OperatorAssignmentRead readOperatorAssignment(const dao::DatabaseFile& file,
                                              const Generation& generation = kGeneration2);

// Stores operator `id` for counter 1..generation.counters; every other counter keeps its operator.
// A counter outside the range is Refused; an empty table gives NoRecord.
Outcome assignOperator(dao::Database& db, int counter, qint64 id, const Generation& generation = kGeneration2);
Outcome assignOperator(const dao::DatabaseFile& file, int counter, qint64 id,
                       const Generation& generation = kGeneration2);

// ---- generation 3: numbering mode per counter ---------------------------------------------------

// "Posto<k>SS" for counter k.
QString numberingField(int counter);
// "SG" or "ST".
QString numberingText(Numbering mode);
// Only the exact text "SG" is single numbering; anything else (Null, "sg", "") is standard.
Numbering numberingFromText(const std::optional<QString>& stored);

struct CounterNumberingRead {
    Outcome outcome;
    std::vector<Numbering> modes;   // generation.counters entries when Ok (index k-1)
    bool ok() const { return outcome.ok(); }
};
CounterNumberingRead readCounterNumbering(dao::Database& db, const Generation& generation = kGeneration3);
// Writes "SG" or "ST" for one counter; the other counters keep theirs.
Outcome saveCounterNumbering(dao::Database& db, int counter, Numbering mode, const Generation& generation = kGeneration3);

} // namespace settings
