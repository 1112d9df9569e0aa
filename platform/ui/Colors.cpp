#include "platform/ui/Colors.h"

#include <QGuiApplication>
#include <QPalette>
#include <iterator>

namespace ui {

namespace {

struct SystemColor {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The system colour indices (the low byte of 0x800000nn) and the palette colour each stands for.
constexpr SystemColor kSystemColors[] = {
    {QPalette::Active, QPalette::Button},            //  0 scroll bar
    {QPalette::Active, QPalette::Dark},              //  1 desktop
    {QPalette::Active, QPalette::Highlight},         //  2 active title bar
    {QPalette::Inactive, QPalette::Highlight},       //  3 inactive title bar
    {QPalette::Active, QPalette::Window},            //  4 menu bar
    {QPalette::Active, QPalette::Base},              //  5 window background
    {QPalette::Active, QPalette::Shadow},            //  6 window frame
    {QPalette::Active, QPalette::WindowText},        //  7 menu text
    {QPalette::Active, QPalette::Text},              //  8 window text
    {QPalette::Active, QPalette::HighlightedText},   //  9 active title bar text
    {QPalette::Active, QPalette::Window},            // 10 active border
    {QPalette::Inactive, QPalette::Window},          // 11 inactive border
    {QPalette::Active, QPalette::Dark},              // 12 application workspace
    {QPalette::Active, QPalette::Highlight},         // 13 highlight
    {QPalette::Active, QPalette::HighlightedText},   // 14 highlighted text
    {QPalette::Active, QPalette::Button},            // 15 button face
    {QPalette::Active, QPalette::Dark},              // 16 button shadow
    {QPalette::Disabled, QPalette::Text},            // 17 grey text
    {QPalette::Active, QPalette::ButtonText},        // 18 button text
    {QPalette::Disabled, QPalette::WindowText},      // 19 inactive title bar text
    {QPalette::Active, QPalette::Light},             // 20 button highlight
    {QPalette::Active, QPalette::Shadow},            // 21 button dark shadow
    {QPalette::Active, QPalette::Midlight},          // 22 button light
    {QPalette::Active, QPalette::ToolTipText},       // 23 tooltip text
    {QPalette::Active, QPalette::ToolTipBase},       // 24 tooltip background
    {QPalette::Active, QPalette::Window},            // 25 (unused)
    {QPalette::Active, QPalette::Link},              // 26 hot-tracked item
    {QPalette::Active, QPalette::Highlight},         // 27 active title gradient
    {QPalette::Inactive, QPalette::Highlight},       // 28 inactive title gradient
    {QPalette::Active, QPalette::Highlight},         // 29 highlighted menu item
    {QPalette::Active, QPalette::Window},            // 30 menu bar
};

QPalette currentPalette()
{
    // Without an application object the default palette still gives sensible colours.
    return qGuiApp ? QGuiApplication::palette() : QPalette(QColor(0xF0, 0xF0, 0xF0));
}

} // namespace

QColor fromBgr(uint32_t bgr)
{
    if (bgr & 0x80000000u) {
        const uint32_t index = bgr & 0xFFu;
        const SystemColor sc = index < std::size(kSystemColors) ? kSystemColors[index]
                                                                : SystemColor{QPalette::Active, QPalette::Window};
        QColor c = currentPalette().color(sc.group, sc.role);
        c.setAlpha(255);
        return c;
    }
    return QColor(int(bgr & 0xFFu), int((bgr >> 8) & 0xFFu), int((bgr >> 16) & 0xFFu));
}

uint32_t toBgr(const QColor& c)
{
    const QColor rgb = c.toRgb();
    return uint32_t(rgb.red()) | (uint32_t(rgb.green()) << 8) | (uint32_t(rgb.blue()) << 16);
}

bool isSystemColor(uint32_t value)
{
    return (value & 0x80000000u) != 0;
}

} // namespace ui
