// The display window LaMain driven headlessly over a temporary program folder: its settings and
// layout, the slideshow, the videos, the weather box, the scrolling text, the call poll with its
// chime and pop-ups, and the faults it must survive.
#include "DisplayFixture.h"
#include "display_server/EspandeNumero.h"
#include "display_server/ScrollingTextBox.h"
#include "layout_view/TextStyle.h"
#include "platform/media/Wav.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Twips.h"
#include "support/BadFiles.h"
#include "support/GivenTexts.h"
#include "support/SqliteFile.h"
#include "support/TestMain.h"
#include "settings_data/PostazioneUtente.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <limits>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using quevshow::EspandeNumero;
using namespace testsupport;

namespace {

// Table that the qualelayout value 1 selects. Most tests store their rows under this name;
// layoutNumberNamedAsStored also adds Layout10 and LayoutBase, for the choices 10 and 99.
const QString kLayout1 = QStringLiteral("Layout1");

// Reads the centre pixel of a label's pixmap, so a test can tell which picture is shown without
// comparing whole images. A label with no pixmap returns an invalid QColor, which equals no real
// colour, so such a check fails instead of passing by chance.
QColor pixelColour(const QLabel* l)
{
    const QPixmap pm = l->pixmap();
    if (pm.isNull())
        return {};
    return pm.toImage().pixelColor(pm.width() / 2, pm.height() / 2);
}

// A step of a call sequence: what the consoles wrote, what the display does, what it shows.
struct Step {
    // Only the exact text "activate" runs Form_Activate; callSequences runs Timer3_Timer for any
    // other text.
    QString action;                       // "tick" (Timer3) or "activate" (Form_Activate)
    // Entries are applied in map order, so Nr4All.txt (key 0) is written before the counter files.
    // Only the exact bytes "<missing>" remove a file. Any other bytes, an empty array included,
    // become the file's whole content.
    std::map<int, QByteArray> files;      // counter 1..8, 0 for "Nr4All.txt"; "<missing>" removes it
    int chimes = 0;                       // chimes played during the step
    QString numbers;                      // the eight number labels, blank-separated
    QString states;                       // the eight state labels: A W C, or - for the layout's text
    // Split on '|' and compared with the pop-up's Label1[2], Label3[2] and Label4[2], in that
    // order.
    QString popup;                        // "" none, else "number|operator|counter"
    QString desk;                         // the desk's eight numbers, "." never written
    // The desk's lamps are read back as BGR values. 0x000000C0 maps to R and 0x0000C000 to G. Any
    // other value is written in hex, so a failure message names the colour that was found.
    QString lamps;                        // the desk's eight lamps: R G, "." never painted
};
using Steps = QList<Step>;

// Reduces counter k's state label to one letter, so a row of eight states fits in a short string.
// "Stato k", the standard layout's caption, means the poll never wrote a state. Unknown text comes
// back prefixed with "?", so it can never match an expected letter and shows up in the failure
// message.
QString stateCode(const QString& text, int k)
{
    if (text == QLatin1String("Assente...")) return QStringLiteral("A");
    if (text == QLatin1String("Attendere...")) return QStringLiteral("W");
    if (text == QLatin1String("In corso...")) return QStringLiteral("C");
    if (text == QStringLiteral("Stato %1").arg(k)) return QStringLiteral("-");
    return QStringLiteral("?") + text;
}

// Each call file holds one line ended by CR LF. Steps that need a file with no line ending, such
// as "15" or "8,3", pass raw bytes instead, and the poll must treat those as incomplete.
QByteArray line(const char* s) { return QByteArray(s) + "\r\n"; }

} // namespace

// These declarations let QTest data columns carry Step lists and BadFile kinds. initTestCase also
// registers Steps at run time, before the first data-driven test.
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Steps)
Q_DECLARE_METATYPE(testsupport::BadFile)

class DisplayWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    // settings
    void settingsNullDefaults();
    void settingsRead();
    void screenSize_data();
    void screenSize();
    void intervalsNotUsable_data();
    void intervalsNotUsable();
    void missingDatabaseKeepsRunning();

    // layout
    void layoutApplied();
    void layoutNumberNamedAsStored_data();
    void layoutNumberNamedAsStored();
    void layoutChoiceOutsideRange_data();
    void layoutChoiceOutsideRange();
    void layoutBaseChosenBy99();
    void layoutWithFewerRows();
    void layoutNulls();
    void backgroundPicture();
    void missingBackgroundPicture();
    void weatherBox();
    void hiddenWeatherBoxNotNavigated();

    // slideshow, videos, scrolling
    void slideshowSequence();
    void slideshowHiddenNeverReadsPlaylist();
    void slideshowRereadsChangedPictures();
    void relativePathsFromProgramFolder();
    void slideshowEmptyOrUnopenablePlaylist_data();
    void slideshowEmptyOrUnopenablePlaylist();
    void videoPlaylist();
    void videoPlaylistOfOne();
    void videoHiddenOrEmpty();
    void scrolling();
    void scrollingNull();
    void scrollingHiddenRow();
    void scrollingLooksAsALineEdit_data();
    void scrollingLooksAsALineEdit();
    void scrollingNewTextOfTheSameLength_data();
    void scrollingNewTextOfTheSameLength();

    // call poll
    void callSequences_data();
    void callSequences();
    void severalCallsChimeInOrder();
    void popupDesigns_data();
    void popupDesigns();
    void popupClosedByTickResumesVideo();
    void popupNotReopenedWithoutCall();
    void popupClosedWithWindow();
    void popupDoesNotTakeActivation();
    void activationOnlyFromAnotherWindow();
    void ticksBeforeFirstActivationCallNothing_data();
    void ticksBeforeFirstActivationCallNothing();
    void sharedFileHeldSkipsTick();
    void dateAndClock();
    void operatorFromDesk();
    void textsShownAsWritten_data();
    void textsShownAsWritten();
    void badPictures_data();
    void badPictures();

    // chime
    void wavParsed_data();
    void wavParsed();
    void wavRefused();
    void systemSoundWithoutFileReturns();
};

void DisplayWindowTest::initTestCase()
{
    // Registered once, before any _data function puts a Steps value into a QVariant column.
    qRegisterMetaType<Steps>();
}

// ---- settings --------------------------------------------------------------------------------

void DisplayWindowTest::settingsNullDefaults()
{
    // Stores every optional setting as Null and expects the fallbacks: a 20000 ms slideshow, a
    // 10000 ms poll, the 150 ms scroll step, doorbell2.wav in the program folder, the pop-up off,
    // empty paths and text, and no load problem. A Null must never be reported as a fault.
    DisplayFixture f;
    Fields s = DisplayFixture::standardSettings();
    // An invalid QVariant is how the fixture writes Null into the settings row. These eight keys
    // are the ones with a default.
    for (const char* field : {"meteo", "playlistFoto", "playlistVideo", "tempo", "tempochiamata", "avviso",
                              "StringaScorrevole", "dindon"})
        s[QString::fromLatin1(field)] = QVariant();
    f.makeDatabase(s, {{kLayout1, DisplayFixture::standardLayout()}});
    LaMain& w = f.load();
    QCOMPARE(w.PhotoInterval, 20000);
    QCOMPARE(w.CallInterval, 10000);
    QCOMPARE(w.Timer2->interval(), 20000);
    QCOMPARE(w.Timer3->interval(), 10000);
    // Timer4 drives the scrolling text. Its 150 ms step does not come from any setting checked
    // here.
    QCOMPARE(w.Timer4->interval(), 150);
    QCOMPARE(QFileInfo(w.ChimePath).fileName(), QStringLiteral("doorbell2.wav"));
    // Both sides are turned into absolute paths, so a relative program folder or a trailing
    // separator cannot make the comparison fail.
    QCOMPARE(QFileInfo(w.ChimePath).absolutePath(), QFileInfo(f.folder()).absoluteFilePath());
    QCOMPARE(w.CallPopupOn, false);
    QCOMPARE(w.ScrollingText, QString());
    QCOMPARE(w.WeatherAddress, QString());
    QCOMPARE(w.PhotoPlaylistPath, QString());
    QCOMPARE(w.VideoPlaylistPath, QString());
    // FirstPoll stays true until the window's first activation. That first poll only fills the
    // labels and never chimes.
    QCOMPARE(w.FirstPoll, true);
    QVERIFY(w.loadProblem().isEmpty());

    // avviso Null: a call chimes the default chime and shows no pop-up.
    f.writeFile(QStringLiteral("NrTTx1.txt"), line("0,1"));
    w.Form_Activate();
    f.writeFile(QStringLiteral("NrTTx1.txt"), line("1,3"));
    w.Timer3_Timer();
    QCOMPARE(f.sound.played, QStringList{w.ChimePath});
    QVERIFY(!w.callPopup());
}

void DisplayWindowTest::settingsRead()
{
    DisplayFixture f;
    Fields s = DisplayFixture::standardSettings();
    // At 15 twips a pixel, 1500 x 750 twips places the window at (100, 50) pixels, which the check
    // below expects.
    s[QStringLiteral("MisuraFormLeft")] = 1500.0;
    s[QStringLiteral("MisuraFormTop")] = 750.0;
    s[QStringLiteral("meteo")] = QStringLiteral("https://meteo.example/box?citta=1");
    s[QStringLiteral("playlistFoto")] = QStringLiteral("/nowhere/foto.qvi");
    s[QStringLiteral("playlistVideo")] = QStringLiteral("/nowhere/video.qvv");
    f.makeDatabase(s, {{kLayout1, DisplayFixture::standardLayout()}});
    LaMain& w = f.load();
    QCOMPARE(w.windowTitle(), QStringLiteral("Sistema Quevora - Modulo Server FrontEnd"));
    // The standard settings choose screen code 1 and layout 1. The tempo and tempochiamata values
    // stored there come back as 5000 and 8000 ms.
    QCOMPARE(w.ScreenSizeCode, 1);
    QCOMPARE(w.LayoutChoice, 1);
    QCOMPARE(w.PhotoInterval, 5000);
    QCOMPARE(w.CallInterval, 8000);
    QCOMPARE(w.Timer2->interval(), 5000);
    QCOMPARE(w.Timer3->interval(), 8000);
    QCOMPARE(w.CallPopupOn, true);
    QCOMPARE(w.ScrollingText, QStringLiteral("Benvenuti"));
    QCOMPARE(w.ChimePath, QStringLiteral("/chimes/ding.wav"));
    QCOMPARE(w.WeatherAddress, QStringLiteral("https://meteo.example/box?citta=1"));
    QCOMPARE(w.PhotoPlaylistPath, QStringLiteral("/nowhere/foto.qvi"));
    QCOMPARE(w.VideoPlaylistPath, QStringLiteral("/nowhere/video.qvv"));
    QCOMPARE(w.pos(), QPoint(100, 50));
    // The window has no control box: no close, minimise or maximise button.
    QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(w.windowFlags() & Qt::WindowMinMaxButtonsHint));
    // It has no system menu either, and it is not kept above other windows.
    QVERIFY(!(w.windowFlags() & Qt::WindowSystemMenuHint));
    QVERIFY(!(w.windowFlags() & Qt::WindowStaysOnTopHint));
}

void DisplayWindowTest::screenSize_data()
{
    // code is MisuraFormWH. outer is the outer size in twips that the code maps to, and place is
    // the stored corner. At 15 twips a pixel: 15360 x 11520 is 1024 x 768, 20490 x 11520 is 1366 x
    // 768, 28800 x 16200 is 1920 x 1080, and 4500, 2250 is 300, 150. Codes 0 and 4 map to no outer
    // size.
    QTest::addColumn<int>("code");
    QTest::addColumn<QSizeF>("outer");
    QTest::addColumn<QPointF>("place");   // MisuraFormLeft, MisuraFormTop
    QTest::newRow("1: 1024x768 at 0,0") << 1 << QSizeF(15360, 11520) << QPointF(0, 0);
    // A left of 28820 twips lies past the 28800 twips (1920 pixels) of a first screen that is 1920
    // pixels wide.
    QTest::newRow("2: 1366x768 on the second screen") << 2 << QSizeF(20490, 11520) << QPointF(28820, 0);
    QTest::newRow("3: 1920x1080 at 0,0") << 3 << QSizeF(28800, 16200) << QPointF(0, 0);
    QTest::newRow("3: 1920x1080 at 300,150") << 3 << QSizeF(28800, 16200) << QPointF(4500, 2250);
    QTest::newRow("4: design size") << 4 << QSizeF() << QPointF(0, 0);
    QTest::newRow("0: design size") << 0 << QSizeF() << QPointF(0, 0);
}

void DisplayWindowTest::screenSize()
{
    QFETCH(int, code);
    QFETCH(QSizeF, outer);
    QFETCH(QPointF, place);
    DisplayFixture f;
    Fields s = DisplayFixture::standardSettings();
    s[QStringLiteral("MisuraFormWH")] = code;
    s[QStringLiteral("MisuraFormLeft")] = place.x();
    s[QStringLiteral("MisuraFormTop")] = place.y();
    f.makeDatabase(s, {{kLayout1, DisplayFixture::standardLayout()}});
    LaMain& w = f.load();
    QCOMPARE(w.ScreenSizeCode, code);
    QCOMPARE(w.outerSizeTwips(), outer);
    // With no outer size, the window keeps its design size of 28680 x 15690 twips, which is 1912 x
    // 1046 pixels.
    if (outer.isEmpty()) {
        QCOMPARE(w.size(), QSize(ui::toPixels(28680), ui::toPixels(15690)));
        return;
    }
    const QRect designed(ui::toPixels(place.x()), ui::toPixels(place.y()), ui::toPixels(outer.width()),
                         ui::toPixels(outer.height()));
    // No window of the program shows a frame yet (as on a screen without a window manager): the
    // window covers its whole outer size, to the pixel.
    QCOMPARE(w.size(), designed.size());
    QCOMPARE(w.pos(), designed.topLeft());
    // Shown, the platform draws a frame: it is taken off the client area, and the frame covers
    // exactly the designed rectangle.
    w.show();
    // Frame margins are known only once the platform has exposed the window. processEvents then
    // lets any pending geometry change arrive before frameGeometry is read.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCoreApplication::processEvents();
    QCOMPARE(w.frameGeometry(), designed);
    // Now that the frame is drawn around the designed rectangle, the client area is smaller than
    // that rectangle.
    QVERIFY(w.size() != designed.size());
}

