// The layout document on its own, both generations: a recording screen stands in for the editor
// window, so that a table's rows are seen reaching their elements and a save is seen writing back
// what the elements hold, every row left alone exactly as it was read.
#include "EditorFixture.h"
#include "support/TestMain.h"

#include "settings_common/LayoutDocument.h"
#include "settings_data/LayoutMap.h"
#include "settings_data/LayoutRow.h"
#include "tests/support/SqliteFile.h"

#include <QFile>
#include <QTest>
#include <map>

using namespace settings_common;
using settings::LayoutRow;
using testsupport::EditorFixture;
using settings::layout::Element;
using settings::layout::ElementKind;

namespace {

// The editor's screen as the document sees it: every element's properties by kind and number, and
// the background and decorations as they were last given.
struct RecordingScreen final : LayoutScreen {
    std::map<std::pair<int, int>, ElementProps> props;
    QString path;
    QString pictureFile;
    uint32_t colour = 0;
    std::map<int, QString> decorationFiles;
    std::map<int, bool> decorationInFront;

    static std::pair<int, int> key(const Element& e) { return {int(e.kind), e.number}; }
    ElementProps elementProps(const Element& e) const override
    {
        const auto it = props.find(key(e));
        return it == props.end() ? ElementProps{} : it->second;
    }
    void setElementProps(const Element& e, const ElementProps& p) override { props[key(e)] = p; }
    void setElementSize(const Element& e, float width, float height) override
    {
        ElementProps& p = props[key(e)];
        p.Width = width;
        p.Height = height;
    }
    QString backgroundPath() const override { return path; }
    void setBackgroundPath(const QString& p) override { path = p; }
    void showBackgroundPicture(const QString& file) override { pictureFile = file; }
    uint32_t BackColor() const override { return colour; }
    void setBackColor(uint32_t bgr) override { colour = bgr; }
    bool showDecorationPicture(int n, const QString& file) override
    {
        if (!QFile::exists(file))
            return false;
        decorationFiles[n] = file;
        return true;
    }
    void SetDecorationOrder(int n, bool inFront) override { decorationInFront[n] = inFront; }
};

const settings::Generation& generationOf(int number)
{
    return number == 2 ? settings::kGeneration2 : settings::kGeneration3;
}

// The last row that places an element (generation 2 ends with the background colour's row).
int lastPlacedRow(const settings::Generation& g)
{
    int row = g.layoutRows - 1;
    for (;; --row) {
        const ElementKind k = settings::layout::elementOfRow(g, row)->kind;
        if (k != ElementKind::BackgroundColour && k != ElementKind::BackgroundPicture)
            return row;
    }
}

std::vector<LayoutRow> readRows(const EditorFixture& fx, const QString& table)
{
    const settings::LayoutTableRead read = settings::readLayoutTable(fx.database(), table, fx.program.generation);
    if (!read.ok())
        qFatal("layout %s not read", qPrintable(table));
    return read.rows;
}

} // namespace

