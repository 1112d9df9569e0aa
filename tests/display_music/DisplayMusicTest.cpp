// The reception desk's music and radio, and its information and version windows, driven headlessly
// over a temporary program folder with recording players.
#include "MusicFixture.h"
#include "support/RecordingBrowserBox.h"
#include "support/Shots.h"
#include "support/TestMain.h"

#include "display_server/Assistenza.h"
#include "display_server/FEbis.h"
#include "display_server/Mp3Listing.h"
#include "display_server/VersioneCodice.h"
#include "platform/media/VideoBox.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"

#include "platform/dao/DataControl.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QStorageInfo>
#include <QSysInfo>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using namespace testsupport;
// The desk's information windows and the helpers they are built from.
using namespace quevshow;

namespace {

// Collects the item texts in row order, so a comparison with an expected list checks the order as
// well as the names.
QStringList listOf(const QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

MusicSettings withMusic()
{
    // Only the MP3 folder is set here; every other setting keeps the value a default MusicSettings
    // gives it.
    MusicSettings s;
    s.mp3Folder = MusicFixture::ownMusicFolder();
    return s;
}

MusicSettings withStations()
{
    // The expected grid order alfa fm, Beta, Zeta Radio shows that the station sort ignores letter
    // case.
    MusicSettings s = withMusic();
    // Stored out of order and in mixed case; the addresses are never reached (recording browser).
    s.stations = {{QStringLiteral("Zeta Radio"), QStringLiteral("http://zeta.invalid/stream")},
                  {QStringLiteral("alfa fm"), QStringLiteral("http://alfa.invalid/stream")},
                  {QStringLiteral("Beta"), QStringLiteral("http://beta.invalid/live")}};
    return s;
}

int count(const QStringList& calls, const QString& what)
{
    return int(calls.count(what));
}

QString gridText(const QTableView* grid, int row, int column)
{
    // Reads the cell through the model rather than the view, so it works even when the cell is
    // scrolled out of sight; row and column count from zero.
    return grid->model()->index(row, column).data().toString();
}

// The radio is heard when the browser was last sent to a station's address.
bool radioHeard(const testsupport::RecordingBrowserBox& b)
{
    // An empty address means the browser was never sent anywhere, and "about:blank" is where
    // stopping the radio leaves it, as playingAStationAndStoppingIt checks; only a real station
    // address counts as sound.
    return !b.address().isEmpty() && b.address() != QLatin1String("about:blank");
}

AssistenzaSources volumes(const QStringList& roots, QStringList* asked = nullptr)
{
    // Starts from the real sources and replaces only the volume list and the disk-space reader, so
    // every other fact the window shows still comes from the real sources.
    AssistenzaSources s = AssistenzaSources::real();
    s.listVolumes = [roots] { return roots; };
    // Each root asked for is appended to asked in call order, so a test can check which volume the
    // window read and when; with a null asked nothing is recorded.
    s.diskSpace = [roots, asked](const QString& root) {
        if (asked)
            *asked << root;
        DiskSpace d;
        // indexOf gives -1 for a root outside the list, which takes the default DiskSpace branch;
        // the window then shows "0" for all three sizes, as choosingAVolumeReadsItsSpace expects
        // for "/gone".
        const qint64 i = roots.indexOf(root);
        if (i < 0)
            return d;   // a volume that cannot be read
        // Sizes grow with the position (i + 1), so index 0 is never zero and each volume differs:
        // index 1 gives total 2,000,000,014, free 600,000,000 and available 500,000,000. The LL
        // products keep these above the 32-bit range without overflow.
        d.total = (i + 1) * 1000000007LL;
        d.free = (i + 1) * 300000000LL;
        d.available = (i + 1) * 250000000LL;
        return d;
    };
    return s;
}

} // namespace

// Each private slot is a Qt Test case; a slot ending in _data fills the rows that the slot of the
// same name reads back with QFETCH.
class DisplayMusicTest : public QObject {
    Q_OBJECT
private slots:
    // Sets the C locale so that sizes are grouped with commas (2,000,000,014). Tests that switch
    // to Italian put C back before their compares, so a failing compare cannot leave the other
    // locale behind.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // MP3 folder
    void listingRule_data();
    void listingRule();
    void playMp3PlaysTheFirstFile();
    void endOfTrackPlaysARandomEntry_data();
    void endOfTrackPlaysARandomEntry();
    void endOfTrackAfterStopStartsNothing();
    void stopMp3ClearsThePlayer();
    void folderWithoutMusic_data();
    void folderWithoutMusic();
    void unplayableTracksAreSkippedThenTheMusicStops();

    // radio
    void playRadioOpensThePanelWithStationsByName();
    void playingAStationAndStoppingIt();
    void closingThePanelKeepsTheStationPlaying();
    void playRadioStopsTheMusicButKeepsItsName();
    void endOfTrackAfterPlayRadioStartsNothing();
    void playMp3StopsTheRadio();
    void musicAndRadioNeverTogether();
    void stationFaults_data();
    void stationFaults();
    void missingRadioTable();

    // video volume
    void videoVolumeOnlyWhileLoaded();
    void volumeMapping_data();
    void volumeMapping();

    // information window
    void uptimeWording_data();
    void uptimeWording();
    void uptimeInTheWindow();
    void windowsVersionTable_data();
    void windowsVersionTable();
    void lowWord_data();
    void lowWord();
    void programVersion_data();
    void programVersion();
    void realVolumes_data();
    void realVolumes();
    void machineVolumesAreReal();
    void spaceInItalianGroups();
    void bytesText_data();
    void bytesText();
    void informationFromTheMenu();
    void informationRowsFromTheDatabase();
    void volumesList_data();
    void volumesList();
    void choosingAVolumeReadsItsSpace();
    void onlyF12Closes();
    void typingIntoTheVolumeListIsDiscarded();

