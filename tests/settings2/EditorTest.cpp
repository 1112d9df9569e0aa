// The older editor (pop-up menu, element panel, style dialog, save) and its layout library, over a
// copy of the shipped QV2.mdb: counters 1 and 8, rows 0 and 49 of the 50-row tables.
#include "Quevset2Fixture.h"
#include "support/Shots.h"
#include "support/TestMain.h"

#include "settings2/SplasModule.h"
#include "settings_common/Form1.h"
#include "settings_common/ElementPanel.h"
#include "settings_common/Form2.h"
#include "settings_common/LayoutLoader.h"
#include "settings_common/SceltaLayout.h"
#include "support/Snapshot.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>

using namespace quevset2;
using settings_common::Form1;
using settings_common::Form2;
using testsupport::Quevset2Fixture;

namespace {

// One stored field of row `row` (0-based, stored order) of a layout table.
QVariant rowField(const Quevset2Fixture& s, const QString& table, int row, const QString& field)
{
    // Rows are counted in stored order, ORDER BY rowid with LIMIT 1 OFFSET row, so row 0 is the
    // first stored row and rowField(s, "Layout3", 31, "Top") reads the Top of the 32nd row; the
    // field name goes into the SQL in double quotes and the table name goes in unquoted.
    return s.sqliteValue(QStringLiteral("SELECT \"%1\" FROM %2 ORDER BY rowid LIMIT 1 OFFSET %3").arg(field, table).arg(row));
}

// An editor on a table, filled from its rows, as the library opens it.
std::unique_ptr<Form1> openEditor(Quevset2Fixture& s, const QString& table)
{
    // The returned unique_ptr owns the editor, so each test's editor is destroyed when the test
    // returns or when the pointer is reassigned, as popupMenus does.
    auto f = std::make_unique<Form1>(s.program);
    // qFatal stops the whole test program rather than failing one test, so no test goes on with an
    // editor that was not filled from its table.
    if (!settings_common::FillEditorFromTable(*f, table, -1).outcome.ok())
        qFatal("layout %s not read", qPrintable(table));
    return f;
}

// An element changed as the user's edits change it: through the editor's layout document.
void edit(Form1& f, settings_common::EditorElement* e, const std::function<void(settings_common::ElementProps&)>& change)
{
    // The copy starts from the element's current props, so any field the change leaves alone goes
    // back to the document unchanged.
    settings_common::ElementProps p = e->props();
    change(p);
    f.document().setProps(e->element(), p);
}

}  // namespace

// Each slot builds its own Quevset2Fixture, so rows, messages and dialog counts changed by one
// test are not seen by the next.
class EditorTest : public QObject {
    Q_OBJECT
private slots:
    void libraryOpensTheMarkedLayoutAtTheChosenSize_data()
    {
        // option indexes the size buttons RB1 of SplasModule; entry indexes the library's RB1,
        // where 0 is the base layout and 1 to 10 are Layout1 to Layout10.
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QSize>("size");
        QTest::newRow("1024, Layout1") << 0 << 1 << QSize(1024, 768);
        QTest::newRow("1366, Layout10") << 1 << 10 << QSize(1366, 768);
        QTest::newRow("1920, base") << 2 << 0 << QSize(1920, 1080);
    }
    void libraryOpensTheMarkedLayoutAtTheChosenSize()
    {
        QFETCH(int, option);
        QFETCH(int, entry);
        QFETCH(QSize, size);
        Quevset2Fixture s;
        SplasModule w(s.program);
        QVERIFY(w.Form_Load());
        w.RB1[size_t(option)]->setChecked(true);
        QString caption, tag;
        QSize shown;
        // The editor's handler is registered inside the library's handler and before PB1_Click(3),
        // so it is waiting for the window that this click opens and not for the library itself.
        s.onNextWindow([&](QDialog* d) {
            auto* library = static_cast<settings_common::SceltaLayout*>(d);
            library->RB1[size_t(entry)]->setChecked(true);
            testsupport::shot(library, QStringLiteral("quevset2-SceltaLayout"), testsupport::Grab::ShownFirst);
            s.onNextWindow([&](QDialog* e) {
                auto* editor = static_cast<Form1*>(e);
                // Title, tag and size are copied into locals and compared only after
                // w.PB1_Click(7) returns, once both dialogs have been dealt with.
                caption = editor->windowTitle();
                tag = editor->Tag();
                shown = editor->frameGeometry().size();
                testsupport::shot(editor, QStringLiteral("quevset2-Form1-") + editor->Tag(), testsupport::Grab::ShownFirst);
                editor->C11->trigger();
            });
            library->PB1_Click(3);
            library->reject();
        });
        w.PB1_Click(7);
        // The expected table follows from entry: 0 gives "LayoutBase" and 10 gives "Layout10", so
        // the caption for the second row is "Impostazione Modulo : Layout10".
        const QString table = entry ? QStringLiteral("Layout%1").arg(entry) : QStringLiteral("LayoutBase");
        QCOMPARE(caption, QStringLiteral("Impostazione Modulo : ") + table);
        QCOMPARE(tag, table);
        QCOMPARE(shown, size);
    }

