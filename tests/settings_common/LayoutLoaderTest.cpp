// The layout loader: every row of every shipped layout applied and saved back unchanged, odd values
// (Null, negative, zero sizes, the longest texts) kept through a load and a save, the rows that held
// Nulls named, the editor sized for the start window's screen size, the base layout's background,
// the hidden decorations, and the editor's dialogs reached from the editor itself.
#include "settings_fixtures/ShippedFolderFixture.h"
#include "support/Generations.h"
#include "support/Messages.h"
#include "support/Shots.h"
#include "support/TestMain.h"

#include "platform/ui/Twips.h"
#include "platform/web/BrowserBox.h"
#include "settings3/AnteprimaTGOnline.h"
#include "settings3/EditorDialogs3.h"
#include "settings3/ImpostaCornice.h"
#include "settings3/SplasModule.h"
#include "settings_common/EditorElement.h"
#include "settings_common/FileLists.h"
#include "settings_common/Form1.h"
#include "settings_common/ImpostaSfondo.h"
#include "settings_common/LayoutLoader.h"
#include "settings_common/SceltaLayout.h"
#include "settings_common/ToolPanel.h"
#include "settings_data/LayoutMap.h"
#include "support/RecordingBrowserBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

using settings_common::ElementProps;
using settings_common::Form1;
using namespace testsupport;

using testsupport::generationOf;

