// The reception desk of Quevshow driven headlessly over a temporary program folder.
#include "DeskFixture.h"
#include "support/GivenTexts.h"
#include "support/Files.h"

#include "display_server/FEbis.h"
#include "shared_windows/FormUscita.h"
#include "display_server/SelezionaUtente.h"
#include "platform/dao/Dao.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/SingleCopy.h"
#include "platform/ui/Twips.h"
#include "records/CallFiles.h"
#include "support/BadFiles.h"
#include "support/SqliteFile.h"
#include "support/Shots.h"
#include "support/TestMain.h"
#include "support/Ticks.h"
#include "support/WindowThreadWatchdog.h"

#include <QAction>
#include <tuple>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace testsupport;
using quevshow::SelezionaUtente;

namespace {

constexpr uint32_t kRed = FEbis::kLampRed;
constexpr uint32_t kYellow = FEbis::kLampYellow;
constexpr uint32_t kGreen = FEbis::kLampGreen;
constexpr uint32_t kBlue = 0x00FF0000;   // a colour no painter of the desk uses: "unchanged"

const QString kNone = QStringLiteral("Non assegnato");

DeskSettings settingsWith(bool single)
{
    DeskSettings s;
    s.singleNumbering = single ? QVariant(-1) : QVariant(0);
    s.operators = {{12, QStringLiteral("Rossi Anna"), QStringLiteral("/nowhere/anna.jpg")},
                   {13, QStringLiteral("Bianchi Luca"), QVariant()},
                   {14, QVariant(), QVariant()},
                   {15, QStringLiteral("Alberti Carla"), QVariant()}};
    // Counters 1..4 staffed, 5..8 free.
    s.seats = {QVariant(12), QVariant(13), QVariant(15), QVariant(12), QVariant(0), QVariant(0), QVariant(0), QVariant(0)};
    return s;
}

QByteArray line(const QString& text)
{
    return text.toLatin1() + "\r\n";
}

// File descriptors of this process that are open on `path`.
int openDescriptorsOn(const QString& path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    int n = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::NoDotAndDotDot | QDir::System | QDir::Files)) {
        const QString link = QFile::symLinkTarget(fds.filePath(fd));
        if (!target.isEmpty() && link == target)
            ++n;
    }
    return n;
}

QString lampName(uint32_t c)
{
    return QString::number(c, 16);
}

} // namespace

class DisplayDeskTest : public QObject {
    Q_OBJECT
private slots:
    void startup_data();
    void startup();
    void startupTakesTheReadingItIsHanded();
    void secondCopyRefused();
    void windowAsDrawn_data();
    void windowAsDrawn();
    void captionsColoursAndMenu();

    void refreshStandard_data();
    void refreshStandard();
    void refreshSingle_data();
    void refreshSingle();
    void refreshOperators();
    void operatorNamesShownAsWritten_data();
    void operatorNamesShownAsWritten();
    void refreshWithoutSeatRecord();
    void refreshOnActivation();
    void damagedOperatorTablesAreSaid();
    void damagedSettingsFileIsSaidOnce_data();
    void damagedSettingsFileIsSaidOnce();
    void damagedCopyRenamedOverIsSaidOnce_data();
    void damagedCopyRenamedOverIsSaidOnce();
    void damageAfterAMendNoRefreshSawIsSaid();
    void changedFileHeldFromOutsideStaysQuiet();
    void heldDamagedCopyIsSaidOnceLetGo_data();
    void heldDamagedCopyIsSaidOnceLetGo();
    void damagedCopyWithTheSameSizeAndTimesIsSeen();
    void unfinishedWriteInAReadOnlyFileIsSaidOnce_data();
    void unfinishedWriteInAReadOnlyFileIsSaidOnce();
    void startedOnAReadOnlyFileWithAnUnfinishedWrite_data();
    void startedOnAReadOnlyFileWithAnUnfinishedWrite();
    void settingsFileHeldByAnotherProgramStaysQuiet_data();
    void settingsFileHeldByAnotherProgramStaysQuiet();
    void selectingACounter();
    void counterSelectedAnyWay_data();
    void counterSelectedAnyWay();

    void callButtons_data();
    void callButtons();
    void resetAllCounters();
    void setNumberRefusedWhileDisplayLoaded();
    void counterFileNotWritable();

    void sharedFileFaults_data();
    void sharedFileFaults();
    void heldSharedFileIsRetriedThenReported();
    void sharedUpdatesAreNeverLost();

    void numberEntryRefusesBeyondLong();
    void numbersBeyondLongAreNeverWritten_data();
    void numbersBeyondLongAreNeverWritten();

    void exitAnswers_data();
    void exitAnswers();
    void exitQuestionPicture();

    void assignOperator_data();
    void assignOperator();
    void assignWithNoOperatorDoesNothing();

    void loadAndUnloadDisplay();
    void badOperatorPhotos_data();
    void badOperatorPhotos();
    void assignmentReachesDisplayAtNextLoad();
    void displayPollWritesOntoDesk();
};

// ---- start-up ---------------------------------------------------------------------------------

void DisplayDeskTest::startup_data()
{
    QTest::addColumn<QVariant>("single");
    QTest::addColumn<QVariant>("mp3");
    QTest::addColumn<bool>("expectSingle");
    QTest::addColumn<QString>("expectMp3");
    QTest::newRow("null fields") << QVariant() << QVariant() << false << QString();
    QTest::newRow("standard") << QVariant(0) << QVariant(QStringLiteral("/music")) << false << QStringLiteral("/music");
    QTest::newRow("single") << QVariant(-1) << QVariant(QStringLiteral("/mp3 folder")) << true
                            << QStringLiteral("/mp3 folder");
}

void DisplayDeskTest::startup()
{
    QFETCH(QVariant, single);
    QFETCH(QVariant, mp3);
    QFETCH(bool, expectSingle);
    QFETCH(QString, expectMp3);
    DeskSettings s = settingsWith(false);
    s.singleNumbering = single;
    s.mp3Folder = mp3;
    DeskFixture fx(s);
    fx.writeFile(QStringLiteral("NrTTx1.txt"), line(QStringLiteral("31,3")));
    fx.program.DisplayLoaded = true;   // start-up clears it
    FEbis& d = fx.startDesk();

    QCOMPARE(fx.program.SingleNumbering, expectSingle);
    QCOMPARE(fx.program.Mp3Folder, expectMp3);
    QCOMPARE(fx.program.DisplayLoaded, false);
    QCOMPARE(d.Label12->text(), expectSingle ? QStringLiteral("Numerazione Singola") : QStringLiteral("Numerazione Standard"));
    QCOMPARE(d.CB1->isEnabled(), !expectSingle);
    QCOMPARE(d.Statobtn->isEnabled(), !expectSingle);
    QCOMPARE(d.AzzeraNr->isEnabled(), !expectSingle);
    for (QWidget* w : {static_cast<QWidget*>(d.FE), static_cast<QWidget*>(d.ImpoNr),
                       static_cast<QWidget*>(d.NumeroAv), static_cast<QWidget*>(d.NumeroIn)})
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    QCOMPARE(d.CB1->count(), 3);
    QCOMPARE(d.CB1->itemText(0), QStringLiteral("Assente..."));
    QCOMPARE(d.CB1->itemText(1), QStringLiteral("Attendere..."));
    QCOMPARE(d.CB1->itemText(2), QStringLiteral("In corso..."));
    QCOMPARE(d.CB1->currentText(), QString());
    // FE takes counter 1's number as the start-up found it (before the refresh read the files).
    QCOMPARE(d.FE->text(), QStringLiteral("0"));
    QVERIFY(!d.CaricaFE->isHidden());
    QVERIFY(d.ScaricaFe->isHidden());
    QVERIFY(d.Selez[0]->isChecked());
    QCOMPARE(d.Label8[1]->text(), QStringLiteral("1"));
    QCOMPARE(msgForms(fx.dialogs), 0);
}

void DisplayDeskTest::secondCopyRefused()
{
    QTemporaryDir locks;
    ui::SingleCopy first(QStringLiteral("QuevshowTest"), locks.path());
    QVERIFY(first.acquire());
    DeskFixture fx(settingsWith(false));
    ui::SingleCopy second(QStringLiteral("QuevshowTest"), locks.path());
    FEbis d(fx.program, {}, &second);
    QVERIFY(!d.Form_Load());
    QCOMPARE(fx.dialogs.count(QStringLiteral("messageBox")), 1);
    const auto& box = fx.dialogs.shown.back().message;
    QCOMPARE(box.title, QStringLiteral("ATTENZIONE"));
    QCOMPARE(box.text, QStringLiteral("QV2-Modulo Server risulta già in esecuzione sulla macchina !"));
    QCOMPARE(box.icon, ui::Icon::Critical);
    // Nothing else ran: the settings were not read.
    QCOMPARE(d.Label12->text(), QStringLiteral("Numerazione"));

    // The only copy starts.
    DeskFixture fx2(settingsWith(false));
    QTemporaryDir locks2;
    ui::SingleCopy only(QStringLiteral("QuevshowTest"), locks2.path());
    FEbis d2(fx2.program, {}, &only);
    QVERIFY(d2.Form_Load());
    QCOMPARE(fx2.dialogs.count(QStringLiteral("messageBox")), 0);
}

// main hands the desk a reading of the settings made on a worker: the start-up asks it for the
// settings file of the program folder and shows what it gives, not what the file holds.
void DisplayDeskTest::startupTakesTheReadingItIsHanded()
{
    DeskFixture fx(settingsWith(false));   // the file says standard numbering
    QStringList asked;
    fx.program.readSettings = [&asked](const QString& path) {
        asked << path;
        settings::ConfigurazioneRead r;
        r.values.numerazioneSingola = true;
        r.values.cartellamp3 = QStringLiteral("/handed");
        return r;
    };
    FEbis& d = fx.startDesk();
    QCOMPARE(asked, QStringList{settings::settingsPath(fx.program.ProgramFolder, settings::kGeneration2)});
    QVERIFY(fx.program.SingleNumbering);
    QCOMPARE(fx.program.Mp3Folder, QStringLiteral("/handed"));
    QCOMPARE(d.Label12->text(), QStringLiteral("Numerazione Singola"));

    // A reading that failed is said as a read of the file that failed.
    DeskFixture bad(settingsWith(false));
    bad.program.readSettings = [](const QString&) {
        settings::ConfigurazioneRead r;
        r.outcome = settings::Outcome::failure(settings::Outcome::Kind::DatabaseError, QStringLiteral("disco guasto"), 3044);
        return r;
    };
    FEbis& b = bad.startDesk();
    QCOMPARE(msgFormsWith(bad.dialogs, QStringLiteral("Archivio impostazioni QV2.mdb non leggibile !")), 1);
    QCOMPARE(msgFormsWith(bad.dialogs, QStringLiteral("disco guasto")), 1);
    QCOMPARE(b.Label12->text(), QStringLiteral("Numerazione Standard"));
}

void DisplayDeskTest::windowAsDrawn_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("twips");   // left, top, width, height in the container
    QTest::newRow("Image1") << "Image1" << QRect(240, 120, 10545, 2535);
    QTest::newRow("Label12") << "Label12" << QRect(8160, 160, 2535, 255);
    for (int k = 1; k <= 8; ++k)
        QTest::addRow("GB1(%d)", k) << QStringLiteral("GB1(%1)").arg(k) << QRect(120, 2640 + 840 * (k - 1), 6735, 855);
    QTest::newRow("Label1(5)") << "Label1(5)" << QRect(120, 160, 975, 615);
    QTest::newRow("Label2(5)") << "Label2(5)" << QRect(1200, 360, 3615, 255);
    QTest::newRow("PB1(5)") << "PB1(5)" << QRect(4920, 360, 495, 255);
    QTest::newRow("Label3(5)") << "Label3(5)" << QRect(5520, 360, 375, 255);
    QTest::newRow("GroupBox4") << "GroupBox4" << QRect(6405, 2640, 450, 6735);
    QTest::newRow("Selez(7)") << "Selez(7)" << QRect(120, 360 + 840 * 7, 255, 255);
    QTest::newRow("GroupBox3") << "GroupBox3" << QRect(6960, 2640, 3855, 3375);
    QTest::newRow("GroupBox2") << "GroupBox2" << QRect(6960, 6000, 3855, 1935);
    QTest::newRow("Label11") << "Label11" << QRect(6960, 8040, 3855, 375);
    QTest::newRow("GroupBox1") << "GroupBox1" << QRect(6960, 8400, 3855, 975);
    QTest::newRow("CaricaFE") << "CaricaFE" << QRect(120, 240, 2295, 555);
    QTest::newRow("ScaricaFe") << "ScaricaFe" << QRect(120, 240, 2295, 555);
}

