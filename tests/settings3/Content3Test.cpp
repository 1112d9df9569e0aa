// The content windows only generation 3 has: decorations library, call-panel backgrounds, the
// spoken-call phrase and its file, the YouTube lists and their preview.
#include "settings_fixtures/SettingsFixture.h"
#include "support/GivenTexts.h"
#include "support/Shots.h"
#include "support/SqliteFile.h"
#include "support/TestMain.h"
#include "support/TimeScale.h"
#include "support/Ticks.h"

#include "records/VoicePhraseRecord.h"
#include "settings3/display_content/Boccuccia.h"
#include "settings3/display_content/Elementi.h"
#include "settings3/display_content/SfondoChiamata.h"
#include "settings3/display_content/YouTube.h"
#include "settings_common/FileLists.h"
#include "shared_windows/MsgForm.h"
#include "platform/web/BrowserBox.h"
#include "platform/dao/Dao.h"
#include "platform/ui/Twips.h"

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>

using namespace testsupport;

// Registering VoiceChoice as a metatype lets QTest data columns and QFETCH carry the enum.
Q_DECLARE_METATYPE(speech::VoiceChoice)

namespace {

// Encodes a 16 by 12 image of one colour in the given format. Different colours give different
// bytes, so a test can tell which picture ended up in a file.
QByteArray picture(const char* format = "PNG", QColor colour = Qt::blue)
{
    QImage img(16, 12, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return b;
}

// Collects the text of the first column of each row, in the grid's order.
QStringList gridTexts(const QTableWidget* grid)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << grid->item(r, 0)->text();
    return out;
}

// Each way of ticking, with the first and the last option of a group of `options`: the option
// ticked and the neighbour it is ticked from.
void optionTickTable(int options)
{
    QTest::addColumn<int>("way");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("from");
    // Each way of ticking gives two rows. For 3 options these are option 0 ticked from 1 and
    // option 2 ticked from 1. For 2 options they are option 0 from 1 and option 1 from 0.
    for (Tick way : {Tick::Mouse, Tick::SpaceBar, Tick::ArrowKey, Tick::AccessibleAction, Tick::Code}) {
        QTest::addRow("%s, option 0", qPrintable(tickName(way))) << int(way) << 0 << 1;
        QTest::addRow("%s, option %d", qPrintable(tickName(way)), options - 1) << int(way) << options - 1 << options - 2;
    }
}

// An embed snippet whose src is in double quotes. The stored URL is this src with
// "&autoplay=1&autohide=1" added.
const QString kCode = QStringLiteral(
    "<iframe width=\"560\" height=\"315\" src=\"https://www.youtube.com/embed/videoseries?list=PLabc_DEF\" "
    "frameborder=\"0\" allowfullscreen></iframe>");

}  // namespace

// Each slot makes its own SettingsFixture, and the tests read the stored results back through
// fx.value and fx.bytes.
class Content3Test : public QObject {
    Q_OBJECT
private slots:
    // Elementi
    void decorationsListByKind();
    void decorationPresetRefused();
    void decorationDelete_data();
    void decorationDelete();
    void decorationAdd_data();
    void decorationAdd();
    void decorationAddAsksBeforeReplacing_data();
    void decorationAddAsksBeforeReplacing();
    void decorationCopyFailsNoRow();
    void decorationCancelled();
    void decorationKindTickedAnyWay_data();
    void decorationKindTickedAnyWay();
    void decorationKindReadOncePerTick_data();
    void decorationKindReadOncePerTick();
    // SfondoChiamata
    void backgroundSave_data();
    void backgroundSave();
    void backgroundNothingClicked();
    void backgroundFocusChoosesNothing();
    void backgroundWithoutRecordOrFile();
    // FraseTTS.txt and Boccuccia
    void phraseRecord_data();
    void phraseRecord();
    void phraseRecordRead();
    void voiceLoad_data();
    void voiceLoad();
    void voiceMissingFile();
    void voiceSave_data();
    void voiceSave();
    void voicePlaceholders();
    void sampleText_data();
    void sampleText();
    void voiceTestReading_data();
    void voiceTestReading();
    void voiceHelp();
    void voiceTestReadingNotReentered();
    void voiceSourceTickedAnyWay_data();
    void voiceSourceTickedAnyWay();
    // youtube
    void embedUrl_data();
    void embedUrl();
    void youtubeStore();
    void youtubeRefusals_data();
    void youtubeRefusals();
    void youtubeBadCodeKeepsEntry();
    void youtubeTitlesExact();
    void youtubeTyping();
    void youtubeDelete_data();
    void youtubeDelete();
    void youtubeDefault();
    void youtubePreview();
    void closingEmptiesTitle();
    void labelsArePlainText_data();
    void labelsArePlainText();
    void programFolderGetsVoiceFiles();
    void screenshots();
};

// ---- Elementi ---------------------------------------------------------------------------------

void Content3Test::decorationsListByKind()
{
    // The window opens on kind 1 with the first option ticked. RB1_Click(i) selects kind i + 1,
    // and the grid lists only the names stored for that kind.
    SettingsFixture fx;
    fx.put(fx.file(QStringLiteral("QV3Decorazioni/Banner/banner_orari.gif")), picture());
    quevset3::Elementi w(fx.program);
    QCOMPARE(w.currentKind(), 1);
    QVERIFY(w.RB1[0]->isChecked());
    QCOMPARE(gridTexts(w.grid), (QStringList{"cornice_argento.gif", "cornice_doppia.gif", "cornice_legno.gif", "cornice_oro.gif", "stondata.gif"}));
    w.RB1_Click(1);
    QCOMPARE(w.currentKind(), 2);
    QCOMPARE(gridTexts(w.grid), (QStringList{"banner_attesa.gif", "banner_benvenuti.gif", "banner_informazioni.gif", "banner_orari.gif"}));
    // Row 3 of the banner list is banner_orari.gif, the only banner with a file on disk, so the
    // preview loads a real picture.
    w.grid->setCurrentCell(3, 0);
    QCOMPARE(w.currentPicture(), fx.file(QStringLiteral("QV3Decorazioni/Banner/banner_orari.gif")));
    QVERIFY(!w.Image1->pixmap().isNull());
    // PushButton3 opens the picture preview as a modal dialog.
    w.PushButton3_Click();
    QCOMPARE(fx.modalCount(QStringLiteral("AnteprimaImmagini")), 1);
    w.RB1_Click(2);
    QCOMPARE(w.grid->rowCount(), 5);
    // An empty kind: nothing previewed, nothing deleted.
    fx.exec(QStringLiteral("Delete * from Decorazioni where [Tipo]=3"));
    w.RB1_Click(2);
    QCOMPARE(w.grid->rowCount(), 0);
    QVERIFY(w.Image1->pixmap().isNull());
    // With an empty kind, delete and preview do nothing: no message appears, and the count of
    // preview dialogs stays at one.
    w.PushButton1_Click();
    w.PushButton3_Click();
    QCOMPARE(fx.messages(), QStringList());
    QCOMPARE(fx.modalCount(QStringLiteral("AnteprimaImmagini")), 1);
}

void Content3Test::decorationPresetRefused()
{
    SettingsFixture fx;
    // Renaming row 5 to "aaa.gif" puts it first in the list and makes it current, so the delete
    // targets a preset row.
    fx.exec(QStringLiteral("UPDATE Decorazioni SET File = 'aaa.gif' WHERE ID = 5"));
    quevset3::Elementi w(fx.program);
    QCOMPARE(gridTexts(w.grid).first(), QStringLiteral("aaa.gif"));
    w.PushButton1_Click();
    QCOMPARE(fx.messages(), QStringList{QStringLiteral("Impossibile cancellare Immagini / preimpostate nel software !")});
    // The refused preset row is still in the table.
    QCOMPARE(fx.value(QStringLiteral("Select count(*) from Decorazioni where ID=5")).toInt(), 1);
}

// IDs up to 171 count as preset and are refused even with a confirmation queued. ID 172 is the
// first one a user may delete.
void Content3Test::decorationDelete_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("171 preset") << 171 << true << false;
    QTest::newRow("172 kept") << 172 << false << false;
    QTest::newRow("172 deleted") << 172 << true << true;
}

