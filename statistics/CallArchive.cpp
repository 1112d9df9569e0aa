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

// The minutes' total of some calls as a whole number, from the database's Sum of their minutes
// (or the list's total, which is the same): Null, when no call has minutes, is 0; a whole number
// is itself; a real number (once one call's minutes are not a whole number) is the nearest whole
// number, halves away from zero. A real sum beyond every 64-bit whole number, or infinite, raises
// Overflow, as the database's Sum itself does for whole minutes whose total goes beyond them
// (SQLite's "integer overflow", which the database layer raises as Overflow): such a total comes
// only from minutes no log holds, written by another program.
qint64 wholeMinutes(const QVariant& sum)
{
    if (!sum.isValid())
        return 0;
    if (sum.typeId() != QMetaType::Double)
        return sum.toLongLong();
    const double r = std::round(sum.toDouble());
    if (!(r >= -0x1p63 && r < 0x1p63))   // false for infinite and NaN too
        throw dao::Error(dao::Error::Overflow, QStringLiteral("Overflow."));
    return qint64(r);
}

CallTotals totalsOn(dao::Database& db, const CallListing& listing)
{
    // Counted and summed by the database, not over rows held here: Count(*) counts a call without
    // minutes; Sum leaves its Null out, sums whole minutes in 64 bits and refuses a total beyond
    // them (Overflow).
    const RecordSource q =
        listedQuery(listing, QStringLiteral("Count(*) As Calls, Sum([Tempointercorso]) As Minutes"));
    const std::unique_ptr<dao::Recordset> rs = db.openRecordset(q.source, q.params);
    CallTotals t;
    if (!rs->eof()) {
        t.calls = rs->value(0).toLongLong();
        t.minutes = wholeMinutes(rs->value(1));
    }
    return t;
}

// The print table's fields, as the copy fills them: the heading, the call, the average and the day.
const QStringList kCopiedFields{QStringLiteral("NumeroChiamato"), QStringLiteral("OraChiamata"),
                                QStringLiteral("DataChiamata"), QStringLiteral("TempoIntercorso")};
const QStringList kPrintFields = QStringList{QStringLiteral("PostazioneNr"), QStringLiteral("PercorsoPostazione")}
    + kCopiedFields + QStringList{QStringLiteral("TempoMedio"), QStringLiteral("DataSelezionata")};

dao::Error itemNotFound()
{
    return dao::Error(dao::Error::ItemNotFound, QStringLiteral("Elemento non trovato in questo insieme."));
}

