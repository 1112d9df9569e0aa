// The operators' and radio stations' store of both generations, without a window: names unique
// without regard to case, compared exactly and never as a pattern; the rows a grid shows, first and
// last; the changes (into a file another program replaced meanwhile too) and what a failure leaves.
#include "settings_data/NameRules.h"
#include "settings_data/NamedRows.h"
#include "support/Files.h"
#include "support/NameLists.h"
#include "support/ProgramFolder.h"
#include "support/SqliteFile.h"
#include "support/TestMain.h"

#include "platform/dao/Dao.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/RecordsetModel.h"

#include <QFileInfo>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace settings;
using testsupport::From;
using testsupport::ProgramFolder;

Q_DECLARE_METATYPE(const settings::Generation*)
Q_DECLARE_METATYPE(const settings::NamedTable*)

namespace {

// A program folder of one generation whose list holds exactly `names` (the second text "x:" + name).
struct ListFixture {
    ListFixture(const Generation& generation, const NamedTable& table, const QStringList& names)
        : folder(generation, From::Sql), table(table)
    {
        folder.exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table.table)));
        for (const QString& name : names)
            folder.exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                            .arg(QString::fromLatin1(table.table), QString::fromLatin1(table.nameField),
                                 QString::fromLatin1(table.secondField)),
                        {name, QStringLiteral("x:") + name});
    }
    // The names stored, in stored order.
    QStringList stored() const
    {
        QStringList out;
        for (const QVariantList& row : folder.rows(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                                       .arg(QString::fromLatin1(table.nameField), QString::fromLatin1(table.table))))
            out << row.first().toString();
        return out;
    }
    // Each stored row as "name|second", in stored order.
    QStringList storedRows() const
    {
        QStringList out;
        for (const QVariantList& row : folder.rows(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY rowid")
                                                       .arg(QString::fromLatin1(table.nameField),
                                                            QString::fromLatin1(table.secondField),
                                                            QString::fromLatin1(table.table))))
            out << row.at(0).toString() + QLatin1Char('|') + row.at(1).toString();
        return out;
    }
    QString secondOf(const QString& name) const
    {
        return testsupport::storedSecond(folder.database(), table, name);
    }
    NamedRows rows() const { return NamedRows(dao::DatabaseFile(folder.database()), table, QStringLiteral("Nome"), QStringLiteral("Altro")); }

    ProgramFolder folder;
    const NamedTable& table;
};

// The error `f` raises, as its number and text; "" when it raises none.
template <class F>
QString failure(F&& f)
{
    try {
        f();
    } catch (const dao::Error& e) {
        return QString::number(e.number()) + QStringLiteral(": ") + e.description();
    }
    return {};
}

QStringList shown(NamedRows& rows)
{
    QStringList out;
    for (int r = 0; r < rows.model().rowCount(); ++r)
        out << rows.model().data(rows.model().index(r, 0)).toString();
    return out;
}

void addLists()
{
    QTest::addColumn<const Generation*>("generation");
    QTest::addColumn<const NamedTable*>("table");
    QTest::newRow("QV2 Utenti") << &kGeneration2 << &kOperatorTable;
    QTest::newRow("QV2 Radio") << &kGeneration2 << &kRadioTable;
    QTest::newRow("QV3 Utenti") << &kGeneration3 << &kOperatorTable;
    QTest::newRow("QV3 Radio") << &kGeneration3 << &kRadioTable;
}

}  // namespace

