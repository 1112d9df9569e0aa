// Value conversions: date serials, the wall clock, field declarations, and the values a recordset
// reads and stores for each field type.
#include "platform/dao/Dao.h"
#include "platform/dao/DaoInternal.h"
#include "platform/dao/JetSql.h"

#include <QLocale>
#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace dao {

using detail::kSerialBase;

namespace {
// Beyond so many days either way of the base day no date exists (QDate ends some 780,000 million
// days away, QDateTime some 106,000 million): a serial past them names no day, and its day number
// is never cast.
constexpr double kSerialDays = 1e12;
} // namespace

double toDateSerial(const QDateTime& when)
{
    const double days = double(kSerialBase.daysTo(when.date()));
    const double frac = when.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the base day Jet keeps the time as a positive fraction of a negative day number.
    return days >= 0 ? days + frac : days - frac;
}

QDateTime fromDateSerial(double serial)
{
    // The whole part names the day, the fraction (taken as positive, also before the base day) the
    // time of that day, rounded to the second. A time that rounds up to midnight is the start of
    // the following calendar day, whatever the sign of the serial: -1.9999999 is 29 December
    // 23:59:59.99, so 30 December at 00:00, never a day further back. A serial that names no
    // instant a QDateTime holds (some 290 million years either way, infinite, not a number) gives
    // an invalid one, never a made-up day.
    const double days = std::trunc(serial);
    if (!(std::fabs(days) < kSerialDays))
        return QDateTime();
    qint64 secs = std::llround(std::fabs(serial - days) * 86400.0);
    QDate day = kSerialBase.addDays(qint64(days));
    if (secs >= 86400) {
        secs -= 86400;
        day = day.addDays(1);
    }
    return wallClock(day, QTime(0, 0).addSecs(int(secs)));
}

std::optional<QDateTime> fromDateSerialInRange(double serial)
{
    // Before the base day the fraction counts forwards from the day's midnight, so 1 January 100
    // runs from -657434 to just above -657435, and 31 December 9999 from 2958465 to just below
    // 2958466. Rounding to the second only moves forwards: the last half second of 31 December 9999
    // rounds to a day past the end, that of 31 December 99 stays before the start.
    if (!std::isfinite(serial) || serial <= -657435 || serial >= 2958466)
        return std::nullopt;
    QDateTime when = fromDateSerial(serial);
    if (when.date().year() > 9999)
        return std::nullopt;
    return when;
}

QDateTime wallClock(const QDate& day, const QTime& time)
{
    QDateTime local(day, time);
    if (local.isValid() || !day.isValid() || !time.isValid())
        return local;
    return QDateTime(day, time, Qt::UTC);
}

FieldInfo fieldInfoFromDeclaration(const QString& name, const QString& declaredType, bool isIntegerPrimaryKey)
{
    FieldInfo f;
    f.name = name;
    const QString decl = declaredType.trimmed().toUpper();
    const qsizetype paren = decl.indexOf(u'(');
    const QString base = (paren >= 0 ? decl.left(paren) : decl).trimmed().section(u' ', 0, 0);
    int size = 0;
    if (paren >= 0) {
        const qsizetype close = decl.indexOf(u')', paren);
        size = decl.mid(paren + 1, close < 0 ? -1 : close - paren - 1).section(u',', 0, 0).trimmed().toInt();
    }
    if (base == u"YESNO" || base == u"BIT" || base == u"BOOLEAN" || base == u"LOGICAL")
        f.type = FieldType::Boolean;
    else if (base == u"BYTE" || base == u"TINYINT")
        f.type = FieldType::Byte;
    else if (base == u"SHORT" || base == u"SMALLINT")
        f.type = FieldType::Integer;
    else if (base == u"LONG" || base == u"INT" || base == u"INTEGER" || base == u"COUNTER"
             || base == u"AUTOINCREMENT")
        f.type = FieldType::Long;
    else if (base == u"SINGLE" || base == u"REAL")
        f.type = FieldType::Single;
    else if (base == u"DOUBLE" || base == u"FLOAT" || base == u"NUMERIC" || base == u"DECIMAL")
        f.type = FieldType::Double;
    else if (base == u"CURRENCY" || base == u"MONEY")
        f.type = FieldType::Currency;
    else if (base == u"DATETIME" || base == u"DATE" || base == u"TIME" || base == u"TIMESTAMP")
        f.type = FieldType::Date;
    else if ((base == u"TEXT" || base == u"VARCHAR" || base == u"CHAR" || base == u"NVARCHAR") && size > 0) {
        f.type = FieldType::Text;
        f.size = size;
    } else if (base == u"BLOB" || base == u"BINARY" || base == u"VARBINARY" || base == u"LONGBINARY")
        f.type = FieldType::Binary;
    else
        f.type = FieldType::Memo;   // MEMO, LONGTEXT, TEXT without size, no declared type
    f.autoNumber = isIntegerPrimaryKey && f.type == FieldType::Long;
    return f;
}

