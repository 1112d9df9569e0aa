// Errors, value conversions and the database connection.
#include "platform/dao/Dao.h"
#include "platform/dao/DaoInternal.h"
#include "platform/dao/JetSql.h"
#include "platform/files/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <charconv>
#include <cfloat>
#include <cmath>

#include <mutex>
#include <unordered_set>

#include <sys/stat.h>

namespace dao {

Error::Error(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description)
{
}

namespace {
const QDate kSerialBase(1899, 12, 30);
}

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
    // 23:59:59.99, so 30 December at 00:00, never a day further back.
    const double days = std::trunc(serial);
    qint64 secs = std::llround(std::fabs(serial - days) * 86400.0);
    QDate day = kSerialBase.addDays(qint64(days));
    if (secs >= 86400) {
        secs -= 86400;
        day = day.addDays(1);
    }
    return wallClock(day, QTime(0, 0).addSecs(int(secs)));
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

QString fileNotFoundText(const QString& path)
{
    return QStringLiteral("Impossibile trovare il file '%1'.").arg(path);
}

namespace {
const QString kNotAFile = QStringLiteral(", non un file di database.");
const QString kIsA = QStringLiteral("': è ");
}  // namespace

// The text of FileNotFound for a path that exists and is no regular file (a link is followed).
QString notAFileText(const QString& path, const QString& resolved)
{
    struct stat st;
    QString kind = QStringLiteral("un file speciale");
    if (::stat(QFile::encodeName(resolved).constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            kind = QStringLiteral("una cartella");
        else if (S_ISFIFO(st.st_mode))
            kind = QStringLiteral("una pipe (FIFO)");
        else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
            kind = QStringLiteral("un dispositivo");
        else if (S_ISSOCK(st.st_mode))
            kind = QStringLiteral("un socket");
    }
    return QStringLiteral("Impossibile aprire il file '%1").arg(path) + kIsA + kind + kNotAFile;
}

} // namespace detail

QString notAFileKind(const Error& error)
{
    const QString d = error.description();
    if (error.number() != Error::FileNotFound || !d.endsWith(detail::kNotAFile))
        return {};
    const qsizetype at = d.lastIndexOf(detail::kIsA);
    if (at < 0)
        return {};
    const qsizetype from = at + detail::kIsA.size();
    return d.mid(from, d.size() - detail::kNotAFile.size() - from);
}

namespace detail {

QString tableNotFoundText(const QString& name)
{
    return QStringLiteral("Impossibile trovare la tabella o la query '%1'. "
                          "Verificare che esista e che il nome sia stato digitato correttamente.").arg(name);
}

QString itemNotFoundText() { return QStringLiteral("Elemento non trovato in questo insieme."); }
QString noCurrentRecordText() { return QStringLiteral("Nessun record corrente."); }

namespace {
QString afterColon(const QString& message)
{
    const qsizetype at = message.indexOf(QStringLiteral(": "));
    return at < 0 ? message : message.mid(at + 2).trimmed();
}
} // namespace

void raiseSqlite(sqlite3* db, int rc, const QString& what)
{
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw Error(Error::Locked,
                    QStringLiteral("Impossibile aggiornare. Il database è attualmente bloccato da un altro programma."));
    case SQLITE_CONSTRAINT:
        if (rc == SQLITE_CONSTRAINT_NOTNULL)
            throw Error(Error::FieldRequired,
                        QStringLiteral("Il campo '%1' non può contenere un valore Null.").arg(afterColon(message)));
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY || rc == SQLITE_CONSTRAINT_ROWID
            || (rc == SQLITE_CONSTRAINT_TRIGGER && message == QString::fromUtf8(kDuplicateMarker)))
            throw Error(Error::DuplicateValue,
                        QStringLiteral("Le modifiche richieste alla tabella non sono state eseguite perché "
                                       "creerebbero valori duplicati nell'indice o nella chiave primaria."));
        throw Error(Error::ValidationRule,
                    QStringLiteral("Uno o più valori non sono consentiti dalla regola di convalida."));
    case SQLITE_NOTADB:
        throw Error(Error::CannotOpen, QStringLiteral("Formato di database non riconosciuto ('%1').").arg(what));
    case SQLITE_CORRUPT:
        throw Error(Error::CannotOpen, QStringLiteral("Il database '%1' è danneggiato.").arg(what));
    case SQLITE_READONLY:
        throw Error(Error::NotUpdatable,
                    QStringLiteral("Impossibile aggiornare. Il database o l'oggetto è di sola lettura."));
    case SQLITE_MISMATCH:
        throw Error(Error::TypeMismatch, QStringLiteral("Errore di conversione del tipo di dati."));
    case SQLITE_ERROR:
        if (message.startsWith(QStringLiteral("no such table:")))
            throw Error(Error::TableNotFound, tableNotFoundText(afterColon(message)));
        if (message.startsWith(QStringLiteral("no such column:")))
            throw Error(Error::ItemNotFound,
                        QStringLiteral("Impossibile trovare il campo '%1'.").arg(afterColon(message)));
        throw Error(Error::SyntaxError,
                    QStringLiteral("Errore di sintassi nell'espressione della query '%1'.").arg(what));
    default:
        throw Error(Error::IoError, QStringLiteral("Errore del disco o della rete (%1).").arg(message));
    }
}

