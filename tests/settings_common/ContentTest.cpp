// Scrolling text and MP3 folder of both generations; Quevset3's three panels and its TV-news page.
#include "settings_fixtures/ShippedFolderFixture.h"
#include "support/Generations.h"
#include "support/Messages.h"
#include "support/Shots.h"
#include "support/TestMain.h"

#include "settings3/panels/ContentPanels.h"
#include "settings_common/ContentSettings.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace settings_common;
using namespace testsupport;


namespace {
}  // namespace

class ContentTest : public QObject {
    Q_OBJECT
private slots:
    // Traced from the checks: start puts 30 blanks before the text, so "abc" gives 33 characters.
    // The text starts with "abc" after 30 ticks and is back at the start after 33, one step per
    // tick around its length.
    void scrollBuffer()
    {
        ScrollBuffer b;
        // Before any start, a tick gives an empty text.
        QCOMPARE(b.tick(), QString());   // empty stays empty
        b.start(QStringLiteral("abc"));
        const QString start = QString(30, u' ') + QStringLiteral("abc");
        QCOMPARE(b.text(), start);
        for (int i = 0; i < 29; ++i)
            b.tick();
        QVERIFY(!b.text().startsWith(u'a'));
        b.tick();   // the 30th
        QVERIFY(b.text().startsWith(QStringLiteral("abc")));
        b.tick();
        b.tick();
        QCOMPARE(b.tick(), start);   // the 33rd: back where it started
        // An empty start still gives 30 blanks, and a tick leaves them as they are.
        b.start(QString());
        QCOMPARE(b.text(), QString(30, u' '));
        QCOMPARE(b.tick(), QString(30, u' '));
    }

    // addGenerations adds the generation column, so the test runs once for each generation it
    // lists.
    void scrollingTextStored_data() { testsupport::addGenerations(); }
    void scrollingTextStored()
    {
        QFETCH(const settings::Generation*, generation);
        ShippedFolderFixture f(*generation);
        // The shipped database already holds a text that starts with "Benvenuti!".
        QVERIFY(LoadScrollingText(f.program).value_or(QString()).startsWith(QStringLiteral("Benvenuti!")));
        // Quotes, an apostrophe, brackets, a percent sign and an asterisk must all come back
        // exactly as written.
        const QString text = QStringLiteral("Oggi: sportello 3 chiuso; l'ufficio \"Anagrafe\" è al piano [1] - 100% *");
        QVERIFY(StoreScrollingText(f.program, text));
        QCOMPARE(value(f.database(), QStringLiteral("SELECT StringaScorrevole FROM Configurazione")), text);
        QCOMPARE(LoadScrollingText(f.program).value_or(QString()), text);
        // "00123" must be stored with the text type. A number would lose its leading zeros.
        StoreScrollingText(f.program, QStringLiteral("00123"));
        QCOMPARE(value(f.database(), QStringLiteral("SELECT typeof(StringaScorrevole) FROM Configurazione")), QStringLiteral("text"));
        StoreScrollingText(f.program, QString());
        // The value helper gives "<null>" for Null, as the music-folder test shows, so an empty
        // result here means an empty text, not Null.
        QCOMPARE(value(f.database(), QStringLiteral("SELECT StringaScorrevole FROM Configurazione")), QString());
        run(f.database(), QStringLiteral("UPDATE Configurazione SET StringaScorrevole = NULL"));
        QCOMPARE(LoadScrollingText(f.program).value_or(QStringLiteral("<none>")), QString());
    }

