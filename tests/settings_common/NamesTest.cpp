// The operator and radio lists of both generations: names stored and found exactly, the duplicate
// test, the entry checks with their messages, the delete.
#include "settings_fixtures/ShippedFolderFixture.h"
#include "support/NameLists.h"
#include "support/Messages.h"
#include "support/TestMain.h"

#include "settings_common/NamedList.h"
#include "settings_data/NamedRows.h"
#include "platform/dao/RecordsetModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>

using namespace settings_common;
using namespace testsupport;

// Data-driven Qt tests that run each case over both settings generations and both name lists
// (operators and radio), each on a fresh ShippedFolderFixture. A NamedList is built on the
// fixture's program with one NamedListKind and refreshed before anything else. It is then driven
// through Save, selectName, setCurrentRow and DeleteCurrent. Results are checked two ways: against
// the database, read back through plain SQL helpers, and against the message forms counted in the
// fixture's dialogs. A confirming answer to the delete question comes from a responder pushed onto
// f.dialogs.modalResponders before DeleteCurrent is called.
Q_DECLARE_METATYPE(const settings::Generation*)
Q_DECLARE_METATYPE(const settings_common::NamedListKind*)

namespace {

// Chooses the SQL table by the identity of the kind object, not its contents: only the address of
// kOperatorList gives "Utenti", and any other kind gives "Radio".
QString tableOf(const NamedListKind& kind) { return &kind == &kOperatorList ? QStringLiteral("Utenti") : QStringLiteral("Radio"); }

QStringList storedNames(const ShippedFolderFixture& f, const NamedListKind& kind)
{
    // Reads the kind's name column, with the field name taken from kind.rows.nameField as Latin-1.
    // Rows come out ordered by rowid, so two reads of an unchanged table give equal lists and
    // before/after snapshots can be compared directly with QCOMPARE.
    return column(f.database(), QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(QString::fromLatin1(kind.rows.nameField), tableOf(kind)));
}

QString secondOf(const ShippedFolderFixture& f, const NamedListKind& kind, const QString& name)
{
    // The tests use the stored second field to prove which row a save wrote or left alone.
    return testsupport::storedSecond(f.database(), kind.rows, name);
}

// Both generations, both lists.
void addListRows()
{
    // Builds four rows, the cross product of generations 2 and 3 with the two list kinds; every
    // _data slot that calls this fetches exactly these two columns by name.
    QTest::addColumn<const settings::Generation*>("generation");
    QTest::addColumn<const NamedListKind*>("kind");
    QTest::newRow("QV2 operators") << &settings::kGeneration2 << &kOperatorList;
    QTest::newRow("QV2 radio") << &settings::kGeneration2 << &kRadioList;
    QTest::newRow("QV3 operators") << &settings::kGeneration3 << &kOperatorList;
    QTest::newRow("QV3 radio") << &settings::kGeneration3 << &kRadioList;
}

}  // namespace

// Follows the QTest convention: each foo_data slot builds a table, and foo runs once per row, with
// QFETCH reading each column by its name and type.
class NamesTest : public QObject {
    Q_OBJECT
private slots:
    // Names holding quote, brackets and pattern characters are stored and found as typed.
    void savesAndFindsNamesExactly_data()
    {
        addListRows();
    }
    void savesAndFindsNamesExactly()
    {
        QFETCH(const settings::Generation*, generation);
        QFETCH(const NamedListKind*, kind);
        ShippedFolderFixture f(*generation);
        NamedList list(f.program, *kind);
        list.refresh();
        // The names mix an apostrophe, square brackets, '*', '?', '%', '_' and '#' with an
        // accented letter, so a store or lookup that quoted badly or matched by pattern would show
        // up here.
        const QStringList names{QStringLiteral("D'Angelo [ufficio] *1"), QStringLiteral("100%_sconto"),
                                QStringLiteral("Sant'Anna #2 ?"), QStringLiteral("Nicolò")};
        for (const QString& name : names) {
            // The second field is derived from the name, for example "x:/Nicolò", so reading it
            // back by name proves the value landed on that same row.
            const QString second = QStringLiteral("x:/") + name;
            QCOMPARE(list.Save(EntryMode::New, name, second), SaveOutcome::Saved);
            QCOMPARE(secondOf(f, *kind, name), second);
            QCOMPARE(list.currentName(), name);   // the saved row is current
            QCOMPARE(settings::findStoredName(dao::DatabaseFile(f.database()), kind->rows, name).value_or(QStringLiteral("<none>")), name);
        }
        // No message form appears across all four saves, so no name was refused as a duplicate of
        // an earlier one.
        QCOMPARE(msgForms(f.dialogs), 0);
        // Each is its own row: none of them caught another as a pattern.
        for (const QString& name : names)
            QCOMPARE(storedNames(f, *kind).count(name), 1);
    }