namespace {

// Checks layout tables through a fresh ShippedFolderFixture per test: rows are read in rowid order
// with the helper below, the editor is filled either directly by FillEditorFromTable or through
// LoadLayoutIntoEditor and the library, and after SaveLayoutRows the table is read again and
// compared field by field. The sixteen columns come back in the SELECT's order, so index 1 is Top,
// 2 Left, 3 Testo, 6 FontBold, 11 Altezza, 12 Larghezza, 13 Visibile and 14 PercorsoImmagine.
// Modal windows are answered by the fixture's modalResponders, which each test queues in the order
// the windows open. dialogs.shown keeps every window that appeared, and windows() and
// messageLines() turn it into names and message text. Element changes go through the editor's
// layout document, as a user's edits do, before any save.
QList<QVariantList> layout(const ShippedFolderFixture& site, const QString& table)
{
    return site.rows(QStringLiteral("SELECT DescCampo, \"Top\", \"Left\", Testo, NomeFont, DimFont, FontBold, FontItalic, "
                                    "ColoreSfondo, ColoreTesto, Allineamento, Altezza, Larghezza, Visibile, "
                                    "PercorsoImmagine, SfondoTestoTrasparente FROM %1 ORDER BY rowid").arg(table));
}

void compareLayouts(const QList<QVariantList>& got, const QList<QVariantList>& want)
{
    // Row counts must match first, so the loops below can index want by the same row and column as
    // got.
    QCOMPARE(got.size(), want.size());
    // Both equality and nullness are compared, so a Null written back as 0 or as an empty text
    // fails even where the two QVariants compare equal. The message gives the row's offset in
    // rowid order and the column's index in the SELECT. A failure returns from this helper only;
    // the test is already marked failed.
    for (int r = 0; r < got.size(); ++r)
        for (int c = 0; c < got[r].size(); ++c)
            QVERIFY2(got[r][c] == want[r][c] && got[r][c].isNull() == want[r][c].isNull(),
                     qPrintable(QStringLiteral("row %1 column %2: %3 instead of %4")
                                    .arg(r).arg(c).arg(got[r][c].toString(), want[r][c].toString())));
}

// Selects the row at the given offset from the table's smallest rowid. This is the same row
// layout() returns at that index as long as the rowids run without gaps. For example, row 47 of a
// table whose first rowid is 1 is rowid 48.
QString rowWhere(const QString& table, int row)
{
    return QStringLiteral(" WHERE rowid = (SELECT MIN(rowid) + %1 FROM %2)").arg(row).arg(table);
}

// The odd values a layout row can hold, over several rows of the table.
void makeOdd(const ShippedFolderFixture& site, const QString& t, int generation)
{
    // Row 0: Null caption, a negative Top and zero sizes.
    site.exec(QStringLiteral("UPDATE %1 SET Testo = NULL, \"Top\" = -120, Altezza = 0, Larghezza = 0").arg(t) + rowWhere(t, 0));
    // Row 5: every format field Null at once. nullRowsAreNamed expects this row among the reported
    // ones.
    site.exec(QStringLiteral("UPDATE %1 SET NomeFont = NULL, DimFont = NULL, FontBold = NULL, FontItalic = NULL, "
                             "Visibile = NULL, SfondoTestoTrasparente = NULL, ColoreSfondo = NULL, ColoreTesto = NULL, "
                             "Allineamento = NULL").arg(t) + rowWhere(t, 5));
    // Row 12: place and size all Null, a case that is also reported.
    site.exec(QStringLiteral("UPDATE %1 SET \"Top\" = NULL, \"Left\" = NULL, Altezza = NULL, Larghezza = NULL").arg(t)
              + rowWhere(t, 12));
    // Row 40: the longest texts the test uses, with 255 accented characters for Testo and 50 for
    // NomeFont, bound as parameters together with a fractional Left and a zero font size.
    // oddValuesRoundTrip reads the 255 characters back from Text9[0], the element for this row.
    site.exec(QStringLiteral("UPDATE %1 SET Testo = ?, NomeFont = ?, Allineamento = 5, \"Left\" = 12.5, DimFont = 0, "
                             "ColoreSfondo = -2147483643").arg(t) + rowWhere(t, 40),
              {QString(255, QChar(0x00E8)), QString(50, QLatin1Char('N'))});
    // Row 41's Null Testo is reported by nullRowsAreNamed, unlike the counter text's Null in row
    // 0.
    site.exec(QStringLiteral("UPDATE %1 SET Testo = NULL, Visibile = -1").arg(t) + rowWhere(t, 41));   // a title row
    // Row 44 is the element oddValuesRoundTrip finds at Top -5000 as IM1.
    site.exec(QStringLiteral("UPDATE %1 SET \"Top\" = -5000, Visibile = -1, Altezza = -1").arg(t) + rowWhere(t, 44));
    // Row 47's Null picture path is one the format reads as a value, so it is not reported.
    site.exec(QStringLiteral("UPDATE %1 SET PercorsoImmagine = NULL").arg(t) + rowWhere(t, 47));
    // Row 49's Null background colour is read as black, which is the 0 that oddValuesRoundTrip
    // expects from BackColor().
    site.exec(QStringLiteral("UPDATE %1 SET ColoreSfondo = NULL").arg(t) + rowWhere(t, 49));
    // The rows from 50 up are edited only for generation 3, where the other tests treat rows 50 to
    // 74 as decorations, 85 as the box WB2 is saved in, and 87 as the YouTube box.
    if (generation == 3) {
        // Decoration 1, hidden, with no picture and a Null front or back flag: none of these is
        // reported.
        site.exec(QStringLiteral("UPDATE %1 SET Visibile = 0, PercorsoImmagine = NULL, FontBold = NULL").arg(t) + rowWhere(t, 50));
        // The last decoration gets a Null Visibile, a banner path and FontBold -1.
        site.exec(QStringLiteral("UPDATE %1 SET Visibile = NULL, PercorsoImmagine = 'QV3Decorazioni\\Banner\\banner_orari.gif', "
                                 "FontBold = -1").arg(t) + rowWhere(t, 74));
        // Row 85's Null Left is reported, while its zero Larghezza is kept as a value.
        site.exec(QStringLiteral("UPDATE %1 SET \"Left\" = NULL, Larghezza = 0, Visibile = -1").arg(t) + rowWhere(t, 85));
        // Row 87's Null Testo is a field its element does not read, so it is not reported.
        site.exec(QStringLiteral("UPDATE %1 SET Testo = NULL").arg(t) + rowWhere(t, 87));
    }
}

// Returns the text lines of the shown window at the given index, without the generation's message
// heading and the two button captions, so only the message body is compared. The index counts
// every shown window, not only messages.
QStringList messageLines(const ShippedFolderFixture& site, int index)
{
    QStringList lines;
    for (const QString& t : site.dialogs.shown[size_t(index)].texts)
        if (t != QString::fromUtf8(site.program.generation.messageHeading) && t != QLatin1String("C&hiudi")
            && t != QLatin1String("&Conferma"))
            lines << t;
    return lines;
}

// Names each shown window: modal ones by their window name (Form1, MsgForm, SceltaLayout and so
// on) and the others by their kind, so the tests can compare the whole order in which windows
// appeared.
QStringList windows(const ShippedFolderFixture& site)
{
    QStringList names;
    for (const auto& s : site.dialogs.shown)
        names << (s.kind == QLatin1String("modal") ? s.windowName : s.kind);
    return names;
}

// Browser factory handed to Quevset3EditorDialogs. The box is created with a parent, so it is
// deleted with that parent under Qt's object ownership.
web::BrowserBox* recordingBrowser(QWidget* parent)
{
    return new testsupport::RecordingBrowserBox(parent);
}

// An element changed as the user's edits change it: through the editor's layout document.
void edit(Form1& editor, settings_common::EditorElement* e, const std::function<void(ElementProps&)>& change)
{
    // The props are copied, changed and set back through document().setProps, so the element is
    // updated the same way a user's edit updates it and the save reads it from there.
    ElementProps p = e->props();
    change(p);
    editor.document().setProps(e->element(), p);
}

// A right press and release on an element, shown on the editor, shown in front of the others.
void rightPress(Form1& editor, settings_common::EditorElement* e)
{
    // The editor is shown and the element made visible through the document and raised above its
    // siblings. The press and release at (3, 3) then go to an element on screen in front of the
    // others, as a user's click would.
    editor.show();
    edit(editor, e, [](ElementProps& p) { p.Visible = true; });
    e->raise();
    QTest::mousePress(e, Qt::RightButton, {}, QPoint(3, 3));
    QTest::mouseRelease(e, Qt::RightButton, {}, QPoint(3, 3));
}

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data builds the table of rows that
// the slot with the same name runs once per row.
class LayoutLoaderTest : public QObject {
    Q_OBJECT
private slots:
    void shippedLayoutsRoundTrip_data();
    void shippedLayoutsRoundTrip();
    void oddValuesRoundTrip_data();
    void oddValuesRoundTrip();
    void changedRowIsWrittenFromItsElement();
    void nullRowsAreNamed();
    void nullsTheFormatAllowsAreNotReported_data();
    void nullsTheFormatAllowsAreNotReported();
    void editorIsSizedForTheScreen_data();
    void editorIsSizedForTheScreen();
    void baseLayoutBackground_data();
    void baseLayoutBackground();
    void decorationsAndTheirLists();
    void hiddenDecorationShowsWhatItsSaveWrites();
    void unreadableTableIsReported_data();
    void unreadableTableIsReported();
    void openChangeAndSaveFromTheLibrary();
    void libraryFromTheStartWindow_data();
    void libraryFromTheStartWindow();
    void backgroundDialogFromTheEditor();
    void decorationDialogFromTheEditor();
    void newsPreviewFromTheEditor();
    void newsBoxIsSavedHidden_data();
    void newsBoxIsSavedHidden();
    void boxesKeepTheirOwnSize_data();
    void boxesKeepTheirOwnSize();
};

// Every layout table name from settings::layoutTableNames() for both generations, one row per
// pair.
void LayoutLoaderTest::shippedLayoutsRoundTrip_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<QString>("table");
    for (int g : {2, 3})
        for (const QString& t : settings::layoutTableNames())
            QTest::newRow(qPrintable(QStringLiteral("gen %1 %2").arg(g).arg(t))) << g << t;
}

