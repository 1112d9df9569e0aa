// The photo and video playlist windows of both settings generations, the new-playlist dialog, the
// video preview, and the playlist and missing-files records they write.
#include "settings_fixtures/SettingsFixture.h"
#include "support/Shots.h"
#include "support/TestMain.h"

#include "records/PlaylistFile.h"
#include "settings_common/FileLists.h"
#include "settings_common/PlaylistWindow.h"
#include "settings_common/SalvaNuovoIM.h"
#include "shared_windows/MsgForm.h"
#include "support/Geometry.h"
#include "platform/media/VideoBox.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace testsupport;
using records::PlaylistKind;
using settings_common::PlaylistWindow;

// Qt tests of the playlist records and of the photo and video playlist windows for both settings
// generations. Record tests call records::PlaylistFile and MissingFilesList directly and compare
// exact bytes. Window tests build a SettingsFixture, write playlist and media files into it, then
// open ImpostaFoto or ImpostaVideo through open(). They press handlers such as Command1_Click or
// Command6_Click and check entries(), the files on disk, the Configurazione record read by SQL,
// and the messages, dialogs and desktop openings the fixture records. Files are always written
// before open() is called, since the window reads them as it opens. Modal dialogs are answered by
// lambdas pushed onto fx.dialogs.modalResponders, or by fx.confirmNextMessage, before the call
// that shows them.
Q_DECLARE_METATYPE(records::PlaylistKind)

namespace {

std::unique_ptr<PlaylistWindow> open(SettingsFixture& fx, PlaylistKind kind)
{
    // Both windows are returned as PlaylistWindow so tests drive them through the same members;
    // only Photo gives ImpostaFoto, and any other kind gives ImpostaVideo.
    if (kind == PlaylistKind::Photo)
        return std::make_unique<settings_common::ImpostaFoto>(fx.program);
    return std::make_unique<settings_common::ImpostaVideo>(fx.program);
}

QString ext(PlaylistKind kind) { return records::PlaylistFile::extension(kind); }
// For example, k = 2 with Video gives "m2.mp4".
QString mediaName(PlaylistKind kind, int k) { return QStringLiteral("m%1%2").arg(k).arg(kind == PlaylistKind::Photo ? ".jpg" : ".mp4"); }

// A tiny real picture (the photo window previews it).
QByteArray jpeg()
{
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray b;
    // The image is encoded in memory through a QBuffer that writes into b.
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG");
    return b;
}

// Media files 1..n in a folder of the working directory.
QStringList makeMedia(SettingsFixture& fx, PlaylistKind kind, int n, const QString& sub = QStringLiteral("media"))
{
    QStringList paths;
    for (int k = 1; k <= n; ++k) {
        // For example, k = 1 Photo with the default sub gives work()/media/m1.jpg.
        const QString p = fx.work() + QLatin1Char('/') + sub + QLatin1Char('/') + mediaName(kind, k);
        // Video files get the same JPEG bytes; only the file name carries the kind.
        fx.put(p, jpeg());
        paths << p;
    }
    return paths;
}

void kindRows()
{
    // Gives one row per kind, for the slots whose _data slot calls this.
    QTest::addColumn<PlaylistKind>("kind");
    QTest::newRow("photo") << PlaylistKind::Photo;
    QTest::newRow("video") << PlaylistKind::Video;
}

}  // namespace

// The _data slots written inline only call kindRows; every other slot is defined below.
class PlaylistsTest : public QObject {
    Q_OBJECT
private slots:
    void playlistBytes();
    void playlistRead();
    void missingListBytes();
    void extensionRule_data();
    void extensionRule();
    void joinWithoutDoubledSeparator();

    void noPlaylist_data() { kindRows(); }
    void noPlaylist();
    void missingFilesReport_data() { kindRows(); }
    void missingFilesReport();
    void nothingMissing_data() { kindRows(); }
    void nothingMissing();
    void olderGenerationMakesNoReport();
    void emptyPlaylistFile();
    void upperCaseExtensionLoadedAndSavedInPlace_data() { kindRows(); }
    void upperCaseExtensionLoadedAndSavedInPlace();
    void saveWritesExactBytes_data() { kindRows(); }
    void saveWritesExactBytes();
    void addOneAndAddAll();
    void pickedFileKept_data();
    void pickedFileKept();
    void removeAndMove();
    void seconds_data();
    void seconds();
    void olderGenerationStoresMilliseconds();
    void videoDefault();
    void defaultPathLength_data();
    void defaultPathLength();
    void tempoShownAtOpening_data();
    void tempoShownAtOpening();
    void saveAsNewMakesItActive_data() { kindRows(); }
    void saveAsNewMakesItActive();
    void saveAsNewRefusals();
    void saveAsNewKeyFilter_data();
    void saveAsNewKeyFilter();
    void controlCharacterInNameRefused_data();
    void controlCharacterInNameRefused();
    void deleteAsks_data();
    void deleteAsks();
    void videoPreviews();
    void photoPreviewFollowsEntry();
    void closingEmptiesTitle();
    void screenshots();
    void everyControlWhole_data();
    void everyControlWhole();
};

// ---- records ----------------------------------------------------------------------------------

