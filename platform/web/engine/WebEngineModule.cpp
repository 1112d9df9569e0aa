// The web engine behind web::WebBrowserBox, built as a module of its own (libquevweb.so, beside the
// programs) and loaded at a box's first navigation. Linked into a program, Qt WebEngine would make
// every start of it create the engine's shared OpenGL context (hundreds of milliseconds, before the
// first window shows) whether or not a web page is ever shown; loaded here, only when one is.
#include <QString>
#include <QUrl>
#include <QWebEngineView>
#include <QWidget>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <unistd.h>

extern "C" {

// A web view inside `parent`. The first call sets up the engine's shared OpenGL context, which a
// program that links the engine gets before its application object exists.
Q_DECL_EXPORT QWidget* quevweb_create(QWidget* parent)
{
    static const bool initialised = [] {
        // The engine's sandbox does not run for the root user, and the engine then ends the whole
        // program at its first page. Run as root, the program shows its pages without that sandbox,
        // as the engine's switch asks (left as it is when already in the environment).
        if ((getuid() == 0 || geteuid() == 0) && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        QtWebEngineQuick::initialize();
        return true;
    }();
    Q_UNUSED(initialised);
    return new QWebEngineView(parent);
}

Q_DECL_EXPORT void quevweb_navigate(QWidget* view, const char* utf8Address)
{
    // An address without a scheme is taken as a web address, as the system's browser control does.
    static_cast<QWebEngineView*>(view)->setUrl(QUrl::fromUserInput(QString::fromUtf8(utf8Address)));
}

Q_DECL_EXPORT void quevweb_stop(QWidget* view)
{
    static_cast<QWebEngineView*>(view)->stop();
}

} // extern "C"
