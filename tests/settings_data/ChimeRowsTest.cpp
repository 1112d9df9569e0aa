// The chime list's store of both generations, without a window: DinDon's rows in stored order, a
// path added as chosen (twice too), the row deleted found again when another program changed the
// table, and what a failure leaves.
#include "settings_data/ChimeRows.h"
#include "settings_data/RecordProblem.h"
#include "support/Generations.h"
#include "support/ProgramFolder.h"
#include "support/TestMain.h"

#include "platform/dao/Dao.h"
#include "platform/dao/RecordsetModel.h"

#include <QFileInfo>
#include <QTest>
#include <functional>
#include <vector>

using namespace settings;
using testsupport::From;
using testsupport::ProgramFolder;


namespace {

// A program folder of one generation whose DinDon holds exactly `paths`.
struct ChimeFixture {
    ChimeFixture(const Generation& generation, const QStringList& paths) : folder(generation, From::Sql)
    {
        folder.exec(QStringLiteral("DELETE FROM DinDon"));
        for (const QString& p : paths)
            folder.exec(QStringLiteral("INSERT INTO DinDon (dindon) VALUES (?)"), {p});
    }
    QStringList stored() const
    {
        QStringList out;
        for (const QVariantList& row : folder.rows(QStringLiteral("SELECT dindon FROM DinDon ORDER BY rowid")))
            out << row.first().toString();
        return out;
    }
    ProgramFolder folder;
};

QStringList shown(const ChimeRows& rows)
{
    QStringList out;
    for (int r = 0; r < rows.model()->rowCount(); ++r)
        out << rows.model()->data(rows.model()->index(r, 0)).toString();
    return out;
}


const QStringList kThree{QStringLiteral("C:\\Suoni\\uno.wav"), QStringLiteral("/suoni/due.wav"),
                         QStringLiteral("QV3DinDon\\tre.wav")};

}  // namespace

class ChimeRowsTest : public QObject {
    Q_OBJECT
private slots:
    // The rows in stored order under the grid's caption, the first one current; the last one chosen.
    void readsInStoredOrder_data() { testsupport::addGenerations(); }
    void readsInStoredOrder()
    {
        QFETCH(const Generation*, generation);
        ChimeFixture f(*generation, {QStringLiteral("z.wav"), QStringLiteral("a.wav"), QStringLiteral("m.wav")});
        ChimeRows rows(dao::DatabaseFile(f.folder.database(), 200), QStringLiteral("Percorso del suono di DinDon"));
        QCOMPARE(rows.rowCount(), 0);
        QCOMPARE(rows.currentPath(), QString());
        rows.read();
        QCOMPARE(shown(rows), f.stored());
        QCOMPARE(rows.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Percorso del suono di DinDon"));
        QCOMPARE(rows.currentRow(), 0);
        QCOMPARE(rows.currentPath(), QStringLiteral("z.wav"));
        rows.setCurrentRow(2);
        QCOMPARE(rows.currentPath(), QStringLiteral("m.wav"));
    }

    // A path is added as chosen, at the end, without a duplicate test; texts are only texts.
    void addsAtTheEnd_data() { testsupport::addGenerations(); }
    void addsAtTheEnd()
    {
        QFETCH(const Generation*, generation);
        ChimeFixture f(*generation, kThree);
        const ChimeRows rows(dao::DatabaseFile(f.folder.database(), 200), QString());
        const QString odd = QStringLiteral("/suoni/l'ora \"giusta\" 100%_[x]*.wav");
        rows.add(odd);
        rows.add(odd);
        QCOMPARE(f.stored(), (kThree + QStringList{odd, odd}));
    }

    // The row shown at a place is deleted when it still holds its path; when another program
    // moved the rows, the first row holding the path; when none holds it, nothing. First and last.
    void removesTheRowShown_data()
    {
        QTest::addColumn<const Generation*>("generation");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("left");
        for (const Generation* g : {&kGeneration2, &kGeneration3}) {
            const QByteArray tag = QByteArray("QV") + QByteArray::number(g->number) + ' ';
            QTest::newRow(tag + "first") << g << 0 << kThree[0] << QStringList{kThree[1], kThree[2]};
            QTest::newRow(tag + "last") << g << 2 << kThree[2] << QStringList{kThree[0], kThree[1]};
            QTest::newRow(tag + "moved") << g << 2 << kThree[1] << QStringList{kThree[0], kThree[2]};
            QTest::newRow(tag + "past the end") << g << 7 << kThree[0] << QStringList{kThree[1], kThree[2]};
            QTest::newRow(tag + "gone") << g << 1 << QStringLiteral("/altro.wav") << kThree;
        }
    }
    void removesTheRowShown()
    {
        QFETCH(const Generation*, generation);
        QFETCH(int, row);
        QFETCH(QString, path);
        QFETCH(QStringList, left);
        ChimeFixture f(*generation, kThree);
        ChimeRows(dao::DatabaseFile(f.folder.database(), 200), QString()).remove(row, path);
        QCOMPARE(f.stored(), left);
    }

    // Two rows with the same path: the one shown is deleted, the other stays.
    void removesOneOfTwoAlike_data() { testsupport::addGenerations(); }
    void removesOneOfTwoAlike()
    {
        QFETCH(const Generation*, generation);
        ChimeFixture f(*generation, {QStringLiteral("a.wav"), QStringLiteral("b.wav"), QStringLiteral("a.wav")});
        ChimeRows(dao::DatabaseFile(f.folder.database(), 200), QString()).remove(2, QStringLiteral("a.wav"));
        QCOMPARE(f.stored(), (QStringList{QStringLiteral("a.wav"), QStringLiteral("b.wav")}));
    }

    // A table without its field is named; a missing file raised; a path longer than the field
    // refused; the list empty after a failed read and DinDon as it was after a failed change.
    void failures_data() { testsupport::addGenerations(); }
    void failures()
    {
        QFETCH(const Generation*, generation);
        ChimeFixture f(*generation, kThree);
        ChimeRows rows(dao::DatabaseFile(f.folder.database(), 200), QString());
        rows.read();
        QVERIFY_THROWS_EXCEPTION(dao::Error, rows.add(QString(300, QLatin1Char('x'))));
        QCOMPARE(f.stored(), kThree);

        f.folder.exec(QStringLiteral("ALTER TABLE DinDon RENAME COLUMN dindon TO suono"));
        for (const auto& change : std::vector<std::function<void()>>{[&] { rows.read(); }, [&] { rows.add(QStringLiteral("x.wav")); },
                                                                       [&] { rows.remove(0, QStringLiteral("suono")); }}) {
            try {
                change();
                QFAIL("a table without dindon was used");
            } catch (const RecordProblem& p) {
                QCOMPARE(p.number(), dao::Error::ItemNotFound);
                QCOMPARE(p.table(), QStringLiteral("DinDon"));
                QCOMPARE(p.field(), QStringLiteral("dindon"));
            }
        }
        QCOMPARE(f.folder.rows(QStringLiteral("SELECT count(*) FROM DinDon")).first().first().toInt(), 3);

        f.folder.remove(QFileInfo(f.folder.database()).fileName());
        try {
            rows.read();
            QFAIL("a missing file was read");
        } catch (const dao::Error& e) {
            QCOMPARE(e.number(), dao::Error::FileNotFound);
        }
        QCOMPARE(rows.rowCount(), 0);
        QCOMPARE(rows.currentPath(), QString());
    }
};

QUEVORA_TEST(ChimeRowsTest)

#include "ChimeRowsTest.moc"
