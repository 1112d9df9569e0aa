#pragma once
// The step between the layout library and the editor: the layout table chosen in the library is
// opened by a fresh editor window's document (every row applied to its element, a Null text as the
// empty text, any other Null as the element's design value; the table named in its Tag), the window
// sized for the screen size chosen in the start window, and the editor shown modally. Rows that held
// Nulls are named to the user before the editor opens. A row left as it was is saved back exactly
// as it was read.
//
// Also here: the editor's dialogs that both generations share (LibraryEditorDialogs); they change
// the layout through the editor's document (its EditorSurface).
#include "settings_common/Form1.h"
#include "settings_data/Outcome.h"

#include <QString>
#include <vector>

class QWidget;

namespace settings_common {

struct SettingsProgram;

// The screen-size options of the start window: 0 1024 x 768, 1 1366 x 768, 2 1920 x 1080; -1 none.
// The editor's client size in twips for an option; an invalid size for -1 (the window keeps its own).
QSizeF editorSizeForScreenOption(int option);

// Fills `editor` from the rows of `table` (one of the eleven layout tables) through its document,
// then sizes it for the screen option and shows the base layout's fixed background (generation 3)
// or names the table in the caption (generation 2). A table that cannot be read changes nothing.
LayoutLoad FillEditorFromTable(Form1& editor, const QString& table, int screenOption);

// The whole step, as the library's open command runs it: a fresh editor filled from `table` (the
// layout chosen in the library; the editor's document keeps it), shown modally through the
// program's dialog facade, destroyed when closed. `dialogs` (may be null) are the editor's background, decoration and TV-news dialogs.
// A table that cannot be read is reported and the editor is not shown.
LayoutLoad LoadLayoutIntoEditor(SettingsProgram& program, const QString& table, int screenOption,
                                EditorDialogs* dialogs, QWidget* parent = nullptr);

// The editor's dialogs of both generations: " Sfondo " opens ImpostaSfondo. Generation 3 adds the
// decoration picker and the TV-news preview (quevset3::Quevset3EditorDialogs).
class LibraryEditorDialogs : public EditorDialogs {
public:
    void backgroundPicture(Form1& editor) override;
};

}  // namespace settings_common