void LayoutLoaderTest::shippedLayoutsRoundTrip()
{
    QFETCH(int, generation);
    QFETCH(QString, table);
    // Each row gets a fresh copy of the shipped folder, so saves made by one row cannot change
    // what another reads.
    ShippedFolderFixture site(generationOf(generation));
    const auto before = layout(site, table);
    // The table must hold exactly the row count the generation expects, or the loader's row
    // offsets would not match.
    QCOMPARE(before.size(), site.program.generation.layoutRows);
    Form1 editor(site.program);
    // Option 2 is the 1920-wide screen size, as editorIsSizedForTheScreen shows.
    const settings_common::LayoutLoad load = settings_common::FillEditorFromTable(editor, table, 2);
    QVERIFY2(load.outcome.ok(), qPrintable(load.outcome.text));
    // Shipped tables have no Nulls the loader reports, so no message comes before the save's
    // message at index 0.
    QVERIFY(load.rowsWithNulls.empty());
    QCOMPARE(editor.Tag(), table);
    // Only generation 2 is checked for the window title.
    if (generation == 2)
        QCOMPARE(editor.windowTitle(), QStringLiteral("Impostazione Modulo : ") + table);
    editor.SaveLayoutRows();
    // The save's confirmation is the only window shown, and it is at index 0.
    QCOMPARE(messageLines(site, 0), QStringList{QStringLiteral("Memorizzazione effettuata !")});
    compareLayouts(layout(site, table), before);
}

void LayoutLoaderTest::oddValuesRoundTrip_data()
{
    QTest::addColumn<int>("generation");
    QTest::newRow("gen 2") << 2;
    QTest::newRow("gen 3") << 3;
}

// Runs makeOdd on Layout6, loads it with option 0 and saves it back. Every odd value must come
// back exactly, including the Nulls and the rows after them.
void LayoutLoaderTest::oddValuesRoundTrip()
{
    QFETCH(int, generation);
    ShippedFolderFixture site(generationOf(generation));
    makeOdd(site, QStringLiteral("Layout6"), generation);
    const auto before = layout(site, QStringLiteral("Layout6"));
    Form1 editor(site.program);
    const auto load = settings_common::FillEditorFromTable(editor, QStringLiteral("Layout6"), 0);
    QVERIFY(load.outcome.ok());
    // Every row was applied, the rows after the Nulls too.
    QCOMPARE(editor.Text9[1]->props().Caption, QString());
    QCOMPARE(editor.Text1[0]->props().Caption, QString());
    QCOMPARE(editor.Text9[0]->props().Caption, QString(255, QChar(0x00E8)));
    QCOMPARE(editor.IM1->props().Top, -5000.0f);
    QCOMPARE(editor.document().BackColor(), 0u);
    editor.SaveLayoutRows();
    compareLayouts(layout(site, QStringLiteral("Layout6")), before);
}

// After makeOdd, row 5 has every format field Null. Once its element is moved, the whole row is
// written from the element rather than from the stored values. Every other row must stay exactly
// as stored.
void LayoutLoaderTest::changedRowIsWrittenFromItsElement()
{
    ShippedFolderFixture site(settings::kGeneration3);
    makeOdd(site, QStringLiteral("Layout2"), 3);
    auto expected = layout(site, QStringLiteral("Layout2"));
    Form1 editor(site.program);
    QVERIFY(settings_common::FillEditorFromTable(editor, QStringLiteral("Layout2"), 2).outcome.ok());
    // Row 5 held Nulls; its element is moved: the row is written from the element.
    edit(editor, editor.Text1[5], [](ElementProps& p) { p.Left = 300; p.Top = 600; });
    editor.SaveLayoutRows();
    const auto got = layout(site, QStringLiteral("Layout2"));
    // Column 1 is Top and column 2 is Left, so this checks that the move was saved.
    QCOMPARE(got[5][1].toDouble(), 600.0);
    QCOMPARE(got[5][2].toDouble(), 300.0);
    QVERIFY(!got[5][4].isNull());    // the font the element showed
    QCOMPARE(got[5][13].toInt(), 0); // Visibile Null was not shown: saved hidden
    // Only row 5 is allowed to differ, so the expected row is replaced by the saved one before the
    // full comparison.
    expected[5] = got[5];
    compareLayouts(got, expected);
}

void LayoutLoaderTest::newsBoxIsSavedHidden_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("Layout1") << "Layout1";
    QTest::newRow("Layout10") << "Layout10";
    QTest::newRow("LayoutBase") << "LayoutBase";
}

// Opened from the library's loader with the news box stored visible and saved at once from the
// tool panel: the news box's row is written hidden, every other row as it was read.
void LayoutLoaderTest::newsBoxIsSavedHidden()
{
    QFETCH(QString, table);
    ShippedFolderFixture site(settings::kGeneration3);
    const int newsRow = settings::layout::kNewsBoxRow;
    // kNewsBoxRow is the news box's offset, which is 86 in boxesKeepTheirOwnSize's data. Visibile
    // -1 stores it as visible.
    site.exec(QStringLiteral("UPDATE %1 SET Visibile = -1").arg(table) + rowWhere(table, newsRow));
    auto before = layout(site, table);
    QCOMPARE(before[newsRow][13].toInt(), -1);
    bool shownVisible = false;
    // This runs while the editor is open as a modal window: it records whether the news box was
    // shown visible and then presses the two tool panel buttons. The save's MsgForm that follows
    // gets no responder.
    site.dialogs.modalResponders.push_back([&](QDialog* d) {
        auto* editor = qobject_cast<Form1*>(d);
        QVERIFY(editor);
        shownVisible = editor->LeNews->props().Visible;
        editor->SSPanel1->BTN[16]->click();
        editor->SSPanel1->BTN[17]->click();
    });
    const auto load = settings_common::LoadLayoutIntoEditor(site.program, table, 2, nullptr);
    QVERIFY(load.outcome.ok());
    QVERIFY(shownVisible);
    // The save's message is the second window, so its lines are read at index 1.
    QCOMPARE(windows(site), (QStringList{"Form1", "MsgForm"}));
    QCOMPARE(messageLines(site, 1), QStringList{QStringLiteral("Memorizzazione effettuata !")});
    // Only the news box's Visibile is expected to change, from -1 to 0.
    before[newsRow][13] = qlonglong(0);
    compareLayouts(layout(site, table), before);
}

