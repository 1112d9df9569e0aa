#pragma once
// What an element of the layout editor holds, as the editor window's controls hold it: no widget
// here, so that the layout document can read and write it without one.
#include <QString>
#include <cstdint>

namespace settings_common {

// The properties of an element (VB-like control properties): never Null once a layout is applied.
struct ElementProps {
    float Left = 0, Top = 0, Width = 0, Height = 0;   // twips of the window's client area
    bool Visible = true;
    // Text elements.
    QString Caption;
    QString FontName = QStringLiteral("Tahoma");
    float FontSize = 8.25f;                          // points
    bool FontBold = false;
    bool FontItalic = false;
    uint32_t BackColor = 0x8000000Fu;                // 0x00BBGGRR
    uint32_t ForeColor = 0x80000012u;
    int16_t Alignment = 0;                           // 0 left, 1 right, 2 centre
    int16_t BackStyle = 1;                           // 1 opaque, 0 transparent
};

} // namespace settings_common
