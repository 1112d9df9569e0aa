// The options and boxes of the start window that store at once (screen size, each counter's
// numbering, the chime box, the auto-start box) store however they are ticked: a mouse click, the
// space bar, the arrow keys, an accessibility client's action, setChecked from code. The layout
// library opens its editor at the size shown. Showing what is stored stores nothing.
#include "Quevset3Fixture.h"
#include "support/TestMain.h"
#include "support/Ticks.h"

#include "platform/ui/Twips.h"
#include "settings_common/Form1.h"
#include "settings_common/LayoutLoader.h"
#include "settings_common/SceltaLayout.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using quevset3::ChimeBox;
using quevset3::NumberingBox;
using quevset3::ResolutionBox;
using quevset3::SplasModule;
using testsupport::panel;
using testsupport::Tick;
using Changes = QMap<QString, QString>;

namespace {

const QString kConf = QStringLiteral("Configurazione#1.");
const QString kAvv = QStringLiteral("Avviso#1.");
const QString kSeats = QStringLiteral("PostazioneUtente#1.");

const Tick kOptionWays[] = {Tick::Mouse, Tick::SpaceBar, Tick::ArrowKey, Tick::AccessibleAction, Tick::Code};
const Tick kBoxWays[] = {Tick::Mouse, Tick::SpaceBar, Tick::AccessibleAction, Tick::Code};

void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

// The width in twips of the editor the layout library opens for Layout5, from the start window.
int editorWidthFromTheLibrary(SplasModule& w, testsupport::Quevset3Fixture& s)
{
    int width = 0;
    s.dialogs.modalResponders.push_back([](QDialog* d) {
        auto* library = qobject_cast<settings_common::SceltaLayout*>(d);
        QVERIFY(library);
        QTest::mouseClick(library->RB1[5], Qt::LeftButton, {}, QPoint(5, 8));
        QTest::mouseClick(library->PB1[3], Qt::LeftButton);
    });
    s.dialogs.modalResponders.push_back([&width](QDialog* d) {
        auto* editor = qobject_cast<settings_common::Form1*>(d);
        QVERIFY(editor);
        width = int(ui::widthOf(editor));
        editor->CloseEditor();
    });
    click(w.PB1[7]);
    return width;
}

}  // namespace