void LayoutLoaderTest::boxesKeepTheirOwnSize_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QSize>("size");   // twips
    // The size column is in twips. Row 45 is the weather box, with control names that differ by
    // case between generations.
    QTest::newRow("gen 2 weather box") << 2 << 45 << "WB1" << QSize(6760, 5055);
    QTest::newRow("gen 3 weather box") << 3 << 45 << "wb1" << QSize(6760, 5055);
    QTest::newRow("gen 3 news box") << 3 << 86 << "LeNews" << QSize(7590, 1380);
}

// The weather and news boxes take their place and visibility from the row and keep their own size
// whatever Altezza and Larghezza hold (as soon as the layout is open, before any save could set the
// weather box's size); the save leaves those two fields as they are stored.
void LayoutLoaderTest::boxesKeepTheirOwnSize()
{
    QFETCH(int, generation);
    QFETCH(int, row);
    QFETCH(QString, control);
    QFETCH(QSize, size);
    ShippedFolderFixture site(generationOf(generation));
    const QString table = QStringLiteral("Layout4");
    // Altezza 999 and Larghezza 1234 are values the boxes must ignore. Top 1500 and Left 3000 must
    // be used.
    site.exec(QStringLiteral("UPDATE %1 SET \"Top\" = 1500, \"Left\" = 3000, Altezza = 999, Larghezza = 1234, "
                             "Visibile = -1").arg(table) + rowWhere(table, row));
    auto before = layout(site, table);
    Form1 editor(site.program);
    QVERIFY(settings_common::FillEditorFromTable(editor, table, 2).outcome.ok());
    auto* box = editor.findChild<settings_common::EditorElement*>(control);
    QVERIFY(box);
    // Left and Top come from the row and the size from the data row, never from 999 and 1234.
    QCOMPARE(QList<float>({box->Left(), box->Top(), box->Width(), box->Height()}),
             QList<float>({3000, 1500, float(size.width()), float(size.height())}));
    QVERIFY(box->props().Visible);
    // The geometry is in pixels at 15 twips each: Left 3000 gives x 200 and Top 1500 gives y 100,
    // with the size converted by ui::toPixels.
    QCOMPARE(box->geometry(), QRect(200, 100, ui::toPixels(size.width()), ui::toPixels(size.height())));
    editor.SaveLayoutRows();
    const auto after = layout(site, table);
    // Columns 11 (Altezza) and 12 (Larghezza) keep the stored 999 and 1234, even though the box
    // itself shows its own size.
    QCOMPARE(after[row][11].toDouble(), 999.0);
    QCOMPARE(after[row][12].toDouble(), 1234.0);
    if (row == settings::layout::kNewsBoxRow)
        before[row][13] = qlonglong(0);   // stored hidden
    compareLayouts(after, before);
}

void LayoutLoaderTest::nullRowsAreNamed()
{
    ShippedFolderFixture site(settings::kGeneration3);
    makeOdd(site, QStringLiteral("Layout1"), 3);
    bool shown = false;
    // The first modal window is the Nulls message, answered by an empty responder. The second is
    // the editor.
    site.dialogs.modalResponders.push_back({});   // the message
    site.dialogs.modalResponders.push_back([&](QDialog* d) {
        auto* editor = qobject_cast<Form1*>(d);
        QVERIFY(editor);
        shown = true;
        QCOMPARE(editor->Tag(), QStringLiteral("Layout1"));
    });
    // Option 1 loads Layout1 after makeOdd.
    const auto load = settings_common::LoadLayoutIntoEditor(site.program, QStringLiteral("Layout1"), 1, nullptr);
    // Rows 5 (font, colours, alignment), 12 (place and size), 41 (the subtitle's Testo) and 85
    // (Left). Not the Nulls the format reads as values: a counter text's Testo (row 0), a Yes/No
    // (rows 5, 50, 74), the background colour (row 49), a picture path (rows 47, 50); nor a field
    // the row's element does not read (Testo of the YouTube box, row 87).
    QCOMPARE(load.rowsWithNulls, (std::vector<int>{5, 12, 41, 85}));
    QVERIFY(shown);
    // The message comes before the editor, and its two lines name the reported rows in ascending
    // order.
    QCOMPARE(windows(site), (QStringList{"MsgForm", "Form1"}));
    QCOMPARE(messageLines(site, 0), (QStringList{"Valori mancanti nelle righe 5, 12, 41, 85",
                                                 "del Layout: usati i valori predefiniti."}));
}

void LayoutLoaderTest::nullsTheFormatAllowsAreNotReported_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("reported");
    for (int g : {2, 3}) {
        // The last counter text's row depends on the generation: row 31 in generation 2 and row 82
        // in generation 3.
        const int lastCounterText = g == 2 ? 31 : 82;
        const QByteArray p = "gen " + QByteArray::number(g) + ": ";
        // A Null Yes/No is False, a Null caption of a counter text or of the scrolling text is empty,
        // a Null background colour is black.
        for (const char* yesNo : {"FontBold", "FontItalic", "Visibile", "SfondoTestoTrasparente"})
            QTest::newRow(p + "first counter text " + yesNo) << g << 0 << QString::fromLatin1(yesNo) << false;
        QTest::newRow(p + "last counter text Visibile") << g << lastCounterText << "Visibile" << false;
        QTest::newRow(p + "first counter text Testo") << g << 0 << "Testo" << false;
        QTest::newRow(p + "last counter text Testo") << g << lastCounterText << "Testo" << false;
        QTest::newRow(p + "scrolling text Testo") << g << 48 << "Testo" << false;
        QTest::newRow(p + "background colour") << g << 49 << "ColoreSfondo" << false;
        QTest::newRow(p + "slideshow Visibile") << g << 44 << "Visibile" << false;
        QTest::newRow(p + "weather Visibile") << g << 45 << "Visibile" << false;
        QTest::newRow(p + "background picture") << g << 47 << "PercorsoImmagine" << false;
        // What the row cannot be applied without.
        QTest::newRow(p + "title Testo") << g << 40 << "Testo" << true;
        QTest::newRow(p + "clock Testo") << g << 43 << "Testo" << true;
        QTest::newRow(p + "first counter text ColoreSfondo") << g << 0 << "ColoreSfondo" << true;
        QTest::newRow(p + "last counter text NomeFont") << g << lastCounterText << "NomeFont" << true;
        QTest::newRow(p + "scrolling text DimFont") << g << 48 << "DimFont" << true;
        QTest::newRow(p + "first photo Top") << g << 32 << "Top" << true;
        QTest::newRow(p + "weather Left") << g << 45 << "Left" << true;
        // Decoration rows 50 to 74 and rows 86 and 87 are listed only for generation 3.
        if (g == 3) {
            QTest::newRow(p + "first decoration FontBold") << g << 50 << "FontBold" << false;
            QTest::newRow(p + "last decoration Visibile") << g << 74 << "Visibile" << false;
            QTest::newRow(p + "news box Visibile") << g << 86 << "Visibile" << false;
            QTest::newRow(p + "last decoration Altezza") << g << 74 << "Altezza" << true;
            QTest::newRow(p + "YouTube box Larghezza") << g << 87 << "Larghezza" << true;
        }
    }
}

