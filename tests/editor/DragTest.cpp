// Selection, move, resize and the rubber band, driven with real mouse events through the window
// system's path (press on an element or a handle, moves and releases wherever the pointer is).
#define QTEST_QPA_MOUSE_HANDLING
#include "EditorFixture.h"
#include "support/TestMain.h"

#include "platform/ui/Twips.h"
#include "settings_common/BandOverlay.h"

#include <QTest>
#include <algorithm>

using namespace settings_common;
using testsupport::EditorFixture;
using testsupport::put;
using testsupport::quietGrabWarnings;

namespace {

QList<float> geometry(const EditorElement* e)
{
    return {e->Left(), e->Top(), e->Width(), e->Height()};
}

} // namespace

class DragTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { quietGrabWarnings(); }
    void init()
    {
        fx = std::make_unique<EditorFixture>();
        QVERIFY(fx->open(QStringLiteral("Layout1")));
        QCOMPARE(fx->form->pos(), QPoint(0, 0));
        // Only the elements a test puts on the screen take its presses.
        testsupport::hideAll(*fx->form);
    }
    void cleanup()
    {
        if (fx && fx->form && QWidget::mouseGrabber())
            QWidget::mouseGrabber()->releaseMouse();
        fx.reset();
    }

    // A press and release in place puts the edges on whole pixels and keeps the width.
    void pressAndReleaseInPlace()
    {
        Form1& f = *fx->form;
        EditorElement* e = f.Text1[0];
        put(f, e, 1000, 3000, 1725, 1815);
        QTest::mousePress(e, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(f.drag().DragState(), 1);
        QCOMPARE(f.SelectedElementName, QStringLiteral("Text1(0)"));
        QCOMPARE(testsupport::bandRects(f).size(), size_t(1));
        QTest::mouseRelease(&f, Qt::LeftButton, {}, e->mapTo(&f, QPoint(5, 5)));
        QCOMPARE(f.drag().DragState(), 0);
        QCOMPARE(geometry(e), (QList<float>{1005, 3000, 1725, 1815}));
        QVERIFY(testsupport::bandRects(f).empty());
        for (GrabHandle* h : f.picHandle)
            QVERIFY(h->isVisible());
    }

    // The moves of the table: the press point stays under the pointer; the element moves once, at
    // the release; the pointer cannot leave the window.
    void move_data()
    {
        QTest::addColumn<QPoint>("press");    // in the element, pixels
        QTest::addColumn<QPoint>("to");       // the pointer's last place, window pixels
        QTest::addColumn<QList<float>>("expected");
        // Element at 100, 200 pixels, 115 x 121.
        QTest::newRow("right and down") << QPoint(10, 20) << QPoint(410, 520) << QList<float>{6000, 7500, 1725, 1815};
        QTest::newRow("left and up") << QPoint(1, 1) << QPoint(3, 7) << QList<float>{30, 90, 1725, 1815};
        QTest::newRow("out of the window, top left") << QPoint(30, 40) << QPoint(-200, -300)
                                                     << QList<float>{-450, -600, 1725, 1815};
        QTest::newRow("out of the window, bottom right") << QPoint(1, 1) << QPoint(5000, 5000)
                                                         << QList<float>{1918 * 15, 1078 * 15, 1725, 1815};
        QTest::newRow("onto the right edge") << QPoint(114, 0) << QPoint(1919, 200)
                                             << QList<float>{(1919 - 114) * 15, 3000, 1725, 1815};
    }
    void move()
    {
        QFETCH(QPoint, press);
        QFETCH(QPoint, to);
        QFETCH(QList<float>, expected);
        Form1& f = *fx->form;
        EditorElement* e = f.Command2[0];
        put(f, e, 1500, 3000, 1725, 1815);
        QTest::mousePress(e, Qt::LeftButton, {}, press);
        QCOMPARE(f.SelectedElementName, QStringLiteral("Command2(0)"));
        QTest::mouseMove(&f, QPoint(300, 300));
        // While the pointer moves only the band follows: the element has not moved.
        QCOMPARE(geometry(e), (QList<float>{1500, 3000, 1725, 1815}));
        QCOMPARE(testsupport::bandRects(f).size(), size_t(1));
        QTest::mouseMove(&f, to);
        const QRect band = testsupport::bandRects(f).front();
        const QPoint p(std::clamp(to.x(), 0, 1919), std::clamp(to.y(), 0, 1079));
        QCOMPARE(band.topLeft(), p - press);
        QCOMPARE(band.size(), QSize(115, 121));
        QCOMPARE(geometry(e), (QList<float>{1500, 3000, 1725, 1815}));
        QTest::mouseRelease(&f, Qt::LeftButton, {}, to);
        QCOMPARE(geometry(e), expected);
        QCOMPARE(e->geometry(), QRect(ui::toPixels(expected[0]), ui::toPixels(expected[1]), 115, 121));
        QCOMPARE(f.drag().DragState(), 0);
        QVERIFY(QWidget::mouseGrabber() == nullptr);
    }

    // Each handle moves its own edges to the pointer; past the opposite edge the outline is set
    // upright again; onto the other edge it has no size; out of the window it stops at the edge.
    void resize_data()
    {
        testsupport::addHandleResizeRows();
        QTest::newRow("3 onto the left edge") << 3 << QPoint(100, 250) << QList<float>{1500, 3000, 0, 1815};
        QTest::newRow("5 onto the top edge") << 5 << QPoint(100, 200) << QList<float>{1500, 3000, 1725, 0};
        QTest::newRow("7 past the right edge") << 7 << QPoint(260, 0) << QList<float>{3225, 3000, 675, 1815};
        QTest::newRow("0 out of the window") << 0 << QPoint(-40, -40) << QList<float>{0, 0, 3225, 4815};
    }
    void resize()
    {
        QFETCH(int, handle);
        QFETCH(QPoint, to);
        QFETCH(QList<float>, expected);
        Form1& f = *fx->form;
        EditorElement* e = f.IM1;
        put(f, e, 1500, 3000, 1725, 1815);
        QTest::mousePress(e, Qt::LeftButton, {}, QPoint(1, 1));
        QTest::mouseRelease(&f, Qt::LeftButton, {}, QPoint(101, 201));
        QVERIFY(f.picHandle[handle]->isVisible());
        QTest::mousePress(f.picHandle[handle], Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(f.drag().DragState(), 2);
        QCOMPARE(f.drag().DragHandle(), int16_t(handle));
        for (GrabHandle* h : f.picHandle)
            QVERIFY(!h->isVisible());
        QTest::mouseMove(&f, to);
        QCOMPARE(geometry(e), (QList<float>{1500, 3000, 1725, 1815}));
        QTest::mouseRelease(&f, Qt::LeftButton, {}, to);
        QCOMPARE(geometry(e), expected);
        QCOMPARE(f.drag().DragState(), 0);
        QVERIFY(testsupport::bandRects(f).empty());
    }

    // A right press on a handle starts a resize that a right release does not end: the band
    // follows the pointer until a left press and release on the background.
    void rightButtonResize()
    {
        Form1& f = *fx->form;
        EditorElement* e = f.MP1;
        put(f, e, 1500, 3000, 1725, 1815);
        QTest::mousePress(e, Qt::LeftButton, {}, QPoint(1, 1));
        QTest::mouseRelease(&f, Qt::LeftButton, {}, QPoint(101, 201));
        QTest::mousePress(f.picHandle[3], Qt::RightButton, {}, QPoint(2, 2));
        QCOMPARE(f.drag().DragState(), 2);
        QTest::mouseMove(&f, QPoint(300, 250));
        QTest::mouseRelease(&f, Qt::RightButton, {}, QPoint(300, 250));
        QCOMPARE(f.drag().DragState(), 2);
        QCOMPARE(geometry(e), (QList<float>{1500, 3000, 1725, 1815}));
        QTest::mouseMove(&f, QPoint(320, 250));
        QCOMPARE(testsupport::bandRects(f).front().right() + 1, 320);
        QTest::mousePress(&f, Qt::LeftButton, {}, QPoint(320, 250));
        QCOMPARE(f.drag().DragState(), 2);
        QTest::mouseRelease(&f, Qt::LeftButton, {}, QPoint(320, 250));
        QCOMPARE(f.drag().DragState(), 0);
        QCOMPARE(geometry(e), (QList<float>{1500, 3000, 3300, 1815}));
    }

    // A release of another button during a move changes nothing.
    void otherReleaseKeepsTheMove()
    {
        Form1& f = *fx->form;
        EditorElement* e = f.Text9[0];
        put(f, e, 1500, 3000, 1725, 1815);
        QTest::mousePress(e, Qt::LeftButton, {}, QPoint(1, 1));
        QTest::mousePress(&f, Qt::RightButton, {}, QPoint(150, 250));
        QTest::mouseRelease(&f, Qt::RightButton, {}, QPoint(150, 250));
        QCOMPARE(f.drag().DragState(), 1);
        QTest::mouseMove(&f, QPoint(201, 301));
        QTest::mouseRelease(&f, Qt::LeftButton, {}, QPoint(201, 301));
        QCOMPARE(geometry(e), (QList<float>{3000, 4500, 1725, 1815}));
    }

    // The handles' places around an outline (twips), and their size.
    void handlePlaces()
    {
        Form1& f = *fx->form;
        EditorElement* e = f.Command2[4];
        put(f, e, 1500, 3000, 1725, 1815);
        QTest::mousePress(e, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseRelease(&f, Qt::LeftButton, {}, QPoint(103, 203));
        const float expected[8][2] = {{1471, 2971}, {2325.5f, 2971}, {3180, 2971}, {3180, 3870.5f},
                                      {3180, 4770}, {2325.5f, 4770}, {1471, 4770}, {1471, 3870.5f}};
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(f.picHandle[i]->width, 75.f);
            QCOMPARE(f.picHandle[i]->height, 75.f);
            QCOMPARE(f.picHandle[i]->left, expected[i][0]);
            QCOMPARE(f.picHandle[i]->top, expected[i][1]);
            QCOMPARE(f.picHandle[i]->size(), QSize(5, 5));
        }
        QCOMPARE(f.picHandle[0]->cursor().shape(), Qt::SizeFDiagCursor);
        QCOMPARE(f.picHandle[5]->cursor().shape(), Qt::SizeVerCursor);
        QCOMPARE(f.picHandle[6]->cursor().shape(), Qt::SizeBDiagCursor);
        QCOMPARE(f.picHandle[7]->cursor().shape(), Qt::SizeHorCursor);
    }

    // Handles stand only around a visible, selected element.
    void handlesOnlyAroundAVisibleSelection()
    {
        Form1& f = *fx->form;
        for (GrabHandle* h : f.picHandle)
            QVERIFY(!h->isVisible());
        // Nothing selected: a handle press (a handle reached by other means) does nothing.
        f.drag().picHandle_MouseDown(4, 1);
        QCOMPARE(f.drag().DragState(), 0);
        f.drag().ShowHandles(true);
        for (GrabHandle* h : f.picHandle)
            QVERIFY(!h->isVisible());

        EditorElement* e = f.Text1[13];
        put(f, e, 1500, 3000, 1725, 1815);
        QTest::mousePress(e, Qt::LeftButton, {}, QPoint(1, 1));
        QTest::mouseRelease(&f, Qt::LeftButton, {}, QPoint(101, 201));
        QVERIFY(f.picHandle[0]->isVisible());
        QTest::keyClick(&f, Qt::Key_Delete);
        QVERIFY(!e->props().Visible);
        for (GrabHandle* h : f.picHandle)
            QVERIFY(!h->isVisible());
        f.drag().picHandle_MouseDown(0, 1);
        QCOMPARE(f.drag().DragState(), 0);

        // A left press on the background hides the handles and keeps the selection.
        EditorElement* g = f.Text1[0];
        put(f, g, 1500, 3000, 1725, 1815);
        QTest::mousePress(g, Qt::LeftButton, {}, QPoint(1, 1));
        QTest::mouseRelease(&f, Qt::LeftButton, {}, QPoint(101, 201));
        QVERIFY(f.picHandle[2]->isVisible());
        QTest::mousePress(&f, Qt::LeftButton, {}, QPoint(1900, 5));
        QTest::mouseRelease(&f, Qt::LeftButton, {}, QPoint(1900, 5));
        QVERIFY(!f.picHandle[2]->isVisible());
        QCOMPARE(f.drag().SelectedControl(), g);
        QCOMPARE(f.SelectedElementName, QStringLiteral("Text1(0)"));
        // A right press on the background changes nothing.
        QTest::mousePress(&f, Qt::RightButton, {}, QPoint(1900, 5));
        QTest::mouseRelease(&f, Qt::RightButton, {}, QPoint(1900, 5));
        QCOMPARE(f.drag().DragState(), 0);
    }

    // The band is drawn by inverting: the same outline twice leaves nothing.
    void bandInverts()
    {
        Form1& f = *fx->form;
        f.document().setBackColor(0x00FFFFFF);
        f.setPicture(QPixmap());
        testsupport::hideAll(f);
        EditorElement* e = f.IM1;
        put(f, e, 1500, 3000, 1725, 1815);
        const QImage before = f.grab().toImage();
        QTest::mousePress(e, Qt::LeftButton, {}, QPoint(1, 1));
        QTest::mouseMove(&f, QPoint(401, 401));
        const QImage shot = f.grab().toImage();
        QCOMPARE(shot.pixelColor(400, 400), QColor(Qt::black));      // band corner, white inverted
        QCOMPARE(shot.pixelColor(401, 450), QColor(Qt::black));
        QCOMPARE(shot.pixelColor(450, 450), QColor(Qt::white));      // inside: untouched
        QCOMPARE(shot.pixelColor(100, 200), before.pixelColor(100, 200));   // the old band: erased
        QCOMPARE(shot.pixelColor(101, 250), before.pixelColor(101, 250));
        QTest::mouseRelease(&f, Qt::LeftButton, {}, QPoint(401, 401));
        const QImage after = f.grab().toImage();
        QVERIFY(after.pixelColor(600, 400) == QColor(Qt::white));
    }

    // The band inverts exactly the two-pixel outline inside its edges, Left..Right-1 by
    // Top..Bottom-1 (an outline set upright when dragged inside out, filled when it is too thin for
    // two outlines): every pixel of the window is compared, on a white screen with a white element.
    void bandCoversItsEdges_data()
    {
        QTest::addColumn<int>("handle");    // -1: a move
        QTest::addColumn<QPoint>("to");     // the pointer, client pixels
        QTest::addColumn<QRect>("edges");   // left, top, right, bottom the band stands for
        // The element at 100, 200, 115 x 121 pixels: edges 100, 200, 215, 321.
        QTest::newRow("move") << -1 << QPoint(401, 401) << QRect(QPoint(400, 400), QPoint(515, 521));
        QTest::newRow("move to the top-left corner") << -1 << QPoint(1, 2) << QRect(QPoint(0, 1), QPoint(115, 122));
        QTest::newRow("handle 0") << 0 << QPoint(60, 150) << QRect(QPoint(60, 150), QPoint(215, 321));
        QTest::newRow("handle 4") << 4 << QPoint(300, 340) << QRect(QPoint(100, 200), QPoint(300, 340));
        QTest::newRow("handle 4 inside out") << 4 << QPoint(50, 80) << QRect(QPoint(100, 200), QPoint(50, 80));
        QTest::newRow("handle 3, three pixels wide") << 3 << QPoint(103, 250) << QRect(QPoint(100, 200), QPoint(103, 321));
        QTest::newRow("handle 5, one pixel high") << 5 << QPoint(150, 201) << QRect(QPoint(100, 200), QPoint(215, 201));
    }
    void bandCoversItsEdges()
    {
        QFETCH(int, handle);
        QFETCH(QPoint, to);
        QFETCH(QRect, edges);
        Form1& f = *fx->form;
        f.document().setBackColor(0x00FFFFFF);
        f.setPicture(QPixmap());
        f.SSPanel1->hide();
        EditorElement* e = f.Text1[0];
        ElementProps p = e->props();
        p.Left = 1500; p.Top = 3000; p.Width = 1725; p.Height = 1815; p.Visible = true;
        p.Caption.clear();
        p.BackColor = 0x00FFFFFF;
        p.BackStyle = 1;
        f.document().setProps(e->element(), p);
        const QImage blank = f.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(blank.pixel(150, 250), qRgb(255, 255, 255));
        if (handle < 0) {
            QTest::mousePress(e, Qt::LeftButton, {}, QPoint(1, 1));
        } else {
            QTest::mousePress(e, Qt::LeftButton, {}, QPoint(1, 1));
            QTest::mouseRelease(&f, Qt::LeftButton, {}, QPoint(101, 201));
            QTest::mousePress(f.picHandle[handle], Qt::LeftButton, {}, QPoint(2, 2));
        }
        QTest::mouseMove(&f, to);
        const CRect& r = *f.drag().DragRect();
        QCOMPARE(QRect(QPoint(r.Left(), r.Top()), QPoint(r.Right(), r.Bottom())),
                 QRect(f.mapToGlobal(edges.topLeft()), f.mapToGlobal(edges.bottomRight())));
        const QImage shot = f.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int l = std::min(edges.left(), edges.right()), rr = std::max(edges.left(), edges.right());
        const int t = std::min(edges.top(), edges.bottom()), b = std::max(edges.top(), edges.bottom());
        int wrong = 0, inked = 0;
        QString first;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const bool inside = x >= l && x < rr && y >= t && y < b;
                const bool band = inside && (x < l + 2 || x >= rr - 2 || y < t + 2 || y >= b - 2);
                const QRgb want = band ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
                inked += band;
                if (shot.pixel(x, y) != want && wrong++ == 0)
                    first = QStringLiteral("%1,%2").arg(x).arg(y);
            }
        QVERIFY(inked > 0);
        QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1 pixels wrong, the first at %2").arg(wrong).arg(first)));
        QTest::mouseRelease(&f, Qt::LeftButton, {}, to);
        QVERIFY(testsupport::bandRects(f).empty());
    }

    void twipsToPixels_data()
    {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("pixels");
        QTest::newRow("1815") << 1815 << 121;
        QTest::newRow("1822") << 1822 << 121;
        QTest::newRow("1823") << 1823 << 122;
        QTest::newRow("615") << 615 << 41;
        QTest::newRow("1725") << 1725 << 115;
        QTest::newRow("6760") << 6760 << 451;
        QTest::newRow("0") << 0 << 0;
    }
    void twipsToPixels()
    {
        QFETCH(int, twips);
        QFETCH(int, pixels);
        Form1& f = *fx->form;
        f.WorkHeight = twips;
        f.WorkWidth = twips;
        f.TwipsToPixels();
        QCOMPARE(f.WorkHeight, pixels);
        QCOMPARE(f.WorkWidth, pixels);
    }

private:
    std::unique_ptr<EditorFixture> fx;
};

QUEVORA_TEST(DragTest)

#include "DragTest.moc"
