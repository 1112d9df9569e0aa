// The layout library of both generations: what it shows when it opens, and a table of its actions
// (descriptions saved, default set or refused, layouts opened) read back from the database.
#include "settings_fixtures/ShippedFolderFixture.h"
#include "support/Generations.h"
#include "support/Shots.h"
#include "support/TestMain.h"

#include "settings_common/Form1.h"
#include "settings_common/LayoutLoader.h"
#include "settings_common/SceltaLayout.h"
#include "settings_data/LayoutMap.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using settings_common::SceltaLayout;
using namespace testsupport;

using testsupport::generationOf;

namespace {

// The lines of the message window last shown (its heading and buttons left out).
QStringList lastMessage(const ShippedFolderFixture& site)
{
    // Walks the shown dialogs from newest to oldest, so the first MsgForm found is the latest one.
    // It returns an empty list when no message window was ever shown.
    for (auto it = site.dialogs.shown.rbegin(); it != site.dialogs.shown.rend(); ++it)
        if (it->windowName == QLatin1String("MsgForm")) {
            QStringList lines;
            for (const QString& t : it->texts)
                if (t != QString::fromUtf8(site.program.generation.messageHeading) && t != QLatin1String("C&hiudi")
                    && t != QLatin1String("&Conferma") && !t.isEmpty())   // the photograph is a label without text
                    lines << t;
            return lines;
        }
    return {};
}

// Counts every MsgForm in the shown list, adding each comparison as 0 or 1. Tests use it to
// require that exactly zero or exactly one message appeared.
int messages(const ShippedFolderFixture& site)
{
    int n = 0;
    for (const auto& s : site.dialogs.shown)
        n += s.windowName == QLatin1String("MsgForm");
    return n;
}

// Rows come back in rowid order, so list index k is entry k: index 0 is the base layout and index
// k is Layout k. Tests take this as a before/after snapshot of the whole table.
QList<QVariantList> descriptions(const ShippedFolderFixture& site)
{
    return site.rows(QStringLiteral("SELECT LayoutNome, LayoutDescrizione FROM DescrizioneLayout ORDER BY rowid"));
}

// The layout marked in the library (-1: none) and the table it names, for both generations: the
// base layout, the first and the last of the user's; with `nothing`, a row with none marked too.
void addMarkedTableRows(bool nothing)
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("mark");
    QTest::addColumn<QString>("table");
    for (int g : {2, 3}) {
        const QByteArray gen = QByteArray("gen ") + QByteArray::number(g) + ": ";
        // Entry 0 names LayoutBase and entry k names "Layout" plus k, so rows 1 and 10 cover both
        // ends of the user's layouts.
        QTest::newRow(gen + "base") << g << 0 << "LayoutBase";
        QTest::newRow(gen + "1") << g << 1 << "Layout1";
        QTest::newRow(gen + "10") << g << 10 << "Layout10";
        if (nothing)
            QTest::newRow(gen + "nothing") << g << -1 << "";
    }
}

}  // namespace

class SceltaLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheDefaultLayout_data();
    void opensOnTheDefaultLayout();
    void opensWithNamesAndDescriptions_data();
    void opensWithNamesAndDescriptions();
    void setDefault_data();
    void setDefault();
    void saveDescriptions_data();
    void saveDescriptions();
    void typedTextIsStoredAsTyped();
    void shortDescriptionTableIsNotSaved();
    void saveFailingHalfWayKeepsEveryRow();
    void missingTablesAreReported();
    void openMarkedLayout_data();
    void openMarkedLayout();
    void editorOpensAndSavesTheChosenTable_data();
    void editorOpensAndSavesTheChosenTable();
    void copyAndResetButtons();
    void drivenModallyThroughTheFacade_data();
    void drivenModallyThroughTheFacade();
};