void LayoutLoaderTest::nullsTheFormatAllowsAreNotReported()
{
    QFETCH(int, generation);
    QFETCH(int, row);
    QFETCH(QString, field);
    QFETCH(bool, reported);
    ShippedFolderFixture site(generationOf(generation));
    const QString table = QStringLiteral("Layout3");
    // Exactly one field of one row is set to Null, so a reported load must name only that row.
    site.exec(QStringLiteral("UPDATE %1 SET \"%2\" = NULL").arg(table, field) + rowWhere(table, row));
    // A reported Null adds the message as the first modal window, which needs a responder ahead of
    // the editor's.
    if (reported)
        site.dialogs.modalResponders.push_back({});   // the message
    bool shown = false;
    site.dialogs.modalResponders.push_back([&](QDialog*) { shown = true; });
    const auto load = settings_common::LoadLayoutIntoEditor(site.program, table, 2, nullptr);
    // The editor opens whether or not anything was reported.
    QVERIFY(shown);
    if (reported) {
        QCOMPARE(load.rowsWithNulls, std::vector<int>{row});
        QCOMPARE(windows(site), (QStringList{"MsgForm", "Form1"}));
        // Only the first line is compared: a single row makes the text "...righe" followed by that
        // one number.
        QCOMPARE(messageLines(site, 0).value(0), QStringLiteral("Valori mancanti nelle righe %1").arg(row));
    } else {
        QVERIFY(load.rowsWithNulls.empty());
        QCOMPARE(windows(site), QStringList{"Form1"});
    }
}

void LayoutLoaderTest::editorIsSizedForTheScreen_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    for (int g : {2, 3}) {
        const QByteArray gen = QByteArray("gen ") + QByteArray::number(g) + ": ";
        // Sizes are in twips at 15 per pixel: 1024 × 768 gives 15360 × 11520, 1366 gives 20490
        // wide (height still 11520), and 1920 × 1080 gives 28800 × 16200.
        QTest::newRow(gen + "1024") << g << 0 << 15360 << 11520;
        QTest::newRow(gen + "1366") << g << 1 << 20490 << 11520;
        QTest::newRow(gen + "1920") << g << 2 << 28800 << 16200;
    }
}

void LayoutLoaderTest::editorIsSizedForTheScreen()
{
    QFETCH(int, generation);
    QFETCH(int, option);
    QFETCH(int, width);
    QFETCH(int, height);
    ShippedFolderFixture site(generationOf(generation));
    Form1 editor(site.program);
    // The width the editor has before any fill is the one an unchosen option must leave in place.
    const double designedWidth = ui::widthOf(&editor);
    settings_common::FillEditorFromTable(editor, QStringLiteral("Layout4"), option);
    QCOMPARE(int(ui::widthOf(&editor)), width);
    QCOMPARE(int(ui::heightOf(&editor)), height);
    // No option chosen: the window keeps its size.
    Form1 other(site.program);
    // Option -1 is no choice, so the width must stay equal to designedWidth. The outcome is not
    // checked here.
    settings_common::FillEditorFromTable(other, QStringLiteral("Layout4"), -1);
    QCOMPARE(ui::widthOf(&other), designedWidth);
}

void LayoutLoaderTest::baseLayoutBackground_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("fixed");
    // Only generation 3's LayoutBase is fixed: it ignores row 47's picture and shows a 1920 × 1080
    // background.
    QTest::newRow("gen 3 base") << 3 << "LayoutBase" << true;
    QTest::newRow("gen 3 layout 3") << 3 << "Layout3" << false;
    QTest::newRow("gen 2 base") << 2 << "LayoutBase" << false;
}

void LayoutLoaderTest::baseLayoutBackground()
{
    QFETCH(int, generation);
    QFETCH(QString, table);
    QFETCH(bool, fixed);
    ShippedFolderFixture site(generationOf(generation));
    // Row 47 names a picture of its own.
    const QString own = writePicture(site.folder + QStringLiteral("/mio_sfondo.jpg"), 64, 32);
    site.exec(QStringLiteral("UPDATE %1 SET PercorsoImmagine = ?").arg(table) + rowWhere(table, 47), {own});
    Form1 editor(site.program);
    QVERIFY(settings_common::FillEditorFromTable(editor, table, 2).outcome.ok());
    if (fixed) {
        editor.show();
        for (auto* e : {editor.Text1[0], editor.Text9[3], editor.Text9[0]})
            qWarning() << "DBG" << e->objectName() << e->geometry() << e->font() << e->alignment() << e->palette().color(QPalette::WindowText) << e->autoFillBackground() << e->text() << e->wordWrap() << e->isVisible() << editor.children().indexOf(e);
        shot(&editor, QStringLiteral("Form1-LayoutBase"));
    }
    // Label2 shows the stored path in every case, even where the fixed picture is shown instead.
    QCOMPARE(editor.Label2->text(), own);
    QCOMPARE(editor.picture().size(), fixed ? QSize(1920, 1080) : QSize(64, 32));
    // Row 47 Null: no picture, and the save writes an empty path.
    site.exec(QStringLiteral("UPDATE %1 SET PercorsoImmagine = NULL").arg(table) + rowWhere(table, 47));
    Form1 second(site.program);
    settings_common::FillEditorFromTable(second, table, 2);
    // With row 47 Null, a fixed base layout still has its picture, while the others have none.
    QCOMPARE(second.picture().isNull(), !fixed);
}

