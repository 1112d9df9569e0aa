// The weather town's store of both generations, without a window: the town list by name, the search
// by the beginning of a name with every character typed standing for itself, and the town stored
// in Configurazione with its Nulls and missing fields.
#include "settings_data/RecordProblem.h"
#include "settings_data/WeatherTowns.h"
#include "support/Generations.h"
#include "support/ProgramFolder.h"
#include "support/SqliteFile.h"
#include "support/TestMain.h"

#include "platform/dao/Dao.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/RecordsetModel.h"

#include <QFileInfo>
#include <QTest>
#include <algorithm>

using namespace settings;
using testsupport::From;
using testsupport::generationOf;
using testsupport::ProgramFolder;

namespace {

// Reads column 1, the town name (column 0 is Codice), for each row the model currently shows.
QStringList townsShown(const TownList& towns)
{
    QStringList out;
    for (int r = 0; r < towns.model()->rowCount(); ++r)
        out << towns.model()->data(towns.model()->index(r, 1)).toString();
    return out;
}

// Towns whose names hold the characters a pattern would take as wildcards or quotes.
void addOddTowns(const ProgramFolder& folder)
{
    // "Axb" and "A1b" are near misses: if "?", "_" or "#" were taken as wildcards, "A?", "A_" or
    // "A#" would also match them.
    const QStringList names{QStringLiteral("A%_b"), QStringLiteral("A*b"), QStringLiteral("A?b"), QStringLiteral("A#1"),
                            QStringLiteral("A[b]"), QStringLiteral("A'b"), QStringLiteral("Axb"), QStringLiteral("A1b"),
                            QStringLiteral("Ab\"c")};
    // Codes run upward from 990001, one per name, so each inserted town has a distinct code.
    int code = 990001;
    for (const QString& n : names)
        folder.exec(QStringLiteral("INSERT INTO ComuniMeteo (Codice, Comune, Provincia, Regione) VALUES (?, ?, 'P', 'R')"),
                    {QString::number(code++), n});
}

}  // namespace

