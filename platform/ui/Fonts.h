#pragma once
// The windows are designed in Tahoma. Debian ships a metric-compatible Tahoma with its Wine fonts
// but does not register it with fontconfig, so every program adds it to its own font list at start.

#include <QFont>

namespace ui {

// Tahoma at `points`, bold or not; the weight is set either way, so a parent's never shows through.
QFont designFont(double points, bool bold = false);

// Registers the Tahoma faces found on this machine (regular and bold). Safe to call more than
// once; returns true when Tahoma is available afterwards.
bool registerDesignFonts();

} // namespace ui