// Stored qualelayout values and what the window should make of them. 99 maps to the base entry 0,
// and 1 to 10 map to themselves. Every other value (0, 11, 98, 100, -1 and Null) leaves the label
// empty and nothing marked, so 0 does not mean the base layout.
void SceltaLayoutTest::opensOnTheDefaultLayout_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("marked");
    for (int g : {2, 3}) {
        const QByteArray gen = QByteArray("gen ") + QByteArray::number(g) + ": ";
        QTest::newRow(gen + "99 base") << g << QVariant(99) << "Layout Base" << 0;
        QTest::newRow(gen + "1") << g << QVariant(1) << "Layout 1" << 1;
        QTest::newRow(gen + "7") << g << QVariant(7) << "Layout 7" << 7;
        QTest::newRow(gen + "10") << g << QVariant(10) << "Layout 10" << 10;
        QTest::newRow(gen + "0") << g << QVariant(0) << "" << -1;
        QTest::newRow(gen + "11") << g << QVariant(11) << "" << -1;
        QTest::newRow(gen + "98") << g << QVariant(98) << "" << -1;
        QTest::newRow(gen + "100") << g << QVariant(100) << "" << -1;
        QTest::newRow(gen + "-1") << g << QVariant(-1) << "" << -1;
        QTest::newRow(gen + "Null") << g << QVariant() << "" << -1;
    }
}

void SceltaLayoutTest::opensOnTheDefaultLayout()
{
    QFETCH(int, generation);
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    QFETCH(int, marked);
    ShippedFolderFixture site(generationOf(generation));
    // The update has no WHERE clause, so it sets qualelayout on every row of Configurazione, and
    // the window reads it when it is constructed.
    site.exec(QStringLiteral("UPDATE Configurazione SET qualelayout = ?"), {stored});
    SceltaLayout w(site.program);
    QCOMPARE(w.windowTitle(), QStringLiteral("Selezione del Layout"));
    QCOMPARE(w.Label2->text(), shown);
    QCOMPARE(w.markedEntry(), marked);
    // Only the radio button of the marked entry is checked. When marked is -1 (no known value was
    // stored), every radio button stays unchecked.
    for (int k = 0; k < SceltaLayout::kEntries; ++k)
        QCOMPARE(w.RB1[size_t(k)]->isChecked(), k == marked);
    // Opening on an unknown stored value shows the empty label and raises no message window.
    QCOMPARE(messages(site), 0);
}

void SceltaLayoutTest::opensWithNamesAndDescriptions_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<QString>("baseDescription");
    QTest::addColumn<bool>("baseEditable");
    // The base description is fixed text, never editable in either generation. Generation 3's text
    // starts with an ampersand that generation 2's lacks.
    QTest::newRow("gen 2") << 2 << "Layout di Esempio o utile per la copia" << false;
    QTest::newRow("gen 3") << 3 << "&Layout di Esempio o utile per la copia" << false;
}

