#pragma once
// A web browser box in a window: navigate to an address, stop. Navigation starts and returns at once.
#include <QString>
#include <QStringList>
#include <QWidget>

namespace web {

class BrowserBox : public QWidget {
    Q_OBJECT
public:
    explicit BrowserBox(QWidget* parent = nullptr) : QWidget(parent) {}
    virtual void navigate(const QString& url) = 0;
    virtual void stop() = 0;
    // The address last navigated to ("" when none).
    virtual QString address() const = 0;
};

// The real box over Qt WebEngine. The engine is loaded (libquevweb.so, beside the program) and
// started at the first navigation, so a program that shows no web page never starts it. Without
// the module the box stays empty and says so once on the error output.
class WebBrowserBox final : public BrowserBox {
    Q_OBJECT
public:
    explicit WebBrowserBox(QWidget* parent = nullptr);
    void navigate(const QString& url) override;
    void stop() override;
    QString address() const override { return address_; }

    // True once the engine's module has been loaded in this program.
    static bool engineLoaded();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QWidget* view_ = nullptr;
    QString address_;
};

} // namespace web