void LayoutLoaderTest::decorationsAndTheirLists()
{
    ShippedFolderFixture site(settings::kGeneration3);
    const QString t = QStringLiteral("Layout5");
    const QString banner = QStringLiteral("QV3Decorazioni\\Banner\\banner_orari.gif");
    // Row 50 is decoration 1: visible, with FontBold -1.
    site.exec(QStringLiteral("UPDATE %1 SET Visibile = -1, FontBold = -1, PercorsoImmagine = ?").arg(t) + rowWhere(t, 50), {banner});
    // Row 51 is decoration 2, the same except for FontBold 0.
    site.exec(QStringLiteral("UPDATE %1 SET Visibile = -1, FontBold = 0, PercorsoImmagine = ?").arg(t) + rowWhere(t, 51), {banner});
    // Row 74 is decoration 25, with Null Visibile and FontBold.
    site.exec(QStringLiteral("UPDATE %1 SET Visibile = NULL, FontBold = NULL, PercorsoImmagine = ?").arg(t) + rowWhere(t, 74), {banner});
    Form1 editor(site.program);
    settings_common::LayoutDocument& doc = editor.document();
    QVERIFY(settings_common::FillEditorFromTable(editor, t, 2).outcome.ok());
    // Image1[k] and the document's decoration k hold row 49 + k.
    QCOMPARE(doc.DecorationPicturePath(1), banner);
    // FontBold -1 reads as "avanti" (front) and 0 as "dietro" (back). A Null FontBold reads as
    // "dietro" and a Null Visibile as hidden.
    QCOMPARE(doc.DecorationOrderWord(1), QStringLiteral("avanti"));
    QCOMPARE(doc.DecorationOrderWord(2), QStringLiteral("dietro"));
    QCOMPARE(doc.DecorationOrderWord(25), QStringLiteral("dietro"));
    QCOMPARE(doc.DecorationPicturePath(25), banner);
    QVERIFY(!editor.Image1[25]->props().Visible);
    // The picture shown is the stored one; the first in front of the second.
    QVERIFY(!editor.Image1[1]->pixmap().isNull());
    // A later child is drawn above an earlier one, so decoration 1 coming after decoration 2 in
    // children() puts it in front.
    QVERIFY(editor.children().indexOf(editor.Image1[1]) > editor.children().indexOf(editor.Image1[2]));
    // Saved without a change, each decoration keeps its row.
    const auto before = layout(site, t);
    editor.SaveLayoutRows();
    compareLayouts(layout(site, t), before);
}

void LayoutLoaderTest::hiddenDecorationShowsWhatItsSaveWrites()
{
    ShippedFolderFixture site(settings::kGeneration3);
    const QString t = QStringLiteral("Layout9");
    // Every decoration hidden: the first without a picture, the second with a banner of its own.
    site.exec(QStringLiteral("UPDATE %1 SET Visibile = 0 WHERE rowid >= (SELECT MIN(rowid) + 50 FROM %1) "
                             "AND rowid <= (SELECT MIN(rowid) + 74 FROM %1)").arg(t));
    site.exec(QStringLiteral("UPDATE %1 SET PercorsoImmagine = NULL").arg(t) + rowWhere(t, 50));
    const QString banner = QStringLiteral("QV3Decorazioni\\Banner\\banner_orari.gif");
    site.exec(QStringLiteral("UPDATE %1 SET PercorsoImmagine = ?").arg(t) + rowWhere(t, 51), {banner});
    const auto before = layout(site, t);
    Form1 editor(site.program);
    QVERIFY(settings_common::FillEditorFromTable(editor, t, 2).outcome.ok());
    // Decoration 1 has no stored picture, so it shows this frame from the site's folder.
    const QString frame = site.folder + QStringLiteral("/QV3Decorazioni/Cornici/stondata.gif");
    QCOMPARE(editor.document().DecorationPicturePath(1), frame);
    QVERIFY(!editor.Image1[1]->pixmap().isNull());
    // Decoration 2 keeps its own banner path as stored.
    QCOMPARE(editor.document().DecorationPicturePath(2), banner);
    QVERIFY(!editor.Image1[2]->pixmap().isNull());
    // Saved without a change, both rows keep what they held.
    editor.SaveLayoutRows();
    // The save writes hidden decorations as read: row 50's path stays Null even though a frame is
    // shown.
    compareLayouts(layout(site, t), before);
    // The add button brings decoration 1 onto the screen with the frame it shows (its picker closed).
    editor.SSPanel1->BTN_Click(8);
    QVERIFY(editor.Image1[1]->props().Visible);
    editor.SaveLayoutRows();
    const auto after = layout(site, t);
    QCOMPARE(after[50][14].toString(), frame);
    QCOMPARE(after[50][13].toInt(), -1);
    QCOMPARE(after[51], before[51]);
}

void LayoutLoaderTest::unreadableTableIsReported_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("damage");
    // Layout11 is not a layout name. "layout3" differs only in case and must also be rejected.
    // SQLite table names ignore case, so this rejection is the loader's own.
    QTest::newRow("unknown name") << "Layout11" << "";
    QTest::newRow("wrong case") << "layout3" << "";
    QTest::newRow("missing table") << "Layout3" << "DROP TABLE Layout3";
    // Deleting the highest rowid leaves the table one row short of the generation's count.
    QTest::newRow("too few rows") << "Layout3" << "DELETE FROM Layout3 WHERE rowid = (SELECT MAX(rowid) FROM Layout3)";
}

