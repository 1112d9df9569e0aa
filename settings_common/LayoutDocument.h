#pragma once
// The layout the editor works on: the layout table it opened (the table the save writes), the rows
// as they were read, and every element of the screen as the user changes it (place, size, style,
// caption, visibility; the background picture and colour; each decoration's picture and its place
// in front of or behind the others). The editor window shows it (LayoutView) and hands the user's
// drags and edits to it; the background, decoration and TV-news dialogs change it as the editor's
// EditorSurface; the save writes it, every row the user left alone exactly as it was read.
//
// The rules of a layout live here too: what an opening applies, what an add button brings onto the
// screen, where Delete parks an element, which presses the base layout refuses. No widget: tests
// open, change and save a layout with a recording view.
#include "settings_common/EditorSurface.h"
#include "settings_common/ElementProps.h"
#include "settings_data/LayoutMap.h"
#include "settings_data/LayoutRow.h"
#include "settings_data/Outcome.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace settings_common {

struct SettingsProgram;

// What the document tells the window that shows it, at each change.
class LayoutView {
public:
    virtual ~LayoutView() = default;
    // The properties of an element changed (place, size, style, caption, visibility).
    virtual void showElement(const settings::layout::Element& element, const ElementProps& props) = 0;
    // The background picture's path (the caption of the hidden Label2), and the picture of a file
    // ("" none): false, and the picture shown left as it is, when the file cannot be read.
    virtual void showBackgroundPath(const QString& path) = 0;
    virtual bool showBackgroundPicture(const QString& file) = 0;
    // The screen's back colour, 0x00BBGGRR.
    virtual void showBackColor(uint32_t bgr) = 0;
    // Decoration n (1..25): the picture of a file (none for "" or a file that cannot be read:
    // false), and its place in front of or behind every other element.
    virtual bool showDecorationPicture(int n, const QString& file) = 0;
    virtual void showDecorationOrder(int n, bool inFront) = 0;
};

// What opening a layout table came to.
struct LayoutLoad {
    settings::Outcome outcome;        // Ok, or why the table could not be read (nothing applied then)
    std::vector<int> rowsWithNulls;   // 0-based rows where a field the row's element reads held a Null the format gives no value for
};

class LayoutDocument final : public EditorSurface {
public:
    using Element = settings::layout::Element;
    using ElementKind = settings::layout::ElementKind;

    // Every element at its design values (the weather and news boxes at their own sizes), no
    // table open.
    LayoutDocument(SettingsProgram& program, LayoutView& view);

    // The layout table shown and saved (ShownLayoutTable): "LayoutBase" or "Layout1".."Layout10";
    // empty until a table is opened.
    const QString& table() const { return table_; }
    bool isBaseLayout() const { return table_ == QLatin1String("LayoutBase"); }
    // On the base layout every press on an element is refused, but on a decoration.
    bool refusesPresses(const Element& element) const;

    // Opens one of the eleven layout tables of the settings database: its rows read whole and
    // applied in order by the reading rules (the fields of each kind, LayoutMap's rowFields), a
    // decoration stored hidden (False, not Null) without a picture given the frame it shows, the
    // table named and the rows kept as read. A table that cannot be read changes nothing.
    LayoutLoad open(const QString& table);

    // An element of the generation as it stands now (the design values for one it does not have).
    const ElementProps& props(const Element& element) const;
    // Changes an element (the style dialog, the tests' edits); every change is shown at once.
    void setProps(const Element& element, const ElementProps& props);
    // The outline the user dragged an element or a handle to, twips.
    void place(const Element& element, float left, float top, float width, float height);

    // The tool panel's add buttons. Counter texts, photos and decorations: the first hidden one, of
    // the lowest counter or number, comes onto the screen at 0, 0 with the size the kind is added
    // with; nothing when all are shown. A single element comes to 0, 0 with its own size when it is
    // hidden; false, nothing changed, when it is shown.
    std::optional<Element> addFirstHidden(ElementKind kind);
    bool addSingle(const Element& element);
    // The older editor's element panel: "Inserisci" puts the element at 0, 0 and shows it.
    void putOnScreen(const Element& element);
    // Delete (and the element panel's "Elimina"): the element parked below the screen at `top`,
    // Left 0, hidden.
    void park(const Element& element, float top);
    // Where Delete parks an element: counter texts, photos and decorations at 17000, the others at
    // 18000 (below the largest screen, 16200 twips).
    static float deleteTop(ElementKind kind);

    // The screen: its back colour (row 49) and its background picture's path (row 47).
    uint32_t BackColor() const;
    void setBackColor(uint32_t bgr);
    QString backgroundPath() const;

    // Decoration n (1..25): the path of its picture as the save writes it, and "avanti" in front
    // of the other elements or "dietro" behind them.
    QString DecorationPicturePath(int n) const;
    QString DecorationOrderWord(int n) const;

    // EditorSurface: what the background, decoration and TV-news dialogs change.
    bool setBackgroundPicture(const QString& path) override;
    void setBackgroundPathCaption(const QString& path) override;
    QString backgroundPathCaption() const override;
    bool setDecorationPicture(int n, const QString& path) override;
    void setDecorationInFront(int n, bool inFront) override;
    QSize newsVideoBoxSize() const override;
    void setNewsVideoBoxSize(int widthTwips, int heightTwips) override;

    // " Salva Impostazioni": the weather box set to its own size, then the table's rows written in
    // one go from the elements, each in the fields its kind saves; a row whose element is as it was
    // opened goes back exactly as it was read (its Nulls included), the news box hidden.
    settings::Outcome save();

private:
    int rowOf(const Element& element) const;
    Element elementAt(int row) const;
    void show(int row, const ElementProps* before);
    // A stored picture path as a file: full, or relative to the program folder, found whatever its case.
    QString pictureFile(const QString& stored) const;
    std::vector<settings::LayoutRow> rowsFromElements();

    SettingsProgram& program_;
    const settings::Generation& generation_;
    LayoutView& view_;
    QString table_;
    std::vector<ElementProps> elements_;                // by row
    std::vector<settings::LayoutRow> rowsRead_;
    std::vector<settings::LayoutRow> rowsAsOpened_;     // what the elements gave right after the opening
};

} // namespace settings_common
