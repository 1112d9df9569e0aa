// The shipped settings databases of both generations (build/share/QV2.mdb; QV3.mdb and QV3A.mdb),
// checked over a table of generations where a check applies to both: their tables and rows, the
// pictures and chimes the generation-3 rows name (made by mkmedia --gen3), the tool that builds the
// files, and the program folders scripts/prepare-folder lays out on them.
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QPainter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <memory>

#include <cmath>
#include <set>

#include "DbSupport.h"
#include "support/ProgramFolder.h"
#include "support/Shots.h"
#include "support/TestMain.h"
#include "platform/dao/Dao.h"
#include "tools/mkmedia/Gen3Media.h"

using namespace testsupport;

namespace {

// Each path is rebuilt from buildDir() on every call; shippedDatabase() is the generation-2 file,
// opened by the checks that apply to that generation only.
QString share() { return buildDir() + QStringLiteral("/share"); }
QString qv2() { return share() + QStringLiteral("/QV2.mdb"); }
QString shippedDatabase() { return qv2(); }
QString qv3() { return share() + QStringLiteral("/QV3.mdb"); }
QString qv3a() { return share() + QStringLiteral("/QV3A.mdb"); }

// What a row position of a generation-3 layout stands for.
enum class Kind { Text, Photo, Title, Box, Weather, Background, Scrolling, Colour, Decoration, News };

// The ranges are tested in order and the first match wins: 0-31 and 75-82 are counter texts
// (counters 1-8, then 9-10), 32-39, 83 and 84 are photos, and every position no branch names, 44,
// 46, 85 and 87 among them, ends as Box. Example: 80 lies in 75-82 and is Text; 84 is Photo.
Kind kindOf(int position)
{
    if (position <= 31 || (position >= 75 && position <= 82))
        return Kind::Text;
    if ((position >= 32 && position <= 39) || position == 83 || position == 84)
        return Kind::Photo;
    if (position >= 40 && position <= 43)
        return Kind::Title;
    if (position == 45)
        return Kind::Weather;
    if (position == 47)
        return Kind::Background;
    if (position == 48)
        return Kind::Scrolling;
    if (position == 49)
        return Kind::Colour;
    if (position >= 50 && position <= 74)
        return Kind::Decoration;
    if (position == 86)
        return Kind::News;
    return Kind::Box;   // 44 slideshow, 46 video, 85 TV news, 87 YouTube
}

// Title and scrolling rows carry the same font, colour and alignment fields as the counter texts,
// so the style checks and the fit check treat the three kinds alike.
bool isTextRow(int position)
{
    const Kind k = kindOf(position);
    return k == Kind::Text || k == Kind::Title || k == Kind::Scrolling;
}

// Every element the screen shows, decorations included; not the background picture and colour.
bool isScreenElement(int position)
{
    // Only the two full-screen rows, 47 (picture) and 49 (colour), are left out; hidden rows stay
    // in, so every caller tests visible() itself.
    const Kind k = kindOf(position);
    return k != Kind::Background && k != Kind::Colour;
}

// Counter k's rows: texts (j = 0 number, 1 counter name, 2 operator name, 3 state) and photo.
int textRow(int k, int j) { return k <= 8 ? 4 * (k - 1) + j : 75 + 4 * (k - 9) + j; }
// Counters 1-8 use the first row blocks and 9-10 the later ones: textRow(3, 2) = 4*2+2 = 10 and
// textRow(10, 3) = 75+4+3 = 82; photoRow(1) = 32, photoRow(8) = 39, photoRow(9) = 83, photoRow(10)
// = 84, the same ranges kindOf gives Text and Photo.
int photoRow(int k) { return k <= 8 ? 31 + k : 74 + k; }

QRectF rectOf(const Row& row)
{
    // Rows hold twips; dividing by 15 gives screen pixels, so a row 28800 wide and 16200 high
    // becomes 1920 x 1080, the canvas renderLayout draws on.
    return QRectF(row.left() / 15.0, row.top() / 15.0, row.width() / 15.0, row.height() / 15.0);
}

// A relative path as the shipped rows hold it, as a path under a folder.
QString underFolder(const QString& folder, const QString& relative)
{
    // The rows store Windows separators; the copy is needed because replace() works in place and
    // the argument is const. Example: folder /p with QV3Decorazioni\Cornici\stondata.gif gives
    // /p/QV3Decorazioni/Cornici/stondata.gif.
    return folder + QLatin1Char('/') + QString(relative).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// Indexed by a Decorazioni row's Tipo, which decorationRows holds to 1..3, so slot 0 is never used
// for a path.
const char* const kKindFolder[] = {nullptr, "Cornici", "Banner", "Elementi"};

// ---- WAV ----

struct Wav {
    // Set only once every header check has passed; while false, problem names the first check that
    // failed and rate and samples stay empty.
    bool valid = false;
    QString problem;
    // Samples per second from the fmt chunk; power() and peakOf() turn seconds into sample indices
    // by multiplying by it.
    int rate = 0;
    std::vector<qint16> samples;
};

// Accepts only the canonical 44-byte layout: RIFF header, a 16-byte fmt chunk, then the data chunk
// right after it, so a file with any other chunk in between fails the data-chunk check.
Wav readWav(const QByteArray& b)
{
    Wav w;
    const auto* d = reinterpret_cast<const uchar*>(b.constData());
    // At least 44 bytes must be present before any of the fixed offsets below is read.
    if (b.size() < 44 || !b.startsWith("RIFF") || b.mid(8, 8) != "WAVEfmt ") {
        w.problem = QStringLiteral("no RIFF/WAVE header");
        return w;
    }
    // Each branch reads a fixed offset, little-endian: the RIFF size must be the file size minus
    // 8, the format tag 1 means PCM, then one channel, 16 bits per sample and 2 bytes per block,
    // and the byte rate must be twice the sample rate, so 44100 needs 88200.
    if (qFromLittleEndian<quint32>(d + 4) != quint32(b.size() - 8))
        w.problem = QStringLiteral("RIFF size");
    else if (qFromLittleEndian<quint32>(d + 16) != 16 || qFromLittleEndian<quint16>(d + 20) != 1)
        w.problem = QStringLiteral("not plain PCM");
    else if (qFromLittleEndian<quint16>(d + 22) != 1 || qFromLittleEndian<quint16>(d + 34) != 16
             || qFromLittleEndian<quint16>(d + 32) != 2)
        w.problem = QStringLiteral("not 16-bit mono");
    else if (qFromLittleEndian<quint32>(d + 28) != 2 * qFromLittleEndian<quint32>(d + 24))
        w.problem = QStringLiteral("byte rate");
    else if (b.mid(36, 4) != "data" || qFromLittleEndian<quint32>(d + 40) != quint32(b.size() - 44))
        w.problem = QStringLiteral("data chunk");
    // Any failed check returns before a single sample is read, leaving valid false.
    if (!w.problem.isEmpty())
        return w;
    w.rate = int(qFromLittleEndian<quint32>(d + 24));
    // Every two bytes after the header form one signed sample; the i + 1 < size test drops a
    // trailing odd byte.
    for (qsizetype i = 44; i + 1 < b.size(); i += 2)
        w.samples.push_back(qFromLittleEndian<qint16>(d + i));
    w.valid = true;
    return w;
}

// Power of one frequency over a stretch of samples (Goertzel).
double power(const Wav& w, double from, double to, double frequency)
{
    // Goertzel recurrence: k = 2cos(2πf/rate), each sample moves the last two states along, and
    // the final sum is the squared magnitude of that one frequency; the callers only compare
    // results with each other, so the scale does not matter.
    const double k = 2 * std::cos(2 * M_PI * frequency / w.rate);
    double a = 0, b = 0;
    // Seconds become indices through the rate and the stretch is clipped to the samples present:
    // 0.02 s to 0.30 s at 44100 Hz covers samples 882 to 13229.
    for (int i = int(from * w.rate); i < int(to * w.rate) && i < int(w.samples.size()); ++i) {
        const double c = w.samples[size_t(i)] + k * a - b;
        b = a;
        a = c;
    }
    return a * a + b * b - k * a * b;
}

double peakOf(const Wav& w, double from, double to)
{
    // Largest absolute sample in the stretch over full scale, so a peak of 16384 gives 0.5; an
    // empty stretch gives 0.
    int peak = 0;
    for (int i = int(from * w.rate); i < int(to * w.rate) && i < int(w.samples.size()); ++i)
        peak = std::max(peak, std::abs(int(w.samples[size_t(i)])));
    return peak / 32768.0;
}

// ---- GIF ----

// Decodes the one image of a GIF file strictly, as the format describes it: the LZW codes must
// widen exactly when the table grows, and the end code must come right after the last pixel.
// Returns the palette indices, or an empty list with `problem` set.
std::vector<int> strictGifIndices(const QByteArray& file, QString& problem)
{
    const auto* b = reinterpret_cast<const uchar*>(file.constData());
    const qsizetype size = file.size();
    // Parsing starts after the 6-byte signature and the 7-byte logical screen descriptor.
    qsizetype at = 13;
    if (size < 13 || !file.startsWith("GIF89a")) {
        problem = QStringLiteral("no GIF89a header");
        return {};
    }
    // Width and height come from the logical screen descriptor, little-endian; their product is
    // the pixel count the decoded codes must fill at the end.
    const int width = b[6] | b[7] << 8, height = b[8] | b[9] << 8;
    // With the global-colour-table flag set, the table holds 2^(n+1) entries of three bytes, n
    // being the low three bits of the flags: n = 7 skips 256 entries, 768 bytes.
    if (b[10] & 0x80)
        at += 3 * (2 << (b[10] & 7));
    // Each extension is 0x21, a label byte, then sub-blocks of a length byte and that many bytes,
    // closed by a zero length; the loop skips every extension, the graphic control one included.
    while (at < size && b[at] == 0x21) {          // extensions
        at += 2;
        while (at < size && b[at])
            at += b[at] + 1;
        ++at;
    }
    // At least 11 bytes must remain from here: the 0x2C separator, nine descriptor bytes and the
    // minimum code size.
    if (at + 11 > size || b[at] != 0x2C) {
        problem = QStringLiteral("no image descriptor");
        return {};
    }
    // Steps over separator, position, size and flags straight to the LZW minimum code size.
    at += 10;
    const int minimum = b[at++];
    QByteArray data;
    // The image data is a chain of sub-blocks; their payloads are joined into one bit stream for
    // the decoder.
    while (at < size && b[at]) {
        data.append(file.mid(at + 1, b[at]));
        at += b[at] + 1;
    }
    // at now stands on the zero-length terminator of the data, so the trailer byte 0x3B must come
    // right after it.
    if (at + 1 >= size || b[at + 1] != 0x3B) {
        problem = QStringLiteral("no trailer");
        return {};
    }
    // With minimum code size m the first 2^m codes are pixels, then come clear and end: m = 8
    // gives clear 256 and end 257.
    const int clear = 1 << minimum, end = clear + 1;
    qsizetype bit = 0;
    const qsizetype bits = data.size() * 8;
    // Codes are packed least significant bit first across byte boundaries; bit counts through the
    // whole joined stream.
    const auto read = [&](int n) {
        int v = 0;
        for (int i = 0; i < n; ++i, ++bit)
            v |= ((uchar(data[bit / 8]) >> (bit % 8)) & 1) << i;
        return v;
    };
    std::vector<std::vector<int>> table;
    int codeSize = minimum + 1;
    std::vector<int> previous, out;
    // After a clear the table is the pixel codes plus two empty slots for clear and end, codes are
    // again m + 1 bits wide, and there is no previous string, so the next code adds no entry.
    const auto reset = [&] {
        table.assign(size_t(end + 1), {});
        for (int i = 0; i < clear; ++i)
            table[size_t(i)] = {i};
        codeSize = minimum + 1;
        previous.clear();
    };
    reset();
    for (;;) {
        // A code that would need bits past the stream means the end code was never reached; the
        // message counts the pixels decoded so far.
        if (bit + codeSize > bits) {
            problem = QStringLiteral("the codes run past the data after %1 pixels").arg(out.size());
            return {};
        }
        const int code = read(codeSize);
        if (code == clear) {
            reset();
            continue;
        }
        if (code == end)
            break;
        std::vector<int> entry;
        // A stored code gives its string; the code just past the table is the string not yet
        // stored, the previous string plus its own first pixel; every other code, an empty slot
        // such as clear's or end's included, is refused.
        if (code < int(table.size()) && !table[size_t(code)].empty())
            entry = table[size_t(code)];
        else if (code == int(table.size()) && !previous.empty()) {
            entry = previous;
            entry.push_back(previous.front());
        } else {
            problem = QStringLiteral("code %1 unknown after %2 pixels").arg(code).arg(out.size());
            return {};
        }
        out.insert(out.end(), entry.begin(), entry.end());
        // Every code after the first adds previous plus the first pixel of the current string, up
        // to 4096 entries. The width grows the moment the table size reaches 2^codeSize: with m =
        // 2 codes start at 3 bits and the table at 6 entries, and the second added entry makes 8,
        // so the next code is read with 4 bits.
        if (!previous.empty() && table.size() < 4096) {
            previous.push_back(entry.front());
            table.push_back(previous);
            if (int(table.size()) == (1 << codeSize) && codeSize < 12)
                ++codeSize;
        }
        previous = entry;
    }
    // After the end code the pixels must fill the screen size exactly, and less than one byte of
    // the stream may remain: a whole spare byte means the end code came before the data's end.
    if (qsizetype(out.size()) != qsizetype(width) * height)
        problem = QStringLiteral("%1 pixels for %2").arg(out.size()).arg(width * height);
    else if (bits - bit >= 8)
        problem = QStringLiteral("%1 bits after the end code").arg(bits - bit);
    return problem.isEmpty() ? out : std::vector<int>{};
}

// ---- drawing a layout as the screen shows it ----

QColor fromBgr(const QVariant& v)
{
    // The stored colour keeps red in the low byte and blue in the third, so 0x0000FF is red and
    // 0xFF0000 blue; anything above 24 bits is dropped.
    const quint32 c = quint32(v.toLongLong());
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

QFont fontOf(const Row& row)
{
    // DimFont is in points; with 20 twips per point and 15 twips per pixel the pixel size is
    // points * 20 / 15, so 12 points become 16 pixels. Bold and italic are on only for the stored
    // True, -1.
    QFont f(row.text("NomeFont"));
    f.setPixelSize(int(std::lround(row.field.value(QStringLiteral("DimFont")).toDouble() * 20.0 / 15.0)));
    f.setBold(row.field.value(QStringLiteral("FontBold")).toLongLong() == -1);
    f.setItalic(row.field.value(QStringLiteral("FontItalic")).toLongLong() == -1);
    return f;
}

int alignmentOf(const Row& row)
{
    // Any value other than 1 and 2 aligns left; every text is centred vertically.
    switch (row.field.value(QStringLiteral("Allineamento")).toInt()) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// The base layout over its background picture, with the demo photos and a slide in its boxes and
// the texts in their style: what the editor shows of the base layout.
QImage renderLayout(const QList<Row>& rows, const QString& folder)
{
    // The canvas is the whole 1920 x 1080 screen filled first with row 49's colour, the background
    // colour row, so rows must hold at least 50 entries.
    QImage screen(1920, 1080, QImage::Format_RGB32);
    screen.fill(fromBgr(rows.at(49).field.value(QStringLiteral("ColoreSfondo"))));
    QPainter p(&screen);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The background picture goes down first and the elements follow in row order, so a later row
    // paints over an earlier one.
    p.drawImage(QRect(0, 0, 1920, 1080), QImage(folder + QStringLiteral("/QV3SfondiHD/FH_grigio_8post_.jpg")));
    // The first demo slide is loaded once and drawn into the slideshow box.
    const QImage slide(folder + QStringLiteral("/Demo/Foto/foto01.jpg"));
    for (const Row& row : rows) {
        // Hidden rows and the two background rows are skipped; weather, news, decorations and the
        // boxes other than the slideshow reach the default branch and are not drawn.
        if (!row.visible() || !isScreenElement(row.position))
            continue;
        const QRectF r = rectOf(row);
        switch (kindOf(row.position)) {
        case Kind::Photo: {
            // Photo rows 32-39 belong to counters 1-8 and rows 83-84 to counters 9-10, so the demo
            // operator picture number is the counter number; a picture that does not load leaves
            // the box to the background.
            const int k = row.position <= 39 ? row.position - 31 : row.position - 74;
            const QImage photo(folder + QStringLiteral("/Demo/Operatori/operatore%1.jpg").arg(k));
            if (!photo.isNull())
                p.drawImage(r, photo);
            break;
        }
        case Kind::Box:
            if (row.position == 44)
                p.drawImage(r, slide);
            break;
        case Kind::Text:
        case Kind::Title:
        case Kind::Scrolling: {
            // The box is filled with its back colour only when the row is not marked transparent
            // (True, -1).
            if (row.field.value(QStringLiteral("SfondoTestoTrasparente")).toLongLong() != -1)
                p.fillRect(r, fromBgr(row.field.value(QStringLiteral("ColoreSfondo"))));
            QString text = row.text("Testo");
            // The scrolling row shows a fixed sample sentence in place of its stored text.
            if (row.position == 48)
                text = QStringLiteral("Benvenuti! Gli sportelli sono aperti dal lunedì al venerdì dalle 8:30 alle 12:30");
            p.setFont(fontOf(row));
            p.setPen(fromBgr(row.field.value(QStringLiteral("ColoreTesto"))));
            // Six pixels of inset on each side; baseLayoutTextsFitTheirBoxes requires each text to
            // leave these 12 pixels free.
            p.drawText(r.adjusted(6, 0, -6, 0), alignmentOf(row), text);
            break;
        }
        default:
            break;
        }
    }
    return screen;
}

void saveShot(const QImage& image, const QString& name)
{
    // Returns without saving when no shots folder is set, so the picture is a by-product and never
    // a condition of any test.
    const QString dir = testsupport::shotsFolder();
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    image.save(dir + QLatin1Char('/') + name);
}

// Gray level, 0 black to 255 white, of the pixel nearest the point.
int gray(const QImage& img, QPointF at) { return qGray(img.pixel(at.toPoint())); }

} // namespace

// Each private slot is one QtTest test; a slot with a _data twin runs once per data row, named
// after the database or case. The checks that change a database or run a tool work on a copy in a
// ProgramFolder or a temporary directory, never on the built files.
class ShippedDatabaseTest : public QObject {
    Q_OBJECT
private slots:
    // The files and their tables.
    void initTestCase();
    void tablesAndFields_data();
    void tablesAndFields();
    void noOtherTables_data();
    void noOtherTables();
    void declaredTypesBelongToTheDaoVocabulary();
    void layoutTablesShareOneDefinition_data();
    void layoutTablesShareOneDefinition();
    void rowCounts_data();
    void rowCounts();
    void yesNoFieldsHoldTrueOrFalse();
    void yesNoFieldsRefuseOne_data();
    void yesNoFieldsRefuseOne();
    void namesAreUniqueWithoutRegardToCase_data();
    void namesAreUniqueWithoutRegardToCase();
    void filesAreRollbackJournalDatabases_data();
    void filesAreRollbackJournalDatabases();

    // The fixed rows.
    void settingsRecordOfQV2();
    void settingsRecordsOfQV3();
    void layoutDescriptions_data();
    void layoutDescriptions();
    void townList();
    void decorationRows();

    // The layouts.
    void layoutRowsInElementOrderOfQV2();
    void layoutRowsInElementOrderOfQV3();
    void userLayoutsStartAsTheBaseLayout_data();
    void userLayoutsStartAsTheBaseLayout();
    void noNullWhereTheDisplayReadsWithoutTest_data();
    void noNullWhereTheDisplayReadsWithoutTest();
    void noNullWhereTheEditorNeedsAValue();
    void textStylesAreUsable_data();
    void textStylesAreUsable();
    void baseLayoutShowsTenCounters();
    void baseLayoutFitsTheScreen_data();
    void baseLayoutFitsTheScreen();
    void baseLayoutElementsDoNotOverlap_data();
    void baseLayoutElementsDoNotOverlap();
    void baseLayoutHiddenElements();
    void baseLayoutTextsFitTheirBoxes();

    // The files the rows name.
    void shippedFilesExist();
    void decorationPicturesAreGifs();
    void roundedFrameIsAFrame();
    void gifEncoderRoundTrips_data();
    void gifEncoderRoundTrips();
    void gifEncoderEndsRightAtEveryLength();
    void chimes_data();
    void chimes();
    void editorBackgroundLinesUpWithTheBaseLayout();
    void callPanelBackgrounds();
    void logo();
    void mediaAreTheSameOnEveryRun();

    // Through the programs' own database layer, the sqlite3 tool and mkdb.
    void theSqliteToolWritesTheFile();
    void daoReadsAndWrites();
    void sqlite3ToolReadsAndWrites_data();
    void sqlite3ToolReadsAndWrites();
    void mkdbReplacesTheOutputFile();
    void mkdbReportsTheFailingLineAndLeavesNoFile();

    // The program folders scripts/prepare-folder lays out.
    void prepareFolderDemoData_data();
    void prepareFolderDemoData();
    void prepareFolderKeepsAnExistingDatabase();
    void prepareFolderLaysOutQuevset3_data();
    void prepareFolderLaysOutQuevset3();
    void prepareFolderKeepsExistingGeneration3Databases();
};

// Failing here stops the whole run, so an unset build folder or an unbuilt file gives one clear
// message rather than a failure in every test.
void ShippedDatabaseTest::initTestCase()
{
    QVERIFY2(!buildDir().isEmpty(), "QUEVORA_BUILD_DIR is not set");
    for (const QString& file : {qv2(), qv3(), qv3a()})
        QVERIFY2(QFile::exists(file), qPrintable(file + " was not built"));
}

// Every table with every field the programs read or write, in each spelling a program uses, and
// the kind of value it must hold: "yesno", "whole" (16/32-bit), "number" (any numeric type), "text"
// or "key" (AutoNumber); a generation-2 field without a kind is only read.
void ShippedDatabaseTest::tablesAndFields_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("fields");   // "name kind", or "name"

    const QString v2 = QStringLiteral("QV2.mdb"), v3 = QStringLiteral("QV3.mdb"), v3a = QStringLiteral("QV3A.mdb");
    // Returns the new data row so each call can stream its field list after database and table;
    // the row name is database plus table, so the lower-case table names get rows of their own.
    const auto row = [](const QString& database, const QString& table) -> QTestData& {
        return QTest::addRow("%s %s", qPrintable(database), qPrintable(table)) << database << table;
    };

    // Generation 2: every spelling a program uses (the engine matches names without regard to case).
    row(v2, QStringLiteral("Configurazione")) << QStringList{
        "MisuraFormWH", "misuraformWH", "MisuraFormLeft", "MisuraFormTop", "qualelayout", "meteo", "Meteo",
        "MeteoCode", "meteocode", "playlistFoto", "PlayListFoto", "playlistVideo", "PlayListVideo", "tempo", "Tempo",
        "tempochiamata", "TempoChiamata", "avviso", "Avviso", "StringaScorrevole", "dindon", "DinDon",
        "cartellamp3", "cartellaMP3", "CartellaMP3", "NumerazioneSingola"};
    // The same table under a lower-case name: the reads pass only if the engine resolves table
    // names without regard to case.
    row(v2, QStringLiteral("configurazione")) << QStringList{"qualelayout", "NumerazioneSingola"};
    row(v2, QStringLiteral("PostazioneUtente")) << QStringList{
        "Posto1ID", "Posto2ID", "Posto3ID", "Posto4ID", "Posto5ID", "Posto6ID", "Posto7ID", "Posto8ID"};
    row(v2, QStringLiteral("Utenti")) << QStringList{
        "ID", "nominativo", "Nominativo", "percorsofoto", "PercorsoFoto"};
    row(v2, QStringLiteral("utenti")) << QStringList{"nominativo"};
    row(v2, QStringLiteral("Radio")) << QStringList{
        "nomeradio", "NomeRadio", "NOmeRadio", "PercorsoURL", "percorsourl", "PercorsoUrl"};
    row(v2, QStringLiteral("radio")) << QStringList{"NomeRadio"};
    row(v2, QStringLiteral("DinDon")) << QStringList{"dindon"};
    row(v2, QStringLiteral("ComuniMeteo")) << QStringList{
        "Codice", "Comune", "comune", "Provincia", "Regione"};
    row(v2, QStringLiteral("DescrizioneLayout")) << QStringList{
        "LayoutNome", "LayoutDescrizione"};
    row(v2, QStringLiteral("versione")) << QStringList{"numero", "data"};
    // Generation-2 layout tables are read with the declared fields plus the lower-case spellings
    // some readers use; no kind is given, so only the read is checked.
    for (const auto& table : kLayoutTables)
        row(v2, table) << (kLayoutFields + QStringList{"top", "left", "testo", "visibile", "percorsoimmagine"});

    // Generation 3.
    row(v3, QStringLiteral("Configurazione")) << QStringList{
        "MisuraFormWH whole", "misuraformWH whole", "MisuraFormLeft number", "MisuraFormTop number",
        "qualelayout whole", "meteo text", "Meteo text", "MeteoCode text", "meteocode text",
        "playlistFoto text", "PlayListFoto text", "playlistVideo text", "PlayListVideo text",
        "tempo number", "Tempo number", "tempochiamata number", "TempoChiamata number", "avviso yesno",
        "Avviso yesno", "StringaScorrevole text", "dindon text", "DinDon text", "cartellamp3 text",
        "cartellaMP3 text", "CartellaMP3 text", "NovantanoveSingle yesno", "NovantanoveStandard yesno",
        "plyt text"};
    row(v3, QStringLiteral("configurazione")) << QStringList{"qualelayout whole"};
    row(v3, QStringLiteral("Avviso")) << QStringList{"FontBold yesno", "Tipo whole"};
    row(v3, QStringLiteral("DinDon")) << QStringList{"dindon text"};
    // Seat fields Posto1SS to Posto10SS, one per counter of generation 3.
    QStringList seats;
    for (int k = 1; k <= 10; ++k)
        seats << QStringLiteral("Posto%1SS text").arg(k);
    row(v3, QStringLiteral("PostazioneUtente")) << seats;
    row(v3, QStringLiteral("Utenti")) << QStringList{
        "ID key", "nominativo text", "Nominativo text", "percorsofoto text", "PercorsoFoto text"};
    row(v3, QStringLiteral("utenti")) << QStringList{"nominativo text"};
    row(v3, QStringLiteral("Radio")) << QStringList{
        "nomeradio text", "NomeRadio text", "NOmeRadio text", "PercorsoURL text", "percorsourl text", "PercorsoUrl text"};
    row(v3, QStringLiteral("radio")) << QStringList{"NomeRadio text"};
    row(v3, QStringLiteral("ComuniMeteo")) << QStringList{
        "Codice text", "Comune text", "comune text", "Provincia text", "Regione text"};
    row(v3, QStringLiteral("Decorazioni")) << QStringList{
        "ID key", "File text", "file text", "Tipo whole", "tipo whole"};
    row(v3, QStringLiteral("VideoYT")) << QStringList{"Titolo text", "Url text"};
    row(v3, QStringLiteral("DescrizioneLayout")) << QStringList{
        "LayoutNome text", "LayoutDescrizione text"};
    // One list for all eleven layout tables, since they share one definition.
    const QStringList layout = {
        "DescCampo text", "Top number", "top number", "Left number", "left number", "Testo text", "testo text",
        "NomeFont text", "DimFont number", "FontBold yesno", "FontItalic yesno", "ColoreSfondo whole",
        "ColoreTesto whole", "Allineamento whole", "Altezza number", "Larghezza number", "Visibile yesno",
        "visibile yesno", "PercorsoImmagine text", "percorsoimmagine text", "SfondoTestoTrasparente yesno"};
    for (const auto& table : kLayoutTables)
        row(v3, table) << layout;
    row(v3a, QStringLiteral("TG")) << QStringList{"NomeTG text", "PercorsoURL text", "percorsourl text"};
    row(v3a, QStringLiteral("BGImages")) << QStringList{
        "Immagine1024 text", "Immagine1366 text", "Immagine1920 text"};
}

void ShippedDatabaseTest::tablesAndFields()
{
    QFETCH(QString, database);
    QFETCH(QString, table);
    QFETCH(QStringList, fields);
    const Db db(share() + QLatin1Char('/') + database);
    // Keys are lower-cased because the field list spells names in several cases while columns()
    // reports them as declared.
    QMap<QString, QString> declared;   // lower-case name -> declared type
    for (const auto& [name, type] : db.columns(table))
        declared.insert(name.toLower(), type);
    // An empty column list means no table answers to this name in any case.
    QVERIFY2(!declared.isEmpty(), qPrintable(table + " is missing"));
    // The CREATE text is used only by the key kind; COLLATE NOCASE finds it whatever case the data
    // row spells the table in.
    const QString sql = db.value(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = '%1' COLLATE NOCASE").arg(table)).toString();
    for (const auto& entry : fields) {
        const QString name = entry.section(QLatin1Char(' '), 0, 0);
        const QString kind = entry.section(QLatin1Char(' '), 1, 1);
        // The query the programs' own reads come down to.
        QString error;
        // Db::rows throws when the statement cannot run; its message becomes the failure text.
        try {
            db.rows(QStringLiteral("SELECT \"%1\" FROM \"%2\"").arg(name, table));
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // A field with no kind is only read, so the type check is skipped.
        if (kind.isEmpty())
            continue;
        const QString type = declared.value(name.toLower());
        bool usable = false;
        // Allowed declared types per kind: whole takes SHORT or LONG, number adds SINGLE and
        // DOUBLE, text takes LONGTEXT or TEXT(n) such as TEXT(50), and key needs INTEGER declared
        // as an autoincrementing primary key in the table's CREATE text.
        if (kind == QLatin1String("yesno"))
            usable = type == QLatin1String("YESNO");
        else if (kind == QLatin1String("whole"))
            usable = type == QLatin1String("SHORT") || type == QLatin1String("LONG");
        else if (kind == QLatin1String("number"))
            usable = QStringList{"SHORT", "LONG", "SINGLE", "DOUBLE"}.contains(type);
        else if (kind == QLatin1String("text"))
            usable = type == QLatin1String("LONGTEXT") || QRegularExpression(QStringLiteral("^TEXT\\(\\d+\\)$")).match(type).hasMatch();
        else if (kind == QLatin1String("key"))
            usable = type == QLatin1String("INTEGER")
                && sql.contains(QRegularExpression(QStringLiteral("\\b%1\\s+INTEGER PRIMARY KEY AUTOINCREMENT").arg(name), QRegularExpression::CaseInsensitiveOption));
        QVERIFY2(usable, qPrintable(QStringLiteral("%1.%2 is declared %3, wanted %4").arg(table, name, type, kind)));
    }
}

// Each file holds its tables and no other; every column has a type of the database layer's
// vocabulary, and every collation is one the sqlite3 tool knows.
void ShippedDatabaseTest::noOtherTables_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QStringList>("tables");
    // Both expected and found names are sorted, so the comparison ignores the order of tables in
    // the file.
    QStringList v3 = {"Avviso", "ComuniMeteo", "Configurazione", "Decorazioni", "DescrizioneLayout", "DinDon",
                      "PostazioneUtente", "Radio", "Utenti", "VideoYT"};
    v3 << kLayoutTables;
    v3.sort();
    QTest::newRow("QV3.mdb") << QStringLiteral("QV3.mdb") << v3;
    QTest::newRow("QV3A.mdb") << QStringLiteral("QV3A.mdb") << QStringList{"BGImages", "TG"};
}

void ShippedDatabaseTest::noOtherTables()
{
    QFETCH(QString, database);
    QFETCH(QStringList, tables);
    const Db db(share() + QLatin1Char('/') + database);
    QStringList names = db.tables();
    names.sort();
    QCOMPARE(names, tables);
    // Generation 3's vocabulary admits a bare INTEGER, which tablesAndFields limits to the key
    // columns it names.
    const QRegularExpression vocabulary(QStringLiteral("^(YESNO|SHORT|LONG|SINGLE|DOUBLE|DATETIME|LONGTEXT|TEXT\\(\\d+\\)|INTEGER)$"));
    for (const auto& table : names)
        for (const auto& [column, type] : db.columns(table))
            QVERIFY2(vocabulary.match(type).hasMatch(), qPrintable(table + "." + column + " is declared " + type));
    // Every COLLATE clause in every stored statement must name one of SQLite's three built-in
    // collations, so any sqlite3 build can read and write the schema.
    const QRegularExpression collate(QStringLiteral("COLLATE\\s+(\\w+)"), QRegularExpression::CaseInsensitiveOption);
    for (const auto& row : db.rows(QStringLiteral("SELECT sql FROM sqlite_master WHERE sql IS NOT NULL"))) {
        auto it = collate.globalMatch(row.at(0).toString());
        while (it.hasNext()) {
            const QString name = it.next().captured(1).toUpper();
            QVERIFY2(name == "NOCASE" || name == "BINARY" || name == "RTRIM", qPrintable(row.at(0).toString()));
        }
    }
}

void ShippedDatabaseTest::declaredTypesBelongToTheDaoVocabulary()
{
    // Counterpart of noOtherTables for QV2: eight plain tables plus the eleven layout tables, 19
    // in all.
    const Db db(shippedDatabase());
    const QRegularExpression vocabulary(QStringLiteral("^(YESNO|SHORT|LONG|SINGLE|DOUBLE|DATETIME|LONGTEXT|TEXT\\(\\d+\\))$"));
    const auto tables = db.rows(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
    QCOMPARE(tables.size(), 8 + kLayoutTables.size());
    for (const auto& table : tables) {
        const QString name = table.at(0).toString();
        const QString sql = table.at(1).toString();
        for (const auto& [column, type] : db.columns(name)) {
            // A bare INTEGER passes only for the column declared INTEGER PRIMARY KEY
            // AUTOINCREMENT; every other column must use the vocabulary above, which has no
            // INTEGER.
            if (type == QLatin1String("INTEGER")) {
                // Only the AutoNumber key of a table may be a bare INTEGER.
                QVERIFY2(sql.contains(QRegularExpression(QStringLiteral("\\b%1\\s+INTEGER PRIMARY KEY AUTOINCREMENT").arg(column))),
                         qPrintable(name + "." + column));
                continue;
            }
            QVERIFY2(vocabulary.match(type).hasMatch(), qPrintable(name + "." + column + " is declared " + type));
        }
    }
    // Collations the sqlite3 tool knows by itself only.
    const auto all = db.rows(QStringLiteral("SELECT sql FROM sqlite_master WHERE sql IS NOT NULL"));
    const QRegularExpression collate(QStringLiteral("COLLATE\\s+(\\w+)"), QRegularExpression::CaseInsensitiveOption);
    for (const auto& row : all) {
        auto it = collate.globalMatch(row.at(0).toString());
        while (it.hasNext()) {
            const QString name = it.next().captured(1).toUpper();
            QVERIFY2(name == "NOCASE" || name == "BINARY" || name == "RTRIM", qPrintable(row.at(0).toString()));
        }
    }
}

void ShippedDatabaseTest::layoutTablesShareOneDefinition_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("QV2.mdb") << qv2();
    QTest::newRow("QV3.mdb") << qv3();
}

// The eleven layout tables share one definition.
void ShippedDatabaseTest::layoutTablesShareOneDefinition()
{
    QFETCH(QString, path);
    const Db db(path);
    // LayoutBase's column names must be kLayoutFields in order, and each layout table must match
    // LayoutBase column by column in both name and declared type.
    const auto base = db.columns(QStringLiteral("LayoutBase"));
    QStringList names;
    for (const auto& column : base)
        names << column.first;
    QCOMPARE(names, kLayoutFields);
    for (const auto& table : kLayoutTables)
        QCOMPARE(db.columns(table), base);
}

void ShippedDatabaseTest::rowCounts_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("least");
    QTest::addColumn<int>("most");
    const QString v2 = QStringLiteral("QV2.mdb"), v3 = QStringLiteral("QV3.mdb"), v3a = QStringLiteral("QV3A.mdb");
    // Builds the count query for one fixed table name.
    const auto count = [](const char* table) { return QStringLiteral("SELECT count(*) FROM \"%1\"").arg(QLatin1String(table)); };

    // Generation 2.
    // Fixed rows.
    QTest::newRow("QV2.mdb Configurazione") << v2 << count("Configurazione") << 1 << 1;
    QTest::newRow("QV2.mdb PostazioneUtente") << v2 << count("PostazioneUtente") << 1 << 1;
    QTest::newRow("QV2.mdb versione") << v2 << count("versione") << 1 << 1;
    QTest::newRow("QV2.mdb DescrizioneLayout") << v2 << count("DescrizioneLayout") << 11 << 11;
    // Exactly 50 rows per generation-2 layout table and 88 per generation-3 one: the row position
    // is the element, so one extra or missing row shifts every later element.
    for (const auto& table : kLayoutTables)
        QTest::addRow("QV2.mdb %s", qPrintable(table)) << v2 << QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table) << 50 << 50;
    // Sample lists: enough to try every list window; one operator per counter.
    QTest::newRow("QV2.mdb Utenti") << v2 << count("Utenti") << 8 << 1000;
    QTest::newRow("QV2.mdb Radio") << v2 << count("Radio") << 2 << 1000;
    QTest::newRow("QV2.mdb DinDon") << v2 << count("DinDon") << 1 << 1000;
    QTest::newRow("QV2.mdb ComuniMeteo") << v2 << count("ComuniMeteo") << 15 << 100000;

    // Generation 3.
    // Fixed rows: exactly as many as the programs walk.
    QTest::newRow("QV3.mdb Configurazione") << v3 << count("Configurazione") << 1 << 1;
    QTest::newRow("QV3.mdb Avviso") << v3 << count("Avviso") << 1 << 1;
    QTest::newRow("QV3.mdb PostazioneUtente") << v3 << count("PostazioneUtente") << 1 << 1;
    QTest::newRow("QV3.mdb DescrizioneLayout") << v3 << count("DescrizioneLayout") << 11 << 11;
    for (const auto& table : kLayoutTables)
        QTest::addRow("QV3.mdb %s", qPrintable(table)) << v3 << QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table) << 88 << 88;
    QTest::newRow("QV3A.mdb TG") << v3a << count("TG") << 1 << 1;
    QTest::newRow("QV3A.mdb BGImages") << v3a << count("BGImages") << 1 << 1;
    // Lists: enough to try every list window.
    QTest::newRow("QV3.mdb Utenti") << v3 << count("Utenti") << 8 << 1000;
    QTest::newRow("QV3.mdb Radio") << v3 << count("Radio") << 2 << 1000;
    QTest::newRow("QV3.mdb DinDon") << v3 << count("DinDon") << 3 << 1000;
    QTest::newRow("QV3.mdb ComuniMeteo") << v3 << count("ComuniMeteo") << 300 << 100000;
    QTest::newRow("QV3.mdb VideoYT") << v3 << count("VideoYT") << 0 << 1000;
    for (int kind = 1; kind <= 3; ++kind)
        QTest::addRow("QV3.mdb Decorazioni of kind %d", kind) << v3 << QStringLiteral("SELECT count(*) FROM Decorazioni WHERE Tipo = %1").arg(kind) << 3 << 171;
}

