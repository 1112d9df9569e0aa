#pragma once
// Positions and sizes in twips, as the windows are designed: 15 twips per pixel.
#include <QRect>
#include <QString>

class QWidget;
class QObject;

namespace ui {

inline constexpr int kTwipsPerPixel = 15;

// Twips to pixels and back, rounding ties to even.
int toPixels(double twips);
double toTwips(int pixels);

// Places a control at Left/Top with Width/Height, all in twips of its container's client area.
void place(QWidget* w, double left, double top, double width, double height);
// Moves a control without resizing it.
void move(QWidget* w, double left, double top);
// Sets a window's outer size (frame included, as the designs give it) in twips; the client area is
// the outer size less the frame the window manager reports (or an estimate before it is shown).
void setOuterSize(QWidget* window, double width, double height);

// A control's geometry in twips.
double leftOf(const QWidget* w);
double topOf(const QWidget* w);
double widthOf(const QWidget* w);
double heightOf(const QWidget* w);

// Control names: "Label1" and index 3 -> objectName "Label1(3)"; a single control keeps its name.
void name(QObject* o, const QString& controlName, int index = -1);
QString controlName(const QString& base, int index);

} // namespace ui
