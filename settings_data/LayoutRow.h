#pragma once
// One row of a layout table and the whole table. A row's 16 fields each may hold Null, which the
// row keeps as an empty std::optional, so that a reader can tell a Null from a value and a row read
// and written back keeps every field as it was.
//
// Units as stored: positions and sizes in twips, font sizes in points, colours 0x00BBGGRR (a
// system colour 0x800000nn too), alignment 0 left, 1 right, 2 centre. Yes/No fields count as set
// only when they hold True (-1): False and Null both read as "not set" through isSet().
#include "settings_data/Generation.h"
#include "settings_data/Outcome.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace dao { class Database; class Recordset; struct DatabaseFile; }

namespace settings {

// The fields in the order of the table's columns.
enum class LayoutField {
    DescCampo, Top, Left, Testo, NomeFont, DimFont, FontBold, FontItalic, ColoreSfondo, ColoreTesto,
    Allineamento, Altezza, Larghezza, Visibile, PercorsoImmagine, SfondoTestoTrasparente,
};
inline constexpr int kLayoutFieldCount = 16;
// The column name as the shipped tables spell it ("DescCampo", "Top", ... "SfondoTestoTrasparente").
QString layoutFieldName(LayoutField field);

// A set of layout fields (which fields a writer writes, which a reader reads).
class LayoutFields {
public:
    constexpr LayoutFields() = default;
    constexpr LayoutFields(std::initializer_list<LayoutField> fields)
    {
        for (LayoutField f : fields)
            bits_ |= bit(f);
    }
    constexpr bool contains(LayoutField f) const { return bits_ & bit(f); }
    constexpr bool isEmpty() const { return bits_ == 0; }
    constexpr LayoutFields operator|(LayoutFields o) const { return fromBits(bits_ | o.bits_); }
    constexpr LayoutFields operator-(LayoutFields o) const { return fromBits(bits_ & ~o.bits_); }
    constexpr bool operator==(const LayoutFields&) const = default;
    int count() const;
    // In column order.
    std::vector<LayoutField> list() const;

private:
    static constexpr uint32_t bit(LayoutField f) { return uint32_t(1) << int(f); }
    static constexpr LayoutFields fromBits(uint32_t b)
    {
        LayoutFields s;
        s.bits_ = b;
        return s;
    }
    uint32_t bits_ = 0;
};

// Every field: what the layout copy and reset carry from row to row.
inline constexpr LayoutFields kAllLayoutFields{
    LayoutField::DescCampo, LayoutField::Top, LayoutField::Left, LayoutField::Testo, LayoutField::NomeFont,
    LayoutField::DimFont, LayoutField::FontBold, LayoutField::FontItalic, LayoutField::ColoreSfondo,
    LayoutField::ColoreTesto, LayoutField::Allineamento, LayoutField::Altezza, LayoutField::Larghezza,
    LayoutField::Visibile, LayoutField::PercorsoImmagine, LayoutField::SfondoTestoTrasparente};
// The 14 fields of a text element.
inline constexpr LayoutFields kTextFields{
    LayoutField::Top, LayoutField::Left, LayoutField::Testo, LayoutField::NomeFont, LayoutField::DimFont,
    LayoutField::FontBold, LayoutField::FontItalic, LayoutField::ColoreSfondo, LayoutField::ColoreTesto,
    LayoutField::Allineamento, LayoutField::Altezza, LayoutField::Larghezza, LayoutField::Visibile,
    LayoutField::SfondoTestoTrasparente};
// The 5 fields of a box (photo, slideshow, video ...).
inline constexpr LayoutFields kBoxFields{LayoutField::Top, LayoutField::Left, LayoutField::Altezza,
                                         LayoutField::Larghezza, LayoutField::Visibile};
// Position and visibility only (the weather and news boxes keep their own size).
inline constexpr LayoutFields kPlaceFields{LayoutField::Top, LayoutField::Left, LayoutField::Visibile};

struct LayoutRow {
    std::optional<QString> descCampo;
    std::optional<double> top;
    std::optional<double> left;
    std::optional<QString> testo;
    std::optional<QString> nomeFont;
    std::optional<double> dimFont;
    std::optional<bool> fontBold;
    std::optional<bool> fontItalic;
    std::optional<uint32_t> coloreSfondo;
    std::optional<uint32_t> coloreTesto;
    std::optional<int> allineamento;
    std::optional<double> altezza;
    std::optional<double> larghezza;
    std::optional<bool> visibile;
    std::optional<QString> percorsoImmagine;
    std::optional<bool> sfondoTestoTrasparente;

    // True only for a field that holds True; False and Null give false.
    static bool isSet(const std::optional<bool>& yesNo) { return yesNo.value_or(false); }
    // The field holds a value (not Null).
    bool has(LayoutField field) const;
    // Which of `among` hold Null.
    LayoutFields nulls(LayoutFields among = kAllLayoutFields) const;
    // Sets one field to Null.
    void clear(LayoutField field);
    // Copies the fields of `fields` from another row.
    void copyFrom(const LayoutRow& other, LayoutFields fields);

    bool operator==(const LayoutRow&) const = default;
};

// The row the recordset stands on. A field the table lacks reads as Null; a value that is not a
// number where a number belongs (a text typed with another tool) reads as Null too.
LayoutRow readLayoutRow(const dao::Recordset& rs);

// A whole layout table as read.
struct LayoutTableRead {
    Outcome outcome;              // Ok, TableMissing, TooFewRows, Refused or DatabaseError
    std::vector<LayoutRow> rows;  // Ok: exactly the generation's rows, in stored order; TooFewRows:
                                  // the rows the table holds
    QStringList missingFields;    // columns the table lacks (their values read as Null)
    bool ok() const { return outcome.ok(); }
    // The rows (0-based) where one of `among` holds Null.
    std::vector<int> rowsWithNulls(LayoutFields among = kAllLayoutFields) const;
};

// Reads the first generation.layoutRows rows of the table, in the order the file stores them. The
// table must be one of the layout tables ("LayoutBase", "Layout1".."Layout10", any case); rows past
// the generation's count are not read.
LayoutTableRead readLayoutTable(dao::Database& db, const QString& table, const Generation& generation);
LayoutTableRead readLayoutTable(const dao::DatabaseFile& file, const QString& table, const Generation& generation);

// Which fields of row `row` a write sets.
using LayoutFieldChoice = std::function<LayoutFields(int row)>;

// Writes `rows` (exactly generation.layoutRows of them) over the table's rows in stored order, each
// row only in the fields `fieldsOf(row)` names, in ONE transaction: either every row is written or,
// when anything fails (a locked file, a value a field cannot hold, a table too short), none is and
// the table keeps what it held. No row is added or deleted.
Outcome writeLayoutTable(dao::Database& db, const QString& table, const Generation& generation,
                         const std::vector<LayoutRow>& rows, const LayoutFieldChoice& fieldsOf);
Outcome writeLayoutTable(const dao::DatabaseFile& file, const QString& table, const Generation& generation,
                         const std::vector<LayoutRow>& rows, const LayoutFieldChoice& fieldsOf);

// Copies every field of every row, DescCampo included, from one table to another of the same
// database in one transaction (the layout library's copy; a reset copies from "LayoutBase").
Outcome copyLayoutTable(dao::Database& db, const QString& from, const QString& to, const Generation& generation);

} // namespace settings