void DisplayDeskTest::windowAsDrawn()
{
    QFETCH(QString, control);
    QFETCH(QRect, twips);
    DeskFixture fx(settingsWith(false));
    FEbis& d = fx.startDesk();
    auto* w = d.findChild<QWidget*>(control);
    QVERIFY2(w, qPrintable(control));
    QCOMPARE(ui::leftOf(w), double(ui::toTwips(ui::toPixels(twips.x()))));
    QCOMPARE(ui::topOf(w), double(ui::toTwips(ui::toPixels(twips.y()))));
    QCOMPARE(ui::widthOf(w), double(ui::toTwips(ui::toPixels(twips.width()))));
    QCOMPARE(ui::heightOf(w), double(ui::toTwips(ui::toPixels(twips.height()))));
    // Everything lies inside the client area.
    const QRect inClient(w->mapTo(d.Client, QPoint(0, 0)), w->size());
    QVERIFY2(d.Client->rect().contains(inClient), qPrintable(control));
}

void DisplayDeskTest::captionsColoursAndMenu()
{
    DeskFixture fx(settingsWith(false));
    FEbis& d = fx.startDesk();
    QCOMPARE(d.windowTitle(), QStringLiteral("Front End uso Segreteria"));
    QCOMPARE(d.Client->size(), QSize(ui::toPixels(10935), ui::toPixels(9585)));
    QCOMPARE(d.Client->palette().color(QPalette::Window), ui::fromBgr(0x00FFFFFF));
    QVERIFY(!d.windowIcon().isNull());
    QVERIFY(!(d.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(d.windowFlags() & Qt::WindowMaximizeButtonHint));

    const std::vector<std::pair<QString, QString>> captions = {
        {"Label1(8)", "Versione Beta 3.1.143"}, {"Label6(0)", "Selezione Parametri Postazione"},
        {"ImpoNr", "Ok"}, {"Statobtn", "Ok"}, {"NumeroIn", "Numero -"}, {"NumeroAv", "Numero +"},
        {"Label8(0)", "Postazione"}, {"AzzeraNr", "Azzeramento numeri"},
        {"Label6(1)", "Selezione riproduzione audio"}, {"Radiobtn", "Play Radio"}, {"MP3btn", "Play MP3"},
        {"Label10", "Volume del Video"}, {"VolumeON", "On"}, {"VolumeOFF", "Off"},
        {"CaricaFE", "Carica Modulo FrontEnd"}, {"ScaricaFe", "C&hiudi FrontEnd"}, {"PushButton1", "C&hiudi"},
        {"Label7(0)", "Imposta il Numero"}, {"Label7(1)", "Selezione Stato "}};
    for (const auto& [name, text] : captions) {
        QObject* o = d.findChild<QObject*>(name);
        QVERIFY2(o, qPrintable(name));
        QCOMPARE(o->property("text").toString(), text);
    }
    for (int k = 1; k <= 8; ++k) {
        QCOMPARE(d.Label4[k - 1]->text(), QString::number(k));
        QCOMPARE(d.PB1[k - 1]->text(), QStringLiteral("..."));
        QCOMPARE(d.Label2[k - 1]->font().pointSizeF(), 9.75);
        QCOMPARE(d.Label1[k - 1]->font().pointSizeF(), 24.0);
        QCOMPARE(d.Label1[k - 1]->palette().color(QPalette::Window), ui::fromBgr(0x00444650));
        QCOMPARE(d.Label1[k - 1]->palette().color(QPalette::WindowText), ui::fromBgr(0x00FFFFFF));
        QVERIFY(d.Label1[k - 1]->alignment() & Qt::AlignHCenter);
        QVERIFY(d.Label5[k - 1]->isHidden());
        QCOMPARE(d.Selez[k - 1]->text(), QString());
    }
    QVERIFY(d.Label4[0]->font().bold());
    QCOMPARE(d.Label4[0]->font().pointSizeF(), 11.25);
    // The controls of a counter row stand where the window's design has them, first and last row.
    for (int k : {1, 8}) {
        const std::vector<std::tuple<QWidget*, double, double>> places = {
            {d.PB1[k - 1], 4920, 360}, {d.Label3[k - 1], 5520, 360}, {d.Label4[k - 1], 5880, 340}};
        for (const auto& [w, left, top] : places) {
            QCOMPARE(w->parentWidget(), d.GB1[k - 1]);
            QCOMPARE(w->x(), ui::toPixels(left));
            QCOMPARE(w->y(), ui::toPixels(top));
        }
    }
    QCOMPARE(d.Label1[8]->palette().color(QPalette::WindowText), ui::fromBgr(0x000000C0));
    QVERIFY(d.Label1[8]->font().underline());
    QCOMPARE(d.Label1[8]->font().pointSizeF(), 21.75);
    QCOMPARE(d.Label12->palette().color(QPalette::WindowText), ui::fromBgr(0x00C0FFFF));
    QVERIFY(d.Label12->alignment() & Qt::AlignRight);
    QCOMPARE(d.Label6[0]->palette().color(QPalette::Window), ui::fromBgr(0x00EDD8C7));
    QVERIFY(d.P1->isHidden());
    QVERIFY(ui::topOf(d.P1) >= 9585);

    const QList<QAction*> menus = d.menuBar()->actions();
    QCOMPARE(menus.size(), 2);
    QCOMPARE(menus[0]->text(), QStringLiteral("File"));
    QCOMPARE(menus[1]->text(), QStringLiteral("About"));
    QCOMPARE(d.Z98->text(), QStringLiteral("Apri Manuale PDF"));
    QCOMPARE(d.Z1->text(), QStringLiteral("Chudi"));
    QCOMPARE(d.Z97->text(), QStringLiteral("Versione Programma"));
    QCOMPARE(d.Z2->text(), QStringLiteral("Informazioni"));
    QCOMPARE(menus[0]->menu()->actions(), (QList<QAction*>{d.Z98, d.Z1}));
    QCOMPARE(menus[1]->menu()->actions(), (QList<QAction*>{d.Z97, d.Z2}));

    // With QUEVORA_SHOTS_DIR set, pictures of the windows are kept for a look by eye.
    if (!testsupport::shotsFolder().isEmpty()) {
        fx.writeFile(QStringLiteral("NrTTx2.txt"), line(QStringLiteral("17,2")));
        fx.writeFile(QStringLiteral("NrTTx3.txt"), line(QStringLiteral("23,3")));
        d.Form_Activate();
        QVERIFY(!testsupport::shot(&d, QStringLiteral("febis")).isNull());
        FormUscita question(&d);
        question.show();
        QVERIFY(!testsupport::shot(&question, QStringLiteral("formuscita")).isNull());
        SelezionaUtente sel(fx.program, d, &d);
        sel.show();
        QVERIFY(!testsupport::shot(&sel, QStringLiteral("selezionautente")).isNull());
    }
}

// ---- refresh ----------------------------------------------------------------------------------

void DisplayDeskTest::refreshStandard_data()
{
    QTest::addColumn<std::optional<QByteArray>>("file");   // of counter 2; nullopt = missing
    QTest::addColumn<QString>("label");
    QTest::addColumn<uint>("lamp");
    QTest::newRow("waiting") << std::optional<QByteArray>("5,2\r\n") << "5" << uint(kYellow);
    QTest::newRow("absent") << std::optional<QByteArray>("9,1\r\n") << "9" << uint(kRed);
    QTest::newRow("serving, text as written") << std::optional<QByteArray>("007,3\r\n") << "007" << uint(kGreen);
    QTest::newRow("no state keeps lamp") << std::optional<QByteArray>("7,0\r\n") << "7" << uint(kBlue);
    QTest::newRow("unknown state keeps lamp") << std::optional<QByteArray>("8,4\r\n") << "8" << uint(kBlue);
    QTest::newRow("third field ignored") << std::optional<QByteArray>("12,3,9\r\n") << "12" << uint(kGreen);
    QTest::newRow("missing") << std::optional<QByteArray>() << "41" << uint(kBlue);
    QTest::newRow("empty") << std::optional<QByteArray>("") << "41" << uint(kBlue);
    QTest::newRow("one field") << std::optional<QByteArray>("77\r\n") << "41" << uint(kBlue);
}

void DisplayDeskTest::refreshStandard()
{
    QFETCH(std::optional<QByteArray>, file);
    QFETCH(QString, label);
    QFETCH(uint, lamp);
    DeskFixture fx(settingsWith(false));
    FEbis& d = fx.startDesk();
    // Neighbours hold readable values that must not leak into counter 2.
    fx.writeFile(QStringLiteral("NrTTx1.txt"), line(QStringLiteral("99,3")));
    fx.writeFile(QStringLiteral("NrTTx3.txt"), line(QStringLiteral("98,2")));
    fx.removeFile(QStringLiteral("NrTTx2.txt"));
    if (file)
        fx.writeFile(QStringLiteral("NrTTx2.txt"), *file);
    d.setCounterNumber(2, QStringLiteral("41"));
    d.setCounterLamp(2, kBlue);
    d.Form_Activate();
    QCOMPARE(d.Label1[1]->text(), label);
    QCOMPARE(lampName(d.lampColor(2)), lampName(lamp));
    QCOMPARE(d.Label1[0]->text(), QStringLiteral("99"));
    QCOMPARE(lampName(d.lampColor(1)), lampName(kGreen));
    QCOMPARE(d.Label1[2]->text(), QStringLiteral("98"));
    QCOMPARE(lampName(d.lampColor(3)), lampName(kYellow));
    QCOMPARE(openDescriptorsOn(fx.path(QStringLiteral("NrTTx2.txt"))), 0);
}

// The desk refreshes when it becomes the program's active window (here: back from another window of
// the program, as from the display window), and not while another window of the program is active.
void DisplayDeskTest::refreshOnActivation()
{
    DeskFixture fx(settingsWith(false));
    fx.writeFile(QStringLiteral("NrTTx1.txt"), line(QStringLiteral("1,3")));
    FEbis& d = fx.startDesk();
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QCOMPARE(d.Label1[0]->text(), QStringLiteral("1"));

    // A console pauses counter 1; the display's poll paints the pause red on the desk.
    fx.writeFile(QStringLiteral("NrTTx1.txt"), line(QStringLiteral("5,2")));
    d.setCounterNumber(1, QStringLiteral("5"));
    d.setCounterLamp(1, kRed);
    QWidget display;
    display.setWindowTitle(QStringLiteral("Sistema Quevora - Modulo Server FrontEnd"));
    display.show();
    display.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&display));
    fx.writeFile(QStringLiteral("NrTTx1.txt"), line(QStringLiteral("6,2")));
    QCOMPARE(d.Label1[0]->text(), QStringLiteral("5"));
    QCOMPARE(lampName(d.lampColor(1)), lampName(kRed));

    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QCOMPARE(d.Label1[0]->text(), QStringLiteral("6"));
    QCOMPARE(lampName(d.lampColor(1)), lampName(kYellow));
}

void DisplayDeskTest::refreshSingle_data()
{
    QTest::addColumn<std::optional<QByteArray>>("file");
    QTest::addColumn<int>("counter");   // 0: the desk keeps what it shows
    QTest::addColumn<QString>("number");
    QTest::newRow("counter 5") << std::optional<QByteArray>("42,3,5\r\n") << 5 << "42";
    QTest::newRow("fourth field ignored") << std::optional<QByteArray>("43,2,8,1\r\n") << 8 << "43";
    QTest::newRow("text as written") << std::optional<QByteArray>("007,1,1\r\n") << 1 << "007";
    QTest::newRow("counter 9") << std::optional<QByteArray>("42,3,9\r\n") << 0 << "";
    QTest::newRow("counter 0") << std::optional<QByteArray>("42,3,0\r\n") << 0 << "";
    QTest::newRow("missing") << std::optional<QByteArray>() << 0 << "";
    QTest::newRow("empty") << std::optional<QByteArray>("") << 0 << "";
    QTest::newRow("two fields") << std::optional<QByteArray>("42,3\r\n") << 0 << "";
}