void DisplayWindowTest::intervalsNotUsable_data()
{
    // Zero, negative and non-numeric values must each fall back to the same 20000 and 10000 ms
    // defaults as Null.
    QTest::addColumn<QVariant>("tempo");
    QTest::addColumn<QVariant>("tempochiamata");
    QTest::newRow("zero") << QVariant(0) << QVariant(0);
    QTest::newRow("negative") << QVariant(-5) << QVariant(-1000);
    QTest::newRow("not a number") << QVariant(QStringLiteral("x")) << QVariant(QStringLiteral("y"));
}

void DisplayWindowTest::intervalsNotUsable()
{
    QFETCH(QVariant, tempo);
    QFETCH(QVariant, tempochiamata);
    DisplayFixture f;
    Fields s = DisplayFixture::standardSettings();
    s[QStringLiteral("tempo")] = tempo;
    s[QStringLiteral("tempochiamata")] = tempochiamata;
    f.makeDatabase(s, {{kLayout1, DisplayFixture::standardLayout()}});
    LaMain& w = f.load();
    QCOMPARE(w.Timer2->interval(), 20000);
    QCOMPARE(w.Timer3->interval(), 10000);
}

void DisplayWindowTest::missingDatabaseKeepsRunning()
{
    // With no QV2.mdb the load reports a problem. Every layout element is then placed at a top of
    // 17000 twips, below the 15690-twip design height, so nothing from a layout is visible. The
    // poll interval falls back to 10000 ms.
    DisplayFixture f;   // no QV2.mdb at all
    LaMain& w = f.load();
    QVERIFY(!w.loadProblem().isEmpty());
    for (auto* l : w.Label1)
        QCOMPARE(l->y(), ui::toPixels(17000));
    QCOMPARE(w.IM1->y(), ui::toPixels(17000));
    QCOMPARE(w.Text2->y(), ui::toPixels(17000));
    QCOMPARE(w.Timer3->interval(), 10000);
    // The poll still works on the call files.
    f.writeFile(QStringLiteral("NrTTx2.txt"), line("5,3"));
    w.Form_Activate();
    QCOMPARE(w.Label1[4]->text(), QStringLiteral("5"));
    QCOMPARE(f.desk.numbers[2], QStringLiteral("5"));
}

// ---- layout ----------------------------------------------------------------------------------

void DisplayWindowTest::layoutApplied()
{
    DisplayFixture f;
    // Rows 3, 33 and 41 are hidden so that visibility is checked on a label, a photo box and a
    // title label. Row 49 is not an element: its ColoreSfondo becomes the window's back colour.
    auto rows = DisplayFixture::standardLayout({
        {3, {{QStringLiteral("Visibile"), false}}},
        {33, {{QStringLiteral("Visibile"), false}}},
        {41, {{QStringLiteral("Visibile"), false}}},
        {49, {{QStringLiteral("ColoreSfondo"), 0x00336699}}},
    });
    f.makeDatabase(DisplayFixture::standardSettings(), {{kLayout1, rows}});
    LaMain& w = f.load();
    QVERIFY2(w.loadProblem().isEmpty(), qPrintable(w.loadProblem()));

    // Checks every field of a text row against its widget. That covers Top and Left in twips, the
    // size through toPixels, Tahoma at DimFont points converted at 96 dpi (12 points becomes 16
    // px), bold, italic and visibility. It also covers Allineamento (1 right, 2 centre, anything
    // else left) and both BGR colours. A label must also carry the row's text, be opaque unless
    // SfondoTestoTrasparente is set, and never wrap.
    auto checkText = [&](QWidget* el, int n) {
        const Fields& r = rows[n];
        const QString where = QStringLiteral("row %1, %2").arg(n).arg(el->objectName());
        QVERIFY2(qFuzzyCompare(ui::topOf(el), r.at(QStringLiteral("Top")).toDouble()), qPrintable(where));
        QVERIFY2(qFuzzyCompare(ui::leftOf(el), r.at(QStringLiteral("Left")).toDouble()), qPrintable(where));
        QCOMPARE(el->width(), ui::toPixels(r.at(QStringLiteral("Larghezza")).toDouble()));
        QCOMPARE(el->height(), ui::toPixels(r.at(QStringLiteral("Altezza")).toDouble()));
        QCOMPARE(el->font().family(), QStringLiteral("Tahoma"));
        QCOMPARE(el->font().pixelSize(), qRound(r.at(QStringLiteral("DimFont")).toDouble() * 96 / 72));
        QCOMPARE(el->font().bold(), r.at(QStringLiteral("FontBold")).toBool());
        QCOMPARE(el->font().italic(), r.at(QStringLiteral("FontItalic")).toBool());
        QCOMPARE(el->isHidden(), !r.at(QStringLiteral("Visibile")).toBool());
        const int align = r.at(QStringLiteral("Allineamento")).toInt();
        const Qt::Alignment h = align == 1 ? Qt::AlignRight : align == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
        const uint32_t back = r.at(QStringLiteral("ColoreSfondo")).toUInt();
        const uint32_t fore = r.at(QStringLiteral("ColoreTesto")).toUInt();
        if (auto* l = qobject_cast<QLabel*>(el)) {
            QCOMPARE(l->text(), r.at(QStringLiteral("Testo")).toString());
            QCOMPARE(l->alignment() & Qt::AlignHorizontal_Mask, h);
            QCOMPARE(ui::toBgr(l->palette().color(QPalette::Window)), back);
            QCOMPARE(ui::toBgr(l->palette().color(QPalette::WindowText)), fore);
            QCOMPARE(l->autoFillBackground(), !r.at(QStringLiteral("SfondoTestoTrasparente")).toBool());
            QVERIFY(!l->wordWrap());
        } else if (auto* t = qobject_cast<QLineEdit*>(el)) {
            QCOMPARE(t->alignment() & Qt::AlignHorizontal_Mask, h);
            QCOMPARE(ui::toBgr(t->palette().color(QPalette::Base)), back);
            QCOMPARE(ui::toBgr(t->palette().color(QPalette::Text)), fore);
        }
    };
    // Picture, photo and player boxes carry no font, text or colour, so only their place, size and
    // visibility are compared.
    auto checkBox = [&](QWidget* el, int n) {
        const Fields& r = rows[n];
        QCOMPARE(ui::topOf(el), r.at(QStringLiteral("Top")).toDouble());
        QCOMPARE(ui::leftOf(el), r.at(QStringLiteral("Left")).toDouble());
        QCOMPARE(el->width(), ui::toPixels(r.at(QStringLiteral("Larghezza")).toDouble()));
        QCOMPARE(el->height(), ui::toPixels(r.at(QStringLiteral("Altezza")).toDouble()));
        QCOMPARE(el->isHidden(), !r.at(QStringLiteral("Visibile")).toBool());
    };
    // Rows 0 to 31 are the 32 counter labels, four for each of the eight counters. Rows 32 to 39
    // are the operator photos, and 40 to 43 the title, subtitle, date and clock. Row 44 is the
    // slideshow, 46 the video and 48 the scrolling text. Rows 45 and 47 are checked by the weather
    // and background tests.
    for (int n = 0; n < 32; ++n)
        checkText(w.Label1[n], n);
    for (int n = 32; n < 40; ++n)
        checkBox(w.Image2[n - 32], n);
    for (int n = 40; n < 44; ++n)
        checkText(w.Label6[n - 40], n);
    checkBox(w.IM1, 44);
    checkBox(w.MP1, 46);
    checkText(w.Text2, 48);
    // Text2 keeps row 48's caption until the first Timer4 step writes the turned buffer into it.
    QCOMPARE(w.Text2->text(), QStringLiteral("Testo 48"));   // until the first scroll
    QVERIFY(w.Text2->isReadOnly());
    QVERIFY(!w.Text2->hasFrame());
    QCOMPARE(w.backColour(), 0x00336699u);
    QVERIFY(w.backgroundPicture().isNull());
    // The video row's visibility is also copied into the fixture's shared program state, where the
    // call pop-up code reads it.
    QVERIFY(f.program.VideoVisible);
    // The buffer is 30 blanks and then the settings text, so the text enters from the right once
    // the blanks have turned past.
    QCOMPARE(w.ScrollBuffer, QString(30, QLatin1Char(' ')) + QStringLiteral("Benvenuti"));

    // What the screen shows: the back colour where nothing stands.
    const QImage shot = w.grab().toImage();
    // The bottom-right corner has no element over it, so its pixel is row 49's BGR back colour
    // converted to RGB.
    QCOMPARE(shot.pixelColor(w.width() - 2, w.height() - 2), ui::fromBgr(0x00336699));
}

void DisplayWindowTest::layoutChoiceOutsideRange_data()
{
    // The choices that load are 1 to 10 and 99. Each value here names no layout, and Null must be
    // handled the same way.
    QTest::addColumn<QVariant>("choice");
    QTest::newRow("0") << QVariant(0);
    QTest::newRow("11") << QVariant(11);
    QTest::newRow("98") << QVariant(98);
    QTest::newRow("-1") << QVariant(-1);
    QTest::newRow("Null") << QVariant();
}

void DisplayWindowTest::layoutChoiceOutsideRange()
{
    QFETCH(QVariant, choice);
    DisplayFixture f;
    Fields s = DisplayFixture::standardSettings();
    s[QStringLiteral("qualelayout")] = choice;
    f.makeDatabase(s, {{kLayout1, DisplayFixture::standardLayout()}});
    LaMain& w = f.load();
    QVERIFY(!w.loadProblem().isEmpty());
    for (auto* l : w.Label1)
        QCOMPARE(l->y(), ui::toPixels(17000));
    for (auto* l : w.Image2)
        QCOMPARE(l->y(), ui::toPixels(17000));
    for (auto* l : w.Label6)
        QCOMPARE(l->y(), ui::toPixels(17000));
    QCOMPARE(w.WB1->y(), ui::toPixels(17000));
    QCOMPARE(w.MP1->y(), ui::toPixels(17000));
    QCOMPARE(w.IM1->y(), ui::toPixels(17000));
    QCOMPARE(w.Text2->y(), ui::toPixels(17000));
    // The scrolling box is also moved to the far left, so it sits entirely outside the visible
    // area.
    QCOMPARE(ui::leftOf(w.Text2), 0.0);
    // It keeps running: a poll and a scroll step.
    f.writeFile(QStringLiteral("NrTTx1.txt"), line("3,3"));
    w.Form_Activate();
    QCOMPARE(w.Label1[0]->text(), QStringLiteral("3"));
    // Both ticks run with no layout applied. They must neither touch a missing row nor abort.
    w.Timer4_Timer();
    w.Timer2_Timer();
}

// A default layout number another program stored: one that names no layout is said as the file
// holds it, a value beyond any 16-bit (or 64-bit) number included, with the very text the desk
// gives an operator's number stored so; never a number the file does not hold. The first and the
// last layout, and the base layout, load without a word.
void DisplayWindowTest::layoutNumberNamedAsStored_data()
{
    QTest::addColumn<QVariant>("stored");
    // named is the exact text the load problem must quote for the stored value.
    QTest::addColumn<QString>("named");   // "" when the layout loads
    const double inf = std::numeric_limits<double>::infinity();
    // Doubles are quoted as they print. 1e300 appears as "1e+300". 2^63 is stored as the double
    // 9223372036854775808 and is quoted as "9223372036854776000".
    QTest::newRow("1e300") << QVariant(1e300) << "1e+300";
    QTest::newRow("-1e300") << QVariant(-1e300) << "-1e+300";
    QTest::newRow("inf") << QVariant(inf) << "inf";
    QTest::newRow("-inf") << QVariant(-inf) << "-inf";
    QTest::newRow("9.3e18") << QVariant(9.3e18) << "9.3e+18";
    // The 64-bit minimum is stored as an integer, so all of its digits are quoted.
    QTest::newRow("-2^63") << QVariant(std::numeric_limits<qlonglong>::min()) << "-9223372036854775808";
    QTest::newRow("2^63") << QVariant(9223372036854775808.0) << "9223372036854776000";
    QTest::newRow("2^31") << QVariant(qlonglong(1) << 31) << "2147483648";
    QTest::newRow("40000, beyond 16 bits") << QVariant(40000) << "40000";
    QTest::newRow("-32769") << QVariant(-32769) << "-32769";
    QTest::newRow("11, no such layout") << QVariant(11) << "11";
    QTest::newRow("0") << QVariant(0) << "0";
    QTest::newRow("first layout") << QVariant(1) << "";
    QTest::newRow("last layout") << QVariant(10) << "";
    QTest::newRow("base layout") << QVariant(99) << "";
}