void Content3Test::decorationDelete()
{
    QFETCH(int, id);
    QFETCH(bool, confirm);
    QFETCH(bool, deleted);
    SettingsFixture fx;
    // "a mio.gif" sorts before the shipped frame names, so the inserted row lands at row 0 and is
    // current.
    fx.exec(QStringLiteral("INSERT INTO Decorazioni (ID, File, Tipo) VALUES (?, 'a mio.gif', 1)"), {id});
    fx.put(fx.file(QStringLiteral("QV3Decorazioni/Cornici/a mio.gif")), picture());
    quevset3::Elementi w(fx.program);
    QCOMPARE(w.grid->item(0, 0)->text(), QStringLiteral("a mio.gif"));
    // A confirmation is queued only where a question is expected. A preset ID gets the refusal
    // without being asked.
    if (confirm && id > 171)
        fx.confirmNextMessage();
    w.PushButton1_Click();
    QCOMPARE(fx.value(QStringLiteral("Select count(*) from Decorazioni where ID=%1").arg(id)).toInt(), deleted ? 0 : 1);
    if (id <= 171)
        QCOMPARE(fx.messages(), QStringList{QStringLiteral("Impossibile cancellare Immagini / preimpostate nel software !")});
    else if (deleted)
        QCOMPARE(fx.messages(), (QStringList{QStringLiteral("Cancello immagine evidenziata ?"), QStringLiteral("Immagine cancellata !")}));
    else
        QCOMPARE(fx.messages(), QStringList{QStringLiteral("Cancello immagine evidenziata ?")});
    QVERIFY(QFile::exists(fx.file(QStringLiteral("QV3Decorazioni/Cornici/a mio.gif"))));   // the file stays
    // After a delete the grid is read again, so the name disappears from it.
    QCOMPARE(gridTexts(w.grid).contains(QStringLiteral("a mio.gif")), !deleted);
}

// The button index picks kind button + 1 and its folder. The banner name carries a quote, brackets
// and SQL pattern characters, and it must still be stored, copied and found exactly as typed.
void Content3Test::decorationAdd_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    QTest::newRow("frame") << 0 << "logo.gif" << "Cornici";
    QTest::newRow("banner") << 1 << "it's [1]*%_.jpg" << "Banner";
    QTest::newRow("element") << 2 << "Fiore Blu.bmp" << "Elementi";
}

void Content3Test::decorationAdd()
{
    QFETCH(int, button);
    QFETCH(QString, name);
    QFETCH(QString, folder);
    SettingsFixture fx;
    const QString source = fx.work() + QStringLiteral("/scelte/") + name;
    const QByteArray bytes = picture();
    fx.put(source, bytes);
    quevset3::Elementi w(fx.program);
    w.RB1_Click(button);
    // The queued answer is what the file dialog returns when PushButton2 opens it.
    fx.dialogs.fileAnswers.push_back(source);
    w.PushButton2_Click();
    const auto& asked = fx.dialogs.shown.front();
    QCOMPARE(asked.kind, QStringLiteral("file"));
    QCOMPARE(asked.message.title, QStringLiteral("Selezionare il file da inserire in Decorazioni"));
    // The file dialog opens at the program folder and offers .bmp, .jpg and .gif.
    QCOMPARE(asked.texts, (QStringList{fx.folder(), QStringLiteral("(*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif")}));
    QCOMPARE(w.IlFileX->text(), source);
    const QString copy = fx.file(QStringLiteral("QV3Decorazioni/") + folder + QLatin1Char('/') + name);
    QCOMPARE(fx.bytes(copy), bytes);
    auto db = dao::Database::open(fx.program.settingsFile().path);
    auto rs = db->openRecordset(QStringLiteral("Select * from Decorazioni where [File]=?"), {name});
    QVERIFY(!rs->eof());
    QCOMPARE(rs->value(QStringLiteral("Tipo")).toInt(), button + 1);
    // A new row takes an ID of at least 172, above the preset range, and exactly one row has this
    // name.
    QVERIFY(rs->value(QStringLiteral("ID")).toInt() >= 172);
    QCOMPARE(rs->recordCount(), 1);
    QCOMPARE(fx.messages(), QStringList{QStringLiteral("Memorizzazione e Copia effettuate !")});
    QVERIFY(gridTexts(w.grid).contains(name));
    // After the add, the new row is the current one.
    QCOMPARE(w.grid->item(w.grid->currentRow(), 0)->text(), name);
}

void Content3Test::decorationAddAsksBeforeReplacing_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("kept") << false;
    QTest::newRow("replaced") << true;
}

// The shipped frame is yellow and the chosen file is green. The chosen file's name differs only in
// case, so the question about replacing is asked.
void Content3Test::decorationAddAsksBeforeReplacing()
{
    QFETCH(bool, confirm);
    SettingsFixture fx;
    const QString existing = fx.file(QStringLiteral("QV3Decorazioni/Cornici/cornice_oro.gif"));
    fx.put(existing, picture("PNG", Qt::yellow));
    const QString source = fx.work() + QStringLiteral("/CORNICE_ORO.GIF");
    fx.put(source, picture("PNG", Qt::green));
    const int before = fx.value(QStringLiteral("Select count(*) from Decorazioni")).toInt();
    quevset3::Elementi w(fx.program);
    if (confirm)
        fx.confirmNextMessage();
    fx.dialogs.fileAnswers.push_back(source);
    w.PushButton2_Click();
    QCOMPARE(fx.messages().first(), QStringLiteral("File già presente nella cartella ! / Lo sostituisco ?"));
    // A confirmed replace copies the green bytes over the yellow ones, while a refusal keeps the
    // yellow.
    QCOMPARE(fx.bytes(existing), confirm ? picture("PNG", Qt::green) : picture("PNG", Qt::yellow));
    // The name is matched without regard to case: no second file, no second row.
    QCOMPARE(QDir(fx.file(QStringLiteral("QV3Decorazioni/Cornici"))).entryList({QStringLiteral("*oro*")}, QDir::Files),
             QStringList{QStringLiteral("cornice_oro.gif")});
    QCOMPARE(fx.value(QStringLiteral("Select count(*) from Decorazioni")).toInt(), before);
}

void Content3Test::decorationCopyFailsNoRow()
{
    SettingsFixture fx;
    // A plain file now stands where the Elementi folder was, so the copy cannot succeed.
    QDir(fx.file(QStringLiteral("QV3Decorazioni/Elementi"))).removeRecursively();
    fx.put(fx.file(QStringLiteral("QV3Decorazioni/Elementi")), "not a folder");
    const QString source = fx.work() + QStringLiteral("/nuovo.gif");
    fx.put(source, picture());
    const int before = fx.value(QStringLiteral("Select count(*) from Decorazioni")).toInt();
    quevset3::Elementi w(fx.program);
    w.RB1_Click(2);
    fx.dialogs.fileAnswers.push_back(source);
    w.PushButton2_Click();
    // A failed copy adds no row and shows the message asking to run the procedure again.
    QCOMPARE(fx.messages(), QStringList{QStringLiteral("Controllare la procedura ed eseguirla nuovamente !")});
    QCOMPARE(fx.value(QStringLiteral("Select count(*) from Decorazioni")).toInt(), before);
    QCOMPARE(fx.value(QStringLiteral("Select count(*) from Decorazioni where [File]='nuovo.gif'")).toInt(), 0);
}

void Content3Test::decorationCancelled()
{
    SettingsFixture fx;
    const QByteArray before = fx.bytes(fx.program.settingsFile().path);
    quevset3::Elementi w(fx.program);
    w.IlFileX->setText(QStringLiteral("old"));
    // No file answer is queued, so the file dialog returns nothing. IlFileX is emptied and the
    // settings file keeps every byte.
    w.PushButton2_Click();   // the file dialog is cancelled
    QCOMPARE(w.IlFileX->text(), QString());
    QCOMPARE(fx.messages(), QStringList());
    QCOMPARE(fx.bytes(fx.program.settingsFile().path), before);
}

