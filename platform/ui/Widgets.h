#pragma once
// The small pieces every window is built from, as the designs give them: named labels and command
// buttons, back and text colours. Positions and names in twips come from Twips.h, fonts from Fonts.h.
#include "platform/ui/Twips.h"

#include <QColor>
#include <QPixmap>
#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QWidget;

namespace ui {

// A label named as the design names it ("Label1" and index 3 -> "Label1(3)"; -1: no index). It
// shows its text as it is written, whatever the text holds: a path, a name or a caption that a user
// or a file gives ("<b>Nord</b>", "a<br>b", "R&D", "&amp;") is never read as markup, no entity in it
// is decoded, and its line never breaks at a tag.
QLabel* label(QWidget* parent, const QString& name, int index = -1, const QString& text = {});
// The same label placed at its rectangle in twips.
QLabel* label(QWidget* parent, const QString& name, int index, const QString& text, const TwipsRect& at);

// A command button named likewise. No button of a design is its window's default button: Enter in
// a text box never presses one by itself.
QPushButton* button(QWidget* parent, const QString& name, int index, const QString& text);
// The same button placed at its rectangle in twips.
QPushButton* button(QWidget* parent, const QString& name, int index, const QString& text, const TwipsRect& at);

// The tool tip of `w` shows `text` as it is written. Qt reads a tool tip that looks like markup as
// markup; such a text is handed to it escaped, line for line, its blanks kept.
void setPlainToolTip(QWidget* w, const QString& text);

// The back colour (BackColor), painted over the whole widget: an opaque control or a window.
void setBackColor(QWidget* w, const QColor& colour);

// The text colour (ForeColor).
void setForeColor(QWidget* w, const QColor& colour);

// A label's text colour and its back colour: painted when given, otherwise the label is transparent
// and what lies behind shows through.
void setLabelColors(QLabel* label, const QColor& fore, const std::optional<QColor>& back);

// The label's picture, drawn by `draw` the first time the label is shown (once): a drawn picture on
// a panel that starts hidden costs the window's start nothing.
void setPixmapWhenShown(QLabel* label, std::function<QPixmap()> draw);

} // namespace ui
