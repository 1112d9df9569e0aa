// The statistics window driven as a user drives it, over a temporary working directory with the
// shipped database: counter choice and import, the average, the day filter, "Tutti", the print
// into the report control and the designer's declarations.
#include "StatisticsFixture.h"
#include "support/DateEdges.h"
#include "support/Files.h"
#include "support/Shots.h"
#include "support/SqliteFile.h"
#include "support/TestMain.h"

#include "platform/dao/DataControl.h"
#include "platform/dao/Dao.h"
#include "platform/report/ReportControl.h"
#include "platform/report/ReportDesigner.h"
#include "statistics/CallArchive.h"
#include "statistics/CancellaCronologia.h"
#include "statistics/Statistica.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>
#include <cmath>
#include <functional>
#include <ctime>
#include <tuple>
#include <memory>
#include <unistd.h>

using namespace quevstat;
using testsupport::logLine;

namespace {

struct Window {
    explicit Window(testsupport::StatisticsFixture& site) : w(site.program) { w.Form_Load(); }
    Statistica w;

    // Chooses counter k as the user does, through the counter box.
    void choose(int k)
    {
        w.Postazione->setCurrentIndex(k - 1);
        emit w.Postazione->activated(k - 1);
    }
    // Types a day and lists it; an empty day keeps the list of every call ("Tutti").
    void listDay(const QString& day)
    {
        if (!day.isEmpty()) {
            w.Text2->setText(day);
            w.PushButton1->click();
        }
    }
    int listed() const { return w.grid->view->model()->rowCount(); }
    QString cell(int row, int column) const
    {
        return w.grid->view->model()->index(row, column).data().toString();
    }
};

// A log of calls on one day with the given minutes.
QByteArray logOf(const QList<int>& minutes, const QString& day = QStringLiteral("12/03/2012"))
{
    QByteArray bytes;
    for (int i = 0; i < minutes.size(); ++i)
        bytes += logLine(QString::number(i + 1), QStringLiteral("09:%1:00").arg(10 + i, 2, 10, QLatin1Char('0')), day,
                         minutes[i]);
    return bytes;
}

// The rows the grid shows on screen, top to bottom: each row's index and its four cells as drawn.
QList<QPair<int, QStringList>> shownRows(const QTableView* view)
{
    QList<QPair<int, QStringList>> rows;
    for (int y = 0; y < view->viewport()->height(); ++y) {
        const int row = view->rowAt(y);
        if (row < 0 || (!rows.isEmpty() && rows.last().first == row))
            continue;
        QStringList cells;
        for (int c = 0; c < view->model()->columnCount(); ++c)
            cells << view->model()->index(row, c).data().toString();
        rows << qMakePair(row, cells);
    }
    return rows;
}

// The calls of a counter's table as the grid shows them, in stored order; one day's when `day` is
// given ("yyyy-MM-dd").
QList<QStringList> archivedCalls(const testsupport::StatisticsFixture& site, int counter, const QString& day = {})
{
    QString sql = QStringLiteral("SELECT numerochiamato, Orachiamata, DataChiamata, Tempointercorso FROM Postazione%1")
                      .arg(counter);
    if (!day.isEmpty())
        sql += QStringLiteral(" WHERE DataChiamata = '%1 00:00:00'").arg(day);
    QList<QStringList> calls;
    for (const QVariantList& r : site.rows(sql + QStringLiteral(" ORDER BY rowid")))
        calls << QStringList{r[0].toString(), r[1].toString(),
                             QDate::fromString(r[2].toString().left(10), Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy")),
                             r[3].isNull() ? QString() : r[3].toString()};
    return calls;
}

// Counter 1's log of 300 calls numbered 1 to 300, call n at time(n) on day(n) with n % 7 minutes,
// for the window to import as it starts, and an earlier printout in the print table.
void writeThreeHundredCalls(testsupport::StatisticsFixture& site, const std::function<QString(int)>& time,
                            const std::function<QString(int)>& day)
{
    const QString folder = site.folder(QStringLiteral("logs"));
    site.setFolder(1, folder);
    QByteArray log;
    for (int n = 1; n <= 300; ++n)
        log += logLine(QString::number(n), time(n), day(n), n % 7);
    site.writeLog(folder, 1, log);
    site.exec(QStringLiteral("INSERT INTO AppoggioStampa (NumeroChiamato) VALUES ('stampato prima')"));
}

// A day as typed ("dd/MM/yyyy") in the form archivedCalls takes; empty stays empty.
QString isoDayOf(const QString& day)
{
    return day.isEmpty() ? QString() : QDate::fromString(day, QStringLiteral("dd/MM/yyyy")).toString(Qt::ISODate);
}

// The message of a print refused because the listed calls changed.
const QString kListChanged = QStringLiteral("Impossibile preparare la stampa.\nLe chiamate elencate sono state modificate "
                                            "o non sono più nell'archivio statistico: l'elenco è stato aggiornato.");

// The average button's words when the listed calls were read but their minutes have no average
// (their total goes beyond 64 bits), before the database's own word; and when the read itself failed.
const QString kNoAverage = QStringLiteral("Impossibile calcolare il tempo medio fra due chiamate.\n");
const QString kReadFailed = QStringLiteral("Impossibile leggere le chiamate dall'archivio statistico.\n");

// A print that went ahead: no message, one preview, the numbers of the `listed` calls printed in
// their order.
void verifyPrinted(const testsupport::StatisticsFixture& site, int previews, const QList<QStringList>& listed)
{
    QCOMPARE(site.dialogs.count(QStringLiteral("messageBox")), 0);
    QCOMPARE(previews, 1);
    const QList<QVariantList> printedNumbers =
        site.rows(QStringLiteral("SELECT NumeroChiamato FROM AppoggioStampa ORDER BY rowid"));
    QCOMPARE(printedNumbers.size(), listed.size());
    for (qsizetype i = 0; i < listed.size(); ++i)
        QCOMPARE(printedNumbers[i][0].toString(), listed[i][0]);
}

// A print refused because the listed calls changed: no preview and no other window, one message
// with the exclamation icon, the earlier printout kept. `text` is given the message's text.
void verifyPrintRefused(const testsupport::StatisticsFixture& site, int previews, QString* text)
{
    QCOMPARE(previews, 0);
    QCOMPARE(site.dialogs.count(QStringLiteral("modal")), 0);
    QCOMPARE(site.dialogs.count(QStringLiteral("messageBox")), 1);
    const ui::MessageBoxRequest m = site.dialogs.shown.back().message;
    *text = m.text;
    QCOMPARE(m.icon, ui::Icon::Exclamation);
    QCOMPARE(site.rows(QStringLiteral("SELECT NumeroChiamato FROM AppoggioStampa ORDER BY rowid")),
             (QList<QVariantList>{{QStringLiteral("stampato prima")}}));
}

// Counter 1 listed again after a refused print: the same day, every call the table now holds for
// it, cell by cell. `now` is given those calls.
void verifyListedAgain(const testsupport::StatisticsFixture& site, const Window& win, const QString& day,
                       QList<QStringList>* now)
{
    QCOMPARE(win.w.ListedDay.has_value(), !day.isEmpty());
    *now = archivedCalls(site, 1, isoDayOf(day));
    QCOMPARE(win.listed(), int(now->size()));
    for (qsizetype r = 0; r < now->size(); ++r)
        for (int c = 0; c < 4; ++c)
            QCOMPARE(win.cell(int(r), c), (*now)[r][c]);
}

class StatisticaTest : public QObject {
    Q_OBJECT
private slots:
    void startState();
    void chooseImports_data();
    void chooseImports();
    void average_data();
    void average();
    void missingLogKeepsRows();
    void noFolder();
    void unfinishedWriteInAReadOnlyArchive_data();
    void unfinishedWriteInAReadOnlyArchive();
    void badLinesReported();
    void dayFilter();
    void dayFilterActsOnCounterShown();
    void dayTextIsBoundNotPasted_data();
    void dayTextIsBoundNotPasted();
    void print();
    void printAfterDayFilter();
    void printNothingListed();
    void manyCallsAcrossPages();
    void skippedMidnight_data();
    void skippedMidnight();
    void designerDeclarations();
    void listAfterDeletion_data();
    void listAfterDeletion();
    void printListGone();
    void printListChanged_data();
    void printListChanged();
    void printListReplaced_data();
    void printListReplaced();
    void printListChangedInPlace_data();
    void printListChangedInPlace();
    void printValueTooLarge_data();
    void printValueTooLarge();
    void minutesBeyondRange_data();
    void minutesBeyondRange();
    void printChangedBeforeConverted_data();
    void printChangedBeforeConverted();
    void averageNullMinutes();
    void averageRealMinutes();
    void averageFails_data();
    void averageFails();
    void dayBeyondRange_data();
    void dayBeyondRange();
};

void StatisticaTest::startState()
{
    testsupport::StatisticsFixture site;
    Window win(site);
    Statistica& w = win.w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Modulo Statistico  versione 3.1.0"));
    QCOMPARE(w.Postazione->count(), 10);
    QCOMPARE(w.Postazione->itemText(0), QStringLiteral("1"));
    QCOMPARE(w.Postazione->itemText(9), QStringLiteral("10"));
    QCOMPARE(w.Postazione->currentText(), QString());
    QCOMPARE(w.Text3->text(), QStringLiteral("0"));
    QCOMPARE(w.Label2->text(), QString());
    QCOMPARE(win.listed(), 0);
    // Captions and names as the window is designed.
    const QList<QPair<QString, QString>> captions = {
        {"Importa", "&Importa ed Elabora"}, {"PercorsiPostazioni", "Imposta Percorsi Postazioni"},
        {"Btn", "C&hiudi"}, {"PushButton1", "...."}, {"PushButton2", "Tutti"},
        {"PushButton3", "Tempo medio fra due chiamate minuti :"}, {"PushButton5", "Modella Modulo di Stampa"},
        {"PushButton4", "Stampa i dati Selezionati"}, {"PushButton6", "Elimina dati cronologia"}};
    for (const auto& c : captions) {
        auto* b = w.findChild<QPushButton*>(c.first);
        QVERIFY2(b, qPrintable(c.first));
        QCOMPARE(b->text(), c.second);
    }
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label13(0)"))->text(), QStringLiteral("Statistica"));
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label13(1)"))->text(), QStringLiteral("delle Chiamate"));
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Seleziona Postazione :"));
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label4"))->text(), QStringLiteral("Selezione Giorno"));
    QVERIFY(w.findChild<QCalendarWidget*>(QStringLiteral("DP1")));
    QCOMPARE(w.grid->caption->text(), QStringLiteral("Dati in Elaborazione"));
    const QStringList headers = {"Numero Chiamato", "Ora Chiamata", "Data Chiamata", "Tempo Intercorso"};
    for (int c = 0; c < 4; ++c)
        QCOMPARE(w.grid->view->model()->headerData(c, Qt::Horizontal).toString(), headers[c]);
    // Buttons that need a list do nothing before a counter is chosen.
    w.PushButton1_Click();
    w.PushButton2_Click();
    w.PushButton3_Click();
    w.PushButton4_Click();
    QCOMPARE(site.dialogs.shown.size(), size_t(0));
}

// Choosing a counter shows its folder, imports its log, lists the calls and their average; both
// ends of the counter range.
void StatisticaTest::chooseImports_data()
{
    QTest::addColumn<int>("counter");
    QTest::newRow("counter 1") << 1;
    QTest::newRow("counter 10") << 10;
}

void StatisticaTest::chooseImports()
{
    QFETCH(int, counter);
    testsupport::StatisticsFixture site;
    const QString folder = site.folder(QStringLiteral("Postazione%1").arg(counter));
    site.setFolder(counter, folder);
    site.writeLog(folder, counter, logOf({3, 5, 8}));
    Window win(site);
    win.choose(counter);
    QCOMPARE(win.w.ChosenCounter, counter);
    QCOMPARE(win.w.Label2->text(), folder);
    QCOMPARE(win.w.CounterTable, QStringLiteral("Postazione%1").arg(counter));
    QCOMPARE(win.listed(), 3);
    QCOMPARE(win.cell(0, 0), QStringLiteral("1"));
    QCOMPARE(win.cell(0, 1), QStringLiteral("09:10:00"));
    QCOMPARE(win.cell(0, 2), QStringLiteral("12/03/2012"));
    QCOMPARE(win.cell(2, 3), QStringLiteral("8"));
    QCOMPARE(win.w.Text3->text(), QStringLiteral("5"));
    QCOMPARE(site.calls(counter).size(), 3);
    QCOMPARE(site.dialogs.shown.size(), size_t(0));
    // The other end of the range is not touched.
    QCOMPARE(site.calls(counter == 1 ? 10 : 1).size(), 0);
}

// Int(sum / count + 0.5) of what is listed.
void StatisticaTest::average_data()
{
    QTest::addColumn<QList<int>>("minutes");
    QTest::addColumn<QString>("average");
    QTest::newRow("3 5 8") << QList<int>{3, 5, 8} << "5";
    QTest::newRow("7 8: a half goes up") << QList<int>{7, 8} << "8";
    QTest::newRow("7 7 8: 7.33") << QList<int>{7, 7, 8} << "7";
    QTest::newRow("one call") << QList<int>{0} << "0";
    QTest::newRow("negative half") << QList<int>{-3, -4} << "-3";
    QTest::newRow("sum beyond 32 bits") << QList<int>{2147483647, 2147483647, 2147483646} << "2147483647";
}

void StatisticaTest::average()
{
    QFETCH(QList<int>, minutes);
    testsupport::StatisticsFixture site;
    const QString folder = site.folder(QStringLiteral("logs"));
    site.setFolder(3, folder);
    site.writeLog(folder, 3, logOf(minutes));
    Window win(site);
    win.choose(3);
    QTEST(win.w.Text3->text(), "average");
    win.w.Text3->setText(QStringLiteral("0"));
    win.w.PushButton3->click();
    QTEST(win.w.Text3->text(), "average");
}

// A log that went missing: the message, and the calls of the last import stay listed.
void StatisticaTest::missingLogKeepsRows()
{
    testsupport::StatisticsFixture site;
    const QString folder = site.folder(QStringLiteral("logs"));
    site.setFolder(7, folder);
    const QString log = site.writeLog(folder, 7, logOf({2, 4}));
    Window win(site);
    win.choose(7);
    QCOMPARE(site.calls(7).size(), 2);
    QVERIFY(QFile::remove(log));
    win.w.Importa->click();
    QCOMPARE(site.dialogs.count(QStringLiteral("messageBox")), 1);
    const ui::MessageBoxRequest m = site.dialogs.shown.back().message;
    QCOMPARE(m.text, QStringLiteral("File dati Chiamate non presente!"));
    QCOMPARE(m.title, QStringLiteral("QV2"));
    QCOMPARE(m.icon, ui::Icon::Information);
    QCOMPARE(site.calls(7).size(), 2);
    QCOMPARE(win.listed(), 2);
    QCOMPARE(win.w.Text3->text(), QStringLiteral("3"));
}

// Without a folder the choice lists the old rows silently; the import is refused with a message
// and reads nothing (not a log in the working directory).
void StatisticaTest::noFolder()
{
    testsupport::StatisticsFixture site;
    site.exec(QStringLiteral("INSERT INTO Postazione5 VALUES ('41', '11:00', '2012-03-12 00:00:00', 6)"));
    site.writeLog(QDir::currentPath(), 5, logOf({1, 1, 1, 1}));
    Window win(site);
    win.choose(5);
    QCOMPARE(site.dialogs.shown.size(), size_t(0));
    QCOMPARE(win.listed(), 1);
    QCOMPARE(win.cell(0, 0), QStringLiteral("41"));
    QCOMPARE(win.w.Text3->text(), QStringLiteral("6"));
    win.w.Importa->click();
    QCOMPARE(site.dialogs.count(QStringLiteral("messageBox")), 1);
    QVERIFY(site.dialogs.lastMessage().startsWith(QStringLiteral("Percorso della Postazione 5 non impostato!")));
    QCOMPARE(site.calls(5).size(), 1);
    QFile::remove(QDir::currentPath() + QStringLiteral("/Cronologia-05.txt"));
    // A Null folder reads as none as well.
    site.setFolder(5, QVariant());
    win.choose(5);
    QCOMPARE(win.w.Label2->text(), QString());
    QCOMPARE(site.calls(5).size(), 1);
}

// Statistica.mdb read-only in each way a site makes it so, holding a write another program left
// unfinished (a writer ended in its transaction). Chosen in a window opened since, the counter's
// list cannot be read: the window says so in the program's language, naming the file and why. A list
// already shown keeps its connection, which may write the file itself: "Tutti" then completes the
// write and lists the calls as they were, or says why it cannot (the folder, or the journal the
// other user's writer left, cannot be written). Once the file can be written, the next list
// completes the write and lists the calls as they were.
void StatisticaTest::unfinishedWriteInAReadOnlyArchive_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("listedBefore");
    QTest::addColumn<QString>("said");   // after "Impossibile leggere ...\n"; "" for none
    using testsupport::Unwritable;
    const QString name = QStringLiteral("Statistica.mdb");
    const QString file = testsupport::unfinishedWriteReason(name, Unwritable::File);
    const QString folder = testsupport::unfinishedWriteReason(name, Unwritable::Folder);
    const QString journal = testsupport::unfinishedWriteReason(name, Unwritable::Journal);
    for (const QString& way : testsupport::ReadOnlySettings::ways())
        QTest::addRow("%s, chosen since", qPrintable(way)) << way << false << (way == u"read-only folder" ? folder : file);
    QTest::newRow("read-only file, listed before") << "read-only file" << true << "";
    QTest::newRow("read-only folder, listed before") << "read-only folder" << true << folder;
    QTest::newRow("read-only file and folder, listed before") << "read-only file and folder" << true << folder;
    // The journal the other user's writer left is that user's too.
    QTest::newRow("another user's file, listed before") << "another user's file" << true << journal;
}

void StatisticaTest::unfinishedWriteInAReadOnlyArchive()
{
    QFETCH(QString, way);
    QFETCH(bool, listedBefore);
    QFETCH(QString, said);
    if (!testsupport::ReadOnlySettings::possible(way))
        QSKIP("only root can give a file to another user");
    testsupport::StatisticsFixture site;
    site.exec(QStringLiteral("INSERT INTO Postazione5 VALUES ('41', '11:00', '2012-03-12 00:00:00', 6), "
                             "('42', '11:06', '2012-03-12 00:00:00', 2)"));
    std::unique_ptr<Window> win;
    if (listedBefore) {
        win = std::make_unique<Window>(site);
        win->choose(5);
        QCOMPARE(win->listed(), 2);
    }
    testsupport::leaveUnfinishedWrite(site.database());
    if (way == u"another user's file")   // the other user's writer left its journal too
        QCOMPARE(::chown(QFile::encodeName(testsupport::journalOf(site.database())).constData(), 65534, 65534), 0);
    {
        const testsupport::ReadOnlySettings readOnly(way, {site.database()});
        if (listedBefore) {
            win->w.PushButton2->click();   // "Tutti"
        } else {
            win = std::make_unique<Window>(site);
            win->choose(5);
        }
        QCOMPARE(site.dialogs.count(QStringLiteral("messageBox")), said.isEmpty() ? 0 : 1);
        if (!said.isEmpty()) {
            QCOMPARE(site.dialogs.shown.back().message.text,
                     (listedBefore ? QStringLiteral("Impossibile leggere le chiamate dall'archivio statistico.\n")
                                   : QStringLiteral("Impossibile leggere i percorsi delle postazioni.\n"))
                         + said);
            QCOMPARE(site.dialogs.shown.back().message.icon, ui::Icon::Exclamation);
        }
    }
    const size_t shown = site.dialogs.shown.size();
    win->choose(5);
    QCOMPARE(site.dialogs.shown.size(), shown);
    QCOMPARE(win->listed(), 2);
    QCOMPARE(win->cell(0, 0), QStringLiteral("41"));
    QCOMPARE(win->cell(1, 0), QStringLiteral("42"));
    QVERIFY(!QFile::exists(testsupport::journalOf(site.database())));
    QCOMPARE(site.calls(5).size(), 2);
}

void StatisticaTest::badLinesReported()
{
    testsupport::StatisticsFixture site;
    const QString folder = site.folder(QStringLiteral("logs"));
    site.setFolder(2, folder);
    site.writeLog(folder, 2, logLine("1", "09:00", "12/03/2012", 2) + "1,2\r\n" + logLine("2", "09:04", "12/03/2012", 4));
    Window win(site);
    win.choose(2);
    QCOMPARE(win.listed(), 2);
    QCOMPARE(site.dialogs.count(QStringLiteral("messageBox")), 1);
    const QString text = site.dialogs.lastMessage();
    QVERIFY2(text.contains(QStringLiteral("riga 2: non ha quattro valori")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Importate 2 chiamate")));
}

void StatisticaTest::dayFilter()
{
    testsupport::StatisticsFixture site;
    const QString folder = site.folder(QStringLiteral("logs"));
    site.setFolder(1, folder);
    site.writeLog(folder, 1, logOf({1, 2}, QStringLiteral("04/05/2012")) + logOf({10, 20, 30}, QStringLiteral("05/04/2012")));
    Window win(site);
    win.choose(1);
    QCOMPARE(win.listed(), 5);
    QCOMPARE(win.w.Text3->text(), QStringLiteral("13"));

    // Picking 5 April 2012 writes 05/04/2012; nothing is listed until "....".
    win.w.DP1->setSelectedDate(QDate(2012, 4, 5));
    QCOMPARE(win.w.Text2->text(), QStringLiteral("05/04/2012"));
    QCOMPARE(win.listed(), 5);
    win.w.PushButton1->click();
    QCOMPARE(win.listed(), 3);
    QCOMPARE(win.cell(0, 2), QStringLiteral("05/04/2012"));
    QCOMPARE(win.w.ListedDay, std::optional<QDate>(QDate(2012, 4, 5)));
    // The day is bound as a date, not pasted into the query.
    QVERIFY(!win.w.Data2->recordSource().contains(QStringLiteral("2012")));
    QCOMPARE(win.w.Data2->recordSourceParams(), QVariantList{QDate(2012, 4, 5)});
    QCOMPARE(win.w.Text3->text(), QStringLiteral("0"));
    win.w.PushButton3->click();
    QCOMPARE(win.w.Text3->text(), QStringLiteral("20"));

    win.w.PushButton2->click();
    QCOMPARE(win.w.Text2->text(), QString());
    QCOMPARE(win.w.Text3->text(), QStringLiteral("0"));
    QCOMPARE(win.listed(), 5);
    QVERIFY(!win.w.ListedDay);

    // A day without calls lists nothing; the average then keeps its text.
    win.w.Text2->setText(QStringLiteral("06/04/2012"));
    win.w.PushButton1->click();
    QCOMPARE(win.listed(), 0);
    win.w.PushButton3->click();
    QCOMPARE(win.w.Text3->text(), QStringLiteral("0"));
}

// The filter lists the counter shown, even when it was not imported (no folder).
void StatisticaTest::dayFilterActsOnCounterShown()
{
    testsupport::StatisticsFixture site;
    const QString folder = site.folder(QStringLiteral("logs"));
    site.setFolder(1, folder);
    site.writeLog(folder, 1, logOf({1, 2, 3}));
    site.exec(QStringLiteral("INSERT INTO Postazione2 VALUES ('77', '15:00', '2012-03-12 00:00:00', 9)"));
    Window win(site);
    win.choose(1);
    QCOMPARE(win.listed(), 3);
    win.choose(2);
    QCOMPARE(win.w.CounterTable, QStringLiteral("Postazione2"));
    win.w.Text2->setText(QStringLiteral("12/03/2012"));
    win.w.PushButton1->click();
    QCOMPARE(win.listed(), 1);
    QCOMPARE(win.cell(0, 0), QStringLiteral("77"));
    win.w.PushButton2->click();
    QCOMPARE(win.listed(), 1);
}

void StatisticaTest::dayTextIsBoundNotPasted_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("sql") << "12/03/2012# or 1=1 or [DataChiamata]=#01/01/2000";
    QTest::newRow("month 13") << "12/13/2012";
    QTest::newRow("words") << "ieri";
}

void StatisticaTest::dayTextIsBoundNotPasted()
{
    QFETCH(QString, typed);
    testsupport::StatisticsFixture site;
    const QString folder = site.folder(QStringLiteral("logs"));
    site.setFolder(1, folder);
    site.writeLog(folder, 1, logOf({1, 2, 3}));
    Window win(site);
    win.choose(1);
    win.w.Text2->setMaxLength(200);
    win.w.Text2->setText(typed);
    win.w.PushButton1->click();
    QCOMPARE(site.dialogs.count(QStringLiteral("messageBox")), 1);
    QVERIFY(site.dialogs.lastMessage().startsWith(QStringLiteral("Giorno non valido")));
    QCOMPARE(win.listed(), 3);
}

// Three listed calls: three rows of AppoggioStampa in the listed order, three supply steps, the
// last flag set by the third, and the preview titled "Anteprima di Stampa".
void StatisticaTest::print()
{
    testsupport::StatisticsFixture site;
    const QString folder = site.folder(QStringLiteral("logs"));
    site.setFolder(1, folder);
    site.writeLog(folder, 1, logOf({3, 5, 8}));
    Window win(site);
    win.choose(1);
    QString previewTitle;
    site.dialogs.modalResponders.push_back([&previewTitle](QDialog* d) { previewTitle = d->windowTitle(); });
    win.w.PushButton4->click();
    QCOMPARE(previewTitle, QStringLiteral("Anteprima di Stampa"));
    QCOMPARE(site.dialogs.count(QStringLiteral("modal")), 1);

    const QList<QVariantList> rows = site.rows(QStringLiteral(
        "SELECT PostazioneNr, PercorsoPostazione, NumeroChiamato, OraChiamata, DataChiamata, TempoIntercorso, "
        "TempoMedio, DataSelezionata FROM AppoggioStampa ORDER BY rowid"));
    QCOMPARE(rows.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(rows[i][0].toString(), QStringLiteral("1"));
        QCOMPARE(rows[i][1].toString(), folder);
        QCOMPARE(rows[i][2].toString(), QString::number(i + 1));
        QCOMPARE(rows[i][4].toString(), QStringLiteral("2012-03-12 00:00:00"));
        QCOMPARE(rows[i][6].toDouble(), 5.0);
        QCOMPARE(rows[i][7].toString(), QStringLiteral("Tutti"));
    }

    const std::vector<report::Record>& records = win.w.ListLabel1->printedRecords();
    QCOMPARE(records.size(), size_t(3));
    QCOMPARE(win.w.ListLabel1->progressSteps(), (std::vector<int>{0, 33, 67}));
    const report::Declaration* day = report::find(records[0], QStringLiteral("DataChiamata"));
    QVERIFY(day);
    QCOMPARE(day->contents, QStringLiteral("40980"));
    QCOMPARE(day->type, int32_t(67108866));
    QCOMPARE(report::find(records[2], QStringLiteral("TempoIntercorso"))->type, int32_t(134217728));
    QCOMPARE(report::find(records[2], QStringLiteral("TempoIntercorso"))->contents, QStringLiteral("8"));
    QCOMPARE(report::find(records[1], QStringLiteral("NumeroChiamato"))->type, int32_t(268435456));
    QCOMPARE(report::find(records[1], QStringLiteral("NumeroChiamato"))->contents, QStringLiteral("2"));
    QCOMPARE(report::find(records[0], QStringLiteral("TempoMedio"))->type, int32_t(134217728));
    QCOMPARE(records[0].size(), size_t(8));

    // The supply step itself: the last flag is set by the third record only.
    win.w.Data9->refresh();
    for (int step = 1; step <= 3; ++step) {
        int progress = -1, last = 0;
        win.w.ListLabel1_SupplyRecord(0, 0, &progress, &last);
        QCOMPARE(last, step == 3 ? 1 : 0);
    }
    // A declarations-only step declares and does not move.
    win.w.Data9->refresh();
    int progress = -1, last = 0;
    win.w.ListLabel1_SupplyRecord(0, 1, &progress, &last);
    QCOMPARE(progress, -1);
    QCOMPARE(win.w.Data9->recordset().absolutePosition(), 0);
}

// A day whose local midnight the clock skipped (the zone's summer time began at midnight) is listed,
// filtered and printed like any other day.
void StatisticaTest::skippedMidnight_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDate>("day");
    QTest::newRow("Sao Paulo 2018") << QByteArray("America/Sao_Paulo") << QDate(2018, 11, 4);
    QTest::newRow("Cairo 2024") << QByteArray("Africa/Cairo") << QDate(2024, 4, 26);
    QTest::newRow("Rome 1966") << QByteArray("Europe/Rome") << QDate(1966, 5, 22);
}

void StatisticaTest::skippedMidnight()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDate, day);
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    const QByteArray oldZone = qgetenv("TZ");
    qputenv("TZ", zone);
    tzset();
    const auto restore = qScopeGuard([&] {
        if (hadZone)
            qputenv("TZ", oldZone);
        else
            qunsetenv("TZ");
        tzset();
    });
    QVERIFY2(!QDateTime(day, QTime(0, 0)).isValid(), "the zone's data no longer skips this midnight");
    const QString dayText = day.toString(QStringLiteral("dd/MM/yyyy"));
    const QString nextText = day.addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
    testsupport::StatisticsFixture site;
    const QString folder = site.folder(QStringLiteral("logs"));
    site.setFolder(1, folder);
    site.writeLog(folder, 1, logOf({4, 6}, dayText) + logOf({9}, nextText));
    Window win(site);
    win.choose(1);
    QCOMPARE(win.listed(), 3);
    QCOMPARE(win.cell(0, 2), dayText);
    QCOMPARE(win.cell(1, 2), dayText);
    QCOMPARE(win.cell(2, 2), nextText);

    // The day typed and applied lists its two calls.
    win.w.Text2->setText(dayText);
    win.w.PushButton1->click();
    QCOMPARE(win.listed(), 2);
    QCOMPARE(win.cell(1, 2), dayText);
    win.w.PushButton3->click();
    QCOMPARE(win.w.Text3->text(), QStringLiteral("5"));

    // And prints: no message, the report gets the day as its serial.
    int previews = 0;
    site.dialogs.modalResponders.push_back([&previews](QDialog*) { ++previews; });
    win.w.PushButton4->click();
    QCOMPARE(site.dialogs.count(QStringLiteral("messageBox")), 0);
    QCOMPARE(previews, 1);
    const QList<QVariantList> rows = site.rows(QStringLiteral("SELECT DataChiamata, DataSelezionata FROM AppoggioStampa"));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0][0].toString(), day.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"));
    QCOMPARE(rows[0][1].toString(), dayText);
    const std::vector<report::Record>& records = win.w.ListLabel1->printedRecords();
    QCOMPARE(records.size(), size_t(2));
    const report::Declaration* printed = report::find(records[1], QStringLiteral("DataChiamata"));
    QVERIFY(printed);
    QCOMPARE(printed->contents, QString::number(QDate(1899, 12, 30).daysTo(day)));
    QCOMPARE(report::displayText(*printed), dayText);
}

