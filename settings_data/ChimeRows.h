#pragma once
// The chime sound files of `DinDon`, alike in both generations: one text field `dindon`, the full
// path of a WAV file; the rows in stored order, no duplicate test, no sort. A store holds the rows
// a grid shows and makes the list's changes, each on a connection opened for it, so that the list
// shows the file as it is now. Every failure is raised as a dao::Error (a RecordProblem naming the
// field when the table lacks it), and a change that fails changes nothing.
#include "settings_data/BoundRows.h"

#include <QObject>
#include <QString>


namespace settings {

class ChimeRows : public BoundRows {
    Q_OBJECT
public:
    static const QString kTable;   // "DinDon"
    static const QString kField;   // "dindon"

    // The list of the database `file` (each read and change waiting as the file says), shown in
    // one column, the path, under `header`.
    ChimeRows(dao::DatabaseFile file, const QString& header, QObject* parent = nullptr);
    ~ChimeRows() override;

    // What a grid shows and the connection beneath it.
    dao::DataControl* control() const { return control_; }
    dao::RecordsetModel* model() const { return model_; }

    // Reads the rows afresh on a new connection, the first one current. Raises dao::Error; the
    // list is then empty.
    void read();
    // The path of the current row; "" without one.
    QString currentPath() const;

    // Appends a row holding `path`, in one write. Raises dao::Error; nothing is added then. Read
    // the list again to show it.
    void add(const QString& path) const;
    // Deletes the row shown at `row` when it still holds `path`, else the first row that holds
    // `path`; nothing when no row does (another program deleted it). Raises dao::Error.
    void remove(int row, const QString& path) const;

private:
    const dao::DatabaseFile file_;
};

}  // namespace settings