void PlaylistsTest::playlistBytes()
{
    // The empty middle entry must survive: bytes writes it as an empty CR LF line, and read
    // returns it as an empty string.
    const QStringList entries{QStringLiteral("/srv/foto/città.jpg"), QString(), QStringLiteral("/srv/foto/b.jpg")};
    // Every entry ends with CR LF, the last one included, and the accented letter is expected as a
    // single byte.
    QCOMPARE(records::PlaylistFile::bytes(entries), QByteArray("/srv/foto/citt\xE0.jpg\r\n\r\n/srv/foto/b.jpg\r\n"));
    // An empty list gives no bytes at all, not a lone CR LF.
    QCOMPARE(records::PlaylistFile::bytes({}), QByteArray());
    SettingsFixture fx;
    const QString p = fx.file(QStringLiteral("x.qvi"));
    // The file holds exactly bytes(entries) and reads back as the same list.
    QVERIFY(records::PlaylistFile::write(p, entries));
    QCOMPARE(fx.bytes(p), records::PlaylistFile::bytes(entries));
    QCOMPARE(records::PlaylistFile::read(p).value(), entries);
}

void PlaylistsTest::playlistRead()
{
    SettingsFixture fx;
    const QString p = fx.file(QStringLiteral("y.qvv"));
    fx.put(p, QByteArray("a\r\n\r\nb"));   // an empty line, and a last line without CR LF
    // Lines split on CR LF, and a final line without a terminator is still returned, so
    // "a\r\n\r\nb" gives three entries.
    QCOMPARE(records::PlaylistFile::read(p).value(), (QStringList{"a", "", "b"}));
    fx.put(p, QByteArray());
    QCOMPARE(records::PlaylistFile::read(p).value(), QStringList());
    // A missing file differs from an empty one: read's result converts to false instead of holding
    // an empty list.
    QVERIFY(!records::PlaylistFile::read(fx.file(QStringLiteral("none.qvv"))));
}

void PlaylistsTest::missingListBytes()
{
    // Each path is wrapped in double quotes and ends with CR LF.
    QCOMPARE(records::MissingFilesList::bytes({QStringLiteral("/a/è.jpg"), QStringLiteral("/b c.jpg")}),
             QByteArray("\"/a/\xE8.jpg\"\r\n\"/b c.jpg\"\r\n"));
    QCOMPARE(records::MissingFilesList::fileName(PlaylistKind::Photo), QStringLiteral("FileImmaginiMancanti.txt"));
    QCOMPARE(records::MissingFilesList::fileName(PlaylistKind::Video), QStringLiteral("FileVideoMancanti.txt"));
}

void PlaylistsTest::extensionRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<PlaylistKind>("kind");
    QTest::addColumn<bool>("has");
    QTest::addColumn<QString>("with");
    QTest::newRow("lower") << "a.qvi" << PlaylistKind::Photo << true << "a.qvi";
    QTest::newRow("upper") << "A.QVI" << PlaylistKind::Photo << true << "A.QVI";
    QTest::newRow("mixed") << "a.QvV" << PlaylistKind::Video << true << "a.QvV";
    // The extension check ignores case but depends on the kind: ".qvv" does not count for Photo,
    // so ".qvi" is appended after it rather than replacing it.
    QTest::newRow("other kind") << "a.qvv" << PlaylistKind::Photo << false << "a.qvv.qvi";
    QTest::newRow("bare") << "abc" << PlaylistKind::Video << false << "abc.qvv";
}

void PlaylistsTest::extensionRule()
{
    QFETCH(QString, name);
    QFETCH(PlaylistKind, kind);
    QFETCH(bool, has);
    QFETCH(QString, with);
    QCOMPARE(records::PlaylistFile::hasExtension(name, kind), has);
    QCOMPARE(records::PlaylistFile::withExtension(name, kind), with);
}

void PlaylistsTest::joinWithoutDoubledSeparator()
{
    // A slash is added only when the folder lacks a trailing one, so "/" gives "/a.jpg", never
    // "//a.jpg".
    QCOMPARE(settings_common::joinFolderFile(QStringLiteral("/"), QStringLiteral("a.jpg")), QStringLiteral("/a.jpg"));
    QCOMPARE(settings_common::joinFolderFile(QStringLiteral("/srv/"), QStringLiteral("a.jpg")), QStringLiteral("/srv/a.jpg"));
    QCOMPARE(settings_common::joinFolderFile(QStringLiteral("/srv"), QStringLiteral("a.jpg")), QStringLiteral("/srv/a.jpg"));
}

// ---- windows ----------------------------------------------------------------------------------

void PlaylistsTest::noPlaylist()
{
    QFETCH(PlaylistKind, kind);
    SettingsFixture fx;
    // The database bytes are kept to prove that none of the clicks below writes to it.
    const QByteArray before = fx.bytes(fx.file(QStringLiteral("QV3.mdb")));
    auto w = open(fx, kind);
    QCOMPARE(w->File2->count(), 0);
    QCOMPARE(w->Label1[1]->text(), QString());
    QCOMPARE(w->List2->count(), 0);
    const QStringList media = makeMedia(fx, kind, 1);
    w->Dir1->setPath(QFileInfo(media[0]).absolutePath());
    // One file is picked and added, so the entry list is not empty. Save, set-as-default and
    // delete then run with no playlist to act on.
    w->File1_Click(0);
    w->Command1_Click();
    w->Command6_Click();
    w->Command89_Click();
    w->Delete_Click();
    // No playlist file is created, no dialog is shown, and the database is untouched.
    QCOMPARE(QDir(fx.folder()).entryList({QStringLiteral("*.qv?")}, QDir::Files), QStringList());
    QCOMPARE(fx.dialogs.shown.size(), size_t(0));
    QCOMPARE(fx.bytes(fx.file(QStringLiteral("QV3.mdb"))), before);
    // "Save as new" works as soon as the list holds an entry.
    fx.dialogs.modalResponders.push_back([](QDialog* d) {
        auto* s = qobject_cast<settings_common::SalvaNuovoIM*>(d);
        QVERIFY(s);
        s->FE->setText(QStringLiteral("prima"));
        s->PushButton1_Click();
    });
    w->SalvaNuovo_Click();
    QCOMPARE(fx.bytes(fx.file(QStringLiteral("prima") + ext(kind))), records::PlaylistFile::bytes(media));
}

