#include "platform/ui/Twips.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cmath>

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#define QUEVORA_HAS_XCB 1
#endif

namespace ui {

namespace {

bool isFrameless(const QWidget* window)
{
    const Qt::WindowFlags f = window->windowFlags();
    if (f.testFlag(Qt::FramelessWindowHint))
        return true;
    const Qt::WindowType type = window->windowType();
    return type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen
        || type == Qt::Desktop || type == Qt::SubWindow;
}

// The margins the platform reports for a shown window: none while no window manager has
// decorated it (not yet, or no window manager at all).
QMargins reportedFrame(const QWidget* window)
{
    if (!window->isVisible())
        return {};
    if (const QWindow* handle = window->windowHandle())
        return handle->frameMargins();
    return {};
}

// The frame that the window manager draws around the program's other shown windows: the best
// guess for a window it has not decorated yet. None when no shown window has a frame, which is
// the case without a window manager (a kiosk screen): then nothing is subtracted, and a frame
// that appears later is taken off when it is reported.
QMargins frameOfOtherWindows(const QWidget* window)
{
    const auto windows = QApplication::topLevelWidgets();
    for (const QWidget* other : windows) {
        if (other == window || !other->isVisible() || isFrameless(other))
            continue;
        const QMargins m = reportedFrame(other);
        if (!m.isNull())
            return m;
    }
    return {};
}

QMargins frameOf(const QWidget* window)
{
    if (!window->isWindow() || isFrameless(window))
        return {};
    const QMargins reported = reportedFrame(window);
    return reported.isNull() ? frameOfOtherWindows(window) : reported;
}

QSize clientFor(const QSize& outer, const QMargins& frame)
{
    return QSize(std::max(0, outer.width() - frame.left() - frame.right()),
                 std::max(0, outer.height() - frame.top() - frame.bottom()));
}

void resizeClient(QWidget* window, const QSize& client)
{
    // A fixed-size dialog keeps being fixed, at the new size.
    if (window->minimumSize() == window->maximumSize())
        window->setFixedSize(client);
    else
        window->resize(client);
}

// Keeps a window's outer size the designed one: when the frame it was sized for turns out to be
// another (the window manager decorates the window after it is shown, or draws no frame at all),
// the client area is corrected, unless someone has resized the window in the meantime.
class OuterSizeKeeper final : public QObject {
    Q_OBJECT
public:
    explicit OuterSizeKeeper(QWidget* window) : QObject(window), window_(window)
    {
        window->installEventFilter(this);
    }

    void apply(const QSize& outer)
    {
        outer_ = outer;
        used_ = frameOf(window_);
        resizeClient(window_, clientFor(outer_, used_));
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
        if (isFrameless(window_))
            return;
        const QMargins frame = frameOf(window_);
        if (frame == used_)
            return;
        if (window_->size() != clientFor(outer_, used_))
            return;   // resized by someone else since: leave it
        used_ = frame;
        resizeClient(window_, clientFor(outer_, used_));
    }

    QPointer<QWidget> window_;
    QSize outer_;
    QMargins used_;
};

// Keeps a window's frame at the corner it was placed at (FramePlacement), with the window's place
// and frame as the window system reports them, looked at again whenever the window moves, resizes
// or shows, and whenever the X server tells of a change that may bring another frame: a property
// of the window (the window manager's frame extents), the window taken into a frame, or its
// geometry. Qt notes these for the next time it is asked for the frame, but tells the window
// nothing while its place stays the same; so this looks a moment later, once Qt has noted them.
class FramePlacer final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit FramePlacer(QWidget* window) : QObject(window), window_(window)
    {
        window->installEventFilter(this);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~FramePlacer() override
    {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
    }

