// The layout copy and reset of both generations, checked row by row and field by field against the
// database: what is copied, what is refused, and that a failed copy or reset keeps the old content.
#include "settings_fixtures/ShippedFolderFixture.h"
#include "support/Generations.h"
#include "support/Shots.h"
#include "support/TestMain.h"

#include "settings_common/CopiaLayout.h"
#include "settings_common/SceltaLayout.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using settings_common::CancellaLayout;
using settings_common::CopiaLayout;
using namespace testsupport;

using testsupport::generationOf;

namespace {

// The sixteen fields compared. Their order gives each field's index in the rows that layout
// returns.
const QStringList kColumns{"DescCampo", "Top", "Left", "Testo", "NomeFont", "DimFont", "FontBold", "FontItalic",
                           "ColoreSfondo", "ColoreTesto", "Allineamento", "Altezza", "Larghezza", "Visibile",
                           "PercorsoImmagine", "SfondoTestoTrasparente"};
// The index of "Visibile" in kColumns, counting from DescCampo at 0. It must move if kColumns
// changes.
const int kVisibile = 13;

// Layout 0 is the table LayoutBase. Layout n for 1 to 10 is the table Layoutn.
QString tableName(int number)
{
    return number == 0 ? QStringLiteral("LayoutBase") : QStringLiteral("Layout%1").arg(number);
}

// Columns are quoted so names such as Left, an SQL keyword, are read as columns. Ordering by rowid
// lines rows up by position for comparison.
QList<QVariantList> layout(const ShippedFolderFixture& site, int number)
{
    QStringList quoted;
    for (const QString& c : kColumns)
        quoted << QLatin1Char('"') + c + QLatin1Char('"');
    return site.rows(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(quoted.join(QStringLiteral(", ")),
                                                                            tableName(number)));
}

// Everything else the database holds, to see that nothing else changes.
QMap<QString, QList<QVariantList>> everything(const ShippedFolderFixture& site)
{
    // Every user table except SQLite's own sqlite_ tables, each ordered by rowid, so two snapshots
    // compare equal only when no row anywhere changed.
    QMap<QString, QList<QVariantList>> all;
    for (const QVariantList& t : site.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                          "AND name NOT LIKE 'sqlite_%'")))
        all[t.first().toString()] = site.rows(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t.first().toString()));
    return all;
}

// A source layout with every odd value a row can hold: Nulls, negative and zero sizes, texts of
// the longest length, system colours, fractions.
void makeOdd(const ShippedFolderFixture& site, int number)
{
    // Changes the rows at offsets 0, 5, 41 and 47 from the table's first rowid, plus its last row,
    // each with a different mix of odd values.
    const QString t = tableName(number);
    const QString where = QStringLiteral(" WHERE rowid = (SELECT MIN(rowid) + %1 FROM %2)");
    site.exec(QStringLiteral("UPDATE %1 SET Testo = NULL, PercorsoImmagine = NULL, \"Top\" = -120, Altezza = 0, "
                             "Larghezza = 0, Visibile = -1").arg(t) + where.arg(0).arg(t));
    site.exec(QStringLiteral("UPDATE %1 SET DescCampo = NULL, NomeFont = NULL, DimFont = NULL, FontBold = NULL, "
                             "FontItalic = NULL, Visibile = NULL, SfondoTestoTrasparente = NULL").arg(t) + where.arg(5).arg(t));
    site.exec(QStringLiteral("UPDATE %1 SET Testo = ?, NomeFont = ?, ColoreSfondo = -2147483643, ColoreTesto = 16777215, "
                             "\"Left\" = 12.5, Allineamento = 5").arg(t) + where.arg(41).arg(t),
              {QString(255, QChar(0x00E0)), QString(50, QLatin1Char('F'))});
    site.exec(QStringLiteral("UPDATE %1 SET \"Top\" = NULL, \"Left\" = NULL, Altezza = NULL, Larghezza = NULL, "
                             "ColoreSfondo = NULL, ColoreTesto = NULL, Allineamento = NULL").arg(t) + where.arg(47).arg(t));
    // The last row of the generation.
    site.exec(QStringLiteral("UPDATE %1 SET Testo = 'ultima', Visibile = -1, Altezza = -1").arg(t)
              + QStringLiteral(" WHERE rowid = (SELECT MAX(rowid) FROM %1)").arg(t));
}