void SceltaLayoutTest::opensWithNamesAndDescriptions()
{
    QFETCH(int, generation);
    QFETCH(QString, baseDescription);
    QFETCH(bool, baseEditable);
    ShippedFolderFixture site(generationOf(generation));
    const QString longText(255, QLatin1Char('d'));
    // Row MIN(rowid) is the base layout's row, MIN+1 is Layout 1 and MIN+10 is Layout 10.
    // Overwriting the first row shows the base boxes ignore it, and the Nulls in Layout 10's row
    // must come out as empty boxes.
    site.exec(QStringLiteral("UPDATE DescrizioneLayout SET LayoutNome = 'Mai letto', LayoutDescrizione = 'Mai letta' "
                             "WHERE rowid = (SELECT MIN(rowid) FROM DescrizioneLayout)"));
    site.exec(QStringLiteral("UPDATE DescrizioneLayout SET LayoutNome = 'Sportelli', LayoutDescrizione = ? "
                             "WHERE rowid = (SELECT MIN(rowid) + 1 FROM DescrizioneLayout)"), {longText});
    site.exec(QStringLiteral("UPDATE DescrizioneLayout SET LayoutNome = NULL, LayoutDescrizione = NULL "
                             "WHERE rowid = (SELECT MIN(rowid) + 10 FROM DescrizioneLayout)"));
    SceltaLayout w(site.program);
    // The base layout's boxes are never read from the table.
    QCOMPARE(w.Text1[0]->text(), QStringLiteral("Layout Base"));
    QCOMPARE(w.Text1[1]->text(), baseDescription);
    QCOMPARE(w.Text1[1]->isReadOnly(), !baseEditable);
    QCOMPARE(w.Text1[2]->text(), QStringLiteral("Sportelli"));
    QCOMPARE(w.Text1[3]->text(), longText);
    // Entries 2 to 9 keep the shipped rows: name box 2k holds "Layout k" and description box 2k+1
    // holds "Copia del Layout Base".
    for (int k = 2; k <= 9; ++k) {
        QCOMPARE(w.Text1[size_t(2 * k)]->text(), QStringLiteral("Layout %1").arg(k));
        QCOMPARE(w.Text1[size_t(2 * k + 1)]->text(), QStringLiteral("Copia del Layout Base"));
    }
    QCOMPARE(w.Text1[20]->text(), QString());
    QCOMPARE(w.Text1[21]->text(), QString());
    for (int k = 0; k < SceltaLayout::kEntries; ++k) {
        QVERIFY(w.Text1[size_t(2 * k)]->isReadOnly());
        QCOMPARE(w.Text1[size_t(2 * k + 1)]->maxLength(), 255);
        // The base entry has no reset button (null pointer), while entries 1 onward each have one.
        QCOMPARE(w.PPBB1[size_t(k)] != nullptr, k > 0);
    }
    QCOMPARE(w.PPBB1[10]->text(), QStringLiteral("X"));
    QCOMPARE(w.PPBB1[10]->toolTip(), QStringLiteral("Pulisce il Layout"));
    // Entry k lies 360 twips below entry k-1, from 600.
    QCOMPARE(w.RB1[0]->y(), 40);
    // Read with 15 twips a pixel, 600 twips gives 40 and 600 + 10 × 360 = 4200 twips gives 280.
    QCOMPARE(w.RB1[10]->y(), 280);
    shot(&w, QStringLiteral("SceltaLayout-gen%1").arg(generation));
}

// Each row gives qualelayout before, the entry clicked, qualelayout read back, the label and the
// message lines. Marking the base layout or marking nothing is refused and leaves the value alone.
// Generation 2 splits the refusal over two label lines, generation 3 uses one.
void SceltaLayoutTest::setDefault_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("mark");        // -1: nothing marked
    QTest::addColumn<int>("after");       // qualelayout read back
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("message");
    for (int g : {2, 3}) {
        const QByteArray gen = QByteArray("gen ") + QByteArray::number(g) + ": ";
        const QStringList refused = g == 2 ? QStringList{"Selezionare Layout 1-10 !", "Impossibile impostare il",
                                                         "Layout Base come Predefinito !"}
                                           : QStringList{"Selezionare Layout 1-10 !",
                                                         "Impossibile impostare il Layout Base come Predefinito !"};
        const QStringList stored{"Layout Predefinito memorizzato !"};
        QTest::newRow(gen + "4 over base") << g << 99 << 4 << 4 << "Layout 4" << stored;
        QTest::newRow(gen + "1") << g << 99 << 1 << 1 << "Layout 1" << stored;
        QTest::newRow(gen + "10") << g << 3 << 10 << 10 << "Layout 10" << stored;
        QTest::newRow(gen + "the same again") << g << 6 << 6 << 6 << "Layout 6" << stored;
        QTest::newRow(gen + "base refused") << g << 3 << 0 << 3 << "Layout 3" << refused;
        QTest::newRow(gen + "base refused at 99") << g << 99 << 0 << 99 << "Layout Base" << refused;
        // Starting from the unknown value 12 nothing is marked and the label is empty; the refusal
        // keeps 12 as it was.
        QTest::newRow(gen + "nothing marked") << g << 12 << -1 << 12 << "" << refused;
        QTest::newRow(gen + "from an unknown value") << g << 12 << 2 << 2 << "Layout 2" << stored;
    }
}

