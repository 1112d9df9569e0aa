// The road of a setting, in one process: Quevset2's windows change the call time, the call pop-up,
// the scrolling text and the default layout, and in that layout move (left button, pointer moves,
// release) and restyle (right button, style dialog) the title, then save from the pop-up menu; the
// display window of Quevshow, loaded on the same program folder, shows all of it.
#include "Quevset2Fixture.h"
#include "support/TestMain.h"

#include "display_server/DisplayInterfaces.h"
#include "display_server/LaMain.h"
#include "display_server/ShowProgram.h"
#include "support/RecordingMedia.h"
#include "platform/ui/Twips.h"
#include "support/RecordingBrowserBox.h"
#include "settings2/SettingDialogs.h"
#include "settings2/SplasModule.h"
#include "settings_common/Form1.h"
#include "settings_common/Form2.h"
#include "settings_common/SceltaLayout.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace quevset2;
using testsupport::Quevset2Fixture;

namespace {

// The display needs a desk panel. This one ignores the counter number and lamp calls, so LaMain
// can be built without a desk.
class NoDesk final : public quevshow::DeskPanel {
public:
    void setCounterNumber(int, const QString&) override {}
    void setCounterLamp(int, uint32_t) override {}
};

}  // namespace

class RoadTest : public QObject {
    Q_OBJECT
private slots:
    void settingReachesTheDisplay_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("popup");
        QTest::addColumn<int>("layout");
        QTest::newRow("7 s, no pop-up, Layout1") << 7 << false << 1;
        QTest::newRow("60 s, pop-up, Layout10") << 60 << true << 10;
    }
    // Each value is set through its Quevset2 window, then read back from a separately built
    // Quevshow display on the same folder. The two rows use different values for all three
    // settings.
    void settingReachesTheDisplay()
    {
        QFETCH(int, seconds);
        QFETCH(bool, popup);
        QFETCH(int, layout);
        Quevset2Fixture s;
        SplasModule w(s.program);
        // Form_Load must succeed first, or the buttons below would act on a window that was not
        // loaded.
        QVERIFY(w.Form_Load());
        w.show();
        QTest::mouseClick(w.RB1[0], Qt::LeftButton, {}, QPoint(8, 8));   // 1024 x 768

        // Call time, call pop-up, scrolling text through their windows.
        s.onNextWindow([&](QDialog* d) {
            auto* t = static_cast<TempoChiamata*>(d);
            t->T1->clear();
            QTest::keyClicks(t->T1, QString::number(seconds));
            QTest::mouseClick(t->PB1[1], Qt::LeftButton);
        });
        QTest::mouseClick(w.tempoc, Qt::LeftButton);
        s.onNextWindow([&](QDialog* d) {
            auto* a = static_cast<MostroAvviso*>(d);
            a->RB1[popup ? 0 : 1]->setChecked(true);
            QTest::mouseClick(a->PB1[1], Qt::LeftButton);
        });
        QTest::mouseClick(w.Avviso, Qt::LeftButton);
        const QString text = QStringLiteral("Oggi sportello %1 aperto fino alle 18").arg(layout);
        s.onNextWindow([&](QDialog* d) {
            auto* f = static_cast<Form4*>(d);
            f->testo->setText(text);
            QTest::mouseClick(f->PB1[1], Qt::LeftButton);
            // The window is closed explicitly after confirming, so the test does not depend on the
            // confirm button closing it.
            f->reject();
        });
        QTest::mouseClick(w.Command0, Qt::LeftButton);

        // The layout: made the default, opened, the title moved and restyled, saved.
        float titleLeft = 0, titleTop = 0;
        s.onNextWindow([&](QDialog* d) {
            auto* library = static_cast<settings_common::SceltaLayout*>(d);
            // RB1 is indexed by layout number, e.g. 10 selects Layout10. PB1_Click(2) makes it the
            // default.
            library->RB1[size_t(layout)]->setChecked(true);
            library->PB1_Click(2);
            // The editor's responder is queued only after PB1_Click(2), so a message window shown
            // by that click cannot take it. PB1_Click(3) then opens the editor.
            s.onNextWindow([&](QDialog* e) {
                auto* editor = static_cast<settings_common::Form1*>(e);
                settings_common::EditorElement* title = editor->Text9[0];
                settings_common::ElementProps shown = title->props();
                // The title is made visible in the document first, so the display can later be
                // checked to show it.
                shown.Visible = true;
                editor->document().setProps(title->element(), shown);
                const QPoint grab = title->mapToGlobal(QPoint(3, 3));
                // Left button down at (3, 3) inside the title starts a drag, which DragState 1
                // confirms. The two moves end 100 px right and 60 px down from the grab point, and
                // MouseUp ends the drag.
                editor->Text9_MouseDown(0, 1, grab);
                QCOMPARE(editor->drag().DragState(), 1);
                editor->drag().Form_MouseMove(grab + QPoint(40, 10));
                editor->drag().Form_MouseMove(grab + QPoint(100, 60));
                editor->drag().Form_MouseUp(1);
                // The title's Left and Top are read after the drop. The display is later expected
                // at toPixels of these, which also shows the drag moved the title away from zero.
                titleLeft = title->Left();
                titleTop = title->Top();
                // Answers the style window opened by the right-button steps or the menu action
                // below. The bold box is what makes the displayed font bold, and BTN_Click(0) and
                // BTN_Click(1) are pressed in that order.
                s.onNextWindow([](QDialog* st) {
                    auto* style = static_cast<settings_common::Form2*>(st);
                    style->CB1[0]->setChecked(true);
                    style->FE1[3]->setText(QString::number(0x000000FF));
                    style->Testo999->setText(QStringLiteral("Ufficio Anagrafe"));
                    style->BTN_Click(0);
                    style->BTN_Click(1);
                });
                editor->Text9_MouseDown(0, 2, {});
                // Right button on the title and then on the form opens the pop-up menu M1. The
                // menu is hidden by hand before C11 saves, since no real mouse release closes it.
                editor->Form_MouseDown(2, editor->mapToGlobal(QPoint(2, 2)));
                editor->A99->trigger();
                editor->M1->hide();
                editor->C11->trigger();
            });
            library->PB1_Click(3);
            library->reject();
        });
        // PB1[7] opens the layout library. Everything above runs inside that modal call, so by the
        // next line both save messages have been recorded.
        QTest::mouseClick(w.PB1[7], Qt::LeftButton);
        QVERIFY(s.messages().contains(QStringLiteral("Memorizzazione effettuata !")));
        QVERIFY(s.messages().contains(QStringLiteral("Layout Predefinito memorizzato !")));

        // The display of Quevshow loads its window from the same folder.
        quevshow::ShowProgram show;
        show.ProgramFolder = s.folder();
        show.WorkingDirectory = s.folder();
        show.dialogs = &s.dialogs;
        show.sound = &s.sound;
        NoDesk desk;
        quevshow::LaMainParts parts;
        parts.makeVideoBox = [](QWidget* parent) { return new testsupport::RecordingVideoBox(parent); };
        parts.makeBrowserBox = [](QWidget* parent) { return new testsupport::RecordingBrowserBox(parent); };
        quevshow::LaMain display(show, desk, parts);
        QCOMPARE(display.loadProblem(), QString());
        QCOMPARE(display.LayoutChoice, layout);
        // The call time is kept in milliseconds: 7 s gives 7000 and 60 s gives 60000, both in the
        // field and in Timer3's interval.
        QCOMPARE(display.CallInterval, seconds * 1000);
        QCOMPARE(display.Timer3->interval(), seconds * 1000);
        QCOMPARE(display.CallPopupOn, popup);
        QCOMPARE(display.ScrollingText, text);
        QLabel* title = display.Label6[0];
        QVERIFY(titleLeft > 0 && titleTop > 0);
        QCOMPARE(title->pos(), QPoint(ui::toPixels(titleLeft), ui::toPixels(titleTop)));
        QCOMPARE(title->text(), QStringLiteral("Ufficio Anagrafe"));
        QVERIFY(title->font().bold());
        QVERIFY(!title->isHidden());
        // Timer4 is stopped and one tick is run by hand, so the scrolling step does not depend on
        // timing. Only the first 10 characters are checked, as the scrolling text may not show the
        // whole string.
        display.Timer4->stop();
        display.Timer4_Timer();
        QVERIFY(display.Text2->text().contains(text.left(10)));
    }
};

QUEVORA_TEST(RoadTest)

#include "RoadTest.moc"
