/*
 * Exercises reading, writing and copying the layout tables in a real database file built for each
 * test from the shipped contents of generation 2 or 3. A test builds a fresh file in its temporary
 * directory and often alters it directly with SQL through SqliteFile. The SQL can set values or
 * Nulls, drop a table or column, add a failing trigger or hold a lock. The test then goes through
 * readLayoutTable, writeLayoutTable or copyLayoutTable and compares the rows. Each write takes a
 * callback giving the fields to save for a row index; most pass kAllLayoutFields, and one passes
 * layout::fieldsSaved.
 */
#include "settings_data/LayoutMap.h"
#include "support/TestMain.h"
#include "settings_data/LayoutRow.h"

#include "platform/dao/Dao.h"
#include "support/ShippedDatabase.h"
#include "support/SqliteFile.h"

#include <QTemporaryDir>
#include <QTest>

using namespace settings;
using testsupport::Shipped;
using testsupport::SqliteFile;

namespace {

// Same mapping as in the map test: any number other than 2 means generation 3.
const Generation& generationNumbered(int n) { return n == 2 ? kGeneration2 : kGeneration3; }
// Picks the shipped file whose contents match the generation.
Shipped fileOf(int n) { return n == 2 ? Shipped::QV2 : Shipped::QV3; }

// A row that differs from the shipped ones in every field, with values at the edges of their types.
LayoutRow unusualRow(int seed)
{
    // The seed shifts top, left, larghezza, coloreTesto and both texts, so rows built in a loop
    // differ from each other. DescCampo and Testo carry apostrophes and non-ASCII characters, top
    // is fractional and left is negative.
    LayoutRow r;
    r.descCampo = QStringLiteral("Etichetta %1 — l'altra").arg(seed);
    r.top = 12.5 + seed;
    r.left = -300 - seed;
    r.testo = QStringLiteral("Città 'n° %1'").arg(seed);
    r.nomeFont = QStringLiteral("Segoe Print");
    r.dimFont = 21.75;
    r.fontBold = true;
    r.fontItalic = false;
    r.coloreSfondo = 0x8000000Fu;   // a system colour: stored as a negative 32-bit number
    r.coloreTesto = 0x00FFFFFFu - uint32_t(seed);
    r.allineamento = 2;
    r.altezza = 1305;
    r.larghezza = 1905 + seed;
    r.visibile = false;
    r.percorsoImmagine = QStringLiteral("C:\\Quevora\\Sfondi\\%1.jpg").arg(seed);
    r.sfondoTestoTrasparente = true;
    return r;
}

} // namespace

class LayoutTableTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Path of the file last built; each build writes a new file into dir_, which lives as long as
    // the test object.
    QString path_;

    // By default the tables keep their shipped rows; rows lets a test ask for another fill.
    void build(int generation, testsupport::Rows rows = testsupport::Rows::Shipped)
    {
        path_ = testsupport::buildShippedDatabaseIn(dir_.path(), fileOf(generation), rows);
    }