// After a day filter the printout carries the day listed and the average of what is listed, even
// when the day box was changed since and the average button was not pressed.
void StatisticaTest::printAfterDayFilter()
{
    testsupport::StatisticsFixture site;
    const QString folder = site.folder(QStringLiteral("logs"));
    site.setFolder(4, folder);
    site.writeLog(folder, 4, logOf({2, 2}, QStringLiteral("11/03/2012")) + logOf({7, 8}, QStringLiteral("12/03/2012")));
    Window win(site);
    win.choose(4);
    win.w.Text2->setText(QStringLiteral("12/03/2012"));
    win.w.PushButton1->click();
    QCOMPARE(win.w.Text3->text(), QStringLiteral("0"));
    win.w.Text2->setText(QStringLiteral("11/03/2012"));   // typed, not listed
    win.w.PushButton4->click();
    const QList<QVariantList> rows =
        site.rows(QStringLiteral("SELECT TempoMedio, DataSelezionata, PostazioneNr FROM AppoggioStampa"));
    QCOMPARE(rows.size(), 2);
    for (const QVariantList& r : rows) {
        QCOMPARE(r[0].toDouble(), 8.0);
        QCOMPARE(r[1].toString(), QStringLiteral("12/03/2012"));
        QCOMPARE(r[2].toString(), QStringLiteral("4"));
    }
    QCOMPARE(win.w.Text3->text(), QStringLiteral("8"));
}

