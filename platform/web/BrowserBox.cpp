#include "platform/web/BrowserBox.h"

#include <QUrl>
#include <QWebEngineView>

namespace web {

WebBrowserBox::WebBrowserBox(QWidget* parent) : BrowserBox(parent) {}

void WebBrowserBox::navigate(const QString& url)
{
    address_ = url;
    if (!view_) {
        view_ = new QWebEngineView(this);
        view_->setGeometry(rect());
        view_->show();
    }
    // An address without a scheme is taken as a web address, as the system's browser control does.
    view_->setUrl(QUrl::fromUserInput(url));
}

void WebBrowserBox::stop()
{
    if (view_)
        view_->stop();
}

void WebBrowserBox::resizeEvent(QResizeEvent* e)
{
    BrowserBox::resizeEvent(e);
    if (view_)
        view_->setGeometry(rect());
}

} // namespace web
