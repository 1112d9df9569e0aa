// Fuzz target for the Jet SQL translator. Any text either translates or raises dao::Error; nothing
// else may escape, crash or hang. What the translator gives must be SQL into which no value of the
// Jet text was pasted:
//  - read with SQLite's own token rules, it holds no string, blob or number literal, no comment,
//    no named parameter and no second statement, and every quoted name is closed;
//  - its "?" placeholders match the bound values one to one;
//  - a text or LIKE literal (and a bracketed name) built from the input translates, and the SQL
//    does not depend on the literal's content: the content reaches SQLite only as a parameter.
#include "platform/dao/Dao.h"
#include "platform/dao/JetSql.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what, const QString& jet, const QString& sql = {})
{
    std::fprintf(stderr, "property violated: %s\n  jet: %s\n  sql: %s\n", what, jet.toUtf8().constData(),
                 sql.toUtf8().constData());
    std::abort();
}

struct Token {
    enum Kind { Name, Word, Param, Other };
    Kind kind;
    QString text;   // as written
    QString value;  // a quoted name without its quotes
};

bool isIdentStart(QChar c) { return c.isLetter() || c == u'_' || c.unicode() >= 0x80; }
bool isIdentChar(QChar c) { return isIdentStart(c) || c.isDigit() || c == u'$'; }

