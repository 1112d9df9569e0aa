#include "statistics/CallArchive.h"

#include "platform/dao/BulkInsert.h"
#include "platform/dao/DataControl.h"
#include "platform/dao/Dao.h"

#include <QPair>
#include <algorithm>
#include <array>
#include <cmath>
#include <sqlite3.h>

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

PrintFill CallArchive::fillPrintTable(const CallListing& listing, const dao::Recordset& listed,
                                      const PrintHeading& heading) const
{
    PrintFill fill;
    if (listed.recordCount() == 0)
        return fill;
    auto db = dao::Database::open(path_);
    const QStringList copied{QStringLiteral("NumeroChiamato"), QStringLiteral("OraChiamata"),
                             QStringLiteral("DataChiamata"), QStringLiteral("TempoIntercorso")};
    dao::BulkInsert rows(*db, kPrintTable,
                         QStringList{QStringLiteral("PostazioneNr"), QStringLiteral("PercorsoPostazione")} + copied
                             + QStringList{QStringLiteral("TempoMedio"), QStringLiteral("DataSelezionata")});

    // A call field as the calls' table and the print table declare it.
    auto fieldOf = [](const std::vector<dao::FieldInfo>& fields, const QString& name) {
        for (const dao::FieldInfo& f : fields)
            if (f.name.compare(name, Qt::CaseInsensitive) == 0)
                return f;
        throw dao::Error(dao::Error::ItemNotFound, QStringLiteral("Elemento non trovato in questo insieme."));
    };
    const std::vector<dao::FieldInfo> callFields = db->fields(listing.table);
    const std::vector<dao::FieldInfo> printFields = db->fields(kPrintTable);
    std::array<dao::FieldInfo, 4> from, into;
    for (size_t k = 0; k < from.size(); ++k) {
        from[k] = fieldOf(callFields, copied[qsizetype(k)]);
        into[k] = fieldOf(printFields, copied[qsizetype(k)]);
    }
    std::array<bool, 4> sameField{};   // declared alike in both tables: one check does for both
    for (size_t k = 0; k < from.size(); ++k)
        sameField[k] = from[k].type == into[k].type && from[k].size == into[k].size;
    // The heading's texts, as the print table stores them when bound as they are.
    bool headingKept = true;
    for (const auto& [name, value] : {std::pair{QStringLiteral("PostazioneNr"), heading.counter},
                                      std::pair{QStringLiteral("PercorsoPostazione"), heading.folder},
                                      std::pair{QStringLiteral("DataSelezionata"), listing.dayText()}}) {
        const dao::FieldInfo f = fieldOf(printFields, name);
        headingKept = headingKept && (f.type == dao::FieldType::Text || f.type == dao::FieldType::Memo)
            && (f.size <= 0 || value.size() <= f.size);
    }

    // Inside the print's write transaction, so no other program changes the calls between the
    // check, the average and the copy. One read of the listing's calls as stored now, in stored
    // order, beside the listed rowids: each listed call must still be stored under its rowid and
    // hold the values it held when it was listed (a call deleted, moved to another day, changed, or
    // replaced under the same rowid by a new import or after a delete refuses the print). The read
    // converts nothing: the digest of the stored values is compared with the one the list took, the
    // minutes are summed as SQLite's arithmetic reads them.
    // The listing's columns in its order (the digest is taken over them), the copied ones among them.
    QStringList columns;
    std::array<int, 4> at{};
    at.fill(-1);
    for (int k = 0; k < listed.fieldCount(); ++k) {
        const QString name = listed.fieldInfo(k).name;
        columns << QStringLiteral("[%1]").arg(name);
        for (size_t c = 0; c < at.size(); ++c)
            if (name.compare(copied[qsizetype(c)], Qt::CaseInsensitive) == 0)
                at[c] = 2 + k;
    }
    if (std::find(at.begin(), at.end(), -1) != at.end())
        throw dao::Error(dao::Error::ItemNotFound, QStringLiteral("Elemento non trovato in questo insieme."));
    const RecordSource check =
        listedQuery(listing, QStringLiteral("rowid, [TempoIntercorso] * 1, %1").arg(columns.join(u", ")));
    // The copy: runs of listed calls that follow one another in the table, copied by one INSERT ...
    // SELECT each where every value is one the print table keeps as stored; any other call through
    // the values as a recordset reads them, as it always was.
    struct Run { qint64 first, last; bool bySql; };
    std::vector<Run> runs;
    bool runOpen = false;   // the last run may take the next listed call
    const int listedCount = listed.recordCount();
    int next = 0;           // the next listed call to meet
    quint64 folded = 0;     // the digests of the calls met of its page
    bool unchanged = true;
    CallTotals totals;
    qint64 wholeMinutes = 0;
    double otherMinutes = 0;
    bool real = false;
    db->scan(check.source + QStringLiteral(" Order By rowid"), check.params, [&](const dao::ScanRow& row) {
        if (!unchanged || next == listedCount)
            return;
        const qint64 id = row.integer(0);
        const qint64 wanted = listed.rowid(next);
        if (id < wanted) {   // stored since and not listed: passed over
            runOpen = false;
            return;
        }
        if (id > wanted) {   // the listed call is gone, or no longer one of the listing
            unchanged = false;
            return;
        }
        // The listed calls' digests are kept a page at a time: compared when a page's last call is met.
        folded = dao::Recordset::foldDigest(folded, row.digest(2, int(columns.size())));
        if ((next + 1) % dao::Database::kPageRows == 0 || next + 1 == listedCount) {
            const std::optional<quint64> asListed = listed.listedPageDigest(next / dao::Database::kPageRows);
            if (asListed && folded != *asListed) {
                unchanged = false;
                return;
            }
            folded = 0;
        }
        ++next;
        ++totals.calls;
        switch (row.type(1)) {
        case SQLITE_INTEGER: wholeMinutes += row.integer(1); break;
        case SQLITE_FLOAT: real = true; otherMinutes += row.real(1); break;
        default: break;   // Null
        }
        bool kept = headingKept;
        for (size_t k = 0; k < 4 && kept; ++k)
            kept = dao::keepsStoredValue(from[k], row, at[k]) && (sameField[k] || dao::keepsStoredValue(into[k], row, at[k]));
        if (kept && runOpen && runs.back().bySql) {
            runs.back().last = id;
        } else {
            runs.push_back({id, id, kept});
            runOpen = kept;
        }
    });
    if (!unchanged || next != listedCount) {
        fill.status = PrintFill::ListChanged;
        return fill;   // the batch rolls back: the last printout stays
    }
    // Summed as the database's Sum sums them, so the printed average is the one the average button
    // gives for the same calls: whole minutes in 64 bits; once a value is not a whole number (stored
    // so by another program), the sum is a real number, taken as a whole number at the end. Null: 0.
    totals.minutes = real ? QVariant(double(wholeMinutes) + otherMinutes).toLongLong() : wholeMinutes;
    const qint64 average = averageInterval(totals).value_or(0);
    rows.execute(QStringLiteral("Delete * from AppoggioStampa"));

    QString copy = QStringLiteral(
        "Insert Into AppoggioStampa (PostazioneNr, PercorsoPostazione, NumeroChiamato, OraChiamata, DataChiamata, "
        "TempoIntercorso, TempoMedio, DataSelezionata) Select ?, ?, [NumeroChiamato], [OraChiamata], [DataChiamata], "
        "[TempoIntercorso], ?, ? From [%1] Where rowid Between ? And ?").arg(listing.table);
    if (listing.day)
        copy += QStringLiteral(" And [DataChiamata]=?");
    copy += QStringLiteral(" Order By rowid");
    std::unique_ptr<dao::Recordset> one;
    QVariantList values{heading.counter, heading.folder, {}, {}, {}, {}, double(average), listing.dayText()};
    qint64 printed = 0;
    for (const Run& run : runs) {
        if (run.bySql) {
            QVariantList params{heading.counter, heading.folder, double(average), listing.dayText(), run.first, run.last};
            if (listing.day)
                params << QVariant(*listing.day);
            printed += rows.execute(copy, params);
            continue;
        }
        one = db->openReadOnly(QStringLiteral("Select * from [%1] where rowid = ?").arg(listing.table), {run.first});
        if (one->recordCount() != 1)   // the transaction holds the calls as they were checked: cannot happen
            throw dao::Error(dao::Error::NoCurrentRecord, QStringLiteral("Nessun record corrente."));
        for (int k = 0; k < 4; ++k)
            values[2 + k] = one->valueAt(0, one->fieldIndex(copied[k]));
        rows.append(values);
    }
    rows.commit();
    fill.status = PrintFill::Filled;
    fill.rows = rows.appended() + printed;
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