void DisplayDeskTest::refreshSingle()
{
    QFETCH(std::optional<QByteArray>, file);
    QFETCH(int, counter);
    QFETCH(QString, number);
    DeskFixture fx(settingsWith(true));
    FEbis& d = fx.startDesk();
    for (int k = 1; k <= 8; ++k) {
        d.setCounterNumber(k, QString::number(100 + k));
        d.setCounterLamp(k, kBlue);
    }
    // The per-counter files play no part in single numbering.
    fx.writeFile(QStringLiteral("NrTTx5.txt"), line(QStringLiteral("55,2")));
    fx.removeFile(QStringLiteral("Nr4All.txt"));
    if (file)
        fx.writeFile(QStringLiteral("Nr4All.txt"), *file);
    d.Form_Activate();
    for (int k = 1; k <= 8; ++k) {
        if (counter == 0) {
            QCOMPARE(d.Label1[k - 1]->text(), QString::number(100 + k));
            QCOMPARE(lampName(d.lampColor(k)), lampName(kBlue));
        } else {
            QCOMPARE(d.Label1[k - 1]->text(), k == counter ? number : QStringLiteral("0"));
            QCOMPARE(lampName(d.lampColor(k)), lampName(kGreen));
        }
    }
    QCOMPARE(openDescriptorsOn(fx.path(QStringLiteral("Nr4All.txt"))), 0);
}

void DisplayDeskTest::refreshOperators()
{
    DeskSettings s = settingsWith(false);
    s.seats = {QVariant(12), QVariant(0), QVariant(), QVariant(99), QVariant(14), QVariant(13), QVariant(15), QVariant(12)};
    DeskFixture fx(s);
    FEbis& d = fx.startDesk();
    const QStringList names = {"Rossi Anna", kNone, kNone, kNone, "", "Bianchi Luca", "Alberti Carla", "Rossi Anna"};
    const QStringList photos = {"/nowhere/anna.jpg", "", "", "", "", "", "", "/nowhere/anna.jpg"};
    for (int k = 1; k <= 8; ++k) {
        QCOMPARE(d.Label2[k - 1]->text(), names[k - 1]);
        QCOMPARE(d.OperatorPhotoPath(k), photos[k - 1]);
    }
    // Re-read at every activation: an operator deleted since frees the counter.
    fx.exec(QStringLiteral("DELETE FROM Utenti WHERE ID = 15"));
    fx.exec(QStringLiteral("UPDATE PostazioneUtente SET Posto2ID = 13"));
    d.Form_Activate();
    QCOMPARE(d.Label2[6]->text(), kNone);
    QCOMPARE(d.Label2[1]->text(), QStringLiteral("Bianchi Luca"));
}

// An operator's name is shown on the counter rows of the desk as it is written, at the first and
// the last counter: no tag or entity read as markup, one line.
void DisplayDeskTest::operatorNamesShownAsWritten_data()
{
    QTest::addColumn<QString>("name");
    for (const GivenText& t : givenTexts())
        QTest::newRow(qPrintable(t.what)) << t.text;
}

void DisplayDeskTest::operatorNamesShownAsWritten()
{
    QFETCH(QString, name);
    DeskSettings s = settingsWith(false);
    s.operators = {{12, name, QVariant()}};
    s.seats = {QVariant(12), QVariant(0), QVariant(0), QVariant(0), QVariant(0), QVariant(0), QVariant(0), QVariant(12)};
    DeskFixture fx(s);
    FEbis& d = fx.startDesk();
    for (const int k : {1, 8}) {
        const QLabel* l = d.Label2[size_t(k - 1)];
        QCOMPARE(l->text(), name);
        const QStringList wrong = notShownAsWritten(l);
        QVERIFY2(wrong.isEmpty(), qPrintable(l->objectName() + QStringLiteral(": ") + wrong.join(QStringLiteral("; "))));
    }
}

void DisplayDeskTest::refreshWithoutSeatRecord()
{
    DeskSettings s = settingsWith(false);
    s.seatRecord = false;
    DeskFixture fx(s);
    FEbis& d = fx.startDesk();
    for (int k = 1; k <= 8; ++k)
        QCOMPARE(d.Label2[k - 1]->text(), kNone);
    // A settings database that cannot be read keeps what the desk shows.
    fx.exec(QStringLiteral("INSERT INTO PostazioneUtente (Posto1ID) VALUES (12)"));
    d.Form_Activate();
    QCOMPARE(d.Label2[0]->text(), QStringLiteral("Rossi Anna"));
    QFile::remove(fx.path(QStringLiteral("QV2.mdb")));
    d.Form_Activate();
    QCOMPARE(d.Label2[0]->text(), QStringLiteral("Rossi Anna"));
}

// A damaged PostazioneUtente or Utenti is said once, in a message naming what is wrong; the same
// damage is not said again at the next activations; repaired and damaged again, it is said again.
void DisplayDeskTest::damagedOperatorTablesAreSaid()
{
    DeskSettings s = settingsWith(false);
    s.seats = {QVariant(12), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(13)};
    DeskFixture fx(s);
    fx.exec(QStringLiteral("ALTER TABLE PostazioneUtente DROP COLUMN Posto8ID"));
    FEbis& d = fx.startDesk();
    const QString heading = QStringLiteral("Operatori degli sportelli non leggibili da QV2.mdb !");
    QCOMPARE(msgFormsWith(fx.dialogs, heading), 1);
    QCOMPARE(msgFormsWith(fx.dialogs, QStringLiteral("Campo Posto8ID assente nella tabella PostazioneUtente.")), 1);
    QCOMPARE(d.Label2[0]->text(), QStringLiteral("Rossi Anna"));
    QCOMPARE(d.Label2[7]->text(), kNone);
    d.Form_Activate();
    d.Form_Activate();
    QCOMPARE(msgFormsWith(fx.dialogs, heading), 1);

    // Utenti loses its names' field: a new damage, said.
    fx.exec(QStringLiteral("CREATE TABLE U2 AS SELECT ID, PercorsoFoto FROM Utenti"));
    fx.exec(QStringLiteral("DROP TABLE Utenti"));
    fx.exec(QStringLiteral("ALTER TABLE U2 RENAME TO Utenti"));
    d.Form_Activate();
    QCOMPARE(msgFormsWith(fx.dialogs, heading), 2);
    QCOMPARE(msgFormsWith(fx.dialogs, QStringLiteral("Campo Nominativo assente nella tabella Utenti.")), 1);

    // Utenti gone: the desk keeps what it shows, and says why.
    fx.exec(QStringLiteral("DROP TABLE Utenti"));
    d.Form_Activate();
    QCOMPARE(msgFormsWith(fx.dialogs, heading), 3);
    QCOMPARE(msgFormsWith(fx.dialogs, QStringLiteral("Gli sportelli mostrano gli ultimi operatori letti.")), 1);
}

// The settings database is damaged on disk (its pages overwritten, as a disk fault or `dd` does):
// the desk says so once, naming the file, and goes on as for a missing table (the counters keep the
// operators they show); the next activations say nothing more. When the start-up's own read of the
// settings met the damage (Configurazione's pages too), its message is that once: the operators'
// refresh does not say the same damage again. Mended (a good copy moved over it), the desk shows the
// operators again; damaged again, the refresh says so.
void DisplayDeskTest::damagedSettingsFileIsSaidOnce_data()
{
    QTest::addColumn<bool>("wholeFile");
    QTest::newRow("operator tables' pages") << false;
    QTest::newRow("pages 2 to 10, Configurazione's among them") << true;
}

void DisplayDeskTest::damagedSettingsFileIsSaidOnce()
{
    QFETCH(bool, wholeFile);
    DeskFixture fx(settingsWith(false));
    const QString database = fx.path(QStringLiteral("QV2.mdb"));
    const QString good = fx.path(QStringLiteral("QV2.buono"));
    QVERIFY(QFile::copy(database, good));
    const int seats = rootPage(database, QStringLiteral("PostazioneUtente"));
    const int users = rootPage(database, QStringLiteral("Utenti"));
    const int settingsPage = rootPage(database, QStringLiteral("Configurazione"));
    QVERIFY(seats > 1 && users > 1);
    QVERIFY(settingsPage != seats && settingsPage != users);
    // The rows tell the two starts apart only while Configurazione lies among pages 2 to 10.
    QVERIFY(settingsPage >= 2 && settingsPage <= 10);
    auto damage = [&] {
        if (wholeFile) {
            overwritePages(database, 2, 9);
        } else {
            overwritePages(database, seats, 1);
            overwritePages(database, users, 1);
        }
    };
    damage();
    FEbis& d = fx.startDesk();
    const QString heading = QStringLiteral("Operatori degli sportelli non leggibili da QV2.mdb !");
    const QString startHeading = QStringLiteral("Archivio impostazioni QV2.mdb non leggibile !");
    const QString damaged = QStringLiteral("Archivio QV2.mdb danneggiato o non valido !");
    auto reason = [](const QString& line) {
        return line.contains(QStringLiteral("danneggiato")) || line.contains(QStringLiteral("non riconosciuto"));
    };
    if (wholeFile) {
        // The start-up's message names the file and the damage; the refresh adds nothing.
        QCOMPARE(msgForms(fx.dialogs), 1);
        QCOMPARE(msgFormsWith(fx.dialogs, startHeading), 1);
        QCOMPARE(msgFormsWith(fx.dialogs, heading), 0);
        const QStringList said = messageLines(fx.dialogs).value(0);
        QVERIFY2(said.size() >= 2 && reason(said[1]), qPrintable(said.join(u'|')));
    } else {
        QCOMPARE(msgForms(fx.dialogs), 1);   // Configurazione is whole: the start-up said nothing
        QCOMPARE(msgFormsWith(fx.dialogs, heading), 1);
        QStringList said;
        for (const QStringList& lines : messageLines(fx.dialogs))
            if (lines.value(0) == heading)
                said = lines;
        QCOMPARE(said.size(), 4);
        QCOMPARE(said[1], damaged);
        QVERIFY2(reason(said[2]), qPrintable(said[2]));
        QCOMPARE(said[3], QStringLiteral("Gli sportelli mostrano gli ultimi operatori letti."));
    }
    for (int k = 1; k <= 8; ++k)
        QCOMPARE(d.Label2[k - 1]->text(), kNone);

    // The desk activated again, from another window of the program: nothing more is said.
    const int shown = msgForms(fx.dialogs);
    QWidget display;
    display.setWindowTitle(QStringLiteral("Sistema Quevora - Modulo Server FrontEnd"));
    display.show();
    for (int round = 0; round < 2; ++round) {
        display.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&display));
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
    }
    QCOMPARE(msgForms(fx.dialogs), shown);

    // Mended: the operators show again; damaged once more, the refresh says it once more.
    const int before = msgFormsWith(fx.dialogs, heading);
    QCOMPARE(::rename(QFile::encodeName(good).constData(), QFile::encodeName(database).constData()), 0);
    d.Form_Activate();
    QCOMPARE(d.Label2[0]->text(), QStringLiteral("Rossi Anna"));
    QCOMPARE(msgForms(fx.dialogs), shown);
    damage();
    d.Form_Activate();
    d.Form_Activate();
    QCOMPARE(msgFormsWith(fx.dialogs, heading), before + 1);
    QCOMPARE(msgFormsWith(fx.dialogs, damaged), before + 1);
    QCOMPARE(msgForms(fx.dialogs), shown + 1);
    QCOMPARE(d.Label2[0]->text(), QStringLiteral("Rossi Anna"));
}

// The desk runs on a whole settings database; another program renames a damaged copy over it (a
// copy whose operator tables, or pages 2 to 10, or list of tables are overwritten; a text file; an
// empty file). However the desk is activated, it says so once in the message window and keeps the
// operators it shows: coming back from another program (where the desk does not refresh, but reads
// the settings file for its damage once the file has changed), or from a window of the program (the
// display window, one of its modal windows: its refresh). A whole copy renamed over it reads again
// without a word; a damaged copy after it is said again, once.
void DisplayDeskTest::damagedCopyRenamedOverIsSaidOnce_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("fromOutside");   // activations from another program, else from the program
    const struct { const char* name; const char* damage; } damages[] = {
        {"operator tables' pages", "operators"},
        {"pages 2 to 10, Configurazione's among them", "pages"},
        {"the list of tables", "first page"},
        {"a text file", "text"},
        {"an empty file", "empty"},
    };
    for (const auto& d : damages) {
        QTest::addRow("%s, from another program", d.name) << QString::fromLatin1(d.damage) << true;
        QTest::addRow("%s, from the program", d.name) << QString::fromLatin1(d.damage) << false;
    }
}