    // A duplicate is the same name without regard to case; a name that would match as a pattern
    // is not one.
    void duplicateTest_data()
    {
        QTest::addColumn<const settings::Generation*>("generation");
        QTest::addColumn<const NamedListKind*>("kind");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        for (const auto* g : {&settings::kGeneration2, &settings::kGeneration3}) {
            for (const auto* k : {&kOperatorList, &kRadioList}) {
                // The tag reads like "QV2 ops same"; g->number supplies the generation digit.
                const QByteArray tag = QByteArray("QV") + QByteArray::number(g->number) + (k == &kOperatorList ? " ops " : " radio ");
                QTest::newRow(tag + "same") << g << k << "Anna Neri" << "Anna Neri" << true;
                QTest::newRow(tag + "other case") << g << k << "Anna Neri" << "ANNA neri" << true;
                QTest::newRow(tag + "accented case") << g << k << "Nicolò" << "NICOLÒ" << true;
                // Case folding must cover accented letters, so "NICOLÒ" is refused. It must not
                // strip accents, so "Nicolo" is accepted next to "Nicolò".
                QTest::newRow(tag + "accent differs") << g << k << "Nicolò" << "Nicolo" << false;
                // Each pattern row holds a wildcard that would match the stored name under LIKE or
                // glob matching ("A*", "Ann?", "[A]nna", "A%"). Expecting acceptance shows that
                // the test is a literal, case-blind comparison.
                QTest::newRow(tag + "star") << g << k << "Anna Neri" << "A*" << false;
                QTest::newRow(tag + "question") << g << k << "Anna" << "Ann?" << false;
                QTest::newRow(tag + "bracket") << g << k << "Anna" << "[A]nna" << false;
                QTest::newRow(tag + "apostrophe") << g << k << "D'Angelo" << "d'angelo" << true;
                // The apostrophe must not act as a one-character wildcard: "D'Angelo" counts as
                // new beside "DxAngelo".
                QTest::newRow(tag + "apostrophe not any") << g << k << "DxAngelo" << "D'Angelo" << false;
                QTest::newRow(tag + "percent") << g << k << "Ab" << "A%" << false;
            }
        }
    }
    void duplicateTest()
    {
        QFETCH(const settings::Generation*, generation);
        QFETCH(const NamedListKind*, kind);
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        ShippedFolderFixture f(*generation);
        NamedList list(f.program, *kind);
        list.refresh();
        // The first save must succeed, so every row starts from exactly one stored name whose
        // second field is "primo".
        QCOMPARE(list.Save(EntryMode::New, stored, QStringLiteral("primo")), SaveOutcome::Saved);
        const int before = storedNames(f, *kind).size();
        const auto outcome = list.Save(EntryMode::New, typed, QStringLiteral("secondo"));
        // A refused save reports Duplicate, shows exactly one duplicate message and adds no row.
        // An accepted save shows no such message and adds one row.
        QCOMPARE(outcome, refused ? SaveOutcome::Duplicate : SaveOutcome::Saved);
        QCOMPARE(msgFormsWith(f.dialogs, kDuplicateMessage), refused ? 1 : 0);
        QCOMPARE(storedNames(f, *kind).size(), before + (refused ? 0 : 1));
        // Whatever the outcome, the first row keeps "primo", so neither a refused nor a distinct
        // second save overwrote it.
        QCOMPARE(secondOf(f, *kind, stored), QStringLiteral("primo"));
    }

