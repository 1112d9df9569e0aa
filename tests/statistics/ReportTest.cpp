// The report layer alone: declarations shown as text, the project file, the pull of records with
// progress and last flag, the pages painted (recorded text and a real PDF read back with
// pdftotext), and the designer editing the project.
#include "StatisticsFixture.h"
#include "support/TestMain.h"

#include "platform/report/ReportControl.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportRenderer.h"
#include "platform/ui/Dialogs.h"
#include "support/BadFiles.h"
#include "support/DateEdges.h"
#include "support/GivenTexts.h"
#include "support/ScriptedDialogs.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace report;

namespace {

// A paint device that keeps the texts drawn on it, in order, with their positions.
class TextRecorder : public QPaintDevice {
public:
    // One text item as painted: its string, and its position mapped through the painter's
    // transform into device coordinates.
    struct Drawn { QString text; QPointF at; };
    // Kept in paint order, so a test can compare the whole page as a list of strings and check the
    // order of rows and columns.
    std::vector<Drawn> drawn;
    QStringList texts() const
    {
        QStringList t;
        for (const Drawn& d : drawn)
            t << d.text;
        return t;
    }
    // QPainter draws on this device through the engine returned here; the device owns that engine.
    QPaintEngine* paintEngine() const override { return engine_.get(); }

protected:
    // The metrics describe an A4 page at 72 dpi: 595 × 842 points is 210 × 297 mm, with a device
    // pixel ratio of 1.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return 595;
        case PdmHeight: return 842;
        case PdmWidthMM: return 210;
        case PdmHeightMM: return 297;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 72;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    // The engine records text only. Pixmaps, polygons, rects and lines are ignored, and begin and
    // end always report success, so painting never fails.
    class Engine : public QPaintEngine {
    public:
        explicit Engine(TextRecorder* owner) : QPaintEngine(QPaintEngine::AllFeatures), owner_(owner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            // The point is mapped through the painter's current transform, so text drawn after a
            // translate still records where it lands on the page.
            owner_->drawn.push_back({item.text(), painter()->transform().map(p)});
        }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawRects(const QRectF*, int) override {}
        void drawLines(const QLineF*, int) override {}
        Type type() const override { return QPaintEngine::User; }
    private:
        TextRecorder* owner_;
    };
    // Built with this device as its owner, so each drawTextItem call appends to this device's
    // drawn list.
    std::unique_ptr<Engine> engine_ = std::make_unique<Engine>(this);
};

// Builds one call record with the five fields the list project uses. The serial is a day number
// stored as TypeDate: "40980" shows as 12/03/2012 and "40981" as 13/03/2012. TempoMedio is always
// 5.
Record call(const QString& number, const QString& serial, int minutes, const QString& counter = QStringLiteral("3"))
{
    return {{QStringLiteral("PostazioneNr"), counter, TypeText},
            {QStringLiteral("NumeroChiamato"), number, TypeText},
            {QStringLiteral("DataChiamata"), serial, TypeDate},
            {QStringLiteral("TempoIntercorso"), QString::number(minutes), TypeNumber},
            {QStringLiteral("TempoMedio"), QStringLiteral("5"), TypeNumber}};
}

// The title uses {PostazioneNr}, which is filled from the first record. {Sconosciuto} matches no
// field, so pageText expects it printed unchanged. There are three columns, each 30 wide.
Project listProject()
{
    Project p;
    p.title = QStringLiteral("Chiamate della Postazione {PostazioneNr}");
    p.subtitle = QStringLiteral("Sottotitolo {Sconosciuto}");
    p.summary = QStringLiteral("Tempo medio fra due chiamate: {TempoMedio} minuti");
    p.columns = {{QStringLiteral("NumeroChiamato"), QStringLiteral("Numero"), 30, Align::Right},
                 {QStringLiteral("DataChiamata"), QStringLiteral("Giorno"), 30, Align::Center},
                 {QStringLiteral("TempoIntercorso"), QStringLiteral("Minuti"), 30, Align::Right}};
    return p;
}

// The print as the program makes it: the preview opened, its printer pointed at a PDF file and its
// print started, as the preview's printer button does once the file is chosen.
int printFromPreview(ReportControl& control, testsupport::ScriptedDialogs& dialogs, const QString& projectFile,
                     const QString& pdf)
{
    // The responder runs when the preview dialog opens modally and prints it to the PDF path. It
    // is cleared afterwards so that later modal dialogs in the same test are not answered by it.
    dialogs.modalResponders.push_back([pdf](QDialog* d) { testsupport::printPreviewToPdf(d, pdf); });
    // The last argument is the folder of the PDF file.
    const int printed = control.printToPreview(nullptr, kProjectKindList, projectFile, ReportControl::kOutputPreview,
                                               QStringLiteral("Anteprima di Stampa"), QFileInfo(pdf).path());
    dialogs.modalResponders.clear();
    return printed;
}

// A supplier over a list of records, as a window's supply handler works.
struct Supplier {
    // The supplier declares its fields on this control, as a window's supply handler would.
    ReportControl& control;
    std::vector<Record> records;
    // The index of the next record to hand out. Resetting it to 0 makes the same records available
    // for another print.
    size_t next = 0;
    // Counts every supply call, including a call that finds no record left.
    int calls = 0;
    // Each call declares the fields of the next record. When no record is left it returns without
    // declaring anything, which ends the pull. Progress is taken before advancing: with 3 records
    // the steps are 100·0/3 = 0, 100·1/3 = 33 and 100·2/3 = 66. The last flag is raised once the
    // final record is handed out.
    void supply(int, int declarationsOnly, int* progress, int* last)
    {
        ++calls;
        if (next >= records.size())
            return;
        for (const Declaration& d : records[next])
            control.defineField(d.name, d.contents, d.type);
        // A declarations-only request defines the fields but does not use up the record, so next,
        // progress and last stay as they are.
        if (declarationsOnly)
            return;
        *progress = int(100 * next / records.size());
        ++next;
        if (next == records.size())
            *last = 1;
    }
};

class ReportTest : public QObject {
    Q_OBJECT
private slots:
    void displayText_data();
    void displayText();
    void placeholders();
    void projectRoundTrip();
    void projectThatIsNoFile_data();
    void projectThatIsNoFile();
    void projectRefused_data();
    void projectRefused();
    void pullRecords();
    void pageText();
    void pages();
    void pagesAtAnExactMultiple_data();
    void pagesAtAnExactMultiple();
    void pdf();
    void missingProject();
    void designer();
    void designerSampleFromVariables();
};

// Day serials count from a base day of 30/12/1899, so 2 is 01/01/1900 and 40980 is 12/03/2012. The
// fraction is a time and changes the day only when rounding to the second reaches midnight.
void ReportTest::displayText_data()
{
    QTest::addColumn<QString>("contents");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("shown");
    QTest::newRow("day serial") << "40980" << int(TypeDate) << "12/03/2012";
    QTest::newRow("day 1 January 1900") << "2" << int(TypeDate) << "01/01/1900";
    QTest::newRow("day with a time") << "40980.75" << int(TypeDate) << "12/03/2012";
    QTest::newRow("not a serial") << "ieri" << int(TypeDate) << "ieri";
    // Before the base day the whole part still names the day: -1.25 is 29 December 1899 at 6:00.
    QTest::newRow("day before the base day with a time") << "-1.25" << int(TypeDate) << "29/12/1899";
    // -0.5 has a whole part of 0, which is the base day itself, 30/12/1899.
    QTest::newRow("base day at noon, negative") << "-0.5" << int(TypeDate) << "30/12/1899";
    // The time rounded to the second, as the database stores it: 23:59:59.136 stays on its day,
    // 23:59:59.914 is the next day's midnight; before the base day it too counts forwards.
    QTest::newRow("day at 23:59:59.136") << "40980.99999" << int(TypeDate) << "12/03/2012";
    // 0.999999 of a day is 86399.9136 s, which rounds to 86400 and so moves to the next day.
    // 0.99999 is 86399.136 s, which rounds to 86399 and stays on its day.
    QTest::newRow("day at 23:59:59.914") << "40980.999999" << int(TypeDate) << "13/03/2012";
    // The whole part -1 is 29/12/1899, and .9999999 of a day rounds up to midnight, giving
    // 30/12/1899.
    QTest::newRow("29 December 1899 at 23:59:59.99") << "-1.9999999" << int(TypeDate) << "30/12/1899";
    QTest::newRow("base day at 23:59:59.99, negative") << "-0.9999999" << int(TypeDate) << "31/12/1899";
    // The ends of the range show the day the database stores; a serial past an end, rounding
    // included, is shown as it stands.
    for (const testsupport::DateEdge& e : testsupport::dateRangeEdges()) {
        // The serial is written with up to 15 significant digits, so the fraction of an edge
        // serial survives in the text.
        const QString contents = QString::number(e.serial, 'g', 15);
        // An accepted edge is shown as its day in dd/MM/yyyy form; a refused edge is shown exactly
        // as the contents text.
        QTest::newRow(e.name) << contents << int(TypeDate)
                              << (e.accepted ? e.day.toString(QStringLiteral("dd/MM/yyyy")) : contents);
    }
    QTest::newRow("number") << "5" << int(TypeNumber) << "5";
    // Decimals are shown with a comma, and large numbers get no thousands separator.
    QTest::newRow("decimal number") << "5.5" << int(TypeNumber) << "5,5";
    QTest::newRow("no grouping") << "12345" << int(TypeNumber) << "12345";
    QTest::newRow("yes") << "True" << int(TypeYesNo) << "Sì";
    // For TypeYesNo, both "True" and "-1" show as "Sì".
    QTest::newRow("yes as -1") << "-1" << int(TypeYesNo) << "Sì";
    QTest::newRow("no") << "False" << int(TypeYesNo) << "No";
    QTest::newRow("text") << "007" << int(TypeText) << "007";
    QTest::newRow("empty") << "" << int(TypeDate) << "";
}

void ReportTest::displayText()
{
    QFETCH(QString, contents);
    QFETCH(int, type);
    // QTEST compares the result with the current row's "shown" column. The declaration's name "x"
    // plays no part in the shown text.
    QTEST(report::displayText({QStringLiteral("x"), contents, int32_t(type)}), "shown");
}

// Names match without regard to case and to spaces inside the braces. A field wins over a variable
// of the same name: {giorno} gives the field's 12/03/2012, not the variable's day 1. An unknown
// name and an unclosed brace stay as text.
void ReportTest::placeholders()
{
    const std::vector<Declaration> fields = {{QStringLiteral("Giorno"), QStringLiteral("40980"), TypeDate}};
    const std::vector<Declaration> vars = {{QStringLiteral("Ufficio"), QStringLiteral("Anagrafe"), TypeText},
                                           {QStringLiteral("Giorno"), QStringLiteral("1"), TypeDate}};
    QCOMPARE(expandPlaceholders(QStringLiteral("{giorno} - { Ufficio } {Altro} {"), fields, vars),
             QStringLiteral("12/03/2012 - Anagrafe {Altro} {"));
}

// The project must survive a JSON round trip with landscape set, and a file save followed by a
// load. Loading before the file exists reports Missing, not an error.
void ReportTest::projectRoundTrip()
{
    Project p = listProject();
    p.landscape = true;
    QString error;
    const auto back = fromJson(toJson(p), &error);
    QVERIFY2(back, qPrintable(error));
    QCOMPARE(*back, p);

    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/StampaStat.LST");
    QCOMPARE(loadProject(path).status, LoadStatus::Missing);
    QVERIFY(saveProject(path, p));
    const LoadResult loaded = loadProject(path);
    QCOMPARE(loaded.status, LoadStatus::Ok);
    QCOMPARE(loaded.project, p);

    // The shipped project is valid and prints the counter, the day and the average.
    const QString shipped = qEnvironmentVariable("QUEVORA_BUILD_DIR") + QStringLiteral("/share/StampaStat.LST");
    const LoadResult ship = loadProject(shipped);
    QCOMPARE(ship.status, LoadStatus::Ok);
    QStringList fields;
    for (const Column& c : ship.project.columns)
        fields << c.field;
    QVERIFY(fields.contains(QStringLiteral("DataChiamata")));
    QVERIFY(fields.contains(QStringLiteral("PostazioneNr")));
    QVERIFY(ship.project.summary.contains(QStringLiteral("{TempoMedio}")));
}

// Each row breaks one rule: not JSON, a "formato" other than "Quevora report 1", a width of 5000,
// a column without "campo", an unknown alignment or orientation, or "colonne" that is not a list.
void ReportTest::projectRefused_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("not json") << QByteArray("[Progetto]\nTitolo=x\n");
    QTest::newRow("other format") << QByteArray(R"({"formato": "altro"})");
    QTest::newRow("width too large") << QByteArray(R"({"formato": "Quevora report 1", "colonne": [{"campo": "A", "larghezza": 5000}]})");
    QTest::newRow("column without field") << QByteArray(R"({"formato": "Quevora report 1", "colonne": [{"larghezza": 20}]})");
    QTest::newRow("bad alignment") << QByteArray(R"({"formato": "Quevora report 1", "colonne": [{"campo": "A", "allineamento": "su"}]})");
    QTest::newRow("bad orientation") << QByteArray(R"({"formato": "Quevora report 1", "orientamento": "obliquo"})");
    QTest::newRow("columns not a list") << QByteArray(R"({"formato": "Quevora report 1", "colonne": 3})");
}

