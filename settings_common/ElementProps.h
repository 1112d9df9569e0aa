#pragma once
// What an element of the layout editor holds, as the editor window's controls hold it: no widget
// here, so that the layout document can keep it and tests can read it without one. Each property
// stands for one field of the element's layout row; how a row's field is read into it and written
// from it is said once, here.
#include "settings_data/LayoutRow.h"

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
    bool FontBold = false;                           // a decoration: in front of the other elements
    bool FontItalic = false;
    uint32_t BackColor = 0x8000000Fu;                // 0x00BBGGRR; the screen's colour on its row
    uint32_t ForeColor = 0x80000012u;
    int16_t Alignment = 0;                           // 0 left, 1 right, 2 centre
    int16_t BackStyle = 1;                           // 1 opaque, 0 transparent
    // A decoration's picture, or the screen's background picture: the path as stored ("" none).
    QString Picture;

    bool operator==(const ElementProps&) const = default;
};

// One field of a layout row read into the properties by the reading rules: a Null caption or
// picture is the empty text, a Null Yes/No is False, any other Null keeps the property as it is,
// and so does an alignment no label takes (not 0, 1 or 2). DescCampo is no property.
void readLayoutField(ElementProps& props, const settings::LayoutRow& row, settings::LayoutField field);
// One field of a layout row written from the properties (Yes/No as True or False).
void writeLayoutField(settings::LayoutRow& row, const ElementProps& props, settings::LayoutField field);
// The row of `fields` that stands for the properties (the other fields Null).
settings::LayoutRow layoutRowOf(const ElementProps& props, settings::LayoutFields fields);

} // namespace settings_common