// The first and the last kind, ticked each way from " Banner": the grid lists that kind, and a
// picture added goes into that kind's folder and is recorded as that kind.
void Content3Test::decorationKindTickedAnyWay_data()
{
    optionTickTable(3);
}

void Content3Test::decorationKindTickedAnyWay()
{
    QFETCH(int, way);
    QFETCH(int, index);
    QFETCH(int, from);
    // The names of the folders for kinds 1, 2 and 3, in that order.
    const QString folder = QStringList{"Cornici", "Banner", "Elementi"}.at(index);
    SettingsFixture fx;
    const QString source = fx.work() + QStringLiteral("/scelte/aggiunta.gif");
    const QByteArray bytes = picture();
    fx.put(source, bytes);
    quevset3::Elementi w(fx.program);
    // For three options every row ticks from option 1, so the window is first put on kind 2 with a
    // mouse click.
    QVERIFY(tick(w.RB1[size_t(from)], Tick::Mouse));
    QCOMPARE(w.currentKind(), 2);

    QAbstractButton* option = w.RB1[size_t(index)];
    QVERIFY(tick(option, Tick(way), w.RB1[size_t(from)]));
    QVERIFY(option->isChecked());
    QCOMPARE(w.currentKind(), index + 1);
    QStringList listed = gridTexts(w.grid);
    listed.sort(Qt::CaseInsensitive);
    // The grid's list and the stored names are compared after a case-insensitive sort, so their
    // order does not matter.
    QStringList stored = fx.value(QStringLiteral("Select group_concat(File, '|') from Decorazioni where Tipo = %1")
                                      .arg(index + 1))
                             .toString()
                             .split(QLatin1Char('|'));
    stored.sort(Qt::CaseInsensitive);
    QCOMPARE(listed, stored);

    fx.dialogs.fileAnswers.push_back(source);
    w.PushButton2_Click();
    QCOMPARE(fx.messages(), QStringList{QStringLiteral("Memorizzazione e Copia effettuate !")});
    QCOMPARE(fx.bytes(fx.file(QStringLiteral("QV3Decorazioni/") + folder + QStringLiteral("/aggiunta.gif"))), bytes);
    // The picture is copied into the folder of the ticked kind only.
    for (const QString& other : {"Cornici", "Banner", "Elementi"})
        if (other != folder)
            QVERIFY(!QFile::exists(fx.file(QStringLiteral("QV3Decorazioni/") + other + QStringLiteral("/aggiunta.gif"))));
    // group_concat returns a single number only when exactly one row has this file, and that
    // number is the ticked kind.
    QCOMPARE(fx.value(QStringLiteral("Select group_concat(Tipo) from Decorazioni where [File]='aggiunta.gif'")).toString(),
             QString::number(index + 1));
    QVERIFY(gridTexts(w.grid).contains(QStringLiteral("aggiunta.gif")));
}

// Opening reads the list once; one tick, however given, or a call from code, reads it once more:
// over a table that has gone since, one message each.
void Content3Test::decorationKindReadOncePerTick_data()
{
    optionTickTable(3);
}

void Content3Test::decorationKindReadOncePerTick()
{
    QFETCH(int, way);
    QFETCH(int, index);
    QFETCH(int, from);
    const QString unreadable = QStringLiteral("Elenco decorazioni non leggibile !");
    SettingsFixture fx;
    {
        SettingsFixture gone;
        SqliteFile(gone.program.settingsFile().path).run(QStringLiteral("DROP TABLE Decorazioni"));
        quevset3::Elementi opened(gone.program);
        QCOMPARE(gone.messages().size(), 1);
        QVERIFY(gone.messages().first().startsWith(unreadable));
    }
    quevset3::Elementi w(fx.program);
    QVERIFY(tick(w.RB1[size_t(from)], Tick::Mouse));
    QCOMPARE(fx.messages(), QStringList());
    // The table is dropped after opening, so each later read of the list fails and shows one
    // message.
    SqliteFile(fx.program.settingsFile().path).run(QStringLiteral("DROP TABLE Decorazioni"));
    QVERIFY(tick(w.RB1[size_t(index)], Tick(way), w.RB1[size_t(from)]));
    // A tick gives exactly one message, whichever way it was made.
    QCOMPARE(fx.messages().size(), 1);
    QVERIFY(fx.messages().first().startsWith(unreadable));
    QCOMPARE(w.grid->rowCount(), 0);
    // A call from code reads the list once more, which makes a second message. The option still
    // gets ticked.
    w.RB1_Click(from);
    QVERIFY(w.RB1[size_t(from)]->isChecked());
    QCOMPARE(w.currentKind(), from + 1);
    QCOMPARE(fx.messages().size(), 2);
}

// ---- SfondoChiamata ---------------------------------------------------------------------------

void Content3Test::backgroundSave_data()
{
    // Each entry in sizes is the index of the RS option checked before a save with
    // Command5_Click(1). The value -1 saves with the option the window opened on, which is RS[2].
    // For example, "1024 then 1920" writes tramonto.jpg into Immagine1024 and then into
    // Immagine1920, and leaves Immagine1366 as shipped.
    QTest::addColumn<QList<int>>("sizes");   // the size button of each save, -1: as opened
    QTest::addColumn<QStringList>("stored"); // Immagine1024, 1366, 1920 afterwards
    QTest::newRow("1366") << QList<int>{1} << QStringList{"chiamata_blu_1024.jpg", "tramonto.jpg", "chiamata_blu_1920.jpg"};
    QTest::newRow("as opened") << QList<int>{-1} << QStringList{"chiamata_blu_1024.jpg", "chiamata_blu_1366.jpg", "tramonto.jpg"};
    QTest::newRow("1024 then 1920") << QList<int>{0, 2} << QStringList{"tramonto.jpg", "chiamata_blu_1366.jpg", "tramonto.jpg"};
}

void Content3Test::backgroundSave()
{
    QFETCH(QList<int>, sizes);
    QFETCH(QStringList, stored);
    SettingsFixture fx;
    fx.put(fx.file(QStringLiteral("QV3Immagini/tramonto.jpg")), picture("JPG"));
    fx.put(fx.file(QStringLiteral("QV3Immagini/altro.png")), picture());
    quevset3::SfondoChiamata w(fx.program);
    QVERIFY(w.RS[2]->isChecked());
    QCOMPARE(w.Label4->text(), QString());
    QCOMPARE(w.File1->count(), 1);   // .jpg only
    // Choosing the only .jpg puts its name in Label4 and a picture in Image1.
    w.File1_Click(0);
    QCOMPARE(w.Label4->text(), QStringLiteral("tramonto.jpg"));
    QVERIFY(!w.Image1->pixmap().isNull());
    for (int s : sizes) {
        if (s >= 0)
            w.RS[s]->setChecked(true);
        w.Command5_Click(1);
    }
    QStringList now;
    for (const char* f : {"Immagine1024", "Immagine1366", "Immagine1920"})
        now << fx.value(QStringLiteral("Select %1 from BGImages").arg(QLatin1String(f)), true).toString();
    QCOMPARE(now, stored);
    // Each save shows one message.
    QCOMPARE(fx.messages().size(), sizes.size());
    QCOMPARE(fx.messages().first(), QStringLiteral("Immagine salvata correttamente !"));
}

// Saving before any file has been clicked shows nothing and leaves the settings file unchanged.
void Content3Test::backgroundNothingClicked()
{
    SettingsFixture fx;
    const QByteArray before = fx.bytes(fx.program.secondSettingsFile().path);
    quevset3::SfondoChiamata w(fx.program);
    w.Command5_Click(1);
    QCOMPARE(fx.messages(), QStringList());
    QCOMPARE(fx.bytes(fx.program.secondSettingsFile().path), before);
}

