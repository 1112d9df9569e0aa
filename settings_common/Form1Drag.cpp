// The editor window's side of selection, move and resize: the grab handles, the band, the pointer
// and the window's own mouse events, handed to the drag controller.
#include "settings_common/BandOverlay.h"
#include "settings_common/Form1.h"

#include "platform/ui/Twips.h"

#include <QMouseEvent>
#include <cmath>

namespace settings_common {

namespace {
// The same twips-per-pixel factor serves both axes, so a handle's width and height in twips stay
// equal.
constexpr double kTwipsPerPixelX = ui::kTwipsPerPixel;
constexpr double kTwipsPerPixelY = ui::kTwipsPerPixel;
} // namespace

void Form1::LoadHandles()
{
    // Each handle is 5 pixels square, converted to twips so that resizeTwips and the controller's
    // arithmetic work in one unit.
    const float w = float(5 * kTwipsPerPixelX);
    const float h = float(5 * kTwipsPerPixelY);
    const Qt::CursorShape pointers[4] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                         Qt::SizeHorCursor};
    // Handles i and i+4 share a pointer shape: for example, 1 and 5 both get the vertical arrow, 3
    // and 7 the horizontal one.
    for (int i = 0; i < 8; ++i) {
        // A handle not yet created is skipped.
        if (!picHandle[i])
            continue;
        picHandle[i]->resizeTwips(w, h);
        picHandle[i]->raise();
        picHandle[i]->setCursor(pointers[i % 4]);
    }
    // The handles start out standing for no element.
    drag_.clearSelection();
}

// ---- what the drag controller asks of the window --------------------------------------------

void Form1::toggleBand(const QRect& screenRect)
{
    band_->toggle(screenRect);
}

void Form1::capturePointer()
{
    grabMouse();
}

void Form1::freePointer()
{
    releaseMouse();
}

QRect Form1::dragBounds() const
{
    return frameGeometry();
}

QSizeF Form1::handleSizeTwips() const
{
    // Handle 0 stands for all eight, which LoadHandles sizes alike.
    return QSizeF(picHandle[0]->width, picHandle[0]->height);
}

void Form1::placeHandle(int index, float left, float top)
{
    picHandle[size_t(index)]->place(left, top);
}

void Form1::setHandlesShown(bool shown)
{
    for (GrabHandle* h : picHandle) {
        h->setVisible(shown);
        // Raising keeps the shown handles above the elements they surround.
        if (shown)
            h->raise();
    }
}

std::vector<QRect> Form1::bandRects() const
{
    return band_->drawn();
}

void Form1::TwipsToPixels()
{
    // Twips to pixels at about 1/15 with rounding to nearest: 9000 twips give 600 pixels, 9010
    // give 601.
    WorkHeight = int32_t(std::nearbyint(WorkHeight * 0.066666667));
    WorkWidth = int32_t(std::nearbyint(WorkWidth * 0.066666667));
}

// ---- the window's own mouse events -----------------------------------------------------------

void Form1::mousePressEvent(QMouseEvent* e)
{
    // A press reports every button held after the press.
    Form_MouseDown(vbButtons(e->buttons()), e->globalPosition().toPoint());
    e->accept();
}

void Form1::mouseMoveEvent(QMouseEvent* e)
{
    Form_MouseMove(e->globalPosition().toPoint());
    e->accept();
}

void Form1::mouseReleaseEvent(QMouseEvent* e)
{
    // A release uses button(), because buttons() no longer includes the button just let go.
    const int button = vbButton(e->button());
    Form_MouseUp(button);
    e->accept();
}

} // namespace settings_common
