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

PrintFill CallArchive::fillPrintTable(const CallListing& listing, const PrintHeading& heading) const
{
    auto db = dao::Database::open(path_);
    dao::BulkInsert rows(*db, kPrintTable,
                         {QStringLiteral("PostazioneNr"), QStringLiteral("PercorsoPostazione"),
                          QStringLiteral("NumeroChiamato"), QStringLiteral("OraChiamata"),
                          QStringLiteral("DataChiamata"), QStringLiteral("TempoIntercorso"),
                          QStringLiteral("TempoMedio"), QStringLiteral("DataSelezionata")});
    // Inside the print's write transaction: the calls counted, averaged and copied are the same.
    const CallTotals totals = totalsOn(*db, listing);
    const std::optional<qint64> average = averageInterval(totals);
    PrintFill fill;
    if (!average)
        return fill;   // the batch rolls back: the last printout stays
    rows.execute(QStringLiteral("Delete * from AppoggioStampa"));
    // The listed calls read a page at a time and streamed into the print table, never held whole.
    const RecordSource q = listedQuery(listing, QStringLiteral("*"));
    const std::unique_ptr<dao::Recordset> listed = db->openReadOnly(q.source, q.params);
    dao::Recordset& list = *listed;
    const int number = list.fieldIndex(QStringLiteral("NumeroChiamato"));
    const int time = list.fieldIndex(QStringLiteral("OraChiamata"));
    const int day = list.fieldIndex(QStringLiteral("DataChiamata"));
    const int minutes = list.fieldIndex(QStringLiteral("TempoIntercorso"));
    if (number < 0 || time < 0 || day < 0 || minutes < 0)
        throw dao::Error(dao::Error::ItemNotFound, QStringLiteral("Elemento non trovato in questo insieme."));
    QVariantList values{heading.counter, heading.folder, {}, {}, {}, {}, double(*average), listing.dayText()};
    for (int r = 0; r < list.recordCount(); ++r) {
        values[2] = list.valueAt(r, number);
        values[3] = list.valueAt(r, time);
        values[4] = list.valueAt(r, day);
        values[5] = list.valueAt(r, minutes);
        rows.append(values);
    }
    rows.commit();
    fill.status = PrintFill::Filled;
    fill.rows = rows.appended();
    fill.average = *average;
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