    // A changed row may keep its own name in another case; another row's name is refused.
    void changeKeepsOwnName_data()
    {
        addListRows();
    }
    void changeKeepsOwnName()
    {
        QFETCH(const settings::Generation*, generation);
        QFETCH(const NamedListKind*, kind);
        ShippedFolderFixture f(*generation);
        NamedList list(f.program, *kind);
        list.refresh();
        QCOMPARE(list.Save(EntryMode::New, QStringLiteral("Zeta O'Neil"), QStringLiteral("z")), SaveOutcome::Saved);
        QCOMPARE(list.Save(EntryMode::New, QStringLiteral("Zorro"), QStringLiteral("zz")), SaveOutcome::Saved);
        // selectName makes the row current, so the Change-mode save that follows applies to it.
        QVERIFY(list.selectName(QStringLiteral("Zeta O'Neil")));
        // Renaming a row to its own name in another case is not a duplicate. The old spelling then
        // disappears from the table, which shows that Change rewrote the row instead of adding
        // one.
        QCOMPARE(list.Save(EntryMode::Change, QStringLiteral("ZETA o'neil"), QStringLiteral("nuovo")), SaveOutcome::Saved);
        QCOMPARE(secondOf(f, *kind, QStringLiteral("ZETA o'neil")), QStringLiteral("nuovo"));
        QVERIFY(!storedNames(f, *kind).contains(QStringLiteral("Zeta O'Neil")));
        QVERIFY(list.selectName(QStringLiteral("ZETA o'neil")));
        // "zorro" matches the other row "Zorro" without regard to case, so it is refused with one
        // message, and both rows keep their second fields.
        QCOMPARE(list.Save(EntryMode::Change, QStringLiteral("zorro"), QStringLiteral("x")), SaveOutcome::Duplicate);
        QCOMPARE(msgFormsWith(f.dialogs, kDuplicateMessage), 1);
        QCOMPARE(secondOf(f, *kind, QStringLiteral("ZETA o'neil")), QStringLiteral("nuovo"));
        QCOMPARE(secondOf(f, *kind, QStringLiteral("Zorro")), QStringLiteral("zz"));
    }

    // The entry's checks, each with its message; nothing stored.
    void refusals_data()
    {
        QTest::addColumn<const settings::Generation*>("generation");
        QTest::addColumn<const NamedListKind*>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("second");
        // The expected SaveOutcome is kept as an int column; refusals casts the Save result to int
        // to compare it.
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        for (const auto* g : {&settings::kGeneration2, &settings::kGeneration3}) {
            const QByteArray tag = QByteArray("QV") + QByteArray::number(g->number);
            QTest::newRow(tag + " operator without name") << g << &kOperatorList << "" << "foto.jpg"
                                                          << int(SaveOutcome::EmptyName) << "Inserire i dati prima di salvare !";
            // The empty-name text differs by list: the radio list's message names "Utente", while
            // the operator list's does not.
            QTest::newRow(tag + " radio without name") << g << &kRadioList << "" << "http://x"
                                                       << int(SaveOutcome::EmptyName) << "Inserire i dati Utente prima di salvare !";
            QTest::newRow(tag + " radio without address") << g << &kRadioList << "Radio X" << ""
                                                          << int(SaveOutcome::EmptySecond) << "Inserire il percorso prima di salvare !";
            // When both fields are empty, only the name check is reported. The test expects
            // exactly one form, and it must be the name message.
            QTest::newRow(tag + " radio without both") << g << &kRadioList << "" << ""
                                                       << int(SaveOutcome::EmptyName) << "Inserire i dati Utente prima di salvare !";
        }
    }
    void refusals()
    {
        QFETCH(const settings::Generation*, generation);
        QFETCH(const NamedListKind*, kind);
        QFETCH(QString, name);
        QFETCH(QString, second);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        ShippedFolderFixture f(*generation);
        NamedList list(f.program, *kind);
        list.refresh();
        const QStringList before = storedNames(f, *kind);
        QCOMPARE(int(list.Save(EntryMode::New, name, second)), outcome);
        // Exactly one form is shown overall, and it carries the expected text; the table is
        // unchanged row for row.
        QCOMPARE(msgForms(f.dialogs), 1);
        QCOMPARE(msgFormsWith(f.dialogs, message), 1);
        QCOMPARE(storedNames(f, *kind), before);
    }

