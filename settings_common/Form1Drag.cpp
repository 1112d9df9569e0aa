// Selection, move, resize and the rubber band of the editor window.
#include "settings_common/BandOverlay.h"
#include "settings_common/Form1.h"

#include "platform/ui/Twips.h"

#include <QMouseEvent>
#include <cmath>

namespace settings_common {

namespace {
constexpr double kTwipsPerPixelX = ui::kTwipsPerPixel;
constexpr double kTwipsPerPixelY = ui::kTwipsPerPixel;

QRect edgesToQRect(const CRect& r)
{
    return QRect(QPoint(r.Left(), r.Top()), QPoint(r.Right() - 1, r.Bottom() - 1));
}
} // namespace

void Form1::LoadHandles()
{
    const float w = float(5 * kTwipsPerPixelX);
    const float h = float(5 * kTwipsPerPixelY);
    const Qt::CursorShape pointers[4] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                         Qt::SizeHorCursor};
    for (int i = 0; i < 8; ++i) {
        if (!picHandle[i])
            continue;
        picHandle[i]->resizeTwips(w, h);
        picHandle[i]->raise();
        picHandle[i]->setCursor(pointers[i % 4]);
    }
    SelectedControl = nullptr;
}

void Form1::takeMouse()
{
    grabMouse();
    grabbing_ = true;
}

void Form1::freeMouse()
{
    if (grabbing_)
        releaseMouse();
    grabbing_ = false;
}

QPoint Form1::confined(QPoint p) const
{
    if (confine_.isNull())
        return p;
    return QPoint(std::clamp(p.x(), confine_.left(), confine_.right()),
                  std::clamp(p.y(), confine_.top(), confine_.bottom()));
}

void Form1::DragBegin(EditorElement* ctl, QPoint pointer)
{
    ShowHandles(false);
    SelectedControl = ctl;
    if (!DragRect)
        DragRect = std::make_unique<CRect>();
    DragOffset = pointer;
    DragRect->SetRectToCtrl(*SelectedControl);
    DragRect->TwipsToScreen(*SelectedControl);
    DragOffset.rx() -= DragRect->Left();
    DragOffset.ry() -= DragRect->Top();
    DrawBand();
    DragState = 1;
    freeMouse();
    takeMouse();
    confine_ = frameGeometry();
}

void Form1::picHandle_MouseDown(int index, int)
{
    // Handles stand for a visible, selected element; without one there is nothing to resize.
    if (!SelectedControl || !SelectedControl->props().Visible || DragState != 0)
        return;
    if (!DragRect)
        DragRect = std::make_unique<CRect>();
    DragRect->SetRectToCtrl(*SelectedControl);
    DragRect->TwipsToScreen(*SelectedControl);
    DragHandle = int16_t(index);
    ShowHandles(false);
    DragState = 2;
    DrawBand();
    takeMouse();
    confine_ = frameGeometry();
}

void Form1::Form_MouseMove(QPoint pointer)
{
    if (DragState != 1 && DragState != 2)
        return;
    const QPoint p = confined(pointer);
    if (DragState == 1) {
        const float width = float(DragRect->Right() - DragRect->Left());
        const float height = float(DragRect->Bottom() - DragRect->Top());
        DrawBand();
        DragRect->SetLeft(p.x() - DragOffset.x());
        DragRect->SetTop(p.y() - DragOffset.y());
        DragRect->SetRight(roundEdge(double(DragRect->Left()) + width));
        DragRect->SetBottom(roundEdge(double(DragRect->Top()) + height));
        DrawBand();
        return;
    }
    DrawBand();
    switch (DragHandle) {
    case 0: DragRect->SetLeft(p.x()); DragRect->SetTop(p.y()); break;
    case 1: DragRect->SetTop(p.y()); break;
    case 2: DragRect->SetRight(p.x()); DragRect->SetTop(p.y()); break;
    case 3: DragRect->SetRight(p.x()); break;
    case 4: DragRect->SetRight(p.x()); DragRect->SetBottom(p.y()); break;
    case 5: DragRect->SetBottom(p.y()); break;
    case 6: DragRect->SetLeft(p.x()); DragRect->SetBottom(p.y()); break;
    case 7: DragRect->SetLeft(p.x()); break;
    default: break;
    }
    DrawBand();
}

void Form1::Form_MouseUp(int button)
{
    if (button != 1 || (DragState != 1 && DragState != 2))
        return;
    DrawBand();
    DragRect->ScreenToTwips(*SelectedControl);
    DragRect->SetCtrlToRect(*SelectedControl);
    ShowHandles(true);
    confine_ = QRect();
    freeMouse();
    DragState = 0;
}

void Form1::ShowHandles(bool show)
{
    // Handles only ever stand around a visible, selected element.
    const bool around = show && SelectedControl && SelectedControl->props().Visible && DragRect;
    if (around) {
        const float L = float(DragRect->Left()), T = float(DragRect->Top());
        const float W = float(DragRect->Width()), H = float(DragRect->Height());
        const float hw = float(int(std::nearbyint(picHandle[0]->width)) / 2);
        const float hh = float(int(std::nearbyint(picHandle[0]->height)) / 2);
        const float fx = float(std::nearbyint(0.5 * kTwipsPerPixelX));
        const float fy = float(std::nearbyint(0.5 * kTwipsPerPixelY));
        picHandle[0]->place(L - hw + fx, T - hh + fy);
        picHandle[4]->place(L + W - hw - fx, T + H - hh - fy);
        picHandle[1]->place(L + W / 2 - hw, T - hh + fy);
        picHandle[5]->place(L + W / 2 - hw, T + H - hh - fy);
        picHandle[2]->place(L + W - hw - fx, T - hh + fy);
        picHandle[6]->place(L - hw + fx, T + H - hh - fy);
        picHandle[3]->place(L + W - hw - fx, T + H / 2 - hh);
        picHandle[7]->place(L - hw + fx, T + H / 2 - hh);
    }
    for (GrabHandle* h : picHandle) {
        h->setVisible(around);
        if (around)
            h->raise();
    }
}

void Form1::DrawBand()
{
    band_->toggle(edgesToQRect(*DragRect));
}

std::vector<QRect> Form1::bandRects() const
{
    return band_->drawn();
}

void Form1::TwipsToPixels()
{
    WorkHeight = int32_t(std::nearbyint(WorkHeight * 0.066666667));
    WorkWidth = int32_t(std::nearbyint(WorkWidth * 0.066666667));
}

// ---- the window's own mouse events -----------------------------------------------------------

void Form1::mousePressEvent(QMouseEvent* e)
{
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
    const int button = vbButton(e->button());
    Form_MouseUp(button);
    e->accept();
}

} // namespace settings_common