void PlaylistsTest::missingFilesReport()
{
    QFETCH(PlaylistKind, kind);
    SettingsFixture fx;
    QStringList media = makeMedia(fx, kind, 3);
    // The second of three media files is removed, so exactly one entry points at nothing.
    QFile::remove(media[1]);
    fx.put(fx.file(QStringLiteral("a") + ext(kind)), records::PlaylistFile::bytes(media));
    auto w = open(fx, kind);
    // The missing entry stays in the list, and row 0 is current after loading.
    QCOMPARE(w->entries(), media);
    QCOMPARE(w->List2->currentRow(), 0);
    const QString list = fx.file(records::MissingFilesList::fileName(kind));
    QCOMPARE(w->missingFilesListPath(), list);
    // The report holds only the missing path, quoted and ended by CR LF. It lives in the settings
    // folder, not in the working directory.
    QCOMPARE(fx.bytes(list), QByteArray("\"" + media[1].toUtf8() + "\"\r\n"));
    QVERIFY(!QFile::exists(fx.work() + QLatin1Char('/') + records::MissingFilesList::fileName(kind)));
    // One information box titled "Quevora3" is shown, and the desktop opener receives exactly the
    // report path.
    QCOMPARE(fx.dialogs.count(QStringLiteral("messageBox")), 1);
    const auto& box = fx.dialogs.shown.front().message;
    QCOMPARE(box.text, QStringLiteral("Uno o più files mancanti.\rVerrà visualizzata la lista !"));
    QCOMPARE(box.title, QStringLiteral("Quevora3"));
    QCOMPARE(int(box.icon), int(ui::Icon::Information));
    QCOMPARE(fx.desktop.opened, QStringList{list});
}

void PlaylistsTest::nothingMissing()
{
    QFETCH(PlaylistKind, kind);
    SettingsFixture fx;
    const QString list = fx.file(records::MissingFilesList::fileName(kind));
    // A stale report is planted first. With every entry present it is rewritten empty rather than
    // kept or removed, and no box or opener is used.
    fx.put(list, QByteArray("\"old\"\r\n"));
    fx.put(fx.file(QStringLiteral("a") + ext(kind)), records::PlaylistFile::bytes(makeMedia(fx, kind, 2)));
    auto w = open(fx, kind);
    QCOMPARE(w->List2->count(), 2);
    QCOMPARE(fx.bytes(list), QByteArray());   // rewritten empty
    QCOMPARE(fx.dialogs.shown.size(), size_t(0));
    QCOMPARE(fx.desktop.opened, QStringList());
}

void PlaylistsTest::olderGenerationMakesNoReport()
{
    SettingsFixture fx(settings::kGeneration2);
    const QStringList media{fx.work() + QStringLiteral("/none.jpg")};
    fx.put(fx.file(QStringLiteral("a.qvi")), records::PlaylistFile::bytes(media));
    // In generation 2 the missing entry is kept, yet no report file and no dialog appear.
    auto w = open(fx, PlaylistKind::Photo);
    QCOMPARE(w->entries(), media);
    QVERIFY(!QFile::exists(fx.file(QStringLiteral("FileImmaginiMancanti.txt"))));
    QCOMPARE(fx.dialogs.shown.size(), size_t(0));
    // The captions differ from generation 3, and the interval is labelled in milliseconds.
    QCOMPARE(w->Command3->text(), QStringLiteral("Sposta G&iù"));
    QCOMPARE(w->Label1[2]->text(), QStringLiteral("Tempo scorrimento immagine (millisecondi)"));
}

void PlaylistsTest::emptyPlaylistFile()
{
    SettingsFixture fx;
    fx.put(fx.file(QStringLiteral("a.qvi")), QByteArray());
    auto w = open(fx, PlaylistKind::Photo);
    // An empty file still becomes the active playlist, with no rows, no current row (-1) and no
    // message.
    QCOMPARE(w->activePlaylist(), fx.file(QStringLiteral("a.qvi")));
    QCOMPARE(w->List2->count(), 0);
    QCOMPARE(w->List2->currentRow(), -1);
    QCOMPARE(fx.dialogs.shown.size(), size_t(0));
}

void PlaylistsTest::upperCaseExtensionLoadedAndSavedInPlace()
{
    QFETCH(PlaylistKind, kind);
    SettingsFixture fx;
    const QStringList media = makeMedia(fx, kind, 2);
    // The extension is in capitals, for example "X.QVI".
    const QString upper = fx.file(QStringLiteral("X") + ext(kind).toUpper());
    fx.put(upper, records::PlaylistFile::bytes(media));
    auto w = open(fx, kind);
    QCOMPARE(w->File2->count(), 1);
    QCOMPARE(w->activePlaylist(), upper);
    QCOMPARE(w->entries(), media);   // shown, not an empty list
    w->Command2_Click();             // remove the first entry, save into the same file
    w->Command6_Click();
    QCOMPARE(fx.bytes(upper), records::PlaylistFile::bytes({media[1]}));
    // QDir name filters ignore case unless QDir::CaseSensitive is given. So this listing proves
    // that the upper-case file is still the only playlist and that no lower-case copy was written.
    QCOMPARE(QDir(fx.folder()).entryList({QStringLiteral("*.qv?")}, QDir::Files), QStringList{QFileInfo(upper).fileName()});
    // Text1 is set only when the window has one.
    w->Text1 ? w->Text1->setText(QStringLiteral("7")) : void();
    w->Command89_Click();
    const QString field = kind == PlaylistKind::Photo ? QStringLiteral("playlistFoto") : QStringLiteral("playlistVideo");
    // The set-as-default command stores the exact path, capitals kept, in the kind's field of
    // Configurazione.
    QCOMPARE(fx.value(QStringLiteral("Select %1 from Configurazione").arg(field)).toString(), upper);
}

