/*
 * Unit tests for settings_common::CRect, an integer rectangle with four independently stored
 * edges. A FakeControl implements RectControl over plain fields, records the order in which line
 * end points are written and counts Move calls, and maps client coordinates to the screen by
 * adding an origin. Together the tests fix the rules CRect must follow: width and height are
 * derived values that throw std::overflow_error when they leave the int range, float geometry is
 * rounded half to even, reversed lines keep their direction through LineFlags, containment
 * includes the left and top edges but excludes the right and bottom, and twip/pixel conversion
 * uses each axis's own scale plus the origin.
 */
#include "support/TestMain.h"
#include "settings_common/CRect.h"

#include <QTest>
#include <stdexcept>

using settings_common::CRect;
using settings_common::RectControl;

namespace {

// A control on a window whose client area starts at `origin` on the screen.
class FakeControl final : public RectControl {
public:
    float l = 0, t = 0, w = 0, h = 0;
    bool line = false;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Records only the Set calls for line end points; Move is counted separately in moves.
    QStringList writes;   // the order of the line's end point writes
    QPoint origin;
    // Fifteen twips per pixel on both axes unless a test sets otherwise.
    double tppX = 15, tppY = 15;
    int moves = 0;

    float Left() const override { return l; }
    float Top() const override { return t; }
    float Width() const override { return w; }
    float Height() const override { return h; }
    void Move(float left, float top, float width, float height) override
    {
        l = left; t = top; w = width; h = height;
        ++moves;
    }
    bool IsLine() const override { return line; }
    float X1() const override { return x1; }
    float Y1() const override { return y1; }
    float X2() const override { return x2; }
    float Y2() const override { return y2; }
    void SetX1(float v) override { x1 = v; writes << QStringLiteral("X1"); }
    void SetX2(float v) override { x2 = v; writes << QStringLiteral("X2"); }
    void SetY1(float v) override { y1 = v; writes << QStringLiteral("Y1"); }
    void SetY2(float v) override { y2 = v; writes << QStringLiteral("Y2"); }
    QPoint ClientToScreen(const QPoint& p) const override { return p + origin; }
    QPoint ScreenToClient(const QPoint& p) const override { return p - origin; }
    double TwipsPerPixelX() const override { return tppX; }
    double TwipsPerPixelY() const override { return tppY; }
};

// Sets the edges one at a time, which works because each setter changes only its own edge.
CRect rect(int l, int t, int r, int b)
{
    CRect c;
    c.SetLeft(l); c.SetTop(t); c.SetRight(r); c.SetBottom(b);
    return c;
}

} // namespace

class CRectTest : public QObject {
    Q_OBJECT
private slots:
    void freshIsZero()
    {
        CRect c;
        QCOMPARE(c.Left(), 0); QCOMPARE(c.Top(), 0); QCOMPARE(c.Right(), 0); QCOMPARE(c.Bottom(), 0);
        QCOMPARE(c.LineFlags(), 0);
        QCOMPARE(c.Width(), 0); QCOMPARE(c.Height(), 0);
    }

    void edgesAreIndependent()
    {
        CRect c = rect(10, 20, 30, 40);
        c.SetLeft(100);
        QCOMPARE(c.Right(), 30);
        // Width is Right minus Left with no normalising, so 30 - 100 gives -70.
        QCOMPARE(c.Width(), -70);    // inside out: negative
        c.SetTop(5);
        QCOMPARE(c.Bottom(), 40);
        QCOMPARE(c.Height(), 35);
    }

    void widthAndHeightSetters()
    {
        CRect c = rect(100, 10, 0, 0);
        // SetWidth moves the right edge to Left + width: 100 + 50 = 150.
        c.SetWidth(50);
        QCOMPARE(c.Right(), 150);
        c.SetLeft(120);                  // the right edge stays, so the width changes
        QCOMPARE(c.Right(), 150);
        QCOMPARE(c.Width(), 30);
        c.SetHeight(-5);
        // With top 10, a height of -5 puts the bottom above the top, at 5.
        QCOMPARE(c.Bottom(), 5);
    }