    // version window
    void versionWindow_data();
    void versionWindow();
    void versionWindowFromTheMenu();
};

// ---- MP3 folder -------------------------------------------------------------------------------

void DisplayMusicTest::listingRule_data()
{
    // The rows encode the listing rule: a name must end in lower-case "mp3", with or without a
    // dot. Any other case of the extension and anything after "mp3" exclude the name.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("small letters only") << QStringList{"a.mp3", "b.MP3", "c.wav"} << QStringList{"a.mp3"};
    QTest::newRow("mixed case extensions") << QStringList{"c.Mp3", "d.mP3", "e.mp3"} << QStringList{"e.mp3"};
    QTest::newRow("no dot before mp3") << QStringList{"xmp3", "mp3", "songmp3"} << QStringList{"mp3", "songmp3", "xmp3"};
    QTest::newRow("mp3 not at the end") << QStringList{"a.mp3.bak", "b.mp3x", "c.mp"} << QStringList{};
    // The expected order puts "_x.mp3" after "c.mp3", so under this case-blind order the
    // underscore sorts after the letters.
    QTest::newRow("name order without case") << QStringList{"b.mp3", "A.mp3", "c.mp3", "_x.mp3"}
                                             << QStringList{"A.mp3", "b.mp3", "c.mp3", "_x.mp3"};
    // A name ending in '/' names a folder here: a folder called "sub.mp3" is not listed, and the
    // file inside it is not searched for.
    QTest::newRow("subfolders are not music") << QStringList{"sub.mp3/", "sub.mp3/inner.mp3", "top.mp3"}
                                              << QStringList{"top.mp3"};
    QTest::newRow("hidden files count") << QStringList{".quiet.mp3", "loud.mp3"}
                                        << QStringList{".quiet.mp3", "loud.mp3"};
    QTest::newRow("blanks and accents") << QStringList{"Canzone d'amore.mp3", "Perché.mp3"}
                                        << QStringList{"Canzone d'amore.mp3", "Perché.mp3"};
    QTest::newRow("empty folder") << QStringList{} << QStringList{};
}

void DisplayMusicTest::listingRule()
{
    // The same rows are checked twice: once against desk::ListMp3Names directly, and once through
    // the desk's button, so the two listings cannot drift apart.
    QFETCH(QStringList, files);
    QFETCH(QStringList, listed);
    MusicFixture f(withMusic());
    f.makeMusic(files);
    QCOMPARE(desk::ListMp3Names(f.musicFolder()), listed);

    // The desk lists the same names into List1 and plays the first.
    FEbis& d = f.startDesk();
    d.MP3btn_Click();
    QCOMPARE(listOf(d.List1), listed);
    // Mp3Count must match the number of listed names; an empty listing leaves it at zero and plays
    // nothing.
    QCOMPARE(d.Mp3Count, int(listed.size()));
    if (listed.isEmpty()) {
        QVERIFY(f.player().played.isEmpty());
    } else {
        // Only the first listed name is played, and it is played as a full path joined onto the
        // music folder.
        QCOMPARE(f.player().played, QStringList{QDir(f.musicFolder()).filePath(listed.first())});
    }
}

void DisplayMusicTest::playMp3PlaysTheFirstFile()
{
    MusicFixture f(withMusic());
    f.makeMusic({"uno.mp3", "due.mp3", "tre.mp3"});
    FEbis& d = f.startDesk();
    QCOMPARE(d.MP3btn->text(), QStringLiteral("Play MP3"));

    d.MP3btn_Click();
    // The files are made in the order uno, due, tre, but the listing is sorted, so "due.mp3" comes
    // first and is the one played.
    const QString first = QDir(f.musicFolder()).filePath(QStringLiteral("due.mp3"));
    QCOMPARE(listOf(d.List1), (QStringList{"due.mp3", "tre.mp3", "uno.mp3"}));
    QCOMPARE(d.List1->currentRow(), 0);
    QCOMPARE(d.text1->text(), first);
    // The file is handed over before the stop, open and play sequence, so the player is reset and
    // then opened on the new path; text1 keeps that same full path.
    QCOMPARE(f.player().calls, (QStringList{"file:" + first, "stop", "open", "play"}));
    QVERIFY(f.player().isPlaying());
    QCOMPARE(d.Label11->text(), QStringLiteral("due.mp3"));
    QVERIFY(d.Label11->isVisible());
    QCOMPARE(d.MP3btn->text(), QStringLiteral("Stop MP3"));
    QCOMPARE(d.Radiobtn->text(), QStringLiteral("Play Radio"));
    // Play MP3 sends a stop to the browser even though no station was playing, so music and radio
    // are never heard together.
    QVERIFY(f.browser().calls.contains(QStringLiteral("stop")));   // the radio is stopped
}

void DisplayMusicTest::endOfTrackPlaysARandomEntry_data()
{
    // The entry is the random value times the entry count, truncated: with 3 entries, 0.33 gives
    // 0.99 → 0, 0.34 gives 1.02 → 1, 0.5 gives 1.5 → 1, and 0.9999 gives 2.9997 → 2.
    QTest::addColumn<double>("random");
    QTest::addColumn<int>("entry");
    QTest::newRow("0 picks the first") << 0.0 << 0;
    QTest::newRow("0.33 of 3 picks the first") << 0.33 << 0;
    QTest::newRow("0.34 of 3 picks the second") << 0.34 << 1;
    QTest::newRow("0.5 picks the middle") << 0.5 << 1;
    QTest::newRow("0.9999 picks the last") << 0.9999 << 2;
}

void DisplayMusicTest::endOfTrackPlaysARandomEntry()
{
    QFETCH(double, random);
    QFETCH(int, entry);
    MusicFixture f(withMusic());
    f.makeMusic({"a.mp3", "b.mp3", "c.mp3"});
    FEbis& d = f.startDesk();
    int draws = 0;
    // The lambda reads random by reference and counts each draw, so the test can prove when the
    // desk asks for a random number and how often.
    f.random = [&] { ++draws; return random; };
    d.MP3btn_Click();
    QCOMPARE(draws, 0);   // the first track is the first entry, not a random one

    f.player().endOfTrack();
    QCOMPARE(f.player().played.size(), 1);   // the notice arrives as a window event, not inside the player
    // Until deliverNotices runs, the end-of-track notice only waits in the queue. The second
    // track, its list row and its label all appear only after the queue is delivered.
    deliverNotices();
    QCOMPARE(draws, 1);
    const QString name = QStringList{"a.mp3", "b.mp3", "c.mp3"}.at(entry);
    QCOMPARE(f.player().played.size(), 2);
    QCOMPARE(f.player().played.last(), QDir(f.musicFolder()).filePath(name));
    QCOMPARE(d.List1->currentRow(), entry);
    QCOMPARE(d.Label11->text(), name);
    QCOMPARE(d.MP3btn->text(), QStringLiteral("Stop MP3"));

    // And again at the end of that one: the same track may come again.
    f.player().endOfTrack();
    deliverNotices();
    QCOMPARE(f.player().played.size(), 3);
    // The same random value is drawn again, so the same entry is picked; nothing keeps the desk
    // from repeating the track it has just played.
    QCOMPARE(f.player().played.last(), QDir(f.musicFolder()).filePath(name));
}

void DisplayMusicTest::endOfTrackAfterStopStartsNothing()
{
    MusicFixture f(withMusic());
    f.makeMusic({"a.mp3", "b.mp3"});
    FEbis& d = f.startDesk();
    d.MP3btn_Click();
    // The track ends just as the desk stops the music: the notice comes after "Stop MP3".
    f.player().endOfTrack();
    // The second click is Stop MP3, made while the end-of-track notice is still queued. The stale
    // notice must then be dropped rather than start a new track.
    d.MP3btn_Click();
    const QStringList before = f.player().calls;
    deliverNotices();
    QCOMPARE(f.player().calls, before);
    QVERIFY(!f.player().isPlaying());
    QCOMPARE(d.List1->count(), 0);
    QCOMPARE(d.MP3btn->text(), QStringLiteral("Play MP3"));
    QVERIFY(d.Label11->isHidden());

    // A late notice on its own does nothing either.
    d.MMCaudio_PlaybackEnded();
    QCOMPARE(f.player().calls, before);
}

void DisplayMusicTest::stopMp3ClearsThePlayer()
{
    MusicFixture f(withMusic());
    f.makeMusic({"a.mp3", "b.mp3"});
    FEbis& d = f.startDesk();
    d.MP3btn_Click();
    // Calls are cleared so the compare below sees only what Stop MP3 sends: a stop followed by a
    // close.
    f.player().calls.clear();
    d.MP3btn_Click();
    QCOMPARE(f.player().calls, (QStringList{"stop", "close"}));
    QCOMPARE(d.List1->count(), 0);
    // Stop empties the list and the path in text1 and hides the label, unlike switching to the
    // radio, which keeps them.
    QCOMPARE(d.text1->text(), QString());
    QCOMPARE(d.MP3btn->text(), QStringLiteral("Play MP3"));
    QVERIFY(d.Label11->isHidden());

    // Playing again lists the folder afresh and shows the name again.
    d.MP3btn_Click();
    QCOMPARE(d.List1->count(), 2);
    QVERIFY(d.Label11->isVisible());
    QCOMPARE(d.MP3btn->text(), QStringLiteral("Stop MP3"));
}

void DisplayMusicTest::folderWithoutMusic_data()
{
    // A QVariant column lets the rows tell a Null setting apart from an empty string and from a
    // path that is missing or names a file.
    QTest::addColumn<QVariant>("folder");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("empty folder") << QVariant(MusicFixture::ownMusicFolder()) << QStringList{};
    QTest::newRow("no mp3 files") << QVariant(MusicFixture::ownMusicFolder()) << QStringList{"a.wav", "b.MP3", "c.mp3/"};
    QTest::newRow("missing folder") << QVariant(QStringLiteral("/nowhere/at/all/Musica")) << QStringList{};
    QTest::newRow("folder is a file") << QVariant(QStringLiteral("/etc/hostname")) << QStringList{};
    QTest::newRow("Null cartellaMP3") << QVariant() << QStringList{};
    QTest::newRow("empty cartellaMP3") << QVariant(QString()) << QStringList{};
}

void DisplayMusicTest::folderWithoutMusic()
{
    QFETCH(QVariant, folder);
    QFETCH(QStringList, files);
    MusicSettings s = withStations();
    s.mp3Folder = folder;
    MusicFixture f(s);
    f.makeMusic(files);
    FEbis& d = f.startDesk();

    // A station is playing and Label11 shows a name from before.
    d.Radiobtn_Click();
    d.PlayWB1_Click();
    d.AnnullaWB1_Click();
    d.Label11->setText(QStringLiteral("earlier.mp3"));
    // The label's visibility is read beforehand because Play MP3 with nothing to play must leave
    // both its text and its visibility as they were.
    const bool labelShown = d.Label11->isVisible();
    const QStringList browserBefore = f.browser().calls;

    d.MP3btn_Click();
    QVERIFY(f.player().played.isEmpty());
    QCOMPARE(d.List1->count(), 0);
    QCOMPARE(d.Mp3Count, 0);
    QCOMPARE(d.MP3btn->text(), QStringLiteral("Play MP3"));
    QCOMPARE(d.Label11->text(), QStringLiteral("earlier.mp3"));
    QCOMPARE(d.Label11->isVisible(), labelShown);
    // The station goes on.
    QCOMPARE(d.Radiobtn->text(), QStringLiteral("Stop Radio"));
    // The browser gets no call at all: with nothing to play, Play MP3 must not stop the station
    // that is playing.
    QCOMPARE(f.browser().calls, browserBefore);
    // A notice then finds nothing to play.
    d.MMCaudio_PlaybackEnded();
    QVERIFY(f.player().played.isEmpty());
}

void DisplayMusicTest::unplayableTracksAreSkippedThenTheMusicStops()
{
    MusicFixture f(withMusic());
    f.makeMusic({"a.mp3", "b.mp3", "c.mp3"});
    FEbis& d = f.startDesk();
    d.MP3btn_Click();
    const QDir music(f.musicFolder());

    // a.mp3 cannot be played: the next one in the list is tried.
    f.player().failTrack();
    deliverNotices();
    QCOMPARE(f.player().played.last(), music.filePath(QStringLiteral("b.mp3")));
    QCOMPARE(d.Label11->text(), QStringLiteral("b.mp3"));
    f.player().failTrack();
    deliverNotices();
    QCOMPARE(f.player().played.last(), music.filePath(QStringLiteral("c.mp3")));
    QCOMPARE(d.MP3btn->text(), QStringLiteral("Stop MP3"));

    // The third failure in a row: no track of the folder plays, the player stops and says so.
    f.player().failTrack();
    deliverNotices();
    QCOMPARE(f.player().played.size(), 3);
    QCOMPARE(d.MP3btn->text(), QStringLiteral("Play MP3"));
    QCOMPARE(d.List1->count(), 0);
    QVERIFY(d.Label11->isHidden());
    QVERIFY(!f.player().isPlaying());
}

// ---- radio ------------------------------------------------------------------------------------

void DisplayMusicTest::playRadioOpensThePanelWithStationsByName()
{
    MusicFixture f(withStations());
    FEbis& d = f.startDesk();
    // Positions are read with the ui helpers: while hidden the panel sits at top 9600, and showing
    // it moves it to left 120, top 2760.
    QVERIFY(d.P1->isHidden());
    QCOMPARE(ui::topOf(d.P1), 9600.0);

    d.Radiobtn_Click();
    QVERIFY(d.P1->isVisible());
    QCOMPARE(ui::leftOf(d.P1), 120.0);
    QCOMPARE(ui::topOf(d.P1), 2760.0);
    // The sort comes from the query's "order by [NomeRadio]", not from the grid, so the order
    // depends on how the database compares names.
    QCOMPARE(d.DataRadio->recordSource(), QStringLiteral("select * from Radio order by [NomeRadio]"));
    QCOMPARE(d.grid->model()->rowCount(), 3);
    QCOMPARE(d.grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome Radio"));
    QCOMPARE(d.grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Percorso URL"));
    QCOMPARE(gridText(d.grid, 0, 0), QStringLiteral("alfa fm"));
    QCOMPARE(gridText(d.grid, 1, 0), QStringLiteral("Beta"));
    QCOMPARE(gridText(d.grid, 2, 0), QStringLiteral("Zeta Radio"));
    QCOMPARE(gridText(d.grid, 1, 1), QStringLiteral("http://beta.invalid/live"));
    // The first row is made current when the panel opens, so PlayWB1 can play at once without a
    // click in the grid.
    QCOMPARE(d.grid->currentIndex().row(), 0);   // the first station is current
    // Opening the panel plays nothing yet.
    QCOMPARE(d.Radiobtn->text(), QStringLiteral("Play Radio"));
    // Opening the panel must not start a station; only PlayWB1 sends the browser to an address.
    QVERIFY(!f.browser().calls.join(' ').contains(QStringLiteral("navigate")));
    // The panel lies over the counters and the groups on the right.
    const QRect panel = d.P1->geometry();
    QVERIFY(panel.contains(d.GroupBox2->geometry()));
    QVERIFY(panel.intersects(d.GB1[0]->geometry()));
}

void DisplayMusicTest::playingAStationAndStoppingIt()
{
    MusicFixture f(withStations());
    FEbis& d = f.startDesk();
    d.Radiobtn_Click();
    // A click on "Zeta Radio" makes it current.
    QTest::mouseClick(d.grid->viewport(), Qt::LeftButton, {}, d.grid->visualRect(d.grid->model()->index(2, 0)).center());
    QCOMPARE(d.grid->currentIndex().row(), 2);
    QTest::mouseClick(d.PlayWB1, Qt::LeftButton);
    QCOMPARE(f.browser().address(), QStringLiteral("http://zeta.invalid/stream"));
    QCOMPARE(d.Radiobtn->text(), QStringLiteral("Stop Radio"));

    f.browser().calls.clear();
    d.Radiobtn_Click();
    // Stopped means silent: the navigation stops and the browser leaves the stream's page.
    QCOMPARE(f.browser().calls, (QStringList{"stop", "navigate:about:blank"}));
    QVERIFY(!radioHeard(f.browser()));
    QCOMPARE(d.Radiobtn->text(), QStringLiteral("Play Radio"));
    QVERIFY(d.P1->isVisible());   // the panel is not moved
    QCOMPARE(ui::topOf(d.P1), 2760.0);
}

void DisplayMusicTest::closingThePanelKeepsTheStationPlaying()
{
    MusicFixture f(withStations());
    FEbis& d = f.startDesk();
    d.Radiobtn_Click();
    d.PlayWB1_Click();
    QCOMPARE(f.browser().address(), QStringLiteral("http://alfa.invalid/stream"));
    const QStringList before = f.browser().calls;
    // Annulla hides the panel and parks it at left 240, top 7080, which differs from its shown
    // place and from its hidden place before first use. The browser receives no call, so the
    // station keeps playing.
    QTest::mouseClick(d.AnnullaWB1, Qt::LeftButton);
    QVERIFY(d.P1->isHidden());
    QCOMPARE(ui::leftOf(d.P1), 240.0);
    QCOMPARE(ui::topOf(d.P1), 7080.0);
    QCOMPARE(f.browser().calls, before);
    QVERIFY(radioHeard(f.browser()));
    QCOMPARE(d.Radiobtn->text(), QStringLiteral("Stop Radio"));
}

void DisplayMusicTest::playRadioStopsTheMusicButKeepsItsName()
{
    MusicFixture f(withStations());
    f.makeMusic({"a.mp3", "b.mp3"});
    FEbis& d = f.startDesk();
    d.MP3btn_Click();
    f.player().calls.clear();

    d.Radiobtn_Click();
    // Switching to the radio closes the player with the same two calls as Stop MP3.
    QCOMPARE(f.player().calls, (QStringList{"stop", "close"}));
    QVERIFY(!f.player().isPlaying());
    QCOMPARE(d.MP3btn->text(), QStringLiteral("Play MP3"));
    // Unlike "Stop MP3", the list, the path and the name stay.
    QCOMPARE(d.List1->count(), 2);
    QCOMPARE(d.Mp3Count, 2);
    QVERIFY(!d.text1->text().isEmpty());
    QCOMPARE(d.Label11->text(), QStringLiteral("a.mp3"));
    // The panel covers the name; closing it shows the name again.
    QVERIFY(d.P1->geometry().contains(d.Label11->geometry()));
    d.AnnullaWB1_Click();
    QVERIFY(d.Label11->isVisible());
    QCOMPARE(d.Label11->text(), QStringLiteral("a.mp3"));
}

void DisplayMusicTest::endOfTrackAfterPlayRadioStartsNothing()
{
    MusicFixture f(withStations());
    f.makeMusic({"a.mp3", "b.mp3"});
    FEbis& d = f.startDesk();
    d.MP3btn_Click();
    // The track ends as the desk turns to the radio; then a station is chosen.
    f.player().endOfTrack();
    d.Radiobtn_Click();
    d.PlayWB1_Click();
    const int played = int(f.player().played.size());
    deliverNotices();
    QCOMPARE(int(f.player().played.size()), played);
    QVERIFY(!f.player().isPlaying());
    QVERIFY(radioHeard(f.browser()));
    QCOMPARE(d.MP3btn->text(), QStringLiteral("Play MP3"));
}

void DisplayMusicTest::playMp3StopsTheRadio()
{
    MusicFixture f(withStations());
    f.makeMusic({"a.mp3"});
    FEbis& d = f.startDesk();
    d.Radiobtn_Click();
    d.PlayWB1_Click();
    d.AnnullaWB1_Click();
    QVERIFY(radioHeard(f.browser()));

    d.MP3btn_Click();
    QVERIFY(!radioHeard(f.browser()));
    // Only the last two browser calls are checked, because the earlier ones come from playing the
    // station.
    QCOMPARE(f.browser().calls.mid(f.browser().calls.size() - 2), (QStringList{"stop", "navigate:about:blank"}));
    QCOMPARE(d.Radiobtn->text(), QStringLiteral("Play Radio"));
    QVERIFY(f.player().isPlaying());
    QCOMPARE(d.MP3btn->text(), QStringLiteral("Stop MP3"));
}

void DisplayMusicTest::musicAndRadioNeverTogether()
{
    MusicFixture f(withStations());
    f.makeMusic({"a.mp3", "b.mp3", "c.mp3"});
    FEbis& d = f.startDesk();
    // A fixed draw of 0.5 makes every end of track pick the middle of the three entries, so the
    // run is repeatable.
    f.random = [] { return 0.5; };
    // Every order of the buttons a desk may press, with track ends in between.
    const QStringList steps = {"mp3", "end", "radio", "end", "play", "end", "close", "mp3", "end", "radio",
                               "play", "radio", "mp3", "end", "mp3", "radio", "play", "close", "radio", "mp3",
                               "play", "end"};
    for (const QString& step : steps) {
        if (step == QLatin1String("mp3"))
            d.MP3btn_Click();
        else if (step == QLatin1String("radio"))
            d.Radiobtn_Click();
        else if (step == QLatin1String("play"))
            d.PlayWB1_Click();   // also when the panel is closed: the button may still hold the focus
        else if (step == QLatin1String("close"))
            d.AnnullaWB1_Click();
        else
            f.player().endOfTrack();
        // Notices are delivered after every step, so each check below sees the state once any
        // queued track end has been handled.
        deliverNotices();
        QVERIFY2(!(f.player().isPlaying() && radioHeard(f.browser())), qPrintable(step));
        // The captions say what plays.
        QCOMPARE(d.MP3btn->text() == QLatin1String("Stop MP3"), f.player().isPlaying());
        QCOMPARE(d.Radiobtn->text() == QLatin1String("Stop Radio"), radioHeard(f.browser()));
    }
}

void DisplayMusicTest::stationFaults_data()
{
    // QVariantList columns let a station carry a Null name or address, which a QStringList could
    // not hold.
    QTest::addColumn<QVariantList>("names");
    QTest::addColumn<QVariantList>("urls");
    QTest::newRow("no station") << QVariantList{} << QVariantList{};
    QTest::newRow("Null address") << QVariantList{QStringLiteral("Muta")} << QVariantList{QVariant()};
    QTest::newRow("empty address") << QVariantList{QStringLiteral("Vuota")} << QVariantList{QString()};
    // An address made only of blanks is treated like a missing one: no navigation takes place.
    QTest::newRow("blank address") << QVariantList{QStringLiteral("Bianca")} << QVariantList{QStringLiteral("   ")};
    QTest::newRow("Null name and address") << QVariantList{QVariant()} << QVariantList{QVariant()};
}

void DisplayMusicTest::stationFaults()
{
    QFETCH(QVariantList, names);
    QFETCH(QVariantList, urls);
    MusicSettings s = withMusic();
    for (int i = 0; i < names.size(); ++i)
        s.stations.push_back({names[i], urls[i]});
    MusicFixture f(s);
    f.makeMusic({"a.mp3"});
    FEbis& d = f.startDesk();
    d.Radiobtn_Click();
    QCOMPARE(d.grid->model()->rowCount(), int(names.size()));
    d.PlayWB1_Click();
    QVERIFY(!f.browser().calls.join(' ').contains(QStringLiteral("navigate")));
    QCOMPARE(d.Radiobtn->text(), QStringLiteral("Play Radio"));
    // A faulty station is passed over silently: no dialog is shown, and the caption stays Play
    // Radio.
    QCOMPARE(f.dialogs.shown.size(), size_t(0));
    // The desk goes on working: the panel closes and the music plays.
    d.AnnullaWB1_Click();
    d.MP3btn_Click();
    QVERIFY(f.player().isPlaying());
}

void DisplayMusicTest::missingRadioTable()
{
    MusicSettings s = withMusic();
    // With no Radio table the panel still opens, empty, and one modal message is shown.
    s.radioTable = false;
    MusicFixture f(s);
    FEbis& d = f.startDesk();
    d.Radiobtn_Click();
    QVERIFY(d.P1->isVisible());
    QCOMPARE(d.grid->model()->rowCount(), 0);
    QCOMPARE(f.dialogs.count(QStringLiteral("modal")), 1);
    QVERIFY(f.dialogs.shown.back().texts.contains(QStringLiteral("Elenco radio non leggibile !")));
    d.PlayWB1_Click();
    // Play on the empty panel sends the browser no call at all, not even the stop that other plays
    // send first.
    QVERIFY(f.browser().calls.isEmpty());
    QCOMPARE(d.Radiobtn->text(), QStringLiteral("Play Radio"));
}

// ---- video volume -----------------------------------------------------------------------------

void DisplayMusicTest::videoVolumeOnlyWhileLoaded()
{
    MusicFixture f(withMusic());
    FEbis& d = f.startDesk();
    QTest::mouseClick(d.VolumeOFF, Qt::LeftButton);
    QTest::mouseClick(d.VolumeON, Qt::LeftButton);
    // Before a display is loaded the volume buttons reach nothing, so no volume is recorded.
    QVERIFY(f.display->volumes.empty());   // no display loaded: nothing

    d.CaricaFE_Click();
    QVERIFY(f.program.DisplayLoaded);
    QTest::mouseClick(d.VolumeOFF, Qt::LeftButton);
    QTest::mouseClick(d.VolumeON, Qt::LeftButton);
    d.VolumeOFF_Click();
    // Off records -10000 and On records 0; the third value comes from calling VolumeOFF_Click
    // directly, which acts like the button.
    QCOMPARE(f.display->volumes, (std::vector<int>{-10000, 0, -10000}));

    // Unloaded: the display is gone and is never touched again.
    d.ScaricaFe_Click();
    // Unloading destroys the display object once; the volume calls after it must not add entries
    // to the recording.
    QCOMPARE(f.display->destroyed, 1);
    d.VolumeON_Click();
    d.VolumeOFF_Click();
    QCOMPARE(f.display->volumes.size(), size_t(3));

    // A flag that still says "loaded" without a display window reaches nothing either.
    f.program.DisplayLoaded = true;
    d.VolumeON_Click();
    QCOMPARE(f.display->volumes.size(), size_t(3));
}

void DisplayMusicTest::volumeMapping_data()
{
    QTest::addColumn<int>("volume");
    QTest::addColumn<double>("gain");
    // The rows follow gain = 10^(volume / 2000), in hundredths of a decibel: -600 gives 10^-0.3 =
    // 0.501187, and -9999 gives 10^-4.9995 ≈ 1.00115e-5. At -10000 and below the gain is exactly
    // 0; above 0 it is held at 1.
    QTest::newRow("0 is full") << 0 << 1.0;
    QTest::newRow("-600 is -6 dB") << -600 << 0.501187;
    QTest::newRow("-2000 is -20 dB") << -2000 << 0.1;
    QTest::newRow("-4000 is -40 dB") << -4000 << 0.01;
    QTest::newRow("-9999 is almost nothing") << -9999 << 1.00115e-5;
    QTest::newRow("-10000 is silent") << -10000 << 0.0;
    QTest::newRow("below -10000 is silent") << -20000 << 0.0;
    QTest::newRow("above 0 is full") << 500 << 1.0;
}

void DisplayMusicTest::volumeMapping()
{
    QFETCH(int, volume);
    QFETCH(double, gain);
    const double got = media::VideoBox::gainOf(volume);
    // The tolerance is 1e-4 of the expected gain, but never below 1e-4 × 1e-3 = 1e-7. This lets a
    // silent 0 and the tiny gain at -9999 still be compared meaningfully.
    QVERIFY2(std::abs(got - gain) <= 1e-4 * std::max(gain, 1e-3),
             qPrintable(QStringLiteral("%1 gives %2").arg(volume).arg(got)));
}

// ---- information window -----------------------------------------------------------------------

void DisplayMusicTest::uptimeWording_data()
{
    QTest::addColumn<QTime>("now");
    QTest::addColumn<qint64>("upMs");
    QTest::addColumn<QString>("caption");
    const QTime t(9, 5);
    // Total minutes are rounded first and then split into hours and minutes: 125.4 rounds to 125,
    // which is 2 ore e 5 minuti, and 59.6 rounds to 60, which is 1 ore e 0 minuti.
    QTest::newRow("125.4 minutes") << t << qint64(125.4 * 60000) << " Alle ore  09:05   2 ore  e  5 minuti ";
    QTest::newRow("59.6 minutes round up") << t << qint64(59.6 * 60000) << " Alle ore  09:05   1 ore  e  0 minuti ";
    QTest::newRow("just started") << QTime(0, 0) << qint64(0) << " Alle ore  00:00   0 ore  e  0 minuti ";
    QTest::newRow("29 seconds") << t << qint64(29000) << " Alle ore  09:05   0 ore  e  0 minuti ";
    // "######0" rounds a half away from zero, whether the whole number below is even or odd.
    QTest::newRow("half a minute rounds up") << t << qint64(30000) << " Alle ore  09:05   0 ore  e  1 minuti ";
    QTest::newRow("1.5 minutes round up") << t << qint64(90000) << " Alle ore  09:05   0 ore  e  2 minuti ";
    QTest::newRow("2.5 minutes round up") << t << qint64(150000) << " Alle ore  09:05   0 ore  e  3 minuti ";
    QTest::newRow("just under a half rounds down") << t << qint64(149999) << " Alle ore  09:05   0 ore  e  2 minuti ";
    QTest::newRow("59.5 minutes make an hour") << t << qint64(3570000) << " Alle ore  09:05   1 ore  e  0 minuti ";
    QTest::newRow("one hour") << QTime(23, 59) << qint64(3600000) << " Alle ore  23:59   1 ore  e  0 minuti ";
    // Hours are not folded into days: 40 days and 7 minutes is 57,607 minutes, shown as 960 ore e
    // 7 minuti.
    QTest::newRow("40 days") << QTime(12, 0) << qint64(40LL * 24 * 3600000 + 7 * 60000)
                             << " Alle ore  12:00   960 ore  e  7 minuti ";
}

void DisplayMusicTest::uptimeWording()
{
    QFETCH(QTime, now);
    QFETCH(qint64, upMs);
    QFETCH(QString, caption);
    QCOMPARE(UpTimeCaption(now, upMs), caption);
}

void DisplayMusicTest::uptimeInTheWindow()
{
    MusicFixture f(withMusic());
    f.clock.set(QDateTime(QDate(2026, 3, 2), QTime(14, 7, 40)));
    // Advancing 125.4 minutes from 14:07:40 reaches 16:13:04, so the caption's clock reads 16:13;
    // the same advance gives an up-time of 125.4 minutes, shown as 2 ore e 5 minuti.
    f.clock.advanceMs(qint64(125.4 * 60000));   // the clock moves on with the up-time
    Assistenza w(f.program, nullptr, volumes({"/"}));
    QCOMPARE(w.Label1[8]->text(), QStringLiteral(" Alle ore  16:13   2 ore  e  5 minuti "));
    // The facts are taken once, at load.
    f.clock.advanceMs(3600000);
    QTest::qWait(1);
    // After a further hour and a pass through the event loop, the label still shows the load-time
    // values.
    QCOMPARE(w.Label1[8]->text(), QStringLiteral(" Alle ore  16:13   2 ore  e  5 minuti "));
}

void DisplayMusicTest::windowsVersionTable_data()
{
    QTest::addColumn<int>("platform");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("build");
    QTest::addColumn<QString>("name");
    // In these rows platform 1 carries the 95/98/ME numbers and platform 2 carries the NT numbers;
    // a combination outside the table gives an empty name.
    QTest::newRow("98") << 1 << 4 << 10 << 1998 << "Microsoft Windows 98 ";
    // Only the low word of the build is matched: 0x040A07CE has low word 1998, the same build as
    // the row above.
    QTest::newRow("98 build in the low word") << 1 << 4 << 10 << 0x040A07CE << "Microsoft Windows 98 ";
    QTest::newRow("98 SE") << 1 << 4 << 10 << 2222 << "Microsoft Windows 98 SE ";
    QTest::newRow("ME") << 1 << 4 << 90 << 3000 << "Microsoft Windows ME ";
    QTest::newRow("95") << 1 << 4 << 0 << 950 << "Microsoft Windows 95 ";
    QTest::newRow("95B") << 1 << 4 << 0 << 1111 << "Microsoft Windows 95B ";
    QTest::newRow("95 unknown build") << 1 << 4 << 0 << 1212 << "";
    QTest::newRow("NT 3.51") << 2 << 3 << 51 << 1057 << "Microsoft Windows NT 3.51 ";
    QTest::newRow("2000") << 2 << 5 << 0 << 2195 << "Microsoft Windows 2000 ";
    QTest::newRow("XP") << 2 << 5 << 1 << 2600 << "Microsoft Windows XP ";
    QTest::newRow("Vista") << 2 << 6 << 0 << 6002 << "Microsoft Windows Vista ";
    QTest::newRow("7 SP1") << 2 << 6 << 1 << 7601 << "Microsoft Windows 7 ";
    QTest::newRow("8 is not in the table") << 2 << 6 << 2 << 9200 << "";
    QTest::newRow("platform 1 with NT numbers") << 1 << 5 << 1 << 2600 << "";
}

void DisplayMusicTest::windowsVersionTable()
{
    QFETCH(int, platform);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, build);
    QFETCH(QString, name);
    QCOMPARE(WindowsName(platform, major, minor, build), name);
    OsVersionInfo os{name, major, minor, build};
    const QString caption = OsVersionCaption(os);
    // The caption is always the name followed by "vMajor.Minor (Build n)" with the low word of the
    // build, so an empty name leaves a caption that starts with 'v'.
    QCOMPARE(caption, name + QStringLiteral("v%1.%2 (Build %3)").arg(major).arg(minor).arg(LowWord(build)));
    if (name.isEmpty())
        QVERIFY(caption.startsWith(QLatin1Char('v')));
    if (platform == 2 && major == 6 && minor == 1)
        QCOMPARE(caption, QStringLiteral("Microsoft Windows 7 v6.1 (Build 7601)"));
}

void DisplayMusicTest::lowWord_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("low");
    QTest::newRow("small") << 7601 << 7601;
    // The high word is dropped and the low word is read as a signed 16-bit value: 0x8000 becomes
    // -32768, and all ones stays -1.
    QTest::newRow("high word dropped") << 0x040A07CE << 1998;
    QTest::newRow("sign of the low word") << 0x00018000 << -32768;
    QTest::newRow("all ones") << -1 << -1;
    QTest::newRow("zero low word") << 0x7FFF0000 << 0;
}

void DisplayMusicTest::lowWord()
{
    QFETCH(int, n);
    QFETCH(int, low);
    QCOMPARE(int(LowWord(n)), low);
}

void DisplayMusicTest::programVersion_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("text");
    // Only the minor part is padded to two digits (0 → "00", 5 → "05"); 123, the major part and
    // the revision are written as they are.
    QTest::newRow("2.0.7") << 2 << 0 << 7 << "2.00.7";
    QTest::newRow("minor 5") << 2 << 5 << 1 << "2.05.1";
    QTest::newRow("minor 123") << 2 << 123 << 0 << "2.123.0";
    QTest::newRow("minor 10") << 10 << 10 << 143 << "10.10.143";
}