// A trigger that refuses the update of one row of a table, to make a write fail half-way.
void refuseRow(const ShippedFolderFixture& site, int number, int row)
{
    // The trigger aborts any update of the row at offset row. Its name, refuse_ plus the table,
    // allows one per table and lets a test drop it by that name.
    const QString t = tableName(number);
    site.exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE UPDATE ON %1 WHEN OLD.rowid = "
                             "(SELECT MIN(rowid) + %2 FROM %1) BEGIN SELECT RAISE(ABORT, 'refused'); END")
                  .arg(t).arg(row));
}

QStringList lastMessage(const ShippedFolderFixture& site)
{
    // Searches the dialogs newest first for the latest MsgForm and returns its texts without the
    // heading and the two button labels. It returns an empty list if there is none.
    for (auto it = site.dialogs.shown.rbegin(); it != site.dialogs.shown.rend(); ++it)
        if (it->windowName == QLatin1String("MsgForm")) {
            QStringList lines;
            for (const QString& t : it->texts)
                if (t != QString::fromUtf8(site.program.generation.messageHeading) && t != QLatin1String("C&hiudi")
                    && t != QLatin1String("&Conferma"))
                    lines << t;
            return lines;
        }
    return {};
}

void click(QRadioButton* rb)
{
    // Clicks 6 pixels from the left edge at half height, so the radio button gets a real mouse
    // click as from a user.
    QTest::mouseClick(rb, Qt::LeftButton, {}, QPoint(6, rb->height() / 2));
}

}  // namespace

class CopiaLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void copyOpensAsEachGenerationShowsIt_data();
    void copyOpensAsEachGenerationShowsIt();
    void copy_data();
    void copy();
    void copyFailingHalfWayKeepsTheTarget_data();
    void copyFailingHalfWayKeepsTheTarget();
    void copyStaysOpenForAnother();
    void reset_data();
    void reset();
    void resetFailingHalfWayKeepsTheLayout_data();
    void resetFailingHalfWayKeepsTheLayout();
    void resetClosedWritesNothing();
    void resetOfNoUserLayoutIsRefused_data();
    void resetOfNoUserLayoutIsRefused();
    void resetFromTheLibrary_data();
    void resetFromTheLibrary();
};

void CopiaLayoutTest::copyOpensAsEachGenerationShowsIt_data()
{
    // Generation 2 opens with Layout 1 chosen on both sides; generation 3 opens with nothing
    // chosen.
    QTest::addColumn<int>("generation");
    QTest::addColumn<bool>("preselected");
    QTest::newRow("gen 2") << 2 << true;
    QTest::newRow("gen 3") << 3 << false;
}

void CopiaLayoutTest::copyOpensAsEachGenerationShowsIt()
{
    QFETCH(int, generation);
    QFETCH(bool, preselected);
    ShippedFolderFixture site(generationOf(generation));
    CopiaLayout w(site.program);
    QCOMPARE(w.windowTitle(), QStringLiteral("Funzione di Copia Layout"));
    QCOMPARE(w.L0[0]->isChecked(), preselected);
    QCOMPARE(w.L1[0]->isChecked(), preselected);
    // The summary shows exactly what is chosen.
    QCOMPARE(w.Label3[0]->text(), preselected ? QStringLiteral("Layout 1") : QString());
    QCOMPARE(w.Label3[1]->text(), preselected ? QStringLiteral("Layout 1") : QString());
    // L0 holds Layout 1 to 10 at indexes 0 to 9 and Layout Base at 10. L1 holds Layout 1 to 10 at
    // indexes 0 to 9.
    QCOMPARE(w.L0[10]->text(), QStringLiteral("Layout Base"));
    QCOMPARE(w.L1[9]->text(), QStringLiteral("Layout 10"));
    click(w.L0[10]);
    QCOMPARE(w.Label3[0]->text(), QStringLiteral("Layout Base"));
    click(w.L0[4]);
    QCOMPARE(w.Label3[0]->text(), QStringLiteral("Layout 5"));
    click(w.L1[9]);
    QCOMPARE(w.Label3[1]->text(), QStringLiteral("Layout 10"));
    shot(&w, QStringLiteral("CopiaLayout-gen%1").arg(generation));
}