    // An operator without a photo is stored with an empty path.
    void operatorWithoutPhoto_data()
    {
        QTest::addColumn<const settings::Generation*>("generation");
        QTest::newRow("QV2") << &settings::kGeneration2;
        QTest::newRow("QV3") << &settings::kGeneration3;
    }
    void operatorWithoutPhoto()
    {
        QFETCH(const settings::Generation*, generation);
        ShippedFolderFixture f(*generation);
        NamedList list(f.program, kOperatorList);
        list.refresh();
        // Unlike an empty radio address, an empty second field is accepted for an operator and
        // read back as an empty string.
        QCOMPARE(list.Save(EntryMode::New, QStringLiteral("Sportello Unico"), QString()), SaveOutcome::Saved);
        QCOMPARE(secondOf(f, kOperatorList, QStringLiteral("Sportello Unico")), QString());
    }

    // The delete asks; "C&hiudi" keeps the row, "&Conferma" deletes it (and no other) and says so.
    void deleteAsks_data()
    {
        addListRows();
    }
    void deleteAsks()
    {
        QFETCH(const settings::Generation*, generation);
        QFETCH(const NamedListKind*, kind);
        ShippedFolderFixture f(*generation);
        NamedList list(f.program, *kind);
        list.refresh();
        const QStringList before = storedNames(f, *kind);
        // The shipped table needs at least two rows, so that deleting the last one still leaves
        // rows that must survive.
        QVERIFY(before.size() >= 2);
        // The last row's name is read from column 0 of the list's model before any delete, to
        // build the expected table afterwards.
        const QString last = list.model().data(list.model().index(list.rowCount() - 1, 0)).toString();
        list.setCurrentRow(list.rowCount() - 1);
        // No responder is queued here, so the question gets its default answer and the row stays.
        QVERIFY(!list.DeleteCurrent());   // default answer: "C&hiudi"
        QCOMPARE(msgFormsWith(f.dialogs, kDeleteQuestion), 1);
        QCOMPARE(storedNames(f, *kind), before);

        // The current row is set again so that the second attempt targets the same last row.
        list.setCurrentRow(list.rowCount() - 1);
        f.dialogs.modalResponders.push_back(answerMessage());
        QVERIFY(list.DeleteCurrent());
        QCOMPARE(msgFormsWith(f.dialogs, kDeletedMessage), 1);
        QStringList expected = before;
        // Only the one deleted name is taken out; every other row must remain in the same order.
        expected.removeOne(last);
        QCOMPARE(storedNames(f, *kind), expected);
        QCOMPARE(list.rowCount(), before.size() - 1);
    }

    // A database that is not there: the list is empty and says why; a save is told, not made.
    void missingDatabase_data() { addListRows(); }
    void missingDatabase()
    {
        QFETCH(const settings::Generation*, generation);
        QFETCH(const NamedListKind*, kind);
        ShippedFolderFixture f(*generation);
        // The removal must succeed, or the rest would run against the shipped database.
        QVERIFY(QFile::remove(f.database()));
        NamedList list(f.program, *kind);
        list.refresh();
        QVERIFY(list.isEmpty());
        QCOMPARE(msgForms(f.dialogs), 1);
        // The message names the settings file with its first character dropped by mid(1).
        QCOMPARE(msgFormsWith(f.dialogs, QStringLiteral("Archivio %1 non trovato !")
                                             .arg(QString::fromLatin1(generation->settingsFile).mid(1))),
                 1);
        // The save fails with a second message, DeleteCurrent returns false, and the database file
        // is still absent afterwards.
        QCOMPARE(list.Save(EntryMode::New, QStringLiteral("Nuovo"), QStringLiteral("x")), SaveOutcome::Failed);
        QCOMPARE(msgForms(f.dialogs), 2);
        QVERIFY(!list.DeleteCurrent());
        QVERIFY(!QFile::exists(f.database()));
    }