void ShippedDatabaseTest::rowCounts()
{
    QFETCH(QString, database);
    QFETCH(QString, query);
    QFETCH(int, least);
    QFETCH(int, most);
    const Db db(share() + QLatin1Char('/') + database);
    // Both bounds are inclusive, so equal bounds ask for an exact count.
    const int count = db.value(query).toInt();
    QVERIFY2(count >= least && count <= most, qPrintable(QStringLiteral("%1 rows").arg(count)));
}

void ShippedDatabaseTest::yesNoFieldsHoldTrueOrFalse()
{
    const Db db(shippedDatabase());
    int checked = 0;
    const auto tables = db.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
    // QV2 only: every column declared YESNO, found by type rather than by name, must hold the
    // integer -1 or 0 in every row; the query returns the failing rows and the message shows the
    // first one's rowid and quoted value.
    for (const auto& table : tables) {
        const QString name = table.at(0).toString();
        for (const auto& [column, type] : db.columns(name)) {
            if (type != QLatin1String("YESNO"))
                continue;
            // The count guards against a type change hiding a field from the check: 2 + 4 * 11 =
            // 46 YESNO columns are expected.
            ++checked;
            const auto wrong = db.rows(QStringLiteral("SELECT rowid, quote(\"%1\") FROM \"%2\" WHERE \"%1\" IS NULL OR typeof(\"%1\") <> 'integer' OR \"%1\" NOT IN (-1, 0)")
                                           .arg(column, name));
            QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1.%2 row %3 holds %4")
                                                     .arg(name, column, wrong.value(0).value(0).toString(), wrong.value(0).value(1).toString())));
        }
    }
    // avviso and NumerazioneSingola, and four per layout table.
    QCOMPARE(checked, 2 + 4 * kLayoutTables.size());
}