void CopiaLayoutTest::copy_data()
{
    QTest::addColumn<int>("generation");
    // An index maps to layout index + 1, except L0's 10, which is the base, layout 0. For example,
    // "10 onto 1" clicks source 9 and target 0, giving from 10 and to 1.
    QTest::addColumn<int>("source");    // option index of L0, -1 none clicked
    QTest::addColumn<int>("target");    // option index of L1, -1 none clicked
    QTest::addColumn<int>("from");      // the layout copied, -1 nothing copied
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("message");
    const QStringList done{"Copia effettuata correttamente ! "};
    const QStringList itself{"Impossibile copiare un ", "Layout su se stesso ! "};
    for (int g : {2, 3}) {
        const QByteArray gen = QByteArray("gen ") + QByteArray::number(g) + ": ";
        QTest::newRow(gen + "base onto 5") << g << 10 << 4 << 0 << 5 << done;
        // A copy onto itself copies nothing, so from is -1 and layout 3 must stay as it was.
        QTest::newRow(gen + "3 onto 3") << g << 2 << 2 << -1 << 3 << itself;
        QTest::newRow(gen + "10 onto 1") << g << 9 << 0 << 10 << 1 << done;
        QTest::newRow(gen + "1 onto 10") << g << 0 << 9 << 1 << 10 << done;
        QTest::newRow(gen + "base onto 10") << g << 10 << 9 << 0 << 10 << done;
    }
    // Generation 2 opens on "Layout 1" onto "Layout 1": pressed at once, a copy onto itself.
    QTest::newRow("gen 2: nothing clicked") << 2 << -1 << -1 << -1 << 1 << itself;
    QTest::newRow("gen 2: target only") << 2 << -1 << 6 << 1 << 7 << done;
    QTest::newRow("gen 2: source only") << 2 << 3 << -1 << 4 << 1 << done;
    // Generation 3 opens with nothing chosen: a source and a target are both required.
    QTest::newRow("gen 3: nothing clicked") << 3 << -1 << -1 << -1 << 1
                                            << QStringList{"Selezionare il Layout ", "da copiare ! "};
    QTest::newRow("gen 3: target only") << 3 << -1 << 4 << -1 << 5
                                        << QStringList{"Selezionare il Layout ", "da copiare ! "};
    QTest::newRow("gen 3: source only") << 3 << 10 << -1 << -1 << 1
                                        << QStringList{"Selezionare il Layout ", "su cui copiare ! "};
}

