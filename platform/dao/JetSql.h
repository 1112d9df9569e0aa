#pragma once
// Translation of SQL in Jet's dialect, as the programs write it, into SQLite's.
#include <QString>
#include <QVariantList>

namespace dao::jet {

struct Translated {
    QString sql;            // SQLite SQL with "?" placeholders
    QVariantList params;    // every literal of the Jet text, then the caller's parameters, in order
};

// Translates a Jet statement or criterion. Handles:
//  - [bracketed] names -> "quoted" names (a name holding a quote is quoted safely);
//  - 'text' and "text" literals (doubled quotes inside), numbers, #m/d/y# and #m/d/y h:n:s# dates,
//    True / False / Yes / No -> bound parameters (booleans as -1 / 0);
//  - `Delete * from [T]` -> DELETE FROM "T";
//  - `a like 'pattern'` with Jet wildcards * ? # [abc] [!abc] [a-z] -> a call of the registered
//    function jetlike(), case-insensitive;
//  - text comparisons (=, <>, <, >) and ORDER BY terms -> the registered collation JET
//    (case-insensitive, accented letters folded as Italian users expect: à sorts with a);
//  - "?" in the text -> the caller's parameters, in order.
// Raises dao::Error(SyntaxError) on text it cannot translate (an unterminated literal or bracket,
// a malformed date, more "?" than parameters). Never pastes a literal into the SQL.
Translated translate(const QString& jetSql, const QVariantList& callerParams = {});

// Translates a criterion (a WHERE condition without the word WHERE).
Translated translateCriterion(const QString& jetCriterion, const QVariantList& callerParams = {});

// Jet LIKE matching, as the registered jetlike() function uses it.
bool likeMatch(const QString& text, const QString& pattern);

// The sort key of the collation JET: lower case, accents folded (à->a, è/é->e, ì->i, ò->o, ù->u...).
QString collationKey(const QString& text);

} // namespace dao::jet
