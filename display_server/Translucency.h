#pragma once
// Drawing a whole window translucent and opaque again (the display window behind a call pop-up).
class QWidget;

namespace quevshow {

// Draws the window at alpha/255 opacity; an alpha outside 0..255 changes nothing.
void MakeWindowTranslucent(QWidget* window, int alpha);
// Draws the window opaque again.
void MakeWindowOpaque(QWidget* window);

} // namespace quevshow