void CopiaLayoutTest::copy()
{
    QFETCH(int, generation);
    QFETCH(int, source);
    QFETCH(int, target);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, message);
    const settings::Generation& g = generationOf(generation);
    ShippedFolderFixture site(g);
    // Every layout differs from every other, and the sources hold odd values.
    for (int k = 1; k <= 10; ++k)
        site.exec(QStringLiteral("UPDATE Layout%1 SET \"Top\" = \"Top\" + %1, Testo = 'layout %1'").arg(k));
    // Layouts 10, 1 and the base are the sources in copy_data, so each copied source carries the
    // odd values.
    makeOdd(site, 10);
    makeOdd(site, 1);
    makeOdd(site, 0);
    auto before = everything(site);
    // When nothing is copied, the target's own rows are what it must still hold afterwards.
    const QList<QVariantList> expected = from >= 0 ? layout(site, from) : layout(site, to);
    QCOMPARE(expected.size(), g.layoutRows);

    CopiaLayout w(site.program);
    if (source >= 0)
        click(w.L0[size_t(source)]);
    if (target >= 0)
        click(w.L1[size_t(target)]);
    // BTN[1] is the copy button.
    QTest::mouseClick(w.BTN[1], Qt::LeftButton);
    QCOMPARE(lastMessage(site), message);

    // Row by row, field by field.
    const QList<QVariantList> got = layout(site, to);
    QCOMPARE(got.size(), g.layoutRows);
    for (int r = 0; r < g.layoutRows; ++r)
        for (int c = 0; c < kColumns.size(); ++c)
            QVERIFY2(got[r][c] == expected[r][c] && got[r][c].isNull() == expected[r][c].isNull(),
                     qPrintable(QStringLiteral("row %1 %2: %3 instead of %4").arg(r).arg(kColumns[c],
                                got[r][c].toString(), expected[r][c].toString())));
    // Nothing else changed: the source, the other layouts, names, descriptions, the default.
    auto after = everything(site);
    // Only the target table may change. Giving before the target's new content leaves every other
    // table to match exactly.
    before[tableName(to)] = after[tableName(to)];
    QCOMPARE(after, before);
}

void CopiaLayoutTest::copyFailingHalfWayKeepsTheTarget_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("failingRow");
    // The row offset whose update the trigger refuses. The tags call 49 and 87 each generation's
    // last row, and 60 one part-way through.
    QTest::newRow("gen 2, last row") << 2 << 49;
    QTest::newRow("gen 3, row 60") << 3 << 60;
    QTest::newRow("gen 3, last row") << 3 << 87;
}

void CopiaLayoutTest::copyFailingHalfWayKeepsTheTarget()
{
    QFETCH(int, generation);
    QFETCH(int, failingRow);
    ShippedFolderFixture site(generationOf(generation));
    // Layout2 is made distinct so that any rows copied before the failure would show.
    site.exec(QStringLiteral("UPDATE Layout2 SET Testo = 'sorgente', Visibile = -1"));
    refuseRow(site, 7, failingRow);
    const auto before = everything(site);
    CopiaLayout w(site.program);
    // L0[1] is Layout 2 and L1[6] is Layout 7, the table refused by the trigger.
    click(w.L0[1]);
    click(w.L1[6]);
    w.BTN[1]->click();
    QCOMPARE(lastMessage(site).first(), QStringLiteral("Copia non effettuata: "));
    // The whole database must be unchanged: the rows before the refused one may not stay copied.
    QCOMPARE(everything(site), before);

    // A target shorter than its generation's rows is refused whole as well.
    site.exec(QStringLiteral("DROP TRIGGER refuse_Layout7"));
    // Removes Layout8's last row and picks L1[7], Layout 8, in the same window. A target with
    // fewer rows than its generation must be refused without any write.
    site.exec(QStringLiteral("DELETE FROM Layout8 WHERE rowid = (SELECT MAX(rowid) FROM Layout8)"));
    const auto shorter = everything(site);
    click(w.L1[7]);
    w.BTN[1]->click();
    QCOMPARE(lastMessage(site).first(), QStringLiteral("Copia non effettuata: "));
    QCOMPARE(everything(site), shorter);
}

