#pragma once
// A browser box that loads nothing and records every navigation and stop.
#include "platform/web/BrowserBox.h"

#include <QString>
#include <QStringList>

namespace testsupport {

// The test double: records every navigation and stop.
class RecordingBrowserBox final : public web::BrowserBox {
    Q_OBJECT
public:
    explicit RecordingBrowserBox(QWidget* parent = nullptr) : web::BrowserBox(parent) {}
    void navigate(const QString& url) override { address_ = url; calls << QStringLiteral("navigate:") + url; }
    void stop() override { calls << QStringLiteral("stop"); }
    QString address() const override { return address_; }
    QStringList calls;

private:
    QString address_;
};

} // namespace testsupport