void ReportTest::projectRefused()
{
    QFETCH(QByteArray, text);
    QString error;
    // A refused text gives no project, and the reason is put in error.
    QVERIFY(!fromJson(text, &error));
    QVERIFY(!error.isEmpty());
}

// Records are pulled until the last flag, one supply step each, with the progress reported.
void ReportTest::pullRecords()
{
    // The project is saved as StampaStat.LST but requested as "stampastat.lst", so the print
    // succeeds only if the name is matched without regard to case.
    testsupport::ScriptedDialogs dialogs;
    ReportControl control(dialogs);
    QTemporaryDir dir;
    control.setWorkingDirectory(dir.path());
    QVERIFY(saveProject(dir.path() + QStringLiteral("/StampaStat.LST"), listProject()));
    Supplier s{control, {call("1", "40980", 0), call("2", "40980", 5), call("3", "40981", 9)}};
    // The control asks for each record through the supplyRecord signal; progress and last are
    // out-parameters that the supplier writes.
    connect(&control, &ReportControl::supplyRecord, this,
            [&s](int u, int d, int* p, int* l) { s.supply(u, d, p, l); });
    QCOMPARE(printFromPreview(control, dialogs, QStringLiteral("stampastat.lst"), dir.path() + QStringLiteral("/out.pdf")),
             int(ReportControl::Done));
    // There are three calls for three records: the last flag raised on the third call stops the
    // pull before a fourth.
    QCOMPARE(s.calls, 3);
    QCOMPARE(control.printedRecords().size(), size_t(3));
    QCOMPARE(control.progressSteps(), (std::vector<int>{0, 33, 66}));
    // This is the third record's second declaration, NumeroChiamato, which is "3".
    QCOMPARE(control.printedRecords()[2][1].contents, QStringLiteral("3"));
    QCOMPARE(dialogs.count(QStringLiteral("messageBox")), 0);   // the project was found without regard to case

    // A supplier with nothing to declare ends the pull: nothing to print.
    Supplier none{control, {}};
    // Removes the earlier lambda connected from this object, so only the empty supplier answers
    // the next print.
    disconnect(&control, &ReportControl::supplyRecord, this, nullptr);
    connect(&control, &ReportControl::supplyRecord, this,
            [&none](int u, int d, int* p, int* l) { none.supply(u, d, p, l); });
    const size_t shownBefore = dialogs.shown.size();
    // No PDF responder is queued here: the result must be NoRecord before any preview opens.
    QCOMPARE(control.printToPreview(nullptr, kProjectKindList, QStringLiteral("StampaStat.LST"),
                                    ReportControl::kOutputPreview, QStringLiteral("Anteprima di Stampa"), dir.path()),
             int(ReportControl::NoRecord));
    QCOMPARE(dialogs.shown.size(), shownBefore);   // no preview opens
    QCOMPARE(none.calls, 1);
    QVERIFY(!QFile::exists(dir.path() + QStringLiteral("/none.pdf")));
}

