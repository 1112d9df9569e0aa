// The layout library's store of both generations, without a window: the default layout and its
// refusals, the names and descriptions matched to the layouts by stored order, and the copy and the
// reset of a layout table, each all or nothing, the base layout never written.
#include "settings_data/LayoutLibrary.h"
#include "settings_data/LayoutRow.h"
#include "support/Generations.h"
#include "support/ProgramFolder.h"
#include "support/Snapshot.h"
#include "support/TestMain.h"

#include "platform/dao/Dao.h"

#include <QFileInfo>
#include <QTest>

using namespace settings;
using testsupport::From;
using testsupport::generationOf;
using testsupport::ProgramFolder;

namespace {

// What the database holds apart from `table`, and `table`, to tell what an operation changed.
QMap<QString, QString> changesOf(const testsupport::Snapshot& before, const QString& path)
{
    // Compares a snapshot taken earlier with one taken now; an empty map means the operation wrote
    // nothing.
    return testsupport::changes(before, testsupport::snapshot(path));
}

// True when every change is in `table`.
bool onlyIn(const QMap<QString, QString>& changes, const QString& table)
{
    // Keys start with the table name and a #. An empty map also gives true, so callers that expect
    // a write check for non-empty first.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        if (!it.key().startsWith(table + QLatin1Char('#')))
            return false;
    return true;
}

// Makes a layout differ from every other in every row: its own text, visibility, Nulls, a size.
void makeOwn(const ProgramFolder& folder, const QString& table)
{
    // Each row gets text naming its table and rowid, is made visible, and gets width rowid × 7.
    // For example, rowid 3 of Layout1 becomes "di Layout1 n.3", width 21.
    folder.exec(QStringLiteral("UPDATE %1 SET Testo = 'di ' || '%1' || ' n.' || rowid, Visibile = -1, Larghezza = rowid * 7").arg(table));
    // Nulls in the first row, so a copy must carry Nulls over and not turn them into values.
    folder.exec(QStringLiteral("UPDATE %1 SET PercorsoImmagine = NULL, DimFont = NULL WHERE rowid = (SELECT MIN(rowid) FROM %1)").arg(table));
    // The last row changes as well, so a copy that stops one row short is caught.
    folder.exec(QStringLiteral("UPDATE %1 SET DescCampo = 'ultima di %1', FontBold = NULL WHERE rowid = (SELECT MAX(rowid) FROM %1)").arg(table));
}

// A trigger that refuses the update of the n-th row (0-based) of a table: a write failing half-way.
void refuseRow(const ProgramFolder& folder, const QString& table, int row)
{
    // RAISE(ABORT) makes the UPDATE of that one row fail. The row is counted from the smallest
    // rowid, so row 10 is the eleventh. The trigger is named refuse_ followed by the table name.
    folder.exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE UPDATE ON %1 WHEN OLD.rowid = "
                               "(SELECT MIN(rowid) + %2 FROM %1) BEGIN SELECT RAISE(ABORT, 'refused'); END")
                    .arg(table).arg(row));
}

// Reads through the code under test. qFatal is used because QVERIFY can only return from a
// function that returns void.
std::vector<LayoutRow> rowsOf(const ProgramFolder& folder, const QString& table, const Generation& g)
{
    // readLayoutTable needs the generation, which fixes how many rows a layout table has.
    const LayoutTableRead read = readLayoutTable(dao::DatabaseFile(folder.database()), table, g);
    if (!read.ok())
        qFatal("%s: %s", qPrintable(table), qPrintable(read.outcome.text));
    return read.rows;
}

// Gives the rows in stored order as "name|description", with <null> for an invalid value so that
// Null can be told from empty text.
QStringList descriptions(const ProgramFolder& folder)
{
    QStringList out;
    for (const QVariantList& r : folder.rows(QStringLiteral("SELECT LayoutNome, LayoutDescrizione FROM DescrizioneLayout ORDER BY rowid")))
        out << (r[0].isValid() ? r[0].toString() : QStringLiteral("<null>")) + QLatin1Char('|')
                   + (r[1].isValid() ? r[1].toString() : QStringLiteral("<null>"));
    return out;
}

}  // namespace

