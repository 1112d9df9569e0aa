#pragma once
// The data control of a window: a database name, a record source (table name or Jet query) and a
// refresh that opens the source on its first row. A settings file needs no connect string: every
// file is opened shared and read-write, as "Access 2000;" opens it.
#include "platform/dao/Dao.h"
#include <QObject>

namespace dao {

class DataControl : public QObject {
    Q_OBJECT
public:
    explicit DataControl(QObject* parent = nullptr);
    ~DataControl() override;

    void setDatabaseName(const QString& path);
    // The database name and the busy wait (setBusyTimeout) of a file in one: every connection the
    // control opens on it waits as the file says.
    void setDatabase(const DatabaseFile& file);
    QString databaseName() const { return databaseName_; }
    void setRecordSource(const QString& source);
    // A query whose "?" marks take `params`, in order, as bound values (a typed day, a name).
    // Setting a record source without parameters clears them.
    void setRecordSource(const QString& source, const QVariantList& params);
    QString recordSource() const { return recordSource_; }
    QVariantList recordSourceParams() const { return params_; }
    // A read-only control opens its source with Database::openReadOnly: the rows of a table or of
    // a one-table query are read a page at a time as they are asked for (a long list of calls).
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool readOnly() const { return readOnly_; }
    // A read-only control that also takes a digest of each page of rows as it lists them
    // (Database::PageDigests), for a caller that checks the listed rows against the table later.
    void setPageDigests(bool pageDigests) { pageDigests_ = pageDigests; }
    bool pageDigests() const { return pageDigests_; }
    // How long the connections the control opens wait for a file another program holds, from their
    // open on (Database::open); the layer's kBusyTimeoutMs unless set.
    void setBusyTimeout(int ms) { busyTimeoutMs_ = ms; }
    int busyTimeout() const { return busyTimeoutMs_; }

    // Opens (or re-opens) the database when its name changed and the record source on its first
    // row. Raises dao::Error for a missing file, table or field; the previous recordset is kept
    // when the refresh fails.
    void refresh();
    // As refresh(), on a connection opened now even when the name did not change: the file as it
    // is on disk at this moment, not the one an older connection still holds (another program may
    // have renamed a changed copy over it since). The previous connection and recordset are kept
    // when it fails.
    void reopen();

    // The current recordset; refresh() first. Raises NoCurrentRecord when never refreshed.
    Recordset& recordset();
    bool hasRecordset() const { return recordset_ != nullptr; }
    // The open database, opened on the database name if needed (an action query without a
    // refresh); when the name changed since the last refresh, the old recordset is dropped.
    Database& database();

    // Drops the connection and the recordset (a window closing).
    void close();

signals:
    void refreshed();   // after every successful refresh (grids re-read their rows)

private:
    void refreshOn(std::shared_ptr<Database> db);

    QString databaseName_;
    QString openedName_;    // the name db_ was opened with
    QString recordSource_;
    QVariantList params_;
    bool readOnly_ = false;
    bool pageDigests_ = false;
    int busyTimeoutMs_ = Database::kBusyTimeoutMs;
    std::shared_ptr<Database> db_;
    std::unique_ptr<Recordset> recordset_;
};

} // namespace dao