void DisplayWindowTest::layoutNumberNamedAsStored()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, named);
    DisplayFixture f;
    Fields s = DisplayFixture::standardSettings();
    s[QStringLiteral("qualelayout")] = stored;
    auto layout = [](const char* caption) {
        // The three stored layouts differ only in row 40's caption, which is Label6[0]. That
        // caption tells which table was loaded.
        return DisplayFixture::standardLayout({{40, {{QStringLiteral("Testo"), QString::fromLatin1(caption)}}}});
    };
    f.makeDatabase(s, {{kLayout1, layout("Uno")}, {QStringLiteral("Layout10"), layout("Dieci")},
                       {QStringLiteral("LayoutBase"), layout("Base")}});
    LaMain& w = f.load();
    if (named.isEmpty()) {
        QCOMPARE(w.loadProblem(), QString());
        const int k = stored.toInt();
        // 1 loads "Uno", 10 loads "Dieci", and 99 loads "Base".
        QCOMPARE(w.Label6[0]->text(), k == 1 ? QStringLiteral("Uno") : k == 10 ? QStringLiteral("Dieci") : QStringLiteral("Base"));
        return;
    }
    QCOMPARE(w.loadProblem(), QStringLiteral("Layout %1 inesistente: elementi non visualizzati").arg(named));
    for (auto* l : w.Label6)
        QCOMPARE(l->y(), ui::toPixels(17000));
    // The desk names an operator's number stored so with the same text (a number a 32-bit operator
    // number cannot hold).
    const bool operatorNumber = stored.typeId() != QMetaType::Double && stored.toLongLong() >= INT32_MIN
        && stored.toLongLong() <= INT32_MAX;
    if (operatorNumber)
        return;
    // Writes the same value straight into a new PostazioneUtente row's Posto1ID. The operator
    // assignment must still read as ok, with this problem listed first and quoting the same text
    // the load problem used.
    testsupport::SqliteFile(f.path(QStringLiteral("QV2.mdb")))
        .run(QStringLiteral("INSERT INTO PostazioneUtente (Posto1ID) VALUES (?)"), {stored});
    const settings::OperatorAssignmentRead seats = settings::readOperatorAssignment(dao::DatabaseFile(f.path(QStringLiteral("QV2.mdb"))));
    QVERIFY(seats.ok());
    QCOMPARE(seats.problems.value(0), QStringLiteral("Posto1ID non è il numero di un operatore: \"%1\".").arg(named));
}

void DisplayWindowTest::layoutBaseChosenBy99()
{
    DisplayFixture f;
    Fields s = DisplayFixture::standardSettings();
    s[QStringLiteral("qualelayout")] = 99;
    auto base = DisplayFixture::standardLayout({{40, {{QStringLiteral("Testo"), QStringLiteral("Base")}}}});
    auto other = DisplayFixture::standardLayout({{40, {{QStringLiteral("Testo"), QStringLiteral("Uno")}}}});
    // Both tables exist and only qualelayout changes. 99 must pick LayoutBase even though Layout1
    // is present, and 1 must pick Layout1.
    f.makeDatabase(s, {{QStringLiteral("LayoutBase"), base}, {kLayout1, other}});
    LaMain& w = f.load();
    QCOMPARE(w.Label6[0]->text(), QStringLiteral("Base"));

    s[QStringLiteral("qualelayout")] = 1;
    // The database file is rewritten and the display loaded again, so the second check sees the
    // new choice.
    f.makeDatabase(s, {{QStringLiteral("LayoutBase"), base}, {kLayout1, other}});
    QCOMPARE(f.load().Label6[0]->text(), QStringLiteral("Uno"));
}

void DisplayWindowTest::layoutWithFewerRows()
{
    DisplayFixture f;
    auto rows = DisplayFixture::standardLayout();
    // Only rows 0 to 39 remain. Row 39 (the last operator photo) is still applied, and everything
    // from row 40 on stays parked at 17000 twips.
    rows.resize(40);
    f.makeDatabase(DisplayFixture::standardSettings(), {{kLayout1, rows}});
    LaMain& w = f.load();
    QVERIFY(!w.loadProblem().isEmpty());
    QCOMPARE(ui::topOf(w.Image2[7]), rows[39].at(QStringLiteral("Top")).toDouble());
    for (auto* l : w.Label6)
        QCOMPARE(l->y(), ui::toPixels(17000));
    QCOMPARE(w.IM1->y(), ui::toPixels(17000));
    QCOMPARE(w.Text2->y(), ui::toPixels(17000));
    // Row 49 is absent, so the back colour stays 0. The load problem is reported but the load goes
    // on.
    QCOMPARE(w.backColour(), 0u);
    // The scroll, slideshow and activation paths then run against the partial layout and must not
    // reach past the rows that exist.
    w.Timer4_Timer();
    w.Timer2_Timer();
    w.Form_Activate();
}

void DisplayWindowTest::layoutNulls()
{
    DisplayFixture f;
    Fields s = DisplayFixture::standardSettings();
    s[QStringLiteral("StringaScorrevole")] = QVariant();
    // Row 1 gets Null text, transparency, bold and italic. Row 5 gets Null transparency and
    // visibility. Row 48, the scrolling box, gets a Null caption.
    auto rows = DisplayFixture::standardLayout({
        {1, {{QStringLiteral("Testo"), QVariant()}, {QStringLiteral("SfondoTestoTrasparente"), QVariant()},
             {QStringLiteral("FontBold"), QVariant()}, {QStringLiteral("FontItalic"), QVariant()}}},
        {5, {{QStringLiteral("SfondoTestoTrasparente"), QVariant()}, {QStringLiteral("Visibile"), QVariant()}}},
        {48, {{QStringLiteral("Testo"), QVariant()}}},
    });
    f.makeDatabase(s, {{kLayout1, rows}});
    LaMain& w = f.load();
    QCOMPARE(w.Label1[1]->text(), QString());
    QVERIFY(w.Label1[1]->autoFillBackground());   // Null: opaque, painted in ColoreSfondo
    // Null transparency still paints the row's ColoreSfondo, which is 0x00102031 for row 1 in the
    // standard layout.
    QCOMPARE(ui::toBgr(w.Label1[1]->palette().color(QPalette::Window)), 0x00102030u + 1);
    QVERIFY(!w.Label1[1]->font().bold());
    QVERIFY(!w.Label1[1]->font().italic());
    QVERIFY(w.Label1[5]->autoFillBackground());
    QVERIFY(w.Label1[5]->isHidden());   // Visibile Null: hidden
    QCOMPARE(w.Text2->text(), QString());
    // With StringaScorrevole Null, the buffer is only the 30 leading blanks. One Timer4 step turns
    // it into the same 30 blanks.
    QCOMPARE(w.ScrollBuffer, QString(30, QLatin1Char(' ')));
    w.Timer4_Timer();
    QCOMPARE(w.Text2->text(), QString(30, QLatin1Char(' ')));
}

void DisplayWindowTest::backgroundPicture()
{
    DisplayFixture f;
    // A 40 x 30 red picture is smaller than the window, so the back colour must show around it.
    const QString pic = f.writePicture(QStringLiteral("Sfondo.png"), QColor(200, 10, 10), QSize(40, 30));
    auto rows = DisplayFixture::standardLayout({
        {47, {{QStringLiteral("PercorsoImmagine"), pic}}},
        {49, {{QStringLiteral("ColoreSfondo"), 0x00FF0000}}},   // blue
    });
    // Rows 0 to 48 are hidden so that the grab sees only the back colour and the background
    // picture. 0x00FF0000 in BGR is pure blue, (0, 0, 255).
    for (int n = 0; n < 49; ++n)   // nothing in front of the window's corner
        rows[n][QStringLiteral("Visibile")] = false;
    f.makeDatabase(DisplayFixture::standardSettings(), {{kLayout1, rows}});
    LaMain& w = f.load();
    QCOMPARE(w.backgroundPicture().size(), QSize(40, 30));
    const QImage shot = w.grab().toImage();
    // At its own size from the top-left corner, not stretched: the back colour beyond it.
    QCOMPARE(shot.pixelColor(5, 5), QColor(200, 10, 10));
    // (39, 29) is the picture's last pixel. (45, 5) and (5, 35) are just outside it, where the
    // back colour shows.
    QCOMPARE(shot.pixelColor(39, 29), QColor(200, 10, 10));
    QCOMPARE(shot.pixelColor(45, 5), QColor(0, 0, 255));
    QCOMPARE(shot.pixelColor(5, 35), QColor(0, 0, 255));
}

void DisplayWindowTest::missingBackgroundPicture()
{
    DisplayFixture f;
    auto rows = DisplayFixture::standardLayout({
        {47, {{QStringLiteral("PercorsoImmagine"), f.path(QStringLiteral("manca.jpg"))}}},
        {49, {{QStringLiteral("ColoreSfondo"), 0x0000FF00}}},
    });
    f.makeDatabase(DisplayFixture::standardSettings(), {{kLayout1, rows}});
    LaMain& w = f.load();
    // A missing background picture is not fatal. The back colour is still applied, and row 48
    // after it is still laid out and filled.
    QVERIFY(w.backgroundPicture().isNull());
    QCOMPARE(w.backColour(), 0x0000FF00u);
    QVERIFY(!w.Text2->isHidden());
    QCOMPARE(ui::topOf(w.Text2), rows[48].at(QStringLiteral("Top")).toDouble());
    QCOMPARE(w.ScrollBuffer, QString(30, QLatin1Char(' ')) + QStringLiteral("Benvenuti"));
}

void DisplayWindowTest::weatherBox()
{
    DisplayFixture f;
    Fields s = DisplayFixture::standardSettings();
    s[QStringLiteral("meteo")] = QStringLiteral("https://meteo.example/box?citta=58091");
    auto rows = DisplayFixture::standardLayout({
        {45, {{QStringLiteral("Altezza"), 3000.0}, {QStringLiteral("Larghezza"), 4000.0},
              {QStringLiteral("Top"), 1500.0}, {QStringLiteral("Left"), 9000.0}}},
    });
    f.makeDatabase(s, {{kLayout1, rows}});
    LaMain& w = f.load();
    QCOMPARE(ui::topOf(w.WB1), 1500.0);
    QCOMPARE(ui::leftOf(w.WB1), 9000.0);
    // Only the row's Top and Left are used. The box keeps a fixed 6760 x 5055 twips whatever the
    // row's 4000 x 3000 says.
    QCOMPARE(w.WB1->size(), QSize(ui::toPixels(6760), ui::toPixels(5055)));
    QVERIFY(!w.WB1->isHidden());
    // The browser is sent to the meteo address exactly once, as the load applies the row.
    QCOMPARE(f.browser->calls, QStringList{QStringLiteral("navigate:https://meteo.example/box?citta=58091")});
}

void DisplayWindowTest::hiddenWeatherBoxNotNavigated()
{
    DisplayFixture f;
    Fields s = DisplayFixture::standardSettings();
    s[QStringLiteral("meteo")] = QStringLiteral("https://meteo.example/box");
    f.makeDatabase(s, {{kLayout1, DisplayFixture::standardLayout({{45, {{QStringLiteral("Visibile"), false}}}})}});
    LaMain& w = f.load();
    // A hidden weather box never gets an address, so no navigation happens.
    QVERIFY(w.WB1->isHidden());
    QVERIFY(f.browser->calls.isEmpty());
}

// ---- slideshow, videos, scrolling ------------------------------------------------------------

namespace {
const QString kShippedScrollingText = QStringLiteral(
    "Benvenuti! Gli sportelli sono aperti dal luned\u00EC al venerd\u00EC dalle 8:30 alle 12:30, il marted\u00EC e il "
    "gioved\u00EC anche dalle 15:00 alle 17:00. Vi preghiamo di tenere a portata di mano il vostro numero e un "
    "documento di identit\u00E0.");
} // namespace

void DisplayWindowTest::slideshowSequence()
{
    DisplayFixture f;
    const QString red = f.writePicture(QStringLiteral("rosso.png"), Qt::red);
    const QString green = f.writePicture(QStringLiteral("verde.jpg"), Qt::green);
    const QString blue = f.writePicture(QStringLiteral("blu.bmp"), Qt::blue);
    // Each playlist line is one full path ended by CR LF. The three pictures use three file
    // formats.
    f.writeFile(QStringLiteral("foto.qvi"), (red + "\r\n" + green + "\r\n" + blue + "\r\n").toUtf8());
    Fields s = DisplayFixture::standardSettings();
    s[QStringLiteral("playlistFoto")] = f.path(QStringLiteral("foto.qvi"));
    f.makeDatabase(s, {{kLayout1, DisplayFixture::standardLayout()}});
    LaMain& w = f.load();
    QCOMPARE(w.PhotoCount, 3);
    QCOMPARE(w.List1->count(), 3);
    QCOMPARE(w.List1->item(1)->text(), green);
    // The 24-level tolerance per channel absorbs JPEG loss in verde.jpg and smoothing from
    // stretching the picture to the box.
    auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 && std::abs(a.blue() - b.blue()) < 24;
    };
    QVERIFY(near(pixelColour(w.IM1), Qt::red));
    // Stretched to the box.
    QCOMPARE(w.IM1->pixmap().size(), w.IM1->size());
    // Each Timer2 tick moves to the next entry and wraps after the third: green, blue, red, then
    // green again.
    const QList<QColor> expected{Qt::green, Qt::blue, Qt::red, Qt::green};
    for (const QColor& c : expected) {
        w.Timer2_Timer();
        QVERIFY2(near(pixelColour(w.IM1), c), qPrintable(pixelColour(w.IM1).name()));
    }
    // An entry that fails to load leaves the picture shown for one interval; the next tick moves on.
    QFile::remove(blue);
    // The tick still selects the missing blue entry, which is row 2, but the box keeps showing
    // green. The following tick moves on to red.
    w.Timer2_Timer();   // blue: missing
    QCOMPARE(w.List1->currentRow(), 2);
    QVERIFY(near(pixelColour(w.IM1), Qt::green));
    w.Timer2_Timer();
    QVERIFY(near(pixelColour(w.IM1), Qt::red));
}