class NamedRowsTest : public QObject {
    Q_OBJECT
private slots:
    void maskApostrophes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("masked");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("none") << "Rossi" << "Rossi";
        QTest::newRow("two") << "l'ape d'oro" << "l?ape d?oro";
    }
    void maskApostrophes()
    {
        QFETCH(QString, text);
        QFETCH(QString, masked);
        QCOMPARE(MaskApostrophes(text), masked);
    }

    // An escaped pattern matches its own text only; the prefix pattern every text that begins with it.
    void escapedPatterns_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<bool>("prefix");
        QTest::newRow("star") << "A*" << "Anna" << false << false;
        QTest::newRow("star itself") << "A*" << "a*" << true << true;
        QTest::newRow("question") << "Sant?" << "Santo" << false << false;
        QTest::newRow("hash") << "Via #1" << "Via 11" << false << false;
        QTest::newRow("hash itself") << "Via #1" << "via #1 bis" << false << true;
        QTest::newRow("bracket") << "[Radio]" << "R" << false << false;
        QTest::newRow("bracket itself") << "[Radio] 1" << "[radio] 1" << true << true;
        QTest::newRow("class-like") << "[!a]" << "b" << false << false;
        QTest::newRow("apostrophe") << "Sant'A" << "Sant'Agata" << false << true;
        QTest::newRow("apostrophe is not any") << "Sant'A" << "SantXAgata" << false << false;
        QTest::newRow("percent underscore") << "100%_x" << "100%_X" << true << true;
        QTest::newRow("percent not wild") << "1%" << "12" << false << false;
        QTest::newRow("closing bracket") << "a]" << "A]" << true << true;
    }
    void escapedPatterns()
    {
        QFETCH(QString, typed);
        QFETCH(QString, candidate);
        QFETCH(bool, exact);
        QFETCH(bool, prefix);
        QCOMPARE(dao::jet::likeMatch(candidate, EscapeLikePattern(typed)), exact);
        QCOMPARE(dao::jet::likeMatch(candidate, PrefixPattern(typed)), prefix);
    }

    void sameName_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("case") << "Rossi" << "ROSSI" << true;
        QTest::newRow("accented case") << "Nicolò" << "NICOLÒ" << true;
        QTest::newRow("accent counts") << "Nicolò" << "Nicolo" << false;
        QTest::newRow("longer") << "Anna" << "Anna Maria" << false;
        QTest::newRow("star") << "A*" << "Anna" << false;
    }
    void sameName()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(SameName(a, b), same);
    }

    // The one rule: a name stored in any case is taken; a typed name is only ever itself, never a
    // pattern (quotes, "*", "?", "#", "[", "%", "_").
    void nameRule_data()
    {
        QTest::addColumn<const Generation*>("generation");
        QTest::addColumn<const NamedTable*>("table");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        for (const Generation* g : {&kGeneration2, &kGeneration3}) {
            for (const NamedTable* t : {&kOperatorTable, &kRadioTable}) {
                const QByteArray tag = QByteArray("QV") + QByteArray::number(g->number) + ' ' + t->table + ' ';
                QTest::newRow(tag + "same") << g << t << "Anna Neri" << "Anna Neri" << true;
                QTest::newRow(tag + "other case") << g << t << "Anna Neri" << "aNNA NERI" << true;
                QTest::newRow(tag + "accented other case") << g << t << "Nicolò" << "NICOLÒ" << true;
                QTest::newRow(tag + "accent differs") << g << t << "Nicolò" << "Nicolo" << false;
                QTest::newRow(tag + "longer") << g << t << "Anna" << "Anna Neri" << false;
                QTest::newRow(tag + "star") << g << t << "Anna Neri" << "A*" << false;
                QTest::newRow(tag + "question") << g << t << "Anna" << "Ann?" << false;
                QTest::newRow(tag + "hash") << g << t << "Via 1" << "Via #" << false;
                QTest::newRow(tag + "bracket") << g << t << "Anna" << "[A]nna" << false;
                QTest::newRow(tag + "percent") << g << t << "Anna" << "A%" << false;
                QTest::newRow(tag + "underscore") << g << t << "Ab" << "A_" << false;
                QTest::newRow(tag + "apostrophe") << g << t << "D'Angelo" << "d'angelo" << true;
                QTest::newRow(tag + "apostrophe is itself") << g << t << "DxAngelo" << "D'Angelo" << false;
                QTest::newRow(tag + "double quote") << g << t << "Radio \"Uno\"" << "radio \"uno\"" << true;
                QTest::newRow(tag + "pattern stored, itself typed") << g << t << "100%_[a]*" << "100%_[A]*" << true;
                QTest::newRow(tag + "pattern stored, other typed") << g << t << "100%_[a]*" << "100%_aZ" << false;
            }
        }
    }
    void nameRule()
    {
        QFETCH(const Generation*, generation);
        QFETCH(const NamedTable*, table);
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        const ListFixture f(*generation, *table, {stored, QStringLiteral("Zeta")});
        NamedRows rows = f.rows();
        rows.read();
        QCOMPARE(rows.nameTaken(typed, false), taken);
        QCOMPARE(findStoredName(dao::DatabaseFile(f.folder.database()), *table, typed).value_or(QStringLiteral("<none>")),
                 taken ? stored : QStringLiteral("<none>"));
        // A name that is not taken is stored as typed, beside the other, and then found as itself.
        if (!taken) {
            rows.add(typed, QStringLiteral("nuovo"));
            QCOMPARE(f.stored(), (QStringList{stored, QStringLiteral("Zeta"), typed}));
            QCOMPARE(f.secondOf(typed), QStringLiteral("nuovo"));
            QCOMPARE(f.secondOf(stored), QStringLiteral("x:") + stored);
            QCOMPARE(findStoredName(dao::DatabaseFile(f.folder.database()), *table, typed).value_or(QStringLiteral("<none>")), typed);
        }
    }

    // The row being changed may keep its own name in another case; another row's name stays taken.
    void changingKeepsItsOwnName_data() { addLists(); }
    void changingKeepsItsOwnName()
    {
        QFETCH(const Generation*, generation);
        QFETCH(const NamedTable*, table);
        const ListFixture f(*generation, *table, {QStringLiteral("Zorro"), QStringLiteral("Alfa O'Neil")});
        NamedRows rows = f.rows();
        rows.read();
        QVERIFY(rows.selectName(QStringLiteral("ALFA o'neil")));
        QCOMPARE(rows.currentName(), QStringLiteral("Alfa O'Neil"));
        QVERIFY(!rows.nameTaken(QStringLiteral("alfa O'NEIL"), true));
        QVERIFY(rows.nameTaken(QStringLiteral("alfa O'NEIL"), false));
        QVERIFY(rows.nameTaken(QStringLiteral("zorro"), true));
        QVERIFY(rows.changeCurrent(QStringLiteral("alfa O'NEIL"), QStringLiteral("cambiato")));
        QCOMPARE(f.stored(), (QStringList{QStringLiteral("Zorro"), QStringLiteral("alfa O'NEIL")}));
        QCOMPARE(f.secondOf(QStringLiteral("alfa O'NEIL")), QStringLiteral("cambiato"));
    }

    // Names another program stored in two cases: each is chosen as itself, before and after its
    // twin in the grid; a name in a third case is chosen under the rule.
    void selectsTheVeryNameAmongCaseTwins_data() { addLists(); }
    void selectsTheVeryNameAmongCaseTwins()
    {
        QFETCH(const Generation*, generation);
        QFETCH(const NamedTable*, table);
        const QString upper = QStringLiteral("NICOLÒ"), lower = QStringLiteral("Nicolò");
        const ListFixture f(*generation, *table, {upper, lower, QStringLiteral("Verdi")});
        NamedRows rows = f.rows();
        rows.read();
        for (const QString& name : {lower, upper, lower}) {
            QVERIFY(rows.selectName(name));
            QCOMPARE(rows.currentName(), name);
        }
        QVERIFY(rows.selectName(QStringLiteral("nicolò")));
        QVERIFY(rows.currentName() == upper || rows.currentName() == lower);
    }

    // The grid's rows in name order; the first and the last row changed and deleted, each alone.
    void firstAndLastRows_data() { addLists(); }
    void firstAndLastRows()
    {
        QFETCH(const Generation*, generation);
        QFETCH(const NamedTable*, table);
        const ListFixture f(*generation, *table, {QStringLiteral("Mario"), QStringLiteral("zeta"), QStringLiteral("Àlfa"),
                                                  QStringLiteral("beta")});
        NamedRows rows = f.rows();
        rows.read();
        QCOMPARE(shown(rows), (QStringList{QStringLiteral("Àlfa"), QStringLiteral("beta"), QStringLiteral("Mario"),
                                           QStringLiteral("zeta")}));
        QCOMPARE(rows.currentRow(), 0);
        QCOMPARE(rows.currentName(), QStringLiteral("Àlfa"));
        QCOMPARE(rows.currentSecond(), QStringLiteral("x:Àlfa"));

        rows.setCurrentRow(rows.rowCount() - 1);
        QVERIFY(rows.changeCurrent(QStringLiteral("Zeta"), QStringLiteral("ultima")));
        QCOMPARE(f.secondOf(QStringLiteral("Zeta")), QStringLiteral("ultima"));
        rows.read();
        QCOMPARE(shown(rows).last(), QStringLiteral("Zeta"));
        rows.setCurrentRow(rows.rowCount() - 1);
        rows.removeCurrent();
        QCOMPARE(f.stored(), (QStringList{QStringLiteral("Mario"), QStringLiteral("Àlfa"), QStringLiteral("beta")}));

        rows.read();
        QCOMPARE(rows.currentRow(), 0);
        rows.removeCurrent();
        QCOMPARE(f.stored(), (QStringList{QStringLiteral("Mario"), QStringLiteral("beta")}));
        rows.read();
        QCOMPARE(shown(rows), (QStringList{QStringLiteral("beta"), QStringLiteral("Mario")}));
    }

    // An empty list: no current row, nothing changed or deleted; a first row can be added.
    void emptyList_data() { addLists(); }
    void emptyList()
    {
        QFETCH(const Generation*, generation);
        QFETCH(const NamedTable*, table);
        const ListFixture f(*generation, *table, {});
        NamedRows rows = f.rows();
        rows.read();
        QCOMPARE(rows.rowCount(), 0);
        QCOMPARE(rows.currentRow(), -1);
        QCOMPARE(rows.currentName(), QString());
        QVERIFY(!rows.changeCurrent(QStringLiteral("x"), QStringLiteral("y")));
        rows.removeCurrent();
        QVERIFY(f.stored().isEmpty());
        rows.add(QStringLiteral("Primo"), QString());
        QCOMPARE(f.stored(), QStringList{QStringLiteral("Primo")});
        QCOMPARE(f.secondOf(QStringLiteral("Primo")), QString());
    }

    // A name another program stored meanwhile in another case is refused by the database itself:
    // the store raises it and adds nothing.
    void duplicateWrittenMeanwhile_data() { addLists(); }
    void duplicateWrittenMeanwhile()
    {
        QFETCH(const Generation*, generation);
        QFETCH(const NamedTable*, table);
        const ListFixture f(*generation, *table, {QStringLiteral("Nicolò")});
        NamedRows rows = f.rows();
        rows.read();
        try {
            rows.add(QStringLiteral("NICOLÒ"), QStringLiteral("secondo"));
            QFAIL("a second NICOLÒ was stored");
        } catch (const dao::Error& e) {
            QCOMPARE(e.number(), dao::Error::DuplicateValue);
        }
        QCOMPARE(f.stored(), QStringList{QStringLiteral("Nicolò")});
        // The list goes on: the next name is stored.
        rows.add(QStringLiteral("Nicolo"), QStringLiteral("terzo"));
        QCOMPARE(f.stored(), (QStringList{QStringLiteral("Nicolò"), QStringLiteral("Nicolo")}));
    }

    // Another program replaces the file while the list shows its rows (a copy changed and renamed
    // over it, as `cp`, `sqlite3` and `mv` do): each change goes to the file now on disk, beside what
    // the other program changed, and the list read again shows that file. The other program either
    // adds a row that sorts before every other (the current row is no longer at its place) or
    // changes the last row (every row keeps its place). The lists hold plain names, or two names
    // that differ only in case, as another program (the sqlite3 tool) can store them: the stored
    // unique index folds A..Z only, so "NICOLÒ" and "Nicolò" are two rows. The grid shows such
    // twins in stored order; the one chosen has its twin before or after it, and the change
    // reaches the very row chosen, never its twin, whether it keeps its name or takes another.
    void changesReachAFileReplacedOnDisk_data()
    {
        QTest::addColumn<const Generation*>("generation");
        QTest::addColumn<const NamedTable*>("table");
        QTest::addColumn<QString>("change");   // "add", "change", "delete"
        QTest::addColumn<bool>("rowAddedBefore");
        QTest::addColumn<QStringList>("names");   // stored in this order
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("newName");     // what "change" renames the chosen row to
        const QString upper = QStringLiteral("NICOLÒ");
        const QString lower = QStringLiteral("Nicolò");
        const struct {
            const char* tag;
            QStringList names;
            QString chosen, newName;
        } lists[] = {
            {"plain", {QStringLiteral("Bruno"), QStringLiteral("Carla"), QStringLiteral("Dario")}, QStringLiteral("Carla"),
             QStringLiteral("Carlotta")},
            {"twin before, name kept", {upper, lower, QStringLiteral("Verdi")}, lower, lower},
            {"twin after, name kept", {upper, lower, QStringLiteral("Verdi")}, upper, upper},
            {"twin before, renamed", {lower, upper, QStringLiteral("Verdi")}, upper, QStringLiteral("Nicola")},
            {"twin after, renamed", {lower, upper, QStringLiteral("Verdi")}, lower, QStringLiteral("Nicola")},
        };
        for (const Generation* g : {&kGeneration2, &kGeneration3})
            for (const NamedTable* t : {&kOperatorTable, &kRadioTable})
                for (const auto& list : lists)
                    for (const char* change : {"add", "change", "delete"})
                        for (bool before : {true, false})
                            QTest::addRow("QV%d %s, %s, %s, %s", g->number, t->table, list.tag, change,
                                          before ? "row added before" : "another row changed")
                                << g << t << QString::fromLatin1(change) << before << list.names << list.chosen
                                << list.newName;
    }
    void changesReachAFileReplacedOnDisk()
    {
        QFETCH(const Generation*, generation);
        QFETCH(const NamedTable*, table);
        QFETCH(QString, change);
        QFETCH(bool, rowAddedBefore);
        QFETCH(QStringList, names);
        QFETCH(QString, chosen);
        QFETCH(QString, newName);
        const ListFixture f(*generation, *table, names);
        NamedRows rows = f.rows();
        rows.read();
        // The grid's row of the very name chosen (a click on it), not its twin's.
        const int chosenRow = shown(rows).indexOf(chosen);
        QVERIFY(chosenRow >= 0);
        rows.setCurrentRow(chosenRow);
        QCOMPARE(rows.currentName(), chosen);

        const QString t = QString::fromLatin1(table->table);
        const QString n = QString::fromLatin1(table->nameField);
        const QString o = QString::fromLatin1(table->secondField);
        QStringList expected;
        for (const QString& name : names)
            expected << name + QStringLiteral("|x:") + name;
        if (rowAddedBefore) {
            const QStringList replaced = testsupport::replaceAddingFirstRow(f.folder.database(), *table);
            QCOMPARE(replaced.first(), QLatin1String(testsupport::kOtherProgramsName));
            expected << QLatin1String(testsupport::kOtherProgramsName) + QStringLiteral("|http://altro/");
        } else {
            testsupport::replaceByRename(f.folder.database(),
                                         {QStringLiteral("UPDATE %1 SET %3 = 'altro' WHERE %2 = '%4'").arg(t, n, o, names.last())});
            expected[names.size() - 1] = names.last() + QStringLiteral("|altro");
        }
        const int chosenAt = names.indexOf(chosen);

        if (change == QLatin1String("add")) {
            QCOMPARE(failure([&] { rows.add(QStringLiteral("Elena"), QStringLiteral("nuova")); }), QString());
            expected << QStringLiteral("Elena|nuova");
        } else if (change == QLatin1String("change")) {
            bool changed = false;
            QCOMPARE(failure([&] { changed = rows.changeCurrent(newName, QStringLiteral("cambiata")); }), QString());
            QVERIFY(changed);
            expected[chosenAt] = newName + QStringLiteral("|cambiata");
        } else {
            QCOMPARE(failure([&] { rows.removeCurrent(); }), QString());
            expected.removeAt(chosenAt);
        }
        // The chosen row changed, its twin and what the other program did kept.
        QCOMPARE(f.storedRows(), expected);
        rows.read();
        // The grid: by name under the rule, twins in stored order.
        QStringList expectedShown;
        for (const QString& row : expected)
            expectedShown << row.section(QLatin1Char('|'), 0, 0);
        std::stable_sort(expectedShown.begin(), expectedShown.end(),
                         [](const QString& a, const QString& b) { return dao::jet::collationCompare(a, b) < 0; });
        QCOMPARE(shown(rows), expectedShown);
    }

    // The current row is no longer in the replaced file (the other program deleted or renamed it):
    // a change raises RecordDeleted and writes nothing; a delete has nothing left to do.
    void rowGoneFromAReplacedFile_data() { addLists(); }
    void rowGoneFromAReplacedFile()
    {
        QFETCH(const Generation*, generation);
        QFETCH(const NamedTable*, table);
        const ListFixture f(*generation, *table, {QStringLiteral("Bruno"), QStringLiteral("Carla")});
        NamedRows rows = f.rows();
        rows.read();
        QVERIFY(rows.selectName(QStringLiteral("Carla")));
        testsupport::replaceByRename(f.folder.database(),
                                     {QStringLiteral("UPDATE %1 SET %2 = 'Carla Rossi' WHERE %2 = 'Carla'")
                                          .arg(QString::fromLatin1(table->table), QString::fromLatin1(table->nameField))});
        try {
            rows.changeCurrent(QStringLiteral("Carlotta"), QStringLiteral("cambiata"));
            QFAIL("a row no longer stored was changed");
        } catch (const dao::Error& e) {
            QCOMPARE(e.number(), dao::Error::RecordDeleted);
        }
        rows.removeCurrent();
        QCOMPARE(f.stored(), (QStringList{QStringLiteral("Bruno"), QStringLiteral("Carla Rossi")}));
        QCOMPARE(f.secondOf(QStringLiteral("Carla Rossi")), QStringLiteral("x:Carla"));
    }

    // A file or a folder that is truly read-only refuses every change as such (a file that cannot be
    // opened for writing, a folder where the journal cannot be made); nothing is written.
    void readOnlyFileOrFolderRefuses_data()
    {
        QTest::addColumn<const Generation*>("generation");
        QTest::addColumn<const NamedTable*>("table");
        QTest::addColumn<bool>("folder");
        for (const Generation* g : {&kGeneration2, &kGeneration3})
            for (const NamedTable* t : {&kOperatorTable, &kRadioTable})
                for (bool folder : {false, true})
                    QTest::addRow("QV%d %s, read-only %s", g->number, t->table, folder ? "folder" : "file")
                        << g << t << folder;
    }
    void readOnlyFileOrFolderRefuses()
    {
        QFETCH(const Generation*, generation);
        QFETCH(const NamedTable*, table);
        QFETCH(bool, folder);
        const ListFixture f(*generation, *table, {QStringLiteral("Bruno"), QStringLiteral("Carla")});
        NamedRows rows = f.rows();
        rows.read();
        QVERIFY(rows.selectName(QStringLiteral("Carla")));
        const QByteArray before = testsupport::bytesOf(f.folder.database());
        // The number a read-only file or folder is refused with; 0 for a change that went through.
        // Either way the file is read, and the write refused.
        auto refusal = [](auto&& write) { return failure(write).section(QLatin1Char(':'), 0, 0).toInt(); };
        const int expected = dao::Error::NotUpdatable;
        {
            const testsupport::ReadOnlyDatabase readOnly(f.folder.database(), folder);
            NamedRows shown = f.rows();
            shown.read();
            QCOMPARE(shown.rowCount(), 2);
            QCOMPARE(refusal([&] { rows.add(QStringLiteral("Elena"), QString()); }), expected);
            QCOMPARE(refusal([&] { rows.changeCurrent(QStringLiteral("Carlotta"), QString()); }), expected);
            QCOMPARE(refusal([&] { rows.removeCurrent(); }), expected);
        }
        QVERIFY(testsupport::bytesOf(f.folder.database()) == before);
        QCOMPARE(f.stored(), (QStringList{QStringLiteral("Bruno"), QStringLiteral("Carla")}));
    }

    // A file that is not there: read raises FileNotFound and leaves the list empty.
    void missingFile_data() { addLists(); }
    void missingFile()
    {
        QFETCH(const Generation*, generation);
        QFETCH(const NamedTable*, table);
        const ListFixture f(*generation, *table, {QStringLiteral("Anna")});
        NamedRows rows = f.rows();
        rows.read();
        QCOMPARE(rows.rowCount(), 1);
        f.folder.remove(QFileInfo(f.folder.database()).fileName());
        try {
            rows.read();
            QFAIL("a missing file was read");
        } catch (const dao::Error& e) {
            QCOMPARE(e.number(), dao::Error::FileNotFound);
        }
        QCOMPARE(rows.rowCount(), 0);
        QCOMPARE(rows.model().rowCount(), 0);
        QCOMPARE(rows.currentName(), QString());
        QVERIFY_THROWS_EXCEPTION(dao::Error, rows.nameTaken(QStringLiteral("Anna"), false));
    }
};

QUEVORA_TEST(NamedRowsTest)

#include "NamedRowsTest.moc"
