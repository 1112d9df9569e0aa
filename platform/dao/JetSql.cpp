// Jet SQL -> SQLite SQL. The text is cut into tokens first (names, literals, dates, operators),
// then written out token by token with every literal replaced by a placeholder, and finally the
// `a like b` operations are rewritten into calls of jetlike(a, b).
#include "platform/dao/JetSql.h"
#include "platform/dao/Dao.h"
#include "platform/dao/DaoInternal.h"

#include <QHash>
#include <QSet>
#include <vector>

namespace dao::jet {

namespace {

using dao::detail::quoteName;

// Translates Jet SQL into SQLite SQL in which every literal, Yes/No word and "?" is a bound
// parameter, and implements Jet's LIKE matching and the JET collation. lex cuts the text into
// tokens. Translator writes them one by one, with a clause context (saved across parentheses) that
// decides where names get COLLATE JET or BINARY and which names count as FROM tables. It then
// turns LIKE into jetlike(...) calls and collates SELECT DISTINCT lists. translateSelect uses the
// facts gathered about the outermost statement to add rowid to a simple one-table select. Every
// syntax failure raises Error::SyntaxError.
[[noreturn]] void syntaxError(const QString& text, const QString& detail)
{
    throw Error(Error::SyntaxError,
                QStringLiteral("Errore di sintassi nell'espressione della query '%1' (%2).").arg(text, detail));
}

// Word is an unbracketed word (keyword, name or function), Name a [bracketed] name, Str, Num and
// Date the literals, Param a "?" mark, Op an operator or punctuation.
enum class T { Word, Name, Str, Num, Date, Param, Op };

struct Tok {
    T kind;
    QString text;      // word, name or operator as written
    QVariant value;    // literals
};

bool isWordStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

namespace detail {
// A date written as month/day/year (monthFirst: the order of Jet's #...# literals) or day/month/year
// (the Italian order of texts converted to dates); a first number that cannot be a month (or day)
// swaps the two, as Jet does. Year-month-day is recognised by its four-digit year. "/", "-" or "."
// separate the parts; a time h:n[:s] [AM|PM] may follow (after a blank or "T"); a time alone stands
// on 30 December 1899.
bool parseDateText(const QString& text, bool monthFirst, QDateTime* out)
{
    QString s = text.trimmed();
    // "yyyy-MM-ddThh:mm" (a dash at 4 marks the year-first form) gets a blank for its T, so it
    // splits like "yyyy-MM-dd hh:mm".
    if (s.size() > 10 && s[10] == u'T' && s[4] == u'-')
        s[10] = u' ';
    const QStringList parts = s.simplified().split(u' ', Qt::SkipEmptyParts);
    QDate date(1899, 12, 30);
    QTime time(0, 0, 0);
    bool haveDate = false, haveTime = false;
    int pmShift = -1;   // -1 none, 0 AM, 12 PM
    for (const QString& part : parts) {
        const QString up = part.toUpper();
        if (up == u"AM" || up == u"PM") {
            // AM or PM is taken only after a time and only once; "AM 10:00" fails because no time
            // has been read yet.
            if (!haveTime || pmShift != -1)
                return false;
            pmShift = up == u"PM" ? 12 : 0;
        } else if (part.contains(u':')) {
            if (haveTime)
                return false;
            const QStringList hms = part.split(u':');
            if (hms.size() < 2 || hms.size() > 3)
                return false;
            int v[3] = {0, 0, 0};
            // Each of the two or three parts must be a whole number; QTime then rejects a value
            // out of range, so "25:00" or "10:61" fails at the validity check.
            for (int k = 0; k < hms.size(); ++k) {
                bool ok = false;
                v[k] = hms[k].toInt(&ok);
                if (!ok || hms[k].isEmpty())
                    return false;
            }
            time = QTime(v[0], v[1], v[2]);
            if (!time.isValid())
                return false;
            haveTime = true;
        } else {
            if (haveDate)
                return false;
            // The separators are tried in this order, and a part that gives three pieces under
            // none of them is not a date.
            QStringList dmy = part.split(u'/');
            if (dmy.size() != 3)
                dmy = part.split(u'-');
            if (dmy.size() != 3)
                dmy = part.split(u'.');
            if (dmy.size() != 3)
                return false;
            int n[3];
            for (int k = 0; k < 3; ++k) {
                bool ok = false;
                n[k] = dmy[k].toInt(&ok);
                if (!ok || dmy[k].isEmpty())
                    return false;
            }
            int y, m, d;
            // A four-digit first piece means year-month-day whatever monthFirst says: "2012-03-04"
            // is 4 March 2012.
            if (dmy[0].size() == 4) {
                y = n[0]; m = n[1]; d = n[2];
            } else {
                if (monthFirst) { m = n[0]; d = n[1]; } else { d = n[0]; m = n[1]; }
                y = n[2];
                // Month first, "13/2/2012" gives m=13, d=2, which swap into 13 February 2012; when
                // both exceed 12, QDate rejects the date.
                if (m > 12 && d <= 12)
                    std::swap(m, d);
                // A year of one or two digits: 0 to 29 falls in the 2000s, 30 to 99 in the 1900s
                // ("1/2/29" is 2029, "1/2/30" is 1930); a longer year stays as written.
                if (dmy[2].size() <= 2)
                    y += y < 30 ? 2000 : 1900;
            }
            date = QDate(y, m, d);
            if (!date.isValid())
                return false;
            haveDate = true;
        }
    }
    if (!haveDate && !haveTime)
        return false;
    if (pmShift >= 0) {
        int h = time.hour();
        if (h < 1 || h > 12)
            return false;
        // The hour is converted from twelve-hour form: 12 AM gives 0, 12 PM gives 12, and 1 PM
        // gives 13.
        h = (h % 12) + pmShift;
        time = QTime(h, time.minute(), time.second());
    }
    *out = wallClock(date, time);
    return true;
}
} // namespace detail

namespace {

// Each token is taken whole at the position i points to. A failure names the whole source text.
std::vector<Tok> lex(const QString& s)
{
    std::vector<Tok> toks;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'[') {
            // A bracketed name runs to the first "]" after it, with no escape, so a name cannot
            // hold "]".
            const qsizetype j = s.indexOf(u']', i + 1);
            if (j < 0)
                syntaxError(s, QStringLiteral("parentesi quadra non chiusa"));
            const QString name = s.mid(i + 1, j - i - 1);
            if (name.trimmed().isEmpty())
                syntaxError(s, QStringLiteral("nome vuoto"));
            toks.push_back({T::Name, name, {}});
            i = j + 1;
        } else if (c == u'\'' || c == u'"') {
            QString text;
            qsizetype j = i + 1;
            bool closed = false;
            while (j < n) {
                if (s[j] == c) {
                    // Inside a literal, its own quote doubled stands for one quote ('it''s' gives
                    // it's). The other kind of quote stands for itself.
                    if (j + 1 < n && s[j + 1] == c) {
                        text += c;
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                text += s[j++];
            }
            if (!closed)
                syntaxError(s, QStringLiteral("stringa non terminata"));
            toks.push_back({T::Str, QString(), text});
            i = j;
        } else if (c == u'#') {
            const qsizetype j = s.indexOf(u'#', i + 1);
            if (j < 0)
                syntaxError(s, QStringLiteral("data non terminata"));
            QDateTime when;
            // The text between the hashes is read month first, and the Date token holds its stored
            // text, bound like any other literal.
            if (!detail::parseDateText(s.mid(i + 1, j - i - 1), true, &when))
                syntaxError(s, QStringLiteral("data non valida"));
            toks.push_back({T::Date, QString(), storedDateText(when)});
            i = j + 1;
        } else if (isAsciiDigit(c) || (c == u'.' && i + 1 < n && isAsciiDigit(s[i + 1]))) {
            qsizetype j = i;
            bool real = false;
            while (j < n && isAsciiDigit(s[j]))
                ++j;
            if (j < n && s[j] == u'.') {
                real = true;
                ++j;
                while (j < n && isAsciiDigit(s[j]))
                    ++j;
            }
            // An exponent is taken only when digits follow it. In "1e" the e stays unread and the
            // check below rejects the number.
            if (j < n && (s[j] == u'e' || s[j] == u'E')) {
                qsizetype k = j + 1;
                if (k < n && (s[k] == u'+' || s[k] == u'-'))
                    ++k;
                if (k < n && isAsciiDigit(s[k])) {
                    real = true;
                    j = k;
                    while (j < n && isAsciiDigit(s[j]))
                        ++j;
                }
            }
            // "12abc" is rejected rather than read as a number followed by a word.
            if (j < n && isWordChar(s[j]))
                syntaxError(s, QStringLiteral("numero non valido"));
            const QString text = s.mid(i, j - i);
            QVariant v;
            bool ok = false;
            // A whole number that fits an int is an int, a larger one a qlonglong. One that
            // overflows qlonglong, or that has a point or exponent, is read as a double.
            if (!real) {
                const qlonglong ll = text.toLongLong(&ok);
                if (ok)
                    v = (ll >= INT_MIN && ll <= INT_MAX) ? QVariant(int(ll)) : QVariant(ll);
            }
            if (!ok) {
                v = text.toDouble(&ok);
                if (!ok)
                    syntaxError(s, QStringLiteral("numero non valido"));
            }
            toks.push_back({T::Num, text, v});
            i = j;
        } else if (isWordStart(c)) {
            qsizetype j = i;
            while (j < n && isWordChar(s[j]))
                ++j;
            toks.push_back({T::Word, s.mid(i, j - i), {}});
            i = j;
        } else if (c == u'?') {
            toks.push_back({T::Param, QStringLiteral("?"), {}});
            ++i;
        } else {
            const QString two = s.mid(i, 2);
            // The two-character operators are tried first, so "<>" is one token and not "<" then
            // ">".
            if (two == u"<>" || two == u"<=" || two == u">=") {
                toks.push_back({T::Op, two, {}});
                i += 2;
            } else if (QStringView(u"=<>+-*/&(),.;!").contains(c)) {
                // "!" as in Table!Field is written as ".".
                toks.push_back({T::Op, c == u'!' ? QStringLiteral(".") : QString(c), {}});
                ++i;
            } else {
                syntaxError(s, QStringLiteral("carattere non valido '%1'").arg(c));
            }
        }
    }
    return toks;
}

// One piece of the SQLite text being written.
struct Out {
    // Each piece keeps its kind so that rewriteLike and rewriteDistinct can find operands,
    // parentheses and list items after the text is written.
    enum K { Kw, Op, Ident, Func, Param, Collate, Like, Open, Close, Concat, Dot, Comma } k;
    QString sql;
    QVariant value;   // Param
};

class Translator {
public:
    // The clause being written decides what a name does: in From it may count as a table, in
    // Compare it gets a collation.
    enum Ctx { Plain, SelectList, From, Compare, Set, Values, Into };