void ShippedDatabaseTest::yesNoFieldsRefuseOne_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    for (const char* field : {"avviso", "NumerazioneSingola"})
        QTest::addRow("QV2.mdb Configurazione.%s", field) << QStringLiteral("QV2.mdb") << QStringLiteral("Configurazione") << QString::fromLatin1(field);
    for (const auto& table : kLayoutTables)
        for (const char* field : {"FontBold", "FontItalic", "Visibile", "SfondoTestoTrasparente"})
            QTest::addRow("QV2.mdb %s.%s", qPrintable(table), field) << QStringLiteral("QV2.mdb") << table << QString::fromLatin1(field);
    for (const char* field : {"avviso", "NovantanoveSingle", "NovantanoveStandard"})
        QTest::addRow("QV3.mdb Configurazione.%s", field) << QStringLiteral("QV3.mdb") << QStringLiteral("Configurazione") << QString::fromLatin1(field);
    QTest::newRow("QV3.mdb Avviso.FontBold") << QStringLiteral("QV3.mdb") << QStringLiteral("Avviso") << QStringLiteral("FontBold");
    // Generation 3 is sampled on the first, second and last layout tables only.
    for (const auto& table : {QStringLiteral("LayoutBase"), QStringLiteral("Layout1"), QStringLiteral("Layout10")})
        for (const char* field : {"FontBold", "FontItalic", "Visibile", "SfondoTestoTrasparente"})
            QTest::addRow("QV3.mdb %s.%s", qPrintable(table), field) << QStringLiteral("QV3.mdb") << table << QString::fromLatin1(field);
}

// Every reader compares a Yes/No field with True (-1): a stray 1 is refused, and every shipped
// value is -1 or 0.
void ShippedDatabaseTest::yesNoFieldsRefuseOne()
{
    QFETCH(QString, database);
    QFETCH(QString, table);
    QFETCH(QString, field);
    // The updates below change every row of the table, so they run on a copy held by the
    // ProgramFolder.
    ProgramFolder folder;
    const QString path = folder.addShipped(database);
    Db db(path, false);
    const auto wrong = db.rows(QStringLiteral("SELECT rowid FROM \"%1\" WHERE \"%2\" IS NULL OR typeof(\"%2\") <> 'integer' OR \"%2\" NOT IN (-1, 0)").arg(table, field));
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("row %1").arg(wrong.value(0).value(0).toInt())));
    // Setting 1 must fail on a CHECK constraint, while -1 and 0 must go through, which shows the
    // constraint refuses exactly the stray value.
    QVERIFY(db.exec(QStringLiteral("UPDATE \"%1\" SET \"%2\" = 1").arg(table, field)).contains(QLatin1String("CHECK constraint failed")));
    QCOMPARE(db.exec(QStringLiteral("UPDATE \"%1\" SET \"%2\" = -1").arg(table, field)), QString());
    QCOMPARE(db.exec(QStringLiteral("UPDATE \"%1\" SET \"%2\" = 0").arg(table, field)), QString());
}

void ShippedDatabaseTest::namesAreUniqueWithoutRegardToCase_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("secondField");
    QTest::addColumn<QString>("existing");   // a row to add first, when the table ships empty
    // existing is filled only for VideoYT, which may ship with no rows and needs one to duplicate.
    for (const char* database : {"QV2.mdb", "QV3.mdb"}) {
        QTest::addRow("%s Utenti", database) << QString::fromLatin1(database) << QStringLiteral("Utenti") << QStringLiteral("nominativo")
                                             << QStringLiteral("percorsofoto") << QString();
        QTest::addRow("%s Radio", database) << QString::fromLatin1(database) << QStringLiteral("Radio") << QStringLiteral("nomeradio") << QStringLiteral("PercorsoURL") << QString();
    }
    QTest::newRow("QV3.mdb VideoYT") << QStringLiteral("QV3.mdb") << QStringLiteral("VideoYT") << QStringLiteral("Titolo") << QStringLiteral("Url") << QStringLiteral("MUSICA RILASSANTE");
}

void ShippedDatabaseTest::namesAreUniqueWithoutRegardToCase()
{
    QFETCH(QString, database);
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QString, secondField);
    QFETCH(QString, existing);
    ProgramFolder folder;
    const QString path = folder.addShipped(database);
    Db db(path, false);
    // arg() with three strings fills %1 to %3 and leaves %4, which each insert below fills with
    // the name under test; the second field always gets 'x'.
    const QString insert = QStringLiteral("INSERT INTO \"%1\" (\"%2\", \"%3\") VALUES ('%4', 'x')").arg(table, field, secondField);
    if (!existing.isEmpty())
        QCOMPARE(db.exec(insert.arg(existing)), QString());
    // The first stored name is the one to duplicate, whether it shipped or was just added.
    existing = db.value(QStringLiteral("SELECT \"%1\" FROM \"%2\" ORDER BY rowid LIMIT 1").arg(field, table)).toString();
    QVERIFY(!existing.isEmpty());
    // Exact, upper-case and lower-case copies must each hit the UNIQUE constraint, so the name's
    // uniqueness ignores case; the name plus " bis" must go in, showing the insert is otherwise
    // valid.
    QVERIFY(db.exec(insert.arg(existing)).contains(QLatin1String("UNIQUE constraint failed")));
    QVERIFY(db.exec(insert.arg(existing.toUpper())).contains(QLatin1String("UNIQUE constraint failed")));
    QVERIFY(db.exec(insert.arg(existing.toLower())).contains(QLatin1String("UNIQUE constraint failed")));
    QCOMPARE(db.exec(insert.arg(existing + QStringLiteral(" bis"))), QString());
}

void ShippedDatabaseTest::filesAreRollbackJournalDatabases_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("QV2.mdb") << qv2();
    QTest::newRow("QV3.mdb") << qv3();
    QTest::newRow("QV3A.mdb") << qv3a();
}