void DisplayMusicTest::programVersion()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, revision);
    QFETCH(QString, text);
    QCOMPARE(ProgramVersionText(major, minor, revision), text);
}

void DisplayMusicTest::realVolumes_data()
{
    // In these rows disk, network and overlay roots are kept. Memory, kernel and squashfs mounts
    // are dropped, and a device mounted twice is listed once, under its first root.
    QTest::addColumn<QStringList>("mounts");   // "root device type", blank-separated
    QTest::addColumn<QStringList>("roots");
    QTest::newRow("a desktop") << QStringList{"/ /dev/sda2 ext4", "/dev /udev devtmpfs", "/run tmpfs tmpfs",
                                              "/dev/shm tmpfs tmpfs", "/run/lock tmpfs tmpfs",
                                              "/boot/efi /dev/sda1 vfat", "/run/user/1000 tmpfs tmpfs",
                                              "/home /dev/sda3 ext4", "/media/chiavetta /dev/sdb1 vfat"}
                               << QStringList{"/", "/boot/efi", "/home", "/media/chiavetta"};
    QTest::newRow("kernel file systems") << QStringList{"/ /dev/nvme0n1p2 btrfs", "/proc proc proc", "/sys sysfs sysfs",
                                                        "/sys/fs/cgroup cgroup2 cgroup2", "/dev/pts devpts devpts",
                                                        "/sys/kernel/security securityfs securityfs",
                                                        "/proc/sys/fs/binfmt_misc systemd-1 autofs",
                                                        "/dev/mqueue mqueue mqueue", "/dev/hugepages hugetlbfs hugetlbfs"}
                                         << QStringList{"/"};
    QTest::newRow("snaps are programs, not drives") << QStringList{"/ /dev/sda1 ext4", "/snap/core/1 /dev/loop0 squashfs",
                                                                   "/snap/firefox/2 /dev/loop1 squashfs"}
                                                    << QStringList{"/"};
    QTest::newRow("network shares") << QStringList{"/ /dev/sda1 ext4", "/mnt/quevora //display/quevora cifs",
                                                   "/srv/nfs display:/srv/quevora nfs4",
                                                   "/mnt/tiny model_tools tmpfs"}
                                    << QStringList{"/", "/mnt/quevora", "/srv/nfs"};
    QTest::newRow("one disk in two places") << QStringList{"/ /dev/vda ext4", "/etc/hosts /dev/vda ext4",
                                                           "/data /dev/vdb xfs"}
                                            << QStringList{"/", "/data"};
    QTest::newRow("a container's root") << QStringList{"/ overlay overlay", "/proc proc proc", "/dev tmpfs tmpfs"}
                                        << QStringList{"/"};
    QTest::newRow("nothing but memory") << QStringList{"/run tmpfs tmpfs"} << QStringList{};
}

