#pragma once
// Translation of SQL in Jet's dialect, as the programs write it, into SQLite's.
#include <QString>
#include <QDateTime>
#include <QVariantList>

namespace dao::jet {

struct Translated {
    QString sql;            // SQLite SQL with "?" placeholders
    QVariantList params;    // one value per placeholder, in the order the placeholders stand in `sql`
                            // (the literals of the Jet text and the caller's parameters, interleaved
                            // as they stand in the text)
};

// Translates a Jet statement or criterion. Handles:
//  - [bracketed] names -> "quoted" names (a name holding a quote is quoted safely); bare names
//    are quoted too, so that field names such as Top or Left never read as SQLite key words;
//  - 'text' and "text" literals (doubled quotes inside), numbers, #m/d/y# and #m/d/y h:n:s# dates,
//    True / False / Yes / No -> bound parameters (booleans as -1 / 0, dates as the stored date text);
//  - `Delete * from [T]` -> DELETE FROM "T"; `Select Top n ...` -> ... LIMIT n; & -> ||; Mod -> %;
//  - `a like 'pattern'` with Jet wildcards * ? # [abc] [!abc] [a-z] -> a call of the registered
//    function jetlike(a, pattern), case-insensitive;
//  - names compared in WHERE / ON / HAVING and ORDER BY / GROUP BY terms -> the registered collation
//    JET (case-insensitive, accented letters folded as Italian users expect: à sorts with a);
//  - "?" in the text -> the caller's parameters, in order.
// Raises dao::Error(SyntaxError) on text it cannot translate (an unterminated literal or bracket,
// a malformed date, a second statement after ";", more "?" than parameters or parameters left
// over). Never pastes a literal into the SQL.
Translated translate(const QString& jetSql, const QVariantList& callerParams = {});

// Translates a criterion (a WHERE condition without the word WHERE).
Translated translateCriterion(const QString& jetCriterion, const QVariantList& callerParams = {});

// A SELECT prepared for a recordset. When it reads one table (no join, grouping, DISTINCT or
// UNION), the table's rowid is put before the selected columns, so that each row can be written
// back, and the rows come in the query's order with ties (or, without ORDER BY, all rows) in
// stored order.
struct Query : Translated {
    QString baseTable;      // the one table read, as written in the text; "" when not one table
    bool storedOrder = false; // one table read without ORDER BY: the rows come in stored (rowid) order
};
Query translateSelect(const QString& jetSelect, const QVariantList& callerParams = {});

// True when the source text is a query (begins with SELECT, possibly after "("), false when it
// is a table name.
bool isQueryText(const QString& source);

// Jet LIKE matching, as the registered jetlike() function uses it. An opening bracket without
// its closing bracket matches itself.
bool likeMatch(const QString& text, const QString& pattern);

// The sort key of the collation JET: lower case, accents folded (à->a, è/é->e, ì->i, ò->o, ù->u...).
QString collationKey(const QString& text);

// The comparison of the collation JET: first by collationKey (blanks and punctuation before
// digits before letters), then, between texts that differ only in accents, unaccented first.
// Texts that differ only in case compare equal, as Jet compares them.
int collationCompare(QStringView a, QStringView b);

// The date text that Date fields store ("yyyy-MM-dd hh:mm:ss"): it sorts and compares like the
// dates it stands for, and date literals in queries are bound in the same form.
QString storedDateText(const QDateTime& when);

} // namespace dao::jet