void PlaylistsTest::saveWritesExactBytes()
{
    QFETCH(PlaylistKind, kind);
    SettingsFixture fx;
    const QStringList media = makeMedia(fx, kind, 3);
    const QString pl = fx.file(QStringLiteral("b") + ext(kind));
    fx.put(pl, records::PlaylistFile::bytes({media[0]}));
    auto w = open(fx, kind);
    w->Dir1->setPath(QFileInfo(media[0]).absolutePath());
    QCOMPARE(w->File1->count(), 3);
    // Pick the third file and add it, then add the whole folder in listing order: m1 + m3 + (m1,
    // m2, m3) gives five entries.
    w->File1_Click(2);
    w->Command1_Click();
    w->Command10_Click();
    w->Command6_Click();
    QCOMPARE(fx.bytes(pl), records::PlaylistFile::bytes({media[0], media[2], media[0], media[1], media[2]}));
    // An emptied list is not written.
    w->Command9_Click();
    w->Command6_Click();
    QCOMPARE(records::PlaylistFile::read(pl)->size(), 5);
}

void PlaylistsTest::addOneAndAddAll()
{
    SettingsFixture fx;
    const QStringList first = makeMedia(fx, PlaylistKind::Photo, 1, QStringLiteral("uno"));
    const QStringList second = makeMedia(fx, PlaylistKind::Photo, 2, QStringLiteral("due"));
    fx.put(fx.work() + QStringLiteral("/due/nota.txt"), "x");   // not a picture: not listed
    fx.put(fx.work() + QStringLiteral("/due/GRANDE.JPG"), jpeg());   // a picture in capitals is
    auto w = open(fx, PlaylistKind::Photo);
    w->Command1_Click();   // nothing picked yet
    QCOMPARE(w->List2->count(), 0);
    w->Dir1->setPath(fx.work() + QStringLiteral("/uno"));
    w->File1_Click(0);
    // Picking a file records it as lastPickedFile and loads its preview into Image1.
    QCOMPARE(w->lastPickedFile(), first[0]);
    QVERIFY(!w->Image1->pixmap().isNull());
    w->Dir1->setPath(fx.work() + QStringLiteral("/due"));   // a change of folder keeps the picked file
    w->Command1_Click();
    QCOMPARE(w->entries(), first);
    // "due" lists three files: m1.jpg, m2.jpg and GRANDE.JPG, with nota.txt left out.
    QCOMPARE(w->File1->count(), 3);
    w->Command10_Click();
    // Add-all appends the files in File1's order, with GRANDE.JPG before the two m files.
    QCOMPARE(w->entries(), (QStringList{first[0], fx.work() + QStringLiteral("/due/GRANDE.JPG"), second[0], second[1]}));
    // No entry may hold a doubled slash from joining folder and file name.
    for (const QString& e : w->entries())
        QVERIFY2(!e.contains(QStringLiteral("//")), qPrintable(e));
}

void PlaylistsTest::pickedFileKept_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<bool>("kept");
    QTest::newRow("gen2: while the program runs") << 2 << true;
    QTest::newRow("gen3: while the window is open") << 3 << false;
}

void PlaylistsTest::pickedFileKept()
{
    QFETCH(int, generation);
    QFETCH(bool, kept);
    SettingsFixture fx(generation == 3 ? settings::kGeneration3 : settings::kGeneration2);
    const QStringList media = makeMedia(fx, PlaylistKind::Video, 1);
    {
        auto w = open(fx, PlaylistKind::Video);
        w->Dir1->setPath(QFileInfo(media[0]).absolutePath());
        w->File1_Click(0);
    }
    auto w = open(fx, PlaylistKind::Video);
    w->Command1_Click();
    QCOMPARE(w->entries(), kept ? media : QStringList());
}

void PlaylistsTest::removeAndMove()
{
    SettingsFixture fx;
    const QStringList e{"1", "2", "3", "4", "5"};
    // The entries are plain strings with no files behind them; row 0 is current after loading.
    fx.put(fx.file(QStringLiteral("a.qvi")), records::PlaylistFile::bytes(e));
    auto w = open(fx, PlaylistKind::Photo);
    QCOMPARE(w->List2->currentRow(), 0);
    w->Command4_Click();   // up on the first
    QCOMPARE(w->entries(), e);
    w->List2->setCurrentRow(4);
    w->Command3_Click();   // down on the last
    QCOMPARE(w->entries(), e);
    w->List2->setCurrentRow(2);
    w->Command2_Click();   // remove the third: the first is chosen
    QCOMPARE(w->entries(), (QStringList{"1", "2", "4", "5"}));
    QCOMPARE(w->List2->currentRow(), 0);
    // Move-down shifts the current entry and keeps it current: "1" goes from row 0 to row 1.
    w->Command3_Click();
    QCOMPARE(w->entries(), (QStringList{"2", "1", "4", "5"}));
    QCOMPARE(w->List2->currentRow(), 1);
    w->Command4_Click();
    QCOMPARE(w->entries(), (QStringList{"1", "2", "4", "5"}));
    QCOMPARE(w->List2->currentRow(), 0);
    // With no current row, move down, move up and remove all leave the list as it was.
    w->List2->clearSelection();
    w->List2->setCurrentRow(-1);
    w->Command3_Click();
    w->Command4_Click();
    w->Command2_Click();
    QCOMPARE(w->entries(), (QStringList{"1", "2", "4", "5"}));
    w->Command9_Click();
    QCOMPARE(w->List2->count(), 0);
    // Remove on an emptied list does nothing.
    w->Command2_Click();
    QCOMPARE(w->List2->count(), 0);
}