void CopiaLayoutTest::copyStaysOpenForAnother()
{
    ShippedFolderFixture site(settings::kGeneration3);
    makeOdd(site, 4);
    int copies = 0;
    // The responder handles the modal copy window. It copies Layout 4 onto 2 and then onto 9,
    // counts the window as still visible after each copy, then presses BTN[0] to close it.
    site.dialogs.modalResponders.push_back([&](QDialog* d) {
        auto* w = qobject_cast<CopiaLayout*>(d);
        QVERIFY(w);
        click(w->L0[3]);
        click(w->L1[1]);
        QTest::mouseClick(w->BTN[1], Qt::LeftButton);
        copies += w->isVisible();
        click(w->L1[8]);
        QTest::mouseClick(w->BTN[1], Qt::LeftButton);
        copies += w->isVisible();
        QTest::mouseClick(w->BTN[0], Qt::LeftButton);
    });
    settings_common::showCopiaLayout(site.program);
    QCOMPARE(copies, 2);
    QCOMPARE(layout(site, 2), layout(site, 4));
    QCOMPARE(layout(site, 9), layout(site, 4));
    // The first dialog shown is the copy window itself, and its texts must include every listed
    // label.
    const QStringList texts = site.dialogs.shown.front().texts;
    for (const char* t : {"Copia Layout ", "sul Layout", "Copia del Layout", "Layout Base", "C&hiudi", "Copia &Layout"})
        QVERIFY2(texts.contains(QString::fromUtf8(t)), t);
}

void CopiaLayoutTest::reset_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("k");
    for (int g : {2, 3})
        for (int k : {1, 7, 10})
            QTest::newRow(qPrintable(QStringLiteral("gen %1: layout %2").arg(g).arg(k))) << g << k;
}

void CopiaLayoutTest::reset()
{
    QFETCH(int, generation);
    QFETCH(int, k);
    const settings::Generation& g = generationOf(generation);
    ShippedFolderFixture site(g);
    // The base holds odd values, so the reset must carry Nulls and extremes across too.
    makeOdd(site, 0);
    site.exec(QStringLiteral("UPDATE Layout%1 SET Testo = 'mio', Visibile = -1, \"Top\" = 1").arg(k));
    auto before = everything(site);
    const QList<QVariantList> base = layout(site, 0);
    CancellaLayout w(site.program);
    // Label3 holds the number of the layout to reset, as text.
    w.Label3->setText(QString::number(k));
    w.show();
    QTest::mouseClick(w.PB1[1], Qt::LeftButton);
    QCOMPARE(lastMessage(site), QStringList{QStringLiteral("Layout cancellato correttamente ! ")});
    QVERIFY(!w.isVisible());
    // A successful reset closes the window with Accepted.
    QCOMPARE(w.result(), int(QDialog::Accepted));

    // Every row, the last three of generation 3 too: the base layout's fields, hidden.
    const QList<QVariantList> got = layout(site, k);
    QCOMPARE(got.size(), g.layoutRows);
    for (int r = 0; r < g.layoutRows; ++r)
        for (int c = 0; c < kColumns.size(); ++c) {
            // Every field is the base's except Visibile, which must be the integer 0. Integers
            // read back as qlonglong.
            const QVariant want = c == kVisibile ? QVariant(qlonglong(0)) : base[r][c];
            QVERIFY2(got[r][c] == want && got[r][c].isNull() == want.isNull(),
                     qPrintable(QStringLiteral("row %1 %2: %3 instead of %4").arg(r).arg(kColumns[c],
                                got[r][c].toString(), want.toString())));
        }
    auto after = everything(site);
    before[tableName(k)] = after[tableName(k)];
    QCOMPARE(after, before);
}

void CopiaLayoutTest::resetFailingHalfWayKeepsTheLayout_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("failingRow");
    QTest::newRow("gen 2, row 30") << 2 << 30;
    // The row offset whose update the trigger refuses, part-way through the reset.
    QTest::newRow("gen 3, row 86") << 3 << 86;
}

void CopiaLayoutTest::resetFailingHalfWayKeepsTheLayout()
{
    QFETCH(int, generation);
    QFETCH(int, failingRow);
    ShippedFolderFixture site(generationOf(generation));
    site.exec(QStringLiteral("UPDATE Layout4 SET Visibile = -1"));
    refuseRow(site, 4, failingRow);
    const auto before = everything(site);
    CancellaLayout w(site.program);
    w.Label3->setText(QStringLiteral("4"));
    w.show();
    w.PB1[1]->click();
    QCOMPARE(lastMessage(site).first(), QStringLiteral("Layout non cancellato: "));
    QCOMPARE(everything(site), before);
    // A failed reset keeps the window open.
    QVERIFY(w.isVisible());
}

