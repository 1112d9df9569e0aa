/*
 * Checks the twip conversions and placement helpers of platform/ui: 15 twips make a pixel, with
 * halves rounded to the even neighbour, and controls are placed and read back in twips. Top-level
 * windows get an outer size that includes the frame, guessed from frames of windows already shown
 * and corrected once the platform reports one. FramePlacement is driven through a table of
 * PlacementStep rows, each giving what update is told and what it must answer. placeFrame, control
 * names and the registered design fonts are checked on real widgets.
 */
#include "support/TestMain.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"

#include <QFontInfo>

#include <QLabel>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <optional>

namespace {

// What a frame placement is told after its start, and what it answers: the client area stands at
// `client` and the frame is `frame`; the placement moves the client area to `move`, or not, and
// holds on or lets go.
struct PlacementStep {
    QPoint client;
    QMargins frame;
    // Empty when update must ask for no move; compared as a whole with update's optional result.
    std::optional<QPoint> move;
    bool holding;
};

} // namespace

// Lets PlacementStep, and the QList of it, be a column type that QTest::addColumn and QFETCH
// accept.
Q_DECLARE_METATYPE(PlacementStep)

class TwipsTest : public QObject {
    Q_OBJECT
private slots:
    void toPixels_data()
    {
        QTest::addColumn<double>("twips");
        QTest::addColumn<int>("pixels");
        QTest::newRow("zero") << 0.0 << 0;
        // 15 gives exactly 1 pixel; 7 is 0.47 px and rounds down, 8 is 0.53 px and rounds up.
        QTest::newRow("one pixel") << 15.0 << 1;
        QTest::newRow("below half") << 7.0 << 0;
        QTest::newRow("above half") << 8.0 << 1;
        // Exact halves go to the even neighbour, not away from zero: 7.5 is 0.5 px and gives 0,
        // 37.5 is 2.5 px and gives 2, -22.5 is -1.5 px and gives -2.
        QTest::newRow("0.5 to even 0") << 7.5 << 0;
        QTest::newRow("1.5 to even 2") << 22.5 << 2;
        QTest::newRow("2.5 to even 2") << 37.5 << 2;
        QTest::newRow("3.5 to even 4") << 52.5 << 4;
        QTest::newRow("-0.5 to even 0") << -7.5 << 0;
        QTest::newRow("-1.5 to even -2") << -22.5 << -2;
        QTest::newRow("-2.5 to even -2") << -37.5 << -2;
        QTest::newRow("message window width") << 8370.0 << 558;
        QTest::newRow("message window height") << 5415.0 << 361;
        QTest::newRow("line height") << 255.0 << 17;
        // 1237.4 / 15 is about 82.49, below the half, so 82.
        QTest::newRow("fractional twips") << 1237.4 << 82;
        // Display sizes divide exactly, e.g. 20490 / 15 = 1366.
        QTest::newRow("display 1024") << 15360.0 << 1024;
        QTest::newRow("display 768") << 11520.0 << 768;
        QTest::newRow("display 1366") << 20490.0 << 1366;
        QTest::newRow("display 1920") << 28800.0 << 1920;
        QTest::newRow("display 1080") << 16200.0 << 1080;
    }
    void toPixels()
    {
        QFETCH(double, twips);
        QFETCH(int, pixels);
        QCOMPARE(ui::toPixels(twips), pixels);
    }

