// The generation-3 content stores without a window: the decorations library (presets kept), the
// call-panel backgrounds (one field per display size), the YouTube lists (titles unique without
// regard to case, never a pattern) and their default list.
#include "settings_data/CallBackgrounds.h"
#include "settings_data/Decorations.h"
#include "settings_data/YouTubeLists.h"
#include "support/ProgramFolder.h"
#include "support/Snapshot.h"
#include "support/TestMain.h"

#include "platform/dao/Dao.h"

#include <QFileInfo>
#include <QTest>

using namespace settings;
using testsupport::From;
using testsupport::ProgramFolder;

namespace {

// Keeps the read order, so comparing the lists checks both content and sort.
QStringList files(const std::vector<Decoration>& rows)
{
    QStringList out;
    for (const Decoration& d : rows)
        out << d.file;
    return out;
}

// Same as files, for list titles.
QStringList titles(const std::vector<YouTubeList>& rows)
{
    QStringList out;
    for (const YouTubeList& l : rows)
        out << l.title;
    return out;
}

// The second generation-3 file, which holds the BGImages table.
QString qv3a(const ProgramFolder& folder) { return folder.path(QStringLiteral("QV3A.mdb")); }

QStringList backgrounds(const ProgramFolder& folder)
{
    // Only the first row is taken, since the shipped BGImages has a single record. The three
    // columns are returned in the order 1024, 1366, 1920.
    const QVariantList r = folder.rows(QStringLiteral("SELECT Immagine1024, Immagine1366, Immagine1920 FROM BGImages"), {}, qv3a(folder)).first();
    return {r[0].toString(), r[1].toString(), r[2].toString()};
}

}  // namespace

class ContentStoresTest : public QObject {
    Q_OBJECT
private slots:
    // ---- Decorazioni ----

    // Each kind alone, by file name without regard to case, with its IDs.
    void decorationsByKind_data()
    {
        // Tipo values 1, 2 and 3; each row reads one kind alone.
        QTest::addColumn<int>("kind");
        QTest::newRow("frames") << 1;
        QTest::newRow("banners") << 2;
        QTest::newRow("elements") << 3;
    }
    void decorationsByKind()
    {
        QFETCH(int, kind);
        const ProgramFolder folder(kGeneration3, From::Sql);
        // Two rows whose names sort first and last, with known IDs, so the ends of the result show
        // both the order and that each file keeps its own ID.
        folder.exec(QStringLiteral("INSERT INTO Decorazioni (ID, File, Tipo) VALUES (500, 'AAA primo.gif', ?), (501, 'zzz ultimo.gif', ?)"),
                    {kind, kind});
        const std::vector<Decoration> rows = Decorations(dao::DatabaseFile(folder.database())).read(kind);
        QStringList expected;
        // The expected list comes from SQLite's NOCASE ordering over the same rows, so the check
        // follows whatever the shipped data holds for this kind.
        for (const QVariantList& r : folder.rows(QStringLiteral("SELECT File FROM Decorazioni WHERE Tipo = ? ORDER BY File COLLATE NOCASE"), {kind}))
            expected << r.first().toString();
        QCOMPARE(files(rows), expected);
        QCOMPARE(rows.front().file, QStringLiteral("AAA primo.gif"));
        QCOMPARE(rows.front().id, 500);
        QCOMPARE(rows.back().file, QStringLiteral("zzz ultimo.gif"));
        QCOMPARE(rows.back().id, 501);
    }