void SceltaLayoutTest::setDefault()
{
    QFETCH(int, generation);
    QFETCH(int, before);
    QFETCH(int, mark);
    QFETCH(int, after);
    QFETCH(QString, shown);
    QFETCH(QStringList, message);
    ShippedFolderFixture site(generationOf(generation));
    site.exec(QStringLiteral("UPDATE Configurazione SET qualelayout = ?"), {before});
    // The whole record is snapshotted before the window opens, so the test can later show that
    // only qualelayout moved.
    const auto configurationBefore = site.rows(QStringLiteral("SELECT * FROM Configurazione"));
    SceltaLayout w(site.program);
    w.show();
    if (mark >= 0)
        QTest::mouseClick(w.RB1[size_t(mark)], Qt::LeftButton, {}, QPoint(5, 8));
    QCOMPARE(w.markedEntry(), mark);
    // PB1[2] is the set-default button: after the click the stored qualelayout follows the marked
    // entry or stays put.
    QTest::mouseClick(w.PB1[2], Qt::LeftButton);
    QCOMPARE(site.value(QStringLiteral("SELECT qualelayout FROM Configurazione")).toInt(), after);
    // SQLite's typeof must report an integer, so the value is stored as a number and not as text.
    QCOMPARE(site.value(QStringLiteral("SELECT typeof(qualelayout) FROM Configurazione")).toString(),
             QStringLiteral("integer"));
    QCOMPARE(w.Label2->text(), shown);
    QCOMPARE(messages(site), 1);
    for (const QString& line : message)
        QVERIFY2(lastMessage(site).contains(line), qPrintable(line));
    // No other field of the record changes.
    auto configurationAfter = site.rows(QStringLiteral("SELECT * FROM Configurazione"));
    QCOMPARE(configurationAfter.size(), 1);
    const int column = 3;   // qualelayout is the fourth column in both files
    // The after-row's qualelayout cell is overwritten with the before value, so the comparison
    // below checks every other column.
    configurationAfter[0][column] = configurationBefore[0][column];
    QCOMPARE(configurationAfter, configurationBefore);
    // Neither answer closes the library.
    QCOMPARE(w.result(), int(QDialog::Rejected));
    QVERIFY(w.isVisible());
}

void SceltaLayoutTest::saveDescriptions_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("row1Description");   // the base layout's row after the save
    // Quotes and an SQL fragment must be stored literally. A run of 255 non-ASCII characters sits
    // exactly at the box's maxLength.
    const QString tricky = QStringLiteral("l'ufficio \"A\"'); DROP TABLE DescrizioneLayout; --");
    const QString longest(255, QChar(0x00E8));
    for (int g : {2, 3}) {
        const QByteArray gen = QByteArray("gen ") + QByteArray::number(g) + ": ";
        const QString base = g == 2 ? QStringLiteral("Layout di Esempio o utile per la copia")
                                    : QStringLiteral("&Layout di Esempio o utile per la copia");
        QTest::newRow(gen + "first layout") << g << 1 << "Sportelli al piano terra" << base;
        QTest::newRow(gen + "last layout, quotes") << g << 10 << tricky << base;
        QTest::newRow(gen + "255 characters") << g << 5 << longest << base;
        QTest::newRow(gen + "emptied") << g << 3 << "" << base;
        // Entry -1 means nothing is typed, and the save still rewrites every row with what the
        // window shows.
        QTest::newRow(gen + "nothing typed") << g << -1 << "" << base;
    }
    // The base layout's row: generation 3 writes its fixed texts; generation 2 leaves the row as
    // stored (the window never reads it, so it does not write over it).
}