    void toTwips_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<double>("twips");
        QTest::newRow("zero") << 0 << 0.0;
        QTest::newRow("one") << 1 << 15.0;
        QTest::newRow("negative") << -3 << -45.0;
        QTest::newRow("1920") << 1920 << 28800.0;
    }
    void toTwips()
    {
        QFETCH(int, pixels);
        QFETCH(double, twips);
        QCOMPARE(ui::toTwips(pixels), twips);
        // The round trip returns the same pixels, as pixels times 15 always divides back exactly.
        QCOMPARE(ui::toPixels(ui::toTwips(pixels)), pixels);
    }

    void placeAndRead_data()
    {
        QTest::addColumn<QVector<double>>("twips");     // left, top, width, height
        QTest::addColumn<QRect>("pixels");
        QTest::addColumn<QVector<double>>("readBack");
        QTest::newRow("exact") << QVector<double>{660, 3120, 7320, 255} << QRect(44, 208, 488, 17)
                               << QVector<double>{660, 3120, 7320, 255};
        // Read back is the placed pixels times 15, not the twips asked for: 4810 / 15 is about
        // 320.67, rounds to 321 and reads back as 4815; 352 / 15 is about 23.47, gives 23 and
        // reads back as 345.
        QTest::newRow("rounded") << QVector<double>{4810, 352, 3250, 310} << QRect(321, 23, 217, 21)
                                 << QVector<double>{4815, 345, 3255, 315};
        // Every value is an exact half: 37.5 gives 2, 22.5 gives 2, 52.5 gives 4 and 7.5 gives 0,
        // read back as 30, 30, 60 and 0.
        QTest::newRow("ties to even") << QVector<double>{37.5, 22.5, 52.5, 7.5} << QRect(2, 2, 4, 0)
                                      << QVector<double>{30, 30, 60, 0};
    }
    void placeAndRead()
    {
        QFETCH(QVector<double>, twips);
        QFETCH(QRect, pixels);
        QFETCH(QVector<double>, readBack);
        QWidget parent;
        auto* label = new QLabel(&parent);
        ui::place(label, twips[0], twips[1], twips[2], twips[3]);
        QCOMPARE(label->geometry(), pixels);
        QCOMPARE(ui::leftOf(label), readBack[0]);
        QCOMPARE(ui::topOf(label), readBack[1]);
        QCOMPARE(ui::widthOf(label), readBack[2]);
        QCOMPARE(ui::heightOf(label), readBack[3]);

        // 1500 and 3000 twips are 100 and 200 pixels; move changes the position and keeps the
        // placed size.
        ui::move(label, 1500, 3000);
        QCOMPARE(label->geometry(), QRect(100, 200, pixels.width(), pixels.height()));
    }

    void outerSizeOfFramelessWindowIsItsClientSize()
    {
        QWidget w(nullptr, Qt::FramelessWindowHint);
        // Without a frame the whole outer size is the client size: 8370 / 15 = 558, 5415 / 15 =
        // 361, and widthOf and heightOf give the twips back exactly.
        ui::setOuterSize(&w, 8370, 5415);
        QCOMPARE(w.size(), QSize(558, 361));
        QVERIFY(ui::frameMargins(&w).isNull());
        QCOMPARE(ui::widthOf(&w), 8370.0);
        QCOMPARE(ui::heightOf(&w), 5415.0);
    }

    void outerSizeOfControlIsItsSize()
    {
        QWidget parent;
        auto* child = new QWidget(&parent);
        // A child widget has no frame: 1500 x 600 twips is simply 100 x 40 pixels.
        ui::setOuterSize(child, 1500, 600);
        QCOMPARE(child->size(), QSize(100, 40));
    }

    // Before any frame is known (no window of the program shows one: no window manager, or nothing
    // shown yet) nothing is taken off: on a kiosk screen without a window manager the window
    // covers exactly its outer size.
    void outerSizeOfFramedWindowWithoutKnownFrame()
    {
        QWidget w;
        ui::setOuterSize(&w, 28800, 16200);
        QCOMPARE(w.size(), QSize(1920, 1080));
        QVERIFY(ui::frameMargins(&w).isNull());
        QCOMPARE(ui::widthOf(&w), 28800.0);
        QCOMPARE(ui::heightOf(&w), 16200.0);
    }

    // The frame the platform draws on a shown window of the program is the guess for the next one.
    void outerSizeTakesTheFrameOfShownWindows()
    {
        QWidget shown;
        shown.resize(200, 100);
        shown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown));
        // `shown` stays open while `w` is sized, so its frame is there to be taken as the guess.
        const QMargins f = shown.windowHandle()->frameMargins();
        QVERIFY2(!f.isNull(), "the offscreen platform draws a frame on decorated windows");

        QWidget w;
        ui::setOuterSize(&w, 9000, 6000);   // 600 x 400 outside
        QCOMPARE(ui::frameMargins(&w), f);
        // 9000 x 6000 twips is 600 x 400 pixels outside; the client size is that less the shown
        // frame on each side, while widthOf and heightOf still report the outer twips.
        QCOMPARE(w.size(), QSize(600 - f.left() - f.right(), 400 - f.top() - f.bottom()));
        QCOMPARE(ui::widthOf(&w), 9000.0);
        QCOMPARE(ui::heightOf(&w), 6000.0);
    }

    // Once shown, the frame the platform reports is taken off, whatever was guessed before: the
    // frame's rectangle is the designed one, at the designed place. Windows that already have
    // children, and fixed-size dialogs, are corrected too.
    void outerSizeHoldsOnceShown_data()
    {
        QTest::addColumn<bool>("withChildren");
        QTest::addColumn<bool>("fixedSize");
        QTest::newRow("bare window") << false << false;
        QTest::newRow("window with controls") << true << false;
        QTest::newRow("fixed-size dialog with controls") << true << true;
    }
    void outerSizeHoldsOnceShown()
    {
        QFETCH(bool, withChildren);
        QFETCH(bool, fixedSize);
        QWidget w;
        if (withChildren) {
            new QLabel(QStringLiteral("a"), &w);
            new QLabel(QStringLiteral("b"), &w);
        }
        ui::setOuterSize(&w, 9000, 6000);
        // This row fixes the guessed size before showing, so the correction has to change a size
        // the window was told to keep.
        if (fixedSize)
            w.setFixedSize(w.size());
        // 1500 and 750 twips put the frame's corner at 100, 50 pixels.
        ui::move(&w, 1500, 750);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Delivers events still pending after exposure, so the correction can happen before the
        // geometry is read.
        QCoreApplication::processEvents();
        // Now the frame, not the client area, covers the designed 600 x 400 at 100, 50; leftOf and
        // topOf report that corner in twips.
        QCOMPARE(w.frameGeometry(), QRect(100, 50, 600, 400));
        QVERIFY(w.size() != QSize(600, 400));   // the platform's frame was taken off
        QCOMPARE(ui::widthOf(&w), 9000.0);
        QCOMPARE(ui::heightOf(&w), 6000.0);
        QCOMPARE(ui::leftOf(&w), 1500.0);
        QCOMPARE(ui::topOf(&w), 750.0);
    }

    // Setting the outer size again re-uses the window's keeper: the last size holds once shown.
    void outerSizeSetTwice()
    {
        QWidget w;
        ui::setOuterSize(&w, 9000, 6000);
        // 4500 x 3000 twips is 300 x 200 pixels; 600 x 400 here would mean the first call's size
        // still held.
        ui::setOuterSize(&w, 4500, 3000);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        QCOMPARE(w.frameGeometry().size(), QSize(300, 200));
    }

    // A window that someone resized before the frame became known keeps that size.
    void outerSizeLeavesAResizedWindow()
    {
        QWidget w;
        ui::setOuterSize(&w, 9000, 6000);
        // A resize between setOuterSize and show wins: no frame is taken off it once shown.
        w.resize(321, 123);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        QCOMPARE(w.size(), QSize(321, 123));
    }

    // A frame placement, step after step. Openbox's frame is 1 pixel wide, with a 20-pixel title
    // bar; the point is the console's on a 1920 x 1080 screen unless said.
    void framePlacement_data()
    {
        QTest::addColumn<QPoint>("corner");
        QTest::addColumn<QPoint>("startClient");
        QTest::addColumn<QMargins>("startFrame");
        QTest::addColumn<QPoint>("startMove");
        QTest::addColumn<QList<PlacementStep>>("steps");
        // The frame's corner goes to `c`; with a 1-pixel frame and a 20-pixel title the client
        // area belongs at c + (1, 20) = (1641, 927).
        const QPoint c(1640, 907);
        const QPoint inside(1, 20);
        const QMargins none;
        const QMargins openbox(1, 20, 1, 1);
        const QPoint dragged(100, 120);
        // The frame is known at the start, so the move comes at once; once the target is reached a
        // drag lets go, and a later wider frame asks for nothing.
        QTest::newRow("frame known at the start, then moved by its user")
            << c << QPoint(0, 0) << openbox << c + inside
            << QList<PlacementStep>{{c + inside, openbox, std::nullopt, true},
                                    {dragged, openbox, std::nullopt, false},
                                    {dragged, QMargins(4, 24, 4, 4), std::nullopt, false}};
        // With no frame the start asks for `c` itself; reports at the origin and at `c` keep
        // holding, the first frame report asks once for c + (1, 20), and a repeat before the move
        // lands asks nothing more.
        QTest::newRow("frame told after the placement, the client area left where it was")
            << c << QPoint(0, 0) << none << c
            << QList<PlacementStep>{{QPoint(0, 0), none, std::nullopt, true},
                                    {c, none, std::nullopt, true},
                                    {c, openbox, c + inside, true},
                                    {c, openbox, std::nullopt, true},   // asked once, not again
                                    {c + inside, openbox, std::nullopt, true},
                                    {dragged, openbox, std::nullopt, false}};
        QTest::newRow("frame told after the placement, put at the point by the window manager")
            << c << QPoint(0, 0) << none << c
            << QList<PlacementStep>{{c + inside, openbox, std::nullopt, true},
                                    {dragged, openbox, std::nullopt, false}};
        // Each new frame asks again: c + (1, 1) for the 1-pixel border, then c + (1, 20) once the
        // title appears.
        QTest::newRow("frame told twice, each another")
            << c << QPoint(0, 0) << none << c
            << QList<PlacementStep>{{c, QMargins(1, 1, 1, 1), c + QPoint(1, 1), true},
                                    {c + QPoint(1, 1), openbox, c + inside, true},
                                    {c + inside, openbox, std::nullopt, true}};
        QTest::newRow("only the frame's right and bottom change, the move not reported yet")
            << c << c << openbox << c + inside
            << QList<PlacementStep>{{c, QMargins(1, 20, 5, 5), std::nullopt, true},
                                    {c + inside, QMargins(1, 20, 5, 5), std::nullopt, true}};
        // If the frame vanishes while held, the client area is sent back to the point itself.
        QTest::newRow("frame gone while held")
            << c << QPoint(0, 0) << openbox << c + inside
            << QList<PlacementStep>{{c + inside, none, c, true}};
        QTest::newRow("no window manager, then moved")
            << c << QPoint(0, 0) << none << c
            << QList<PlacementStep>{{c, none, std::nullopt, true},
                                    {dragged, none, std::nullopt, false},
                                    {dragged, openbox, std::nullopt, false}};
        // The first report away from the target, with the start's move already asked, lets go;
        // later frame changes ask for nothing.
        QTest::newRow("window put elsewhere by the window manager")
            << c << QPoint(0, 0) << openbox << c + inside
            << QList<PlacementStep>{{QPoint(30, 40), openbox, std::nullopt, false},
                                    {QPoint(30, 40), QMargins(2, 30, 2, 2), std::nullopt, false}};
        // Moves of its user: they stay, whatever frame is told after them.
        const QPoint before(700, 500);   // where it stood when it was placed again
        // The start finds the window at `before`; a report still there is the old place, not a
        // drag, and keeps holding; only after the target is reached does a return to `before`
        // count as the user's move.
        QTest::newRow("placed again, then dragged back onto where it stood before, then the frame changes")
            << c << before << openbox << c + inside
            << QList<PlacementStep>{{before, openbox, std::nullopt, true},   // the move not reported yet
                                    {c + inside, openbox, std::nullopt, true},
                                    {before, openbox, std::nullopt, false},
                                    {before, QMargins(4, 24, 4, 4), std::nullopt, false}};
        // A drag and a new frame in one report: the drag wins and nothing is asked, even when a
        // later report is back at the target.
        QTest::newRow("moved by its user as another frame is told, in one report")
            << c << QPoint(0, 0) << openbox << c + inside
            << QList<PlacementStep>{{c + inside, openbox, std::nullopt, true},
                                    {dragged, QMargins(4, 24, 4, 4), std::nullopt, false},
                                    {c + inside, QMargins(4, 24, 4, 4), std::nullopt, false}};
        // After the late frame asks for c + (1, 20), a report at `c` on the way keeps holding;
        // after the target is reached, a return to `c` is a drag and lets go.
        QTest::newRow("frame told late, then dragged back onto where it stood when it was shown")
            << c << QPoint(0, 0) << none << c
            << QList<PlacementStep>{{QPoint(0, 0), openbox, c + inside, true},
                                    {c, openbox, std::nullopt, true},   // on its way
                                    {c + inside, openbox, std::nullopt, true},
                                    {c, openbox, std::nullopt, false},
                                    {QPoint(0, 0), QMargins(1, 1, 1, 1), std::nullopt, false}};
        QTest::newRow("first frame told with the window put elsewhere by the window manager")
            << c << QPoint(0, 0) << none << c
            << QList<PlacementStep>{{QPoint(30, 40), openbox, c + inside, true},
                                    {QPoint(30, 40), openbox, std::nullopt, true},
                                    {c + inside, openbox, std::nullopt, true},
                                    {QPoint(30, 40), openbox, std::nullopt, false}};
        // The start asks for the move even though the client area already stands at the target.
        QTest::newRow("placed again where it stands")
            << c << c + inside << openbox << c + inside
            << QList<PlacementStep>{{c + inside, openbox, std::nullopt, true}};
        // Negative and large coordinates go through unchanged: the origin becomes (1, 20), the
        // point left of and above the primary (-279, -153), and the large screen's point (7401,
        // 4167).
        QTest::newRow("point at the screen's origin")
            << QPoint(0, 0) << QPoint(500, 500) << none << QPoint(0, 0)
            << QList<PlacementStep>{{QPoint(0, 0), openbox, inside, true},
                                    {inside, openbox, std::nullopt, true}};
        QTest::newRow("point on a screen left of and above the primary")
            << QPoint(-280, -173) << QPoint(0, 0) << none << QPoint(-280, -173)
            << QList<PlacementStep>{{QPoint(-280, -173), openbox, QPoint(-279, -153), true}};
        QTest::newRow("point of a 7680 x 4320 screen")
            << QPoint(7400, 4147) << QPoint(0, 0) << none << QPoint(7400, 4147)
            << QList<PlacementStep>{{QPoint(7400, 4147), openbox, QPoint(7401, 4167), true}};
    }
    void framePlacement()
    {
        QFETCH(QPoint, corner);
        QFETCH(QPoint, startClient);
        QFETCH(QMargins, startFrame);
        QFETCH(QPoint, startMove);
        QFETCH(QList<PlacementStep>, steps);
        ui::FramePlacement placement;
        QVERIFY(!placement.holding());
        QCOMPARE(placement.update(corner, startFrame), std::nullopt);   // nothing placed yet
        // In every row the start asks for a move: the point itself while no frame is known, or the
        // point plus the frame's left and top.
        QCOMPARE(placement.start(corner, startClient, startFrame), startMove);
        QVERIFY(placement.holding());
        for (qsizetype i = 0; i < steps.size(); ++i) {
            const PlacementStep& step = steps[i];
            const QByteArray at = QByteArray("step ") + QByteArray::number(i);
            // Steps are fed in order; each answer depends on what earlier steps asked for and
            // reached.
            QCOMPARE(placement.update(step.client, step.frame), step.move);
            QVERIFY2(placement.holding() == step.holding, at.constData());
        }
        // A new start holds again, with the frame known then.
        QCOMPARE(placement.start(corner, QPoint(3, 4), QMargins(2, 2, 2, 2)), corner + QPoint(2, 2));
        QVERIFY(placement.holding());
    }

    // On a shown window the frame's corner goes to the point; moved elsewhere afterwards, the
    // window stays there until it is placed again. A window not created yet is placed by its
    // frame as it is shown.
    void placeFrameOfAWindow()
    {
        QWidget w;
        w.resize(200, 100);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QMargins f = w.windowHandle()->frameMargins();
        QVERIFY2(!f.isNull(), "the offscreen platform draws a frame on decorated windows");
        // placeFrame takes the frame's corner, so the client area ends up offset by the frame's
        // left and top.
        ui::placeFrame(&w, QPoint(300, 200));
        // QTRY_COMPARE polls, as the frame may reach the point only after events are processed.
        QTRY_COMPARE(w.frameGeometry().topLeft(), QPoint(300, 200));
        QCOMPARE(w.geometry().topLeft(), QPoint(300 + f.left(), 200 + f.top()));
        w.move(50, 60);
        // The wait would let a placement still holding pull the window back; the user's move must
        // stand.
        QTest::qWait(100);
        QCOMPARE(w.frameGeometry().topLeft(), QPoint(50, 60));
        // A second placeFrame holds again and brings the frame back to the point.
        ui::placeFrame(&w, QPoint(300, 200));
        QTRY_COMPARE(w.frameGeometry().topLeft(), QPoint(300, 200));

        QWidget later;
        later.resize(200, 100);
        // Called before `later` is shown; the frame reaches the point once it is.
        ui::placeFrame(&later, QPoint(400, 300));
        later.show();
        QVERIFY(QTest::qWaitForWindowExposed(&later));
        QTRY_COMPARE(later.frameGeometry().topLeft(), QPoint(400, 300));
    }

    void controlNames_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        QTest::newRow("array element") << "Label1" << 3 << "Label1(3)";
        QTest::newRow("first element") << "Command1" << 0 << "Command1(0)";
        QTest::newRow("two digits") << "Label1" << 31 << "Label1(31)";
        // An index of -1 leaves the base name bare; the other indexes here are appended in
        // parentheses.
        QTest::newRow("single control") << "Timer3" << -1 << "Timer3";
    }
    void controlNames()
    {
        QFETCH(QString, base);
        QFETCH(int, index);
        QFETCH(QString, expected);
        QCOMPARE(ui::controlName(base, index), expected);
        QWidget parent;
        auto* label = new QLabel(&parent);
        // name sets the object name, so findChild finds the label by it.
        ui::name(label, base, index);
        QCOMPARE(label->objectName(), expected);
        QCOMPARE(parent.findChild<QLabel*>(expected), label);
    }

    // The windows are designed in Tahoma: after registration a Tahoma font really is Tahoma,
    // bold included, and not a substitute.
    void designFontIsTahoma()
    {
        QVERIFY(ui::registerDesignFonts());
        QVERIFY(ui::registerDesignFonts());  // a second call changes nothing
        QFont f(QStringLiteral("Tahoma"));
        // QFontInfo reports the font actually matched, so a substitute would show another family.
        QCOMPARE(QFontInfo(f).family(), QStringLiteral("Tahoma"));
        f.setBold(true);
        // The bold face must also resolve to Tahoma and really be bold.
        QCOMPARE(QFontInfo(f).family(), QStringLiteral("Tahoma"));
        QVERIFY(QFontInfo(f).bold());
    }
};

QUEVORA_TEST(TwipsTest)

#include "TwipsTest.moc"
