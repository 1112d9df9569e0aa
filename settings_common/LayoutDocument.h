#pragma once
// The layout the editor works on: the name of its layout table (the table the save writes), the
// rows of that table applied to the screen's elements by the reading rules, the rows the elements
// give back for the save, and the rows as they were read (a row the user leaves alone is saved
// exactly as it was read, its Nulls included).
//
// The places, sizes and styles of the elements live in the editor window's element controls (each
// keeps its properties as the control holds them, and shows them as it changes): the document reads
// and writes them through LayoutScreen, which the window implements, and holds no widget itself.
#include "settings_common/ElementProps.h"
#include "settings_data/LayoutMap.h"
#include "settings_data/LayoutRow.h"
#include "settings_data/Outcome.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace settings_common {

struct SettingsProgram;

// What the layout document reads and writes on the editor's screen.
class LayoutScreen {
public:
    virtual ~LayoutScreen() = default;
    // The element that shows a row's element of the layout map: its properties, a change of them,
    // and a change of its size alone.
    virtual ElementProps elementProps(const settings::layout::Element& element) const = 0;
    virtual void setElementProps(const settings::layout::Element& element, const ElementProps& props) = 0;
    virtual void setElementSize(const settings::layout::Element& element, float width, float height) = 0;
    // The background picture's path as the save writes it (the caption of the hidden Label2), and
    // the picture shown from a file (none when the file cannot be read).
    virtual QString backgroundPath() const = 0;
    virtual void setBackgroundPath(const QString& path) = 0;
    virtual void showBackgroundPicture(const QString& file) = 0;
    // The screen's back colour, 0x00BBGGRR.
    virtual uint32_t BackColor() const = 0;
    virtual void setBackColor(uint32_t bgr) = 0;
    // Decoration n (1..25): its picture from a file (false and nothing changed when there is no
    // decoration n or the file cannot be read), and its place in front of or behind the others.
    virtual bool showDecorationPicture(int n, const QString& file) = 0;
    virtual void SetDecorationOrder(int n, bool inFront) = 0;
};

// What opening a layout table came to.
struct LayoutLoad {
    settings::Outcome outcome;        // Ok, or why the table could not be read (nothing applied then)
    std::vector<int> rowsWithNulls;   // 0-based rows where a field the row's element reads held a Null the format gives no value for
};

class LayoutDocument {
public:
    LayoutDocument(SettingsProgram& program, LayoutScreen& screen);

    // The layout table shown and saved (ShownLayoutTable): "LayoutBase" or "Layout1".."Layout10";
    // empty until a table is loaded.
    const QString& table() const { return table_; }
    // The base layout: its element handlers refuse every press but on the decorations.
    bool isBaseLayout() const { return table_ == QLatin1String("LayoutBase"); }

    // Opens one of the eleven layout tables of the settings database: its rows read whole and
    // applied in order by the reading rules (Null: the empty text, black, not set; rows 47, 49 and
    // the decorations with their pictures and order, the program's DecorationPicturePaths and
    // DecorationOrderWords), a hidden decoration without a picture given the frame it shows, the
    // table named (the table the save writes) and the rows kept as read. A table that cannot be
    // read changes nothing.
    LayoutLoad open(const QString& table);
    // Loads a picture file (a stored path: full, or relative to the program folder) into decoration
    // n; false, nothing changed, when it cannot be read.
    bool LoadDecorationPicture(int n, const QString& path);

    // Writes the elements' rows into the table in one go, every row the elements still give as
    // they gave right after the load as it was read.
    settings::Outcome save();

private:
    void ApplyLayoutRow(int row, const settings::LayoutRow& values);
    // The rows the save writes, built from the elements (the weather box's size set first).
    std::vector<settings::LayoutRow> LayoutRowsFromElements();

    SettingsProgram& program_;
    LayoutScreen& screen_;
    QString table_;
    std::vector<settings::LayoutRow> loadedRows_;
    std::vector<settings::LayoutRow> loadedBaseline_;
};

} // namespace settings_common