void DisplayMusicTest::realVolumes()
{
    QFETCH(QStringList, mounts);
    QFETCH(QStringList, roots);
    std::vector<MountedVolume> mounted;
    for (const QString& m : mounts) {
        // Each row is split on single blanks into root, device and type; the device and type are
        // passed as UTF-8 bytes.
        const QStringList f = m.split(QLatin1Char(' '));
        mounted.push_back({f[0], f[1].toUtf8(), f[2].toUtf8()});
    }
    QCOMPARE(RealVolumeRoots(mounted), roots);
}

// This machine: every volume listed has some size, and none is a memory file system of a few kB.
void DisplayMusicTest::machineVolumesAreReal()
{
    // This check reads the real mounts, so it depends on the machine running the test; it only
    // requires "/" and a size above 1 MiB for each root.
    const QStringList roots = MachineVolumes();
    QVERIFY(roots.contains(QStringLiteral("/")));
    for (const QString& root : roots) {
        const QStorageInfo v(root);
        QVERIFY2(v.fileSystemType() != "tmpfs" && v.fileSystemType() != "proc", qPrintable(root));
        QVERIFY2(MachineDiskSpace(root).total > 1024 * 1024, qPrintable(root));
    }
}

// The programs speak Italian (their default locale): the window groups digits with points.
void DisplayMusicTest::spaceInItalianGroups()
{
    MusicFixture f(withMusic());
    // The locale is switched before the window is built, because the sizes are formatted as the
    // window loads.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    Assistenza w(f.program, nullptr, volumes({"/", "/data"}));
    const QStringList shown{w.Label1[17]->text(), w.Label1[19]->text(), w.Label1[21]->text()};
    // A screenshot of a window over the real volumes is taken only when a shots folder is
    // configured; the compare below uses the fixed volumes.
    if (!testsupport::shotsFolder().isEmpty()) {
        Assistenza real(f.program, nullptr);   // this machine's volumes
        real.show();
        QVERIFY(!testsupport::shot(&real, QStringLiteral("assistenza")).isNull());
    }
    // C is restored before the compare, so a failure cannot leave the Italian locale for later
    // tests.
    QLocale::setDefault(QLocale::c());
    // Index 1 ("/data") is the selected volume: total 2,000,000,014, available 500,000,000, and
    // used = total − free = 2,000,000,014 − 600,000,000 = 1,400,000,014.
    QCOMPARE(shown, (QStringList{"2.000.000.014", "500.000.000", "1.400.000.014"}));
}