void PlaylistsTest::seconds_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");   // invalid: refused
    // Typed seconds must lie in 1..60 and are stored as milliseconds: "1" gives 1000 and "60"
    // gives 60000, while "", "0" and "61" are refused.
    QTest::newRow("empty") << "" << QVariant();
    QTest::newRow("0") << "0" << QVariant();
    QTest::newRow("61") << "61" << QVariant();
    QTest::newRow("1") << "1" << QVariant(1000.0);
    QTest::newRow("60") << "60" << QVariant(60000.0);
}

void PlaylistsTest::seconds()
{
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    SettingsFixture fx;
    // Start from tempo 20000 ms, shown as "20", and a known playlistFoto, so a refused save can be
    // seen to leave both alone.
    fx.exec(QStringLiteral("UPDATE Configurazione SET tempo = 20000, playlistFoto = 'prima'"));
    fx.put(fx.file(QStringLiteral("a.qvi")), QByteArray("x\r\n"));
    // StringaScorrevole is read first to prove that the command changes only tempo and
    // playlistFoto.
    const QVariant scroll = fx.value(QStringLiteral("Select StringaScorrevole from Configurazione"));
    auto w = open(fx, PlaylistKind::Photo);
    QCOMPARE(w->Text1->text(), QStringLiteral("20"));
    w->Text1->setText(typed);
    w->Command89_Click();
    if (!stored.isValid()) {
        QCOMPARE(fx.messages(), QStringList{QStringLiteral("Impostare valore compreso fra 1 e 60")});
        QCOMPARE(fx.value(QStringLiteral("Select tempo from Configurazione")).toDouble(), 20000.0);
        QCOMPARE(fx.value(QStringLiteral("Select playlistFoto from Configurazione")).toString(), QStringLiteral("prima"));
    } else {
        QCOMPARE(fx.messages(), QStringList{QStringLiteral("PlayList impostata come predefinita !")});
        QCOMPARE(fx.value(QStringLiteral("Select tempo from Configurazione")).toDouble(), stored.toDouble());
        QCOMPARE(fx.value(QStringLiteral("Select playlistFoto from Configurazione")).toString(), fx.file(QStringLiteral("a.qvi")));
    }
    QCOMPARE(fx.value(QStringLiteral("Select StringaScorrevole from Configurazione")), scroll);
    // The seconds box takes digits only.
    w->Text1->clear();
    // keyClicks sends real key events one by one, so the box's key filter applies: "4a-5" leaves
    // "45".
    QTest::keyClicks(w->Text1, QStringLiteral("4a-5"));
    QCOMPARE(w->Text1->text(), QStringLiteral("45"));
}

void PlaylistsTest::olderGenerationStoresMilliseconds()
{
    SettingsFixture fx(settings::kGeneration2);
    fx.exec(QStringLiteral("UPDATE Configurazione SET tempo = 5000"));
    fx.put(fx.file(QStringLiteral("a.qvi")), QByteArray("x\r\n"));
    auto w = open(fx, PlaylistKind::Photo);
    // Generation 2 shows and stores raw milliseconds, so 70000, far past the 60-second limit of
    // generation 3, is accepted.
    QCOMPARE(w->Text1->text(), QStringLiteral("5000"));
    w->Text1->setText(QStringLiteral("70000"));
    w->Command89_Click();
    QCOMPARE(fx.value(QStringLiteral("Select tempo from Configurazione")).toDouble(), 70000.0);
    QCOMPARE(fx.value(QStringLiteral("Select playlistFoto from Configurazione")).toString(), fx.file(QStringLiteral("a.qvi")));
}

void PlaylistsTest::videoDefault()
{
    SettingsFixture fx;
    fx.exec(QStringLiteral("UPDATE Configurazione SET tempo = 3000, playlistFoto = 'f'"));
    fx.put(fx.file(QStringLiteral("v.qvv")), QByteArray());
    auto w = open(fx, PlaylistKind::Video);
    // An empty playlist file is enough to become the default. Only playlistVideo changes, and
    // tempo and playlistFoto keep their values.
    w->Command89_Click();
    QCOMPARE(fx.value(QStringLiteral("Select playlistVideo from Configurazione")).toString(), fx.file(QStringLiteral("v.qvv")));
    QCOMPARE(fx.value(QStringLiteral("Select tempo from Configurazione")).toDouble(), 3000.0);
    QCOMPARE(fx.value(QStringLiteral("Select playlistFoto from Configurazione")).toString(), QStringLiteral("f"));
    QCOMPARE(fx.messages(), QStringList{QStringLiteral("PlayList impostata come predefinita !")});
}

void PlaylistsTest::defaultPathLength_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("stored");
    QTest::newRow("254") << 254 << true;
    QTest::newRow("255") << 255 << false;
}

void PlaylistsTest::defaultPathLength()
{
    QFETCH(int, length);
    QFETCH(bool, stored);
    SettingsFixture fx;
    // The name length makes folder + '/' + name exactly length characters. For example, a
    // 40-character folder with length 254 gives a 213-character name: 209 'p' plus ".qvv".
    const int nameLength = length - int(fx.folder().size()) - 1;
    QVERIFY(nameLength > 4 && nameLength < 250);
    const QString name = QString(nameLength - 4, QLatin1Char('p')) + QStringLiteral(".qvv");
    fx.put(fx.file(name), QByteArray());
    auto w = open(fx, PlaylistKind::Video);
    QCOMPARE(w->activePlaylist().size(), length);
    w->Command89_Click();
    const QString now = fx.value(QStringLiteral("Select playlistVideo from Configurazione")).toString();
    // A 254-character path is stored; a 255-character one is refused with a message, and the field
    // does not take it.
    if (stored) {
        QCOMPARE(now, fx.file(name));
    } else {
        QVERIFY(now != fx.file(name));
        QCOMPARE(fx.messages(), QStringList{QStringLiteral("Percorso della PlayList troppo lungo ! / Inserirne uno non maggiore di 254 chrs")});
    }
}