void CopiaLayoutTest::resetClosedWritesNothing()
{
    ShippedFolderFixture site(settings::kGeneration3);
    const auto before = everything(site);
    CancellaLayout w(site.program);
    w.Label3->setText(QStringLiteral("2"));
    w.show();
    // PB1[0] closes the window without resetting and without any modal message.
    QTest::mouseClick(w.PB1[0], Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QCOMPARE(everything(site), before);
    QCOMPARE(site.dialogs.count(QStringLiteral("modal")), 0);
}

void CopiaLayoutTest::resetOfNoUserLayoutIsRefused_data()
{
    QTest::addColumn<QString>("number");
    // Refused: 0, 11 (outside 1 to 10), a word, empty, and " 3", which shows that a leading blank
    // is not trimmed.
    QTest::newRow("0") << "0";
    QTest::newRow("11") << "11";
    QTest::newRow("base") << "Base";
    QTest::newRow("empty") << "";
    QTest::newRow("blank") << " 3";
}

void CopiaLayoutTest::resetOfNoUserLayoutIsRefused()
{
    QFETCH(QString, number);
    ShippedFolderFixture site(settings::kGeneration3);
    const auto before = everything(site);
    CancellaLayout w(site.program);
    w.Label3->setText(number);
    w.PB1[1]->click();
    QCOMPARE(lastMessage(site).first(), QStringLiteral("Layout da cancellare non valido: "));
    QCOMPARE(everything(site), before);
}

void CopiaLayoutTest::resetFromTheLibrary_data()
{
    QTest::addColumn<int>("generation");
    QTest::newRow("gen 2") << 2;
    QTest::newRow("gen 3") << 3;
}

void CopiaLayoutTest::resetFromTheLibrary()
{
    QFETCH(int, generation);
    ShippedFolderFixture site(generationOf(generation));
    site.exec(QStringLiteral("UPDATE Layout10 SET Visibile = -1"));
    // The responders answer the dialogs in the order they open. In the library, PPBB1[10] and then
    // PB1[0] lead to the reset window, which must hold 10 in Label3, and its PB1[1] confirms.
    site.dialogs.modalResponders.push_back([&](QDialog* d) {
        auto* library = qobject_cast<settings_common::SceltaLayout*>(d);
        QVERIFY(library);
        QTest::mouseClick(library->PPBB1[10], Qt::LeftButton);
        QTest::mouseClick(library->PB1[0], Qt::LeftButton);
    });
    site.dialogs.modalResponders.push_back([&](QDialog* d) {
        auto* reset = qobject_cast<CancellaLayout*>(d);
        QVERIFY(reset);
        QCOMPARE(reset->Label3->text(), QStringLiteral("10"));
        shot(reset, QStringLiteral("CancellaLayout-gen%1").arg(generation));
        QTest::mouseClick(reset->PB1[1], Qt::LeftButton);
    });
    settings_common::showSceltaLayout(site.program, {});
    QStringList windows;
    for (const auto& s : site.dialogs.shown)
        windows << s.windowName;
    // The library, then the reset window, then one message, in that order.
    QCOMPARE(windows, (QStringList{"SceltaLayout", "CancellaLayout", "MsgForm"}));
    QVERIFY(site.dialogs.shown[1].texts.contains(QStringLiteral("Intendi realmente annullare il Layout selezionato ?")));
    // After the reset no row of Layout10 is visible, and none was removed.
    QCOMPARE(site.value(QStringLiteral("SELECT COUNT(*) FROM Layout10 WHERE Visibile <> 0")).toInt(), 0);
    QCOMPARE(site.value(QStringLiteral("SELECT COUNT(*) FROM Layout10")).toInt(), generationOf(generation).layoutRows);
}

QUEVORA_TEST(CopiaLayoutTest)
#include "CopiaLayoutTest.moc"
