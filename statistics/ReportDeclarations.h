#pragma once
// How the statistics window declares a database value to the report control: the name is the
// column's, the contents the value as text, the type code chosen one of three ways.
#include "platform/dao/Dao.h"
#include "platform/report/ReportData.h"

#include <QVariant>

namespace quevstat {

// While printing: by the column's database type. Integer, Long, Single and Double columns are
// numbers, Yes/No columns yes/no, Date/Time columns dates with the day serial as contents
// (12 March 2012 is "40980"); every other column (text, byte, currency...) is text. A Null value
// keeps its column's type with empty contents.
report::Declaration printDeclaration(const dao::FieldInfo& column, const QVariant& value);

// The designer's fields: by the value's own type. Whole and real numbers are numbers; a yes/no
// and a date are declared as text ("True"/"False", the day dd/mm/yyyy); Null is an empty text.
report::Declaration designerFieldDeclaration(const dao::FieldInfo& column, const QVariant& value);

// The designer's variables: by the value's own type. Numbers are numbers, yes/no is yes/no, a date
// is a date with the day serial (as when printing); Null is an empty text.
report::Declaration designerVariableDeclaration(const dao::FieldInfo& column, const QVariant& value);

} // namespace quevstat
