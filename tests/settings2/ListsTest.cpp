// The operators and radio windows, the weather window and the playlist windows of Quevset2.
#include "Quevset2Fixture.h"
#include "support/Files.h"
#include "settings_data/NamedRows.h"
#include "support/NameLists.h"
#include "support/Shots.h"
#include "support/SqliteFile.h"
#include "support/TestMain.h"

#include "settings2/NameWindows.h"
#include "settings_common/FileLists.h"
#include "settings_common/Form3.h"
#include "settings_common/NamedEntry.h"
#include "settings_common/PlaylistWindow.h"
#include "settings_common/SalvaNuovoIM.h"
#include "platform/dao/RecordsetModel.h"
#include <QFile>
#include <QFileInfo>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <memory>

using namespace quevset2;
using testsupport::Quevset2Fixture;

namespace {
// The table name is joined into the SQL text, so only fixed names belong here. COUNT(*) always
// returns one row, which means the invalid value of an empty result never reaches toInt.
int countRows(const Quevset2Fixture& s, const QString& table)
{
    return s.value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

// Clicks the centre of the row's first cell in the grid's viewport, so the row is chosen through
// real mouse handling. The row must exist in the model for the click to land on a cell.
void clickRow(NameWindow& w, int row)
{
    const QPoint cell = w.grid->visualRect(w.grid->model()->index(row, 0)).center();
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, cell);
}

// Both window kinds are returned through the NameWindow base, so one test body serves operators
// and radio stations. The window is shown before it is returned, so later clicks and typing reach
// a visible widget.
std::unique_ptr<NameWindow> openNameWindow(Quevset2Fixture& s, bool operators)
{
    std::unique_ptr<NameWindow> w;
    if (operators)
        w = std::make_unique<GestioneUtenti>(s.program);
    else
        w = std::make_unique<GestioneRadio>(s.program);
    w->show();
    return w;
}
}  // namespace

// Each slot builds its own Quevset2Fixture, so every case starts from a fresh copy of the database
// and an empty message list.
class ListsTest : public QObject {
    Q_OBJECT
private slots:
    // ---- operators and radio stations ----

    void operatorNamesAreUniqueExactlyAndWithoutCase_data()
    {
        // "Marco Rossi" already exists in the stored rows. The rows show that duplicates are
        // matched exactly but without regard to case: * and ? are not treated as patterns, an
        // apostrophe is taken literally, and a longer name is a new entry.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::newRow("same") << QStringLiteral("Marco Rossi") << true;
        QTest::newRow("other case") << QStringLiteral("mARCO rOSSI") << true;
        QTest::newRow("star is no pattern") << QStringLiteral("M*") << false;
        QTest::newRow("question mark is no pattern") << QStringLiteral("Marco Ross?") << false;
        QTest::newRow("apostrophe") << QStringLiteral("D'Amico Luca") << false;
        QTest::newRow("longer") << QStringLiteral("Marco Rossi Jr") << false;
    }
    void operatorNamesAreUniqueExactlyAndWithoutCase()
    {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        Quevset2Fixture s;
        GestioneUtenti w(s.program);
        const int before = countRows(s, QStringLiteral("Utenti"));
        // Button 3 is "&Nuovo". It opens the entry with tab 0 disabled and Text3 set to "nuovo".
        w.ctButton2_Click(3);
        QVERIFY(w.entryShown());
        QVERIFY(!w.TC1->isTabEnabled(0));
        QCOMPARE(w.Text3->text(), QStringLiteral("nuovo"));
        w.nameBox()->setText(typed);
        // CBT_Click(1) confirms the entry. On success it adds exactly one row; on refusal it shows
        // the duplicate message and leaves the row count unchanged.
        w.CBT_Click(1);
        QCOMPARE(countRows(s, QStringLiteral("Utenti")), refused ? before : before + 1);
        QCOMPARE(s.messages(), refused ? QStringList{"Voce già presente in archivio !"} : QStringList{});
        // A refused entry stays as typed, on the entry tab.
        QCOMPARE(w.entryShown(), refused);
        // On success the entry closes and the name box is cleared. On refusal the typed text stays
        // in the box.
        QCOMPARE(w.nameBox()->text(), refused ? typed : QString());
        // Looks the name up with a bound parameter and expects exactly one row, so an apostrophe
        // or wildcard character must be stored exactly as typed.
        if (!refused)
            QCOMPARE(s.value(QStringLiteral("SELECT COUNT(*) FROM Utenti WHERE nominativo = ?"), {typed}).toInt(), 1);
    }