void LayoutLoaderTest::unreadableTableIsReported()
{
    QFETCH(QString, table);
    QFETCH(QString, damage);
    ShippedFolderFixture site(settings::kGeneration3);
    if (!damage.isEmpty())
        site.exec(damage);
    const auto load = settings_common::LoadLayoutIntoEditor(site.program, table, 2, nullptr);
    QVERIFY(!load.outcome.ok());
    // No editor opens: the failure message is the only window.
    QCOMPARE(windows(site), QStringList{QStringLiteral("MsgForm")});
    QCOMPARE(messageLines(site, 0).first(), QStringLiteral("Impossibile caricare il Layout !"));
}

void LayoutLoaderTest::openChangeAndSaveFromTheLibrary()
{
    ShippedFolderFixture site(settings::kGeneration3);
    const auto before = layout(site, QStringLiteral("Layout3"));
    // The library is the first modal window. RB1[3] chooses Layout3 (RB1[5] gives Layout5 below),
    // and PB1[3] opens it before PB1[0] is clicked.
    site.dialogs.modalResponders.push_back([&](QDialog* d) {
        auto* library = qobject_cast<settings_common::SceltaLayout*>(d);
        QVERIFY(library);
        QTest::mouseClick(library->RB1[3], Qt::LeftButton, {}, QPoint(5, 8));
        QTest::mouseClick(library->PB1[3], Qt::LeftButton);
        QTest::mouseClick(library->PB1[0], Qt::LeftButton);
    });
    site.dialogs.modalResponders.push_back([&](QDialog* d) {
        auto* editor = qobject_cast<Form1*>(d);
        QVERIFY(editor);
        // 20490 twips is the width option 1 gives in editorIsSizedForTheScreen, which matches the
        // 1 that the callback passed to OpenLayoutLibrary returns.
        QCOMPARE(int(ui::widthOf(editor)), 20490);
        QCOMPARE(editor->Tag(), QStringLiteral("Layout3"));
        shot(editor, QStringLiteral("Form1-Layout3"));
        // Text9[0] holds row 40, so the move must show up in columns 1 and 2 of that row.
        edit(*editor, editor->Text9[0], [](ElementProps& p) { p.Left = 450; p.Top = 900; });
        editor->SaveLayoutRows();
        editor->CloseEditor();
    });
    quevset3::OpenLayoutLibrary(site.program, [] { return 1; });
    // The MsgForm is the save's confirmation, shown while the editor is still open.
    QCOMPARE(windows(site), (QStringList{"SceltaLayout", "Form1", "MsgForm"}));
    auto expected = before;
    const auto got = layout(site, QStringLiteral("Layout3"));
    QCOMPARE(got[40][1].toDouble(), 900.0);
    QCOMPARE(got[40][2].toDouble(), 450.0);
    // Only Top and Left of row 40 may differ from what was read before.
    expected[40][1] = got[40][1];
    expected[40][2] = got[40][2];
    compareLayouts(got, expected);
}

void LayoutLoaderTest::libraryFromTheStartWindow_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("width");
    QTest::newRow("1024 x 768") << 0 << 15360;
    QTest::newRow("1920 x 1080") << 2 << 28800;
}

void LayoutLoaderTest::libraryFromTheStartWindow()
{
    QFETCH(int, option);
    QFETCH(int, width);
    ShippedFolderFixture site(settings::kGeneration3);
    quevset3::SplasModule start(site.program);
    // No web page is opened during the test.
    start.openWebPage = [](const QUrl&) {};
    QVERIFY(start.Form_Load());
    QTest::mouseClick(start.PB1[9], Qt::LeftButton);   // the screen-size panel
    // The radio button is found by object name, "RB1(" plus the option number.
    QTest::mouseClick(start.findChild<QRadioButton*>(QStringLiteral("RB1(%1)").arg(option)), Qt::LeftButton, {},
                      QPoint(5, 8));
    int editorWidth = 0;
    // The responders, answers and window count from Form_Load are cleared and recorded, so only
    // the library and the editor opened by PB1_Click(7) are counted and answered.
    site.dialogs.modalResponders.clear();
    site.dialogs.messageAnswers.clear();
    const size_t shownBefore = site.dialogs.shown.size();
    site.dialogs.modalResponders.push_back([&](QDialog* d) {
        auto* library = qobject_cast<settings_common::SceltaLayout*>(d);
        QVERIFY(library);
        QTest::mouseClick(library->RB1[5], Qt::LeftButton, {}, QPoint(5, 8));
        QTest::mouseClick(library->PB1[3], Qt::LeftButton);
    });
    site.dialogs.modalResponders.push_back([&](QDialog* d) {
        auto* editor = qobject_cast<Form1*>(d);
        QVERIFY(editor);
        QCOMPARE(editor->Tag(), QStringLiteral("Layout5"));
        editorWidth = int(ui::widthOf(editor));
        editor->CloseEditor();
    });
    start.PB1_Click(7);
    QCOMPARE(site.dialogs.shown.size(), shownBefore + 2);
    QCOMPARE(site.dialogs.shown[shownBefore].windowName, QStringLiteral("SceltaLayout"));
    // 15360 and 28800 are 1024 and 1920 pixels at 15 twips each, so the screen-size choice made in
    // the start window reaches the editor.
    QCOMPARE(editorWidth, width);
}