void DisplayWindowTest::slideshowRereadsChangedPictures()
{
    // The pictures of a playlist are read once, but a file changed since (same name, even the
    // same size) is read again when its turn comes, and one changed back as well.
    DisplayFixture f;
    const QString first = f.writePicture(QStringLiteral("uno.bmp"), Qt::red);
    const QString second = f.writePicture(QStringLiteral("due.bmp"), Qt::green);
    f.writeFile(QStringLiteral("foto.qvi"), (first + "\r\n" + second + "\r\n").toUtf8());
    Fields s = DisplayFixture::standardSettings();
    s[QStringLiteral("playlistFoto")] = f.path(QStringLiteral("foto.qvi"));
    f.makeDatabase(s, {{kLayout1, DisplayFixture::standardLayout()}});
    LaMain& w = f.load();
    QCOMPARE(pixelColour(w.IM1), QColor(Qt::red));
    const qint64 size = QFileInfo(first).size();
    const QDateTime written = QFileInfo(first).lastModified();
    // The BMP is written again with the same dimensions, so the file size does not change.
    // setFileTime then forces the modification time to the original time plus the given seconds.
    auto rewrite = [&](const QColor& c, int seconds) {
        f.writePicture(QStringLiteral("uno.bmp"), c);
        QFile file(first);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(written.addSecs(seconds), QFileDevice::FileModificationTime));
    };
    // In each round, one tick shows the second picture, the first is rewritten, and the next tick
    // must show the new colour. The last change goes back to red at the original time (offset 0),
    // which differs from the +10 seen just before.
    const struct { QColor colour; int seconds; } changes[] = {{Qt::blue, 5}, {Qt::yellow, 10}, {Qt::red, 0}};
    for (const auto& change : changes) {
        w.Timer2_Timer();
        QCOMPARE(pixelColour(w.IM1), QColor(Qt::green));
        rewrite(change.colour, change.seconds);
        QCOMPARE(QFileInfo(first).size(), size);
        w.Timer2_Timer();
        QCOMPARE(pixelColour(w.IM1), change.colour);
    }
    // Unchanged: the same picture at the next turn.
    w.Timer2_Timer();
    w.Timer2_Timer();
    QCOMPARE(pixelColour(w.IM1), QColor(Qt::red));
}

void DisplayWindowTest::slideshowHiddenNeverReadsPlaylist()
{
    DisplayFixture f;
    const QString red = f.writePicture(QStringLiteral("rosso.png"), Qt::red);
    f.writeFile(QStringLiteral("foto.qvi"), (red + "\r\n").toUtf8());
    Fields s = DisplayFixture::standardSettings();
    s[QStringLiteral("playlistFoto")] = f.path(QStringLiteral("foto.qvi"));
    // With row 44 hidden, the playlist is never read: PhotoCount and List1 stay empty, and a tick
    // leaves the box as it was.
    f.makeDatabase(s, {{kLayout1, DisplayFixture::standardLayout({{44, {{QStringLiteral("Visibile"), false}}}})}});
    LaMain& w = f.load();
    QCOMPARE(w.List1->count(), 0);
    QCOMPARE(w.PhotoCount, 0);
    const QColor before = pixelColour(w.IM1);
    w.Timer2_Timer();   // a step with no entries
    QCOMPARE(pixelColour(w.IM1), before);
}

void DisplayWindowTest::relativePathsFromProgramFolder()
{
    // Full paths are the rule; a relative one is taken from the program folder, and names are
    // matched without regard to case, as the settings programs write them.
    DisplayFixture f;
    QDir(f.folder()).mkpath(QStringLiteral("Foto"));
    f.writePicture(QStringLiteral("Foto/Uno.png"), Qt::magenta);
    f.writePicture(QStringLiteral("Sfondo.png"), Qt::cyan, QSize(20, 20));
    // The entry uses a backslash and lower case, while the file is Foto/Uno.png. The playlist
    // itself is named Foto.qvi while the setting says foto.qvi. All three must resolve inside the
    // program folder.
    f.writeFile(QStringLiteral("Foto.qvi"), "foto\\uno.png\r\n");
    Fields s = DisplayFixture::standardSettings();
    s[QStringLiteral("playlistFoto")] = QStringLiteral("foto.qvi");
    f.makeDatabase(s, {{kLayout1, DisplayFixture::standardLayout({{47, {{QStringLiteral("PercorsoImmagine"), QStringLiteral("sfondo.png")}}}})}});
    LaMain& w = f.load();
    QCOMPARE(w.PhotoCount, 1);
    QCOMPARE(pixelColour(w.IM1), QColor(Qt::magenta));
    QCOMPARE(w.backgroundPicture().size(), QSize(20, 20));
}

void DisplayWindowTest::slideshowEmptyOrUnopenablePlaylist_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    QTest::newRow("empty file") << QByteArray() << true;
    QTest::newRow("missing file") << QByteArray() << false;
    QTest::newRow("entries that are not pictures") << QByteArray("/no/such.jpg\r\n\r\n") << true;
}

void DisplayWindowTest::slideshowEmptyOrUnopenablePlaylist()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    DisplayFixture f;
    if (exists)
        f.writeFile(QStringLiteral("foto.qvi"), content);
    Fields s = DisplayFixture::standardSettings();
    s[QStringLiteral("playlistFoto")] = f.path(QStringLiteral("foto.qvi"));
    // The same unusable file also serves as the video playlist. An ended playback must then find
    // no entry to start and return without harm.
    s[QStringLiteral("playlistVideo")] = f.path(QStringLiteral("foto.qvi"));
    f.makeDatabase(s, {{kLayout1, DisplayFixture::standardLayout()}});
    LaMain& w = f.load();
    // Even with nothing to show, IM1 holds a placeholder pixmap. Five ticks must leave that
    // placeholder unchanged.
    const QColor placeholder = pixelColour(w.IM1);
    QVERIFY(placeholder.isValid());
    for (int i = 0; i < 5; ++i)
        w.Timer2_Timer();
    QCOMPARE(pixelColour(w.IM1), placeholder);
    w.MP1_PlaybackEnded();
}

void DisplayWindowTest::videoPlaylist()
{
    DisplayFixture f;
    f.writeFile(QStringLiteral("video.qvv"), "/video/uno.mp4\r\n/video/due.avi\r\n");
    Fields s = DisplayFixture::standardSettings();
    s[QStringLiteral("playlistVideo")] = f.path(QStringLiteral("video.qvv"));
    f.makeDatabase(s, {{kLayout1, DisplayFixture::standardLayout()}});
    LaMain& w = f.load();
    QCOMPARE(w.VideoCount, 2);
    // The load starts the first entry: the player gets the file and then play.
    QCOMPARE(f.video->calls, (QStringList{"file:/video/uno.mp4", "play"}));
    f.video->calls.clear();
    f.video->endOfMedia();
    // QTRY_COMPARE lets the event loop run, since the next entry need not start inside endOfMedia
    // itself. After the second entry the list wraps to the first.
    QTRY_COMPARE(f.video->calls, (QStringList{"file:/video/due.avi", "play"}));
    f.video->calls.clear();
    f.video->endOfMedia();
    QTRY_COMPARE(f.video->calls, (QStringList{"file:/video/uno.mp4", "play"}));
    // The volume value reaches the player unchanged, negative values included.
    w.setVideoVolume(-2500);
    QCOMPARE(f.video->volume(), -2500);
}

void DisplayWindowTest::videoPlaylistOfOne()
{
    DisplayFixture f;
    f.writeFile(QStringLiteral("video.qvv"), "/video/solo.wmv\r\n");
    Fields s = DisplayFixture::standardSettings();
    s[QStringLiteral("playlistVideo")] = f.path(QStringLiteral("video.qvv"));
    f.makeDatabase(s, {{kLayout1, DisplayFixture::standardLayout()}});
    LaMain& w = f.load();
    f.video->calls.clear();
    // With a single entry, an ended playback starts that same file again.
    w.MP1_PlaybackEnded();
    QCOMPARE(f.video->calls, (QStringList{"file:/video/solo.wmv", "play"}));
}

void DisplayWindowTest::videoHiddenOrEmpty()
{
    DisplayFixture f;
    f.writeFile(QStringLiteral("video.qvv"), "/video/uno.mp4\r\n");
    Fields s = DisplayFixture::standardSettings();
    s[QStringLiteral("playlistVideo")] = f.path(QStringLiteral("video.qvv"));
    f.makeDatabase(s, {{kLayout1, DisplayFixture::standardLayout({{46, {{QStringLiteral("Visibile"), false}}}})}});
    // Set to true before the load, so the check below proves that the load turned it off for a
    // hidden video row.
    f.program.VideoVisible = true;
    LaMain& w = f.load();
    QVERIFY(!f.program.VideoVisible);
    QVERIFY(f.video->calls.isEmpty());
    QCOMPARE(w.List2->count(), 0);
    w.MP1_PlaybackEnded();
    QVERIFY(f.video->calls.isEmpty());

    // Shown, with an empty playlist: nothing plays, nothing breaks.
    f.writeFile(QStringLiteral("video.qvv"), "");
    f.makeDatabase(s, {{kLayout1, DisplayFixture::standardLayout()}});
    LaMain& w2 = f.load();
    QVERIFY(f.program.VideoVisible);
    QVERIFY(f.video->calls.isEmpty());
    w2.MP1_PlaybackEnded();
    QVERIFY(f.video->calls.isEmpty());
}

void DisplayWindowTest::scrolling()
{
    DisplayFixture f;
    Fields s = DisplayFixture::standardSettings();
    s[QStringLiteral("StringaScorrevole")] = QStringLiteral("abc");
    f.makeDatabase(s, {{kLayout1, DisplayFixture::standardLayout()}});
    LaMain& w = f.load();
    const QString blanks(30, QLatin1Char(' '));
    // 30 blanks plus "abc" make 33 characters. Each Timer4 step moves the first character to the
    // end.
    QCOMPARE(w.ScrollBuffer.size(), 33);
    w.Timer4_Timer();
    // After one step, the box shows 29 blanks, "abc" and one blank.
    QCOMPARE(w.Text2->text(), QString(29, QLatin1Char(' ')) + QStringLiteral("abc "));
    for (int i = 1; i < 30; ++i)
        w.Timer4_Timer();
    // After 30 steps, "abc" leads and the 30 blanks follow.
    QCOMPARE(w.Text2->text(), QStringLiteral("abc") + blanks);
    for (int i = 30; i < 33; ++i)
        w.Timer4_Timer();
    // After 33 steps, a full turn, the box is back at 30 blanks then "abc".
    QCOMPARE(w.Text2->text(), blanks + QStringLiteral("abc"));
}

void DisplayWindowTest::scrollingNull()
{
    DisplayFixture f;
    Fields s = DisplayFixture::standardSettings();
    s[QStringLiteral("StringaScorrevole")] = QVariant();
    f.makeDatabase(s, {{kLayout1, DisplayFixture::standardLayout()}});
    LaMain& w = f.load();
    // A Null text leaves only the 30 blanks, so the box shows blanks at every step.
    QCOMPARE(w.ScrollBuffer, QString(30, QLatin1Char(' ')));
    for (int i = 0; i < 7; ++i)
        w.Timer4_Timer();
    QCOMPARE(w.Text2->text(), QString(30, QLatin1Char(' ')));
}

void DisplayWindowTest::scrollingLooksAsALineEdit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("alignment");
    // The box draws its text from a kept layout unless the text needs the line edit's own drawing.
    // Right-to-left script and a tab are such cases.
    QTest::addColumn<bool>("fromLayout");   // drawn from the kept layout (false: by the line edit)
    // The shipped text on the shipped strip: longer than the box, its end kept in view.
    QTest::newRow("shipped text, 1920 px") << kShippedScrollingText << 1920 << 0 << true;
    // Kerned pairs (AV, Te, Yo, Vi, LT) meet the turn and the end of the line at some step.
    QTest::newRow("kerned pairs, narrow box") << QStringLiteral("AVATAR To Vi Yo LT WA. Te Pa") << 300 << 0 << true;
    QTest::newRow("short text, left") << QStringLiteral("abc Vi To") << 1920 << 0 << true;
    QTest::newRow("short text, right") << QStringLiteral("abc Vi To") << 1920 << 1 << true;
    QTest::newRow("short text, centre") << QStringLiteral("abc Vi To") << 1920 << 2 << true;
    QTest::newRow("blanks only") << QString() << 1920 << 0 << true;
    // Texts the line edit shows itself.
    QTest::newRow("right-to-left") << QStringLiteral("\u05E9\u05DC\u05D5\u05DD abc") << 600 << 0 << false;
    QTest::newRow("control character") << QStringLiteral("a\tb c") << 600 << 0 << false;
}

namespace {
// The scrolling text box and a plain line edit beside it, styled as the display styles its box.
void styleAsScrollingText(std::initializer_list<QLineEdit*> edits, int width, int alignment)
{
    for (QLineEdit* e : edits) {
        e->setFrame(false);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->resize(width, 55);
        layoutview::setTextFont(e, QStringLiteral("DejaVu Sans"), 26, true, false);
        layoutview::setTextBoxColours(e, 0x001E1496, 0x00FFFFFF);
        layoutview::setTextBoxAlignment(e, alignment);
        e->setText(QStringLiteral("Testo 48"));   // the layout's caption until the first step
    }
}
} // namespace

