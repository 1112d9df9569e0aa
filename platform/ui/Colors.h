#pragma once
// Colours as the settings store them: 32-bit values 0x00BBGGRR.
#include <QColor>
#include <cstdint>

namespace ui {

// 0x00BBGGRR -> colour. A system colour 0x800000nn (n the system colour index: 0x0F button face,
// 0x05 window background, 0x08 window text, 0x12 button text, ...) maps to the matching colour of
// the application palette; the top byte of an ordinary colour is ignored.
QColor fromBgr(uint32_t bgr);
// Colour -> 0x00BBGGRR (alpha dropped).
uint32_t toBgr(const QColor& c);
// True for a system colour value (0x80000000 | index).
bool isSystemColor(uint32_t value);

// Well-known system colour values as the designs write them.
inline constexpr uint32_t kButtonFace = 0x8000000Fu;
inline constexpr uint32_t kWindowBackground = 0x80000005u;
inline constexpr uint32_t kWindowText = 0x80000008u;
inline constexpr uint32_t kButtonText = 0x80000012u;

} // namespace ui
