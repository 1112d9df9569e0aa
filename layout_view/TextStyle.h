#pragma once
// How texts take the styles a layout row or a window design gives them: fonts in points at 96
// dots per inch (the twips grid), colours 0x00BBGGRR, alignment codes 0 left, 1 right, 2 centre,
// opaque or transparent backgrounds. The values given are kept on the widget, so that what was
// applied can be read back exactly (a system colour stays a system colour, 8.25 points stay 8.25).
#include <QString>
#include <cstdint>

class QFont;
class QWidget;
class QLabel;
class QLineEdit;

namespace layoutview {

void setTextFont(QWidget* w, const QString& family, double points, bool bold, bool italic);
// Opaque: the back colour is painted; transparent: what lies behind shows through.
void setLabelColours(QLabel* label, uint32_t backBgr, uint32_t textBgr, bool opaque);
void setTextBoxColours(QLineEdit* box, uint32_t backBgr, uint32_t textBgr);
// 0 left, 1 right, 2 centre; any other code is taken as left. Texts stand at the top of the box.
void setLabelAlignment(QLabel* label, int code);
void setTextBoxAlignment(QLineEdit* box, int code);

// The points of the font a widget shows: those last given to setTextFont, else those of its font.
double pointsOf(const QWidget* w);
// The points of a font (a pixel size taken at 96 dots per inch).
double pointsOf(const QFont& f);
// The colours last given to a label or text box (0x00BBGGRR as given), else those of its palette.
uint32_t backColourOf(const QWidget* w);
uint32_t textColourOf(const QWidget* w);
// The alignment code of a label or text box: 0 left, 1 right, 2 centre.
int alignmentOf(const QWidget* w);

} // namespace layoutview