class TickedOptionTest : public QObject {
    Q_OBJECT
private slots:
    // RB1(0) and RB1(2), the first and last size, from size 2 (RB1(1) selected).
    void screenSize_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("option");
        for (Tick way : kOptionWays)
            for (int option : {0, 2})
                QTest::addRow("%s RB1(%d)", qPrintable(testsupport::tickName(way)), option) << int(way) << option;
    }
    void screenSize()
    {
        QFETCH(int, way);
        QFETCH(int, option);
        testsupport::Quevset3Fixture s;
        s.exec(QStringLiteral("UPDATE Configurazione SET MisuraFormWH = 2"));
        SplasModule& w = s.start();
        w.show();
        click(w.PB1[9]);
        ResolutionBox& sizes = panel<ResolutionBox>(w);
        QVERIFY(sizes.RB1[1]->isChecked());
        const testsupport::Snapshot before = testsupport::snapshot(s.database());
        QVERIFY(testsupport::tick(sizes.RB1[size_t(option)], Tick(way), sizes.RB1[1]));
        QVERIFY(sizes.RB1[size_t(option)]->isChecked());
        const int code = option + 1;
        QCOMPARE(testsupport::changes(before, testsupport::snapshot(s.database())),
                 (Changes{{kConf + "MisuraFormWH", QStringLiteral("int:%1").arg(code)}}));
        QVERIFY(s.messages().isEmpty());
        // The library's editor opens at the size shown and stored.
        QCOMPARE(w.SelectedScreenSize(), code);
        QCOMPARE(double(editorWidthFromTheLibrary(w, s)), settings_common::editorSizeForScreenOption(option).width());
    }

    // RR1(0) (counter 1 "Singola", from "Standard") and RR1(19) (counter 10 "Standard", from
    // "Singola"): the pair's other option is the one selected before.
    void numbering_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");
        for (Tick way : kOptionWays) {
            QTest::addRow("%s RR1(0)", qPrintable(testsupport::tickName(way))) << int(way) << 0 << "Posto1SS" << "text:SG";
            QTest::addRow("%s RR1(19)", qPrintable(testsupport::tickName(way))) << int(way) << 19 << "Posto10SS"
                                                                                 << "text:ST";
        }
    }
    void numbering()
    {
        QFETCH(int, way);
        QFETCH(int, option);
        QFETCH(QString, field);
        QFETCH(QString, stored);
        testsupport::Quevset3Fixture s;
        s.exec(QStringLiteral("UPDATE PostazioneUtente SET Posto1SS = 'ST', Posto10SS = 'SG'"));
        SplasModule& w = s.start();
        w.show();
        click(w.PB1[10]);
        NumberingBox& numbering = panel<NumberingBox>(w);
        QRadioButton* other = numbering.RR1[size_t(option ^ 1)];
        QVERIFY(other->isChecked());
        const testsupport::Snapshot before = testsupport::snapshot(s.database());
        QVERIFY(testsupport::tick(numbering.RR1[size_t(option)], Tick(way), other));
        QVERIFY(numbering.RR1[size_t(option)]->isChecked());
        QCOMPARE(testsupport::changes(before, testsupport::snapshot(s.database())), (Changes{{kSeats + field, stored}}));
        QVERIFY(s.messages().isEmpty());
    }

    // The chime box (ticked: Tipo 3) and the auto-start box (ticked: FontBold -1), from unticked.
    void boxes_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<bool>("chime");
        for (Tick way : kBoxWays) {
            QTest::addRow("%s CCK", qPrintable(testsupport::tickName(way))) << int(way) << true;
            QTest::addRow("%s cbAutoaccensioneFE", qPrintable(testsupport::tickName(way))) << int(way) << false;
        }
    }
    void boxes()
    {
        QFETCH(int, way);
        QFETCH(bool, chime);
        testsupport::Quevset3Fixture s;
        s.exec(QStringLiteral("UPDATE Avviso SET Tipo = 1, FontBold = 0"));
        SplasModule& w = s.start();
        w.show();
        if (chime)
            click(w.PushButton1);
        QCheckBox* box = chime ? panel<ChimeBox>(w).CCK : w.cbAutoaccensioneFE;
        QVERIFY(!box->isChecked());
        const testsupport::Snapshot before = testsupport::snapshot(s.database());
        QVERIFY(testsupport::tick(box, Tick(way)));
        QVERIFY(box->isChecked());
        QCOMPARE(testsupport::changes(before, testsupport::snapshot(s.database())),
                 (chime ? Changes{{kAvv + "Tipo", "int:3"}} : Changes{{kAvv + "FontBold", "int:-1"}}));
        QVERIFY(s.messages().isEmpty());
    }

    // A click on the size already shown stores it again: over a size another program stored since.
    void clickOnTheShownSizeStoresIt()
    {
        testsupport::Quevset3Fixture s;
        s.exec(QStringLiteral("UPDATE Configurazione SET MisuraFormWH = 3"));
        SplasModule& w = s.start();
        w.show();
        click(w.PB1[9]);
        s.exec(QStringLiteral("UPDATE Configurazione SET MisuraFormWH = 1"));
        QVERIFY(testsupport::tick(panel<ResolutionBox>(w).RB1[2], Tick::Mouse));
        QCOMPARE(testsupport::stored(s.database(), QStringLiteral("Configurazione"), QStringLiteral("MisuraFormWH")),
                 QStringLiteral("int:3"));
        QCOMPARE(w.SelectedScreenSize(), 3);
    }

    // Values that no control stands for exactly: shown as the nearest option or tick, stored
    // only when the user chooses.
    void showingStoresNothing()
    {
        testsupport::Quevset3Fixture s;
        s.exec(QStringLiteral("UPDATE PostazioneUtente SET Posto1SS = 'sg', Posto10SS = NULL"));
        s.exec(QStringLiteral("UPDATE Avviso SET Tipo = 2, FontBold = NULL"));
        s.exec(QStringLiteral("UPDATE Configurazione SET MisuraFormWH = 3"));
        const testsupport::Snapshot before = testsupport::snapshot(s.database());
        SplasModule& w = s.start();
        w.show();
        for (QAbstractButton* command : {w.PB1[9], w.PB1[10], w.PushButton1, w.PB1[9], w.PB1[10], w.PushButton1})
            click(command);
        QVERIFY(panel<ResolutionBox>(w).RB1[2]->isChecked());
        QVERIFY(panel<NumberingBox>(w).RR1[1]->isChecked());
        QVERIFY(panel<NumberingBox>(w).RR1[19]->isChecked());
        QVERIFY(!panel<ChimeBox>(w).CCK->isChecked());
        QVERIFY(!w.cbAutoaccensioneFE->isChecked());
        QCOMPARE(testsupport::changes(before, testsupport::snapshot(s.database())), Changes{});
        QVERIFY(s.messages().isEmpty());
    }

    // A save that fails (the file became read-only) tells it once and shows the stored choice again,
    // whichever way the control was ticked.
    void failedSaveShowsTheStoredChoice_data()
    {
        QTest::addColumn<int>("way");
        for (Tick way : {Tick::Mouse, Tick::AccessibleAction, Tick::Code})
            QTest::newRow(qPrintable(testsupport::tickName(way))) << int(way);
    }
    void failedSaveShowsTheStoredChoice()
    {
        QFETCH(int, way);
        testsupport::Quevset3Fixture s;
        s.exec(QStringLiteral("UPDATE Configurazione SET MisuraFormWH = 2"));
        s.exec(QStringLiteral("UPDATE Avviso SET Tipo = 1"));
        SplasModule& w = s.start();
        w.show();
        click(w.PB1[9]);
        click(w.PushButton1);
        const testsupport::Snapshot before = testsupport::snapshot(s.database());
        const testsupport::ReadOnlyFile readOnly(s.database());

        QVERIFY(testsupport::tick(panel<ResolutionBox>(w).RB1[0], Tick(way), panel<ResolutionBox>(w).RB1[1]));
        QVERIFY(panel<ResolutionBox>(w).RB1[1]->isChecked());
        QVERIFY(!panel<ResolutionBox>(w).RB1[0]->isChecked());
        QCOMPARE(w.SelectedScreenSize(), 2);
        QCOMPARE(s.messages().size(), 1);

        QVERIFY(testsupport::tick(panel<ChimeBox>(w).CCK, Tick(way)));
        QVERIFY(!panel<ChimeBox>(w).CCK->isChecked());
        QCOMPARE(s.messages().size(), 2);
        QCOMPARE(testsupport::changes(before, testsupport::snapshot(s.database())), Changes{});
    }
};

QUEVORA_TEST(TickedOptionTest)

#include "TickedOptionTest.moc"