void DisplayMusicTest::bytesText_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    const QLocale it(QLocale::Italian, QLocale::Italy);
    QTest::newRow("zero") << it << qint64(0) << "0";
    QTest::newRow("three digits") << it << qint64(999) << "999";
    QTest::newRow("italian groups") << it << qint64(1234567890) << "1.234.567.890";
    QTest::newRow("beyond 32 bits") << it << qint64(4000000000000LL) << "4.000.000.000.000";
    QTest::newRow("C groups") << QLocale::c() << qint64(1234567) << "1,234,567";
}

void DisplayMusicTest::bytesText()
{
    QFETCH(QLocale, locale);
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    // BytesText groups digits by the default locale, so the row's locale is set just around the
    // call and C is restored before the compare.
    QLocale::setDefault(locale);
    const QString got = BytesText(bytes);
    QLocale::setDefault(QLocale::c());
    QCOMPARE(got, text);
}

void DisplayMusicTest::informationFromTheMenu()
{
    MusicFixture f(withMusic());
    f.clock.advanceMs(125 * 60000);
    FEbis& d = f.startDesk();
    QPointer<Assistenza> seen;
    QStringList facts;
    // The responder runs while the modal window is shown. It reads the labels in the order 1, 3,
    // 5, 8, 11, 12, 14, 17, 19, 21, 30 and then the combo box, so facts[k] maps back to those
    // indices, and it closes the window with F12.
    f.dialogs.modalResponders.push_back([&](QDialog* w) {
        seen = qobject_cast<Assistenza*>(w);
        QVERIFY(seen);
        QVERIFY(w->isModal());
        for (int i : {1, 3, 5, 8, 11, 12, 14, 17, 19, 21, 30})
            facts << seen->Label1[size_t(i)]->text();
        facts << seen->Combo1->currentText();
        QTest::keyClick(w, Qt::Key_F12);
    });
    // "About" > "Informazioni".
    QCOMPARE(d.Z2->text(), QStringLiteral("Informazioni"));
    d.Z2->trigger();
    QCOMPARE(f.dialogs.count(QStringLiteral("modal")), 1);
    QCOMPARE(f.dialogs.shown.back().windowName, QStringLiteral("Assistenza"));
    // The QPointer turning null proves the window is deleted once its showing ends.
    QVERIFY(seen.isNull());   // loaded for the showing, gone after it
    QCOMPARE(facts.size(), 12);

    // The facts of this machine.
    QCOMPARE(facts[0], OsVersionCaption(MachineOsVersion()));
    QVERIFY(facts[0].startsWith(QSysInfo::prettyProductName()));
    QCOMPARE(facts[1], f.folder());
    const ProgramVersion v = ProgramVersion::current();
    QCOMPARE(facts[2], ProgramVersionText(v.major, v.minor, v.revision));
    QVERIFY(!v.comments.isEmpty());
    QCOMPARE(facts[10], v.comments);
    QCOMPARE(facts[3], QStringLiteral(" Alle ore  11:35   2 ore  e  5 minuti "));
    const QSize screen = QGuiApplication::primaryScreen()->size();
    QCOMPARE(facts[4], QStringLiteral("%1 * %2").arg(screen.width()).arg(screen.height()));
    QCOMPARE(facts[5], QStringLiteral("2.0.0"));
    QCOMPARE(facts[6], QStringLiteral("12/12/2026"));
    const QStringList roots = MachineVolumes();
    QVERIFY(!roots.isEmpty());
    // The selected volume is the second root when there is more than one, otherwise the first.
    QCOMPARE(facts[11], roots.value(roots.size() > 1 ? 1 : 0));
    const DiskSpace space = MachineDiskSpace(facts[11]);
    QCOMPARE(facts[7], BytesText(space.total));
    // The used space of a live disk moves while the test runs (other programs write): within 5%.
    const qint64 used = QString(facts[9]).remove(QLatin1Char(',')).toLongLong();
    QVERIFY(std::llabs(used - (space.total - space.free)) <= space.total / 20);
}

