#pragma once
// Many rows written into one table in one transaction: the import of a whole file, the rebuild of
// a print table. One INSERT is prepared once and run for every row; each value is converted as
// Recordset::setValue converts it (Jet's rules, field sizes, ranges) and bound as a parameter.
// Nothing is visible to other connections until commit(); a batch destroyed without commit()
// rolls everything back, the action statements run through it included, so a failure half-way
// leaves the table as it was.
#include "platform/dao/Dao.h"

#include <QStringList>
#include <QVariantList>
#include <memory>

namespace dao {

class BulkInsert {
public:
    // Takes the database's write lock (BEGIN IMMEDIATE; waits up to the busy timeout, then raises
    // Locked) and prepares the INSERT of `fields` (names matched without regard to case) into
    // `table`. Raises TableNotFound or ItemNotFound.
    BulkInsert(Database& db, const QString& table, const QStringList& fields);
    ~BulkInsert();
    BulkInsert(const BulkInsert&) = delete;
    BulkInsert& operator=(const BulkInsert&) = delete;

    // Runs a Jet action statement ("Delete * from [T]", an INSERT ... SELECT) inside the same
    // transaction. A value that storedAsSql's expression cannot store raises the error append would
    // raise for it, and the statement writes nothing. Returns the number of rows affected.
    int execute(const QString& jetSql, const QVariantList& params = {});

    // Appends one row: one value per field, in the order the fields were given (a QByteArray for a
    // text field is UTF-8 text, as Recordset::setValue takes it; the bytes must stay valid until
    // append returns). Raises
    // TypeMismatch, Overflow or FieldTooSmall for a value the field cannot hold (the row is not
    // written; the batch can go on or be dropped).
    void append(const QVariantList& values);

    qint64 appended() const;

    // Makes every row and statement of the batch visible at once.
    void commit();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace dao
