/*
 * Prepares typed names for database lookups: a masked copy, a LIKE pattern in which every typed
 * character matches only itself, that pattern with a trailing wildcard, and an equality test by
 * the database layer's collation.
 */
#include "settings_data/NameRules.h"

#include "platform/dao/JetSql.h"

namespace settings {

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
        // Example: "50*" becomes "50[*]", so the star matches only a star.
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

}  // namespace settings