void DisplayDeskTest::damagedCopyRenamedOverIsSaidOnce()
{
    QFETCH(QString, damage);
    QFETCH(bool, fromOutside);
    DeskFixture fx(settingsWith(false));
    const QString database = fx.path(QStringLiteral("QV2.mdb"));
    FEbis& d = fx.startDesk();
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QCOMPARE(msgForms(fx.dialogs), 0);
    QCOMPARE(d.Label2[0]->text(), QStringLiteral("Rossi Anna"));
    QCOMPARE(d.Label2[2]->text(), QStringLiteral("Alberti Carla"));

    // A whole copy kept aside, which another program copies, damaged or changed, over the file the
    // desk reads by a rename.
    const QString good = fx.path(QStringLiteral("QV2.buono"));
    QVERIFY(QFile::copy(database, good));
    auto renameOver = [&](bool damaged) {
        const QString copy = fx.path(QStringLiteral(".QV2.mdb.copia"));
        QFile::remove(copy);
        QVERIFY(QFile::copy(good, copy));
        QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner));
        if (!damaged) {
            SqliteFile(copy).run(QStringLiteral("UPDATE PostazioneUtente SET Posto2ID = 14"));
        } else if (damage == u"operators") {
            overwritePages(copy, rootPage(copy, QStringLiteral("PostazioneUtente")), 1);
            overwritePages(copy, rootPage(copy, QStringLiteral("Utenti")), 1);
        } else if (damage == u"pages") {
            overwritePages(copy, 2, 9);
        } else if (damage == u"first page") {
            overwritePages(copy, 1, 1);
        } else {
            QFile f(copy);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            if (damage == u"text")
                f.write(QByteArray("Questo non è un database.\r\n").repeated(200));
        }
        QCOMPARE(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(database).constData()), 0);
    };
    QWidget display;
    display.setWindowTitle(QStringLiteral("Sistema Quevora - Modulo Server FrontEnd"));
    display.show();
    // Three activations of the desk.
    auto activations = [&] {
        if (fromOutside) {
            for (int k = 0; k < 3; ++k)
                fx.comeBackFromAnotherProgram();
            return;
        }
        display.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&display));
        // The desk becomes active, or its refresh shows a message (which the scripted message window
        // answers, leaving no window active here).
        const int before = msgForms(fx.dialogs);
        d.activateWindow();
        QTRY_VERIFY(d.isActiveWindow() || msgForms(fx.dialogs) > before);
        d.Z97_Click();   // the version window, closed: the desk refreshes
    };
    const QString heading = QStringLiteral("Operatori degli sportelli non leggibili da QV2.mdb !");
    auto verifySaid = [&](int times) {
        QCOMPARE(msgForms(fx.dialogs), times);
        QCOMPARE(msgFormsWith(fx.dialogs, heading), times);
        const QStringList said = messageLines(fx.dialogs).value(times - 1);
        // The reason's line, when too long for one line of the window, runs on into the free one.
        QVERIFY2(said.size() == 4 || said.size() == 5, qPrintable(said.join(u'|')));
        QCOMPARE(said[1], QStringLiteral("Archivio QV2.mdb danneggiato o non valido !"));
        const QString reason = said.mid(2, said.size() - 3).join(u' ');
        QVERIFY2(reason.contains(QStringLiteral("danneggiato")) || reason.contains(QStringLiteral("non riconosciuto")),
                 qPrintable(reason));
        QCOMPARE(said.last(), QStringLiteral("Gli sportelli mostrano gli ultimi operatori letti."));
    };

    renameOver(true);
    activations();
    verifySaid(1);
    QCOMPARE(d.Label2[0]->text(), QStringLiteral("Rossi Anna"));
    QCOMPARE(d.Label2[1]->text(), QStringLiteral("Bianchi Luca"));
    QCOMPARE(d.Label2[2]->text(), QStringLiteral("Alberti Carla"));
    // Activated again, either way: nothing more is said.
    activations();
    d.Form_Activate();
    fx.comeBackFromAnotherProgram();
    QCOMPARE(msgForms(fx.dialogs), 1);
    QCOMPARE(d.Label2[0]->text(), QStringLiteral("Rossi Anna"));

    // Mended by a whole copy (counter 2's operator changed in it): the refresh shows it, nothing is
    // said; damaged once more: said once more, and the operators last read stay.
    renameOver(false);
    activations();
    d.Form_Activate();
    QCOMPARE(d.Label2[1]->text(), QString());   // operator 14 has no name
    QCOMPARE(msgForms(fx.dialogs), 1);
    renameOver(true);
    activations();
    activations();
    verifySaid(2);
    QCOMPARE(d.Label2[1]->text(), QString());
    QCOMPARE(d.Label2[0]->text(), QStringLiteral("Rossi Anna"));

    // Another damaged copy over the damaged one, with no read in between: a new damage, said once.
    renameOver(true);
    activations();
    activations();
    verifySaid(3);
}

// Coming back from another program after a whole copy with other operators was renamed over the
// file, while another program holds it past the busy timeout: nothing is said and the desk keeps
// the operators it shows (it does not refresh from another program).
void DisplayDeskTest::changedFileHeldFromOutsideStaysQuiet()
{
    DeskFixture fx(settingsWith(false));
    FEbis& d = fx.startDesk();
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    const int shown = msgForms(fx.dialogs);
    replaceByRename(fx.path(QStringLiteral("QV2.mdb")), {QStringLiteral("UPDATE PostazioneUtente SET Posto1ID = 13")});
    SqliteFile other(fx.path(QStringLiteral("QV2.mdb")));
    other.run(QStringLiteral("BEGIN EXCLUSIVE"));
    {
        // Coming back from another program never waits for a held file: the window answers at once.
        const testsupport::Watchdog frozen(std::string("the desk's look at a held settings file"));
        fx.comeBackFromAnotherProgram();
    }
    other.run(QStringLiteral("ROLLBACK"));
    QCOMPARE(msgForms(fx.dialogs), shown);
    QCOMPARE(d.Label2[0]->text(), QStringLiteral("Rossi Anna"));
    fx.comeBackFromAnotherProgram();
    QCOMPARE(msgForms(fx.dialogs), shown);
    QCOMPARE(d.Label2[0]->text(), QStringLiteral("Rossi Anna"));
}

// Another program renames a damaged copy over the settings file (its operator tables' pages
// overwritten) and holds it, in a transaction of its own, while the desk is activated once or more,
// from another program or from a window of the program (whose refresh waits out the busy timeout):
// no read gets through, so nothing is said and the desk keeps the operators it shows. Once the file
// is let go, coming back from another program reads it and says its damage, once, whichever
// activation met it held.
void DisplayDeskTest::heldDamagedCopyIsSaidOnceLetGo_data()
{
    QTest::addColumn<QString>("whileHeld");   // the activations meeting it held: o from another program, p from the program
    QTest::newRow("from another program") << "o";
    QTest::newRow("from another program, twice") << "oo";
    QTest::newRow("from the program") << "p";
    QTest::newRow("from another program, then from the program") << "op";
}

void DisplayDeskTest::heldDamagedCopyIsSaidOnceLetGo()
{
    QFETCH(QString, whileHeld);
    DeskFixture fx(settingsWith(false));
    const QString database = fx.path(QStringLiteral("QV2.mdb"));
    FEbis& d = fx.startDesk();
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QCOMPARE(msgForms(fx.dialogs), 0);
    QWidget display;
    display.setWindowTitle(QStringLiteral("Sistema Quevora - Modulo Server FrontEnd"));
    display.show();

    // The damaged copy keeps its first page whole: the other program can open and hold it.
    const QString copy = fx.path(QStringLiteral(".QV2.mdb.copia"));
    QVERIFY(QFile::copy(database, copy));
    QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner));
    overwritePages(copy, rootPage(copy, QStringLiteral("PostazioneUtente")), 1);
    overwritePages(copy, rootPage(copy, QStringLiteral("Utenti")), 1);
    QCOMPARE(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(database).constData()), 0);
    auto other = std::make_unique<SqliteFile>(database);
    other->run(QStringLiteral("BEGIN EXCLUSIVE"));
    for (const QChar activation : whileHeld) {
        if (activation == u'o') {
            const testsupport::Watchdog frozen(std::string("the desk's look at a held settings file"));
            fx.comeBackFromAnotherProgram();
        } else {
            display.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&display));
            d.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&d, 30000));
        }
    }
    QCOMPARE(msgForms(fx.dialogs), 0);
    QCOMPARE(d.Label2[0]->text(), QStringLiteral("Rossi Anna"));

    other->run(QStringLiteral("ROLLBACK"));
    other.reset();
    fx.comeBackFromAnotherProgram();
    const QString damaged = QStringLiteral("Archivio QV2.mdb danneggiato o non valido !");
    QCOMPARE(msgFormsWith(fx.dialogs, damaged), 1);
    QCOMPARE(msgForms(fx.dialogs), 1);
    // Said once: neither the next look nor a refresh says it again.
    fx.comeBackFromAnotherProgram();
    d.Form_Activate();
    QCOMPARE(msgForms(fx.dialogs), 1);
    QCOMPARE(d.Label2[0]->text(), QStringLiteral("Rossi Anna"));
    QCOMPARE(d.Label2[2]->text(), QStringLiteral("Alberti Carla"));
}

// The reason the database layer gives for a read-only settings file holding an unfinished write.
QString unfinishedWriteReason(const QString& way)
{
    return testsupport::unfinishedWriteReason(QStringLiteral("QV2.mdb"), way == u"read-only folder"
                                                                             ? testsupport::Unwritable::Folder
                                                                             : testsupport::Unwritable::File);
}

// The settings file, read-only in each way a site makes it so, is left by another program holding
// a write it did not finish (a writer ended in its transaction): the desk cannot read its operators
// and says so once, whatever activates it, keeping the operators it shows. Once the file can be
// written, the next look completes the write (the journal goes) and the next refresh shows the
// operators as they were, saying nothing; left so once more, it is said once more.
void DisplayDeskTest::unfinishedWriteInAReadOnlyFileIsSaidOnce_data()
{
    QTest::addColumn<QString>("way");
    for (const QString& way : ReadOnlySettings::ways())
        QTest::newRow(qPrintable(way)) << way;
}

void DisplayDeskTest::unfinishedWriteInAReadOnlyFileIsSaidOnce()
{
    QFETCH(QString, way);
    if (!ReadOnlySettings::possible(way))
        QSKIP("only root can give a file to another user");
    DeskFixture fx(settingsWith(false));
    const QString database = fx.path(QStringLiteral("QV2.mdb"));
    FEbis& d = fx.startDesk();
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QCOMPARE(msgForms(fx.dialogs), 0);
    QWidget display;
    display.setWindowTitle(QStringLiteral("Sistema Quevora - Modulo Server FrontEnd"));
    display.show();
    auto activations = [&] {
        fx.comeBackFromAnotherProgram();
        display.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&display));
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.Form_Activate();
        fx.comeBackFromAnotherProgram();
    };
    const QString heading = QStringLiteral("Operatori degli sportelli non leggibili da QV2.mdb !");
    const QString unfinished = QStringLiteral("Archivio QV2.mdb di sola lettura con una scrittura non terminata !");
    auto verifySaid = [&](int times) {
        QCOMPARE(msgForms(fx.dialogs), times);
        QCOMPARE(msgFormsWith(fx.dialogs, heading), times);
        const QStringList said = messageLines(fx.dialogs).value(times - 1);
        QVERIFY2(said.size() >= 4, qPrintable(said.join(u'|')));
        QCOMPARE(said[1], unfinished);
        QCOMPARE(said.mid(2, said.size() - 3).join(u' '), unfinishedWriteReason(way));
        QCOMPARE(said.last(), QStringLiteral("Gli sportelli mostrano gli ultimi operatori letti."));
    };
    auto verifyOperators = [&] {
        QCOMPARE(d.Label2[0]->text(), QStringLiteral("Rossi Anna"));
        QCOMPARE(d.Label2[1]->text(), QStringLiteral("Bianchi Luca"));
        QCOMPARE(d.Label2[2]->text(), QStringLiteral("Alberti Carla"));
        QCOMPARE(d.Label2[3]->text(), QStringLiteral("Rossi Anna"));
        QCOMPARE(d.Label2[4]->text(), kNone);
    };

    for (int round = 1; round <= 2; ++round) {
        leaveUnfinishedWrite(database);
        {
            const ReadOnlySettings readOnly(way, {database});
            activations();
            verifySaid(round);
            verifyOperators();
            activations();
            QCOMPARE(msgForms(fx.dialogs), round);
            verifyOperators();
        }
        QVERIFY(QFile::exists(journalOf(database)));
        // Coming back from the program that made the file writable: the look completes the write.
        fx.comeBackFromAnotherProgram();
        QVERIFY(!QFile::exists(journalOf(database)));
        d.Form_Activate();
        verifyOperators();
        QCOMPARE(msgForms(fx.dialogs), round);
    }
    fx.exec(QStringLiteral("UPDATE PostazioneUtente SET Posto2ID = 15"));
    d.Form_Activate();
    QCOMPARE(d.Label2[1]->text(), QStringLiteral("Alberti Carla"));
    QCOMPARE(msgForms(fx.dialogs), 2);
}

