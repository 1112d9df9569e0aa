#pragma once
// Positions and sizes in twips, as the windows are designed: 15 twips per pixel.
#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

class QWidget;
class QObject;

namespace ui {

inline constexpr int kTwipsPerPixel = 15;

// A control's Left, Top, Width and Height in twips, as a design gives them.
struct TwipsRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// Twips to pixels and back, rounding ties to even.
int toPixels(double twips);
double toTwips(int pixels);

// Places a control at Left/Top with Width/Height, all in twips of its container's client area.
void place(QWidget* w, double left, double top, double width, double height);
void place(QWidget* w, const TwipsRect& at);
// Moves a control without resizing it.
void move(QWidget* w, double left, double top);
// Sets a window's outer size (frame included, as the designs give it) in twips. The client area is
// the outer size less the frame: the one the window manager reports once it has decorated the
// window, before that the frame it draws on the program's other shown windows, and none when no
// shown window has a frame (no window manager). When the real frame turns out to be another, the
// client area is corrected, unless the window was resized in between. A frameless window, and a
// control that is not a window, get the size as their client area.
void setOuterSize(QWidget* window, double width, double height);
// Fixes a window's size at that of its outer size in twips (setOuterSize), so that it is no longer
// resizable.
void setFixedOuterSize(QWidget* window, double width, double height);
// Fixes a window's client area at Width and Height in twips (the frame lies outside).
void setFixedClientSize(QWidget* window, double width, double height);

// Moves a window so that its middle lies on the middle of the screen's available area (less task
// bars): the screen `over` is on, or the primary screen when `over` is null. Nothing happens
// without a screen.
void centreOnScreen(QWidget* window, const QWidget* over = nullptr);
// The same, with the point of the window (in pixels from its top left corner) that goes on the
// screen's middle: for a window centred as it will be once it has grown.
void centreOnScreen(QWidget* window, const QPoint& middle, const QWidget* over = nullptr);

// Where a window's client area goes so that its frame's top-left corner stands at a wanted point,
// as the frame around it becomes known. A window manager tells the frame it draws only once it has
// taken the window in, which may come after the window was placed (a window placed as it is shown,
// a busy machine): until then the client area is placed for the frame known at the start, none if
// none was. Each time the frame's left or top turns out to be another while the window stands where
// the placement sent it, the client area goes again to where that frame puts its corner at the
// point. A window that stands anywhere else was moved by someone else (its user dragging it or
// moving it by the keyboard, the window manager, another program) and stays there until the next
// placement, whatever frame is told after. Until the window has been seen where it was last sent,
// the places it stood on its way there (where it stood at the start, where it was sent before)
// still count as the placement's; once it has arrived they are places like any other. One
// exception: the first frame told after a start that knew none also places the window again where
// the window manager put it as it took the window in. A frame that stays the same never moves the
// window, so nothing loops. Without a window manager the frame stays none.
class FramePlacement {
public:
    // A new placement of the frame's corner at `corner`; the client area stands at `client` and the
    // frame is `frame` as known now. Returns where the client area goes.
    QPoint start(const QPoint& corner, const QPoint& client, const QMargins& frame);
    // The client area stands at `client` and the frame is now `frame`: where the client area goes
    // next, or nothing.
    std::optional<QPoint> update(const QPoint& client, const QMargins& frame);
    // From a start until the window is moved elsewhere.
    bool holding() const { return corner_.has_value(); }

private:
    std::optional<QPoint> corner_;
    QPoint inset_;           // the frame's left and top that the client area was last placed for
    QPoint target_;          // where the client area was last sent
    QList<QPoint> onTheWay_; // where it may still be seen until it stands at target_
    bool framed_ = false;    // a frame was known at the start or told since
};

// Puts a window's frame (its top-left corner) at `corner`, in screen pixels, and keeps it there as
// the frame becomes known (FramePlacement), with the frame the window system reports for this
// window. A window not yet created is placed by its frame's corner when it is.
void placeFrame(QWidget* window, const QPoint& corner);

// The frame around a window's client area, in pixels, as setOuterSize takes it: reported by the
// window manager once the window is decorated, else the frame of the program's other shown
// windows; none for frameless windows, for controls and without a window manager.
QMargins frameMargins(const QWidget* window);

// A control's geometry in twips. For a window, Left/Top are those of its frame and Width/Height
// are outer sizes (frame included), as for setOuterSize.
double leftOf(const QWidget* w);
double topOf(const QWidget* w);
double widthOf(const QWidget* w);
double heightOf(const QWidget* w);

// Control names: "Label1" and index 3 -> objectName "Label1(3)"; a single control keeps its name.
void name(QObject* o, const QString& controlName, int index = -1);
QString controlName(const QString& base, int index);

} // namespace ui
