#pragma once
// A test's own connection to a small SQLite database file, straight on the sqlite3 C API. Every
// failure stops the test program with the SQLite message: a fixture that cannot build its database
// has nothing to test.
#include <QString>
#include <QList>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

namespace testsupport {

class SqliteFile {
public:
    enum class Open { Existing, Fresh };

    // Opens the file, creating it when absent; Open::Fresh removes an existing file first.
    explicit SqliteFile(const QString& path, Open how = Open::Existing);
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    // Runs one statement with `params` bound to its "?" marks in order.
    void run(const QString& sql, const QVariantList& params = {}) const;
    // The first column of the first row as a whole number; an invalid QVariant for Null or no row.
    QVariant integer(const QString& sql) const;
    // Every row of a query with `params` bound in order, each value as SQLite holds it: whole
    // number, real, text or Null.
    QList<QVariantList> rows(const QString& sql, const QVariantList& params = {}) const;

private:
    sqlite3_stmt* prepare(const QString& sql) const;
    void check(int rc, const char* what) const;

    QString path_;
    sqlite3* db_ = nullptr;
};

// Binds a value as the settings database stores it: an invalid or null QVariant as Null, a bool as
// -1/0 (yes/no), whole numbers as integers, fractions as doubles, anything else as text.
void bind(sqlite3_stmt* st, int index, const QVariant& value);

} // namespace testsupport