// What a page shows, recorded as it is painted: title and subtitle from the first record,
// headings and cells in column order, the summary, the page number.
void ReportTest::pageText()
{
    // The page rectangle is 500 × 760 at 72 dpi. Three records fit on one page, so layout returns
    // 1.
    const std::vector<Record> records = {call("1", "40980", 0), call("2", "40980", 5), call("3", "40981", 9)};
    const Project project = listProject();
    Renderer r(project, records);
    TextRecorder device;
    QCOMPARE(r.layout(QRectF(0, 0, 500, 760), 72), 1);
    {
        QPainter p(&device);
        r.paintPage(p, 0);
    }
    // The title is filled from the first record's PostazioneNr, "3". Serial 40981 shows as
    // 13/03/2012. The cells follow row by row, in column order.
    const QStringList expected = {"Chiamate della Postazione 3", "Sottotitolo {Sconosciuto}", "Numero", "Giorno",
                                  "Minuti", "1", "12/03/2012", "0", "2", "12/03/2012", "5", "3", "13/03/2012", "9",
                                  "Tempo medio fra due chiamate: 5 minuti", "Pagina 1 di 1"};
    QCOMPARE(device.texts(), expected);
    // Columns left to right, rows top to bottom.
    QVERIFY(device.drawn[5].at.y() < device.drawn[8].at.y());
    QVERIFY(device.drawn[2].at.x() < device.drawn[3].at.x());

    // A column dropped from the project is not printed.
    Project fewer = project;
    // Index 1 is the DataChiamata column, so both its heading and its dates should disappear.
    fewer.columns.erase(fewer.columns.begin() + 1);
    Renderer r2(fewer, records);
    TextRecorder device2;
    r2.layout(QRectF(0, 0, 500, 760), 72);
    {
        QPainter p(&device2);
        r2.paintPage(p, 0);
    }
    QVERIFY(!device2.texts().contains(QStringLiteral("Giorno")));
    QVERIFY(!device2.texts().contains(QStringLiteral("12/03/2012")));
    QVERIFY(device2.texts().contains(QStringLiteral("Numero")));
}

