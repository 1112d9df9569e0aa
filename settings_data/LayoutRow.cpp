/*
 * Converts between the rows of a layout table and LayoutRow values, and reads and writes whole
 * layout tables. Each field's column name sits in kNames, indexed by LayoutField, and the switches
 * in valueFor and copyFrom tie each field to its member. A Null is an empty optional in LayoutRow
 * and an invalid QVariant on its way to the database. readLayoutTable takes the first layoutRows
 * records and notes any missing columns. writeLayoutTable edits the existing records in stored
 * order inside one transaction and never adds one, and copyLayoutTable runs a read and then a
 * write on one open database.
 */
#include "settings_data/LayoutRow.h"

#include "platform/dao/Dao.h"
#include "platform/dao/Transaction.h"
#include "settings_data/StoredValues.h"

#include <array>
#include <cmath>
#include <limits>

namespace settings {

namespace {

// The order must follow LayoutField's values, because layoutFieldName indexes this array by the
// field's value.
constexpr std::array<const char*, kLayoutFieldCount> kNames{
    "DescCampo", "Top", "Left", "Testo", "NomeFont", "DimFont", "FontBold", "FontItalic", "ColoreSfondo",
    "ColoreTesto", "Allineamento", "Altezza", "Larghezza", "Visibile", "PercorsoImmagine", "SfondoTestoTrasparente"};

std::optional<int> shortOf(const QVariant& v)
{
    // Allineamento is held as a 16-bit signed value, so the range passed to stored::whole is
    // -32768..32767.
    return stored::whole(v, -32768, 32767);
}

template <class T>
QVariant storedValue(const std::optional<T>& v)
{
    // An empty optional becomes an invalid QVariant; that is how a Null is written, and how has()
    // detects one.
    return v ? QVariant::fromValue(*v) : QVariant();
}

// The value a field of the row is written as.
QVariant valueFor(const LayoutRow& r, LayoutField f)
{
    switch (f) {
    case LayoutField::DescCampo: return storedValue(r.descCampo);
    case LayoutField::Top: return storedValue(r.top);
    case LayoutField::Left: return storedValue(r.left);
    case LayoutField::Testo: return storedValue(r.testo);
    case LayoutField::NomeFont: return storedValue(r.nomeFont);
    case LayoutField::DimFont: return storedValue(r.dimFont);
    case LayoutField::FontBold: return storedValue(r.fontBold);
    case LayoutField::FontItalic: return storedValue(r.fontItalic);
    // Colours go into a 32-bit signed field: a system colour 0x800000nn is stored as its negative.
    case LayoutField::ColoreSfondo: return r.coloreSfondo ? QVariant(qlonglong(int32_t(*r.coloreSfondo))) : QVariant();
    // The same cast applies to the text colour: 0x80000005 is written as -2147483643, while a
    // colour up to 0x7FFFFFFF is written unchanged.
    case LayoutField::ColoreTesto: return r.coloreTesto ? QVariant(qlonglong(int32_t(*r.coloreTesto))) : QVariant();
    case LayoutField::Allineamento: return storedValue(r.allineamento);
    case LayoutField::Altezza: return storedValue(r.altezza);
    case LayoutField::Larghezza: return storedValue(r.larghezza);
    case LayoutField::Visibile: return storedValue(r.visibile);
    case LayoutField::PercorsoImmagine: return storedValue(r.percorsoImmagine);
    case LayoutField::SfondoTestoTrasparente: return storedValue(r.sfondoTestoTrasparente);
    }
    // Reached only for a value outside the enumerators, which is then written as Null.
    return {};
}

bool isLayoutTable(const QString& table, Outcome* refused)
{
    // Names are matched without regard to case against LayoutBase and Layout1..Layout10, so no
    // other table can be read or written through these functions.
    if (isLayoutTableName(table))
        return true;
    *refused = Outcome::failure(Outcome::Kind::Refused, QStringLiteral("Tabella di layout sconosciuta: %1").arg(table));
    return false;
}

QString tooFewRowsText(const QString& table, int found, int wanted)
{
    return QStringLiteral("Layout %1 danneggiato: %2 righe su %3").arg(table).arg(found).arg(wanted);
}

} // namespace

QString layoutFieldName(LayoutField field)
{
    return QString::fromLatin1(kNames[size_t(field)]);
}

int LayoutFields::count() const
{
    // Counts by building the list, in one pass over all kLayoutFieldCount fields.
    return int(list().size());
}

std::vector<LayoutField> LayoutFields::list() const
{
    std::vector<LayoutField> out;
    // Fields come out in LayoutField order, which is also the order writeLayoutTable sets them in.
    for (int i = 0; i < kLayoutFieldCount; ++i)
        if (contains(LayoutField(i)))
            out.push_back(LayoutField(i));
    return out;
}

bool LayoutRow::has(LayoutField field) const
{
    // A field counts as present when the value it would be written as is not Null, so a colour of
    // 0 is present.
    return valueFor(*this, field).isValid();
}

LayoutFields LayoutRow::nulls(LayoutFields among) const
{
    LayoutFields out;
    for (LayoutField f : among.list())
        if (!has(f))
            out = out | LayoutFields{f};
    return out;
}

void LayoutRow::clear(LayoutField field)
{
    // Copying the one field from a default-constructed row resets it to whatever a default
    // LayoutRow holds.
    LayoutRow empty;
    copyFrom(empty, {field});
}

void LayoutRow::copyFrom(const LayoutRow& o, LayoutFields fields)
{
    for (LayoutField f : fields.list()) {
        switch (f) {
        case LayoutField::DescCampo: descCampo = o.descCampo; break;
        case LayoutField::Top: top = o.top; break;
        case LayoutField::Left: left = o.left; break;
        case LayoutField::Testo: testo = o.testo; break;
        case LayoutField::NomeFont: nomeFont = o.nomeFont; break;
        case LayoutField::DimFont: dimFont = o.dimFont; break;
        case LayoutField::FontBold: fontBold = o.fontBold; break;
        case LayoutField::FontItalic: fontItalic = o.fontItalic; break;
        case LayoutField::ColoreSfondo: coloreSfondo = o.coloreSfondo; break;
        case LayoutField::ColoreTesto: coloreTesto = o.coloreTesto; break;
        case LayoutField::Allineamento: allineamento = o.allineamento; break;
        case LayoutField::Altezza: altezza = o.altezza; break;
        case LayoutField::Larghezza: larghezza = o.larghezza; break;
        case LayoutField::Visibile: visibile = o.visibile; break;
        case LayoutField::PercorsoImmagine: percorsoImmagine = o.percorsoImmagine; break;
        case LayoutField::SfondoTestoTrasparente: sfondoTestoTrasparente = o.sfondoTestoTrasparente; break;
        }
    }
}

LayoutRow readLayoutRow(const dao::Recordset& rs)
{
    // A column the table lacks reads as Null instead of failing, so such a table still loads;
    // readLayoutTable lists those columns in missingFields.
    auto v = [&rs](LayoutField f) {
        const int i = rs.fieldIndex(layoutFieldName(f));
        return i < 0 ? QVariant() : rs.value(i);
    };
    LayoutRow r;
    r.descCampo = stored::text(v(LayoutField::DescCampo));
    r.top = stored::number(v(LayoutField::Top));
    r.left = stored::number(v(LayoutField::Left));
    r.testo = stored::text(v(LayoutField::Testo));
    r.nomeFont = stored::text(v(LayoutField::NomeFont));
    r.dimFont = stored::number(v(LayoutField::DimFont));
    r.fontBold = stored::yesNo(v(LayoutField::FontBold));
    r.fontItalic = stored::yesNo(v(LayoutField::FontItalic));
    r.coloreSfondo = stored::colour(v(LayoutField::ColoreSfondo));
    r.coloreTesto = stored::colour(v(LayoutField::ColoreTesto));
    // Allineamento is the only field that goes through the 16-bit range check.
    r.allineamento = shortOf(v(LayoutField::Allineamento));
    r.altezza = stored::number(v(LayoutField::Altezza));
    r.larghezza = stored::number(v(LayoutField::Larghezza));
    r.visibile = stored::yesNo(v(LayoutField::Visibile));
    r.percorsoImmagine = stored::text(v(LayoutField::PercorsoImmagine));
    r.sfondoTestoTrasparente = stored::yesNo(v(LayoutField::SfondoTestoTrasparente));
    return r;
}

std::vector<int> LayoutTableRead::rowsWithNulls(LayoutFields among) const
{
    std::vector<int> out;
    for (size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].nulls(among).isEmpty())
            out.push_back(int(i));
    return out;
}

