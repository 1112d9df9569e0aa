/*
 * Applies chosen fields of a layout row to a label, a one-line box or any other widget, and reads
 * a widget back as a row. applyLayoutRow takes each selected field from the row and falls back to
 * what the widget shows when the row holds no value. It hands fonts, colours and alignment to the
 * TextStyle setters. rowFromWidget reads everything through the matching TextStyle getters, then
 * keeps only the requested fields. Because those getters return the points and colours the setters
 * stored, a row applied and then read back gives the same font size and colours.
 */
#include "layout_view/LayoutView.h"
#include "layout_view/TextStyle.h"

#include "platform/ui/Twips.h"

#include <QLabel>
#include <QLineEdit>

namespace layoutview {

using settings::LayoutField;
using settings::LayoutFields;
using settings::LayoutRow;

namespace {

// True when the two sets share a field: fields minus (fields minus among) is their intersection;
// {Top, Testo} against {Top, Left} leaves {Top}, so true.
bool anyOf(LayoutFields fields, LayoutFields among)
{
    return !(fields - (fields - among)).isEmpty();
}

// The row's value only when its field is selected, otherwise nullopt, so the caller's value_or
// falls back to the widget's own value.
template <class T>
std::optional<T> ifIn(LayoutFields fields, LayoutField f, const std::optional<T>& v)
{
    return fields.contains(f) ? v : std::nullopt;
}

} // namespace

void applyLayoutRow(QWidget* element, const LayoutRow& row, LayoutFields fields, const ApplyOptions& options)
{
    if (!element)
        return;
    // Both casts are null for other widgets, which then take only place, size and visibility.
    auto* label = qobject_cast<QLabel*>(element);
    auto* box = qobject_cast<QLineEdit*>(element);

    // Place and size.
    if (anyOf(fields, {LayoutField::Top, LayoutField::Left, LayoutField::Altezza, LayoutField::Larghezza})
        || options.fixedSize) {
        // A field that is not selected, or selected but Null in the row, keeps the widget's
        // current position or size.
        const double left = ifIn(fields, LayoutField::Left, row.left).value_or(ui::leftOf(element));
        const double top = ifIn(fields, LayoutField::Top, row.top).value_or(ui::topOf(element));
        double width = ifIn(fields, LayoutField::Larghezza, row.larghezza).value_or(ui::widthOf(element));
        double height = ifIn(fields, LayoutField::Altezza, row.altezza).value_or(ui::heightOf(element));
        // A fixed size overrides any Altezza and Larghezza, and it forces a placement even when no
        // place field is selected.
        if (options.fixedSize) {
            width = options.fixedSize->width();
            height = options.fixedSize->height();
        }
        ui::place(element, left, top, width, height);
    }

    if (label || box) {
        if (anyOf(fields, {LayoutField::NomeFont, LayoutField::DimFont, LayoutField::FontBold, LayoutField::FontItalic})) {
            // Each font part not given keeps the current one; the size falls back through
            // pointsOf, so points set earlier by setTextFont are reused exactly rather than
            // re-derived from pixels.
            const QFont current = element->font();
            setTextFont(element, ifIn(fields, LayoutField::NomeFont, row.nomeFont).value_or(current.family()),
                        ifIn(fields, LayoutField::DimFont, row.dimFont).value_or(pointsOf(element)),
                        fields.contains(LayoutField::FontBold) ? LayoutRow::isSet(row.fontBold) : current.bold(),
                        fields.contains(LayoutField::FontItalic) ? LayoutRow::isSet(row.fontItalic) : current.italic());
        }
        if (fields.contains(LayoutField::Testo)) {
            QString caption;
            // A Null Testo empties the caption unless emptyCaptionForNull is false, in which case
            // the current text is written back unchanged.
            if (row.testo)
                caption = *row.testo;
            else if (!options.emptyCaptionForNull)
                caption = label ? label->text() : box->text();
            if (label)
                label->setText(caption);
            else
                box->setText(caption);
        }
        if (anyOf(fields, {LayoutField::ColoreSfondo, LayoutField::ColoreTesto, LayoutField::SfondoTestoTrasparente})) {
            // A Null or unselected colour falls back to the colour last applied here or, failing
            // that, to the palette's.
            const uint32_t back = ifIn(fields, LayoutField::ColoreSfondo, row.coloreSfondo).value_or(backColourOf(element));
            const uint32_t fore = ifIn(fields, LayoutField::ColoreTesto, row.coloreTesto).value_or(textColourOf(element));
            if (label) {
                // True means transparent, so opaque is its negation; when the field is not
                // selected, the label's current autofill setting is kept.
                const bool opaque = fields.contains(LayoutField::SfondoTestoTrasparente)
                                        ? !LayoutRow::isSet(row.sfondoTestoTrasparente)
                                        : label->autoFillBackground();
                setLabelColours(label, back, fore, opaque);
            } else {
                // A line edit has no transparency choice here; only its back and text colours
                // change.
                setTextBoxColours(box, back, fore);
            }
        }
        const bool knownAlignment = row.allineamento && *row.allineamento >= 0 && *row.allineamento <= 2;
        // With unknownAlignmentKeeps a Null or out-of-range code skips the change; without it the
        // code still goes through, and horizontal() makes it left (code 5 shows left, Null becomes
        // 0).
        if (fields.contains(LayoutField::Allineamento) && (knownAlignment || !options.unknownAlignmentKeeps)) {
            const int code = row.allineamento.value_or(0);
            if (label)
                setLabelAlignment(label, code);
            else
                setTextBoxAlignment(box, code);
        }
    }

    // Only a set Visibile shows the widget; any other value hides it.
    if (fields.contains(LayoutField::Visibile))
        element->setVisible(LayoutRow::isSet(row.visibile));
}

LayoutRow rowFromWidget(const QWidget* element, LayoutFields fields)
{
    LayoutRow r;
    // A null widget gives a row with every field Null.
    if (!element)
        return r;
    auto* label = qobject_cast<const QLabel*>(element);
    auto* box = qobject_cast<const QLineEdit*>(element);
    // Every value is read into a full row first; copyFrom then keeps only the fields asked for.
    LayoutRow all;
    all.top = ui::topOf(element);
    all.left = ui::leftOf(element);
    all.altezza = ui::heightOf(element);
    all.larghezza = ui::widthOf(element);
    // isHidden rather than isVisible, so a widget in a window not yet shown still reads as visible
    // unless it was hidden itself.
    all.visibile = !element->isHidden();
    if (label || box) {
        all.testo = label ? label->text() : box->text();
        all.nomeFont = element->font().family();
        all.dimFont = pointsOf(element);
        all.fontBold = element->font().bold();
        all.fontItalic = element->font().italic();
        all.coloreSfondo = backColourOf(element);
        all.coloreTesto = textColourOf(element);
        all.allineamento = alignmentOf(element);
        // The inverse of applyLayoutRow's opacity rule; a line edit always reads False.
        all.sfondoTestoTrasparente = label ? !label->autoFillBackground() : false;
    }
    r.copyFrom(all, fields);
    return r;
}

} // namespace layoutview