void ShippedDatabaseTest::filesAreRollbackJournalDatabases()
{
    QFETCH(QString, path);
    // The first 100 bytes are the SQLite header: the format string, then at bytes 18 and 19 the
    // write and read versions.
    const QByteArray header = readAll(path).left(100);
    QVERIFY(header.startsWith("SQLite format 3"));
    // File format write/read versions: 1 = rollback journal, 2 = WAL.
    QCOMPARE(int(header.at(18)), 1);
    QCOMPARE(int(header.at(19)), 1);
    // No journal or WAL file may lie beside the database.
    QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
    QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
    const Db db(path);
    // A full integrity check returns the single row "ok" on a sound file.
    QCOMPARE(db.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

void ShippedDatabaseTest::settingsRecordOfQV2()
{
    const Db db(shippedDatabase());
    // The ten fields are reached by index below: 0-2 the window's size choice and place, 3 the
    // layout, 4 and 5 the two times, 6 the scrolling text, 7-9 the folder-dependent paths.
    const auto row = db.rows(QStringLiteral("SELECT MisuraFormWH, MisuraFormLeft, MisuraFormTop, qualelayout, tempo, tempochiamata, "
                                            "StringaScorrevole, dindon, playlistFoto, playlistVideo FROM Configurazione")).value(0);
    QCOMPARE(row.size(), 10);
    // Fields the display server reads without a Null test hold a value.
    for (int i = 0; i < 4; ++i)
        QVERIFY2(!row.at(i).isNull(), qPrintable(QString::number(i)));
    // MisuraFormWH is one of the three size choices 1 to 3.
    QVERIFY(row.at(0).toInt() >= 1 && row.at(0).toInt() <= 3);
    QCOMPARE(row.at(3).toInt(), 99);  // a shipped file shows LayoutBase
    // tempo must be at least 1000 and tempochiamata between 1000 and 60000.
    QVERIFY(row.at(4).toDouble() >= 1000);
    QVERIFY(row.at(5).toDouble() >= 1000 && row.at(5).toDouble() <= 60000);
    QVERIFY(!row.at(6).toString().trimmed().isEmpty());
    // Folder-dependent paths are left to the folder's set-up (Null = the program folder's chime).
    QVERIFY(row.at(7).isNull());
    QVERIFY(row.at(8).isNull());
    QVERIFY(row.at(9).isNull());

    // SELECT * gives one value per seat column, Posto1ID to Posto8ID.
    const auto seats = db.rows(QStringLiteral("SELECT * FROM PostazioneUtente")).value(0);
    QCOMPARE(seats.size(), 8);
    for (const auto& seat : seats)
        QCOMPARE(seat.toInt(), 0);  // no counter has an operator before the desk assigns one

    // The single version row must name both a number and a date.
    const auto version = db.rows(QStringLiteral("SELECT numero, data FROM versione")).value(0);
    QCOMPARE(version.size(), 2);
    QVERIFY(!version.at(0).toString().isEmpty());
    QVERIFY(!version.at(1).toString().isEmpty());
}

void ShippedDatabaseTest::settingsRecordsOfQV3()
{
    const Db db(qv3());
    // Eleven fields by index: 0-2 size and place, 3 layout, 4-5 times, 6 the pop-up switch, 7
    // scrolling text, 8 chime, 9-10 the two Novantanove switches.
    const auto row = db.rows(QStringLiteral("SELECT MisuraFormWH, MisuraFormLeft, MisuraFormTop, qualelayout, tempo, tempochiamata, "
                                            "avviso, StringaScorrevole, dindon, NovantanoveSingle, NovantanoveStandard FROM Configurazione")).value(0);
    QCOMPARE(row.size(), 11);
    QCOMPARE(row.at(0).toInt(), 3);            // 1920 x 1080, the size the base layout is made for
    // The editor places its window here without a Null test.
    QVERIFY(!row.at(1).isNull());
    QVERIFY(!row.at(2).isNull());
    QCOMPARE(row.at(3).toInt(), 99);           // a shipped file shows LayoutBase
    QVERIFY(row.at(4).toDouble() >= 1000 && row.at(4).toDouble() <= 60000);
    QVERIFY(row.at(5).toDouble() >= 1000 && row.at(5).toDouble() <= 60000);
    QCOMPARE(row.at(6).toInt(), -1);           // the call pop-up is on
    QVERIFY(!row.at(7).toString().trimmed().isEmpty());
    // The chime is a copy of one of the chime list's rows.
    const auto chimes = db.rows(QStringLiteral("SELECT dindon FROM DinDon ORDER BY rowid"));
    QVERIFY(!chimes.isEmpty());
    QCOMPARE(row.at(8), chimes.first().first());
    QCOMPARE(row.at(9).toInt(), 0);
    QCOMPARE(row.at(10).toInt(), 0);

    const auto notice = db.rows(QStringLiteral("SELECT FontBold, Tipo FROM Avviso")).value(0);
    QCOMPARE(notice.value(0).toInt(), 0);      // the display is started by hand
    QCOMPARE(notice.value(1).toInt(), 3);      // and plays the chime

    const auto seats = db.rows(QStringLiteral("SELECT * FROM PostazioneUtente")).value(0);
    QCOMPARE(seats.size(), 10);
    for (const auto& seat : seats)
        QCOMPARE(seat.toString(), QStringLiteral("ST"));

    const Db second(qv3a());
    const auto tg = second.rows(QStringLiteral("SELECT NomeTG, PercorsoURL FROM TG")).value(0);
    QVERIFY(!tg.value(0).toString().isEmpty());
    QVERIFY2(tg.value(1).toString().startsWith(QLatin1String("https://")), qPrintable(tg.value(1).toString()));
    const auto backgrounds = second.rows(QStringLiteral("SELECT Immagine1024, Immagine1366, Immagine1920 FROM BGImages")).value(0);
    QCOMPARE(backgrounds.size(), 3);
    // Each name must be a bare .jpg file name holding its screen width: the first column 1024, the
    // second 1366, the third 1920.
    const char* sizes[] = {"1024", "1366", "1920"};
    for (int i = 0; i < 3; ++i) {
        const QString name = backgrounds.at(i).toString();
        // A bare file name: the programs join it to the picture folder.
        QVERIFY2(name.endsWith(QLatin1String(".jpg")) && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')), qPrintable(name));
        QVERIFY2(name.contains(QLatin1String(sizes[i])), qPrintable(name));
    }
}

void ShippedDatabaseTest::layoutDescriptions_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("generation");
    QTest::newRow("QV2.mdb") << qv2() << 2;
    QTest::newRow("QV3.mdb") << qv3() << 3;
}

void ShippedDatabaseTest::layoutDescriptions()
{
    QFETCH(QString, path);
    QFETCH(int, generation);
    const Db db(path);
    // Rows in stored order: row 0 is the base layout, rows 1-10 Layout 1 to Layout 10.
    const auto rows = db.rows(QStringLiteral("SELECT LayoutNome, LayoutDescrizione FROM DescrizioneLayout ORDER BY rowid"));
    QCOMPARE(rows.size(), 11);
    QCOMPARE(rows.at(0).at(0).toString(), QStringLiteral("Layout Base"));
    // Generation 3: the base layout's entry as the library writes it back on every save.
    if (generation == 3)
        QCOMPARE(rows.at(0).at(1).toString(), QStringLiteral("&Layout di Esempio o utile per la copia"));
    for (int k = 1; k <= 10; ++k) {
        QCOMPARE(rows.at(k).at(0).toString(), QStringLiteral("Layout %1").arg(k));
        // Generation-3 descriptions stay within 255 characters.
        if (generation == 3)
            QVERIFY(rows.at(k).at(1).toString().size() <= 255);
    }
}

// Every provincial capital, each town once, codes of the documented form (the region's number
// followed by a three-digit serial), no code that the weather window would refuse as 0.
void ShippedDatabaseTest::townList()
{
    const Db db(qv3());
    const QStringList regions = {"Piemonte", "Valle d'Aosta", "Lombardia", "Trentino-Alto Adige", "Veneto",
                                 "Friuli-Venezia Giulia", "Liguria", "Emilia-Romagna", "Toscana", "Umbria", "Marche",
                                 "Lazio", "Abruzzo", "Molise", "Campania", "Puglia", "Basilicata", "Calabria", "Sicilia",
                                 "Sardegna"};
    const auto rows = db.rows(QStringLiteral("SELECT Codice, Comune, Provincia, Regione FROM ComuniMeteo"));
    std::set<QString> codes, towns, provinces;
    // A code is the region number 1-20 then a three-digit serial other than 000. Example: 12001
    // gives region 12 and serial 001; region 12 is the twelfth name of regions, Lazio, so that row
    // must name Lazio.
    const QRegularExpression form(QStringLiteral("^([1-9]|1[0-9]|20)(\\d{3})$"));
    for (const auto& row : rows) {
        const QString code = row.at(0).toString();
        const QString what = row.at(1).toString() + QStringLiteral(" (") + code + QLatin1Char(')');
        const auto match = form.match(code);
        QVERIFY2(match.hasMatch() && match.captured(2) != QLatin1String("000"), qPrintable(what));
        // std::set::insert returns false in second for a value already present, which catches a
        // repeated code.
        QVERIFY2(codes.insert(code).second, qPrintable(what + " has a code already given"));
        // Towns are keyed by name and province together, so one name may appear in two provinces.
        QVERIFY2(towns.insert(row.at(1).toString() + QLatin1Char('/') + row.at(2).toString()).second, qPrintable(what + " twice"));
        // indexOf gives -1 for a region outside the list, so region becomes 0 and matches no code.
        const int region = regions.indexOf(row.at(3).toString()) + 1;
        QVERIFY2(region == match.captured(1).toInt(), qPrintable(what + " in " + row.at(3).toString()));
        QVERIFY(!row.at(2).toString().isEmpty());
        provinces.insert(row.at(2).toString());
    }
    // At least 107 distinct provinces must appear across the rows.
    QVERIFY2(provinces.size() >= 107, qPrintable(QString::number(provinces.size())));
    const QStringList capitals = {
        "Torino", "Vercelli", "Novara", "Cuneo", "Asti", "Alessandria", "Biella", "Verbania", "Aosta", "Varese", "Como",
        "Sondrio", "Milano", "Bergamo", "Brescia", "Pavia", "Cremona", "Mantova", "Lecco", "Lodi", "Monza", "Bolzano",
        "Trento", "Verona", "Vicenza", "Belluno", "Treviso", "Venezia", "Padova", "Rovigo", "Udine", "Gorizia", "Trieste",
        "Pordenone", "Imperia", "Savona", "Genova", "La Spezia", "Piacenza", "Parma", "Reggio nell'Emilia", "Modena",
        "Bologna", "Ferrara", "Ravenna", "Forlì", "Rimini", "Massa", "Lucca", "Pistoia", "Firenze", "Livorno", "Pisa",
        "Arezzo", "Siena", "Grosseto", "Prato", "Perugia", "Terni", "Pesaro", "Ancona", "Macerata", "Ascoli Piceno", "Fermo",
        "Viterbo", "Rieti", "Roma", "Latina", "Frosinone", "L'Aquila", "Teramo", "Pescara", "Chieti", "Campobasso",
        "Isernia", "Caserta", "Benevento", "Napoli", "Avellino", "Salerno", "Foggia", "Bari", "Taranto", "Brindisi",
        "Lecce", "Barletta", "Andria", "Trani", "Potenza", "Matera", "Cosenza", "Catanzaro", "Reggio di Calabria",
        "Crotone", "Vibo Valentia", "Trapani", "Palermo", "Messina", "Agrigento", "Caltanissetta", "Enna", "Catania",
        "Ragusa", "Siracusa", "Sassari", "Nuoro", "Cagliari", "Oristano", "Carbonia"};
    // Each capital must appear exactly once by name; apostrophes are doubled to keep the SQL
    // literal closed, as in L''Aquila.
    for (const auto& capital : capitals)
        QVERIFY2(db.value(QStringLiteral("SELECT count(*) FROM ComuniMeteo WHERE Comune = '%1'").arg(QString(capital).replace(QLatin1Char('\''), QStringLiteral("''")))).toInt() == 1,
                 qPrintable(capital));
}

void ShippedDatabaseTest::decorationRows()
{
    const Db db(qv3());
    // Ordered by ID so a failure names the first offending row.
    const auto rows = db.rows(QStringLiteral("SELECT ID, File, Tipo FROM Decorazioni ORDER BY ID"));
    QVERIFY(!rows.isEmpty());
    for (const auto& row : rows) {
        const QString what = row.at(1).toString();
        // Shipped pictures are marked by an ID of 171 or less: they cannot be deleted.
        QVERIFY2(row.at(0).toInt() >= 1 && row.at(0).toInt() <= 171, qPrintable(what));
        QVERIFY2(row.at(2).toInt() >= 1 && row.at(2).toInt() <= 3, qPrintable(what));
        // A bare name with its extension; the folder comes from the kind.
        QVERIFY2(QRegularExpression(QStringLiteral("^[^/\\\\]+\\.(gif|jpg|bmp)$")).match(what).hasMatch(), qPrintable(what));
    }
    // The rounded frame, the picture the parked decorations name, must be of kind 1, the Cornici
    // folder.
    QCOMPARE(db.value(QStringLiteral("SELECT Tipo FROM Decorazioni WHERE File = 'stondata.gif'")).toInt(), 1);

    // A picture the user adds is not a shipped one, whatever IDs the shipped rows use.
    ProgramFolder folder;
    // The insert works on a copy, leaving the built file as shipped.
    const QString path = folder.addDatabase(Shipped::QV3);
    Db copy(path, false);
    QCOMPARE(copy.exec(QStringLiteral("INSERT INTO Decorazioni (File, Tipo) VALUES ('mio.gif', 2)")), QString());
    // AUTOINCREMENT never hands out a key already used, so the first user picture must get 172,
    // one above the ceiling of shipped IDs that marks a picture as deletable.
    QCOMPARE(copy.value(QStringLiteral("SELECT ID FROM Decorazioni WHERE File = 'mio.gif'")).toInt(), 172);
}

// The position of a row is the element it describes: counter k's four texts and its photo stand
// on counter k's line, counters go down the screen in order, and the rows with one field hold it.
void ShippedDatabaseTest::layoutRowsInElementOrderOfQV2()
{
    const Db db(shippedDatabase());
    for (const auto& table : kLayoutTables) {
        const auto rows = layoutRows(db, table);
        QCOMPARE(rows.size(), 50);
        double previousTop = -1;
        for (int k = 0; k < 8; ++k) {
            // Row 4k+1 of 0-based counter k holds its name, Sportello k+1, and the names must go
            // strictly down the screen.
            const Row& name = rows.at(4 * k + 1);
            QCOMPARE(name.field.value(QStringLiteral("Testo")).toString(), QStringLiteral("Sportello %1").arg(k + 1));
            QVERIFY2(name.top() > previousTop, qPrintable(describe(name)));
            previousTop = name.top();
            // The counter's number, operator and state rows (4k, 4k+2, 4k+3) and its photo at 32+k
            // must share the name's line.
            for (int position : {4 * k, 4 * k + 2, 4 * k + 3, 32 + k}) {
                const Row& other = rows.at(position);
                // Vertical overlap with slack: another row may start up to its own height below
                // the name's bottom. Example: a name at top 1000 and 400 high lets a row 300 high
                // start anywhere between 700 and 1700.
                const bool sameLine = other.top() < name.top() + name.height() + other.height() && other.top() + other.height() > name.top();
                QVERIFY2(sameLine, qPrintable(table + ": " + describe(other) + " is not on the line of " + describe(name)));
            }
            bool number = false;
            // The counter number row must hold text that parses as an integer.
            rows.at(4 * k).field.value(QStringLiteral("Testo")).toString().toInt(&number);
            QVERIFY2(number, qPrintable(describe(rows.at(4 * k))));
        }
        for (const Row& row : rows) {
            const QString picture = row.field.value(QStringLiteral("PercorsoImmagine")).toString();
            // Only the background row, 47, names a picture, a .jpg; every other row keeps
            // PercorsoImmagine Null.
            if (row.position == 47)
                QVERIFY2(picture.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive), qPrintable(picture));
            else
                QVERIFY2(row.field.value(QStringLiteral("PercorsoImmagine")).isNull(), qPrintable(describe(row)));
        }
        // The weather box keeps the fixed size in every layout table.
        QCOMPARE(rows.at(kWeatherRow).field.value(QStringLiteral("Larghezza")).toDouble(), kWeatherWidth);
        QCOMPARE(rows.at(kWeatherRow).field.value(QStringLiteral("Altezza")).toDouble(), kWeatherHeight);
    }
}

// The position of a row is the element it describes; its label says the same, for both ends of the
// counter range and both row blocks of the counter texts (1-8 and 9-10).
void ShippedDatabaseTest::layoutRowsInElementOrderOfQV3()
{
    const Db db(qv3());
    for (const auto& table : kLayoutTables) {
        const auto rows = layoutRows(db, table);
        QCOMPARE(rows.size(), 88);
        // 88 distinct labels mean no two rows describe the same element.
        QSet<QString> labels;
        for (const Row& row : rows)
            labels.insert(row.text("DescCampo"));
        QCOMPARE(labels.size(), 88);
        for (int k = 1; k <= 10; ++k) {
            // Both ends of the counter range and both row blocks are reached through textRow and
            // photoRow, so their formulas are checked against the labels.
            QCOMPARE(rows.at(textRow(k, 0)).text("DescCampo"), QStringLiteral("Numero Postazione %1").arg(k));
            QCOMPARE(rows.at(textRow(k, 1)).text("DescCampo"), QStringLiteral("Nome Postazione %1").arg(k));
            QCOMPARE(rows.at(textRow(k, 2)).text("DescCampo"), QStringLiteral("Operatore Postazione %1").arg(k));
            QCOMPARE(rows.at(textRow(k, 3)).text("DescCampo"), QStringLiteral("Stato Postazione %1").arg(k));
            QCOMPARE(rows.at(photoRow(k)).text("DescCampo"), QStringLiteral("Foto Operatore %1").arg(k));
            QCOMPARE(rows.at(textRow(k, 1)).text("Testo"), QStringLiteral("Postazione %1").arg(k));
            bool number = false;
            rows.at(textRow(k, 0)).text("Testo").toInt(&number);
            QVERIFY2(number, qPrintable(describe(rows.at(textRow(k, 0)))));
            // One card: the photo, then the number, then the counter name over the operator name over
            // the state.
            const QRectF photo = rectOf(rows.at(photoRow(k))), numberBox = rectOf(rows.at(textRow(k, 0)));
            const QRectF name = rectOf(rows.at(textRow(k, 1))), op = rectOf(rows.at(textRow(k, 2))), state = rectOf(rows.at(textRow(k, 3)));
            // The card runs left to right photo, number, name column, and in the column name,
            // operator and state stack top to bottom without overlap.
            QVERIFY2(photo.right() <= numberBox.left() && numberBox.right() <= name.left(), qPrintable(describe(rows.at(textRow(k, 0)))));
            QVERIFY2(name.bottom() <= op.top() && op.bottom() <= state.top(), qPrintable(describe(rows.at(textRow(k, 2)))));
            // Every text box stays within the photo's height, with one pixel of slack at the
            // bottom for rounding.
            for (const QRectF& r : {numberBox, name, op, state})
                QVERIFY2(r.top() >= photo.top() && r.bottom() <= photo.bottom() + 1, qPrintable(table + QStringLiteral(" counter %1").arg(k)));
        }
        // Rows 40-49, one element each, in this order.
        const QStringList singles = {"Titolo", "Sottotitolo", "Data", "Orario", "Immagini", "Meteo", "Video",
                                     "Immagine di Sfondo", "Testo Scorrevole", "Colore Sfondo"};
        for (int i = 0; i < singles.size(); ++i)
            QCOMPARE(rows.at(40 + i).text("DescCampo"), singles.at(i));
        // Rows 50-74 are Decorazione 1 to 25.
        for (int n = 1; n <= 25; ++n)
            QCOMPARE(rows.at(49 + n).text("DescCampo"), QStringLiteral("Decorazione %1").arg(n));
        QCOMPARE(rows.at(85).text("DescCampo"), QStringLiteral("TG Online"));
        QCOMPARE(rows.at(86).text("DescCampo"), QStringLiteral("News"));
        QCOMPARE(rows.at(87).text("DescCampo"), QStringLiteral("YouTube"));
    }
}

void ShippedDatabaseTest::userLayoutsStartAsTheBaseLayout_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("QV2.mdb") << qv2();
    QTest::newRow("QV3.mdb") << qv3();
}

