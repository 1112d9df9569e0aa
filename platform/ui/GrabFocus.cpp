/*
 * Installs, at most once per application, a native event filter that keeps from Qt the X11 focus
 * events a keyboard grab causes. keepActivationThroughGrabs finds an earlier filter by its object
 * name among the application's direct children, so a second call adds none. The filter is a child
 * of the application and takes itself out of the event dispatch when it is destroyed.
 */
#include "platform/ui/GrabFocus.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QObject>

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#define QUEVORA_HAS_XCB 1
#endif

namespace ui {

namespace {

class GrabFocusFilter final : public QObject, public QAbstractNativeEventFilter {
public:
    static constexpr const char* kName = "quevora-grab-focus";
    explicit GrabFocusFilter(QCoreApplication* app) : QObject(app)
    {
        setObjectName(QString::fromLatin1(kName));
        app->installNativeEventFilter(this);
    }
    ~GrabFocusFilter() override
    {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
#ifdef QUEVORA_HAS_XCB
        if (eventType != QByteArrayLiteral("xcb_generic_event_t"))
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit of response_type marks an event another client sent; masking it off treats
        // such an event like one from the server.
        const int type = event->response_type & 0x7f;
        if (type != XCB_FOCUS_IN && type != XCB_FOCUS_OUT)
            return false;
        // FocusIn and FocusOut share one layout.
        // A change the focus makes while a grab holds the keyboard ("while grabbed") is a real one.
        const auto mode = static_cast<const xcb_focus_in_event_t*>(message)->mode;
        // Returning true drops the event: only a FocusOut in Grab mode or a FocusIn in Ungrab
        // mode, while Normal and WhileGrabbed changes reach Qt.
        return type == XCB_FOCUS_OUT ? mode == XCB_NOTIFY_MODE_GRAB : mode == XCB_NOTIFY_MODE_UNGRAB;
#else
        Q_UNUSED(eventType);
        Q_UNUSED(message);
        return false;
#endif
    }
};

} // namespace

void keepActivationThroughGrabs()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->findChild<QObject*>(QString::fromLatin1(GrabFocusFilter::kName), Qt::FindDirectChildrenOnly))
        return;
    new GrabFocusFilter(app);
}

} // namespace ui
