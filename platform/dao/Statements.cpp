// SQLite statements: errors of SQLite calls, prepared statements, short write transactions, and
// values bound to and read from statements.
#include "platform/dao/Dao.h"
#include "platform/dao/DaoInternal.h"
#include "platform/dao/JetSql.h"

#include <QFileInfo>

#include <cerrno>

namespace dao {

namespace detail {

namespace {
QString afterColon(const QString& message)
{
    const qsizetype at = message.indexOf(QStringLiteral(": "));
    return at < 0 ? message : message.mid(at + 2).trimmed();
}

// "Il database 'QV2.mdb'": the connection's file by its own name ("Il database" when it has none).
QString databaseNamed(sqlite3* db)
{
    const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
    const QString name = file && *file ? QFileInfo(QString::fromUtf8(file)).fileName() : QString();
    return name.isEmpty() ? QStringLiteral("Il database") : QStringLiteral("Il database '%1'").arg(name);
}

// A damaged file named by the file's own name, and by the table the failing statement reads or
// writes when its caller named one. The statement's text is never taken for a table: it may be a
// criterion, an index's name or a whole query.
QString damagedText(sqlite3* db, const QString& table)
{
    const QString database = databaseNamed(db);
    return table.isEmpty() ? QStringLiteral("%1 è danneggiato.").arg(database)
                           : QStringLiteral("%1 è danneggiato (tabella '%2').").arg(database, table);
}
} // namespace

std::optional<Error> unfinishedWrite(sqlite3* db, int rc)
{
    // The file cannot be written: SQLite refuses to read it before the journal is played back.
    if (rc == SQLITE_READONLY_ROLLBACK)
        return Error(Error::UnfinishedWrite,
                     QStringLiteral("%1 è di sola lettura e contiene una scrittura non terminata: sarà completata "
                                    "quando il file potrà essere scritto.").arg(databaseNamed(db)),
                     rc);
    if (!db)
        return std::nullopt;
    // The file can be written and the journal played back, but the folder does not let the journal
    // be removed: every read plays it back again and fails, until the folder can be written. The
    // same failure for another reason (a disk or network error) is not this.
    if (rc == SQLITE_IOERR_DELETE) {
        const int why = sqlite3_system_errno(db);
        if (why == EACCES || why == EPERM || why == EROFS)
            return Error(Error::UnfinishedWrite,
                         QStringLiteral("%1 è in una cartella di sola lettura e contiene una scrittura non terminata: "
                                        "sarà completata quando la cartella potrà essere scritta.").arg(databaseNamed(db)),
                         rc);
    }
    // The file can be written, but the journal beside it cannot (another user's): SQLite cannot
    // open it to play it back. A read opens no other file that could fail so.
    if ((rc & 0xff) == SQLITE_CANTOPEN) {
        const char* journal = sqlite3_filename_journal(sqlite3_db_filename(db, "main"));
        const QString journalPath = journal ? QString::fromUtf8(journal) : QString();
        if (!journalPath.isEmpty() && QFileInfo::exists(journalPath))
            return Error(Error::UnfinishedWrite,
                         QStringLiteral("%1 contiene una scrittura non terminata e il file '%2' che la conserva è di "
                                        "sola lettura: sarà completata quando quel file potrà essere scritto.")
                             .arg(databaseNamed(db), QFileInfo(journalPath).fileName()),
                         rc);
    }
    return std::nullopt;
}

void raiseSqlite(sqlite3* db, int rc, const QString& what, const QString& table)
{
    if (std::optional<Error> unfinished = unfinishedWrite(db, rc))
        throw *unfinished;
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw Error(Error::Locked,
                    QStringLiteral("Impossibile aggiornare. Il database è attualmente bloccato da un altro programma."),
                    rc);
    case SQLITE_CONSTRAINT:
        if (rc == SQLITE_CONSTRAINT_NOTNULL)
            throw Error(Error::FieldRequired,
                        QStringLiteral("Il campo '%1' non può contenere un valore Null.").arg(afterColon(message)),
                        rc);
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY || rc == SQLITE_CONSTRAINT_ROWID
            || (rc == SQLITE_CONSTRAINT_TRIGGER && message == QString::fromUtf8(kDuplicateMarker)))
            throw Error(Error::DuplicateValue,
                        QStringLiteral("Le modifiche richieste alla tabella non sono state eseguite perché "
                                       "creerebbero valori duplicati nell'indice o nella chiave primaria."), rc);
        throw Error(Error::ValidationRule,
                    QStringLiteral("Uno o più valori non sono consentiti dalla regola di convalida."), rc);
    case SQLITE_NOTADB:
        throw Error(Error::CannotOpen, QStringLiteral("Formato di database non riconosciuto ('%1').").arg(what), rc);
    case SQLITE_CORRUPT:
        throw Error(Error::CannotOpen, damagedText(db, table), rc);
    case SQLITE_READONLY:
        // The file this connection opened is no longer the one at its name (another program renamed
        // a new file over it, or moved it): SQLite refuses the write as "read-only", but the file
        // on disk may well be writable.
        if (rc == SQLITE_READONLY_DBMOVED)
            throw Error(Error::FileReplaced,
                        QStringLiteral("Impossibile aggiornare. Il database è stato sostituito o spostato da un "
                                       "altro programma dopo l'apertura."), rc);
        throw Error(Error::NotUpdatable,
                    QStringLiteral("Impossibile aggiornare. Il database o l'oggetto è di sola lettura."), rc);
    case SQLITE_MISMATCH:
        throw Error(Error::TypeMismatch, QStringLiteral("Errore di conversione del tipo di dati."), rc);
    case SQLITE_ERROR:
        // SQLite's arithmetic beyond 64 bits (Sum of whole numbers, abs): the number's overflow, as
        // the layer's own conversions raise it.
        if (message == u"integer overflow")
            throw Error(Error::Overflow, QStringLiteral("Overflow."), rc);
        if (message.startsWith(QStringLiteral("no such table:")))
            throw Error(Error::TableNotFound, tableNotFoundText(afterColon(message)), rc);
        if (message.startsWith(QStringLiteral("no such column:")))
            throw Error(Error::ItemNotFound,
                        QStringLiteral("Impossibile trovare il campo '%1'.").arg(afterColon(message)), rc);
        throw Error(Error::SyntaxError,
                    QStringLiteral("Errore di sintassi nell'espressione della query '%1'.").arg(what), rc);
    default:
        throw Error(Error::IoError, QStringLiteral("Errore del disco o della rete (%1).").arg(message), rc);
    }
}