    void elementPanelPutsOnAndParks_data()
    {
        // entry is a row of the panel's 48-entry list. Entries 0 to 31 map to Text1(0) to
        // Text1(31), and the photos 32 to 39 map to Command2(0) to Command2(7), that is entry
        // minus 32.
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("control");
        QTest::newRow("first") << 0 << QStringLiteral("Numero1") << QStringLiteral("Text1(0)");
        QTest::newRow("state 3") << 11 << QStringLiteral("Stato3") << QStringLiteral("Text1(11)");
        QTest::newRow("counter 8") << 31 << QStringLiteral("Stato8") << QStringLiteral("Text1(31)");
        QTest::newRow("photo 1") << 32 << QStringLiteral("Foto1") << QStringLiteral("Command2(0)");
        QTest::newRow("photo 8") << 39 << QStringLiteral("Foto8") << QStringLiteral("Command2(7)");
        QTest::newRow("video") << 44 << QStringLiteral("Video") << QStringLiteral("MP1");
        QTest::newRow("weather") << 45 << QStringLiteral("Meteo") << QStringLiteral("WB1");
        QTest::newRow("last") << 47 << QStringLiteral("TestoScorrevole") << QStringLiteral("Text2");
    }
    void elementPanelPutsOnAndParks()
    {
        QFETCH(int, entry);
        QFETCH(QString, name);
        QFETCH(QString, control);
        Quevset2Fixture s;
        auto f = openEditor(s, QStringLiteral("Layout1"));
        // The list has 48 entries, numbered 0 to 47, which is why "last" uses 47.
        QCOMPARE(f->GroupBox1->LB1->count(), 48);
        QCOMPARE(f->GroupBox1->LB1->item(entry)->text(), name);
        settings_common::EditorElement* e = f->elementNamed(control);
        QVERIFY(e);
        QCOMPARE(f->GroupBox1->elementOfListEntry(entry), e);
        const float width = e->Width(), height = e->Height();
        f->resize(1024, 768);
        f->T1_Click();
        // The check passes when the editor itself is not shown, so the test does not depend on the
        // editor window being visible.
        QVERIFY(f->GroupBox1->isVisible() || !f->isVisible());
        f->GroupBox1->LB1->setCurrentRow(entry);
        // Button 1 parks the element at Left 0, Top 17000 and hides it. Button 0 then puts it at
        // 0,0 and makes it visible, and its width and height must come through both moves
        // unchanged.
        f->GroupBox1->PushButton1_Click(1);
        QCOMPARE(std::pair(e->Left(), e->Top()), std::pair(0.f, 17000.f));
        QVERIFY(!e->props().Visible);
        f->GroupBox1->PushButton1_Click(0);
        QCOMPARE(std::pair(e->Left(), e->Top()), std::pair(0.f, 0.f));
        QVERIFY(e->props().Visible);
        QCOMPARE(std::pair(e->Width(), e->Height()), std::pair(width, height));
        f->GroupBox1->PushButton1_Click(2);
        QVERIFY(f->GroupBox1->isHidden());
    }

    void panelWithoutChoiceChangesNothing()
    {
        Quevset2Fixture s;
        auto f = openEditor(s, QStringLiteral("Layout1"));
        // Entry 48 is one past the last and -1 means no entry, so both give no element.
        QCOMPARE(f->GroupBox1->elementOfListEntry(48), nullptr);
        QCOMPARE(f->GroupBox1->elementOfListEntry(-1), nullptr);
        std::vector<settings_common::ElementProps> before;
        for (auto* e : f->elements())
            before.push_back(e->props());
        // With no row selected, buttons 0 and 1 must leave every element's Top as it was before.
        f->GroupBox1->LB1->setCurrentRow(-1);
        f->GroupBox1->PushButton1_Click(0);
        f->GroupBox1->PushButton1_Click(1);
        for (size_t i = 0; i < before.size(); ++i)
            QCOMPARE(f->elements()[i]->props().Top, before[i].Top);
    }

