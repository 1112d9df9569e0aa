#pragma once
// What the tests of the shipped databases share: a thin reader over the sqlite3 C API (so that
// these tests depend on nothing but the file), the layout row format and a way to run the tools.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include "support/ShippedDatabase.h"

struct sqlite3;

namespace testsupport {

class Db {
public:
    explicit Db(const QString& path, bool readOnly = true);
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    // All rows of a query; a query that cannot run throws, which fails the test with its message.
    QList<QVariantList> rows(const QString& sql) const;
    QVariant value(const QString& sql) const;
    // Runs a statement; returns the engine's message, empty on success.
    QString exec(const QString& sql);
    // Columns of a table: name and declared type.
    QList<QPair<QString, QString>> columns(const QString& table) const;
    // Every table but SQLite's own.
    QStringList tables() const;

private:
    sqlite3* db_ = nullptr;
};

// The build folder (QUEVORA_BUILD_DIR); the source folder is testsupport::sourceDir().
QString buildDir();

extern const QStringList kLayoutTables;     // LayoutBase, Layout1..Layout10
extern const QStringList kLayoutFields;     // the 16 fields, in declared order

constexpr double kScreenWidth = 28800;      // 1920 x 1080 in twips
constexpr double kScreenHeight = 16200;
constexpr double kWeatherWidth = 6760;      // the weather box has this size wherever it stands
constexpr double kWeatherHeight = 5055;
constexpr int kWeatherRow = 45;
constexpr double kNewsWidth = 7590;         // and the news box (generation 3) this one
constexpr double kNewsHeight = 1380;
constexpr int kNewsRow = 86;

// One layout row with the fields the display places it by.
struct Row {
    int position;
    QVariantMap field;  // by field name as declared
    double top() const;
    double left() const;
    double height() const;
    double width() const;
    bool visible() const;
    QString text(const char* name) const { return field.value(QLatin1String(name)).toString(); }
};

QList<Row> layoutRows(const Db& db, const QString& table);
QString describe(const Row& row);

struct RunResult {
    int exitCode = -1;
    QByteArray output;
};
RunResult run(const QString& program, const QStringList& arguments, const QString& workingDirectory = {});

QByteArray readAll(const QString& path);
bool writeFile(const QString& path, const QByteArray& bytes);
// Copies a folder with everything under it; false when a file could not be copied.
bool copyTree(const QString& from, const QString& to);

} // namespace testsupport
