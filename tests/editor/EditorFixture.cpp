/*
 * Opens a real editor window on a layout table inside a program folder built for one generation,
 * and gives tests helpers that edit an element's props through the window's document so the window
 * shows each change. Other helpers read the band overlay's outlines, silence two kinds of Qt
 * message, and add the resize rows the drag tests share. Each test constructs a fixture, calls
 * open before touching form, and relies on the destructor to close it.
 */
#include "EditorFixture.h"

#include "settings_common/BandOverlay.h"
#include "settings_common/LayoutLoader.h"
#include "settings_data/LayoutRow.h"

#include <QList>
#include <QPoint>
#include <QTest>

namespace testsupport {

EditorFixture::EditorFixture(const settings::Generation& generation) : files(generation), program(generation)
{
    // The program finds its files under the fixture's own folder, so the loader reads only what
    // the fixture provides.
    program.ProgramFolder = files.path();
    program.dialogs = &dialogs;
    if (generation.number == 3)
        files.addShipped(QStringLiteral("QV3SfondiHD/FH_grigio_8post_.jpg"));
}

EditorFixture::~EditorFixture()
{
    close();
}

bool EditorFixture::open(const QString& table)
{
    // Any earlier form is closed first, so a fixture owns at most one window at a time.
    close();
    form = std::make_unique<settings_common::Form1>(program);
    // The library's loader, at the display's size for 1920 x 1080.
    if (!settings_common::FillEditorFromTable(*form, table, 2).outcome.ok())
        return false;
    form->show();
    // Mouse events sent before the window is exposed would miss it, so open reports failure in
    // that case.
    return QTest::qWaitForWindowExposed(form.get());
}

void EditorFixture::close()
{
    if (form) {
        form->hide();
        form.reset();
    }
}

void edit(settings_common::Form1& form, settings_common::EditorElement* e,
          const std::function<void(settings_common::ElementProps&)>& change)
{
    // The whole set of props is copied, changed and written back through the document, which is
    // what makes the view redraw the element.
    settings_common::ElementProps p = e->props();
    change(p);
    form.document().setProps(e->element(), p);
}

void setProps(settings_common::Form1& form, settings_common::EditorElement* e, const settings_common::ElementProps& props)
{
    form.document().setProps(e->element(), props);
}

void setShown(settings_common::Form1& form, settings_common::EditorElement* e, bool shown)
{
    edit(form, e, [shown](settings_common::ElementProps& p) { p.Visible = shown; });
}

void hideAll(settings_common::Form1& form)
{
    for (settings_common::EditorElement* e : form.elements())
        setShown(form, e, false);
}

void put(settings_common::Form1& form, settings_common::EditorElement* e, float left, float top, float width, float height)
{
    edit(form, e, [&](settings_common::ElementProps& p) {
        p.Left = left;
        p.Top = top;
        p.Width = width;
        p.Height = height;
        p.Visible = true;
    });
}

std::vector<QRect> bandRects(const settings_common::Form1& form)
{
    const auto* band = form.findChild<const settings_common::BandOverlay*>(QStringLiteral("RubberBand"));
    // With no overlay named RubberBand, the result is empty, just as when no band is drawn.
    return band ? band->drawn() : std::vector<QRect>{};
}

namespace {
QtMessageHandler previousHandler = nullptr;
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& msg)
{
    if (msg.startsWith(QLatin1String("This plugin does not support")) || msg.contains(QLatin1String("occurs outside target window")))
        return;
    // Every other message still goes to the handler that was installed before.
    if (previousHandler)
        previousHandler(type, context, msg);
}
} // namespace

void quietGrabWarnings()
{
    previousHandler = qInstallMessageHandler(quietHandler);
}

void addHandleResizeRows()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QList<float>>("expected");
    // Example with the element at 100, 200 pixels, 115 x 121: handle 0 dragged to 90, 180 gives
    // left 90 × 15 = 1350, top 2700, width (215 − 90) × 15 = 1875 and height (321 − 180) × 15 =
    // 2115.
    QTest::newRow("0 top-left") << 0 << QPoint(90, 180) << QList<float>{1350, 2700, 1875, 2115};
    QTest::newRow("1 top") << 1 << QPoint(500, 150) << QList<float>{1500, 2250, 1725, 2565};
    QTest::newRow("2 top-right") << 2 << QPoint(300, 190) << QList<float>{1500, 2850, 3000, 1965};
    QTest::newRow("3 right") << 3 << QPoint(230, 999) << QList<float>{1500, 3000, 1950, 1815};
    QTest::newRow("4 bottom-right") << 4 << QPoint(220, 340) << QList<float>{1500, 3000, 1800, 2100};
    QTest::newRow("5 bottom") << 5 << QPoint(0, 330) << QList<float>{1500, 3000, 1725, 1950};
    QTest::newRow("6 bottom-left") << 6 << QPoint(80, 330) << QList<float>{1200, 3000, 2025, 1950};
    QTest::newRow("7 left") << 7 << QPoint(50, 0) << QList<float>{750, 3000, 2475, 1815};
    // The corner crosses the opposite edges, so the span 50..100 by 80..200 is set upright as 750,
    // 1200, 750 × 1800.
    QTest::newRow("4 past the top-left corner") << 4 << QPoint(50, 80) << QList<float>{750, 1200, 750, 1800};
    QTest::newRow("0 past the bottom-right corner") << 0 << QPoint(300, 400) << QList<float>{3225, 4815, 1275, 1185};
    // The pointer is held to 1919, 1079, the last pixel inside the window.
    QTest::newRow("4 out of the window") << 4 << QPoint(2500, 1500)
                                         << QList<float>{1500, 3000, (1919 - 100) * 15, (1079 - 200) * 15};
}

}  // namespace testsupport