// The list takes the focus when the window opens (and by the Tab key): it makes its first file the
// current one, but only a click or a key of the user chooses a picture.
void Content3Test::backgroundFocusChoosesNothing()
{
    SettingsFixture fx;
    fx.put(fx.file(QStringLiteral("QV3Immagini/alba.jpg")), picture("JPG"));
    fx.put(fx.file(QStringLiteral("QV3Immagini/tramonto.jpg")), picture("JPG"));
    const QByteArray before = fx.bytes(fx.program.secondSettingsFile().path);
    quevset3::SfondoChiamata w(fx.program);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The focus first goes to the save button, so the next setFocus is a real focus change with
    // the Tab reason.
    w.Command5[1]->setFocus(Qt::OtherFocusReason);
    w.File1->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(w.File1->hasFocus());
    QCOMPARE(w.Label4->text(), QString());
    QVERIFY(w.Image1->pixmap().isNull());
    // Saving after the focus change alone still stores nothing.
    QTest::mouseClick(w.Command5[1], Qt::LeftButton);
    QCOMPARE(fx.messages(), QStringList());
    QCOMPARE(fx.bytes(fx.program.secondSettingsFile().path), before);
    // A click on the first file, the one the focus made current, chooses it.
    const QRect first = w.File1->visualItemRect(w.File1->item(0));
    QTest::mouseClick(w.File1->viewport(), Qt::LeftButton, {}, first.center());
    QCOMPARE(w.Label4->text(), QStringLiteral("alba.jpg"));
    // The keyboard chooses too.
    QTest::keyClick(w.File1, Qt::Key_Down);
    QCOMPARE(w.Label4->text(), QStringLiteral("tramonto.jpg"));
    QTest::mouseClick(w.Command5[1], Qt::LeftButton);
    QCOMPARE(fx.value(QStringLiteral("Select Immagine1920 from BGImages"), true).toString(), QStringLiteral("tramonto.jpg"));
}

void Content3Test::backgroundWithoutRecordOrFile()
{
    SettingsFixture fx;
    fx.put(fx.file(QStringLiteral("QV3Immagini/tramonto.jpg")), picture("JPG"));
    // BGImages is emptied, so the save finds no record to update.
    fx.exec(QStringLiteral("Delete * from BGImages"), {}, true);
    {
        quevset3::SfondoChiamata w(fx.program);
        w.File1_Click(0);
        w.Command5_Click(1);
    }
    // The save reports the missing record instead of inserting one. The inner block closes that
    // window before the file is removed.
    QCOMPARE(fx.messages(), QStringList{QStringLiteral("Tabella BGImages senza record ! / Immagine non salvata.")});
    QCOMPARE(fx.value(QStringLiteral("Select count(*) from BGImages"), true).toInt(), 0);   // no record is added
    QFile::remove(fx.program.secondSettingsFile().path);
    // With the settings file gone, the save reports the failure with a message that starts with
    // "Immagine non salvata !".
    quevset3::SfondoChiamata w(fx.program);
    w.File1_Click(0);
    w.Command5_Click(1);   // told, not a crash
    QCOMPARE(fx.messages().size(), 2);
    QVERIFY(fx.messages()[1].startsWith(QStringLiteral("Immagine non salvata !")));
}

// ---- FraseTTS.txt -----------------------------------------------------------------------------

void Content3Test::phraseRecord_data()
{
    // The columns are the phrase, its three flags and the expected line. A line is the quoted
    // phrase, the three numbers and CRLF. Double quotes become single quotes, and each line break
    // becomes one space, with CRLF counted as one break. The comma stays inside the quotes, and è
    // is written as the single byte shown.
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<int>("use");
    QTest::addColumn<int>("female");
    QTest::addColumn<int>("system");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("plain") << "Numero @varnum@ alla @varpos@" << 1 << 0 << 0 << QByteArray("\"Numero @varnum@ alla @varpos@\",1,0,0\r\n");
    QTest::newRow("empty") << "" << 0 << 1 << 1 << QByteArray("\"\",0,1,1\r\n");
    QTest::newRow("quote") << "Il \"numero\" è @varnum@" << 1 << 1 << 0 << QByteArray("\"Il 'numero' \xE8 @varnum@\",1,1,0\r\n");
    QTest::newRow("line breaks") << "uno\r\ndue\ntre\rquattro" << 0 << 0 << 1 << QByteArray("\"uno due tre quattro\",0,0,1\r\n");
    QTest::newRow("comma") << "a, b" << 1 << 1 << 1 << QByteArray("\"a, b\",1,1,1\r\n");
}

void Content3Test::phraseRecord()
{
    QFETCH(QString, phrase);
    QFETCH(int, use);
    QFETCH(int, female);
    QFETCH(int, system);
    QFETCH(QByteArray, line);
    const records::VoicePhrase v{phrase, use, female, system};
    // The line is written from the record and then parsed back. Parsing returns
    // storablePhrase(phrase), the cleaned phrase, not the phrase as typed.
    QCOMPARE(records::VoicePhraseRecord::line(v), line);
    const auto back = records::VoicePhraseRecord::parse(line);
    QVERIFY(back);
    QCOMPARE(back->phrase, records::VoicePhraseRecord::storablePhrase(phrase));
    QCOMPARE(back->usePhrase, use);
    QCOMPARE(back->female, female);
    QCOMPARE(back->systemVoice, system);
}

void Content3Test::phraseRecordRead()
{
    SettingsFixture fx;
    // A missing file and a line with too few fields both give no record.
    QVERIFY(!records::VoicePhraseRecord::read(fx.file(QStringLiteral("FraseTTS.txt"))));
    fx.put(fx.file(QStringLiteral("FraseTTS.txt")), "\"solo\",1\r\n");
    QVERIFY(!records::VoicePhraseRecord::read(fx.file(QStringLiteral("FraseTTS.txt"))));
    // A field that is not a number reads as -1. The other fields are kept as written, even 7, and
    // the line may end without CRLF.
    fx.put(fx.file(QStringLiteral("FraseTTS.txt")), "\"x\",7,a,1");
    const auto v = records::VoicePhraseRecord::read(fx.file(QStringLiteral("FraseTTS.txt")));
    QVERIFY(v);
    QCOMPARE(v->usePhrase, 7);
    QCOMPARE(v->female, -1);
    QCOMPARE(v->systemVoice, 1);
}

void Content3Test::voiceLoad_data()
{
    // Each row maps a file's first flag to Check1, its female flag to the gender options, and its
    // last flag to the voice source. Values other than 0 and 1 tick nothing.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("check");
    QTest::addColumn<int>("gender");   // -1 none, 0 female, 1 male
    QTest::addColumn<int>("source");   // -1 none, 0 program, 1 system
    QTest::newRow("1,0,0") << QByteArray("\"Numero @varnum@\",1,0,0\r\n") << true << 1 << 0;
    QTest::newRow("0,1,1") << QByteArray("\"Numero @varnum@\",0,1,1\r\n") << false << 0 << 1;
    QTest::newRow("out of range") << QByteArray("\"Numero @varnum@\",5,9,9\r\n") << false << -1 << -1;
}

void Content3Test::voiceLoad()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, check);
    QFETCH(int, gender);
    QFETCH(int, source);
    SettingsFixture fx;
    fx.put(fx.file(QStringLiteral("FraseTTS.txt")), file);
    quevset3::Boccuccia w(fx.program);
    QCOMPARE(w.Frase->toPlainText(), QStringLiteral("Numero @varnum@"));
    QCOMPARE(w.Check1->isChecked(), check);
    // Female 1 ticks RB1[0] and female 0 ticks RB1[1]. RB1[0] is enabled only when the program's
    // voices are the source.
    QCOMPARE(w.RB1[0]->isChecked(), gender == 0);
    QCOMPARE(w.RB1[1]->isChecked(), gender == 1);
    QCOMPARE(w.VociPS[0]->isChecked(), source == 0);
    QCOMPARE(w.VociPS[1]->isChecked(), source == 1);
    QCOMPARE(w.RB1[0]->isEnabled(), source == 0);
    QCOMPARE(fx.messages(), QStringList());
}

void Content3Test::voiceMissingFile()
{
    SettingsFixture fx;
    // Opening without the phrase file shows one message. RT2 still refers to th19.html.
    quevset3::Boccuccia w(fx.program);   // no FraseTTS.txt, no help file: no crash
    QCOMPARE(fx.messages().size(), 1);
    QVERIFY(fx.messages()[0].startsWith(QStringLiteral("File FraseTTS.txt non presente")));
    QCOMPARE(w.Frase->toPlainText(), QString());
    QVERIFY(w.RT2->toPlainText().contains(QStringLiteral("th19.html")));
    w.Frase->setPlainText(QStringLiteral("Nuova"));
    w.ctButton2_Click(1);
    // The save creates the file with Check1 unticked and no gender chosen, which gives the flags
    // 0, 0, 1.
    QCOMPARE(fx.bytes(fx.file(QStringLiteral("FraseTTS.txt"))), QByteArray("\"Nuova\",0,0,1\r\n"));
}