    Translator(const QString& src, const QVariantList& caller, Ctx start)
        : src_(src), caller_(caller), ctx_(start) {}

    void run()
    {
        toks_ = lex(src_);
        for (i_ = 0; i_ < toks_.size(); ++i_)
            step();
        if (!stack_.empty())
            syntaxError(src_, QStringLiteral("parentesi non chiusa"));
        // Every caller value must be taken by a "?": two marks with three values fail.
        if (used_ != caller_.size())
            syntaxError(src_, QStringLiteral("parametri in eccesso"));
        rewriteLike();
        rewriteDistinct();
    }

    // The pieces are joined by blanks. Parameters are collected in the order their pieces stand,
    // which stays the order of the "?" marks in the SQL, and the TOP value comes last with its
    // LIMIT.
    Translated assemble() const
    {
        Translated t;
        QStringList words;
        for (const Out& o : out_) {
            words << o.sql;
            if (o.k == Out::Param)
                t.params << o.value;
        }
        if (hasLimit_) {
            words << QStringLiteral("LIMIT ?");
            t.params << limit_;
        }
        t.sql = words.join(u' ');
        return t;
    }

    // Facts about the outermost statement.
    QString statement;
    // fromTable and fromItems hold the first table of the outermost FROM and the number of its
    // tables. notSimple is set at top level by DISTINCT, GROUP BY, HAVING, UNION, a join, or a
    // comma or parenthesis in FROM. selectListAt is the index in out_ where the select list
    // starts.
    QString fromTable;
    int fromItems = 0;
    bool notSimple = false;
    bool orderBy = false;
    int selectListAt = -1;
    std::vector<Out> out_;

private:
    const Tok* peek(size_t ahead = 1) const
    {
        return i_ + ahead < toks_.size() ? &toks_[i_ + ahead] : nullptr;
    }
    static bool isOp(const Tok* t, QStringView op) { return t && t->kind == T::Op && t->text == op; }
    static bool isWord(const Tok* t, QStringView w)
    {
        return t && t->kind == T::Word && t->text.compare(w, Qt::CaseInsensitive) == 0;
    }
    // True outside every parenthesis, that is, in the outermost statement.
    bool top() const { return stack_.empty(); }
    void put(Out::K k, const QString& sql, const QVariant& v = {}) { out_.push_back({k, sql, v}); }
    void putParam(const QVariant& v) { put(Out::Param, QStringLiteral("?"), v); }