// Many records run over several pages; every record is printed once, the summary on the last page.
void ReportTest::pages()
{
    // Each record has its own number, N1 to N250, so counting each across all pages shows that
    // none is lost or repeated at a page break.
    std::vector<Record> records;
    for (int i = 1; i <= 250; ++i)
        records.push_back(call(QStringLiteral("N%1").arg(i), QStringLiteral("40980"), i));
    const Project project = listProject();
    Renderer r(project, records);
    const int pages = r.layout(QRectF(0, 0, 500, 760), 72);
    QVERIFY(pages >= 3);
    QStringList all;
    for (int page = 0; page < pages; ++page) {
        TextRecorder device;
        {
            QPainter p(&device);
            r.paintPage(p, page);
        }
        QCOMPARE(device.texts().first(), QStringLiteral("Chiamate della Postazione 3"));
        // The page number is the last text painted on every page.
        QCOMPARE(device.texts().last(), QStringLiteral("Pagina %1 di %2").arg(page + 1).arg(pages));
        QCOMPARE(device.texts().contains(QStringLiteral("Tempo medio fra due chiamate: 5 minuti")), page == pages - 1);
        all += device.texts();
    }
    for (int i = 1; i <= 250; ++i)
        QCOMPARE(all.count(QStringLiteral("N%1").arg(i)), 1);
}