// A field as a table declares it.
dao::FieldInfo fieldOf(const std::vector<dao::FieldInfo>& fields, const QString& name)
{
    for (const dao::FieldInfo& f : fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    throw itemNotFound();
}

// What the print reads and writes: the listing's columns in its order (the list's digests are taken
// over them), the four copied fields among them as the calls' table and the print table declare
// them, and the print table's fields of the heading.
struct PrintColumns {
    QStringList listed;                      // "[name]" of each of the listing's columns
    std::vector<dao::CopiedColumn> copied;   // NumeroChiamato .. TempoIntercorso: the column is 1 + the
                                             // listing's column (the filter's first argument is the rowid)
    std::array<dao::FieldInfo, 3> heading;   // PostazioneNr, PercorsoPostazione, DataSelezionata
    // The heading's texts, as the print table stores them when bound as they are; otherwise each
    // goes through the conversion, as a text written into its field.
    bool headingKept = true;
};

PrintColumns printColumns(dao::Database& db, const CallListing& listing, const dao::Recordset& listed,
                          const PrintHeading& heading)
{
    PrintColumns c;
    const std::vector<dao::FieldInfo> callFields = db.fields(listing.table);
    const std::vector<dao::FieldInfo> printFields = db.fields(kPrintTable);
    std::array<dao::FieldInfo, 4> from, into;
    for (size_t k = 0; k < from.size(); ++k) {
        from[k] = fieldOf(callFields, kCopiedFields[qsizetype(k)]);
        into[k] = fieldOf(printFields, kCopiedFields[qsizetype(k)]);
    }
    size_t h = 0;
    for (const auto& [name, value] : {std::pair{QStringLiteral("PostazioneNr"), heading.counter},
                                      std::pair{QStringLiteral("PercorsoPostazione"), heading.folder},
                                      std::pair{QStringLiteral("DataSelezionata"), listing.dayText()}}) {
        const dao::FieldInfo f = fieldOf(printFields, name);
        c.heading[h++] = f;
        c.headingKept = c.headingKept && (f.type == dao::FieldType::Text || f.type == dao::FieldType::Memo)
            && (f.size <= 0 || value.size() <= f.size);
    }
    std::array<int, 4> at{};
    at.fill(-1);
    for (int k = 0; k < listed.fieldCount(); ++k) {
        const QString name = listed.fieldInfo(k).name;
        c.listed << QStringLiteral("[%1]").arg(name);
        for (size_t f = 0; f < at.size(); ++f)
            if (name.compare(kCopiedFields[qsizetype(f)], Qt::CaseInsensitive) == 0)
                at[f] = 1 + k;
    }
    if (std::find(at.begin(), at.end(), -1) != at.end())
        throw itemNotFound();
    for (size_t k = 0; k < 4; ++k)
        c.copied.push_back({at[k], from[k], into[k]});
    return c;
}

// The listing's `columns` of its calls from rowid `from` to rowid `last`, in stored order.
RecordSource listedBetween(const CallListing& listing, const QString& columns, qint64 from, qint64 last)
{
    RecordSource q = listedQuery(listing, columns);
    q.source += listing.day ? QStringLiteral(" And rowid Between ? And ?") : QStringLiteral(" Where rowid Between ? And ?");
    q.params << from << last;
    return q;
}

// The database's Sum of the minutes of the listed calls, asked of the database over those calls
// alone (a filter passes over the calls stored since, or moved onto the day, and not listed).
QVariant listedMinutesSum(dao::Database& db, const CallListing& listing, const dao::Recordset& listed)
{
    const int count = listed.recordCount();
    dao::RowFilter isListed(db, QStringLiteral("listedrowid"), [&listed, count](const dao::ScanRow& row) {
        const qint64 id = row.integer(0);
        int lo = 0;   // the first listed call stored at or after `id` (the list is in stored order)
        int hi = count;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (listed.rowid(mid) < id)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo < count && listed.rowid(lo) == id ? dao::RowFilter::Take : dao::RowFilter::Skip;
    });
    RecordSource q = listedBetween(listing, QStringLiteral("Sum([TempoIntercorso]) As Minutes"), listed.rowid(0),
                                   listed.rowid(count - 1));
    q.source += QStringLiteral(" And listedrowid(rowid)");
    QVariant sum;
    db.scan(q.source, q.params, [&sum](const dao::ScanRow& row) {
        switch (row.type(0)) {
        case SQLITE_INTEGER: sum = qlonglong(row.integer(0)); break;
        case SQLITE_FLOAT: sum = row.real(0); break;
        default: break;   // Null: no call has minutes
        }
    });
    isListed.raiseFailure();
    return sum;
}

// The average printed: that of the calls listed, which are the calls printed, their minutes summed
// by the database's Sum, so that it is the average button's figure for the same calls: the total
// the list took of them as it listed them (what Sum gives for them, whole minutes in 64 bits or,
// once a value is not a whole number, a real sum in listed order), or, when it took none (minutes
// stored as text, or whole minutes whose total goes beyond 64 bits), the database's Sum asked of
// the listed calls. A total beyond 64 bits raises Overflow, as the average button does (wholeMinutes):
// the print is refused with the word the button shows, unless a listed call changed since the list
// (fillPrintTable then refuses it as changed, whatever the call's minutes now).
qint64 printedAverage(dao::Database& db, const CallListing& listing, const dao::Recordset& listed)
{
    CallTotals totals;
    totals.calls = listed.recordCount();
    const int minutesField = listed.fieldIndex(QStringLiteral("TempoIntercorso"));
    const std::optional<QVariant> listedMinutes = listed.listedTotal(minutesField);
    totals.minutes = wholeMinutes(listedMinutes ? *listedMinutes : listedMinutesSum(db, listing, listed));
    return averageInterval(totals).value_or(0);
}

// The check of the listed calls as the copy meets them, in stored order (the filter listedcall):
// a call not listed (stored since, or moved onto the day listed) is passed over; each listed call
// must still be stored under its rowid and hold the values it was listed with, its page's digest
// the one the list took (a call deleted, moved to another day, changed, two calls' values
// exchanged, a call replaced under the same rowid by a new import or after a delete: the copy
// stops, and the print is refused). The same read of a call's values tells the copied columns
// whose value the copy must convert: a call that needs a column converted that the copy does not
// convert ends the copy of its statement there (the calls after it are passed over), for the next
// statement to go on from it converting that column too.
class ListedCallCheck {
public:
    ListedCallCheck(const dao::Recordset& listed, const PrintColumns& columns)
        : listed_(listed), count_(listed.recordCount()), columns_(columns)
    {
    }

    dao::RowFilter::Verdict meet(const dao::ScanRow& row)
    {
        if (next_ == count_ || resumeAt_ >= 0)
            return dao::RowFilter::Skip;
        const qint64 id = row.integer(0);
        const qint64 wanted = listed_.rowid(next_);
        if (id < wanted)   // stored since, or moved onto the day, and not listed: passed over
            return dao::RowFilter::Skip;
        if (id > wanted) {   // the listed call is gone, or no longer one of the listing
            unchanged_ = false;
            return dao::RowFilter::Stop;
        }
        // The listed calls' digests are kept a page at a time: compared when a page's last call is
        // met. The same read of the values tells the columns whose value the copy must convert.
        unsigned needs = 0;
        const quint64 digest = dao::digestForCopy(row, 1, int(columns_.listed.size()), columns_.copied, &needs);
        if (needs & ~converted_) {   // a column this statement does not convert: the next one goes on here
            toConvert_ = needs;
            resumeAt_ = id;
            return dao::RowFilter::Skip;
        }
        folded_ = dao::Recordset::foldDigest(folded_, digest);
        if ((next_ + 1) % dao::Database::kPageRows == 0 || next_ + 1 == count_) {
            if (folded_ != listed_.listedPageDigest(next_ / dao::Database::kPageRows).value()) {
                unchanged_ = false;
                return dao::RowFilter::Stop;
            }
            folded_ = 0;
        }
        ++next_;
        return dao::RowFilter::Take;
    }

    // A statement begins: it converts the columns `converted` (bit k for copied[k]).
    void beginStatement(unsigned converted)
    {
        converted_ = converted;
        resumeAt_ = -1;
    }
    // The call the statement that ran last ended its copy at, for the next to go on from; none
    // when it copied every call it met.
    std::optional<qint64> resumeAt() const { return resumeAt_ >= 0 ? std::optional<qint64>(resumeAt_) : std::nullopt; }
    // The columns the call it ended at needs converted.
    unsigned toConvert() const { return toConvert_; }
    // Every listed call met so far is as listed.
    bool unchanged() const { return unchanged_; }
    // Every listed call was met.
    bool allMet() const { return next_ == count_; }

    // The listed calls not met yet (every one, when no copy ran), each checked as the copy checks
    // it, by a read of their own that converts and copies nothing: true when every listed call is
    // still as listed. After a failure of the print (a value the print table cannot hold, a total
    // of minutes beyond 64 bits), it tells a call changed since the list from one stored so when
    // listed: the first refuses the print as changed, whatever its new value.
    bool restUnchanged(dao::Database& db, const CallListing& listing)
    {
        if (!unchanged_)
            return false;
        if (next_ == count_)
            return true;
        beginStatement(~0u);   // a check alone: no call ends it to be converted
        const RecordSource rest = listedBetween(listing, QStringLiteral("rowid, ") + columns_.listed.join(u", "),
                                                listed_.rowid(next_), listed_.rowid(count_ - 1));
        db.scan(rest.source + QStringLiteral(" Order By rowid"), rest.params, [this](const dao::ScanRow& row) {
            if (unchanged_)
                meet(row);
        });
        return unchanged_ && next_ == count_;
    }

private:
    const dao::Recordset& listed_;
    const int count_;
    const PrintColumns& columns_;
    int next_ = 0;            // the next listed call to meet
    quint64 folded_ = 0;      // the digests of the calls met of its page
    bool unchanged_ = true;
    unsigned converted_ = 0;  // the columns the running statement converts
    unsigned toConvert_ = 0;  // ... and those the call it ended at needs converted
    qint64 resumeAt_ = -1;    // the call the next statement goes on from (-1: none)
};

// The columns the copy converts from its start: those where the list met a kind of value (a real
// number in a Long field, say) that the print table never keeps as stored; every column when the
// list noted no kinds.
unsigned convertedFromStart(const dao::Recordset& listed, const PrintColumns& columns)
{
    unsigned converted = 0;
    for (size_t k = 0; k < columns.copied.size(); ++k) {
        const dao::CopiedColumn& c = columns.copied[k];
        const std::optional<unsigned> kinds = listed.listedKinds(c.column - 1);
        for (int type = SQLITE_INTEGER; type <= SQLITE_NULL; ++type)
            if ((!kinds || (*kinds & (1u << type))) && !dao::mayKeepStoredClass(c.from, c.into, type))
                converted |= 1u << k;
    }
    return converted;
}

// One statement of the copy: INSERT ... SELECT of the listing's calls from rowid `from` to the last
// listed, in stored order, each checked by the filter listedcall as it is read. A value the print
// table would not keep as stored (written so by another program: real minutes, a day in another
// form, a text too long) is converted in the statement as a recordset reads it and the print
// table's field takes it (dao::storedAsSql), in the columns `converted` (bit k for copied[k]);
// the others are copied as they stand.
RecordSource copyStatement(const CallListing& listing, const dao::Recordset& listed, const PrintHeading& heading,
                           const PrintColumns& columns, qint64 average, unsigned converted, qint64 from)
{
    const QString kPrint = kPrintTable + u'.';
    const auto headingColumn = [&](size_t k) {
        // A text bound as it stands, or as a Memo field reads it and the print table's field stores it.
        dao::FieldInfo text;
        text.type = dao::FieldType::Memo;
        return columns.headingKept
            ? QStringLiteral("?")
            : dao::storedAsSql(QStringLiteral("?"), text, columns.heading[k], kPrint + columns.heading[k].name);
    };
    QStringList values{headingColumn(0), headingColumn(1)};
    for (size_t k = 0; k < 4; ++k) {
        const dao::CopiedColumn& c = columns.copied[k];
        const QString column = QStringLiteral("[%1]").arg(c.from.name);
        values << ((converted & (1u << k)) ? dao::storedAsSql(column, c.from, c.into, kPrint + c.into.name) : column);
    }
    values << QStringLiteral("?") << headingColumn(2);
    RecordSource q = listedBetween(listing, values.join(u", "), from, listed.rowid(listed.recordCount() - 1));
    q.source = QStringLiteral("Insert Into AppoggioStampa (PostazioneNr, PercorsoPostazione, NumeroChiamato, "
                              "OraChiamata, DataChiamata, TempoIntercorso, TempoMedio, DataSelezionata) ")
        + q.source + QStringLiteral(" And listedcall(rowid, %1) Order By rowid").arg(columns.listed.join(u", "));
    q.params = QVariantList{heading.counter, heading.folder, double(average), listing.dayText()} + q.params;
    return q;
}

// Copies the listed calls into the print table inside the batch `rows`, each checked as the copy
// reads it (ListedCallCheck): the number of calls copied, or none when a listed call is gone or no
// longer as listed. Each listed call is checked and copied once. The first statement converts the
// columns where the list met a kind of value the print table never keeps; when a statement meets a
// value to convert in another column (a day written in another form), it copies no further: it
// still reads the calls after that one to its end, passing them over unchecked, and the next
// statement goes on from that call, converting that column too. Five statements at the most (the
// first, and one for each of the four columns it may convert), each converting more columns; a call
// is so read once, or once more for each statement that went on from a call before it.
std::optional<qint64> copyListedCalls(dao::Database& db, dao::BulkInsert& rows, const CallListing& listing,
                                      const dao::Recordset& listed, const PrintHeading& heading,
                                      const PrintColumns& columns, qint64 average, ListedCallCheck& check)
{
    dao::RowFilter listedCall(db, QStringLiteral("listedcall"), [&check](const dao::ScanRow& row) { return check.meet(row); });
    unsigned converted = convertedFromStart(listed, columns);
    qint64 printed = 0;
    qint64 goOnFrom = listed.rowid(0);
    for (;;) {
        check.beginStatement(converted);
        listedCall.clearStop();
        try {
            const RecordSource copy = copyStatement(listing, listed, heading, columns, average, converted, goOnFrom);
            printed += rows.execute(copy.source, copy.params);
        } catch (const dao::Error&) {
            listedCall.raiseFailure();
            if (!listedCall.stopped() || check.unchanged())
                throw;   // a failure of its own, a conversion's error among them: the caller tells
                         // whether a call changed since the list is behind it
            break;       // refused below
        }
        const std::optional<qint64> resumeAt = check.resumeAt();
        if (!resumeAt)
            break;
        // Each statement converts more columns than the one before: of four columns, five statements at the most.
        if (!(check.toConvert() & ~converted))
            throw dao::Error(dao::Error::TypeMismatch, QStringLiteral("Errore di conversione del tipo di dati."));
        converted |= check.toConvert();
        goOnFrom = *resumeAt;
    }
    if (!check.unchanged() || !check.allMet())
        return std::nullopt;
    return printed;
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
    // Int(minutes / calls + 0.5) = floor((2 minutes + calls) / (2 calls)), in whole numbers of 128
    // bits: exact for any total, and a 64-bit number (it lies between -2^63 and 2^63 - 1 as the
    // total over one call does).
    const __int128 n = __int128(totals.minutes) * 2 + totals.calls;
    const __int128 d = __int128(totals.calls) * 2;
    __int128 q = n / d;
    if (n % d != 0 && n < 0)
        --q;   // the quotient rounded towards minus infinity
    return qint64(q);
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
    // Only a list that took its pages' digests tells its calls as listed: a print of any other
    // would copy what the table holds now, checking nothing.
    if (!listed.listedPageDigest(0))
        throw dao::Error(dao::Error::NotSupported, QStringLiteral("Operazione non supportata per questo tipo di oggetto."));
    auto db = dao::Database::open(path_);
    // The print's one write transaction: no other program changes the calls between the totals,
    // the check and the copy, and a print that is refused or fails leaves the last printout.
    dao::BulkInsert rows(*db, kPrintTable, kPrintFields);
    const PrintColumns columns = printColumns(*db, listing, listed, heading);
    ListedCallCheck check(listed, columns);
    qint64 average = 0;
    std::optional<qint64> printed;
    try {
        average = printedAverage(*db, listing, listed);
        rows.execute(QStringLiteral("Delete * from AppoggioStampa"));
        printed = copyListedCalls(*db, rows, listing, listed, heading, columns, average, check);
    } catch (const dao::Error&) {
        // A listed call changed since the list refuses the print as changed, whatever its new
        // value: a failure (a value the print table cannot hold, a total beyond 64 bits) may be
        // that value's. The calls the copy did not check yet are checked now; when every one is as
        // listed, the failure is the print's own.
        if (check.restUnchanged(*db, listing))
            throw;
    }
    if (!printed) {
        fill.status = PrintFill::ListChanged;
        return fill;   // the batch rolls back: the last printout stays
    }
    fill.average = average;
    rows.commit();
    fill.status = PrintFill::Filled;
    fill.rows = *printed;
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