void StatisticaTest::printNothingListed()
{
    testsupport::StatisticsFixture site;
    site.exec(QStringLiteral("INSERT INTO AppoggioStampa (NumeroChiamato) VALUES ('old')"));
    const QString folder = site.folder(QStringLiteral("logs"));
    site.setFolder(6, folder);
    site.writeLog(folder, 6, QByteArray());
    Window win(site);
    win.choose(6);
    QCOMPARE(win.listed(), 0);
    win.w.PushButton4->click();
    QCOMPARE(site.dialogs.shown.size(), size_t(0));
    QCOMPARE(site.value(QStringLiteral("SELECT NumeroChiamato FROM AppoggioStampa")).toString(), QStringLiteral("old"));
}

// A list longer than a page of the read-only recordset: the grid, the day filter, the average and
// the print see every call, in file order, the last one included.
void StatisticaTest::manyCallsAcrossPages()
{
    const int n = 2 * dao::Database::kPageRows + 3;
    QList<int> minutes;
    for (int i = 0; i < n; ++i)
        minutes << i % 10;
    testsupport::StatisticsFixture site;
    const QString folder = site.folder(QStringLiteral("logs"));
    site.setFolder(10, folder);
    site.writeLog(folder, 10, logOf(minutes, QStringLiteral("11/03/2012")) + logOf({100, 200}));
    Window win(site);
    win.choose(10);
    QVERIFY(win.w.Data2->recordset().paged());
    QCOMPARE(win.listed(), n + 2);
    QCOMPARE(win.cell(n - 1, 0), QString::number(n));
    QCOMPARE(win.cell(n, 3), QStringLiteral("100"));
    QCOMPARE(win.cell(n + 1, 2), QStringLiteral("12/03/2012"));
    qint64 sum = 300;
    for (int m : minutes)
        sum += m;
    QCOMPARE(win.w.Text3->text(), QString::number(qint64(std::floor(double(sum) / (n + 2) + 0.5))));

    win.w.PushButton4->click();
    const QList<QVariantList> rows =
        site.rows(QStringLiteral("SELECT NumeroChiamato, TempoIntercorso FROM AppoggioStampa ORDER BY rowid"));
    QCOMPARE(rows.size(), n + 2);
    for (int i = 0; i < n; ++i)
        QCOMPARE(rows[i][0].toString(), QString::number(i + 1));
    QCOMPARE(rows[n + 1][1].toInt(), 200);
    QCOMPARE(win.w.ListLabel1->printedRecords().size(), size_t(n + 2));

    // One day: the two calls of 12 March, their average, and the print of those two only.
    win.w.Text2->setText(QStringLiteral("12/03/2012"));
    win.w.PushButton1->click();
    QCOMPARE(win.listed(), 2);
    win.w.PushButton3->click();
    QCOMPARE(win.w.Text3->text(), QStringLiteral("150"));
    win.w.PushButton4->click();
    QCOMPARE(site.value(QStringLiteral("SELECT count(*) FROM AppoggioStampa")).toInt(), 2);
}