void Content3Test::voiceSave_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("check");
    QTest::addColumn<int>("gender");
    QTest::addColumn<int>("source");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    // Each row gives the typed text, the settings chosen, the exact bytes saved and the phrase
    // shown after the save. With the system source the female flag follows the gender option all
    // the same: gender 0 stores 1.
    QTest::newRow("male program") << "@varnum@ alla @varpos@" << true << 1 << 0 << QByteArray("\"@varnum@ alla @varpos@\",1,0,0\r\n") << "@varnum@ alla @varpos@";
    QTest::newRow("female program") << "x" << false << 0 << 0 << QByteArray("\"x\",0,1,0\r\n") << "x";
    QTest::newRow("system whatever gender") << "x" << true << 0 << 1 << QByteArray("\"x\",1,1,1\r\n") << "x";
    QTest::newRow("quote and line break") << "Il \"numero\"\n@varnum@" << true << 1 << 1
                                          << QByteArray("\"Il 'numero' @varnum@\",1,0,1\r\n") << "Il 'numero' @varnum@";
}

void Content3Test::voiceSave()
{
    QFETCH(QString, typed);
    QFETCH(bool, check);
    QFETCH(int, gender);
    QFETCH(int, source);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    SettingsFixture fx;
    fx.put(fx.file(QStringLiteral("FraseTTS.txt")), "\"vecchia\",0,0,0\r\n");
    quevset3::Boccuccia w(fx.program);
    w.Frase->setPlainText(typed);
    w.Check1->setChecked(check);
    w.RB1[gender]->setChecked(true);
    w.VociPS_Click(source);
    w.ctButton2_Click(1);
    QCOMPARE(fx.bytes(fx.file(QStringLiteral("FraseTTS.txt"))), bytes);
    // After saving, the box shows the stored form of the phrase: quotes become single quotes and
    // the line break becomes a space.
    QCOMPARE(w.Frase->toPlainText(), shown);
    QCOMPARE(fx.messages(), QStringList());
    // The display's reader gets the whole phrase and the three numbers back.
    const auto back = records::VoicePhraseRecord::read(fx.file(QStringLiteral("FraseTTS.txt")));
    QVERIFY(back);
    QCOMPARE(back->phrase, shown);
}

void Content3Test::voicePlaceholders()
{
    SettingsFixture fx;
    fx.put(fx.file(QStringLiteral("FraseTTS.txt")), "\"Prego alla cassa\",1,1,0\r\n");
    quevset3::Boccuccia w(fx.program);
    QTextCursor c = w.Frase->textCursor();
    c.setPosition(0);
    w.Frase->setTextCursor(c);
    // With the cursor at the start, PB1_Click(0) inserts "@varnum@ ".
    w.PB1_Click(0);
    QCOMPARE(w.Frase->toPlainText(), QStringLiteral("@varnum@ Prego alla cassa"));
    c = w.Frase->textCursor();
    const int at = int(w.Frase->toPlainText().indexOf(QStringLiteral("cassa")));
    c.setPosition(at);
    c.setPosition(at + 5, QTextCursor::KeepAnchor);
    w.Frase->setTextCursor(c);
    // With "cassa" selected, PB1_Click(1) replaces it with " @varpos@ ", which gives two blanks
    // after "alla". PB1_Click(2) then adds "@varute@ " at the cursor.
    w.PB1_Click(1);
    QCOMPARE(w.Frase->toPlainText(), QStringLiteral("@varnum@ Prego alla  @varpos@ "));
    w.PB1_Click(2);
    QCOMPARE(w.Frase->toPlainText(), QStringLiteral("@varnum@ Prego alla  @varpos@ @varute@ "));
}

void Content3Test::sampleText_data()
{
    const QStringList samples{QStringLiteral("152"), QStringLiteral("Postazione 5"), QStringLiteral("Sig. Rossi")};
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("sample");
    QTest::newRow("example") << "@varnum@ alla @varpos@" << "152 alla Postazione 5";
    QTest::newRow("all three") << "N. @varnum@, @varpos@, @varute@." << "N. 152, Postazione 5, Sig. Rossi.";
    // Eleven @varnum@ become ten "152" with the eleventh left as it was, so at most ten are
    // replaced. A placeholder joined to other letters is not a whole word and stays.
    QStringList ten, eleven;
    for (int i = 0; i < 11; ++i)
        eleven << QStringLiteral("@varnum@");
    for (int i = 0; i < 10; ++i)
        ten << QStringLiteral("152");
    QTest::newRow("eleven: the 11th kept") << eleven.join(QLatin1Char(' ')) << (ten.join(QLatin1Char(' ')) + QStringLiteral(" @varnum@"));
    QTest::newRow("ten: all replaced") << eleven.mid(1).join(QLatin1Char(' ')) << ten.join(QLatin1Char(' '));
    QTest::newRow("not a whole word") << "x@varnum@ @varnum@y @varnum@" << "x@varnum@ @varnum@y 152";
    QTest::newRow("no placeholder") << "Avanti il prossimo" << "Avanti il prossimo";
    QTest::newRow("empty") << "" << "";
}

void Content3Test::sampleText()
{
    QFETCH(QString, phrase);
    QFETCH(QString, sample);
    // The three values stand for @varnum@, @varpos@ and @varute@, in that order.
    QCOMPARE(quevset3::Boccuccia::SampleText(phrase, {QStringLiteral("152"), QStringLiteral("Postazione 5"), QStringLiteral("Sig. Rossi")}),
             sample);
}

void Content3Test::voiceTestReading_data()
{
    // A source of -1 means VociPS is never clicked. The file's source flag 9 ticks no option, so
    // nothing is spoken.
    QTest::addColumn<int>("gender");
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("spoken");
    QTest::addColumn<speech::VoiceChoice>("voice");
    QTest::newRow("female") << 0 << 0 << true << speech::VoiceChoice::ProgramFemale;
    QTest::newRow("male") << 1 << 0 << true << speech::VoiceChoice::ProgramMale;
    QTest::newRow("system") << 1 << 1 << true << speech::VoiceChoice::System;
    QTest::newRow("no source chosen") << 0 << -1 << false << speech::VoiceChoice::System;
}

void Content3Test::voiceTestReading()
{
    QFETCH(int, gender);
    QFETCH(int, source);
    QFETCH(bool, spoken);
    QFETCH(speech::VoiceChoice, voice);
    SettingsFixture fx;
    fx.put(fx.file(QStringLiteral("FraseTTS.txt")), "\"vecchia\",1,1,9\r\n");
    quevset3::Boccuccia w(fx.program);
    w.Frase->setPlainText(QStringLiteral("@varnum@ alla @varpos@"));
    w.RB1[gender]->setChecked(true);
    if (source >= 0)
        w.VociPS_Click(source);
    w.PushButton1_Click();
    // FE1 shows the sample text even when no voice reads it.
    QCOMPARE(w.FE1->text(), QStringLiteral("152 alla Postazione 5"));
    QVERIFY(fx.voice);
    // The voice double records each reading as the text together with the voice chosen.
    QCOMPARE(fx.voice->readings.size(), size_t(spoken ? 1 : 0));
    if (spoken) {
        QCOMPARE(fx.voice->readings[0].first, QStringLiteral("152 alla Postazione 5"));
        QCOMPARE(int(fx.voice->readings[0].second), int(voice));
    }
    // The test reading neither saves nor changes the phrase.
    QCOMPARE(w.Frase->toPlainText(), QStringLiteral("@varnum@ alla @varpos@"));
    QCOMPARE(fx.bytes(fx.file(QStringLiteral("FraseTTS.txt"))), QByteArray("\"vecchia\",1,1,9\r\n"));
}