Statement::Statement(sqlite3* db, const QString& sql, const QString& what) : db_(db), what_(what)
{
    const void* tail = nullptr;
    const int rc = sqlite3_prepare16_v2(db, sql.utf16(), int(sql.size() * sizeof(char16_t)), &stmt_, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        raiseSqlite(db, rc, what);
    }
    // The translation writes one statement; anything after it would be a second one.
    const auto* rest = static_cast<const char16_t*>(tail);
    const auto* end = reinterpret_cast<const char16_t*>(sql.utf16()) + sql.size();
    if (stmt_ == nullptr || (rest && !QStringView(rest, end).trimmed().isEmpty())) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw Error(Error::SyntaxError,
                    QStringLiteral("Errore di sintassi nell'espressione della query '%1'.").arg(what));
    }
}

Statement::~Statement()
{
    sqlite3_finalize(stmt_);
}

void Statement::bind(const QVariantList& params)
{
    if (params.size() != sqlite3_bind_parameter_count(stmt_))
        throw Error(Error::SyntaxError,
                    QStringLiteral("Errore di sintassi nell'espressione della query '%1'.").arg(what_));
    for (qsizetype k = 0; k < params.size(); ++k)
        bindValue(stmt_, int(k + 1), params[k]);
}

bool Statement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    raiseSqlite(db_, sqlite3_extended_errcode(db_), what_);
}

