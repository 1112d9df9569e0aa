/*
 * Carries out the drag controller's requests on the editor window through eight GrabHandle
 * widgets, a BandOverlay, and the window's mouse grab and frame. Each handle keeps its place and
 * size in twips and passes both to ui::place whenever either changes. A press reports the handle's
 * index and buttons through pressed. LoadHandles gives the handles their size; until it runs,
 * handleSizeTwips reads handle 0 as zero.
 */
#include "settings_common/DragLayer.h"

#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "settings_common/BandOverlay.h"
#include "settings_common/EditorElement.h"

#include <QMouseEvent>
#include <QPainter>

namespace settings_common {

// ---- grab handles ----------------------------------------------------------------------------

GrabHandle::GrabHandle(int index, QWidget* window) : QWidget(window), index_(index)
{
    ui::name(this, QStringLiteral("picHandle"), index);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GrabHandle::place(float l, float t)
{
    // Only the place changes; the size set by resizeTwips is kept.
    left = l;
    top = t;
    ui::place(this, left, top, width, height);
}

void GrabHandle::resizeTwips(float w, float h)
{
    width = w;
    height = h;
    ui::place(this, left, top, width, height);
}

void GrabHandle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A black box with a white outline; the rectangle shrinks by one so the right and bottom lines
    // fall inside it.
    p.fillRect(rect(), Qt::black);
    p.setPen(Qt::white);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void GrabHandle::mousePressEvent(QMouseEvent* e)
{
    // The press is accepted even with no pressed connected, so it does not pass on to the window.
    if (pressed)
        pressed(index_, vbButtons(e->buttons()));
    e->accept();
}

// ---- the layer -------------------------------------------------------------------------------

DragLayer::DragLayer(QWidget& window) : window_(window)
{
    for (int i = 0; i < 8; ++i) {
        // Children of the window, so Qt deletes them along with it.
        handles[size_t(i)] = new GrabHandle(i, &window);
        handles[size_t(i)]->hide();
    }
    band = new BandOverlay(&window);
}

void DragLayer::LoadHandles()
{
    // Five pixels, expressed in twips.
    const float w = float(5 * ui::kTwipsPerPixel);
    const float h = float(5 * ui::kTwipsPerPixel);
    const Qt::CursorShape pointers[4] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                         Qt::SizeHorCursor};
    for (int i = 0; i < 8; ++i) {
        handles[size_t(i)]->resizeTwips(w, h);
        handles[size_t(i)]->raise();
        // Index modulo 4 pairs opposite handles: 0 and 4 take one diagonal, 2 and 6 the other, 1
        // and 5 vertical, 3 and 7 horizontal.
        handles[size_t(i)]->setCursor(pointers[i % 4]);
    }
}

void DragLayer::raise()
{
    for (GrabHandle* h : handles)
        h->raise();
    band->raise();
}

void DragLayer::toggleBand(const QRect& screenRect)
{
    band->toggle(screenRect);
}

void DragLayer::capturePointer()
{
    window_.grabMouse();
}

void DragLayer::freePointer()
{
    window_.releaseMouse();
}

QRect DragLayer::dragBounds() const
{
    // The frame, title bar included, in screen coordinates.
    return window_.frameGeometry();
}

QSizeF DragLayer::handleSizeTwips() const
{
    return QSizeF(handles[0]->width, handles[0]->height);
}

void DragLayer::placeHandle(int index, float left, float top)
{
    handles[size_t(index)]->place(left, top);
}

void DragLayer::setHandlesShown(bool shown)
{
    for (GrabHandle* h : handles) {
        h->setVisible(shown);
        // Raised each time they show, so controls raised in the meantime stay behind them.
        if (shown)
            h->raise();
    }
}

} // namespace settings_common
