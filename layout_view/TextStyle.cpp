/*
 * Sets fonts, colours and alignment on labels and one-line boxes, and reads them back. The setters
 * store the values they were given as dynamic properties on the widget. The readers return those
 * properties when present and fall back to the font or palette only for widgets never styled here.
 * This way a size such as 8.25 points, which becomes a whole pixel size, and a colour given as
 * 0x00BBGGRR come back exactly as they were given.
 */
#include "layout_view/TextStyle.h"
#include "platform/ui/Colors.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>
#include <cmath>

namespace layoutview {

namespace {

// The values as given, kept on the widget.
constexpr const char* kPointsProperty = "quevoraPoints";
constexpr const char* kBackProperty = "quevoraBackColour";
constexpr const char* kTextProperty = "quevoraTextColour";

// Any code but 1 or 2, negatives included, maps to left.
Qt::Alignment horizontal(int code)
{
    switch (code) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

void keepColours(QWidget* w, uint32_t backBgr, uint32_t textBgr)
{
    // Stored as uint, which the readers take back with toUInt.
    w->setProperty(kBackProperty, QVariant::fromValue<uint>(backBgr));
    w->setProperty(kTextProperty, QVariant::fromValue<uint>(textBgr));
}

} // namespace

void setTextFont(QWidget* w, const QString& family, double points, bool bold, bool italic)
{
    QFont f(family);
    // Points at 96 dots per inch, the resolution on which the twips of the layouts are drawn, so a
    // text fills its box as it was designed whatever the screen reports.
    const double px = std::nearbyint(points * 96.0 / 72.0);
    // The pixel size is kept at least 1: 8.25 points gives exactly 11 px, while 0.3 points gives
    // 0.4, which rounds to 0 and becomes 1.
    f.setPixelSize(px >= 1 ? int(px) : 1);
    f.setBold(bold);
    f.setItalic(italic);
    w->setFont(f);
    // The unrounded points are stored because pixels lose them: 10 points gives 13.33, rounded to
    // 13 px, which reads back as 9.75.
    w->setProperty(kPointsProperty, points);
}

void setLabelColours(QLabel* label, uint32_t backBgr, uint32_t textBgr, bool opaque)
{
    QPalette p = label->palette();
    p.setColor(QPalette::Window, ui::fromBgr(backBgr));
    p.setColor(QPalette::WindowText, ui::fromBgr(textBgr));
    label->setPalette(p);
    // Without autofill the label paints no background, so the Window colour is stored but not
    // drawn.
    label->setAutoFillBackground(opaque);
    keepColours(label, backBgr, textBgr);
}

void setTextBoxColours(QLineEdit* box, uint32_t backBgr, uint32_t textBgr)
{
    QPalette p = box->palette();
    // All three colour groups get Base and Text, so the box keeps its colours when it loses focus
    // or is disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, ui::fromBgr(backBgr));
        p.setColor(group, QPalette::Text, ui::fromBgr(textBgr));
    }
    box->setPalette(p);
    keepColours(box, backBgr, textBgr);
}

void setLabelAlignment(QLabel* label, int code)
{
    // A label's text stands at the top of its box, while a one-line box centres its text
    // vertically.
    label->setAlignment(horizontal(code) | Qt::AlignTop);
}

void setTextBoxAlignment(QLineEdit* box, int code)
{
    box->setAlignment(horizontal(code) | Qt::AlignVCenter);
}

double pointsOf(const QFont& f)
{
    // A pixel size converts back at 96 dots per inch (11 px gives 8.25 points); a font with
    // neither a pixel size nor a point size counts as 8.25.
    if (f.pixelSize() > 0)
        return f.pixelSize() * 72.0 / 96.0;
    return f.pointSizeF() > 0 ? f.pointSizeF() : 8.25;
}

double pointsOf(const QWidget* w)
{
    const QVariant kept = w->property(kPointsProperty);
    return kept.isValid() ? kept.toDouble() : pointsOf(w->font());
}

uint32_t backColourOf(const QWidget* w)
{
    const QVariant kept = w->property(kBackProperty);
    if (kept.isValid())
        return kept.toUInt();
    // With no stored colour, the palette role follows the setters: Base and Text for a line edit,
    // Window and WindowText for other widgets.
    return ui::toBgr(w->palette().color(qobject_cast<const QLineEdit*>(w) ? QPalette::Base : QPalette::Window));
}

uint32_t textColourOf(const QWidget* w)
{
    const QVariant kept = w->property(kTextProperty);
    if (kept.isValid())
        return kept.toUInt();
    return ui::toBgr(w->palette().color(qobject_cast<const QLineEdit*>(w) ? QPalette::Text : QPalette::WindowText));
}

int alignmentOf(const QWidget* w)
{
    Qt::Alignment a = Qt::AlignLeft;
    if (auto* l = qobject_cast<const QLabel*>(w))
        a = l->alignment();
    else if (auto* b = qobject_cast<const QLineEdit*>(w))
        a = b->alignment();
    // Right is tested before centre; a widget with neither flag reads as 0, and AlignCenter
    // contains AlignHCenter, so it reads as 2.
    if (a & Qt::AlignRight)
        return 1;
    if (a & Qt::AlignHCenter)
        return 2;
    return 0;
}

} // namespace layoutview