// The desk started on such a file: the start-up says it cannot read the settings, with the reason,
// and goes on in standard numbering; the refreshes say nothing more and show no operator. Once the
// file can be written, the next refresh completes the write and shows the operators.
void DisplayDeskTest::startedOnAReadOnlyFileWithAnUnfinishedWrite_data()
{
    QTest::addColumn<QString>("way");
    for (const QString& way : ReadOnlySettings::ways())
        QTest::newRow(qPrintable(way)) << way;
}

void DisplayDeskTest::startedOnAReadOnlyFileWithAnUnfinishedWrite()
{
    QFETCH(QString, way);
    if (!ReadOnlySettings::possible(way))
        QSKIP("only root can give a file to another user");
    DeskFixture fx(settingsWith(true));
    const QString database = fx.path(QStringLiteral("QV2.mdb"));
    leaveUnfinishedWrite(database);
    auto readOnly = std::make_unique<ReadOnlySettings>(way, QStringList{database});
    FEbis& d = fx.startDesk();
    d.Form_Activate();
    fx.comeBackFromAnotherProgram();
    d.Form_Activate();
    QCOMPARE(msgForms(fx.dialogs), 1);
    const QStringList said = messageLines(fx.dialogs).value(0);
    QVERIFY2(said.size() >= 3, qPrintable(said.join(u'|')));
    QCOMPARE(said[0], QStringLiteral("Archivio impostazioni QV2.mdb non leggibile !"));
    QCOMPARE(said.mid(1, said.size() - 2).join(u' '), unfinishedWriteReason(way));
    QCOMPARE(said.last(), QStringLiteral("Verrà usata la numerazione standard."));
    QVERIFY(!fx.program.SingleNumbering);
    for (int k = 1; k <= 8; ++k)
        QCOMPARE(d.Label2[k - 1]->text(), kNone);

    readOnly.reset();
    d.Form_Activate();
    QCOMPARE(d.Label2[0]->text(), QStringLiteral("Rossi Anna"));
    QCOMPARE(d.Label2[2]->text(), QStringLiteral("Alberti Carla"));
    QCOMPARE(msgForms(fx.dialogs), 1);
    QVERIFY(!QFile::exists(journalOf(database)));
}

// Another program renames over the settings file a damaged copy of it with the same size and the
// same times (a table's page overwritten in place, the times set back to the file's): only the
// file's identity, its inode, tells that the name gives another file. Coming back from another
// program, the desk reads it and says the damage, once.
void DisplayDeskTest::damagedCopyWithTheSameSizeAndTimesIsSeen()
{
    DeskFixture fx(settingsWith(false));
    const QString database = fx.path(QStringLiteral("QV2.mdb"));
    FEbis& d = fx.startDesk();
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QCOMPARE(msgForms(fx.dialogs), 0);

    const QString copy = fx.path(QStringLiteral(".QV2.mdb.copia"));
    QVERIFY(QFile::copy(database, copy));
    overwritePages(copy, rootPage(copy, QStringLiteral("PostazioneUtente")), 1);
    struct stat was{}, now{};
    QCOMPARE(::stat(QFile::encodeName(database).constData(), &was), 0);
    const struct timespec times[2] = {was.st_atim, was.st_mtim};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(copy).constData(), times, 0), 0);
    QCOMPARE(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(database).constData()), 0);
    QCOMPARE(::stat(QFile::encodeName(database).constData(), &now), 0);
    QCOMPARE(now.st_dev, was.st_dev);
    QCOMPARE(now.st_size, was.st_size);
    QCOMPARE(now.st_mtim.tv_sec, was.st_mtim.tv_sec);
    QCOMPARE(now.st_mtim.tv_nsec, was.st_mtim.tv_nsec);
    QVERIFY(now.st_ino != was.st_ino);

    fx.comeBackFromAnotherProgram();
    fx.comeBackFromAnotherProgram();
    QCOMPARE(msgFormsWith(fx.dialogs, QStringLiteral("Archivio QV2.mdb danneggiato o non valido !")), 1);
    QCOMPARE(msgForms(fx.dialogs), 1);
    QCOMPARE(d.Label2[0]->text(), QStringLiteral("Rossi Anna"));
}

// The desk started on a damaged settings file has said so at its start; the file is mended and
// damaged again (copies renamed over it) while no refresh runs in between: the new damage is said,
// once, at the next activation.
void DisplayDeskTest::damageAfterAMendNoRefreshSawIsSaid()
{
    DeskFixture fx(settingsWith(false));
    const QString database = fx.path(QStringLiteral("QV2.mdb"));
    const QString good = fx.path(QStringLiteral("QV2.buono"));
    QVERIFY(QFile::copy(database, good));
    overwritePages(database, 2, 9);
    FEbis& d = fx.startDesk();
    const QString startHeading = QStringLiteral("Archivio impostazioni QV2.mdb non leggibile !");
    const QString heading = QStringLiteral("Operatori degli sportelli non leggibili da QV2.mdb !");
    QCOMPARE(msgFormsWith(fx.dialogs, startHeading), 1);
    QCOMPARE(msgFormsWith(fx.dialogs, heading), 0);
    d.Form_Activate();
    QCOMPARE(msgForms(fx.dialogs), 1);
    // Mended, then a damaged copy over it, with no activation between the two.
    const QString damaged = fx.path(QStringLiteral(".QV2.mdb.rotto"));
    QVERIFY(QFile::copy(good, damaged));
    overwritePages(damaged, rootPage(damaged, QStringLiteral("PostazioneUtente")), 1);
    QCOMPARE(::rename(QFile::encodeName(good).constData(), QFile::encodeName(database).constData()), 0);
    QCOMPARE(::rename(QFile::encodeName(damaged).constData(), QFile::encodeName(database).constData()), 0);
    d.Form_Activate();
    d.Form_Activate();
    QCOMPARE(msgFormsWith(fx.dialogs, heading), 1);
    QCOMPARE(msgForms(fx.dialogs), 2);
}

// Another program holds the settings database (an exclusive transaction, no reader gets in): the
// desk's refresh waits for it up to the busy timeout and, when the file is still held, keeps the
// operators it shows and says nothing; held for a moment only, the refresh reads it.
void DisplayDeskTest::settingsFileHeldByAnotherProgramStaysQuiet_data()
{
    QTest::addColumn<int>("heldMs");   // how long after the activation the other program lets go
    QTest::newRow("let go within the busy timeout") << 300;
    QTest::newRow("held past the busy timeout") << 0;
}

void DisplayDeskTest::settingsFileHeldByAnotherProgramStaysQuiet()
{
    QFETCH(int, heldMs);
    DeskFixture fx(settingsWith(false));
    FEbis& d = fx.startDesk();
    QCOMPARE(d.Label2[1]->text(), QStringLiteral("Bianchi Luca"));
    const int shown = msgForms(fx.dialogs);
    QWidget display;
    display.setWindowTitle(QStringLiteral("Sistema Quevora - Modulo Server FrontEnd"));
    display.show();
    display.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&display));

    // The other program changes counter 2's operator and holds the file.
    fx.exec(QStringLiteral("UPDATE PostazioneUtente SET Posto2ID = 15"));
    SqliteFile other(fx.path(QStringLiteral("QV2.mdb")));
    other.run(QStringLiteral("BEGIN EXCLUSIVE"));
    std::thread letGo;
    if (heldMs > 0)
        letGo = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(heldMs));
            other.run(QStringLiteral("ROLLBACK"));
        });
    // The refresh waits up to the busy timeout (5 s) before the window is seen active.
    QElapsedTimer activation;
    activation.start();
    d.activateWindow();
    const bool active = QTest::qWaitForWindowActive(&d, 30000);
    const qint64 waited = activation.elapsed();
    if (letGo.joinable())
        letGo.join();
    else
        other.run(QStringLiteral("ROLLBACK"));
    QCOMPARE(msgForms(fx.dialogs), shown);
    QVERIFY(active);
    QCOMPARE(d.Label2[1]->text(), heldMs > 0 ? QStringLiteral("Alberti Carla") : QStringLiteral("Bianchi Luca"));
    // The activation did read the file, waiting for the other program.
    QVERIFY2(waited >= (heldMs > 0 ? heldMs : dao::Database::kBusyTimeoutMs) - 100, qPrintable(QString::number(waited)));
    // Once the other program is done, the next activation reads the file.
    d.Form_Activate();
    QCOMPARE(d.Label2[1]->text(), QStringLiteral("Alberti Carla"));
    QCOMPARE(msgForms(fx.dialogs), shown);
}

void DisplayDeskTest::selectingACounter()
{
    DeskFixture fx(settingsWith(false));
    fx.writeFile(QStringLiteral("NrTTx6.txt"), line(QStringLiteral("61,3")));
    FEbis& d = fx.startDesk();
    QTest::mouseClick(d.Selez[5], Qt::LeftButton);
    QVERIFY(d.Selez[5]->isChecked());
    QVERIFY(!d.Selez[0]->isChecked());
    QCOMPARE(d.FE->text(), QStringLiteral("61"));
    QCOMPARE(d.Label8[1]->text(), QStringLiteral("6"));
    d.ReadSelectedCounter();
    QCOMPARE(d.SelectedCounter, 6);
}

// The first and the last counter, chosen each way from its neighbour: the number box and the
// counter's name follow, and "Ok" sets the counter chosen to the number shown for it (not the
// number of the counter chosen before).
void DisplayDeskTest::counterSelectedAnyWay_data()
{
    QTest::addColumn<int>("way");
    QTest::addColumn<int>("counter");
    QTest::addColumn<int>("from");
    for (testsupport::Tick way : {Tick::Mouse, Tick::SpaceBar, Tick::ArrowKey, Tick::AccessibleAction, Tick::Code}) {
        QTest::addRow("%s, counter 1", qPrintable(tickName(way))) << int(way) << 1 << 2;
        QTest::addRow("%s, counter 8", qPrintable(tickName(way))) << int(way) << 8 << 7;
    }
}

void DisplayDeskTest::counterSelectedAnyWay()
{
    QFETCH(int, way);
    QFETCH(int, counter);
    QFETCH(int, from);
    DeskFixture fx(settingsWith(false));
    for (int k = 1; k <= 8; ++k)
        fx.writeFile(records::CounterCallFile::fileName(k), line(QStringLiteral("%1,3").arg(10 * k + k)));
    FEbis& d = fx.startDesk();
    QTest::mouseClick(d.Selez[size_t(from - 1)], Qt::LeftButton);
    QCOMPARE(d.Label8[1]->text(), QString::number(from));
    QCOMPARE(d.FE->text(), QString::number(11 * from));

    QAbstractButton* option = d.Selez[size_t(counter - 1)];
    QVERIFY(tick(option, Tick(way), d.Selez[size_t(from - 1)]));
    QVERIFY(option->isChecked());
    QVERIFY(!d.Selez[size_t(from - 1)]->isChecked());
    QCOMPARE(d.Label8[1]->text(), QString::number(counter));
    QCOMPARE(d.FE->text(), QString::number(11 * counter));

    QTest::mouseClick(d.ImpoNr, Qt::LeftButton);
    QCOMPARE(fx.readFile(records::CounterCallFile::fileName(counter)).value_or("<missing>"),
             line(QStringLiteral("%1,1").arg(11 * counter)));
    QCOMPARE(fx.readFile(records::CounterCallFile::fileName(from)).value_or("<missing>"),
             line(QStringLiteral("%1,3").arg(11 * from)));
    QCOMPARE(msgForms(fx.dialogs), 0);
}

// ---- call controls ----------------------------------------------------------------------------

