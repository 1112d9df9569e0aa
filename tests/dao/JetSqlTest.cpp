// Jet SQL translation, LIKE patterns and the JET collation, without a database.
#include "platform/dao/Dao.h"
#include "platform/dao/JetSql.h"
#include "support/TestMain.h"

#include <QtTest>
#include <algorithm>
#include <random>

using namespace dao;

// Each private slot is a Qt Test case; a slot whose name ends in _data fills a table, and QtTest
// runs the slot of the same name without the suffix once for each row, fetching the columns with
// QFETCH.
class JetSqlTest : public QObject {
    Q_OBJECT
private slots:
    void translate_data();
    void translate();
    void criterion();
    void translateErrors_data();
    void translateErrors();
    void selectCarriesRowid_data();
    void selectCarriesRowid();
    void like_data();
    void like();
    void collationOrder();
    void collationRules();
    void dateTextEqualsOnlyItself();
    void dateSerials();
};

// Columns: the Jet text, the values the caller binds to its own ? marks, the expected output text,
// and the expected parameter list. Every literal in the input leaves a ? in the output and its
// value in the list at that position, so literals and caller values interleave in source order.
void JetSqlTest::translate_data()
{
    QTest::addColumn<QString>("jet");
    QTest::addColumn<QVariantList>("caller");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("params");

    // Bracketed and bare names both come out double-quoted, and each ORDER BY operand gets COLLATE
    // JET so rows sort by the collation rule rather than by code order.
    QTest::newRow("order by name") << "Select * from Utenti order by [nominativo]" << QVariantList{}
        << R"(SELECT * FROM "Utenti" ORDER BY "nominativo" COLLATE JET)" << QVariantList{};
    QTest::newRow("bare names are quoted") << "select * from radio order by NomeRadio desc" << QVariantList{}
        << R"(SELECT * FROM "radio" ORDER BY "NomeRadio" COLLATE JET DESC)" << QVariantList{};
    // LIKE with no blank before the quote still becomes a jetlike call. The pattern is passed on
    // unchanged as a parameter, keeping the Jet wildcards * and ? rather than rewriting them to %
    // and _.
    QTest::newRow("like prefix") << "select * from ComuniMeteo where [Comune] like'ro*' order by [comune]"
        << QVariantList{}
        << R"(SELECT * FROM "ComuniMeteo" WHERE jetlike ( "Comune" COLLATE JET , ? ) ORDER BY "comune" COLLATE JET)"
        << QVariantList{"ro*"};
    // Both ways of negating, NOT before the operand or NOT LIKE, produce the same NOT jetlike
    // form.
    QTest::newRow("not like") << "select a from t where not [a] like 'x*' or [b] not like 'y?'" << QVariantList{}
        << R"(SELECT "a" FROM "t" WHERE NOT jetlike ( "a" COLLATE JET , ? ) OR NOT jetlike ( "b" COLLATE JET , ? ))"
        << QVariantList{"x*", "y?"};
    // & becomes ||, and each name inside the LIKE operand gets its own COLLATE JET. The caller's
    // "*" follows the literal "x" in params because it appears after it in the text.
    QTest::newRow("like on concatenation") << "select * from t where [a] & [b] like 'x' & ?" << QVariantList{"*"}
        << R"(SELECT * FROM "t" WHERE jetlike ( "a" COLLATE JET || "b" COLLATE JET , ? || ? ))"
        << QVariantList{"x", "*"};
    // Equality with a date alone is byte for byte (the rule gives the same rows); an order, or a
    // date inside a larger operand, keeps the rule.
    QTest::newRow("date literal m/d/y") << "Select * from Postazione3 where [DataChiamata]=#03/12/2012#"
        << QVariantList{} << R"(SELECT * FROM "Postazione3" WHERE "DataChiamata" COLLATE BINARY = ?)"
        << QVariantList{"2012-03-12 00:00:00"};
    // A 12-hour time is read as 2:05:09 PM to 14:05:09. The operator is <, so the column keeps
    // COLLATE JET even though the other side is a date.
    QTest::newRow("date literal with time") << "select * from t where [d] < #3/12/2012 2:05:09 PM#"
        << QVariantList{} << R"(SELECT * FROM "t" WHERE "d" COLLATE JET < ?)"
        << QVariantList{"2012-03-12 14:05:09"};
    // 13 cannot be a month, so the literal is read day first: 13/03/2012 gives 2012-03-13, whereas
    // 03/12/2012 above is read month first as March 12.
    QTest::newRow("date literal day above 12") << "select * from t where [d]=#13/03/2012#" << QVariantList{}
        << R"(SELECT * FROM "t" WHERE "d" COLLATE BINARY = ?)" << QVariantList{"2012-03-13 00:00:00"};
    // A QDate bound by the caller stays a QDate in params, yet it selects COLLATE BINARY for =
    // just as a # literal does.
    QTest::newRow("bound day") << "Select * from Postazione1 where [DataChiamata]=?" << QVariantList{QDate(2012, 4, 5)}
        << R"(SELECT * FROM "Postazione1" WHERE "DataChiamata" COLLATE BINARY = ?)"
        << QVariantList{QDate(2012, 4, 5)};
    // <> is treated like = for the byte-for-byte choice. The choice is made per comparison, so the
    // integer compared with n afterwards keeps COLLATE JET.
    QTest::newRow("bound date and time, not equal, then and") << "select * from t where [d] <> ? and [n]=?"
        << QVariantList{QDateTime(QDate(2012, 4, 5), QTime(9, 0)), 3}
        << R"(SELECT * FROM "t" WHERE "d" COLLATE BINARY <> ? AND "n" COLLATE JET = ?)"
        << QVariantList{QDateTime(QDate(2012, 4, 5), QTime(9, 0)), 3};
    // Parentheses around the comparison do not prevent the binary choice. The later ORDER BY on
    // the same column still uses the rule.
    QTest::newRow("day in parentheses, then order") << "select * from t where ([d]=#1/2/2012#) order by [d]"
        << QVariantList{}
        << R"(SELECT * FROM "t" WHERE ( "d" COLLATE BINARY = ? ) ORDER BY "d" COLLATE JET)"
        << QVariantList{"2012-01-02 00:00:00"};
    // A caller value that is text keeps COLLATE JET even when it looks like a date. Only QDate or
    // QDateTime values and # literals count as dates.
    QTest::newRow("bound day text keeps the rule") << "select * from t where [d]=?" << QVariantList{"2012-04-05"}
        << R"(SELECT * FROM "t" WHERE "d" COLLATE JET = ?)" << QVariantList{"2012-04-05"};
    // These rows fix the limits of the binary choice: the date must be the whole right-hand
    // operand of =, standing alone. Arithmetic, concatenation, a date placed before the name, or
    // an ordering operator all keep the rule.
    QTest::newRow("day inside a sum keeps the rule") << "select * from t where [d]=#1/2/2012# + 1" << QVariantList{}
        << R"(SELECT * FROM "t" WHERE "d" COLLATE JET = ? + ?)" << QVariantList{"2012-01-02 00:00:00", 1};
    QTest::newRow("day concatenated keeps the rule") << "select * from t where [d]=? & 'x'"
        << QVariantList{QDate(2012, 4, 5)} << R"(SELECT * FROM "t" WHERE "d" COLLATE JET = ? || ?)"
        << QVariantList{QDate(2012, 4, 5), "x"};
    QTest::newRow("day before the name keeps the rule") << "select * from t where #1/2/2012# = [d]"
        << QVariantList{} << R"(SELECT * FROM "t" WHERE ? = "d" COLLATE JET)" << QVariantList{"2012-01-02 00:00:00"};
    QTest::newRow("day range keeps the rule") << "select * from t where [d] >= ? and [d] <= ?"
        << QVariantList{QDate(2012, 4, 5), QDate(2012, 4, 6)}
        << R"(SELECT * FROM "t" WHERE "d" COLLATE JET >= ? AND "d" COLLATE JET <= ?)"
        << QVariantList{QDate(2012, 4, 5), QDate(2012, 4, 6)};
    // Jet's "Delete *" loses the star, whether or not the table name is bracketed.
    QTest::newRow("delete star") << "Delete * from [Postazione3]" << QVariantList{}
        << R"(DELETE FROM "Postazione3")" << QVariantList{};
    QTest::newRow("delete bare name") << "Delete * from AppoggioStampa" << QVariantList{}
        << R"(DELETE FROM "AppoggioStampa")" << QVariantList{};
    // A number literal becomes an int parameter: here 1, and below 1.5 as a double.
    QTest::newRow("number literal") << "Select * from Decorazioni where [tipo]=1 order by [file]" << QVariantList{}
        << R"(SELECT * FROM "Decorazioni" WHERE "tipo" COLLATE JET = ? ORDER BY "file" COLLATE JET)"
        << QVariantList{1};
    QTest::newRow("decimal literal") << "select * from t where [x] > 1.5" << QVariantList{}
        << R"(SELECT * FROM "t" WHERE "x" COLLATE JET > ?)" << QVariantList{1.5};
    // A quoted literal of any content becomes a single parameter, so its text never reaches the
    // output SQL.
    QTest::newRow("injection stays data") << "select * from t where [a]='; drop table x; --'" << QVariantList{}
        << R"(SELECT * FROM "t" WHERE "a" COLLATE JET = ?)" << QVariantList{"; drop table x; --"};
    // Both single and double quotes delimit string literals, and a doubled quote inside either one
    // collapses to a single character of the value.
    QTest::newRow("doubled quotes") << R"(select * from t where [a]='O''Brien' or [b]="say ""hi""")"
        << QVariantList{} << R"(SELECT * FROM "t" WHERE "a" COLLATE JET = ? OR "b" COLLATE JET = ?)"
        << QVariantList{"O'Brien", "say \"hi\""};
    // A double quote inside a bracketed name is doubled in the quoted output identifier.
    QTest::newRow("quote inside a bracketed name") << R"(select [we"ird] from [t])" << QVariantList{}
        << R"(SELECT "we""ird" FROM "t")" << QVariantList{};
    // True and Yes become -1, False and No become 0, in any letter case.
    QTest::newRow("booleans") << "select * from t where [a]=True and [b]=False and [c]=Yes and [d]=no"
        << QVariantList{}
        << R"(SELECT * FROM "t" WHERE "a" COLLATE JET = ? AND "b" COLLATE JET = ? AND "c" COLLATE JET = ? AND "d" COLLATE JET = ?)"
        << QVariantList{-1, 0, -1, 0};
    // Caller values are consumed in the order of their ? marks, with the literal 'x' placed
    // between them.
    QTest::newRow("caller params in order") << "select * from t where [a]=? and [b]='x' and [c]=?"
        << QVariantList{1, 2}
        << R"(SELECT * FROM "t" WHERE "a" COLLATE JET = ? AND "b" COLLATE JET = ? AND "c" COLLATE JET = ?)"
        << QVariantList{1, "x", 2};
    // Top 5 moves to a trailing LIMIT whose value 5 is the last parameter, after the ORDER BY.
    QTest::newRow("top") << "Select Top 5 * from T order by [a]" << QVariantList{}
        << R"(SELECT * FROM "T" ORDER BY "a" COLLATE JET LIMIT ?)" << QVariantList{5};
    // Top and Left in field position are quoted as names, bracketed or not, rather than read as
    // key words.
    QTest::newRow("field names that are key words") << "select [Top], Left, Top from LayoutBase" << QVariantList{}
        << R"(SELECT "Top" , "Left" , "Top" FROM "LayoutBase")" << QVariantList{};
    // mod becomes % and the alias is quoted. Select-list names get no COLLATE, while WHERE
    // operands do.
    QTest::newRow("ampersand and mod") << "select [a] & 'x' as b from t where [n] mod 2 = 0" << QVariantList{}
        << R"(SELECT "a" || ? AS "b" FROM "t" WHERE "n" COLLATE JET % ? = ?)" << QVariantList{"x", 2, 0};
    // A single trailing semicolon is dropped, and a bracket may follow a key word without a blank.
    QTest::newRow("no blank before bracket, trailing semicolon") << "Select * from [VideoYT] order by[Titolo];"
        << QVariantList{} << R"(SELECT * FROM "VideoYT" ORDER BY "Titolo" COLLATE JET)" << QVariantList{};
    // ucase becomes upper and count is kept as written. A qualified name is emitted as separate
    // tokens, and COLLATE is attached to the name inside the call.
    QTest::newRow("qualified names and functions") << "select t.a, count(*) from t where ucase(t.b) is not null"
        << QVariantList{}
        << R"(SELECT "t" . "a" , count ( * ) FROM "t" WHERE upper ( "t" . "b" COLLATE JET ) IS NOT NULL)"
        << QVariantList{};
    // SET targets carry no COLLATE; only the WHERE comparison does. 20000 stays an int.
    QTest::newRow("update") << "update [Configurazione] set [tempo]=20000, [meteo]='x' where [ID]=1"
        << QVariantList{}
        << R"(UPDATE "Configurazione" SET "tempo" = ? , "meteo" = ? WHERE "ID" COLLATE JET = ?)"
        << QVariantList{20000, "x", 1};
}

// Both the text and the params are compared exactly, so the expected strings fix the output
// spacing of one blank between tokens.
void JetSqlTest::translate()
{
    QFETCH(QString, jet);
    QFETCH(QVariantList, caller);
    QFETCH(QString, sql);
    QFETCH(QVariantList, params);
    const jet::Translated t = jet::translate(jet, caller);
    QCOMPARE(t.sql, sql);
    QCOMPARE(t.params, params);
}

void JetSqlTest::criterion()
{
    // translateCriterion takes a bare condition with no statement around it and applies the same
    // LIKE and COLLATE handling to it.
    const jet::Translated t = jet::translateCriterion("[nominativo]like'D?ANGELO'");
    QCOMPARE(t.sql, QStringLiteral(R"(jetlike ( "nominativo" COLLATE JET , ? ))"));
    QCOMPARE(t.params, QVariantList{"D?ANGELO"});
    const jet::Translated id = jet::translateCriterion("[ID]=12");
    QCOMPARE(id.sql, QStringLiteral(R"("ID" COLLATE JET = ?)"));
    QCOMPARE(id.params, QVariantList{12});
}

// Every row must be rejected. Among them, a second statement after ; fails, although a single
// trailing ; is accepted in translate_data.
void JetSqlTest::translateErrors_data()
{
    QTest::addColumn<QString>("jet");
    QTest::addColumn<QVariantList>("caller");
    QTest::newRow("open quote") << "select * from t where [a]='abc" << QVariantList{};
    QTest::newRow("open bracket") << "select * from [t where a=1" << QVariantList{};
    // 13/45 has no valid reading in either day order, unlike 13/03.
    QTest::newRow("bad date") << "select * from t where [d]=#13/45/2012#" << QVariantList{};
    QTest::newRow("open date") << "select * from t where [d]=#1/2/2012" << QVariantList{};
    QTest::newRow("second statement") << "select * from t; drop table t" << QVariantList{};
    // A mismatch in the count of ? marks against caller values fails in both directions.
    QTest::newRow("more ? than params") << "select * from t where [a]=? and [b]=?" << QVariantList{1};
    QTest::newRow("params left over") << "select * from t where [a]=?" << QVariantList{1, 2};
    QTest::newRow("unknown character") << "select * from t where [a]=`1`" << QVariantList{};
    QTest::newRow("unbalanced parenthesis") << "select * from t where ([a]=1" << QVariantList{};
    QTest::newRow("like without pattern") << "select * from t where [a] like" << QVariantList{};
    QTest::newRow("empty brackets") << "select [] from t" << QVariantList{};
}

// Passes only when an Error is thrown with SyntaxError and its description quotes the whole input.
// QFAIL is reached only if nothing is thrown, and any other exception type escapes the catch.
void JetSqlTest::translateErrors()
{
    QFETCH(QString, jet);
    QFETCH(QVariantList, caller);
    try {
        jet::translate(jet, caller);
        QFAIL("no error");
    } catch (const Error& e) {
        QCOMPARE(e.number(), Error::SyntaxError);
        QVERIFY(e.description().contains(jet));
    }
}

// translateSelect adds rowid as the first column and as the last sort key when one base table can
// be named. For DISTINCT, GROUP BY, several tables or a join, baseTable is empty and no rowid is
// added.
void JetSqlTest::selectCarriesRowid_data()
{
    QTest::addColumn<QString>("jet");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("table");
    // rowid follows the caller's sort key, so rows with equal nominativo keep a fixed order.
    QTest::newRow("ordered") << "Select * from Utenti order by [nominativo]"
        << R"(SELECT rowid , * FROM "Utenti" ORDER BY "nominativo" COLLATE JET , rowid)" << "Utenti";
    // Without ORDER BY, rows come back by rowid.
    QTest::newRow("no order: stored order") << "Select * from [VideoYT]"
        << R"(SELECT rowid , * FROM "VideoYT" ORDER BY rowid)" << "VideoYT";
    // baseTable reports the real table utenti, not the alias u.
    QTest::newRow("alias") << "select u.nominativo from utenti as u where u.ID > 3"
        << R"(SELECT rowid , "u" . "nominativo" FROM "utenti" AS "u" WHERE "u" . "ID" COLLATE JET > ? ORDER BY rowid)"
        << "utenti";
    // Under DISTINCT each selected name gets COLLATE JET plus an AS of its own name, so duplicates
    // are compared by the rule while the result column keeps its name.
    QTest::newRow("distinct") << "select distinct [a] from t"
        << R"(SELECT DISTINCT "a" COLLATE JET AS "a" FROM "t")" << "";
    // An expression's alias is its translated text, with inner quotes doubled. t.* is left alone,
    // and the DISTINCT in the subquery is handled the same way.
    QTest::newRow("distinct: names, aliases, expressions, star")
        << "select distinct t.[a], [b] as c, ucase([d]), t.* from t where [a] in (select distinct [x] from u)"
        << R"x(SELECT DISTINCT "t" . "a" COLLATE JET AS "a" , "b" COLLATE JET AS "c" , )x"
           R"x(upper ( "d" ) COLLATE JET AS "upper ( ""d"" )" , "t" . * FROM "t" )x"
           R"x(WHERE "a" COLLATE JET IN ( SELECT DISTINCT "x" COLLATE JET AS "x" FROM "u" ))x"
        << "";
    // GROUP BY keys get COLLATE JET, and no rowid is added.
    QTest::newRow("group") << "select [a], count(*) from t group by [a]"
        << R"(SELECT "a" , count ( * ) FROM "t" GROUP BY "a" COLLATE JET)" << "";
    QTest::newRow("two tables") << "select * from a, b" << R"(SELECT * FROM "a" , "b")" << "";
    QTest::newRow("join") << "select * from a inner join b on a.x = b.x"
        << R"(SELECT * FROM "a" INNER JOIN "b" ON "a" . "x" COLLATE JET = "b" . "x" COLLATE JET)" << "";
}

void JetSqlTest::selectCarriesRowid()
{
    QFETCH(QString, jet);
    QFETCH(QString, sql);
    QFETCH(QString, table);
    // Query carries baseTable as well as the SQL text, and both are checked.
    const jet::Query q = jet::translateSelect(jet);
    QCOMPARE(q.sql, sql);
    QCOMPARE(q.baseTable, table);
}

// likeMatch must match the whole text, fold letter case and keep accents distinct. * stands for
// any run, ? for one character, # for one digit, and [..] for a class with ! negation and ranges.
void JetSqlTest::like_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("match");
    QTest::newRow("star prefix") << "Roma" << "ro*" << true;
    QTest::newRow("star prefix no") << "Bari" << "ro*" << false;
    QTest::newRow("case-insensitive") << "rossi" << "ROSSI" << true;
    QTest::newRow("whole text") << "Rossini" << "rossi" << false;
    QTest::newRow("empty star") << "" << "*" << true;
    QTest::newRow("empty vs text") << "" << "a" << false;
    QTest::newRow("question mark") << "D'Angelo" << "D?ANGELO" << true;
    QTest::newRow("question mark is one character") << "DAngelo" << "D?ANGELO" << false;
    QTest::newRow("hash is a digit") << "A7" << "A#" << true;
    QTest::newRow("hash not a letter") << "AB" << "A#" << false;
    QTest::newRow("class") << "b1" << "[abc]#" << true;
    QTest::newRow("class miss") << "d1" << "[abc]#" << false;
    QTest::newRow("negated class") << "d" << "[!abc]" << true;
    QTest::newRow("negated class miss") << "a" << "[!abc]" << false;
    QTest::newRow("range") << "m" << "[a-z]" << true;
    QTest::newRow("range case-insensitive") << "M" << "[a-z]" << true;
    QTest::newRow("range miss") << "5" << "[a-z]" << false;
    QTest::newRow("literal star in brackets") << "a*b" << "a[*]b" << true;
    QTest::newRow("literal star in brackets miss") << "axb" << "a[*]b" << false;
    // A [ with no closing ] is taken as a literal character.
    QTest::newRow("unclosed bracket is literal") << "a[b" << "a[b" << true;
    QTest::newRow("star in the middle") << "Milano Centrale" << "mi*ale" << true;
    // The first "ab" in the text is not followed by "d", so the star has to retry at later
    // positions until the final "abd" matches.
    QTest::newRow("backtracking") << "abcabcabd" << "*abd" << true;
    QTest::newRow("several stars") << "abxcdyef" << "ab*cd*ef" << true;
    QTest::newRow("several stars miss") << "abxcdyeg" << "ab*cd*ef" << false;
    QTest::newRow("accents are distinct") << "perche" << "perché" << false;
    QTest::newRow("accented case") << "PERCHÉ" << "perché" << true;
    // The expected result is true: "ab" matches "a[]b", so [] takes up no character.
    QTest::newRow("empty brackets match nothing") << "ab" << "a[]b" << true;
}

void JetSqlTest::like()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(bool, match);
    QCOMPARE(jet::likeMatch(text, pattern), match);
}

// Each round shuffles and then sorts with collationCompare, and the result must equal expected
// every time. This needs a consistent strict order with no two entries comparing equal, since
// std::sort is not stable.
void JetSqlTest::collationOrder()
{
    // Blanks before digits before letters; case ignored; an accented letter sorts with its letter,
    // after the same word without the accent.
    const QStringList expected = {"", " spazio", "1 Maggio", "9", "àbaco", "Abete", "Aceto", "barca", "Bergamo",
                                  "Bèrgamo", "Bergamo Alta", "Città", "cittadino", "éLite", "Elvira", "Ìsola",
                                  "Italo", "Òmero", "Orso", "Ùmberto", "Uva", "zebra"};
    QStringList shuffled = expected;
    // The fixed seed makes the shuffles the same on every run, so a failure can be repeated.
    std::mt19937 gen(7);
    for (int round = 0; round < 5; ++round) {
        std::shuffle(shuffled.begin(), shuffled.end(), gen);
        std::sort(shuffled.begin(), shuffled.end(),
                  [](const QString& a, const QString& b) { return jet::collationCompare(a, b) < 0; });
        QCOMPARE(shuffled, expected);
    }
}

void JetSqlTest::collationRules()
{
    // The key lowercases and strips accents (À to a, Ç to c) and keeps blanks.
    QCOMPARE(jet::collationKey("ÀÈÉÌÒÙ àèéìòù Ç"), QStringLiteral("aeeiou aeeiou c"));
    QCOMPARE(jet::collationCompare(u"ROSSI", u"rossi"), 0);          // case only: equal
    // Worked case: "Bergamo" and "Bèrgamo" share the key bergamo, so the accent only breaks that
    // tie, placing the plain word first. "Bergamo Alta" has the longer key and comes after both.
    QVERIFY(jet::collationCompare(u"e", u"é") < 0);                  // accents: unaccented first
    QVERIFY(jet::collationCompare(u"é", u"f") < 0);                  // but with its letter
    QVERIFY(jet::collationCompare(u"perché", u"perche") > 0);
    // The keys are z and a, so Z sorts after a, whereas in UTF-16 'Z' comes before 'a'.
    QVERIFY(jet::collationCompare(u"Z", u"a") > 0);                  // not code order
    QVERIFY(jet::collationCompare(u"abc", u"ab") > 0);
}

// A stored date text holds digits, '-', ':' and blanks only, at both ends of the date range too;
// under the rule each of these characters equals no other UTF-16 unit, so a date text equals no
// text but itself and a comparison with a date can be made byte for byte.
void JetSqlTest::dateTextEqualsOnlyItself()
{
    // The texts for year 1, year 9999 and an ordinary day are joined, and every character in them
    // must be one of the thirteen allowed ones.
    QString used;
    for (const QDateTime& when : {QDateTime(QDate(1, 1, 1), QTime(0, 0)), QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)),
                                  QDateTime(QDate(2012, 3, 12), QTime(0, 0))})
        used += jet::storedDateText(when);
    for (QChar c : used)
        QVERIFY2(QStringView(u"0123456789-: ").contains(c), qPrintable(used));
    // A range-for over the u"" literal also yields its terminating null unit, which is skipped
    // here.
    for (char16_t c : u"0123456789-: ") {
        if (c == 0)
            continue;
        // Each allowed character is compared against all 65536 single UTF-16 units, including
        // surrogates, and must equal only itself.
        for (uint u = 0; u <= 0xFFFF; ++u) {
            const QChar other = QChar(char16_t(u));
            const bool equal = jet::collationCompare(QStringView(&other, 1), QStringView(&c, 1)) == 0;
            QVERIFY2(equal == (u == c), qPrintable(QStringLiteral("U+%1 against '%2'").arg(u, 4, 16, QLatin1Char('0')).arg(QChar(c))));
        }
    }
}

// A serial counts days from 1899-12-30, with the fraction giving the time of day. Worked: 2 days
// to 1900-01-01, plus 40907 to 2012-01-01 (112 years with 27 leap days), plus 60 to March 1 and 11
// more makes 40980 for 2012-03-12.
void JetSqlTest::dateSerials()
{
    QCOMPARE(toDateSerial(QDateTime(QDate(2012, 3, 12), QTime(0, 0))), 40980.0);
    QCOMPARE(toDateSerial(QDateTime(QDate(1899, 12, 30), QTime(18, 0))), 0.75);
    QCOMPARE(fromDateSerial(40980.5), QDateTime(QDate(2012, 3, 12), QTime(12, 0)));
    // For a negative serial the whole part counts days back and the fraction still runs forward:
    // -1.25 is day -1 (1899-12-29) plus 0.25 (06:00), not 1899-12-28 18:00.
    QCOMPARE(fromDateSerial(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    // The conversion back gives -1.25 again, so both directions apply the same sign rule.
    QCOMPARE(toDateSerial(fromDateSerial(-1.25)), -1.25);
    // A time that rounds up to midnight starts the following calendar day, before the base day too.
    QCOMPARE(fromDateSerial(1.9999999), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    // Day -1 is 1899-12-29, and 0.9999999 rounds up to midnight, which gives 1899-12-30. Likewise
    // -0.9999999 is day 0 rounded into 1899-12-31, while -2.0000001 rounds down to midnight of day
    // -2.
    QCOMPARE(fromDateSerial(-1.9999999), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    QCOMPARE(fromDateSerial(-0.9999999), QDateTime(QDate(1899, 12, 31), QTime(0, 0)));
    QCOMPARE(fromDateSerial(-2.0000001), QDateTime(QDate(1899, 12, 28), QTime(0, 0)));
    // Each field is zero-padded, giving the yyyy-MM-dd HH:mm:ss layout.
    QCOMPARE(jet::storedDateText(QDateTime(QDate(2012, 4, 5), QTime(9, 7, 3))), QStringLiteral("2012-04-05 09:07:03"));
}

QUEVORA_TEST(JetSqlTest)

#include "JetSqlTest.moc"