// The designer gets the variables of AppoggioStampaLL's first row and the fields of the last print.
void StatisticaTest::designerDeclarations()
{
    testsupport::StatisticsFixture site;
    Window win(site);
    report::ReportDesigner* designer = nullptr;
    QString title;
    site.dialogs.modalResponders.push_back([&](QDialog* d) {
        designer = qobject_cast<report::ReportDesigner*>(d);
        title = d->windowTitle();
    });
    win.w.PushButton5->click();
    QVERIFY(designer);
    QCOMPARE(title, QStringLiteral("Impostazione Modulo"));
    const auto& vars = win.w.ListLabel1->variables();
    QCOMPARE(vars.size(), size_t(8));
    QCOMPARE(report::find(vars, QStringLiteral("DataChiamata"))->type, int32_t(report::TypeDate));
    QCOMPARE(report::find(vars, QStringLiteral("DataChiamata"))->contents, QStringLiteral("40980"));
    QCOMPARE(report::find(vars, QStringLiteral("TempoIntercorso"))->type, int32_t(report::TypeNumber));
    QCOMPARE(report::find(vars, QStringLiteral("NumeroChiamato"))->type, int32_t(report::TypeText));
    // No print yet: every field declared, without contents.
    const auto& fields = win.w.ListLabel1->fields();
    QCOMPARE(fields.size(), size_t(8));
    QCOMPARE(report::find(fields, QStringLiteral("TempoMedio"))->contents, QString());

    // After a print the fields carry the first printed row; the date as text.
    const QString folder = site.folder(QStringLiteral("logs"));
    site.setFolder(1, folder);
    site.writeLog(folder, 1, logOf({3, 5, 8}));
    win.choose(1);
    win.w.PushButton4->click();
    win.w.PushButton5->click();
    const auto& after = win.w.ListLabel1->fields();
    QCOMPARE(report::find(after, QStringLiteral("DataChiamata"))->type, int32_t(report::TypeText));
    QCOMPARE(report::find(after, QStringLiteral("DataChiamata"))->contents, QStringLiteral("12/03/2012"));
    QCOMPARE(report::find(after, QStringLiteral("TempoIntercorso"))->type, int32_t(report::TypeNumber));
    QCOMPARE(report::find(after, QStringLiteral("TempoIntercorso"))->contents, QStringLiteral("3"));
    QCOMPARE(win.w.Data9->recordSource().toLower(), QStringLiteral("appoggiostampa"));
}

// A list of calls that the deletion window emptied: the grid, driven by keys across the pages of
// the list before and after the deletion, shows on screen what the archive holds, never old calls
// beside blank rows; the average is 0 and a print does nothing.
void StatisticaTest::listAfterDeletion_data()
{
    QTest::addColumn<QString>("day");        // the day listed with "....", dd/mm/yyyy; empty: every call
    QTest::addColumn<int>("pagesDown");      // Page Down presses before the deletion
    QTest::newRow("every call") << QString() << 16;
    QTest::newRow("one day") << QStringLiteral("12/03/2012") << 16;
    QTest::newRow("every call, second page read before") << QString() << 20;
    QTest::newRow("one day, second page read before") << QStringLiteral("12/03/2012") << 20;
}