void DisplayWindowTest::scrollingLooksAsALineEdit()
{
    // At every step of a whole turn the box shows the pixels a plain line edit of the same style
    // shows for the turned text, as Timer4 turns it.
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(int, alignment);
    QFETCH(bool, fromLayout);
    QWidget host;
    quevshow::ScrollingTextBox box(&host);
    QLineEdit plain(&host);
    styleAsScrollingText({&box, &plain}, width, alignment);
    // Before any step, the box must already draw exactly what the plain line edit draws.
    QCOMPARE(box.grab().toImage(), plain.grab().toImage());
    QString buffer = QString(30, QLatin1Char(' ')) + text;
    // Runs one full turn plus two steps, rotating the buffer the way Timer4 does. Every frame must
    // match the plain line edit pixel for pixel.
    for (int step = 0; step <= buffer.size() + 1; ++step) {
        buffer = buffer.mid(1) + buffer.at(0);
        box.setText(buffer);
        plain.setText(buffer);
        QCOMPARE(box.text(), buffer);
        QCOMPARE(box.drawsFromLayout(), fromLayout);
        const QImage got = box.grab().toImage();
        const QImage want = plain.grab().toImage();
        // A mismatch saves both images to the temp folder, so the difference can be looked at.
        if (got != want) {
            got.save(QDir::temp().filePath(QStringLiteral("scrolling-got.png")));
            want.save(QDir::temp().filePath(QStringLiteral("scrolling-want.png")));
        }
        QVERIFY2(got == want, qPrintable(QStringLiteral("step %1: \"%2\"").arg(step).arg(buffer)));
    }
    // A new text, and the font changed: still the line edit's pixels.
    box.setText(QStringLiteral("nuovo testo"));
    plain.setText(QStringLiteral("nuovo testo"));
    QCOMPARE(box.grab().toImage(), plain.grab().toImage());
    // After a font change, the box must drop any layout kept for the old font and draw in the new
    // one.
    for (QLineEdit* e : {static_cast<QLineEdit*>(&box), &plain})
        layoutview::setTextFont(e, QStringLiteral("DejaVu Sans"), 18, false, true);
    QCOMPARE(box.grab().toImage(), plain.grab().toImage());
}

void DisplayWindowTest::scrollingNewTextOfTheSameLength_data()
{
    // The box shows "Vi preghiamo AT" turned by `turns` characters; then a new text of the same
    // length arrives whose start is the text turned once more (or as it is) but whose end is not.
    QTest::addColumn<int>("turns");
    QTest::addColumn<QString>("next");
    const QString text = QStringLiteral("Vi preghiamo AT");
    // With 0 turns the box shows "Vi preghiamo AT". The next text, "i preghiamo ATX", starts like
    // the next turn but ends in X instead of V.
    QTest::newRow("the next turn's start, another last character") << 0 << text.mid(1) + QStringLiteral("X");
    QTest::newRow("the next turn's start, another last two") << 3 << text.mid(4) + text.left(2) + QStringLiteral("Wo");
    QTest::newRow("the same turn's start, another end") << 5 << text.mid(5) + QStringLiteral("Te Vo");
    // Same start, different last two characters: "AT" becomes "Yo", which kerns differently.
    QTest::newRow("the same start, the end of another text") << 0 << QStringLiteral("Vi preghiamo Yo");
}

void DisplayWindowTest::scrollingNewTextOfTheSameLength()
{
    // Such a text is not a turn of the one shown: it is drawn exactly as the plain line edit draws it.
    QFETCH(int, turns);
    QFETCH(QString, next);
    const QString text = QStringLiteral("Vi preghiamo AT");
    QCOMPARE(next.size(), text.size());
    QWidget host;
    quevshow::ScrollingTextBox box(&host);
    QLineEdit plain(&host);
    styleAsScrollingText({&box, &plain}, 600, 0);
    // Sets the text turned 0, 1, up to turns times. The box must then be drawing from its kept
    // layout, so the next text really tests how it tells a turn from new text.
    for (int k = 0; k <= turns; ++k) {
        const QString turned = text.mid(k) + text.left(k);
        box.setText(turned);
        plain.setText(turned);
    }
    QVERIFY(box.drawsFromLayout());
    box.setText(next);
    plain.setText(next);
    QCOMPARE(box.text(), next);
    const QImage got = box.grab().toImage();
    const QImage want = plain.grab().toImage();
    if (got != want) {
        got.save(QDir::temp().filePath(QStringLiteral("scrolling-got.png")));
        want.save(QDir::temp().filePath(QStringLiteral("scrolling-want.png")));
    }
    QVERIFY2(got == want, qPrintable(next));
    // The box goes on turning the new text as the line edit shows it.
    const QString turned = next.mid(1) + next.left(1);
    box.setText(turned);
    plain.setText(turned);
    QCOMPARE(box.grab().toImage(), plain.grab().toImage());
}

void DisplayWindowTest::scrollingHiddenRow()
{
    DisplayFixture f;
    f.makeDatabase(DisplayFixture::standardSettings(),
                   {{kLayout1, DisplayFixture::standardLayout({{48, {{QStringLiteral("Visibile"), false}}}})}});
    LaMain& w = f.load();
    QVERIFY(w.Text2->isHidden());
    // When row 48 is hidden, the buffer stays empty even though StringaScorrevole is "Benvenuti".
    QCOMPARE(w.ScrollBuffer, QString());
    // The ticks go on and write into the hidden box.
    w.Timer4_Timer();
    QCOMPARE(w.Text2->text(), QString());
}

// ---- call poll -------------------------------------------------------------------------------

void DisplayWindowTest::callSequences_data()
{
    QTest::addColumn<bool>("single");
    QTest::addColumn<bool>("popupOn");
    QTest::addColumn<int>("screen");
    // In standard numbering every counter file starts at "0,1", then counter 2 gets this line.
    // "<missing>" removes counter 2's file instead.
    QTest::addColumn<QString>("initial");   // counter 2 and 7's first lines, "n,s" ("" = "0,1")
    QTest::addColumn<Steps>("steps");

    const QString z8 = QStringLiteral("0 0 0 0 0 0 0 0");
    const QString a8 = QStringLiteral("A A A A A A A A");
    const QString r8 = QStringLiteral("R R R R R R R R");

    // Counter 2 reads "14,3" at the silent first poll: number 14, In corso, green lamp, desk 14,
    // no chime. "15,3" then differs, giving one chime and a pop-up for counter 2. The next tick
    // changes nothing and closes the pop-up.
    QTest::newRow("console next 14 -> 15: chime, pop-up, labels, desk; next tick closes it")
        << false << true << 1 << QStringLiteral("14,3")
        << Steps{
               {"activate", {}, 0, "0 14 0 0 0 0 0 0", "A C A A A A A A", "", "0 14 0 0 0 0 0 0", "R G R R R R R R"},
               {"tick", {{2, line("15,3")}}, 1, "0 15 0 0 0 0 0 0", "A C A A A A A A",
                "15|Operatore 2|Sportello 2", "0 15 0 0 0 0 0 0", "R G R R R R R R"},
               {"tick", {}, 0, "0 15 0 0 0 0 0 0", "A C A A A A A A", "", "0 15 0 0 0 0 0 0", "R G R R R R R R"},
           };
    // The same number with state 2 is no call. The label shows Attendere and every lamp is red.
    QTest::newRow("pause: same number, state 2: no chime, Attendere and red")
        << false << true << 1 << QStringLiteral("14,3")
        << Steps{
               {"activate", {}, 0, "0 14 0 0 0 0 0 0", "A C A A A A A A", "", "0 14 0 0 0 0 0 0", "R G R R R R R R"},
               {"tick", {{2, line("14,2")}}, 0, "0 14 0 0 0 0 0 0", "A W A A A A A A", "", "0 14 0 0 0 0 0 0", r8},
           };
    // Going from 9 to "0,1" is a change of number, so it is a call. State 1 shows Assente with a
    // red lamp.
    QTest::newRow("reset of a counter that showed 9 is a call; the pop-up shows 0")
        << false << true << 2 << QStringLiteral("9,3")
        << Steps{
               {"activate", {}, 0, "0 9 0 0 0 0 0 0", "A C A A A A A A", "", "0 9 0 0 0 0 0 0", "R G R R R R R R"},
               {"tick", {{2, line("0,1")}}, 1, z8, a8, "0|Operatore 2|Sportello 2", z8, r8},
           };
    // "012" has the same value as 12, so there is no chime, but the label and desk show "012" as
    // read. 13 then differs and is a call.
    QTest::newRow("012 against 12: no call, the label shows the text read")
        << false << true << 1 << QStringLiteral("12,3")
        << Steps{
               {"activate", {}, 0, "0 12 0 0 0 0 0 0", "A C A A A A A A", "", "0 12 0 0 0 0 0 0", "R G R R R R R R"},
               {"tick", {{2, line("012,3")}}, 0, "0 012 0 0 0 0 0 0", "A C A A A A A A", "", "0 012 0 0 0 0 0 0", "R G R R R R R R"},
               {"tick", {{2, line("13,3")}}, 1, "0 13 0 0 0 0 0 0", "A C A A A A A A", "13|Operatore 2|Sportello 2", "0 13 0 0 0 0 0 0", "R G R R R R R R"},
           };
    QTest::newRow("pop-up off: the call chimes, no pop-up")
        << false << false << 1 << QStringLiteral("14,3")
        << Steps{
               {"activate", {}, 0, "0 14 0 0 0 0 0 0", "A C A A A A A A", "", "0 14 0 0 0 0 0 0", "R G R R R R R R"},
               {"tick", {{2, line("15,3")}}, 1, "0 15 0 0 0 0 0 0", "A C A A A A A A", "", "0 15 0 0 0 0 0 0", "R G R R R R R R"},
           };
    QTest::newRow("screen size 4: the call chimes, nothing is shown")
        << false << true << 4 << QStringLiteral("14,3")
        << Steps{
               {"activate", {}, 0, "0 14 0 0 0 0 0 0", "A C A A A A A A", "", "0 14 0 0 0 0 0 0", "R G R R R R R R"},
               {"tick", {{2, line("15,3")}}, 1, "0 15 0 0 0 0 0 0", "A C A A A A A A", "", "0 15 0 0 0 0 0 0", "R G R R R R R R"},
           };
    // State 0 with a new number chimes but leaves Attendere and the red lamp. State 3 then gives
    // In corso and green. State 4 changes neither.
    QTest::newRow("state 0 and state 4 leave the state text and the lamp")
        << false << true << 3 << QStringLiteral("5,2")
        << Steps{
               {"activate", {}, 0, "0 5 0 0 0 0 0 0", "A W A A A A A A", "", "0 5 0 0 0 0 0 0", r8},
               {"tick", {{2, line("7,0")}}, 1, "0 7 0 0 0 0 0 0", "A W A A A A A A", "7|Operatore 2|Sportello 2", "0 7 0 0 0 0 0 0", r8},
               {"tick", {{2, line("7,3")}}, 0, "0 7 0 0 0 0 0 0", "A C A A A A A A", "", "0 7 0 0 0 0 0 0", "R G R R R R R R"},
               {"tick", {{2, line("7,4")}}, 0, "0 7 0 0 0 0 0 0", "A C A A A A A A", "", "0 7 0 0 0 0 0 0", "R G R R R R R R"},
           };
    // Counters 3 and 6 change in one poll: two chimes, and the pop-up keeps the last counter read,
    // 6.
    QTest::newRow("several calls in one poll: one chime each, the pop-up shows the last")
        << false << true << 1 << QString()
        << Steps{
               {"activate", {}, 0, z8, a8, "", z8, r8},
               {"tick", {{3, line("1,3")}, {6, line("4,3")}}, 2, "0 0 1 0 0 4 0 0", "A A C A A C A A",
                "4|Operatore 6|Sportello 6", "0 0 1 0 0 4 0 0", "R R G R R G R R"},
           };
    QTest::newRow("the first and the last counter called in one poll")
        << false << true << 1 << QString()
        << Steps{
               {"activate", {}, 0, z8, a8, "", z8, r8},
               {"tick", {{1, line("1,3")}, {8, line("8,3")}}, 2, "1 0 0 0 0 0 0 8", "C A A A A A A C",
                "8|Operatore 8|Sportello 8", "1 0 0 0 0 0 0 8", "G R R R R R R G"},
           };
    // The first activation reads counter 7's "3,2" silently. The second activation writes 0 in
    // every label and then polls, so counters 2 and 7 differ from 0: two chimes, and the pop-up
    // shows counter 7.
    QTest::newRow("a later activation zeroes the numbers and calls every counter not at 0")
        << false << true << 1 << QStringLiteral("14,3")
        << Steps{
               {"activate", {{7, line("3,2")}}, 0, "0 14 0 0 0 0 3 0", "A C A A A A W A", "", "0 14 0 0 0 0 3 0", "R G R R R R R R"},
               {"activate", {}, 2, "0 14 0 0 0 0 3 0", "A C A A A A W A", "3|Operatore 7|Sportello 7", "0 14 0 0 0 0 3 0", "R G R R R R R R"},
           };
    // An empty file and "15" without CR LF both keep 14. A removed file is also skipped, and
    // counter 4 in the same tick is still read and called. Counter 2 later returns with 15.
    QTest::newRow("file being rewritten (empty), short or missing: no call, the counter keeps its number")
        << false << true << 1 << QStringLiteral("14,3")
        << Steps{
               {"activate", {}, 0, "0 14 0 0 0 0 0 0", "A C A A A A A A", "", "0 14 0 0 0 0 0 0", "R G R R R R R R"},
               {"tick", {{2, QByteArray()}}, 0, "0 14 0 0 0 0 0 0", "A C A A A A A A", "", "0 14 0 0 0 0 0 0", "R G R R R R R R"},
               {"tick", {{2, QByteArray("15")}}, 0, "0 14 0 0 0 0 0 0", "A C A A A A A A", "", "0 14 0 0 0 0 0 0", "R G R R R R R R"},
               {"tick", {{2, QByteArray("<missing>")}, {4, line("2,3")}}, 1, "0 14 0 2 0 0 0 0", "A C A C A A A A",
                "2|Operatore 4|Sportello 4", "0 14 0 2 0 0 0 0", "R G R G R R R R"},
               {"tick", {{2, line("15,3")}}, 1, "0 15 0 2 0 0 0 0", "A C A C A A A A",
                "15|Operatore 2|Sportello 2", "0 15 0 2 0 0 0 0", "R G R G R R R R"},
           };
    // Counter 2 has no file at the first poll, so its state keeps the caption and the desk gets
    // neither number nor lamp. A later "0,1" equals the shown 0, so it fills the labels without a
    // chime.
    QTest::newRow("a counter file missing at the first poll is read by a later one")
        << false << true << 1 << QStringLiteral("<missing>")
        << Steps{
               {"activate", {}, 0, z8, "A - A A A A A A", "", "0 . 0 0 0 0 0 0", "R . R R R R R R"},
               {"tick", {{2, line("0,1")}}, 0, z8, a8, "", z8, r8},
           };
    // Nr4All.txt holds number, state, counter. Only the named counter is written. Its state stays
    // In corso even for state 2, and the desk's lamps are never painted. A later activation zeroes
    // the labels but not the desk, and calls only counter 2, the one in the file.
    QTest::newRow("single numbering: 42,2,5 goes to counter 5 with In corso, the others untouched")
        << true << true << 1 << QString()
        << Steps{
               {"activate", {{0, line("42,2,5")}}, 0, "0 0 0 0 42 0 0 0", "- - - - C - - -", "", ". . . . 42 . . .", ". . . . . . . ."},
               {"tick", {{0, line("43,3,2")}}, 1, "0 43 0 0 42 0 0 0", "- C - - C - - -", "43|Operatore 2|Sportello 2",
                ". 43 . . 42 . . .", ". . . . . . . ."},
               {"tick", {{0, line("43,2,2")}}, 0, "0 43 0 0 42 0 0 0", "- C - - C - - -", "", ". 43 . . 42 . . .", ". . . . . . . ."},
               {"activate", {}, 1, "0 43 0 0 0 0 0 0", "- C - - C - - -", "43|Operatore 2|Sportello 2", ". 43 . . 42 . . .", ". . . . . . . ."},
           };
    // Counters 9 and 0 are ignored, a line with no ending is ignored, and a missing file gives no
    // call. "8,3,3" then calls counter 3.
    QTest::newRow("single numbering: a counter outside 1..8 is no call, and a missing file ends the poll")
        << true << true << 1 << QString()
        << Steps{
               {"activate", {{0, line("7,3,3")}}, 0, "0 0 7 0 0 0 0 0", "- - C - - - - -", "", ". . 7 . . . . .", ". . . . . . . ."},
               {"tick", {{0, line("8,3,9")}}, 0, "0 0 7 0 0 0 0 0", "- - C - - - - -", "", ". . 7 . . . . .", ". . . . . . . ."},
               {"tick", {{0, line("8,3,0")}}, 0, "0 0 7 0 0 0 0 0", "- - C - - - - -", "", ". . 7 . . . . .", ". . . . . . . ."},
               {"tick", {{0, QByteArray("8,3")}}, 0, "0 0 7 0 0 0 0 0", "- - C - - - - -", "", ". . 7 . . . . .", ". . . . . . . ."},
               {"tick", {{0, QByteArray("<missing>")}}, 0, "0 0 7 0 0 0 0 0", "- - C - - - - -", "", ". . 7 . . . . .", ". . . . . . . ."},
               {"tick", {{0, line("8,3,3")}}, 1, "0 0 8 0 0 0 0 0", "- - C - - - - -", "8|Operatore 3|Sportello 3", ". . 8 . . . . .", ". . . . . . . ."},
           };
    QTest::newRow("single numbering: the last counter, 8, and the first, 1")
        << true << true << 1 << QString()
        << Steps{
               {"activate", {{0, line("5,3,1")}}, 0, "5 0 0 0 0 0 0 0", "C - - - - - - -", "", "5 . . . . . . .", ". . . . . . . ."},
               {"tick", {{0, line("6,3,8")}}, 1, "5 0 0 0 0 0 0 6", "C - - - - - - C", "6|Operatore 8|Sportello 8",
                "5 . . . . . . 6", ". . . . . . . ."},
               {"tick", {{0, line("7,3,1")}}, 1, "7 0 0 0 0 0 0 6", "C - - - - - - C", "7|Operatore 1|Sportello 1",
                "7 . . . . . . 6", ". . . . . . . ."},
           };
    // With no file at the activation, FirstPoll stays true. The tick that reads 42 is therefore
    // the silent first poll, and only 43 after it chimes.
    QTest::newRow("single numbering: no file at the first poll keeps the first-poll rule for the next")
        << true << true << 1 << QString()
        << Steps{
               {"activate", {{0, QByteArray("<missing>")}}, 0, z8, "- - - - - - - -", "", ". . . . . . . .", ". . . . . . . ."},
               {"tick", {{0, line("42,3,5")}}, 0, "0 0 0 0 42 0 0 0", "- - - - C - - -", "", ". . . . 42 . . .", ". . . . . . . ."},
               {"tick", {{0, line("43,3,5")}}, 1, "0 0 0 0 43 0 0 0", "- - - - C - - -", "43|Operatore 5|Sportello 5", ". . . . 43 . . .", ". . . . . . . ."},
           };
}