    void musicFolderStored_data() { testsupport::addGenerations(); }
    void musicFolderStored()
    {
        QFETCH(const settings::Generation*, generation);
        ShippedFolderFixture f(*generation);
        // The shipped cartellamp3 is Null and loads as an empty string.
        QCOMPARE(LoadMusicFolder(f.program).value_or(QStringLiteral("<none>")), QString());   // Null shows empty
        // Storing an empty folder is refused and leaves the Null in place.
        QVERIFY(!StoreMusicFolder(f.program, QString()));
        QCOMPARE(value(f.database(), QStringLiteral("SELECT cartellamp3 FROM Configurazione")), QStringLiteral("<null>"));
        // A folder name with an apostrophe and a space, stored and read back verbatim.
        const QString folder = f.path(QStringLiteral("Musica d'ambiente"));
        QVERIFY(StoreMusicFolder(f.program, folder));
        QCOMPARE(value(f.database(), QStringLiteral("SELECT cartellamp3 FROM Configurazione")), folder);
        QCOMPARE(LoadMusicFolder(f.program).value_or(QString()), folder);
    }

    void musicFolderPicker_data() { testsupport::addGenerations(); }
    void musicFolderPicker()
    {
        QFETCH(const settings::Generation*, generation);
        ShippedFolderFixture f(*generation);
        // A nullopt answer stands for a cancelled dialog, and PickMusicFolder then returns
        // nothing.
        f.dialogs.folderAnswers.push_back(std::nullopt);
        QVERIFY(!PickMusicFolder(f.program, f.dir.path(), nullptr));
        QCOMPARE(f.dialogs.shown.back().kind, QStringLiteral("folder"));
        QCOMPARE(f.dialogs.shown.back().message.title, QStringLiteral("Selezionare la cartella"));
        // The dialog opens at the given start folder. The start folder given below does not exist,
        // so it opens with an empty text instead.
        QCOMPARE(f.dialogs.shown.back().texts, QStringList{f.dir.path()});
        f.dialogs.folderAnswers.push_back(QStringLiteral("/srv/musica"));
        QCOMPARE(PickMusicFolder(f.program, QStringLiteral("/non/esiste"), nullptr).value_or(QString()),
                 QStringLiteral("/srv/musica"));
        QCOMPARE(f.dialogs.shown.back().texts, QStringList{QString()});
    }

    // A settings record that lost its row, or a database that is not there: told, nothing crashes,
    // nothing written.
    void damagedDatabase_data() { testsupport::addGenerations(); }
    void damagedDatabase()
    {
        QFETCH(const settings::Generation*, generation);
        ShippedFolderFixture f(*generation);
        // With Configurazione empty, both stores and the load fail, each with a message, and no
        // row is added.
        run(f.database(), QStringLiteral("DELETE FROM Configurazione"));
        QVERIFY(!StoreScrollingText(f.program, QStringLiteral("x")));
        QVERIFY(!StoreMusicFolder(f.program, QStringLiteral("/srv")));
        QVERIFY(!LoadScrollingText(f.program));
        QCOMPARE(msgForms(f.dialogs), 3);
        // The message names the settings file as settingsFile without its first character.
        const QString file = QString::fromLatin1(generation->settingsFile).mid(1);
        QCOMPARE(msgFormsWith(f.dialogs, QStringLiteral("Tabella Configurazione di %1 senza record !").arg(file)), 3);
        QCOMPARE(column(f.database(), QStringLiteral("SELECT count(*) FROM Configurazione")), QStringList{QStringLiteral("0")});
        // With the file removed, two more failing calls bring the messages to 5, and the file must
        // not be created again.
        QFile::remove(f.database());
        QVERIFY(!LoadMusicFolder(f.program));
        QVERIFY(!StoreMusicFolder(f.program, QStringLiteral("/srv")));
        QCOMPARE(msgForms(f.dialogs), 5);
        QVERIFY(!QFile::exists(f.database()));   // never created
    }