void PlaylistsTest::tempoShownAtOpening_data()
{
    QTest::addColumn<QVariant>("tempo");
    QTest::addColumn<QString>("shown");
    // The stored milliseconds are shown divided by 1000, and a NULL tempo shows "0".
    QTest::newRow("5000") << QVariant(5000) << "5";
    QTest::newRow("null") << QVariant() << "0";
    QTest::newRow("60000") << QVariant(60000) << "60";
}

void PlaylistsTest::tempoShownAtOpening()
{
    QFETCH(QVariant, tempo);
    QFETCH(QString, shown);
    SettingsFixture fx;
    fx.exec(QStringLiteral("UPDATE Configurazione SET tempo = ?"), {tempo});
    auto w = open(fx, PlaylistKind::Photo);
    QCOMPARE(w->Text1->text(), shown);
}

void PlaylistsTest::saveAsNewMakesItActive()
{
    QFETCH(PlaylistKind, kind);
    SettingsFixture fx;
    const QStringList media = makeMedia(fx, kind, 2);
    fx.put(fx.file(QStringLiteral("aaa") + ext(kind)), records::PlaylistFile::bytes(media));
    auto w = open(fx, kind);
    w->Command2_Click();   // edited: only the second entry
    fx.dialogs.modalResponders.push_back([&](QDialog* d) {
        auto* s = qobject_cast<settings_common::SalvaNuovoIM*>(d);
        QVERIFY(s);
        // The dialog shows the extension without its dot and the kind's word, and opens with an
        // empty name.
        QCOMPARE(s->Label1->text(), kind == PlaylistKind::Photo ? QStringLiteral("qvi") : QStringLiteral("qvv"));
        QCOMPARE(s->Label2->text(), kind == PlaylistKind::Photo ? QStringLiteral("Foto") : QStringLiteral("Video"));
        QCOMPARE(s->FE->text(), QString());
        s->FE->setText(QStringLiteral("zzz"));
        s->PushButton1_Click();
    });
    w->SalvaNuovo_Click();
    const QString created = fx.file(QStringLiteral("zzz") + ext(kind));
    QCOMPARE(fx.bytes(created), records::PlaylistFile::bytes({media[1]}));
    QCOMPARE(w->activePlaylist(), created);   // the new one, though it sorts last
    QCOMPARE(w->Label1[1]->text(), created);
    QCOMPARE(w->File2->currentItem()->text(), QFileInfo(created).fileName());
    QCOMPARE(w->entries(), QStringList{media[1]});
    // The source playlist keeps both entries; the edit went only into the new file.
    QCOMPARE(fx.bytes(fx.file(QStringLiteral("aaa") + ext(kind))), records::PlaylistFile::bytes(media));

    // "&Annulla": nothing written, the active playlist stays.
    fx.dialogs.modalResponders.push_back([](QDialog* d) { qobject_cast<settings_common::SalvaNuovoIM*>(d)->Command5_Click(); });
    w->SalvaNuovo_Click();
    QCOMPARE(w->activePlaylist(), created);
    // Only "aaa" and "zzz" exist for this kind.
    QCOMPARE(QDir(fx.folder()).entryList({QStringLiteral("*") + ext(kind)}, QDir::Files).size(), 2);
}

void PlaylistsTest::saveAsNewRefusals()
{
    SettingsFixture fx;
    fx.put(fx.file(QStringLiteral("abc.qvi")), QByteArray("old\r\n"));
    fx.put(fx.file(QStringLiteral("b.qvi")), QByteArray("new\r\n"));
    auto w = open(fx, PlaylistKind::Photo);
    // Index 1 of File2 is b.qvi, since abc.qvi sorts first.
    w->File2_Click(1);   // b.qvi
    QCOMPARE(w->entries(), QStringList{"new"});
    fx.dialogs.modalResponders.push_back([&](QDialog* d) {
        auto* s = qobject_cast<settings_common::SalvaNuovoIM*>(d);
        s->PushButton1_Click();                       // empty name: refused, the dialog stays
        QVERIFY(s->isVisible());
        s->FE->setText(QStringLiteral("abc"));
        s->PushButton1_Click();                       // exists: asked, "C&hiudi" keeps the file
        QVERIFY(s->isVisible());
        // The earlier question, unanswered, kept the file; confirmNextMessage makes the next
        // question confirm.
        fx.confirmNextMessage();
        s->PushButton1_Click();                       // asked again, "&Conferma" overwrites
    });
    w->SalvaNuovo_Click();
    QCOMPARE(fx.messages(), (QStringList{QStringLiteral("Inserire un nome per il file !"),
                                         QStringLiteral("File già presente ! / Lo sovrascrivo ?"),
                                         QStringLiteral("File già presente ! / Lo sovrascrivo ?")}));
    // abc.qvi now holds b.qvi's entry and becomes the active playlist.
    QCOMPARE(fx.bytes(fx.file(QStringLiteral("abc.qvi"))), QByteArray("new\r\n"));
    QCOMPARE(w->activePlaylist(), fx.file(QStringLiteral("abc.qvi")));
}

void PlaylistsTest::saveAsNewKeyFilter_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Generation 3 keeps only lower-case letters and digits, dropping capitals, spaces, '.' and
    // '/'. Generation 2 turns letters into capitals and keeps spaces, but drops '/'.
    QTest::newRow("gen3 small letters and digits only") << 3 << "Ab c.1/z" << "bc1z";
    QTest::newRow("gen2 capitals, no separators") << 2 << "ab c/1" << "AB C1";
}