    // A preset (ID 171 or less) is never deleted; the first row past the presets is, alone.
    void decorationPresetsKept_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("1") << 1 << false;
        QTest::newRow("171") << 171 << false;
        QTest::newRow("172") << 172 << true;
        QTest::newRow("9000") << 9000 << true;
    }
    void decorationPresetsKept()
    {
        QFETCH(int, id);
        QFETCH(bool, deleted);
        const ProgramFolder folder(kGeneration3, From::Sql);
        // OR REPLACE makes sure a row with this ID exists, whether or not one was shipped with it.
        folder.exec(QStringLiteral("INSERT OR REPLACE INTO Decorazioni (ID, File, Tipo) VALUES (?, 'prova.gif', 1)"), {id});
        const int before = folder.value(QStringLiteral("SELECT count(*) FROM Decorazioni")).toInt();
        // isPreset is static and needs no database.
        QCOMPARE(Decorations::isPreset(id), !deleted);
        QCOMPARE(Decorations(dao::DatabaseFile(folder.database())).remove(id), deleted);
        // The row is gone exactly when remove reported true.
        QCOMPARE(folder.value(QStringLiteral("SELECT count(*) FROM Decorazioni WHERE ID = ?"), {id}).toInt(), deleted ? 0 : 1);
        // The total drops by one at most, so a delete takes no other row with it.
        QCOMPARE(folder.value(QStringLiteral("SELECT count(*) FROM Decorazioni")).toInt(), before - (deleted ? 1 : 0));
    }

    // A picture is recorded once per kind (a name in another case is the same picture); its name
    // is stored as given, quotes and pattern characters included.
    void decorationRecorded()
    {
        const ProgramFolder folder(kGeneration3, From::Sql);
        const Decorations store(dao::DatabaseFile(folder.database()));
        const int before = folder.value(QStringLiteral("SELECT count(*) FROM Decorazioni")).toInt();
        // The first recording of this name under kind 2 is accepted.
        QVERIFY(store.record(2, QStringLiteral("l'arco 100%_[1]*.gif")));
        // The same name in upper case under the same kind is refused.
        QVERIFY(!store.record(2, QStringLiteral("L'ARCO 100%_[1]*.GIF")));
        // A shipped frame name is refused as already present.
        QVERIFY(!store.record(1, QStringLiteral("cornice_oro.gif")));   // shipped
        // The same name under another kind is a separate picture and is accepted.
        QVERIFY(store.record(3, QStringLiteral("l'arco 100%_[1]*.gif")));
        // This name differs from the first only where the first has wildcard characters; it is
        // accepted as a new picture.
        QVERIFY(store.record(2, QStringLiteral("l'arco 100%_x1y.gif")));
        // Three rows were added, from the three accepted calls.
        QCOMPARE(folder.value(QStringLiteral("SELECT count(*) FROM Decorazioni")).toInt(), before + 3);
        // ORDER BY ID picks the first of the two same-named rows, the one recorded under kind 2.
        QCOMPARE(folder.value(QStringLiteral("SELECT Tipo FROM Decorazioni WHERE File = ? ORDER BY ID"),
                              {QStringLiteral("l'arco 100%_[1]*.gif")}).toInt(), 2);
        QVERIFY(files(store.read(2)).contains(QStringLiteral("l'arco 100%_[1]*.gif")));
        QVERIFY(files(store.read(3)).contains(QStringLiteral("l'arco 100%_[1]*.gif")));
        QVERIFY(Decorations::isPreset(171) && !Decorations::isPreset(172));
        // A new row gets an ID above the last preset, so it can be deleted later.
        QVERIFY(store.read(2).back().id > Decorations::kLastPresetId);
    }

    void decorationsMissingFile()
    {
        const ProgramFolder folder(kGeneration3, From::Sql);
        // A path to a file that does not exist in the program folder.
        const Decorations store(dao::DatabaseFile(folder.path(QStringLiteral("altro.mdb"))));
        // Unlike the Configurazione functions, which return an Outcome, Decorations throws
        // dao::Error for a missing file.
        QVERIFY_THROWS_EXCEPTION(dao::Error, store.read(1));
        QVERIFY_THROWS_EXCEPTION(dao::Error, store.remove(500));
        QVERIFY_THROWS_EXCEPTION(dao::Error, store.record(1, QStringLiteral("x.gif")));
        // None of the three calls created the file.
        QVERIFY(!QFileInfo::exists(folder.path(QStringLiteral("altro.mdb"))));
    }

    // ---- BGImages ----

    // The first and the last display size, each in its field only.
    void callBackgroundStored_data()
    {
        // Size indexes 0 to 2 map to the three columns. In each row, the other two columns keep
        // their shipped names.
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("stored");
        // The new name has a quote, which must be stored unchanged.
        QTest::newRow("1024") << 0 << "Immagine1024" << QStringList{"l'alba.jpg", "chiamata_blu_1366.jpg", "chiamata_blu_1920.jpg"};
        QTest::newRow("1366") << 1 << "Immagine1366" << QStringList{"chiamata_blu_1024.jpg", "l'alba.jpg", "chiamata_blu_1920.jpg"};
        QTest::newRow("1920") << 2 << "Immagine1920" << QStringList{"chiamata_blu_1024.jpg", "chiamata_blu_1366.jpg", "l'alba.jpg"};
    }
    void callBackgroundStored()
    {
        QFETCH(int, size);
        QFETCH(QString, field);
        QFETCH(QStringList, stored);
        const ProgramFolder folder(kGeneration3, From::Sql);
        // callBackgroundField gives the column name for a size index.
        QCOMPARE(callBackgroundField(size), field);
        QVERIFY(storeCallBackground(dao::DatabaseFile(qv3a(folder)), size, QStringLiteral("l'alba.jpg")));
        QCOMPARE(backgrounds(folder), stored);
    }

    // No record, a size that is none of the three, a missing field: nothing written.
    void callBackgroundRefused()
    {
        const ProgramFolder folder(kGeneration3, From::Sql);
        // The shipped names, to show afterwards that refused calls wrote nothing.
        const QStringList shipped = backgrounds(folder);
        // An index outside 0 to 2 gives an empty column name.
        QCOMPARE(callBackgroundField(-1), QString());
        QCOMPARE(callBackgroundField(3), QString());
        // For an unknown size, storeCallBackground returns false instead of throwing.
        QVERIFY(!storeCallBackground(dao::DatabaseFile(qv3a(folder)), 3, QStringLiteral("x.jpg")));
        QVERIFY(!storeCallBackground(dao::DatabaseFile(qv3a(folder)), -1, QStringLiteral("x.jpg")));
        QCOMPARE(backgrounds(folder), shipped);
        // Removes one display size's column from the second file.
        folder.exec(QStringLiteral("ALTER TABLE BGImages DROP COLUMN Immagine1366"), {}, qv3a(folder));
        try {
            // A missing column throws ItemNotFound instead of returning false, unlike a bad size
            // or a missing record.
            storeCallBackground(dao::DatabaseFile(qv3a(folder)), 1, QStringLiteral("x.jpg"));
            QFAIL("a missing field was written");
        } catch (const dao::Error& e) {
            QCOMPARE(e.number(), dao::Error::ItemNotFound);
        }
        // Immagine1024 is unchanged, so the failed write touched no other column.
        QCOMPARE(folder.value(QStringLiteral("SELECT Immagine1024 FROM BGImages"), {}, qv3a(folder)).toString(), shipped[0]);
        folder.exec(QStringLiteral("DELETE FROM BGImages"), {}, qv3a(folder));
        // With no record, the call returns false.
        QVERIFY(!storeCallBackground(dao::DatabaseFile(qv3a(folder)), 0, QStringLiteral("x.jpg")));
        // The count stays 0, so storing never inserts a record.
        QCOMPARE(folder.value(QStringLiteral("SELECT count(*) FROM BGImages"), {}, qv3a(folder)).toInt(), 0);
    }

    // ---- VideoYT ----

    // Titles are taken without regard to case and never as a pattern.
    void youTubeTitleRule_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        // Each row adds stored, then asks about typed.
        QTest::newRow("same") << "MUSICA" << "MUSICA" << true;
        QTest::newRow("other case") << "MUSICA" << "musica" << true;
        // Accented letters must match across case too, which SQLite's NOCASE, folding only ASCII,
        // would not do.
        QTest::newRow("accented other case") << "CITTÀ" << "città" << true;
        // *, ?, %, _ and [ ] in the typed title are taken as plain characters, so none of these
        // matches MUSICA or AB.
        QTest::newRow("star") << "MUSICA" << "M*" << false;
        QTest::newRow("question") << "MUSICA" << "MUSIC?" << false;
        QTest::newRow("percent") << "MUSICA" << "MUS%" << false;
        QTest::newRow("underscore") << "AB" << "A_" << false;
        QTest::newRow("bracket") << "MUSICA" << "[M]USICA" << false;
        // A quote inside a title does not break the match.
        QTest::newRow("quote") << "L'ORA" << "l'ora" << true;
        // The quote is only itself; it does not stand in for X.
        QTest::newRow("quote is itself") << "LXORA" << "L'ORA" << false;
        // A stored title full of pattern characters still matches its own text in another case.
        QTest::newRow("pattern itself") << "100%_[A]*" << "100%_[a]*" << true;
    }
    void youTubeTitleRule()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        const ProgramFolder folder(kGeneration3, From::Sql);
        // Empties the shipped lists, so the stored title is the only one.
        folder.exec(QStringLiteral("DELETE FROM VideoYT"));
        const YouTubeLists lists(dao::DatabaseFile(folder.database()));
        lists.add(stored, QStringLiteral("https://y/1"));
        QCOMPARE(lists.titleTaken(typed), taken);
        if (taken) {
            // Adding a taken title throws, and the list keeps only the first entry.
            QVERIFY_THROWS_EXCEPTION(dao::Error, lists.add(typed, QStringLiteral("https://y/2")));
            QCOMPARE(titles(lists.read()), QStringList{stored});
        } else {
            lists.add(typed, QStringLiteral("https://y/2"));
            QCOMPARE(titles(lists.read()).size(), 2);
            // Once added, the typed title counts as taken.
            QVERIFY(lists.titleTaken(typed));
        }
    }

    // The lists by title; the first and the last deleted, each alone (a title that would match
    // others as a pattern deletes only itself).
    void youTubeListsReadAndDeleted()
    {
        const ProgramFolder folder(kGeneration3, From::Sql);
        folder.exec(QStringLiteral("DELETE FROM VideoYT"));
        const YouTubeLists lists(dao::DatabaseFile(folder.database()));
        // The titles overlap as patterns: A% would match AB and A_, and A_ would match AB.
        for (const char* t : {"MUSICA", "A%", "AB", "zeta", "A_"})
            lists.add(QString::fromUtf8(t), QStringLiteral("https://y/") + QString::fromUtf8(t));
        std::vector<YouTubeList> read = lists.read();
        // A_ comes before AB, which plain byte order, where B precedes _, would not give; it fits
        // comparing with letters folded to lower case.
        QCOMPARE(titles(read), (QStringList{"A%", "A_", "AB", "MUSICA", "zeta"}));
        // Each title keeps its own URL.
        QCOMPARE(read.front().url, QStringLiteral("https://y/A%"));
        // Removing A% leaves A_ and AB, which it would match as a pattern.
        lists.remove(QStringLiteral("A%"));
        QCOMPARE(titles(lists.read()), (QStringList{"A_", "AB", "MUSICA", "zeta"}));
        // The lower-case a_ removes A_ only, not AB.
        lists.remove(QStringLiteral("a_"));
        QCOMPARE(titles(lists.read()), (QStringList{"AB", "MUSICA", "zeta"}));
        // The last title in the order is removed alone too.
        lists.remove(QStringLiteral("zeta"));
        QCOMPARE(titles(lists.read()), (QStringList{"AB", "MUSICA"}));
    }

    // The default list is Configurazione.plyt; a record that is not there is told.
    void youTubeDefault()
    {
        const ProgramFolder folder(kGeneration3, From::Sql);
        const YouTubeLists lists(dao::DatabaseFile(folder.database()));
        // A URL with a quote and an ampersand is stored exactly as given.
        QVERIFY(lists.setDefault(QStringLiteral("https://y/l'ultima&autoplay=1")).ok());
        QCOMPARE(folder.value(QStringLiteral("SELECT plyt FROM Configurazione")).toString(), QStringLiteral("https://y/l'ultima&autoplay=1"));
        folder.exec(QStringLiteral("DELETE FROM Configurazione"));
        // With no record, setDefault reports NoRecord.
        QCOMPARE(lists.setDefault(QStringLiteral("x")).kind, Outcome::Kind::NoRecord);
        // No record is created.
        QCOMPARE(folder.value(QStringLiteral("SELECT count(*) FROM Configurazione")).toInt(), 0);
        // A missing file comes back as an Outcome with FileNotFound, not as an exception.
        QCOMPARE(YouTubeLists(dao::DatabaseFile(folder.path(QStringLiteral("altro.mdb")))).setDefault(QStringLiteral("x")).errorNumber,
                 dao::Error::FileNotFound);
    }
};

QUEVORA_TEST(ContentStoresTest)

#include "ContentStoresTest.moc"
