#pragma once
// Texts that a user or a file gives (a folder's name, an operator's name, a caption in the
// settings) which Qt would read as markup, an entity or a mnemonic, and what a label and a tool tip
// show of them.
#include <QList>
#include <QString>

class QLabel;
class QWidget;

namespace testsupport {

struct GivenText {
    QString what;   // how the row is called
    QString text;
};

// Tags ("<b>Nord</b>", "a<br>b", "<i>x"), entities ("&amp;", "&lt;b&gt;"), ampersands ("R&D",
// "a & b"), a lone "<" and "<>", and the names a front office meets beside them: "\"x\"",
// "l'ufficio", "Ñandù", an empty name.
QList<GivenText> givenTexts();

// What is wrong with the way `label` shows its text, one phrase each; empty when it shows it as
// written: it reads the text as plain text (no tag, no entity), draws just what a plain-text label
// of its font, colours, place and size draws, and lays it out as that label does (a label that does
// not wrap: one line of the text's own width).
QStringList notShownAsWritten(const QLabel* label);

// The labels under `root` (itself included) that show a text and leave Qt to guess whether it is
// markup, as a label not made by ui::label does: each by its object name and text. Empty when every
// label with a text is a plain-text one. A label showing only a picture has no text and is passed.
QStringList labelsGuessingTheirFormat(const QWidget* root);

// What the tool tip of `widget` shows: its text read as Qt's tool tip reads it (as markup when it
// looks like markup, each line break and blank as shown).
QString toolTipShown(const QWidget* widget);

} // namespace testsupport