void DisplayDeskTest::callButtons_data()
{
    QTest::addColumn<bool>("single");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("counter");
    QTest::addColumn<QString>("shown");        // the counter's number label before the press
    QTest::addColumn<QString>("fe");
    QTest::addColumn<QString>("state");        // CB1's text
    QTest::addColumn<QByteArray>("before");    // the counter's file, or Nr4All.txt
    QTest::addColumn<QByteArray>("after");     // the same file afterwards
    QTest::addColumn<QString>("label");        // the counter's number label afterwards
    QTest::addColumn<uint>("lamp");            // the counter's lamp afterwards (kBlue: unchanged)
    QTest::addColumn<bool>("othersZeroGreen"); // the seven others show "0" with a green lamp

    const QByteArray c12 = "12,3\r\n";
    // Standard numbering: counter 3 is staffed, counter 6 is not.
    QTest::newRow("std next") << false << "NumeroAv" << 3 << "12" << "" << "" << c12 << QByteArray("13,3\r\n") << "13" << uint(kBlue) << false;
    QTest::newRow("std previous") << false << "NumeroIn" << 3 << "12" << "" << "" << c12 << QByteArray("11,3\r\n") << "11" << uint(kBlue) << false;
    QTest::newRow("std previous from 2") << false << "NumeroIn" << 3 << "2" << "" << "" << c12 << QByteArray("1,3\r\n") << "1" << uint(kBlue) << false;
    QTest::newRow("std previous at 1") << false << "NumeroIn" << 3 << "1" << "" << "" << c12 << c12 << "1" << uint(kBlue) << false;
    QTest::newRow("std previous at 0") << false << "NumeroIn" << 3 << "0" << "" << "" << c12 << c12 << "0" << uint(kBlue) << false;
    QTest::newRow("std next no operator") << false << "NumeroAv" << 6 << "12" << "" << "" << c12 << c12 << "12" << uint(kBlue) << false;
    QTest::newRow("std previous no operator") << false << "NumeroIn" << 6 << "12" << "" << "" << c12 << c12 << "12" << uint(kBlue) << false;
    QTest::newRow("std next from text") << false << "NumeroAv" << 3 << "007" << "" << "" << c12 << QByteArray("8,3\r\n") << "8" << uint(kBlue) << false;
    QTest::newRow("std set number") << false << "ImpoNr" << 4 << "3" << "25" << "" << c12 << QByteArray("25,1\r\n") << "25" << uint(kRed) << false;
    QTest::newRow("std set number no operator") << false << "ImpoNr" << 6 << "3" << "0025" << "" << c12 << QByteArray("25,1\r\n") << "25" << uint(kRed) << false;
    QTest::newRow("std set number empty") << false << "ImpoNr" << 4 << "3" << "" << "" << c12 << c12 << "3" << uint(kBlue) << false;
    QTest::newRow("std state waiting") << false << "Statobtn" << 2 << "7" << "" << "Attendere..." << c12 << QByteArray("7,2\r\n") << "7" << uint(kYellow) << false;
    QTest::newRow("std state absent") << false << "Statobtn" << 2 << "7" << "" << "Assente..." << c12 << QByteArray("7,1\r\n") << "7" << uint(kRed) << false;
    QTest::newRow("std state serving") << false << "Statobtn" << 6 << "7" << "" << "In corso..." << c12 << QByteArray("7,3\r\n") << "7" << uint(kGreen) << false;
    QTest::newRow("std state other text") << false << "Statobtn" << 2 << "7" << "" << "in corso..." << c12 << QByteArray("7,0\r\n") << "7" << uint(kBlue) << false;
    QTest::newRow("std state empty") << false << "Statobtn" << 2 << "7" << "" << "" << c12 << c12 << "7" << uint(kBlue) << false;
    // Single numbering: the shared number is the base, the desk's own counter is written.
    const QByteArray s40 = "40,3,1\r\n";
    QTest::newRow("single next") << true << "NumeroAv" << 2 << "5" << "" << "" << s40 << QByteArray("41,3,2\r\n") << "41" << uint(kBlue) << false;
    QTest::newRow("single previous") << true << "NumeroIn" << 2 << "5" << "" << "" << s40 << QByteArray("39,3,2\r\n") << "39" << uint(kBlue) << false;
    QTest::newRow("single previous at 1") << true << "NumeroIn" << 2 << "5" << "" << "" << QByteArray("1,2,7\r\n") << QByteArray("1,2,7\r\n") << "5" << uint(kBlue) << false;
    QTest::newRow("single next no operator") << true << "NumeroAv" << 6 << "5" << "" << "" << s40 << s40 << "5" << uint(kBlue) << false;
    QTest::newRow("single previous no operator") << true << "NumeroIn" << 6 << "5" << "" << "" << s40 << s40 << "5" << uint(kBlue) << false;
    QTest::newRow("single next, counter 12 in file") << true << "NumeroAv" << 2 << "5" << "" << "" << QByteArray("40,3,12\r\n") << QByteArray("41,3,2\r\n") << "41" << uint(kBlue) << false;
    QTest::newRow("single set number") << true << "ImpoNr" << 4 << "5" << "25" << "" << s40 << QByteArray("25,1,4\r\n") << "25" << uint(kGreen) << true;
    QTest::newRow("single set number over a bad line") << true << "ImpoNr" << 4 << "5" << "25" << "" << QByteArray("garbage") << QByteArray("25,1,4\r\n") << "25" << uint(kGreen) << true;
    QTest::newRow("single set number empty") << true << "ImpoNr" << 4 << "5" << "" << "" << s40 << s40 << "5" << uint(kBlue) << false;
}

void DisplayDeskTest::callButtons()
{
    QFETCH(bool, single);
    QFETCH(QString, button);
    QFETCH(int, counter);
    QFETCH(QString, shown);
    QFETCH(QString, fe);
    QFETCH(QString, state);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QString, label);
    QFETCH(uint, lamp);
    QFETCH(bool, othersZeroGreen);

    DeskFixture fx(settingsWith(single));
    const QString target = single ? QStringLiteral("Nr4All.txt") : records::CounterCallFile::fileName(counter);
    // The refresh reads the working directory, the presses write the program folder. Apart, the
    // labels show what a press did, not what a refresh read; a hand-set shared number is read back
    // from the working directory, so there they are one folder.
    if (!(single && button == QLatin1String("ImpoNr")))
        fx.useSeparateWorkingDirectory();
    FEbis& d = fx.startDesk();
    for (int k = 1; k <= 8; ++k) {
        fx.writeFile(records::CounterCallFile::fileName(k), line(QStringLiteral("%1,1").arg(200 + k)));
        d.setCounterNumber(k, QString::number(300 + k));
        d.setCounterLamp(k, kBlue);
    }
    fx.writeFile(QStringLiteral("Nr4All.txt"), "90,3,8\r\n");
    fx.writeFile(target, before);
    d.setCounterNumber(counter, shown);

    QTest::mouseClick(d.Selez[counter - 1], Qt::LeftButton);
    d.FE->setText(fe);
    d.CB1->setEditText(state);
    auto* b = d.findChild<QPushButton*>(button);
    QVERIFY(b);
    QTest::mouseClick(b, Qt::LeftButton);

    QCOMPARE(fx.readFile(target).value_or("<missing>"), after);
    QCOMPARE(d.Label1[counter - 1]->text(), label);
    QCOMPARE(lampName(d.lampColor(counter)), lampName(lamp));
    for (int k = 1; k <= 8; ++k) {
        if (k == counter)
            continue;
        QCOMPARE(fx.readFile(records::CounterCallFile::fileName(k)).value_or("<missing>"),
                     line(QStringLiteral("%1,1").arg(200 + k)));
        if (othersZeroGreen) {
            QCOMPARE(d.Label1[k - 1]->text(), QStringLiteral("0"));
            QCOMPARE(lampName(d.lampColor(k)), lampName(kGreen));
        } else {
            QCOMPARE(d.Label1[k - 1]->text(), QString::number(300 + k));
            QCOMPARE(lampName(d.lampColor(k)), lampName(kBlue));
        }
    }
    if (!single)
        QCOMPARE(fx.readFile(QStringLiteral("Nr4All.txt")).value_or("<missing>"), QByteArray("90,3,8\r\n"));
    QCOMPARE(msgForms(fx.dialogs), 0);
    QCOMPARE(openDescriptorsOn(fx.path(target)), 0);
}

void DisplayDeskTest::resetAllCounters()
{
    DeskFixture fx(settingsWith(false));
    FEbis& d = fx.startDesk();
    for (int k = 1; k <= 8; ++k) {
        if (k != 5)   // a missing file is created
            fx.writeFile(records::CounterCallFile::fileName(k), line(QStringLiteral("%1,3").arg(10 * k)));
        d.setCounterNumber(k, QString::number(10 * k));
        d.setCounterLamp(k, kGreen);
    }
    QTest::mouseClick(d.AzzeraNr, Qt::LeftButton);
    for (int k = 1; k <= 8; ++k) {
        QCOMPARE(fx.readFile(records::CounterCallFile::fileName(k)).value_or("<missing>"), QByteArray("0,1\r\n"));
        QCOMPARE(d.Label1[k - 1]->text(), QStringLiteral("0"));
        QCOMPARE(lampName(d.lampColor(k)), lampName(kRed));
    }
    QCOMPARE(msgForms(fx.dialogs), 0);
}

void DisplayDeskTest::setNumberRefusedWhileDisplayLoaded()
{
    for (bool single : {false, true}) {
        DeskFixture fx(settingsWith(single));
        FEbis& d = fx.startDesk();
        const QString target = single ? QStringLiteral("Nr4All.txt") : QStringLiteral("NrTTx1.txt");
        fx.writeFile(target, single ? "40,3,1\r\n" : "12,3\r\n");
        d.setCounterNumber(1, QStringLiteral("12"));
        QTest::mouseClick(d.CaricaFE, Qt::LeftButton);
        QVERIFY(d.CaricaFE->isHidden());
        d.FE->setText(QStringLiteral("25"));
        QTest::mouseClick(d.ImpoNr, Qt::LeftButton);
        QCOMPARE(msgFormsWith(fx.dialogs, QStringLiteral("Chiudere Modulo FrontEnd !")), 1);
        QCOMPARE(fx.readFile(target).value_or(""), single ? QByteArray("40,3,1\r\n") : QByteArray("12,3\r\n"));
        // After unloading, the same press writes.
        QTest::mouseClick(d.ScaricaFe, Qt::LeftButton);
        QTest::mouseClick(d.ImpoNr, Qt::LeftButton);
        QCOMPARE(fx.readFile(target).value_or(""), single ? QByteArray("25,1,1\r\n") : QByteArray("25,1\r\n"));
        QCOMPARE(msgForms(fx.dialogs), 1);
    }
}

void DisplayDeskTest::counterFileNotWritable()
{
    DeskFixture fx(settingsWith(false));
    FEbis& d = fx.startDesk();
    // The program folder is gone (a network share lost): nothing is shown as written.
    fx.program.ProgramFolder = fx.path(QStringLiteral("gone"));
    d.setCounterNumber(3, QStringLiteral("12"));
    d.setCounterLamp(3, kBlue);
    QTest::mouseClick(d.Selez[2], Qt::LeftButton);
    QTest::mouseClick(d.NumeroAv, Qt::LeftButton);
    QCOMPARE(d.Label1[2]->text(), QStringLiteral("12"));
    QCOMPARE(msgFormsWith(fx.dialogs, QStringLiteral("File NrTTx3.txt non scrivibile !")), 1);
    QCOMPARE(msgFormsWith(fx.dialogs, QStringLiteral("Il numero non è stato scritto !")), 1);
    d.FE->setText(QStringLiteral("30"));
    QTest::mouseClick(d.ImpoNr, Qt::LeftButton);
    QCOMPARE(d.Label1[2]->text(), QStringLiteral("12"));
    QCOMPARE(lampName(d.lampColor(3)), lampName(kBlue));
    QTest::mouseClick(d.AzzeraNr, Qt::LeftButton);
    QCOMPARE(d.Label1[2]->text(), QStringLiteral("12"));
    QCOMPARE(msgForms(fx.dialogs), 3);
    QVERIFY(!QFileInfo::exists(fx.path(QStringLiteral("gone"))));
}

// ---- the shared call file ---------------------------------------------------------------------

void DisplayDeskTest::sharedFileFaults_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<std::optional<QByteArray>>("file");
    QTest::addColumn<QString>("message");
    const auto missing = std::optional<QByteArray>();
    for (const QString button : {QStringLiteral("NumeroAv"), QStringLiteral("NumeroIn"), QStringLiteral("ImpoNr")}) {
        QTest::addRow("%s missing", qPrintable(button)) << button << missing << "File Nr4All.txt non presente !";
        if (button == QLatin1String("ImpoNr"))
            continue;   // a hand-set number replaces a line that cannot be read
        QTest::addRow("%s empty", qPrintable(button)) << button << std::optional<QByteArray>("") << "File Nr4All.txt non leggibile !";
        QTest::addRow("%s malformed", qPrintable(button)) << button << std::optional<QByteArray>("abc\r\n") << "File Nr4All.txt non leggibile !";
    }
    QTest::newRow("NumeroAv beyond Long") << "NumeroAv" << std::optional<QByteArray>("2147483647,3,1\r\n")
                                          << "Numero non valido: 2147483647";
    QTest::newRow("NumeroIn beyond Long") << "NumeroIn" << std::optional<QByteArray>("9999999999,3,1\r\n")
                                          << "Numero non valido: 9999999999";
}

