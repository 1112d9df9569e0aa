// The drag controller on its own: a real element of a layout document on a bare widget and a
// recording window stand in for the editor, so that the move, the resize, the band and the handles' arithmetic are seen
// without the window's event routing.
#include "EditorFixture.h"
#include "support/TestMain.h"

#include "settings_common/DragController.h"
#include "settings_common/EditorElement.h"
#include "settings_common/LayoutDocument.h"
#include "settings_common/SettingsProgram.h"

#include <QTest>
#include <algorithm>
#include <array>

using namespace settings_common;

namespace {

// The editor window as the controller sees it: the band's outlines drawn now, the pointer held or
// not, the handles' places and whether they are shown.
struct RecordingWindow final : DragWindow {
    std::vector<QRect> drawn;
    bool held = false;
    int frees = 0;
    QRect bounds;
    std::array<QPointF, 8> places{};
    bool handlesShown = false;

    void toggleBand(const QRect& r) override
    {
        const auto it = std::find(drawn.begin(), drawn.end(), r);
        if (it != drawn.end())
            drawn.erase(it);
        else
            drawn.push_back(r);
    }
    void capturePointer() override { held = true; }
    void freePointer() override
    {
        held = false;
        ++frees;
    }
    QRect dragBounds() const override { return bounds; }
    QSizeF handleSizeTwips() const override { return {75, 75}; }
    void placeHandle(int index, float left, float top) override { places[size_t(index)] = QPointF(left, top); }
    void setHandlesShown(bool shown) override { handlesShown = shown; }
};

// The editor window as the layout document sees it: only the element of the bench, shown afresh
// at each change.
struct ElementView final : LayoutView {
    EditorElement* element = nullptr;
    void showElement(const settings::layout::Element&, const ElementProps&) override
    {
        if (element)
            element->showProps();
    }
    void showBackgroundPath(const QString&) override {}
    bool showBackgroundPicture(const QString&) override { return true; }
    void showBackColor(uint32_t) override {}
    bool showDecorationPicture(int, const QString&) override { return true; }
    void showDecorationOrder(int, bool) override {}
};

void setShown(LayoutDocument& doc, const EditorElement& e, bool shown)
{
    ElementProps p = e.props();
    p.Visible = shown;
    doc.setProps(e.element(), p);
}

QList<float> geometry(const EditorElement& e)
{
    return {e.Left(), e.Top(), e.Width(), e.Height()};
}

} // namespace

class DragControllerTest : public QObject {
    Q_OBJECT
private:
    // An element at 100, 200 pixels, 115 x 121, on a bare widget of 1920 x 1080 pixels whose
    // client origin on the screen is `origin`.
    struct Bench {
        QWidget host;
        SettingsProgram program{settings::kGeneration3};
        ElementView view;
        LayoutDocument document{program, view};
        EditorElement element{ElementFamily::IM1, QStringLiteral("IM1"), -1, document, &host};
        RecordingWindow window;
        DragController drag{window};
        QPoint origin;
        Bench()
        {
            host.resize(1920, 1080);
            origin = host.mapToGlobal(QPoint(0, 0));
            window.bounds = QRect(origin, QSize(1920, 1080));
            view.element = &element;
            element.Move(1500, 3000, 1725, 1815);
            setShown(document, element, true);
        }
        // A press and release in place: the element selected, its handles shown.
        void select()
        {
            drag.DragBegin(&element, origin + QPoint(101, 201));
            drag.Form_MouseUp(1);
        }
    };

private slots:
    // A move: the outline keeps its size with the press point under the pointer (kept within the
    // window's bounds); the element moves once, at the left release.
    void move_data()
    {
        QTest::addColumn<QPoint>("press");   // in the element, pixels
        QTest::addColumn<QPoint>("to");      // the pointer, client pixels
        QTest::addColumn<QList<float>>("expected");
        QTest::newRow("right and down") << QPoint(10, 20) << QPoint(410, 520) << QList<float>{6000, 7500, 1725, 1815};
        QTest::newRow("kept at the top-left corner") << QPoint(30, 40) << QPoint(-200, -300)
                                                     << QList<float>{-450, -600, 1725, 1815};
        QTest::newRow("kept at the bottom-right corner") << QPoint(0, 0) << QPoint(5000, 5000)
                                                         << QList<float>{1919 * 15, 1079 * 15, 1725, 1815};
    }
    void move()
    {
        QFETCH(QPoint, press);
        QFETCH(QPoint, to);
        QFETCH(QList<float>, expected);
        Bench b;
        b.drag.DragBegin(&b.element, b.origin + QPoint(100, 200) + press);
        QCOMPARE(b.drag.DragState(), 1);
        QCOMPARE(b.drag.SelectedControl(), &b.element);
        QVERIFY(b.window.held);
        QCOMPARE(b.drag.pointerConfinement(), b.window.bounds);
        QCOMPARE(b.window.drawn, (std::vector<QRect>{QRect(b.origin + QPoint(100, 200), QSize(115, 121))}));
        b.drag.Form_MouseMove(b.origin + to);
        QCOMPARE(b.window.drawn.size(), size_t(1));
        QCOMPARE(b.window.drawn.front().size(), QSize(115, 121));
        b.drag.Form_MouseUp(2);   // another button's release changes nothing
        QCOMPARE(b.drag.DragState(), 1);
        QCOMPARE(geometry(b.element), (QList<float>{1500, 3000, 1725, 1815}));
        b.drag.Form_MouseUp(1);
        QCOMPARE(b.drag.DragState(), 0);
        QCOMPARE(geometry(b.element), expected);
        QVERIFY(b.window.drawn.empty());
        QVERIFY(!b.window.held);
        QVERIFY(b.window.handlesShown);
        QVERIFY(b.drag.pointerConfinement().isNull());
    }