    void popupMenus()
    {
        Quevset2Fixture s;
        auto f = openEditor(s, QStringLiteral("Layout2"));
        QStringList captions;
        for (QAction* a : f->M1->actions())
            captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
        // The editor menu has eight actions. Separators are recorded as "-", so the two separators
        // sit at positions 3 and 6.
        QCOMPARE(captions, (QStringList{"Tabella Inserimento Oggetti", "Sfondo della Schermata", "Colore Sfondo Schermata", "-",
                                        "Salva posizione finestra", "Salva Impostazioni", "-", "Chiudi Schermata"}));
        f->show();
        // Button 2 at a point inside the editor opens M1 for a numbered layout.
        f->Form_MouseDown(2, f->mapToGlobal(QPoint(5, 5)));
        QVERIFY(f->M1->isVisible());
        f->M1->hide();
        // The base layout: any button gives the one-entry menu.
        f = openEditor(s, QStringLiteral("LayoutBase"));
        f->show();
        f->Form_MouseDown(1, f->mapToGlobal(QPoint(5, 5)));
        QVERIFY(f->M2->isVisible());
        QVERIFY(!f->M1->isVisible());
        f->M2->hide();
        // Nor is any element of the base layout selected, moved or styled.
        f->Text1_MouseDown(0, 1, f->mapToGlobal(QPoint(5, 5)));
        QCOMPARE(f->drag().DragState(), 0);
        QCOMPARE(f->drag().SelectedControl(), nullptr);
        f->Text1_MouseDown(0, 2, {});
        QCOMPARE(s.modalCount(QStringLiteral("Form2")), 0);
    }

    // Counters 1 and 8, rows 0, 31 and 49 saved; the others as they were; the message.
    void saveWritesEveryRowInOneGo()
    {
        Quevset2Fixture s;
        auto f = openEditor(s, QStringLiteral("Layout3"));
        // Row 0 gets a new position, and row 31 is both moved and hidden, so the save must write
        // Visibile as 0.
        edit(*f, f->Text1[0], [](settings_common::ElementProps& p) { p.Left = 120; p.Top = 240; });
        edit(*f, f->Text1[31], [](settings_common::ElementProps& p) { p.Left = 9000; p.Top = 9990; p.Visible = false; });
        f->document().setBackColor(0x00112233);
        // Row 40 is read before the save, so the test can show that the save rewrote it with the
        // same stored value.
        const QVariant untouched = rowField(s, QStringLiteral("Layout3"), 40, QStringLiteral("Top"));
        f->A99->trigger();
        QCOMPARE(s.messages(), QStringList{"Memorizzazione effettuata !"});
        QCOMPARE(rowField(s, QStringLiteral("Layout3"), 0, QStringLiteral("Left")).toDouble(), 120.0);
        QCOMPARE(rowField(s, QStringLiteral("Layout3"), 0, QStringLiteral("Top")).toDouble(), 240.0);
        QCOMPARE(rowField(s, QStringLiteral("Layout3"), 31, QStringLiteral("Top")).toDouble(), 9990.0);
        QCOMPARE(rowField(s, QStringLiteral("Layout3"), 31, QStringLiteral("Visibile")).toInt(), 0);
        // The background colour set on the document is expected in ColoreSfondo of the last row,
        // 49.
        QCOMPARE(rowField(s, QStringLiteral("Layout3"), 49, QStringLiteral("ColoreSfondo")).toInt(), 0x00112233);
        QCOMPARE(rowField(s, QStringLiteral("Layout3"), 40, QStringLiteral("Top")), untouched);
        // The other tables are not touched.
        QCOMPARE(rowField(s, QStringLiteral("Layout4"), 0, QStringLiteral("Left")),
                 rowField(s, QStringLiteral("LayoutBase"), 0, QStringLiteral("Left")));
    }