    // Quevset3's scrolling-text panel: shows the stored text, previews, saves without a message.
    void scrollingTextPanel()
    {
        ShippedFolderFixture f(settings::kGeneration3);
        quevset3::ScrollingTextBox panel(f.program);
        // The panel's object name carries its number, 6.
        QCOMPARE(panel.objectName(), QStringLiteral("BoxImpostazioni(6)"));
        panel.Open();
        QCOMPARE(panel.Testo->toPlainText(), LoadScrollingText(f.program).value_or(QString()));
        panel.Testo->setPlainText(QStringLiteral("abc"));
        // PushButton3 starts Timer1 at 150 ms. The test then calls Timer1_Timer by hand, so the
        // ticks happen without waiting.
        click(&panel, QStringLiteral("PushButton3"));
        QVERIFY(panel.Timer1->isActive());
        QCOMPARE(panel.Timer1->interval(), 150);
        for (int i = 0; i < 30; ++i)
            panel.Timer1_Timer();
        // After 30 ticks "abc" reaches the front, matching ScrollBuffer's 30 blanks.
        QVERIFY(panel.Text1->text().startsWith(QStringLiteral("abc")));
        click(&panel, QStringLiteral("salva6"));
        QCOMPARE(value(f.database(), QStringLiteral("SELECT StringaScorrevole FROM Configurazione")), QStringLiteral("abc"));
        // Saving through salva6 writes the text and shows no message.
        QCOMPARE(msgForms(f.dialogs), 0);
        // Reopening empties the buffer: the preview blanks at the next tick.
        panel.Open();
        panel.Timer1_Timer();
        QCOMPARE(panel.Text1->text(), QString());
        panel.show();
        panel.Testo->setPlainText(QStringLiteral("Benvenuti allo sportello!"));
        panel.PushButton3_Click();
        // Ten ticks leave the preview part-way through the scroll for the screenshot.
        for (int i = 0; i < 10; ++i)
            panel.Timer1_Timer();
        shot(&panel, QStringLiteral("BoxImpostazioni6-testo-scorrevole"));
    }

    void musicPanel()
    {
        ShippedFolderFixture f(settings::kGeneration3);
        quevset3::MusicFolderBox panel(f.program);
        panel.Open();
        // The shipped Null shows as an empty box.
        QCOMPARE(panel.FE1->text(), QString());
        // Saving an empty box neither writes nor shows a message.
        click(&panel, QStringLiteral("Salva5"));   // empty: nothing, no message
        QCOMPARE(value(f.database(), QStringLiteral("SELECT cartellamp3 FROM Configurazione")), QStringLiteral("<null>"));
        QCOMPARE(msgForms(f.dialogs), 0);
        f.dialogs.folderAnswers.push_back(QStringLiteral("/srv/mp3 [sala]"));
        // CBT(2) opens the folder dialog, which takes the queued answer. Picking only fills the
        // box; the database changes only when Salva5 is pressed.
        click(&panel, QStringLiteral("CBT(2)"));
        QCOMPARE(panel.FE1->text(), QStringLiteral("/srv/mp3 [sala]"));
        f.dialogs.folderAnswers.push_back(std::nullopt);   // cancelled: the box keeps its text
        click(&panel, QStringLiteral("CBT(2)"));
        QCOMPARE(panel.FE1->text(), QStringLiteral("/srv/mp3 [sala]"));
        QCOMPARE(value(f.database(), QStringLiteral("SELECT cartellamp3 FROM Configurazione")), QStringLiteral("<null>"));
        click(&panel, QStringLiteral("Salva5"));
        QCOMPARE(value(f.database(), QStringLiteral("SELECT cartellamp3 FROM Configurazione")), QStringLiteral("/srv/mp3 [sala]"));
        panel.FE1->setText(QStringLiteral("changed, not saved"));
        // Open reloads from the database and drops the unsaved edit.
        panel.Open();
        QCOMPARE(panel.FE1->text(), QStringLiteral("/srv/mp3 [sala]"));
        panel.show();
        shot(&panel, QStringLiteral("BoxImpostazioni5-mp3"));
    }