void ShippedDatabaseTest::userLayoutsStartAsTheBaseLayout()
{
    QFETCH(QString, path);
    const Db db(path);
    const auto base = layoutRows(db, QStringLiteral("LayoutBase"));
    // mid(1) skips LayoutBase, the first entry; every other layout must equal it row for row and
    // field for field.
    for (const auto& table : kLayoutTables.mid(1)) {
        const auto rows = layoutRows(db, table);
        QCOMPARE(rows.size(), base.size());
        for (int n = 0; n < rows.size(); ++n)
            QVERIFY2(rows.at(n).field == base.at(n).field, qPrintable(table + ": " + describe(rows.at(n))));
    }
}

// The display server takes these fields as they stand; a Null there is outside the format.
void ShippedDatabaseTest::noNullWhereTheDisplayReadsWithoutTest_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QStringList>("fields");
    // Counter texts and the scrolling text need their style and place; boxes only their place and
    // size.
    const QStringList text = {"Top", "Left", "NomeFont", "DimFont", "ColoreSfondo", "ColoreTesto", "Allineamento", "Altezza", "Larghezza"};
    const QStringList box = {"Top", "Left", "Altezza", "Larghezza"};
    QTest::newRow("counter texts") << 0 << 31 << text;
    QTest::newRow("photos") << 32 << 39 << box;
    QTest::newRow("title, subtitle, date, clock") << 40 << 43 << (text + QStringList{"Testo"});
    QTest::newRow("slideshow") << 44 << 44 << box;
    // The weather box has a fixed size, so only its place is read.
    QTest::newRow("weather") << 45 << 45 << QStringList{"Top", "Left"};
    QTest::newRow("video") << 46 << 46 << box;
    QTest::newRow("scrolling text") << 48 << 48 << text;
    QTest::newRow("background colour") << 49 << 49 << QStringList{"ColoreSfondo"};
}

void ShippedDatabaseTest::noNullWhereTheDisplayReadsWithoutTest()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QStringList, fields);
    const Db db(shippedDatabase());
    for (const auto& table : kLayoutTables) {
        const auto rows = layoutRows(db, table);
        // The row ranges below assume the generation-2 count of 50 rows.
        QCOMPARE(rows.size(), 50);
        for (int n = first; n <= last; ++n)
            for (const auto& field : fields)
                QVERIFY2(!rows.at(n).field.value(field).isNull(), qPrintable(QStringLiteral("%1 row %2 %3").arg(table).arg(n).arg(field)));
    }
}

// The editor applies these fields as they stand; a Null there ends or spoils the loading.
void ShippedDatabaseTest::noNullWhereTheEditorNeedsAValue()
{
    const QStringList text = {"SfondoTestoTrasparente", "Top", "Left", "NomeFont", "DimFont", "FontBold", "FontItalic",
                              "ColoreSfondo", "ColoreTesto", "Allineamento", "Altezza", "Larghezza", "Visibile"};
    const QStringList box = {"Top", "Left", "Altezza", "Larghezza", "Visibile"};
    const QStringList place = {"Top", "Left", "Visibile"};
    const Db db(qv3());
    for (const auto& table : kLayoutTables) {
        for (const Row& row : layoutRows(db, table)) {
            QStringList needed;
            // The switch names every Kind, so each row gets a list: weather and news need only
            // place and visibility, decorations their box plus FontBold and picture.
            switch (kindOf(row.position)) {
            case Kind::Text: case Kind::Scrolling: needed = text; break;
            case Kind::Title: needed = text + QStringList{"Testo"}; break;
            case Kind::Photo: case Kind::Box: needed = box; break;
            case Kind::Weather: case Kind::News: needed = place; break;
            case Kind::Background: needed = {"PercorsoImmagine"}; break;
            case Kind::Colour: needed = {"ColoreSfondo"}; break;
            case Kind::Decoration: needed = box + QStringList{"FontBold", "PercorsoImmagine"}; break;
            }
            for (const auto& field : needed)
                QVERIFY2(!row.field.value(field).isNull(), qPrintable(table + ": " + describe(row) + " " + field));
        }
    }
}

void ShippedDatabaseTest::textStylesAreUsable_data()
{
    QTest::addColumn<QString>("path");
    // For QV2 a text marked transparent is exempt from the rule that text and back colour differ;
    // QV3 applies it to every text row.
    QTest::addColumn<bool>("transparentMaySpareTheColours");   // a transparent text may share its back colour
    QTest::newRow("QV2.mdb") << qv2() << true;
    QTest::newRow("QV3.mdb") << qv3() << false;
}

void ShippedDatabaseTest::textStylesAreUsable()
{
    QFETCH(QString, path);
    QFETCH(bool, transparentMaySpareTheColours);
    const Db db(path);
    for (const auto& table : kLayoutTables) {
        for (const Row& row : layoutRows(db, table)) {
            if (!isTextRow(row.position))
                continue;
            const QString what = table + ": " + describe(row);
            // Each text row needs a font name, a size of at least 8 and an alignment of 0, 1 or 2.
            QVERIFY2(!row.text("NomeFont").isEmpty(), qPrintable(what));
            QVERIFY2(row.field.value(QStringLiteral("DimFont")).toDouble() >= 8, qPrintable(what));
            const int alignment = row.field.value(QStringLiteral("Allineamento")).toInt();
            QVERIFY2(alignment >= 0 && alignment <= 2, qPrintable(what));
            // Colours must be 24-bit values, 0 to 0xFFFFFF, the range fromBgr reads.
            for (const char* colour : {"ColoreSfondo", "ColoreTesto"}) {
                const qlonglong value = row.field.value(QLatin1String(colour)).toLongLong();
                QVERIFY2(value >= 0 && value <= 0xFFFFFF, qPrintable(what + " " + colour));
            }
            // Text and back colour must differ, or the text cannot be read on its own background.
            if (!transparentMaySpareTheColours || row.field.value(QStringLiteral("SfondoTestoTrasparente")).toLongLong() != -1)
                QVERIFY2(row.field.value(QStringLiteral("ColoreSfondo")) != row.field.value(QStringLiteral("ColoreTesto")), qPrintable(what));
        }
    }
}

void ShippedDatabaseTest::baseLayoutShowsTenCounters()
{
    const Db db(qv3());
    const auto rows = layoutRows(db, QStringLiteral("LayoutBase"));
    // All four texts and the photo of each of the ten counters must be visible.
    for (int k = 1; k <= 10; ++k) {
        for (int j = 0; j < 4; ++j)
            QVERIFY2(rows.at(textRow(k, j)).visible(), qPrintable(describe(rows.at(textRow(k, j)))));
        QVERIFY2(rows.at(photoRow(k)).visible(), qPrintable(describe(rows.at(photoRow(k)))));
    }
    // Title, subtitle, date, clock, slideshow, background picture, scrolling text and background
    // colour must be shown too.
    for (int position : {40, 41, 42, 43, 44, 47, 48, 49})
        QVERIFY2(rows.at(position).visible(), qPrintable(describe(rows.at(position))));
    QVERIFY(rows.at(47).text("PercorsoImmagine").endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive));
}

void ShippedDatabaseTest::baseLayoutFitsTheScreen_data()
{
    QTest::addColumn<QString>("path");
    // QV2 needs 32 texts + 8 photos + 4 title rows + slideshow + scrolling text = 46 shown rows;
    // QV3 needs 40 + 10 + 4 + 1 + 1 = 56.
    QTest::addColumn<int>("least");   // the elements shown at the least
    // The eight counters (texts and photos), title, subtitle, date, clock, slideshow, scrolling text.
    QTest::newRow("QV2.mdb") << qv2() << 32 + 8 + 4 + 1 + 1;
    // Ten counters (texts and photos), title, subtitle, date, clock, slideshow, scrolling text.
    QTest::newRow("QV3.mdb") << qv3() << 40 + 10 + 4 + 1 + 1;
}

void ShippedDatabaseTest::baseLayoutFitsTheScreen()
{
    QFETCH(QString, path);
    QFETCH(int, least);
    const Db db(path);
    int shown = 0;
    for (const Row& row : layoutRows(db, QStringLiteral("LayoutBase"))) {
        // Counts the visible screen elements; each must have a positive size and lie within 28800
        // x 16200 twips.
        if (!isScreenElement(row.position) || !row.visible())
            continue;
        ++shown;
        QVERIFY2(row.left() >= 0 && row.top() >= 0 && row.width() > 0 && row.height() > 0, qPrintable(describe(row)));
        QVERIFY2(row.left() + row.width() <= kScreenWidth && row.top() + row.height() <= kScreenHeight, qPrintable(describe(row)));
    }
    QVERIFY2(shown >= least, qPrintable(QString::number(shown)));
}

void ShippedDatabaseTest::baseLayoutElementsDoNotOverlap_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("QV2.mdb") << qv2();
    QTest::newRow("QV3.mdb") << qv3();
}

void ShippedDatabaseTest::baseLayoutElementsDoNotOverlap()
{
    QFETCH(QString, path);
    const Db db(path);
    QList<Row> shown;
    for (const Row& row : layoutRows(db, QStringLiteral("LayoutBase")))
        if (isScreenElement(row.position) && row.visible())
            shown << row;
    QVERIFY(!shown.isEmpty());
    // Each pair is tested once, b always after a.
    for (int a = 0; a < shown.size(); ++a) {
        for (int b = a + 1; b < shown.size(); ++b) {
            const Row& p = shown.at(a);
            const Row& q = shown.at(b);
            // Half-open comparisons: two boxes that only touch, one's left plus width equal to the
            // other's left, do not count as overlapping.
            const bool overlap = p.left() < q.left() + q.width() && q.left() < p.left() + p.width()
                && p.top() < q.top() + q.height() && q.top() < p.top() + p.height();
            QVERIFY2(!overlap, qPrintable(describe(p) + " overlaps " + describe(q)));
        }
    }
}

// What the base layout does not show: the decorations parked below the screen as the editor parks
// them, at the size it gives a new one, in front, with the frame of a decoration not yet chosen;
// the boxes a user layout may show instead of the slideshow, at the slideshow's place.
void ShippedDatabaseTest::baseLayoutHiddenElements()
{
    const Db db(qv3());
    const auto rows = layoutRows(db, QStringLiteral("LayoutBase"));
    for (int n = 1; n <= 25; ++n) {
        // Decoration n sits at row 49 + n, so rows 50 to 74.
        const Row& d = rows.at(49 + n);
        QVERIFY2(!d.visible(), qPrintable(describe(d)));
        QCOMPARE(d.field.value(QStringLiteral("Visibile")).toLongLong(), 0);   // False, not Null
        // Top 17000 twips lies below the 16200-twip screen; 1905 x 1305 twips is 127 x 87 pixels.
        QCOMPARE(d.top(), 17000.0);
        QCOMPARE(d.left(), 0.0);
        QCOMPARE(d.height(), 1305.0);
        QCOMPARE(d.width(), 1905.0);
        QCOMPARE(d.field.value(QStringLiteral("FontBold")).toLongLong(), -1);
        QCOMPARE(d.text("PercorsoImmagine"), QStringLiteral("QV3Decorazioni\\Cornici\\stondata.gif"));
    }
    // Weather, video, TV news, news and YouTube are hidden but must still fit the screen once a
    // user layout shows them.
    for (int position : {45, 46, 85, 86, 87}) {
        const Row& r = rows.at(position);
        QVERIFY2(!r.visible(), qPrintable(describe(r)));
        QVERIFY2(r.left() >= 0 && r.top() >= 0 && r.left() + r.width() <= kScreenWidth && r.top() + r.height() <= kScreenHeight,
                 qPrintable(describe(r)));
    }
    QCOMPARE(rows.at(45).field.value(QStringLiteral("Larghezza")).toDouble(), kWeatherWidth);
    QCOMPARE(rows.at(45).field.value(QStringLiteral("Altezza")).toDouble(), kWeatherHeight);
    // Video, TV news and YouTube start at the slideshow's place, so a user layout can swap them
    // in.
    for (int position : {46, 85, 87}) {
        QCOMPARE(rows.at(position).top(), rows.at(44).top());
        QCOMPARE(rows.at(position).left(), rows.at(44).left());
    }
}

// Each text of the base layout fits its box in its own font, with the longest texts the display
// puts there; the picture of the whole layout goes to $QUEVORA_SHOTS_DIR when that is set.
void ShippedDatabaseTest::baseLayoutTextsFitTheirBoxes()
{
    const Db db(qv3());
    const auto rows = layoutRows(db, QStringLiteral("LayoutBase"));
    // Holds every operator name, not only the longest, and each one is tried in every operator
    // row.
    QStringList longestOperator;
    for (const auto& row : db.rows(QStringLiteral("SELECT nominativo FROM Utenti")))
        longestOperator << row.at(0).toString();
    for (const Row& row : rows) {
        // Hidden rows and the scrolling row, 48, are not measured.
        if (!isTextRow(row.position) || !row.visible() || row.position == 48)
            continue;
        QStringList texts = {row.text("Testo")};
        if (kindOf(row.position) == Kind::Text) {
            // j is the counter text role: positions 0-31 use position % 4 and 75-82 count from 75.
            // Example: 78 gives (78-75) % 4 = 3, the state row, which must also fit the three
            // state words.
            const int j = row.position <= 31 ? row.position % 4 : (row.position - 75) % 4;
            if (j == 0)
                texts << QStringLiteral("999");
            if (j == 2)
                texts << longestOperator;
            if (j == 3)
                texts << QStringLiteral("Assente...") << QStringLiteral("Attendere...") << QStringLiteral("In corso...");
        }
        // The date row must hold long weekday and month names, the clock row the widest times.
        if (row.position == 42)
            texts << QStringLiteral("mercoledì 30 settembre 2026") << QStringLiteral("domenica 31 dicembre 2028");
        if (row.position == 43)
            texts << QStringLiteral("00:00") << QStringLiteral("23:59");
        // Measured in the same pixel font renderLayout uses: the line may be one pixel taller than
        // the box, and each text must leave the 12 pixels of inset free.
        const QFontMetricsF metrics(fontOf(row));
        QVERIFY2(metrics.height() <= row.height() / 15.0 + 1, qPrintable(describe(row)));
        for (const auto& text : texts)
            QVERIFY2(metrics.horizontalAdvance(text) <= row.width() / 15.0 - 12,
                     qPrintable(describe(row) + ": \"" + text + "\" is wider"));
    }
    // The drawn layout is saved only when a shots folder is set.
    saveShot(renderLayout(rows, share()), QStringLiteral("base-layout.png"));
}

