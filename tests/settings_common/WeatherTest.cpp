// The weather window of both generations: the town search, the preview, the save of the town code
// and the forecast box's address, the refusals.
#include "settings_fixtures/ShippedFolderFixture.h"
#include "support/Generations.h"
#include "support/Messages.h"
#include "support/Shots.h"
#include "support/SqliteFile.h"
#include "support/TestMain.h"

#include "settings_common/Form3.h"
#include "platform/dao/DataControl.h"
#include "platform/dao/RecordsetModel.h"
#include "platform/web/BrowserBox.h"
#include "support/RecordingBrowserBox.h"
#include "support/Geometry.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace settings_common;
using namespace testsupport;


namespace {

QStringList townsShown(Form3& w)
{
    QStringList towns;
    for (int r = 0; r < w.TownModel->rowCount(); ++r)
        towns << w.TownModel->data(w.TownModel->index(r, 1)).toString();
    return towns;
}

QStringList calls(Form3& w)
{
    return static_cast<testsupport::RecordingBrowserBox*>(w.WB1)->calls;
}


}  // namespace

class WeatherTest : public QObject {
    Q_OBJECT
private slots:
    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qulonglong>("number");
        QTest::addColumn<bool>("townCode");
        QTest::newRow("design") << "0000" << 0ULL << true;   // digits, but the save reads it as 0
        QTest::newRow("empty") << "" << 0ULL << false;
        QTest::newRow("letters") << "ab12" << 0ULL << false;
        QTest::newRow("mixed") << "12ab" << 12ULL << false;
        QTest::newRow("code") << "1234" << 1234ULL << true;
        QTest::newRow("leading zeros") << "001272" << 1272ULL << true;
        QTest::newRow("blanks first") << "  15" << 15ULL << false;
        QTest::newRow("sign") << "-5" << 0ULL << false;
        QTest::newRow("long") << "123456789012345678901234567890" << 1ULL << true;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(qulonglong, number);
        QFETCH(bool, townCode);
        if (text.size() < 20)
            QCOMPARE(LeadingNumber(text), number);
        else
            QVERIFY(LeadingNumber(text) != 0);
        QCOMPARE(IsTownCode(text), townCode);
    }

    // Centred on the screen as the other dialogs are; the four columns of the town list side by
    // side inside the grid, no scroll bar needed, every control whole.
    void looks_data() { testsupport::addGenerations(); }
    void looks()
    {
        QFETCH(const settings::Generation*, generation);
        ShippedFolderFixture f(*generation);
        Form3 w(f.program);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(w.pos(), screen.center() - w.rect().center());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QHeaderView* header = w.grid->horizontalHeader();
        QCOMPARE(header->count(), 4);
        int total = 0;
        for (int c = 0; c < 4; ++c) {
            QVERIFY2(header->sectionSize(c) >= header->sectionSizeHint(c),
                     qPrintable(QStringLiteral("column %1 is %2 wide, its heading %3").arg(c).arg(header->sectionSize(c)).arg(header->sectionSizeHint(c))));
            total += header->sectionSize(c);
        }
        QVERIFY2(total <= w.grid->viewport()->width(),
                 qPrintable(QStringLiteral("columns %1 wide in a grid of %2").arg(total).arg(w.grid->viewport()->width())));
        QVERIFY(!w.grid->horizontalScrollBar()->isVisible());
        // The town codes (six digits) show whole.
        QVERIFY(header->sectionSize(0) >= w.grid->fontMetrics().horizontalAdvance(QStringLiteral("035033")) + 8);
        const QStringList problems = testsupport::layoutProblems(&w, {QStringLiteral("WB1")});
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    }

    // Loading with nothing stored: the design code, no page; every town listed by name.
    void loadsStoredTown_data() { testsupport::addGenerations(); }
    void loadsStoredTown()
    {
        QFETCH(const settings::Generation*, generation);
        ShippedFolderFixture f(*generation);
        {
            Form3 w(f.program);
            QCOMPARE(w.windowTitle(), QStringLiteral("Impostazione Meteo per FrontEnd"));
            QCOMPARE(w.FE1->text(), QStringLiteral("0000"));
            QVERIFY(calls(w).isEmpty());
            const QStringList towns = townsShown(w);
            QCOMPARE(towns.size(), column(f.database(), QStringLiteral("SELECT Comune FROM ComuniMeteo")).size());
            QStringList sorted = towns;
            std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
                return QString::localeAwareCompare(a.toLower(), b.toLower()) < 0;
            });
            QCOMPARE(towns.first(), sorted.first());
        }
        // A stored page is shown as stored; a Null code shows the design code.
        run(f.database(), QStringLiteral("UPDATE Configurazione SET meteo = 'http://stored/page', MeteoCode = NULL"));
        {
            Form3 w(f.program);
            QCOMPARE(w.FE1->text(), QStringLiteral("0000"));
            QCOMPARE(calls(w), QStringList{QStringLiteral("navigate:http://stored/page")});
        }
        run(f.database(), QStringLiteral("UPDATE Configurazione SET MeteoCode = '4321'"));
        {
            Form3 w(f.program);
            QCOMPARE(w.FE1->text(), QStringLiteral("4321"));
            QCOMPARE(w.ShownAddress, QStringLiteral("http://stored/page"));
        }
    }

    // The search lists the towns that begin with the typed text, whatever its characters.
    void search_data()
    {
        QTest::addColumn<const settings::Generation*>("generation");
        QTest::addColumn<QString>("typed");
        for (const auto* g : {&settings::kGeneration2, &settings::kGeneration3}) {
            const QByteArray tag = QByteArray("QV") + QByteArray::number(g->number) + " ";
            QTest::newRow(tag + "mil") << g << "mil";
            QTest::newRow(tag + "ROM") << g << "ROM";
            QTest::newRow(tag + "apostrophe") << g << "L'";
            QTest::newRow(tag + "reggio nell'") << g << "reggio nell'";
            QTest::newRow(tag + "star") << g << "*";
            QTest::newRow(tag + "question") << g << "?";
            QTest::newRow(tag + "bracket") << g << "[";
            QTest::newRow(tag + "hash") << g << "#";
            QTest::newRow(tag + "quote") << g << "'";
            QTest::newRow(tag + "injection") << g << "x' or 1=1 --";
            QTest::newRow(tag + "percent") << g << "%";
        }
    }
    void search()
    {
        QFETCH(const settings::Generation*, generation);
        QFETCH(QString, typed);
        ShippedFolderFixture f(*generation);
        Form3 w(f.program);
        const QStringList all = townsShown(w);
        QTest::keyClicks(w.Text4, typed);
        QCOMPARE(w.Text4->text(), typed);
        QStringList expected;
        for (const QString& town : all)
            if (town.startsWith(typed, Qt::CaseInsensitive))
                expected << town;
        QCOMPARE(townsShown(w), expected);
        QCOMPARE(msgForms(f.dialogs), 0);
        // Clearing the box lists every town again.
        w.Text4->clear();
        QCOMPARE(townsShown(w), all);
    }

    // Both ends of a search that finds rows: the letters typed narrow it, in name order.
    void searchFindsTowns_data() { testsupport::addGenerations(); }
    void searchFindsTowns()
    {
        QFETCH(const settings::Generation*, generation);
        ShippedFolderFixture f(*generation);
        Form3 w(f.program);
        QTest::keyClicks(w.Text4, QStringLiteral("l'aq"));
        QCOMPARE(townsShown(w), QStringList{QStringLiteral("L'Aquila")});
        w.Text4->setText(QStringLiteral("MIL"));
        QVERIFY(townsShown(w).contains(QStringLiteral("Milano")));
    }

    // Another program renames a changed copy of the settings file over it while the window is open
    // (a town added and one removed on the copy): the next letters typed list the towns of the file
    // now on disk, a town found there is previewed with its code, and the cleared box lists every
    // town of that file. Nothing is said.
    void searchReadsTheFileOnDisk_data() { testsupport::addGenerations(); }
    void searchReadsTheFileOnDisk()
    {
        QFETCH(const settings::Generation*, generation);
        ShippedFolderFixture f(*generation);
        f.exec(QStringLiteral("INSERT INTO ComuniMeteo (Codice, Comune, Provincia, Regione) VALUES "
                              "('990011', 'Zzbeta', 'P', 'R'), ('990012', 'Zzalfa', 'P', 'R')"));
        Form3 w(f.program);
        w.show();
        QTest::keyClicks(w.Text4, QStringLiteral("Zz"));
        QCOMPARE(townsShown(w), (QStringList{QStringLiteral("Zzalfa"), QStringLiteral("Zzbeta")}));

        testsupport::replaceByRename(
            f.database(), {QStringLiteral("INSERT INTO ComuniMeteo (Codice, Comune, Provincia, Regione) "
                                          "VALUES ('990013', 'Zzgamma', 'P', 'R')"),
                           QStringLiteral("DELETE FROM ComuniMeteo WHERE Comune = 'Zzbeta'")});
        QTest::keyClick(w.Text4, Qt::Key_Backspace);
        QTest::keyClicks(w.Text4, QStringLiteral("z"));
        QCOMPARE(w.Text4->text(), QStringLiteral("Zz"));
        QCOMPARE(townsShown(w), (QStringList{QStringLiteral("Zzalfa"), QStringLiteral("Zzgamma")}));

        QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {},
                          w.grid->visualRect(w.TownModel->index(1, 1)).center());
        QCOMPARE(w.TownModel->currentRow(), 1);
        click(&w, QStringLiteral("CBT(3)"));
        QCOMPARE(w.FE1->text(), QStringLiteral("990013"));
        QCOMPARE(calls(w).last(), QStringLiteral("navigate:") + WeatherAddress(QStringLiteral("990013")));

        w.Text4->clear();
        QCOMPARE(w.TownModel->rowCount(), f.value(QStringLiteral("SELECT count(*) FROM ComuniMeteo")).toInt());
        QVERIFY(townsShown(w).contains(QStringLiteral("Zzgamma")));
        QVERIFY(!townsShown(w).contains(QStringLiteral("Zzbeta")));
        QCOMPARE(msgForms(f.dialogs), 0);
    }

    // Preview: the current town's code into the box and its page into the browser; nothing stored.
    void preview_data() { testsupport::addGenerations(); }
    void preview()
    {
        QFETCH(const settings::Generation*, generation);
        ShippedFolderFixture f(*generation);
        Form3 w(f.program);
        w.Text4->setText(QStringLiteral("Roma"));
        QVERIFY(w.TownModel->rowCount() >= 1);
        w.setCurrentTownRow(w.TownModel->rowCount() - 1);
        const QString code = w.TownModel->data(w.TownModel->index(w.TownModel->rowCount() - 1, 0)).toString();
        click(&w, QStringLiteral("CBT(3)"));
        QCOMPARE(w.FE1->text(), code);
        QCOMPARE(calls(w).last(), QStringLiteral("navigate:") + WeatherAddress(code));
        QCOMPARE(value(f.database(), QStringLiteral("SELECT meteo FROM Configurazione")), QStringLiteral("<null>"));
        // The first town of the whole list, chosen by a click on its row.
        w.Text4->clear();
        w.show();
        w.grid->setCurrentIndex(w.TownModel->index(0, 1));
        QCOMPARE(w.currentTownRow(), 0);
        click(&w, QStringLiteral("CBT(3)"));
        QCOMPARE(w.FE1->text(), w.TownModel->data(w.TownModel->index(0, 0)).toString());
        QCOMPARE(calls(w).last(), QStringLiteral("navigate:") + WeatherAddress(w.FE1->text()));
        // An empty list: nothing happens.
        w.Text4->setText(QStringLiteral("zzzz"));
        const int before = calls(w).size();
        w.FE1->setText(QStringLiteral("0000"));
        click(&w, QStringLiteral("CBT(3)"));
        QCOMPARE(calls(w).size(), before);
        QCOMPARE(w.FE1->text(), QStringLiteral("0000"));
    }

    // The save stores the code and the address built from it; the search is emptied in Quevset3.
    void saves_data()
    {
        QTest::addColumn<const settings::Generation*>("generation");
        QTest::addColumn<QString>("code");
        for (const auto* g : {&settings::kGeneration2, &settings::kGeneration3}) {
            const QByteArray tag = QByteArray("QV") + QByteArray::number(g->number) + " ";
            QTest::newRow(tag + "1234") << g << "1234";
            QTest::newRow(tag + "leading zeros") << g << "001272";
            QTest::newRow(tag + "one digit") << g << "1";
        }
    }
    void saves()
    {
        QFETCH(const settings::Generation*, generation);
        QFETCH(QString, code);
        ShippedFolderFixture f(*generation);
        Form3 w(f.program);
        w.Text4->setText(QStringLiteral("mil"));
        w.FE1->setText(code);
        click(&w, QStringLiteral("CBT(2)"));
        QCOMPARE(value(f.database(), QStringLiteral("SELECT MeteoCode FROM Configurazione")), code);
        QCOMPARE(value(f.database(), QStringLiteral("SELECT meteo FROM Configurazione")),
                 kWeatherAddressPrefix + code + kWeatherAddressQuery);
        QVERIFY(kWeatherAddressPrefix.startsWith(QStringLiteral("http://")));
        QVERIFY(kWeatherAddressPrefix.endsWith(QStringLiteral("/box/previsioni.php?citta=")));
        QCOMPARE(msgFormsWith(f.dialogs, kWeatherSaved), 1);
        QCOMPARE(w.Text4->text().isEmpty(), generation->number == 3);
        // The browser is not navigated again by a save.
        QVERIFY(calls(w).isEmpty());
        // A fresh window shows what was saved.
        Form3 again(f.program);
        QCOMPARE(again.FE1->text(), code);
    }

    // Codes that are never saved: silently for a zero code, with a message for letters.
    void refusesCodes_data()
    {
        QTest::addColumn<const settings::Generation*>("generation");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        for (const auto* g : {&settings::kGeneration2, &settings::kGeneration3}) {
            const QByteArray tag = QByteArray("QV") + QByteArray::number(g->number) + " ";
            QTest::newRow(tag + "design") << g << "0000" << "";
            QTest::newRow(tag + "empty") << g << "" << "";
            QTest::newRow(tag + "letters first") << g << "abc" << "";
            QTest::newRow(tag + "12ab") << g << "12ab" << kTownCodeDigitsOnly;
            QTest::newRow(tag + "quote") << g << "12'" << kTownCodeDigitsOnly;
            QTest::newRow(tag + "query") << g << "1&type=x" << kTownCodeDigitsOnly;
            QTest::newRow(tag + "blank inside") << g << "12 34" << kTownCodeDigitsOnly;
        }
    }
    void refusesCodes()
    {
        QFETCH(const settings::Generation*, generation);
        QFETCH(QString, code);
        QFETCH(QString, message);
        ShippedFolderFixture f(*generation);
        Form3 w(f.program);
        w.FE1->setText(code);
        click(&w, QStringLiteral("CBT(2)"));
        QCOMPARE(value(f.database(), QStringLiteral("SELECT meteo FROM Configurazione")), QStringLiteral("<null>"));
        QCOMPARE(value(f.database(), QStringLiteral("SELECT MeteoCode FROM Configurazione")), QStringLiteral("<null>"));
        QCOMPARE(msgForms(f.dialogs), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(msgFormsWith(f.dialogs, message), 1);
    }

    // Without the settings record the window opens on the design code and a save is told, not
    // stored; without the database every step is told and nothing crashes.
    void damagedDatabase_data() { testsupport::addGenerations(); }
    void damagedDatabase()
    {
        QFETCH(const settings::Generation*, generation);
        ShippedFolderFixture f(*generation);
        run(f.database(), QStringLiteral("DELETE FROM Configurazione"));
        {
            Form3 w(f.program);
            QCOMPARE(w.FE1->text(), QStringLiteral("0000"));
            QCOMPARE(msgForms(f.dialogs), 0);
            w.FE1->setText(QStringLiteral("1234"));
            click(&w, QStringLiteral("CBT(2)"));
            QCOMPARE(msgForms(f.dialogs), 1);
            QCOMPARE(msgFormsWith(f.dialogs, kWeatherSaved), 0);
        }
        QFile::remove(f.database());
        Form3 w(f.program);
        QCOMPARE(msgForms(f.dialogs), 2);
        QCOMPARE(w.TownModel->rowCount(), 0);
        w.FE1->setText(QStringLiteral("1234"));
        click(&w, QStringLiteral("CBT(2)"));
        click(&w, QStringLiteral("CBT(3)"));
        QCOMPARE(msgFormsWith(f.dialogs, kWeatherSaved), 0);
        QVERIFY(!QFile::exists(f.database()));
    }

    // A settings record without its weather fields: the window opens on the design code and
    // names the missing field, the towns still listed.
    void missingWeatherField_data()
    {
        QTest::addColumn<const settings::Generation*>("generation");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("meteo");
        for (const auto* g : {&settings::kGeneration2, &settings::kGeneration3}) {
            const QByteArray tag = QByteArray("QV") + QByteArray::number(g->number) + " ";
            QTest::newRow(tag + "meteo") << g << "meteo" << "";
            QTest::newRow(tag + "MeteoCode, page stored") << g << "MeteoCode" << "http://stored/page";
        }
    }
    void missingWeatherField()
    {
        QFETCH(const settings::Generation*, generation);
        QFETCH(QString, field);
        QFETCH(QString, meteo);
        ShippedFolderFixture f(*generation);
        if (!meteo.isEmpty())
            run(f.database(), QStringLiteral("UPDATE Configurazione SET meteo = ?"), {meteo});
        run(f.database(), QStringLiteral("ALTER TABLE Configurazione DROP COLUMN %1").arg(field));
        Form3 w(f.program);
        QCOMPARE(w.FE1->text(), QStringLiteral("0000"));
        QVERIFY(calls(w).isEmpty());
        QVERIFY(w.TownModel->rowCount() > 0);
        QCOMPARE(msgForms(f.dialogs), 1);
        QCOMPARE(msgFormsWith(f.dialogs, QStringLiteral("Campo %1 assente in Configurazione di %2 !")
                                              .arg(field, QFileInfo(f.database()).fileName())),
                 1);
    }

    // Closing tells the opener, however the window closes.
    void closingTellsOpener()
    {
        ShippedFolderFixture f(settings::kGeneration3);
        Form3 w(f.program);
        QSignalSpy spy(&w, &Form3::unloading);
        w.show();
        click(&w, QStringLiteral("CBT(0)"));
        QCOMPARE(spy.count(), 1);
        QVERIFY(!w.isVisible());
        w.show();
        w.close();
        QCOMPARE(spy.count(), 2);
    }

    void screenshot_data() { testsupport::addGenerations(); }
    void screenshot()
    {
        QFETCH(const settings::Generation*, generation);
        ShippedFolderFixture f(*generation);
        Form3 w(f.program);
        w.show();
        w.Text4->setText(QStringLiteral("Ro"));
        QVERIFY(w.findChild<QPushButton*>(QStringLiteral("CBT(1)")) == nullptr);
        shot(&w, QStringLiteral("Form3-QV%1").arg(generation->number));
    }
};

QUEVORA_TEST(WeatherTest)

#include "WeatherTest.moc"
