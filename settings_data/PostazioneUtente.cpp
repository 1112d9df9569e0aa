/*
 * Reads and writes the one record of PostazioneUtente, one field per counter: Posto<k>ID holds the
 * operator's ID, which is looked up in Utenti, and Posto<k>SS holds the numbering mode. Each read
 * opens the table and returns NoRecord when it has no record, then walks counters
 * 1..generation.counters, putting counter k at index k-1. Each write first checks the counter's
 * range, then sets one field of the first record through stored::editFirstRecord. The DatabaseFile
 * overloads open the file through stored::onFile, which turns a failure to open into the result's
 * outcome.
 */
#include "settings_data/PostazioneUtente.h"

#include "platform/dao/Dao.h"
#include "settings_data/StoredValues.h"

#include <limits>

namespace settings {

namespace {

const QString kTable = QStringLiteral("PostazioneUtente");

// The outcome for a table without a record, with dao::Error::NoCurrentRecord as its number; it is
// also the whenEmpty result that writes pass to editFirstRecord.
Outcome noRecord()
{
    return Outcome::failure(Outcome::Kind::NoRecord, QStringLiteral("Tabella PostazioneUtente senza record !"),
                            dao::Error::NoCurrentRecord);
}

// A refusal that carries no error number, since nothing was read or written.
Outcome noCounter(int counter)
{
    return Outcome::failure(Outcome::Kind::Refused, QStringLiteral("Postazione %1 inesistente.").arg(counter));
}

// Counters are 1-based: with 8 counters, 0 and 9 are refused while 1 and 8 pass.
bool isCounter(const Generation& g, int counter) { return counter >= 1 && counter <= g.counters; }

// A missing field reads as "" instead of raising, so an Utenti table without Nominativo or
// PercorsoFoto still yields operators.
QString textField(const dao::Recordset& rs, const QString& field)
{
    return rs.hasField(field) ? rs.text(field) : QString();
}

Operator operatorOf(const dao::Recordset& rs)
{
    Operator op;
    op.id = rs.value(QStringLiteral("ID")).toLongLong();
    op.name = textField(rs, QStringLiteral("Nominativo"));
    op.photoPath = textField(rs, QStringLiteral("PercorsoFoto"));
    return op;
}

// Edits the first record of PostazioneUtente: one field set, the record updated.
Outcome setSeatField(dao::Database& db, const QString& field, const QVariant& value)
{
    return stored::editFirstRecord(db, kTable, {{field, value}}, noRecord());
}

} // namespace

QString operatorField(int counter)
{
    return QStringLiteral("Posto%1ID").arg(counter);
}

OperatorsRead readOperators(dao::Database& db)
{
    OperatorsRead out;
    try {
        auto rs = db.openRecordset(QStringLiteral("Select * from utenti order by [nominativo]"));
        for (; !rs->eof(); rs->moveNext())
            out.operators.push_back(operatorOf(*rs));
    } catch (const dao::Error& e) {
        // A failure partway through drops the rows already read, so the caller gets only the
        // outcome and never a partial list.
        out.operators.clear();
        out.outcome = Outcome::fromError(e);
    }
    return out;
}

OperatorsRead readOperators(const dao::DatabaseFile& file)
{
    return stored::onFile<OperatorsRead>(file, [](dao::Database& db) { return readOperators(db); });
}

OperatorAssignmentRead readOperatorAssignment(dao::Database& db, const Generation& generation)
{
    OperatorAssignmentRead out;
    // Adds each distinct message once, keeping the order in which it first came up.
    auto problem = [&out](const QString& text) {
        if (!out.problems.contains(text))
            out.problems << text;
    };
    // An entry stays nullopt for a missing field, a Null or a value that is not an operator ID,
    // and such a counter is never looked up.
    std::vector<std::optional<qint64>> ids(size_t(generation.counters));
    // Declared outside the try so that the Utenti recordset outlives it.
    std::unique_ptr<dao::Recordset> users;
    try {
        auto seats = db.openRecordset(kTable);
        if (seats->eof()) {
            out.outcome = noRecord();
            return out;
        }
        for (int k = 1; k <= generation.counters; ++k) {
            const QString field = operatorField(k);
            // A missing field is only recorded; the other counters are still read.
            if (!seats->hasField(field)) {
                problem(QStringLiteral("Campo %1 assente nella tabella %2.").arg(field, kTable));
                continue;
            }
            // Null is the normal "no operator" and is not reported.
            if (seats->isNull(field))
                continue;
            bool ok = false;
            const QVariant stored = seats->value(field);
            const qint64 id = stored.toLongLong(&ok);
            // The value must parse and fit a signed 32-bit integer: 3000000000 or the text "abc"
            // becomes a problem that quotes the stored value, and the counter gets no ID.
            if (ok && id >= std::numeric_limits<int32_t>::min() && id <= std::numeric_limits<int32_t>::max())
                ids[size_t(k - 1)] = id;
            else
                problem(QStringLiteral("%1 non è il numero di un operatore: \"%2\".").arg(field, stored::asStored(stored)));
        }
        // Opened inside the try, so a missing Utenti table ends the read with its outcome rather
        // than with problems.
        users = db.openRecordset(QStringLiteral("Utenti"));
    } catch (const dao::Error& e) {
        out.outcome = Outcome::fromError(e);
        return out;
    }
    // Without an ID field no lookup can be made, so every counter keeps SeatOperator's defaults
    // (kNotAssigned, not assigned).
    const bool usersHaveIds = users->hasField(QStringLiteral("ID"));
    if (!usersHaveIds)
        problem(QStringLiteral("Campo ID assente nella tabella Utenti."));
    bool nameFieldChecked = false;
    // Sized to every counter before any lookup, so counters that are skipped or fail still have an
    // entry with the default name.
    out.seats.resize(size_t(generation.counters));
    for (int k = 1; k <= generation.counters; ++k) {
        SeatOperator& seat = out.seats[size_t(k - 1)];
        seat.id = ids[size_t(k - 1)];
        // No lookup is tried on an empty Utenti table or for a counter without an ID.
        if (!seat.id || !usersHaveIds || users->recordCount() == 0)
            continue;
        try {
            // The ID is a number formatted here, never text from the file.
            users->findFirst(QStringLiteral("[ID]=") + QString::number(*seat.id));
            if (users->noMatch())
                continue;   // an operator deleted since: the counter has none
            const Operator op = operatorOf(*users);
            seat.assigned = true;
            seat.name = op.name;
            seat.photoPath = op.photoPath;
            // Checked only on the first operator found, so a missing Nominativo is reported once
            // and not once per counter.
            if (!nameFieldChecked && !users->hasField(QStringLiteral("Nominativo")))
                problem(QStringLiteral("Campo Nominativo assente nella tabella Utenti."));
            nameFieldChecked = true;
        } catch (const dao::Error& e) {
            // This counter shows no operator.
            problem(QStringLiteral("Utenti, operatore %1: %2").arg(*seat.id).arg(e.description()));
        }
    }
    return out;
}

OperatorAssignmentRead readOperatorAssignment(const dao::DatabaseFile& file, const Generation& generation)
{
    // The lambda runs inside onFile before it returns, so capturing generation by reference is
    // enough.
    return stored::onFile<OperatorAssignmentRead>(
        file, [&](dao::Database& db) { return readOperatorAssignment(db, generation); });
}

Outcome assignOperator(dao::Database& db, int counter, qint64 id, const Generation& generation)
{
    // The counter is checked before any write, so a refused counter leaves the record untouched.
    if (!isCounter(generation, counter))
        return noCounter(counter);
    return setSeatField(db, operatorField(counter), id);
}

Outcome assignOperator(const dao::DatabaseFile& file, int counter, qint64 id, const Generation& generation)
{
    return stored::onFile<Outcome>(file,
                                   [&](dao::Database& db) { return assignOperator(db, counter, id, generation); });
}

QString numberingField(int counter)
{
    return QStringLiteral("Posto%1SS").arg(counter);
}

QString numberingText(Numbering mode)
{
    return mode == Numbering::Single ? QStringLiteral("SG") : QStringLiteral("ST");
}

Numbering numberingFromText(const std::optional<QString>& stored)
{
    return stored && *stored == QLatin1String("SG") ? Numbering::Single : Numbering::Standard;
}

CounterNumberingRead readCounterNumbering(dao::Database& db, const Generation& generation)
{
    CounterNumberingRead out;
    try {
        auto rs = db.openRecordset(kTable);
        if (rs->eof()) {
            out.outcome = noRecord();
            return out;
        }
        for (int k = 1; k <= generation.counters; ++k) {
            const QString field = numberingField(k);
            std::optional<QString> stored;
            // A missing field and a Null both give Standard: with 10 counters and only
            // Posto1SS..Posto8SS in the table, counters 9 and 10 read as Standard.
            if (rs->hasField(field) && !rs->isNull(field))
                stored = rs->text(field);
            out.modes.push_back(numberingFromText(stored));
        }
    } catch (const dao::Error& e) {
        // As in readOperators, a failure discards the modes already read.
        out.modes.clear();
        out.outcome = Outcome::fromError(e);
    }
    return out;
}

Outcome saveCounterNumbering(dao::Database& db, int counter, Numbering mode, const Generation& generation)
{
    if (!isCounter(generation, counter))
        return noCounter(counter);
    // The same range check and one-field edit as assignOperator, storing "SG" or "ST".
    return setSeatField(db, numberingField(counter), numberingText(mode));
}

} // namespace settings
