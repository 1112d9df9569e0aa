#pragma once
// The rectangle through which the layout editors move and resize one screen element: four edges
// read from a control, converted between the twips of the window that holds the control and screen
// pixels (so that a drag can follow the pointer and draw its band on the screen), put in order and
// written back onto the control in one move.
//
// The edges carry no unit of their own: after SetRectToCtrl or ScreenToTwips they are twips of the
// window's client area, after TwipsToScreen screen pixels. Nothing but NormalizeRect (and
// SetCtrlToRect, which calls it) keeps Left <= Right and Top <= Bottom.
#include <QPoint>
#include <cstdint>

namespace settings_common {

// What CRect needs of a control: its place and size (twips of its window's client area, single
// precision as the controls hold them), a move in one step, the conversions between its window's
// client pixels and the screen, and the screen's twips per pixel. A line control offers its end
// points instead of a place and size.
class RectControl {
public:
    virtual ~RectControl() = default;

    virtual float Left() const = 0;
    virtual float Top() const = 0;
    virtual float Width() const = 0;
    virtual float Height() const = 0;
    // Moves and sizes the control in one step.
    virtual void Move(float left, float top, float width, float height) = 0;

    virtual bool IsLine() const { return false; }
    virtual float X1() const { return 0; }
    virtual float Y1() const { return 0; }
    virtual float X2() const { return 0; }
    virtual float Y2() const { return 0; }
    virtual void SetX1(float) {}
    virtual void SetX2(float) {}
    virtual void SetY1(float) {}
    virtual void SetY2(float) {}

    // Between the client pixels of the window that holds the control and screen pixels.
    virtual QPoint ClientToScreen(const QPoint& client) const = 0;
    virtual QPoint ScreenToClient(const QPoint& screen) const = 0;

    virtual double TwipsPerPixelX() const { return 15.0; }
    virtual double TwipsPerPixelY() const { return 15.0; }
};

class CRect {
public:
    // Line flags: the line's first end point lies right of (1) or below (2) its second.
    static constexpr int16_t kLineRightToLeft = 1;
    static constexpr int16_t kLineBottomToTop = 2;

    int32_t Left() const { return left_; }
    int32_t Top() const { return top_; }
    int32_t Right() const { return right_; }
    int32_t Bottom() const { return bottom_; }
    void SetLeft(int32_t v) { left_ = v; }
    void SetTop(int32_t v) { top_ = v; }
    void SetRight(int32_t v) { right_ = v; }
    void SetBottom(int32_t v) { bottom_ = v; }

    // Right - Left and Bottom - Top, negative for a rectangle inside out. Setting one moves the
    // right (bottom) edge; the left (top) one stays. A result outside 32 bits raises
    // std::overflow_error.
    int32_t Width() const;
    int32_t Height() const;
    void SetWidth(int32_t w);
    void SetHeight(int32_t h);

    int16_t LineFlags() const { return lineFlags_; }

    // Edges from the control (a line: from its end points, normalised, the flags remembering its
    // direction), each rounded to a whole number, ties to even.
    void SetRectToCtrl(const RectControl& ctl);
    // NormalizeRect, then the control moved and sized to the edges in one step (a line gets its end
    // points back in their old direction).
    void SetCtrlToRect(RectControl& ctl);
    // Edges taken as screen pixels become twips of the client area of the control's window.
    void ScreenToTwips(const RectControl& ctl);
    // Edges taken as twips of the control's window become screen pixels.
    void TwipsToScreen(const RectControl& ctl);
    // Swaps Left and Right when Left > Right, Top and Bottom when Top > Bottom.
    void NormalizeRect();
    // -1 when Left <= X < Right and Top <= Y < Bottom, else 0 (the rectangle is not normalised
    // first).
    int16_t PtInRect(float x, float y) const;

private:
    int32_t left_ = 0;
    int32_t top_ = 0;
    int32_t right_ = 0;
    int32_t bottom_ = 0;
    int16_t lineFlags_ = 0;
};

// A number rounded to the nearest whole number, ties to even, as a 32-bit edge; std::overflow_error
// outside 32 bits.
int32_t roundEdge(double value);

} // namespace settings_common
