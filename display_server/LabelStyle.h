#pragma once
// How the display's texts take the styles a layout row or a window design gives them: fonts in
// points at 96 dots per inch (the twips grid), colours 0x00BBGGRR, alignment codes 0 left,
// 1 right, 2 centre, opaque or transparent backgrounds.
#include <QString>
#include <cstdint>

class QWidget;
class QLabel;
class QLineEdit;

namespace quevshow {

namespace display {

void setTextFont(QWidget* w, const QString& family, double points, bool bold, bool italic);
// Opaque: the back colour is painted; transparent: what lies behind shows through.
void setLabelColours(QLabel* label, uint32_t backBgr, uint32_t textBgr, bool opaque);
void setTextBoxColours(QLineEdit* box, uint32_t backBgr, uint32_t textBgr);
// 0 left, 1 right, 2 centre; any other code is taken as left. Texts stand at the top of the box.
void setLabelAlignment(QLabel* label, int code);
void setTextBoxAlignment(QLineEdit* box, int code);

} // namespace display

} // namespace quevshow
