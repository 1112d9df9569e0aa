/*
 * Checks the ui builders against pixel values worked out from twips at 15 twips per pixel, with
 * halves rounded to even. It covers placed buttons and labels, fixed client and outer sizes, and
 * centring on the available screen area. Each row's pixel numbers follow from its twips divided by
 * 15, so a change to the conversion means recomputing the rows.
 */
#include "support/GivenTexts.h"
#include "support/TestMain.h"

#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

// The builders every window is made with: named buttons and labels placed in twips, fixed sizes
// and centring on the screen.
class BuildersTest : public QObject {
    Q_OBJECT
private slots:
    void placedControls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QVector<double>>("twips");
        QTest::addColumn<QRect>("pixels");
        // An index of -1 leaves the object name bare; any other index is appended in brackets, as
        // in PB1(0).
        QTest::newRow("single control at the origin") << "Command5" << -1 << "Command5"
                                                      << QVector<double>{0, 0, 15, 15} << QRect(0, 0, 1, 1);
        // Halves go to the even neighbour: 7.5, 22.5, 37.5 and 52.5 twips are 0.5, 1.5, 2.5 and
        // 3.5 px, which give 0, 2, 2 and 4.
        QTest::newRow("first element, ties to even") << "PB1" << 0 << "PB1(0)"
                                                     << QVector<double>{7.5, 22.5, 37.5, 52.5} << QRect(0, 2, 2, 4);
        // 6960, 7080, 1575 and 555 twips divide by 15 exactly into 464, 472, 105 and 37.
        QTest::newRow("element of a design") << "PB1" << 7 << "PB1(7)" << QVector<double>{6960, 7080, 1575, 555}
                                             << QRect(464, 472, 105, 37);
        // 28785 and 16185 twips are 1919 and 1079, one pixel short of the 1920 by 1080 size given
        // in the same row.
        QTest::newRow("last element, far corner") << "Label1" << 87 << "Label1(87)"
                                                  << QVector<double>{28785, 16185, 28800, 16200}
                                                  << QRect(1919, 1079, 1920, 1080);
        // A negative width and height become 0, while the position still converts, 120 twips to 8
        // px.
        QTest::newRow("negative size is empty") << "Label2" << 9 << "Label2(9)" << QVector<double>{120, 120, -30, -8}
                                                << QRect(8, 8, 0, 0);
    }
    void placedControls()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(QString, objectName);
        QFETCH(QVector<double>, twips);
        QFETCH(QRect, pixels);
        // The four values are left, top, width and height, in that order.
        const ui::TwipsRect at{twips[0], twips[1], twips[2], twips[3]};

        QWidget parent;
        QPushButton* b = ui::button(&parent, name, index, QStringLiteral("C&hiudi"), at);
        QCOMPARE(b->parent(), &parent);
        QCOMPARE(b->objectName(), objectName);
        QCOMPARE(b->text(), QStringLiteral("C&hiudi"));
        QCOMPARE(b->geometry(), pixels);
        // Neither flag may be set, so Enter in a dialog does not press a built button.
        QVERIFY(!b->autoDefault());
        QVERIFY(!b->isDefault());

        QLabel* l = ui::label(&parent, name, index, QStringLiteral("Layout Predefinito"), at);
        QCOMPARE(l->parent(), &parent);
        QCOMPARE(l->objectName(), objectName);
        QCOMPARE(l->text(), QStringLiteral("Layout Predefinito"));
        QCOMPARE(l->geometry(), pixels);
        // The button and the label share the object name, so findChild must pick the label by its
        // type.
        QCOMPARE(parent.findChild<QLabel*>(objectName), l);
    }

    // A label shows its text as written, whatever a user or a file gives it, set as it is made or
    // afterwards: no tag read as markup, no entity decoded, one line; a tool tip given the text
    // shows it as written too, line for line.
    void labelShowsTextAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        for (const testsupport::GivenText& t : testsupport::givenTexts())
            QTest::newRow(qPrintable(t.what)) << t.text;
    }
    void labelShowsTextAsWritten()
    {
        QFETCH(QString, text);
        QWidget window;
        window.resize(400, 80);
        // One label gets the text when it is built, the other afterwards through setText after a
        // placeholder, so both ways of giving a label text are checked.
        QLabel* made = ui::label(&window, QStringLiteral("Label1"), 0, text, {120, 120, 4500, 255});
        QLabel* filled = ui::label(&window, QStringLiteral("Label1"), 1, QStringLiteral("Label1"), {120, 480, 4500, 255});
        filled->setText(text);
        window.show();
        // The checks run on an exposed window, as laid out and shown.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const QLabel* l : {made, filled}) {
            QCOMPARE(l->text(), text);
            const QStringList wrong = testsupport::notShownAsWritten(l);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
        }
        // The tip holds the given text twice, with a newline and with leading and trailing blanks,
        // so line breaks and spaces must survive.
        const QString tip = QStringLiteral("Impossibile aprire il file '/srv/%1/QV2.mdb':\n  %1  ").arg(text);
        ui::setPlainToolTip(filled, tip);
        QCOMPARE(testsupport::toolTipShown(filled), tip);
        // A text that reads as text already is the tool tip itself.
        ui::setPlainToolTip(made, QStringLiteral("Riavviare modulo Client Quevora 2 !"));
        QCOMPARE(made->toolTip(), QStringLiteral("Riavviare modulo Client Quevora 2 !"));
    }

    void fixedClientSize_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<QSize>("pixels");
        QTest::newRow("smallest") << 15.0 << 15.0 << QSize(1, 1);
        // 8370 by 5415 twips is 558 by 361 px.
        QTest::newRow("message window") << 8370.0 << 5415.0 << QSize(558, 361);
        // 3097.5 and 2782.5 twips are 206.5 and 185.5 px; ties to even give 206 and 186.
        QTest::newRow("ties to even") << 3097.5 << 2782.5 << QSize(206, 186);
        QTest::newRow("full screen") << 28800.0 << 16200.0 << QSize(1920, 1080);
    }
    void fixedClientSize()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(QSize, pixels);
        QDialog d;
        ui::setFixedClientSize(&d, width, height);
        // Size, minimum and maximum are all equal, so the window cannot be resized.
        QCOMPARE(d.size(), pixels);
        QCOMPARE(d.minimumSize(), pixels);
        QCOMPARE(d.maximumSize(), pixels);
    }

    // A fixed outer size is the designed frame once shown, and cannot be changed by the user.
    void fixedOuterSize()
    {
        QDialog d;
        new QLabel(QStringLiteral("a"), &d);
        ui::setFixedOuterSize(&d, 8370, 5025);
        QCOMPARE(d.minimumSize(), d.maximumSize());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Lets pending layout and frame events settle before the frame is measured.
        QCoreApplication::processEvents();
        // 8370 by 5025 twips is 558 by 335 px, and here that is the frame rather than the client
        // area.
        QCOMPARE(d.frameGeometry().size(), QSize(558, 335));
        QCOMPARE(d.minimumSize(), d.size());
        QCOMPARE(d.maximumSize(), d.size());
    }

    void centredOnScreen_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("overAWindow");
        QTest::newRow("odd size, primary screen") << QSize(345, 207) << false;
        QTest::newRow("even size, primary screen") << QSize(558, 361) << false;
        QTest::newRow("even size, the parent's screen") << QSize(616, 286) << true;
        QTest::newRow("one pixel") << QSize(1, 1) << true;
    }
    void centredOnScreen()
    {
        QFETCH(QSize, size);
        QFETCH(bool, overAWindow);
        QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        const QRect area = screen->availableGeometry();

        QWidget owner;
        // The owner stands a few pixels off the area's corner and w starts at the corner, so a
        // centring that did nothing would fail.
        owner.move(area.topLeft() + QPoint(3, 5));
        QWidget w;
        w.setFixedSize(size);
        w.move(area.topLeft());
        ui::centreOnScreen(&w, overAWindow ? &owner : nullptr);
        // Its middle pixel is the area's middle pixel: as much room left as right, up to one pixel.
        QCOMPARE(QRect(w.pos(), size).center(), area.center());
        const int left = w.x() - area.left();
        const int right = area.right() - (w.x() + size.width() - 1);
        QVERIFY2(qAbs(left - right) <= 1, qPrintable(QStringLiteral("%1 left, %2 right").arg(left).arg(right)));
        const int top = w.y() - area.top();
        const int bottom = area.bottom() - (w.y() + size.height() - 1);
        QVERIFY2(qAbs(top - bottom) <= 1, qPrintable(QStringLiteral("%1 above, %2 below").arg(top).arg(bottom)));
    }

    // A window that will grow is centred by the point given: the middle of its grown size.
    void centredByAGivenMiddle()
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        const QRect area = screen->availableGeometry();
        QWidget w;
        w.setFixedSize(616, 287);
        ui::centreOnScreen(&w, QPoint(308, 252));
        // The given middle point lands on the area's centre whatever the fixed size; the widget's
        // own middle, (308, 143), is not used.
        QCOMPARE(w.pos(), area.center() - QPoint(308, 252));
    }
};

QUEVORA_TEST(BuildersTest)

#include "BuildersTest.moc"