void DisplayWindowTest::callSequences()
{
    QFETCH(bool, single);
    QFETCH(bool, popupOn);
    QFETCH(int, screen);
    QFETCH(QString, initial);
    QFETCH(Steps, steps);

    DisplayFixture f;
    Fields s = DisplayFixture::standardSettings();
    s[QStringLiteral("avviso")] = popupOn;
    s[QStringLiteral("MisuraFormWH")] = screen;
    f.makeDatabase(s, {{kLayout1, DisplayFixture::standardLayout()}});
    // Set in the shared program state before the load, which decides between Nr4All.txt and the
    // eight counter files.
    f.program.SingleNumbering = single;
    if (!single) {
        for (int k = 1; k <= 8; ++k)
            f.writeFile(QStringLiteral("NrTTx%1.txt").arg(k), line("0,1"));
        if (initial == QLatin1String("<missing>"))
            f.removeFile(QStringLiteral("NrTTx2.txt"));
        else if (!initial.isEmpty())
            f.writeFile(QStringLiteral("NrTTx2.txt"), initial.toLatin1() + "\r\n");
    }
    LaMain& w = f.load();
    // Named operators let the pop-up's operator part be compared exactly.
    for (int k = 1; k <= 8; ++k)
        w.setOperatorName(k, QStringLiteral("Operatore %1").arg(k));
    QVERIFY(f.program.VideoVisible);

    int stepNo = 0;
    for (const Step& step : steps) {
        ++stepNo;
        const QString at = QStringLiteral("step %1 (%2)").arg(stepNo).arg(step.action);
        for (const auto& [k, bytes] : step.files) {
            const QString name = k == 0 ? QStringLiteral("Nr4All.txt") : QStringLiteral("NrTTx%1.txt").arg(k);
            if (bytes == "<missing>")
                f.removeFile(name);
            else
                f.writeFile(name, bytes);
        }
        // Chimes are counted as the growth of the fixture's played list during the step. Each one
        // must be the /chimes/ding.wav that the standard settings give.
        const qsizetype before = f.sound.played.size();
        if (step.action == QLatin1String("activate"))
            w.Form_Activate();
        else
            w.Timer3_Timer();

        QCOMPARE(f.sound.played.size() - before, qsizetype(step.chimes));
        for (qsizetype i = before; i < f.sound.played.size(); ++i)
            QCOMPARE(f.sound.played[i], QStringLiteral("/chimes/ding.wav"));

        const QStringList numbers = step.numbers.split(QLatin1Char(' '));
        const QStringList states = step.states.split(QLatin1Char(' '));
        const QStringList desk = step.desk.split(QLatin1Char(' '));
        const QStringList lamps = step.lamps.split(QLatin1Char(' '));
        for (int k = 1; k <= 8; ++k) {
            const QString where = QStringLiteral("%1, counter %2").arg(at).arg(k);
            // Counter k's number is Label1[4(k-1)] and its state is Label1[4(k-1)+3]. For counter
            // 3 these are labels 8 and 11.
            QVERIFY2(w.Label1[4 * (k - 1)]->text() == numbers[k - 1],
                     qPrintable(where + ": number " + w.Label1[4 * (k - 1)]->text()));
            QVERIFY2(stateCode(w.Label1[4 * (k - 1) + 3]->text(), k) == states[k - 1],
                     qPrintable(where + ": state " + w.Label1[4 * (k - 1) + 3]->text()));
            // The desk's maps have no key for a counter never written, and that is compared as
            // ".".
            const QString deskNumber = f.desk.numbers.count(k) ? f.desk.numbers[k] : QStringLiteral(".");
            QVERIFY2(deskNumber == desk[k - 1], qPrintable(where + ": desk " + deskNumber));
            QString lamp = QStringLiteral(".");
            if (f.desk.lamps.count(k))
                lamp = f.desk.lamps[k] == 0x000000C0u ? QStringLiteral("R")
                     : f.desk.lamps[k] == 0x0000C000u ? QStringLiteral("G")
                                                      : QString::number(f.desk.lamps[k], 16);
            QVERIFY2(lamp == lamps[k - 1], qPrintable(where + ": lamp " + lamp));
        }

        EspandeNumero* popup = w.callPopup();
        if (step.popup.isEmpty()) {
            QVERIFY2(!popup || popup->isHidden(), qPrintable(at + ": a pop-up is shown"));
            // With no pop-up, the window is fully opaque. The video either plays or was never
            // paused.
            QCOMPARE(w.windowOpacity(), 1.0);
            QVERIFY2(f.video->playing || !f.video->calls.contains(QStringLiteral("pause")), qPrintable(at));
        } else {
            QVERIFY2(popup && !popup->isHidden(), qPrintable(at + ": no pop-up"));
            const QStringList parts = step.popup.split(QLatin1Char('|'));
            QCOMPARE(popup->Label1[2]->text(), parts[0]);
            QCOMPARE(popup->Label3[2]->text(), parts[1]);
            QCOMPARE(popup->Label4[2]->text(), parts[2]);
            QCOMPARE(popup->Label2[2]->text(), QStringLiteral("Avanti..."));
            // While a pop-up is open, the display is drawn at 110/255, about 0.43 opacity, and the
            // video must not play.
            QCOMPARE(w.windowOpacity(), 110 / 255.0);
            QVERIFY2(!f.video->playing, qPrintable(at + ": the video plays under the pop-up"));
        }
        // In standard numbering, any activation ends the first poll. In single numbering, an
        // activation that finds no Nr4All.txt keeps it, so FirstPoll is true only after that kind
        // of step.
        QCOMPARE(w.FirstPoll, step.action == QLatin1String("activate") && single && step.files.count(0)
                                   && step.files.at(0) == "<missing>");
    }
}

void DisplayWindowTest::severalCallsChimeInOrder()
{
    DisplayFixture f;
    f.makeDatabase(DisplayFixture::standardSettings(), {{kLayout1, DisplayFixture::standardLayout()}});
    for (int k = 1; k <= 8; ++k)
        f.writeFile(QStringLiteral("NrTTx%1.txt").arg(k), line("0,1"));
    LaMain& w = f.load();
    w.Form_Activate();
    // While each chime plays, what does the window show? The chime of counter 3 comes before its
    // label changes and before counter 6 is read; counter 6's chime comes after counter 3 is shown.
    QStringList seen;
    // onPlay runs inside each chime and records counter 3's number (Label1[8]), counter 6's number
    // (Label1[20]) and the pop-up's number.
    f.sound.onPlay = [&](const QString&) {
        seen << QStringLiteral("%1/%2/%3").arg(w.Label1[8]->text(), w.Label1[20]->text(),
                                                w.callPopup() ? w.callPopup()->Label1[2]->text() : QStringLiteral("-"));
    };
    f.writeFile(QStringLiteral("NrTTx3.txt"), line("21,3"));
    f.writeFile(QStringLiteral("NrTTx6.txt"), line("61,3"));
    w.Timer3_Timer();
    // The first chime sees "0/0/-": it plays before counter 3's label or pop-up changes. The
    // second sees "21/0/21": counter 3 is fully shown and counter 6 is not yet written.
    QCOMPARE(seen, (QStringList{"0/0/-", "21/0/21"}));
    QCOMPARE(w.callPopup()->Label1[2]->text(), QStringLiteral("61"));
}

void DisplayWindowTest::popupDesigns_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("outer");           // twips
    QTest::addColumn<QPoint>("offset");         // twips from the display window's corner
    QTest::addColumn<QRect>("number");          // twips
    QTest::addColumn<double>("numberPoints");
    QTest::addColumn<QRect>("counter");
    QTest::addColumn<double>("counterPoints");
    QTest::addColumn<QRect>("operatorBox");
    QTest::addColumn<double>("operatorPoints");
    QTest::addColumn<QRect>("avanti");
    QTest::addColumn<double>("avantiPoints");
    // Sizes and places are in twips and fonts in points. For the 1024 design, 135.75 points is 181
    // px at 96 dpi and 27.75 points is 37 px.
    QTest::newRow("1024") << 1 << "EspandeNumero1024" << QSize(14385, 3690) << QPoint(420, 1475)
                          << QRect(120, 120, 4455, 3435) << 135.75 << QRect(4680, 120, 9615, 1455) << 60.0
                          << QRect(4680, 1800, 9615, 1095) << 36.0 << QRect(4800, 2880, 4335, 735) << 27.75;
    QTest::newRow("1366") << 2 << "EspandeNumero1366" << QSize(17910, 4590) << QPoint(1500, 1775)
                          << QRect(0, 120, 4455, 4335) << 171.75 << QRect(4560, 120, 13695, 1695) << 72.0
                          << QRect(4560, 2280, 13215, 1215) << 39.75 << QRect(4680, 3480, 4335, 975) << 36.0;
    QTest::newRow("1920") << 3 << "EspandeNumero1920" << QSize(24885, 5160) << QPoint(1500, 5475)
                          << QRect(0, 120, 5415, 4815) << 183.75 << QRect(5520, 120, 19215, 1695) << 72.0
                          << QRect(5520, 2280, 19095, 1455) << 48.0 << QRect(5640, 3840, 4335, 975) << 36.0;
}

