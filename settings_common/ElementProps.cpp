/*
 * Translates between one layout row and an element's properties, one field at a time.
 * readLayoutField applies one optional column of the row to the properties, and writeLayoutField
 * sets one column from them. layoutRowOf builds a row holding only the listed fields. Both
 * switches name the same fields, so a new field needs a case in each.
 */
#include "settings_common/ElementProps.h"

namespace settings_common {

using settings::LayoutField;
using settings::LayoutRow;

void readLayoutField(ElementProps& p, const LayoutRow& r, LayoutField field)
{
    switch (field) {
    case LayoutField::DescCampo: break;
    // A Null position or size keeps what the property already held; float() narrows the row's
    // value.
    case LayoutField::Top: p.Top = float(r.top.value_or(p.Top)); break;
    case LayoutField::Left: p.Left = float(r.left.value_or(p.Left)); break;
    // Unlike the numbers, a Null caption or picture path clears the property to the empty text
    // instead of keeping it.
    case LayoutField::Testo: p.Caption = r.testo.value_or(QString()); break;
    case LayoutField::NomeFont: p.FontName = r.nomeFont.value_or(p.FontName); break;
    case LayoutField::DimFont: p.FontSize = float(r.dimFont.value_or(p.FontSize)); break;
    case LayoutField::FontBold: p.FontBold = LayoutRow::isSet(r.fontBold); break;
    case LayoutField::FontItalic: p.FontItalic = LayoutRow::isSet(r.fontItalic); break;
    case LayoutField::ColoreSfondo: p.BackColor = r.coloreSfondo.value_or(p.BackColor); break;
    case LayoutField::ColoreTesto: p.ForeColor = r.coloreTesto.value_or(p.ForeColor); break;
    case LayoutField::Allineamento:
        // A Null, or a value such as -1 or 3, leaves the alignment as it was.
        if (r.allineamento && *r.allineamento >= 0 && *r.allineamento <= 2)
            p.Alignment = int16_t(*r.allineamento);
        break;
    case LayoutField::Altezza: p.Height = float(r.altezza.value_or(p.Height)); break;
    case LayoutField::Larghezza: p.Width = float(r.larghezza.value_or(p.Width)); break;
    case LayoutField::Visibile: p.Visible = LayoutRow::isSet(r.visibile); break;
    case LayoutField::PercorsoImmagine: p.Picture = r.percorsoImmagine.value_or(QString()); break;
    // The flag is stored inverted: set means transparent (BackStyle 0). Unset or Null gives 1,
    // opaque.
    case LayoutField::SfondoTestoTrasparente: p.BackStyle = LayoutRow::isSet(r.sfondoTestoTrasparente) ? 0 : 1; break;
    }
}

void writeLayoutField(LayoutRow& r, const ElementProps& p, LayoutField field)
{
    switch (field) {
    case LayoutField::DescCampo: break;
    case LayoutField::Top: r.top = p.Top; break;
    case LayoutField::Left: r.left = p.Left; break;
    case LayoutField::Testo: r.testo = p.Caption; break;
    case LayoutField::NomeFont: r.nomeFont = p.FontName; break;
    case LayoutField::DimFont: r.dimFont = p.FontSize; break;
    case LayoutField::FontBold: r.fontBold = p.FontBold; break;
    case LayoutField::FontItalic: r.fontItalic = p.FontItalic; break;
    case LayoutField::ColoreSfondo: r.coloreSfondo = p.BackColor; break;
    case LayoutField::ColoreTesto: r.coloreTesto = p.ForeColor; break;
    case LayoutField::Allineamento: r.allineamento = p.Alignment; break;
    case LayoutField::Altezza: r.altezza = p.Height; break;
    case LayoutField::Larghezza: r.larghezza = p.Width; break;
    case LayoutField::Visibile: r.visibile = p.Visible; break;
    case LayoutField::PercorsoImmagine: r.percorsoImmagine = p.Picture; break;
    // Only BackStyle 0 writes True. Any other value writes False, so a row written from BackStyle
    // 5 reads back as 1.
    case LayoutField::SfondoTestoTrasparente: r.sfondoTestoTrasparente = p.BackStyle == 0; break;
    }
}

LayoutRow layoutRowOf(const ElementProps& props, settings::LayoutFields fields)
{
    // Fields not in the list are left as a default row holds them.
    LayoutRow row;
    for (LayoutField f : fields.list())
        writeLayoutField(row, props, f);
    return row;
}

} // namespace settings_common