void Content3Test::voiceTestReadingNotReentered()
{
    SettingsFixture fx;
    fx.put(fx.file(QStringLiteral("FraseTTS.txt")), "\"@varnum@ @varnum@\",1,1,0\r\n");
    quevset3::Boccuccia w(fx.program);
    int nested = 0;
    // The hook runs inside the first reading. The press made there starts no second reading, so
    // nested stays 1 and there is one reading of "152 152".
    fx.voice->duringSpeak = [&] {
        ++nested;
        w.PushButton1_Click();   // a second press while the first reading is under way
        w.PB1_Click(0);          // and a placeholder inserted meanwhile
    };
    w.PushButton1_Click();
    QCOMPARE(nested, 1);
    QCOMPARE(fx.voice->readings.size(), size_t(1));
    QCOMPARE(fx.voice->readings[0].first, QStringLiteral("152 152"));
    QCOMPARE(w.FE1->text(), QStringLiteral("152 152"));
    fx.voice->duringSpeak = nullptr;
    // Once the first reading is over, a press reads again. It now includes the placeholder
    // inserted during the reading, so a second reading is recorded.
    w.PushButton1_Click();   // a later press reads again, with the inserted placeholder
    QCOMPARE(fx.voice->readings.size(), size_t(2));
}

void Content3Test::voiceHelp()
{
    SettingsFixture fx;
    fx.put(fx.file(QStringLiteral("FraseTTS.txt")), "\"x\",1,1,0\r\n");
    fx.put(fx.file(QStringLiteral("th19.html")), "<html><body><p>Guida della <b>frase</b></p></body></html>");
    quevset3::Boccuccia w(fx.program);
    // The help page appears in RT2 as plain text, without its tags.
    QCOMPARE(w.RT2->toPlainText(), QStringLiteral("Guida della frase"));
    QCOMPARE(w.height(), ui::toPixels(4305));
    // ctButton2_Click(2) switches the height between 4305 and 7575 twips and changes the caption
    // between "Chiudi Info" and "Apri Info".
    w.ctButton2_Click(2);
    QCOMPARE(w.height(), ui::toPixels(7575));
    QCOMPARE(w.ctButton2[2]->text(), QStringLiteral("Chiudi Info"));
    w.ctButton2_Click(2);
    QCOMPARE(w.height(), ui::toPixels(4305));
    QCOMPARE(w.ctButton2[2]->text(), QStringLiteral("Apri Info"));
    w.VociPS_Click(1);
    QVERIFY(!w.RB1[0]->isEnabled() && !w.RB1[1]->isEnabled());
    w.VociPS_Click(0);
    QVERIFY(w.RB1[0]->isEnabled() && w.RB1[1]->isEnabled());
}

// "Voci programma" and "Voce sistema", ticked each way from the other: the gender options are
// enabled for the program's voices only, and the save stores the source and the gender then
// chosen. Showing the stored source at load runs nothing.
void Content3Test::voiceSourceTickedAnyWay_data()
{
    optionTickTable(2);
}

void Content3Test::voiceSourceTickedAnyWay()
{
    QFETCH(int, way);
    QFETCH(int, index);
    QFETCH(int, from);
    SettingsFixture fx;
    // The file's source flag is set to `from`, so that option is ticked when the window opens.
    fx.put(fx.file(QStringLiteral("FraseTTS.txt")), QStringLiteral("\"x\",1,1,%1\r\n").arg(from).toLatin1());
    quevset3::Boccuccia w(fx.program);
    QAbstractButton* option = w.VociPS[size_t(index)];
    QVERIFY(w.VociPS[size_t(from)]->isChecked());
    QCOMPARE(w.RB1[0]->isEnabled(), from == 0);
    QCOMPARE(w.RB1[1]->isEnabled(), from == 0);

    QVERIFY(tick(option, Tick(way), w.VociPS[size_t(from)]));
    QVERIFY(option->isChecked());
    QVERIFY(!w.VociPS[size_t(from)]->isChecked());
    QCOMPARE(w.RB1[0]->isEnabled(), index == 0);
    QCOMPARE(w.RB1[1]->isEnabled(), index == 0);
    // With the program's voices the gender can now be chosen.
    QTest::mouseClick(w.RB1[1], Qt::LeftButton);
    QCOMPARE(w.RB1[1]->isChecked(), index == 0);
    w.ctButton2_Click(1);
    // For index 0 the male choice stores female 0 and source 0: "x",1,0,0. For index 1 the gender
    // stays as loaded, female 1, and the source is 1: "x",1,1,1.
    QCOMPARE(fx.bytes(fx.file(QStringLiteral("FraseTTS.txt"))),
             QStringLiteral("\"x\",1,%1,%2\r\n").arg(index == 0 ? 0 : 1).arg(index).toLatin1());
    QCOMPARE(fx.messages(), QStringList());
}

// ---- youtube ----------------------------------------------------------------------------------

void Content3Test::embedUrl_data()
{
    // An empty url means refused. The src value is read in double quotes, single quotes or no
    // quotes. "&amp;" is kept as written, and "&autoplay=1&autohide=1" is added.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("url");   // "" refused
    QTest::newRow("embed code") << kCode << "https://www.youtube.com/embed/videoseries?list=PLabc_DEF&autoplay=1&autohide=1";
    QTest::newRow("old code") << "<iframe src=\"http://www.youtube.com/p/ABC?hl=it_IT&amp;fs=1\" frameborder=\"0\"></iframe>"
                              << "http://www.youtube.com/p/ABC?hl=it_IT&amp;fs=1&autoplay=1&autohide=1";
    QTest::newRow("no frameborder") << "<iframe src=\"https://y/e?list=X\" allowfullscreen></iframe>" << "https://y/e?list=X&autoplay=1&autohide=1";
    QTest::newRow("single quotes") << "<iframe src='https://y/e?list=X' frameborder='0'>" << "https://y/e?list=X&autoplay=1&autohide=1";
    QTest::newRow("bare") << "<iframe src=https://y/e?list=X>" << "https://y/e?list=X&autoplay=1&autohide=1";
    QTest::newRow("no src") << "<iframe width=\"560\" frameborder=\"0\"></iframe>" << "";
    QTest::newRow("empty src") << "<iframe src=\"\" frameborder=\"0\">" << "";
    QTest::newRow("src at the end") << "<iframe src=" << "";
    QTest::newRow("unclosed quote") << "<iframe src=\"https://y/e frameborder=0" << "";
}

void Content3Test::embedUrl()
{
    QFETCH(QString, code);
    QFETCH(QString, url);
    const auto got = quevset3::ExtractEmbedUrl(code);
    // value_or maps a refusal to the empty string of the data column.
    QCOMPARE(got.value_or(QString()), url);
}

void Content3Test::youtubeStore()
{
    SettingsFixture fx;
    quevset3::youtube w(fx.program);
    // GB1 stays disabled and the confirm button hidden until BTN_Click(0) enters entry mode.
    QVERIFY(!w.GB1->isEnabled());
    QVERIFY(!w.Confermaannulla[0]->isVisibleTo(&w));
    w.BTN_Click(0);
    QVERIFY(w.entryMode());
    QVERIFY(w.GB1->isEnabled());
    QVERIFY(w.Confermaannulla[0]->isVisibleTo(&w));
    w.Codice->setPlainText(kCode);
    w.Titolo->setText(QStringLiteral("MUSICA D'ATTESA"));
    // A stored entry leaves entry mode and empties the code box. The title with its quote is found
    // by a query that doubles the quote.
    w.Confermaannulla_Click(0);
    QVERIFY(!w.entryMode());
    QCOMPARE(w.Codice->toPlainText(), QString());
    QCOMPARE(fx.value(QStringLiteral("Select Url from VideoYT where Titolo = 'MUSICA D''ATTESA'")).toString(),
             QStringLiteral("https://www.youtube.com/embed/videoseries?list=PLabc_DEF&autoplay=1&autohide=1"));
    QCOMPARE(gridTexts(w.grid), QStringList{QStringLiteral("MUSICA D'ATTESA")});
    QCOMPARE(fx.messages(), QStringList());
}