// The tokens of SQLite SQL; fails on what the translator must never produce.
std::vector<Token> tokens(const QString& sql, const QString& jet, qsizetype& largestParam)
{
    std::vector<Token> out;
    largestParam = 0;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        if (c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            QString value;
            ++i;
            for (;;) {
                if (i >= n)
                    fail("unclosed quoted name", jet, sql);
                if (sql[i] == close) {
                    if (close != u']' && i + 1 < n && sql[i + 1] == close) {
                        value += close;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += sql[i++];
            }
            out.push_back({Token::Name, sql.mid(start, i - start), value});
        } else if (c == u'\'') {
            fail("a string literal in the SQL", jet, sql);
        } else if ((c == u'x' || c == u'X') && i + 1 < n && sql[i + 1] == u'\'') {
            fail("a blob literal in the SQL", jet, sql);
        } else if ((c == u'-' && i + 1 < n && sql[i + 1] == u'-') || (c == u'/' && i + 1 < n && sql[i + 1] == u'*')) {
            fail("a comment in the SQL", jet, sql);
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
            fail("a number literal in the SQL", jet, sql);
        } else if (c == u'?') {
            ++i;
            qsizetype digits = i;
            while (i < n && sql[i].isDigit())
                ++i;
            if (i > digits) {
                bool ok = false;
                const qsizetype index = sql.mid(digits, i - digits).toLongLong(&ok);
                if (!ok || index < 1)
                    fail("a bad numbered placeholder", jet, sql);
                largestParam = std::max(largestParam, index);
            } else {
                ++largestParam;
            }
            out.push_back({Token::Param, sql.mid(start, i - start), {}});
        } else if ((c == u':' || c == u'@' || c == u'$' || c == u'#') && i + 1 < n && isIdentChar(sql[i + 1])) {
            fail("a named parameter in the SQL (left unbound)", jet, sql);
        } else if (isIdentStart(c)) {
            while (i < n && isIdentChar(sql[i]))
                ++i;
            out.push_back({Token::Word, sql.mid(start, i - start), {}});
        } else if (c == u';') {
            ++i;
            while (i < n && sql[i].isSpace())
                ++i;
            if (i < n)
                fail("a second statement in the SQL", jet, sql);
            out.push_back({Token::Other, QStringLiteral(";"), {}});
        } else {
            ++i;
            out.push_back({Token::Other, QString(c), {}});
        }
    }
    return out;
}

// Checks a translation; the tokens are returned for comparison.
std::vector<Token> checkTranslated(const dao::jet::Translated& t, const QString& jet)
{
    qsizetype largest = 0;
    std::vector<Token> toks = tokens(t.sql, jet, largest);
    if (largest != t.params.size())
        fail("placeholders and bound values differ in number", jet, t.sql);
    return toks;
}

enum class Form { Statement, Criterion };

std::optional<dao::jet::Translated> translate(Form form, const QString& jet, const QVariantList& callers = {})
{
    try {
        return form == Form::Statement ? dao::jet::translate(jet, callers)
                                       : dao::jet::translateCriterion(jet, callers);
    } catch (const dao::Error&) {
        return std::nullopt;
    } catch (const std::exception& e) {
        fail(e.what(), jet);
    } catch (...) {
        fail("an exception that is not dao::Error", jet);
    }
}

// The tokens without the quoted names, which a comparison treats apart.
bool sameShape(const std::vector<Token>& a, const std::vector<Token>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind)
            return false;
        if (a[i].kind != Token::Name && a[i].text.compare(b[i].text, Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

// A Jet literal holding `content`, in `quote` quotes (doubled inside).
QString literal(const QString& content, QChar quote)
{
    QString doubled = content;
    doubled.replace(quote, QString(2, quote));
    return quote + doubled + quote;
}

// A query with a literal of any content translates, and its SQL is that of a plain literal.
void checkLiteral(Form form, const QString& before, const QString& content, QChar quote, const QString& after,
                  bool valueKept)
{
    const QString plainJet = before + literal(QStringLiteral("x"), quote) + after;
    const QString jet = before + literal(content, quote) + after;
    const std::optional<dao::jet::Translated> plain = translate(form, plainJet);
    if (!plain)
        fail("a plain query does not translate", plainJet);
    const std::optional<dao::jet::Translated> t = translate(form, jet);
    if (!t)
        fail("a literal with this content does not translate", jet);
    const std::vector<Token> a = checkTranslated(*plain, plainJet);
    const std::vector<Token> b = checkTranslated(*t, jet);
    if (t->sql != plain->sql || !sameShape(a, b))
        fail("the literal's content changed the SQL", jet, t->sql + QStringLiteral("  vs  ") + plain->sql);
    if (t->params.size() != plain->params.size())
        fail("the literal's content changed the bound values", jet, t->sql);
    if (valueKept && !t->params.contains(QVariant(content)))
        fail("the literal's content is not among the bound values", jet, t->sql);
}

// A bracketed name of any content (no brackets in it) is one quoted name in the SQL.
void checkName(const QString& name)
{
    const QString plainJet = QStringLiteral("Select * from [x] order by [y]");
    const QString jet = QStringLiteral("Select * from [") + name + QStringLiteral("] order by [y]");
    const std::optional<dao::jet::Translated> plain = translate(Form::Statement, plainJet);
    if (!plain)
        fail("a plain query does not translate", plainJet);
    const std::optional<dao::jet::Translated> t = translate(Form::Statement, jet);
    if (!t)
        return;  // a name Jet would refuse may be refused (dao::Error)
    const std::vector<Token> a = checkTranslated(*plain, plainJet);
    const std::vector<Token> b = checkTranslated(*t, jet);
    if (!sameShape(a, b))
        fail("a bracketed name changed the shape of the SQL", jet, t->sql);
    bool found = false;
    for (const Token& tok : b)
        found = found || (tok.kind == Token::Name && tok.value == name);
    if (!found)
        fail("the bracketed name is not one quoted name in the SQL", jet, t->sql);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    // Any text: translated or refused, and what is translated holds no pasted value.
    for (Form form : {Form::Statement, Form::Criterion}) {
        if (const auto t = translate(form, text))
            checkTranslated(*t, text);
        const QVariantList callers{QVariant(7), QVariant(QStringLiteral("a'b"))};
        if (const auto t = translate(form, text, callers)) {
            checkTranslated(*t, text);
            // Each placeholder binds the value of its place: the caller's values come in their order
            // among the literals of the text.
            qsizetype next = 0;
            for (const QVariant& v : t->params)
                if (next < callers.size() && v == callers[next])
                    ++next;
            if (next != callers.size())
                fail("the caller's values are not bound in their order", text, t->sql);
        }
    }

    // The input as the content of literals and as a name.
    QString content = text;
    content.remove(QChar(0));
    checkLiteral(Form::Statement, QStringLiteral("select * from utenti where [nominativo]="), content, u'\'',
                 QStringLiteral(" order by [nominativo]"), true);
    checkLiteral(Form::Statement, QStringLiteral("select * from utenti where [nominativo]="), content, u'"', {}, true);
    checkLiteral(Form::Criterion, QStringLiteral("[nominativo] like "), content, u'\'', {}, false);
    checkLiteral(Form::Statement, QStringLiteral("select * from ComuniMeteo where [Comune] like"), content, u'\'',
                 QStringLiteral(" and [Attivo]=True"), false);
    QString name = content;
    name.remove(u'[').remove(u']');
    if (!name.isEmpty())
        checkName(name);
    return 0;
}