void DisplayMusicTest::informationRowsFromTheDatabase()
{
    // The version row with Null fields, with no row, without the table: the window still opens.
    for (int variant = 0; variant < 4; ++variant) {
        MusicSettings s = withMusic();
        if (variant == 0)
            s.version = std::pair<QVariant, QVariant>(QVariant(), QStringLiteral("01/02/2026"));
        else if (variant == 1)
            s.version = std::pair<QVariant, QVariant>(QStringLiteral("3.1"), QVariant());
        else if (variant == 2)
            s.version.reset();
        else
            s.versionTable = false;
        MusicFixture f(s);
        Assistenza w(f.program, nullptr, volumes({"/"}));
        const QStringList expected[4] = {{"", "01/02/2026"}, {"3.1", ""}, {"", ""}, {"", ""}};
        QCOMPARE((QStringList{w.Label1[12]->text(), w.Label1[14]->text()}), expected[variant]);
        QCOMPARE(w.Label1[3]->text(), f.folder());
    }
}

void DisplayMusicTest::volumesList_data()
{
    QTest::addColumn<QStringList>("roots");
    QTest::addColumn<int>("selected");
    QStringList many;
    for (int i = 0; i < 40; ++i)
        many << QStringLiteral("/media/volume-with-a-long-name-%1").arg(i);
    // The selected entry is the second when there are two or more roots, the first when there is
    // only one, and -1 when there is none.
    QTest::newRow("none") << QStringList{} << -1;
    QTest::newRow("one only") << QStringList{"/"} << 0;
    QTest::newRow("two") << QStringList{"/", "/home"} << 1;
    QTest::newRow("drive letters") << QStringList{"C:\\", "D:\\"} << 1;
    // Forty long names check that a long list is still filled in order and that the second entry
    // is still selected.
    QTest::newRow("forty") << many << 1;
}