    // The TV-news page's store without a window: the refusals in their order (nothing written, the
    // program's address kept), the save read back and handed on as the program's address.
    void tgPageStored_data()
    {
        // An empty message marks a row that must be saved. Any other message is the one refusal
        // expected, checked in the order name first, then address.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name, no address") << "" << "" << kTgNameMissing;
        QTest::newRow("no name") << "" << "http://tg" << kTgNameMissing;
        QTest::newRow("no address") << "TG" << "" << kTgAddressMissing;
        QTest::newRow("saved") << "TG 'Regione' [24] 100%" << "https://tg.example/diretta?x=1&y='2'" << "";
    }
    void tgPageStored()
    {
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(QString, message);
        ShippedFolderFixture f(settings::kGeneration3);
        // Preset so the test can see whether a save hands its address on. A refusal must leave it
        // as it is.
        f.program.TgPageAddress = QStringLiteral("before");
        const auto shipped = LoadTgPage(f.program);
        QVERIFY(shipped);
        QCOMPARE(shipped->name, QStringLiteral("Rai News 24"));
        // StoreTgPage returns true exactly for the rows that expect no message.
        QCOMPARE(StoreTgPage(f.program, {name, address}), message.isEmpty());
        const auto stored = LoadTgPage(f.program);
        QVERIFY(stored);
        if (message.isEmpty()) {
            QCOMPARE(msgForms(f.dialogs), 0);
            QCOMPARE(stored->name, name);
            QCOMPARE(stored->address, address);
            QCOMPARE(f.program.TgPageAddress, address);
        } else {
            QCOMPARE(msgForms(f.dialogs), 1);
            QCOMPARE(msgFormsWith(f.dialogs, message), 1);
            QCOMPARE(stored->name, shipped->name);
            QCOMPARE(stored->address, shipped->address);
            QCOMPARE(f.program.TgPageAddress, QStringLiteral("before"));
        }
        // Whatever the outcome, the TG table in the second database keeps one row.
        QCOMPARE(column(f.secondDatabase(), QStringLiteral("SELECT count(*) FROM TG")), QStringList{QStringLiteral("1")});
    }

    // A TG table without its row reads as no page, without a message; the save gives the row back.
    // Without the file, both are told and nothing is created.
    void tgPageStoredWithoutRowOrFile()
    {
        ShippedFolderFixture f(settings::kGeneration3);
        // An empty TG table loads as no page without any message. A later store inserts the row.
        run(f.secondDatabase(), QStringLiteral("DELETE FROM TG"));
        QVERIFY(!LoadTgPage(f.program));
        QCOMPARE(msgForms(f.dialogs), 0);
        QVERIFY(StoreTgPage(f.program, {QStringLiteral("TG"), QStringLiteral("http://tg")}));
        QCOMPARE(column(f.secondDatabase(), QStringLiteral("SELECT NomeTG || '|' || PercorsoURL FROM TG")),
                 QStringList{QStringLiteral("TG|http://tg")});
        // Without the file, both load and store fail with the same message, and TgPageAddress
        // keeps the address from the earlier successful store.
        QVERIFY(QFile::remove(f.secondDatabase()));
        QVERIFY(!LoadTgPage(f.program));
        QVERIFY(!StoreTgPage(f.program, {QStringLiteral("TG"), QStringLiteral("http://altro")}));
        QCOMPARE(msgFormsWith(f.dialogs, QStringLiteral("Archivio QV3A.mdb non trovato !")), 2);
        QCOMPARE(f.program.TgPageAddress, QStringLiteral("http://tg"));
        QVERIFY(!QFile::exists(f.secondDatabase()));
    }