void DisplayDeskTest::sharedFileFaults()
{
    QFETCH(QString, button);
    QFETCH(std::optional<QByteArray>, file);
    QFETCH(QString, message);
    DeskFixture fx(settingsWith(true));
    fx.useSeparateWorkingDirectory();
    FEbis& d = fx.startDesk();
    fx.removeFile(QStringLiteral("Nr4All.txt"));
    if (file)
        fx.writeFile(QStringLiteral("Nr4All.txt"), *file);
    d.setCounterNumber(2, QStringLiteral("33"));
    QTest::mouseClick(d.Selez[1], Qt::LeftButton);
    d.FE->setText(QStringLiteral("25"));
    QTest::mouseClick(d.findChild<QPushButton*>(button), Qt::LeftButton);
    QCOMPARE(msgFormsWith(fx.dialogs, message), 1);
    QCOMPARE(fx.readFile(QStringLiteral("Nr4All.txt")), file);
    QCOMPARE(d.Label1[1]->text(), QStringLiteral("33"));
    QCOMPARE(openDescriptorsOn(fx.path(QStringLiteral("Nr4All.txt"))), 0);
}

void DisplayDeskTest::heldSharedFileIsRetriedThenReported()
{
    DeskFixture fx(settingsWith(true));
    fx.useSeparateWorkingDirectory();
    FEbis& d = fx.startDesk();
    fx.writeFile(QStringLiteral("Nr4All.txt"), "40,3,1\r\n");
    d.setCounterNumber(2, QStringLiteral("33"));
    QTest::mouseClick(d.Selez[1], Qt::LeftButton);
    d.FE->setText(QStringLiteral("25"));

    for (QPushButton* b : {d.NumeroAv, d.NumeroIn, d.ImpoNr}) {
        // Another program holds the file with its exclusive lock for the whole press.
        const int fd = ::open(QFile::encodeName(fx.path(QStringLiteral("Nr4All.txt"))).constData(), O_RDWR);
        QVERIFY(fd >= 0);
        QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), 0);
        QElapsedTimer t;
        t.start();
        const int before = msgForms(fx.dialogs);
        QTest::mouseClick(b, Qt::LeftButton);
        const qint64 waited = t.elapsed();
        ::close(fd);
        QVERIFY2(waited >= FEbis::kSharedFileWaitMs - 100, qPrintable(QString::number(waited)));
        QVERIFY2(waited < FEbis::kSharedFileWaitMs + 3000, qPrintable(QString::number(waited)));
        QCOMPARE(msgForms(fx.dialogs), before + 1);
        QCOMPARE(msgFormsWith(fx.dialogs, QStringLiteral("File Nr4All.txt in uso da un altro programma !")), before + 1);
        QCOMPARE(fx.readFile(QStringLiteral("Nr4All.txt")).value_or(""), QByteArray("40,3,1\r\n"));
        QCOMPARE(d.Label1[1]->text(), QStringLiteral("33"));
        QCOMPARE(openDescriptorsOn(fx.path(QStringLiteral("Nr4All.txt"))), 0);
    }
    // Released: the next press goes through at once.
    QTest::mouseClick(d.NumeroAv, Qt::LeftButton);
    QCOMPARE(fx.readFile(QStringLiteral("Nr4All.txt")).value_or(""), QByteArray("41,3,2\r\n"));
}

void DisplayDeskTest::sharedUpdatesAreNeverLost()
{
    DeskFixture fx(settingsWith(true));
    FEbis& d = fx.startDesk();
    fx.writeFile(QStringLiteral("Nr4All.txt"), "40,3,1\r\n");
    QTest::mouseClick(d.Selez[1], Qt::LeftButton);
    constexpr int kConsoleCalls = 150;
    constexpr int kDeskCalls = 150;
    const QString path = fx.path(QStringLiteral("Nr4All.txt"));
    std::atomic<bool> consoleFailed{false};
    // A console calling next on counter 7 while the desk calls next on counter 2.
    std::thread console([&] {
        for (int i = 0; i < kConsoleCalls; ++i) {
            const auto st = records::ExclusiveUpdate(
                path,
                [](const std::optional<records::SharedCall>& cur) -> std::optional<records::SharedCallValues> {
                    if (!cur)
                        return std::nullopt;
                    return records::SharedCallValues{int32_t(cur->number() + 1), 3, 7};
                },
                files::LockWait{-1});
            if (st != files::LockStatus::Ok)
                consoleFailed = true;
        }
    });
    for (int i = 0; i < kDeskCalls; ++i) {
        if (i == kDeskCalls / 2)
            QTest::mouseClick(d.NumeroIn, Qt::LeftButton);   // one step back among the calls
        d.NumeroAv_Click();
    }
    console.join();
    QVERIFY(!consoleFailed);
    QCOMPARE(msgForms(fx.dialogs), 0);
    const auto call = records::SharedCallFile::parse(fx.readFile(QStringLiteral("Nr4All.txt")).value_or(""));
    QVERIFY(call);
    QCOMPARE(call->number(), qint64(40 + kConsoleCalls + kDeskCalls - 1));
}

// ---- numbers beyond the largest Long ------------------------------------------------------

void DisplayDeskTest::numberEntryRefusesBeyondLong()
{
    DeskFixture fx(settingsWith(false));
    FEbis& d = fx.startDesk();
    d.FE->clear();
    d.FE->setFocus();
    QTest::keyClicks(d.FE, QStringLiteral("12a-b.3"));
    QCOMPARE(d.FE->text(), QStringLiteral("123"));
    QTest::keyClick(d.FE, Qt::Key_Backspace);
    QCOMPARE(d.FE->text(), QStringLiteral("12"));
    QTest::keyClick(d.FE, Qt::Key_Return);
    QCOMPARE(d.FE->text(), QStringLiteral("12"));
    d.FE->clear();
    QTest::keyClicks(d.FE, QStringLiteral("2147483647"));
    QCOMPARE(d.FE->text(), QStringLiteral("2147483647"));
    QTest::keyClicks(d.FE, QStringLiteral("0"));
    QCOMPARE(d.FE->text(), QStringLiteral("2147483647"));
    d.FE->clear();
    QTest::keyClicks(d.FE, QStringLiteral("2147483648"));
    QCOMPARE(d.FE->text(), QStringLiteral("214748364"));
    // Replacing a selection is judged on the resulting number.
    d.FE->setText(QStringLiteral("9999999999"));   // as if pasted
    d.FE->selectAll();
    QTest::keyClicks(d.FE, QStringLiteral("5"));
    QCOMPARE(d.FE->text(), QStringLiteral("5"));
}

void DisplayDeskTest::numbersBeyondLongAreNeverWritten_data()
{
    QTest::addColumn<bool>("single");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("fe");
    QTest::addColumn<QString>("shown");
    QTest::newRow("std set 2147483648") << false << "ImpoNr" << "2147483648" << "5";
    QTest::newRow("std set 99999999999") << false << "ImpoNr" << "99999999999" << "5";
    QTest::newRow("single set 2147483648") << true << "ImpoNr" << "2147483648" << "5";
    QTest::newRow("std next at 2147483647") << false << "NumeroAv" << "" << "2147483647";
    QTest::newRow("std previous beyond") << false << "NumeroIn" << "" << "3000000000";
    QTest::newRow("std state beyond") << false << "Statobtn" << "" << "3000000000";
}

void DisplayDeskTest::numbersBeyondLongAreNeverWritten()
{
    QFETCH(bool, single);
    QFETCH(QString, button);
    QFETCH(QString, fe);
    QFETCH(QString, shown);
    DeskFixture fx(settingsWith(single));
    fx.useSeparateWorkingDirectory();
    FEbis& d = fx.startDesk();
    const QString target = single ? QStringLiteral("Nr4All.txt") : QStringLiteral("NrTTx1.txt");
    const QByteArray before = single ? "40,3,1\r\n" : "5,3\r\n";
    fx.writeFile(target, before);
    d.setCounterNumber(1, shown);
    d.FE->setText(fe);
    d.CB1->setEditText(QStringLiteral("Attendere..."));
    QTest::mouseClick(d.findChild<QPushButton*>(button), Qt::LeftButton);
    QCOMPARE(fx.readFile(target).value_or(""), before);
    QCOMPARE(d.Label1[0]->text(), shown);
    QCOMPARE(msgFormsWith(fx.dialogs, QStringLiteral("Il numero massimo è 2147483647 !")), 1);
}

// ---- exit -------------------------------------------------------------------------------------

void DisplayDeskTest::exitAnswers_data()
{
    QTest::addColumn<QString>("request");   // "close", "PushButton1", "Z1"
    QTest::addColumn<int>("answer");        // -1: FormUscita closed by its close box
    QTest::addColumn<bool>("loaded");
    for (const char* request : {"close", "PushButton1", "Z1"}) {
        for (bool loaded : {false, true}) {
            const char* l = loaded ? "loaded" : "not loaded";
            QTest::addRow("%s, Si, %s", request, l) << request << 0 << loaded;
            QTest::addRow("%s, No, %s", request, l) << request << 1 << loaded;
            QTest::addRow("%s, close box, %s", request, l) << request << -1 << loaded;
        }
    }
}

void DisplayDeskTest::exitAnswers()
{
    QFETCH(QString, request);
    QFETCH(int, answer);
    QFETCH(bool, loaded);
    DeskFixture fx(settingsWith(false));
    FEbis& d = fx.startDesk();
    if (loaded)
        QTest::mouseClick(d.CaricaFE, Qt::LeftButton);
    QCOMPARE(fx.display->created, loaded ? 1 : 0);

    QStringList seen;
    int exitAnswer = -1;
    fx.dialogs.modalResponders.push_back([&](QDialog* dlg) {
        seen << dlg->objectName() << dlg->windowTitle();
        auto* f = qobject_cast<FormUscita*>(dlg);
        QVERIFY(f);
        seen << f->CBT[0]->text() << f->CBT[1]->text();
        if (answer >= 0)
            QTest::mouseClick(f->CBT[answer], Qt::LeftButton);
        else
            dlg->close();
        exitAnswer = f->answer();
    });
    if (request == QLatin1String("close"))
        d.close();
    else if (request == QLatin1String("PushButton1"))
        QTest::mouseClick(d.PushButton1, Qt::LeftButton);
    else
        d.Z1->trigger();

    QCOMPARE(seen, (QStringList{"FormUscita", "Chiusura applicazione", "&Si", "&No"}));
    const bool closes = answer == 0;
    QCOMPARE(exitAnswer, closes ? 36 : 7);
    QCOMPARE(d.isVisible(), !closes);
    // "C&hiudi" and "Chudi" unload the display window before asking; the plain close request only
    // when the answer is "&Si". Either way the desk tells the truth about it.
    const bool displayGone = closes || request != QLatin1String("close");
    QCOMPARE(fx.display->destroyed, loaded && displayGone ? 1 : 0);
    const bool stillLoaded = loaded && !displayGone;
    QCOMPARE(fx.program.DisplayLoaded, stillLoaded);
    QCOMPARE(d.display() != nullptr, stillLoaded);
    QCOMPARE(d.CaricaFE->isHidden(), stillLoaded);
    QCOMPARE(d.ScaricaFe->isHidden(), !stillLoaded);
    if (!closes) {
        // The question is asked again at the next request.
        fx.dialogs.modalResponders.push_back([](QDialog* dlg) {
            QTest::mouseClick(static_cast<FormUscita*>(dlg)->CBT[0], Qt::LeftButton);
        });
        d.close();
        QVERIFY(!d.isVisible());
        QCOMPARE(fx.display->destroyed, fx.display->created);
    }
}

