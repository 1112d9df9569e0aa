// Selection, move, resize and the rubber band of the layout editor.
#include "settings_common/DragController.h"

#include "settings_common/EditorElement.h"

#include "platform/ui/Twips.h"

#include <algorithm>
#include <cmath>

namespace settings_common {

namespace {
// The same ratio serves both axes; ShowHandles uses it to pull the handles half a pixel inward.
constexpr double kTwipsPerPixelX = ui::kTwipsPerPixel;
constexpr double kTwipsPerPixelY = ui::kTwipsPerPixel;

QRect edgesToQRect(const CRect& r)
{
    // CRect's right and bottom edges are excluded, but QRect's bottom-right corner is inclusive,
    // hence the -1: edges 10, 20, 110, 70 give a QRect from (10,20) to (109,69).
    return QRect(QPoint(r.Left(), r.Top()), QPoint(r.Right() - 1, r.Bottom() - 1));
}
} // namespace

DragController::DragController(DragWindow& window) : window_(window) {}

DragController::~DragController() = default;

void DragController::takeMouse()
{
    window_.capturePointer();
    grabbing_ = true;
}

void DragController::freeMouse()
{
    // The pointer is released only when this controller took it, so a grab it never made is left
    // alone.
    if (grabbing_)
        window_.freePointer();
    grabbing_ = false;
}

QPoint DragController::confined(QPoint p) const
{
    // A null rectangle means no drag is under way, so the point is used as given.
    if (confine_.isNull())
        return p;
    return QPoint(std::clamp(p.x(), confine_.left(), confine_.right()),
                  std::clamp(p.y(), confine_.top(), confine_.bottom()));
}

void DragController::DragBegin(EditorElement* ctl, QPoint pointer)
{
    ShowHandles(false);
    selected_ = ctl;
    if (!rect_)
        rect_ = std::make_unique<CRect>();
    // dragOffset_ ends up as the pointer's distance from the outline's top-left corner, so the
    // outline keeps that grip while it moves: a pointer at (300,200) over an outline at (250,180)
    // keeps (50,20).
    dragOffset_ = pointer;
    rect_->SetRectToCtrl(*selected_);
    // The outline is turned from twips into screen pixels, the unit of the pointer and the band
    // during the drag.
    rect_->TwipsToScreen(*selected_);
    dragOffset_.rx() -= rect_->Left();
    dragOffset_.ry() -= rect_->Top();
    // The first draw puts the band up, and a draw along the same outline erases it, so draws must
    // come in pairs.
    DrawBand();
    dragState_ = 1;
    // Any grab left over is dropped before the pointer is taken again.
    freeMouse();
    takeMouse();
    confine_ = window_.dragBounds();
}

void DragController::picHandle_MouseDown(int index, int)
{
    // Handles stand for a visible, selected element; without one there is nothing to resize.
    if (!selected_ || !selected_->props().Visible || dragState_ != 0)
        return;
    if (!rect_)
        rect_ = std::make_unique<CRect>();
    rect_->SetRectToCtrl(*selected_);
    rect_->TwipsToScreen(*selected_);
    dragHandle_ = int16_t(index);
    ShowHandles(false);
    dragState_ = 2;
    DrawBand();
    takeMouse();
    confine_ = window_.dragBounds();
}

void DragController::Form_MouseMove(QPoint pointer)
{
    if (dragState_ != 1 && dragState_ != 2)
        return;
    const QPoint p = confined(pointer);
    if (dragState_ == 1) {
        // The size is measured before the move; the far edges are then rebuilt from the new
        // top-left so the outline keeps that size.
        const float width = float(rect_->Right() - rect_->Left());
        const float height = float(rect_->Bottom() - rect_->Top());
        // The band is erased at the old outline before it changes, then drawn at the new one.
        DrawBand();
        rect_->SetLeft(p.x() - dragOffset_.x());
        rect_->SetTop(p.y() - dragOffset_.y());
        rect_->SetRight(roundEdge(double(rect_->Left()) + width));
        rect_->SetBottom(roundEdge(double(rect_->Top()) + height));
        DrawBand();
        return;
    }
    DrawBand();
    // Handles run clockwise from the top-left: 0 top-left, 1 top, 2 top-right, 3 right, 4
    // bottom-right, 5 bottom, 6 bottom-left, 7 left; corners move two edges, middles one.
    switch (dragHandle_) {
    case 0: rect_->SetLeft(p.x()); rect_->SetTop(p.y()); break;
    case 1: rect_->SetTop(p.y()); break;
    case 2: rect_->SetRight(p.x()); rect_->SetTop(p.y()); break;
    case 3: rect_->SetRight(p.x()); break;
    case 4: rect_->SetRight(p.x()); rect_->SetBottom(p.y()); break;
    case 5: rect_->SetBottom(p.y()); break;
    case 6: rect_->SetLeft(p.x()); rect_->SetBottom(p.y()); break;
    case 7: rect_->SetLeft(p.x()); break;
    default: break;
    }
    DrawBand();
}

void DragController::Form_MouseUp(int button)
{
    // Only the left button ends a drag; other releases leave it under way.
    if (button != 1 || (dragState_ != 1 && dragState_ != 2))
        return;
    DrawBand();
    // Back to twips, and only now does the element itself take the outline.
    rect_->ScreenToTwips(*selected_);
    rect_->SetCtrlToRect(*selected_);
    ShowHandles(true);
    // Cleared so that pointerConfinement reads null between drags.
    confine_ = QRect();
    freeMouse();
    dragState_ = 0;
}

void DragController::ShowHandles(bool show)
{
    // Handles only ever stand around a visible, selected element.
    const bool around = show && selected_ && selected_->props().Visible && rect_;
    if (around) {
        const QSizeF handle = window_.handleSizeTwips();
        const float L = float(rect_->Left()), T = float(rect_->Top());
        const float W = float(rect_->Width()), H = float(rect_->Height());
        // Half of the handle's size, rounded to whole twips, centres each handle on its point.
        const float hw = float(int(std::nearbyint(float(handle.width()))) / 2);
        const float hh = float(int(std::nearbyint(float(handle.height()))) / 2);
        const float fx = float(std::nearbyint(0.5 * kTwipsPerPixelX));
        const float fy = float(std::nearbyint(0.5 * kTwipsPerPixelY));
        window_.placeHandle(0, L - hw + fx, T - hh + fy);
        window_.placeHandle(4, L + W - hw - fx, T + H - hh - fy);
        window_.placeHandle(1, L + W / 2 - hw, T - hh + fy);
        window_.placeHandle(5, L + W / 2 - hw, T + H - hh - fy);
        window_.placeHandle(2, L + W - hw - fx, T - hh + fy);
        window_.placeHandle(6, L - hw + fx, T + H - hh - fy);
        window_.placeHandle(3, L + W - hw - fx, T + H / 2 - hh);
        window_.placeHandle(7, L - hw + fx, T + H / 2 - hh);
    }
    // Hiding also goes through here, so show == false or a missing selection leaves the handles
    // hidden.
    window_.setHandlesShown(around);
}

void DragController::DrawBand()
{
    window_.toggleBand(edgesToQRect(*rect_));
}

void DragController::abandon()
{
    // Only a drag under way can hold the pointer; the band and the element stay as they are.
    if (dragState_)
        freeMouse();
    dragState_ = 0;
}

} // namespace settings_common
