/*
 * CRect keeps its edges as 32-bit integers. Every derived edge is computed in 64 bits or in double
 * and checked against the 32-bit range, so a result out of range raises std::overflow_error
 * instead of wrapping. Edges come in from a control through SetRectToCtrl, pass to screen pixels
 * and back through TwipsToScreen and ScreenToTwips, and go out through SetCtrlToRect.
 */
#include "settings_common/CRect.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace settings_common {

namespace {
// Narrows a 64-bit sum or difference. For example, right 2147483647 minus left -1 gives
// 2147483648, which throws instead of wrapping to a negative width.
int32_t checked(int64_t v)
{
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        throw std::overflow_error("CRect: edge outside 32 bits");
    return static_cast<int32_t>(v);
}
} // namespace

int32_t roundEdge(double value)
{
    // nearbyint follows the current rounding mode, to nearest with ties to even by default, so 2.5
    // gives 2 and 3.5 gives 4. NaN and infinity fail the isfinite test and throw.
    const double r = std::nearbyint(value);
    if (!std::isfinite(r) || r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
        throw std::overflow_error("CRect: edge outside 32 bits");
    return static_cast<int32_t>(r);
}

int32_t CRect::Width() const { return checked(int64_t(right_) - left_); }
int32_t CRect::Height() const { return checked(int64_t(bottom_) - top_); }
void CRect::SetWidth(int32_t w) { right_ = checked(int64_t(left_) + w); }
void CRect::SetHeight(int32_t h) { bottom_ = checked(int64_t(top_) + h); }

void CRect::SetRectToCtrl(const RectControl& ctl)
{
    lineFlags_ = 0;
    if (ctl.IsLine()) {
        left_ = roundEdge(ctl.X1());
        top_ = roundEdge(ctl.Y1());
        right_ = roundEdge(ctl.X2());
        bottom_ = roundEdge(ctl.Y2());
        // A line from (300, 200) to (100, 50) gets both flags and becomes Left 100, Top 50, Right
        // 300, Bottom 200.
        if (left_ > right_)
            lineFlags_ |= kLineRightToLeft;
        if (top_ > bottom_)
            lineFlags_ |= kLineBottomToTop;
        if (lineFlags_)
            NormalizeRect();
        return;
    }
    // The sums in the control's own single precision, then rounded.
    const float left = ctl.Left();
    const float top = ctl.Top();
    // Right and bottom are summed as float, so they carry float rounding before roundEdge.
    const float right = left + ctl.Width();
    const float bottom = top + ctl.Height();
    left_ = roundEdge(left);
    top_ = roundEdge(top);
    right_ = roundEdge(right);
    bottom_ = roundEdge(bottom);
}

void CRect::SetCtrlToRect(RectControl& ctl)
{
    if (ctl.IsLine()) {
        ctl.SetX1(float(lineFlags_ & kLineRightToLeft ? right_ : left_));
        ctl.SetX2(float(lineFlags_ & kLineRightToLeft ? left_ : right_));
        ctl.SetY1(float(lineFlags_ & kLineBottomToTop ? bottom_ : top_));
        ctl.SetY2(float(lineFlags_ & kLineBottomToTop ? top_ : bottom_));
        NormalizeRect();
        return;
    }
    NormalizeRect();
    ctl.Move(float(left_), float(top_), float(Width()), float(Height()));
}

void CRect::ScreenToTwips(const RectControl& ctl)
{
    // Each corner converts on its own: screen to client pixels, then times twips per pixel. For
    // example, client x 20 at 15 twips per pixel gives 300.
    const QPoint a = ctl.ScreenToClient(QPoint(left_, top_));
    left_ = roundEdge(a.x() * ctl.TwipsPerPixelX());
    top_ = roundEdge(a.y() * ctl.TwipsPerPixelY());
    const QPoint b = ctl.ScreenToClient(QPoint(right_, bottom_));
    right_ = roundEdge(b.x() * ctl.TwipsPerPixelX());
    bottom_ = roundEdge(b.y() * ctl.TwipsPerPixelY());
}

void CRect::TwipsToScreen(const RectControl& ctl)
{
    const QPoint a = ctl.ClientToScreen(
        QPoint(roundEdge(left_ / ctl.TwipsPerPixelX()), roundEdge(top_ / ctl.TwipsPerPixelY())));
    left_ = a.x();
    top_ = a.y();
    const QPoint b = ctl.ClientToScreen(
        QPoint(roundEdge(right_ / ctl.TwipsPerPixelX()), roundEdge(bottom_ / ctl.TwipsPerPixelY())));
    right_ = b.x();
    bottom_ = b.y();
}

void CRect::NormalizeRect()
{
    if (left_ > right_)
        std::swap(left_, right_);
    if (top_ > bottom_)
        std::swap(top_, bottom_);
}

int16_t CRect::PtInRect(float x, float y) const
{
    const double dx = x, dy = y;
    return (double(left_) <= dx && dx < double(right_) && double(top_) <= dy && dy < double(bottom_)) ? -1 : 0;
}

} // namespace settings_common