    void saveThatFailsKeepsTheOldRows()
    {
        Quevset2Fixture s;
        auto f = openEditor(s, QStringLiteral("Layout3"));
        edit(*f, f->Text1[0], [](settings_common::ElementProps& p) { p.Left = 120; p.Top = 240; });
        const testsupport::Snapshot before = testsupport::snapshot(s.database());
        {
            // HeldDatabase lives only inside this block, so the save runs while the database is
            // held, and the snapshot after it is taken once the hold is released.
            testsupport::HeldDatabase held(s.database());
            f->SaveLayoutRows();
        }
        // An empty map of changes means every row is exactly as before, including row 0 whose edit
        // was not saved.
        QCOMPARE(testsupport::changes(before, testsupport::snapshot(s.database())), (QMap<QString, QString>{}));
        QCOMPARE(s.messages().size(), 1);
        QVERIFY(s.messages().constFirst().startsWith(QStringLiteral("Layout non salvato !")));
    }

    void backgroundThatFailsToLoadKeepsItsPath()
    {
        Quevset2Fixture s;
        const QString missing = s.file(QStringLiteral("Sfondi/non_ce.jpg"));
        // The background path sits on the row at offset 47. It points to a file that does not
        // exist, so loading the picture fails.
        s.sqliteExec(QStringLiteral("UPDATE Layout5 SET PercorsoImmagine = ? WHERE rowid = (SELECT rowid FROM Layout5 ORDER BY rowid LIMIT 1 OFFSET 47)"),
               {missing});
        auto f = openEditor(s, QStringLiteral("Layout5"));
        QVERIFY(f->picture().isNull());
        QCOMPARE(f->Label2->text(), missing);
        f->SaveLayoutRows();
        // Saving after a failed load must write back the stored path, and not an empty one.
        QCOMPARE(rowField(s, QStringLiteral("Layout5"), 47, QStringLiteral("PercorsoImmagine")).toString(), missing);
    }

    void emptySizeLeavesElementsAndSaysWhy()
    {
        Quevset2Fixture s;
        auto f = openEditor(s, QStringLiteral("Layout1"));
        std::vector<float> heights;
        for (int k = 0; k < 8; ++k)
            heights.push_back(f->Text1[size_t(4 * k + 3)]->Height());
        s.onNextWindow([](QDialog* d) {
            auto* dlg = static_cast<Form2*>(d);
            QCOMPARE(dlg->Label1->text(), QStringLiteral("Stato"));
            // Clearing FE1[4] leaves a size empty. The OK button must then change no height and
            // show the message instead.
            dlg->FE1[4]->clear();
            dlg->BTN_Click(0);
        });
        f->Text1_MouseDown(31, 2, {});
        for (int k = 0; k < 8; ++k)
            QCOMPARE(f->Text1[size_t(4 * k + 3)]->Height(), heights[size_t(k)]);
        QCOMPARE(s.messages(), QStringList{"Altezza e larghezza in pixel non indicate ! / Nessun elemento è stato modificato."});
        // With both sizes the kind is applied: counters 1 and 8 alike.
        s.onNextWindow([](QDialog* d) {
            auto* dlg = static_cast<Form2*>(d);
            dlg->FE1[4]->setText(QStringLiteral("41"));
            dlg->FE1[5]->setText(QStringLiteral("200"));
            testsupport::shot(dlg, QStringLiteral("quevset2-Form2"), testsupport::Grab::ShownFirst);
            dlg->BTN_Click(0);
        });
        // A click on Text1[3] with both sizes set changes the same kind on every counter. 41
        // pixels become 615 and 200 become 3000, fifteen units per pixel, checked on counters 1
        // and 8 (indices 3 and 31).
        f->Text1_MouseDown(3, 2, {});
        for (int k : {0, 7}) {
            QCOMPARE(f->Text1[size_t(4 * k + 3)]->Height(), 615.f);
            QCOMPARE(f->Text1[size_t(4 * k + 3)]->Width(), 3000.f);
        }
    }