void Content3Test::youtubeRefusals_data()
{
    // Every message is compared exactly, trailing blanks included. A title that differs only in
    // case counts as already present.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::newRow("no code") << "" << "X" << "Incollare il Codice mancante ! ";
    QTest::newRow("no title") << kCode << "" << "Inserire un Titolo Video ! ";
    QTest::newRow("same title, other case") << kCode << "presente" << "Titolo già presente !";
}

void Content3Test::youtubeRefusals()
{
    QFETCH(QString, code);
    QFETCH(QString, title);
    QFETCH(QString, message);
    SettingsFixture fx;
    fx.exec(QStringLiteral("INSERT INTO VideoYT (Titolo, Url) VALUES ('PRESENTE', 'u')"));
    quevset3::youtube w(fx.program);
    w.BTN_Click(0);
    w.Codice->setPlainText(code);
    w.Titolo->setText(title);
    w.Confermaannulla_Click(0);
    QCOMPARE(fx.messages(), QStringList{message});
    // A refusal keeps entry mode and the typed title. Only the preset row stays in the table.
    QVERIFY(w.entryMode());
    QCOMPARE(w.Titolo->text(), title);
    QCOMPARE(fx.value(QStringLiteral("Select count(*) from VideoYT")).toInt(), 1);
}

void Content3Test::youtubeBadCodeKeepsEntry()
{
    SettingsFixture fx;
    quevset3::youtube w(fx.program);
    w.BTN_Click(0);
    const QString bad = QStringLiteral("<iframe width=\"560\" frameborder=\"0\"></iframe>");
    w.Codice->setPlainText(bad);
    w.Titolo->setText(QStringLiteral("TITOLO"));
    w.Confermaannulla_Click(0);
    // A code without a usable src shows one message box with its own title and stores nothing. The
    // code and the title stay so they can be corrected.
    QCOMPARE(fx.dialogs.count(QStringLiteral("messageBox")), 1);
    QCOMPARE(fx.dialogs.shown.back().message.text, QStringLiteral("Errore nel testo d incorporamento !"));
    QCOMPARE(fx.dialogs.shown.back().message.title, QStringLiteral("Controllare testo"));
    QCOMPARE(fx.value(QStringLiteral("Select count(*) from VideoYT")).toInt(), 0);
    QVERIFY(w.entryMode());
    QCOMPARE(w.Codice->toPlainText(), bad);
    QCOMPARE(w.Titolo->text(), QStringLiteral("TITOLO"));
    // Annulla empties the title and disables GB1 again.
    w.Confermaannulla_Click(1);   // "&Annulla" leaves entry mode
    QVERIFY(!w.entryMode());
    QCOMPARE(w.Titolo->text(), QString());
    QVERIFY(!w.GB1->isEnabled());
}

void Content3Test::youtubeTitlesExact()
{
    SettingsFixture fx;
    fx.exec(QStringLiteral("INSERT INTO VideoYT (Titolo, Url) VALUES ('A%', 'u1'), ('[B]*', 'u2'), ('AB', 'u3')"));
    quevset3::youtube w(fx.program);
    // Wildcards of a pattern are only characters here: "A*" is not "AB".
    for (const QString& t : {QStringLiteral("A*"), QStringLiteral("?B"), QStringLiteral("[A]B"), QStringLiteral("B"),
                             QStringLiteral("IT'S _ [X]")}) {
        w.BTN_Click(0);
        w.Codice->setPlainText(kCode);
        w.Titolo->setText(t);
        w.Confermaannulla_Click(0);
        QVERIFY2(!w.entryMode(), qPrintable(t));
    }
    QCOMPARE(fx.messages(), QStringList());
    // All five titles are stored: three preset rows plus five gives eight.
    QCOMPARE(gridTexts(w.grid).size(), 8);
    QVERIFY(gridTexts(w.grid).contains(QStringLiteral("A*")));
    QVERIFY(gridTexts(w.grid).contains(QStringLiteral("[A]B")));
    w.BTN_Click(0);
    w.Codice->setPlainText(kCode);
    // The lower-case form of the stored "IT'S _ [X]" is refused, so the duplicate check ignores
    // case.
    w.Titolo->setText(QStringLiteral("it's _ [x]"));
    w.Confermaannulla_Click(0);
    QCOMPARE(fx.messages(), QStringList{QStringLiteral("Titolo già presente !")});
}

void Content3Test::youtubeTyping()
{
    SettingsFixture fx;
    quevset3::youtube w(fx.program);
    w.show();
    w.BTN_Click(0);
    // Typed keys reach the code box in their own case. The title box is compared after typing
    // lower case.
    QTest::keyClicks(w.Codice, QStringLiteral("src=\"https://y/e?list=PLab\""));
    QCOMPARE(w.Codice->toPlainText(), QStringLiteral("src=\"https://y/e?list=PLab\""));   // not upper-cased
    QGuiApplication::clipboard()->setText(QStringLiteral("appunti"));
    w.Titolo->setFocus();
    // processEvents delivers the focus change before the clipboard is read.
    QCoreApplication::processEvents();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());   // emptied when the title box gets the focus
    QTest::keyClicks(w.Titolo, QStringLiteral("musica 1"));
    // Keys typed into the title box are upper-cased.
    QCOMPARE(w.Titolo->text(), QStringLiteral("MUSICA 1"));
}

void Content3Test::youtubeDelete_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("kept") << false;
    QTest::newRow("deleted") << true;
}

void Content3Test::youtubeDelete()
{
    QFETCH(bool, confirm);
    SettingsFixture fx;
    fx.exec(QStringLiteral("INSERT INTO VideoYT (Titolo, Url) VALUES ('A*', 'u1'), ('AB', 'u2')"));
    quevset3::youtube w(fx.program);
    // Row 0 holds "A*". The delete removes only that row, so "AB" is not taken by a pattern match.
    QCOMPARE(w.grid->currentRow(), 0);   // "A*"
    if (confirm)
        fx.confirmNextMessage();
    w.BTN_Click(1);
    QCOMPARE(fx.value(QStringLiteral("Select count(*) from VideoYT")).toInt(), confirm ? 1 : 2);
    QCOMPARE(fx.value(QStringLiteral("Select count(*) from VideoYT where Titolo='AB'")).toInt(), 1);
    const QStringList expected = confirm
        ? QStringList{QStringLiteral("Cancello voce selezionata ?"), QStringLiteral("Voce cancellata !")}
        : QStringList{QStringLiteral("Cancello voce selezionata ?")};
    QCOMPARE(fx.messages(), expected);
    // Nothing is deleted in entry mode.
    w.BTN_Click(0);
    w.BTN_Click(1);
    QCOMPARE(fx.value(QStringLiteral("Select count(*) from VideoYT")).toInt(), confirm ? 1 : 2);
}

void Content3Test::youtubeDefault()
{
    SettingsFixture fx;
    const QVariant before = fx.value(QStringLiteral("Select plyt from Configurazione"));
    {
        quevset3::youtube w(fx.program);
        // The inner block closes this window before the table gains rows.
        w.Predefinito_Click();   // empty list: nothing
    }
    QCOMPARE(fx.value(QStringLiteral("Select plyt from Configurazione")), before);
    QCOMPARE(fx.messages(), QStringList());
    fx.exec(QStringLiteral("INSERT INTO VideoYT (Titolo, Url) VALUES ('A', 'ua'), ('B', 'ub')"));
    quevset3::youtube w(fx.program);
    w.grid->setCurrentCell(1, 0);
    // With row 1 current, the default stores that row's Url, "ub", in plyt.
    w.Predefinito_Click();
    QCOMPARE(fx.value(QStringLiteral("Select plyt from Configurazione")).toString(), QStringLiteral("ub"));
    QCOMPARE(fx.messages(), QStringList{QStringLiteral("PlayList predefinita memorizzata !")});
}