// The desk asks in the display server's own exit window, whose picture names the part it closes.
void DisplayDeskTest::exitQuestionPicture()
{
    DeskFixture fx(settingsWith(false));
    FEbis& d = fx.startDesk();
    QImage picture;
    QSize client;
    std::array<QRect, 2> buttons;
    fx.dialogs.modalResponders.push_back([&](QDialog* dlg) {
        auto* f = qobject_cast<FormUscita*>(dlg);
        QVERIFY(f);
        picture = f->Picture->pixmap().toImage();
        client = f->size();
        buttons = {f->CBT[0]->geometry(), f->CBT[1]->geometry()};
        QTest::mouseClick(f->CBT[1], Qt::LeftButton);
    });
    d.close();
    QVERIFY(d.isVisible());
    const FormUscita::Shape shape = FormUscita::kDisplayShape;
    QCOMPARE(QString::fromUtf8(shape.partName), QStringLiteral("Modulo Server"));
    QCOMPARE(buttons[0], FormUscita::buttonRect(shape, 0));
    QCOMPARE(buttons[1], FormUscita::buttonRect(shape, 1));
    QCOMPARE(picture, exitPicture(client, shape).toImage());
    const ExitPictureLayout layout = exitPictureLayout(client, shape);
    QStringList texts;
    for (const auto& line : layout.lines)
        texts << line.text;
    QCOMPARE(texts, (QStringList{"Quevora", "Modulo Server", "Confermi la chiusura ?"}));
}

// ---- operator assignment ----------------------------------------------------------------------

void DisplayDeskTest::assignOperator_data()
{
    QTest::addColumn<int>("index");       // the "..." pressed, 0..7
    QTest::addColumn<QString>("pick");    // the operator to choose; "" = leave the first row current
    QTest::addColumn<int>("button");      // ctButton2 index
    QTest::addColumn<QVariant>("seat");   // Posto<index+1>ID afterwards
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("photo");
    QTest::newRow("counter 3 gets ID 12") << 2 << "Rossi Anna" << 1 << QVariant(12) << "Rossi Anna" << "/nowhere/anna.jpg";
    QTest::newRow("first row: a Null name sorts first") << 5 << "" << 1 << QVariant(14) << "" << "";
    QTest::newRow("no photo") << 7 << "Bianchi Luca" << 1 << QVariant(13) << "Bianchi Luca" << "";
    QTest::newRow("counter 1") << 0 << "Alberti Carla" << 1 << QVariant(15) << "Alberti Carla" << "";
    QTest::newRow("Chiudi writes nothing") << 4 << "Rossi Anna" << 0 << QVariant(0) << kNone << "";
}

void DisplayDeskTest::assignOperator()
{
    QFETCH(int, index);
    QFETCH(QString, pick);
    QFETCH(int, button);
    QFETCH(QVariant, seat);
    QFETCH(QString, label);
    QFETCH(QString, photo);
    DeskSettings s = settingsWith(false);
    s.seats = {QVariant(0), QVariant(0), QVariant(0), QVariant(0), QVariant(0), QVariant(0), QVariant(0), QVariant(0)};
    DeskFixture fx(s);
    FEbis& d = fx.startDesk();
    QStringList listed;
    QString tag;
    fx.dialogs.modalResponders.push_back([&](QDialog* dlg) {
        auto* sel = qobject_cast<SelezionaUtente*>(dlg);
        QVERIFY(sel);
        tag = sel->Tag;
        QCOMPARE(sel->windowTitle(), QStringLiteral("Selezione Utente"));
        QCOMPARE(sel->TC1->tabText(0), QStringLiteral("Utenti presenti"));
        QCOMPARE(sel->grid->horizontalHeaderItem(0)->text(), QStringLiteral("Nominativo"));
        QCOMPARE(sel->grid->horizontalHeaderItem(1)->text(), QStringLiteral("Percorso Foto"));
        QCOMPARE(sel->ctButton2[1]->text(), QStringLiteral(" C&onferma"));
        QCOMPARE(sel->ctButton2[0]->text(), QStringLiteral("C&hiudi"));
        QCOMPARE(sel->ctButton2[0]->toolTip(), QStringLiteral("cHiudi"));
        QCOMPARE(sel->grid->currentRow(), 0);
        for (int r = 0; r < sel->grid->rowCount(); ++r)
            listed << sel->grid->item(r, 0)->text();
        if (!pick.isEmpty()) {
            const int row = int(listed.indexOf(pick));
            QVERIFY(row >= 0);
            sel->grid->setCurrentCell(row, 0);
        }
        QTest::mouseClick(sel->ctButton2[button], Qt::LeftButton);
        QVERIFY(!sel->isVisible());
    });
    QTest::mouseClick(d.PB1[index], Qt::LeftButton);
    QCOMPARE(fx.dialogs.count(QStringLiteral("modal")), 1);
    QCOMPARE(tag, QString::number(index));
    // Name order; a Null name sorts first.
    QCOMPARE(listed, (QStringList{"", "Alberti Carla", "Bianchi Luca", "Rossi Anna"}));
    QCOMPARE(fx.seat(index + 1), seat);
    for (int k = 1; k <= 8; ++k)
        if (k != index + 1)
            QCOMPARE(fx.seat(k), QVariant(0));
    QCOMPARE(d.Label2[index]->text(), label);
    QCOMPARE(d.OperatorPhotoPath(index + 1), photo);
}

void DisplayDeskTest::assignWithNoOperatorDoesNothing()
{
    DeskSettings s = settingsWith(false);
    s.operators.clear();
    s.seats = {QVariant(7), QVariant(0), QVariant(0), QVariant(0), QVariant(0), QVariant(0), QVariant(0), QVariant(0)};
    DeskFixture fx(s);
    FEbis& d = fx.startDesk();
    bool stayedOpen = false;
    fx.dialogs.modalResponders.push_back([&](QDialog* dlg) {
        auto* sel = qobject_cast<SelezionaUtente*>(dlg);
        QVERIFY(sel);
        QCOMPARE(sel->grid->rowCount(), 0);
        QTest::mouseClick(sel->ctButton2[1], Qt::LeftButton);
        stayedOpen = sel->isVisible() && sel->result() == 0;
    });
    QTest::mouseClick(d.PB1[0], Qt::LeftButton);
    QVERIFY(stayedOpen);
    QCOMPARE(fx.seat(1), QVariant(7));
    QCOMPARE(d.Label2[0]->text(), kNone);
    QCOMPARE(msgForms(fx.dialogs), 0);
}

// ---- display window ---------------------------------------------------------------------------

Q_DECLARE_METATYPE(testsupport::BadFile)

void DisplayDeskTest::badOperatorPhotos_data()
{
    QTest::addColumn<testsupport::BadFile>("kind");
    for (const testsupport::BadFile kind : testsupport::allBadFiles())
        QTest::newRow(testsupport::badFileName(kind)) << kind;
}

// Every operator's photo is a file that is no picture (one that would hold a plain open among
// them): "Carica Modulo FrontEnd" comes back at once and hands the display empty photos, at the
// first and the last counter alike; the stored paths stay.
void DisplayDeskTest::badOperatorPhotos()
{
    QFETCH(testsupport::BadFile, kind);
    DeskSettings s = settingsWith(false);
    s.seats = {QVariant(12), QVariant(13), QVariant(15), QVariant(12), QVariant(), QVariant(), QVariant(), QVariant(13)};
    DeskFixture fx(s);
    const QString bad = fx.path(QStringLiteral("foto.jpg"));
    testsupport::makeBadFile(bad, kind);
    fx.exec(QStringLiteral("UPDATE Utenti SET PercorsoFoto = '%1'").arg(bad));
    FEbis* d = nullptr;
    {
        const testsupport::Watchdog watchdog(QStringLiteral("the desk's start with bad operator photos"));
        d = &fx.startDesk();
    }
    {
        const testsupport::Watchdog watchdog(QStringLiteral("\"Carica Modulo FrontEnd\" with bad operator photos"));
        QTest::mouseClick(d->CaricaFE, Qt::LeftButton);
    }
    QCOMPARE(fx.display->created, 1);
    QCOMPARE(fx.display->photos, QStringList(8, QString()));
    for (const int k : {1, 8})
        QCOMPARE(d->OperatorPhotoPath(k), bad);
}

void DisplayDeskTest::loadAndUnloadDisplay()
{
    DeskSettings s = settingsWith(false);
    DeskFixture fx(s);
    // Photos: a picture, a file that is not one, a missing file, none.
    QImage pic(8, 8, QImage::Format_RGB32);
    pic.fill(Qt::red);
    QVERIFY(pic.save(fx.path(QStringLiteral("anna.png"))));
    fx.writeFile(QStringLiteral("luca.jpg"), "not a picture");
    fx.exec(QStringLiteral("UPDATE Utenti SET PercorsoFoto = '%1' WHERE ID = 12").arg(fx.path(QStringLiteral("anna.png"))));
    fx.exec(QStringLiteral("UPDATE Utenti SET PercorsoFoto = '%1' WHERE ID = 13").arg(fx.path(QStringLiteral("luca.jpg"))));
    fx.exec(QStringLiteral("UPDATE Utenti SET PercorsoFoto = '%1' WHERE ID = 15").arg(fx.path(QStringLiteral("carla.jpg"))));
    FEbis& d = fx.startDesk();

    QTest::mouseClick(d.CaricaFE, Qt::LeftButton);
    QCOMPARE(fx.display->created, 1);
    QCOMPARE(fx.display->shown, 1);
    QCOMPARE(fx.display->desk, static_cast<DeskPanel*>(&d));
    QCOMPARE(fx.display->names, (QStringList{"Rossi Anna", "Bianchi Luca", "Alberti Carla", "Rossi Anna", kNone, kNone, kNone, kNone}));
    const QString anna = fx.path(QStringLiteral("anna.png"));
    QCOMPARE(fx.display->photos, (QStringList{anna, "", "", anna, "", "", "", ""}));
    QVERIFY(d.CaricaFE->isHidden());
    QVERIFY(!d.ScaricaFe->isHidden());
    QVERIFY(fx.program.DisplayLoaded);
    QVERIFY(d.display());

    // A second press cannot load a second window (the button is hidden, but a handler call stays safe).
    d.CaricaFE_Click();
    QCOMPARE(fx.display->created, 1);

    QTest::mouseClick(d.ScaricaFe, Qt::LeftButton);
    QCOMPARE(fx.display->destroyed, 1);
    QVERIFY(!d.CaricaFE->isHidden());
    QVERIFY(d.ScaricaFe->isHidden());
    QVERIFY(!fx.program.DisplayLoaded);
    QVERIFY(!d.display());
    QCOMPARE(msgForms(fx.dialogs), 0);
}

void DisplayDeskTest::assignmentReachesDisplayAtNextLoad()
{
    DeskFixture fx(settingsWith(false));
    FEbis& d = fx.startDesk();
    QTest::mouseClick(d.CaricaFE, Qt::LeftButton);
    fx.dialogs.modalResponders.push_back([](QDialog* dlg) {
        auto* sel = static_cast<SelezionaUtente*>(dlg);
        for (int r = 0; r < sel->grid->rowCount(); ++r)
            if (sel->grid->item(r, 0)->text() == QLatin1String("Bianchi Luca"))
                sel->grid->setCurrentCell(r, 0);
        QTest::mouseClick(sel->ctButton2[1], Qt::LeftButton);
    });
    QTest::mouseClick(d.PB1[6], Qt::LeftButton);
    QCOMPARE(d.Label2[6]->text(), QStringLiteral("Bianchi Luca"));
    QCOMPARE(fx.seat(7), QVariant(13));
    QCOMPARE(fx.display->names[6], kNone);   // the loaded display is not touched
    QTest::mouseClick(d.ScaricaFe, Qt::LeftButton);
    QTest::mouseClick(d.CaricaFE, Qt::LeftButton);
    QCOMPARE(fx.display->created, 2);
    QCOMPARE(fx.display->names[6], QStringLiteral("Bianchi Luca"));
}

void DisplayDeskTest::displayPollWritesOntoDesk()
{
    DeskFixture fx(settingsWith(false));
    FEbis& d = fx.startDesk();
    QTest::mouseClick(d.CaricaFE, Qt::LeftButton);
    DeskPanel* panel = fx.display->desk;
    QVERIFY(panel);
    panel->setCounterNumber(4, QStringLiteral("17"));
    panel->setCounterLamp(4, kRed);
    panel->setCounterNumber(9, QStringLiteral("bad"));   // no such counter: ignored
    panel->setCounterLamp(0, kGreen);
    QCOMPARE(d.Label1[3]->text(), QStringLiteral("17"));
    QCOMPARE(lampName(d.lampColor(4)), lampName(kRed));
}

QUEVORA_TEST(DisplayDeskTest)
// The windows are drawn in the fonts the programs use.
QUEVORA_TEST_PROGRAM({.designFonts = true})
#include "DisplayDeskTest.moc"
