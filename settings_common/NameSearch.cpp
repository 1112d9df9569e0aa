/*
 * Helpers for looking up names in the settings database: text is made literal for LIKE patterns,
 * and names are compared or found under the database's own collation.
 */
#include "settings_common/NameSearch.h"

#include "platform/dao/Dao.h"
#include "platform/dao/JetSql.h"

namespace settings_common {

QString MaskApostrophes(const QString& text)
{
    QString masked = text;
    masked.replace(QLatin1Char('\''), QLatin1Char('?'));
    return masked;
}

QString EscapeLikePattern(const QString& text)
{
    QString pattern;
    pattern.reserve(text.size() + 8);
    for (QChar c : text) {
        // Each wildcard character is bracketed so it stands for itself: "a*b" becomes "a[*]b" and
        // "[" becomes "[[]".
        if (c == u'[' || c == u'*' || c == u'?' || c == u'#') {
            pattern += u'[';
            pattern += c;
            pattern += u']';
        } else {
            pattern += c;
        }
    }
    return pattern;
}

QString PrefixPattern(const QString& prefix)
{
    return EscapeLikePattern(prefix) + u'*';
}

bool SameName(const QString& a, const QString& b)
{
    return dao::jet::collationCompare(a, b) == 0;
}

std::optional<QString> FindStoredName(dao::Database& database, const QString& table, const QString& field,
                                      const QString& name)
{
    auto rs = database.openRecordset(table);
    // The criterion compares under the database's name rule; the name itself is a bound value.
    if (!rs->findFirst(QStringLiteral("[%1] = ?").arg(field), {name}))
        return std::nullopt;
    // Returns the name as the first matching row stores it, not the text that was searched for.
    return rs->text(field);
}

}  // namespace settings_common