class WeatherTownsTest : public QObject {
    Q_OBJECT
private slots:
    // Every town, by name without regard to case; the first and the last row's codes.
    void listsEveryTownByName_data() { testsupport::addGenerationNumbers(); }
    // Before readAll the list is empty and has no current code. After it, the order must equal a
    // sort by dao::jet::collationCompare, row 0 is current, and currentCode follows the current
    // row.
    void listsEveryTownByName()
    {
        QFETCH(int, generation);
        const ProgramFolder folder(generationOf(generation), From::Sql);
        TownList towns(dao::DatabaseFile(folder.database()));
        QCOMPARE(towns.rowCount(), 0);
        QCOMPARE(towns.currentCode(), QString());
        towns.readAll();
        const QStringList shown = townsShown(towns);
        // Every town in ComuniMeteo is shown.
        QCOMPARE(shown.size(), folder.value(QStringLiteral("SELECT count(*) FROM ComuniMeteo")).toInt());
        QStringList sorted = shown;
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString& a, const QString& b) { return dao::jet::collationCompare(a, b) < 0; });
        QCOMPARE(shown, sorted);
        QCOMPARE(towns.currentRow(), 0);
        QCOMPARE(towns.currentCode(), folder.value(QStringLiteral("SELECT Codice FROM ComuniMeteo WHERE Comune = ?"), {shown.first()}).toString());
        towns.setCurrentRow(towns.rowCount() - 1);
        QCOMPARE(towns.currentCode(), folder.value(QStringLiteral("SELECT Codice FROM ComuniMeteo WHERE Comune = ?"), {shown.last()}).toString());
        // Column headers: 0 is Codice and 3 is Regione.
        QCOMPARE(towns.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Codice"));
        QCOMPARE(towns.model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Regione"));
    }

    // The towns that begin with the typed text, in any case; every character typed is itself.
    void searchBeginsWith_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<QString>("typed");
        for (int g : {2, 3}) {
            const QByteArray tag = "QV" + QByteArray::number(g) + ' ';
            // The typed texts cover: empty (matches every town), letter case, apostrophes, each
            // wildcard or quote character alone and before a letter, a text shaped like an SQL
            // condition, and a prefix that matches nothing.
            for (const char* typed : {"", "mil", "MIL", "l'aq", "Reggio nell'", "A%", "A_", "A%_", "A*", "A?", "A#", "A[", "A[b",
                                      "A'", "'", "Ab\"", "x' or 1=1 --", "zzzz"})
                QTest::newRow(tag + (*typed ? typed : "empty")) << g << QString::fromUtf8(typed);
        }
    }
    void searchBeginsWith()
    {
        QFETCH(int, generation);
        QFETCH(QString, typed);
        const ProgramFolder folder(generationOf(generation), From::Sql);
        addOddTowns(folder);
        TownList towns(dao::DatabaseFile(folder.database()));
        towns.readAll();
        const QStringList all = townsShown(towns);
        towns.search(typed);
        QStringList expected;
        // The expected list is a case-insensitive prefix filter over the full list, so the search
        // passes only if every typed character is taken literally.
        for (const QString& town : all)
            if (town.startsWith(typed, Qt::CaseInsensitive))
                expected << town;
        QCOMPARE(townsShown(towns), expected);
    }

    // A few searches whose answer is known by heart, so the rule above is not only compared with itself.
    void searchKnownAnswers_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("towns");
        for (int g : {2, 3}) {
            const QByteArray tag = "QV" + QByteArray::number(g) + ' ';
            QTest::newRow(tag + "apostrophe") << g << "l'aq" << QStringList{"L'Aquila"};
            QTest::newRow(tag + "percent") << g << "a%" << QStringList{"A%_b"};
            QTest::newRow(tag + "star") << g << "A*" << QStringList{"A*b"};
            QTest::newRow(tag + "question") << g << "A?" << QStringList{"A?b"};
            QTest::newRow(tag + "hash") << g << "A#" << QStringList{"A#1"};
            QTest::newRow(tag + "bracket") << g << "A[" << QStringList{"A[b]"};
            // No name starts with "A_", so any match would mean "_" was taken as a wildcard.
            QTest::newRow(tag + "underscore") << g << "A_" << QStringList{};
        }
    }
    void searchKnownAnswers()
    {
        QFETCH(int, generation);
        QFETCH(QString, typed);
        QFETCH(QStringList, towns);
        const ProgramFolder folder(generationOf(generation), From::Sql);
        addOddTowns(folder);
        // The search is made without readAll first, so it must work on a list that was never
        // filled.
        TownList list(dao::DatabaseFile(folder.database()));
        list.search(typed);
        QCOMPARE(townsShown(list), towns);
    }

    // Another program renames a changed copy of the file over it between two searches (a town
    // added, one renamed, one removed, each with its own connection to the copy): the next search,
    // of the same text, and the list of every town show the file now on disk. When the file is then
    // gone, a search raises and the towns shown stay.
    void searchReadsTheFileOnDisk_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<QString>("statement");   // run on the copy
        QTest::addColumn<QStringList>("after");
        for (int g : {2, 3}) {
            const QByteArray tag = "QV" + QByteArray::number(g) + ' ';
            QTest::newRow(tag + "town added")
                << g << "INSERT INTO ComuniMeteo (Codice, Comune, Provincia, Regione) VALUES ('990013', 'Zzgamma', 'P', 'R')"
                << QStringList{"Zzalfa", "Zzbeta", "Zzgamma"};
            QTest::newRow(tag + "town renamed") << g << "UPDATE ComuniMeteo SET Comune = 'Zzdelta' WHERE Comune = 'Zzalfa'"
                                                << QStringList{"Zzbeta", "Zzdelta"};
            QTest::newRow(tag + "town removed") << g << "DELETE FROM ComuniMeteo WHERE Comune = 'Zzbeta'"
                                                << QStringList{"Zzalfa"};
        }
    }
    void searchReadsTheFileOnDisk()
    {
        QFETCH(int, generation);
        QFETCH(QString, statement);
        QFETCH(QStringList, after);
        const ProgramFolder folder(generationOf(generation), From::Sql);
        // The two towns are inserted in reverse name order, so listing "Zzalfa" before "Zzbeta"
        // shows the sort.
        folder.exec(QStringLiteral("INSERT INTO ComuniMeteo (Codice, Comune, Provincia, Regione) VALUES "
                                   "('990011', 'Zzbeta', 'P', 'R'), ('990012', 'Zzalfa', 'P', 'R')"));
        TownList towns(dao::DatabaseFile(folder.database()));
        towns.readAll();
        const int allBefore = towns.rowCount();
        towns.search(QStringLiteral("zz"));
        QCOMPARE(townsShown(towns), (QStringList{QStringLiteral("Zzalfa"), QStringLiteral("Zzbeta")}));

        // replaceByRename runs the statement on a copy and renames the copy over the file.
        // Searching the same text again must show the file now on disk.
        testsupport::replaceByRename(folder.database(), {statement});
        towns.search(QStringLiteral("zz"));
        QCOMPARE(townsShown(towns), after);
        // After the search, row 0 is current again, and currentCode is the code of its town.
        QCOMPARE(towns.currentRow(), 0);
        QCOMPARE(towns.currentCode(), folder.value(QStringLiteral("SELECT Codice FROM ComuniMeteo WHERE Comune = ?"),
                                                   {after.first()}).toString());
        towns.readAll();
        // The count changes by after.size() - 2: +1 when a town is added, 0 when one is renamed,
        // -1 when one is removed.
        QCOMPARE(towns.rowCount(), allBefore + after.size() - 2);
        QCOMPARE(towns.rowCount(), folder.value(QStringLiteral("SELECT count(*) FROM ComuniMeteo")).toInt());

        // A search is made again after readAll, so the failed search below must leave this result
        // shown.
        towns.search(QStringLiteral("ZZ"));
        folder.remove(QFileInfo(folder.database()).fileName());
        try {
            towns.search(QStringLiteral("zz"));
            QFAIL("a search read a file that is gone");
        } catch (const dao::Error& e) {
            QCOMPARE(e.number(), dao::Error::FileNotFound);
        }
        QCOMPARE(townsShown(towns), after);
    }

    // A file that is not there: the search raises and keeps what was shown.
    void missingFile_data() { testsupport::addGenerationNumbers(); }
    void missingFile()
    {
        QFETCH(int, generation);
        const ProgramFolder folder(generationOf(generation), From::Sql);
        TownList towns(dao::DatabaseFile(folder.database()));
        // readStoredTown on a file that was never created raises dao::Error.
        QVERIFY_THROWS_EXCEPTION(dao::Error, readStoredTown(dao::DatabaseFile(folder.path(QStringLiteral("altro.mdb")))));
        folder.remove(QFileInfo(folder.database()).fileName());
        try {
            // readAll on the deleted file raises FileNotFound, and the list stays empty.
            towns.readAll();
            QFAIL("a missing file was read");
        } catch (const dao::Error& e) {
            QCOMPARE(e.number(), dao::Error::FileNotFound);
        }
        QCOMPARE(towns.rowCount(), 0);
    }

    // The stored town, Nulls kept; a record missing or a field missing told.
    void storedTown_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<QString>("damage");      // SQL run after the two values are stored
        QTest::addColumn<QVariant>("meteo");
        QTest::addColumn<QVariant>("code");
        // The expected text is built the same way at the end of storedTown, so each case is a
        // single string compare.
        QTest::addColumn<QString>("expected");    // "none", "<address>|<code>" ("-" for nullopt), or "field:<name>"
        for (int g : {2, 3}) {
            const QByteArray tag = "QV" + QByteArray::number(g) + ' ';
            QTest::newRow(tag + "both") << g << "" << QVariant("http://p/1234") << QVariant("1234") << "http://p/1234|1234";
            QTest::newRow(tag + "code Null") << g << "" << QVariant("http://p") << QVariant() << "http://p|-";
            // The code is stored, yet both parts read as nullopt when the page is Null.
            QTest::newRow(tag + "page Null") << g << "" << QVariant() << QVariant("1234") << "-|-";
            QTest::newRow(tag + "no record") << g << "DELETE FROM Configurazione" << QVariant() << QVariant() << "none";
            QTest::newRow(tag + "no meteo") << g << "ALTER TABLE Configurazione DROP COLUMN meteo" << QVariant() << QVariant()
                                            << "field:meteo";
            // With MeteoCode dropped, a stored page makes the read fail on that field, while a
            // Null page reads as "-|-" without error.
            QTest::newRow(tag + "no MeteoCode, page stored") << g << "ALTER TABLE Configurazione DROP COLUMN MeteoCode"
                                                             << QVariant("http://p") << QVariant() << "field:MeteoCode";
            QTest::newRow(tag + "no MeteoCode, no page") << g << "ALTER TABLE Configurazione DROP COLUMN MeteoCode"
                                                         << QVariant() << QVariant() << "-|-";
        }
    }
    void storedTown()
    {
        QFETCH(int, generation);
        QFETCH(QString, damage);
        QFETCH(QVariant, meteo);
        QFETCH(QVariant, code);
        QFETCH(QString, expected);
        const ProgramFolder folder(generationOf(generation), From::Sql);
        // The UPDATE has no WHERE, so both values go into every Configurazione record; the damage
        // runs only after they are stored.
        folder.exec(QStringLiteral("UPDATE Configurazione SET meteo = ?, MeteoCode = ?"), {meteo, code});
        if (!damage.isEmpty())
            folder.exec(damage);
        QString got;
        try {
            const std::optional<StoredTown> town = readStoredTown(dao::DatabaseFile(folder.database()));
            got = !town ? QStringLiteral("none")
                        : town->address.value_or(QStringLiteral("-")) + QLatin1Char('|') + town->code.value_or(QStringLiteral("-"));
        } catch (const RecordProblem& p) {
            QCOMPARE(p.number(), dao::Error::ItemNotFound);
            QCOMPARE(p.table(), QStringLiteral("Configurazione"));
            got = QStringLiteral("field:") + p.field();
        }
        QCOMPARE(got, expected);
    }
};

QUEVORA_TEST(WeatherTownsTest)

#include "WeatherTownsTest.moc"