namespace {

// Numbers are N1 to Nn, with minutes equal to i, all on the same day.
std::vector<Record> numberedCalls(int n)
{
    std::vector<Record> records;
    for (int i = 1; i <= n; ++i)
        records.push_back(call(QStringLiteral("N%1").arg(i), QStringLiteral("40980"), i));
    return records;
}

// The pages of a list on a 500 x 760 page at 72 dpi, each page's recorded texts.
std::vector<QStringList> paintedPages(const Project& project, const std::vector<Record>& records)
{
    Renderer r(project, records);
    const int pages = r.layout(QRectF(0, 0, 500, 760), 72);
    std::vector<QStringList> texts;
    for (int page = 0; page < pages; ++page) {
        TextRecorder device;
        {
            QPainter p(&device);
            r.paintPage(p, page);
        }
        texts.push_back(device.texts());
    }
    return texts;
}

// Counts the number cells, the texts that are "N" followed by digits. Headings, dates and the
// plain-digit minute cells do not match.
int recordsOn(const QStringList& texts)
{
    // Static, so the pattern is compiled once for all calls.
    static const QRegularExpression record(QStringLiteral("^N\\d+$"));
    int n = 0;
    for (const QString& t : texts)
        n += record.match(t).hasMatch() ? 1 : 0;
    return n;
}

}  // namespace