namespace detail {

namespace {

bool isNumberType(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
    case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isDateType(const QVariant& v)
{
    return v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QTime;
}

QDateTime dateOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return wallClock(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QTime)
        return wallClock(kSerialBase, v.toTime());
    return v.toDateTime();
}

// A number written in a text: with "." as decimal point (how the programs write numbers), or in
// the Italian form with "," as decimal point; "&H" introduces a hexadecimal number.
bool parseNumber(const QString& text, double* out)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return false;
    bool ok = false;
    if (s.startsWith(QStringLiteral("&H"), Qt::CaseInsensitive)) {
        const qlonglong v = s.mid(2).toLongLong(&ok, 16);
        *out = double(v);
        return ok;
    }
    double v = QLocale::c().toDouble(s, &ok);
    if (!ok) {
        QLocale it(QLocale::Italian);
        v = it.toDouble(s, &ok);
    }
    if (!ok || std::isnan(v))
        return false;
    *out = v;
    return true;
}

int boolWord(const QString& text)   // -1 true, 0 false, 1 neither
{
    const QString s = text.trimmed().toLower();
    if (s == u"true" || s == u"yes" || s == u"on" || s == u"vero" || s == u"sì" || s == u"si")
        return -1;
    if (s == u"false" || s == u"no" || s == u"off" || s == u"falso")
        return 0;
    return 1;
}

QString numberText(const QVariant& v)
{
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    return QString::number(v.toLongLong());
}

double roundToSingle(double d)
{
    // The shortest decimal that gives back the same single-precision number: 0.1 stays 0.1.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, float(d));
    return std::strtod(std::string(buf, res.ptr).c_str(), nullptr);
}

// Reading a value stored in a whole-number field (Byte, Integer, Long) or in a Date field, one rule:
// a value is read as the field's kind of value when it names one, and as it is stored otherwise,
// never as a made-up number. So a whole number stored is read as it is, exactly (64 bits); a real
// number, or a text that reads as a number, as the nearest whole number, ties to even, when a
// whole number of 64 bits holds it (wholeNumberOf); a real beyond any such whole number (1e19,
// 1e300, an infinity) is read as the real number it is, a text as the text. A number in a Date
// field is a day serial, read as its day and time when a Date field holds that day, the years 100
// to 9999 (fromDateSerialInRange: the serials a write of a number stores), as the number otherwise
// (3000000, 2958466, -657435). The read checks no range: a value beyond the field's is read as it
// is, and writing it back raises the write's error (Overflow), as writing any value beyond the
// field's range does. The grid, the print and every recordset read through readAs.
//
// The whole number a real number stands for: the nearest, ties to even, when a 64-bit whole
// number holds it (-2^63 <= r < 2^63); nothing for any other number (beyond either end, infinite,
// not a number). The one conversion of a real into a whole number in this layer: any other cast
// of a real beyond that range into an integer is undefined.
std::optional<qint64> wholeNumberOf(double d)
{
    const double r = std::nearbyint(d);
    if (!(r >= -0x1p63 && r < 0x1p63))   // false for NaN too
        return std::nullopt;
    return qint64(r);
}

// A whole number as a recordset gives it: int within 32 bits, qlonglong beyond.
QVariant wholeValue(qint64 v)
{
    if (v >= INT_MIN && v <= INT_MAX)
        return int(v);
    return qlonglong(v);
}

[[noreturn]] void typeMismatch()
{
    throw Error(Error::TypeMismatch, QStringLiteral("Errore di conversione del tipo di dati."));
}

[[noreturn]] void overflow()
{
    throw Error(Error::Overflow, QStringLiteral("Overflow."));
}

// A date text in the stored form, as the general parser would read it; false for any other text.
bool storedDateOf(const QVariant& stored, QDateTime* out)
{
    if (stored.typeId() != QMetaType::QString)
        return false;
    const QString& s = *static_cast<const QString*>(stored.constData());
    int v[6];
    if (!storedDateParts(s.size(), [&s](qsizetype i) { return unsigned(s[i].unicode()); }, v))
        return false;
    *out = wallClock(QDate(v[0], v[1], v[2]), QTime(v[3], v[4], v[5]));
    return true;
}

} // namespace