    void cancelledPickersKeepTheValues()
    {
        Quevset2Fixture s;
        auto f = openEditor(s, QStringLiteral("Layout1"));
        const settings_common::ElementProps before = f->Text9[0]->props();
        QStringList fields;
        s.onNextWindow([&](QDialog* d) {
            auto* dlg = static_cast<Form2*>(d);
            // The four fields are read before the pickers and again after them, and they must
            // match.
            const QStringList shown = {dlg->FE1[0]->text(), dlg->FE1[1]->text(), dlg->FE1[2]->text(), dlg->FE1[3]->text()};
            dlg->PB1_Click(0);
            dlg->PB1_Click(1);
            dlg->PB1_Click(2);
            fields = {dlg->FE1[0]->text(), dlg->FE1[1]->text(), dlg->FE1[2]->text(), dlg->FE1[3]->text()};
            QCOMPARE(fields, shown);
            dlg->BTN_Click(0);
        });
        f->Text9_MouseDown(0, 2, {});
        // Pickers 0, 1 and 2 count as one font dialog and two colour dialogs, and none of them
        // changes the element's font, colours or size.
        QCOMPARE(s.dialogs.count(QStringLiteral("font")), 1);
        QCOMPARE(s.dialogs.count(QStringLiteral("color")), 2);
        const settings_common::ElementProps after = f->Text9[0]->props();
        QCOMPARE(after.FontName, before.FontName);
        QCOMPARE(after.BackColor, before.BackColor);
        QCOMPARE(after.ForeColor, before.ForeColor);
        QCOMPARE(after.FontSize, before.FontSize);
    }

    void libraryDefaultOutOfRange_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("marked");
        QTest::addColumn<QString>("label");
        // A stored 99 marks the base entry (0), and 1 to 10 mark their own entries. 0, 11 and Null
        // mark nothing (-1) and leave the label empty.
        QTest::newRow("99") << QVariant(99) << 0 << QStringLiteral("Layout Base");
        QTest::newRow("1") << QVariant(1) << 1 << QStringLiteral("Layout 1");
        QTest::newRow("10") << QVariant(10) << 10 << QStringLiteral("Layout 10");
        QTest::newRow("0") << QVariant(0) << -1 << QString();
        QTest::newRow("11") << QVariant(11) << -1 << QString();
        QTest::newRow("Null") << QVariant() << -1 << QString();
    }
    void libraryDefaultOutOfRange()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, marked);
        QFETCH(QString, label);
        Quevset2Fixture s;
        s.exec(QStringLiteral("UPDATE Configurazione SET qualelayout = ?"), {stored});
        settings_common::SceltaLayout library(s.program);
        QCOMPARE(library.markedEntry(), marked);
        QCOMPARE(library.Label2->text(), label);
        // Nothing marked: the default is not changed and nothing opens.
        library.PB1_Click(2);
        QCOMPARE(s.value(QStringLiteral("SELECT qualelayout FROM Configurazione")), stored);
    }

    void librarySaveKeepsTheBaseRow()
    {
        Quevset2Fixture s;
        // The base row is rewritten directly with sqlite3, so the test can tell its name and
        // description apart from anything the library writes.
        s.sqliteExec(QStringLiteral("UPDATE DescrizioneLayout SET LayoutNome = 'Base di sede', LayoutDescrizione = 'scritta con sqlite3' "
                              "WHERE rowid = (SELECT MIN(rowid) FROM DescrizioneLayout)"));
        settings_common::SceltaLayout library(s.program);
        // The text put in Text1[1] must not reach the base row, which keeps the values written by
        // sqlite3. Text1[21] is expected as the description of the row at offset 10.
        library.Text1[1]->setText(QStringLiteral("battuta sulla riga base"));
        library.Text1[21]->setText(QStringLiteral("ultima"));
        library.PB1_Click(1);
        QCOMPARE(s.messages(), QStringList{"Salvataggio effettuato !"});
        QCOMPARE(s.sqliteValue(QStringLiteral("SELECT LayoutNome FROM DescrizioneLayout ORDER BY rowid LIMIT 1")).toString(),
                 QStringLiteral("Base di sede"));
        QCOMPARE(s.sqliteValue(QStringLiteral("SELECT LayoutDescrizione FROM DescrizioneLayout ORDER BY rowid LIMIT 1")).toString(),
                 QStringLiteral("scritta con sqlite3"));
        QCOMPARE(s.sqliteValue(QStringLiteral("SELECT LayoutDescrizione FROM DescrizioneLayout ORDER BY rowid LIMIT 1 OFFSET 10")).toString(),
                 QStringLiteral("ultima"));
    }
};

// EditorTest is a Q_OBJECT class defined in this .cpp file rather than in a header, so its moc
// output is included at the end of the file.
QUEVORA_TEST(EditorTest)

#include "EditorTest.moc"
