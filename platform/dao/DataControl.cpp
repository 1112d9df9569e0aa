// The data control: reopens its database when the name changes and its record source on refresh.
#include "platform/dao/DataControl.h"
#include "platform/dao/DaoInternal.h"

#include <QFileInfo>

namespace dao {

// Keeps a database file name and a record source, and turns them into an open connection and
// recordset only on refresh(), reopen() or database(). refresh() reuses the held connection unless
// the name changed since it was opened; reopen() always opens a new one. Both go through
// refreshOn(). openedName_ records the name db_ was opened with, and database() and close() keep
// it in step with db_.
DataControl::DataControl(QObject* parent) : QObject(parent) {}
DataControl::~DataControl() = default;

void DataControl::setDatabaseName(const QString& path)
{
    databaseName_ = path;
}

void DataControl::setDatabase(const DatabaseFile& file)
{
    databaseName_ = file.path;
    busyTimeoutMs_ = file.busyTimeoutMs;
}

void DataControl::setRecordSource(const QString& source)
{
    recordSource_ = source;
    params_.clear();
}

void DataControl::setRecordSource(const QString& source, const QVariantList& params)
{
    recordSource_ = source;
    params_ = params;
}

void DataControl::refresh()
{
    // Build everything first: on any failure the previous connection and recordset stay.
    std::shared_ptr<Database> db = db_;
    if (!db || openedName_ != databaseName_)
        db = Database::open(databaseName_, busyTimeoutMs_);
    refreshOn(std::move(db));
}

void DataControl::reopen()
{
    refreshOn(Database::open(databaseName_, busyTimeoutMs_));
}

void DataControl::refreshOn(std::shared_ptr<Database> db)
{
    // The recordset is opened on the new connection before any member changes, so an exception
    // here leaves db_, openedName_ and recordset_ as they were.
    std::unique_ptr<Recordset> rs =
        readOnly_ ? db->openReadOnly(recordSource_, params_, pageDigests_ ? Database::PageDigests : Database::NoDigests)
                  : db->openRecordset(recordSource_, params_);
    db_ = std::move(db);
    openedName_ = databaseName_;
    recordset_ = std::move(rs);
    emit refreshed();
}

Recordset& DataControl::recordset()
{
    if (!recordset_)
        throw Error(Error::NoCurrentRecord, detail::noCurrentRecordText());
    return *recordset_;
}

Database& DataControl::database()
{
    if (!db_ || openedName_ != databaseName_) {
        db_ = Database::open(databaseName_, busyTimeoutMs_);
        openedName_ = databaseName_;
        // The held recordset belongs to the connection being replaced, so it goes with it.
        recordset_.reset();
    }
    return *db_;
}

void DataControl::close()
{
    recordset_.reset();
    db_.reset();
    openedName_.clear();
}

} // namespace dao