void DisplayMusicTest::volumesList()
{
    QFETCH(QStringList, roots);
    QFETCH(int, selected);
    MusicFixture f(withMusic());
    QStringList asked;
    Assistenza w(f.program, nullptr, volumes(roots, &asked));
    QCOMPARE(w.Combo1->count(), int(roots.size()));
    for (int i = 0; i < roots.size(); ++i)
        QCOMPARE(w.Combo1->itemText(i), roots[i]);
    QCOMPARE(w.Combo1->currentIndex(), selected);
    // n = selected + 1 matches the (i + 1) factor in volumes(): with selected 1, the total is 2 ×
    // 1,000,000,007 = 2,000,000,014.
    const qint64 n = selected + 1;
    if (selected < 0) {
        // With no selection the disk-space reader is never called and all three sizes show "0".
        QVERIFY(asked.isEmpty());
        QCOMPARE(w.Label1[17]->text(), QStringLiteral("0"));
        QCOMPARE(w.Label1[19]->text(), QStringLiteral("0"));
        QCOMPARE(w.Label1[21]->text(), QStringLiteral("0"));
        return;
    }
    QVERIFY(!asked.isEmpty());
    for (const QString& r : asked)
        QCOMPARE(r, roots[selected]);
    QCOMPARE(w.Label1[17]->text(), BytesText(n * 1000000007LL));
    QCOMPARE(w.Label1[19]->text(), BytesText(n * 250000000LL));
    QCOMPARE(w.Label1[21]->text(), BytesText(n * 1000000007LL - n * 300000000LL));

    // Stepping through every entry shows that entry's space.
    for (int i = 0; i < roots.size(); ++i) {
        // Setting the index that is already current sends no change in QComboBox, but for that
        // entry asked already ends with its root.
        w.Combo1->setCurrentIndex(i);
        QCOMPARE(asked.last(), roots[i]);
        QCOMPARE(w.Label1[17]->text(), BytesText((i + 1) * 1000000007LL));
    }
}

