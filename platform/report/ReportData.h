#pragma once
// What a program hands the report layer: named values, each with its contents as text and a type
// code, declared as fields (one set per record) or variables (for the designer).
#include <QString>
#include <cstdint>
#include <vector>

namespace report {

// Type codes of a declaration.
enum TypeCode : int32_t {
    TypeText = 0x10000000,     // 268435456
    TypeNumber = 0x08000000,   // 134217728: contents a number written with "." as decimal point
    TypeYesNo = 0x02000000,    // 33554432: contents "True"/"False" (or a number, non-zero = yes)
    TypeDate = 0x04000002,     // 67108866: contents the day serial (days since 30 December 1899)
};

struct Declaration {
    QString name;
    QString contents;
    int32_t type = TypeText;
};

// One record: the fields declared for it, in declaration order.
using Record = std::vector<Declaration>;

// The declaration of `name` (without regard to case), nullptr when there is none.
const Declaration* find(const std::vector<Declaration>& declarations, const QString& name);

// The contents as a reader expects to see it: a date as dd/mm/yyyy (the day the database stores for
// the serial; a serial outside the years 100 to 9999 as it stands), a number in the Italian form
// ("5,5"), a yes/no as "Sì" or "No", a text as it stands; empty contents stay empty.
QString displayText(const Declaration& d);

// Replaces every "{Name}" in `text` with the display text of the declaration of that name
// (fields first, then variables); a name declared in neither stays as written.
QString expandPlaceholders(const QString& text, const std::vector<Declaration>& fields,
                           const std::vector<Declaration>& variables = {});

} // namespace report
