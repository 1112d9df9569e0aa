// Errors and the database connection.
#include "platform/dao/Dao.h"
#include "platform/dao/DaoInternal.h"
#include "platform/dao/JetSql.h"
#include "platform/files/Paths.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace dao {

Error::Error(int number, const QString& description, int sqliteCode)
    : std::runtime_error(description.toStdString()), number_(number), description_(description),
      sqliteCode_(sqliteCode)
{
}

bool Error::damaged() const { return isDamagedCode(sqliteCode_); }

bool isDamagedCode(int sqliteCode)
{
    const int primary = sqliteCode & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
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

} // namespace detail

// ---- Database ----

namespace {

using detail::caseFunction;
using detail::collateJet;
using detail::jetlikeFunction;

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

[[noreturn]] void cannotOpen(sqlite3* db, const QString& path, const QString& why, int sqliteCode)
{
    sqlite3_close_v2(db);
    throw Error(Error::CannotOpen, QStringLiteral("Impossibile aprire il file '%1': %2.").arg(path, why), sqliteCode);
}

} // namespace

std::shared_ptr<Database> Database::open(const QString& path, int busyTimeoutMs)
{
    const QString resolved = resolveCaseInsensitive(path);
    const QFileInfo info(resolved);
    if (!info.exists())
        throw Error(Error::FileNotFound, detail::fileNotFoundText(path));
    if (!info.isFile())   // a folder, a FIFO, a device: not a database file, named as what it is, never opened
        throw Error(Error::FileNotFound, detail::notAFileText(path, resolved));
    if (info.size() == 0)   // SQLite would take an empty file for an empty database: it is none
        throw Error(Error::CannotOpen,
                    QStringLiteral("Impossibile aprire il file '%1': formato di database non riconosciuto.").arg(path),
                    SQLITE_NOTADB);

    sqlite3* db = nullptr;
    // Read-write, never create: a missing file must stay missing. A file this program may read but
    // not write (its permissions, another owner, a read-only mount) is opened for reading, as SQLite
    // does by itself: it is read like any other, and each write to it is refused as read-only
    // (NotUpdatable), as a write is in a folder where its journal cannot be made. Opened by its
    // absolute path: a relative name such as "file:x.mdb" would otherwise be read by SQLite as a URI
    // naming another file, and an absolute path never is one.
    const QByteArray absolute = QFile::encodeName(info.absoluteFilePath());
    int rc = sqlite3_open_v2(absolute.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK)
        cannotOpen(db, path, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)), rc);
    sqlite3_extended_result_codes(db, 1);
    // A "name" that matches no column is an error, never a text literal.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    sqlite3_create_collation_v2(db, "JET", SQLITE_UTF16, nullptr, &collateJet, nullptr);
    sqlite3_create_function_v2(db, "jetlike", 2, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr, &jetlikeFunction,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "upper", 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr, &caseFunction<true>,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "lower", 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr, &caseFunction<false>,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "storedas", 6, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               &detail::storedAsFunction, nullptr, nullptr, nullptr);

    // Reading the schema tells a database from any other file.
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (std::optional<Error> unfinished = detail::unfinishedWrite(db, rc)) {
        sqlite3_close_v2(db);
        throw *unfinished;
    }
    if (isDamagedCode(rc))
        cannotOpen(db, path, QStringLiteral("formato di database non riconosciuto"), rc);
    if ((rc & 0xff) == SQLITE_BUSY)
        cannotOpen(db, path, QStringLiteral("il file è bloccato da un altro programma"), rc);
    if (rc != SQLITE_OK)
        cannotOpen(db, path, QString::fromUtf8(sqlite3_errmsg(db)), rc);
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

void Database::scan(const QString& jetSql, const QVariantList& params, const std::function<void(const ScanRow&)>& each)
{
    const jet::Translated t = jet::translate(jetSql, params);
    detail::Statement st(db_, t.sql, jetSql);
    st.bind(t.params);
    // Each column taken once a row: every sqlite3_column_ call takes the connection's lock, and a
    // caller asks for a column more than once.
    std::vector<sqlite3_value*> values(size_t(sqlite3_column_count(st.get())));
    const ScanRow row(values);
    while (st.step()) {
        for (size_t c = 0; c < values.size(); ++c)
            values[c] = sqlite3_column_value(st.get(), int(c));
        each(row);
    }
}

int ScanRow::type(int column) const { return sqlite3_value_type(values_[size_t(column)]); }
qint64 ScanRow::integer(int column) const { return sqlite3_value_int64(values_[size_t(column)]); }
double ScanRow::real(int column) const { return sqlite3_value_double(values_[size_t(column)]); }

quint64 ScanRow::digest(int first, int count) const
{
    detail::RowDigest digest(count);
    for (int c = first; c < first + count; ++c)
        digest.add(detail::HeldValue(values_[size_t(c)]));
    return digest.result();
}

QByteArrayView ScanRow::bytes(int column) const
{
    sqlite3_value* v = values_[size_t(column)];
    const auto* b = static_cast<const char*>(sqlite3_value_blob(v));   // first the bytes, then their count
    return QByteArrayView(b, b ? sqlite3_value_bytes(v) : 0);
}

QByteArrayView ScanRow::text(int column) const
{
    sqlite3_value* v = values_[size_t(column)];
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QByteArrayView(t, t ? sqlite3_value_bytes(v) : 0);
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
