#include "statistics/CallArchive.h"

#include "platform/dao/BulkInsert.h"
#include "platform/dao/DataControl.h"
#include "platform/dao/Dao.h"

#include <cmath>

namespace quevstat {

namespace {

const QString kFoldersTable = QStringLiteral("PercorsiPostazioni");
const QString kPrintTable = QStringLiteral("AppoggioStampa");

// The listed calls' `columns` ("*" for the calls themselves), in stored order.
RecordSource listedQuery(const CallListing& listing, const QString& columns)
{
    RecordSource q{QStringLiteral("Select %1 from [%2]").arg(columns, listing.table), {}};
    if (listing.day) {
        q.source += QStringLiteral(" where [DataChiamata]=?");
        q.params = {QVariant(*listing.day)};
    }
    return q;
}

CallTotals totalsOn(dao::Database& db, const CallListing& listing)
{
    // Counted and summed by the database (in 64 bits: a long log cannot overflow the sum), not over
    // rows held here. Count(*) counts a call without minutes; Sum leaves its Null out.
    const RecordSource q =
        listedQuery(listing, QStringLiteral("Count(*) As Calls, Sum([Tempointercorso]) As Minutes"));
    const std::unique_ptr<dao::Recordset> rs = db.openRecordset(q.source, q.params);
    CallTotals t;
    if (!rs->eof()) {
        t.calls = rs->value(0).toLongLong();
        t.minutes = rs->value(1).toLongLong();   // Null when no call has minutes: 0
    }
    return t;
}

// Walks the rows `now` lists (the listing read afresh) beside the rows `listed` lists (the list as it
// was listed, noted by rowid), both in stored order, and calls each(r) for every row r of `now` that
// `listed` lists, in listed order. False as soon as a listed row is not among them: deleted since,
// or no longer a call of the listed day. Rows stored since and not listed are passed over.
template <class Each>
bool eachListedRow(const dao::Recordset& listed, const dao::Recordset& now, Each each)
{
    const int stored = now.recordCount();
    int r = 0;
    for (int i = 0; i < listed.recordCount(); ++i) {
        const qint64 id = listed.rowid(i);
        while (r < stored && now.rowid(r) < id)
            ++r;
        if (r == stored || now.rowid(r) != id)
            return false;
        each(r++);
    }
    return true;
}

dao::Error noRow()
{
    return dao::Error(dao::Error::NoCurrentRecord, QStringLiteral("Nessun record corrente."));
}

} // namespace

QString CallListing::dayText() const
{
    return day ? day->toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("Tutti");
}

std::optional<qint64> averageInterval(const CallTotals& totals)
{
    if (totals.calls <= 0)
        return std::nullopt;
    return qint64(std::floor(double(totals.minutes) / double(totals.calls) + 0.5));
}

CounterFolders CallArchive::folders() const
{
    auto db = dao::Database::open(path_);
    const std::unique_ptr<dao::Recordset> rs = db->openRecordset(kFoldersTable);
    if (rs->eof())
        throw noRow();
    CounterFolders folders;
    for (int k = 1; k <= kCounters; ++k)
        folders[size_t(k - 1)] = rs->text(folderField(k));   // Null reads as empty
    return folders;
}

QString CallArchive::folder(int counter) const
{
    auto db = dao::Database::open(path_);
    const std::unique_ptr<dao::Recordset> rs = db->openRecordset(kFoldersTable);
    return rs->eof() ? QString() : rs->text(folderField(counter));
}

void CallArchive::saveFolders(const CounterFolders& folders) const
{
    // The row is read afresh and every field written over it, changed or not.
    auto db = dao::Database::open(path_);
    const std::unique_ptr<dao::Recordset> rs = db->openRecordset(kFoldersTable);
    if (rs->eof())
        throw noRow();
    rs->edit();
    for (int k = 1; k <= kCounters; ++k)
        rs->setValue(folderField(k), folders[size_t(k - 1)]);
    rs->update();
}

ImportResult CallArchive::importLog(int counter, const QString& folder, qint64 maxBytes) const
{
    try {
        auto db = dao::Database::open(path_);
        return importCallLog(*db, counter, folder, maxBytes);
    } catch (const dao::Error& e) {
        ImportResult r;
        r.status = ImportResult::DatabaseFailed;
        r.error = e.description();
        return r;
    }
}

RecordSource CallArchive::listSource(const CallListing& listing)
{
    if (!listing.day)
        return {listing.table, {}};
    return {QStringLiteral("Select * from %1 where [DataChiamata]=?").arg(listing.table), {QVariant(*listing.day)}};
}

CallTotals CallArchive::totals(const CallListing& listing) const
{
    auto db = dao::Database::open(path_);
    return totalsOn(*db, listing);
}

PrintFill CallArchive::fillPrintTable(const CallListing& listing, const dao::Recordset& listed,
                                      const PrintHeading& heading) const
{
    PrintFill fill;
    if (listed.recordCount() == 0)
        return fill;
    auto db = dao::Database::open(path_);
    dao::BulkInsert rows(*db, kPrintTable,
                         {QStringLiteral("PostazioneNr"), QStringLiteral("PercorsoPostazione"),
                          QStringLiteral("NumeroChiamato"), QStringLiteral("OraChiamata"),
                          QStringLiteral("DataChiamata"), QStringLiteral("TempoIntercorso"),
                          QStringLiteral("TempoMedio"), QStringLiteral("DataSelezionata")});
    // Inside the print's write transaction, so no other program changes the calls between the check,
    // the average and the copy: first every listed call looked for among the listing's calls as
    // stored now (their minutes only), then the same calls copied.
    const RecordSource m = listedQuery(listing, QStringLiteral("[TempoIntercorso] * 1 As Minuti"));
    const std::unique_ptr<dao::Recordset> minutesNow = db->openReadOnly(m.source, m.params);
    // Summed as the database's Sum sums them, so the printed average is the one the average button
    // gives for the same calls: whole minutes in 64 bits; once a value is not a whole number (stored
    // so by another program), the sum is a real number, taken as a whole number at the end. Null: 0.
    // The minutes are read as an expression, so they come as stored, not as the Long field's type.
    CallTotals totals;
    qint64 wholeMinutes = 0;
    double otherMinutes = 0;
    bool real = false;
    const bool allStored = eachListedRow(listed, *minutesNow, [&](int r) {
        ++totals.calls;
        const QVariant v = minutesNow->valueAt(r, 0);
        if (v.isNull())
            return;
        if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
            wholeMinutes += v.toLongLong();
        } else {
            real = true;
            otherMinutes += v.toDouble();
        }
    });
    if (!allStored) {
        fill.status = PrintFill::ListChanged;
        return fill;   // the batch rolls back: the last printout stays
    }
    totals.minutes = real ? QVariant(double(wholeMinutes) + otherMinutes).toLongLong() : wholeMinutes;
    const qint64 average = averageInterval(totals).value_or(0);
    rows.execute(QStringLiteral("Delete * from AppoggioStampa"));
    // The listed calls read a page at a time and streamed into the print table, never held whole.
    const RecordSource q = listedQuery(listing, QStringLiteral("*"));
    const std::unique_ptr<dao::Recordset> callsNow = db->openReadOnly(q.source, q.params);
    const dao::Recordset& list = *callsNow;
    const int number = list.fieldIndex(QStringLiteral("NumeroChiamato"));
    const int time = list.fieldIndex(QStringLiteral("OraChiamata"));
    const int day = list.fieldIndex(QStringLiteral("DataChiamata"));
    const int minutes = list.fieldIndex(QStringLiteral("TempoIntercorso"));
    if (number < 0 || time < 0 || day < 0 || minutes < 0)
        throw dao::Error(dao::Error::ItemNotFound, QStringLiteral("Elemento non trovato in questo insieme."));
    QVariantList values{heading.counter, heading.folder, {}, {}, {}, {}, double(average), listing.dayText()};
    const bool copied = eachListedRow(listed, list, [&](int r) {
        values[2] = list.valueAt(r, number);
        values[3] = list.valueAt(r, time);
        values[4] = list.valueAt(r, day);
        values[5] = list.valueAt(r, minutes);
        rows.append(values);
    });
    if (!copied) {   // the transaction holds the calls as they were checked: cannot happen
        fill.status = PrintFill::ListChanged;
        return fill;
    }
    rows.commit();
    fill.status = PrintFill::Filled;
    fill.rows = rows.appended();
    fill.average = average;
    return fill;
}

QString CallArchive::printTable()
{
    return kPrintTable;
}

QString CallArchive::designerSampleTable()
{
    return QStringLiteral("AppoggioStampaLL");
}

void CallArchive::show(dao::DataControl& data, const RecordSource& source) const
{
    data.setDatabaseName(path_);
    data.setRecordSource(source.source, source.params);
    data.refresh();
}

void CallArchive::showListing(dao::DataControl& data, const CallListing& listing) const
{
    show(data, listSource(listing));
}

void CallArchive::showPrintTable(dao::DataControl& data) const
{
    show(data, {printTable(), {}});
}

void CallArchive::showDesignerSample(dao::DataControl& data) const
{
    show(data, {designerSampleTable(), {}});
}

void CallArchive::emptyCounter(int counter) const
{
    const QString table = counterTable(counter);
    if (table.isEmpty())
        return;
    auto db = dao::Database::open(path_);
    db->execute(QStringLiteral("Delete * from [%1]").arg(table));
}

} // namespace quevstat