Statement::Statement(sqlite3* db, const QString& sql, const QString& what, const QString& table)
    : db_(db), what_(what), table_(table)
{
    forgetConversionError();   // what a statement that ran otherwise left is not this one's
    const void* tail = nullptr;
    const int rc = sqlite3_prepare16_v2(db, sql.utf16(), int(sql.size() * sizeof(char16_t)), &stmt_, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        raiseSqlite(db, rc, what, table);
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
    if (std::optional<Error> conversion = takeConversionError())
        throw *conversion;   // a value storedas could not store: the write's own error, not SQLite's
    raiseSqlite(db_, sqlite3_extended_errcode(db_), what_, table_);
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

namespace {

// A value handed to SQLite as it is stored: a statement's parameter (bindValue) or an SQL
// function's result (resultValue). `to` has null, integer, real, blob and text16.
template <class To>
void storeValue(To& to, const QVariant& value)
{
    if (!value.isValid() || value.typeId() == QMetaType::Nullptr) {
        to.null();
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        to.integer(value.toBool() ? -1 : 0);
        return;
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
        to.integer(value.toLongLong());
        return;
    case QMetaType::Double: case QMetaType::Float:
        to.real(value.toDouble());
        return;
    case QMetaType::QDateTime:
        storeValue(to, jet::storedDateText(value.toDateTime()));
        return;
    case QMetaType::QDate:
        storeValue(to, jet::storedDateText(wallClock(value.toDate(), QTime(0, 0))));
        return;
    case QMetaType::QTime:
        storeValue(to, jet::storedDateText(wallClock(kSerialBase, value.toTime())));
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        to.blob(bytes.constData(), sqlite3_uint64(bytes.size()));
        return;
    }
    default: {
        const QString text = value.toString();
        to.text16(text.utf16(), int(text.size() * sizeof(char16_t)));
        return;
    }
    }
}

} // namespace

void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    struct Parameter {
        sqlite3_stmt* stmt;
        int index;
        void null() { sqlite3_bind_null(stmt, index); }
        void integer(qint64 v) { sqlite3_bind_int64(stmt, index, v); }
        void real(double v) { sqlite3_bind_double(stmt, index, v); }
        void blob(const void* b, sqlite3_uint64 n) { sqlite3_bind_blob64(stmt, index, b, n, SQLITE_TRANSIENT); }
        void text16(const void* t, int n) { sqlite3_bind_text16(stmt, index, t, n, SQLITE_TRANSIENT); }
    } to{stmt, index};
    storeValue(to, value);
}

void resultValue(sqlite3_context* ctx, const QVariant& value)
{
    struct Result {
        sqlite3_context* ctx;
        void null() { sqlite3_result_null(ctx); }
        void integer(qint64 v) { sqlite3_result_int64(ctx, v); }
        void real(double v) { sqlite3_result_double(ctx, v); }
        void blob(const void* b, sqlite3_uint64 n) { sqlite3_result_blob64(ctx, b, n, SQLITE_TRANSIENT); }
        void text16(const void* t, int n) { sqlite3_result_text16(ctx, t, n, SQLITE_TRANSIENT); }
    } to{ctx};
    storeValue(to, value);
}

QVariant storedValue(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_TEXT: {
        const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(v));
        return QString::fromUtf16(text, sqlite3_value_bytes16(v) / 2);
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_value_blob(v));
        return QByteArray(data, sqlite3_value_bytes(v));
    }
    default:
        return {};
    }
}

QVariant columnValue(sqlite3_stmt* stmt, int column)
{
    return storedValue(sqlite3_column_value(stmt, column));
}

} // namespace detail

} // namespace dao