    void step()
    {
        const Tok& t = toks_[i_];
        if (awaitList_) {
            // The select list starts at the first token after SELECT that is not DISTINCT,
            // DISTINCTROW, ALL or TOP n. "SELECT DISTINCT a" records 2, the index a will take.
            const bool modifier = t.kind == T::Word
                && (isWord(&t, u"DISTINCT") || isWord(&t, u"DISTINCTROW") || isWord(&t, u"ALL")
                    || (isWord(&t, u"TOP") && peek() && peek()->kind == T::Num));
            if (!modifier) {
                selectListAt = int(out_.size());
                awaitList_ = false;
            }
        }
        switch (t.kind) {
        case T::Str:
        case T::Num:
        case T::Date:
            putParam(t.value);
            break;
        case T::Param:
            // Each "?" takes the next caller value in order.
            if (used_ >= caller_.size())
                syntaxError(src_, QStringLiteral("parametri insufficienti"));
            putParam(caller_[used_++]);
            break;
        case T::Name:
            identifier(t.text);
            break;
        case T::Word:
            word(t);
            break;
        case T::Op:
            op(t);
            break;
        }
    }

    void identifier(const QString& name)
    {
        put(Out::Ident, quoteName(name));
        const bool qualifier = isOp(peek(), u".");
        // In the outermost FROM, a name not followed by "." is a table unless it follows AS or
        // another name, as an alias does: "FROM [A] a" counts one table, A.
        if (ctx_ == From && top() && !qualifier) {
            const bool afterAlias = out_.size() >= 2 && out_[out_.size() - 2].k == Out::Kw
                && out_[out_.size() - 2].sql == u"AS";
            const bool afterTable = out_.size() >= 2 && out_[out_.size() - 2].k == Out::Ident;
            if (!afterAlias && !afterTable) {
                if (++fromItems == 1)
                    fromTable = name;
            }
        }
        // Only the last part of a dotted name gets the collation: in "T.f = 'x'", f gets it.
        if (ctx_ == Compare && !qualifier)
            put(Out::Collate, comparedWithDate() ? QStringLiteral("COLLATE BINARY") : QStringLiteral("COLLATE JET"));
    }