WriteTransaction::WriteTransaction(sqlite3* db) : db_(db)
{
    // Inside a transaction the caller opened (dao::Transaction), the write is a savepoint of it:
    // undone alone when it fails, kept only when the whole transaction commits. That transaction
    // made the unique rules before it began.
    nested_ = !sqlite3_get_autocommit(db);
    if (!nested_)
        ensureJetRules(db);
    const int rc = sqlite3_exec(db, nested_ ? "SAVEPOINT dao_write" : "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        raiseSqlite(db, sqlite3_extended_errcode(db), QStringLiteral("BEGIN"));
    open_ = true;
}

WriteTransaction::~WriteTransaction()
{
    if (!open_ || sqlite3_get_autocommit(db_))
        return;
    if (nested_) {
        sqlite3_exec(db_, "ROLLBACK TO dao_write", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "RELEASE dao_write", nullptr, nullptr, nullptr);
    } else {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void WriteTransaction::commit()
{
    const int rc = sqlite3_exec(db_, nested_ ? "RELEASE dao_write" : "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        raiseSqlite(db_, sqlite3_extended_errcode(db_), QStringLiteral("COMMIT"));
    open_ = false;
}

void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    if (!value.isValid() || value.typeId() == QMetaType::Nullptr) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        sqlite3_bind_int64(stmt, index, value.toBool() ? -1 : 0);
        return;
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        return;
    case QMetaType::Double: case QMetaType::Float:
        sqlite3_bind_double(stmt, index, value.toDouble());
        return;
    case QMetaType::QDateTime:
        bindValue(stmt, index, jet::storedDateText(value.toDateTime()));
        return;
    case QMetaType::QDate:
        bindValue(stmt, index, jet::storedDateText(wallClock(value.toDate(), QTime(0, 0))));
        return;
    case QMetaType::QTime:
        bindValue(stmt, index, jet::storedDateText(wallClock(kSerialBase, value.toTime())));
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob64(stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QString text = value.toString();
        sqlite3_bind_text16(stmt, index, text.utf16(), int(text.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
        return;
    }
    }
}

QVariant columnValue(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, column);
    case SQLITE_TEXT: {
        const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(stmt, column));
        return QString::fromUtf16(text, sqlite3_column_bytes16(stmt, column) / 2);
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, column));
        return QByteArray(data, sqlite3_column_bytes(stmt, column));
    }
    default:
        return {};
    }
}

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

[[noreturn]] void typeMismatch()
{
    throw Error(Error::TypeMismatch, QStringLiteral("Errore di conversione del tipo di dati."));
}

[[noreturn]] void overflow()
{
    throw Error(Error::Overflow, QStringLiteral("Overflow."));
}