void StatisticaTest::listAfterDeletion()
{
    QFETCH(QString, day);
    QFETCH(int, pagesDown);
    testsupport::StatisticsFixture site;
    const QString folder = site.folder(QStringLiteral("Postazione1"));
    site.setFolder(1, folder);
    // 600 calls: the first 50 on 11 March, the other 550 on 12 March.
    QList<int> early, late;
    for (int i = 0; i < 600; ++i)
        (i < 50 ? early : late) << 1 + i % 7;
    site.writeLog(folder, 1, logOf(early, QStringLiteral("11/03/2012")) + logOf(late, QStringLiteral("12/03/2012")));
    site.exec(QStringLiteral("INSERT INTO AppoggioStampa (NumeroChiamato) VALUES ('stampato prima')"));
    const QString stored =
        day.isEmpty() ? QString() : QDate::fromString(day, QStringLiteral("dd/MM/yyyy")).toString(Qt::ISODate);

    Window win(site);
    win.w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&win.w));
    win.choose(1);
    if (!day.isEmpty()) {
        win.w.Text2->setText(day);
        win.w.PushButton1->click();
        win.w.PushButton3->click();
    }
    QTableView* view = win.w.grid->view;
    QList<QStringList> calls = archivedCalls(site, 1, stored);
    QVERIFY(calls.size() > 2 * dao::Database::kPageRows);
    QVERIFY(win.w.Text3->text() != QStringLiteral("0"));
    // After every key the grid lists as many rows as the archive and each row on screen is the
    // archive's row of that place.
    int lastShown = -1;
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        if (QTest::currentTestFailed())
            return;
        QTest::keyClick(view, key, modifiers);
        QCOMPARE(win.listed(), calls.size());
        for (const auto& [row, cells] : shownRows(view)) {
            QCOMPARE(cells, calls.at(row));
            lastShown = std::max(lastShown, row);
        }
    };

    // The user's steps: a row clicked, Ctrl+Home, pages down.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(2, 0)).center());
    press(Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < pagesDown; ++i)
        press(Qt::Key_PageDown);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(lastShown > 200);
    if (pagesDown > 16)
        QVERIFY(lastShown >= dao::Database::kPageRows);   // rows of the second page were read

    // "Elimina dati cronologia": Postazione 1 ticked, deleted after a Yes, the window closed.
    const int modalsBefore = site.dialogs.count(QStringLiteral("modal"));
    bool deleted = false;
    site.dialogs.modalResponders.push_back([&](QDialog* d) {
        auto* window = qobject_cast<CancellaCronologia*>(d);
        QVERIFY(window);
        window->RB1[0]->click();
        site.dialogs.messageAnswers.push_back(ui::AnswerYes);
        window->CancellaDati->click();
        deleted = site.calls(1).isEmpty();
        window->Btn->click();
    });
    win.w.PushButton6->click();
    QVERIFY(deleted);
    QCOMPARE(site.dialogs.count(QStringLiteral("messageBox")), 1);   // the question only

    // Back in the grid: three pages down, eight rows up, one page down.
    calls = archivedCalls(site, 1, stored);
    QCOMPARE(calls.size(), 0);
    view->setFocus();
    for (int i = 0; i < 3; ++i)
        press(Qt::Key_PageDown);
    for (int i = 0; i < 8; ++i)
        press(Qt::Key_Up);
    press(Qt::Key_PageDown);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(shownRows(view).size(), 0);
    QCOMPARE(win.w.Text3->text(), QStringLiteral("0"));
    QCOMPARE(win.w.Text2->text(), day);

    // The print of the empty list does nothing: no preview, no message, the last printout kept.
    win.w.PushButton4->click();
    QCOMPARE(site.dialogs.count(QStringLiteral("modal")), modalsBefore + 1);
    QCOMPARE(site.dialogs.count(QStringLiteral("messageBox")), 1);
    QCOMPARE(site.rows(QStringLiteral("SELECT NumeroChiamato FROM AppoggioStampa")),
             (QList<QVariantList>{{QStringLiteral("stampato prima")}}));
    QCOMPARE(win.w.Text3->text(), QStringLiteral("0"));
}

// The grid shows calls that another program deleted from the table since they were listed: the
// print says it cannot be prepared, empties nothing and opens no preview; the list is listed again.
void StatisticaTest::printListGone()
{
    testsupport::StatisticsFixture site;
    const QString folder = site.folder(QStringLiteral("logs"));
    site.setFolder(10, folder);
    site.writeLog(folder, 10, logOf({3, 5, 8}));
    site.exec(QStringLiteral("INSERT INTO AppoggioStampa (NumeroChiamato) VALUES ('stampato prima')"));
    Window win(site);
    win.choose(10);
    QCOMPARE(win.listed(), 3);
    QCOMPARE(win.w.Text3->text(), QStringLiteral("5"));
    site.exec(QStringLiteral("DELETE FROM Postazione10"));

    win.w.PushButton4->click();
    QCOMPARE(site.dialogs.count(QStringLiteral("modal")), 0);
    QCOMPARE(site.dialogs.count(QStringLiteral("messageBox")), 1);
    const ui::MessageBoxRequest m = site.dialogs.shown.back().message;
    QVERIFY2(m.text.startsWith(QStringLiteral("Impossibile preparare la stampa.")), qPrintable(m.text));
    QVERIFY(m.text.contains(QStringLiteral("non sono più nell'archivio statistico")));
    QCOMPARE(m.icon, ui::Icon::Exclamation);
    QCOMPARE(site.rows(QStringLiteral("SELECT NumeroChiamato FROM AppoggioStampa")),
             (QList<QVariantList>{{QStringLiteral("stampato prima")}}));
    QCOMPARE(win.listed(), 0);
    QCOMPARE(win.w.Text3->text(), QStringLiteral("0"));
}

// 300 calls over two pages of the list: 50 of 11 March, 200 of 12 March, 50 of 13 March. Another
// connection deletes some of the calls listed ("Tutti" or 12 March): at the start, in the middle, at
// the end of the list, or all of them. The print is refused with the message, opens no preview,
// keeps the last printout, and the list is listed again: the same day, the calls still stored, their
// average. Calls of other days than the day listed may go: the day's print goes ahead.
void StatisticaTest::printListChanged_data()
{
    QTest::addColumn<QString>("day");    // typed and listed; empty: "Tutti"
    QTest::addColumn<int>("first");      // the calls deleted, by number
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("refused");
    QTest::newRow("every call, the first 100 gone") << QString() << 1 << 100 << true;
    QTest::newRow("every call, 100 in the middle gone") << QString() << 101 << 200 << true;
    QTest::newRow("every call, the last 100 gone") << QString() << 201 << 300 << true;
    QTest::newRow("every call, the last one gone") << QString() << 300 << 300 << true;
    QTest::newRow("every call gone") << QString() << 1 << 300 << true;
    QTest::newRow("one day, its first call gone") << QStringLiteral("12/03/2012") << 51 << 51 << true;
    QTest::newRow("one day, 100 in the middle gone") << QStringLiteral("12/03/2012") << 101 << 200 << true;
    QTest::newRow("one day, its last call gone") << QStringLiteral("12/03/2012") << 250 << 250 << true;
    QTest::newRow("one day, every call of the day gone") << QStringLiteral("12/03/2012") << 51 << 250 << true;
    QTest::newRow("one day, the day before gone") << QStringLiteral("12/03/2012") << 1 << 50 << false;
    QTest::newRow("one day, the day after gone") << QStringLiteral("12/03/2012") << 251 << 300 << false;
}

void StatisticaTest::printListChanged()
{
    QFETCH(QString, day);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(bool, refused);
    testsupport::StatisticsFixture site;
    writeThreeHundredCalls(site, [](int) { return QStringLiteral("10:00:00"); }, [](int n) {
        return n <= 50 ? QStringLiteral("11/03/2012") : n <= 250 ? QStringLiteral("12/03/2012") : QStringLiteral("13/03/2012");
    });
    Window win(site);
    win.choose(1);
    win.listDay(day);
    const QList<QStringList> listed = archivedCalls(site, 1, isoDayOf(day));
    QCOMPARE(win.listed(), int(listed.size()));
    QCOMPARE(win.cell(0, 0), listed.first()[0]);   // the first page read before the deletion

    site.exec(QStringLiteral("DELETE FROM Postazione1 WHERE CAST(numerochiamato AS INTEGER) BETWEEN ? AND ?"),
              {first, last});
    int previews = 0;
    site.dialogs.modalResponders.push_back([&previews](QDialog*) { ++previews; });
    win.w.PushButton4->click();

    if (!refused) {
        verifyPrinted(site, previews, listed);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(win.listed(), int(listed.size()));
        return;
    }
    QString text;
    verifyPrintRefused(site, previews, &text);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(text.startsWith(QStringLiteral("Impossibile preparare la stampa.")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("non sono più nell'archivio statistico")));

    // Listed again: the same day, every call the table still holds for it, cell by cell, and their average.
    QList<QStringList> remaining;
    verifyListedAgain(site, win, day, &remaining);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(remaining.size(), listed.size() - (std::min(last, day.isEmpty() ? 300 : 250)
                                                - std::max(first, day.isEmpty() ? 1 : 51) + 1));
    qint64 minutes = 0;
    for (const QStringList& call : remaining)
        minutes += call[3].toLongLong();
    const QString average = remaining.isEmpty() ? QStringLiteral("0")
                                                : QString::number(qint64(std::floor(double(minutes) / double(remaining.size()) + 0.5)));
    QCOMPARE(win.w.Text3->text(), average);
}

// The window lists 300 calls P000..P299 (two pages, both read: the grid shows the first, the
// calendar asks for the last). Then the listed calls are replaced under their rowids: a second
// Quevstat (its own archive and connection) imports the counter's log again after it was rewritten
// with Q000..Q299, or another program deletes the last call and stores another, which SQLite gives
// the same rowid. "Stampa i dati Selezionati" is refused as for deleted calls: the message, no
// preview, the last printout kept; the list is listed again and shows the calls now stored.
void StatisticaTest::printListReplaced_data()
{
    QTest::addColumn<int>("counter");
    QTest::addColumn<bool>("reimport");   // false: the last call deleted and another stored
    QTest::addColumn<QString>("day");     // typed and listed; empty: "Tutti"
    QTest::addColumn<bool>("lastShown");  // the grid showed the last call before the change
    QTest::newRow("log imported again, every call, counter 1") << 1 << true << QString() << true;
    QTest::newRow("log imported again, one day, counter 10") << 10 << true << QStringLiteral("12/03/2012") << true;
    QTest::newRow("the last call's rowid reused, every call, counter 10") << 10 << false << QString() << true;
    QTest::newRow("the last call's rowid reused, one day, counter 1") << 1 << false << QStringLiteral("12/03/2012") << true;
    // The grid never scrolled to the last call: it was listed all the same.
    QTest::newRow("the last call's rowid reused, not scrolled, counter 1") << 1 << false << QString() << false;
    QTest::newRow("the last call's rowid reused, not scrolled, one day, counter 10")
        << 10 << false << QStringLiteral("12/03/2012") << false;
}