// Every file that a shipped row names is made by the build, under the name (and case) the row
// gives: the relative paths (which prepare-folder completes), the decorations in their kind's
// folder and the call-panel backgrounds in theirs.
void ShippedDatabaseTest::shippedFilesExist()
{
    const Db db(qv3());
    QStringList relative;
    // Collects every picture path of every layout table, then the chime paths and the operators'
    // photos.
    for (const auto& table : kLayoutTables)
        for (const auto& row : db.rows(QStringLiteral("SELECT DISTINCT PercorsoImmagine FROM \"%1\" WHERE PercorsoImmagine IS NOT NULL").arg(table)))
            relative << row.at(0).toString();
    for (const char* query : {"SELECT dindon FROM DinDon", "SELECT dindon FROM Configurazione",
                              "SELECT percorsofoto FROM Utenti WHERE percorsofoto <> ''"})
        for (const auto& row : db.rows(QLatin1String(query)))
            relative << row.at(0).toString();
    // Decoration paths are built with backslashes, as the rows store them, from the kind's folder.
    for (const auto& row : db.rows(QStringLiteral("SELECT File, Tipo FROM Decorazioni")))
        relative << QStringLiteral("QV3Decorazioni\\%1\\%2").arg(QLatin1String(kKindFolder[row.at(1).toInt()]), row.at(0).toString());
    const Db second(qv3a());
    // Background names are bare, so their folder is added here.
    for (const auto& value : second.rows(QStringLiteral("SELECT Immagine1024, Immagine1366, Immagine1920 FROM BGImages")).value(0))
        relative << QStringLiteral("QV3Immagini\\") + value.toString();
    // More than 40 paths guards against the queries quietly returning nothing.
    QVERIFY(relative.size() > 40);
    for (const auto& path : relative) {
        // Stored paths must use backslashes only; any forward slash fails.
        QVERIFY2(!path.startsWith(QLatin1Char('/')) && !path.contains(QLatin1Char('/')), qPrintable(path + " is not relative"));
        const QString file = underFolder(share(), path);
        // Exactly this name: the programs find any case, but the files ship as written.
        const QFileInfo info(file);
        QVERIFY2(info.isFile(), qPrintable(file + " was not made"));
        // On a case-insensitive file system isFile can succeed for another case, so the folder
        // listing must contain the exact name.
        QVERIFY2(QDir(info.absolutePath()).entryList(QDir::Files).contains(info.fileName()), qPrintable(file));
    }
}

void ShippedDatabaseTest::decorationPicturesAreGifs()
{
    const Db db(qv3());
    for (const auto& row : db.rows(QStringLiteral("SELECT File, Tipo FROM Decorazioni"))) {
        const QString path = QStringLiteral("%1/QV3Decorazioni/%2/%3").arg(share(), QLatin1String(kKindFolder[row.at(1).toInt()]), row.at(0).toString());
        QString problem;
        // The strict decode comes first, then Qt's reader must also identify and read the file as
        // GIF.
        QVERIFY2(!strictGifIndices(readAll(path), problem).empty(), qPrintable(path + ": " + problem));
        QImageReader reader(path);
        QCOMPARE(reader.format(), QByteArray("gif"));
        const QImage img = reader.read().convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!img.isNull(), qPrintable(path + ": " + reader.errorString()));
        QVERIFY(img.width() >= 100 && img.height() >= 100);
        // A decoration lies over the screen: transparent round its shape, and several colours.
        int clear = 0, opaque = 0;
        QSet<QRgb> colours;
        // Every third pixel in each direction is sampled; at least one transparent and one opaque
        // sample and eight distinct opaque colours are required.
        for (int y = 0; y < img.height(); y += 3)
            for (int x = 0; x < img.width(); x += 3) {
                const QRgb c = img.pixel(x, y);
                if (qAlpha(c) == 0) {
                    ++clear;
                } else {
                    ++opaque;
                    colours.insert(c);
                }
            }
        QVERIFY2(clear > 0 && opaque > 0, qPrintable(path));
        QVERIFY2(colours.size() >= 8, qPrintable(path));
    }
}

void ShippedDatabaseTest::roundedFrameIsAFrame()
{
    const QImage img = QImage(share() + QStringLiteral("/QV3Decorazioni/Cornici/stondata.gif")).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!img.isNull());
    const int w = img.width(), h = img.height();
    QCOMPARE(qAlpha(img.pixel(w / 2, h / 2)), 0);         // the middle shows what lies behind
    QCOMPARE(qAlpha(img.pixel(0, 0)), 0);                 // round corners
    QCOMPARE(qAlpha(img.pixel(w - 1, h - 1)), 0);
    // Twelve pixels in from each side, at its middle, the frame must be fully opaque.
    for (QPoint edge : {QPoint(w / 2, 12), QPoint(w / 2, h - 12), QPoint(12, h / 2), QPoint(w - 12, h / 2)})
        QVERIFY2(qAlpha(img.pixel(edge)) == 255, qPrintable(QStringLiteral("%1,%2").arg(edge.x()).arg(edge.y())));
}

// The GIF writer on pictures that reach its edges: one pixel, only transparency, more than 256
// colours, noise that fills the code table again and again, and widths that end on every code size.
void ShippedDatabaseTest::gifEncoderRoundTrips_data()
{
    QTest::addColumn<QImage>("image");
    // A picture of one colour, used for the smallest and fully transparent cases.
    const auto filled = [](int w, int h, QColor c) {
        QImage img(w, h, QImage::Format_ARGB32);
        img.fill(c);
        return img;
    };
    QTest::newRow("one pixel") << filled(1, 1, Qt::red);
    QTest::newRow("one transparent pixel") << filled(1, 1, Qt::transparent);
    QTest::newRow("all transparent") << filled(40, 30, Qt::transparent);
    // 300 x 200 = 60000 pixels, red from x, green from y and blue from their sum; the first 20
    // columns are transparent.
    QImage gradient(300, 200, QImage::Format_ARGB32);
    for (int y = 0; y < gradient.height(); ++y)
        for (int x = 0; x < gradient.width(); ++x)
            gradient.setPixel(x, y, qRgba(x * 255 / 299, y * 255 / 199, (x + y) % 256, x < 20 ? 0 : 255));
    QTest::newRow("60000 colours, a transparent band") << gradient;
    quint32 seed = 12345;
    // A fixed-seed linear congruential generator gives the same noise on every run; the low 8 bits
    // are dropped, and about one pixel in seven is transparent.
    const auto next = [&seed] { seed = seed * 1664525u + 1013904223u; return seed >> 8; };
    // These sizes give 771, 1018, 2044, 4084 and 307200 pixels.
    for (const QSize size : {QSize(257, 3), QSize(509, 2), QSize(511, 4), QSize(1021, 4), QSize(640, 480)}) {
        QImage noise(size, QImage::Format_ARGB32);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, qRgba(int(next() % 256), int(next() % 256), int(next() % 256), next() % 7 == 0 ? 0 : 255));
        QTest::addRow("noise %dx%d", size.width(), size.height()) << noise;
    }
    QImage stripes(700, 50, QImage::Format_ARGB32);
    for (int y = 0; y < stripes.height(); ++y)
        for (int x = 0; x < stripes.width(); ++x)
            stripes.setPixel(x, y, (x / 7 + y) % 3 == 0 ? qRgb(10, 20, 30) : qRgb(200, 210, 220));
    QTest::newRow("long runs of two colours") << stripes;
}

void ShippedDatabaseTest::gifEncoderRoundTrips()
{
    QFETCH(QImage, image);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.gif"));
    // The writer reads the file back and compares every pixel with what it meant to write.
    QVERIFY(gen3media::writeGif(image, path));
    QString problem;
    QVERIFY2(!strictGifIndices(readAll(path), problem).empty(), qPrintable(problem));
    const QImage back = QImage(path).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(back.size(), image.size());
    // Transparent where the picture is, opaque elsewhere; colours near the picture's.
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) {
            const QRgb a = image.pixel(x, y), b = back.pixel(x, y);
            // Alpha below 128 must come back fully transparent and anything else fully opaque.
            QCOMPARE(qAlpha(b), qAlpha(a) < 128 ? 0 : 255);
            // Colours are compared only for pictures of at most 60000 pixels and more than 4 rows,
            // the gradient and the stripes; the summed channel error must stay under 90. The other
            // pictures are checked for transparency only.
            if (qAlpha(a) >= 128 && image.width() * image.height() <= 60000 && image.height() > 4) {
                QVERIFY2(std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) < 90,
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        }
}

// Whatever the number of pixels, the end code is written in the width the reader expects then.
void ShippedDatabaseTest::gifEncoderEndsRightAtEveryLength()
{
    QTemporaryDir dir;
    quint32 seed = 7;
    // Widths 1 to 1500 at three rows give every pixel count from 3 to 4500 in steps of 3; each
    // file overwrites the last.
    for (int width = 1; width <= 1500; ++width) {
        QImage noise(width, 3, QImage::Format_ARGB32);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width; ++x) {
                seed = seed * 1664525u + 1013904223u;
                // Values 0..249 with blue as the complement: an opaque picture with many colours.
                const int v = int((seed >> 8) % 250);
                noise.setPixel(x, y, qRgb(v, v, 255 - v));
            }
        const QString path = dir.filePath(QStringLiteral("n.gif"));
        QVERIFY(gen3media::writeGif(noise, path));
        QString problem;
        QVERIFY2(!strictGifIndices(readAll(path), problem).empty(), qPrintable(QStringLiteral("%1 pixels wide: %2").arg(width).arg(problem)));
    }
}

void ShippedDatabaseTest::chimes_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<double>>("tones");   // the strikes' notes, in order (Hz)
    // Each case lists the struck notes in order; only the first and last are compared below.
    QTest::newRow("campanello") << "QV3DinDon/campanello.wav" << QList<double>{783.99, 659.25};
    QTest::newRow("tre_toni") << "QV3DinDon/tre_toni.wav" << QList<double>{523.25, 659.25, 783.99};
    QTest::newRow("gong") << "QV3DinDon/gong.wav" << QList<double>{196.00, 146.83};
    QTest::newRow("carillon") << "QV3DinDon/carillon.wav" << QList<double>{783.99, 659.25, 523.25};
}

void ShippedDatabaseTest::chimes()
{
    QFETCH(QString, file);
    QFETCH(QList<double>, tones);
    const Wav w = readWav(readAll(share() + QLatin1Char('/') + file));
    QVERIFY2(w.valid, qPrintable(file + ": " + w.problem));
    // Every chime must be 44100 samples per second.
    QCOMPARE(w.rate, 44100);
    const double seconds = double(w.samples.size()) / w.rate;
    // Length follows from samples over rate and must lie between 1.5 and 3.5 seconds.
    QVERIFY2(seconds >= 1.5 && seconds <= 3.5, qPrintable(QString::number(seconds)));
    const double peak = peakOf(w, 0, seconds);
    QVERIFY2(peak >= 0.5 && peak < 0.98, qPrintable(QString::number(peak)));   // loud, never clipped
    // The very first sample stays under 200, so the sound starts softly.
    QVERIFY(std::abs(int(w.samples.front())) < 200);                         // soft attack
    // The last 10 milliseconds stay below 1% of full scale.
    QVERIFY(peakOf(w, seconds - 0.01, seconds) < 0.01);                       // ends in silence
    // The first note leads at the start, the last one at the end.
    QVERIFY(power(w, 0.02, 0.30, tones.first()) > 4 * power(w, 0.02, 0.30, tones.last()));
    // In the last stretch, 0.9 to 0.3 s before the end, the last note must carry at least twice
    // the power of the first; at the start, 0.02 to 0.30 s, the first must carry four times the
    // last.
    QVERIFY(power(w, seconds - 0.9, seconds - 0.3, tones.last()) > 2 * power(w, seconds - 0.9, seconds - 0.3, tones.first()));
    // Every chime of the list sounds different.
    for (const char* other : {"campanello", "tre_toni", "gong", "carillon"})
        if (!file.contains(QLatin1String(other)))
            QVERIFY(readAll(share() + QStringLiteral("/QV3DinDon/%1.wav").arg(QLatin1String(other))) != readAll(share() + QLatin1Char('/') + file));
}

// The picture behind the base layout in the editor: each counter card and the boxes stand on a
// panel lighter than the screen around them, and each number on a darker cell.
void ShippedDatabaseTest::editorBackgroundLinesUpWithTheBaseLayout()
{
    const QString path = share() + QStringLiteral("/QV3SfondiHD/FH_grigio_8post_.jpg");
    // Every JPEG file starts with the bytes FF D8 FF.
    QVERIFY(readAll(path).startsWith("\xFF\xD8\xFF"));
    const QImage img(path);
    QCOMPARE(img.size(), QSize(1920, 1080));
    const Db db(qv3());
    const auto rows = layoutRows(db, QStringLiteral("LayoutBase"));
    for (int k = 1; k <= 10; ++k) {
        // The card is the union of the photo and the four text boxes of counter k.
        QRectF card = rectOf(rows.at(photoRow(k)));
        for (int j = 0; j < 4; ++j)
            card = card.united(rectOf(rows.at(textRow(k, j))));
        const QString what = QStringLiteral("counter %1").arg(k);
        const double y = card.center().y();
        // Inside the card's margin, right of the texts, and just outside the card.
        const int inside = gray(img, QPointF(card.right() + 5, y));
        const int outside = gray(img, QPointF(card.right() + 15, y));
        QVERIFY2(inside > outside + 12, qPrintable(what + QStringLiteral(": %1 vs %2").arg(inside).arg(outside)));
        const int above = gray(img, QPointF(card.center().x(), card.top() - 15));
        QVERIFY2(inside > above + 12, qPrintable(what + QStringLiteral(": %1 vs %2 above").arg(inside).arg(above)));
        // The centre of the number box must be more than 20 levels darker than the panel.
        const int cell = gray(img, rectOf(rows.at(textRow(k, 0))).center());
        QVERIFY2(cell + 20 < inside, qPrintable(what + QStringLiteral(": number cell %1").arg(cell)));
    }
    const QRectF slides = rectOf(rows.at(44));
    // The slideshow panel needs the same edge 5 to 20 pixels left of the box.
    QVERIFY(gray(img, QPointF(slides.left() - 5, slides.center().y())) > gray(img, QPointF(slides.left() - 20, slides.center().y())) + 12);
}

void ShippedDatabaseTest::callPanelBackgrounds()
{
    const QDir folder(share() + QStringLiteral("/QV3Immagini"));
    const QStringList files = folder.entryList({QStringLiteral("*.jpg")}, QDir::Files);
    QVERIFY(files.size() >= 3);
    for (const auto& file : files) {
        QVERIFY(readAll(folder.filePath(file)).startsWith("\xFF\xD8\xFF"));
        const QImage img(folder.filePath(file));
        QVERIFY2(!img.isNull(), qPrintable(file));
        // The size follows from the width in the file name; a name with neither 1024 nor 1366 must
        // be full HD.
        const QSize expected = file.contains(QLatin1String("1024")) ? QSize(1024, 768)
                             : file.contains(QLatin1String("1366")) ? QSize(1366, 768) : QSize(1920, 1080);
        QCOMPARE(img.size(), expected);
    }
}

