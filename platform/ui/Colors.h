#pragma once
// Colours as the settings store them: 32-bit values 0x00BBGGRR.
#include <QColor>
#include <cstdint>

namespace ui {

QColor fromBgr(uint32_t bgr);      // 0x00BBGGRR -> colour (system colours 0x80xxxxxx map to the palette)
uint32_t toBgr(const QColor& c);   // colour -> 0x00BBGGRR

} // namespace ui