private slots:
    // Also called by the other _data functions, so every generation-driven test runs once for 2
    // and once for 3.
    void generations_data()
    {
        QTest::addColumn<int>("generation");
        QTest::newRow("generation 2") << 2;
        QTest::newRow("generation 3") << 3;
    }

    void readsTheShippedTables_data() { generations_data(); }
    void readsTheShippedTables()
    {
        QFETCH(int, generation);
        const Generation& g = generationNumbered(generation);
        build(generation);
        // Every layout table must read without error, give exactly layoutRows rows and miss no
        // column.
        for (const QString& table : layoutTableNames()) {
            const LayoutTableRead r = readLayoutTable(dao::DatabaseFile(path_), table, g);
            QVERIFY2(r.ok(), qPrintable(table + QStringLiteral(": ") + r.outcome.text));
            QCOMPARE(int(r.rows.size()), g.layoutRows);
            QVERIFY(r.missingFields.isEmpty());
        }
        // A table name in another case is the same table.
        QVERIFY(readLayoutTable(dao::DatabaseFile(path_), QStringLiteral("LAYOUT10"), g).ok());
    }

    // The rows come in the order the file stores them: first and last row, seen through values
    // written straight into the file.
    void rowsInStoredOrder_data() { generations_data(); }
    void rowsInStoredOrder()
    {
        QFETCH(int, generation);
        const Generation& g = generationNumbered(generation);
        build(generation);
        {
            SqliteFile raw(path_);
            // min(rowid) and max(rowid) pick the first and last stored rows, which the read must
            // return as front and back. -2147483633 is 0x8000000F taken as signed 32-bit
            // (2147483663 − 4294967296), so the read must turn the stored negative number back
            // into the unsigned colour.
            raw.run(QStringLiteral("UPDATE Layout1 SET \"Top\" = 111, Allineamento = 1 WHERE rowid = (SELECT min(rowid) FROM Layout1)"));
            raw.run(QStringLiteral("UPDATE Layout1 SET \"Top\" = 999, ColoreSfondo = -2147483633 WHERE rowid = (SELECT max(rowid) FROM Layout1)"));
        }
        const LayoutTableRead r = readLayoutTable(dao::DatabaseFile(path_), QStringLiteral("Layout1"), g);
        QVERIFY(r.ok());
        QCOMPARE(r.rows.front().top, std::optional<double>(111));
        QCOMPARE(r.rows.front().allineamento, std::optional<int>(1));
        QCOMPARE(r.rows.back().top, std::optional<double>(999));
        QCOMPARE(r.rows.back().coloreSfondo, std::optional<uint32_t>(0x8000000Fu));
    }

    // Nulls are kept as Nulls, told row by row, and a row read and written back keeps them.
    void nullsAreKeptAndReported_data() { generations_data(); }
    void nullsAreKeptAndReported()
    {
        QFETCH(int, generation);
        const Generation& g = generationNumbered(generation);
        build(generation);
        const int last = g.layoutRows - 1;
        {
            SqliteFile raw(path_);
            // OFFSET 12 picks the thirteenth stored row, which the read returns at index 12
            // because rows come in stored order.
            raw.run(QStringLiteral("UPDATE Layout2 SET \"Top\" = NULL, Testo = NULL, Visibile = NULL "
                                   "WHERE rowid = (SELECT rowid FROM Layout2 ORDER BY rowid LIMIT 1 OFFSET 12)"));
            raw.run(QStringLiteral("UPDATE Layout2 SET DescCampo = NULL, Larghezza = NULL "
                                   "WHERE rowid = (SELECT max(rowid) FROM Layout2)"));
        }
        const LayoutTableRead before = readLayoutTable(dao::DatabaseFile(path_), QStringLiteral("Layout2"), g);
        QVERIFY(before.ok());
        const LayoutRow& r12 = before.rows[12];
        QVERIFY(!r12.top && !r12.testo && !r12.visibile);
        QVERIFY(r12.left && r12.nomeFont);
        // nulls lists only those of the given fields that are Null, here the three set to NULL
        // above.
        QCOMPARE(r12.nulls(kTextFields), (LayoutFields{LayoutField::Top, LayoutField::Testo, LayoutField::Visibile}));
        QVERIFY(!LayoutRow::isSet(r12.visibile));
        // rowsWithNulls looks only at the named fields: row 12 qualifies through Top, the last row
        // through Larghezza, and row 0 through neither.
        const std::vector<int> withNulls = before.rowsWithNulls(LayoutFields{LayoutField::Top, LayoutField::Larghezza});
        QVERIFY(std::find(withNulls.begin(), withNulls.end(), 12) != withNulls.end());
        QVERIFY(std::find(withNulls.begin(), withNulls.end(), last) != withNulls.end());
        QVERIFY(std::find(withNulls.begin(), withNulls.end(), 0) == withNulls.end());

        // Round trip: every field of every row written back as read; nothing changes.
        const Outcome w = writeLayoutTable(dao::DatabaseFile(path_), QStringLiteral("Layout2"), g, before.rows,
                                           [](int) { return kAllLayoutFields; });
        QVERIFY2(w.ok(), qPrintable(w.text));
        const LayoutTableRead after = readLayoutTable(dao::DatabaseFile(path_), QStringLiteral("Layout2"), g);
        QVERIFY(after.rows == before.rows);
        SqliteFile raw(path_);
        QVERIFY(!raw.integer(QStringLiteral("SELECT \"Top\" FROM Layout2 ORDER BY rowid LIMIT 1 OFFSET 12")).isValid());
    }

    // Every field written, first and last row, reads back as written.
    void everyFieldRoundTrips_data() { generations_data(); }
    void everyFieldRoundTrips()
    {
        QFETCH(int, generation);
        const Generation& g = generationNumbered(generation);
        build(generation);
        LayoutTableRead r = readLayoutTable(dao::DatabaseFile(path_), QStringLiteral("Layout10"), g);
        QVERIFY(r.ok());
        // Front and back get every field set, and row 1 gets every field Null, so both a value and
        // a Null are written and read back.
        r.rows.front() = unusualRow(1);
        r.rows.back() = unusualRow(2);
        LayoutRow allNull;
        r.rows[1] = allNull;
        QVERIFY(writeLayoutTable(dao::DatabaseFile(path_), QStringLiteral("Layout10"), g, r.rows, [](int) { return kAllLayoutFields; }).ok());
        const LayoutTableRead back = readLayoutTable(dao::DatabaseFile(path_), QStringLiteral("Layout10"), g);
        QVERIFY(back.ok());
        QCOMPARE(back.rows.front().descCampo, unusualRow(1).descCampo);
        QCOMPARE(back.rows.front().coloreSfondo, unusualRow(1).coloreSfondo);
        QVERIFY(back.rows.front() == unusualRow(1));
        QVERIFY(back.rows.back() == unusualRow(2));
        QVERIFY(back.rows[1] == allNull);
        // Yes/No fields are stored as True (-1) / False (0).
        SqliteFile raw(path_);
        QCOMPARE(raw.integer(QStringLiteral("SELECT FontBold FROM Layout10 ORDER BY rowid LIMIT 1")).toInt(), -1);
        QCOMPARE(raw.integer(QStringLiteral("SELECT Visibile FROM Layout10 ORDER BY rowid LIMIT 1")).toInt(), 0);
        // ColoreSfondo is stored as the signed 32-bit form of the colour, so 0x8000000F reads back
        // from SQL as a negative number.
        QCOMPARE(raw.integer(QStringLiteral("SELECT ColoreSfondo FROM Layout10 ORDER BY rowid LIMIT 1")).toLongLong(),
                 qlonglong(int32_t(0x8000000Fu)));
        // The other tables are untouched.
        QVERIFY(readLayoutTable(dao::DatabaseFile(path_), QStringLiteral("Layout9"), g).rows.front() != unusualRow(1));
    }

    // A save writes only the fields it names for each row: never DescCampo, not the text and
    // alignment of the scrolling text, only the colour of the background colour row.
    void writesOnlyTheChosenFields_data() { generations_data(); }
    void writesOnlyTheChosenFields()
    {
        QFETCH(int, generation);
        const Generation& g = generationNumbered(generation);
        build(generation);
        const LayoutTableRead shipped = readLayoutTable(dao::DatabaseFile(path_), QStringLiteral("Layout3"), g);
        // Every row gets a distinct unusual value, so any field written without being saved would
        // show up in the comparison below.
        std::vector<LayoutRow> rows(size_t(g.layoutRows));
        for (int i = 0; i < g.layoutRows; ++i)
            rows[size_t(i)] = unusualRow(i);
        QVERIFY(writeLayoutTable(dao::DatabaseFile(path_), QStringLiteral("Layout3"), g, rows,
                                 [&g](int row) { return layout::fieldsSaved(g, row); }).ok());
        const LayoutTableRead back = readLayoutTable(dao::DatabaseFile(path_), QStringLiteral("Layout3"), g);
        for (int i = 0; i < g.layoutRows; ++i) {
            const LayoutFields saved = layout::fieldsSaved(g, i);
            // Expected is the shipped row with only the saved fields copied from the written row;
            // all other fields must keep their shipped values.
            LayoutRow expected = shipped.rows[size_t(i)];
            expected.copyFrom(rows[size_t(i)], saved);
            QVERIFY2(back.rows[size_t(i)] == expected, qPrintable(QStringLiteral("row %1").arg(i)));
        }
        // Spot checks: DescCampo stays shipped, the scrolling text keeps its Testo, and the
        // background colour row takes the new colour while its Top stays shipped.
        QCOMPARE(back.rows[0].descCampo, shipped.rows[0].descCampo);
        QCOMPARE(back.rows[layout::kScrollingTextRow].testo, shipped.rows[layout::kScrollingTextRow].testo);
        QCOMPARE(back.rows[layout::kBackgroundColourRow].coloreSfondo, rows[layout::kBackgroundColourRow].coloreSfondo);
        QCOMPARE(back.rows[layout::kBackgroundColourRow].top, shipped.rows[layout::kBackgroundColourRow].top);
    }

    void missingTableIsAnError_data() { generations_data(); }
    void missingTableIsAnError()
    {
        QFETCH(int, generation);
        const Generation& g = generationNumbered(generation);
        build(generation);
        SqliteFile(path_).run(QStringLiteral("DROP TABLE Layout7"));
        const LayoutTableRead r = readLayoutTable(dao::DatabaseFile(path_), QStringLiteral("Layout7"), g);
        QCOMPARE(r.outcome.kind, Outcome::Kind::TableMissing);
        QVERIFY(!r.outcome.text.isEmpty());
        QVERIFY(r.rows.empty());
        // The write passes the right number of rows, so the TableMissing it gets comes from the
        // dropped table and not from the row count.
        const Outcome w = writeLayoutTable(dao::DatabaseFile(path_), QStringLiteral("Layout7"), g, std::vector<LayoutRow>(size_t(g.layoutRows)),
                                           [](int) { return kAllLayoutFields; });
        QCOMPARE(w.kind, Outcome::Kind::TableMissing);
        // A missing file is an error too, not a crash.
        QCOMPARE(readLayoutTable(dao::DatabaseFile(dir_.filePath(QStringLiteral("nessuno.mdb"))), QStringLiteral("Layout1"), g).outcome.kind,
                 Outcome::Kind::DatabaseError);
    }

    // Only the eleven layout tables are read or written: another name is refused before the file
    // is touched.
    void otherTablesAreRefused()
    {
        build(2);
        // Only exact layout table names pass. A name with SQL appended is refused as a whole, and
        // so is Layout11, which is not among the accepted names.
        QCOMPARE(readLayoutTable(dao::DatabaseFile(path_), QStringLiteral("Utenti"), kGeneration2).outcome.kind, Outcome::Kind::Refused);
        QCOMPARE(readLayoutTable(dao::DatabaseFile(path_), QStringLiteral("Layout1; DROP TABLE Utenti"), kGeneration2).outcome.kind,
                 Outcome::Kind::Refused);
        QCOMPARE(writeLayoutTable(dao::DatabaseFile(path_), QStringLiteral("Layout11"), kGeneration2,
                                  std::vector<LayoutRow>(50), [](int) { return kAllLayoutFields; }).kind,
                 Outcome::Kind::Refused);
        // The number of rows to write must be the generation's.
        QCOMPARE(writeLayoutTable(dao::DatabaseFile(path_), QStringLiteral("Layout1"), kGeneration2, std::vector<LayoutRow>(49),
                                  [](int) { return kAllLayoutFields; }).kind,
                 Outcome::Kind::Refused);
    }

    // A table one row short: an error that says so, the rows there are still given, and a write
    // changes nothing.
    void tooFewRows_data() { generations_data(); }
    void tooFewRows()
    {
        QFETCH(int, generation);
        const Generation& g = generationNumbered(generation);
        build(generation);
        SqliteFile raw(path_);
        // Drops the last stored row so the table holds one row fewer than the generation needs.
        raw.run(QStringLiteral("DELETE FROM Layout4 WHERE rowid = (SELECT max(rowid) FROM Layout4)"));
        const LayoutTableRead r = readLayoutTable(dao::DatabaseFile(path_), QStringLiteral("Layout4"), g);
        QCOMPARE(r.outcome.kind, Outcome::Kind::TooFewRows);
        QCOMPARE(int(r.rows.size()), g.layoutRows - 1);
        // The message gives the number of rows found, layoutRows−1.
        QVERIFY(r.outcome.text.contains(QString::number(g.layoutRows - 1)));
        const QVariant top0 = raw.integer(QStringLiteral("SELECT \"Top\" FROM Layout4 ORDER BY rowid LIMIT 1"));
        // A write with the full row count is still refused, and the first row's Top, taken before
        // it, shows nothing changed.
        std::vector<LayoutRow> rows(size_t(g.layoutRows), unusualRow(7));
        QCOMPARE(writeLayoutTable(dao::DatabaseFile(path_), QStringLiteral("Layout4"), g, rows, [](int) { return kAllLayoutFields; }).kind,
                 Outcome::Kind::TooFewRows);
        QCOMPARE(raw.integer(QStringLiteral("SELECT \"Top\" FROM Layout4 ORDER BY rowid LIMIT 1")), top0);
        // A table with no row at all.
        raw.run(QStringLiteral("DELETE FROM Layout5"));
        QCOMPARE(readLayoutTable(dao::DatabaseFile(path_), QStringLiteral("Layout5"), g).outcome.kind, Outcome::Kind::TooFewRows);
    }

    // Rows past the generation's count are neither read nor written.
    void rowsPastTheCountAreLeftAlone()
    {
        build(2);
        SqliteFile raw(path_);
        // The new row comes last by rowid, after the 50 the generation reads.
        raw.run(QStringLiteral("INSERT INTO Layout1 (DescCampo, \"Top\") VALUES ('in più', 4242)"));
        const LayoutTableRead r = readLayoutTable(dao::DatabaseFile(path_), QStringLiteral("Layout1"), kGeneration2);
        QVERIFY(r.ok());
        QCOMPARE(int(r.rows.size()), 50);
        std::vector<LayoutRow> rows(50, unusualRow(3));
        QVERIFY(writeLayoutTable(dao::DatabaseFile(path_), QStringLiteral("Layout1"), kGeneration2, rows, [](int) { return kAllLayoutFields; }).ok());
        // The write changed the first 50 rows only: the extra row keeps Top 4242 and the table
        // still has 51 rows.
        QCOMPARE(raw.integer(QStringLiteral("SELECT \"Top\" FROM Layout1 ORDER BY rowid DESC LIMIT 1")).toInt(), 4242);
        QCOMPARE(raw.integer(QStringLiteral("SELECT count(*) FROM Layout1")).toInt(), 51);
    }

    // A write that fails half-way (the file refuses row 40) leaves every row as it was: the rows
    // before the failing one are not kept either.
    void failedWriteKeepsTheOldRows_data() { generations_data(); }
    void failedWriteKeepsTheOldRows()
    {
        QFETCH(int, generation);
        const Generation& g = generationNumbered(generation);
        build(generation);
        SqliteFile raw(path_);
        // The trigger aborts any update of the stored row at offset 40, index 40, which exists in
        // both generations. Rows 0 to 39 come before it, so after==before shows none of them kept
        // a new value.
        raw.run(QStringLiteral(
            "CREATE TRIGGER guasto BEFORE UPDATE ON Layout6 "
            "WHEN OLD.rowid = (SELECT rowid FROM Layout6 ORDER BY rowid LIMIT 1 OFFSET 40) "
            "BEGIN SELECT RAISE(ABORT, 'guasto simulato'); END"));
        const LayoutTableRead before = readLayoutTable(dao::DatabaseFile(path_), QStringLiteral("Layout6"), g);
        QVERIFY(before.ok());
        std::vector<LayoutRow> rows(size_t(g.layoutRows), unusualRow(9));
        const Outcome w = writeLayoutTable(dao::DatabaseFile(path_), QStringLiteral("Layout6"), g, rows, [](int) { return kAllLayoutFields; });
        QCOMPARE(w.kind, Outcome::Kind::DatabaseError);
        QVERIFY(!w.text.isEmpty());
        const LayoutTableRead after = readLayoutTable(dao::DatabaseFile(path_), QStringLiteral("Layout6"), g);
        QVERIFY(after.ok());
        QVERIFY(after.rows == before.rows);

        // Without the fault the same write goes through.
        raw.run(QStringLiteral("DROP TRIGGER guasto"));
        QVERIFY(writeLayoutTable(dao::DatabaseFile(path_), QStringLiteral("Layout6"), g, rows, [](int) { return kAllLayoutFields; }).ok());
        QVERIFY(readLayoutTable(dao::DatabaseFile(path_), QStringLiteral("Layout6"), g).rows == rows);
    }

    // A value the field cannot hold (a font name longer than the column) fails the whole write.
    void valueTheFieldCannotHold()
    {
        build(3);
        const LayoutTableRead before = readLayoutTable(dao::DatabaseFile(path_), QStringLiteral("Layout1"), kGeneration3);
        std::vector<LayoutRow> rows = before.rows;
        // A change in the first row plus a value the font-name column cannot hold in the last row;
        // reading back before's rows shows the first row's change was not kept either.
        rows.front().top = 1;
        rows.back().nomeFont = QString(200, QLatin1Char('x'));
        const Outcome w = writeLayoutTable(dao::DatabaseFile(path_), QStringLiteral("Layout1"), kGeneration3, rows,
                                           [](int) { return kAllLayoutFields; });
        QCOMPARE(w.kind, Outcome::Kind::DatabaseError);
        QCOMPARE(w.errorNumber, dao::Error::FieldTooSmall);
        QVERIFY(readLayoutTable(dao::DatabaseFile(path_), QStringLiteral("Layout1"), kGeneration3).rows == before.rows);
    }

    // Another program holding the file: the write reports it and changes nothing.
    void lockedFile()
    {
        build(2);
        const LayoutTableRead before = readLayoutTable(dao::DatabaseFile(path_), QStringLiteral("Layout1"), kGeneration2);
        SqliteFile other(path_);
        // The other connection holds the write lock, and the short busy timeout makes the write
        // give up soon instead of waiting.
        other.run(QStringLiteral("BEGIN IMMEDIATE"));
        auto db = dao::Database::open(path_);
        db->setBusyTimeout(50);
        const Outcome w = writeLayoutTable(*db, QStringLiteral("Layout1"), kGeneration2,
                                           std::vector<LayoutRow>(50, unusualRow(1)), [](int) { return kAllLayoutFields; });
        QCOMPARE(w.errorNumber, dao::Error::Locked);
        // The lock is released before the read, so the read can check that the rows are unchanged.
        other.run(QStringLiteral("ROLLBACK"));
        QVERIFY(readLayoutTable(*db, QStringLiteral("Layout1"), kGeneration2).rows == before.rows);
    }

    // A copy carries every field, DescCampo included; the source stays as it is.
    void copyCarriesEveryField_data() { generations_data(); }
    void copyCarriesEveryField()
    {
        QFETCH(int, generation);
        const Generation& g = generationNumbered(generation);
        build(generation);
        LayoutTableRead src = readLayoutTable(dao::DatabaseFile(path_), QStringLiteral("Layout1"), g);
        // Unusual rows carry their own DescCampo, so the copy below shows DescCampo is carried as
        // well.
        src.rows.front() = unusualRow(4);
        src.rows.back() = unusualRow(5);
        QVERIFY(writeLayoutTable(dao::DatabaseFile(path_), QStringLiteral("Layout1"), g, src.rows, [](int) { return kAllLayoutFields; }).ok());
        auto db = dao::Database::open(path_);
        // Copies into Layout10 through the same open database. Reading both tables then shows the
        // target equals the source and the source is unchanged.
        QVERIFY(copyLayoutTable(*db, QStringLiteral("Layout1"), QStringLiteral("Layout10"), g).ok());
        QVERIFY(readLayoutTable(*db, QStringLiteral("Layout10"), g).rows == src.rows);
        QVERIFY(readLayoutTable(*db, QStringLiteral("Layout1"), g).rows == src.rows);
        // A reset copies the base layout back.
        QVERIFY(copyLayoutTable(*db, QStringLiteral("LayoutBase"), QStringLiteral("Layout10"), g).ok());
        QVERIFY(readLayoutTable(*db, QStringLiteral("Layout10"), g).rows
                == readLayoutTable(*db, QStringLiteral("LayoutBase"), g).rows);
    }

    // A column missing from the table reads as Null and is named; writing it fails without change.
    void missingColumn()
    {
        build(2);
        SqliteFile raw(path_);
        // Drops the column from Layout8 only; the read still succeeds but lists the column and
        // gives a Null image path for the background picture row.
        raw.run(QStringLiteral("ALTER TABLE Layout8 DROP COLUMN PercorsoImmagine"));
        const LayoutTableRead r = readLayoutTable(dao::DatabaseFile(path_), QStringLiteral("Layout8"), kGeneration2);
        QVERIFY(r.ok());
        QCOMPARE(r.missingFields, QStringList{QStringLiteral("PercorsoImmagine")});
        QVERIFY(!r.rows[layout::kBackgroundPictureRow].percorsoImmagine);
        const Outcome w = writeLayoutTable(dao::DatabaseFile(path_), QStringLiteral("Layout8"), kGeneration2, r.rows,
                                           [](int) { return kAllLayoutFields; });
        // Writing every field includes the dropped column, so the write fails with ItemNotFound.
        QCOMPARE(w.errorNumber, dao::Error::ItemNotFound);
    }
};

QUEVORA_TEST(LayoutTableTest)

#include "LayoutTableTest.moc"