LayoutTableRead readLayoutTable(dao::Database& db, const QString& table, const Generation& generation)
{
    LayoutTableRead out;
    // An unknown table name gives Refused before the database is touched.
    if (!isLayoutTable(table, &out.outcome))
        return out;
    try {
        auto rs = db.openRecordset(table);
        for (int i = 0; i < kLayoutFieldCount; ++i)
            if (!rs->hasField(layoutFieldName(LayoutField(i))))
                out.missingFields << layoutFieldName(LayoutField(i));
        // Records beyond layoutRows are ignored: a generation 2 read of an 88-record table keeps
        // the first 50.
        for (; !rs->eof() && int(out.rows.size()) < generation.layoutRows; rs->moveNext())
            out.rows.push_back(readLayoutRow(*rs));
    } catch (const dao::Error& e) {
        out.outcome = Outcome::fromError(e);
        return out;
    }
    // A short table still returns the rows it has, with outcome TooFewRows; for example, 40
    // records in generation 2 report 40 out of 50.
    if (int(out.rows.size()) < generation.layoutRows)
        out.outcome = Outcome::failure(Outcome::Kind::TooFewRows,
                                       tooFewRowsText(table, int(out.rows.size()), generation.layoutRows));
    return out;
}

LayoutTableRead readLayoutTable(const dao::DatabaseFile& file, const QString& table, const Generation& generation)
{
    return stored::onFile<LayoutTableRead>(file,
                                           [&](dao::Database& db) { return readLayoutTable(db, table, generation); });
}