    // The TV-news page: the refusals in their order, the save read back, the address handed on.
    void tgPanel_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << "" << "" << kTgNameMissing;
        QTest::newRow("no name, address") << "" << "http://tg" << kTgNameMissing;
        QTest::newRow("no address") << "TG 'Regione'" << "" << kTgAddressMissing;
        QTest::newRow("saved") << "TG 'Regione' [24]" << "https://tg.example/diretta?x=1&y=2" << "";
        // Blanks are not trimmed: a single space counts as a name and as an address.
        QTest::newRow("blanks count as text") << " " << " " << "";
    }
    void tgPanel()
    {
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(QString, message);
        ShippedFolderFixture f(settings::kGeneration3);
        // Preset so the test can tell whether the save handed the address on.
        f.program.TgPageAddress = QStringLiteral("set by the editor");
        quevset3::TgPageBox panel(f.program);
        panel.Open();
        // Open fills the boxes from the shipped row. The shipped address is kept so a refusal can
        // be shown to leave it.
        QCOMPARE(panel.FE1_0->text(), QStringLiteral("Rai News 24"));
        const QString shippedAddress = panel.FE1_2->text();
        panel.FE1_0->setText(name);
        panel.FE1_2->setText(address);
        click(&panel, QStringLiteral("Salva7"));
        const QString storedName = value(f.secondDatabase(), QStringLiteral("SELECT NomeTG FROM TG"));
        const QString storedAddress = value(f.secondDatabase(), QStringLiteral("SELECT PercorsoURL FROM TG"));
        if (message.isEmpty()) {
            QCOMPARE(msgForms(f.dialogs), 0);
            QCOMPARE(storedName, name);
            QCOMPARE(storedAddress, address);
            QCOMPARE(f.program.TgPageAddress, address);
        } else {
            QCOMPARE(msgForms(f.dialogs), 1);
            QCOMPARE(msgFormsWith(f.dialogs, message), 1);
            QCOMPARE(storedName, QStringLiteral("Rai News 24"));
            QCOMPARE(storedAddress, shippedAddress);
            QCOMPARE(f.program.TgPageAddress, QStringLiteral("set by the editor"));
        }
        // Saved or refused, the table keeps exactly one row.
        QCOMPARE(column(f.secondDatabase(), QStringLiteral("SELECT NomeTG FROM TG")).size(), 1);
    }

    // Without QV3A.mdb the panel says so when it opens and when it saves; nothing is created.
    void tgPanelWithoutFile()
    {
        ShippedFolderFixture f(settings::kGeneration3);
        // Removed before the panel is built, so Open already finds no file.
        QVERIFY(QFile::remove(f.secondDatabase()));
        quevset3::TgPageBox panel(f.program);
        panel.Open();
        QCOMPARE(msgFormsWith(f.dialogs, QStringLiteral("Archivio QV3A.mdb non trovato !")), 1);
        panel.FE1_0->setText(QStringLiteral("TG"));
        panel.FE1_2->setText(QStringLiteral("http://tg"));
        f.program.TgPageAddress = QStringLiteral("before");
        click(&panel, QStringLiteral("Salva7"));
        QCOMPARE(msgFormsWith(f.dialogs, QStringLiteral("Archivio QV3A.mdb non trovato !")), 2);
        QCOMPARE(f.program.TgPageAddress, QStringLiteral("before"));
        QVERIFY(!QFile::exists(f.secondDatabase()));
    }

    // A TG table without its row: the panel keeps its boxes; the save gives the table its row back.
    void tgPanelWithoutRow()
    {
        ShippedFolderFixture f(settings::kGeneration3);
        run(f.secondDatabase(), QStringLiteral("DELETE FROM TG"));
        quevset3::TgPageBox panel(f.program);
        // Set before Open: with no row to read, Open leaves the boxes as they are.
        panel.FE1_0->setText(QStringLiteral("kept"));
        panel.Open();
        QCOMPARE(panel.FE1_0->text(), QStringLiteral("kept"));
        panel.FE1_2->setText(QStringLiteral("http://tg"));
        click(&panel, QStringLiteral("Salva7"));
        QCOMPARE(column(f.secondDatabase(), QStringLiteral("SELECT NomeTG || '|' || PercorsoURL FROM TG")),
                 QStringList{QStringLiteral("kept|http://tg")});
        QCOMPARE(f.program.TgPageAddress, QStringLiteral("http://tg"));
        // The next save edits that row; there is still one.
        panel.FE1_0->setText(QStringLiteral("again"));
        click(&panel, QStringLiteral("Salva7"));
        QCOMPARE(column(f.secondDatabase(), QStringLiteral("SELECT NomeTG FROM TG")), QStringList{QStringLiteral("again")});
        panel.show();
        shot(&panel, QStringLiteral("BoxImpostazioni7-tg"));
    }
};

QUEVORA_TEST(ContentTest)

#include "ContentTest.moc"