void StatisticaTest::printListReplaced()
{
    QFETCH(int, counter);
    QFETCH(bool, reimport);
    QFETCH(QString, day);
    QFETCH(bool, lastShown);
    testsupport::StatisticsFixture site;
    const QString folder = site.folder(QStringLiteral("logs"));
    site.setFolder(counter, folder);
    auto logOf = [](const QString& letter) {
        QByteArray log;
        for (int n = 0; n < 300; ++n)
            log += logLine(letter + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')), QStringLiteral("10:00:00"),
                           QStringLiteral("12/03/2012"), n % 7);
        return log;
    };
    site.writeLog(folder, counter, logOf(QStringLiteral("P")));
    site.exec(QStringLiteral("INSERT INTO AppoggioStampa (NumeroChiamato) VALUES ('stampato prima')"));
    Window win(site);
    win.choose(counter);
    win.listDay(day);
    QCOMPARE(win.listed(), 300);
    QCOMPARE(win.cell(0, 0), QStringLiteral("P000"));
    if (lastShown)
        QCOMPARE(win.cell(299, 0), QStringLiteral("P299"));

    if (reimport) {
        site.writeLog(folder, counter, logOf(QStringLiteral("Q")));
        const CallArchive second(site.database());
        QCOMPARE(second.importLog(counter, folder).status, ImportResult::Imported);
    } else {
        site.exec(QStringLiteral("DELETE FROM Postazione%1 WHERE numerochiamato = 'P299'").arg(counter));
        site.exec(QStringLiteral("INSERT INTO Postazione%1 VALUES ('R300', '11:00:00', '2012-03-12 00:00:00', 4)")
                      .arg(counter));
        QCOMPARE(site.value(QStringLiteral("SELECT rowid FROM Postazione%1 WHERE numerochiamato = 'R300'").arg(counter))
                     .toInt(),
                 300);
    }
    int previews = 0;
    site.dialogs.modalResponders.push_back([&previews](QDialog*) { ++previews; });
    win.w.PushButton4->click();

    QString text;
    verifyPrintRefused(site, previews, &text);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(text, kListChanged);

    // Listed again: the same day, the calls now stored.
    QCOMPARE(win.w.ListedDay.has_value(), !day.isEmpty());
    QCOMPARE(win.listed(), 300);
    QCOMPARE(win.cell(0, 0), reimport ? QStringLiteral("Q000") : QStringLiteral("P000"));
    QCOMPARE(win.cell(299, 0), reimport ? QStringLiteral("Q299") : QStringLiteral("R300"));

    // Printed now, the calls listed again are printed.
    win.w.PushButton4->click();
    QCOMPARE(previews, 1);
    const QList<QVariantList> rows = site.rows(QStringLiteral("SELECT NumeroChiamato FROM AppoggioStampa ORDER BY rowid"));
    QCOMPARE(rows.size(), 300);
    QCOMPARE(rows.last().first().toString(), win.cell(299, 0));
}

// 300 calls over two pages of the list: each tenth call up to the 290th of 11 March, the last ten
// of 13 March, the others of 12 March (261: the day's list has two pages too). After the list,
// another program changes listed calls in place, each still stored under its rowid and of the day
// listed: two calls exchange their minutes (the total unchanged) or every value (they change
// places), within a page or across the pages, or one call gets another number. "Stampa i dati
// Selezionati" says the calls were changed, opens no preview and keeps the last printout; the list
// is listed again and shows the calls as now stored. A call of 11 March moved onto 12 March after
// the day's list, between two listed calls, was not listed: the print goes ahead without it.
void StatisticaTest::printListChangedInPlace_data()
{
    QTest::addColumn<QString>("day");          // typed and listed; empty: "Tutti"
    QTest::addColumn<int>("first");            // two calls (call n: rowid n) whose fields are exchanged
    QTest::addColumn<int>("second");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("change");       // or this SQL statement
    QTest::addColumn<bool>("refused");
    const QStringList minutes{"Tempointercorso"};
    const QStringList every{"numerochiamato", "Orachiamata", "DataChiamata", "Tempointercorso"};
    const QString day12 = QStringLiteral("12/03/2012");
    QTest::newRow("every call, minutes exchanged within a page") << QString() << 31 << 32 << minutes << QString() << true;
    QTest::newRow("every call, minutes exchanged across the pages") << QString() << 31 << 291 << minutes << QString() << true;
    QTest::newRow("every call, two calls change places within a page") << QString() << 21 << 40 << every << QString() << true;
    QTest::newRow("every call, two calls change places across the pages") << QString() << 1 << 300 << every << QString() << true;
    QTest::newRow("every call, the last call given another number")
        << QString() << 0 << 0 << QStringList{} << QStringLiteral("UPDATE Postazione1 SET numerochiamato = 'Z' WHERE rowid = 300")
        << true;
    QTest::newRow("one day, minutes exchanged within a page") << day12 << 31 << 32 << minutes << QString() << true;
    QTest::newRow("one day, minutes exchanged across the pages") << day12 << 21 << 289 << minutes << QString() << true;
    QTest::newRow("one day, two calls change places within a page") << day12 << 21 << 41 << every << QString() << true;
    QTest::newRow("one day, two calls change places across the pages") << day12 << 21 << 288 << every << QString() << true;
    QTest::newRow("one day, its first call given another number")
        << day12 << 0 << 0 << QStringList{} << QStringLiteral("UPDATE Postazione1 SET numerochiamato = 'Z' WHERE rowid = 1")
        << true;
    QTest::newRow("one day, a call of the day before moved onto it between listed calls")
        << day12 << 0 << 0 << QStringList{}
        << QStringLiteral("UPDATE Postazione1 SET DataChiamata = '2012-03-12 00:00:00' WHERE rowid = 20") << false;
}

void StatisticaTest::printListChangedInPlace()
{
    QFETCH(QString, day);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QStringList, fields);
    QFETCH(QString, change);
    QFETCH(bool, refused);
    testsupport::StatisticsFixture site;
    writeThreeHundredCalls(
        site,
        [](int n) { return QStringLiteral("10:%1:%2").arg(n / 60, 2, 10, QLatin1Char('0')).arg(n % 60, 2, 10, QLatin1Char('0')); },
        [](int n) {
            return n > 290 ? QStringLiteral("13/03/2012") : n % 10 == 0 ? QStringLiteral("11/03/2012") : QStringLiteral("12/03/2012");
        });
    Window win(site);
    win.choose(1);
    win.listDay(day);
    const QList<QStringList> listed = archivedCalls(site, 1, isoDayOf(day));
    QCOMPARE(win.listed(), int(listed.size()));
    QCOMPARE(listed.size(), day.isEmpty() ? 300 : 261);
    qint64 minutes = 0;
    for (const QStringList& call : listed)
        minutes += call[3].toLongLong();
    const QString average = QString::number(qint64(std::floor(double(minutes) / double(listed.size()) + 0.5)));

    if (change.isEmpty())
        site.exchangeCalls(1, first, second, fields);
    else
        site.exec(change);
    QCOMPARE(site.value(QStringLiteral("SELECT count(*) FROM Postazione1")).toInt(), 300);
    int previews = 0;
    site.dialogs.modalResponders.push_back([&previews](QDialog*) { ++previews; });
    win.w.PushButton4->click();

    if (!refused) {
        verifyPrinted(site, previews, listed);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(site.value(QStringLiteral("SELECT count(*) FROM AppoggioStampa WHERE NumeroChiamato = '20'")).toInt(), 0);
        QCOMPARE(win.w.Text3->text(), average);
        return;
    }
    QString text;
    verifyPrintRefused(site, previews, &text);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(text, kListChanged);

    // Listed again: the same day, the calls as now stored, cell by cell.
    QList<QStringList> now;
    verifyListedAgain(site, win, day, &now);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(now != listed);
}

// A listed call holds a value the print table cannot hold, stored by another program: minutes
// beyond a Long, or a number longer than the 50 characters of its field. The print says it cannot
// be prepared with the field's own words, opens no preview and keeps the last printout.
void StatisticaTest::printValueTooLarge_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("text");
    QTest::newRow("minutes beyond a Long")
        << QStringLiteral("UPDATE Postazione10 SET Tempointercorso = 3000000000 WHERE rowid = 2")
        << QStringLiteral("Impossibile preparare la stampa.\nOverflow.");
    QTest::newRow("a number of 51 characters")
        << QStringLiteral("UPDATE Postazione10 SET numerochiamato = '%1' WHERE rowid = 3").arg(QString(51, u'7'))
        << QStringLiteral("Impossibile preparare la stampa.\nIl campo 'AppoggioStampa.NumeroChiamato' è troppo piccolo "
                          "per contenere i dati che si desidera aggiungere (al massimo 50 caratteri).");
}

void StatisticaTest::printValueTooLarge()
{
    QFETCH(QString, change);
    QFETCH(QString, text);
    testsupport::StatisticsFixture site;
    for (const QVariant& minutes : {QVariant(4), QVariant(8), QVariant(2.5)})
        site.exec(QStringLiteral("INSERT INTO Postazione10 VALUES ('1', '09:00', '2012-03-12 00:00:00', ?)"), {minutes});
    site.exec(change);
    site.exec(QStringLiteral("INSERT INTO AppoggioStampa (NumeroChiamato) VALUES ('stampato prima')"));
    Window win(site);
    win.choose(10);   // no folder: the stored calls are listed
    QCOMPARE(win.listed(), 3);
    int previews = 0;
    site.dialogs.modalResponders.push_back([&previews](QDialog*) { ++previews; });
    win.w.PushButton4->click();
    QCOMPARE(previews, 0);
    QCOMPARE(site.dialogs.count(QStringLiteral("messageBox")), 1);
    const ui::MessageBoxRequest m = site.dialogs.shown.back().message;
    QCOMPARE(m.text, text);
    QCOMPARE(m.icon, ui::Icon::Exclamation);
    QCOMPARE(site.rows(QStringLiteral("SELECT NumeroChiamato FROM AppoggioStampa")),
             (QList<QVariantList>{{QStringLiteral("stampato prima")}}));
}

// Minutes another program stored in a listed call beyond any 64-bit number, at its ends, or beyond
// a Long: the grid shows the value the database layer reads (a real number as stored when no 64-bit
// whole number holds it, never a made-up one); the average button says the average cannot be
// computed ("Overflow.") when the minutes' total goes beyond 64 bits, not that the calls cannot be
// read; the print stops with "Overflow.", the write's word for minutes the print table's Long field
// cannot hold, and keeps the last printout. With a print table
// whose minutes are real numbers, the print stores the value the list shows and prints the average
// the button shows, or stops with "Overflow." when there is no such average.
void StatisticaTest::minutesBeyondRange_data()
{
    QTest::addColumn<QString>("minutes");    // SQL expression of the second call's minutes
    QTest::addColumn<QString>("shown");      // its cell in the grid
    QTest::addColumn<QString>("average");    // the button's figure; empty: Overflow
    QTest::addColumn<QString>("stored");     // in a print table of real minutes; empty: Overflow
    QTest::newRow("1e300") << "1e300" << "1e+300" << QString() << QString();
    QTest::newRow("-1e300") << "-1e300" << "-1e+300" << QString() << QString();
    QTest::newRow("infinity") << "9e999" << "inf" << QString() << QString();
    QTest::newRow("1e19") << "1e19" << "1e+19" << QString() << QString();
    QTest::newRow("9.3e18") << "9.3e18" << "9.3e+18" << QString() << QString();
    QTest::newRow("-9.3e18") << "-9.3e18" << "-9.3e+18" << QString() << QString();
    QTest::newRow("2^63 as a real") << "9223372036854775807.0" << "9223372036854776000" << QString() << QString();
    QTest::newRow("the greatest 64-bit number") << "9223372036854775807" << "9223372036854775807" << QString()
                                                << QString();
    QTest::newRow("-2^63 as a real") << "-9223372036854775808.0" << "-9223372036854775808"
                                     << "-3074457345618258603" << "-9.2233720368547758e+18";
    QTest::newRow("2147483648.5") << "2147483648.5" << "2147483648" << "715827887" << "2147483648";
    QTest::newRow("3000000000") << "3000000000" << "3000000000" << "1000000004" << "3000000000";
}

