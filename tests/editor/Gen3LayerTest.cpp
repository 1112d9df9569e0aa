// The editor as Quevset3 opens it: through the layout library's loader at the screen size of the
// start window, with the decoration picker, the background picker and the TV-news preview.
#define QTEST_QPA_MOUSE_HANDLING
#include "EditorFixture.h"
#include "support/TestMain.h"

#include "platform/ui/Twips.h"
#include "platform/web/BrowserBox.h"
#include "settings3/AnteprimaTGOnline.h"
#include "settings3/EditorDialogs3.h"
#include "settings_common/LayoutLoader.h"
#include "settings3/SplasModule.h"
#include "settings_common/SceltaLayout.h"
#include "tests/support/SqliteFile.h"
#include "support/RecordingBrowserBox.h"

#include <QLabel>
#include <QRadioButton>
#include <QPushButton>
#include <QTest>

using namespace settings_common;
using testsupport::EditorFixture;
using testsupport::quietGrabWarnings;

// Each slot builds its own EditorFixture, so every case starts from a fresh program folder. Modal
// windows are answered by responders pushed onto the fixture's scripted dialogs and run while the
// window is up. Checks on a live window therefore happen inside those lambdas, which copy their
// findings into locals that are compared after the opening call returns.
class Gen3LayerTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { quietGrabWarnings(); }

    // Each row pairs the screen-size option given to LoadLayoutIntoEditor with the pixel size the
    // editor window must take for it.
    void opensAtTheDisplaysSize_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QSize>("pixels");
        QTest::newRow("1024 x 768") << 0 << QSize(1024, 768);
        QTest::newRow("1366 x 768") << 1 << QSize(1366, 768);
        QTest::newRow("1920 x 1080") << 2 << QSize(1920, 1080);
    }
    void opensAtTheDisplaysSize()
    {
        QFETCH(int, option);
        QFETCH(QSize, pixels);
        EditorFixture fx;
        QSize size;
        QString tag;
        bool activated = false;
        // static_cast assumes the first modal window is the editor; the window name compared
        // afterwards confirms it was Form1.
        fx.dialogs.modalResponders.push_back([&](QDialog* d) {
            auto* f = static_cast<Form1*>(d);
            size = f->size();
            tag = f->Tag();
            activated = f->FirstActivationDone;
        });
        // The browser factory hands the Quevset3 dialogs a RecordingBrowserBox, so no real page is
        // loaded.
        quevset3::Quevset3EditorDialogs dialogs([](QWidget* p) { return new testsupport::RecordingBrowserBox(p); });
        settings_common::LoadLayoutIntoEditor(fx.program, QStringLiteral("Layout2"), option, &dialogs);
        QCOMPARE(fx.dialogs.shown.back().windowName, QStringLiteral("Form1"));
        QCOMPARE(size, pixels);
        QCOMPARE(tag, QStringLiteral("Layout2"));
        QVERIFY(activated);
    }

    // The road of a user: "Gestione Layout FrontEnd", a layout marked and opened in the library, an
    // element moved and the layout saved, the editor closed, the library closed.
    void fromTheStartWindow()
    {
        EditorFixture fx;
        quevset3::SplasModule start(fx.program);
        QString tag;
        fx.dialogs.modalResponders.push_back([&](QDialog* d) {
            auto* library = qobject_cast<SceltaLayout*>(d);
            QVERIFY(library);
            // RB1[7] marks Layout7, which the tag compared after the call confirms.
            library->RB1[7]->setChecked(true);
            // This responder is queued before PB1[3] is pressed, so it is ready when the library
            // opens the editor over itself.
            fx.dialogs.modalResponders.push_back([&](QDialog* e) {
                auto* f = qobject_cast<Form1*>(e);
                QVERIFY(f);
                tag = f->Tag();
                // Hiding everything first leaves Text9[0] as the only element under the pointer.
                // It is put at 1500, 1500 twips.
                testsupport::hideAll(*f);
                testsupport::put(*f, f->Text9[0], 1500, 1500, 3000, 900);
                // Pressing at 2, 2 inside the element and releasing at 302, 402 in the window
                // moves it by 200, 300 pixels. The expected Left 4500 and Top 6000 are those 1500s
                // plus 3000 and 4500 twips.
                QTest::mousePress(f->Text9[0], Qt::LeftButton, {}, QPoint(2, 2));
                QTest::mouseMove(f, QPoint(302, 402));
                QTest::mouseRelease(f, Qt::LeftButton, {}, QPoint(302, 402));
                // BTN[16] then BTN[17]: the layout is saved and the editor closed, and the window
                // must be hidden afterwards.
                QTest::mouseClick(f->SSPanel1->BTN[16], Qt::LeftButton);
                QTest::mouseClick(f->SSPanel1->BTN[17], Qt::LeftButton);
                QVERIFY(!f->isVisible());
            });
            QTest::mouseClick(library->PB1[3], Qt::LeftButton);
        });
        start.OpenLayoutLibrary();
        QCOMPARE(tag, QStringLiteral("Layout7"));
        QStringList windows;
        for (const auto& sh : fx.dialogs.shown)
            windows << sh.windowName;
        // Windows are listed in the order they were shown. MsgForm is the only one after the
        // editor.
        QCOMPARE(windows, (QStringList{"SceltaLayout", "Form1", "MsgForm"}));
        testsupport::SqliteFile db(fx.database());
        QCOMPARE(db.integer(QStringLiteral("SELECT \"Left\" FROM Layout7 WHERE rowid = 41")).toInt(), 4500);
        QCOMPARE(db.integer(QStringLiteral("SELECT \"Top\" FROM Layout7 WHERE rowid = 41")).toInt(), 6000);
        // Layout6 keeps its 600, so only the table that was marked and opened was written.
        QCOMPARE(db.integer(QStringLiteral("SELECT \"Left\" FROM Layout6 WHERE rowid = 41")).toInt(), 600);
    }

    void unreadableLayout()
    {
        EditorFixture fx;
        // Layout12 cannot be read, so only the message window opens, and no editor.
        settings_common::LoadLayoutIntoEditor(fx.program, QStringLiteral("Layout12"), 2, nullptr);
        QCOMPARE(fx.dialogs.count(QStringLiteral("modal")), 1);
        QCOMPARE(fx.dialogs.shown.back().windowName, QStringLiteral("MsgForm"));
    }

    // The pickers and the preview open over the editor, modally, from its buttons and presses.
    void dialogsFromTheEditor()
    {
        EditorFixture fx;
        QStringList decorationLabel;
        QSize previewBrowser;
        QString previewAddress;
        bool hiddenPreviewFollowed = false;
        fx.dialogs.modalResponders.push_back([&](QDialog* d) {
            auto* f = static_cast<Form1*>(d);
            // With every element hidden, decoration 1 is the first hidden one, so BTN[8] brings it
            // in and its picker is the next modal window.
            testsupport::hideAll(*f);
            // " Decorazioni ": decoration 1 comes to 0, 0 and its picker opens with "Decorazione 1".
            fx.dialogs.modalResponders.push_back([&](QDialog* picker) {
                decorationLabel << picker->objectName() << picker->findChild<QLabel*>(QStringLiteral("Label1"))->text();
            });
            QTest::mouseClick(f->SSPanel1->BTN[8], Qt::LeftButton);
            QVERIFY(f->Image1[1]->props().Visible);
            // " Sfondo ": the background picker.
            QTest::mouseClick(f->SSPanel1->BTN[6], Qt::LeftButton);
            // The TV-news box: a release sizes the preview hidden, a right press shows it.
            testsupport::put(*f, f->WB2, 1500, 1500, 8775, 5895);
            // Raised above the other elements, WB2 itself receives the presses at 20, 20.
            f->WB2->raise();
            QTest::mousePress(f->WB2, Qt::MiddleButton, {}, QPoint(20, 20));
            QTest::mouseRelease(f->WB2, Qt::MiddleButton, {}, QPoint(20, 20));
            auto* loaded = f->findChild<quevset3::AnteprimaTGOnline*>();
            // The preview is created but not shown by the middle release. It carries the box's
            // size in twips and the program's TV-news page address.
            hiddenPreviewFollowed = loaded && !loaded->isVisible() && loaded->browserSize() == QSize(8775, 5895)
                && loaded->WB22->address() == fx.program.TgPageAddress;
            // Queued just before the right press, which opens the same preview modally.
            fx.dialogs.modalResponders.push_back([&](QDialog* preview) {
                auto* p = static_cast<quevset3::AnteprimaTGOnline*>(preview);
                previewBrowser = p->browserSize();
                previewAddress = p->WB22->address();
            });
            QTest::mousePress(f->WB2, Qt::RightButton, {}, QPoint(20, 20));
            QTest::mouseRelease(f->WB2, Qt::RightButton, {}, QPoint(20, 20));
        });
        quevset3::Quevset3EditorDialogs dialogs([](QWidget* p) { return new testsupport::RecordingBrowserBox(p); });
        settings_common::LoadLayoutIntoEditor(fx.program, QStringLiteral("Layout1"), 2, &dialogs);
        QStringList windows;
        for (const auto& s : fx.dialogs.shown)
            windows << s.windowName;
        // The editor comes first because every other window opens over it from its responder.
        QCOMPARE(windows, (QStringList{"Form1", "ImpostaCornice", "ImpostaSfondo", "AnteprimaTGOnline"}));
        QCOMPARE(decorationLabel, (QStringList{"ImpostaCornice", "Decorazione 1"}));
        QVERIFY(hiddenPreviewFollowed);
        QCOMPARE(previewBrowser, QSize(8775, 5895));
        QCOMPARE(previewAddress, QStringLiteral("https://www.raiplay.it/dirette/rainews24"));
    }
};

QUEVORA_TEST(Gen3LayerTest)

#include "Gen3LayerTest.moc"