class LayoutLibraryTest : public QObject {
    Q_OBJECT
private slots:
    // The stored default and the library's entry of it: the base layout, the first and the last
    // user layout; numbers that name no layout mark none.
    void defaultLayoutRead_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("entry");
        for (int g : {2, 3}) {
            const QByteArray tag = "QV" + QByteArray::number(g) + ' ';
            // The stored 99 is the base layout, entry 0 of the library.
            QTest::newRow(tag + "base") << g << QVariant(99) << 0;
            // Stored numbers 1 to 10 are entries 1 to 10.
            QTest::newRow(tag + "first") << g << QVariant(1) << 1;
            QTest::newRow(tag + "last") << g << QVariant(10) << 10;
            // 0, 11, 98 and Null name no layout, so the entry is -1.
            QTest::newRow(tag + "zero") << g << QVariant(0) << -1;
            QTest::newRow(tag + "eleven") << g << QVariant(11) << -1;
            QTest::newRow(tag + "98") << g << QVariant(98) << -1;
            QTest::newRow(tag + "null") << g << QVariant() << -1;
        }
    }
    void defaultLayoutRead()
    {
        QFETCH(int, generation);
        QFETCH(QVariant, stored);
        QFETCH(int, entry);
        const ProgramFolder folder(generationOf(generation), From::Sql);
        folder.exec(QStringLiteral("UPDATE Configurazione SET qualelayout = ?"), {stored});
        const DefaultLayoutRead read = LayoutLibrary(dao::DatabaseFile(folder.database()), generationOf(generation)).readDefaultLayout();
        QVERIFY2(read.ok(), qPrintable(read.outcome.text));
        QCOMPARE(read.entry(), entry);
        // The raw value is kept even when it names no layout; a stored 98 gives entry -1 with
        // qualelayout 98.
        QCOMPARE(read.qualelayout.has_value(), stored.isValid());
        if (stored.isValid())
            QCOMPARE(*read.qualelayout, stored.toInt());
    }

    // Layout1 and Layout10 become the default; the base layout (99), 0 and 11 never do.
    void setDefaultLayout_data()
    {
        // k is the layout number passed to setDefaultLayout.
        QTest::addColumn<int>("generation");
        QTest::addColumn<int>("k");
        QTest::addColumn<bool>("stored");
        for (int g : {2, 3}) {
            const QByteArray tag = "QV" + QByteArray::number(g) + ' ';
            QTest::newRow(tag + "Layout1") << g << 1 << true;
            QTest::newRow(tag + "Layout10") << g << 10 << true;
            // 99 names the base layout, yet it is still refused as a default.
            QTest::newRow(tag + "base 99") << g << 99 << false;
            QTest::newRow(tag + "0") << g << 0 << false;
            QTest::newRow(tag + "11") << g << 11 << false;
            QTest::newRow(tag + "-1") << g << -1 << false;
        }
    }
    void setDefaultLayout()
    {
        QFETCH(int, generation);
        QFETCH(int, k);
        QFETCH(bool, stored);
        const ProgramFolder folder(generationOf(generation), From::Sql);
        // Starts from 5, so a refused call is seen to leave 5.
        folder.exec(QStringLiteral("UPDATE Configurazione SET qualelayout = 5"));
        const auto before = testsupport::snapshot(folder.database());
        const Outcome o = LayoutLibrary(dao::DatabaseFile(folder.database()), generationOf(generation)).setDefaultLayout(k);
        QCOMPARE(o.ok(), stored);
        // A refused number gives the Refused kind, not a database error.
        if (!stored)
            QCOMPARE(o.kind, Outcome::Kind::Refused);
        const auto changed = changesOf(before, folder.database());
        QCOMPARE(folder.value(QStringLiteral("SELECT qualelayout FROM Configurazione")).toInt(), stored ? k : 5);
        // A stored default changes exactly one value, qualelayout.
        QCOMPARE(changed.size(), stored ? 1 : 0);
    }

    // Layout1..Layout10 from rows 2..11, Nulls as empty texts; row 1 (the base layout) not read.
    void readDescriptions_data() { testsupport::addGenerationNumbers(); }
    void readDescriptions()
    {
        QFETCH(int, generation);
        const ProgramFolder folder(generationOf(generation), From::Sql);
        // Values for the base row that must not appear in what is read.
        folder.exec(QStringLiteral("UPDATE DescrizioneLayout SET LayoutNome = 'base?', LayoutDescrizione = 'mai letta' "
                                   "WHERE rowid = (SELECT MIN(rowid) FROM DescrizioneLayout)"));
        // The second row becomes entry 0; its Null description reads as an empty text.
        folder.exec(QStringLiteral("UPDATE DescrizioneLayout SET LayoutNome = 'Primo', LayoutDescrizione = NULL "
                                   "WHERE rowid = (SELECT MIN(rowid) + 1 FROM DescrizioneLayout)"));
        // The doubled quote in the SQL literal stores l'ultimo.
        folder.exec(QStringLiteral("UPDATE DescrizioneLayout SET LayoutNome = NULL, LayoutDescrizione = 'l''ultimo' "
                                   "WHERE rowid = (SELECT MAX(rowid) FROM DescrizioneLayout)"));
        const LayoutLibrary library(dao::DatabaseFile(folder.database()), generationOf(generation));
        const std::vector<LayoutDescription> read = library.readDescriptions();
        // Eleven rows give ten entries, because the base row is skipped.
        QCOMPARE(int(read.size()), 10);
        QCOMPARE(read.front(), (LayoutDescription{QStringLiteral("Primo"), QString()}));
        QCOMPARE(read.back(), (LayoutDescription{QString(), QStringLiteral("l'ultimo")}));
        // Entry 4 is Layout5, with the name the shipped data gives it.
        QCOMPARE(read[4].name, QStringLiteral("Layout 5"));

        // A table that lost its last rows gives the layouts it still has.
        folder.exec(QStringLiteral("DELETE FROM DescrizioneLayout WHERE rowid > (SELECT MIN(rowid) + 3 FROM DescrizioneLayout)"));
        // Rows up to the smallest rowid plus 3 remain: the base row and 3 others, giving 3
        // entries.
        QCOMPARE(int(library.readDescriptions().size()), 3);
    }

    // Rows 2..11 take the ten entries; row 1 keeps what it holds in generation 2 and takes the
    // base layout's fixed texts in generation 3.
    void saveDescriptions_data() { testsupport::addGenerationNumbers(); }
    void saveDescriptions()
    {
        QFETCH(int, generation);
        const ProgramFolder folder(generationOf(generation), From::Sql);
        // A value in row 1 that generation 2 must keep and generation 3 must overwrite.
        folder.exec(QStringLiteral("UPDATE DescrizioneLayout SET LayoutNome = 'scritto', LayoutDescrizione = NULL "
                                   "WHERE rowid = (SELECT MIN(rowid) FROM DescrizioneLayout)"));
        std::vector<LayoutDescription> entries;
        for (int k = 1; k <= 10; ++k)
            entries.push_back({QStringLiteral("Nome %1").arg(k), k == 10 ? QString(255, QChar(0x00E8)) : QStringLiteral("d'%1 \"x\"").arg(k)});
        // An empty description must be stored as empty text; descriptions() would show Null as
        // <null>.
        entries[0].description.clear();
        const DescriptionsSave saved = LayoutLibrary(dao::DatabaseFile(folder.database()), generationOf(generation)).saveDescriptions(entries);
        QVERIFY(saved.saved);
        // rowsFound counts the rows the table held, the base row included.
        QCOMPARE(saved.rowsFound, 11);
        // In generation 3, row 1 is overwritten with the fixed texts of the base layout.
        QStringList expected{generation == 2 ? QStringLiteral("scritto|<null>")
                                             : QStringLiteral("Layout Base|&Layout di Esempio o utile per la copia")};
        for (const LayoutDescription& e : entries)
            expected << e.name + QLatin1Char('|') + e.description;
        QCOMPARE(descriptions(folder), expected);
    }

    // A table of fewer than eleven rows, and a write failing at the last row: nothing written.
    void saveDescriptionsAllOrNothing_data() { testsupport::addGenerationNumbers(); }
    void saveDescriptionsAllOrNothing()
    {
        QFETCH(int, generation);
        const ProgramFolder folder(generationOf(generation), From::Sql);
        const LayoutLibrary library(dao::DatabaseFile(folder.database()), generationOf(generation));
        // Ten identical entries; only whether anything is written matters here.
        const std::vector<LayoutDescription> entries(10, LayoutDescription{QStringLiteral("n"), QStringLiteral("d")});

        // Row 10 is the eleventh, the last one the save writes.
        refuseRow(folder, QStringLiteral("DescrizioneLayout"), 10);
        auto before = testsupport::snapshot(folder.database());
        // The failure at the last row throws.
        QVERIFY_THROWS_EXCEPTION(dao::Error, library.saveDescriptions(entries));
        // No change at all, so the ten rows written before the failure were undone.
        QCOMPARE(changesOf(before, folder.database()), (QMap<QString, QString>{}));

        // Removes the trigger, then one row, leaving ten rows.
        folder.exec(QStringLiteral("DROP TRIGGER refuse_DescrizioneLayout"));
        folder.exec(QStringLiteral("DELETE FROM DescrizioneLayout WHERE rowid = (SELECT MAX(rowid) FROM DescrizioneLayout)"));
        before = testsupport::snapshot(folder.database());
        const DescriptionsSave saved = library.saveDescriptions(entries);
        // A short table is refused without an exception; saved is false and rowsFound tells how
        // many rows were there.
        QVERIFY(!saved.saved);
        QCOMPARE(saved.rowsFound, 10);
        QCOMPARE(changesOf(before, folder.database()), (QMap<QString, QString>{}));
    }

    // Every row and field of the source onto the target, Nulls included; nothing else changes.
    void copy_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("target");
        for (int g : {2, 3}) {
            const QByteArray tag = "QV" + QByteArray::number(g) + ' ';
            // Source 0 stands for the base layout.
            QTest::newRow(tag + "base onto 1") << g << 0 << 1;
            QTest::newRow(tag + "base onto 10") << g << 0 << 10;
            QTest::newRow(tag + "1 onto 10") << g << 1 << 10;
            QTest::newRow(tag + "10 onto 1") << g << 10 << 1;
        }
    }
    void copy()
    {
        QFETCH(int, generation);
        QFETCH(int, source);
        QFETCH(int, target);
        const Generation& g = generationOf(generation);
        const ProgramFolder folder(g, From::Sql);
        // Maps 0 to the base layout's table; other numbers name their own tables.
        const QString from = layoutTableName(source == 0 ? kBaseLayoutNumber : source);
        const QString to = layoutTableName(target);
        // The base source keeps its shipped rows; user sources are made distinct.
        if (source != 0)
            makeOwn(folder, from);
        makeOwn(folder, to);
        const std::vector<LayoutRow> sourceRows = rowsOf(folder, from, g);
        // The copy would not show if the tables already matched, so they must differ first.
        QVERIFY(rowsOf(folder, to, g) != sourceRows);
        const auto before = testsupport::snapshot(folder.database());
        const Outcome o = LayoutLibrary(dao::DatabaseFile(folder.database()), g).copyLayout(source, target);
        QVERIFY2(o.ok(), qPrintable(o.text));
        // Rows are compared as LayoutRow values, so Nulls and every field count.
        QCOMPARE(rowsOf(folder, to, g), sourceRows);
        const auto changed = changesOf(before, folder.database());
        QVERIFY(!changed.isEmpty());
        // Only the target table changed, so the source and the other tables were left alone.
        QVERIFY(onlyIn(changed, to));
    }

    // The base layout is never a target; no layout is copied onto itself or from one that does
    // not exist. Nothing is written.
    void copyRefused_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("target");
        for (int g : {2, 3}) {
            const QByteArray tag = "QV" + QByteArray::number(g) + ' ';
            // Target 0 is the base layout.
            QTest::newRow(tag + "onto the base") << g << 1 << 0;
            // 99 also names the base layout as a target.
            QTest::newRow(tag + "onto 99") << g << 1 << 99;
            QTest::newRow(tag + "onto 11") << g << 1 << 11;
            QTest::newRow(tag + "1 onto itself") << g << 1 << 1;
            QTest::newRow(tag + "10 onto itself") << g << 10 << 10;
            // 11 and -1 name no layout as a source.
            QTest::newRow(tag + "from 11") << g << 11 << 1;
            QTest::newRow(tag + "from -1") << g << -1 << 1;
            // The source takes 0 for the base layout, so 99 is refused, even though 99 names
            // LayoutBase elsewhere.
            QTest::newRow(tag + "from 99") << g << 99 << 1;
        }
    }
    void copyRefused()
    {
        QFETCH(int, generation);
        QFETCH(int, source);
        QFETCH(int, target);
        const ProgramFolder folder(generationOf(generation), From::Sql);
        // Gives Layout1 its own rows, so a copy that went through by mistake would show as a
        // change.
        makeOwn(folder, QStringLiteral("Layout1"));
        const auto before = testsupport::snapshot(folder.database());
        const Outcome o = LayoutLibrary(dao::DatabaseFile(folder.database()), generationOf(generation)).copyLayout(source, target);
        QCOMPARE(o.kind, Outcome::Kind::Refused);
        QCOMPARE(changesOf(before, folder.database()), (QMap<QString, QString>{}));
    }

    // A copy failing at a row, the last one too, or onto a table that lost a row: the target
    // keeps every row it had.
    void copyAllOrNothing_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<int>("failingRow");   // -1: the target lost its last row
        for (int g : {2, 3}) {
            const QByteArray tag = "QV" + QByteArray::number(g) + ' ';
            // Index 1 is the second row.
            QTest::newRow(tag + "second row") << g << 1;
            // Index layoutRows - 1 is the last row: 49 in generation 2 and 87 in generation 3.
            QTest::newRow(tag + "last row") << g << generationOf(g).layoutRows - 1;
            QTest::newRow(tag + "short table") << g << -1;
        }
    }
    void copyAllOrNothing()
    {
        QFETCH(int, generation);
        QFETCH(int, failingRow);
        const ProgramFolder folder(generationOf(generation), From::Sql);
        // The source differs from the target, so any partial copy would change Layout7.
        makeOwn(folder, QStringLiteral("Layout2"));
        if (failingRow >= 0)
            refuseRow(folder, QStringLiteral("Layout7"), failingRow);
        else
            folder.exec(QStringLiteral("DELETE FROM Layout7 WHERE rowid = (SELECT MAX(rowid) FROM Layout7)"));
        const auto before = testsupport::snapshot(folder.database());
        const Outcome o = LayoutLibrary(dao::DatabaseFile(folder.database()), generationOf(generation)).copyLayout(2, 7);
        // The failure comes back as an Outcome that is not ok, not as an exception.
        QVERIFY(!o.ok());
        // Layout7 keeps every row it had, so the rows written before the failure were undone.
        QCOMPARE(changesOf(before, folder.database()), (QMap<QString, QString>{}));
    }

    // Layout1 and Layout10 take the base layout's rows with every element hidden.
    void reset_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<int>("k");
        for (int g : {2, 3})
            for (int k : {1, 10})
                QTest::newRow(qPrintable(QStringLiteral("QV%1 Layout%2").arg(g).arg(k))) << g << k;
    }
    void reset()
    {
        QFETCH(int, generation);
        QFETCH(int, k);
        const Generation& g = generationOf(generation);
        const ProgramFolder folder(g, From::Sql);
        // The target starts distinct, so every row is seen to be replaced.
        makeOwn(folder, layoutTableName(k));
        // A visible row in the base layout, to show that reset hides it rather than copying its
        // visibility.
        folder.exec(QStringLiteral("UPDATE LayoutBase SET Visibile = -1 WHERE rowid = (SELECT MIN(rowid) FROM LayoutBase)"));
        std::vector<LayoutRow> expected = rowsOf(folder, QStringLiteral("LayoutBase"), g);
        // Expected rows are the base rows with visible set to false and everything else kept.
        for (LayoutRow& r : expected)
            r.visibile = false;
        const auto before = testsupport::snapshot(folder.database());
        const Outcome o = LayoutLibrary(dao::DatabaseFile(folder.database()), g).resetLayout(k);
        QVERIFY2(o.ok(), qPrintable(o.text));
        QCOMPARE(rowsOf(folder, layoutTableName(k), g), expected);
        // Only the reset table changed; the base layout was not written.
        QVERIFY(onlyIn(changesOf(before, folder.database()), layoutTableName(k)));
    }

    // Only a user layout is reset; a reset failing at its last row changes nothing.
    void resetRefusedOrWhole_data() { testsupport::addGenerationNumbers(); }
    void resetRefusedOrWhole()
    {
        QFETCH(int, generation);
        const Generation& g = generationOf(generation);
        const ProgramFolder folder(g, From::Sql);
        makeOwn(folder, QStringLiteral("Layout4"));
        const LayoutLibrary library(dao::DatabaseFile(folder.database()), g);
        auto before = testsupport::snapshot(folder.database());
        // 0, 99, 11 and -1 are refused alike; only numbers 1 to 10 are reset.
        for (int k : {0, 99, 11, -1})
            QCOMPARE(library.resetLayout(k).kind, Outcome::Kind::Refused);
        QCOMPARE(changesOf(before, folder.database()), (QMap<QString, QString>{}));

        // The failure comes at the last row, after all the others were written.
        refuseRow(folder, QStringLiteral("Layout4"), g.layoutRows - 1);
        before = testsupport::snapshot(folder.database());
        QVERIFY(!library.resetLayout(4).ok());
        // Nothing remains of the rows written before the failure.
        QCOMPARE(changesOf(before, folder.database()), (QMap<QString, QString>{}));
    }

    // A file that is not there: every operation says so and creates nothing.
    void missingFile_data() { testsupport::addGenerationNumbers(); }
    void missingFile()
    {
        QFETCH(int, generation);
        const ProgramFolder folder(generationOf(generation), From::Sql);
        const QString path = folder.database();
        // Removes the database file from the program folder.
        folder.remove(QFileInfo(path).fileName());
        const LayoutLibrary library(dao::DatabaseFile(path), generationOf(generation));
        // The four operations that return an Outcome report FileNotFound.
        QCOMPARE(library.readDefaultLayout().outcome.errorNumber, dao::Error::FileNotFound);
        QCOMPARE(library.setDefaultLayout(3).errorNumber, dao::Error::FileNotFound);
        QCOMPARE(library.copyLayout(0, 3).errorNumber, dao::Error::FileNotFound);
        QCOMPARE(library.resetLayout(3).errorNumber, dao::Error::FileNotFound);
        // The description calls throw instead, even for an empty list of entries.
        QVERIFY_THROWS_EXCEPTION(dao::Error, library.readDescriptions());
        QVERIFY_THROWS_EXCEPTION(dao::Error, library.saveDescriptions({}));
        // No operation created the file.
        QVERIFY(!QFileInfo::exists(path));
    }
};

QUEVORA_TEST(LayoutLibraryTest)

#include "LayoutLibraryTest.moc"