    // A name compared by = or <> with a date and nothing else (a #m/d/y# literal or a bound QDate
    // or QDateTime) is compared byte for byte. The bound text decides that this finds the JET
    // rule's rows, whatever a row holds (another form of the day, letters, wide digits): we write
    // it (storedDateText: "yyyy-MM-dd hh:mm:ss", digits, '-', ':' and a blank), and the rule holds
    // two texts equal only when they are as long and each pair of units is the same once case is
    // folded; these characters have no case, so the one text equal to the bound one is itself,
    // byte for byte. SQLite so finds the rows without calling the collation on every row (the day
    // filter over a million calls). BINARY, not no collation at all: a column declared with
    // another collation (NOCASE, RTRIM) must not lend it to the comparison.
    bool comparedWithDate() const
    {
        // Only = and <> qualify; "<" or LIKE against a date still uses JET.
        if (!isOp(peek(), u"=") && !isOp(peek(), u"<>"))
            return false;
        const Tok* value = peek(2);
        bool date = value && value->kind == T::Date;
        // used_ is the index of the next caller value, the one this "?" will take.
        if (value && value->kind == T::Param && used_ < caller_.size()) {
            const int type = caller_[used_].typeId();
            date = type == QMetaType::QDate || type == QMetaType::QDateTime;
        }
        if (!date)
            return false;
        // The date is the whole right operand only when what follows it binds more loosely than
        // "=" ("[d] = #1/2/2012# + 1" compares with a number).
        const Tok* after = peek(3);
        return !after || isOp(after, u")") || isOp(after, u";") || isWord(after, u"AND") || isWord(after, u"OR")
            || isWord(after, u"ORDER") || isWord(after, u"GROUP") || isWord(after, u"HAVING");
    }

    void keyword(const QString& kw) { put(Out::Kw, kw); }

    void word(const Tok& t)
    {
        const QString up = t.text.toUpper();
        const Tok* next = peek();
        // Jet's true is -1 and false 0, both bound as numbers.
        if (up == u"TRUE" || up == u"YES") { putParam(-1); return; }
        if (up == u"FALSE" || up == u"NO") { putParam(0); return; }
        if (up == u"NULL") { keyword(up); return; }
        if (up == u"SELECT") {
            keyword(up);
            if (top()) {
                // Only the first SELECT at top level names the statement. Every SELECT, including
                // one in a sub-query, starts a select list.
                if (statement.isEmpty()) {
                    statement = up;
                    awaitList_ = true;
                }
            }
            ctx_ = SelectList;
            return;
        }
        if (up == u"DISTINCTROW")   // one table: the same rows as without it
            return;
        if (up == u"DISTINCT") {
            if (top()) notSimple = true;
            keyword(up);
            return;
        }
        // TOP n right after SELECT or DISTINCT becomes "LIMIT ?" at the end of the text. It is
        // allowed once, in the outermost statement, with a whole number and without PERCENT. The
        // extra step skips the number so it is not bound as well.
        if (up == u"TOP" && next && next->kind == T::Num && !out_.empty() && out_.back().k == Out::Kw
            && (out_.back().sql == u"SELECT" || out_.back().sql == u"DISTINCT")) {
            if (!top() || hasLimit_ || next->value.typeId() == QMetaType::Double || isWord(peek(2), u"PERCENT"))
                syntaxError(src_, QStringLiteral("TOP non supportato qui"));
            hasLimit_ = true;
            limit_ = next->value;
            ++i_;
            return;
        }
        if (up == u"FROM") { ctx_ = From; keyword(up); return; }
        if (up == u"WHERE" || up == u"ON") { ctx_ = Compare; keyword(up); return; }
        if (up == u"HAVING") { if (top()) notSimple = true; ctx_ = Compare; keyword(up); return; }
        // GROUP BY makes the query not simple, while ORDER BY is only noted; both put the names
        // that follow under the collation.
        if (up == u"ORDER" || up == u"GROUP") {
            if (!isWord(next, u"BY"))
                syntaxError(src_, QStringLiteral("BY mancante"));
            if (top()) {
                if (up == u"ORDER") orderBy = true; else notSimple = true;
            }
            ctx_ = Compare;
            keyword(up);
            return;
        }
        if (up == u"UNION") { if (top()) notSimple = true; keyword(up); return; }
        // LEFT and RIGHT are keywords only before JOIN or OUTER; otherwise they are a function
        // such as Left(...) or a name.
        if (up == u"JOIN" || up == u"INNER" || up == u"OUTER"
            || ((up == u"LEFT" || up == u"RIGHT") && (isWord(next, u"JOIN") || isWord(next, u"OUTER")))) {
            if (top()) notSimple = true;
            ctx_ = From;
            keyword(up);
            return;
        }
        if (up == u"DELETE") {
            if (top() && statement.isEmpty()) statement = up;
            keyword(up);
            // "Delete * from T" and "Delete T.* from T": SQLite names no columns here.
            if (isOp(peek(), u"*")) {
                ++i_;
            } else if (peek() && (peek()->kind == T::Name || peek()->kind == T::Word) && isOp(peek(2), u".")
                       && isOp(peek(3), u"*")) {
                i_ += 3;
            }
            return;
        }
        // Plain context keeps the table after UPDATE from being collated or counted as a FROM
        // item.
        if (up == u"UPDATE") { if (top() && statement.isEmpty()) statement = up; ctx_ = Plain; keyword(up); return; }
        if (up == u"INSERT") { if (top() && statement.isEmpty()) statement = up; keyword(up); return; }
        if (up == u"SET") { ctx_ = Set; keyword(up); return; }
        if (up == u"VALUES") { ctx_ = Values; keyword(up); return; }
        if (up == u"INTO") { ctx_ = Into; keyword(up); return; }
        // Written as a marker; rewriteLike turns it into a call once both operands are written.
        if (up == u"LIKE") { put(Out::Like, up); return; }
        if (up == u"MOD") { put(Out::Op, QStringLiteral("%")); return; }
        static const QSet<QString> plain = {
            QStringLiteral("BY"), QStringLiteral("ASC"), QStringLiteral("DESC"), QStringLiteral("AND"),
            QStringLiteral("OR"), QStringLiteral("NOT"), QStringLiteral("IS"), QStringLiteral("IN"),
            QStringLiteral("BETWEEN"), QStringLiteral("AS"), QStringLiteral("ALL"), QStringLiteral("EXISTS"),
        };
        if (plain.contains(up)) {
            keyword(up);
            return;
        }
        // A word followed by "(" is a function call, and any other word a name.
        if (isOp(next, u"(")) {
            function(t.text);
            return;
        }
        identifier(t.text);
    }

