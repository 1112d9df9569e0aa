// The layout document on its own, both generations: a recording view stands in for the editor
// window, so that a table's rows are seen reaching the elements and the view, the user's changes
// are seen in what the save writes (every row left alone exactly as it was read), and the rules of
// the add buttons, Delete, the decorations and the base layout are seen without a window.
#include "EditorFixture.h"
#include "support/Generations.h"
#include "support/TestMain.h"

#include "settings_common/EditorDesign.h"
#include "settings_common/LayoutDocument.h"
#include "settings_data/LayoutMap.h"
#include "settings_data/LayoutRow.h"
#include "tests/support/SqliteFile.h"

#include <QFile>
#include <QTest>
#include <map>

using namespace settings_common;
using settings::LayoutRow;
using testsupport::generationOf;
using testsupport::EditorFixture;
using settings::layout::Element;
using settings::layout::ElementKind;

namespace {

// The editor window as the document tells it what to show: the last properties of every element,
// the background's path and picture, the back colour, and the decorations' pictures and order.
struct RecordingView final : LayoutView {
    std::map<std::pair<int, int>, ElementProps> shown;
    int elementsShown = 0;
    QString path = QStringLiteral("<none>");
    QString pictureFile = QStringLiteral("<none>");
    uint32_t colour = 0xFFFFFFFFu;
    std::map<int, QString> decorationFiles;
    std::map<int, bool> decorationInFront;
    QStringList orderLog;

    static std::pair<int, int> key(const Element& e) { return {int(e.kind), e.number}; }
    void showElement(const Element& e, const ElementProps& p) override
    {
        shown[key(e)] = p;
        ++elementsShown;
    }
    void showBackgroundPath(const QString& p) override { path = p; }
    bool showBackgroundPicture(const QString& file) override
    {
        if (!file.isEmpty() && !QFile::exists(file))
            return false;
        pictureFile = file;
        return true;
    }
    void showBackColor(uint32_t bgr) override { colour = bgr; }
    bool showDecorationPicture(int n, const QString& file) override
    {
        const bool readable = !file.isEmpty() && QFile::exists(file);
        decorationFiles[n] = readable ? file : QString();
        return readable;
    }
    void showDecorationOrder(int n, bool inFront) override
    {
        decorationInFront[n] = inFront;
        orderLog << QStringLiteral("%1%2").arg(inFront ? QLatin1Char('+') : QLatin1Char('-')).arg(n);
    }
};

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
    const settings::LayoutTableRead read = settings::readLayoutTable(dao::DatabaseFile(fx.database()), table, fx.program.generation);
    if (!read.ok())
        qFatal("layout %s not read", qPrintable(table));
    return read.rows;
}

QString rowWhere(const QString& table, int row)
{
    return QStringLiteral(" WHERE rowid = (SELECT MIN(rowid) + %1 FROM %2)").arg(row).arg(table);
}

// A document over a program folder of one generation, with its recording view.
struct Site {
    explicit Site(int generation) : fx(generationOf(generation)), g(fx.program.generation), doc(fx.program, view) {}
    void exec(const QString& sql) const { testsupport::SqliteFile(fx.database()).run(sql); }
    EditorFixture fx;
    const settings::Generation& g;
    RecordingView view;
    LayoutDocument doc;
};

