#pragma once
// The windows are designed in Windows fonts. Debian ships a metric-compatible Tahoma with its Wine
// fonts but does not register it with fontconfig, so every program adds it (regular and bold) to its
// own font list at start; each other Windows font the windows or the layout tables name and Debian
// does not ship stands for a close Debian font, from one table (fontSubstitutes()).

#include <QFont>
#include <QList>
#include <QString>
#include <vector>

namespace ui {

// Tahoma at `points`, bold or not; the weight is set either way, so a parent's never shows through.
QFont designFont(double points, bool bold = false);
// Another face of a design at `points`; bold and underline are set either way.
QFont designFont(const QString& family, double points, bool bold = false, bool underline = false);

// Registers the Tahoma faces found on this machine (regular and bold) and the substitutes of the
// table below. Safe to call more than once; returns true when Tahoma is available afterwards.
// Every program calls it right after creating its application object.
bool registerDesignFonts();

// Makes the fonts ready for text (each face read, its first letters shaped), so that a window's
// first texts find them. A program calls it for its first window's fonts before building it: the
// window's first text waits for the desktop's message bus (accessibility), and where that bus is
// still starting the fonts are made meanwhile.
void prepareFonts(const QList<QFont>& fonts);

// A Windows font and the Debian font that stands for it when the Windows font is not installed,
// with the Debian package that brings it (listed in scripts/packages.txt).
struct FontSubstitute {
    QString family;       // as a window or a layout row names it
    QString substitute;   // the family shown in its place
    QString package;      // the Debian package of the substitute
};
const std::vector<FontSubstitute>& fontSubstitutes();

} // namespace ui
