#include "platform/ui/Twips.h"

#include <QEvent>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <cmath>

namespace ui {

namespace {

// Frame of a decorated window before the window manager has reported its own: a thin border on
// three sides and a title bar on top, about what the common Linux desktops draw.
constexpr QMargins kEstimatedFrame(4, 26, 4, 4);

const char* const kOuterSizeProperty = "_quevora_outerSize";
const char* const kFrameUsedProperty = "_quevora_frameUsed";

bool isFrameless(const QWidget* window)
{
    const Qt::WindowFlags f = window->windowFlags();
    if (f.testFlag(Qt::FramelessWindowHint))
        return true;
    const Qt::WindowType type = window->windowType();
    return type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen
        || type == Qt::Desktop || type == Qt::SubWindow;
}

// The margins the platform reports for a shown window, or none yet.
QMargins reportedFrame(const QWidget* window)
{
    if (!window->isVisible())
        return {};
    if (const QWindow* handle = window->windowHandle())
        return handle->frameMargins();
    return {};
}

QMargins frameOf(const QWidget* window)
{
    if (!window->isWindow() || isFrameless(window))
        return {};
    const QMargins reported = reportedFrame(window);
    return reported.isNull() ? kEstimatedFrame : reported;
}

QSize clientFor(const QSize& outer, const QMargins& frame)
{
    return QSize(std::max(0, outer.width() - frame.left() - frame.right()),
                 std::max(0, outer.height() - frame.top() - frame.bottom()));
}

// Once the window manager has decorated the window, the client area is corrected so that the
// outer size stays the designed one — unless someone has resized the window in the meantime.
class OuterSizeKeeper final : public QObject {
public:
    explicit OuterSizeKeeper(QWidget* window) : QObject(window), window_(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == window_ && window_
            && (e->type() == QEvent::Show || e->type() == QEvent::Move || e->type() == QEvent::Resize))
            adjust();
        return false;
    }

private:
    void adjust()
    {
        const QVariant outerVar = window_->property(kOuterSizeProperty);
        const QVariant usedVar = window_->property(kFrameUsedProperty);
        if (!outerVar.isValid() || !usedVar.isValid())
            return;
        const QMargins reported = reportedFrame(window_);
        if (reported.isNull() || isFrameless(window_))
            return;
        const QRect used = usedVar.toRect();   // margins stored as left, top, right, bottom
        const QMargins usedFrame(used.left(), used.top(), used.width(), used.height());
        if (usedFrame == reported)
            return;
        const QSize outer = outerVar.toSize();
        if (window_->size() != clientFor(outer, usedFrame))
            return;   // resized by someone else since: leave it
        window_->setProperty(kFrameUsedProperty,
                             QRect(reported.left(), reported.top(), reported.right(), reported.bottom()));
        window_->resize(clientFor(outer, reported));
    }

    QPointer<QWidget> window_;
};

} // namespace

int toPixels(double twips)
{
    return static_cast<int>(std::nearbyint(twips / kTwipsPerPixel));
}

double toTwips(int pixels)
{
    return static_cast<double>(pixels) * kTwipsPerPixel;
}

void place(QWidget* w, double left, double top, double width, double height)
{
    w->setGeometry(toPixels(left), toPixels(top), std::max(0, toPixels(width)), std::max(0, toPixels(height)));
}

void move(QWidget* w, double left, double top)
{
    w->move(toPixels(left), toPixels(top));
}

void setOuterSize(QWidget* window, double width, double height)
{
    const QSize outer(std::max(0, toPixels(width)), std::max(0, toPixels(height)));
    if (!window->isWindow() || isFrameless(window)) {
        window->resize(outer);
        return;
    }
    const QMargins frame = frameOf(window);
    window->setProperty(kOuterSizeProperty, outer);
    window->setProperty(kFrameUsedProperty, QRect(frame.left(), frame.top(), frame.right(), frame.bottom()));
    if (!window->findChild<OuterSizeKeeper*>(QString(), Qt::FindDirectChildrenOnly))
        new OuterSizeKeeper(window);
    window->resize(clientFor(outer, frame));
}

QMargins frameMargins(const QWidget* window)
{
    return frameOf(window);
}

double leftOf(const QWidget* w)
{
    // QWidget::x() of a window is already the position of its frame.
    return toTwips(w->x());
}

double topOf(const QWidget* w)
{
    return toTwips(w->y());
}

double widthOf(const QWidget* w)
{
    const QMargins f = frameOf(w);
    return toTwips(w->width() + f.left() + f.right());
}

double heightOf(const QWidget* w)
{
    const QMargins f = frameOf(w);
    return toTwips(w->height() + f.top() + f.bottom());
}

QString controlName(const QString& base, int index)
{
    if (index < 0)
        return base;
    return base + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

void name(QObject* o, const QString& controlName_, int index)
{
    o->setObjectName(controlName(controlName_, index));
}

} // namespace ui