void ShippedDatabaseTest::logo()
{
    const QString path = share() + QStringLiteral("/QV3Logo.png");
    // Every PNG file starts with 0x89 and "PNG".
    QVERIFY(readAll(path).startsWith("\x89PNG"));
    const QImage img(path);
    QVERIFY(!img.isNull());
    QVERIFY(img.hasAlphaChannel());
    // The top-left pixel must be fully transparent.
    QCOMPARE(qAlpha(img.pixel(0, 0)), 0);
}

// mkmedia --gen3 writes the same files on every run, and refuses a database it cannot read.
void ShippedDatabaseTest::mediaAreTheSameOnEveryRun()
{
    QTemporaryDir dir;
    // mkmedia gets the output folder and the database whose rows name the files to make.
    const RunResult result = run(QStringLiteral(QUEVORA_MKMEDIA), {QStringLiteral("--gen3"), dir.path(), qv3()});
    QVERIFY2(result.exitCode == 0, result.output.constData());
    int compared = 0;
    QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // relative keeps its leading slash, so appending it to share() reaches the build's copy of
        // the same file.
        const QString relative = path.mid(dir.path().size());
        QVERIFY2(readAll(path) == readAll(share() + relative), qPrintable(relative + " differs from the build's"));
        ++compared;
    }
    // Exactly 26 files must be written, no more and no fewer.
    QCOMPARE(compared, 26);

    QTemporaryDir other;
    // A database path that does not exist must end in a non-zero exit and a message naming the
    // file.
    const RunResult bad = run(QStringLiteral(QUEVORA_MKMEDIA), {QStringLiteral("--gen3"), other.path(), other.filePath(QStringLiteral("none.mdb"))});
    QVERIFY(bad.exitCode != 0);
    QVERIFY2(bad.output.contains("none.mdb"), bad.output.constData());
}

// The file stays plain SQLite: the schema names only the engine's own collations, and the sqlite3
// command-line tool changes the tables the programs write.
void ShippedDatabaseTest::theSqliteToolWritesTheFile()
{
    const Db shipped(shippedDatabase());
    // Also catches a quoted collation name.
    static const QRegularExpression collate(QStringLiteral("COLLATE\\s+\"?(\\w+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (const auto& row : shipped.rows(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE sql IS NOT NULL"))) {
        for (auto it = collate.globalMatch(row.at(1).toString()); it.hasNext();) {
            const QString name = it.next().captured(1).toUpper();
            QVERIFY2(name == u"NOCASE" || name == u"BINARY" || name == u"RTRIM",
                     qPrintable(row.at(0).toString() + ": COLLATE " + name));
        }
    }

    // Here a missing tool fails the test, while the other tool tests skip.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    QVERIFY2(!tool.isEmpty(), "the sqlite3 tool is not installed (scripts/packages.txt)");
    ProgramFolder folder;
    const QString path = folder.addDatabase(Shipped::QV2);
    // One argument holds every statement and sqlite3 runs them in order; a clean run prints
    // nothing, so any output is an error message.
    const RunResult r = run(tool, {path,
        QStringLiteral("INSERT INTO Utenti (nominativo) VALUES ('Nicolò Bianchi');"
                       "UPDATE Utenti SET percorsofoto = 'foto.jpg' WHERE nominativo = 'Nicolò Bianchi';"
                       "INSERT INTO Radio (nomeradio, PercorsoURL) VALUES ('Radio Città', 'http://radio');"
                       "UPDATE Configurazione SET tempochiamata = 5000;"
                       "UPDATE LayoutBase SET Testo = 'Benvenuti' WHERE rowid = 41;"
                       "DELETE FROM Radio WHERE nomeradio = 'Radio Città';")});
    QVERIFY2(r.exitCode == 0 && r.output.isEmpty(), r.output.constData());
    const Db changed(path);
    QCOMPARE(changed.value(QStringLiteral("SELECT percorsofoto FROM Utenti WHERE nominativo = 'Nicolò Bianchi'")).toString(),
             QStringLiteral("foto.jpg"));
    QCOMPARE(changed.value(QStringLiteral("SELECT tempochiamata FROM Configurazione")).toDouble(), 5000.0);
    // A..Z stay unique for the tool as well.
    const RunResult twin = run(tool, {path, QStringLiteral("INSERT INTO Utenti (nominativo) VALUES ('NICOLò BIANCHI');")});
    QVERIFY2(twin.exitCode != 0 && twin.output.contains("UNIQUE"), twin.output.constData());
}

void ShippedDatabaseTest::daoReadsAndWrites()
{
    ProgramFolder folder;
    const QString path = folder.addDatabase(Shipped::QV3);
    folder.addDatabase(Shipped::QV3A);
    try {
        auto db = dao::Database::open(path);
        {
            auto settings = db->openRecordset(QStringLiteral("Configurazione"));
            QCOMPARE(settings->recordCount(), 1);
            QCOMPARE(settings->value(QStringLiteral("misuraformWH")).toInt(), 3);
            QCOMPARE(settings->value(QStringLiteral("qualelayout")).toInt(), 99);
            // isTrue reads a Yes/No field as True, the shipped -1 for the pop-up and 0 for
            // NovantanoveSingle.
            QVERIFY(settings->isTrue(QStringLiteral("Avviso")));
            QVERIFY(!settings->isTrue(QStringLiteral("NovantanoveSingle")));
            // A writer sets its own field and leaves the others.
            settings->edit();
            settings->setValue(QStringLiteral("tempochiamata"), 7000.0);
            settings->update();
        }
        QCOMPARE(db->openRecordset(QStringLiteral("Configurazione"))->value(QStringLiteral("TempoChiamata")).toDouble(), 7000.0);
        QCOMPARE(db->openRecordset(QStringLiteral("Configurazione"))->value(QStringLiteral("qualelayout")).toInt(), 99);

        // The layout walk: 88 rows in stored order; a row edited in place.
        {
            auto layout = db->openRecordset(QStringLiteral("Layout10"));
            // The walk starts at the first stored row and moveLast reaches row 87, YouTube.
            QCOMPARE(layout->recordCount(), 88);
            QCOMPARE(layout->text(QStringLiteral("DescCampo")), QStringLiteral("Numero Postazione 1"));
            layout->moveLast();
            QCOMPARE(layout->text(QStringLiteral("DescCampo")), QStringLiteral("YouTube"));
            layout->edit();
            layout->setValue(QStringLiteral("Visibile"), true);
            layout->update();
        }
        auto again = db->openRecordset(QStringLiteral("Layout10"));
        again->moveLast();
        // The lower-case spelling must read the True just stored through the capitalised one.
        QVERIFY(again->isTrue(QStringLiteral("visibile")));

        // The lists as their windows query them.
        auto radios = db->openRecordset(QStringLiteral("Select * from radio order by [NomeRadio]"));
        QStringList names;
        for (; !radios->eof(); radios->moveNext())
            names << radios->text(QStringLiteral("NOmeRadio"));
        QStringList sorted = names;
        // The names must already be in case-insensitive order, as the window's ORDER BY gives
        // them.
        sorted.sort(Qt::CaseInsensitive);
        QCOMPARE(names, sorted);
        // In these patterns ? stands for one character and * for any run, so 'sant?a*' matches
        // Sant'Agata with the apostrophe under ?; the first in order must be Sant'Agata di
        // Militello.
        auto towns = db->openRecordset(QStringLiteral("select * from ComuniMeteo where [Comune] like'sant?a*' order by [comune]"));
        QVERIFY(!towns->eof());
        QCOMPARE(towns->text(QStringLiteral("Comune")), QStringLiteral("Sant'Agata di Militello"));
        // 'MIL*' matches regardless of case and must find exactly Milano and Milazzo, in that
        // order.
        auto mil = db->openRecordset(QStringLiteral("select * from ComuniMeteo where [Comune] like'MIL*' order by [comune]"));
        QStringList found;
        for (; !mil->eof(); mil->moveNext())
            found << mil->text(QStringLiteral("Comune"));
        QCOMPARE(found, (QStringList{"Milano", "Milazzo"}));
        auto frames = db->openRecordset(QStringLiteral("Select * from Decorazioni where [tipo]=1 order by [file]"));
        QVERIFY(frames->recordCount() >= 3);

        // A decoration added through the layer is not a shipped one.
        auto decorations = db->openRecordset(QStringLiteral("Decorazioni"));
        // The new row names only File and Tipo, so its ID comes from the table's own key.
        decorations->addNew();
        decorations->setValue(QStringLiteral("File"), QStringLiteral("logo.gif"));
        decorations->setValue(QStringLiteral("Tipo"), 1);
        decorations->update();
        QCOMPARE(db->openRecordset(QStringLiteral("Select * from Decorazioni where [File]='logo.gif'"))->value(QStringLiteral("ID")).toInt(), 172);

        // The second file, opened by the name one window spells in capitals.
        auto news = dao::Database::open(folder.path(QStringLiteral("QV3A.MDB")))->openRecordset(QStringLiteral("TG"));
        // The file was added as QV3A.mdb; opening it as QV3A.MDB must still reach it.
        QVERIFY(news->text(QStringLiteral("percorsourl")).startsWith(QLatin1String("https://")));
    } catch (const dao::Error& e) {
        // Any failure of the layer ends the test with its error number and description.
        QFAIL(qPrintable(QStringLiteral("%1: %2").arg(e.number()).arg(e.description())));
    }
}

void ShippedDatabaseTest::sqlite3ToolReadsAndWrites_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");
    // The tool's default list output joins columns with | and ends each row with a newline:
    // Prova|99, then the 88 layout rows.
    QTest::newRow("QV3.mdb") << qv3()
                             << QStringLiteral("UPDATE Configurazione SET StringaScorrevole = 'Prova'; SELECT StringaScorrevole, qualelayout FROM Configurazione; SELECT count(*) FROM LayoutBase;")
                             << QStringLiteral("Prova|99\n88\n");
    QTest::newRow("QV3A.mdb") << qv3a()
                              << QStringLiteral("UPDATE BGImages SET Immagine1366 = 'tramonto_1366.jpg'; SELECT Immagine1366 FROM BGImages;")
                              << QStringLiteral("tramonto_1366.jpg\n");
}

void ShippedDatabaseTest::sqlite3ToolReadsAndWrites()
{
    QFETCH(QString, database);
    QFETCH(QString, script);
    QFETCH(QString, expected);
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (tool.isEmpty())
        QSKIP("the sqlite3 tool is not installed");
    ProgramFolder folder;
    const QString path = folder.addShipped(QFileInfo(database).fileName());
    // -bail stops at the first failing statement and ends with a non-zero code.
    RunResult result = run(tool, {QStringLiteral("-bail"), path, script});
    QVERIFY2(result.exitCode == 0, result.output.constData());
    QCOMPARE(QString::fromUtf8(result.output), expected);
    // The file must still pass an integrity check after the tool's write.
    result = run(tool, {path, QStringLiteral("PRAGMA integrity_check;")});
    QCOMPARE(QString::fromUtf8(result.output), QStringLiteral("ok\n"));
}

void ShippedDatabaseTest::mkdbReplacesTheOutputFile()
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.mdb"));
    const QString sql = dir.filePath(QStringLiteral("one.sql"));
    const QString more = dir.filePath(QStringLiteral("two.sql"));
    // The output path holds a file that is not a database, which mkdb must replace.
    QVERIFY(writeFile(out, "an older file that is not a database"));
    QVERIFY(writeFile(sql, "-- a table\nCREATE TABLE T (a LONG, b TEXT(10));\nINSERT INTO T VALUES (1, 'uno');\n"));
    QVERIFY(writeFile(more, "INSERT INTO T VALUES (2, 'due');\n\n-- nothing after this comment\n"));

    // mkdb takes the output first, then SQL files run in the given order; comment and blank lines
    // are allowed, even at the end.
    const RunResult result = run(QStringLiteral(QUEVORA_MKDB), {out, sql, more});
    QVERIFY2(result.exitCode == 0, result.output.constData());
    const Db db(out);
    QCOMPARE(db.value(QStringLiteral("SELECT group_concat(b, ',') FROM (SELECT b FROM T ORDER BY a)")).toString(), QStringLiteral("uno,due"));
    // The new file must use the rollback journal, write version 1.
    QCOMPARE(readAll(out).at(18), char(1));
    // No temporary .part file may be left behind.
    QVERIFY(!QFile::exists(out + QStringLiteral(".part")));
}

void ShippedDatabaseTest::mkdbReportsTheFailingLineAndLeavesNoFile()
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.mdb"));
    const QString good = dir.filePath(QStringLiteral("good.sql"));
    const QString bad = dir.filePath(QStringLiteral("bad.sql"));
    QVERIFY(writeFile(out, "a database from an earlier build"));
    QVERIFY(writeFile(good, "CREATE TABLE T (a LONG);\n"));
    QVERIFY(writeFile(bad, "INSERT INTO T VALUES (1);\n\n  INSERT INTO Missing VALUES (2);\n"));

    const RunResult result = run(QStringLiteral(QUEVORA_MKDB), {out, good, bad});
    QCOMPARE(result.exitCode, 1);
    // The message must give file and line as bad.sql:3: and name the missing table.
    QVERIFY2(result.output.contains("bad.sql:3:"), result.output.constData());
    QVERIFY2(result.output.contains("Missing"), result.output.constData());
    // A failed run leaves no output, even where an earlier file stood.
    QVERIFY(!QFile::exists(out));
    QVERIFY(!QFile::exists(out + QStringLiteral(".part")));

    // A missing SQL file is an error too.
    const RunResult missing = run(QStringLiteral(QUEVORA_MKDB), {out, dir.filePath(QStringLiteral("none.sql"))});
    QCOMPARE(missing.exitCode, 1);
    QVERIFY(!QFile::exists(out));
}