    void function(const QString& name)
    {
        static const QHash<QString, QString> jetNames = {
            {QStringLiteral("UCASE"), QStringLiteral("upper")},
            {QStringLiteral("LCASE"), QStringLiteral("lower")},
            {QStringLiteral("LEN"), QStringLiteral("length")},
        };
        for (QChar c : name)
            if (c.unicode() > 127)
                syntaxError(src_, QStringLiteral("funzione sconosciuta '%1'").arg(name));
        // Three Jet names are renamed; any other name is written in lower case as given, so Left(
        // becomes left(.
        put(Out::Func, jetNames.value(name.toUpper(), name.toLower()));
    }

    void op(const Tok& t)
    {
        const QString& o = t.text;
        if (o == u"(") {
            // The context is saved at "(" and restored at ")". After "WHERE a IN (SELECT b FROM
            // c)", the words that follow are in Compare again.
            stack_.push_back(ctx_);
            if (ctx_ == From && top())
                notSimple = true;   // a sub-query or a join in parentheses
            put(Out::Open, o);
        } else if (o == u")") {
            if (stack_.empty())
                syntaxError(src_, QStringLiteral("parentesi chiusa in eccesso"));
            ctx_ = stack_.back();
            stack_.pop_back();
            put(Out::Close, o);
        } else if (o == u",") {
            if (ctx_ == From && top())
                notSimple = true;
            put(Out::Comma, o);
        } else if (o == u".") {
            put(Out::Dot, o);
        } else if (o == u"&") {
            put(Out::Concat, QStringLiteral("||"));
        } else if (o == u";") {
            // ";" is allowed only as the last token and writes nothing.
            if (i_ + 1 != toks_.size())
                syntaxError(src_, QStringLiteral("testo dopo la fine dell'istruzione"));
        } else {
            put(Out::Op, o);
        }
    }

    // The extent of the operands of LIKE: a name, a parameter, NULL, a function call or a
    // parenthesised expression, or several of these joined by & (which binds tighter than LIKE).
    size_t matchOpen(size_t close) const
    {
        int level = 0;
        for (size_t j = close + 1; j-- > 0;) {
            if (out_[j].k == Out::Close) ++level;
            if (out_[j].k == Out::Open && --level == 0) return j;
        }
        syntaxError(src_, QStringLiteral("LIKE"));
    }
    size_t matchClose(size_t open) const
    {
        int level = 0;
        for (size_t j = open; j < out_.size(); ++j) {
            if (out_[j].k == Out::Open) ++level;
            if (out_[j].k == Out::Close && --level == 0) return j;
        }
        syntaxError(src_, QStringLiteral("LIKE"));
    }
    // Returns the first piece of the operand that ends at j. A trailing COLLATE is stepped over, a
    // ")" goes back to its "(" and the function name before it, and a dotted name goes back to its
    // first part.
    size_t primaryBack(size_t j) const
    {
        if (out_[j].k == Out::Collate) {
            if (j == 0) syntaxError(src_, QStringLiteral("LIKE"));
            --j;
        }
        switch (out_[j].k) {
        case Out::Close: {
            size_t k = matchOpen(j);
            if (k > 0 && out_[k - 1].k == Out::Func) --k;
            return k;
        }
        case Out::Ident:
            while (j >= 2 && out_[j - 1].k == Out::Dot && out_[j - 2].k == Out::Ident)
                j -= 2;
            return j;
        case Out::Param:
            return j;
        case Out::Kw:
            if (out_[j].sql == u"NULL") return j;
            [[fallthrough]];
        default:
            syntaxError(src_, QStringLiteral("operando di LIKE non valido"));
        }
    }
    // Returns the last piece of the operand that starts at j. A name keeps the COLLATE piece that
    // follows it.
    size_t primaryForward(size_t j) const
    {
        if (j >= out_.size())
            syntaxError(src_, QStringLiteral("modello di LIKE mancante"));
        switch (out_[j].k) {
        case Out::Open:
            return matchClose(j);
        case Out::Func:
            if (j + 1 < out_.size() && out_[j + 1].k == Out::Open) return matchClose(j + 1);
            break;
        case Out::Ident:
            while (j + 2 < out_.size() && out_[j + 1].k == Out::Dot && out_[j + 2].k == Out::Ident)
                j += 2;
            if (j + 1 < out_.size() && out_[j + 1].k == Out::Collate) ++j;
            return j;
        case Out::Param:
            return j;
        case Out::Kw:
            if (out_[j].sql == u"NULL") return j;
            break;
        default:
            break;
        }
        syntaxError(src_, QStringLiteral("modello di LIKE non valido"));
    }