    // A folder, a FIFO or a device in the database's place is named as what it is, never "non
    // trovato", and is never opened (a FIFO would hold the window) nor replaced.
    void databaseNotAFile_data()
    {
        QTest::addColumn<const settings::Generation*>("generation");
        QTest::addColumn<QString>("thing");
        QTest::addColumn<QString>("named");
        for (const settings::Generation* g : {&settings::kGeneration2, &settings::kGeneration3}) {
            const QString n = QStringLiteral("QV%1 ").arg(g->number);
            QTest::newRow(qPrintable(n + "folder")) << g << "folder" << "una cartella";
            QTest::newRow(qPrintable(n + "FIFO")) << g << "fifo" << "una pipe (FIFO)";
            QTest::newRow(qPrintable(n + "device")) << g << "device" << "un dispositivo";
        }
    }
    void databaseNotAFile()
    {
        QFETCH(const settings::Generation*, generation);
        QFETCH(QString, thing);
        QFETCH(QString, named);
        ShippedFolderFixture f(*generation);
        const QString path = f.database();
        QVERIFY(QFile::remove(path));
        // The database path is replaced by a directory, by a FIFO made with mkfifo, or by a
        // symbolic link to /dev/null, which resolves to a device.
        if (thing == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(path));
        else if (thing == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        else
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
        const QString file = QString::fromLatin1(generation->settingsFile).mid(1);
        // The expected text names the file and what the path holds, for example "Archivio … non
        // valido: è una cartella !".
        const QString told = QStringLiteral("Archivio %1 non valido: è %2 !").arg(file, named);
        NamedList list(f.program, kOperatorList);
        list.refresh();
        QVERIFY(list.isEmpty());
        QCOMPARE(msgForms(f.dialogs), 1);
        QCOMPARE(msgFormsWith(f.dialogs, told), 1);
        // The "non trovato" wording must not appear, since the path exists.
        QCOMPARE(msgFormsWith(f.dialogs, QStringLiteral("Archivio %1 non trovato !").arg(file)), 0);
        QCOMPARE(list.Save(EntryMode::New, QStringLiteral("Nuovo"), QStringLiteral("x")), SaveOutcome::Failed);
        // A save attempt repeats the same message, giving two forms with that text in total.
        QCOMPARE(msgFormsWith(f.dialogs, told), 2);
        const QFileInfo after(path);
        // QFileInfo follows the link, so the path still exists and is still not a regular file:
        // nothing replaced it.
        QVERIFY(after.exists() && !after.isFile());
    }

    // An empty list asks nothing and deletes nothing; the first row of a list can be deleted too.
    void deleteOnEmptyAndFirstRow_data()
    {
        addListRows();
    }
    void deleteOnEmptyAndFirstRow()
    {
        QFETCH(const settings::Generation*, generation);
        QFETCH(const NamedListKind*, kind);
        ShippedFolderFixture f(*generation);
        // The kind's table is emptied with plain SQL before the list is built.
        run(f.database(), QStringLiteral("DELETE FROM %1").arg(tableOf(*kind)));
        NamedList list(f.program, *kind);
        list.refresh();
        QVERIFY(list.isEmpty());
        // On an empty list DeleteCurrent returns false without asking, and currentName is an empty
        // string.
        QVERIFY(!list.DeleteCurrent());
        QCOMPARE(msgForms(f.dialogs), 0);
        QCOMPARE(list.currentName(), QString());

        // "Beta" is stored before "alfa". After the refresh "alfa" is current, so the order
        // ignores case: a plain byte order puts 'B' (0x42) before 'a' (0x61).
        QCOMPARE(list.Save(EntryMode::New, QStringLiteral("Beta"), QStringLiteral("b")), SaveOutcome::Saved);
        QCOMPARE(list.Save(EntryMode::New, QStringLiteral("alfa"), QStringLiteral("a")), SaveOutcome::Saved);
        list.refresh();
        QCOMPARE(list.currentName(), QStringLiteral("alfa"));   // sorted by name, first row current
        f.dialogs.modalResponders.push_back(answerMessage());
        QVERIFY(list.DeleteCurrent());
        // Deleting the current first row leaves only "Beta".
        QCOMPARE(storedNames(f, *kind), QStringList{QStringLiteral("Beta")});
    }
};

QUEVORA_TEST(NamesTest)

#include "NamesTest.moc"