void DisplayWindowTest::popupDesigns()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    QFETCH(QSize, outer);
    QFETCH(QPoint, offset);
    QFETCH(QRect, number);
    QFETCH(double, numberPoints);
    QFETCH(QRect, counter);
    QFETCH(double, counterPoints);
    QFETCH(QRect, operatorBox);
    QFETCH(double, operatorPoints);
    QFETCH(QRect, avanti);
    QFETCH(double, avantiPoints);

    DisplayFixture f;
    Fields s = DisplayFixture::standardSettings();
    s[QStringLiteral("MisuraFormWH")] = code;
    s[QStringLiteral("MisuraFormLeft")] = 300.0;
    s[QStringLiteral("MisuraFormTop")] = 150.0;
    f.makeDatabase(s, {{kLayout1, DisplayFixture::standardLayout()}});
    LaMain& w = f.load();
    // Opens the pop-up directly with fixed texts, without a poll, so only the design for the
    // screen code is under test.
    w.ShowCallPopup(QStringLiteral("77"), QStringLiteral("Mario"), QStringLiteral("Cassa"));
    EspandeNumero* p = w.callPopup();
    QVERIFY(p);
    QCOMPARE(p->objectName(), name);
    // The design's own class must be created, named quevshow:: followed by the object name, for
    // example quevshow::EspandeNumero1024.
    QVERIFY(p->inherits((QStringLiteral("quevshow::") + name).toLatin1().constData()));
    QCOMPARE(p->size(), QSize(ui::toPixels(outer.width()), ui::toPixels(outer.height())));
    // The pop-up is placed relative to the display window. With Left 300 and Top 150 twips, the
    // window sits at (20, 10) px, and the 1024 design adds 420 x 1475 twips.
    QCOMPARE(p->pos(), w.pos() + QPoint(ui::toPixels(offset.x()), ui::toPixels(offset.y())));
    // The pop-up must not take activation or focus, has no frame, and as a Tool window stays out
    // of the task bar. That keeps the display's own activation from running again.
    QVERIFY(p->testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(p->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    QVERIFY(p->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(p->windowType(), Qt::Tool);   // not in the task bar
    QCOMPARE(p->palette().color(QPalette::Window), QColor(Qt::white));

    struct Expect { QLabel* label; QString object; QRect box; double points; QColor back, fore; Qt::Alignment h; bool opaque; };
    const Expect expects[] = {
        {p->Label1[2], "Label1(2)", number, numberPoints, Qt::black, Qt::white, Qt::AlignHCenter, true},
        {p->Label4[2], "Label4(2)", counter, counterPoints, QColor(0, 0, 0x80), Qt::white, Qt::AlignHCenter, true},
        {p->Label3[2], "Label3(2)", operatorBox, operatorPoints, Qt::white, QColor(0x40, 0x40, 0x40), Qt::AlignLeft, false},
        {p->Label2[2], "Label2(2)", avanti, avantiPoints, Qt::white, QColor(0, 0x80, 0), Qt::AlignLeft, false},
    };
    for (const Expect& e : expects) {
        QVERIFY(e.label);
        QCOMPARE(e.label->objectName(), e.object);
        // Client coordinates: the frame lies before the client area.
        const QPoint client = e.label->pos() - QPoint(p->lineWidth(), p->lineWidth());
        QCOMPARE(client, QPoint(ui::toPixels(e.box.x()), ui::toPixels(e.box.y())));
        QCOMPARE(e.label->size(), QSize(ui::toPixels(e.box.width()), ui::toPixels(e.box.height())));
        QCOMPARE(e.label->font().family(), QStringLiteral("Tahoma"));
        QCOMPARE(e.label->font().pixelSize(), qRound(e.points * 96 / 72));
        QCOMPARE(e.label->palette().color(QPalette::WindowText), e.fore);
        // Transparent labels are only checked for not filling their background, so their Window
        // colour does not matter.
        if (e.opaque)
            QCOMPARE(e.label->palette().color(QPalette::Window), e.back);
        QCOMPARE(e.label->autoFillBackground(), e.opaque);
        QCOMPARE(e.label->alignment() & Qt::AlignHorizontal_Mask, e.h);
    }
    QCOMPARE(p->Label1[2]->text(), QStringLiteral("77"));
    QCOMPARE(p->Label3[2]->text(), QStringLiteral("Mario"));
    QCOMPARE(p->Label4[2]->text(), QStringLiteral("Cassa"));
    QCOMPARE(p->Label2[2]->text(), QStringLiteral("Avanti..."));
    // The pop-up is a window of its own: translucency of the display does not reach it.
    QCOMPARE(w.windowOpacity(), 110 / 255.0);
    QCOMPARE(p->windowOpacity(), 1.0);
}

void DisplayWindowTest::popupClosedByTickResumesVideo()
{
    DisplayFixture f;
    f.writeFile(QStringLiteral("video.qvv"), "/video/uno.mp4\r\n");
    Fields s = DisplayFixture::standardSettings();
    s[QStringLiteral("playlistVideo")] = f.path(QStringLiteral("video.qvv"));
    f.makeDatabase(s, {{kLayout1, DisplayFixture::standardLayout()}});
    for (int k = 1; k <= 8; ++k)
        f.writeFile(QStringLiteral("NrTTx%1.txt").arg(k), line("0,1"));
    // All eight counters start at "0,1" so that the activation is silent and counter 1's "1,3" is
    // the only call.
    LaMain& w = f.load();
    w.Form_Activate();
    f.writeFile(QStringLiteral("NrTTx1.txt"), line("1,3"));
    f.video->calls.clear();
    w.Timer3_Timer();
    // Opening the pop-up only pauses the video. The next unchanged tick closes it and plays again,
    // with full opacity and no pop-up left.
    QCOMPARE(f.video->calls, QStringList{"pause"});
    f.video->calls.clear();
    w.Timer3_Timer();
    QCOMPARE(f.video->calls, QStringList{"play"});
    QCOMPARE(w.windowOpacity(), 1.0);
    QVERIFY(!w.callPopup());

    // With the video box hidden, closing the pop-up leaves the player alone.
    f.makeDatabase(s, {{kLayout1, DisplayFixture::standardLayout({{46, {{QStringLiteral("Visibile"), false}}}})}});
    LaMain& w2 = f.load();
    w2.Form_Activate();
    f.writeFile(QStringLiteral("NrTTx1.txt"), line("2,3"));
    w2.Timer3_Timer();
    QVERIFY(w2.callPopup());
    f.video->calls.clear();
    w2.Timer3_Timer();
    QVERIFY(!f.video->calls.contains(QStringLiteral("play")));
    QCOMPARE(w2.windowOpacity(), 1.0);
}

void DisplayWindowTest::popupNotReopenedWithoutCall()
{
    DisplayFixture f;
    f.makeDatabase(DisplayFixture::standardSettings(), {{kLayout1, DisplayFixture::standardLayout()}});
    for (int k = 1; k <= 8; ++k)
        f.writeFile(QStringLiteral("NrTTx%1.txt").arg(k), line("5,3"));
    LaMain& w = f.load();
    w.Form_Activate();
    QCOMPARE(f.sound.played.size(), 0);
    for (int i = 0; i < 5; ++i)
        w.Timer3_Timer();
    // Nothing changed: no chime at any tick (the activation did not run again).
    QCOMPARE(f.sound.played.size(), 0);
    // The five unchanged ticks neither chime nor run the activation again. Only the single
    // activation above ran.
    QCOMPARE(w.activationCount(), 1);
}

void DisplayWindowTest::popupClosedWithWindow()
{
    DisplayFixture f;
    f.makeDatabase(DisplayFixture::standardSettings(), {{kLayout1, DisplayFixture::standardLayout()}});
    LaMain& w = f.load();
    w.showDisplay();
    w.ShowCallPopup(QStringLiteral("5"), QStringLiteral("Op"), QStringLiteral("Sp"));
    // The QPointer becomes null once the pop-up object is destroyed, which must happen when the
    // fixture unloads the display.
    QPointer<EspandeNumero> popup = w.callPopup();
    QVERIFY(popup && popup->isVisible());
    f.unload();
    QVERIFY(popup.isNull());
    // No visible pop-up window may remain among the application's top-level widgets.
    for (QWidget* top : QApplication::topLevelWidgets())
        QVERIFY2(!(top->isVisible() && top->inherits("quevshow::EspandeNumero")), "a pop-up outlived the display window");
}

void DisplayWindowTest::popupDoesNotTakeActivation()
{
    DisplayFixture f;
    f.makeDatabase(DisplayFixture::standardSettings(), {{kLayout1, DisplayFixture::standardLayout()}});
    for (int k = 1; k <= 8; ++k)
        f.writeFile(QStringLiteral("NrTTx%1.txt").arg(k), line("4,3"));
    LaMain& w = f.load();
    w.showDisplay();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Showing the window activates it once. All counters read "4,3" at that first poll, which only
    // fills the labels.
    QTRY_COMPARE(w.activationCount(), 1);
    QCOMPARE(f.sound.played.size(), 0);   // the first poll only fills the labels
    QCOMPARE(w.Label1[0]->text(), QStringLiteral("4"));

    f.writeFile(QStringLiteral("NrTTx1.txt"), line("5,3"));
    w.Timer3_Timer();
    QVERIFY(w.callPopup() && w.callPopup()->isVisible());
    QTest::qWait(100);
    // The pop-up asks not to be activated. Under a real X server the display keeps the focus; the
    // offscreen platform activates every window it shows, which is the case of a window manager
    // that ignores the request: the display's activation must not run again either way.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QCOMPARE(QGuiApplication::focusWindow(), w.windowHandle());
    QCOMPARE(w.activationCount(), 1);
    w.Timer3_Timer();   // closes the pop-up
    // A window manager hands the focus back to the display when the pop-up goes: still the same
    // activation, whatever the pop-up got meanwhile.
    w.activateWindow();
    QTest::qWait(100);
    QCOMPARE(QGuiApplication::focusWindow(), w.windowHandle());
    QCOMPARE(w.activationCount(), 1);
    // Exactly one chime over the whole test: counter 1's change. The other seven counters at 4 are
    // never called again.
    QCOMPARE(f.sound.played.size(), 1);   // the one call, never the others again
}

void DisplayWindowTest::activationOnlyFromAnotherWindow()
{
    DisplayFixture f;
    f.makeDatabase(DisplayFixture::standardSettings(), {{kLayout1, DisplayFixture::standardLayout()}});
    for (int k = 1; k <= 8; ++k)
        f.writeFile(QStringLiteral("NrTTx%1.txt").arg(k), line("4,3"));
    LaMain& w = f.load();
    w.showDisplay();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTRY_COMPARE(w.activationCount(), 1);

    // The desk takes the activation, then the display gets it back: the activation runs again,
    // zeroes the numbers and polls, and every counter not at 0 is called.
    QWidget desk;
    desk.resize(200, 100);
    desk.show();
    desk.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&desk));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTRY_COMPARE(w.activationCount(), 2);
    QCOMPARE(f.sound.played.size(), 8);
}

// The timers run from the load; on a busy machine (or while a message shown at the load is open)
// they tick before the window's first activation. Those ticks must not end the silent first poll:
// the activation then writes "0" in every label, and its poll would call every counter.
void DisplayWindowTest::ticksBeforeFirstActivationCallNothing_data()
{
    QTest::addColumn<bool>("single");
    QTest::newRow("standard numbering") << false;
    QTest::newRow("single numbering") << true;
}

void DisplayWindowTest::ticksBeforeFirstActivationCallNothing()
{
    QFETCH(bool, single);
    DisplayFixture f;
    f.makeDatabase(DisplayFixture::standardSettings(), {{kLayout1, DisplayFixture::standardLayout()}});
    f.program.SingleNumbering = single;
    // In single numbering, counter 8 gets 6. Otherwise counter k gets k+2, so counter 1 shows 3
    // and counter 8 shows 10.
    if (single)
        f.writeFile(QStringLiteral("Nr4All.txt"), line("6,3,8"));
    else
        for (int k = 1; k <= 8; ++k)
            f.writeFile(QStringLiteral("NrTTx%1.txt").arg(k), line((QByteArray::number(k + 2) + ",3").constData()));
    LaMain& w = f.load();
    w.Timer3_Timer();
    w.Timer3_Timer();
    // Ticks before the first activation neither chime nor end the first poll.
    QCOMPARE(f.sound.played.size(), 0);
    QVERIFY(w.FirstPoll);

    w.showDisplay();   // activates the window at once: the first poll
    QCOMPARE(w.activationCount(), 1);
    QCOMPARE(f.sound.played.size(), 0);
    QVERIFY(!w.FirstPoll);
    if (single)
        QCOMPARE(w.Label1[size_t(4 * 7)]->text(), QStringLiteral("6"));
    else {
        QCOMPARE(w.Label1[0]->text(), QStringLiteral("3"));
        QCOMPARE(w.Label1[size_t(4 * 7)]->text(), QStringLiteral("10"));
    }
    // The window system's focus arrives later: the same activation, not a second one.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::qWait(50);
    QCOMPARE(w.activationCount(), 1);
    w.Timer3_Timer();
    QCOMPARE(f.sound.played.size(), 0);

    // A real call after that is a call.
    if (single)
        f.writeFile(QStringLiteral("Nr4All.txt"), line("7,3,1"));
    else
        f.writeFile(QStringLiteral("NrTTx8.txt"), line("11,3"));
    w.Timer3_Timer();
    QCOMPARE(f.sound.played.size(), 1);
}

