// The counter folders window.
#include "StatisticsFixture.h"
#include "support/TestMain.h"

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
#include <QTest>

using namespace quevstat;

namespace {

// QtTest runs each private slot below as its own case; every slot builds a fresh
// StatisticsFixture, so folders set or saved in one case never reach another.
class FoldersTest : public QObject {
    Q_OBJECT
private slots:
    void layout();
    void loadEditSave();
    void closeWithoutSaving();
    void browse();
};

// Only the first and the last of the ten rows are checked. The rows step down by 600 twips, so row
// 1 has its browse button at top 120 and its box at 360, and row 10 has them at 120 + 9 × 600 =
// 5520 and 5760.
void FoldersTest::layout()
{
    testsupport::StatisticsFixture site;
    Percorsi w(site.program);
    QVERIFY(w.Form_Load());
    QCOMPARE(w.windowTitle(), QStringLiteral("Imposta Percorsi Postazioni"));
    for (int k : {1, 10}) {
        auto* b = w.findChild<QPushButton*>(QStringLiteral("PushButton%1").arg(k));
        auto* l = w.findChild<QLabel*>(QStringLiteral("Label%1").arg(k));
        auto* box = w.findChild<QLineEdit*>(QStringLiteral("Percorso%1").arg(k));
        QVERIFY(b && l && box);
        QCOMPARE(b->text(), QStringLiteral("...."));
        QCOMPARE(l->text(), QStringLiteral("Postazione %1").arg(k));
        QCOMPARE(ui::topOf(b), 120.0 + 600 * (k - 1));
        QCOMPARE(ui::topOf(box), 360.0 + 600 * (k - 1));
        QCOMPARE(ui::leftOf(box), 720.0);
    }
    QCOMPARE(w.findChild<QPushButton*>(QStringLiteral("PushButton11"))->text(), QStringLiteral("&Salva"));
    QCOMPARE(w.findChild<QPushButton*>(QStringLiteral("Btn"))->text(), QStringLiteral("C&hiudi"));
    QCOMPARE(ui::leftOf(w.PushButton11), 6960.0);
    QCOMPARE(ui::leftOf(w.Btn), 8040.0);
}

// Null shows empty and is saved as empty text; Esc empties a box at once, but only "&Salva"
// writes; every field is written.
void FoldersTest::loadEditSave()
{
    // Field 2 is set to a Null QVariant and not to an empty string, so the load must turn Null
    // into an empty box and the save must write text back.
    testsupport::StatisticsFixture site;
    site.setFolder(1, QStringLiteral("/srv/log/uno"));
    site.setFolder(2, QVariant());
    site.setFolder(10, QStringLiteral("/srv/log/dieci"));
    {
        Percorsi w(site.program);
        QVERIFY(w.Form_Load());
        QCOMPARE(w.Percorso[0]->text(), QStringLiteral("/srv/log/uno"));
        QCOMPARE(w.Percorso[1]->text(), QString());
        QCOMPARE(w.Percorso[9]->text(), QStringLiteral("/srv/log/dieci"));
        w.Percorso[0]->setFocus();
        // Escape clears the box at once, but the stored field keeps its value until the save
        // button writes, as the next check on Postazione1 shows.
        QTest::keyClick(w.Percorso[0], Qt::Key_Escape);
        QCOMPARE(w.Percorso[0]->text(), QString());
        QCOMPARE(site.value(QStringLiteral("SELECT Postazione1 FROM PercorsiPostazioni")).toString(),
                 QStringLiteral("/srv/log/uno"));
        w.Percorso[4]->setText(QStringLiteral("/srv/log/cinque "));
        // PushButton11 is the "&Salva" button; clicking it writes all ten boxes and closes the
        // dialog as Accepted.
        w.PushButton11->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }
    // The table has one row with one field per counter, Postazione1 to Postazione10, hence the
    // expected size of 10.
    const QVariantList row = site.rows(QStringLiteral("SELECT * FROM PercorsiPostazioni")).first();
    QCOMPARE(row.size(), 10);
    QCOMPARE(row[0], QVariant(QString()));            // empty text, never Null
    QVERIFY(!row[0].isNull() && row[0].typeId() == QMetaType::QString);
    QCOMPARE(row[1].typeId(), QMetaType::QString);    // the Null field is now an empty text
    QCOMPARE(row[4].toString(), QStringLiteral("/srv/log/cinque "));   // not trimmed
    QCOMPARE(row[9].toString(), QStringLiteral("/srv/log/dieci"));
    // The indices 2 to 8, leaving out 4, are counters 3, 4, 6, 7, 8 and 9. The test never set
    // them, yet they too come back as text after the save.
    for (int k = 2; k < 9; ++k)
        if (k != 4)
            QCOMPARE(row[k].typeId(), QMetaType::QString);
}

// Btn ("C&hiudi") rejects the dialog. The edited box is dropped: the database and a second window
// loaded afterwards both still show "/srv/tre".
void FoldersTest::closeWithoutSaving()
{
    testsupport::StatisticsFixture site;
    site.setFolder(3, QStringLiteral("/srv/tre"));
    Percorsi w(site.program);
    QVERIFY(w.Form_Load());
    w.Percorso[2]->setText(QStringLiteral("/altrove"));
    w.Btn->click();
    QCOMPARE(w.result(), int(QDialog::Rejected));
    QCOMPARE(site.value(QStringLiteral("SELECT Postazione3 FROM PercorsiPostazioni")).toString(), QStringLiteral("/srv/tre"));
    // A new window reads again from the database, so this shows the edit was not kept in any state
    // shared between windows.
    Percorsi again(site.program);
    QVERIFY(again.Form_Load());
    QCOMPARE(again.Percorso[2]->text(), QStringLiteral("/srv/tre"));
}

// Browse button 7 fills box 7 only, whatever box has the focus; a cancelled dialog changes nothing.
void FoldersTest::browse()
{
    // Focus is put on box 2 before clicking browse button 7. This proves the target box comes from
    // the button clicked and not from the focused box; BrowseTarget holds the 1-based counter, 7.
    testsupport::StatisticsFixture site;
    Percorsi w(site.program);
    QVERIFY(w.Form_Load());
    w.Percorso[1]->setText(QStringLiteral("typed"));
    w.Percorso[6]->setText(QStringLiteral("before"));
    w.Percorso[1]->setFocus();
    site.dialogs.folderAnswers.push_back(QStringLiteral("/srv/scelta"));
    w.PushButton[6]->click();
    QCOMPARE(w.BrowseTarget, 7);
    QCOMPARE(w.Percorso[6]->text(), QStringLiteral("/srv/scelta"));
    QCOMPARE(w.Percorso[1]->text(), QStringLiteral("typed"));
    QCOMPARE(site.dialogs.shown.back().message.title, QStringLiteral("Selezionare la cartella"));
    // No folder answer is queued for this click, and the test treats that as a cancelled dialog:
    // box 10 keeps its empty text.
    w.PushButton[9]->click();   // cancelled
    QCOMPARE(w.Percorso[9]->text(), QString());
    // The root folder "/" is written into the box exactly as chosen.
    site.dialogs.folderAnswers.push_back(QStringLiteral("/"));
    w.PushButton[0]->click();
    QCOMPARE(w.Percorso[0]->text(), QStringLiteral("/"));
}

} // namespace

QUEVORA_TEST(FoldersTest)

#include "FoldersTest.moc"