void SceltaLayoutTest::saveDescriptions()
{
    QFETCH(int, generation);
    QFETCH(int, entry);
    QFETCH(QString, typed);
    QFETCH(QString, row1Description);
    ShippedFolderFixture site(generationOf(generation));
    // Row 1 holds something else, and one description is Null: both come back as the library has them.
    site.exec(QStringLiteral("UPDATE DescrizioneLayout SET LayoutNome = 'x', LayoutDescrizione = NULL "
                             "WHERE rowid = (SELECT MIN(rowid) FROM DescrizioneLayout)"));
    site.exec(QStringLiteral("UPDATE DescrizioneLayout SET LayoutDescrizione = NULL "
                             "WHERE rowid = (SELECT MIN(rowid) + 8 FROM DescrizioneLayout)"));
    SceltaLayout w(site.program);
    // Expected rows are read after the window opens but before the save, so they hold the stored
    // values. Generation 3 then swaps row 0 for its fixed texts.
    QList<QVariantList> expected = descriptions(site);
    if (generation == 3)
        expected[0] = {QStringLiteral("Layout Base"), row1Description};
    expected[8][1] = QString();   // Null is saved as the empty text
    if (entry >= 0) {
        QLineEdit* box = w.Text1[size_t(2 * entry + 1)];
        box->clear();
        box->insert(typed);
        box->insert(QStringLiteral("!"));   // past 255 characters nothing more is taken
        // At 255 characters the extra "!" is refused, so the expected text stays as typed.
        // Otherwise it gains the "!", for example "Sportelli al piano terra!".
        if (typed.size() < 255)
            typed += QLatin1Char('!');
        QCOMPARE(box->text(), typed);
        // The list index equals the entry number because descriptions() orders by rowid.
        expected[entry][1] = typed;
    }
    QTest::mouseClick(w.PB1[1], Qt::LeftButton);
    QCOMPARE(lastMessage(site), QStringList{QStringLiteral("Salvataggio effettuato !")});
    // Only the typed entry and the Null-to-empty row differ from the stored rows; every other row
    // is written back unchanged.
    QCOMPARE(descriptions(site), expected);
    // Opened again, the base layout's boxes show their fixed texts whatever row 1 holds.
    SceltaLayout again(site.program);
    QCOMPARE(again.Text1[0]->text(), QStringLiteral("Layout Base"));
    QVERIFY(again.Text1[1]->text().endsWith(QStringLiteral("Layout di Esempio o utile per la copia")));
    // A second window reads the saved description back, which shows that the save reached the
    // database and not just the boxes.
    if (entry > 0)
        QCOMPARE(again.Text1[size_t(2 * entry + 1)]->text(), typed);
}

void SceltaLayoutTest::typedTextIsStoredAsTyped()
{
    // Typing and then opening, copying or resetting stores nothing; closing drops what was typed.
    ShippedFolderFixture site(settings::kGeneration3);
    // The snapshot is taken before the window exists, so it reflects the shipped rows.
    const auto before = descriptions(site);
    int editorOpened = 0, copies = 0, resets = 0;
    {
        SceltaLayout w(site.program);
        // The hooks are replaced by counters, so no real editor, copy or reset window opens and
        // only the calls are counted.
        w.openEditor = [&](SceltaLayout&, const QString&) { ++editorOpened; };
        w.openCopy = [&](SceltaLayout&) { ++copies; };
        w.openReset = [&](SceltaLayout&, int) { ++resets; };
        // Text1[5] is the description box of entry 2. The typed suffix is never saved because only
        // PB1[1] saves.
        QTest::keyClicks(w.Text1[5], QStringLiteral(" modificato"));
        QTest::mouseClick(w.RB1[2], Qt::LeftButton, {}, QPoint(5, 8));
        // The clicks are, in order, load marked layout, copy, reset entry 2, then close. Closing
        // hides the window, and the scope end destroys it before the database is checked.
        w.PB1[3]->click();
        w.PB1[4]->click();
        w.PPBB1[2]->click();
        w.PB1[0]->click();
        QVERIFY(!w.isVisible());
    }
    QCOMPARE(editorOpened, 1);
    QCOMPARE(copies, 1);
    QCOMPARE(resets, 1);
    QCOMPARE(descriptions(site), before);
}