    // A change may keep its own name in another case without counting as a duplicate of itself. It
    // is refused only when the new name matches a different row.
    void operatorChangeKeepsItsOwnNameOnly()
    {
        Quevset2Fixture s;
        GestioneUtenti w(s.program);
        QVERIFY(!w.Data1->isEmpty());
        w.Data1->setCurrentRow(0);
        const QString first = w.Data1->currentName();
        // Choosing a row in the grid starts its change directly, with Text3 set to "modifica" and
        // the stored name filled in.
        w.grid_RowChosen();   // a chosen row starts its change
        QCOMPARE(w.Text3->text(), QStringLiteral("modifica"));
        QCOMPARE(w.nameBox()->text(), first);
        w.nameBox()->setText(first.toUpper());
        w.secondBox()->setText(QStringLiteral("/foto/a.jpg"));
        w.CBT_Click(1);
        QVERIFY(s.messages().isEmpty());
        // The row is looked up by its upper-case name, so the new spelling is checked together
        // with the new photo path.
        QCOMPARE(s.value(QStringLiteral("SELECT percorsofoto FROM Utenti WHERE nominativo = ?"), {first.toUpper()}).toString(),
                 QStringLiteral("/foto/a.jpg"));
        // Changing it to another row's name is refused.
        w.Data1->setCurrentRow(0);
        // Button 1 starts a change of the current row. "Giulia Bianchi" is another row in the
        // copied file, so confirming it is refused.
        w.ctButton2_Click(1);
        w.nameBox()->setText(QStringLiteral("Giulia Bianchi"));
        w.CBT_Click(1);
        QCOMPARE(s.messages(), QStringList{"Voce già presente in archivio !"});
        // "Ann&ulla" drops the entry and goes back to the list.
        w.CBT_Click(0);
        QVERIFY(!w.entryShown());
        // Cancelling clears the mode label as well as hiding the entry.
        QVERIFY(w.Text3->text().isEmpty());
        testsupport::shot(&w, QStringLiteral("quevset2-GestioneUtenti"), testsupport::Grab::ShownFirst);
    }

    void deleteAsksAndEmptyTableDoesNothing()
    {
        Quevset2Fixture s;
        GestioneRadio w(s.program);
        const int before = countRows(s, QStringLiteral("Radio"));
        // No responder is queued, so the question is not confirmed and no row is deleted. The
        // question is still recorded, which is why it appears twice in the list below.
        w.ctButton2_Click(2);   // "C&hiudi" to the question
        QCOMPARE(countRows(s, QStringLiteral("Radio")), before);
        s.confirmNextMessage();
        w.ctButton2_Click(2);
        // Messages accumulate over the whole test: two questions, then one "Voce cancellata !"
        // after the confirmed delete.
        QCOMPARE(countRows(s, QStringLiteral("Radio")), before - 1);
        QCOMPARE(s.messages(), (QStringList{"Cancello voce selezionata ?", "Cancello voce selezionata ?", "Voce cancellata !"}));
        s.exec(QStringLiteral("DELETE FROM Radio"));
        // A window opened on the now empty table has no current row. "&Modifica" and "&Cancella"
        // then neither open the entry nor add a message, so the count stays at 3.
        GestioneRadio empty(s.program);
        empty.ctButton2_Click(1);
        empty.ctButton2_Click(2);
        QVERIFY(!empty.entryShown());
        QCOMPARE(s.messages().size(), 3);
        empty.ctButton2_Click(3);   // "&Nuovo" works on an empty table
        QVERIFY(empty.entryShown());
    }

    // Confirming is checked in three steps. With both fields empty it asks for the name; with only
    // the name it asks for the address; with both it saves. Exactly one row is added.
    void radioNeedsNameAndAddress()
    {
        Quevset2Fixture s;
        GestioneRadio w(s.program);
        const int before = countRows(s, QStringLiteral("Radio"));
        w.ctButton2_Click(3);
        w.CBT_Click(1);
        w.nameBox()->setText(QStringLiteral("Radio Quevora"));
        w.CBT_Click(1);
        w.secondBox()->setText(QStringLiteral("http://radio.example/stream"));
        w.CBT_Click(1);
        QCOMPARE(s.messages(), (QStringList{"Inserire i dati Utente prima di salvare !",
                                            "Inserire il percorso prima di salvare !"}));
        QCOMPARE(countRows(s, QStringLiteral("Radio")), before + 1);
        testsupport::shot(&w, QStringLiteral("quevset2-GestioneRadio"), testsupport::Grab::ShownFirst);
    }