void PlaylistsTest::saveAsNewKeyFilter()
{
    QFETCH(int, generation);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    SettingsFixture fx(generation == 3 ? settings::kGeneration3 : settings::kGeneration2);
    // The dialog is built directly with a one-entry list and shown, so key events reach FE.
    settings_common::SalvaNuovoIM s(fx.program, PlaylistKind::Photo, {QStringLiteral("x")});
    s.show();
    QTest::keyClicks(s.FE, typed);
    QCOMPARE(s.FE->text(), shown);
}

// A name holding a NUL (which would cut the name short on its way to the system) or another control
// character is refused by the playlist writer and by "save as new": nothing is written, under that
// name or a shorter one.
void PlaylistsTest::controlCharacterInNameRefused_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<PlaylistKind>("kind");
    QTest::addColumn<QString>("name");
    const struct {
        const char* row;
        QString name;
    } names[] = {
        {"NUL", QStringLiteral("sera") + QChar(0) + QStringLiteral("x")},
        {"NUL at the end", QStringLiteral("sera") + QChar(0)},
        {"line feed", QStringLiteral("sera\nx")},
        {"carriage return", QStringLiteral("sera\rx")},
        {"tab", QStringLiteral("sera\tx")},
        {"escape", QStringLiteral("sera\x1bx")},
        {"delete", QStringLiteral("sera\x7fx")},
        {"C1 next line", QStringLiteral("sera") + QChar(0x85) + QStringLiteral("x")},
    };
    // Each name is tried twice: once as a generation 2 photo list and once as a generation 3 video
    // list.
    for (const auto& n : names) {
        QTest::addRow("gen2 photo %s", n.row) << 2 << PlaylistKind::Photo << n.name;
        QTest::addRow("gen3 video %s", n.row) << 3 << PlaylistKind::Video << n.name;
    }
}