// A date text in the stored form "yyyy-MM-dd hh:mm:ss" (jet::storedDateText), as the general
// parser would read it; false for any other text.
bool storedDateOf(const QVariant& stored, QDateTime* out)
{
    if (stored.typeId() != QMetaType::QString)
        return false;
    const QString& s = *static_cast<const QString*>(stored.constData());
    if (s.size() != 19 || s[4] != u'-' || s[7] != u'-' || s[10] != u' ' || s[13] != u':' || s[16] != u':')
        return false;
    int v[6];
    const int at[6] = {0, 5, 8, 11, 14, 17};
    const int len[6] = {4, 2, 2, 2, 2, 2};
    for (int k = 0; k < 6; ++k) {
        int n = 0;
        for (int i = at[k]; i < at[k] + len[k]; ++i) {
            const char16_t c = s[i].unicode();
            if (c < u'0' || c > u'9')
                return false;
            n = n * 10 + (c - u'0');
        }
        v[k] = n;
    }
    const QDate date(v[0], v[1], v[2]);
    const QTime time(v[3], v[4], v[5]);
    if (v[0] < 100 || !date.isValid() || !time.isValid())
        return false;
    *out = wallClock(date, time);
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
        if (!numeric)
            return stored;
        const double r = std::nearbyint(d);
        if (r >= INT_MIN && r <= INT_MAX)
            return int(r);
        return qlonglong(r);
    }
    case FieldType::Currency:
    case FieldType::Single:
    case FieldType::Double:
        return numeric ? QVariant(d) : stored;
    case FieldType::Date: {
        if (number)
            return fromDateSerial(d);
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
    auto whole = [&](double lo, double hi) -> QVariant {
        const double d = numberOf();
        if (!std::isfinite(d))
            overflow();
        const double r = std::nearbyint(d);
        if (r < lo || r > hi)
            overflow();
        return qlonglong(r);
    };

    switch (field.type) {
    case FieldType::Boolean:
        return qlonglong(numberOf() != 0 ? -1 : 0);
    case FieldType::Byte:
        return whole(0, 255);
    case FieldType::Integer:
        return whole(-32768, 32767);
    case FieldType::Long:
        return whole(-2147483648.0, 2147483647.0);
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
        const double d = numberOf();
        if (!std::isfinite(d) || d < -657434 || d > 2958465)   // years 100 .. 9999
            overflow();
        return jet::storedDateText(fromDateSerial(d));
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

// ---- Database ----

namespace {

using detail::quoteName;

// The existing file whose name matches `path` without regard to case; names written the Windows
// way, with a backslash, are tried with "/" as well.
QString resolveCaseInsensitive(const QString& path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const QString resolved = files::resolveCase(path);
    if (QFileInfo::exists(resolved) || !path.contains(u'\\'))
        return resolved;
    return files::resolveCase(QString(path).replace(u'\\', u'/'));
}

int collateJet(void*, int n1, const void* a, int n2, const void* b)
{
    return jet::collationCompare(QStringView(static_cast<const char16_t*>(a), n1 / 2),
                                 QStringView(static_cast<const char16_t*>(b), n2 / 2));
}

void jetlikeFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(argv[0]));
    const int textBytes = sqlite3_value_bytes16(argv[0]);
    const QStringView textView(text, textBytes / 2);
    void* compiled = sqlite3_get_auxdata(ctx, 1);
    const bool fresh = compiled == nullptr;
    if (fresh) {
        const auto* pattern = static_cast<const char16_t*>(sqlite3_value_text16(argv[1]));
        compiled = jet::detail::compileLikePattern(
            QString::fromUtf16(pattern, sqlite3_value_bytes16(argv[1]) / 2));
    }
    const bool match = jet::detail::matchLikePattern(compiled, textView);
    if (fresh)   // SQLite keeps it for the next rows of the statement, or frees it at once
        sqlite3_set_auxdata(ctx, 1, compiled, &jet::detail::freeLikePattern);
    sqlite3_result_int(ctx, match ? 1 : 0);
}

// UCASE / LCASE (SQLite's upper and lower) for every letter, not only for A..Z: "Città" becomes
// "CITTÀ". Registered under SQLite's own names, so that the translated SQL and any SQL the layer
// writes both get them.
template <bool Upper>
void caseFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(argv[0]));
    const QString in = QString::fromUtf16(text, sqlite3_value_bytes16(argv[0]) / 2);
    const QString out = Upper ? in.toUpper() : in.toLower();
    sqlite3_result_text16(ctx, out.utf16(), int(out.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
}

// The unique indexes of the file, enforced with the JET rule by temporary triggers of this
// connection (see "Texts and letter case" in Dao.h). Nothing is written to the file.
void enforceUniqueIndexesAsJet(sqlite3* db)
{
    struct Index { QString table, name; QStringList columns; };
    std::vector<Index> indexes;
    {
        detail::Statement st(db, QStringLiteral(
            "SELECT m.name, il.name FROM sqlite_master AS m, pragma_index_list(m.name) AS il "
            "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
            "AND il.\"unique\" = 1 AND il.partial = 0 ORDER BY m.name, il.name"), QStringLiteral("sqlite_master"));
        while (st.step())
            indexes.push_back({detail::columnValue(st.get(), 0).toString(), detail::columnValue(st.get(), 1).toString(), {}});
    }
    for (Index& index : indexes) {
        bool plainColumns = true;
        bool anyText = false;
        detail::Statement st(db, QStringLiteral(
            "SELECT ii.cid, ii.name, ti.type FROM pragma_index_info(?1) AS ii "
            "LEFT JOIN pragma_table_info(?2) AS ti ON ti.cid = ii.cid ORDER BY ii.seqno"), index.name);
        st.bind({index.name, index.table});
        while (st.step()) {
            if (sqlite3_column_int(st.get(), 0) < 0) {   // the rowid or an expression
                plainColumns = false;
                continue;
            }
            index.columns << detail::columnValue(st.get(), 1).toString();
            const FieldType type = fieldInfoFromDeclaration(index.columns.back(),
                                                            detail::columnValue(st.get(), 2).toString(), false).type;
            anyText = anyText || type == FieldType::Text || type == FieldType::Memo;
        }
        if (!plainColumns || !anyText || index.columns.isEmpty())
            continue;   // SQLite's own index is the whole rule for numbers

        QStringList same, changed, columns;
        for (const QString& c : index.columns) {
            same << QStringLiteral("%1 = NEW.%1 COLLATE JET").arg(quoteName(c));
            changed << QStringLiteral("NEW.%1 IS NOT OLD.%1 COLLATE BINARY").arg(quoteName(c));
            columns << quoteName(c);
        }
        const QString table = QStringLiteral("main.") + quoteName(index.table);
        const QString raise = QStringLiteral("BEGIN SELECT RAISE(ABORT, '%1'); END").arg(QString::fromUtf8(detail::kDuplicateMarker));
        const QString onInsert = QStringLiteral(
            "CREATE TEMP TRIGGER IF NOT EXISTS %1 BEFORE INSERT ON %2 "
            "WHEN EXISTS (SELECT 1 FROM %2 WHERE %3) %4")
            .arg(quoteName(QStringLiteral("jet_unique_insert_") + index.name), table, same.join(QStringLiteral(" AND ")), raise);
        const QString onUpdate = QStringLiteral(
            "CREATE TEMP TRIGGER IF NOT EXISTS %1 BEFORE UPDATE OF %2 ON %3 "
            "WHEN (%4) AND EXISTS (SELECT 1 FROM %3 WHERE rowid <> OLD.rowid AND %5) %6")
            .arg(quoteName(QStringLiteral("jet_unique_update_") + index.name), columns.join(u','), table,
                 changed.join(QStringLiteral(" OR ")), same.join(QStringLiteral(" AND ")), raise);
        for (const QString& sql : {onInsert, onUpdate}) {
            detail::Statement create(db, sql, index.name);
            create.step();
        }
    }
}

[[noreturn]] void cannotOpen(sqlite3* db, const QString& path, const QString& why)
{
    sqlite3_close_v2(db);
    throw Error(Error::CannotOpen, QStringLiteral("Impossibile aprire il file '%1': %2.").arg(path, why));
}

} // namespace