void SceltaLayoutTest::shortDescriptionTableIsNotSaved()
{
    ShippedFolderFixture site(settings::kGeneration3);
    // Keeps only the first six rows: the base row and Layouts 1 to 5.
    site.exec(QStringLiteral("DELETE FROM DescrizioneLayout WHERE rowid > (SELECT MIN(rowid) + 5 FROM DescrizioneLayout)"));
    const auto before = descriptions(site);
    QCOMPARE(before.size(), 6);
    SceltaLayout w(site.program);
    QCOMPARE(w.Text1[10]->text(), QStringLiteral("Layout 5"));
    // Entry 6 has no row, so its name box stays empty and opening raises no message.
    QCOMPARE(w.Text1[12]->text(), QString());
    QCOMPARE(messages(site), 0);
    QTest::keyClicks(w.Text1[3], QStringLiteral("!"));
    w.PB1[1]->click();
    // The save is refused with a message naming the short table, and no row is written.
    QVERIFY(lastMessage(site).contains(QStringLiteral("Salvataggio non effettuato: DescrizioneLayout")));
    QCOMPARE(descriptions(site), before);
}

void SceltaLayoutTest::saveFailingHalfWayKeepsEveryRow()
{
    ShippedFolderFixture site(settings::kGeneration3);
    // The trigger aborts any update of the row at MIN+7 (Layout 7), so the save fails partway
    // through the rows.
    site.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON DescrizioneLayout WHEN OLD.rowid = "
                             "(SELECT MIN(rowid) + 7 FROM DescrizioneLayout) BEGIN SELECT RAISE(ABORT, 'no'); END"));
    // Row 0 is changed so that generation 3 rewriting the base row would show up in the
    // comparison.
    site.exec(QStringLiteral("UPDATE DescrizioneLayout SET LayoutNome = 'prima' WHERE rowid = "
                             "(SELECT MIN(rowid) FROM DescrizioneLayout)"));
    const auto before = descriptions(site);
    SceltaLayout w(site.program);
    for (int k = 1; k <= 10; ++k)
        w.Text1[size_t(2 * k + 1)]->setText(QStringLiteral("nuova %1").arg(k));
    w.PB1[1]->click();
    QCOMPARE(lastMessage(site).first(), QStringLiteral("Salvataggio non effettuato:"));
    // Every row still matches the snapshot, so the rows written before Layout 7 did not stay in
    // the table either.
    QCOMPARE(descriptions(site), before);
}

void SceltaLayoutTest::missingTablesAreReported()
{
    ShippedFolderFixture site(settings::kGeneration2);
    // With both tables gone, opening shows one message per table (two in all) and marks nothing.
    // Setting the default and saving each report their failure in a message.
    site.exec(QStringLiteral("DROP TABLE DescrizioneLayout"));
    site.exec(QStringLiteral("DROP TABLE Configurazione"));
    SceltaLayout w(site.program);
    QCOMPARE(messages(site), 2);
    QCOMPARE(w.markedEntry(), -1);
    QTest::mouseClick(w.RB1[3], Qt::LeftButton, {}, QPoint(5, 8));
    w.PB1[2]->click();
    QVERIFY(lastMessage(site).contains(QStringLiteral("Layout Predefinito non memorizzato:")));
    w.PB1[1]->click();
    QVERIFY(lastMessage(site).contains(QStringLiteral("Salvataggio non effettuato:")));
}

void SceltaLayoutTest::openMarkedLayout_data()
{
    addMarkedTableRows(true);
}