void StatisticaTest::minutesBeyondRange()
{
    QFETCH(QString, minutes);
    QFETCH(QString, shown);
    QFETCH(QString, average);
    QFETCH(QString, stored);
    testsupport::StatisticsFixture site;
    site.exec(QStringLiteral("INSERT INTO Postazione10 VALUES ('1', '09:00', '2012-03-12 00:00:00', 4), "
                             "('2', '09:10', '2012-03-12 00:00:00', %1), ('3', '09:20', '2012-03-12 00:00:00', 8)")
                  .arg(minutes));
    site.exec(QStringLiteral("INSERT INTO AppoggioStampa (NumeroChiamato) VALUES ('stampato prima')"));
    const QString overflow = QStringLiteral("Overflow.");
    Window win(site);
    win.choose(10);   // no folder: the stored calls are listed, and averaged
    QCOMPARE(win.listed(), 3);
    testsupport::shot(&win.w, QStringLiteral("statistica-minutes-") + QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'-'),
                      testsupport::Grab::ShownFirst);
    QCOMPARE(win.cell(1, 3), shown);
    QCOMPARE(win.cell(0, 3), QStringLiteral("4"));
    int messages = average.isEmpty() ? 1 : 0;
    QCOMPARE(site.dialogs.count(QStringLiteral("messageBox")), messages);
    if (average.isEmpty())
        QCOMPARE(site.dialogs.shown.back().message.text, kNoAverage + overflow);
    QCOMPARE(win.w.Text3->text(), average.isEmpty() ? QStringLiteral("0") : average);

    int previews = 0;
    site.dialogs.modalResponders.push_back([&previews](QDialog*) { ++previews; });
    const QList<QVariantList> before = site.rows(QStringLiteral("SELECT * FROM AppoggioStampa"));
    win.w.PushButton4->click();
    QCOMPARE(previews, 0);
    QCOMPARE(site.dialogs.count(QStringLiteral("messageBox")), ++messages);
    QCOMPARE(site.dialogs.shown.back().message.text, QStringLiteral("Impossibile preparare la stampa.\n") + overflow);
    QCOMPARE(site.rows(QStringLiteral("SELECT * FROM AppoggioStampa")), before);
    QCOMPARE(win.cell(1, 3), shown);

    // A print table whose minutes are real numbers.
    site.exec(QStringLiteral("DROP TABLE AppoggioStampa"));
    site.exec(QStringLiteral("CREATE TABLE AppoggioStampa (PostazioneNr TEXT(10), PercorsoPostazione TEXT(255), "
                             "NumeroChiamato TEXT(50), OraChiamata TEXT(50), DataChiamata DATETIME, "
                             "TempoIntercorso DOUBLE, TempoMedio DOUBLE, DataSelezionata TEXT(20))"));
    site.exec(QStringLiteral("INSERT INTO AppoggioStampa (NumeroChiamato) VALUES ('stampato prima')"));
    win.w.PushButton4->click();
    if (stored.isEmpty()) {
        QCOMPARE(previews, 0);
        QCOMPARE(site.dialogs.count(QStringLiteral("messageBox")), ++messages);
        QCOMPARE(site.dialogs.shown.back().message.text, QStringLiteral("Impossibile preparare la stampa.\n") + overflow);
        QCOMPARE(site.rows(QStringLiteral("SELECT NumeroChiamato FROM AppoggioStampa")),
                 (QList<QVariantList>{{QStringLiteral("stampato prima")}}));
        return;
    }
    QCOMPARE(site.dialogs.count(QStringLiteral("messageBox")), messages);
    QCOMPARE(previews, 1);
    const QList<QVariantList> rows =
        site.rows(QStringLiteral("SELECT typeof(TempoIntercorso), TempoIntercorso, TempoMedio FROM AppoggioStampa ORDER BY rowid"));
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[1][0].toString(), QStringLiteral("real"));
    QCOMPARE(QString::number(rows[1][1].toDouble(), 'g', 17), stored);
    QCOMPARE(rows[1][2].toDouble(), double(average.toLongLong()));
    QCOMPARE(win.w.Text3->text(), average);
}

// 300 calls over two pages of the list, or one day's 150 calls on one page (the other day's
// between them). After the list another program changes a listed call to a value the print table
// cannot hold (minutes of 1e300 or 3000000000, a number of 60 characters): first, in the middle or
// last of a page, on either page. "Stampa i dati Selezionati" says the listed calls were changed,
// keeps the last printout and lists the calls again; printed again, the list now holds that value as
// listed, and the print stops with the field's own words, keeping the last printout and the list.
void StatisticaTest::printChangedBeforeConverted_data()
{
    QTest::addColumn<QString>("day");      // typed and listed; empty: "Tutti"
    QTest::addColumn<int>("number");       // the changed call, by number
    QTest::addColumn<QString>("change");   // "field value"
    QTest::addColumn<QString>("error");    // the second print's words after "Impossibile preparare la stampa."
    const QString tooSmall = QStringLiteral("Il campo 'AppoggioStampa.NumeroChiamato' è troppo piccolo per contenere i dati "
                                            "che si desidera aggiungere (al massimo 50 caratteri).");
    const QList<std::tuple<const char*, QString, QString>> values = {
        {"minutes 1e300", "Tempointercorso 1e300", "Overflow."},
        {"minutes 3000000000", "Tempointercorso 3000000000", "Overflow."},
        {"a number of 60 characters", "numerochiamato '" + QString(60, u'7') + "'", tooSmall},
    };
    const QList<std::tuple<const char*, QString, int>> places = {
        {"every call, first of the first page", QString(), 1}, {"every call, middle of the first page", QString(), 128},
        {"every call, last of the first page", QString(), 256}, {"every call, first of the last page", QString(), 257},
        {"every call, last of the last page", QString(), 300},
        {"one day, first", "12/03/2012", 1}, {"one day, middle", "12/03/2012", 151}, {"one day, last", "12/03/2012", 299},
    };
    for (const auto& [place, day, number] : places)
        for (const auto& [value, change, error] : values)
            QTest::addRow("%s, %s", place, value) << day << number << change << error;
}

void StatisticaTest::printChangedBeforeConverted()
{
    QFETCH(QString, day);
    QFETCH(int, number);
    QFETCH(QString, change);
    QFETCH(QString, error);
    testsupport::StatisticsFixture site;
    writeThreeHundredCalls(site, [](int) { return QStringLiteral("10:00:00"); }, [](int n) {
        return n % 2 == 1 ? QStringLiteral("12/03/2012") : QStringLiteral("13/03/2012");
    });
    Window win(site);
    win.choose(1);
    win.listDay(day);
    const QList<QStringList> listed = archivedCalls(site, 1, isoDayOf(day));
    QCOMPARE(win.listed(), int(listed.size()));
    QCOMPARE(listed.size(), day.isEmpty() ? 300 : 150);

    site.exec(QStringLiteral("UPDATE Postazione1 SET %1 = %2 WHERE numerochiamato = '%3'")
                  .arg(change.section(u' ', 0, 0), change.section(u' ', 1))
                  .arg(number));
    int previews = 0;
    site.dialogs.modalResponders.push_back([&previews](QDialog*) { ++previews; });
    const QList<QVariantList> before = site.rows(QStringLiteral("SELECT * FROM AppoggioStampa"));
    win.w.PushButton4->click();
    QCOMPARE(previews, 0);
    QCOMPARE(site.dialogs.count(QStringLiteral("modal")), 0);
    const bool noAverage = change.contains(QStringLiteral("1e300"));   // the list again has no average
    QCOMPARE(site.dialogs.count(QStringLiteral("messageBox")), noAverage ? 2 : 1);
    const ui::MessageBoxRequest refused = site.dialogs.shown[site.dialogs.shown.size() - (noAverage ? 2 : 1)].message;
    QCOMPARE(refused.text, kListChanged);
    QCOMPARE(refused.icon, ui::Icon::Exclamation);
    if (noAverage)
        QCOMPARE(site.dialogs.shown.back().message.text, kNoAverage + QStringLiteral("Overflow."));
    QCOMPARE(site.rows(QStringLiteral("SELECT * FROM AppoggioStampa")), before);
    QList<QStringList> now;
    verifyListedAgain(site, win, day, &now);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(now != listed);

    // Printed again: the value was stored so when listed.
    const int messages = site.dialogs.count(QStringLiteral("messageBox"));
    win.w.PushButton4->click();
    QCOMPARE(previews, 0);
    QCOMPARE(site.dialogs.count(QStringLiteral("messageBox")), messages + 1);
    QCOMPARE(site.dialogs.shown.back().message.text, QStringLiteral("Impossibile preparare la stampa.\n") + error);
    QCOMPARE(site.rows(QStringLiteral("SELECT * FROM AppoggioStampa")), before);
    verifyListedAgain(site, win, day, &now);   // the list stays as it was
}

// A listed call without minutes counts as 0 minutes: 4, 8 and none average 4.
void StatisticaTest::averageNullMinutes()
{
    testsupport::StatisticsFixture site;
    for (const QVariant& minutes : {QVariant(4), QVariant(8), QVariant()})
        site.exec(QStringLiteral("INSERT INTO Postazione1 VALUES ('1', '09:00', '2012-03-12 00:00:00', ?)"), {minutes});
    Window win(site);
    win.choose(1);   // no folder: the stored calls are listed and averaged
    QCOMPARE(win.listed(), 3);
    QCOMPARE(win.cell(2, 3), QString());
    QCOMPARE(win.w.Text3->text(), QStringLiteral("4"));
    win.w.Text2->setText(QStringLiteral("12/03/2012"));
    win.w.PushButton1->click();
    win.w.PushButton3->click();
    QCOMPARE(win.w.Text3->text(), QStringLiteral("4"));
    win.w.PushButton4->click();
    QCOMPARE(site.value(QStringLiteral("SELECT count(*) FROM AppoggioStampa WHERE TempoMedio = 4")).toInt(), 3);
}