    // A resize through each handle: the handle's edges go to the pointer; an outline dragged inside
    // out is set upright at the release.
    void resize_data()
    {
        testsupport::addHandleResizeRows();
    }
    void resize()
    {
        QFETCH(int, handle);
        QFETCH(QPoint, to);
        QFETCH(QList<float>, expected);
        Bench b;
        b.select();
        QVERIFY(b.window.handlesShown);
        b.drag.picHandle_MouseDown(handle, 1);
        QCOMPARE(b.drag.DragState(), 2);
        QCOMPARE(b.drag.DragHandle(), int16_t(handle));
        QVERIFY(!b.window.handlesShown);
        QVERIFY(b.window.held);
        QCOMPARE(b.window.drawn.size(), size_t(1));
        b.drag.Form_MouseMove(b.origin + to);
        QCOMPARE(geometry(b.element), (QList<float>{1500, 3000, 1725, 1815}));
        b.drag.Form_MouseUp(1);
        QCOMPARE(geometry(b.element), expected);
        QCOMPARE(b.drag.DragState(), 0);
        QVERIFY(b.window.drawn.empty());
        QVERIFY(!b.window.held);
    }

    // The handles around the outline (twips): half a handle outside each corner and edge middle,
    // drawn half a pixel in.
    void handlePlaces()
    {
        Bench b;
        b.select();
        const QPointF expected[8] = {{1471, 2971}, {2325.5, 2971}, {3180, 2971}, {3180, 3870.5},
                                     {3180, 4770}, {2325.5, 4770}, {1471, 4770}, {1471, 3870.5}};
        for (int i = 0; i < 8; ++i)
            QCOMPARE(b.window.places[size_t(i)], expected[i]);
        QCOMPARE(b.drag.DragRect()->Left(), 1500);
        QCOMPARE(b.drag.DragRect()->Bottom(), 4815);
    }

    // Handles stand only around a visible, selected element; a handle press without one does nothing.
    void handlesOnlyAroundAVisibleSelection()
    {
        Bench b;
        b.drag.picHandle_MouseDown(4, 1);
        QCOMPARE(b.drag.DragState(), 0);
        QVERIFY(!b.window.held);
        b.drag.ShowHandles(true);
        QVERIFY(!b.window.handlesShown);
        b.select();
        QVERIFY(b.window.handlesShown);
        setShown(b.document, b.element, false);
        b.drag.ShowHandles(true);
        QVERIFY(!b.window.handlesShown);
        b.drag.picHandle_MouseDown(0, 1);
        QCOMPARE(b.drag.DragState(), 0);
        b.drag.clearSelection();
        QCOMPARE(b.drag.SelectedControl(), nullptr);
    }

    // Closing the window during a drag lets the pointer go; closing when idle touches nothing.
    void abandon()
    {
        Bench b;
        b.drag.abandon();
        QCOMPARE(b.window.frees, 0);
        b.drag.DragBegin(&b.element, b.origin + QPoint(110, 210));
        const int freesAtBegin = b.window.frees;
        b.drag.abandon();
        QCOMPARE(b.drag.DragState(), 0);
        QVERIFY(!b.window.held);
        QCOMPARE(b.window.frees, freesAtBegin + 1);
        b.drag.Form_MouseUp(1);   // no drag any more: the element stays
        QCOMPARE(geometry(b.element), (QList<float>{1500, 3000, 1725, 1815}));
    }
};

QUEVORA_TEST(DragControllerTest)

#include "DragControllerTest.moc"