void SceltaLayoutTest::openMarkedLayout()
{
    QFETCH(int, generation);
    QFETCH(int, mark);
    QFETCH(QString, table);
    ShippedFolderFixture site(generationOf(generation));
    // Stored 0 marks nothing at open, so in the "nothing" row no entry is marked.
    site.exec(QStringLiteral("UPDATE Configurazione SET qualelayout = 0"));
    SceltaLayout w(site.program);
    QStringList opened;
    // The hook receives the library window itself and the table name of the marked entry.
    w.openEditor = [&](SceltaLayout& library, const QString& chosen) {
        QCOMPARE(&library, &w);
        opened << chosen;
    };
    if (mark >= 0)
        QTest::mouseClick(w.RB1[size_t(mark)], Qt::LeftButton, {}, QPoint(5, 8));
    QTest::mouseClick(w.PB1[3], Qt::LeftButton);
    // With nothing marked the hook is never called and a message asks for a layout instead.
    if (mark < 0) {
        QVERIFY(opened.isEmpty());
        QCOMPARE(lastMessage(site), QStringList{QStringLiteral("Selezionare il Layout da caricare !")});
    } else {
        QCOMPARE(opened, QStringList{table});
        QCOMPARE(messages(site), 0);
    }
}

void SceltaLayoutTest::editorOpensAndSavesTheChosenTable_data()
{
    addMarkedTableRows(false);
}

void SceltaLayoutTest::editorOpensAndSavesTheChosenTable()
{
    // The library wired to the real loader, as both programs wire it: the editor shows the rows of
    // the marked table (its title row given a place of its own there) and its save writes that
    // table back, no other.
    QFETCH(int, generation);
    QFETCH(int, mark);
    QFETCH(QString, table);
    ShippedFolderFixture site(generationOf(generation));
    // Finds the first layout row whose element is the Title kind; its offset from MIN(rowid)
    // locates the same row in every layout table.
    int titleRow = -1;
    for (int row = 0; row < site.program.generation.layoutRows && titleRow < 0; ++row)
        if (settings::layout::elementOfRow(site.program.generation, row)->kind == settings::layout::ElementKind::Title)
            titleRow = row;
    QVERIFY(titleRow >= 0);
    const QString rowOf = QStringLiteral(" WHERE rowid = (SELECT MIN(rowid) + %1 FROM %2)");
    // The other table acts as a control: its title row must come through the editor's save
    // untouched.
    const QString other = table == QLatin1String("Layout1") ? QStringLiteral("Layout10") : QStringLiteral("Layout1");
    // A distinctive Top of 4321 in the chosen table lets the responder prove which table the
    // editor read.
    site.exec(QStringLiteral("UPDATE %1 SET \"Top\" = 4321").arg(table) + rowOf.arg(titleRow).arg(table));
    const QVariant otherTop = site.value(QStringLiteral("SELECT \"Top\" FROM %1").arg(other) + rowOf.arg(titleRow).arg(other));

    QString shownTable;
    float shownTop = 0;
    // Runs while the editor is modal. It records the editor's Tag and the title's Top, moves the
    // title to 1234, saves the rows and then closes the editor.
    site.dialogs.modalResponders.push_back([&](QDialog* d) {
        auto* editor = qobject_cast<settings_common::Form1*>(d);
        QVERIFY(editor);
        shownTable = editor->Tag();
        shownTop = editor->Text9[0]->props().Top;
        settings_common::ElementProps title = editor->Text9[0]->props();
        title.Top = 1234;
        editor->document().setProps(editor->Text9[0]->element(), title);
        editor->SaveLayoutRows();
        editor->CloseEditor();
    });
    SceltaLayout w(site.program);
    w.openEditor = [&](SceltaLayout& library, const QString& chosen) {
        settings_common::LoadLayoutIntoEditor(site.program, chosen, -1, nullptr, &library);
    };
    QTest::mouseClick(w.RB1[size_t(mark)], Qt::LeftButton, {}, QPoint(5, 8));
    QTest::mouseClick(w.PB1[3], Qt::LeftButton);
    QCOMPARE(shownTable, table);
    // Seeing 4321 shows that Text9[0] was loaded from the chosen table's title row.
    QCOMPARE(shownTop, 4321.0f);
    QCOMPARE(lastMessage(site), QStringList{QStringLiteral("Memorizzazione effettuata !")});
    // The chosen table now holds 1234, while the control table's title row keeps its earlier Top.
    QCOMPARE(site.value(QStringLiteral("SELECT \"Top\" FROM %1").arg(table) + rowOf.arg(titleRow).arg(table)).toInt(), 1234);
    QCOMPARE(site.value(QStringLiteral("SELECT \"Top\" FROM %1").arg(other) + rowOf.arg(titleRow).arg(other)), otherTop);
}