    // In WHERE, "[a] LIKE 'x*'" is written as "a" COLLATE JET LIKE ? and becomes jetlike ( "a"
    // COLLATE JET , ? ). A NOT before LIKE goes before the call, and & joins several operands into
    // one: "[a] & [b] LIKE ?" passes "a" || "b" as the text.
    void rewriteLike()
    {
        for (size_t L = 0; L < out_.size(); ++L) {
            if (out_[L].k != Out::Like)
                continue;
            size_t leftEnd = L;
            bool negate = false;
            if (leftEnd > 0 && out_[leftEnd - 1].k == Out::Kw && out_[leftEnd - 1].sql == u"NOT") {
                negate = true;
                --leftEnd;
            }
            if (leftEnd == 0)
                syntaxError(src_, QStringLiteral("operando di LIKE mancante"));
            size_t leftStart = primaryBack(leftEnd - 1);
            // The piece before the operand is a Concat, and the one before that ends the previous
            // operand.
            while (leftStart >= 2 && out_[leftStart - 1].k == Out::Concat)
                leftStart = primaryBack(leftStart - 2);
            size_t rightEnd = primaryForward(L + 1);
            while (rightEnd + 2 < out_.size() && out_[rightEnd + 1].k == Out::Concat)
                rightEnd = primaryForward(rightEnd + 2);

            std::vector<Out> call;
            if (negate)
                call.push_back({Out::Kw, QStringLiteral("NOT"), {}});
            call.push_back({Out::Func, QStringLiteral("jetlike"), {}});
            call.push_back({Out::Open, QStringLiteral("("), {}});
            call.insert(call.end(), out_.begin() + leftStart, out_.begin() + leftEnd);
            call.push_back({Out::Comma, QStringLiteral(","), {}});
            call.insert(call.end(), out_.begin() + L + 1, out_.begin() + rightEnd + 1);
            call.push_back({Out::Close, QStringLiteral(")"), {}});
            out_.erase(out_.begin() + leftStart, out_.begin() + rightEnd + 1);
            out_.insert(out_.begin() + leftStart, call.begin(), call.end());
            // Scanning resumes after the last piece of the call.
            L = leftStart + call.size() - 1;
        }
    }

    // SELECT DISTINCT takes two rows as one when they are equal under the JET rule, as a WHERE
    // does: each item of its list gets COLLATE JET, and keeps the name it had (an item without a
    // name of its own gets its text as its name, which is what SQLite names it without the COLLATE).
    void rewriteDistinct()
    {
        for (size_t s = 0; s + 1 < out_.size(); ++s) {
            if (out_[s].k != Out::Kw || out_[s].sql != u"SELECT" || out_[s + 1].k != Out::Kw
                || out_[s + 1].sql != u"DISTINCT")
                continue;
            std::vector<std::pair<size_t, size_t>> items;
            size_t start = s + 2;
            int depth = 0;
            size_t j = start;
            for (; j < out_.size(); ++j) {
                const Out& o = out_[j];
                if (o.k == Out::Open) {
                    ++depth;
                } else if (o.k == Out::Close) {
                    if (depth-- == 0)
                        break;
                } else if (depth == 0 && o.k == Out::Comma) {
                    items.push_back({start, j});
                    start = j + 1;
                } else if (depth == 0 && o.k == Out::Kw
                           && (o.sql == u"FROM" || o.sql == u"WHERE" || o.sql == u"GROUP" || o.sql == u"ORDER"
                               || o.sql == u"HAVING" || o.sql == u"UNION")) {
                    break;
                }
            }
            items.push_back({start, j});
            for (auto it = items.rbegin(); it != items.rend(); ++it)
                collateItem(it->first, it->second);
        }
    }

    void collateItem(size_t a, size_t b)
    {
        if (a >= b)
            return;
        const Out collate{Out::Collate, QStringLiteral("COLLATE JET"), {}};
        // The pieces of the item run from a up to b, not including b.
        if (out_[b - 1].k == Out::Op && out_[b - 1].sql == u"*")
            return;   // * and T.*: whole rows
        // "expr AS name" gets the collation just before AS.
        if (b - a >= 3 && out_[b - 2].k == Out::Kw && out_[b - 2].sql == u"AS") {
            out_.insert(out_.begin() + (b - 2), collate);
            return;
        }
        // A plain or dotted column gets "COLLATE JET AS" and its last name: "T" . "f" becomes "T"
        // . "f" COLLATE JET AS "f".
        bool column = out_[a].k == Out::Ident;
        for (size_t k = a + 1; column && k < b; k += 2)
            column = k + 1 < b && out_[k].k == Out::Dot && out_[k + 1].k == Out::Ident;
        QString name;
        if (column) {
            name = out_[b - 1].sql;
        } else {
            QStringList words;
            for (size_t k = a; k < b; ++k)
                words << out_[k].sql;
            name = quoteName(words.join(u' '));
        }
        const Out tail[] = {collate, {Out::Kw, QStringLiteral("AS"), {}}, {Out::Ident, name, {}}};
        out_.insert(out_.begin() + b, std::begin(tail), std::end(tail));
    }