    // Another program replaces QV2.mdb while the window is open (a copy changed and renamed over
    // it, as `cp`, `sqlite3` and `mv` do; its new row sorts first, so the row chosen is no longer
    // at its place): "&Nuovo", "&Modifica" and "&Cancella" write into the file now on disk, say
    // nothing but what they always say, and the list then shows that file.
    void listsWriteIntoAFileReplacedOnDisk_data()
    {
        QTest::addColumn<bool>("operators");
        QTest::addColumn<QString>("change");
        for (bool operators : {true, false})
            for (const char* change : {"new", "change", "delete"})
                QTest::addRow("%s, %s", operators ? "GestioneUtenti" : "GestioneRadio", change) << operators << change;
    }
    // Both windows are tested with each of "&Nuovo", "&Modifica" and "&Cancella".
    void listsWriteIntoAFileReplacedOnDisk()
    {
        QFETCH(bool, operators);
        QFETCH(QString, change);
        Quevset2Fixture s;
        const settings::NamedTable& table = operators ? settings::kOperatorTable : settings::kRadioTable;
        std::unique_ptr<NameWindow> w = openNameWindow(s, operators);
        // Row 1 is chosen so that, once a new row is placed first on disk, the window's remembered
        // position points at a different row. The QCOMPARE first checks that the grid order
        // matches the stored order.
        clickRow(*w, 1);
        const QString chosen = w->Data1->currentName();
        QCOMPARE(chosen, testsupport::storedNames(s.database(), table).at(1));

        // The replacement file carries a new first row with the name of the other program, which
        // the QCOMPARE confirms.
        const QStringList replaced = testsupport::replaceAddingFirstRow(s.database(), table);
        QCOMPARE(replaced.first(), QLatin1String(testsupport::kOtherProgramsName));

        if (change == QLatin1String("delete")) {
            s.confirmNextMessage();
            QTest::mouseClick(w->ctButton2[2], Qt::LeftButton);
            // The delete must ask and report exactly as it does on an unchanged file, with no
            // extra error message.
            QCOMPARE(s.messages(), (QStringList{"Cancello voce selezionata ?", "Voce cancellata !"}));
        } else {
            // Button 3 is "&Nuovo" and button 1 is "&Modifica". The boxes are cleared and filled
            // with real key events, so the window's own input handling is used.
            QTest::mouseClick(w->ctButton2[change == QLatin1String("new") ? 3 : 1], Qt::LeftButton);
            QVERIFY(w->entryShown());
            w->nameBox()->clear();
            QTest::keyClicks(w->nameBox(), QStringLiteral("Zeno Nuovo"));
            w->secondBox()->clear();
            QTest::keyClicks(w->secondBox(), QStringLiteral("http://zeno/"));
            QTest::mouseClick(w->CBT[1], Qt::LeftButton);
            // An empty message list shows that the save was not refused, for example as a
            // duplicate of a stale entry in the list.
            QCOMPARE(s.messages(), QStringList{});
            QVERIFY(!w->entryShown());
            QCOMPARE(testsupport::storedSecond(s.database(), table, QStringLiteral("Zeno Nuovo")),
                     QStringLiteral("http://zeno/"));
        }
        // The other program's row is kept, and the list shows the file as it now is.
        const QString wrong = testsupport::wrongAfterChange(s.database(), table, *w->grid->model(), replaced, change, chosen,
                                                            QStringLiteral("Zeno Nuovo"));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // A file or a folder that is truly read-only is said so: "&Conferma" of a new entry on a file
    // made read-only, or in a folder made read-only, while the window was open.
    void readOnlyFileOrFolderIsSaid_data() { testsupport::ReadOnlyDatabase::addRows(); }
    // The data rows decide, through `folder`, whether the file itself or the folder that holds it
    // is made read-only.
    void readOnlyFileOrFolderIsSaid()
    {
        QFETCH(bool, folder);
        Quevset2Fixture s;
        std::unique_ptr<NameWindow> w = openNameWindow(s, true);
        // The bytes are taken before anything is typed and compared at the end, to show that the
        // file was not touched.
        const QByteArray before = testsupport::bytesOf(s.database());
        QTest::mouseClick(w->ctButton2[3], Qt::LeftButton);
        QTest::keyClicks(w->nameBox(), QStringLiteral("Zeno Nuovo"));
        {
            // The read-only guard exists only for the confirm click, so typing before it and the
            // checks after it run outside it.
            const testsupport::ReadOnlyDatabase readOnly(s.database(), folder);
            QTest::mouseClick(w->CBT[1], Qt::LeftButton);
        }
        QCOMPARE(s.messages().size(), 1);
        const QString said = s.messages().first();
        // Only the fixed opening of the message is checked. Whatever follows the last " / " is
        // free to vary.
        QVERIFY2(said.startsWith(QStringLiteral("Archivio QV2.mdb di sola lettura ! / Impostazione non salvata. / ")),
                 qPrintable(said));
        QVERIFY(w->entryShown());   // the entry stays for another try
        QVERIFY(testsupport::bytesOf(s.database()) == before);
    }

    // ---- weather ----

    void weatherCodeDigitsOnly_data()
    {
        // A six-digit town code is saved. "0000" is refused even though it is all digits, and any
        // trailing letters or query text are refused.
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("saved");
        QTest::newRow("town") << QStringLiteral("015146") << true;
        QTest::newRow("0000") << QStringLiteral("0000") << false;
        QTest::newRow("query injected") << QStringLiteral("015146&type=x") << false;
        QTest::newRow("letters after") << QStringLiteral("12ab") << false;
    }
    void weatherCodeDigitsOnly()
    {
        QFETCH(QString, code);
        QFETCH(bool, saved);
        Quevset2Fixture s;
        settings_common::Form3 w(s.program);
        w.FE1->setText(code);
        // CBT_Click(2) saves the weather settings.
        w.CBT_Click(2);
        const QVariant stored = s.value(QStringLiteral("SELECT meteo FROM Configurazione"));
        if (saved) {
            // The stored address is the prefix, then the code, then the fixed query. For "015146"
            // that is kWeatherAddressPrefix + "015146" + kWeatherAddressQuery.
            QCOMPARE(stored.toString(), settings_common::kWeatherAddressPrefix + code + settings_common::kWeatherAddressQuery);
            QCOMPARE(s.value(QStringLiteral("SELECT MeteoCode FROM Configurazione")).toString(), code);
            QCOMPARE(s.messages(), QStringList{"Impostazioni Meteo aggiornate !"});
        } else {
            // A refused code leaves meteo Null in the copied file. No message is checked on this
            // path.
            QVERIFY(stored.isNull());
        }
    }

    // "Ve" matches two towns in either case. Characters that act as patterns in LIKE or other
    // matching (*, %, _, brackets) and a lone apostrophe match nothing, so the typed text is used
    // literally.
    void townSearchIsBoundAndEscaped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("rows");
        QTest::newRow("prefix") << QStringLiteral("Ve") << 2;
        QTest::newRow("lower case") << QStringLiteral("ve") << 2;
        QTest::newRow("star") << QStringLiteral("*") << 0;
        QTest::newRow("percent") << QStringLiteral("%") << 0;
        QTest::newRow("underscore") << QStringLiteral("_erona") << 0;
        QTest::newRow("apostrophe") << QStringLiteral("'") << 0;
        QTest::newRow("bracket") << QStringLiteral("[V]") << 0;
    }
    void townSearchIsBoundAndEscaped()
    {
        QFETCH(QString, typed);
        QFETCH(int, rows);
        Quevset2Fixture s;
        settings_common::Form3 w(s.program);
        // More than two rows to begin with shows that the filter really narrows the list.
        const int all = w.TownModel->rowCount();
        QVERIFY(all > 2);
        // Setting the text filters the model at once, with no button pressed. An empty message
        // list shows that no pattern text raised an SQL error.
        w.Text4->setText(typed);
        QCOMPARE(w.TownModel->rowCount(), rows);
        QVERIFY(s.messages().isEmpty());
        w.Text4->clear();
        QCOMPARE(w.TownModel->rowCount(), all);
    }