void PlaylistsTest::controlCharacterInNameRefused()
{
    QFETCH(int, generation);
    QFETCH(PlaylistKind, kind);
    QFETCH(QString, name);
    SettingsFixture fx(generation == 3 ? settings::kGeneration3 : settings::kGeneration2);
    // The folder listing, hidden entries included, is taken first, so a file written under a
    // cut-short name such as "sera" would show as a difference.
    const QStringList before = QDir(fx.folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const QString path = fx.file(records::PlaylistFile::withExtension(name, kind));
    QVERIFY(!records::PlaylistFile::isWritableName(path));
    QVERIFY(!records::PlaylistFile::write(path, {QStringLiteral("/srv/a.jpg")}));
    // The atomic writer alone must also refuse a path holding a NUL.
    QVERIFY(!files::writeAtomically(fx.file(QStringLiteral("sera") + QChar(0) + ext(kind)), "x\r\n"));
    settings_common::SalvaNuovoIM s(fx.program, kind, {QStringLiteral("/srv/a.jpg")});
    s.FE->setText(name);
    s.PushButton1_Click();
    QCOMPARE(fx.messages(), QStringList{QStringLiteral("Nome del file non valido !")});
    // Exactly one message is shown, and the dialog records no saved name.
    QCOMPARE(s.savedName(), QString());
    QCOMPARE(QDir(fx.folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    // The same name without the character is written.
    QVERIFY(records::PlaylistFile::isWritableName(fx.file(QStringLiteral("sera x") + ext(kind))));
    QVERIFY(records::PlaylistFile::write(fx.file(QStringLiteral("sera x") + ext(kind)), {QStringLiteral("/srv/a.jpg")}));
}

void PlaylistsTest::deleteAsks_data()
{
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<bool>("confirm");
    QTest::newRow("other, kept") << false << false;
    QTest::newRow("other, deleted") << false << true;
    QTest::newRow("default, kept") << true << false;
    QTest::newRow("default, deleted") << true << true;
}

void PlaylistsTest::deleteAsks()
{
    QFETCH(bool, isDefault);
    QFETCH(bool, confirm);
    SettingsFixture fx;
    const QString a = fx.file(QStringLiteral("a.qvi"));
    fx.put(a, QByteArray("1\r\n"));
    fx.put(fx.file(QStringLiteral("b.qvi")), QByteArray("2\r\n"));
    // When isDefault is set, a.qvi is made the photo default, so the question names the default
    // playlist.
    if (isDefault)
        fx.exec(QStringLiteral("UPDATE Configurazione SET playlistFoto = ?"), {a});
    auto w = open(fx, PlaylistKind::Photo);
    // a.qvi sorts first and is active when the window opens.
    QCOMPARE(w->activePlaylist(), a);
    if (confirm)
        fx.confirmNextMessage();
    w->Delete_Click();
    QCOMPARE(fx.messages().size(), 1);
    // Only the start of the question is compared.
    QVERIFY(fx.messages()[0].startsWith(isDefault ? QStringLiteral("Cancello la PlayList predefinita ?")
                                                  : QStringLiteral("Cancello la PlayList selezionata ?")));
    QCOMPARE(QFile::exists(a), !confirm);
    if (confirm) {
        // After a confirmed delete the next playlist, b.qvi, becomes active with its single entry.
        QCOMPARE(w->activePlaylist(), fx.file(QStringLiteral("b.qvi")));
        QCOMPARE(w->entries(), QStringList{"2"});
    } else {
        QCOMPARE(w->entries(), QStringList{"1"});
    }
    // The settings record is not touched.
    QCOMPARE(fx.value(QStringLiteral("Select playlistFoto from Configurazione")).toString() == a, isDefault);
}

void PlaylistsTest::videoPreviews()
{
    SettingsFixture fx;
    const QStringList media = makeMedia(fx, PlaylistKind::Video, 2);
    fx.put(fx.file(QStringLiteral("v.qvv")), records::PlaylistFile::bytes(media));
    auto w = open(fx, PlaylistKind::Video);
    w->PreviewFolder_Click();   // nothing chosen in the media list
    QCOMPARE(fx.modalCount(QStringLiteral("AnteprimaVideo")), 0);
    QStringList calls;
    // The responder copies the player's calls while the preview is open, because fx.video is null
    // once the preview closes.
    fx.dialogs.modalResponders.push_back([&](QDialog*) { calls = fx.video->calls; });
    w->List2->setCurrentRow(1);
    w->PreviewList_Click();
    QCOMPARE(fx.modalCount(QStringLiteral("AnteprimaVideo")), 1);
    // The preview loads the current List2 entry as "file:" plus its path, then plays it.
    QCOMPARE(calls, (QStringList{QStringLiteral("file:") + media[1], QStringLiteral("play")}));
    QVERIFY(!fx.video);   // the preview, and its player, are gone once closed
    // The folder preview uses the file that is current in File1.
    w->Dir1->setPath(QFileInfo(media[0]).absolutePath());
    w->File1->setCurrentRow(0);
    fx.dialogs.modalResponders.push_back([&](QDialog*) { calls = fx.video->calls; });
    w->PreviewFolder_Click();
    QCOMPARE(calls, (QStringList{QStringLiteral("file:") + media[0], QStringLiteral("play")}));
    // The count is cumulative: one preview from each list.
    QCOMPARE(fx.modalCount(QStringLiteral("AnteprimaVideo")), 2);
}

void PlaylistsTest::photoPreviewFollowsEntry()
{
    SettingsFixture fx;
    const QStringList media = makeMedia(fx, PlaylistKind::Photo, 1);
    // The second entry names a file that does not exist.
    fx.put(fx.file(QStringLiteral("a.qvi")), records::PlaylistFile::bytes({media[0], fx.work() + QStringLiteral("/none.jpg")}));
    auto w = open(fx, PlaylistKind::Photo);
    QVERIFY(!w->Image1->pixmap().isNull());   // the first entry, chosen at load
    w->List2->setCurrentRow(1);                // a missing picture: the box is emptied
    QVERIFY(w->Image1->pixmap().isNull());
    w->List2->setCurrentRow(0);
    QVERIFY(!w->Image1->pixmap().isNull());
}

void PlaylistsTest::closingEmptiesTitle()
{
    SettingsFixture fx;
    QString comando = QStringLiteral("Impostazione Video");
    // The video window is closed by its Command5_Click through the responder. The photo window,
    // with no responder queued, closes another way, yet the callback still clears the title.
    fx.dialogs.modalResponders.push_back([](QDialog* d) { qobject_cast<PlaylistWindow*>(d)->Command5_Click(); });
    settings_common::showPlaylistWindow(fx.program, PlaylistKind::Video, nullptr, [&] { comando.clear(); });
    QCOMPARE(comando, QString());
    comando = QStringLiteral("Impostazione Foto");
    settings_common::showPlaylistWindow(fx.program, PlaylistKind::Photo, nullptr, [&] { comando.clear(); });   // closed otherwise
    QCOMPARE(comando, QString());
    QCOMPARE(fx.modalCount(QStringLiteral("ImpostaFoto")), 1);
}

void PlaylistsTest::screenshots()
{
    SettingsFixture fx;
    const QStringList photos = makeMedia(fx, PlaylistKind::Photo, 3);
    fx.put(fx.file(QStringLiteral("demo.qvi")), records::PlaylistFile::bytes(photos));
    fx.put(fx.file(QStringLiteral("demo.qvv")), QByteArray());
    // Each window and the dialog are grabbed with Grab::ShownFirst; the test only requires a
    // non-null image.
    auto f = open(fx, PlaylistKind::Photo);
    f->Dir1->setPath(QFileInfo(photos[0]).absolutePath());
    f->File1_Click(0);
    QVERIFY(!shot(f.get(), QStringLiteral("ImpostaFoto"), Grab::ShownFirst).isNull());
    auto v = open(fx, PlaylistKind::Video);
    QVERIFY(!shot(v.get(), QStringLiteral("ImpostaVideo"), Grab::ShownFirst).isNull());
    settings_common::SalvaNuovoIM s(fx.program, PlaylistKind::Photo, photos);
    QVERIFY(!shot(&s, QStringLiteral("SalvaNuovoIM"), Grab::ShownFirst).isNull());
}

QUEVORA_TEST(PlaylistsTest)
// Both windows of both generations: every control inside the window and whole, none over another
// (the slideshow interval box and the preview buttons of the older program apart).
void PlaylistsTest::everyControlWhole_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<PlaylistKind>("kind");
    // Gives four rows: generations 2 and 3, each with both kinds.
    for (int g : {2, 3}) {
        QTest::newRow(qPrintable(QStringLiteral("gen %1 photo").arg(g))) << g << PlaylistKind::Photo;
        QTest::newRow(qPrintable(QStringLiteral("gen %1 video").arg(g))) << g << PlaylistKind::Video;
    }
}

void PlaylistsTest::everyControlWhole()
{
    QFETCH(int, generation);
    QFETCH(PlaylistKind, kind);
    SettingsFixture fx(generation == 2 ? settings::kGeneration2 : settings::kGeneration3);
    auto w = open(fx, kind);
    w->show();
    // layoutProblems returns one text per problem found, and they are joined into the failure
    // message.
    const QStringList problems = testsupport::layoutProblems(w.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
}

#include "PlaylistsTest.moc"