void addGenerations()
{
    QTest::addColumn<int>("generation");
    QTest::newRow("generation 2") << 2;
    QTest::newRow("generation 3") << 3;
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

    // Every row reaches its element and the view: the first and last rows, the background and
    // its colour, the decorations' order; the table is named only once it is read.
    void rowsReachTheirElements_data() { tables_data(); }
    void rowsReachTheirElements()
    {
        QFETCH(int, generation);
        QFETCH(QString, table);
        Site s(generation);
        QVERIFY(s.doc.table().isEmpty());
        QVERIFY(!s.doc.open(QStringLiteral("Layout12")).outcome.ok());
        QVERIFY(!s.doc.open(QStringLiteral("layout1")).outcome.ok());
        QVERIFY(s.doc.table().isEmpty());
        QCOMPARE(s.view.elementsShown, 0);
        QVERIFY(s.doc.open(table).outcome.ok());
        QCOMPARE(s.doc.table(), table);
        QCOMPARE(s.doc.isBaseLayout(), table == QLatin1String("LayoutBase"));

        const std::vector<LayoutRow> rows = readRows(s.fx, table);
        for (int row : {0, lastPlacedRow(s.g)}) {
            const Element e = *settings::layout::elementOfRow(s.g, row);
            for (const ElementProps& p : {s.doc.props(e), s.view.shown[RecordingView::key(e)]}) {
                QCOMPARE(double(p.Top), rows[size_t(row)].top.value_or(0));
                QCOMPARE(double(p.Left), rows[size_t(row)].left.value_or(0));
                QCOMPARE(p.Visible, LayoutRow::isSet(rows[size_t(row)].visibile));
            }
        }
        QStringList order;
        for (int row = 0; row < s.g.layoutRows; ++row) {
            const Element e = *settings::layout::elementOfRow(s.g, row);
            if (e.kind == ElementKind::BackgroundPicture) {
                QCOMPARE(s.doc.backgroundPath(), rows[size_t(row)].percorsoImmagine.value_or(QString()));
                QCOMPARE(s.view.path, s.doc.backgroundPath());
            }
            if (e.kind == ElementKind::BackgroundColour) {
                QCOMPARE(s.doc.BackColor(), rows[size_t(row)].coloreSfondo.value_or(0));
                QCOMPARE(s.view.colour, s.doc.BackColor());
            }
            if (e.kind == ElementKind::Decoration) {
                const bool front = LayoutRow::isSet(rows[size_t(row)].fontBold);
                QCOMPARE(s.doc.DecorationOrderWord(e.number), front ? QStringLiteral("avanti") : QStringLiteral("dietro"));
                order << QStringLiteral("%1%2").arg(front ? QLatin1Char('+') : QLatin1Char('-')).arg(e.number);
            }
        }
        // Each decoration put in front or behind the others, in row order.
        QCOMPARE(s.view.orderLog, order);
        QCOMPARE(order.size(), generation == 3 ? 25 : 0);
    }

    // A load and a save with nothing changed writes every row back as it was read (a row holding
    // an alignment no element takes among them); the first and last elements and the back colour
    // changed are written, nothing else, and into the table opened only.
    void saveWritesWhatChanged_data() { tables_data(); }
    void saveWritesWhatChanged()
    {
        QFETCH(int, generation);
        QFETCH(QString, table);
        Site s(generation);
        const QString other = table == QLatin1String("Layout1") ? QStringLiteral("Layout10") : QStringLiteral("Layout1");
        s.exec(QStringLiteral("UPDATE %1 SET Allineamento = 7").arg(table) + rowWhere(table, settings::layout::kTitleRow));
        const std::vector<LayoutRow> before = readRows(s.fx, table);
        QCOMPARE(before[size_t(settings::layout::kTitleRow)].allineamento, std::optional<int>(7));
        const std::vector<LayoutRow> otherBefore = readRows(s.fx, other);
        QVERIFY(s.doc.open(table).outcome.ok());
        QVERIFY(s.doc.save().ok());
        QCOMPARE(readRows(s.fx, table), before);

        const int last = lastPlacedRow(s.g);
        for (int row : {0, last}) {
            const Element e = *settings::layout::elementOfRow(s.g, row);
            ElementProps p = s.doc.props(e);
            p.Top = float(1000 + row);
            p.Left = 345;
            s.doc.setProps(e, p);
            QCOMPARE(s.view.shown[RecordingView::key(e)].Top, float(1000 + row));
        }
        s.doc.setBackColor(0x123456);
        QCOMPARE(s.view.colour, 0x123456u);
        QVERIFY(s.doc.save().ok());
        const std::vector<LayoutRow> after = readRows(s.fx, table);
        for (int row = 0; row < s.g.layoutRows; ++row) {
            const ElementKind kind = settings::layout::elementOfRow(s.g, row)->kind;
            if (row == 0 || row == last) {
                QCOMPARE(after[size_t(row)].top.value_or(0), double(1000 + row));
                QCOMPARE(after[size_t(row)].left.value_or(0), 345.0);
            } else if (kind == ElementKind::BackgroundColour) {
                QCOMPARE(after[size_t(row)].coloreSfondo.value_or(0), 0x123456u);
            } else {
                QVERIFY2(after[size_t(row)] == before[size_t(row)], qPrintable(QString::number(row)));
            }
        }
        QCOMPARE(readRows(s.fx, other), otherBefore);
    }

    // What reaches the document from the window's drags, the style dialog and the TV-news preview
    // is what the save writes, in the fields its kind saves: a moved and sized first counter text
    // and last photo, a restyled title, a resized TV-news box (generation 3); the weather box goes
    // back to its own size before the rows are written and the news box, stored visible, is written
    // hidden whether it was left alone or moved.
    void changesReachTheSave_data() { addGenerations(); }
    void changesReachTheSave()
    {
        QFETCH(int, generation);
        Site s(generation);
        const QString table = QStringLiteral("Layout2");
        if (generation == 3)
            s.exec(QStringLiteral("UPDATE %1 SET Visibile = -1").arg(table) + rowWhere(table, settings::layout::kNewsBoxRow));
        QVERIFY(s.doc.open(table).outcome.ok());
        const std::vector<LayoutRow> before = readRows(s.fx, table);
        const Element first{ElementKind::CounterNumber, 1};
        const Element lastPhoto{ElementKind::OperatorPhoto, s.g.counters};
        s.doc.place(first, 1200, 2400, 3000, 600);
        s.doc.place(lastPhoto, 4500, 3000, 1725, 1815);
        ElementProps title = s.doc.props({ElementKind::Title});
        title.FontName = QStringLiteral("DejaVu Serif");
        title.FontBold = true;
        title.Caption = QStringLiteral("Benvenuti");
        title.BackStyle = 0;
        s.doc.setProps({ElementKind::Title}, title);
        s.doc.place({ElementKind::WeatherBox}, 15, 30, 999, 999);
        s.doc.setNewsVideoBoxSize(8000, 4000);
        QCOMPARE(s.doc.newsVideoBoxSize(), generation == 3 ? QSize(8000, 4000) : QSize());
        QVERIFY(s.doc.save().ok());
        QCOMPARE(s.doc.props({ElementKind::WeatherBox}).Width, kWeatherWidth);
        QCOMPARE(s.view.shown[RecordingView::key({ElementKind::WeatherBox})].Height, kWeatherHeight);
        const std::vector<LayoutRow> after = readRows(s.fx, table);
        auto row = [&](const Element& e) { return after[size_t(settings::layout::rowOfElement(s.g, e))]; };
        QCOMPARE(row(first).left, std::optional<double>(1200));
        QCOMPARE(row(first).top, std::optional<double>(2400));
        QCOMPARE(row(first).larghezza, std::optional<double>(3000));
        QCOMPARE(row(lastPhoto).left, std::optional<double>(4500));
        QCOMPARE(row(lastPhoto).altezza, std::optional<double>(1815));
        QCOMPARE(row({ElementKind::Title}).nomeFont, std::optional<QString>(QStringLiteral("DejaVu Serif")));
        QCOMPARE(row({ElementKind::Title}).fontBold, std::optional<bool>(true));
        QCOMPARE(row({ElementKind::Title}).testo, std::optional<QString>(QStringLiteral("Benvenuti")));
        QCOMPARE(row({ElementKind::Title}).sfondoTestoTrasparente, std::optional<bool>(true));
        const int weather = settings::layout::kWeatherRow;
        QCOMPARE(after[size_t(weather)].left, std::optional<double>(15));
        QCOMPARE(after[size_t(weather)].altezza, before[size_t(weather)].altezza);   // not stored
        if (generation == 3) {
            QCOMPARE(after[size_t(settings::layout::kNewsVideoBoxRow)].larghezza, std::optional<double>(8000));
            // The news box, stored visible and left alone, then moved while shown: stored hidden.
            QVERIFY(s.doc.props({ElementKind::NewsBox}).Visible);
            QCOMPARE(after[size_t(settings::layout::kNewsBoxRow)].visibile, std::optional<bool>(false));
            s.doc.place({ElementKind::NewsBox}, 600, 900, 7590, 1380);
            QVERIFY(s.doc.save().ok());
            const LayoutRow news = readRows(s.fx, table)[size_t(settings::layout::kNewsBoxRow)];
            QCOMPARE(news.left, std::optional<double>(600));
            QCOMPARE(news.visibile, std::optional<bool>(false));
        }
    }

    // The decorations (generation 3): the first and the last, their pictures and order given by the
    // decoration picker reach the save as PercorsoImmagine and FontBold; one stored hidden without
    // a picture shows the frame and is saved as it was read until it is changed; generation 2 has
    // none.
    void decorations()
    {
        Site s(3);
        const QString t = QStringLiteral("Layout6");
        const int firstRow = settings::layout::kFirstDecorationRow, lastRow = firstRow + kDecorations - 1;
        s.exec(QStringLiteral("UPDATE %1 SET Visibile = 0, PercorsoImmagine = NULL, FontBold = 0").arg(t) + rowWhere(t, firstRow));
        s.exec(QStringLiteral("UPDATE %1 SET Visibile = -1, PercorsoImmagine = 'QV3Decorazioni\\Banner\\banner_orari.gif', "
                              "FontBold = -1").arg(t) + rowWhere(t, lastRow));
        const std::vector<LayoutRow> before = readRows(s.fx, t);
        QVERIFY(s.doc.open(t).outcome.ok());
        const QString frame = s.fx.folder() + QStringLiteral("/QV3Decorazioni/Cornici/stondata.gif");
        QCOMPARE(s.doc.DecorationPicturePath(1), frame);
        QCOMPARE(s.doc.DecorationOrderWord(1), QStringLiteral("dietro"));
        QCOMPARE(s.doc.DecorationPicturePath(25), QStringLiteral("QV3Decorazioni\\Banner\\banner_orari.gif"));
        QCOMPARE(s.doc.DecorationOrderWord(25), QStringLiteral("avanti"));
        QVERIFY(QFile::exists(frame) == !s.view.decorationFiles[1].isEmpty());
        QVERIFY(s.doc.save().ok());
        QCOMPARE(readRows(s.fx, t), before);

        s.doc.setDecorationPicture(1, QStringLiteral("/deco/uno.gif"));
        s.doc.setDecorationInFront(1, true);
        QVERIFY(s.doc.setDecorationPicture(25, QString()));
        s.doc.setDecorationInFront(25, false);
        QCOMPARE(s.view.decorationInFront[1], true);
        QCOMPARE(s.view.decorationInFront[25], false);
        QVERIFY(!s.doc.setDecorationPicture(26, QStringLiteral("/deco/x.gif")));
        QVERIFY(!s.doc.setDecorationPicture(0, QStringLiteral("/deco/x.gif")));
        QVERIFY(s.doc.save().ok());
        const std::vector<LayoutRow> after = readRows(s.fx, t);
        QCOMPARE(after[size_t(firstRow)].percorsoImmagine, std::optional<QString>(QStringLiteral("/deco/uno.gif")));
        QCOMPARE(after[size_t(firstRow)].fontBold, std::optional<bool>(true));
        QCOMPARE(after[size_t(lastRow)].percorsoImmagine, std::optional<QString>(QString()));
        QCOMPARE(after[size_t(lastRow)].fontBold, std::optional<bool>(false));

        Site two(2);
        QVERIFY(two.doc.open(QStringLiteral("Layout1")).outcome.ok());
        QVERIFY(!two.doc.setDecorationPicture(1, QStringLiteral("/deco/uno.gif")));
        QCOMPARE(two.doc.DecorationPicturePath(1), QString());
        QVERIFY(!two.doc.addFirstHidden(ElementKind::Decoration));
    }

    // The add buttons: the first hidden element of a kind, counter 1 first, comes to 0, 0 at the
    // kind's size; the last counter's comes when it is the only one hidden; with every one shown
    // nothing changes. A single element comes only when hidden, keeping its size.
    void addButtons_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QSizeF>("size");
        for (int g : {2, 3}) {
            const QByteArray p = "gen " + QByteArray::number(g) + " ";
            QTest::newRow(p + "numbers") << g << int(ElementKind::CounterNumber) << QSizeF(2655, 1815);
            QTest::newRow(p + "counter names") << g << int(ElementKind::CounterName) << QSizeF(7935, 735);
            QTest::newRow(p + "operators") << g << int(ElementKind::OperatorName) << QSizeF(7935, 720);
            QTest::newRow(p + "states") << g << int(ElementKind::CounterState) << QSizeF(7935, 615);
            QTest::newRow(p + "photos") << g << int(ElementKind::OperatorPhoto) << QSizeF(1725, 1815);
        }
        QTest::newRow("gen 3 decorations") << 3 << int(ElementKind::Decoration) << QSizeF(1905, 1305);
    }
    void addButtons()
    {
        QFETCH(int, generation);
        QFETCH(int, kind);
        QFETCH(QSizeF, size);
        Site s(generation);
        QVERIFY(s.doc.open(QStringLiteral("Layout1")).outcome.ok());
        const ElementKind k = ElementKind(kind);
        const int count = k == ElementKind::Decoration ? kDecorations : s.g.counters;
        auto set = [&](int n, bool visible) {
            ElementProps p = s.doc.props({k, n});
            p.Visible = visible;
            p.Left = 5000;
            p.Top = 6000;
            s.doc.setProps({k, n}, p);
        };
        for (int n = 1; n <= count; ++n)
            set(n, false);
        auto added = s.doc.addFirstHidden(k);
        QCOMPARE(added, std::optional<Element>(Element{k, 1}));
        const ElementProps& p = s.doc.props({k, 1});
        QCOMPARE(QList<float>({p.Left, p.Top, p.Width, p.Height}),
                 QList<float>({0, 0, float(size.width()), float(size.height())}));
        QVERIFY(p.Visible);
        QCOMPARE(s.view.shown[RecordingView::key({k, 1})], p);
        for (int n = 1; n < count; ++n)
            set(n, true);
        QCOMPARE(s.doc.addFirstHidden(k), std::optional<Element>(Element{k, count}));
        QCOMPARE(s.doc.props({k, count}).Left, 0.f);
        QCOMPARE(s.doc.addFirstHidden(k), std::nullopt);
        QCOMPARE(s.doc.props({k, 1}).Left, 5000.f);

        // A single element.
        const Element title{ElementKind::Title};
        ElementProps t = s.doc.props(title);
        t.Visible = true;
        t.Left = 300;
        t.Width = 4321;
        s.doc.setProps(title, t);
        QVERIFY(!s.doc.addSingle(title));
        QCOMPARE(s.doc.props(title).Left, 300.f);
        s.doc.park(title, LayoutDocument::deleteTop(ElementKind::Title));
        QVERIFY(s.doc.addSingle(title));
        QCOMPARE(QList<float>({s.doc.props(title).Left, s.doc.props(title).Top, s.doc.props(title).Width}),
                 QList<float>({0, 0, 4321}));
        if (generation == 2)   // no YouTube box in generation 2
            QVERIFY(!s.doc.addSingle({ElementKind::YouTubeBox}));
    }

    // Delete parks counter texts, photos and decorations at 17000, every other element at 18000,
    // at Left 0, hidden; the element panel's "Inserisci" brings one back to 0, 0.
    void parking_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("number");
        QTest::addColumn<float>("top");
        for (int g : {2, 3}) {
            const QByteArray p = "gen " + QByteArray::number(g) + " ";
            const int last = g == 2 ? 8 : 10;
            QTest::newRow(p + "first number") << g << int(ElementKind::CounterNumber) << 1 << 17000.f;
            QTest::newRow(p + "last state") << g << int(ElementKind::CounterState) << last << 17000.f;
            QTest::newRow(p + "last photo") << g << int(ElementKind::OperatorPhoto) << last << 17000.f;
            QTest::newRow(p + "title") << g << int(ElementKind::Title) << 0 << 18000.f;
            QTest::newRow(p + "scrolling text") << g << int(ElementKind::ScrollingText) << 0 << 18000.f;
            QTest::newRow(p + "weather") << g << int(ElementKind::WeatherBox) << 0 << 18000.f;
        }
        QTest::newRow("gen 3 decoration 25") << 3 << int(ElementKind::Decoration) << 25 << 17000.f;
        QTest::newRow("gen 3 YouTube") << 3 << int(ElementKind::YouTubeBox) << 0 << 18000.f;
    }
    void parking()
    {
        QFETCH(int, generation);
        QFETCH(int, kind);
        QFETCH(int, number);
        QFETCH(float, top);
        Site s(generation);
        QVERIFY(s.doc.open(QStringLiteral("Layout3")).outcome.ok());
        const Element e{ElementKind(kind), number};
        ElementProps p = s.doc.props(e);
        p.Left = 3000;
        p.Top = 1500;
        p.Visible = true;
        s.doc.setProps(e, p);
        QCOMPARE(LayoutDocument::deleteTop(e.kind), top);
        s.doc.park(e, LayoutDocument::deleteTop(e.kind));
        QCOMPARE(QList<float>({s.doc.props(e).Left, s.doc.props(e).Top}), QList<float>({0, top}));
        QVERIFY(!s.doc.props(e).Visible);
        s.doc.putOnScreen(e);
        QCOMPARE(QList<float>({s.doc.props(e).Left, s.doc.props(e).Top}), QList<float>({0, 0}));
        QVERIFY(s.doc.props(e).Visible);
    }

    // On the base layout every press is refused but on a decoration; on any other layout none is.
    void baseLayoutRefusesPresses_data() { tables_data(); }
    void baseLayoutRefusesPresses()
    {
        QFETCH(int, generation);
        QFETCH(QString, table);
        Site s(generation);
        QVERIFY(s.doc.open(table).outcome.ok());
        const bool base = table == QLatin1String("LayoutBase");
        for (int row = 0; row < s.g.layoutRows; ++row) {
            const Element e = *settings::layout::elementOfRow(s.g, row);
            QCOMPARE(s.doc.refusesPresses(e), base && e.kind != ElementKind::Decoration);
        }
    }
};

QUEVORA_TEST(LayoutDocumentTest)

#include "LayoutDocumentTest.moc"