    // ---- playlists ----

    void upperCaseExtensionLoadsSavesAndIsDefault()
    {
        Quevset2Fixture s;
        s.put(QStringLiteral("CODA.QVI"), "C:\\a.jpg\r\n\r\nC:\\b.jpg\r\n");
        settings_common::ImpostaFoto w(s.program);
        // The upper-case .QVI file is found as the active playlist. Its blank middle line is kept
        // as an entry.
        QCOMPARE(w.activePlaylist(), s.file(QStringLiteral("CODA.QVI")));
        QCOMPARE(w.entries(), (QStringList{"C:\\a.jpg", "", "C:\\b.jpg"}));
        w.List2->setCurrentRow(1);
        // Removes entry 1, the blank one. The save then writes two CRLF-terminated lines into the
        // same file.
        w.Command2_Click();   // the empty entry out
        w.Command6_Click();   // saved into the same file, with no second extension
        QCOMPARE(s.bytes(QStringLiteral("CODA.QVI")), QByteArray("C:\\a.jpg\r\nC:\\b.jpg\r\n"));
        // The existing extension is accepted as it stands, so no ".qvi" is added a second time.
        QVERIFY(!QFile::exists(s.file(QStringLiteral("CODA.QVI.qvi"))));
        w.Text1->setText(QStringLiteral("4000"));
        // Command89_Click makes this playlist the default and stores the full path together with
        // the time typed in Text1.
        w.Command89_Click();
        QCOMPARE(s.value(QStringLiteral("SELECT playlistFoto FROM Configurazione")).toString(), s.file(QStringLiteral("CODA.QVI")));
        QCOMPARE(s.value(QStringLiteral("SELECT tempo FROM Configurazione")).toInt(), 4000);
        testsupport::shot(&w, QStringLiteral("quevset2-ImpostaFoto"), testsupport::Grab::ShownFirst);
    }