void DisplayMusicTest::choosingAVolumeReadsItsSpace()
{
    MusicFixture f(withMusic());
    QStringList asked;
    AssistenzaSources s = volumes({"/", "/data", "/gone"}, &asked);
    // "/gone" cannot be read.
    auto inner = s.diskSpace;
    // The wrapper answers "/gone" itself, before the inner reader is called, so that root is never
    // added to asked and the window shows zeros.
    s.diskSpace = [inner](const QString& root) { return root == QLatin1String("/gone") ? DiskSpace{} : inner(root); };
    Assistenza w(f.program, nullptr, s);
    w.show();
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("/data"));
    QCOMPARE(w.Label1[17]->text(), QStringLiteral("2,000,000,014"));
    QCOMPARE(w.Label1[19]->text(), QStringLiteral("500,000,000"));
    QCOMPARE(w.Label1[21]->text(), QStringLiteral("1,400,000,014"));
    // The arrow keys move through the list; each move reads the space again.
    w.Combo1->setFocus();
    // Down moves from "/data" to "/gone", and the change reads the space again; the window must
    // stay open.
    QTest::keyClick(w.Combo1, Qt::Key_Down);
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("/gone"));
    QCOMPARE(w.Label1[17]->text(), QStringLiteral("0"));
    QCOMPARE(w.Label1[19]->text(), QStringLiteral("0"));
    QCOMPARE(w.Label1[21]->text(), QStringLiteral("0"));
    QVERIFY(w.isVisible());
}

void DisplayMusicTest::onlyF12Closes()
{
    MusicFixture f(withMusic());
    Assistenza w(f.program, nullptr, volumes({"/", "/home"}));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Each key is sent both to the window and to the combo box, and none of them closes the
    // window; Escape is included, which QDialog would otherwise treat as closing.
    for (Qt::Key k : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_F11, Qt::Key_Space, Qt::Key_A}) {
        QTest::keyClick(&w, k);
        QTest::keyClick(w.Combo1, k);
        QVERIFY2(w.isVisible(), qPrintable(QKeySequence(k).toString()));
    }
    // F12 closes it, whichever control holds the focus.
    QTest::keyClick(w.Combo1, Qt::Key_F12);
    QVERIFY(!w.isVisible());
    // Closing with F12 leaves the result as Rejected.
    QCOMPARE(w.result(), int(QDialog::Rejected));
    Assistenza w2(f.program, nullptr, volumes({"/"}));
    w2.show();
    // A second window checks F12 sent to the window itself rather than to the combo box.
    QTest::keyClick(&w2, Qt::Key_F12);
    QVERIFY(!w2.isVisible());
}

void DisplayMusicTest::typingIntoTheVolumeListIsDiscarded()
{
    MusicFixture f(withMusic());
    Assistenza w(f.program, nullptr, volumes({"alpha", "beta", "gamma", "gemini"}));
    w.show();
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("beta"));
    w.Combo1->setFocus();
    // Typed letters must not search the list: after "gam" and "a" the selection is still "beta",
    // although "gamma" would match.
    QTest::keyClicks(w.Combo1, QStringLiteral("gam"));
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("beta"));
    QTest::keyClicks(w.Combo1, QStringLiteral("a"));
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("beta"));
    QVERIFY(!w.Combo1->isEditable());
    int key = 'x';
    // The handler takes the key by reference and sets it to 0, so the key is thrown away.
    w.Combo1_KeyPress(key);
    QCOMPARE(key, 0);
}

// ---- version window ---------------------------------------------------------------------------

void DisplayMusicTest::versionWindow_data()
{
    // In kind 1 the row is removed and in kind 2 the table, so numero and data are ignored there.
    QTest::addColumn<int>("kind");      // 0 row, 1 no row, 2 no table
    QTest::addColumn<QVariant>("numero");
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<QString>("line");
    // The line is numero, two blanks and data; a Null field becomes empty text, so both Null gives
    // just the two blanks.
    QTest::newRow("A and B") << 0 << QVariant("A") << QVariant("B") << "A  B";
    QTest::newRow("shipped row") << 0 << QVariant("2.0.0") << QVariant("12/12/2026") << "2.0.0  12/12/2026";
    QTest::newRow("Null numero") << 0 << QVariant() << QVariant("B") << "  B";
    QTest::newRow("Null data") << 0 << QVariant("A") << QVariant() << "A  ";
    QTest::newRow("both Null") << 0 << QVariant() << QVariant() << "  ";
    QTest::newRow("no row") << 1 << QVariant() << QVariant() << "  ";
    QTest::newRow("no table") << 2 << QVariant() << QVariant() << "  ";
}

void DisplayMusicTest::versionWindow()
{
    QFETCH(int, kind);
    QFETCH(QVariant, numero);
    QFETCH(QVariant, data);
    QFETCH(QString, line);
    MusicSettings s = withMusic();
    s.version = std::pair<QVariant, QVariant>(numero, data);
    if (kind == 1)
        s.version.reset();
    if (kind == 2)
        s.versionTable = false;
    MusicFixture f(s);
    VersioneCodice w(f.program);
    QCOMPARE(w.Label2->text(), line);
    QCOMPARE(w.Label1[0]->text(), QStringLiteral("Versione del Programma"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Versione del programma"));
}

void DisplayMusicTest::versionWindowFromTheMenu()
{
    MusicSettings s = withMusic();
    s.version = std::pair<QVariant, QVariant>(QStringLiteral("7.3"), QStringLiteral("01/03/2026"));
    MusicFixture f(s);
    FEbis& d = f.startDesk();
    bool closedByButton = false;
    // The responder clicks "C&hiudi" (the & marks the mnemonic letter) while the modal window is
    // shown, and records whether that hid it.
    f.dialogs.modalResponders.push_back([&](QDialog* w) {
        auto* v = qobject_cast<VersioneCodice*>(w);
        QVERIFY(v);
        QCOMPARE(v->ctButton2[0]->text(), QStringLiteral("C&hiudi"));
        QTest::mouseClick(v->ctButton2[0], Qt::LeftButton);
        closedByButton = !w->isVisible();
    });
    QCOMPARE(d.Z97->text(), QStringLiteral("Versione Programma"));
    d.Z97->trigger();
    QVERIFY(closedByButton);
    QCOMPARE(f.dialogs.shown.back().windowName, QStringLiteral("VersioneCodice"));
    // The recorded texts show that the menu-opened window read the version row set above.
    QVERIFY(f.dialogs.shown.back().texts.contains(QStringLiteral("7.3  01/03/2026")));
    QVERIFY(f.dialogs.shown.back().texts.contains(QStringLiteral("Versione del Programma")));
}

QUEVORA_TEST(DisplayMusicTest)
// The windows are drawn in the fonts the programs use.
QUEVORA_TEST_PROGRAM({.designFonts = true})
#include "DisplayMusicTest.moc"