void Content3Test::youtubePreview()
{
    SettingsFixture fx;
    fx.exec(QStringLiteral("INSERT INTO VideoYT (Titolo, Url) VALUES ('A', 'https://y/e?list=A&autoplay=1&autohide=1')"));
    quevset3::youtube w(fx.program);
    QStringList calls;
    // The responder closes the preview with ok_Click and copies the browser calls while the dialog
    // is still open: one navigate to the stored URL, then stop.
    fx.dialogs.modalResponders.push_back([&](QDialog* d) {
        QCOMPARE(d->objectName(), QStringLiteral("P1"));
        QCOMPARE(d->windowTitle(), QStringLiteral("Anteprima Video YT"));
        qobject_cast<quevset3::P1*>(d)->ok_Click();
        calls = fx.browser->calls;
    });
    w.BTN_Click(5);
    QCOMPARE(calls, (QStringList{QStringLiteral("navigate:https://y/e?list=A&autoplay=1&autohide=1"), QStringLiteral("stop")}));
    // The help panel comes over the window and goes back below it.
    w.BTN_Click(2);
    // BTN_Click(2) puts GB2 at top 0, and PushButton1_Click puts it back at 6120 twips.
    QCOMPARE(ui::topOf(w.GB2), 0.0);
    w.PushButton1_Click();
    QCOMPARE(ui::topOf(w.GB2), 6120.0);
}

void Content3Test::closingEmptiesTitle()
{
    SettingsFixture fx;
    fx.put(fx.file(QStringLiteral("FraseTTS.txt")), "\"x\",1,1,0\r\n");
    QString comando = QStringLiteral("titolo");
    // Each show function takes a callback that runs when its window closes. Only Elementi gets a
    // responder, which closes it with Command5_Click.
    fx.dialogs.modalResponders.push_back([](QDialog* d) { qobject_cast<quevset3::Elementi*>(d)->Command5_Click(); });
    quevset3::showElementi(fx.program, nullptr, [&] { comando.clear(); });
    QCOMPARE(comando, QString());
    comando = QStringLiteral("titolo");
    quevset3::showBoccuccia(fx.program, nullptr, [&] { comando.clear(); });   // closed by its close box
    QCOMPARE(comando, QString());
    comando = QStringLiteral("titolo");
    quevset3::showYouTube(fx.program, nullptr, [&] { comando.clear(); });
    QCOMPARE(comando, QString());
    // Only one Boccuccia dialog was shown during the test.
    QCOMPARE(fx.modalCount(QStringLiteral("Boccuccia")), 1);
}

// Every label of the content windows shows its text as plain text, as the label factory makes it.
void Content3Test::labelsArePlainText_data()
{
    QTest::addColumn<QString>("window");
    for (const char* w : {"Elementi", "Boccuccia", "YouTube", "SfondoChiamata"})
        QTest::newRow(w) << QString::fromLatin1(w);
}

void Content3Test::labelsArePlainText()
{
    QFETCH(QString, window);
    SettingsFixture fx;
    fx.put(fx.file(QStringLiteral("FraseTTS.txt")), "\"x\",1,1,0\r\n");
    // The list starts non-empty, so a window that never shows fails the compare.
    QStringList guessing = {QStringLiteral("not shown")};
    fx.dialogs.modalResponders.push_back([&](QDialog* d) { guessing = labelsGuessingTheirFormat(d); });
    if (window == u"Elementi")
        quevset3::showElementi(fx.program, nullptr);
    else if (window == u"Boccuccia")
        quevset3::showBoccuccia(fx.program, nullptr);
    else if (window == u"YouTube")
        quevset3::showYouTube(fx.program, nullptr);
    else
        quevset3::showSfondoChiamata(fx.program, nullptr);
    QCOMPARE(guessing, QStringList());
}

void Content3Test::programFolderGetsVoiceFiles()
{
    // The build tree holds share/th19.html, and the script builds the program folder in dest.
    QTemporaryDir build, dest;
    QDir().mkpath(build.path() + QStringLiteral("/share"));
    QVERIFY(QFile::copy(QStringLiteral(QUEVORA_SOURCE_DIR "/settings3/display_content/th19.html"),
                        build.path() + QStringLiteral("/share/th19.html")));
    const QString script = QStringLiteral(QUEVORA_SOURCE_DIR "/scripts/prepare-folder");
    QProcess p;
    p.start(QStringLiteral("bash"), {script, build.path(), dest.path()});
    // scaled() stretches the 60-second wait by the test time scale.
    QVERIFY(p.waitForFinished(testsupport::scaled(60000)));
    QCOMPARE(p.exitCode(), 0);
    const QString prog = dest.path() + QStringLiteral("/Quevset3");
    const QString phrase = prog + QStringLiteral("/FraseTTS.txt");
    QFile f(phrase);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The first run writes the default phrase file as exact bytes, which the reader then accepts.
    QCOMPARE(f.readAll(), QByteArray("\"Numero @varnum@, recarsi alla @varpos@\",1,1,0\r\n"));
    f.close();
    const auto v = records::VoicePhraseRecord::read(phrase);
    QVERIFY(v);
    QCOMPARE(v->usePhrase, 1);
    QVERIFY(QFile::exists(prog + QStringLiteral("/th19.html")));
    // The help file goes into the Quevset3 folder only.
    QVERIFY(!QFile::exists(dest.path() + QStringLiteral("/Quevora/th19.html")));   // Quevset3's file only
    // A phrase the user saved is kept by the next run.
    QVERIFY(records::VoicePhraseRecord::write(phrase, {QStringLiteral("Mia"), 0, 0, 1}));
    p.start(QStringLiteral("bash"), {script, build.path(), dest.path()});
    QVERIFY(p.waitForFinished(testsupport::scaled(60000)));
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(records::VoicePhraseRecord::read(phrase)->phrase, QStringLiteral("Mia"));
}

void Content3Test::screenshots()
{
    // Copies shipped pictures into the fixture, so the shots show real frames and backgrounds.
    SettingsFixture fx;
    QDir().mkpath(fx.file(QStringLiteral("QV3Decorazioni/Cornici")));
    QFile::copy(QStringLiteral(QUEVORA_SHARE_DIR "/QV3Decorazioni/Cornici/cornice_oro.gif"), fx.file(QStringLiteral("QV3Decorazioni/Cornici/cornice_oro.gif")));
    QDir().mkpath(fx.file(QStringLiteral("QV3Immagini")));
    QFile::copy(QStringLiteral(QUEVORA_SHARE_DIR "/QV3Immagini/tramonto_1920.jpg"), fx.file(QStringLiteral("QV3Immagini/tramonto_1920.jpg")));
    fx.put(fx.file(QStringLiteral("QV3Immagini/chiamata_blu_1920.jpg")), picture("JPG"));
    fx.put(fx.file(QStringLiteral("FraseTTS.txt")), "\"Numero @varnum@, recarsi alla @varpos@\",1,1,0\r\n");
    QFile::copy(QStringLiteral(QUEVORA_SOURCE_DIR "/settings3/display_content/th19.html"), fx.file(QStringLiteral("th19.html")));
    fx.exec(QStringLiteral("INSERT INTO VideoYT (Titolo, Url) VALUES ('MUSICA', 'u'), ('NOTIZIE', 'v')"));

    quevset3::Elementi e(fx.program);
    // Row 3 is cornice_oro.gif, so the shot has a picture in the preview.
    e.grid->setCurrentCell(3, 0);   // cornice_oro.gif
    QVERIFY(!shot(&e, QStringLiteral("Elementi"), Grab::ShownFirst).isNull());
    quevset3::SfondoChiamata s(fx.program);
    // The last file in the list is the one chosen for the background shot.
    s.File1_Click(s.File1->count() - 1);
    QVERIFY(!shot(&s, QStringLiteral("SfondoChiamata"), Grab::ShownFirst).isNull());
    quevset3::Boccuccia b(fx.program);
    QVERIFY(!shot(&b, QStringLiteral("Boccuccia"), Grab::ShownFirst).isNull());
    b.ctButton2_Click(2);
    QVERIFY(!shot(&b, QStringLiteral("Boccuccia-info"), Grab::ShownFirst).isNull());
    quevset3::youtube y(fx.program);
    y.BTN_Click(0);
    QVERIFY(!shot(&y, QStringLiteral("youtube"), Grab::ShownFirst).isNull());
    y.BTN_Click(2);
    QVERIFY(!shot(&y, QStringLiteral("youtube-info"), Grab::ShownFirst).isNull());
}

QUEVORA_TEST(Content3Test)
#include "Content3Test.moc"
