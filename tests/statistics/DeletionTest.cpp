// The call-log deletion window.
#include "StatisticsFixture.h"
#include "support/TestMain.h"
#include "support/Ticks.h"

#include "platform/ui/Twips.h"
#include "statistics/CancellaCronologia.h"
#include "statistics/Percorsi.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

using namespace quevstat;

namespace {

struct Counters {
    explicit Counters(testsupport::StatisticsFixture& s) : site(s)
    {
        for (int k = 1; k <= 10; ++k) {
            folders << site.folder(QStringLiteral("Postazione%1").arg(k));
            site.setFolder(k, folders.last());
            site.writeLog(folders.last(), k, testsupport::logLine("1", "09:00", "12/03/2012", 0));
            site.exec(QStringLiteral("INSERT INTO Postazione%1 VALUES ('1', '09:00', '2012-03-12 00:00:00', 0)").arg(k));
        }
    }
    QString log(int k) const { return QStringLiteral("%1/Cronologia-%2.txt").arg(folders[k - 1]).arg(k, 2, 10, QLatin1Char('0')); }
    testsupport::StatisticsFixture& site;
    QStringList folders;
};

QList<bool> ticks(const CancellaCronologia& w)
{
    QList<bool> t;
    for (auto* cb : w.CB1)
        t << cb->isChecked();
    return t;
}

class DeletionTest : public QObject {
    Q_OBJECT
private slots:
    void layout();
    void presence();
    void markTickedAnyWay_data();
    void markTickedAnyWay();
    void deleteCounter_data();
    void deleteCounter();
    void refusals();
    void deleteAnsweredNo();
};

void DeletionTest::layout()
{
    testsupport::StatisticsFixture site;
    site.setFolder(10, QStringLiteral("/srv/dieci"));
    CancellaCronologia w(site.program);
    QVERIFY(w.Form_Load());
    QCOMPARE(w.windowTitle(), QStringLiteral("Cancellazione Cronologie Client"));
    QCOMPARE(w.findChild<QRadioButton*>(QStringLiteral("RB1(1)"))->text(), QStringLiteral(" Postazione 1"));
    QCOMPARE(w.findChild<QRadioButton*>(QStringLiteral("RB1(10)"))->text(), QStringLiteral(" Postazione 10"));
    QCOMPARE(ui::widthOf(w.RB1[9]), 1575.0);
    QCOMPARE(ui::widthOf(w.RB1[0]), 1455.0);
    QCOMPARE(ui::topOf(w.RB1[9]), 3600.0);
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label1(10)"))->text(), QStringLiteral("/srv/dieci"));
    QCOMPARE(ui::leftOf(w.findChild<QCheckBox*>(QStringLiteral("CB1(4)"))), ui::toTwips(ui::toPixels(7040)));
    QCOMPARE(w.findChild<QPushButton*>(QStringLiteral("CancellaDati"))->text(), QStringLiteral("&Elimina Cronologia"));
    QCOMPARE(w.findChild<QPushButton*>(QStringLiteral("Btn"))->text(), QStringLiteral("C&hiudi"));
    QCOMPARE(ui::leftOf(w.CancellaDati), 3960.0);
    QCOMPARE(ui::topOf(w.CancellaDati), 4320.0);
    for (auto* rb : w.RB1)
        QVERIFY(!rb->isChecked());
}

// Every counter is looked at: a missing folder or file clears only its own mark.
void DeletionTest::presence()
{
    testsupport::StatisticsFixture site;
    Counters c(site);
    {
        CancellaCronologia w(site.program);
        QVERIFY(w.Form_Load());
        QCOMPARE(ticks(w), QList<bool>(10, true));
    }
    QVERIFY(QFile::remove(c.log(4)));
    QVERIFY(QDir(c.folders[2]).removeRecursively());   // counter 3's folder is gone
    QVERIFY(QFile::remove(c.log(9)));
    site.setFolder(2, QString());
    CancellaCronologia w(site.program);
    QVERIFY(w.Form_Load());
    QCOMPARE(ticks(w), (QList<bool>{true, false, false, false, true, true, true, true, false, true}));
    // A click on a mark does not change it.
    w.CB1[4]->click();
    QVERIFY(w.CB1[4]->isChecked());
}

// A tick on the mark of the first or the last counter, whatever way it is given and whichever
// way it turns the box, leaves the mark showing what the file system holds now, set without a
// second toggled; a log written or removed since the window opened is found.
void DeletionTest::markTickedAnyWay_data()
{
    using testsupport::Tick;
    QTest::addColumn<int>("way");
    QTest::addColumn<int>("counter");
    QTest::addColumn<bool>("shown");     // the mark when the window opened
    QTest::addColumn<bool>("present");   // the log when the box is ticked
    for (Tick way : {Tick::Mouse, Tick::SpaceBar, Tick::AccessibleAction, Tick::Code})
        for (int counter : {1, 10})
            for (const auto& [shown, present] : {std::pair{true, true}, {false, false}, {false, true}, {true, false}})
                QTest::addRow("%s, counter %d, mark %s, log %s", qPrintable(testsupport::tickName(way)), counter,
                              shown ? "on" : "off", present ? "there" : "gone")
                    << int(way) << counter << shown << present;
}

void DeletionTest::markTickedAnyWay()
{
    QFETCH(int, way);
    QFETCH(int, counter);
    QFETCH(bool, shown);
    QFETCH(bool, present);
    testsupport::StatisticsFixture site;
    Counters c(site);
    if (!shown)
        QVERIFY(QFile::remove(c.log(counter)));
    CancellaCronologia w(site.program);
    QVERIFY(w.Form_Load());
    QCheckBox* box = w.CB1[size_t(counter - 1)];
    QCOMPARE(box->isChecked(), shown);
    if (present && !shown)
        site.writeLog(c.folders[counter - 1], counter, testsupport::logLine("1", "09:00", "12/03/2012", 0));
    if (!present && shown)
        QVERIFY(QFile::remove(c.log(counter)));

    QSignalSpy toggled(box, &QCheckBox::toggled);
    if (testsupport::Tick(way) == testsupport::Tick::Code)
        box->setChecked(!shown);   // setChecked(true) would change nothing on a ticked box
    else
        QVERIFY(testsupport::tick(box, testsupport::Tick(way)));
    QCOMPARE(box->isChecked(), present);
    QCOMPARE(toggled.size(), 1);
    QCOMPARE(toggled.first().first().toBool(), !shown);
    // The other counters' marks are untouched, and nothing was asked or deleted.
    for (int k = 1; k <= 10; ++k)
        if (k != counter)
            QVERIFY(w.CB1[size_t(k - 1)]->isChecked());
    QCOMPARE(site.dialogs.shown.size(), size_t(0));
    QCOMPARE(site.calls(counter).size(), 1);
}

// The chosen counter's file and rows go, after a Yes; the others stay; the mark is cleared.
void DeletionTest::deleteCounter_data()
{
    QTest::addColumn<int>("counter");
    QTest::newRow("counter 3") << 3;
    QTest::newRow("counter 10") << 10;
    QTest::newRow("counter 1") << 1;
}

void DeletionTest::deleteCounter()
{
    QFETCH(int, counter);
    testsupport::StatisticsFixture site;
    Counters c(site);
    CancellaCronologia w(site.program);
    QVERIFY(w.Form_Load());
    w.RB1[size_t(counter - 1)]->click();
    site.dialogs.messageAnswers.push_back(ui::AnswerYes);
    w.CancellaDati->click();
    QCOMPARE(site.dialogs.count(QStringLiteral("messageBox")), 1);
    const ui::MessageBoxRequest ask = site.dialogs.shown.back().message;
    QCOMPARE(ask.buttons, ui::Buttons::YesNo);
    QCOMPARE(ask.defaultButton, 1);
    QVERIFY(ask.text.contains(c.log(counter)));
    for (int k = 1; k <= 10; ++k) {
        QCOMPARE(QFile::exists(c.log(k)), k != counter);
        QCOMPARE(site.calls(k).size(), k == counter ? 0 : 1);
        QCOMPARE(w.CB1[size_t(k - 1)]->isChecked(), k != counter);
    }
    // Again on the same counter: the file is gone, so nothing is asked and nothing deleted.
    w.CancellaDati->click();
    QCOMPARE(site.dialogs.lastMessage(), QStringLiteral("File non presente !"));
    QCOMPARE(site.dialogs.shown.back().message.buttons, ui::Buttons::Ok);
    QCOMPARE(site.dialogs.shown.back().message.icon, ui::Icon::None);
}

// A missing file, an empty folder and no choice delete nothing; a file that appeared since the
// window opened is found.
void DeletionTest::refusals()
{
    testsupport::StatisticsFixture site;
    Counters c(site);
    QVERIFY(QFile::remove(c.log(6)));
    site.setFolder(2, QString());
    site.writeLog(QDir::currentPath(), 2, "1,09:00,12/03/2012,0\r\n");
    CancellaCronologia w(site.program);
    QVERIFY(w.Form_Load());

    w.CancellaDati->click();
    QCOMPARE(site.dialogs.lastMessage(), QStringLiteral("Selezionare una Postazione !"));

    w.RB1[5]->click();
    w.CancellaDati->click();
    QCOMPARE(site.dialogs.lastMessage(), QStringLiteral("File non presente !"));
    QCOMPARE(site.calls(6).size(), 1);

    w.RB1[1]->click();
    w.CancellaDati->click();
    QVERIFY(site.dialogs.lastMessage().startsWith(QStringLiteral("Percorso della Postazione 2 non impostato")));
    QVERIFY(QFile::exists(QDir::currentPath() + QStringLiteral("/Cronologia-02.txt")));
    QFile::remove(QDir::currentPath() + QStringLiteral("/Cronologia-02.txt"));
    QCOMPARE(site.calls(2).size(), 1);

    // The log of counter 6 written after the window opened: the click looks again and asks.
    site.writeLog(c.folders[5], 6, "1,09:00,12/03/2012,0\r\n");
    QVERIFY(!w.CB1[5]->isChecked());
    w.RB1[5]->click();
    site.dialogs.messageAnswers.push_back(ui::AnswerYes);
    w.CancellaDati->click();
    QVERIFY(!QFile::exists(c.log(6)));
    QCOMPARE(site.calls(6).size(), 0);
}

void DeletionTest::deleteAnsweredNo()
{
    testsupport::StatisticsFixture site;
    Counters c(site);
    CancellaCronologia w(site.program);
    QVERIFY(w.Form_Load());
    w.RB1[7]->click();
    site.dialogs.messageAnswers.push_back(ui::AnswerNo);
    w.CancellaDati->click();
    QVERIFY(QFile::exists(c.log(8)));
    QCOMPARE(site.calls(8).size(), 1);
    QVERIFY(w.CB1[7]->isChecked());
}

} // namespace

QUEVORA_TEST(DeletionTest)

#include "DeletionTest.moc"