Outcome writeLayoutTable(dao::Database& db, const QString& table, const Generation& generation,
                         const std::vector<LayoutRow>& rows, const LayoutFieldChoice& fieldsOf)
{
    Outcome refused;
    if (!isLayoutTable(table, &refused))
        return refused;
    // The caller must pass exactly one row per table row; any other count is Refused before the
    // table is opened.
    if (int(rows.size()) != generation.layoutRows)
        return Outcome::failure(Outcome::Kind::Refused,
                                QStringLiteral("Layout %1: %2 righe da scrivere invece di %3")
                                    .arg(table).arg(rows.size()).arg(generation.layoutRows));
    try {
        dao::Transaction tx(db);
        auto rs = db.openRecordset(table);
        // Nothing has been edited yet when this returns, and the count covers every record the
        // loop below moves to.
        if (rs->recordCount() < generation.layoutRows)
            return Outcome::failure(Outcome::Kind::TooFewRows,
                                    tooFewRowsText(table, rs->recordCount(), generation.layoutRows));
        // Matching is by stored order: rows[i] goes onto the i-th record.
        rs->moveFirst();
        for (int row = 0; row < generation.layoutRows; ++row, rs->moveNext()) {
            // Without a chooser every field is written; a chooser that returns an empty set leaves
            // that record untouched, without even an edit.
            const LayoutFields fields = fieldsOf ? fieldsOf(row) : kAllLayoutFields;
            if (fields.isEmpty())
                continue;
            rs->edit();
            for (LayoutField f : fields.list())
                rs->setValue(layoutFieldName(f), valueFor(rows[size_t(row)], f));
            rs->update();
        }
        // The commit comes only after every record is updated; a dao::Error on any record reaches
        // the catch first.
        tx.commit();
    } catch (const dao::Error& e) {
        return Outcome::fromError(e);   // the transaction rolled back: the table is as it was
    }
    return {};
}

Outcome writeLayoutTable(const dao::DatabaseFile& file, const QString& table, const Generation& generation,
                         const std::vector<LayoutRow>& rows, const LayoutFieldChoice& fieldsOf)
{
    return stored::onFile<Outcome>(
        file, [&](dao::Database& db) { return writeLayoutTable(db, table, generation, rows, fieldsOf); });
}

Outcome copyLayoutTable(dao::Database& db, const QString& from, const QString& to, const Generation& generation)
{
    const LayoutTableRead source = readLayoutTable(db, from, generation);
    if (!source.ok())
        return source.outcome;
    // The source read must succeed with the full layoutRows before anything is written. The target
    // then receives every field of every row, Nulls included.
    return writeLayoutTable(db, to, generation, source.rows, [](int) { return kAllLayoutFields; });
}

} // namespace settings