    const QString& src_;
    const QVariantList& caller_;
    Ctx ctx_;
    std::vector<Ctx> stack_;
    std::vector<Tok> toks_;
    size_t i_ = 0;
    qsizetype used_ = 0;
    bool awaitList_ = false;
    bool hasLimit_ = false;
    QVariant limit_;
};

// ---- LIKE ----

struct PatternElem {
    // Lit compares one character after case folding, Any is "*", One is "?", Digit is "#" (an
    // ASCII digit), and Class is a bracket list of ranges.
    enum K { Lit, Any, One, Digit, Class } k;
    QChar c = {};
    bool negate = false;
    std::vector<std::pair<QChar, QChar>> ranges;
};

std::vector<PatternElem> compilePattern(const QString& p)
{
    std::vector<PatternElem> out;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (c == u'*') {
            // A run of stars collapses into one Any.
            if (out.empty() || out.back().k != PatternElem::Any)
                out.push_back({PatternElem::Any, {}, false, {}});
        } else if (c == u'?') {
            out.push_back({PatternElem::One, {}, false, {}});
        } else if (c == u'#') {
            out.push_back({PatternElem::Digit, {}, false, {}});
        } else if (c == u'[') {
            const qsizetype close = p.indexOf(u']', i + 1);
            if (close < 0) {   // no closing bracket: the bracket stands for itself
                out.push_back({PatternElem::Lit, c, false, {}});
                continue;
            }
            QStringView body = QStringView(p).mid(i + 1, close - i - 1);
            i = close;
            if (body.isEmpty())   // "[]" matches the empty string
                continue;
            PatternElem e{PatternElem::Class, {}, false, {}};
            // "!" negates only when more follows: "[!]" is a class that holds "!".
            if (body.size() > 1 && body[0] == u'!') {
                e.negate = true;
                body = body.mid(1);
            }
            for (qsizetype k = 0; k < body.size(); ++k) {
                // "a-z" is a range. A "-" at the start or end stands for itself, so "[a-]" holds a
                // and "-".
                if (k + 2 < body.size() && body[k + 1] == u'-') {
                    e.ranges.push_back({body[k], body[k + 2]});
                    k += 2;
                } else {
                    e.ranges.push_back({body[k], body[k]});
                }
            }
            out.push_back(e);
        } else {
            out.push_back({PatternElem::Lit, c, false, {}});
        }
    }
    return out;
}

bool inRange(QChar c, QChar lo, QChar hi) { return c >= lo && c <= hi; }

bool elemMatches(const PatternElem& e, QChar c)
{
    switch (e.k) {
    case PatternElem::One: return true;
    case PatternElem::Digit: return isAsciiDigit(c);
    case PatternElem::Lit: return e.c.toCaseFolded() == c.toCaseFolded();
    case PatternElem::Class: {
        bool hit = false;
        for (const auto& [lo, hi] : e.ranges) {
            // A class is tried as written, lower-cased and upper-cased, so "[a-z]" matches "Q".
            if (inRange(c, lo, hi) || inRange(c.toLower(), lo.toLower(), hi.toLower())
                || inRange(c.toUpper(), lo.toUpper(), hi.toUpper())) {
                hit = true;
                break;
            }
        }
        return hit != e.negate;
    }
    case PatternElem::Any: break;
    }
    return false;
}

// On a mismatch, the last star takes one more character and matching restarts after it. "a*c" on
// "abc": the star first takes nothing, b fails against c, then the star takes b and c matches.
// Empty text matches only a pattern of stars or nothing.
bool matchCompiled(QStringView text, const std::vector<PatternElem>& pat)
{
    // Every element but * takes exactly one character, so the classic star back-tracking is exact.
    size_t p = 0, t = 0;
    size_t starP = SIZE_MAX, starT = 0;
    const size_t n = size_t(text.size());
    while (t < n) {
        if (p < pat.size() && pat[p].k == PatternElem::Any) {
            starP = p++;
            starT = t;
        } else if (p < pat.size() && elemMatches(pat[p], text[t])) {
            ++p;
            ++t;
        } else if (starP != SIZE_MAX) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pat.size() && pat[p].k == PatternElem::Any)
        ++p;
    return p == pat.size();
}

// ---- collation ----

QChar foldChar(QChar c)
{
    // A case-folded character from U+00C0 on that has a canonical decomposition is replaced by its
    // first part, folded, so É and é both become e.
    QChar f = c.toCaseFolded();
    if (f.unicode() >= 0xC0 && f.decompositionTag() == QChar::Canonical) {
        const QString d = f.decomposition();
        if (!d.isEmpty())
            f = d[0].toCaseFolded();
    }
    return f;
}

// Symbols sort before digits, and digits before letters.
int weightClass(QChar c)
{
    if (c.isLetter()) return 2;
    if (c.isDigit()) return 1;
    return 0;
}

} // namespace

Translated translate(const QString& jetSql, const QVariantList& callerParams)
{
    // Starts in Plain context: names get no collation until WHERE, ON, HAVING, ORDER BY or GROUP
    // BY.
    Translator t(jetSql, callerParams, Translator::Plain);
    t.run();
    return t.assemble();
}

Translated translateCriterion(const QString& jetCriterion, const QVariantList& callerParams)
{
    // Starts in Compare context so that the bare names of a criterion are collated. A criterion
    // holding SELECT, DELETE, UPDATE or INSERT is rejected.
    Translator t(jetCriterion, callerParams, Translator::Compare);
    t.run();
    if (!t.statement.isEmpty())
        syntaxError(jetCriterion, QStringLiteral("criterio non valido"));
    return t.assemble();
}

Query translateSelect(const QString& jetSelect, const QVariantList& callerParams)
{
    Translator t(jetSelect, callerParams, Translator::Plain);
    t.run();
    if (t.statement != u"SELECT")
        syntaxError(jetSelect, QStringLiteral("non è una query di selezione"));
    Query q;
    // For a simple one-table select, rowid becomes the first column, and rowid orders the rows or
    // breaks the ties of the given order. "SELECT a FROM T" becomes SELECT rowid , "a" FROM "T"
    // ORDER BY rowid.
    if (!t.notSimple && t.fromItems == 1 && t.selectListAt >= 0) {
        q.baseTable = t.fromTable;
        auto at = t.out_.begin() + t.selectListAt;
        at = t.out_.insert(at, {Out::Comma, QStringLiteral(","), {}});
        t.out_.insert(at, {Out::Kw, QStringLiteral("rowid"), {}});
        if (t.orderBy) {
            t.out_.push_back({Out::Comma, QStringLiteral(","), {}});
            t.out_.push_back({Out::Kw, QStringLiteral("rowid"), {}});
        } else {
            t.out_.push_back({Out::Kw, QStringLiteral("ORDER BY rowid"), {}});
            q.storedOrder = true;
        }
    }
    static_cast<Translated&>(q) = t.assemble();
    return q;
}

bool isQueryText(const QString& source)
{
    // Leading parentheses are skipped, and "select" must end the text or be followed by a
    // character that cannot continue a word: "(SELECT ..." is a query, "selection" is not.
    QString s = source.trimmed();
    while (s.startsWith(u'('))
        s = s.mid(1).trimmed();
    return s.startsWith(QStringLiteral("select"), Qt::CaseInsensitive)
        && (s.size() == 6 || !isWordChar(s[6]));
}

bool likeMatch(const QString& text, const QString& pattern)
{
    return matchCompiled(text, compilePattern(pattern));
}

// Used by the registered jetlike(): the compiled pattern is kept by SQLite between the rows of
// one statement.
namespace detail {
struct CompiledPattern {
    std::vector<PatternElem> elems;
};
// The matcher is handed back as an opaque pointer that freeLikePattern deletes.
void* compileLikePattern(const QString& pattern) { return new CompiledPattern{compilePattern(pattern)}; }
void freeLikePattern(void* p) { delete static_cast<CompiledPattern*>(p); }
bool matchLikePattern(void* p, QStringView text) { return matchCompiled(text, static_cast<CompiledPattern*>(p)->elems); }
} // namespace detail

QString collationKey(const QString& text)
{
    // Each character is replaced by its foldChar, so texts that differ only in case or accents
    // share a key.
    QString key;
    key.reserve(text.size());
    for (QChar c : text)
        key += foldChar(c);
    return key;
}

// The first pass compares folded characters, by class and then by code. A tie is then broken by
// length, and a last tie by case-folded characters, where accents count. "a" against "1" gives 1;
// "é" against "e" ties on the first pass and gives 1 on the last; "Ab" against "ab" gives 0.
int collationCompare(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QChar fa = foldChar(a[i]), fb = foldChar(b[i]);
        if (fa != fb) {
            const int wa = weightClass(fa), wb = weightClass(fb);
            if (wa != wb)
                return wa < wb ? -1 : 1;
            return fa.unicode() < fb.unicode() ? -1 : 1;
        }
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ca = a[i].toCaseFolded(), cb = b[i].toCaseFolded();
        if (ca != cb)
            return ca.unicode() < cb.unicode() ? -1 : 1;
    }
    return 0;
}

QString storedDateText(const QDateTime& when)
{
    // Each part is zero-padded: 4 March 2012 at 9:05 gives "2012-03-04 09:05:00".
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(when.date().year(), 4, 10, QLatin1Char('0'))
        .arg(when.date().month(), 2, 10, QLatin1Char('0'))
        .arg(when.date().day(), 2, 10, QLatin1Char('0'))
        .arg(when.time().hour(), 2, 10, QLatin1Char('0'))
        .arg(when.time().minute(), 2, 10, QLatin1Char('0'))
        .arg(when.time().second(), 2, 10, QLatin1Char('0'));
}

} // namespace dao::jet