void LayoutLoaderTest::backgroundDialogFromTheEditor()
{
    ShippedFolderFixture site(settings::kGeneration2);
    const QString pics = site.subfolder(QStringLiteral("Sfondi"));
    const QString picture = writePicture(pics + QStringLiteral("/piazza.jpg"), 80, 60);
    // The working directory is set to the pictures folder where piazza.jpg was written. If the
    // file list does not hold it, indexOf gives -1 and no row is selected.
    site.program.WorkingDirectory = pics;
    settings_common::LibraryEditorDialogs dialogs;
    Form1 editor(site.program);
    // The editor opens its dialogs through this object, so the background dialog is reached from
    // the editor itself.
    editor.editorDialogs = &dialogs;
    QVERIFY(settings_common::FillEditorFromTable(editor, QStringLiteral("Layout2"), 0).outcome.ok());
    site.dialogs.modalResponders.push_back([&](QDialog* d) {
        auto* w = qobject_cast<settings_common::ImpostaSfondo*>(d);
        QVERIFY(w);
        w->File1->setCurrentRow(int(w->File1->fileNames().indexOf(QStringLiteral("piazza.jpg"))));
        QTest::mouseClick(w->PushButton1, Qt::LeftButton);
        QTest::mouseClick(w->Command5, Qt::LeftButton);
    });
    editor.editorDialogs->backgroundPicture(editor);
    // Both the label and the 80 × 60 picture come from the chosen file, and the save stores that
    // path in row 47's column 14.
    QCOMPARE(editor.Label2->text(), picture);
    QCOMPARE(editor.picture().size(), QSize(80, 60));
    editor.SaveLayoutRows();
    QCOMPARE(layout(site, QStringLiteral("Layout2"))[47][14].toString(), picture);
}

void LayoutLoaderTest::decorationDialogFromTheEditor()
{
    ShippedFolderFixture site(settings::kGeneration3);
    // The recordingBrowser factory keeps the dialogs' browser boxes from being real browsers.
    quevset3::Quevset3EditorDialogs dialogs(recordingBrowser);
    Form1 editor(site.program);
    editor.editorDialogs = &dialogs;
    QVERIFY(settings_common::FillEditorFromTable(editor, QStringLiteral("Layout7"), 2).outcome.ok());
    site.dialogs.modalResponders.push_back([&](QDialog* d) {
        auto* w = qobject_cast<quevset3::ImpostaCornice*>(d);
        QVERIFY(w);
        // A right press on Image1[4] opens the dialog for decoration 4.
        QCOMPARE(w->Label1->text(), QStringLiteral("Decorazione 4"));
        // RB1[1] chooses a banner and SecondoPiano puts it behind. The responder ends with BTN[0].
        QTest::mouseClick(w->RB1[1], Qt::LeftButton);
        QTest::mouseClick(w->SecondoPiano, Qt::LeftButton);
        QTest::mouseClick(w->BTN[0], Qt::LeftButton);
    });
    rightPress(editor, editor.Image1[4]);
    QCOMPARE(editor.document().DecorationOrderWord(4), QStringLiteral("dietro"));
    QVERIFY(editor.document().DecorationPicturePath(4).contains(QStringLiteral("/QV3Decorazioni/Banner/")));
    QVERIFY(!editor.Image1[4]->pixmap().isNull());
    editor.SaveLayoutRows();
    const auto got = layout(site, QStringLiteral("Layout7"));
    // Decoration 4 is row 53 (49 + 4): column 14 holds the chosen path and column 6 (FontBold)
    // holds 0, for "dietro".
    QCOMPARE(got[53][14].toString(), editor.document().DecorationPicturePath(4));
    QCOMPARE(got[53][6].toInt(), 0);
}

void LayoutLoaderTest::newsPreviewFromTheEditor()
{
    ShippedFolderFixture site(settings::kGeneration3);
    site.program.TgPageAddress = QStringLiteral("https://www.example.org/tg");
    quevset3::Quevset3EditorDialogs dialogs(recordingBrowser);
    Form1 editor(site.program);
    editor.editorDialogs = &dialogs;
    QVERIFY(settings_common::FillEditorFromTable(editor, QStringLiteral("Layout8"), 2).outcome.ok());
    editor.FirstActivationDone = true;   // keeps the TV-news address set above
    const QSize box(int(editor.WB2->Width()), int(editor.WB2->Height()));
    // A release over the box loads the preview hidden, sized like the box and on the page.
    editor.WB2_MouseUp(1);
    QVERIFY(dialogs.preview());
    QVERIFY(!dialogs.preview()->isVisible());
    QCOMPARE(dialogs.preview()->browserSize(), box);
    QCOMPARE(dialogs.preview()->WB22->address(), site.program.TgPageAddress);
    site.dialogs.modalResponders.push_back([&](QDialog* d) {
        auto* w = qobject_cast<quevset3::AnteprimaTGOnline*>(d);
        QVERIFY(w);
        QCOMPARE(w->A1->text(), QString::number(box.width()));
        // Allarga and Alza each add 100 to the box, as the comparison after rightPress shows. The
        // change is accepted before the dialog is closed.
        QTest::mouseClick(w->Allarga, Qt::LeftButton);
        QTest::mouseClick(w->Alza, Qt::LeftButton);
        QTest::mouseClick(w->Accetta, Qt::LeftButton);
        QTest::mouseClick(w->Chiudi, Qt::LeftButton);
    });
    rightPress(editor, editor.WB2);
    QCOMPARE(windows(site), QStringList{QStringLiteral("AnteprimaTGOnline")});
    QCOMPARE(QSize(int(editor.WB2->Width()), int(editor.WB2->Height())), box + QSize(100, 100));
    editor.SaveLayoutRows();
    const auto got = layout(site, QStringLiteral("Layout8"));
    // WB2's size is saved in row 85: column 12 Larghezza gets the width plus 100 and column 11
    // Altezza the height plus 100.
    QCOMPARE(got[85][12].toInt(), box.width() + 100);
    QCOMPARE(got[85][11].toInt(), box.height() + 100);
    // On the base layout the right button opens nothing.
    Form1 base(site.program);
    base.editorDialogs = &dialogs;
    settings_common::FillEditorFromTable(base, QStringLiteral("LayoutBase"), 2);
    rightPress(base, base.WB2);
    // The two modal windows are the preview from Layout8 and the save's message. The base layout
    // adds none.
    QCOMPARE(site.dialogs.count(QStringLiteral("modal")), 2);   // the preview and the save's message only
}

QUEVORA_TEST(LayoutLoaderTest)
#include "LayoutLoaderTest.moc"