// Records that fill their pages exactly, and one more: no page without a record or the summary,
// "Pagina n di m" counting only the pages printed, every record once.
void ReportTest::pagesAtAnExactMultiple_data()
{
    // Three page counts × extra 0 or 1 × with or without summary gives 12 rows.
    QTest::addColumn<int>("fullPages");
    QTest::addColumn<int>("extra");
    QTest::addColumn<bool>("summary");
    for (int k : {1, 2, 3})
        for (int extra : {0, 1})
            for (bool summary : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("%1 full page(s) + %2%3").arg(k).arg(extra)
                                             .arg(summary ? QStringLiteral(", summary") : QString())))
                    << k << extra << summary;
}

void ReportTest::pagesAtAnExactMultiple()
{
    QFETCH(int, fullPages);
    QFETCH(int, extra);
    QFETCH(bool, summary);
    Project project = listProject();
    if (!summary)
        project.summary.clear();
    // The rows a page holds: those the first page of a long list shows.
    const int perPage = recordsOn(paintedPages(project, numberedCalls(300)).front());
    QVERIFY(perPage > 5 && perPage < 300);

    // For example, if a page held 40 rows, 2 full pages and 1 extra would give 81 records.
    const int n = fullPages * perPage + extra;
    const std::vector<QStringList> pages = paintedPages(project, numberedCalls(n));
    const QString summaryText = QStringLiteral("Tempo medio fra due chiamate: 5 minuti");
    // The summary needs a line and a gap under a full page: it then stands on a page of its own.
    const int expectedPages = fullPages + extra + (summary && extra == 0 ? 1 : 0);
    QCOMPARE(int(pages.size()), expectedPages);
    QStringList all;
    for (int page = 0; page < int(pages.size()); ++page) {
        const QStringList& texts = pages[size_t(page)];
        const int records = recordsOn(texts);
        const bool hasSummary = texts.contains(summaryText);
        QVERIFY2(records > 0 || hasSummary, qPrintable(QStringLiteral("page %1 is empty").arg(page + 1)));
        QCOMPARE(hasSummary, summary && page == int(pages.size()) - 1);
        // Full pages hold perPage records, page index fullPages holds the extra record (0 or 1),
        // and any page after that holds none.
        QCOMPARE(records, page < fullPages ? perPage : page == fullPages ? extra : 0);
        QCOMPARE(texts.last(), QStringLiteral("Pagina %1 di %2").arg(page + 1).arg(pages.size()));
        all += texts;
    }
    for (int i = 1; i <= n; ++i)
        QCOMPARE(all.count(QStringLiteral("N%1").arg(i)), 1);
}