// Minutes that another program stored as real numbers or text: the printed average is the one the
// average button shows for the same calls (the database's sum taken as a whole number at the end,
// not each call's minutes rounded on its own).
void StatisticaTest::averageRealMinutes()
{
    testsupport::StatisticsFixture site;
    for (const QVariant& minutes : {QVariant(2.4), QVariant(2.4), QVariant(2.4), QVariant(QStringLiteral("2.4"))})
        site.exec(QStringLiteral("INSERT INTO Postazione1 VALUES ('1', '09:00', '2012-03-12 00:00:00', ?)"), {minutes});
    Window win(site);
    win.choose(1);
    QCOMPARE(win.listed(), 4);
    QCOMPARE(win.w.Text3->text(), QStringLiteral("3"));   // 9.6 minutes (10 as a whole number) over 4 calls
    win.w.PushButton4->click();
    QCOMPARE(site.value(QStringLiteral("SELECT count(*) FROM AppoggioStampa WHERE TempoMedio = 3")).toInt(), 4);
}

// The average button when its figure cannot be had, the list of the calls standing: minutes whose
// total goes beyond 64 bits were read, and it is the average that fails ("Impossibile calcolare il
// tempo medio fra due chiamate."); a read that fails (the counter's table, or its minutes' field,
// renamed by another program since the list) says the calls cannot be read. Either way the box
// keeps its figure and the list its calls.
void StatisticaTest::averageFails_data()
{
    QTest::addColumn<QStringList>("minutes");   // SQL expressions of the two calls' minutes
    QTest::addColumn<QString>("change");        // run by another program once the calls are listed
    QTest::addColumn<QString>("text");          // the message
    QTest::newRow("the minutes' total beyond 64 bits")
        << QStringList{"9223372036854775807", "1"} << QString() << kNoAverage + QStringLiteral("Overflow.");
    QTest::newRow("real minutes whose total no 64-bit number holds")
        << QStringList{"1e19", "4"} << QString() << kNoAverage + QStringLiteral("Overflow.");
    QTest::newRow("the counter's table renamed")
        << QStringList{"4", "6"} << "ALTER TABLE Postazione10 RENAME TO Altro"
        << kReadFailed + QStringLiteral("Impossibile trovare la tabella o la query 'Postazione10'. Verificare che "
                                        "esista e che il nome sia stato digitato correttamente.");
    QTest::newRow("the minutes' field renamed")
        << QStringList{"4", "6"} << "ALTER TABLE Postazione10 RENAME COLUMN Tempointercorso TO Minuti"
        << kReadFailed + QStringLiteral("Impossibile trovare il campo 'Tempointercorso'.");
}

void StatisticaTest::averageFails()
{
    QFETCH(QStringList, minutes);
    QFETCH(QString, change);
    QFETCH(QString, text);
    testsupport::StatisticsFixture site;
    site.exec(QStringLiteral("INSERT INTO Postazione10 VALUES ('1', '09:00', '2012-03-12 00:00:00', %1), "
                             "('2', '09:10', '2012-03-12 00:00:00', %2)").arg(minutes[0], minutes[1]));
    Window win(site);
    win.choose(10);   // no folder: the stored calls are listed, and averaged
    QCOMPARE(win.listed(), 2);
    const bool beyond = change.isEmpty();
    QCOMPARE(site.dialogs.count(QStringLiteral("messageBox")), beyond ? 1 : 0);
    if (!beyond) {
        QCOMPARE(win.w.Text3->text(), QStringLiteral("5"));
        site.exec(change);
    }
    const QString figure = win.w.Text3->text();
    win.w.PushButton3->click();
    QCOMPARE(site.dialogs.count(QStringLiteral("messageBox")), beyond ? 2 : 1);
    const ui::MessageBoxRequest m = site.dialogs.shown.back().message;
    QCOMPARE(m.text, text);
    QCOMPARE(m.icon, ui::Icon::Exclamation);
    QCOMPARE(win.w.Text3->text(), figure);
    QCOMPARE(win.listed(), 2);
    if (beyond) {   // the calls were read: the grid shows them
        QCOMPARE(win.cell(0, 0), QStringLiteral("1"));
        QCOMPARE(win.cell(1, 0), QStringLiteral("2"));
    }
}

// A number another program stored in a listed call's day, at both ends of the days a Date field
// holds (1 January 100 .. 31 December 9999, whole and with a time of day) and past them: the grid
// shows the day when a Date field holds it, and the number as it is stored otherwise, never a
// made-up day (3000000 is no "19/09/10113", -657435 no "31/12/0099"). The print of the shipped
// print table prints such a day as every other (dd/mm/yyyy), and stops with "Overflow.", the write's
// word, for a number its Date field cannot hold, keeping the last printout; a print table whose day
// holds any value prints the day or the number as the grid shows it. Both printouts are read back
// from the PDF file.
void StatisticaTest::dayBeyondRange_data()
{
    QTest::addColumn<QString>("stored");   // the SQL number stored
    QTest::addColumn<QString>("shown");    // the grid's cell, and the day printed into a text
    QTest::addColumn<QString>("printed");  // printed from the shipped print table; empty: Overflow
    for (const testsupport::DateEdge& e : testsupport::dateRangeEdges()) {
        // The column stores a whole serial as a whole number.
        const bool whole = e.serial == std::trunc(e.serial) && std::fabs(e.serial) < 0x1p63;
        QString shown;
        QString printed;
        if (e.accepted) {
            printed = e.day.toString(QStringLiteral("dd/MM/yyyy"));
            shown = e.time == QTime(0, 0) ? printed : printed + e.time.toString(QStringLiteral(" hh:mm:ss"));
        } else {
            shown = whole ? QString::number(qlonglong(e.serial))
                          : QString::number(e.serial, 'g', QLocale::FloatingPointShortest);
        }
        QTest::newRow(e.name) << QString::number(e.serial, 'g', 17) << shown << printed;
    }
}

void StatisticaTest::dayBeyondRange()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, printed);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QFAIL("pdftotext (poppler-utils, in scripts/packages.txt) is not installed");
    testsupport::StatisticsFixture site;
    site.exec(QStringLiteral("INSERT INTO Postazione10 VALUES ('1', '09:00', '2012-03-12 00:00:00', 4), "
                             "('2', '09:10', %1, 3), ('3', '09:20', '2012-03-12 00:00:00', 8)").arg(stored));
    site.exec(QStringLiteral("INSERT INTO AppoggioStampa (NumeroChiamato) VALUES ('stampato prima')"));
    Window win(site);
    win.choose(10);   // no folder: the stored calls are listed, and averaged
    QCOMPARE(win.listed(), 3);
    QCOMPARE(win.cell(1, 2), shown);
    QCOMPARE(win.cell(0, 2), QStringLiteral("12/03/2012"));
    QCOMPARE(win.w.Text3->text(), QStringLiteral("5"));
    QCOMPARE(site.dialogs.count(QStringLiteral("messageBox")), 0);

    // The printout's line of the second call (printed at 09:10), read from the PDF file.
    const QString pdf = site.root + QStringLiteral("/stampa.pdf");
    auto printedLine = [&]() {
        QFile::remove(pdf);
        int previews = 0;
        site.dialogs.modalResponders.push_back([&previews, &pdf](QDialog* d) {
            ++previews;
            testsupport::printPreviewToPdf(d, pdf);
        });
        win.w.PushButton4->click();
        site.dialogs.modalResponders.clear();
        if (previews != 1)
            return QStringLiteral("<%1 previews>").arg(previews);
        const QString text = testsupport::pdfText(pdf);
        for (const QString& line : text.split(u'\n'))
            if (line.contains(QStringLiteral("09:10")))
                return line.simplified();
        return QStringLiteral("<no line of the second call in:\n%1>").arg(text);
    };
    // "Postazione", "Numero Chiamato", "Ora Chiamata", "Data Chiamata", "Tempo Intercorso (min)".
    auto line = [](const QString& day) { return QStringLiteral("10 2 09:10 %1 3").arg(day); };

    // The shipped print table, whose day is a Date field.
    if (printed.isEmpty()) {
        const QList<QVariantList> before = site.rows(QStringLiteral("SELECT * FROM AppoggioStampa"));
        int previews = 0;
        site.dialogs.modalResponders.push_back([&previews](QDialog*) { ++previews; });
        win.w.PushButton4->click();
        site.dialogs.modalResponders.clear();
        QCOMPARE(previews, 0);
        QCOMPARE(site.dialogs.count(QStringLiteral("messageBox")), 1);
        QCOMPARE(site.dialogs.shown.back().message.text, QStringLiteral("Impossibile preparare la stampa.\nOverflow."));
        QCOMPARE(site.rows(QStringLiteral("SELECT * FROM AppoggioStampa")), before);
    } else {
        QCOMPARE(printedLine(), line(printed));
        QCOMPARE(site.dialogs.count(QStringLiteral("messageBox")), 0);
    }
    QCOMPARE(win.cell(1, 2), shown);

    // A print table whose day holds any value: the day printed as the grid shows it.
    site.exec(QStringLiteral("DROP TABLE AppoggioStampa"));
    site.exec(QStringLiteral("CREATE TABLE AppoggioStampa (PostazioneNr TEXT(10), PercorsoPostazione TEXT(255), "
                             "NumeroChiamato TEXT(50), OraChiamata TEXT(50), DataChiamata LONGTEXT, "
                             "TempoIntercorso LONG, TempoMedio DOUBLE, DataSelezionata TEXT(20))"));
    const int messages = site.dialogs.count(QStringLiteral("messageBox"));
    QCOMPARE(printedLine(), line(shown));
    QCOMPARE(site.dialogs.count(QStringLiteral("messageBox")), messages);
}

} // namespace

QUEVORA_TEST(StatisticaTest)

#include "StatisticaTest.moc"
