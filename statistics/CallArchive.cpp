#include "statistics/CallArchive.h"

#include "platform/dao/BulkInsert.h"
#include "platform/dao/DataControl.h"
#include "platform/dao/Dao.h"
#include "platform/dao/RowFilter.h"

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
    const int listedCount = listed.recordCount();
    if (listedCount == 0)
        return fill;
    auto db = dao::Database::open(path_);
    const QStringList copied{QStringLiteral("NumeroChiamato"), QStringLiteral("OraChiamata"),
                             QStringLiteral("DataChiamata"), QStringLiteral("TempoIntercorso")};
    // The print's one write transaction: no other program changes the calls between the totals,
    // the check and the copy, and a print that is refused or fails leaves the last printout.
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
    // The heading's texts, as the print table stores them when bound as they are; otherwise each
    // goes through the conversion below, as a text written into its field.
    bool headingKept = true;
    std::array<dao::FieldInfo, 3> headingFields;
    size_t h = 0;
    for (const auto& [name, value] : {std::pair{QStringLiteral("PostazioneNr"), heading.counter},
                                      std::pair{QStringLiteral("PercorsoPostazione"), heading.folder},
                                      std::pair{QStringLiteral("DataSelezionata"), listing.dayText()}}) {
        const dao::FieldInfo f = fieldOf(printFields, name);
        headingFields[h++] = f;
        headingKept = headingKept && (f.type == dao::FieldType::Text || f.type == dao::FieldType::Memo)
            && (f.size <= 0 || value.size() <= f.size);
    }
    // The listing's columns in its order (the list's digests are taken over them), the copied
    // ones among them.
    QStringList columns;
    std::array<int, 4> at{};
    at.fill(-1);
    for (int k = 0; k < listed.fieldCount(); ++k) {
        const QString name = listed.fieldInfo(k).name;
        columns << QStringLiteral("[%1]").arg(name);
        for (size_t c = 0; c < at.size(); ++c)
            if (name.compare(copied[qsizetype(c)], Qt::CaseInsensitive) == 0)
                at[c] = 1 + k;
    }
    if (std::find(at.begin(), at.end(), -1) != at.end())
        throw dao::Error(dao::Error::ItemNotFound, QStringLiteral("Elemento non trovato in questo insieme."));
    std::vector<dao::CopiedColumn> copiedColumns;
    for (size_t k = 0; k < 4; ++k)
        copiedColumns.push_back({at[k], from[k], into[k]});

    // The listing's calls from `from` (the first listed, unless said) to the last listed, rows
    // stored in stored order.
    const qint64 first = listed.rowid(0);
    const qint64 last = listed.rowid(listedCount - 1);
    const auto between = [&](const QString& what, qint64 from = -1) {
        RecordSource q = listedQuery(listing, what);
        q.source += listing.day ? QStringLiteral(" And rowid Between ? And ?") : QStringLiteral(" Where rowid Between ? And ?");
        q.params << (from < 0 ? first : from) << last;
        return q;
    };

    // The average printed: that of the calls listed, which are the calls printed, their minutes
    // summed as the database's Sum sums them (the average button's figure for the same calls): the
    // total the list took of them, or, when it took none (minutes another program stored as text),
    // their minutes read again, whole minutes in 64 bits and, once a value is not a whole number,
    // a real sum taken as a whole number at the end. Calls changed since they were listed refuse
    // the print below, whatever their minutes.
    CallTotals totals;
    totals.calls = listedCount;
    const int minutesField = listed.fieldIndex(QStringLiteral("TempoIntercorso"));
    if (const std::optional<QVariant> listedMinutes = listed.listedTotal(minutesField)) {
        totals.minutes = listedMinutes->toLongLong();   // Null when no call has minutes: 0
    } else {
        qint64 wholeMinutes = 0;
        double otherMinutes = 0;
        bool real = false;
        int at = 0;
        const RecordSource minutes = between(QStringLiteral("rowid, [TempoIntercorso] * 1"));
        db->scan(minutes.source + QStringLiteral(" Order By rowid"), minutes.params, [&](const dao::ScanRow& row) {
            if (at == listedCount || row.integer(0) != listed.rowid(at))
                return;   // not listed, not printed
            ++at;
            switch (row.type(1)) {
            case SQLITE_INTEGER: wholeMinutes += row.integer(1); break;
            case SQLITE_FLOAT: real = true; otherMinutes += row.real(1); break;
            default: break;   // Null
            }
        });
        totals.minutes = real ? QVariant(double(wholeMinutes) + otherMinutes).toLongLong() : wholeMinutes;
    }
    const qint64 average = averageInterval(totals).value_or(0);
    rows.execute(QStringLiteral("Delete * from AppoggioStampa"));

    // The copy is one INSERT ... SELECT of the listing's calls in stored order that checks each call
    // as it reads it (the filter listedcall): a call not listed (stored since, or moved onto the
    // day listed) is passed over; each listed call must still be stored under its rowid and hold
    // the values it was listed with, its page's digest the one the list took (a call deleted, moved
    // to another day, changed, two calls' values exchanged, a call replaced under the same rowid by
    // a new import or after a delete: the copy stops and the print is refused). Every call is read
    // once. A value the print table would not keep as stored (written so by another program: real
    // minutes, a day in another form, a text too long) is converted in the statement as a recordset
    // reads it and the print table's field takes it (dao::storedAsSql), the column whose values
    // all stand as stored copied as they are: `converted` has bit k for the k-th copied column. The
    // copy starts converting the columns where the list met a kind of value (a real number in a
    // Long field, say) that the print table never keeps as stored; when it meets a value to convert
    // in another column (a day written in another form), its statement copies no further (it
    // passes over the calls left) and the next one goes on from that call, converting that column
    // too. Every call is so copied once, whatever calls hold what.
    const QString kPrint = kPrintTable + u'.';
    const auto headingColumn = [&](size_t k) {
        // A text bound as it stands, or as a Memo field reads it and the print table's field stores it.
        dao::FieldInfo text;
        text.type = dao::FieldType::Memo;
        return headingKept ? QStringLiteral("?")
                           : dao::storedAsSql(QStringLiteral("?"), text, headingFields[k], kPrint + headingFields[k].name);
    };
    const auto copyOf = [&](unsigned converted, qint64 start) {
        QStringList values{headingColumn(0), headingColumn(1)};
        for (size_t k = 0; k < 4; ++k) {
            const QString column = QStringLiteral("[%1]").arg(from[k].name);
            values << ((converted & (1u << k)) ? dao::storedAsSql(column, from[k], into[k], kPrint + into[k].name) : column);
        }
        values << QStringLiteral("?") << headingColumn(2);
        RecordSource q = between(values.join(u", "), start);
        q.source = QStringLiteral("Insert Into AppoggioStampa (PostazioneNr, PercorsoPostazione, NumeroChiamato, "
                                  "OraChiamata, DataChiamata, TempoIntercorso, TempoMedio, DataSelezionata) ")
            + q.source + QStringLiteral(" And listedcall(rowid, %1) Order By rowid").arg(columns.join(u", "));
        q.params = QVariantList{heading.counter, heading.folder, double(average), listing.dayText()} + q.params;
        return q;
    };

    int next = 0;            // the next listed call to meet
    quint64 folded = 0;      // the digests of the calls met of its page
    bool unchanged = true;
    unsigned converted = 0;  // the columns the copy converts
    for (size_t k = 0; k < 4; ++k) {
        const std::optional<unsigned> kinds = listed.listedKinds(at[k] - 1);
        for (int type = SQLITE_INTEGER; type <= SQLITE_NULL; ++type)
            if ((!kinds || (*kinds & (1u << type))) && !dao::mayKeepStoredClass(from[k], into[k], type))
                converted |= 1u << k;
    }
    unsigned toConvert = 0;  // ... and those a call met needs converted
    qint64 resumeAt = -1;    // the call the next statement goes on from (-1: none)
    dao::RowFilter listedCall(*db, QStringLiteral("listedcall"), [&](const dao::ScanRow& row) {
        if (next == listedCount || resumeAt >= 0)
            return dao::RowFilter::Skip;
        const qint64 id = row.integer(0);
        const qint64 wanted = listed.rowid(next);
        if (id < wanted)   // stored since, or moved onto the day, and not listed: passed over
            return dao::RowFilter::Skip;
        if (id > wanted) {   // the listed call is gone, or no longer one of the listing
            unchanged = false;
            return dao::RowFilter::Stop;
        }
        // The listed calls' digests are kept a page at a time: compared when a page's last call is
        // met. The same read of the values tells the columns whose value the copy must convert.
        unsigned needs = 0;
        const quint64 digest = dao::digestForCopy(row, 1, int(columns.size()), copiedColumns, &needs);
        if (needs & ~converted) {   // a column this statement does not convert: the next one goes on here
            toConvert = needs;
            resumeAt = id;
            return dao::RowFilter::Skip;
        }
        folded = dao::Recordset::foldDigest(folded, digest);
        if ((next + 1) % dao::Database::kPageRows == 0 || next + 1 == listedCount) {
            const std::optional<quint64> asListed = listed.listedPageDigest(next / dao::Database::kPageRows);
            if (asListed && folded != *asListed) {
                unchanged = false;
                return dao::RowFilter::Stop;
            }
            folded = 0;
        }
        ++next;
        return dao::RowFilter::Take;
    });
    qint64 printed = 0;
    qint64 goOnFrom = first;
    for (;;) {
        resumeAt = -1;
        listedCall.clearStop();
        try {
            const RecordSource copy = copyOf(converted, goOnFrom);
            printed += rows.execute(copy.source, copy.params);
        } catch (const dao::Error&) {
            listedCall.raiseFailure();
            if (!listedCall.stopped() || unchanged)
                throw;   // a failure of its own, a conversion's error among them
            break;       // refused below
        }
        if (resumeAt < 0)
            break;
        // Each statement converts more columns than the one before: four at the most.
        if (!(toConvert & ~converted))
            throw dao::Error(dao::Error::TypeMismatch, QStringLiteral("Errore di conversione del tipo di dati."));
        converted |= toConvert;
        goOnFrom = resumeAt;
    }
    if (!unchanged || next != listedCount) {
        fill.status = PrintFill::ListChanged;
        return fill;   // the batch rolls back: the last printout stays
    }
    fill.average = average;
    rows.commit();
    fill.status = PrintFill::Filled;
    fill.rows = printed;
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
