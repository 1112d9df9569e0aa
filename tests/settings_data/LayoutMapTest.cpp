/*
 * Checks the fixed map between layout-table rows and screen elements for generations 2 and 3. It
 * covers which element each row names, the row of each counter text, photo and decoration, and
 * which fields each row reads and saves. Table-driven cases pin known rows, shared from 0 to 49
 * and continuing in generation 3 from the decorations at 50 to the YouTube box at 87. Loop tests
 * walk every row to show the map is one-to-one and that rowOfElement inverts elementOfRow. The
 * field tests check that the saved, readWhenNull and savedFalse sets of each kind stay inside the
 * fields it reads.
 */
#include "settings_data/LayoutMap.h"
#include "support/TestMain.h"

#include <QTest>
#include <set>

using namespace settings;
using namespace settings::layout;

// Lets ElementKind travel as a QTest data column, so addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(settings::layout::ElementKind)

namespace {
// Turns the plain generation number of the data tables into the shared Generation constant; any
// number other than 2 gives generation 3.
const Generation& generationNumbered(int n) { return n == 2 ? kGeneration2 : kGeneration3; }
} // namespace

class LayoutMapTest : public QObject {
    Q_OBJECT
private slots:
    // Rows 0 to 49 are laid out alike in both generations, so they are added in one loop with a
    // "genN " prefix. Each counter takes four consecutive text rows, so text j of counter k sits
    // at 4*(k-1)+j: the operator of counter 2 (j=2) is at 6 and the state of counter 8 at 28+3=31.
    // The photos follow at 32+(k-1).
    void elementOfRow_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<ElementKind>("kind");
        QTest::addColumn<int>("number");
        // Rows that expect no element keep the default kind and number; these are never compared
        // when exists is false.
        const auto add = [](const char* name, int g, int row, bool exists, ElementKind kind = ElementKind::Title,
                            int number = 0) { QTest::newRow(name) << g << row << exists << kind << number; };
        for (int g : {2, 3}) {
            const QByteArray p = "gen" + QByteArray::number(g) + " ";
            add(p + "first row: number of counter 1", g, 0, true, ElementKind::CounterNumber, 1);
            add(p + "counter name of counter 1", g, 1, true, ElementKind::CounterName, 1);
            add(p + "operator of counter 2", g, 6, true, ElementKind::OperatorName, 2);
            add(p + "state of counter 8", g, 31, true, ElementKind::CounterState, 8);
            add(p + "photo of counter 1", g, 32, true, ElementKind::OperatorPhoto, 1);
            add(p + "photo of counter 8", g, 39, true, ElementKind::OperatorPhoto, 8);
            add(p + "title", g, 40, true, ElementKind::Title);
            add(p + "subtitle", g, 41, true, ElementKind::Subtitle);
            add(p + "date", g, 42, true, ElementKind::DateText);
            add(p + "clock", g, 43, true, ElementKind::ClockText);
            add(p + "slideshow", g, 44, true, ElementKind::SlideshowBox);
            add(p + "weather", g, 45, true, ElementKind::WeatherBox);
            add(p + "video", g, 46, true, ElementKind::VideoBox);
            add(p + "background picture", g, 47, true, ElementKind::BackgroundPicture);
            add(p + "scrolling text", g, 48, true, ElementKind::ScrollingText);
            add(p + "background colour", g, 49, true, ElementKind::BackgroundColour);
            // Row -1 checks the lower bound in both generations.
            add(p + "before the first row", g, -1, false);
        }
        // Row 50 is past the last row of generation 2 but is the first decoration of generation 3,
        // so the same row number must give opposite answers.
        add("gen2 past the last row", 2, 50, false);
        add("gen3 decoration 1", 3, 50, true, ElementKind::Decoration, 1);
        add("gen3 decoration 25", 3, 74, true, ElementKind::Decoration, 25);
        // Counters 9 and 10 exist only in generation 3 and come after the 25 decorations, not
        // after counter 8. Counter 9 runs from 75 (number) to 78 (state), and counter 10 from 79
        // to 82; their photos come after, at 83 and 84.
        add("gen3 number of counter 9", 3, 75, true, ElementKind::CounterNumber, 9);
        add("gen3 state of counter 9", 3, 78, true, ElementKind::CounterState, 9);
        add("gen3 number of counter 10", 3, 79, true, ElementKind::CounterNumber, 10);
        add("gen3 state of counter 10", 3, 82, true, ElementKind::CounterState, 10);
        add("gen3 photo of counter 9", 3, 83, true, ElementKind::OperatorPhoto, 9);
        add("gen3 photo of counter 10", 3, 84, true, ElementKind::OperatorPhoto, 10);
        add("gen3 TV-news box", 3, 85, true, ElementKind::NewsVideoBox);
        add("gen3 news box", 3, 86, true, ElementKind::NewsBox);
        add("gen3 YouTube box", 3, 87, true, ElementKind::YouTubeBox);
        add("gen3 past the last row", 3, 88, false);
    }
    // Kind and number are compared only when a row exists, because e is an empty optional
    // otherwise.
    void elementOfRow()
    {
        QFETCH(int, generation);
        QFETCH(int, row);
        QFETCH(bool, exists);
        QFETCH(ElementKind, kind);
        QFETCH(int, number);
        const auto e = settings::layout::elementOfRow(generationNumbered(generation), row);
        QCOMPARE(e.has_value(), exists);
        if (exists) {
            QCOMPARE(e->kind, kind);
            QCOMPARE(e->number, number);
        }
    }

    // The row functions and the map agree for every counter of both generations, and name no
    // counter beyond the generation's last.
    void counterRowsAgreeWithTheMap_data()
    {
        QTest::addColumn<int>("generation");
        QTest::newRow("generation 2") << 2;
        QTest::newRow("generation 3") << 3;
    }
    void counterRowsAgreeWithTheMap()
    {
        QFETCH(int, generation);
        const Generation& g = generationNumbered(generation);
        // The array index is the CounterText value, so this order must match that of CounterText:
        // 0 number, 1 name, 2 operator, 3 state.
        static constexpr ElementKind kinds[] = {ElementKind::CounterNumber, ElementKind::CounterName,
                                                ElementKind::OperatorName, ElementKind::CounterState};
        for (int k = 1; k <= g.counters; ++k) {
            for (int j = 0; j < kTextsPerCounter; ++j) {
                const int row = counterTextRow(g, k, CounterText(j));
                // The range check comes first, so a row out of range fails with the counter and
                // the text in its message rather than as a wrong element.
                QVERIFY2(row >= 0 && row < g.layoutRows, qPrintable(QStringLiteral("counter %1 text %2").arg(k).arg(j)));
                QCOMPARE(layout::elementOfRow(g, row), (Element{kinds[j], k}));
            }
            QCOMPARE(layout::elementOfRow(g, photoRow(g, k)), (Element{ElementKind::OperatorPhoto, k}));
        }
        // Counter numbers start at 1. Both 0 and one past the last counter give -1, for text rows
        // and photo rows alike.
        QCOMPARE(counterTextRow(g, 0, CounterText::Number), -1);
        QCOMPARE(counterTextRow(g, g.counters + 1, CounterText::Number), -1);
        QCOMPARE(photoRow(g, 0), -1);
        QCOMPARE(photoRow(g, g.counters + 1), -1);
    }

    void decorationsOnlyInGeneration3()
    {
        // Generation 2 has no decorations; generation 3 puts decoration n at row 49+n for n from 1
        // to 25, so 1 gives 50 and 25 gives 74.
        QCOMPARE(decorationRow(kGeneration2, 1), -1);
        QCOMPARE(decorationRow(kGeneration3, 1), 50);
        QCOMPARE(decorationRow(kGeneration3, 25), 74);
        QCOMPARE(decorationRow(kGeneration3, 26), -1);
        QCOMPARE(decorationRow(kGeneration3, 0), -1);
    }

    // Every row names one element and no two rows name the same one.
    void everyRowOneElement()
    {
        for (const Generation* g : {&kGeneration2, &kGeneration3}) {
            // Keyed by kind as int and number; insert returns false in second on a repeat, and the
            // failure message then names the row.
            std::set<std::pair<int, int>> seen;
            for (int row = 0; row < g->layoutRows; ++row) {
                const auto e = layout::elementOfRow(*g, row);
                QVERIFY(e);
                QVERIFY2(seen.insert({int(e->kind), e->number}).second, qPrintable(QString::number(row)));
                QVERIFY(!fieldsRead(*g, row).isEmpty());
            }
            // The row just past layoutRows must name nothing, so the walk covers the whole map.
            QVERIFY(!layout::elementOfRow(*g, g->layoutRows));
        }
    }

    void fieldsSavedByTheEditor_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("fields");
        // Column names as the editor saves them: text is the set for counter texts and the clock,
        // box for photos and the YouTube box, place for the weather and news boxes.
        const QStringList text{"Top", "Left", "Testo", "NomeFont", "DimFont", "FontBold", "FontItalic", "ColoreSfondo",
                               "ColoreTesto", "Allineamento", "Altezza", "Larghezza", "Visibile",
                               "SfondoTestoTrasparente"};
        const QStringList box{"Top", "Left", "Altezza", "Larghezza", "Visibile"};
        const QStringList place{"Top", "Left", "Visibile"};
        for (int g : {2, 3}) {
            const QByteArray p = "gen" + QByteArray::number(g) + " ";
            QTest::newRow(p + "counter 1 number") << g << 0 << text;
            QTest::newRow(p + "counter 8 state") << g << 31 << text;
            QTest::newRow(p + "photo 1") << g << 32 << box;
            QTest::newRow(p + "clock") << g << 43 << text;
            QTest::newRow(p + "weather") << g << 45 << place;
            QTest::newRow(p + "background picture") << g << 47 << QStringList{"PercorsoImmagine"};
            QTest::newRow(p + "background colour") << g << 49 << QStringList{"ColoreSfondo"};
        }
        // The scrolling text saves neither Testo nor Allineamento. Generation 3 adds
        // SfondoTestoTrasparente, the only case here where the two generations' lists differ.
        QTest::newRow("gen2 scrolling text") << 2 << 48
                                             << QStringList{"Top", "Left", "NomeFont", "DimFont", "FontBold", "FontItalic",
                                                            "ColoreSfondo", "ColoreTesto", "Altezza", "Larghezza",
                                                            "Visibile"};
        QTest::newRow("gen3 scrolling text") << 3 << 48
                                             << QStringList{"Top", "Left", "NomeFont", "DimFont", "FontBold", "FontItalic",
                                                            "ColoreSfondo", "ColoreTesto", "Altezza", "Larghezza",
                                                            "Visibile", "SfondoTestoTrasparente"};
        // Both ends of the decoration range, rows 50 and 74, save the same seven fields, including
        // the image path.
        QTest::newRow("gen3 decoration 1") << 3 << 50
                                           << QStringList{"Top", "Left", "FontBold", "Altezza", "Larghezza", "Visibile",
                                                          "PercorsoImmagine"};
        QTest::newRow("gen3 decoration 25") << 3 << 74
                                            << QStringList{"Top", "Left", "FontBold", "Altezza", "Larghezza", "Visibile",
                                                           "PercorsoImmagine"};
        QTest::newRow("gen3 counter 10 state") << 3 << 82 << text;
        QTest::newRow("gen3 photo 10") << 3 << 84 << box;
        QTest::newRow("gen3 news box") << 3 << 86 << place;
        QTest::newRow("gen3 YouTube box") << 3 << 87 << box;
        // A row that generation 2 lacks saves nothing, so the expected list is empty.
        QTest::newRow("gen2 row 50 does not exist") << 2 << 50 << QStringList{};
    }
    void fieldsSavedByTheEditor()
    {
        QFETCH(int, generation);
        QFETCH(int, row);
        QFETCH(QStringList, fields);
        QStringList names;
        for (LayoutField f : fieldsSaved(generationNumbered(generation), row).list())
            names << layoutFieldName(f);
        QStringList expected = fields;
        // Compare as sets: the order is the columns'.
        std::sort(names.begin(), names.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(names, expected);
    }

    // The row of an element is the row that names it, for every row of both generations; an
    // element the generation lacks has none.
    void rowOfElementIsTheRowThatNamesIt()
    {
        // elementOfRow is dereferenced unchecked; everyRowOneElement shows that every row below
        // layoutRows names an element.
        for (const Generation* g : {&kGeneration2, &kGeneration3}) {
            for (int row = 0; row < g->layoutRows; ++row)
                QCOMPARE(rowOfElement(*g, *layout::elementOfRow(*g, row)), row);
            QCOMPARE(rowOfElement(*g, {ElementKind::CounterNumber, g->counters + 1}), -1);
            QCOMPARE(rowOfElement(*g, {ElementKind::OperatorPhoto, 0}), -1);
        }
        // Decoration takes number 1 because decorations count from 1; the single-instance kinds
        // take 0, the number their rows carry in the map.
        for (ElementKind k : {ElementKind::Decoration, ElementKind::NewsVideoBox, ElementKind::NewsBox,
                              ElementKind::YouTubeBox})
            QCOMPARE(rowOfElement(kGeneration2, {k, k == ElementKind::Decoration ? 1 : 0}), -1);
    }

    // The fields of each kind: the save writes only what is read, a Null the rules give a value
    // is one of the fields read, and only the news box is written False whatever it shows.
    void fieldsOfEachKind()
    {
        for (const Generation* g : {&kGeneration2, &kGeneration3})
            for (int k = 0; k <= int(ElementKind::YouTubeBox); ++k) {
                const RowFields& f = rowFields(*g, ElementKind(k));
                QVERIFY(!f.read.isEmpty());
                QVERIFY((f.saved - f.read).isEmpty());
                QVERIFY((f.readWhenNull - f.read).isEmpty());
                QVERIFY((f.savedFalse - f.saved).isEmpty());
                // savedFalse is empty for every kind except the news box, in both generations.
                QCOMPARE(f.savedFalse.isEmpty(), ElementKind(k) != ElementKind::NewsBox);
            }
        QCOMPARE(rowFields(kGeneration3, ElementKind::NewsBox).savedFalse, LayoutFields{LayoutField::Visibile});
        // Null captions: empty for the counter texts and the scrolling text, never for the title.
        QVERIFY(rowFields(kGeneration3, ElementKind::CounterState).readWhenNull.contains(LayoutField::Testo));
        QVERIFY(rowFields(kGeneration2, ElementKind::ScrollingText).readWhenNull.contains(LayoutField::Testo));
        QVERIFY(!rowFields(kGeneration3, ElementKind::Title).readWhenNull.contains(LayoutField::Testo));
        QVERIFY(!rowFields(kGeneration3, ElementKind::OperatorPhoto).readWhenNull.contains(LayoutField::Top));
        QVERIFY(rowFields(kGeneration3, ElementKind::BackgroundColour).readWhenNull.contains(LayoutField::ColoreSfondo));
    }

    void saveNeverWritesTheLabel()
    {
        // Checks every row of both generations: no saved set includes DescCampo.
        for (const Generation* g : {&kGeneration2, &kGeneration3})
            for (int row = 0; row < g->layoutRows; ++row)
                QVERIFY(!fieldsSaved(*g, row).contains(LayoutField::DescCampo));
    }
};

QUEVORA_TEST(LayoutMapTest)

#include "LayoutMapTest.moc"