    void slideshowTimeAtLeastOne_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        // "0" and an empty box leave tempo at 8000, and the single message shown is not the
        // confirmation. "1" is the smallest value that is stored.
        QTest::newRow("0") << QStringLiteral("0") << 8000;
        QTest::newRow("empty") << QString() << 8000;
        QTest::newRow("1") << QStringLiteral("1") << 1;
    }
    void slideshowTimeAtLeastOne()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        Quevset2Fixture s;
        s.put(QStringLiteral("demo.qvi"), "C:\\a.jpg\r\n");
        settings_common::ImpostaFoto w(s.program);
        w.Text1->setText(typed);
        w.Command89_Click();
        QCOMPARE(s.value(QStringLiteral("SELECT tempo FROM Configurazione")).toInt(), stored);
        QCOMPARE(s.messages().size(), 1);
        QCOMPARE(s.messages().constFirst() == QLatin1String("PlayList impostata come predefinita !"), stored == 1);
    }

    void newPlaylistNameRefusedOrAsked_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("written");
        // A name with ".." or a separator is refused before anything is written. The existing
        // "DEMO" only gets the overwrite question; with no responder queued it is not confirmed,
        // so DEMO.qvv keeps its old bytes.
        QTest::newRow("up a folder") << QStringLiteral("..") << QStringLiteral("Nome del file non valido !") << QString();
        QTest::newRow("separator") << QStringLiteral("sub/x") << QStringLiteral("Nome del file non valido !") << QString();
        QTest::newRow("existing, kept") << QStringLiteral("DEMO") << QStringLiteral("File già presente ! / Lo sovrascrivo ?")
                                       << QString();
        // A video playlist gets the ".qvv" extension, and its single path is written as one
        // CRLF-terminated line.
        QTest::newRow("new") << QStringLiteral("SERA") << QString() << QStringLiteral("SERA.qvv");
    }
    void newPlaylistNameRefusedOrAsked()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, written);
        Quevset2Fixture s;
        s.put(QStringLiteral("DEMO.qvv"), "old\r\n");
        settings_common::SalvaNuovoIM d(s.program, records::PlaylistKind::Video, {QStringLiteral("/v/a.mp4")});
        d.FE->setText(typed);
        d.PushButton1_Click();
        QCOMPARE(s.messages(), message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(s.bytes(QStringLiteral("DEMO.qvv")), QByteArray("old\r\n"));
        QCOMPARE(d.savedName(), written);
        if (!written.isEmpty())
            QCOMPARE(s.bytes(written), QByteArray("/v/a.mp4\r\n"));
        // Nothing may appear as x.qvv in the parent of the program folder, so "sub/x" cannot be
        // used to write outside that folder.
        QVERIFY(!QFile::exists(QFileInfo(s.folder()).absolutePath() + QStringLiteral("/x.qvv")));
    }

    void typedNameBecomesCapitals()
    {
        Quevset2Fixture s;
        settings_common::SalvaNuovoIM d(s.program, records::PlaylistKind::Photo, {QStringLiteral("/f/a.jpg")});
        d.show();
        // Lower-case letters typed into the box become capitals and the separator is dropped. A
        // photo playlist then gets the ".qvi" extension.
        QTest::keyClicks(d.FE, QStringLiteral("abc/"));
        QCOMPARE(d.FE->text(), QStringLiteral("ABC"));
        d.PushButton1_Click();
        QCOMPARE(d.savedName(), QStringLiteral("ABC.qvi"));
    }
};

QUEVORA_TEST(ListsTest)

#include "ListsTest.moc"
