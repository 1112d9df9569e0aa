/*
 * Turns one database value into a report declaration (a name, the contents as text and a type
 * code) in three ways. The ways differ in what chooses the type: the column's type when printing,
 * the value's own type for the designer. The helpers in the anonymous namespace do the text
 * conversion all three share: numbers in their shortest form, yes/no as "True"/"False", and dates
 * either as a day serial or as dd/MM/yyyy, with a time added only when it is not midnight.
 */
#include "statistics/ReportDeclarations.h"

#include <QDateTime>
#include <QLocale>

namespace quevstat {

namespace {

bool isNumberColumn(dao::FieldType t)
{
    return t == dao::FieldType::Integer || t == dao::FieldType::Long || t == dao::FieldType::Single
        || t == dao::FieldType::Double;
}

bool isNumberValue(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString numberText(const QVariant& v)
{
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    return QString::number(v.toLongLong());
}

QString yesNoText(const QVariant& v)
{
    // Any non-zero value is "True", so -1 and 1 both read as yes.
    return v.toDouble() != 0 ? QStringLiteral("True") : QStringLiteral("False");
}

QString serialText(const QVariant& v)
{
    // Up to 15 significant digits: a whole serial prints without decimals, for example "40980",
    // and a fractional one keeps its fraction.
    return QString::number(dao::toDateSerial(v.toDateTime()), 'g', 15);
}

QString dayText(const QVariant& v)
{
    const QDateTime when = v.toDateTime();
    QString t = when.toString(QStringLiteral("dd/MM/yyyy"));
    // The time is added only when it is not midnight: 12/03/2012 00:00 gives "12/03/2012", and
    // 14:30 that day gives "12/03/2012 14:30:00".
    if (when.time() != QTime(0, 0))
        t += when.toString(QStringLiteral(" hh:mm:ss"));
    return t;
}

QString plainText(const QVariant& v)
{
    // Bytes are read as UTF-8 text.
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    if (v.typeId() == QMetaType::QDateTime)
        return dayText(v);
    if (isNumberValue(v))
        return numberText(v);
    return v.toString();
}

} // namespace

report::Declaration printDeclaration(const dao::FieldInfo& column, const QVariant& value)
{
    report::Declaration d{column.name, {}, report::TypeText};
    // A Null value reaches this function as an invalid QVariant.
    const bool null = !value.isValid();
    if (isNumberColumn(column.type)) {
        d.type = report::TypeNumber;
        if (!null)
            d.contents = numberText(value);
    } else if (column.type == dao::FieldType::Boolean) {
        d.type = report::TypeYesNo;
        if (!null)
            d.contents = yesNoText(value);
    } else if (column.type == dao::FieldType::Date) {
        d.type = report::TypeDate;
        if (!null)
            d.contents = value.typeId() == QMetaType::QDateTime ? serialText(value) : value.toString();
    } else if (!null) {
        d.contents = plainText(value);
    }
    return d;
}

report::Declaration designerFieldDeclaration(const dao::FieldInfo& column, const QVariant& value)
{
    report::Declaration d{column.name, {}, report::TypeText};
    if (!value.isValid())
        return d;
    // Checking Boolean first keeps a yes/no stored as a whole number from being declared a number;
    // it stays text here.
    if (column.type == dao::FieldType::Boolean)
        d.contents = yesNoText(value);
    else if (isNumberValue(value)) {
        d.type = report::TypeNumber;
        d.contents = numberText(value);
    } else
        d.contents = plainText(value);
    return d;
}

report::Declaration designerVariableDeclaration(const dao::FieldInfo& column, const QVariant& value)
{
    report::Declaration d{column.name, {}, report::TypeText};
    if (!value.isValid())
        return d;
    if (column.type == dao::FieldType::Boolean) {
        d.type = report::TypeYesNo;
        d.contents = yesNoText(value);
    } else if (value.typeId() == QMetaType::QDateTime) {
        d.type = report::TypeDate;
        d.contents = serialText(value);
    } else if (isNumberValue(value)) {
        d.type = report::TypeNumber;
        d.contents = numberText(value);
    } else
        d.contents = plainText(value);
    return d;
}

} // namespace quevstat
