/*
 * Shows web pages through a module loaded at run time. The module's three entry points are
 * resolved once, at the first navigation, and the module's view is made then as a child that fills
 * the box. Without the module, navigate only records the address and the box stays empty.
 */
#include "platform/web/BrowserBox.h"
#include "platform/files/ModuleFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace web {

namespace {

// The entry points of the engine's module (engine/WebEngineModule.cpp).
struct Engine {
    QWidget* (*create)(QWidget* parent) = nullptr;
    void (*navigate)(QWidget* view, const char* utf8Address) = nullptr;
    void (*stop)(QWidget* view) = nullptr;
    bool ok() const { return create && navigate && stop; }
};

// Set only when engine() succeeds, so engineLoaded() is false until the first navigate() tries to
// load the module.
bool loaded = false;

// Loads the module once, from the first of files::moduleFolders() that has it.
const Engine& engine()
{
    // The static is initialised once, so a failed load is not tried again and later calls get the
    // empty Engine.
    static const Engine e = [] {
        Engine out;
        const QStringList folders = files::moduleFolders();
        // Keeps the last failure, a load error or a missing symbol, for the warning.
        QString why = QStringLiteral("no folder to look in");
        for (const QString& folder : folders) {
            // The module stays loaded for the program's life: a QLibrary unloads only when told to.
            QLibrary lib(QDir(folder).filePath(QStringLiteral("libquevweb.so")));
            if (!lib.load()) {
                why = lib.errorString();
                continue;
            }
            out.create = reinterpret_cast<QWidget* (*)(QWidget*)>(lib.resolve("quevweb_create"));
            out.navigate = reinterpret_cast<void (*)(QWidget*, const char*)>(lib.resolve("quevweb_navigate"));
            out.stop = reinterpret_cast<void (*)(QWidget*)>(lib.resolve("quevweb_stop"));
            // All three symbols must resolve; otherwise the next folder is tried.
            if (out.ok()) {
                loaded = true;
                return out;
            }
            why = lib.errorString();
        }
        qWarning("Pagine web non disponibili: modulo libquevweb.so non caricato (%s)", qPrintable(why));
        return Engine{};
    }();
    return e;
}

} // namespace

WebBrowserBox::WebBrowserBox(QWidget* parent) : BrowserBox(parent) {}

bool WebBrowserBox::engineLoaded()
{
    return loaded;
}

void WebBrowserBox::navigate(const QString& url)
{
    // The address is kept even when no engine can show it.
    address_ = url;
    if (!view_) {
        const Engine& e = engine();
        if (!e.ok())
            return;
        view_ = e.create(this);
        // The view is made to fill the box, and resizeEvent keeps it that way.
        view_->setGeometry(rect());
        view_->show();
    }
    // The UTF-8 bytes are a temporary that lasts only for this call.
    engine().navigate(view_, url.toUtf8().constData());
}

void WebBrowserBox::stop()
{
    // Before any page has been opened there is no view, and stopping does nothing.
    if (view_)
        engine().stop(view_);
}

void WebBrowserBox::resizeEvent(QResizeEvent* e)
{
    BrowserBox::resizeEvent(e);
    if (view_)
        view_->setGeometry(rect());
}

} // namespace web