    void overflowRaises()
    {
        CRect c = rect(-2000000000, -2000000000, 2000000000, 2000000000);
        // Right minus left is 4,000,000,000, which exceeds INT_MAX, so reading the width throws
        // instead of wrapping.
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, c.Width());
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, c.Height());
        CRect d = rect(2147483000, 0, 0, 0);
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, d.SetWidth(1000));
        // 2147483000 + 647 lands exactly on INT_MAX (2147483647), the largest width SetWidth
        // accepts here.
        d.SetWidth(647);
        QCOMPARE(d.Right(), 2147483647);
    }

    void setRectToCtrl_data()
    {
        QTest::addColumn<float>("l");
        QTest::addColumn<float>("t");
        QTest::addColumn<float>("w");
        QTest::addColumn<float>("h");
        QTest::addColumn<QList<int>>("edges");
        QTest::newRow("whole") << 1500.f << 3000.f << 1725.f << 1815.f << QList<int>{1500, 3000, 3225, 4815};
        QTest::newRow("zero width") << 100.f << 200.f << 0.f << 50.f << QList<int>{100, 200, 100, 250};
        // The right edge is 0.5 + 2 = 2.5 and the bottom is 1.5 + 1 = 2.5, and both round to 2;
        // 0.5 rounds to 0 and 1.5 rounds to 2.
        QTest::newRow("halves to even") << 0.5f << 1.5f << 2.0f << 1.0f << QList<int>{0, 2, 2, 2};
        // The right edge is rounded from 10.4 + 0.2 = 10.6, giving 11; rounding the parts first
        // would give 10 + 0 = 10.
        QTest::newRow("sum rounded, not parts") << 10.4f << 0.f << 0.2f << 0.f << QList<int>{10, 0, 11, 0};
        QTest::newRow("negative") << -1000.f << -15.f << 500.f << 15.f << QList<int>{-1000, -15, -500, 0};
    }
    void setRectToCtrl()
    {
        QFETCH(float, l); QFETCH(float, t); QFETCH(float, w); QFETCH(float, h);
        QFETCH(QList<int>, edges);
        FakeControl ctl;
        ctl.l = l; ctl.t = t; ctl.w = w; ctl.h = h;
        CRect c;
        c.SetRectToCtrl(ctl);
        QCOMPARE((QList<int>{c.Left(), c.Top(), c.Right(), c.Bottom()}), edges);
        QCOMPARE(c.LineFlags(), 0);
    }

    void lineKeepsItsDirection()
    {
        FakeControl ctl;
        ctl.line = true;
        // The line runs right to left and bottom to top, so the rectangle is stored normalised,
        // and flag value 3 records that both axes are reversed.
        ctl.x1 = 300; ctl.y1 = 200; ctl.x2 = 100; ctl.y2 = 50;
        CRect c;
        c.SetRectToCtrl(ctl);
        QCOMPARE((QList<int>{c.Left(), c.Top(), c.Right(), c.Bottom()}), (QList<int>{100, 50, 300, 200}));
        QCOMPARE(c.LineFlags(), 3);
        // Writing back restores the original direction through the end point setters, in the order
        // X1, X2, Y1, Y2, and never calls Move.
        c.SetCtrlToRect(ctl);
        QCOMPARE(ctl.x1, 300.f); QCOMPARE(ctl.x2, 100.f); QCOMPARE(ctl.y1, 200.f); QCOMPARE(ctl.y2, 50.f);
        QCOMPARE(ctl.writes, (QStringList{"X1", "X2", "Y1", "Y2"}));
        QCOMPARE(ctl.moves, 0);

        // Equal coordinates set no flag; a later ordinary control clears the flags.
        ctl.x1 = 100; ctl.x2 = 100; ctl.y1 = 70; ctl.y2 = 10;
        c.SetRectToCtrl(ctl);
        // Only Y is reversed (70 above 10) while X1 equals X2, which gives flag 2, so 2 marks a
        // reversed Y axis.
        QCOMPARE(c.LineFlags(), 2);
        FakeControl plain;
        c.SetRectToCtrl(plain);
        QCOMPARE(c.LineFlags(), 0);
    }

    void setCtrlToRectNormalisesFirst()
    {
        FakeControl ctl;
        // The rectangle is inside out on both axes, so it must be normalised before Move to give a
        // positive width of 2000 and height of 3000; the CRect itself stays normalised afterwards.
        CRect c = rect(3000, 4000, 1000, 1000);
        c.SetCtrlToRect(ctl);
        QCOMPARE(ctl.moves, 1);
        QCOMPARE(ctl.l, 1000.f); QCOMPARE(ctl.t, 1000.f); QCOMPARE(ctl.w, 2000.f); QCOMPARE(ctl.h, 3000.f);
        QCOMPARE(c.Left(), 1000); QCOMPARE(c.Right(), 3000);
    }

    void normalize()
    {
        CRect c = rect(5, 9, 5, 1);
        c.NormalizeRect();
        QCOMPARE((QList<int>{c.Left(), c.Top(), c.Right(), c.Bottom()}), (QList<int>{5, 1, 5, 9}));
    }

    void ptInRect()
    {
        const CRect c = rect(10, 20, 30, 40);
        // PtInRect returns -1 for inside and 0 for outside, and is inclusive at the left and top
        // but exclusive at the right and bottom.
        QCOMPARE(c.PtInRect(10, 20), int16_t(-1));
        QCOMPARE(c.PtInRect(29.9f, 39.9f), int16_t(-1));
        QCOMPARE(c.PtInRect(30, 20), int16_t(0));
        QCOMPARE(c.PtInRect(10, 40), int16_t(0));
        QCOMPARE(c.PtInRect(9.99f, 25), int16_t(0));
        // An inside-out rectangle contains no point, not even one between its edges.
        const CRect inside = rect(30, 20, 10, 40);
        for (float x : {5.f, 10.f, 20.f, 30.f, 35.f})
            QCOMPARE(inside.PtInRect(x, 30), int16_t(0));
    }

    void twipsToScreen_data()
    {
        QTest::addColumn<double>("tpp");
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("pixels");
        // Pixels are twips divided by twips per pixel, rounded half to even, then shifted by the
        // origin: 22/15 = 1.47 rounds to 1, and 23/15 = 1.53 rounds to 2.
        QTest::newRow("15: 22 -> 1") << 15.0 << 22 << 1;
        QTest::newRow("15: 23 -> 2") << 15.0 << 23 << 2;
        QTest::newRow("15: 1000 -> 67") << 15.0 << 1000 << 67;
        QTest::newRow("15: -1000 -> -67") << 15.0 << -1000 << -67;
        // 18/12 = 1.5 rounds up to 2 and 30/12 = 2.5 rounds down to 2, both to the even neighbour.
        QTest::newRow("12: 18 -> 2 (1.5 to even)") << 12.0 << 18 << 2;
        QTest::newRow("12: 30 -> 2 (2.5 to even)") << 12.0 << 30 << 2;
    }
    void twipsToScreen()
    {
        QFETCH(double, tpp); QFETCH(int, twips); QFETCH(int, pixels);
        FakeControl ctl;
        ctl.tppX = ctl.tppY = tpp;
        ctl.origin = QPoint(100, 50);
        CRect c = rect(twips, twips, twips, twips);
        c.TwipsToScreen(ctl);
        QCOMPARE(c.Left(), pixels + 100);
        QCOMPARE(c.Right(), pixels + 100);
        QCOMPARE(c.Top(), pixels + 50);
        QCOMPARE(c.Bottom(), pixels + 50);
    }

    void roundTripLandsOnWholePixels()
    {
        FakeControl ctl;
        ctl.origin = QPoint(-40, 300);
        CRect c = rect(1000, 3000, 2725, 4815);
        c.TwipsToScreen(ctl);
        // 1000/15 = 66.67 rounds to 67, and the origin x of -40 then gives 27.
        QCOMPARE(c.Left(), 67 - 40);
        c.ScreenToTwips(ctl);
        // Converting back multiplies whole pixels by 15 after removing the origin. Left becomes 67
        // * 15 = 1005 and right becomes 182 * 15 = 2730, while top and bottom divide evenly and
        // keep 3000 and 4815.
        QCOMPARE((QList<int>{c.Left(), c.Top(), c.Right(), c.Bottom()}), (QList<int>{1005, 3000, 2730, 4815}));
    }

    void screenToTwipsUsesEachAxis()
    {
        FakeControl ctl;
        ctl.tppX = 12; ctl.tppY = 15;
        ctl.origin = QPoint(10, 20);
        CRect c = rect(11, 21, 15, 30);
        c.ScreenToTwips(ctl);
        // Horizontal edges use the X scale (11 - 10 = 1, and 1 * 12 = 12) and vertical edges use
        // the Y scale (30 - 20 = 10, and 10 * 15 = 150).
        QCOMPARE((QList<int>{c.Left(), c.Top(), c.Right(), c.Bottom()}), (QList<int>{12, 15, 60, 150}));
    }
};

QUEVORA_TEST(CRectTest)

#include "CRectTest.moc"