    void place(const QPoint& corner)
    {
        QWindow* handle = window_->windowHandle();
        if (!handle || !handle->handle()) {
            // Not created yet: Qt then places the window by its frame's corner itself.
            placement_ = FramePlacement();
            window_->move(corner);
            return;
        }
        moveClient(placement_.start(corner, handle->geometry().topLeft(), handle->frameMargins()));
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == window_ && placement_.holding()
            && (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show))
            look();
        return false;
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
#ifdef QUEVORA_HAS_XCB
        if (!placement_.holding() || eventType != QByteArrayLiteral("xcb_generic_event_t") || !window_)
            return false;
        const QWindow* handle = window_->windowHandle();
        if (!handle || !handle->handle())
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        xcb_window_t about = XCB_NONE;
        switch (event->response_type & 0x7f) {
        case XCB_PROPERTY_NOTIFY:
            about = reinterpret_cast<const xcb_property_notify_event_t*>(event)->window;
            break;
        case XCB_REPARENT_NOTIFY:
            about = reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window;
            break;
        case XCB_CONFIGURE_NOTIFY:
            about = reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window;
            break;
        default:
            return false;
        }
        if (about == handle->winId() && !lookQueued_) {
            lookQueued_ = true;
            QMetaObject::invokeMethod(this, [this] {
                lookQueued_ = false;
                look();
            }, Qt::QueuedConnection);
        }
#else
        Q_UNUSED(eventType);
        Q_UNUSED(message);
#endif
        return false;
    }

private:
    void look()
    {
        if (!window_ || !placement_.holding() || !window_->isVisible())
            return;
        const QWindow* handle = window_->windowHandle();
        if (!handle || !handle->handle())
            return;
        // The window's place as the window system last reported it, not as the widget last asked.
        if (const auto to = placement_.update(handle->geometry().topLeft(), handle->frameMargins()))
            moveClient(*to);
    }

    void moveClient(const QPoint& client)
    {
        // The window's own position (its client area): it does not depend on the frame the widget
        // noted last, which may be older than the one the window system knows now.
        window_->windowHandle()->setPosition(client);
    }

    QPointer<QWidget> window_;
    FramePlacement placement_;
    bool lookQueued_ = false;
};

} // namespace

QPoint FramePlacement::start(const QPoint& corner, const QPoint& client, const QMargins& frame)
{
    corner_ = corner;
    inset_ = QPoint(frame.left(), frame.top());
    target_ = corner + inset_;
    onTheWay_ = {client};
    framed_ = !frame.isNull();
    return target_;
}

std::optional<QPoint> FramePlacement::update(const QPoint& client, const QMargins& frame)
{
    if (!corner_)
        return std::nullopt;
    if (client == target_)
        onTheWay_.clear();   // arrived: where it stood before is a place like any other now
    const bool placed = client == target_ || onTheWay_.contains(client);
    const bool firstFrame = !framed_ && !frame.isNull();
    framed_ = framed_ || !frame.isNull();
    const QPoint inset(frame.left(), frame.top());
    if (!placed && !(firstFrame && inset != inset_)) {
        corner_.reset();   // moved by someone else: it stays there
        return std::nullopt;
    }
    if (inset == inset_)
        return std::nullopt;
    inset_ = inset;
    const QPoint wanted = *corner_ + inset;
    if (client != wanted) {
        // On its way from where it stands, and from where it was sent last if it is not there yet.
        for (const QPoint& p : {client, target_})
            if (p != wanted && !onTheWay_.contains(p))
                onTheWay_.append(p);
    }
    target_ = wanted;
    if (client == wanted) {
        onTheWay_.clear();
        return std::nullopt;   // the window manager put the frame there itself
    }
    return wanted;
}

void placeFrame(QWidget* window, const QPoint& corner)
{
    auto* placer = window->findChild<FramePlacer*>(QString(), Qt::FindDirectChildrenOnly);
    if (!placer)
        placer = new FramePlacer(window);
    placer->place(corner);
}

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

void place(QWidget* w, const TwipsRect& at)
{
    place(w, at.left, at.top, at.width, at.height);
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
    auto* keeper = window->findChild<OuterSizeKeeper*>(QString(), Qt::FindDirectChildrenOnly);
    if (!keeper)
        keeper = new OuterSizeKeeper(window);
    keeper->apply(outer);
}

void setFixedOuterSize(QWidget* window, double width, double height)
{
    setOuterSize(window, width, height);
    window->setFixedSize(window->size());
}

void setFixedClientSize(QWidget* window, double width, double height)
{
    window->setFixedSize(toPixels(width), toPixels(height));
}

void centreOnScreen(QWidget* window, const QWidget* over)
{
    centreOnScreen(window, window->rect().center(), over);
}

void centreOnScreen(QWidget* window, const QPoint& middle, const QWidget* over)
{
    const QScreen* s = over ? over->screen() : QGuiApplication::primaryScreen();
    if (s)
        window->move(s->availableGeometry().center() - middle);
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

#include "Twips.moc"
