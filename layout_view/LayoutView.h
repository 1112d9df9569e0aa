#pragma once
// A layout row shown on a widget, and a widget read back as a row: the one code by which the
// display shows a layout and the layout editors show and save it.
//
// applyLayoutRow sets, for the fields it is given:
//  - Top, Left, Altezza, Larghezza: place and size in twips of the widget's container (a Null keeps
//    what the widget has; a fixed size, as the weather box has, replaces Altezza and Larghezza);
//  - Testo: the caption of a label or the text of a one-line box (Null: empty, or kept, as told);
//  - NomeFont, DimFont, FontBold, FontItalic: the font, sized in points at 96 dots per inch
//    (a Null name or size keeps the widget's);
//  - ColoreSfondo, ColoreTesto: colours 0x00BBGGRR (a Null keeps the widget's);
//  - SfondoTestoTrasparente: a label's back painted (opaque) or not (transparent, True only);
//  - Allineamento: 0 left, 1 right, 2 centre; any other code, Null too, is left (or kept, as told);
//  - Visibile: shown only for True.
// Fields that do not belong to the widget (a font on a picture box) are passed over.
#include "settings_data/LayoutRow.h"

#include <QSizeF>
#include <optional>

class QWidget;

namespace layoutview {

struct ApplyOptions {
    // Testo Null gives an empty caption (counter texts, scrolling text); false keeps the caption
    // the widget has (title, subtitle, date, clock).
    bool emptyCaptionForNull = true;
    // Width and height in twips the widget keeps wherever it stands (the weather box).
    std::optional<QSizeF> fixedSize;
    // An alignment code other than 0, 1, 2 (or Null) keeps the alignment the widget has, as the
    // layout editors' loaders skip a value the element refuses; false shows it left, as the display does.
    bool unknownAlignmentKeeps = false;
};

void applyLayoutRow(QWidget* element, const settings::LayoutRow& row, settings::LayoutFields fields,
                    const ApplyOptions& options = {});

// The row the widget shows, in the fields asked for (the others stay Null): what an editor's save
// writes. Yes/No fields are True or False, never Null.
settings::LayoutRow rowFromWidget(const QWidget* element, settings::LayoutFields fields);

} // namespace layoutview
