/*
 * Test helpers around SQLite files and the program's build. Db holds one connection, opened
 * through the SQLite C API in its constructor and closed in its destructor, and turns query
 * results into rows of QVariant. layoutRows reads a layout table's fixed list of fields into Row
 * values, whose size accessors put fixed sizes in place of two special positions. run, readAll,
 * writeFile and copyTree start a process and move files.
 */
#include "DbSupport.h"

#include "support/TimeScale.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sqlite3.h>

#include <stdexcept>

namespace testsupport {

Db::Db(const QString& path, bool readOnly)
{
    // Neither flag includes SQLITE_OPEN_CREATE, so a missing file fails to open and the
    // constructor throws rather than creating an empty database.
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, flags, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + path.toStdString());
}

Db::~Db() { sqlite3_close(db_); }

QList<QVariantList> Db::rows(const QString& sql) const
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sql.toStdString() + ": " + sqlite3_errmsg(db_));
    QList<QVariantList> result;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        QVariantList row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            // Text and blob columns both go through sqlite3_column_text, so a blob comes back as
            // its bytes read as UTF-8 text.
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER: row << QVariant(qlonglong(sqlite3_column_int64(stmt, c))); break;
            case SQLITE_FLOAT: row << QVariant(sqlite3_column_double(stmt, c)); break;
            case SQLITE_NULL: row << QVariant(); break;
            default:
                row << QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c))));
            }
        }
        result << row;
    }
    // The message is read before sqlite3_finalize, which is itself an API call that can change the
    // connection's last message. The statement is finalized whether or not the error is then
    // thrown.
    const std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
    sqlite3_finalize(stmt);
    if (!error.empty())
        throw std::runtime_error(sql.toStdString() + ": " + error);
    return result;
}

QVariant Db::value(const QString& sql) const
{
    const auto r = rows(sql);
    // Gives the first column of the first row, or an invalid QVariant when there is no row;
    // "SELECT count(*) FROM t" gives a qlonglong.
    return r.isEmpty() || r.first().isEmpty() ? QVariant() : r.first().first();
}

QString Db::exec(const QString& sql)
{
    char* error = nullptr;
    // Unlike rows, failure does not throw: the empty string means success, and otherwise the
    // message is returned. sqlite3_exec runs every statement in the text in turn and stops at the
    // first that fails.
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error) == SQLITE_OK)
        return {};
    const QString message = QString::fromUtf8(error ? error : "failed");
    sqlite3_free(error);
    return message;
}

QList<QPair<QString, QString>> Db::columns(const QString& table) const
{
    QList<QPair<QString, QString>> result;
    for (const auto& row : rows(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)))
        result << qMakePair(row.at(1).toString(), row.at(2).toString());
    return result;
}

QStringList Db::tables() const
{
    QStringList names;
    // Leaves out SQLite's own internal tables, whose names start with sqlite_.
    for (const auto& row : rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name")))
        names << row.at(0).toString();
    return names;
}

// Empty when the variable is not set.
QString buildDir() { return qEnvironmentVariable("QUEVORA_BUILD_DIR"); }

const QStringList kLayoutTables = {
    QStringLiteral("LayoutBase"), QStringLiteral("Layout1"), QStringLiteral("Layout2"), QStringLiteral("Layout3"),
    QStringLiteral("Layout4"), QStringLiteral("Layout5"), QStringLiteral("Layout6"), QStringLiteral("Layout7"),
    QStringLiteral("Layout8"), QStringLiteral("Layout9"), QStringLiteral("Layout10")};

const QStringList kLayoutFields = {
    QStringLiteral("DescCampo"), QStringLiteral("Top"), QStringLiteral("Left"), QStringLiteral("Testo"),
    QStringLiteral("NomeFont"), QStringLiteral("DimFont"), QStringLiteral("FontBold"), QStringLiteral("FontItalic"),
    QStringLiteral("ColoreSfondo"), QStringLiteral("ColoreTesto"), QStringLiteral("Allineamento"),
    QStringLiteral("Altezza"), QStringLiteral("Larghezza"), QStringLiteral("Visibile"),
    QStringLiteral("PercorsoImmagine"), QStringLiteral("SfondoTestoTrasparente")};

double Row::top() const { return field.value(QStringLiteral("Top")).toDouble(); }
double Row::left() const { return field.value(QStringLiteral("Left")).toDouble(); }

double Row::height() const
{
    // The rows at kWeatherRow and kNewsRow take fixed sizes and ignore their stored Altezza and
    // Larghezza.
    if (position == kWeatherRow)
        return kWeatherHeight;
    if (position == kNewsRow)
        return kNewsHeight;
    return field.value(QStringLiteral("Altezza")).toDouble();
}

double Row::width() const
{
    if (position == kWeatherRow)
        return kWeatherWidth;
    if (position == kNewsRow)
        return kNewsWidth;
    return field.value(QStringLiteral("Larghezza")).toDouble();
}

// Visibile counts only when it holds -1; a stored 1 reads as not visible.
bool Row::visible() const { return field.value(QStringLiteral("Visibile")).toLongLong() == -1; }

QList<Row> layoutRows(const Db& db, const QString& table)
{
    QList<Row> result;
    // Every field is quoted and listed in kLayoutFields order, so values.at(i) belongs to
    // kLayoutFields.at(i). Ordering by rowid makes position the row's index in stored order.
    const auto rows = db.rows(QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY rowid")
                                  .arg(QStringLiteral("\"") + kLayoutFields.join(QStringLiteral("\", \"")) + QStringLiteral("\""), table));
    for (const auto& values : rows) {
        // The position is the count taken before appending, so the rows are numbered 0, 1, 2 and
        // so on.
        Row row{int(result.size()), {}};
        for (int i = 0; i < kLayoutFields.size(); ++i)
            row.field.insert(kLayoutFields.at(i), values.at(i));
        result << row;
    }
    return result;
}

QString describe(const Row& row)
{
    return QStringLiteral("row %1 (%2) at %3,%4 size %5 x %6")
        .arg(row.position).arg(row.field.value(QStringLiteral("DescCampo")).toString())
        .arg(row.left()).arg(row.top()).arg(row.width()).arg(row.height());
}

RunResult run(const QString& program, const QStringList& arguments, const QString& workingDirectory)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(program, arguments);
    if (!process.waitForFinished(testsupport::scaled(120000)))
        return {};
    // Standard output and standard error are merged, so the output holds both. A crash gives an
    // exit code of -1, and a timeout above gives a value-initialised RunResult.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAll()};
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    // Parent directories are made first. The result is true only when every byte was written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The path relative to from is appended to to: from "/a", file "/a/x/y.txt" and to "/b"
        // give "/b/x/y.txt".
        const QString target = to + path.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy does not overwrite, so an existing target is removed first. The first failed
        // copy ends the walk and leaves the files already copied in place.
        QFile::remove(target);
        if (!QFile::copy(path, target))
            return false;
    }
    return true;
}

} // namespace testsupport