// scripts/prepare-folder on a fresh folder: the demo paths point into the folder, for the media
// files the build made, and the playlist is CR LF text in the Windows code page.
void ShippedDatabaseTest::prepareFolderDemoData_data()
{
    QTest::addColumn<QString>("folder");       // under the temporary directory
    QTest::addColumn<QStringList>("media");    // files the fake build's share/ holds

    // A fake build's media: background, chime, six demo slides and eight operator photos.
    QStringList all = {"Sfondi/sfondo_base_1920.jpg", "doorbell2.wav"};
    // A width of 2 with '0' fill gives foto01 to foto06.
    for (int i = 1; i <= 6; ++i)
        all << QStringLiteral("Demo/Foto/foto%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
    for (int i = 1; i <= 8; ++i)
        all << QStringLiteral("Demo/Operatori/operatore%1.jpg").arg(i);
    QTest::newRow("every picture") << QStringLiteral("run") << all;
    // A quote and an accent in the folder test how the script quotes paths inside its SQL.
    QTest::newRow("quote and accent in the path") << QStringLiteral("Sala d'attesa è/run") << all;
    QTest::newRow("some pictures") << QStringLiteral("run")
                                   << QStringList{"Demo/Foto/foto02.jpg", "Demo/Foto/foto05.jpg", "Demo/Operatori/operatore3.jpg"};
    QTest::newRow("no pictures") << QStringLiteral("run") << QStringList{};
}

void ShippedDatabaseTest::prepareFolderDemoData()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, media);
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        QSKIP("the sqlite3 tool is not installed");

    QTemporaryDir dir;
    // The fake build holds only share/ with QV2.mdb and placeholder media whose content is their
    // own name.
    const QString build = dir.filePath(QStringLiteral("build"));
    const QString dest = dir.filePath(folder);
    const QString prog = dest + QStringLiteral("/Quevora");
    QVERIFY(QDir().mkpath(build + QStringLiteral("/share")));
    QVERIFY(QFile::copy(shippedDatabase(), build + QStringLiteral("/share/QV2.mdb")));
    for (const auto& file : media)
        QVERIFY(writeFile(build + QStringLiteral("/share/") + file, file.toUtf8()));

    // prepare-folder takes the build folder and the destination; the program folder becomes
    // dest/Quevora.
    const RunResult result = run(QStringLiteral("bash"), {sourceDir() + QStringLiteral("/scripts/prepare-folder"), build, dest});
    QVERIFY2(result.exitCode == 0, result.output.constData());
    QVERIFY(QFile::exists(prog + QStringLiteral("/QV2.mdb")));

    const Db db(prog + QStringLiteral("/QV2.mdb"));
    // The full path in the folder when the file was made, otherwise Null.
    const auto expectPath = [&](const QString& relative) {
        return media.contains(relative) ? QVariant(prog + QLatin1Char('/') + relative) : QVariant();
    };

    // Background picture of every layout (row 47), and only that row.
    for (const auto& table : kLayoutTables) {
        const auto rows = layoutRows(db, table);
        QCOMPARE(rows.size(), 50);
        const QVariant picture = rows.at(47).field.value(QStringLiteral("PercorsoImmagine"));
        // Without the picture the row keeps the shipped relative path.
        if (media.contains(QStringLiteral("Sfondi/sfondo_base_1920.jpg")))
            QCOMPARE(picture.toString(), prog + QStringLiteral("/Sfondi/sfondo_base_1920.jpg"));
        else
            QCOMPARE(picture.toString(), QStringLiteral("Sfondi\\sfondo_base_1920.jpg"));  // left as shipped
        QVERIFY(rows.at(46).field.value(QStringLiteral("PercorsoImmagine")).isNull());
        QVERIFY(rows.at(48).field.value(QStringLiteral("PercorsoImmagine")).isNull());
    }

    // Operators' photos, and operator k at counter k.
    const auto operators = db.rows(QStringLiteral("SELECT ID, percorsofoto FROM Utenti ORDER BY ID"));
    QVERIFY(operators.size() >= 8);
    const auto seats = db.rows(QStringLiteral("SELECT * FROM PostazioneUtente")).value(0);
    QCOMPARE(seats.size(), 8);
    for (int k = 1; k <= 8; ++k) {
        QCOMPARE(operators.at(k - 1).at(1), expectPath(QStringLiteral("Demo/Operatori/operatore%1.jpg").arg(k)));
        // The seat of counter k must hold the ID of the k-th operator.
        QCOMPARE(seats.at(k - 1), operators.at(k - 1).at(0));
    }

    // The chime list names the program folder's chime when there is one.
    const QString chime = db.value(QStringLiteral("SELECT dindon FROM DinDon ORDER BY rowid LIMIT 1")).toString();
    // With the chime present the first list row becomes its full path; without it the shipped name
    // stays.
    QCOMPARE(chime, media.contains(QStringLiteral("doorbell2.wav")) ? prog + QStringLiteral("/doorbell2.wav") : QStringLiteral("doorbell2.wav"));

    // Photo playlist: the photos present, in order, one per CR LF line, Windows-1252.
    QByteArray expected;
    // Only the present slides, in number order, each followed by CR LF; toLatin1 gives the
    // single-byte codes these paths need.
    for (int i = 1; i <= 6; ++i) {
        const QString relative = QStringLiteral("Demo/Foto/foto%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
        if (media.contains(relative))
            expected += (prog + QLatin1Char('/') + relative).toLatin1() + "\r\n";
    }
    const auto settings = db.rows(QStringLiteral("SELECT playlistFoto, playlistVideo FROM Configurazione")).value(0);
    // No slides means no playlist file and a Null setting.
    if (expected.isEmpty()) {
        QVERIFY(settings.at(0).isNull());
        QVERIFY(!QFile::exists(prog + QStringLiteral("/demo.qvi")));
    } else {
        QCOMPARE(settings.at(0).toString(), prog + QStringLiteral("/demo.qvi"));
        QCOMPARE(readAll(prog + QStringLiteral("/demo.qvi")), expected);
    }
    // The video playlist is always written, and empty.
    QCOMPARE(settings.at(1).toString(), prog + QStringLiteral("/demo.qvv"));
    QVERIFY(QFile::exists(prog + QStringLiteral("/demo.qvv")));
    QCOMPARE(QFileInfo(prog + QStringLiteral("/demo.qvv")).size(), qint64(0));
}

void ShippedDatabaseTest::prepareFolderKeepsAnExistingDatabase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        QSKIP("the sqlite3 tool is not installed");
    QTemporaryDir dir;
    const QString build = dir.filePath(QStringLiteral("build"));
    const QString dest = dir.filePath(QStringLiteral("run"));
    const QString prog = dest + QStringLiteral("/Quevora");
    QVERIFY(QDir().mkpath(build + QStringLiteral("/share")));
    QVERIFY(QFile::copy(shippedDatabase(), build + QStringLiteral("/share/QV2.mdb")));
    QVERIFY(writeFile(build + QStringLiteral("/share/Demo/Foto/foto01.jpg"), "x"));
    // The same arguments run the script twice.
    const QStringList arguments = {sourceDir() + QStringLiteral("/scripts/prepare-folder"), build, dest};

    RunResult result = run(QStringLiteral("bash"), arguments);
    QVERIFY2(result.exitCode == 0, result.output.constData());
    {
        // The user changes settings and the playlist while trying the system.
        Db db(prog + QStringLiteral("/QV2.mdb"), false);
        // Changes made between the two runs, which the second must keep.
        QCOMPARE(db.exec(QStringLiteral("UPDATE Configurazione SET playlistFoto = '/elsewhere/mine.qvi'; "
                                        "UPDATE PostazioneUtente SET Posto1ID = 0")), QString());
    }
    QVERIFY(writeFile(prog + QStringLiteral("/demo.qvi"), "edited\r\n"));

    // A second run on the prepared folder must keep the database and the edited playlist as they
    // stand.
    result = run(QStringLiteral("bash"), arguments);
    QVERIFY2(result.exitCode == 0, result.output.constData());
    const Db db(prog + QStringLiteral("/QV2.mdb"));
    QCOMPARE(db.value(QStringLiteral("SELECT playlistFoto FROM Configurazione")).toString(), QStringLiteral("/elsewhere/mine.qvi"));
    QCOMPARE(db.value(QStringLiteral("SELECT Posto1ID FROM PostazioneUtente")).toInt(), 0);
    QCOMPARE(readAll(prog + QStringLiteral("/demo.qvi")), QByteArray("edited\r\n"));
}

void ShippedDatabaseTest::prepareFolderLaysOutQuevset3_data()
{
    QTest::addColumn<QString>("folder");       // under the temporary directory
    QTest::addColumn<bool>("everyFile");       // the fake build's share/ holds everything, or lacks the chimes
    QTest::newRow("every file") << QStringLiteral("run") << true;
    QTest::newRow("quote and accent in the path") << QStringLiteral("Sala d'attesa è/run") << true;
    QTest::newRow("no chimes") << QStringLiteral("run") << false;
}

void ShippedDatabaseTest::prepareFolderLaysOutQuevset3()
{
    QFETCH(QString, folder);
    QFETCH(bool, everyFile);
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        QSKIP("the sqlite3 tool is not installed");

    QTemporaryDir dir;
    const QString build = dir.filePath(QStringLiteral("build"));
    const QString dest = dir.filePath(folder);
    const QString prog = dest + QStringLiteral("/Quevset3");
    // The whole built share/ goes into the fake build, so every shipped relative path can be
    // completed.
    QVERIFY(copyTree(share(), build + QStringLiteral("/share")));
    // Files of another program that the generation-3 folder must not receive.
    QVERIFY(writeFile(build + QStringLiteral("/share/Other.mdb"), "another program's database"));
    QVERIFY(writeFile(build + QStringLiteral("/share/Other/notes.txt"), "another program's file"));
    if (!everyFile)
        QVERIFY(QDir(build + QStringLiteral("/share/QV3DinDon")).removeRecursively());
    // A stub Quevset3 binary, executable by its owner, for the script to copy.
    QVERIFY(writeFile(build + QStringLiteral("/bin/Quevset3"), "#!/bin/sh\n"));
    QVERIFY(QFile::setPermissions(build + QStringLiteral("/bin/Quevset3"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    const RunResult result = run(QStringLiteral("bash"), {sourceDir() + QStringLiteral("/scripts/prepare-folder"), build, dest});
    QVERIFY2(result.exitCode == 0, result.output.constData());

    // Quevset3 in its own folder with both databases; each generation's database in its own folder.
    QVERIFY(QFileInfo(prog + QStringLiteral("/Quevset3")).isExecutable());
    // Both generation-3 databases go to Quevset3, and QV2.mdb only to Quevora.
    QVERIFY(QFile::exists(prog + QStringLiteral("/QV3.mdb")));
    QVERIFY(QFile::exists(prog + QStringLiteral("/QV3A.mdb")));
    QVERIFY(!QFile::exists(prog + QStringLiteral("/QV2.mdb")));
    QVERIFY(QFile::exists(dest + QStringLiteral("/Quevora/QV2.mdb")));
    QVERIFY(!QFile::exists(dest + QStringLiteral("/Quevora/QV3.mdb")));
    QVERIFY(!QFileInfo::exists(dest + QStringLiteral("/Quevora/QV3Decorazioni")));
    // Only what generation 3 uses: not the other programs' files.
    QVERIFY(!QFileInfo::exists(prog + QStringLiteral("/Other.mdb")));
    // The other program's files reach Quevora but not Quevset3.
    QVERIFY(!QFileInfo::exists(prog + QStringLiteral("/Other")));
    QVERIFY(QFile::exists(dest + QStringLiteral("/Quevora/Other.mdb")));
    QVERIFY(QFile::exists(prog + QStringLiteral("/QV3SfondiHD/FH_grigio_8post_.jpg")));
    QVERIFY(QFile::exists(prog + QStringLiteral("/QV3Decorazioni/Cornici/stondata.gif")));

    // Every shipped relative path became the full path of its file in the folder; a path whose
    // file is missing stays as shipped.
    const Db db(prog + QStringLiteral("/QV3.mdb"));
    const Db shipped(qv3());
    // Compares each row with the same row of the shipped file: an empty value stays empty, a path
    // whose file exists in the folder becomes its full path, and any other path stays as shipped.
    const auto check = [&](const QString& query) {
        const auto now = db.rows(query);
        const auto before = shipped.rows(query);
        QCOMPARE(now.size(), before.size());
        for (int i = 0; i < now.size(); ++i) {
            const QString was = before.at(i).at(0).toString();
            const QString is = now.at(i).at(0).toString();
            if (was.isEmpty()) {
                QCOMPARE(is, was);
                continue;
            }
            const QString full = underFolder(prog, was);
            if (QFileInfo(full).isFile())
                QCOMPARE(is, full);
            else
                QCOMPARE(is, was);
        }
    };
    for (const auto& table : kLayoutTables)
        check(QStringLiteral("SELECT PercorsoImmagine FROM \"%1\" ORDER BY rowid").arg(table));
    check(QStringLiteral("SELECT dindon FROM DinDon ORDER BY rowid"));
    check(QStringLiteral("SELECT dindon FROM Configurazione"));
    check(QStringLiteral("SELECT percorsofoto FROM Utenti ORDER BY ID"));
    const QString chime = db.value(QStringLiteral("SELECT dindon FROM Configurazione")).toString();
    // The configured chime becomes a full path only when the chimes were built.
    QCOMPARE(chime.startsWith(prog + QLatin1Char('/')), everyFile);
    // Row 47 of any layout, the background, names the folder's picture.
    QCOMPARE(db.value(QStringLiteral("SELECT PercorsoImmagine FROM Layout5 ORDER BY rowid LIMIT 1 OFFSET 47")).toString(),
             prog + QStringLiteral("/QV3SfondiHD/FH_grigio_8post_.jpg"));
    // Row 74 is decoration 25 (49 + 25), whose frame path is completed.
    QCOMPARE(db.value(QStringLiteral("SELECT PercorsoImmagine FROM LayoutBase ORDER BY rowid LIMIT 1 OFFSET 74")).toString(),
             prog + QStringLiteral("/QV3Decorazioni/Cornici/stondata.gif"));

    // Names the programs join to their folders themselves are left alone, and their files are there.
    const Db second(prog + QStringLiteral("/QV3A.mdb"));
    // Background names stay bare, and each file must lie under QV3Immagini.
    for (const auto& name : second.rows(QStringLiteral("SELECT Immagine1024, Immagine1366, Immagine1920 FROM BGImages")).value(0)) {
        QVERIFY(!name.toString().contains(QLatin1Char('/')));
        QVERIFY(QFile::exists(prog + QStringLiteral("/QV3Immagini/") + name.toString()));
    }
    for (const auto& row : db.rows(QStringLiteral("SELECT File, Tipo FROM Decorazioni")))
        QVERIFY(QFile::exists(QStringLiteral("%1/QV3Decorazioni/%2/%3").arg(prog, QLatin1String(kKindFolder[row.at(1).toInt()]), row.at(0).toString())));

    // The demo photo playlist, CR LF lines in the Windows code page.
    const auto playlists = db.rows(QStringLiteral("SELECT playlistFoto, playlistVideo FROM Configurazione")).value(0);
    QCOMPARE(playlists.at(0).toString(), prog + QStringLiteral("/demo.qvi"));
    QCOMPARE(playlists.at(1).toString(), prog + QStringLiteral("/demo.qvv"));
    const QByteArray list = readAll(prog + QStringLiteral("/demo.qvi"));
    // The first slide opens the playlist, and six CR LF lines mean all six slides.
    QVERIFY(list.startsWith(prog.toLatin1() + "/Demo/Foto/foto01.jpg\r\n"));
    QCOMPARE(list.count("\r\n"), 6);
}

void ShippedDatabaseTest::prepareFolderKeepsExistingGeneration3Databases()
{
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        QSKIP("the sqlite3 tool is not installed");
    QTemporaryDir dir;
    const QString build = dir.filePath(QStringLiteral("build"));
    const QString dest = dir.filePath(QStringLiteral("run"));
    const QString prog = dest + QStringLiteral("/Quevset3");
    // A fake build with only the two databases and one chime, and no Quevset3 binary.
    QVERIFY(QDir().mkpath(build + QStringLiteral("/share")));
    QVERIFY(QFile::copy(qv3(), build + QStringLiteral("/share/QV3.mdb")));
    QVERIFY(QFile::copy(qv3a(), build + QStringLiteral("/share/QV3A.mdb")));
    QVERIFY(writeFile(build + QStringLiteral("/share/QV3DinDon/campanello.wav"), "x"));
    const QStringList arguments = {sourceDir() + QStringLiteral("/scripts/prepare-folder"), build, dest};

    RunResult result = run(QStringLiteral("bash"), arguments);
    QVERIFY2(result.exitCode == 0, result.output.constData());
    // Without a built binary the script copies none.
    QVERIFY(!QFile::exists(prog + QStringLiteral("/Quevset3")));   // not built: not copied
    {
        // The user changes settings while trying the program.
        Db db(prog + QStringLiteral("/QV3.mdb"), false);
        // Changes to both databases between the runs, which the second run must keep.
        QCOMPARE(db.exec(QStringLiteral("UPDATE Configurazione SET dindon = '/elsewhere/mio.wav', qualelayout = 4")), QString());
        Db second(prog + QStringLiteral("/QV3A.mdb"), false);
        QCOMPARE(second.exec(QStringLiteral("UPDATE TG SET NomeTG = 'Il mio TG'")), QString());
    }
    result = run(QStringLiteral("bash"), arguments);
    QVERIFY2(result.exitCode == 0, result.output.constData());
    const Db db(prog + QStringLiteral("/QV3.mdb"));
    QCOMPARE(db.value(QStringLiteral("SELECT dindon FROM Configurazione")).toString(), QStringLiteral("/elsewhere/mio.wav"));
    QCOMPARE(db.value(QStringLiteral("SELECT qualelayout FROM Configurazione")).toInt(), 4);
    // The chime list's first row took the folder's campanello.wav on the first run and keeps it.
    QCOMPARE(db.value(QStringLiteral("SELECT dindon FROM DinDon ORDER BY rowid LIMIT 1")).toString(), prog + QStringLiteral("/QV3DinDon/campanello.wav"));
    const Db second(prog + QStringLiteral("/QV3A.mdb"));
    QCOMPARE(second.value(QStringLiteral("SELECT NomeTG FROM TG")).toString(), QStringLiteral("Il mio TG"));
}

// Defines the program's main for this test class.
QUEVORA_TEST(ShippedDatabaseTest)

#include "ShippedDatabaseTest.moc"
