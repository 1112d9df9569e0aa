#include "display_server/LabelStyle.h"
#include "platform/ui/Colors.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

namespace quevshow {

namespace display {

namespace {
Qt::Alignment horizontal(int code)
{
    switch (code) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}
} // namespace

void setTextFont(QWidget* w, const QString& family, double points, bool bold, bool italic)
{
    QFont f(family);
    // Points at 96 dots per inch, the resolution on which the twips of the layouts are drawn, so a
    // text fills its box as it was designed whatever the screen reports.
    const double px = std::nearbyint(points * 96.0 / 72.0);
    f.setPixelSize(px >= 1 ? int(px) : 1);
    f.setBold(bold);
    f.setItalic(italic);
    w->setFont(f);
}

void setLabelColours(QLabel* label, uint32_t backBgr, uint32_t textBgr, bool opaque)
{
    QPalette p = label->palette();
    p.setColor(QPalette::Window, ui::fromBgr(backBgr));
    p.setColor(QPalette::WindowText, ui::fromBgr(textBgr));
    label->setPalette(p);
    label->setAutoFillBackground(opaque);
}

void setTextBoxColours(QLineEdit* box, uint32_t backBgr, uint32_t textBgr)
{
    QPalette p = box->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, ui::fromBgr(backBgr));
        p.setColor(group, QPalette::Text, ui::fromBgr(textBgr));
    }
    box->setPalette(p);
}

void setLabelAlignment(QLabel* label, int code)
{
    label->setAlignment(horizontal(code) | Qt::AlignTop);
}

void setTextBoxAlignment(QLineEdit* box, int code)
{
    box->setAlignment(horizontal(code) | Qt::AlignVCenter);
}

} // namespace display

} // namespace quevshow