void SceltaLayoutTest::copyAndResetButtons()
{
    ShippedFolderFixture site(settings::kGeneration3);
    SceltaLayout w(site.program);
    QList<int> resets;
    int copies = 0;
    w.openReset = [&](SceltaLayout&, int k) { resets << k; };
    w.openCopy = [&](SceltaLayout&) { ++copies; };
    // Reset buttons are clicked for entries 1 and 10. PPBB1_Click is then called directly with 0
    // and 11, indexes that have no reset button, and neither reaches the hook, so only 1 and 10
    // are recorded.
    QTest::mouseClick(w.PPBB1[1], Qt::LeftButton);
    QTest::mouseClick(w.PPBB1[10], Qt::LeftButton);
    w.PPBB1_Click(0);
    w.PPBB1_Click(11);
    QTest::mouseClick(w.PB1[4], Qt::LeftButton);
    QCOMPARE(resets, (QList<int>{1, 10}));
    QCOMPARE(copies, 1);
}

// The two generations differ only in the captions of the save and set-default buttons.
void SceltaLayoutTest::drivenModallyThroughTheFacade_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("gen 2") << 2 << QStringList{"C&hudi", "&Salva", "&Imposta predefinito", "Carica &Layout selezionato",
                                               "&Copia Layout", "Tipo Layout", "Descrizione Layout", "Layout Predefinito"};
    QTest::newRow("gen 3") << 3 << QStringList{"C&hudi", "&Salva dati", "Predef&inito", "Carica &Layout selezionato",
                                               "&Copia Layout", "Tipo Layout", "Descrizione Layout", "Layout Predefinito"};
}

void SceltaLayoutTest::drivenModallyThroughTheFacade()
{
    QFETCH(int, generation);
    QFETCH(QStringList, captions);
    ShippedFolderFixture site(generationOf(generation));
    QString openedTable;
    // The responder drives the library inside its modal run. It marks entry 4, sets it as default
    // (the message window is answered by default), loads it, which calls the callback with
    // "Layout4", and then closes.
    site.dialogs.modalResponders.push_back([&](QDialog* d) {
        auto* w = qobject_cast<SceltaLayout*>(d);
        QVERIFY(w);
        QTest::mouseClick(w->RB1[4], Qt::LeftButton, {}, QPoint(5, 8));
        QTest::mouseClick(w->PB1[2], Qt::LeftButton);   // its message window is answered by default
        QTest::mouseClick(w->PB1[3], Qt::LeftButton);
        QTest::mouseClick(w->PB1[0], Qt::LeftButton);
    });
    settings_common::showSceltaLayout(site.program,
                                      [&](SceltaLayout&, const QString& table) { openedTable = table; });
    // The first dialog shown is the library itself, and its texts must include every caption
    // listed for the generation.
    QCOMPARE(site.dialogs.shown.front().windowName, QStringLiteral("SceltaLayout"));
    for (const QString& c : captions)
        QVERIFY2(site.dialogs.shown.front().texts.contains(c), qPrintable(c));
    // The default set from inside the modal run reaches the database as 4.
    QCOMPARE(site.value(QStringLiteral("SELECT qualelayout FROM Configurazione")).toInt(), 4);
    QCOMPARE(openedTable, QStringLiteral("Layout4"));
    QCOMPARE(lastMessage(site), QStringList{QStringLiteral("Layout Predefinito memorizzato !")});
}

QUEVORA_TEST(SceltaLayoutTest)
#include "SceltaLayoutTest.moc"