class LayoutDocumentTest : public QObject {
    Q_OBJECT
private slots:
    void tables_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<QString>("table");
        for (int g : {2, 3}) {
            const QByteArray gen = QByteArray("gen ") + QByteArray::number(g) + ": ";
            QTest::newRow(gen + "LayoutBase") << g << "LayoutBase";
            QTest::newRow(gen + "Layout1") << g << "Layout1";
            QTest::newRow(gen + "Layout10") << g << "Layout10";
        }
    }

    // Every row reaches its element: the first and last rows, the background and its colour; the
    // table is named only once it is read.
    void rowsReachTheirElements_data() { tables_data(); }
    void rowsReachTheirElements()
    {
        QFETCH(int, generation);
        QFETCH(QString, table);
        EditorFixture fx(generationOf(generation));
        const settings::Generation& g = fx.program.generation;
        RecordingScreen screen;
        LayoutDocument doc(fx.program, screen);
        QVERIFY(doc.table().isEmpty());
        QVERIFY(!doc.open(QStringLiteral("Layout12")).outcome.ok());
        QVERIFY(doc.table().isEmpty());
        QVERIFY(doc.open(table).outcome.ok());
        QCOMPARE(doc.table(), table);
        QCOMPARE(doc.isBaseLayout(), table == QLatin1String("LayoutBase"));

        const std::vector<LayoutRow> rows = readRows(fx, table);
        for (int row : {0, lastPlacedRow(g)}) {
            const Element e = *settings::layout::elementOfRow(g, row);
            const ElementProps p = screen.elementProps(e);
            QCOMPARE(double(p.Top), rows[size_t(row)].top.value_or(0));
            QCOMPARE(double(p.Left), rows[size_t(row)].left.value_or(0));
            QCOMPARE(p.Visible, LayoutRow::isSet(rows[size_t(row)].visibile));
        }
        for (int row = 0; row < g.layoutRows; ++row) {
            const Element e = *settings::layout::elementOfRow(g, row);
            if (e.kind == ElementKind::BackgroundPicture)
                QCOMPARE(screen.path, rows[size_t(row)].percorsoImmagine.value_or(QString()));
            if (e.kind == ElementKind::BackgroundColour)
                QCOMPARE(screen.colour, rows[size_t(row)].coloreSfondo.value_or(0));
            if (e.kind == ElementKind::Decoration)
                QCOMPARE(fx.program.DecorationOrderWords[size_t(e.number)],
                         LayoutRow::isSet(rows[size_t(row)].fontBold) ? QStringLiteral("avanti")
                                                                       : QStringLiteral("dietro"));
        }
    }

    // A load and a save with nothing changed writes every row back as it was read (a row holding
    // an alignment no element takes among them); the first and last elements and the back colour
    // changed on the screen are written, nothing else, and into the table loaded only.
    void saveWritesWhatChanged_data() { tables_data(); }
    void saveWritesWhatChanged()
    {
        QFETCH(int, generation);
        QFETCH(QString, table);
        EditorFixture fx(generationOf(generation));
        const settings::Generation& g = fx.program.generation;
        const QString other = table == QLatin1String("Layout1") ? QStringLiteral("Layout10") : QStringLiteral("Layout1");
        int titleRow = 0;
        while (settings::layout::elementOfRow(g, titleRow)->kind != ElementKind::Title)
            ++titleRow;
        testsupport::SqliteFile(fx.database())
            .run(QStringLiteral("UPDATE %1 SET Allineamento = 7 WHERE rowid = (SELECT MIN(rowid) + %2 FROM %1)")
                     .arg(table)
                     .arg(titleRow));
        const std::vector<LayoutRow> before = readRows(fx, table);
        QCOMPARE(before[size_t(titleRow)].allineamento, std::optional<int>(7));
        const std::vector<LayoutRow> otherBefore = readRows(fx, other);
        RecordingScreen screen;
        LayoutDocument doc(fx.program, screen);
        QVERIFY(doc.open(table).outcome.ok());
        QVERIFY(doc.save().ok());
        QCOMPARE(readRows(fx, table), before);

        const int last = lastPlacedRow(g);
        for (int row : {0, last}) {
            const Element e = *settings::layout::elementOfRow(g, row);
            ElementProps p = screen.elementProps(e);
            p.Top = float(1000 + row);
            p.Left = 345;
            screen.setElementProps(e, p);
        }
        screen.setBackColor(0x123456);
        QVERIFY(doc.save().ok());
        const std::vector<LayoutRow> after = readRows(fx, table);
        for (int row = 0; row < g.layoutRows; ++row) {
            const ElementKind kind = settings::layout::elementOfRow(g, row)->kind;
            if (row == 0 || row == last) {
                QCOMPARE(after[size_t(row)].top.value_or(0), double(1000 + row));
                QCOMPARE(after[size_t(row)].left.value_or(0), 345.0);
            } else if (kind == ElementKind::BackgroundColour) {
                QCOMPARE(after[size_t(row)].coloreSfondo.value_or(0), 0x123456u);
            } else {
                QVERIFY2(after[size_t(row)] == before[size_t(row)], qPrintable(QString::number(row)));
            }
        }
        QCOMPARE(readRows(fx, other), otherBefore);
    }
};

QUEVORA_TEST(LayoutDocumentTest)

#include "LayoutDocumentTest.moc"