QVariant readAs(const FieldInfo& field, const QVariant& stored)
{
    if (!stored.isValid())
        return {};
    const bool number = stored.typeId() == QMetaType::LongLong || stored.typeId() == QMetaType::Double;
    double d = 0;
    // A text is read as a number only for the fields that hold numbers: a table of texts and dates
    // (a call list of a million rows) does not pay for a number parse per value.
    const bool wantsNumber = field.type != FieldType::Text && field.type != FieldType::Memo
        && field.type != FieldType::Binary && field.type != FieldType::Date;
    const bool numeric = number ? (d = stored.toDouble(), true) : (wantsNumber && parseNumber(stored.toString(), &d));
    switch (field.type) {
    case FieldType::Boolean:
        if (numeric)
            return d != 0 ? -1 : 0;
        if (const int w = boolWord(stored.toString()); w != 1)
            return w;
        return stored;
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long: {
        // The rule above wholeNumberOf: exact, rounded, or as stored.
        if (stored.typeId() == QMetaType::LongLong)
            return wholeValue(stored.toLongLong());
        const std::optional<qint64> whole = numeric ? wholeNumberOf(d) : std::nullopt;
        return whole ? wholeValue(*whole) : stored;
    }
    case FieldType::Currency:
    case FieldType::Single:
    case FieldType::Double:
        return numeric ? QVariant(d) : stored;
    case FieldType::Date: {
        if (number) {   // a day serial: its day and time when a Date field holds that day, or the number
            const std::optional<QDateTime> when = fromDateSerialInRange(d);
            return when ? QVariant(*when) : stored;
        }
        QDateTime when;
        if (storedDateOf(stored, &when))   // the form this layer stores, read without the general parser
            return when;
        if (jet::detail::parseDateText(stored.toString(), false, &when))
            return when;
        when = QDateTime::fromString(stored.toString(), Qt::ISODateWithMs);
        if (!when.isValid() && when.date().isValid() && when.time().isValid())
            when = wallClock(when.date(), when.time());
        return when.isValid() ? QVariant(when) : stored;
    }
    case FieldType::Text:
    case FieldType::Memo:
        if (number)
            return numberText(stored);
        if (stored.typeId() == QMetaType::QByteArray)
            return QString::fromUtf8(stored.toByteArray());
        return stored.toString();
    case FieldType::Binary:
        return stored.typeId() == QMetaType::QByteArray ? stored : QVariant(stored.toString().toUtf8());
    }
    return stored;
}

QVariant storeAs(const FieldInfo& field, const QVariant& value, const QString& qualifiedName)
{
    if (!value.isValid() || value.typeId() == QMetaType::Nullptr)
        return {};
    const bool isText = value.typeId() == QMetaType::QString;

    // The number a value stands for, for the numeric and Yes/No fields.
    auto numberOf = [&]() -> double {
        if (value.typeId() == QMetaType::Bool)
            return value.toBool() ? -1 : 0;
        if (isNumberType(value))
            return value.toDouble();
        if (isDateType(value))
            return toDateSerial(dateOf(value));
        if (isText) {
            double d = 0;
            if (parseNumber(value.toString(), &d))
                return d;
            if (field.type == FieldType::Boolean)
                if (const int w = boolWord(value.toString()); w != 1)
                    return w;
        }
        typeMismatch();
    };
    auto whole = [&](qint64 lo, qint64 hi) -> QVariant {
        const std::optional<qint64> r = wholeNumberOf(numberOf());
        if (!r || *r < lo || *r > hi)
            overflow();
        return qlonglong(*r);
    };

    switch (field.type) {
    case FieldType::Boolean:
        return qlonglong(numberOf() != 0 ? -1 : 0);
    case FieldType::Byte:
        return whole(0, 255);
    case FieldType::Integer:
        return whole(-32768, 32767);
    case FieldType::Long:
        return whole(INT_MIN, INT_MAX);
    case FieldType::Currency: {
        const double d = numberOf();
        if (!std::isfinite(d) || std::fabs(d) > 922337203685477.5807)
            overflow();
        return std::nearbyint(d * 10000.0) / 10000.0;
    }
    case FieldType::Single: {
        const double d = numberOf();
        if (!std::isfinite(d) || std::fabs(d) > double(FLT_MAX))
            overflow();
        return roundToSingle(d);
    }
    case FieldType::Double: {
        const double d = numberOf();
        if (!std::isfinite(d))
            overflow();
        return d;
    }
    case FieldType::Date: {
        if (isDateType(value)) {
            const QDateTime when = dateOf(value);
            // A local date-time the clock skipped still names its day and time.
            if (!when.date().isValid() || !when.time().isValid())
                typeMismatch();
            return jet::storedDateText(when);
        }
        if (isText) {
            QDateTime when;
            if (jet::detail::parseDateText(value.toString(), false, &when))
                return jet::storedDateText(when);
            typeMismatch();
        }
        // A serial holds the years 100 to 9999.
        const std::optional<QDateTime> when = fromDateSerialInRange(numberOf());
        if (!when)
            overflow();
        return jet::storedDateText(*when);
    }
    case FieldType::Text:
    case FieldType::Memo: {
        QString text;
        if (isText)
            text = value.toString();
        else if (value.typeId() == QMetaType::Bool)
            text = value.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
        else if (isNumberType(value))
            text = numberText(value);
        else if (isDateType(value)) {
            const QDateTime when = dateOf(value);
            text = when.toString(QStringLiteral("dd/MM/yyyy"));
            if (when.time() != QTime(0, 0))
                text += when.toString(QStringLiteral(" hh:mm:ss"));
        } else if (value.typeId() == QMetaType::QByteArray)
            text = QString::fromUtf8(value.toByteArray());
        else if (value.canConvert<QString>())
            text = value.toString();
        else
            typeMismatch();
        if (field.type == FieldType::Text && field.size > 0 && text.size() > field.size)
            throw Error(Error::FieldTooSmall,
                        QStringLiteral("Il campo '%1' è troppo piccolo per contenere i dati che si desidera "
                                       "aggiungere (al massimo %2 caratteri).").arg(qualifiedName).arg(field.size));
        return text;
    }
    case FieldType::Binary:
        if (value.typeId() == QMetaType::QByteArray)
            return value;
        if (isText)
            return value.toString().toUtf8();
        typeMismatch();
    }
    typeMismatch();
}