namespace detail {

namespace {
std::mutex g_jetRulesMutex;
std::unordered_set<sqlite3*> g_jetRulesMade;   // connections whose unique rules exist
} // namespace

void ensureJetRules(sqlite3* db)
{
    {
        const std::lock_guard lock(g_jetRulesMutex);
        if (g_jetRulesMade.count(db))
            return;
    }
    enforceUniqueIndexesAsJet(db);
    const std::lock_guard lock(g_jetRulesMutex);
    g_jetRulesMade.insert(db);
}

void forgetJetRules(sqlite3* db)
{
    const std::lock_guard lock(g_jetRulesMutex);
    g_jetRulesMade.erase(db);
}

} // namespace detail

std::shared_ptr<Database> Database::open(const QString& path)
{
    const QString resolved = resolveCaseInsensitive(path);
    const QFileInfo info(resolved);
    if (!info.exists())
        throw Error(Error::FileNotFound, detail::fileNotFoundText(path));
    if (!info.isFile())   // a folder, a FIFO, a device: not a database file, named as what it is, never opened
        throw Error(Error::FileNotFound, detail::notAFileText(path, resolved));
    if (info.size() == 0)   // SQLite would take an empty file for an empty database
        throw Error(Error::CannotOpen,
                    QStringLiteral("Impossibile aprire il file '%1': formato di database non riconosciuto.").arg(path));

    sqlite3* db = nullptr;
    // Read-write, never create: a missing file must stay missing. Opened by its absolute path: a
    // relative name such as "file:x.mdb" would otherwise be read by SQLite as a URI naming another
    // file, and an absolute path never is one.
    const QByteArray absolute = QFile::encodeName(info.absoluteFilePath());
    int rc = sqlite3_open_v2(absolute.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK)
        cannotOpen(db, path, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
    sqlite3_extended_result_codes(db, 1);
    // A "name" that matches no column is an error, never a text literal.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_create_collation_v2(db, "JET", SQLITE_UTF16, nullptr, &collateJet, nullptr);
    sqlite3_create_function_v2(db, "jetlike", 2, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr, &jetlikeFunction,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "upper", 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr, &caseFunction<true>,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "lower", 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr, &caseFunction<false>,
                               nullptr, nullptr, nullptr);

    // Reading the schema tells a database from any other file.
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if ((rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT)
        cannotOpen(db, path, QStringLiteral("formato di database non riconosciuto"));
    if ((rc & 0xff) == SQLITE_BUSY)
        cannotOpen(db, path, QStringLiteral("il file è bloccato da un altro programma"));
    if (rc != SQLITE_OK)
        cannotOpen(db, path, QString::fromUtf8(sqlite3_errmsg(db)));
    if (sqlite3_db_readonly(db, "main") == 1)
        cannotOpen(db, path, QStringLiteral("il file non può essere aperto in lettura e scrittura"));
    // The files may sit on a network share: a rollback journal, never a write-ahead log. A file
    // another program holds open in another mode stays as it is; the busy timeout covers the wait.
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    // The unique rules come with the first write (detail::ensureJetRules).
    return std::shared_ptr<Database>(new Database(resolved, db));
}

Database::Database(const QString& path, sqlite3* db) : path_(path), db_(db) {}

Database::~Database()
{
    detail::forgetJetRules(db_);
    sqlite3_close_v2(db_);
}

void Database::setBusyTimeout(int ms)
{
    sqlite3_busy_timeout(db_, ms);
}

int Database::execute(const QString& jetSql, const QVariantList& params)
{
    if (jet::isQueryText(jetSql))
        throw Error(Error::SyntaxError, QStringLiteral("Impossibile eseguire una query di selezione."));
    const jet::Translated t = jet::translate(jetSql, params);
    detail::WriteTransaction tx(db_);
    detail::Statement st(db_, t.sql, jetSql);
    st.bind(t.params);
    while (st.step()) {
    }
    const int changed = sqlite3_changes(db_);
    tx.commit();
    return changed;
}

QStringList Database::tableNames() const
{
    detail::Statement st(db_,
                         QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view') "
                                        "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"),
                         QStringLiteral("sqlite_master"));
    QStringList names;
    while (st.step())
        names << detail::columnValue(st.get(), 0).toString();
    return names;
}

bool Database::hasTable(const QString& name) const
{
    detail::Statement st(db_,
                         QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view') "
                                        "AND name = ? COLLATE NOCASE"),
                         QStringLiteral("sqlite_master"));
    st.bind({name});
    return st.step();
}

std::vector<FieldInfo> Database::fields(const QString& table) const
{
    if (!hasTable(table))
        throw Error(Error::TableNotFound, detail::tableNotFoundText(table));
    detail::Statement st(db_, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"), table);
    st.bind({table});
    struct Row { QString name, type; int pk; };
    std::vector<Row> rows;
    int keys = 0;
    while (st.step()) {
        rows.push_back({detail::columnValue(st.get(), 0).toString(), detail::columnValue(st.get(), 1).toString(),
                        int(sqlite3_column_int(st.get(), 2))});
        if (rows.back().pk > 0)
            ++keys;
    }
    std::vector<FieldInfo> out;
    for (const Row& r : rows) {
        // Only a lone "INTEGER PRIMARY KEY" is SQLite's rowid, Jet's AutoNumber.
        const bool ipk = keys == 1 && r.pk == 1 && r.type.trimmed().compare(u"INTEGER", Qt::CaseInsensitive) == 0;
        out.push_back(fieldInfoFromDeclaration(r.name, r.type, ipk));
    }
    return out;
}

} // namespace dao