// A real PDF, read back as text.
void ReportTest::pdf()
{
    // A missing pdftotext fails the test instead of skipping it.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QFAIL("pdftotext (poppler-utils, in scripts/packages.txt) is not installed");
    testsupport::ScriptedDialogs dialogs;
    ReportControl control(dialogs);
    QTemporaryDir dir;
    control.setWorkingDirectory(dir.path());
    QVERIFY(saveProject(dir.path() + QStringLiteral("/StampaStat.LST"), listProject()));
    Supplier s{control, {call("101", "40980", 4), call("102", "40981", 6)}};
    connect(&control, &ReportControl::supplyRecord, this, [&s](int u, int d, int* p, int* l) { s.supply(u, d, p, l); });
    const QString out = dir.path() + QStringLiteral("/stampa.pdf");
    QCOMPARE(printFromPreview(control, dialogs, QStringLiteral("StampaStat.LST"), out), int(ReportControl::Done));
    // The text is read back from the written PDF through testsupport::pdfText.
    const QString text = testsupport::pdfText(out);
    for (const char* expected : {"Chiamate della Postazione 3", "Numero", "Giorno", "Minuti", "101", "12/03/2012",
                                 "102", "13/03/2012", "Tempo medio fra due chiamate: 5 minuti", "Pagina 1 di 1"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(QStringLiteral("%1 not in:\n%2").arg(expected, text)));

    // An output that cannot be written is said.
    s.next = 0;
    const QString unwritable = dir.path() + QStringLiteral("/no/such/folder/x.pdf");
    // The print still returns Done when the file cannot be written; the failure shows up only as
    // one message box naming the path.
    QCOMPARE(printFromPreview(control, dialogs, QStringLiteral("StampaStat.LST"), unwritable), int(ReportControl::Done));
    QCOMPARE(dialogs.count(QStringLiteral("messageBox")), 1);
    QCOMPARE(dialogs.lastMessage(), QStringLiteral("Impossibile scrivere il file '%1'.").arg(unwritable));
}

// A missing or damaged project: a message, then every declared field printed.
void ReportTest::missingProject()
{
    // With a damaged project the control shows one message naming the file, then prints with a
    // project whose columns are all five declared fields, and the PDF is still written.
    testsupport::ScriptedDialogs dialogs;
    ReportControl control(dialogs);
    QTemporaryDir dir;
    control.setWorkingDirectory(dir.path());
    Supplier s{control, {call("1", "40980", 0)}};
    connect(&control, &ReportControl::supplyRecord, this, [&s](int u, int d, int* p, int* l) { s.supply(u, d, p, l); });
    QFile bad(dir.path() + QStringLiteral("/StampaStat.LST"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("\x00\x01 not a project");
    bad.close();
    QCOMPARE(printFromPreview(control, dialogs, QStringLiteral("StampaStat.LST"), dir.path() + QStringLiteral("/a.pdf")),
             int(ReportControl::Done));
    QCOMPARE(dialogs.count(QStringLiteral("messageBox")), 1);
    QVERIFY(dialogs.lastMessage().contains(QStringLiteral("StampaStat.LST")));
    QCOMPARE(control.printedProject().columns.size(), size_t(5));
    QVERIFY(QFile::exists(dir.path() + QStringLiteral("/a.pdf")));
}

// The designer opened through the control: drop a column, move one, change the orientation, save.
void ReportTest::designer()
{
    // The five fields of one call and one variable are declared before the designer opens; the
    // responder acts inside the designer's modal dialog.
    testsupport::ScriptedDialogs dialogs;
    ReportControl control(dialogs);
    QTemporaryDir dir;
    control.setWorkingDirectory(dir.path());
    const QString path = dir.path() + QStringLiteral("/StampaStat.LST");
    QVERIFY(saveProject(path, listProject()));
    for (const Declaration& d : call("1", "40980", 4))
        control.defineField(d.name, d.contents, d.type);
    control.defineVariable(QStringLiteral("Ufficio"), QStringLiteral("Anagrafe"), TypeText);

    QString title;
    QStringList rowsShown;
    dialogs.modalResponders.push_back([&](QDialog* d) {
        auto* w = qobject_cast<ReportDesigner*>(d);
        QVERIFY(w);
        title = w->windowTitle();
        QCOMPARE(testsupport::labelsGuessingTheirFormat(w), QStringList());
        for (int r = 0; r < w->Colonne->rowCount(); ++r)
            rowsShown << w->Colonne->item(r, ReportDesigner::ColField)->text();
        QCOMPARE(w->Variabili->rowCount(), 1);
        // Drop "Giorno" (second row), move "Minuti" up, landscape, a new title.
        w->Colonne->item(1, ReportDesigner::ColPrint)->setCheckState(Qt::Unchecked);
        w->Colonne->setCurrentCell(2, ReportDesigner::ColField);
        w->Su->click();
        w->Colonne->item(1, ReportDesigner::ColWidth)->setText(QStringLiteral("22,5"));
        w->Orizzontale->click();
        // keyClicks appends to the title already in the box, giving the full title checked after
        // saving.
        QTest::keyClicks(w->Titolo, QStringLiteral(" - {Ufficio}"));
        w->Salva->click();
    });
    QCOMPARE(control.design(nullptr, QStringLiteral("Impostazione Modulo"), kProjectKindList,
                            QStringLiteral("StampaStat.LST")),
             int(ReportControl::Done));
    QCOMPARE(title, QStringLiteral("Impostazione Modulo"));
    // The project's columns first, then the declared fields it does not print.
    QCOMPARE(rowsShown, (QStringList{"NumeroChiamato", "DataChiamata", "TempoIntercorso", "PostazioneNr", "TempoMedio"}));
    const LoadResult saved = loadProject(path);
    QCOMPARE(saved.status, LoadStatus::Ok);
    // Only the two checked project columns are saved; the declared fields added below them
    // (PostazioneNr, TempoMedio) are not saved as columns.
    QCOMPARE(saved.project.columns.size(), size_t(2));
    QCOMPARE(saved.project.columns[0].field, QStringLiteral("NumeroChiamato"));
    QCOMPARE(saved.project.columns[1].field, QStringLiteral("TempoIntercorso"));
    QCOMPARE(saved.project.columns[1].widthMm, 22.5);
    QCOMPARE(saved.project.columns[1].align, Align::Right);
    QVERIFY(saved.project.landscape);
    QCOMPARE(saved.project.title, QStringLiteral("Chiamate della Postazione {PostazioneNr} - {Ufficio}"));

    // Closed without saving: the file stays as it was.
    const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    // The title is edited and the designer is then left through Annulla. design returns Cancelled,
    // and the project file's bytes stay identical.
    dialogs.modalResponders.push_back([](QDialog* d) {
        auto* w = qobject_cast<ReportDesigner*>(d);
        w->Titolo->setText(QStringLiteral("altro"));
        w->Annulla->click();
    });
    QCOMPARE(control.design(nullptr, QStringLiteral("Impostazione Modulo"), kProjectKindList,
                            QStringLiteral("StampaStat.LST")),
             int(ReportControl::Cancelled));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
}

// Fields declared without contents (no print yet) take the sample of the variable of that name.
void ReportTest::designerSampleFromVariables()
{
    // NumeroChiamato and DataChiamata are declared without contents, so their samples come from
    // the variables of the same name, "27" and "40980". TempoMedio has its own "4", which wins
    // over the variable's "5".
    testsupport::ScriptedDialogs dialogs;
    ReportDesigner w(dialogs, QStringLiteral("Impostazione Modulo"), QStringLiteral("/nonexistent/StampaStat.LST"),
                     listProject(),
                     {{QStringLiteral("NumeroChiamato"), QString(), TypeText},
                      {QStringLiteral("DataChiamata"), QString(), TypeDate},
                      {QStringLiteral("TempoMedio"), QStringLiteral("4"), TypeNumber}},
                     {{QStringLiteral("NumeroChiamato"), QStringLiteral("27"), TypeText},
                      {QStringLiteral("DataChiamata"), QStringLiteral("40980"), TypeDate},
                      {QStringLiteral("TempoMedio"), QStringLiteral("5"), TypeNumber}});
    QCOMPARE(w.sampleRecord().size(), size_t(3));
    QCOMPARE(w.sampleRecord()[0].contents, QStringLiteral("27"));
    QCOMPARE(w.sampleRecord()[1].contents, QStringLiteral("40980"));
    QCOMPARE(w.sampleRecord()[2].contents, QStringLiteral("4"));
    // A save that cannot write is reported and the window stays open.
    w.show();
    // The path lies under /nonexistent, so save returns false and shows one message; the window
    // stays visible and can still be grabbed as an image.
    QVERIFY(!w.save());
    QCOMPARE(dialogs.count(QStringLiteral("messageBox")), 1);
    QVERIFY(w.isVisible());
    QVERIFY(!w.grab().isNull());
}

} // namespace

QUEVORA_TEST(ReportTest)

// A report project that is no regular file is refused at once, as one that is not a project.
void ReportTest::projectThatIsNoFile_data()
{
    QTest::addColumn<int>("kind");
    for (const auto kind : {testsupport::BadFile::Fifo, testsupport::BadFile::LinkToDevZero, testsupport::BadFile::Folder})
        QTest::newRow(testsupport::badFileName(kind)) << int(kind);
}

void ReportTest::projectThatIsNoFile()
{
    QFETCH(int, kind);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/StampaStat.LST");
    testsupport::makeBadFile(path, testsupport::BadFile(kind));
    LoadResult loaded;
    {
        // The load runs while a testsupport::Watchdog named after the kind is alive. A fifo opened
        // for reading waits for a writer and /dev/zero never reaches an end, so a loader that read
        // them would not return.
        const testsupport::Watchdog watchdog(QStringLiteral("loading a report project that is a %1")
                                                 .arg(testsupport::badFileName(testsupport::BadFile(kind))));
        loaded = loadProject(path);
    }
    QCOMPARE(loaded.status, LoadStatus::Malformed);
    // The refusal uses the Malformed status of a damaged project, with the error text "non è un
    // file".
    QCOMPARE(loaded.error, QStringLiteral("non è un file"));
}

#include "ReportTest.moc"