QVariant storedForm(const QVariant& read)
{
    if (read.typeId() == QMetaType::QDateTime)
        return jet::storedDateText(read.toDateTime());
    return read;
}

} // namespace detail

namespace {

// The error the last conversion in SQL on this thread raised, until its statement's caller takes it.
thread_local std::optional<Error> pendingConversionError;

// The range of a whole-number field; none for any other.
std::optional<std::pair<qint64, qint64>> wholeRange(FieldType type)
{
    switch (type) {
    case FieldType::Byte: return std::pair<qint64, qint64>{0, 255};
    case FieldType::Integer: return std::pair<qint64, qint64>{-32768, 32767};
    case FieldType::Long: return std::pair<qint64, qint64>{INT_MIN, INT_MAX};
    default: return std::nullopt;
    }
}

bool fieldTypeOf(sqlite3_value* v, FieldType* type)
{
    if (sqlite3_value_type(v) != SQLITE_INTEGER)
        return false;
    const qint64 n = sqlite3_value_int64(v);
    if (n < qint64(FieldType::Boolean) || n > qint64(FieldType::Binary))
        return false;
    *type = FieldType(n);
    return true;
}

} // namespace

namespace detail {

void storedAsFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    FieldInfo from, into;
    if (argc != 6 || !fieldTypeOf(argv[1], &from.type) || !fieldTypeOf(argv[3], &into.type)) {
        sqlite3_result_error(ctx, "storedas: tipo di campo non valido", -1);
        return;
    }
    from.size = sqlite3_value_int(argv[2]);
    into.size = sqlite3_value_int(argv[4]);
    sqlite3_value* const value = argv[0];
    if (copiedAsStored(from, into, HeldValue(value))) {   // read once for the check
        sqlite3_result_value(ctx, value);
        return;
    }
    // A real number read from a whole-number field and written into one (minutes that another
    // program wrote so): read as the nearest whole number, ties to even (wholeNumberOf), and written
    // when the field holds it, as the general way below does, without its conversions; beyond the
    // field's range the general way raises the write's error.
    if (sqlite3_value_type(value) == SQLITE_FLOAT && wholeRange(from.type) && wholeRange(into.type)) {
        const std::optional<qint64> r = detail::wholeNumberOf(sqlite3_value_double(value));
        const auto [lo, hi] = *wholeRange(into.type);
        if (r && *r >= lo && *r <= hi) {
            sqlite3_result_int64(ctx, *r);
            return;
        }
    }
    try {
        // Only a Text field's message names the field.
        const QString name = into.type == FieldType::Text
            ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[5])), sqlite3_value_bytes(argv[5]))
            : QString();
        resultValue(ctx, storeAs(into, readAs(from, storedValue(value)), name));
    } catch (const Error& e) {
        pendingConversionError = e;
        const QByteArray text = e.description().toUtf8();
        sqlite3_result_error(ctx, text.constData(), int(text.size()));
    }
}

void forgetConversionError()
{
    pendingConversionError.reset();
}

std::optional<Error> takeConversionError()
{
    std::optional<Error> e = std::move(pendingConversionError);
    pendingConversionError.reset();
    return e;
}

} // namespace detail

} // namespace dao