void DisplayWindowTest::sharedFileHeldSkipsTick()
{
    DisplayFixture f;
    f.makeDatabase(DisplayFixture::standardSettings(), {{kLayout1, DisplayFixture::standardLayout()}});
    f.program.SingleNumbering = true;
    f.writeFile(QStringLiteral("Nr4All.txt"), line("10,3,1"));
    LaMain& w = f.load();
    w.Form_Activate();
    QCOMPARE(w.Label1[0]->text(), QStringLiteral("10"));

    f.writeFile(QStringLiteral("Nr4All.txt"), line("11,3,1"));
    // An exclusive flock on Nr4All.txt stands for another program holding the file. The tick must
    // skip the file within 3 s, keeping 10 and playing no chime.
    const int fd = ::open(QFile::encodeName(f.path(QStringLiteral("Nr4All.txt"))).constData(), O_RDWR);
    QVERIFY(fd >= 0);
    QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), 0);
    QElapsedTimer t;
    t.start();
    w.Timer3_Timer();
    const qint64 ms = t.elapsed();
    QVERIFY2(ms < 3000, qPrintable(QStringLiteral("the poll waited %1 ms").arg(ms)));
    QCOMPARE(w.Label1[0]->text(), QStringLiteral("10"));
    QCOMPARE(f.sound.played.size(), 0);
    ::flock(fd, LOCK_UN);
    ::close(fd);

    // Once the lock is released, the next tick reads 11 and chimes once.
    w.Timer3_Timer();
    QCOMPARE(w.Label1[0]->text(), QStringLiteral("11"));
    QCOMPARE(f.sound.played.size(), 1);
}

void DisplayWindowTest::dateAndClock()
{
    DisplayFixture f;
    f.makeDatabase(DisplayFixture::standardSettings(), {{kLayout1, DisplayFixture::standardLayout()}});
    // The fixture's clock replaces the system time. Monday 5 January 2026 at 9:07 must show as
    // "lunedì 05 gennaio 2026" and "09:07".
    f.clock.set(QDateTime(QDate(2026, 1, 5), QTime(9, 7)));
    LaMain& w = f.load();
    w.Form_Activate();
    QCOMPARE(w.Label6[2]->text(), QStringLiteral("luned\u00ec 05 gennaio 2026"));
    QCOMPARE(w.Label6[3]->text(), QStringLiteral("09:07"));
    f.clock.set(QDateTime(QDate(2026, 8, 15), QTime(21, 45)));
    // Each Timer3 tick refreshes the date and the clock from the fixture's clock.
    w.Timer3_Timer();
    QCOMPARE(w.Label6[2]->text(), QStringLiteral("sabato 15 agosto 2026"));
    QCOMPARE(w.Label6[3]->text(), QStringLiteral("21:45"));
    // The title and the subtitle keep the layout's texts.
    QCOMPARE(w.Label6[0]->text(), QStringLiteral("Testo 40"));
    QCOMPARE(w.Label6[1]->text(), QStringLiteral("Testo 41"));
}

void DisplayWindowTest::operatorFromDesk()
{
    DisplayFixture f;
    const QString photo = f.writePicture(QStringLiteral("Mario.jpg"), Qt::yellow);
    f.makeDatabase(DisplayFixture::standardSettings(), {{kLayout1, DisplayFixture::standardLayout()}});
    LaMain& w = f.load();
    w.setOperatorName(3, QStringLiteral("Mario Rossi"));
    // Counter 3's operator name is Label1[10], that is 4 x 2 + 2.
    QCOMPARE(w.Label1[10]->text(), QStringLiteral("Mario Rossi"));
    w.setOperatorPhoto(3, photo);
    // Counter 3's photo goes to Image2[2], stretched to the box. A file that does not exist clears
    // the pixmap, and counter 9 is ignored.
    QVERIFY(!w.Image2[2]->pixmap().isNull());
    QCOMPARE(w.Image2[2]->pixmap().size(), w.Image2[2]->size());
    w.setOperatorPhoto(3, f.path(QStringLiteral("manca.jpg")));
    QVERIFY(w.Image2[2]->pixmap().isNull());
    w.setOperatorPhoto(9, photo);   // no such counter: nothing happens
}

// What the layout's rows and the desk give the display to show is shown as written: the title and
// the subtitle, the names of the first and the last counter, their operators' names, and the
// pop-up's operator and counter; no tag or entity read as markup, one line each.
void DisplayWindowTest::textsShownAsWritten_data()
{
    QTest::addColumn<QString>("text");
    // One row for each given text, named after what that text tries.
    for (const GivenText& t : givenTexts())
        QTest::newRow(qPrintable(t.what)) << t.text;
}

void DisplayWindowTest::textsShownAsWritten()
{
    QFETCH(QString, text);
    using settings::layout::CounterText;
    DisplayFixture f;
    Fields s = DisplayFixture::standardSettings();
    s[QStringLiteral("MisuraFormWH")] = 1;   // a screen size with a pop-up
    const int kTitle = 40, kSubtitle = 41;
    std::vector<int> rows{kTitle, kSubtitle};
    // The counter-name rows of the first and the last counter come from counterTextRow, so they
    // follow the layout's row numbering.
    for (const int k : {1, LaMain::kCounters})
        rows.push_back(settings::layout::counterTextRow(settings::kGeneration2, k, CounterText::CounterName));
    std::map<int, Fields> changes;
    for (const int row : rows)
        changes[row] = {{QStringLiteral("Testo"), text}};
    f.makeDatabase(s, {{kLayout1, DisplayFixture::standardLayout(changes)}});
    LaMain& w = f.load();
    QVERIFY2(w.loadProblem().isEmpty(), qPrintable(w.loadProblem()));
    std::vector<const QLabel*> labels{w.Label6[0], w.Label6[1]};
    for (const int k : {1, LaMain::kCounters}) {
        w.setOperatorName(k, text);
        labels.push_back(w.Label1[size_t(settings::layout::counterTextRow(settings::kGeneration2, k, CounterText::CounterName))]);
        labels.push_back(w.Label1[size_t(settings::layout::counterTextRow(settings::kGeneration2, k, CounterText::OperatorName))]);
    }
    w.ShowCallPopup(QStringLiteral("27"), text, text);
    QVERIFY(w.callPopup());
    labels.push_back(w.callPopup()->Label3[2]);
    labels.push_back(w.callPopup()->Label4[2]);
    // Every label must hold the text as given, and notShownAsWritten must find nothing that
    // renders it differently, such as markup read as tags.
    for (const QLabel* l : labels) {
        QCOMPARE(l->text(), text);
        const QStringList wrong = notShownAsWritten(l);
        QVERIFY2(wrong.isEmpty(), qPrintable(l->objectName() + QStringLiteral(": ") + wrong.join(QStringLiteral("; "))));
    }
    // The pop-up is closed before the fixture goes away.
    w.CloseCallPopup();
}

// Each place of the display that shows a picture, given a file that is none (one that would hold a
// plain open among them): the call comes back at once and the display shows what it shows for a
// missing picture, the stored path kept.
void DisplayWindowTest::badPictures_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<testsupport::BadFile>("kind");
    // Four places, each given every kind of bad file.
    for (const char* place : {"background", "slideshow", "photo counter 1", "photo counter 8"})
        for (const testsupport::BadFile kind : testsupport::allBadFiles())
            QTest::addRow("%s, %s", place, testsupport::badFileName(kind)) << QString::fromLatin1(place) << kind;
}

void DisplayWindowTest::badPictures()
{
    QFETCH(QString, place);
    QFETCH(testsupport::BadFile, kind);
    // What the window looks like with the picture missing, then with the bad file in its place.
    QImage shown[2];
    // Two passes: the first leaves foto.jpg missing, the second puts a bad file there. Both must
    // look the same, and shown is indexed 0 and 1 by the bool.
    for (const bool bad : {false, true}) {
        DisplayFixture f;
        const QString path = f.path(QStringLiteral("foto.jpg"));
        if (bad)
            testsupport::makeBadFile(path, kind);
        Fields s = DisplayFixture::standardSettings();
        auto rows = DisplayFixture::standardLayout();
        if (place == QLatin1String("background")) {
            rows[47][QStringLiteral("PercorsoImmagine")] = path;
        } else if (place == QLatin1String("slideshow")) {
            f.writeFile(QStringLiteral("foto.qvi"), (path + QStringLiteral("\r\n")).toUtf8());
            s[QStringLiteral("playlistFoto")] = f.path(QStringLiteral("foto.qvi"));
        }
        f.makeDatabase(s, {{kLayout1, rows}});
        const QString what = QStringLiteral("the display's %1 given a %2").arg(place, testsupport::badFileName(kind));
        LaMain* w = nullptr;
        {
            // The watchdog covers the load and the picture call, and names the case if either one
            // does not return.
            const testsupport::Watchdog watchdog(what);
            w = &f.load();
            if (place == QLatin1String("slideshow"))
                w->Timer2_Timer();
            else if (place.startsWith(QLatin1String("photo")))
                w->setOperatorPhoto(place.endsWith(u'1') ? 1 : 8, path);
        }
        if (place == QLatin1String("background")) {
            QVERIFY(w->backgroundPicture().isNull());
            shown[bad] = w->grab().toImage();
        } else if (place == QLatin1String("slideshow")) {
            QCOMPARE(w->List1->count(), 1);
            // The bad entry stays in the show's list with its path. Only its picture is missing.
            QCOMPARE(w->List1->item(0)->text(), path);   // the entry stays in the show
            shown[bad] = w->IM1->pixmap().toImage();
        } else {
            QLabel* box = w->Image2[place.endsWith(u'1') ? 0 : 7];
            QVERIFY(box->pixmap().isNull());
            shown[bad] = box->grab().toImage();
        }
    }
    QCOMPARE(shown[1], shown[0]);
}

// ---- chime -----------------------------------------------------------------------------------

namespace {
// Builds a minimal WAVE file: a RIFF header, a 16-byte fmt chunk and one data chunk, with every
// field little-endian.
QByteArray wavBytes(int tag, int channels, int rate, int bits, const QByteArray& data)
{
    QByteArray b;
    auto u16 = [&](int v) { b.append(char(v & 0xFF)); b.append(char((v >> 8) & 0xFF)); };
    auto u32 = [&](quint32 v) { for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF)); };
    b.append("RIFF");
    // The RIFF size counts everything after its first 8 bytes: 4 for WAVE, 24 for the fmt chunk
    // and 8 for the data header, which is 36 plus the data.
    u32(quint32(36 + data.size()));
    b.append("WAVE");
    b.append("fmt ");
    u32(16);
    u16(tag);
    u16(channels);
    u32(quint32(rate));
    // Byte rate is rate x channels x bits / 8, so 44100 x 2 x 16 / 8 = 176400. The block align
    // below is 2 x 16 / 8 = 4.
    u32(quint32(rate * channels * bits / 8));
    u16(channels * bits / 8);
    u16(bits);
    b.append("data");
    u32(quint32(data.size()));
    b.append(data);
    return b;
}
} // namespace

void DisplayWindowTest::wavParsed_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("format");
    QTest::addColumn<qint64>("durationMs");
    QTest::addColumn<int>("frameBytes");   // as the device takes them: 24-bit samples widened to 32
    QTest::newRow("16-bit stereo 44100, 1 s") << 1 << 2 << 44100 << 16 << int(media::SampleFormat::Int16) << qint64(1000) << 4;
    QTest::newRow("8-bit mono 8000, 0.5 s") << 1 << 1 << 8000 << 8 << int(media::SampleFormat::UInt8) << qint64(500) << 1;
    QTest::newRow("24-bit mono 48000, 0.25 s") << 1 << 1 << 48000 << 24 << int(media::SampleFormat::Int32) << qint64(250) << 4;
    // Tag 3 is IEEE float. For 2 s at 22050 that is 44100 frames: 352800 bytes in the file and 8
    // bytes a frame.
    QTest::newRow("float stereo 22050, 2 s") << 3 << 2 << 22050 << 32 << int(media::SampleFormat::Float) << qint64(2000) << 8;
}

void DisplayWindowTest::wavParsed()
{
    QFETCH(int, tag);
    QFETCH(int, channels);
    QFETCH(int, rate);
    QFETCH(int, bits);
    QFETCH(int, format);
    QFETCH(qint64, durationMs);
    QFETCH(int, frameBytes);
    // 48000 x 250 / 1000 = 12000 frames for the 24-bit row, so the file holds 12000 x 3 = 36000
    // bytes.
    const qint64 frames = rate * durationMs / 1000;
    const QByteArray data(frames * channels * bits / 8, '\x01');
    const auto wav = media::parseWav(wavBytes(tag, channels, rate, bits, data));
    QVERIFY(wav);
    QCOMPARE(int(wav->sampleFormat), format);
    QCOMPARE(wav->channelCount, channels);
    QCOMPARE(wav->sampleRate, rate);
    QCOMPARE(wav->durationUs() / 1000, durationMs);
    QCOMPARE(wav->bytesPerFrame(), frameBytes);
    // The parsed PCM uses the device's frame size. The 24-bit row becomes 12000 x 4 = 48000 bytes.
    QCOMPARE(qint64(wav->pcm.size()), frames * frameBytes);
}

void DisplayWindowTest::wavRefused()
{
    QVERIFY(!media::parseWav(QByteArray()));
    QVERIFY(!media::parseWav("RIFF\x04\0\0\0WAVE"));
    QVERIFY(!media::parseWav(QByteArray("ID3\x03\0\0\0\0\0\0 an mp3 file")));
    // Format tag 2 with 4-bit samples must be refused.
    QVERIFY(!media::parseWav(wavBytes(2, 1, 8000, 4, QByteArray(100, '\0'))));   // ADPCM
    // A header declaring zero channels must also be refused.
    QVERIFY(!media::parseWav(wavBytes(1, 0, 8000, 16, QByteArray(100, '\0'))));
}

void DisplayWindowTest::systemSoundWithoutFileReturns()
{
    media::SystemSound sound;
    QElapsedTimer t;
    t.start();
    // Playing a file that does not exist must return within a second, without blocking.
    sound.playSync(QStringLiteral("/no/such/doorbell2.wav"));
    QVERIFY(t.elapsed() < 1000);
}

// QUEVORA_TEST supplies the test's entry point. The moc include is needed because the Q_OBJECT
// class is declared in this file.
QUEVORA_TEST(DisplayWindowTest)
#include "DisplayWindowTest.moc"
