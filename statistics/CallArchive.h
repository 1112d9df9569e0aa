#pragma once
// "Statistica.mdb" as Quevstat uses it, without a window: the row of the counters' log folders, the
// import of a counter's log, the source of a list of calls (a counter's calls, or one day's), their
// count and minutes for the average, the print table filled from the listed calls, and the
// emptying of a counter's table. Every table name and SQL text of the program is here. Each
// operation opens the database for itself and closes it before it returns.
#include "statistics/CallLog.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <array>
#include <optional>

namespace dao { class DataControl; class Recordset; }

namespace quevstat {

// The log folder of each counter, index 0 for counter 1.
using CounterFolders = std::array<QString, kCounters>;

// What a list of calls shows: the calls of one counter's table, every one of them or one day's.
struct CallListing {
    QString table;                 // "Postazione1".."Postazione10"; empty: nothing listed
    std::optional<QDate> day;      // none: every call
    // The day as a printout names it: dd/mm/yyyy, or "Tutti" for every call.
    QString dayText() const;
};

// A record source for a data control and the values bound to its "?" marks, in order.
struct RecordSource {
    QString source;
    QVariantList params;
};

// The calls of a list counted and their minutes summed; a call without minutes (Null) counts as
// 0 minutes. The total is the database's Sum: whole minutes in 64 bits; once a value is a real
// number, a real sum taken as the nearest whole number. CallArchive::totals raises Overflow for a
// total beyond 64 bits.
struct CallTotals {
    qint64 calls = 0;
    qint64 minutes = 0;
};

// The average interval in whole minutes: Int(minutes / calls + 0.5), so 7.5 gives 8 and 7.49
// gives 7, computed exactly for any total; none when no call is listed.
std::optional<qint64> averageInterval(const CallTotals& totals);

// What every row of a printout carries beside its call.
struct PrintHeading {
    QString counter;   // PostazioneNr: the counter as chosen ("1".."10")
    QString folder;    // PercorsoPostazione: the counter's log folder as shown
};

struct PrintFill {
    enum Status {
        Filled,          // the print table holds the listed calls
        NothingListed,   // the list holds no call: the print table is as it was
        ListChanged,     // some or all of the listed calls are no longer the listing's stored calls
                         // as listed (another program changed or deleted them): the print table is
                         // as it was
    };
    Status status = NothingListed;
    qint64 rows = 0;
    qint64 average = 0;   // TempoMedio of every row: the average of the calls printed
};

class CallArchive {
public:
    explicit CallArchive(QString databasePath) : path_(std::move(databasePath)) {}
    const QString& databasePath() const { return path_; }

    // The one row of PercorsiPostazioni: a Null folder reads as empty. Raises NoCurrentRecord when
    // the table has no row, and dao::Error for any other failure.
    CounterFolders folders() const;
    // One counter's folder (1..10); empty when the table has no row.
    QString folder(int counter) const;
    // Writes all ten folders over the row, as given (not trimmed; an empty folder is an empty text,
    // never Null), in one update.
    void saveFolders(const CounterFolders& folders) const;

    // Imports the counter's log from `folder` (importCallLog); a database that cannot be opened is
    // DatabaseFailed. Never raises.
    ImportResult importLog(int counter, const QString& folder, qint64 maxBytes = kMaxLogBytes) const;

    // The source of the list: the table itself for every call, a query of the day (bound as a date,
    // never pasted into the text) for one day. Rows in stored order, which is the log's order.
    static RecordSource listSource(const CallListing& listing);
    // The listing's calls counted and their minutes summed. Raises Overflow only for a total beyond
    // 64 bits (the calls were read: the average has no figure), any other dao::Error for a read that
    // failed.
    CallTotals totals(const CallListing& listing) const;

    // Replaces the rows of the print table with the calls `listed` lists (the listing's calls as a
    // window shows them, opened read-only from listSource(listing) with dao::Database::PageDigests:
    // noted by rowid, with a digest of each page of calls as listed), in listed order, each with the
    // heading, the listing's day text and the average of the calls printed. The check that every
    // listed call is still one of the listing's stored calls, under its rowid and with the values it
    // was listed with, and the copy are one transaction: the rows printed are exactly the rows
    // listed. When one of them is gone or differs (deleted, changed, two calls' values exchanged,
    // imported again with other values, another call stored under its rowid), nothing is changed
    // (ListChanged), whatever the call's new value; calls stored since or moved onto the day listed,
    // and not listed, are not printed. An empty list changes nothing (NothingListed). Each value is
    // stored as the print table's field stores it once read as the calls' field reads it; a value
    // the field cannot hold, held by a call when it was listed (a number beyond a Long, a text
    // longer than the field), raises the write's dao::Error (Overflow, FieldTooSmall, TypeMismatch),
    // and the print table is as it was. So does a total of minutes beyond 64 bits (Overflow, as
    // totals() raises it). A list opened without PageDigests, which cannot tell its calls as
    // listed, raises NotSupported before anything is read.
    PrintFill fillPrintTable(const CallListing& listing, const dao::Recordset& listed,
                             const PrintHeading& heading) const;
    // The print table, which the report reads a record at a time, and the table whose first row
    // gives the designer its sample variables.
    static QString printTable();
    static QString designerSampleTable();

    // Points a data control of a window at the archive and one of its sources, and refreshes it: the
    // list's calls (the grid reads them a page at a time), the print table, the designer's sample.
    // Raises dao::Error; the control then keeps what it held.
    void showListing(dao::DataControl& data, const CallListing& listing) const;
    void showPrintTable(dao::DataControl& data) const;
    void showDesignerSample(dao::DataControl& data) const;

    // Deletes every call of the counter's table (1..10).
    void emptyCounter(int counter) const;

private:
    void show(dao::DataControl& data, const RecordSource& source) const;

    QString path_;
};

} // namespace quevstat
